// The first composite version's term: its calculation over fixture bar tables with chosen positions,
// the split agreement and predictable zones, the correlation line, the buy/sell test and the active
// zones.
#include "../composite_fixture.hpp"
#include "core/geometry/angles.hpp"
#include "core/random/random.hpp"
#include "models/composite/version1/term_calculation.hpp"

#include <cmath>
#include <gtest/gtest.h>

namespace {

using comptest::E;
namespace c1 = qv::composite1;

constexpr int Sun = 0, Moon = 1, Mars = 4;

TEST(Version1Term, HarmonicsAndCoordinates)
{
    EXPECT_EQ(c1::HarmonicOfItem(0), 1);
    EXPECT_EQ(c1::HarmonicOfItem(63), 64);
    EXPECT_EQ(c1::HarmonicOfItem(64), 0.5);
    EXPECT_DOUBLE_EQ(c1::HarmonicOfItem(72), 0.8);
    EXPECT_EQ(c1::HarmonicOfItem(73, 0.3), 0.3);
    EXPECT_EQ(c1::HarmonicOfItem(73, 0), 1); // a computed 0 becomes 1
    EXPECT_EQ(c1::HarmonicItemText(64), "1/2H");
    EXPECT_EQ(c1::HarmonicItemText(73), "Manual 1");
    struct Case
    {
        const char* What;
        int Kind, A, B;
        bool Allowed;
    };
    const Case cases[] = {
        {"Geo: any slot", 0, 39, 20, true},
        {"Helio with the Moon", 2, Moon, Mars, false},
        {"Helio slot 34", 2, 34, Sun, true},
        {"Helio slot 30", 2, 30, 30, true},
        {"Phase with the Sun", 7, Sun, Mars, false},
        {"Phase Moon-Mars", 7, Moon, Mars, true},
        {"Decl below 15", 5, 14, Mars, true},
        {"Decl slot 15", 5, 15, Mars, false},
        {"kind 3", 3, Mars, Mars, false},
        {"kind 6", 6, Mars, Mars, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c1::BodiesAllowed(c.Kind, c.A, c.B), c.Allowed) << c.What;
}

TEST(Version1Term, OrbsByCoordinateBodyAndHarmonic)
{
    c1::TermSettings s; // 12, 36 Moon, 7, 1, 30 In Mundo
    struct Case
    {
        const char* What;
        int A, B, Kind;
        double H, Expected;
    };
    const Case cases[] = {
        {"Geo", Mars, Mars, 0, 1, 12},
        {"Geo 2H", Mars, Mars, 0, 2, 6},
        {"Moon Geo", Moon, Mars, 0, 1, 36},
        {"Moon Phase 2H", Moon, Mars, 7, 2, 18},
        {"Decl", Mars, Mars, 5, 1, 7},
        {"Geo Lat", Mars, Mars, 4, 1, 1},
        {"In Mundo as entered", Mars, Mars, 8, 2, 30},
        {"Sun-Venus bounded", Sun, 3, 0, 1, 7},
    };
    for (const Case& c : cases) {
        qv::TermDefinition t;
        t.Body1 = c.A;
        t.Body2 = c.B;
        t.Code = c.Kind;
        t.Harmonic = c.H;
        t.Circle = 360 / c.H;
        EXPECT_DOUBLE_EQ(c1::TermOrb(t, s), c.Expected) << c.What;
    }
    s.OrbMain = 12.3; // D.MMSS: 12 degrees 30 minutes
    qv::TermDefinition t;
    t.Body1 = t.Body2 = Mars;
    EXPECT_DOUBLE_EQ(c1::TermOrb(t, s), 12.5);
}

// A daily grid: the Sun a degree a day, the Moon 13, a price following the Sun; LBC at bar 300.
class Version1Calc : public ::testing::Test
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
        s.Index = comptest::CloseIndicator();
        s.Algorithm = 2;
        s.LBCIndex = 300;
        s.LBC = grid->TOfIndex(300);
        s.TestBorderIndex = 350;
        calc.Resize(N);
    }
    gridtest::Grid grid;
    c1::TermSettings s;
    c1::TermCalculation calc;
};

TEST_F(Version1Calc, TheCurveProjectsTheTrainingOverHistoryAndForecast)
{
    calc.CalcTerm(&*grid, s);
    ASSERT_TRUE(calc.TermValid);
    EXPECT_EQ(calc.EndedAtStep, 10);
    EXPECT_FALSE(calc.Busy);
    EXPECT_EQ(calc.RangeMax, 360);
    EXPECT_DOUBLE_EQ(calc.Orb, 12);
    EXPECT_NEAR(calc.TermCurve.GetValue(361), 100, 1.0);
    EXPECT_NEAR(calc.TermCurve.GetValue(91), 110, 0.6);
    EXPECT_NE(calc.TermCurve.GetValue(390), E); // the forecast beyond the prices
    EXPECT_EQ(calc.ShowTargetText(s), "Target Function= Close (Orb=12\xB0)");
    // Under one cycle before the LBC: no split, and the correlation lacks cycles.
    EXPECT_FALSE(calc.SplitEnabled);
    EXPECT_EQ(calc.CorrelationText, "not enough information on B interval");
    EXPECT_EQ(calc.VariationText.rfind("Variation=", 0), 0u);
}

TEST_F(Version1Calc, FractionalHarmonicRunsOverTwoTurns)
{
    s.HarmonicItem = 64; // "1/2H"
    calc.CalcTerm(&*grid, s);
    ASSERT_TRUE(calc.TermValid);
    EXPECT_EQ(calc.RangeMax, 720);
    EXPECT_DOUBLE_EQ(calc.TermValues.GetValue(1), 0);
    EXPECT_DOUBLE_EQ(calc.TermValues.GetValue(371), 370); // past 360, no wrap
    EXPECT_DOUBLE_EQ(calc.Orb, 24);
}

TEST_F(Version1Calc, InvalidTermsKeepThePreviousCurve)
{
    calc.CalcTerm(&*grid, s);
    const double before = calc.TermCurve.GetValue(100);
    for (auto [a, b, item] : {std::tuple{Moon, Moon, 2}, std::tuple{Sun, Mars, 5}}) {
        s.BodyA = a;
        s.BodyB = b;
        s.CoordinateItem = item;
        calc.CalcTerm(&*grid, s);
        EXPECT_FALSE(calc.TermValid) << item;
        EXPECT_EQ(calc.EndedAtStep, 3);
        EXPECT_FALSE(calc.Busy);
        EXPECT_EQ(calc.TermCurve.GetValue(100), before);
    }
}

TEST_F(Version1Calc, SynodicTargetStartsEachCycleAtZeroAndEmptiesTheLastBar)
{
    s.Algorithm = 0;
    calc.CalcTerm(&*grid, s);
    ASSERT_TRUE(calc.TermValid);
    EXPECT_DOUBLE_EQ(calc.IndexSeries.GetValue(1), 0);
    EXPECT_EQ(calc.IndexSeries.GetValue(N), E);
    EXPECT_EQ(calc.ShowTargetText(s).rfind("Target Function= \"Close\" minus \"Close\" for 0\xB0 Aries", 0),
              0u);
    s.BodyB = Mars;
    calc.CalcTerm(&*grid, s);
    EXPECT_NE(calc.ShowTargetText(s).find("for conjunction"), std::string::npos);
}

TEST_F(Version1Calc, AutoAdjustWindowStaysWithinFiveAndN)
{
    s.Algorithm = 1;
    calc.CalcTerm(&*grid, s);
    EXPECT_EQ(calc.K, 73); // 0.2 x the Sun's year of daily bars
    EXPECT_EQ(calc.ShowTargetText(s).rfind("Target Function=relative oscillator for Close (Period=73)", 0),
              0u);
    s.HarmonicItem = 63; // 73 / 64 rounds to 1, at least 5
    calc.CalcTerm(&*grid, s);
    EXPECT_EQ(calc.K, 5);
}

TEST_F(Version1Calc, MoonCyclesEnableTheSplitAndTrainDependingOnPeriod)
{
    s.BodyA = s.BodyB = Moon;
    calc.CalcTerm(&*grid, s);
    ASSERT_TRUE(calc.TermValid);
    EXPECT_DOUBLE_EQ(calc.Orb, 36);
    const double cycles = calc.CyclesBeforeLBC;
    ASSERT_GT(cycles / 3, 1.2);
    EXPECT_TRUE(calc.SplitEnabled);
    EXPECT_EQ(calc.FirstBar, 1);
    // "Split on" 10 uses 7; whether that is enabled follows the cycles per split.
    s.Split = 10;
    calc.CalcTerm(&*grid, s);
    EXPECT_EQ(calc.SplitCount, 7);
    EXPECT_EQ(calc.SplitEnabled, cycles / 7 > 1.2);
    // Depending on Period, 6 cycles: the training window is the last 6 cycles before the LBC; the
    // split region three windows before it would begin far before bar 1, so it is 1..LBC.
    s.Split = 2;
    s.TrainingMode = 1;
    s.Cycles = 6;
    calc.CalcTerm(&*grid, s);
    ASSERT_EQ(calc.CyclesBeforeLBC, cycles);
    int k = static_cast<int>(std::nearbyint(299 * 6 / cycles));
    EXPECT_EQ(calc.FirstBar, 300 - k);
    EXPECT_EQ(calc.SplitFirst, 1);
    EXPECT_EQ(calc.SplitLast, 300);
    // 2 cycles: the region is the three windows' width before the training window, which bars
    // before the training window feed.
    s.Cycles = 2;
    calc.CalcTerm(&*grid, s);
    k = static_cast<int>(std::nearbyint(299 * 2 / cycles));
    EXPECT_EQ(calc.FirstBar, 300 - k);
    EXPECT_EQ(calc.SplitFirst, 300 - 3 * k);
    EXPECT_EQ(calc.SplitLast, calc.FirstBar);
    EXPECT_LT(calc.SplitMaxT[1], grid->TOfIndex(calc.FirstBar) + 1e-12);
    EXPECT_GE(calc.SplitMinT[0], grid->TOfIndex(calc.SplitFirst) - 1e-12);
}

// Split distributions with chosen result bins.
void SetResults(qv::TDistribution& D, int B, const std::function<double(int)>& F)
{
    D.SetRange(0, 360);
    D.ResultCount = B;
    for (int r = 0; r <= B; ++r)
        D.Result[static_cast<std::size_t>(r)] = F(r);
}

TEST(Version1Judging, SplitAgreementAndPredictableZones)
{
    c1::TermCalculation c(10);
    c.SplitCount = 2;
    const int B = 100;
    c.MainDistribution.ResultCount = B;
    c.RangeMin = 0;
    c.RangeMax = 360;
    SetResults(c.SplitDistributions[0], B, [](int r) { return r; });
    SetResults(c.SplitDistributions[1], B, [](int r) { return r < 50 ? r : 400.0 - 6 * r; });
    EXPECT_FALSE(c.CheckSplitsAgree(0, B - 1));
    EXPECT_TRUE(c.CheckSplitsAgree(0, (B - 1) / 2));
    // A window where neither distribution has values agrees with the sum 0.
    SetResults(c.SplitDistributions[0], B, [](int r) { return r < 50 ? r : E; });
    double sum = -1;
    EXPECT_TRUE(c.WindowAgrees(60, 80, sum));
    EXPECT_EQ(sum, 0);
    c.FindPredictableZones();
    ASSERT_EQ(c.PredictableZoneMask.Count(), B + 2);
    EXPECT_EQ(c.PredictableZoneMask.GetItem(B), E);
    EXPECT_EQ(c.PredictableZoneMask.GetItem(90), 0); // covered by agreeing windows without pairs
    EXPECT_NE(c.PredictableZoneMask.GetItem(20), E);
    EXPECT_GT(c.PredictableZoneMask.GetItem(20), 0);
    EXPECT_FALSE(c.PredictableZonesText.empty());
}

TEST_F(Version1Calc, CorrelationNeedsMoreThanFifteenPairs)
{
    calc.CyclesBeforeLBC = 10;
    calc.TermCurve.Fill(E);
    calc.IndexSeries.Fill(E);
    for (int i = 1; i <= 16; ++i) {
        calc.TermCurve.SetValue(i, i);
        calc.IndexSeries.SetValue(i, i * (i % 3 == 0 ? 0.5 : 1.0));
    }
    s.CorrelationItem = 0; // "A": 1 .. LBC
    s.LBCIndex = 16;
    calc.ShowCorrelation(s);
    EXPECT_EQ(calc.CorrelationPairs, 16);
    ASSERT_TRUE(calc.CorrelationShown);
    EXPECT_EQ(calc.CorrelationText.rfind("Correlation= 0.", 0), 0u) << calc.CorrelationText;
    EXPECT_EQ(calc.CorrelationText.size(), std::string("Correlation=").size() + 7);
    EXPECT_TRUE(calc.CorrelationPositive);
    s.LBCIndex = 15;
    calc.ShowCorrelation(s);
    EXPECT_EQ(calc.CorrelationText, "not enough information on A interval");
    // Two cycles before the LBC are not enough either.
    s.LBCIndex = 16;
    calc.CyclesBeforeLBC = 2;
    calc.ShowCorrelation(s);
    EXPECT_FALSE(calc.CorrelationShown);
}

TEST_F(Version1Calc, BuySellTestTradesTheCurvesTurns)
{
    // A curve peaking at 110, troughing at 120, peaking at 130, troughing at 140 over 100..150.
    calc.TermCurve.Fill(E);
    const auto wave = [](int i) { return std::cos((i - 110) * M_PI / 10); };
    for (int i = 100; i <= 150; ++i)
        calc.TermCurve.SetValue(i, wave(i));
    s.SignalFirst = 100;
    s.SignalLast = 150;
    calc.Evaluate(&*grid, s);
    ASSERT_EQ(calc.TradeSignals.Lo, 100);
    // The first peak (110) sells nothing: trading starts at the trough 120; the last trough (140)
    // buys nothing.
    EXPECT_EQ(calc.TradeSignals.GetValue(110), 0);
    EXPECT_EQ(calc.TradeSignals.GetValue(120), -1);
    EXPECT_EQ(calc.TradeSignals.GetValue(130), 1);
    EXPECT_EQ(calc.TradeSignals.GetValue(140), 0);
    EXPECT_EQ(calc.Trades, 2); // the buy and the sell
    ASSERT_FALSE(calc.TradeStatsText.empty());
    EXPECT_EQ(calc.TradeStatsText.rfind("Profit=", 0), 0u);
    EXPECT_NE(calc.TradeStatsText.find(" act"), std::string::npos);
    EXPECT_NE(calc.TradeStatsText.find(std::string(1, '\0')), std::string::npos);
    EXPECT_EQ(calc.ProfitPicture, !calc.LossPicture);
    // "Show Buy/Sell" off clears the text.
    s.ShowBuySell = false;
    calc.Evaluate(&*grid, s);
    EXPECT_TRUE(calc.TradeStatsText.empty());
    EXPECT_FALSE(calc.ProfitPicture || calc.LossPicture);
}

TEST(Version1Judging, ChiSquareOfAZoneAndKindNames)
{
    c1::TermCalculation c(10);
    c.BodyA = c.BodyB = Mars;
    c.Kind = 0;
    c.RangeMin = 0;
    c.RangeMax = 360;
    c.Circle = 360;
    c.GroupCount = 20;
    for (int k = 0; k < 12; ++k)
        c.TopValues.Add(100 + k);
    for (int g = 0; g < 20; ++g)
        for (int k = 0; k < 5; ++k)
            c.ControlTopValues[static_cast<std::size_t>(g)].Add(100 + k);
    int inside = 0, control = 0;
    double chi = 0, p = 0;
    c.ZoneStatistics(1, 90, 130, inside, control, chi, p);
    EXPECT_EQ(inside, 12);
    EXPECT_EQ(control, 5);
    EXPECT_NEAR(chi, 9.8, 1e-12);
    EXPECT_GT(p, 99);
    c.ZoneKindShown = 1;
    EXPECT_EQ(c.PointKindName(1), "top turning point");
    EXPECT_EQ(c.PointKindName(-1), "bottom turning point");
    c.ZoneKindShown = 2;
    EXPECT_EQ(c.PointKindName(1), "upward movement");
    c.ZoneKindShown = 0;
    EXPECT_EQ(c.PointKindName(1), "");
}

TEST_F(Version1Calc, TurningPointsMarkActiveZonesAndAFixedSeedRepeatsTheControls)
{
    s.ZoneKind = 1;
    s.Zigzag = comptest::CloseIndicator();
    s.MinSampleSize = 5;
    s.StatisticsMode = 1;
    const std::uint32_t keep = qv::RandSeed();
    qv::SetRandSeed(77);
    calc.MarkTurningPoints(*grid, s);
    const auto first = calc.ControlMarks;
    EXPECT_GT(calc.MarkCount, 0);
    EXPECT_TRUE(calc.PointsOn); // at most 360 marks
    EXPECT_TRUE(calc.AZOn);
    qv::SetRandSeed(77);
    calc.MarkTurningPoints(*grid, s);
    EXPECT_EQ(calc.ControlMarks, first);
    qv::SetRandSeed(keep);
    calc.CalcTerm(&*grid, s);
    int tops = 0;
    for (int i = 1; i <= 300; ++i)
        tops += calc.TurningMarks[static_cast<std::size_t>(i)] == 1;
    EXPECT_EQ(calc.TopValues.Count(), tops);
    // Twenty groups, each with at most as many tops as there are.
    for (int g = 0; g < 20; ++g)
        EXPECT_LE(calc.ControlTopValues[static_cast<std::size_t>(g)].Count(), tops);
    // The "Empty" kind: no marks and no zones.
    s.ZoneKind = 0;
    calc.MarkTurningPoints(*grid, s);
    calc.CalcTerm(&*grid, s);
    EXPECT_EQ(calc.MarkCount, 0);
    EXPECT_FALSE(calc.AZPresent);
    EXPECT_TRUE(calc.ActiveZonesText.empty());
}

} // namespace
