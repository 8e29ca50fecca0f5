#pragma once
// The main window's key-chart command ("KeyChart1Click"): 'Choices of Criteria' opens on its
// "Key Chart Similarity" page alone, and the definitions made there become the main window's events
// model, one CHART group per key chart, with the filtered charts joined as the page's "Summation" /
// "Multiplication " choice says.
class QFont;

namespace qv {

class TEventsList;
class TFindDynamic;

// Runs the iterator over a new list; when it returns true the events model is rebuilt from it: the
// model emptied with the formula "L1", then the items the key-chart formula names added, the formula
// handed to the Events Model Editor and the model recalculated with the orb figure 5 (put back
// after). False when the iterator made nothing.
bool RunKeyChartModel(TEventsList& Events, TFindDynamic* Series, const QFont& Font);

// Registers "KeyChart1Click" over the program's session and main window.
void RegisterKeyChartCommand();

} // namespace qv
