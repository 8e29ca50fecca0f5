/*
 * Checks how the cycles model turns a price series into dominant cycles, a projection curve and
 * table texts. RebuildTargets comes first, then Recalculate fits at a chosen bar, and the results
 * are read from the model. A cycle line is tab-separated text of status 1 or 0, period and a
 * further value, and it feeds the projection, the table and the engine. Some tests write such
 * lines straight into DominantCycles and need no calculation.
 */
#include "models/spectrum/turbo/turbo_spectrum.hpp"
#include "models/spectrum/turbomodel/turbo_cycles_model.hpp"
#include "prices/series/single_time_set.hpp"
#include "prices/series/time_set.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

using namespace qv;

namespace {

constexpr double Day = 1.0 / 36525.0;

// The time list runs 200 days past the last bar, which gives the projection places in the future.
// Close receives the bar number, counted from 1.
std::unique_ptr<TTime_Set> Daily(int Bars, double (*Close)(int))
{
    auto h = std::make_unique<TTime_Set>(10000, Day);
    for (int b = 1; b <= Bars; ++b) {
        auto* bar = h->NewBar();
        bar->Time = 1.0 + b * Day;
        bar->Values.fill(1e10);
        for (int s = 0; s < 4; ++s)
            bar->Values[static_cast<std::size_t>(s)] = Close(b);
    }
    h->CalcTimeBounds();
    h->BuildTimeList(h->Bar(Bars)->Time + 200 * Day);
    return h;
}

double TwoSines(int b)
{
    return 1000 + 50 * std::sin(2 * std::numbers::pi * b / 40) +
           30 * std::sin(2 * std::numbers::pi * b / 100);
}

double OneSine(int b)
{
    return 1000 + 50 * std::sin(2 * std::numbers::pi * b / 40);
}

// Pearson correlation, blind to offset and scale: {1, 2, 3} against {10, 20, 30} gives 20 / sqrt(2
// x 200) = 1. Both lists need the same length, and neither may be empty or constant, or the
// division is 0 / 0.
double Correlation(const std::vector<double>& A, const std::vector<double>& B)
{
    double ma = 0, mb = 0;
    for (std::size_t i = 0; i < A.size(); ++i)
        ma += A[i], mb += B[i];
    ma /= A.size(), mb /= B.size();
    double ab = 0, aa = 0, bb = 0;
    for (std::size_t i = 0; i < A.size(); ++i) {
        ab += (A[i] - ma) * (B[i] - mb);
        aa += (A[i] - ma) * (A[i] - ma);
        bb += (B[i] - mb) * (B[i] - mb);
    }
    return ab / std::sqrt(aa * bb);
}

} // namespace

TEST(TurboCyclesModel, BothDominantCyclesOfTwoSinesAreInUse)
{
    auto h = Daily(2000, TwoSines);
    TTurboCyclesModel m;
    m.RebuildTargets(*h, CurrentTurboSettings());
    m.Recalculate(*h, 1700, TurboStepSpectrum | TurboStepCycles, {}, CurrentTurboSettings());
    ASSERT_FALSE(m.DominantCycles.empty());
    bool p40 = false, p100 = false;
    for (const std::string& line : m.DominantCycles) {
        if (line.rfind("1", 0) != 0) continue;
        const double p = std::atof(CycleWord(line, 2).c_str());
        p40 |= std::fabs(p - 40) <= 1.2;
        p100 |= std::fabs(p - 100) <= 3;
    }
    EXPECT_TRUE(p40);
    EXPECT_TRUE(p100);
    EXPECT_EQ(m.GroupCaption(),
              "Dominant Cycles (total=" + std::to_string(m.DominantCycles.size()) + " cycles)");
    // Curve positions follow the bar numbers from 1, so slot 0 stays at 1e10 and the count is one
    // more than the time list's.
    EXPECT_EQ(m.ProjectionCurve.GetItem(0), 1e10);
    EXPECT_EQ(m.ProjectionCurve.Count(), h->BarTimes.Count() + 1);
}

TEST(TurboCyclesModel, TheProjectionOfOneSineFollowsTheTargetPastTheLbc)
{
    auto h = Daily(2000, OneSine);
    TTurboCyclesModel m;
    m.RebuildTargets(*h, CurrentTurboSettings());
    TTurboCyclesSettings s;
    s.First = 1;
    m.Recalculate(*h, 1700, TurboStepSpectrum | TurboStepCycles, s, CurrentTurboSettings());
    std::vector<double> projection, target;
    // Bars 1701 to 1800 lie past the fitted bar 1700 but inside the 2000 known bars, so the
    // projection can be held against real targets.
    for (int b = 1701; b <= 1800; ++b) {
        projection.push_back(m.ProjectionCurve.GetItem(b));
        target.push_back(m.ForecastTargetValues[b]);
    }
    EXPECT_GT(Correlation(projection, target), 0.95);
    // Switching the only cycle off empties the projection's oscillation.
    const double before = m.ProjectionCurve.GetItem(1750);
    // Bar 1750 is 43.75 periods of 40, a trough of the sine, where losing the cycle shows
    // strongly. The toggle flips the status in the line, and RebuildProjection then makes the
    // curve from it.
    m.ToggleStatus(0);
    EXPECT_EQ(m.DominantCycles[0][0], '0');
    m.RebuildProjection(*h, s);
    EXPECT_NE(m.ProjectionCurve.GetItem(1750), before);
}

TEST(TurboCyclesModel, AManualCycleInUseIsListedFirstAndStopsTheBestCycle)
{
    auto h = Daily(600, OneSine);
    TTurboCyclesModel m;
    m.RebuildTargets(*h, CurrentTurboSettings());
    EXPECT_EQ(ManualCycleLine(100), "1\t100.0D\t100");
    // Has to be set before Recalculate, which lists it in DominantCycles; with CriticalF at 100 it
    // remains the sole line.
    m.ManualCycles = {ManualCycleLine(100)};
    TTurboCyclesSettings s;
    s.CriticalF = 100; // nothing passes
    m.Recalculate(*h, 500, TurboStepSpectrum | TurboStepCycles, s, CurrentTurboSettings());
    ASSERT_EQ(m.DominantCycles.size(), 1u);
    const auto rows = m.TableTexts(*h);
    ASSERT_EQ(rows.size(), 2u);
    ASSERT_EQ(rows[0].size(), 4u);
    EXPECT_EQ(rows[1][0], "use");
    EXPECT_EQ(rows[1][1], "100.0 days");
    EXPECT_EQ(rows[1][2], "Manual.");
    EXPECT_EQ(rows[1][3], "");
    // A 20-bar cycle of daily data: "~" and a duration.
    m.DominantCycles = {"1\t20.0\t55.10"};
    const auto daily = m.TableTexts(*h);
    EXPECT_EQ(daily[1][1], "20.0 bars");
    EXPECT_EQ(daily[1][2], "55.10%");
    EXPECT_EQ(daily[1][3].rfind("~", 0), 0u);
    EXPECT_GT(daily[1][3].size(), 1u);
}

TEST(TurboCyclesModel, LinesInUseBeyondTheFiftyFirstDoNotReachTheEngine)
{
    TTurboCyclesModel m;
    // Periods 20 to 72 at indexes 0 to 52, all marked in use. Index 50 keeps its 1 for the engine,
    // while index 51 is handed over as 0.
    for (int i = 0; i < 53; ++i)
        m.DominantCycles.push_back("1\t" + std::to_string(20 + i) + "\t10");
    const auto lines = m.LinesForEngine();
    EXPECT_EQ(lines[50][0], '1');
    EXPECT_EQ(lines[51][0], '0');
    EXPECT_FALSE(m.LineInUse(52));
    EXPECT_TRUE(m.LineInUse(50));
}

TEST(TurboCyclesModel, AddCycleUnitsAndTheHandedOverModel)
{
    struct Preset
    {
        double Period;
        int Unit;
        double Number;
    };
    // A negative period means bars, so -40 is 40 of unit 0. A positive one is in days: 0.5 x 24 =
    // 12 hours, 0.01 x 1440 = 14.4 minutes.
    for (const Preset& p :
         {Preset{100, 1, 100}, Preset{-40, 0, 40}, Preset{0.5, 5, 12}, Preset{0.01, 6, 14.4}}) {
        int unit = -1;
        double number = 0;
        AddCyclePreset(p.Period, unit, number);
        EXPECT_EQ(unit, p.Unit) << p.Period;
        EXPECT_NEAR(number, p.Number, 1e-9) << p.Period;
    }
    // The way back to a period: 2 years of 365.24219879 days, then 3 twelfths of such a year. Bars
    // turn negative again, and unit -1 yields 1e10.
    EXPECT_NEAR(AddCycleResult(2, 2), 730.48439758, 1e-9);
    EXPECT_NEAR(AddCycleResult(3, 3), 91.3105496975, 1e-9);
    EXPECT_EQ(AddCycleResult(0, 40), -40);
    EXPECT_EQ(AddCycleResult(-1, 40), 1e10);
    TTurboModelParams model;
    model.Cycles = 3;
    model.Over = 7;
    model.sm1 = 4.5;
    model.sm2 = 2.5;
    model.MaxPeriod = 900;
    model.e1 = 1;
    model.e2 = 2;
    TTurboCyclesSettings s;
    // The model record brings no value for this field, so it must survive the call.
    s.CriticalF = 11;
    ApplyTurboModel(model, s);
    EXPECT_EQ(s.First, 3);
    EXPECT_EQ(s.Overtones, 7);
    EXPECT_EQ(s.SmP, 4); // rounded half to even
    EXPECT_EQ(s.SmF, 2.5);
    EXPECT_EQ(s.MaxPeriod, 900);
    EXPECT_EQ(s.EP, 1);
    EXPECT_EQ(s.EF, 2);
    EXPECT_EQ(s.CriticalF, 11);
}

TEST(TurboCyclesModel, TheProjectionsHarmonicsMatchTheDirectSums)
{
    auto h = Daily(1500, TwoSines);
    TTurboCyclesModel m;
    m.RebuildTargets(*h, CurrentTurboSettings());
    TTurboCyclesSettings s;
    s.Overtones = 18;
    m.Recalculate(*h, 1400, TurboStepSpectrum | TurboStepCycles, s, CurrentTurboSettings());
    const auto periods = TTurboSpectrum::ChosenPeriods(m.LinesForEngine());
    ASSERT_FALSE(periods.empty());
    const TTurboSpectrum& e = *m.Engine;
    double worst = 0;
    // A step of 13 shares no factor with the periods 40 and 100, so the samples fall on changing
    // phases. They also run past the fitted bar 1400.
    for (int j = 1; j <= h->BarTimes.Count(); j += 13) {
        double direct = 0;
        // Index k pairs a chosen period with the engine's sums, so both must keep the same order.
        // AngleAt gives degrees, and harmonic hh turns hh times as fast.
        for (std::size_t k = 0; k < periods.size(); ++k) {
            const double a = e.AngleAt(j, periods[k]) * std::numbers::pi / 180;
            for (int hh = 1; hh <= 18; ++hh)
                direct += e.SinSum(static_cast<int>(k), hh) * std::sin(hh * a) +
                          e.CosSum(static_cast<int>(k), hh) * std::cos(hh * a);
        }
        worst = std::max(worst, std::fabs(direct - m.ProjectionCurve.GetItem(j)));
    }
    EXPECT_LT(worst, 1e-9);
}

TEST(TurboCyclesModel, IntradayDataHasThreeColumns)
{
    // Hourly bars, where the table drops the fourth column that daily data has. The cycle line is
    // written by hand, so neither targets nor a time list are needed.
    auto h = std::make_unique<TTime_Set>(1000, Day / 24);
    for (int b = 1; b <= 300; ++b) {
        auto* bar = h->NewBar();
        bar->Time = 1.0 + b * Day / 24;
        bar->Values.fill(1e10);
        for (int s = 0; s < 4; ++s)
            bar->Values[static_cast<std::size_t>(s)] = OneSine(b);
    }
    h->CalcTimeBounds();
    TTurboCyclesModel m;
    m.DominantCycles = {"1\t20.0\t55.10"};
    const auto rows = m.TableTexts(*h);
    EXPECT_EQ(rows[0].size(), 3u);
    EXPECT_EQ(rows[1].size(), 3u);
}
