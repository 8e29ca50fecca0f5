#pragma once
// The cycle wave model of the "Spectrum Analyzer": every ticked extracted cycle becomes one wave
// event whose harmonics are fitted to the target over an interval that ends at the LBC. The interval
// starts at index 1 ("Use All Points"), a number of periods of the cycle before the LBC (the stock
// memory SM, "Depending on Period") or a number of bars before it ("Last %x Bars"). A committee
// builds one model per stock memory between SM Min and SM Max.
#include "app/metric/metric.hpp"
#include "events/models/ev_list.hpp"

#include <vector>

namespace qv {

class TFindDynamic;
class TPredictorProfile;
class TSpectrumAnalysis;
class TTempArray;

// What the wave button reads from the window's controls.
struct CycleWaveModelSettings
{
    int TargetKind = 0;      // 0 time, 1 price bars, 2 other metric
    int FrameMode = 0;       // ComboBox2: 0 all points, 1 depending on period, 2 last bars
    double StockMemory = 12; // SM: periods of each cycle before the LBC (frame mode 1)
    int LastBars = 1000;     // LongEditMask1 (frame mode 2)
    int Overtones = 6;       // SpinEdit3; at most 12 are fitted
    int MinOvertone = 8;     // SpinEdit7, bar steps (bars for the price-bar target)
    int WaveForm = 0;        // ComboBox8
    MetricRec Metric;        // the planetary-time metric of kind 2
    double MetricStep = 0;   // its mean change per bar
};

// The first index S of the fitting interval S..L (L the LBC's astro-series index) of a cycle of
// period P (days, bars or metric units by the target kind), clamped to 1..L.
int CycleFitStart(const TFindDynamic& Series, const TPredictorProfile& Profile,
                  const CycleWaveModelSettings& S, double P);

// Model := one fitted wave event per ticked cycle of Analysis (Checked[i] for line i; a missing
// entry counts as ticked), named by its wave term text, weight 1, no orb window, sharpness 2.7.
// Target holds the target by astro-series index (forecast bars included). Model is cleared first.
void BuildCycleWaveModel(const TFindDynamic& Series, const TPredictorProfile& Profile,
                         const TTempArray& Target, const TSpectrumAnalysis& Analysis,
                         const std::vector<bool>& Checked, const CycleWaveModelSettings& S, TEvList& Model);

// The stock memories of a committee of Amount models: SM Min for the first, SM Max for the last,
// linear between.
std::vector<double> CommitteeStockMemories(double SmMin, double SmMax, int Amount);
// The name a committee gives its model of stock memory SM: "Cycle Model, SM=" + compact number.
std::string CommitteeModelName(double SM);

} // namespace qv
