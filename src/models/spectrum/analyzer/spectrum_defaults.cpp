/*
 * Derives starting values and caption texts for the analyzer's period controls from the data span
 * and the bar limits. A span in days is first shortened by a bar cap or scaled to the requested
 * bars, then about a third of it becomes the maximum period. A bars request is also translated
 * into a frame mode, and the captions are built from values passed in. The functions share no
 * state.
 */
#include "models/spectrum/analyzer/spectrum_defaults.hpp"

#include "core/glyphs/angle_texts.hpp"
#include "core/time/date_texts.hpp"
#include "core/time/julian_time.hpp"
#include "models/spectrum/analyzer/spectrum_analysis.hpp"

#include <algorithm>
#include <cmath>

namespace qv {

namespace {

constexpr double TropicalYearDays = 365.24219879;

// Halves go to the even neighbour under the default rounding mode, so 0.5 gives 0 and 2.5 gives 2.
int Rnd(double x)
{
    return static_cast<int>(std::nearbyint(x));
}

// Steps 4 and 6: the maximum period from the span.
void MaximumFromSpan(double Span, PeriodDefaults& D)
{
    // True only above 2000 days: 2000 / 4000 rounds to 0 and stays in days (667), while 10000 days
    // gives 9 years.
    if (Rnd(Span / 4000) >= 1) {
        D.MaxUnit = 1;
        D.MaxValue = Rnd(Span / (TropicalYearDays * 3));
        D.PeriodMax = D.MaxValue * OneDayJC * 365.25;
    } else {
        D.MaxUnit = 0;
        D.MaxValue = std::max(2, Rnd(Span / 3));
        D.PeriodMax = D.MaxValue * OneDayJC;
    }
}

// The span scaled to Bars of the bars before the LBC, when that is a real cut (a request of all
// bars, -1000, cuts nothing).
void ScaleSpan(double& Span, int Bars, int LastBar)
{
    if (LastBar > 0 && Bars > 0 && Bars < LastBar) Span = Span * Bars / LastBar;
}

} // namespace

PeriodDefaults UpdatePeriodDefaults(const PeriodDefaultsInput& In)
{
    PeriodDefaults D;
    D.LastBarsLimit = In.CurrentLastBarsLimit;
    double span = In.SpanDays;
    // A cap replaces the scaling below, so the span is never cut twice.
    if (In.BarsCap != -1 && In.BarsCap * In.BarDays < span) span = In.BarsCap * In.BarDays;
    // With -1 the frame controls decide the limit; another request keeps the current limit and
    // only scales the span.
    if (In.OpenBarsRequest == -1) {
        D.LastBarsLimit = In.FrameMode == 2 ? In.FrameBars : -1;
        if (In.BarsCap == -1 && D.LastBarsLimit != -1)
            ScaleSpan(span, DecodeBarsRequest(D.LastBarsLimit), In.LastBarBeforeLbc);
    } else if (In.BarsCap == -1) {
        ScaleSpan(span, DecodeBarsRequest(In.OpenBarsRequest), In.LastBarBeforeLbc);
    }
    MaximumFromSpan(span, D);
    D.MaxBars = In.BarCount / 3;
    return D;
}

PeriodDefaults UpdatePeriodDefaultsReduced(const PeriodDefaultsInput& In)
{
    PeriodDefaults D;
    D.LastBarsLimit = In.FrameMode == 2 ? In.FrameBars : -1;
    double span = In.SpanDays;
    if (D.LastBarsLimit != -1) ScaleSpan(span, D.LastBarsLimit, In.LastBarBeforeLbc);
    MaximumFromSpan(span, D);
    return D;
}

FrameChoice FrameOfBarsRequest(int OpenBarsRequest)
{
    FrameChoice c;
    if (OpenBarsRequest > 0) {
        c.Set = true;
        // For example, 100,000,500 gives mode 1 with 500 bars, and 500 gives mode 2 with 500 bars.
        c.FrameMode = OpenBarsRequest > 100'000'000 ? 1 : 2;
        c.Bars = DecodeBarsRequest(OpenBarsRequest);
    } else if (OpenBarsRequest == -1000) {
        c.Set = true;
        c.FrameMode = 0;
        c.Bars = -1;
    }
    return c;
}

OptionCaptions UpdateOptionCaptions(double dA, int CriticalBars, double BarDays, double SmoothingWin,
                                    int MinOvertone, int TargetKind)
{
    OptionCaptions c;
    c.Label2 = SpectralStepText(1, dA);
    if (CriticalBars != 0) c.Label171 = DurationToText(1, CriticalBars * BarDays);
    // Doubled because the smoothing reaches to both sides: a step of 0.5 and a width of 1.5 give
    // 1.5 degrees.
    c.Panel3 = AngleToText(1, dA * SmoothingWin * 2);
    c.Label21 = "steps " + c.Panel3;
    if (TargetKind == TargetKindBars)
        c.Label15 = " ticks (" + std::to_string(MinOvertone) + "bars)";
    else
        c.Label15 = " ticks (" + DurationToText(1, MinOvertone * BarDays) + ")";
    return c;
}

} // namespace qv
