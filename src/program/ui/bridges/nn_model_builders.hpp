#pragma once
// The back test's built-in network models over the spectrum windows: "Spectral NN Model" takes the
// cycles an analyzer extracts by itself, "Astro NN Model" the terms of the planetary term search.
namespace qv {

class TEvList;
class TFindDynamic;
class TNNPanelModel;
class TPredictorProfile;
struct TBT_Model_Info;
struct TOutputDefinition;

// Both keep the program-wide style and give it back. Preview: "Back Testing Preview" holds the run
// until the user confirms.
void BuildSpectralModelInputs(TNNPanelModel& Panel, const TBT_Model_Info& D, const TOutputDefinition& O,
                              bool Preview, TEvList& Events);
void BuildAstroModelInputs(TNNPanelModel& Panel, const TBT_Model_Info& D, const TOutputDefinition& O,
                           TEvList& Events);

// The events clipboard pasted into Events (kept apart from the back-test record, whose model-name
// constant shares the clipboard's name).
void PasteEventsClipboardInto(TEvList& Events);

// "Extract Cycles from Spectrum" of the network windows: a new analyzer on Series and Profile that
// extracts its cycles into the Cycle Box by itself, shown modally; on OK the Cycle Box's events are
// appended to Cycles (true). The analyzer is freed either way.
bool ExtractCyclesFromSpectrum(TFindDynamic* Series, TPredictorProfile* Profile, TEvList& Cycles);

// Installs ExtractCyclesFromSpectrum for the inputs master and the network's library menu, both
// builders into the neural-net panel's model builders, and the analyzer's cycle drop on the
// network's criteria.
void InstallNeuralModelBuilders();

} // namespace qv
