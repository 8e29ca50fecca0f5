// The composite calculation: the orb, the training window, the emphasis, the curve and what an
// invalid term leaves.
#include "composite_fixture.hpp"
#include "core/geometry/angles.hpp"
#include "models/composite/composite_values.hpp"
#include "models/composite/smoothing_orbs.hpp"

#include <cmath>
#include <gtest/gtest.h>

namespace {

using comptest::Day;
using comptest::E;
using comptest::T0;

constexpr int Sun = 0, Moon = 1, Mars = 4;

TEST(CompositeOrb, ByCoordinateBodyAndHarmonic)
{
    qv::CompositeSettings s; // orbs 10, 6, 1, 60, In Mundo 30
    struct Case
    {
        const char* What;
        int Body1, Body2, Item, Harmonic;
        double Expected;
    };
    const Case cases[] = {
        {"Moon Geo 3H: 60 / 3", Moon, Moon, 0, 2, 20},
        {"Mars Geo 2H: 10 / 2", Mars, Mars, 0, 1, 5},
        {"In Mundo 2H is not halved", Mars, Mars, 6, 1, 30},
        {"Decl", Mars, Mars, 3, 0, 6},
        {"Geo Lat", Mars, Mars, 4, 0, 1},
        {"Sun-Venus difference: the Decl orb", Sun, 3, 0, 3, 6},
        {"Moon Helio is the main orb", Moon, Moon, 2, 0, 10},
    };
    for (const Case& c : cases) {
        const auto term = qv::MakeTermDefinition(c.Body1, c.Body2, c.Item, c.Harmonic, false, true);
        EXPECT_DOUBLE_EQ(qv::ChooseCompositeOrb(term, c.Item, s), c.Expected) << c.What;
    }
    // A zero orb becomes 1.
    s.OrbMain = 0;
    EXPECT_DOUBLE_EQ(qv::ChooseCompositeOrb(qv::MakeTermDefinition(Mars, Mars, 0, 0, false, true), 0, s), 1);
}

TEST(CompositeOrb, TheSmoothingOrbTableOverrides)
{
    const qv::TSmoothingOrbTable keep = qv::SmoothingOrbTable();
    qv::SetSmoothingOrb(0, Mars, 5, -8); // stored as 8
    qv::SetSmoothingOrb(6, Mars, 5, 12);
    const qv::CompositeSettings s;
    EXPECT_DOUBLE_EQ(qv::ChooseCompositeOrb(qv::MakeTermDefinition(Mars, 5, 0, 1, false, true), 0, s), 4);
    EXPECT_DOUBLE_EQ(qv::ChooseCompositeOrb(qv::MakeTermDefinition(5, Mars, 6, 1, false, true), 6, s), 6);
    qv::SmoothingOrbTable() = keep;
}

TEST(MemoryWindow, LastCyclesBeforeTheLBC)
{
    // 12 of 40 cycles: the last 30 % of the training bars.
    EXPECT_EQ(qv::MemoryFirstBar(1, 12, 40, 1001), 701);
    EXPECT_EQ(qv::MemoryFirstBar(0, 12, 40, 1001), 1);
    EXPECT_EQ(qv::MemoryFirstBar(1, 12, E, 1001), 1);
    EXPECT_EQ(qv::MemoryFirstBar(1, 50, 40, 1001), 1); // more cycles than there are
    EXPECT_EQ(qv::MemoryFirstBar(-1, 12, 40, 1001), 1);
}

// A daily grid with the Sun moving a degree a day and a price that follows it; LBC at bar Lbc.
class CompositeCalculation : public ::testing::Test
{
protected:
    static constexpr int N = 400;
    void SetUp() override
    {
        std::vector<double> closes;
        for (int i = 1; i <= 360; ++i)
            closes.push_back(100 + 10 * std::sin(i * M_PI / 180));
        grid.DailyHistory(closes, N);
        grid->TimeSet.BuildTimeList(grid->TMax);
        comptest::SetPositions(grid, N, [](int i, evaltest::BarBuilder& b) {
            b.Longitude(Sun, qv::AngleMod(360, i - 1.0)).Longitude(Mars, qv::AngleMod(360, 0.5 * i));
            b.Latitude(Mars, 1).Longitude(Moon, qv::AngleMod(360, 13.0 * i));
        });
        settings.TargetIndicator = comptest::CloseIndicator();
        settings.Algorithm = 2; // "Index Itself"
        settings.LBCIndex = 300;
        settings.LBC = grid->TOfIndex(300);
        settings.Emphasis = 0;
        calc.Resize(N, grid->TimeSet.Count());
    }
    gridtest::Grid grid;
    qv::CompositeSettings settings;
    qv::TCompositeCalculation calc;
};

TEST_F(CompositeCalculation, TheCurveProjectsTheTrainingPastTheLBC)
{
    calc.Calculate(&*grid, settings);
    ASSERT_TRUE(calc.TermValid);
    EXPECT_EQ(calc.EndedAtStep, 24);
    EXPECT_FALSE(calc.Calculating);
    EXPECT_EQ(calc.RangeMin, 0);
    EXPECT_EQ(calc.RangeMax, 360);
    EXPECT_DOUBLE_EQ(calc.Orb, 10);
    // Past the LBC and past the price history the curve still has the values learnt before it.
    for (int i : {50, 100, 301, 361, 380})
        EXPECT_NE(calc.TermCurve.GetValue(i), E) << i;
    // The Sun's degree d was learnt as about 100 + 10 sin(d): the forecast bar 361 (d = 0) near 100,
    // bar 91 (d = 90) near 110.
    EXPECT_NEAR(calc.TermCurve.GetValue(361), 100, 1.0);
    EXPECT_NEAR(calc.TermCurve.GetValue(91), 110, 0.5);
    // The raw prices are positive: "0 / Max" applies.
    EXPECT_TRUE(calc.AlignmentEnabled);
    // The price-bar arrays follow the price bars' moments (entry j is the moment of bar j).
    EXPECT_EQ(calc.TermCurveAtPriceBars.GetValue(10), calc.TermCurve.GetValue(10));
    EXPECT_EQ(calc.TargetAtPriceBars.GetValue(10), calc.TargetSeries.GetValue(10));
}

TEST_F(CompositeCalculation, AccuracyInverseAndAlignment)
{
    settings.AccuracyItem = 10; // 20 degrees
    settings.ZeroMaxAlignment = true;
    calc.Calculate(&*grid, settings);
    EXPECT_EQ(calc.Distribution.ResultCount, 7); // 8 result bins
    EXPECT_EQ(calc.Distribution.ScaleMin, 0);
    std::vector<double> curve, results;
    for (int i = 1; i <= N; ++i)
        curve.push_back(calc.TermCurve.GetValue(i));
    for (double r : calc.Distribution.Result)
        results.push_back(r);
    settings.Inverse = true;
    calc.Calculate(&*grid, settings);
    for (int i = 1; i <= N; ++i)
        EXPECT_EQ(calc.TermCurve.GetValue(i), qv::IsEmptyValue(curve[i - 1]) ? E : -curve[i - 1]) << i;
    for (std::size_t k = 0; k < results.size(); ++k)
        EXPECT_EQ(calc.Distribution.Result[k], results[k]) << k;
}

TEST_F(CompositeCalculation, LastCycleEmphasisAddsThePointAgain)
{
    // A target only at bar 299 (within the last cycle): its bin's weight counts each addition.
    settings.Algorithm = 3; // random: every bar has a value, so pick by the weights of one bin
    settings.Algorithm = 2;
    const auto weightAtCentre = [&](int Emphasis) {
        settings.Emphasis = Emphasis;
        calc.Calculate(&*grid, settings);
        const double v = calc.AstroSeries.GetValue(299);
        const int bin = static_cast<int>(std::nearbyint(1500 * v / 360));
        return calc.Distribution.Weight[static_cast<std::size_t>(bin)];
    };
    const double plain = weightAtCentre(0);
    const double emphasised = weightAtCentre(3); // "500%": five more additions of each last-cycle point
    // Every bar near that degree lies in the last year before the LBC, so every weight is six-fold.
    EXPECT_NEAR(emphasised, 6 * plain, 1e-9 * plain);
}

TEST_F(CompositeCalculation, AutoAdjustDetrendsUnlessTheClosesCrossZero)
{
    settings.Algorithm = 1;
    calc.Calculate(&*grid, settings);
    // The Sun's year over daily bars: 0.2 x 365.25 days.
    EXPECT_EQ(calc.TrendWindow, 73);
    EXPECT_LT(std::fabs(calc.TargetSeries.GetValue(200)), 0.5); // a relative deviation, not a price
    // Closes of both signs: the raw indicator stays the target.
    gridtest::Grid signs;
    std::vector<double> closes;
    for (int i = 1; i <= 360; ++i)
        closes.push_back(10 * std::sin(i * M_PI / 90));
    signs.DailyHistory(closes, N);
    comptest::SetPositions(
        signs, N, [](int i, evaltest::BarBuilder& b) { b.Longitude(Sun, qv::AngleMod(360, i - 1.0)); });
    qv::TCompositeCalculation other(N, signs->TimeSet.Count());
    other.Calculate(&*signs, settings);
    ASSERT_TRUE(other.TermValid);
    for (int i : {10, 100, 200})
        EXPECT_NEAR(other.TargetSeries.GetValue(i), closes[static_cast<std::size_t>(i - 1)], 1e-9) << i;
}

TEST_F(CompositeCalculation, InvalidTermKeepsThePreviousCurve)
{
    calc.Calculate(&*grid, settings);
    const double before = calc.TermCurve.GetValue(100);
    ASSERT_NE(before, E);
    settings.CoordinateItem = 5; // "Phase" with the Sun
    calc.Calculate(&*grid, settings);
    EXPECT_FALSE(calc.TermValid);
    EXPECT_EQ(calc.EndedAtStep, 7);
    EXPECT_FALSE(calc.Calculating);
    EXPECT_EQ(calc.TermCurve.GetValue(100), before);
}

TEST_F(CompositeCalculation, WithoutPositionsOnlyTheRawTargetIsNew)
{
    calc.Calculate(&*grid, settings);
    const double before = calc.TermCurve.GetValue(100);
    grid->TableComputed = false;
    settings.RandomTest = true;
    calc.Calculate(&*grid, settings);
    EXPECT_EQ(calc.EndedAtStep, 5);
    EXPECT_EQ(calc.TermCurve.GetValue(100), before);
    EXPECT_LT(calc.TargetSeries.GetValue(100), 1.0); // the random raw target
}

TEST_F(CompositeCalculation, AContextThatNeverHoldsGivesAnEmptyCurve)
{
    // A zodiac-position event without bodies never holds.
    qv::TEventDef never;
    never._T = 0;
    settings.Context = never;
    calc.Calculate(&*grid, settings);
    ASSERT_TRUE(calc.TermValid);
    for (int i = 1; i <= N; ++i)
        ASSERT_EQ(calc.TermCurve.GetValue(i), E) << i;
}

TEST_F(CompositeCalculation, DependingOnPeriodFillsTheWindowAndTheZonesEveryBar)
{
    // Mars (0.5 degree a day) over a 2H term: a cycle of 360 bars; the Moon term of 13 degrees a day:
    // about 10.8 cycles in 299 bars. Take the Moon and 3 memory cycles.
    settings.Body1 = settings.Body2 = Moon;
    settings.FirstItemsChosen = false;
    settings.MemoryMode = 1;
    settings.MemoryCycles = 3;
    settings.ZoneSplit = 3;
    calc.Calculate(&*grid, settings);
    ASSERT_TRUE(calc.TermValid);
    ASSERT_NE(calc.CyclesInTraining, E);
    const int first = qv::MemoryFirstBar(1, 3, calc.CyclesInTraining, 300);
    EXPECT_EQ(calc.MemoryFirst, first);
    EXPECT_GT(first, 1);
    EXPECT_TRUE(calc.ZonesAvailable);
    // The zones lie before the memory window and take bars the window does not.
    ASSERT_GE(calc.ZoneDistributions.size(), 1u);
    EXPECT_LT(calc.ZoneDistributions[0]->MinT, grid->TOfIndex(first));
}

} // namespace
