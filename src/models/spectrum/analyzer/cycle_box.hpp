#pragma once
// The Cycle Box of the "Spectrum Analyzer": chosen cycles with their overtones, kept as period texts
// (a price-bar period with a leading "-"), as groups of wave events with their periods, and as the
// events model that the events clipboard mirrors after every change.
#include "core/lists/double_list.hpp"
#include "events/models/ev_list.hpp"

#include <string>
#include <vector>

namespace qv {

class TSpectrumAnalysis;

// The program-wide Cycle Box: its period texts and its content as events.
std::vector<std::string>& CycleBoxTexts();
TEvList& CycleBoxEvents();

struct CycleBoxOptions
{
    int MinOvertone = 8;   // SpinEdit7, bar steps (bars for the price-bar target)
    int Overtones = 6;     // SpinEdit3
    double BarDays = 1;    // the price series' bar step in days
    double MetricUnit = 1; // the metric's unit of the "Other Metrics ..." target
    std::string MetricCaption;
};

// The shortest period a cycle or overtone of the box may have, in the units of the cycle lines.
double CycleBoxMinimumPeriod(int TargetKind, const CycleBoxOptions& O);

// "Selected" (Ticked[i] for line i) or, with Ticked empty, every extracted cycle: each one not in
// the box and not shorter than the minimum goes in with its overtones h = 2 .. Overtones that are
// not shorter. Time and price-bar cycles also add their group: the period (negative for bars) to
// Periods and the two wave events of the fundamental and of each overtone, in group number order,
// to Model.
void AddCyclesToBox(const TSpectrumAnalysis& Analysis, const std::vector<bool>& Ticked,
                    const CycleBoxOptions& O, std::vector<std::string>& Texts, TEvList& Model,
                    TOrvuDoubleList& Periods);

// The box's list lines and its events: two wave events per line, none for a weekly cycle (6 .. 8
// days, 4 .. 6 bars) which adds the seven weekday events once instead. Events is cleared first.
std::vector<std::string> BuildCycleBoxEvents(const TSpectrumAnalysis& Analysis,
                                             const std::vector<std::string>& Texts, const CycleBoxOptions& O,
                                             TEvList& Events);

// The range the Cycle Box's "Harmonic Box" weighs its events on.
struct CycleBoxHarmonicsRange
{
    std::vector<double> Values; // the target from the range's start to its end; empty values 1e10
    int Start = 1;              // the range's first index (grid index or bar)
    double StartTime = 0;       // its moment (Julian centuries; relative to the phase origin)
    double IndexStep = 0;       // the time from one index to the next
    double BarStep = 0;         // the price series' bar interval
    int FrameMode = 0;          // 1 ("Depending on Period"): only the last FrameCycles periods
    double FrameCycles = 12;
};

// Each event of Model weighs its wave on the range: the cosine sum of the target at its frequency
// from its start angle, the sine sum for the phase-90 event. Then the group fields: a header per
// period of Periods (a duration for days, "%7.3f bars" for bars) followed by "@", weights and
// use-weights "1;", limits "-10;" and "+10;" per group.
void FillCycleBoxHarmonics(TEvList& Model, const TOrvuDoubleList& Periods,
                           const CycleBoxHarmonicsRange& Range);

// The number of a box line ("-" marks bars).
double CycleBoxPeriod(const std::string& Text);

} // namespace qv
