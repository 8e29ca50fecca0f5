/*
 * Builds small targets whose spectrum can be worked out by hand, runs them through
 * TSpectrumAnalysis and compares the results with exact or near-exact values. In the price-bar
 * tests SineTarget supplies the series and PlainBars the options, which a test then changes one
 * field at a time before CalculateSpectrum. Results are read by grid index, and PeriodAt turns an
 * index into its period, so the range and Quality must be set before either is used. The tests
 * further down fill an analysis by hand to check the astro cycle list and the zoom, then check the
 * free functions that give default periods and captions.
 */
#include "app/metric/metric.hpp"
#include "core/time/julian_time.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "models/spectrum/analyzer/spectrum_analysis.hpp"
#include "models/spectrum/analyzer/spectrum_defaults.hpp"
#include "prices/series/temp_array.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

namespace {

using namespace qv;

// sin(2 pi k / 20), k 0 .. Count - 1, as a price-bar target.
SpectrumTarget SineTarget(int Count = 200, double Period = 20)
{
    // The bar fields count from 1 to Count while Values counts from 0, so the sine starts at phase
    // 0 on the first bar. The default 200 values hold exactly ten cycles of 20, which keeps the
    // expected amplitudes exact.
    SpectrumTarget t;
    for (int k = 0; k < Count; ++k)
        t.Values.push_back(std::sin(2 * std::numbers::pi * k / Period));
    t.FirstBar = 1;
    t.LastBar = Count;
    t.TargetFrom = 1;
    t.TargetTo = Count;
    t.BarStep = OneDayJC;
    return t;
}

// Price bars, "Fourier", all points, critical period 0, no emphasis.
SpectrumSettings PlainBars(int MinBars, int MaxBars, int Quality)
{
    // Emphasis 300 leaves EmphasisPower at 0, so the amplitudes come out unscaled and can be
    // compared directly with Fourier sums. Tests that need damping, frames or splitting override
    // the returned copy.
    SpectrumSettings s;
    s.TargetKind = TargetKindBars;
    s.Algorithm = 0;
    s.FrameMode = 0;
    s.CriticalBars = 0;
    s.Emphasis = 300;
    s.PeriodogramSmoothing = 0;
    s.MinBars = MinBars;
    s.MaxBars = MaxBars;
    s.Quality = Quality;
    return s;
}

TEST(SpectrumGrid, IsGeometricBetweenTheEndsAndContinuesBeyondThem)
{
    TSpectrumAnalysis a;
    a.PeriodMin = 10;
    a.PeriodMax = 0;
    for (int i : {-1, 0, 7, 1799, 1800})
        EXPECT_EQ(a.PeriodAt(i), 10) << i;

    // Three periods from 10 to 1000 have a ratio of (1000 / 10)^(1/2) = 10 between neighbours: 10,
    // 100, 1000. The same ratio gives 1 at index -1 and 10000 at index 3, and the first step is
    // 100 - 10 = 90.
    a.PeriodMax = 1000;
    a.Settings.Quality = 3;
    EXPECT_DOUBLE_EQ(a.PeriodAt(0), 10);
    EXPECT_NEAR(a.PeriodAt(1), 100, 1e-9);
    EXPECT_NEAR(a.PeriodAt(2), 1000, 1e-9);
    EXPECT_NEAR(a.PeriodAt(-1), 1, 1e-12);
    EXPECT_NEAR(a.PeriodAt(3), 10000, 1e-7);
    EXPECT_NEAR(a.PeriodStep(0), 90, 1e-9);

    // With 1800 periods the ratio is 100^(1/1799) = 1.002563, and 360 x 0.002563 gives the 0.92273
    // degrees. In minutes that is 55.36, shown as 55.
    a.Settings.Quality = 1800;
    EXPECT_NEAR(a.GridStepAngle(), 0.92273, 5e-6);
    // The literal is split after the degree sign because a hex escape takes in all hex digits that
    // follow; joined, the two fives would become part of the character code.
    EXPECT_EQ(SpectralStepText(0, a.GridStepAngle()), "dA=00\xB0"
                                                      "55'");
    EXPECT_EQ(SpectralStepText(1, a.GridStepAngle()), "Spectral resolution=00\xB0"
                                                      "55'");
}

TEST(SpectrumWindows, WeightsAndStepsFollowTheirFormulas)
{
    // M is 5. Bartlett at 2 is 1 - 2/5 = 0.6, Hanning at 2 is (1 + cos(72 degrees)) / 2 = 0.6545,
    // and Hamming at its edge is 0.54 - 0.46 = 0.08, not 0.
    EXPECT_DOUBLE_EQ(SpectralWindowWeight(WindowRectangular, 3, 5), 1);
    EXPECT_NEAR(SpectralWindowWeight(WindowBartlett, 2, 5), 0.6, 1e-12);
    EXPECT_NEAR(SpectralWindowWeight(WindowHanning, 2, 5), 0.654508, 1e-6);
    EXPECT_NEAR(SpectralWindowWeight(WindowHamming, 5, 5), 0.08, 1e-12);
    // Parzen has two branches that meet at half the width. At u = 2/5 it is 1 - 6u^2 + 6u^3 =
    // 0.424, at u = 3/5 it is 2(1 - u)^3 = 0.128. The sign of the lag must not matter.
    EXPECT_NEAR(SpectralWindowWeight(WindowParzen, 2, 5), 0.424, 1e-12);
    EXPECT_NEAR(SpectralWindowWeight(WindowParzen, 3, 5), 0.128, 1e-12);
    EXPECT_NEAR(SpectralWindowWeight(WindowParzen, -3, 5), 0.128, 1e-12);
    // The step count jumps instead of being interpolated: 4.99 still gives 5 and 5 gives 7. The
    // values 10 and 50 both give 10.
    const std::pair<double, int> steps[] = {{0, 1}, {1.5, 3}, {3, 5}, {5, 7}, {10, 10}, {4.99, 5}, {50, 10}};
    for (auto [S, M] : steps)
        EXPECT_EQ(WindowSteps(S), M) << S;
}

TEST(SpectrumCalculation, FindsTheSineAndItsAmplitude)
{
    TSpectrumAnalysis a;
    // 10 .. 40 bars over 201 periods: index 100 is exactly 20 bars (18 degrees per bar).
    ASSERT_TRUE(a.CalculateSpectrum(PlainBars(10, 40, 201), SineTarget()));
    ASSERT_EQ(a.Spectrum.Count(), 201);
    ASSERT_EQ(a.PeriodGrid.Count(), 202);
    EXPECT_NEAR(a.PeriodAt(100), 20, 1e-12);
    // Over ten whole cycles the squared sine sums to 200 / 2 = 100 and the cosine part cancels.
    EXPECT_NEAR(a.Spectrum.GetItem(100), 100, 1e-9);
    int best = 0;
    for (int i = 1; i < a.Spectrum.Count(); ++i)
        if (a.Spectrum.GetItem(i) > a.Spectrum.GetItem(best)) best = i;
    EXPECT_EQ(best, 100);
    EXPECT_DOUBLE_EQ(a.SpectrumMax, a.Spectrum.GetItem(100));
    EXPECT_EQ(a.EmphasisPower, 0);
    EXPECT_FALSE(a.Computing);
    EXPECT_EQ(a.CalcCount, 1);
    EXPECT_EQ(a.ViewFirst, 0);
    EXPECT_EQ(a.ViewLast, 200);
    // Split off: five spectra of N zeros; the background curve is the spectrum smoothed.
    for (const auto& s : a.SplitSpectra) {
        ASSERT_EQ(s.Count(), 201);
        for (double v : s.Items())
            EXPECT_EQ(v, 0);
    }
    ASSERT_EQ(a.BackgroundCurve.Count(), 201);
    // Smoothing spreads the narrow peak over its neighbours, so the background has to lie below
    // the spectrum at the top.
    EXPECT_LT(a.BackgroundCurve.GetItem(100), a.Spectrum.GetItem(100));

    // The slider's default (150) divides every amplitude by P^0.75.
    TSpectrumAnalysis b;
    SpectrumSettings s = PlainBars(10, 40, 201);
    s.Emphasis = 150;
    ASSERT_TRUE(b.CalculateSpectrum(s, SineTarget()));
    // The undamped run serves as the reference. At index 100 the period is 20 and 20^0.75 = 9.457,
    // so 100 becomes about 10.57.
    for (int i : {0, 57, 100, 200})
        EXPECT_NEAR(b.Spectrum.GetItem(i), a.Spectrum.GetItem(i) / std::pow(a.PeriodAt(i), 0.75), 1e-9) << i;
}

TEST(SpectrumCalculation, EdgeCasesOfTheRangeAndTheAmplitudes)
{
    // Equal amplitudes (a flat target): the maximum ends one above the minimum.
    SpectrumTarget flat = SineTarget();
    for (double& v : flat.Values)
        v = 0;
    TSpectrumAnalysis a;
    ASSERT_TRUE(a.CalculateSpectrum(PlainBars(10, 40, 101), flat));
    EXPECT_EQ(a.SpectrumMin, 0);
    // The forced distance of 1 keeps the value range from having zero height.
    EXPECT_EQ(a.SpectrumMax, 1);

    // PeriodMin above PeriodMax: a flat spectrum of N zeros and nothing computed.
    TSpectrumAnalysis b;
    // An inverted range still returns true, unlike the busy case below. CalcCount staying 0 is
    // what tells this flat spectrum from a calculated one.
    ASSERT_TRUE(b.CalculateSpectrum(PlainBars(50, 40, 120), SineTarget()));
    ASSERT_EQ(b.Spectrum.Count(), 120);
    for (double v : b.Spectrum.Items())
        EXPECT_EQ(v, 0);
    EXPECT_EQ(b.CalcCount, 0);
    EXPECT_FALSE(b.Computing);

    // A busy analysis refuses.
    TSpectrumAnalysis c;
    // The refusal comes back as false and leaves the spectrum as it was, here empty.
    c.Busy = true;
    EXPECT_FALSE(c.CalculateSpectrum(PlainBars(10, 40, 101), SineTarget()));
    EXPECT_EQ(c.Spectrum.Count(), 0);
}

TEST(SpectrumCalculation, AnOptionChangedWhileItRunsDropsTheResult)
{
    TSpectrumAnalysis a;
    SpectrumProgress progress;
    int pumps = 0;
    // The pump runs in the middle of the calculation and may call back into the same analysis. It
    // captures the analysis and the counter by reference, so both have to outlive the run.
    progress.Pump = [&a, &pumps] {
        if (++pumps == 3) a.ClearSpectrum(); // a handler run by the pump
    };
    ASSERT_TRUE(a.CalculateSpectrum(PlainBars(10, 40, 201), SineTarget(), progress));
    // The run goes on pumping after the clear and still returns true, so a true result does not
    // promise a spectrum; the count has to be checked as well.
    EXPECT_GT(pumps, 3);
    EXPECT_EQ(a.Spectrum.Count(), 0);
    EXPECT_FALSE(a.Computing);
    // The next calculation keeps its spectrum.
    progress.Pump = {};
    ASSERT_TRUE(a.CalculateSpectrum(PlainBars(10, 40, 201), SineTarget(), progress));
    EXPECT_EQ(a.Spectrum.Count(), 201);
}

TEST(SpectrumCalculation, TheFrameOfMode1HoldsTheLastCyclesAndAtLeastTenValues)
{
    const SpectrumTarget t = SineTarget(200);
    TOrvuSpectrum series;
    for (double v : t.Values)
        series.Add(v);
    SpectrumSettings s = PlainBars(2, 190, 101);
    s.FrameMode = 1;
    s.FrameCycles = 2;
    TSpectrumAnalysis a;
    ASSERT_TRUE(a.CalculateSpectrum(s, t));
    // 2 x 2 bars reach back fewer than 10 values: the window is the last 10.
    const double f0 = 360 / a.PeriodAt(0);
    // Both ends of the window are inclusive: 190 to 199 are ten values, although two cycles of 2
    // bars would need only 4. The frequency is in degrees per bar, 360 / 2 = 180 here.
    EXPECT_DOUBLE_EQ(a.Spectrum.GetItem(0), series.Spectrum_Simple_Fourie1(190, 199, 1.0, f0));
    // 2 x 190 bars reach back beyond the series: the window begins at index 0.
    const double fN = 360 / a.PeriodAt(100);
    EXPECT_DOUBLE_EQ(a.Spectrum.GetItem(100), series.Spectrum_Simple_Fourie1(0, 199, 1.0, fN));
}

TEST(SpectrumCalculation, AnyNumberOfPartsGivesTheSameSpectrum)
{
    SpectrumTarget t = SineTarget(700, 37);
    for (std::size_t k = 0; k < t.Values.size(); ++k)
        t.Values[k] += 0.5 * std::sin(2 * std::numbers::pi * k / 90.0) + 100;
    // The gap is set after the loop, which would otherwise add a price to the marker.
    t.Values[33] = EmptyValue;
    for (int algorithm : {0, 1})
        for (int frame : {0, 1}) {
            // Splitting, fit, smoothing and emphasis are all switched on so that their results are
            // compared too, for both algorithms and both frame modes.
            SpectrumSettings s = PlainBars(5, 200, 300);
            s.Algorithm = algorithm;
            s.FrameMode = frame;
            s.CriticalBars = 60;
            s.Split = true;
            s.SplitCount = 3;
            s.Fit = true;
            s.Emphasis = 150;
            s.PeriodogramSmoothing = 1;
            s.Parts = 1;
            TSpectrumAnalysis one, many;
            ASSERT_TRUE(one.CalculateSpectrum(s, t));
            // 300 periods do not divide evenly by 7 (7 x 42 = 294), so the parts cannot all be of
            // equal size.
            s.Parts = 7;
            ASSERT_TRUE(many.CalculateSpectrum(s, t));
            // The items are compared for exact equality, without a tolerance. Dividing the work
            // must therefore not change the order in which floating-point values are added up.
            EXPECT_EQ(one.Spectrum.Items(), many.Spectrum.Items()) << algorithm << frame;
            EXPECT_EQ(one.SpectrumFit.Items(), many.SpectrumFit.Items()) << algorithm << frame;
            for (int k = 0; k < 5; ++k)
                EXPECT_EQ(one.SplitSpectra[k].Items(), many.SplitSpectra[k].Items()) << algorithm << frame;
            EXPECT_EQ(one.CriticalIndex, many.CriticalIndex);
            // CriticalIndex is the last period below the critical 60 bars. On this grid of 5 to
            // 200 bars that is index 201, at about 59.7 bars, with 60.4 at the next one.
            EXPECT_GT(one.CriticalIndex, 0);
            EXPECT_LT(one.PeriodAt(one.CriticalIndex), 60);
            EXPECT_GE(one.PeriodAt(one.CriticalIndex + 1), 60);
        }
}

TEST(SpectrumCalculation, TheCovarianceKindFindsTwoCyclesOverAPriceLevel)
{
    // Two sines of 20 and 50 bars over a level of 100.
    SpectrumTarget t = SineTarget(1000, 20);
    for (std::size_t k = 0; k < t.Values.size(); ++k)
        t.Values[k] += std::sin(2 * std::numbers::pi * k / 50.0) + 100;
    SpectrumSettings s = PlainBars(10, 100, 401);
    s.Algorithm = 1;
    TSpectrumAnalysis a;
    ASSERT_TRUE(a.CalculateSpectrum(s, t));
    // Returns the last local maximum within 10 % of P, or -1. The two end periods are left out
    // because each lacks a neighbour, and the ranges 18 to 22 and 45 to 55 do not overlap, so one
    // peak cannot serve for both sines.
    const auto peakNear = [&a](double P) {
        int best = -1;
        for (int i = 1; i + 1 < a.Spectrum.Count(); ++i)
            if (std::abs(a.PeriodAt(i) / P - 1) < 0.1 && a.Spectrum.GetItem(i) >= a.Spectrum.GetItem(i - 1) &&
                a.Spectrum.GetItem(i) >= a.Spectrum.GetItem(i + 1))
                best = i;
        return best;
    };
    EXPECT_NE(peakNear(20), -1);
    EXPECT_NE(peakNear(50), -1);
}

TEST(SpectrumCalculation, TheMetricTargetTakesTheMetricsAmplitude)
{
    // A metric advancing 2 units a bar; the target a cycle of 40 units.
    const int N = 300;
    TFindDynamic grid;
    ASSERT_TRUE(grid.Allocate(N, 0));
    TMetric metric;
    metric.AstroSeries = &grid;
    metric.Step = 2;
    // A filler at index 0 lines the metric's values up with the bars, which count from 1: bar b is
    // at index b and holds 2b.
    metric.Values.Add(EmptyValue);
    TTempArray values(N);
    for (int b = 1; b <= N; ++b) {
        metric.Values.Add(2.0 * b);
        values[b] = std::sin(2 * std::numbers::pi * 2.0 * b / 40);
    }
    SpectrumTarget t;
    t.Metric = &metric;
    t.TargetValues = &values;
    t.AstroSeries = &grid;
    // Bars 251 to 300 have values too, but the amplitude must take in only 1 to 250.
    t.LbcBar = 250;
    t.BarStep = OneDayJC;
    SpectrumSettings s;
    s.TargetKind = TargetKindMetric;
    s.MinBars = 10;
    s.MaxUnit = PeriodUnitBars;
    s.MaxValue = 50;
    s.Quality = 101;
    s.Emphasis = 300;
    s.PeriodogramSmoothing = 0;
    TSpectrumAnalysis a;
    ASSERT_TRUE(a.CalculateSpectrum(s, t));
    // The range in metric units: 10 and 50 bars of 2 units.
    EXPECT_NEAR(a.PeriodMin, 20, 1e-9);
    EXPECT_NEAR(a.PeriodMax, 100, 1e-9);
    for (int i : {0, 30, 100})
        EXPECT_DOUBLE_EQ(a.Spectrum.GetItem(i), metric.CycleAmplitude(values, 1, 250, a.PeriodAt(i))) << i;
    // 250 bars are 500 units or 12.5 cycles of 40, and the squared sine sums to 250 / 2 = 125 over
    // them.
    EXPECT_NEAR(a.MetricSpectrumAt(40), 125, 1e-6);
    // No unit, or an unknown frame mode: 0.
    a.FrameMode = 3;
    EXPECT_EQ(a.MetricSpectrumAt(40), 0);
    // The valid frame mode is put back first, so that the next 0 can come only from the lost unit.
    a.FrameMode = 0;
    metric.Step = EmptyValue;
    EXPECT_EQ(a.MetricSpectrumAt(40), 0);
}

TEST(SpectrumCalculation, TheFitCorrelationOfAPureSineIsFull)
{
    TSpectrumAnalysis a;
    ASSERT_TRUE(a.CalculateSpectrum(PlainBars(10, 40, 201), SineTarget()));
    // The fit is a percentage that may carry a sign, hence the absolute value. Index 100 is the
    // sine's own 20 bars, while index 0 is 10 bars, a period the target does not contain.
    EXPECT_NEAR(std::abs(a.CycleFitCorrelation(100)), 100, 1e-6);
    EXPECT_LT(std::abs(a.CycleFitCorrelation(0)), 50);
}

TEST(SpectrumHarmonics, ListTheCyclesInsideThePeriodRange)
{
    TSpectrumAnalysis a;
    // Mars and Jupiter meet about every 816 days as seen from the Sun. Half of that, the second
    // harmonic, is about 408 days and falls inside this range, while the full period does not.
    a.PeriodMin = 400 * OneDayJC;
    a.PeriodMax = 420 * OneDayJC;
    a.Settings.Harmonics = {};
    a.Settings.Harmonics[1] = true; // "2H"
    const auto listed = [&a](const std::string& Text) {
        for (const AstroCycle& c : a.AstroCycles)
            if (c.Text == Text) return true;
        return false;
    };
    a.Settings.Geo = true;
    a.Settings.Helio = false;
    a.RebuildAstroCycles();
    EXPECT_FALSE(listed("2H Mars-Jupiter HELIO"));
    a.Settings.Helio = true;
    a.RebuildAstroCycles();
    EXPECT_TRUE(listed("2H Mars-Jupiter HELIO"));

    // A harmonic exactly at PeriodMin (and one exactly at PeriodMax) is listed.
    a.AstroCycles.clear();
    // With only the first harmonic on, the period passed in is the one tested. Both limits count
    // as inside, 420.42 days is beyond the upper one, and an empty period is skipped, which leaves
    // two entries.
    a.Settings.Harmonics = {};
    a.Settings.Harmonics[0] = true;
    a.AddAstroHarmonics(4, 5, 2, "HELIO", a.PeriodMin);
    a.AddAstroHarmonics(0, 2, 0, "", a.PeriodMax);
    a.AddAstroHarmonics(0, 3, 0, "", a.PeriodMax * 1.001);
    a.AddAstroHarmonics(0, 3, 0, "", EmptyValue);
    ASSERT_EQ(a.AstroCycles.size(), 2u);
    EXPECT_EQ(a.AstroCycles[0].Text, "1H Mars-Jupiter HELIO");
    EXPECT_EQ(a.AstroCycles[1].Text, "1H Mercury PHASE ");

    // The read-out names the nearest cycle within twice the mean visible step.
    a.Spectrum.Clear();
    for (int i = 0; i < 100; ++i)
        a.Spectrum.Add(1);
    a.ViewFirst = 0;
    a.ViewLast = 99;
    // The period is passed in plain days, while PeriodMin and PeriodMax are scaled by OneDayJC.
    // 400.2 is 0.2 days from the cycle at 400; 410 is ten days from both listed cycles.
    EXPECT_EQ(a.NearestAstroCycleName(400.2), "1H Mars-Jupiter HELIO");
    EXPECT_EQ(a.NearestAstroCycleName(410), "");
}

TEST(SpectrumZoom, ButtonsAndDragsFollowTheRoundingRules)
{
    TSpectrumAnalysis a;
    for (int i = 0; i < 100; ++i)
        a.Spectrum.Add(1);
    const auto view = [&a](int First, int Last) {
        a.ViewFirst = First;
        a.ViewLast = Last;
    };
    view(20, 30);
    a.ZoomIn();
    EXPECT_EQ(a.ViewFirst, 21);
    EXPECT_EQ(a.ViewLast, 29);
    // A view of width 8 is not narrowed any further, whereas width 10 above loses one index at
    // each end.
    view(20, 28);
    a.ZoomIn();
    EXPECT_EQ(a.ViewFirst, 20);
    EXPECT_EQ(a.ViewLast, 28);
    view(20, 30);
    a.ZoomOut();
    EXPECT_EQ(a.ViewFirst, 19);
    EXPECT_EQ(a.ViewLast, 31);
    view(20, 24);
    a.ZoomOut(); // round(0.26) = 0: moved one more
    EXPECT_EQ(a.ViewFirst, 19);
    EXPECT_EQ(a.ViewLast, 25);
    view(0, 50);
    a.ShiftLeft(); // the first index never goes below 0
    EXPECT_EQ(a.ViewFirst, 0);
    EXPECT_EQ(a.ViewLast, 47);
    // The shift to the left moved only the last index, as the first was held at 0, so the view
    // shrank from 50 to 47. Shifting back keeps the 47 and does not restore the old view.
    a.ShiftRight();
    EXPECT_EQ(a.ViewFirst, 3);
    EXPECT_EQ(a.ViewLast, 50);
    a.ShowAll();
    EXPECT_EQ(a.ViewFirst, 0);
    EXPECT_EQ(a.ViewLast, 99);

    view(0, 99);
    // A drag over 10 indices is too short and leaves the view alone, while 11 is enough. The ends
    // may come in either order, and a drag past the spectrum is cut to its first and last index.
    EXPECT_FALSE(a.ZoomToDrag(40, 50));
    EXPECT_EQ(a.ViewLast, 99);
    EXPECT_TRUE(a.ZoomToDrag(51, 40));
    EXPECT_EQ(a.ViewFirst, 40);
    EXPECT_EQ(a.ViewLast, 51);
    EXPECT_TRUE(a.ZoomToDrag(-5, 300));
    EXPECT_EQ(a.ViewFirst, 0);
    EXPECT_EQ(a.ViewLast, 99);

    TSpectrumAnalysis empty;
    // Without a spectrum the last index would be -1, so the buttons must leave the view untouched.
    empty.ViewFirst = 3;
    empty.ZoomIn();
    empty.ShowAll();
    EXPECT_EQ(empty.ViewFirst, 3);
}

TEST(SpectrumDefaults, TheMaximumPeriodIsAThirdOfTheSpan)
{
    // A third of 1999 is 666.3 and of 2000 is 666.7, hence 666 and 667 days. A third of 3000 is
    // 1000 days, given as 3 in the larger unit. For 4 days the third would round to 1, but the
    // result is held at 2. The 301 bars give 100.
    const std::tuple<double, int, int> cases[] = {{1999, 666, 0}, {2000, 667, 0}, {3000, 3, 1}, {4, 2, 0}};
    for (auto [span, value, unit] : cases) {
        PeriodDefaultsInput in;
        in.SpanDays = span;
        in.BarCount = 301;
        const PeriodDefaults d = UpdatePeriodDefaults(in);
        EXPECT_EQ(d.MaxValue, value) << span;
        EXPECT_EQ(d.MaxUnit, unit) << span;
        EXPECT_EQ(d.MaxBars, 100);
        EXPECT_EQ(d.LastBarsLimit, -1);
    }
    // "Last %x Bars": the span shrinks to the share of the bars; an all-bars request shrinks nothing.
    PeriodDefaultsInput in;
    in.SpanDays = 3000;
    in.FrameMode = 2;
    in.FrameBars = 500;
    in.LastBarBeforeLbc = 2000;
    // The span becomes 3000 x 500 / 2000 = 750 days, and a third of it is 250.
    PeriodDefaults d = UpdatePeriodDefaults(in);
    EXPECT_EQ(d.LastBarsLimit, 500);
    EXPECT_EQ(d.MaxValue, 250);
    EXPECT_EQ(d.MaxUnit, 0);
    in.OpenBarsRequest = -1000;
    d = UpdatePeriodDefaults(in);
    EXPECT_EQ(d.MaxValue, 3);
    EXPECT_EQ(d.MaxUnit, 1);
    // The reduced twin ignores the request and the cap.
    in.BarsCap = 10;
    // The input still carries the request of -1000 from above, so getting 250 again shows that
    // this variant does not look at it.
    d = UpdatePeriodDefaultsReduced(in);
    EXPECT_EQ(d.MaxValue, 250);
    EXPECT_EQ(d.MaxBars, -1);
}

TEST(SpectrumDefaults, TheOpenersBarsRequestChoosesTheFrame)
{
    // Requests above 100,000,000 ask for a number of cycles: the excess, here 120, is the count.
    const FrameChoice cycles = FrameOfBarsRequest(100'000'120);
    EXPECT_TRUE(cycles.Set);
    EXPECT_EQ(cycles.FrameMode, 1);
    EXPECT_EQ(cycles.Bars, 120);
    const FrameChoice last = FrameOfBarsRequest(500);
    EXPECT_EQ(last.FrameMode, 2);
    EXPECT_EQ(last.Bars, 500);
    const FrameChoice all = FrameOfBarsRequest(-1000);
    EXPECT_TRUE(all.Set);
    EXPECT_EQ(all.FrameMode, 0);
    EXPECT_EQ(all.Bars, -1);
    // -1 means that no request was made and the current frame stays, whereas -1000 explicitly asks
    // for all bars.
    EXPECT_FALSE(FrameOfBarsRequest(-1).Set);
    // The offset itself, with nothing added, is returned unchanged and not decoded to 0.
    EXPECT_EQ(DecodeBarsRequest(100'000'000), 100'000'000);
}

TEST(SpectrumDefaults, OptionCaptionsShowTheOptionsInTimeUnits)
{
    const OptionCaptions c = UpdateOptionCaptions(0.92273, 0, 1, 0, 8, TargetKindTime);
    EXPECT_EQ(c.Label2, "Spectral resolution=00\xB0"
                        "55'");
    EXPECT_EQ(c.Label171, "");
    EXPECT_EQ(c.Panel3, "0\xB0");
    EXPECT_EQ(c.Label21, "steps 0\xB0");
    // Here 1.5 degrees is written as degrees and minutes, while the zero above has no minutes
    // part. The caption in Label171 is filled for price bars and stays empty for the time target.
    const OptionCaptions bars = UpdateOptionCaptions(0.5, 600, 1, 1.5, 8, TargetKindBars);
    EXPECT_EQ(bars.Panel3, "01\xB0"
                           "30'");
    EXPECT_EQ(bars.Label15, " ticks (8bars)");
    EXPECT_FALSE(bars.Label171.empty());
}

} // namespace
