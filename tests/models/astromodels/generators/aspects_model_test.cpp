/*
 * Runs AddAspectsModelEvents with small variations of AspectsModelSettings and checks the number,
 * order and fields of the aspect events it appends to a TEvList. RunModel wraps the call and folds
 * its success flag into the returned count. The longevity test compares the generated orbs with
 * MeanDailyChange, which works them out separately. Both draw their sample moments from the global
 * Random() sequence, so the same seed must be set right before each of them.
 */
#include "astro/chart/chart_compute.hpp"
#include "core/chart/chart_values.hpp"
#include "core/geometry/angles.hpp"
#include "core/random/random.hpp"
#include "events/models/ev_list.hpp"
#include "models/astromodels/generators/aspects_model.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace qv;

constexpr int Moon = 1;

// Looks in both body sets, because the Moon may stand on either side of a pair.
bool HasMoon(const TAspectParams& a)
{
    return a.A1.test(Moon) || a.A4.test(Moon);
}

TChartRecord BaseChart()
{
    TChartRecord c;
    c.T = 0.5;
    return c;
}

// Returns the list's total count, or -1 when the model reports a break, so that a break differs
// from a run that adds nothing. Events already in the list are counted too.
int RunModel(const AspectsModelSettings& s, TEvList& list, const std::vector<std::int32_t>& lags = {0},
             const WorkMonitor& monitor = {})
{
    const bool done =
        AddAspectsModelEvents(s, lags, BaseChart(), ProgramChartComputeOptions(), list, monitor);
    return done ? list.Count() : -1;
}

TEST(AspectsModelTest, TheDefaultsGiveFrontAndBackEventsOfEveryPairWithThePlanetsOrb)
{
    TEvList list;
    list.Clear();
    // Nine bodies make 9 * 8 / 2 = 36 pairs, times five aspects, times front and back: 360 events.
    ASSERT_EQ(RunModel(AspectsModelSettings{}, list), 36 * 5 * 2);
    for (int k = 0; k < list.Count(); ++k) {
        const TEventDef& e = list.Item(k).Event;
        ASSERT_EQ(e._T, EventKind::Aspect);
        EXPECT_EQ(e.Aspect.A6, 15.0);
        EXPECT_EQ(e.Aspect.V7, 0);
        // Front and back of one aspect are neighbours in the list, so the index parity tells them
        // apart.
        EXPECT_EQ(e.Aspect.A8, k % 2 == 0 ? 1 : 2);
        EXPECT_EQ(e._Lag, 0);
    }
}

TEST(AspectsModelTest, TheMoonsPairsTakeTheMoonOrbAndHelioHasNone)
{
    AspectsModelSettings s;
    s.Objects.set(Moon);
    TEvList geo;
    geo.Clear();
    // A tenth body raises the pairs to 10 * 9 / 2 = 45; nine of them hold the Moon, hence 9 * 10
    // Moon events below.
    ASSERT_EQ(RunModel(s, geo), 45 * 10);
    int moonEvents = 0;
    for (const auto& item : geo.ItemList()) {
        const TAspectParams& a = item->Event.Aspect;
        EXPECT_EQ(a.A6, HasMoon(a) ? 60.0 : 15.0);
        moonEvents += HasMoon(a) ? 1 : 0;
    }
    EXPECT_EQ(moonEvents, 9 * 10);

    // The Moon stays in s.Objects here, so the drop back to 36 pairs comes from the coordinate
    // alone.
    s.Geo = false;
    s.Helio = true;
    s.FrontBack = false;
    TEvList helio;
    helio.Clear();
    ASSERT_EQ(RunModel(s, helio), 36 * 5);
    for (const auto& item : helio.ItemList()) {
        EXPECT_FALSE(HasMoon(item->Event.Aspect));
        EXPECT_EQ(item->Event.Aspect.V7, 2);
        EXPECT_EQ(item->Event.Aspect.A8, 0);
    }
}

TEST(AspectsModelTest, LagsAreWholeNumbersAndEachGivesOneBatchInTurn)
{
    std::vector<std::int32_t> lags;
    std::string bad;
    ASSERT_TRUE(ParseAspectLags("0 5;10", lags, bad));
    EXPECT_EQ(lags, (std::vector<std::int32_t>{0, 5, 10}));
    // Separators without a number are valid input and give an empty list, not an error.
    ASSERT_TRUE(ParseAspectLags(" ,; ", lags, bad));
    EXPECT_TRUE(lags.empty());
    // 3000000000 is refused because it exceeds the 32-bit maximum of 2147483647.
    for (const char* text : {"0 x5", "1.5", "3000000000", "5-"}) {
        EXPECT_FALSE(ParseAspectLags(text, lags, bad)) << text;
        EXPECT_NE(std::string(text).find(bad), std::string::npos) << text;
        EXPECT_FALSE(bad.empty());
    }
    ASSERT_TRUE(ParseAspectLags("-2,+3", lags, bad));
    EXPECT_EQ(lags, (std::vector<std::int32_t>{-2, 3}));

    TEvList list;
    list.Clear();
    // Lag is the outermost loop: events 0 to 359 carry lag 0, 360 to 719 lag 5, and 720 to 1079
    // lag 10.
    ASSERT_EQ(RunModel(AspectsModelSettings{}, list, {0, 5, 10}), 3 * 360);
    for (int k = 0; k < list.Count(); ++k)
        ASSERT_EQ(list.Item(k).Event._Lag, 5 * (k / 360)) << k;
    TEvList none;
    none.Clear();
    // An empty lag list is a completed run with no events, so the result is 0 and not -1.
    EXPECT_EQ(RunModel(AspectsModelSettings{}, none, {}), 0);
}

// The mean of |change of the angle i - j in one day| over the sample moments, computed apart.
double MeanDailyChange(std::uint32_t Seed, int i, int j)
{
    // Restarting the sequence repeats the moments the model sampled; with other moments the 1e-9
    // comparison would fail.
    SetRandSeed(Seed);
    TChartRecord a = BaseChart();
    a.BodyOn.fill(0);
    a.BodyOn[static_cast<std::size_t>(i)] = 1;
    a.BodyOn[static_cast<std::size_t>(j)] = 1;
    TChartRecord b = a;
    double sum = 0;
    for (int k = 0; k < LongevitySamples; ++k) {
        a.T = Random();
        b.T = a.T + 1.0 / 36525.0;
        EXPECT_TRUE(ChartCompute(a, 1, ProgramChartComputeOptions()));
        EXPECT_TRUE(ChartCompute(b, 1, ProgramChartComputeOptions()));
        const double x = AngleMod(360, ChartValue(a, 0, i) - ChartValue(a, 0, j));
        const double y = AngleMod(360, ChartValue(b, 0, i) - ChartValue(b, 0, j));
        // The signed difference handles the wrap at 360: from 359 to 11 degrees counts as 12, not
        // 348.
        sum += std::fabs(SignedAngleDifference(x, y));
    }
    return sum / LongevitySamples;
}

TEST(AspectsModelTest, LongevityOrbsAreTheDaysTimesEachPairsMeanDailyChange)
{
    constexpr std::uint32_t seed = 20261228;
    AspectsModelSettings s;
    s.AverageLongevity = true;
    s.Objects = MakeByteSet({0, 1, 4, 20}); // slot 20 lies beyond Vesta and takes no part
    s.Aspects = MakeByteSet({1});
    s.FrontBack = false;
    TEvList list;
    list.Clear();
    SetRandSeed(seed);
    ASSERT_EQ(RunModel(s, list), 3);
    const double sunMoon = MeanDailyChange(seed, 0, 1);
    const double sunMars = MeanDailyChange(seed, 0, 4);
    const double moonMars = MeanDailyChange(seed, 1, 4);
    // The Moon gains 360 / 29.53, about 12.2 degrees a day, on the Sun, which guards against both
    // computations being wrong alike.
    EXPECT_GT(sunMoon, 11.0);
    EXPECT_LT(sunMoon, 14.0);
    // Pairs in ascending order: (Sun, Moon), (Sun, Mars), (Moon, Mars).
    EXPECT_NEAR(list.Item(0).Event.Aspect.A6, 5 * sunMoon, 1e-9);
    // Pairs without the Moon are scaled by ten days, those with it by five.
    EXPECT_NEAR(list.Item(1).Event.Aspect.A6, 10 * sunMars, 1e-9);
    EXPECT_NEAR(list.Item(2).Event.Aspect.A6, 5 * moonMars, 1e-9);
    for (const auto& item : list.ItemList())
        EXPECT_FALSE(item->Event.Aspect.A1.test(20) || item->Event.Aspect.A4.test(20));
}

TEST(AspectsModelTest, ABreakInTheLongevityRunLeavesTheListAsItWas)
{
    AspectsModelSettings s;
    s.AverageLongevity = true;
    s.Geo = true;
    s.Helio = true;
    TEvList list;
    list.Clear();
    // Filling the list first shows that a break keeps earlier events as well as adding none.
    ASSERT_EQ(RunModel(AspectsModelSettings{}, list), 360);
    int samples = 0;
    WorkMonitor monitor;
    std::vector<double> progress;
    monitor.onProgress = [&](double f) { progress.push_back(f); };
    // The break comes during the heliocentric pass, after the geocentric one completed.
    monitor.shouldBreak = [&] { return ++samples > LongevitySamples + 10; };
    EXPECT_EQ(RunModel(s, list, {0}, monitor), -1);
    EXPECT_EQ(list.Count(), 360);
    ASSERT_FALSE(progress.empty());
    // Two passes share the progress range, so the last sample of the first pass reports one half.
    EXPECT_DOUBLE_EQ(progress[LongevitySamples - 1], 0.5);
}

} // namespace
