/*
 * Runs the metrics file builder on short grids in a scratch folder and checks the files it leaves
 * there. The tests build through pt with the step count as the last argument, then decode the
 * bytes themselves or ask pt for angles, periods, returns and times taken from the new file.
 * Expected values come from charts computed directly at the same moments or from known
 * astronomical figures. Some tests overwrite the global ChartOptions, so the fixture holds a guard
 * on it.
 */
#include "astro/chart/chart_compute.hpp"
#include "astro/planetarytime/planetary_time.hpp"
#include "core/base/empty_value.hpp"
#include "core/notify/form_messages.hpp"
#include "core/text/dms.hpp"
#include "core/time/julian_time.hpp"
#include "metrics_fixture.hpp"
#include "support/angles.hpp"
#include "support/program_folders.hpp"
#include "support/setting_guard.hpp"

#include <cmath>
#include <gtest/gtest.h>

namespace {

using namespace qv;
using metricstest::MomentAt;

// Short grids keep the builds to a few thousand charts; the program builds 108,000 steps (the
// benchmark writes that file once).
constexpr int kShortGrid = 900; // 450 days from 1883-12-31

// Gives the comparison charts the same Parallax and Aberration settings as the builder's, so that
// file angles can be held against them to within 1e-6 degree.
ChartComputeOptions BuildOptions()
{
    ChartComputeOptions o = ProgramChartComputeOptions();
    o.Chart.Paralaks_Detect = false;
    o.Chart.Use_V_Light = true;
    return o;
}

// The chart the builder computes for a grid moment, for comparing.
TChartRecord ChartAt(double T, const ChartComputeOptions& o)
{
    TChartRecord c;
    c.BodyOn.fill(0);
    for (int s = 0; s <= 9; ++s)
        c.BodyOn[static_cast<std::size_t>(s)] = 1;
    c.T = T;
    // EXPECT and not ASSERT: gtest's fatal assertions need a function returning void.
    EXPECT_TRUE(ChartCompute(c, 1, o));
    return c;
}

class MetricsBuilderTest : public ::testing::Test
{
protected:
    // Declared before pt, which takes its path; pt is therefore also destroyed before the folder.
    testsupport::ScratchFolder folder;
    TPlanetary_T pt{folder.path()};
    testsupport::SettingGuard<TChartOptions> options{ChartOptions};
};

TEST_F(MetricsBuilderTest, AShortGridFileHoldsEveryRecordInOrderAndTheProgramOptionsStay)
{
    // The builder switches Parallax off and Aberration on for itself only.
    ChartOptions.Paralaks_Detect = true;
    ChartOptions.Use_V_Light = false;
    std::vector<double> progress;
    std::vector<std::string> texts;
    WorkMonitor monitor;
    monitor.onProgress = [&](double f) { progress.push_back(f); };
    monitor.onText = [&](const std::string& t) { texts.push_back(t); };
    ASSERT_TRUE(pt.BuildMetricsFile(0, DecimalToDms(-74.0), DecimalToDms(40.7), ProgramChartComputeOptions(),
                                    monitor, kShortGrid));
    EXPECT_TRUE(ChartOptions.Paralaks_Detect);
    EXPECT_FALSE(ChartOptions.Use_V_Light);
    EXPECT_FALSE(pt.Loaded()); // the build loads nothing
    EXPECT_EQ(progress.back(), 1.0);
    // Angles 1 to 899 are computed and one text comes every 50 steps: 899 / 50 gives 17, the last
    // at step 850.
    ASSERT_EQ(texts.size(), static_cast<std::size_t>((kShortGrid - 1) / 50));
    EXPECT_EQ(texts.front(), "01.25.1884  00:00"); // step 50: 24.5 days after the start (month first)

    const std::string bytes = testsupport::ReadBytes(folder / "Metrics_qv_v7.dat");
    // Records keep their full size on a short grid; the angles past the last computed step are
    // written as EmptyValue.
    ASSERT_EQ(bytes.size(), 104 * MetricRecordSize);
    const auto& order = MetricsFileOrder();
    for (std::size_t r = 0; r < order.size(); ++r) {
        TPlanetaryMetric m;
        ASSERT_TRUE(DecodePlanetaryMetric(
            reinterpret_cast<const std::uint8_t*>(bytes.data()) + r * MetricRecordSize, m));
        EXPECT_EQ(std::tuple(m.Kind, m.Body1, m.Body2),
                  std::tuple(order[r].Kind, order[r].Body1, order[r].Body2));
        EXPECT_EQ(m.Angle[0], 0);
        EXPECT_EQ(m.Angle[kShortGrid], EmptyValue); // beyond the short grid
        // The start folded into -180..180; the heliocentric Moon has no values at all.
        if (m.Kind == 1 && m.Body1 == 1)
            EXPECT_EQ(m.Angle[1], EmptyValue);
        else
            EXPECT_LE(std::fabs(m.Angle[1]), 180);
    }

    // The angles are the builder's charts' (Parallax off, Aberration on), continuous through 360.
    ASSERT_TRUE(pt.Initialize(0, 0, 0));
    const ChartComputeOptions o = BuildOptions();
    const TMetricsGrid& g = pt.Grid();
    double previous = EmptyValue;
    // A value at position u needs the angles n to n + 2, with n the whole part of u. The first n
    // with a value is 2, and angle 899 is the last one filled, so u stays below 897.
    for (double u = 2.25; u < kShortGrid - 3; u += 3.7) {
        const double T = MomentAt(g, u);
        const TChartRecord c = ChartAt(T, o);
        // Asked as (1, 0), the pair still gives Moon minus Sun, the direction of the stored (0, 1)
        // record.
        const double moonSun = pt.PairAngle(1, 0, 0, 0, T, 0);
        EXPECT_NEAR(testsupport::SignedAngleGap(moonSun, c.Lon[1] - c.Lon[0]), 0, 2e-3) << u;
        EXPECT_NEAR(testsupport::SignedAngleGap(pt.PairAngle(0, 5, 0, 0, T, 0), c.Lon[5] - c.Lon[0]), 0, 1e-6)
            << u;
        EXPECT_NEAR(
            testsupport::SignedAngleGap(pt.PairAngle(3, 9, 0, 0, T, 1), c.HelioLon[9] - c.HelioLon[3]), 0,
            1e-6)
            << u;
        EXPECT_NEAR(testsupport::SignedAngleGap(pt.PairAngle(4, 4, 0, 0, T, 2), c.Phase[4]), 0, 1e-3) << u;
        // A month's 360 degrees arrive as a steady rise: never a jump back.
        if (!IsEmptyValue(previous)) {
            // The Moon gains about 6.1 degrees on the Sun per half-day step, so 3.7 steps add
            // about 22.6, between the bounds 18.5 and 29.6.
            EXPECT_GT(moonSun - previous, 3.7 * 5) << u;
            EXPECT_LT(moonSun - previous, 3.7 * 8) << u;
        }
        previous = moonSun;
    }
    // The last u is 893.95, about 447 days or 15.1 synodic months, a rise of some 5450 degrees; 13
    // turns leave room for a start as low as -180.
    EXPECT_GT(previous, 360 * 13); // fifteen months
    EXPECT_NEAR(pt.PairPeriod(0, 1, 0), 29.53, 0.01);
    // Position 899 would need angles 900 and 901, which are empty.
    EXPECT_EQ(pt.PairAngle(0, 1, 0, 0, MomentAt(g, kShortGrid - 1), 0), EmptyValue);
}

TEST_F(MetricsBuilderTest, TheSunReturnsAfterATropicalYear)
{
    ASSERT_TRUE(pt.BuildMetricsFile(0, 0, 0, ProgramChartComputeOptions(), WorkMonitor{}, kShortGrid));
    TOrvuDoubleAndDoubleList returns;
    double a = 0;
    const TMetricsGrid& g = DefaultMetricsGrid;
    // The search starts from the Sun's place at position 20.3. That moment counts as a return
    // itself, and the next follows about 730.5 steps later, near 750.8; a third would fall beyond
    // the 900 steps.
    pt.ReturnMoments(0, 0, MomentAt(g, 20.3), MomentAt(g, 0), MomentAt(g, kShortGrid), 1, 0, returns, a);
    ASSERT_EQ(returns.Count(), 2);
    EXPECT_NEAR(returns.GetItem(0).X, MomentAt(g, 20.3), 1e-9);
    EXPECT_NEAR((returns.GetItem(1).X - returns.GetItem(0).X) / OneDayJC, TropicalYearDays, 0.01);
}

// The new moon of 2000-01-06 18:14 UT (US Naval Observatory, Phases of the Moon) on the local grid:
// 80-minute steps from 1999-01-01.
TEST_F(MetricsBuilderTest, ALocalGridFindsAPublishedNewMoon)
{
    // Eighteen 80-minute steps make a day, so the grid reaches about 2000-01-11, past the new moon
    // sought.
    const int steps = 18 * 375; // 375 days
    ASSERT_TRUE(pt.BuildMetricsFile(1, 0, 0, BuildOptions(), WorkMonitor{}, steps));
    EXPECT_TRUE(std::filesystem::exists(folder / "0_1_v7.dat"));
    ChartOptions = BuildOptions().Chart;
    ASSERT_TRUE(pt.Initialize(1, 0, 0));
    const double T0 = JulianCenturies1900(2000, 1, 5, 0.0);
    const double a0 = pt.PairAngle(0, 1, 0, 0, T0, 0);
    // Angles run on through 360, so a new moon is a multiple of 360. T0 is about 42 hours early,
    // roughly 20 degrees short: 4660 / 360 = 12.94, for example, rounds to 13 and gives 4680.
    const double target = 360 * std::nearbyint(a0 / 360);
    const double t = pt.TimeOfPairAngle(0, 1, 0, 0, T0, target, 0);
    const double published = JulianCenturies1900(2000, 1, 6, 18 + 14 / 60.0);
    EXPECT_NEAR((t - published) / OneDayJC * 24 * 60, 0, 2.0); // minutes
}

TEST_F(MetricsBuilderTest, ABrokenBuildLeavesTheOldFile)
{
    testsupport::WriteBytes(folder / "Metrics_qv_v7.dat", "old");
    int polls = 0;
    WorkMonitor monitor;
    monitor.shouldBreak = [&] { return ++polls >= 40; };
    EXPECT_FALSE(pt.BuildMetricsFile(0, 0, 0, ProgramChartComputeOptions(), monitor, kShortGrid));
    // Exactly 40 also shows that the builder stops polling once told to break.
    EXPECT_EQ(polls, 40);
    EXPECT_EQ(testsupport::ReadBytes(folder / "Metrics_qv_v7.dat"), "old");
    // The listing proves that no partial file stays beside the old one.
    EXPECT_EQ(testsupport::Listing(folder.path()), std::vector<std::string>{"Metrics_qv_v7.dat"});
}

TEST_F(MetricsBuilderTest, ASuccessfulBuildEndsTheMissingState)
{
    int offers = 0;
    SetFormMessageSender(
        [&](int m, std::uint32_t, std::intptr_t) { offers += m == MetricsFileMissingMessage; });
    EXPECT_EQ(pt.PairAngle(0, 1, 0, 0, MomentAt(DefaultMetricsGrid, 10), 0), EmptyValue);
    ASSERT_TRUE(pt.BuildMetricsFile(0, 0, 0, ProgramChartComputeOptions(), WorkMonitor{}, 60));
    EXPECT_NE(pt.PairAngle(0, 1, 0, 0, MomentAt(DefaultMetricsGrid, 10), 0), EmptyValue); // loads now
    std::filesystem::remove(folder / "Metrics_qv_v7.dat");
    // Clear follows the removal so that the next query has to look for the file again instead of
    // answering from loaded records.
    pt.Clear();
    EXPECT_EQ(pt.PairAngle(0, 1, 0, 0, MomentAt(DefaultMetricsGrid, 10), 0), EmptyValue);
    // The sender captures the local offers by reference, so it must be unset before the test
    // returns.
    SetFormMessageSender(nullptr);
    EXPECT_EQ(offers, 2);
}

} // namespace
