/*
 * Turns the extracted cycles into a model of fitted wave events. For each ticked cycle
 * BuildCycleWaveModel fills a wave definition, asks CycleFitStart where the fitting interval
 * begins, and lets FitWaveHarmonics write the harmonics before the event is added. The interval is
 * expressed in astro-series indices, so price bars and time spans are converted first. The
 * committee helpers supply the stock memories and names for a set of such models.
 */
#include "models/spectrum/analyzer/cycle_wave_model.hpp"

#include "app/lbc/predictor_profile.hpp"
#include "core/geometry/pixel_mapping.hpp"
#include "core/text/number_text.hpp"
#include "core/time/julian_time.hpp"
#include "eventcalc/motion/wave_fit.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "events/definition/default_event_defs.hpp"
#include "events/definition/event_text.hpp"
#include "models/spectrum/analyzer/spectrum_analysis.hpp"
#include "prices/series/temp_array.hpp"
#include "prices/series/time_set.hpp"

#include <algorithm>
#include <cmath>

namespace qv {

namespace {

// Halves go to the even neighbour in the default rounding mode, so 2.5 becomes 2.
int Rnd(double x)
{
    return static_cast<int>(std::nearbyint(x));
}

// The index of moment T on the straight line through (1, T(1)) and (L, T(L)), clamped to 1..L.
int MappedIndex(const TFindDynamic& Series, int L, double T)
{
    // A single index has no line to map on.
    if (L <= 1) return 1;
    const double t1 = Series.TOfIndex(1), tL = Series.TOfIndex(L);
    return std::clamp(ValueToPixel(1, L, t1, tL, T), 1, L);
}

} // namespace

int CycleFitStart(const TFindDynamic& Series, const TPredictorProfile& Profile,
                  const CycleWaveModelSettings& S, double P)
{
    const int L = std::max(1, Profile.CalcLBCIndex());
    // Any mode other than 1 and 2 fits from the first index.
    if (S.FrameMode != 1 && S.FrameMode != 2) return 1;
    const TTime_Set& history = Series.TimeSet;
    const double barStep = history.BarPeriod;
    const double TL = Series.TOfIndex(L);
    if (S.TargetKind == TargetKindBars) {
        const int C = history.Count();
        if (C < 1) return 1;
        int lbcBar = Profile.GetLBCIndex();
        // When the profile gives no price bar for the LBC, counting starts at the last bar before
        // it.
        if (lbcBar < 1) lbcBar = std::max(1, Profile.FindLastBarBeforeLBC());
        // A period of 20 bars with a stock memory of 12 reaches 240 bars back.
        const int back = S.FrameMode == 1 ? Rnd(std::abs(P) * S.StockMemory) : S.LastBars;
        const int b = std::clamp(lbcBar - back, 1, C);
        // The bar number counts price bars while the fit runs on the series, so the bar's time
        // links the two.
        const int i = Series.IndexOfTClamped(history.Bar(b)->Time);
        return std::clamp(i, 1, L);
    }
    double span = S.LastBars * barStep;
    // A metric period divided by the step per bar is a number of bars, and barStep makes it time.
    // An unusable step gives a span of 0, which starts the interval at L.
    if (S.FrameMode == 1) {
        if (S.TargetKind == TargetKindTime)
            span = P * OneDayJC * S.StockMemory;
        else
            span = S.MetricStep == 0 || IsEmptyValue(S.MetricStep)
                       ? 0
                       : P * barStep / S.MetricStep * S.StockMemory;
    }
    return MappedIndex(Series, L, TL - span);
}

void BuildCycleWaveModel(const TFindDynamic& Series, const TPredictorProfile& Profile,
                         const TTempArray& Target, const TSpectrumAnalysis& Analysis,
                         const std::vector<bool>& Checked, const CycleWaveModelSettings& S, TEvList& Model)
{
    Model.Clear();
    const int L = std::max(1, Profile.CalcLBCIndex());
    const double barDays = Series.TimeSet.BarPeriod / OneDayJC;
    for (int i = 0; i < static_cast<int>(Analysis.CycleTexts.size()); ++i) {
        // Unticked cycles add nothing, so an event's position in Model can differ from its line
        // number.
        if (i < static_cast<int>(Checked.size()) && !Checked[static_cast<std::size_t>(i)]) continue;
        TEventDef d = DefaultEventDefs()[EventKind::Wave];
        d._T = EventKind::Wave;
        TWaveDef& w = d.Wave.UWAVE;
        // The template's argument bytes are cleared; the cycle sets its own.
        w.TimeBase = 0;
        w.Coordinate = 0;
        w.Weights = {0, 0, 0, 0};
        w.Bodies = {0, 0, 0, 0};
        const double P = Analysis.CyclePeriod(i);
        w.WaveFunction = S.WaveForm;
        // The wave's time base counts from 1: time 1, price bars 2, metric 3.
        w.TimeBase = static_cast<std::uint8_t>(S.TargetKind + 1);
        if (S.TargetKind == TargetKindMetric) {
            w.Bodies[0] = static_cast<std::uint8_t>(S.Metric.Body1);
            w.Bodies[1] = static_cast<std::uint8_t>(S.Metric.Body2);
            // The weights 1 and -1 form the difference between the two bodies.
            w.Weights = {1, -1, 0, 0};
            w.Coordinate = static_cast<std::uint8_t>(S.Metric.Coordinate);
        }
        const int start = CycleFitStart(Series, Profile, S, P);
        // MinOvertone is in bar steps and becomes days, except for price bars. For a metric the
        // fit receives 360 / P instead of the period, so 30 units give 12.
        double period = P, minPeriod = S.MinOvertone * barDays;
        if (S.TargetKind == TargetKindBars) minPeriod = S.MinOvertone;
        if (S.TargetKind == TargetKindMetric) period = P == 0 ? 0 : 360 / P;
        FitWaveHarmonics(Series, Target, start, period, L, minPeriod, std::min(12, S.Overtones),
                         S.TargetKind == TargetKindBars, S.WaveForm, w);
        // The name is built from w after the fit, so it includes the fitted harmonics.
        Model.AddEvent(d, WaveTermText(w), 1.0, EmptyValue, EmptyValue, DefaultItemSharpness);
    }
}

std::vector<double> CommitteeStockMemories(double SmMin, double SmMax, int Amount)
{
    // SM 6 to 12 with an amount of 4 gives 6, 8, 10, 12. An amount of 1 gives SmMin alone, and 0
    // or less an empty list.
    std::vector<double> sm;
    for (int i = 1; i <= Amount; ++i)
        sm.push_back(Amount <= 1 ? SmMin : SmMin + (SmMax - SmMin) * (i - 1) / (Amount - 1));
    return sm;
}

std::string CommitteeModelName(double SM)
{
    std::string name = "Cycle Model, SM=" + FloatToCompactText(false, SM);
    if (name.size() > 50) name.resize(50);
    return name;
}

} // namespace qv
