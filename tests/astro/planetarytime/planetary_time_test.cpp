#include "astro/bodyvalues/body_values.hpp"
#include "astro/planetarytime/planetary_time.hpp"
#include "core/base/empty_value.hpp"
#include "core/notify/form_messages.hpp"
#include "core/notify/modal_work.hpp"
#include "core/time/julian_time.hpp"
#include "metrics_fixture.hpp"
#include "support/program_folders.hpp"
#include "support/setting_guard.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <set>

namespace {

using namespace qv;
using metricstest::CraftedMetric;
using metricstest::MomentAt;
using metricstest::WriteMetrics;

constexpr double kPi = 3.14159265358979323846;
const TMetricsGrid& kGrid = DefaultMetricsGrid;

// Jupiter - Sun rising through 360 degrees; the Sun alone a degree a day; Sun - Moon a wave; the
// heliocentric Moon a slow ramp.
double JupiterSun(double u)
{
    return 350 + 0.5 * u + 1e-4 * u * u;
}
double SunAlone(double u)
{
    return 0.5 * u;
}
double SunMoon(double u)
{
    return 20 * std::sin(2 * kPi * u / 100);
}
double HelioMoon(double u)
{
    return 0.1 * u;
}

std::vector<TPlanetaryMetric> SampleRecords()
{
    return {CraftedMetric(0, 5, 0, JupiterSun, 398.88), CraftedMetric(0, 0, 0, SunAlone, 365.25),
            CraftedMetric(0, 1, 0, SunMoon, 29.53), CraftedMetric(1, 1, 1, HelioMoon, 27.3),
            CraftedMetric(0, 1, 1, HelioMoon, 27.3)};
}

// Counts the messages that reach the forms while it lives.
struct MessageCounter
{
    int missing = 0;
    MessageCounter()
    {
        SetFormMessageSender([this](int m, std::uint32_t, std::intptr_t) {
            if (m == MetricsFileMissingMessage) ++missing;
        });
    }
    ~MessageCounter() { SetFormMessageSender(nullptr); }
};

class PlanetaryTimeTest : public ::testing::Test
{
protected:
    void SetUp() override { WriteMetrics(folder / "Metrics_qv_v7.dat", SampleRecords()); }
    testsupport::ScratchFolder folder;
    TPlanetary_T pt{folder.path()};
    double At(double u) const { return MomentAt(kGrid, u); }
};

TEST(MetricsFileName, NamesOfTheModes)
{
    struct Case
    {
        int mode;
        bool parallax, aberration;
        double lon, lat;
        const char* name;
    };
    const Case cases[] = {
        {0, true, true, -73.25, 40.5, "Metrics_qv_v7.dat"},
        {2, false, false, 0, 0, "Metrics_qv_v7.dat"},
        {1, true, true, -73.25, 40.5, "1_1_405000N_732500W_V1_v7.dat"},
        {1, false, true, -73.25, 40.5, "0_1_v7.dat"},
        {1, false, false, 10, 10, "0_0_v7.dat"},
        {1, true, false, 37.3712, -33.5555, "1_0_335555S_373712E_V1_v7.dat"},
        {1, true, true, 0, 0, "1_1_0N_0E_V1_v7.dat"},
    };
    for (const Case& c : cases) {
        TChartOptions o;
        o.Paralaks_Detect = c.parallax;
        o.Use_V_Light = c.aberration;
        EXPECT_EQ(MetricsFileName(c.mode, c.lon, c.lat, o), c.name);
    }
}

TEST_F(PlanetaryTimeTest, PairAngleIsContinuousAndTheSameForBothOrders)
{
    EXPECT_FALSE(pt.Loaded());
    for (double u : {2.0, 19.0, 19.9, 20.1, 21.0, 1000.5}) {
        EXPECT_NEAR(pt.PairAngle(0, 5, 0, 0, At(u), 0), JupiterSun(u), 1e-6) << u;
        EXPECT_EQ(pt.PairAngle(5, 0, 0, 0, At(u), 0), pt.PairAngle(0, 5, 0, 0, At(u), 0));
    }
    EXPECT_TRUE(pt.Loaded()); // loaded by the first query
    EXPECT_EQ(pt.FileName().filename(), "Metrics_qv_v7.dat");
    EXPECT_EQ(pt.MetricCount(), 5);
    EXPECT_EQ(pt.MetricIndex(0, 5, 0), 0);
    EXPECT_EQ(pt.MetricIndex(2, 3, 3), -1);
    // The first moment with a value is start + 2 steps; no pair, empty T: none.
    EXPECT_NE(pt.PairAngle(0, 5, 0, 0, At(2), 0), EmptyValue);
    EXPECT_EQ(pt.PairAngle(0, 5, 0, 0, At(1.99), 0), EmptyValue);
    EXPECT_EQ(pt.PairAngle(0, 5, 0, 0, EmptyValue, 0), EmptyValue);
    EXPECT_EQ(pt.PairAngle(2, 3, 0, 0, At(50), 0), EmptyValue);
    EXPECT_EQ(pt.PairAngle(0, 12, 0, 0, At(50), 0), EmptyValue);
}

TEST_F(PlanetaryTimeTest, HeliocentricMoonHasNoAngleButItsRecordIsSearched)
{
    EXPECT_EQ(pt.PairAngle(1, 1, 0, 0, At(500), 1), EmptyValue);
    EXPECT_EQ(pt.PairAngle(0, 1, 0, 0, At(500), 1), EmptyValue);
    EXPECT_EQ(pt.PairAngle(1, 0, 0, 0, At(500), 1), EmptyValue);
    // 0.1 degree a step: 5 degrees 50 steps after the start.
    EXPECT_NEAR(pt.TimeOfPairAngle(1, 1, 0, 0, At(400), 5, 1), At(50), 1e-6 * kGrid.Step);
    EXPECT_NEAR(pt.TimeOfPairAngle(0, 1, 0, 0, At(400), 5, 1), At(50), 1e-6 * kGrid.Step);
}

TEST_F(PlanetaryTimeTest, TimeOfPairAngleTakesTheNearerCrossing)
{
    // Sun - Moon = 20 sin(2 pi u / 100) reaches 10 at u = 8.33 and 41.67 (and 108.33, ...).
    struct Case
    {
        double from, expected;
    };
    const Case cases[] = {{30, 500.0 / 12}, {20, 100.0 / 12}, {24, 100.0 / 12}, {80, 1300.0 / 12}};
    for (const Case& c : cases) {
        const double t = pt.TimeOfPairAngle(0, 1, 0, 0, At(c.from), 10, 0);
        EXPECT_NEAR((t - static_cast<double>(kGrid.Start)) / static_cast<double>(kGrid.Step), c.expected,
                    1e-3)
            << c.from;
    }
    // Across 360: Jupiter - Sun reaches 360 at u = 19.96 (1e-4 u^2 + 0.5 u = 10).
    const double u360 = (-0.5 + std::sqrt(0.25 + 4e-3)) / 2e-4;
    EXPECT_NEAR(pt.TimeOfPairAngle(5, 0, 0, 0, At(3000), 360, 0), At(u360), 1e-8 * kGrid.Step);
    // A level never reached, a moment outside the grid: none.
    EXPECT_EQ(pt.TimeOfPairAngle(0, 1, 0, 0, At(30), 25, 0), EmptyValue);
    EXPECT_EQ(pt.TimeOfPairAngle(0, 1, 0, 0, At(1), 10, 0), EmptyValue);
    // Near the end of the grid the search still looks back.
    EXPECT_NEAR(pt.TimeOfPairAngle(0, 0, 0, 0, At(107997.5), 0.5 * 100000, 0), At(100000), 1e-6 * kGrid.Step);
}

TEST_F(PlanetaryTimeTest, StepMomentsAddOneMomentForOffsetZeroAndTwoForOthers)
{
    TOrvuDoubleAndDoubleList result;
    double a0 = 0;
    pt.StepMoments(0, 0, 0, 0, At(1000), 0, {0, 10, 25}, result, a0);
    EXPECT_NEAR(a0, 500, 1e-9);
    ASSERT_EQ(result.Count(), 5);
    const double offsets[] = {0, 10, -10, 25, -25};
    for (int i = 0; i < result.Count(); ++i) {
        EXPECT_EQ(result.GetItem(i).Y, offsets[i]);
        // Half a degree a step: offset x lies 2x steps away.
        EXPECT_NEAR(result.GetItem(i).X, At(1000 + 2 * offsets[i]), 1e-6 * kGrid.Step);
    }
    // Outside the grid nothing is produced.
    pt.StepMoments(0, 0, 0, 0, At(1), 0, {0, 10}, result, a0);
    EXPECT_EQ(a0, EmptyValue);
    EXPECT_EQ(result.Count(), 0);
}

TEST_F(PlanetaryTimeTest, ReturnMomentsFindEveryTurnInTheWindow)
{
    TOrvuDoubleAndDoubleList result;
    double a = 0;
    pt.ReturnMoments(0, 0, At(100), At(0), At(3000), 3, 0, result, a);
    EXPECT_NEAR(a, 50, 1e-9);
    // 50, then 410, 770, 1130 (three turns forward); the turns back lie before the start.
    ASSERT_EQ(result.Count(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(result.GetItem(i).X, At(100 + 720 * i), 1e-6 * kGrid.Step);
        EXPECT_EQ(result.GetItem(i).Y, 0);
    }
    pt.ReturnMoments(0, 10, At(100), At(0), At(3000), 3, 0, result, a);
    EXPECT_EQ(result.Count(), 0);
}

TEST_F(PlanetaryTimeTest, ReturnMomentsListEveryLevelsCrossingsLevelByLevel)
{
    // Sun - Moon swings between -20 and 20 degrees: the level at u = 10 (about 11.8 degrees) is
    // crossed twice a swing, the turns beside it never. Jupiter - Sun climbs through several turns.
    TOrvuDoubleAndDoubleList result;
    double a = 0;
    pt.ReturnMoments(0, 1, At(10), At(0), At(1000), 100, 0, result, a);
    EXPECT_NEAR(a, SunMoon(10), 1e-9);
    ASSERT_EQ(result.Count(), 20);
    for (int i = 0; i < result.Count(); ++i) {
        EXPECT_NEAR(pt.PairAngle(0, 1, 0, 0, result.GetItem(i).X, 0), a, 1e-3) << i;
        if (i > 0) {
            EXPECT_LT(result.GetItem(i - 1).X, result.GetItem(i).X);
        }
    }
    pt.ReturnMoments(0, 5, At(100), At(0), At(3000), 5, 0, result, a);
    ASSERT_GE(result.Count(), 3);
    // The anchor's own level first, then the levels from -5 turns up, each in time order.
    double previousTurn = -1e9, previousMoment = -1e9;
    for (int i = 0; i < result.Count(); ++i) {
        const double t = result.GetItem(i).X;
        const double turn = std::round((pt.PairAngle(0, 5, 0, 0, t, 0) - a) / 360);
        EXPECT_NEAR(pt.PairAngle(0, 5, 0, 0, t, 0), a + 360 * turn, 1e-3);
        if (i == 0) {
            EXPECT_EQ(turn, 0);
            continue;
        }
        EXPECT_NE(turn, 0);
        if (turn == previousTurn) {
            EXPECT_GT(t, previousMoment);
        }
        if (i > 1) {
            EXPECT_GE(turn, previousTurn);
        }
        previousTurn = turn;
        previousMoment = t;
    }
}

TEST_F(PlanetaryTimeTest, EquidistantMomentsLieOnTheLevelsThroughTheTwoMoments)
{
    TOrvuDoubleAndDoubleList result;
    double a1 = 0, d = 0;
    // Given in descending order; levels every 10 degrees (20 steps) through u = 100 and 120.
    pt.EquidistantMoments(0, 0, 0, 0, At(120), At(100), At(100), At(200), 3, 0, result, a1, d);
    EXPECT_NEAR(a1, 50, 1e-9);
    EXPECT_NEAR(d, 10, 1e-9);
    ASSERT_GE(result.Count(), 5);
    EXPECT_EQ(result.GetItem(0).X, At(100));
    EXPECT_EQ(result.GetItem(1).X, At(120));
    std::set<long> seen;
    for (int i = 0; i < result.Count(); ++i) {
        const auto& item = result.GetItem(i);
        // Inside the window widened by half its width, on a level, each moment once.
        EXPECT_GE(item.X, At(50) - 1e-12);
        EXPECT_LE(item.X, At(250) + 1e-12);
        EXPECT_NEAR(std::remainder(item.Y, 10.0), 0, 1e-9);
        EXPECT_NEAR(pt.PairAngle(0, 0, 0, 0, item.X, 0), a1 + item.Y, 1e-6);
        EXPECT_TRUE(seen.insert(std::lround(item.Y)).second) << item.Y;
    }
    // One moment: itself only, no step.
    pt.EquidistantMoments(0, 0, 0, 0, At(100), At(100), At(0), At(200), 3, 0, result, a1, d);
    EXPECT_EQ(result.Count(), 1);
    EXPECT_EQ(d, EmptyValue);
}

TEST_F(PlanetaryTimeTest, AscendantAndMidheavenAreComputedAtThePlace)
{
    const double lon = -74.0, lat = 40.7, T = At(5000);
    const double asc = AscendantLongitude(true, lon, lat, T), mc = MidheavenLongitude(true, lon, T);
    EXPECT_NEAR(pt.PairAngle(0, 10, lon, lat, T, 0), SunAlone(5000) - asc, 1e-6);
    EXPECT_NEAR(pt.PairAngle(11, 0, lon, lat, T, 0), mc - SunAlone(5000), 1e-6);
    EXPECT_NEAR(pt.PairAngle(10, 10, lon, lat, T, 0), asc, 1e-12);
    EXPECT_EQ(pt.PairAngle(0, 10, lon, lat, T, 1), EmptyValue);
    EXPECT_EQ(pt.PairPeriod(0, 11, 0), 1.0);
    // The moment the ascendant has moved on by 30 degrees: about two hours later.
    const double t = pt.TimeOfPairAngle(10, 10, lon, lat, T, asc + 30, 0);
    EXPECT_NEAR(AscendantLongitude(true, lon, lat, t), asc + 30, 1e-6);
    EXPECT_GT(t, T);
    EXPECT_LT(t - T, 0.25 * OneDayJC);
}

TEST_F(PlanetaryTimeTest, RecordsPeriodsReversalsAndTheStatisticsText)
{
    TPlanetaryMetric m = CraftedMetric(
        3, 4, 0, [](double u) { return u; }, 779.9);
    m.AvDeviation = 0.5;
    m.MaxDeviation = 2.25;
    m.AvStep = 12.5;
    m.Reversal = 1;
    WriteMetrics(folder / "Metrics_qv_v7.dat", {m});
    EXPECT_EQ(pt.PairPeriod(3, 4, 0), EmptyValue); // does not load
    EXPECT_EQ(pt.StatisticsText(4, 3, 0), "Av(UT-PT)=\xB1"
                                          "12h0m:0s  Max(UT-PT)=\xB1"
                                          "2.2500 d  Av Step=12\xB0"
                                          "30'");
    EXPECT_EQ(pt.PairPeriod(4, 3, 0), 779.9);
    EXPECT_EQ(pt.HasReversal(3, 4, 0), 1);
    EXPECT_EQ(pt.HasReversal(3, 4, 1), 0);
    EXPECT_EQ(pt.StatisticsText(3, 4, 1), "");
    EXPECT_EQ(pt.GetMetric(3, 4, 2), nullptr);
    ASSERT_NE(pt.GetMetric(4, 3, 0), nullptr);
    EXPECT_EQ(pt.GetMetric(4, 3, 0)->PeriodDays, 779.9);
}

TEST_F(PlanetaryTimeTest, ALaterRecordOfThePairReplacesTheEarlierOne)
{
    WriteMetrics(folder / "Metrics_qv_v7.dat",
                 {CraftedMetric(2, 6, 0, [](double) { return 1.0; }), CraftedMetric(0, 0, 0, SunAlone),
                  CraftedMetric(6, 2, 0, [](double) { return 2.0; })});
    EXPECT_EQ(pt.PairAngle(2, 6, 0, 0, At(10), 0), 2.0);
    EXPECT_EQ(pt.MetricCount(), 2);
}

TEST_F(PlanetaryTimeTest, AMissingFileIsOfferedForBuildingOnceForTheRun)
{
    MessageCounter messages;
    std::filesystem::remove(folder / "Metrics_qv_v7.dat");
    for (int i = 0; i < 1000; ++i)
        EXPECT_EQ(pt.PairAngle(0, 5, 0, 0, At(100 + i), 0), EmptyValue);
    EXPECT_EQ(messages.missing, 1);
    EXPECT_FALSE(pt.Loaded());
    // An explicit load looks again, without a second offer; once the file is there it loads.
    EXPECT_FALSE(pt.Initialize(0, 0, 0));
    EXPECT_EQ(messages.missing, 1);
    WriteMetrics(folder / "metrics_QV_v7.DAT", SampleRecords()); // names match without regard to case
    EXPECT_TRUE(pt.Initialize(0, 0, 0));
    EXPECT_NEAR(pt.PairAngle(0, 5, 0, 0, At(100), 0), JupiterSun(100), 1e-6);
}

TEST_F(PlanetaryTimeTest, DamagedFilesLeaveWhatWasLoaded)
{
    MessageCounter messages;
    testsupport::SettingGuard<TChartOptions> options(ChartOptions);
    ChartOptions.Paralaks_Detect = false;
    ChartOptions.Use_V_Light = true;
    ASSERT_TRUE(pt.Initialize(0, 0, 0));
    const std::string good = metricstest::Bytes(SampleRecords());
    struct Case
    {
        const char* what;
        std::string bytes;
    };
    std::string badBody = good;
    badBody[qv::MetricRecordSize] = 42; // the second record's Body1
    const Case cases[] = {
        {"empty", ""},
        {"truncated", good.substr(0, good.size() - 1000)},
        {"one byte more", good + "x"},
        {"a body that is none", badBody},
        {"junk", std::string(MetricRecordSize, '\x7F')},
    };
    for (const Case& c : cases) {
        testsupport::WriteBytes(folder / "0_1_v7.dat", c.bytes);
        EXPECT_FALSE(pt.Initialize(1, 0, 0)) << c.what;
        EXPECT_TRUE(pt.Loaded());
        EXPECT_EQ(pt.FileName().filename(), "Metrics_qv_v7.dat");
        EXPECT_EQ(pt.Grid().Start, DefaultMetricsGrid.Start);
        EXPECT_NEAR(pt.PairAngle(0, 5, 0, 0, At(100), 0), JupiterSun(100), 1e-6) << c.what;
    }
    EXPECT_EQ(messages.missing, 1); // the local file offered once
    // The local file, once sound, brings its own grid along.
    testsupport::WriteBytes(folder / "0_1_v7.dat", good);
    ASSERT_TRUE(pt.Initialize(1, 0, 0));
    EXPECT_EQ(pt.Grid().Start, LocalMetricsGrid.Start);
    EXPECT_NEAR(pt.PairAngle(0, 5, 0, 0, MomentAt(LocalMetricsGrid, 100), 0), JupiterSun(100), 1e-6);
    pt.Clear();
    EXPECT_FALSE(pt.Loaded());
    EXPECT_EQ(pt.MetricCount(), 0);
}

TEST_F(PlanetaryTimeTest, LoadingRunsAsModalWorkWithTheProgressPicture)
{
    std::vector<double> progress;
    std::string caption = "unset";
    SetModalWorkRunner([&](const ModalWorkWindow& window, const ModalWork& work) {
        caption = window.Caption;
        WorkMonitor monitor;
        monitor.onProgress = [&](double f) { progress.push_back(f); };
        return work(monitor);
    });
    const bool loaded = pt.Initialize(0, 0, 0);
    SetModalWorkRunner(nullptr);
    EXPECT_TRUE(loaded);
    EXPECT_EQ(caption, ""); // the gauge-only picture
    ASSERT_EQ(progress.size(), 2u);
    EXPECT_EQ(progress.front(), 1.0); // after the fifth of five records
    EXPECT_EQ(progress.back(), 1.0);
}

} // namespace
