// The extracted cycles: the peak tests, "Extr" and the click, the cycle lines with their two wave
// events, and the cycle wave model's fitting interval and harmonics.
#include "app/lbc/predictor_profile.hpp"
#include "app/metric/metric.hpp"
#include "core/chart/chart_records.hpp"
#include "core/lists/spectrum.hpp"
#include "core/text/number_text.hpp"
#include "core/time/julian_time.hpp"
#include "eventcalc/support/grid_fixture.hpp"
#include "events/definition/default_event_defs.hpp"
#include "models/spectrum/analyzer/cycle_box.hpp"
#include "models/spectrum/analyzer/cycle_wave_model.hpp"
#include "models/spectrum/analyzer/spectrum_analysis.hpp"
#include "prices/series/temp_array.hpp"

#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <numbers>

namespace {

using namespace qv;

// A price-bar analysis of N grid periods from 10 to 100 bars holding Values, background Bg.
void SetSpectrum(TSpectrumAnalysis& a, const std::vector<double>& Values, double Bg = 1)
{
    a.TargetKind = TargetKindBars;
    a.PeriodMin = 10;
    a.PeriodMax = 100;
    a.Spectrum.Clear();
    a.BackgroundCurve.Clear();
    for (double v : Values) {
        a.Spectrum.Add(v);
        a.BackgroundCurve.Add(Bg);
    }
    a.ViewFirst = 0;
    a.ViewLast = static_cast<int>(Values.size()) - 1;
}

TEST(SpectrumPeaks, FlatPlateauAndThresholdAreNoPeaks)
{
    TSpectrumAnalysis a;
    double P = 0;
    SetSpectrum(a, std::vector<double>(100, 2.0));
    for (bool strict : {false, true})
        for (int m : {10, 50, 90})
            EXPECT_FALSE(a.IsSpectrumPeak(m, 5, strict, P)) << m << strict;

    // Exactly 15 % above the background is rejected, a little more is a peak.
    std::vector<double> v(100, 1.0);
    v[50] = 1.15;
    SetSpectrum(a, v);
    EXPECT_FALSE(a.IsSpectrumPeak(50, 5, false, P));
    v[50] = 1.16;
    SetSpectrum(a, v);
    EXPECT_TRUE(a.IsSpectrumPeak(50, 5, false, P));
    // The vertex of a symmetric triangle is the grid period itself.
    EXPECT_NEAR(P, a.PeriodAt(50), 1e-9);

    // A plateau of two equal values has no peak at either of them.
    v[51] = 1.16;
    SetSpectrum(a, v);
    EXPECT_FALSE(a.IsSpectrumPeak(50, 5, false, P));
    EXPECT_FALSE(a.IsSpectrumPeak(51, 5, false, P));
}

TEST(SpectrumPeaks, TheStrictFitRefinesTheTopOfAParabola)
{
    // A parabola with its top 0.3 grid steps right of index 40.
    std::vector<double> v(100);
    for (int i = 0; i < 100; ++i)
        v[static_cast<std::size_t>(i)] = 10 - 0.01 * (i - 40.3) * (i - 40.3);
    TSpectrumAnalysis a;
    SetSpectrum(a, v);
    double P = 0;
    ASSERT_TRUE(a.IsSpectrumPeak(40, 5, true, P));
    EXPECT_NEAR(P, a.PeriodAt(40) + 0.3 * (a.PeriodAt(41) - a.PeriodAt(40)), 1e-9);
    EXPECT_FALSE(a.IsSpectrumPeak(42, 5, true, P));
    // The three-point vertex: P(m-1) + (P(m) - P(m-1)) t with t = 1.3 counted from m - 1.
    a.BackgroundCurve.Clear();
    for (int i = 0; i < 100; ++i)
        a.BackgroundCurve.Add(1);
    ASSERT_TRUE(a.IsSpectrumPeak(40, 5, false, P));
    EXPECT_NEAR(P, a.PeriodAt(39) + 1.3 * (a.PeriodAt(40) - a.PeriodAt(39)), 1e-9);
}

// Base 1 with sharp peaks at Sharp and, when Broad, a wide bump at 150 with a wiggle on its right
// flank that only the strict pass sees as a peak.
std::vector<double> PeakSpectrum(std::initializer_list<int> Sharp, bool Broad)
{
    std::vector<double> v(200, 1.0);
    for (int i : Sharp)
        v[static_cast<std::size_t>(i)] = 3 + i / 100.0;
    if (Broad) {
        for (int i = 140; i <= 160; ++i)
            v[static_cast<std::size_t>(i)] = 1 + 2 * std::exp(-((i - 150) / 6.0) * ((i - 150) / 6.0));
        v[153] += 0.4;
    }
    return v;
}

TEST(SpectrumExtraction, TheStrictPassRunsWithFewerThanFivePeaks)
{
    double P = 0;
    TSpectrumAnalysis a;
    SetSpectrum(a, PeakSpectrum({20, 60, 100}, true));
    ASSERT_FALSE(a.IsSpectrumPeak(150, 5, false, P));
    EXPECT_EQ(a.ExtractStrongest(10), 4);
    EXPECT_TRUE(a.ExtractedMark);
    ASSERT_EQ(a.CycleTexts.size(), 4u);
    // Strongest first: the broad bump (3.4 at its wiggle) is weaker than the sharp peaks.
    EXPECT_NE(a.CycleTexts[0].find(" 100"), std::string::npos);
    const int broad = std::stoi(a.CycleTexts[3].substr(21));
    EXPECT_LE(std::abs(broad - 150), 2);
    EXPECT_EQ(a.CycleEvents0.Count(), 4);
    EXPECT_EQ(a.CycleEvents90.Count(), 4);
    // A second "Extr" lists nothing twice.
    EXPECT_EQ(a.ExtractStrongest(10), 0);
    EXPECT_EQ(a.CycleTexts.size(), 4u);

    TSpectrumAnalysis b;
    SetSpectrum(b, PeakSpectrum({20, 50, 80, 110, 130}, true));
    EXPECT_EQ(b.ExtractStrongest(3), 3);
    EXPECT_FALSE(b.ExtractedMark);
    // Only the three strongest are taken.
    EXPECT_NE(b.CycleTexts[0].find(" 130"), std::string::npos);
    EXPECT_NE(b.CycleTexts[2].find(" 80"), std::string::npos);

    // Fewer than five visible steps: nothing.
    TSpectrumAnalysis c;
    SetSpectrum(c, PeakSpectrum({20}, false));
    c.ViewFirst = 18;
    c.ViewLast = 22;
    EXPECT_EQ(c.ExtractStrongest(5), 0);
}

TEST(SpectrumCycles, LinesAreUniqueAndStayAlignedWithTheirEvents)
{
    TSpectrumAnalysis a;
    SetSpectrum(a, PeakSpectrum({20}, false));
    EXPECT_EQ(TSpectrumAnalysis::CycleText(20.5, 42), "       20.5000000000 42");
    EXPECT_TRUE(a.AddCycleByPeriod(33));
    EXPECT_FALSE(a.AddCycleByPeriod(33));
    EXPECT_EQ(a.CycleTexts.back(), "       33.0000000000 -1000");
    EXPECT_DOUBLE_EQ(a.CyclePeriod(0), 33);
    // The time target lists days.
    a.TargetKind = TargetKindTime;
    EXPECT_TRUE(a.AddCycleByPeriod(7 * OneDayJC));
    EXPECT_EQ(a.CycleTexts.back(), "        7.0000000000 -1000");
    a.TargetKind = TargetKindBars;
    EXPECT_TRUE(a.ExtractNearestStrongest(20));
    ASSERT_EQ(a.CycleTexts.size(), 3u);
    EXPECT_TRUE(a.ExtractNearestStrongest(20)); // listed already: success, nothing added
    EXPECT_EQ(a.CycleTexts.size(), 3u);
    EXPECT_FALSE(a.ExtractNearestStrongest(5));
    EXPECT_FALSE(a.ExtractNearestStrongest(195));

    // Each cycle's events: kind 44, phases 0 and 90, weight 1, empty ranges, last value 2.7.
    ASSERT_EQ(a.CycleEvents0.Count(), 3);
    const TEvListItem& e0 = a.CycleEvents0.Item(1);
    const TEvListItem& e90 = a.CycleEvents90.Item(1);
    EXPECT_EQ(e0.Event._T, EventKind::CycleTerm);
    EXPECT_EQ(e0.Event.CycleTerm.W_4, 0);
    EXPECT_EQ(e90.Event.CycleTerm.W_4, 90);
    EXPECT_DOUBLE_EQ(e90.Event.CycleTerm.W_3, 7);
    EXPECT_EQ(e0.Weight, 1);
    EXPECT_EQ(e0.Orb, EmptyValue);
    EXPECT_EQ(e0.Shift, EmptyValue);
    EXPECT_DOUBLE_EQ(e0.Sharpness, 2.7);

    a.DeleteCycle(1);
    ASSERT_EQ(a.CycleTexts.size(), 2u);
    EXPECT_EQ(a.CycleEvents0.Count(), 2);
    EXPECT_EQ(a.CycleEvents90.Count(), 2);
    EXPECT_DOUBLE_EQ(a.CycleEvents0.Item(0).Event.CycleTerm.W_3, 33);
    a.DeleteCycle(7);
    EXPECT_EQ(a.CycleTexts.size(), 2u);
    a.ClearCycles();
    EXPECT_TRUE(a.CycleTexts.empty());
    EXPECT_EQ(a.CycleEvents0.Count() + a.CycleEvents90.Count(), 0);
}

// Two sines of 20 and 50 bars over a level of 100, with a little deterministic noise.
SpectrumTarget TwoSines()
{
    SpectrumTarget t;
    std::uint32_t seed = 12345;
    for (int k = 0; k < 1000; ++k) {
        seed = seed * 1664525u + 1013904223u;
        const double noise = (static_cast<double>(seed >> 8) / (1u << 24) - 0.5) * 0.4;
        t.Values.push_back(100 + std::sin(2 * std::numbers::pi * k / 20) +
                           std::sin(2 * std::numbers::pi * k / 50) + noise);
    }
    t.LastBar = 1000;
    t.TargetFrom = 1;
    t.TargetTo = 1000;
    t.BarStep = OneDayJC;
    return t;
}

TEST(SpectrumExtraction, ExtrFindsBothSinesAndTheClickAddsTheNearestPeak)
{
    SpectrumSettings s;
    s.TargetKind = TargetKindBars;
    s.Algorithm = 1;
    s.CriticalBars = 0;
    s.Emphasis = 300;
    s.PeriodogramSmoothing = 0;
    s.MinBars = 10;
    s.MaxBars = 100;
    s.Quality = 401;
    TSpectrumAnalysis a;
    ASSERT_TRUE(a.CalculateSpectrum(s, TwoSines()));
    ASSERT_GE(a.ExtractStrongest(5), 2);
    std::vector<double> first{a.CyclePeriod(0), a.CyclePeriod(1)};
    std::sort(first.begin(), first.end());
    const auto step = [&a](double P) { return P * (std::pow(10.0, 1.0 / 400) - 1); };
    EXPECT_NEAR(first[0], 20, 2 * step(20));
    EXPECT_NEAR(first[1], 50, 2 * step(50));

    // The click: within the snap span of the 20-bar peak adds it (a fresh list).
    a.ClearCycles();
    int peak20 = 0;
    while (a.PeriodAt(peak20) < 20)
        ++peak20;
    ASSERT_TRUE(a.ExtractAtClick(peak20 + 3, 4, a.PeriodAt(peak20 + 3), peak20 + 3));
    ASSERT_EQ(a.CycleTexts.size(), 1u);
    EXPECT_NEAR(a.CyclePeriod(0), 20, 2 * step(20));
    // One step right of the last period: nothing.
    const int N = a.Spectrum.Count();
    EXPECT_FALSE(a.ExtractAtClick(N, 0, a.PeriodAt(N), N));
    EXPECT_EQ(a.CycleTexts.size(), 1u);
    // A recalculation empties the list and its events.
    ASSERT_TRUE(a.CalculateSpectrum(s, TwoSines()));
    EXPECT_TRUE(a.CycleTexts.empty());
    EXPECT_EQ(a.CycleEvents0.Count(), 0);
}

// A daily history of 400 bars of a 20-day sine over a grid of 460 (60 forecast days), LBC at bar 300.
struct WaveFixture
{
    gridtest::Grid g;
    std::unique_ptr<TPredictorProfile> profile;
    TTempArray target{461};
    WaveFixture()
    {
        std::vector<double> closes;
        for (int k = 0; k < 400; ++k)
            closes.push_back(100 + std::sin(2 * std::numbers::pi * k / 20));
        g.DailyHistory(closes, 460);
        profile = std::make_unique<TPredictorProfile>(&*g);
        profile->SetLBC(gridtest::T0 + 299 * gridtest::Day);
        profile->RecalcLBCIndex();
        for (int i = 1; i <= 460; ++i)
            target[i] = i <= 400 ? closes[static_cast<std::size_t>(i - 1)] - 100 : EmptyValue;
    }
};

TEST(CycleWaveModel, TheFittingIntervalFollowsTheFrameMode)
{
    WaveFixture f;
    const int L = f.profile->CalcLBCIndex();
    ASSERT_EQ(L, 300);
    CycleWaveModelSettings s;
    s.StockMemory = 3;
    for (int kind : {TargetKindTime, TargetKindBars}) {
        s.TargetKind = kind;
        s.FrameMode = 0;
        EXPECT_EQ(CycleFitStart(*f.g, *f.profile, s, 20), 1) << kind;
        s.FrameMode = 1;
        EXPECT_EQ(CycleFitStart(*f.g, *f.profile, s, 20), 240) << kind;
        s.FrameMode = 2;
        s.LastBars = 100;
        EXPECT_EQ(CycleFitStart(*f.g, *f.profile, s, 20), 200) << kind;
        // Longer than the history: index 1.
        s.LastBars = 5000;
        EXPECT_EQ(CycleFitStart(*f.g, *f.profile, s, 20), 1) << kind;
    }
}

TEST(CycleWaveModel, FitsTheTickedCyclesWithAtMostTwelveHarmonics)
{
    WaveFixture f;
    TSpectrumAnalysis a;
    a.TargetKind = TargetKindTime;
    a.AppendCycle(20, -1000);
    a.AppendCycle(13, -1000);
    CycleWaveModelSettings s;
    s.TargetKind = TargetKindTime;
    s.Overtones = 20;
    s.MinOvertone = 0;
    TEvList model;
    BuildCycleWaveModel(*f.g, *f.profile, f.target, a, {true, false}, s, model);
    ASSERT_EQ(model.Count(), 1);
    const TEvListItem& e = model.Item(0);
    EXPECT_EQ(e.Event._T, EventKind::Wave);
    const TWaveDef& w = e.Event.Wave.UWAVE;
    EXPECT_EQ(w.TimeBase, 1);
    EXPECT_EQ(w.Period, 20);
    for (int h = 1; h <= 12; ++h)
        EXPECT_EQ(w.Terms[static_cast<std::size_t>(h - 1)].K, h);
    // The fundamental carries the sine: mean of v sin over whole periods is a half.
    EXPECT_NEAR(std::hypot(w.Terms[0].A, w.Terms[0].B), 0.5, 0.01);
    EXPECT_FALSE(e.Name.empty());
    EXPECT_DOUBLE_EQ(e.Sharpness, 2.7);

    s.Overtones = 1;
    BuildCycleWaveModel(*f.g, *f.profile, f.target, a, {}, s, model);
    ASSERT_EQ(model.Count(), 2);
    EXPECT_EQ(model.Item(0).Event.Wave.UWAVE.Terms[0].K, 1);
    EXPECT_EQ(model.Item(0).Event.Wave.UWAVE.Terms[1].K, 0);
}

TEST(CycleWaveModel, CommitteeStockMemoriesRunFromMinToMax)
{
    EXPECT_EQ(CommitteeStockMemories(1, 7, 2), (std::vector<double>{1, 7}));
    EXPECT_EQ(CommitteeStockMemories(1, 7, 4), (std::vector<double>{1, 3, 5, 7}));
    EXPECT_EQ(CommitteeModelName(2.5), "Cycle Model, SM=2.5");
}

TEST(CycleBox, OvertonesWeekdaysAndBarPeriods)
{
    TSpectrumAnalysis a;
    a.TargetKind = TargetKindTime;
    a.AppendCycle(7, -1000);
    a.AppendCycle(60, -1000);
    a.AppendCycle(3, -1000);
    CycleBoxOptions o;
    o.MinOvertone = 8;
    o.Overtones = 10;
    o.BarDays = 1;
    std::vector<std::string> texts;
    TEvList model;
    TOrvuDoubleList periods;
    // "Selected" with the 7-day cycle unticked: 60 and its overtones of 8 days or more (h = 2 .. 7).
    AddCyclesToBox(a, {false, true, true}, o, texts, model, periods);
    ASSERT_EQ(texts.size(), 7u);
    EXPECT_EQ(texts[0], "       60.0000000000");
    EXPECT_NEAR(CycleBoxPeriod(texts[6]), 60.0 / 7, 1e-9);
    ASSERT_EQ(periods.Count(), 1);
    EXPECT_EQ(model.Count(), 14);
    EXPECT_EQ(model.Item(13).Event.GrInd, 0);
    // All with a minimum of 7 days: the 7-day cycle joins (60 is in the box already, so its 7.5-day
    // overtone does not); a second run adds nothing twice.
    o.MinOvertone = 7;
    AddCyclesToBox(a, {}, o, texts, model, periods);
    EXPECT_EQ(texts.size(), 8u);
    EXPECT_EQ(periods.Count(), 2);
    AddCyclesToBox(a, {}, o, texts, model, periods);
    EXPECT_EQ(texts.size(), 8u);

    // A 7-day cycle alone: no wave events, the seven weekday events.
    TEvList events;
    const std::vector<std::string> lines = BuildCycleBoxEvents(a, {FloatToFixedText(20, 10, 7)}, o, events);
    ASSERT_EQ(lines.size(), 1u);
    ASSERT_EQ(events.Count(), 7);
    for (int k = 0; k < 7; ++k)
        EXPECT_EQ(events.Item(k).Event._T, EventKind::Calendar);
    BuildCycleBoxEvents(a, {FloatToFixedText(20, 10, 60)}, o, events);
    ASSERT_EQ(events.Count(), 2);
    EXPECT_EQ(events.Item(1).Event.CycleTerm.W_4, 90);

    // Price bars are stored with "-" and listed in bars.
    TSpectrumAnalysis b;
    b.TargetKind = TargetKindBars;
    b.AppendCycle(20, 5);
    std::vector<std::string> barTexts;
    TEvList barModel;
    TOrvuDoubleList barPeriods;
    o.Overtones = 2;
    o.MinOvertone = 8;
    AddCyclesToBox(b, {}, o, barTexts, barModel, barPeriods);
    ASSERT_EQ(barTexts.size(), 2u);
    EXPECT_EQ(barTexts[0], "      -20.0000000000");
    EXPECT_EQ(barPeriods.GetItem(0), -20);
    EXPECT_EQ(BuildCycleBoxEvents(b, barTexts, o, events)[1], "    10.00000 bars");
    EXPECT_EQ(events.Count(), 4);
}

TEST(CycleBox, TheHarmonicBoxWeighsPhase0ByCosinesAndPhase90BySines)
{
    TSpectrumAnalysis a;
    a.TargetKind = TargetKindBars;
    a.AppendCycle(20, 5);
    a.AppendCycle(50, 9);
    CycleBoxOptions o;
    o.Overtones = 1;
    std::vector<std::string> texts;
    TEvList model;
    TOrvuDoubleList periods;
    AddCyclesToBox(a, {}, o, texts, model, periods);
    ASSERT_EQ(model.Count(), 4);
    CycleBoxHarmonicsRange r;
    for (int k = 0; k < 200; ++k)
        r.Values.push_back(std::cos(2 * std::numbers::pi * k / 20) +
                           0.5 * std::sin(2 * std::numbers::pi * k / 50));
    r.Start = 1;
    FillCycleBoxHarmonics(model, periods, r);
    TOrvuSpectrum series;
    for (double v : r.Values)
        series.Add(v);
    double s20 = 0, c20 = 0, s50 = 0, c50 = 0;
    series.Get_Sin_Cos(s20, c20, 0, 18);
    series.Get_Sin_Cos(s50, c50, 0, 7.2);
    EXPECT_DOUBLE_EQ(model.Item(0).Weight, c20);
    EXPECT_DOUBLE_EQ(model.Item(1).Weight, s20);
    EXPECT_DOUBLE_EQ(model.Item(2).Weight, c50);
    EXPECT_DOUBLE_EQ(model.Item(3).Weight, s50);
    EXPECT_GT(std::abs(c20), 10 * std::abs(s20));
    EXPECT_EQ(model.Zuvo_CountGroups, 2);
    EXPECT_EQ(model.Zuvo_Headers, " 20.000 bars@ 50.000 bars@");
    EXPECT_EQ(model.Zuvo_Weights, "1;1;");
    EXPECT_EQ(model.Zuvo_UseWeights, "1;1;");
    EXPECT_EQ(model.Zuvo_WeightsMin, "-10;-10;");
    EXPECT_EQ(model.Zuvo_WeightsMax, "+10;+10;");
}

TEST(SpectrumHarmonicsTable, WeightsArePercentagesAndTheSumCurveAddsTheRows)
{
    // A daily 20-day sine: its phase at the series' start and its share of the amplitude.
    SpectrumTarget t;
    for (int k = 0; k < 400; ++k)
        t.Values.push_back(std::sin(2 * std::numbers::pi * k / 20));
    t.LastBar = 400;
    t.TargetFrom = 1;
    t.TargetTo = 400;
    t.BarStep = OneDayJC;
    SpectrumSettings s;
    s.TargetKind = TargetKindTime;
    s.Algorithm = 0;
    s.Quality = 200;
    s.MaxValue = 60;
    TSpectrumAnalysis a;
    ASSERT_TRUE(a.CalculateSpectrum(s, t));
    a.AppendCycle(20, -1000);
    a.AppendCycle(31, -1000);
    const std::vector<HarmonicsTableRow> rows = HarmonicsTable(a, 0, 0);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_NEAR(std::abs(rows[0].Weight) + std::abs(rows[1].Weight), 100, 1e-9);
    EXPECT_GT(std::abs(rows[0].Weight), std::abs(rows[1].Weight));
    EXPECT_DOUBLE_EQ(rows[0].Phase, a.TargetSeries.Get_Phase(0, 18));
    const auto sum = HarmonicsCurve(rows, -1, 0, 10 * OneDayJC, 11);
    const auto r0 = HarmonicsCurve(rows, 0, 0, 10 * OneDayJC, 11);
    const auto r1 = HarmonicsCurve(rows, 1, 0, 10 * OneDayJC, 11);
    ASSERT_EQ(sum.size(), 11u);
    for (std::size_t k = 0; k < sum.size(); ++k)
        EXPECT_NEAR(sum[k], r0[k] + r1[k], 1e-9);
    EXPECT_NEAR(r0[0], rows[0].Weight * std::sin(rows[0].Phase * std::numbers::pi / 180), 1e-9);
}

TEST(CycleBox, TheWaveFormsTemplatesAndTheMetricsOwnWaves)
{
    // "Sine": the kind-44 event over the sine template (its fields beyond the cycle's are kept).
    const TEventDef sine = SineWaveEventTemplate();
    SineWaveEventTemplate()._COF = 77;
    TSpectrumAnalysis a;
    a.TargetKind = TargetKindTime;
    a.CycleWave.Borders = 1;
    a.CycleWave.StockMemory = 4;
    CycleBoxOptions o;
    TEvList events;
    const std::vector<std::string> sixty{FloatToFixedText(20, 10, 60)};
    BuildCycleBoxEvents(a, sixty, o, events);
    ASSERT_EQ(events.Count(), 2);
    const TEventDef& s0 = events.Item(0).Event;
    EXPECT_EQ(s0._T, EventKind::CycleTerm);
    EXPECT_EQ(s0._COF, 77);
    EXPECT_EQ(s0.CycleTerm.W_1, 0);
    EXPECT_EQ(s0.CycleTerm.W_3, 60);
    EXPECT_EQ(s0.CycleTerm.W_5, 4);
    EXPECT_EQ(s0.CycleTerm.W_6, 1);
    SineWaveEventTemplate() = sine;

    // "Step": the step template with "Curv" as its curvature, the period (negative in bars) and the
    // phase; the sharp step of curvature 0 and the triangle of 1 are its ends.
    struct Case
    {
        int Kind;
        double Period, Stored;
    };
    for (const Case c : {Case{TargetKindTime, 60, 60}, Case{TargetKindBars, -20, -20}}) {
        a.TargetKind = c.Kind;
        a.CycleWave.WaveForm = 1;
        a.CycleWave.StepCurvature = 2.5;
        BuildCycleBoxEvents(a, {FloatToFixedText(20, 10, c.Period)}, o, events);
        ASSERT_EQ(events.Count(), 2) << c.Kind;
        for (int k = 0; k < 2; ++k) {
            const TEventDef& d = events.Item(k).Event;
            EXPECT_EQ(d._T, EventKind::NumericSeries);
            EXPECT_EQ(d.NumericSeries.NEV1, 25);
            EXPECT_EQ(d.NumericSeries.NEV3, c.Stored);
            EXPECT_EQ(d.NumericSeries.NEV4, 90.0 * k);
            EXPECT_EQ(d.NumericSeries.NEV9, 2.5);
        }
    }
    EXPECT_EQ(StepWaveEventTemplate().NumericSeries.NEV9, 1); // the template itself is untouched
    // "Triangle" stays the kind-44 event; the extracted cycles' own events never take a template.
    a.TargetKind = TargetKindTime;
    a.CycleWave.WaveForm = 2;
    BuildCycleBoxEvents(a, sixty, o, events);
    EXPECT_EQ(events.Item(0).Event._T, EventKind::CycleTerm);
    EXPECT_EQ(events.Item(0).Event.CycleTerm.W_1, 2);
    a.CycleWave.WaveForm = 1;
    a.AppendCycle(60, -1000);
    EXPECT_EQ(a.CycleEvents0.Item(0).Event._T, EventKind::CycleTerm);

    // "Other Metrics ...": the metric builds its own sine and cosine of the cycle (kind 33 of the
    // metric's bodies and coordinate, frequency 360 / P, the "PT Wave Algorithm"), in the box and in
    // the extracted cycles' events; without a metric the box has no events.
    TSpectrumAnalysis m;
    m.TargetKind = TargetKindMetric;
    const std::vector<std::string> ninety{FloatToFixedText(20, 10, 90)};
    BuildCycleBoxEvents(m, ninety, o, events);
    EXPECT_EQ(events.Count(), 0);
    TMetric metric;
    metric.Metric.Body1 = 4;
    metric.Metric.Body2 = 5;
    metric.Metric.Coordinate = 1;
    m.CycleWave.Metric = &metric;
    m.CycleWave.PtAlgorithm = 1;
    BuildCycleBoxEvents(m, ninety, o, events);
    ASSERT_EQ(events.Count(), 2);
    for (int k = 0; k < 2; ++k) {
        const TEventDef& d = events.Item(k).Event;
        EXPECT_EQ(d._T, EventKind::TimeWave);
        EXPECT_EQ(d.TimeWave.METR11, k);
        EXPECT_EQ(d.TimeWave.METR2, 4);
        EXPECT_EQ(d.TimeWave.METR3, 5);
        EXPECT_EQ(d.TimeWave.METR1, 1);
        EXPECT_EQ(d.TimeWave.METR5, 1);
        EXPECT_DOUBLE_EQ(d.TimeWave.METR4, 4.0);
    }
    ASSERT_TRUE(m.AppendCycle(90, 12));
    EXPECT_EQ(m.CycleEvents0.Item(0).Event._T, EventKind::TimeWave);
    EXPECT_EQ(m.CycleEvents90.Item(0).Event.TimeWave.METR11, 1);
}

TEST(SpectrumPhaseOrigin, OriginOneCountsFromAstroChartZero)
{
    const double saved = ChartRecords[0].T;
    ChartRecords[0].T = 0.75;
    SpectrumPhaseOrigin = 0;
    EXPECT_EQ(PhaseOriginTime(), 0);
    SpectrumPhaseOrigin = 1;
    EXPECT_EQ(PhaseOriginTime(), 0.75);
    SpectrumPhaseOrigin = 0;
    ChartRecords[0].T = saved;
}

} // namespace
