/*
 * Builds TCir_History objects over small grids of daily bars and checks the charts, the
 * bar-to-chart map, the scored curve and the model files. Calculate takes a cycle type and fills
 * Charts with the moments of that cycle; BarCharts then names the governing chart of each bar, and
 * CalculateCurve turns the events that hold in those charts into one value per bar. So Calculate
 * has to run before CalculateCurve, and changed events need a new curve but no new charts. Moments
 * are Julian centuries counted from 1900, bars count from 1 and charts from 0. The file tests use
 * a history without a grid, since saving and loading need no bars.
 */
#include "astro/bodyvalues/body_values.hpp"
#include "core/base/empty_value.hpp"
#include "core/binary/real48.hpp"
#include "core/geometry/angles.hpp"
#include "core/text/dms.hpp"
#include "core/time/julian_time.hpp"
#include "eventcalc/support/grid_fixture.hpp"
#include "events/definition/event_def.hpp"
#include "models/astromodels/cycles/cycle_history.hpp"
#include "support/program_folders.hpp"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <swephexp.h>

namespace {

using namespace qv;
using gridtest::Day;
using gridtest::Grid;

// One year of daily bars from 2001-01-01 0h UT at the default exchange place (New York).
class CycleYear : public ::testing::Test
{
protected:
    // TMax is the moment of the last bar, not the end of its day: 365 daily bars reach T0 plus 364
    // days. T0 is a member initializer, so it already has its value when this constructor body
    // runs.
    explicit CycleYear(int N = 365, double StepDays = 1.0) : grid_(N)
    {
        grid_->TMin = T0;
        grid_->TMax = T0 + (N - 1) * StepDays * Day;
        grid_->Allocate(N, 0);
        grid_->InitOptions(false, false);
    }
    const double T0 = JulianCenturies1900(2001, 1, 1, 0);
    Grid grid_;
};

// A state event: the bodies in any sign (one hit per body) or in the given signs.
double LonOf(const TBarPositions& R, int Slot)
{
    // Longitudes are kept as Real48 and are widened to double for arithmetic. Slot is used
    // directly as the index into Lon, so it must not be negative.
    return Real48ToDouble(R.Lon[static_cast<std::size_t>(Slot)]);
}

// P1 takes the bodies and P3 the signs, numbered from 1. Sign s covers 30 * (s - 1) up to 30 * s
// degrees, so sign 11 starts at 300; the scoring tests rely on this.
TEventDef InSigns(std::initializer_list<int> Bodies, std::initializer_list<int> Signs)
{
    TEventDef d;
    d._T = EventKind::ZodiacPosition;
    d._CM = 0;
    d.ZodiacPosition.P0 = 1;
    d.ZodiacPosition.P1 = MakeByteSet(Bodies);
    d.ZodiacPosition.P3 = MakeByteSet(Signs);
    return d;
}
// At namespace scope the array behind the list lives as long as the list itself, so the tests can
// pass it on freely.
const std::initializer_list<int> AllSigns{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};

TEST_F(CycleYear, SunRisesMapEveryBarToTheLastRiseAtOrBeforeIt)
{
    TCir_History h(&*grid_);
    h.Calculate(0, nullptr);
    const int n = h.BarCount();
    // The bars span 364 days, which hold about 364 rises; one rise before the first bar and one
    // after the last make about 366. The bounds leave a little room around that.
    ASSERT_GE(h.Charts.size(), 365u);
    EXPECT_LE(h.Charts.size(), 368u);
    EXPECT_LT(h.Charts.front().Moment, grid_->TMin);
    EXPECT_GT(h.Charts.back().Moment, grid_->TMax);
    for (std::size_t k = 1; k < h.Charts.size(); ++k) {
        const double gap = (h.Charts[k].Moment - h.Charts[k - 1].Moment) / Day;
        // 0.01 day is 14.4 minutes, more than the rise shifts from one day to the next here. A
        // skipped rise would give a gap near 2, a doubled one a gap near 0.
        EXPECT_GT(gap, 0.99) << k;
        EXPECT_LT(gap, 1.01) << k;
        // The Sun stands on the ascendant.
        const double asc = BodyValueAt(SlotAsc, 0, DmsToDecimal(grid_->TimeSet.Latitude),
                                       DmsToDecimal(grid_->TimeSet.Longitude), h.Charts[k].Moment);
        // The difference goes through AngleDistance because the two longitudes may lie on either
        // side of 0 degrees. The ascendant turns about one degree in four minutes on average, so
        // 0.01 degree is a matter of seconds.
        EXPECT_NEAR(AngleDistance(LonOf(h.Charts[k].Positions, SlotSun) - asc), 0, 0.01) << k;
    }
    for (int i = 1; i <= n; ++i) {
        const int c = h.BarCharts[static_cast<std::size_t>(i)];
        const double t = h.BarMoment(i);
        ASSERT_LE(h.Charts[static_cast<std::size_t>(c)].Moment, t) << i;
        // Together with the check above this fixes the chart uniquely. Index c + 1 exists because
        // the last chart was shown to lie after TMax.
        ASSERT_GT(h.Charts[static_cast<std::size_t>(c) + 1].Moment, t) << i;
    }
    EXPECT_EQ(h.ChartIndexAtT(h.BarMoment(100)), h.BarCharts[100]);
    // A moment before the first chart gives -1 here, whereas BarCharts gives 0 to bars that come
    // before the first chart.
    EXPECT_EQ(h.ChartIndexAtT(grid_->TMin - Day), -1);
}

TEST_F(CycleYear, NewAndFullMoonsAlternateAfterTheMerge)
{
    TCir_History h(&*grid_);
    h.Calculate(2, nullptr);
    // Half a lunation is about 14.8 days, so 364 days hold about 24.6 of them; the charts before
    // the first and after the last bar bring the count to at least 25.
    ASSERT_GE(h.Charts.size(), 25u);
    for (std::size_t k = 0; k < h.Charts.size(); ++k) {
        const TBarPositions& p = h.Charts[k].Positions;
        // AngleMod takes the modulus first. A new moon may come out just under 360, such as
        // 359.995, and AngleDistance then still measures 0.005.
        const double elongation = AngleMod(360, LonOf(p, SlotMoon) - LonOf(p, SlotSun));
        const bool full = AngleDistance(elongation - 180) < 0.01;
        const bool fresh = AngleDistance(elongation) < 0.01;
        ASSERT_TRUE(full || fresh) << k << " " << elongation;
        if (k > 0) {
            const TBarPositions& q = h.Charts[k - 1].Positions;
            const bool wasFull =
                AngleDistance(AngleMod(360, LonOf(q, SlotMoon) - LonOf(q, SlotSun)) - 180) < 0.01;
            // Two neighbours of the same kind would mean a lost or repeated moment in the merge,
            // which the time order alone would not show.
            EXPECT_NE(full, wasFull) << k;
            EXPECT_LT(h.Charts[k - 1].Moment, h.Charts[k].Moment);
        }
    }
    for (int i = 1; i <= h.BarCount(); ++i) {
        const auto c = static_cast<std::size_t>(h.BarCharts[static_cast<std::size_t>(i)]);
        ASSERT_LE(h.Charts[c].Moment, h.BarMoment(i));
        ASSERT_GT(h.Charts[c + 1].Moment, h.BarMoment(i));
    }
}

TEST_F(CycleYear, TheSunEntersEverySignOnceAYear)
{
    TCir_History h(&*grid_);
    h.Calculate(7, nullptr);
    int inYear = 0;
    std::vector<int> signs;
    for (const TCirChart& c : h.Charts) {
        const double sun = LonOf(c.Positions, SlotSun);
        // At an entry the longitude may fall a hair on either side of the sign's border. Half a
        // degree moves it clear: 359.9999 becomes 0.4999, which floors to sign 0 and differs from
        // the expected 0.5 by 0.0001.
        const double toSign = AngleMod(360, sun + 0.5);
        EXPECT_LT(std::fabs(toSign - 30 * std::floor(toSign / 30) - 0.5), 0.001) << sun;
        // Charts also lie outside the bars, to govern the first bar and close the last one, so the
        // entries are counted within the bar range.
        if (c.Moment >= grid_->TMin && c.Moment <= grid_->TMax) {
            ++inYear;
            signs.push_back(static_cast<int>(std::floor(toSign / 30)));
        }
    }
    EXPECT_EQ(inYear, 12);
    // The year starts with the Sun near 280 degrees, so the entries begin with sign 10, 11 and
    // then 0. Sorting lets the comparison ignore that start.
    std::sort(signs.begin(), signs.end());
    EXPECT_EQ(signs, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
}

// The new moons against the Swiss Ephemeris's elongation of the Moon from the Sun.
TEST_F(CycleYear, NewMoonsAgreeWithTheSwissEphemeris)
{
    swe_set_ephe_path(const_cast<char*>("/usr/share/libswe/ephe"));
    TCir_History h(&*grid_);
    h.Options.Chart.Use_Swiss_Ephem_Status = 2;
    h.Calculate(1, nullptr);
    ASSERT_GE(h.Charts.size(), 13u);
    for (const TCirChart& c : h.Charts) {
        // Converts centuries since 1900 to a Julian day. The first bar, 2001-01-01 0h, is about
        // 1.010007 centuries, which gives 2451910.5.
        const double jd = 2415020.0 + c.Moment * 36525.0;
        double moon[6], sun[6];
        char err[AS_MAXCH];
        // A negative result means failure, with the reason in err. SEFLG_SPEED is needed because
        // element 3, the daily motion in longitude, is a divisor below.
        ASSERT_GE(swe_calc_ut(jd, SE_MOON, SEFLG_SWIEPH | SEFLG_SPEED, moon, err), 0) << err;
        ASSERT_GE(swe_calc_ut(jd, SE_SUN, SEFLG_SWIEPH | SEFLG_SPEED, sun, err), 0) << err;
        const double elongation = SignedAngleDifference(moon[0] - sun[0], 0);
        // Turns the angle still missing into time. The Moon gains about 12 degrees a day on the
        // Sun, so 0.001 degree is about 7 seconds and the limit of 30 seconds is about 0.004
        // degree.
        const double seconds = elongation / (moon[3] - sun[3]) * 86400.0;
        EXPECT_LT(std::fabs(seconds), 30.0) << c.Moment;
    }
}

// Charts given by hand: the sort puts them in order and every bar goes to the last chart at or
// before it, a bar exactly at a chart's moment to that chart; bars before the first chart to 0.
TEST_F(CycleYear, TheMapTakesTheChartAtOrBeforeEveryBar)
{
    TCir_History h(&*grid_);
    h.Calculate(0, nullptr);
    h.Charts.clear();
    // The bars are deliberately out of order, so the expected indices can come out right only if
    // the charts are sorted.
    for (int bar : {200, 50, 10, 120}) {
        TCirChart c;
        c.Moment = h.BarMoment(bar);
        h.Charts.push_back(c);
    }
    h.Charts.push_back(TCirChart{});
    h.Charts.back().Moment = h.BarMoment(120); // a tie keeps the earlier chart first
    // The tied charts have the same moment, so T serves as a tag to tell them apart; a chart left
    // at its default has 0 there.
    h.Charts.back().Positions.T = 1;
    // Besides ordering the charts as bars 10, 50, 120, 120 and 200, this renews BarCharts, which
    // still described the sunrise charts that were cleared.
    h.SortCharts();
    ASSERT_EQ(h.Charts.size(), 5u);
    EXPECT_EQ(h.Charts[2].Positions.T, 0);
    EXPECT_EQ(h.Charts[3].Positions.T, 1);
    EXPECT_EQ(h.BarCharts[1], 0);
    EXPECT_EQ(h.BarCharts[9], 0);
    EXPECT_EQ(h.BarCharts[10], 0);
    EXPECT_EQ(h.BarCharts[49], 0);
    EXPECT_EQ(h.BarCharts[50], 1);
    EXPECT_EQ(h.BarCharts[119], 1);
    // Both tied charts are at bar 120 and the last one at or before the bar wins, so chart 3
    // governs and chart 2 governs no bar.
    EXPECT_EQ(h.BarCharts[120], 3);
    EXPECT_EQ(h.BarCharts[199], 3);
    EXPECT_EQ(h.BarCharts[200], 4);
    EXPECT_EQ(h.BarCharts[365], 4);
}

// Without natal chart the natal types make no chart; a series without bars none either.
TEST(CycleHistory, NatalTypesWithoutNatalAndEmptySeriesMakeNoChart)
{
    Grid grid(30);
    grid->TMin = JulianCenturies1900(2001, 1, 1, 0);
    grid->TMax = grid->TMin + 29 * Day;
    grid->Allocate(30, 0);
    TCir_History h(&*grid);
    h.Calculate(5, nullptr);
    EXPECT_TRUE(h.Charts.empty());
    h.Calculate(42, nullptr);
    EXPECT_TRUE(h.Charts.empty());
    // With bars but no charts the curve still counts as calculated, with a range of zero.
    h.CalculateCurve();
    EXPECT_TRUE(h.Calculated);
    EXPECT_EQ(h.CurveMinimum, 0);
    EXPECT_EQ(h.CurveMaximum, 0);
    // A history may be made without a grid; Calculate then leaves Charts empty and a lookup by
    // time finds nothing.
    TCir_History none(nullptr);
    none.Calculate(1, nullptr);
    EXPECT_TRUE(none.Charts.empty());
    EXPECT_EQ(none.ChartIndexAtT(0), -1);
}

// Holds the new moon charts of 120 bars, ready for scoring. The base class sets up the grid before
// h is initialized from it, and Calculate runs last. Each test then adds events and calls
// CalculateCurve itself.
class CycleScores : public CycleYear
{
protected:
    CycleScores() : CycleYear(120) { h.Calculate(1, nullptr); }
    TCir_History h{&*grid_};
};

TEST_F(CycleScores, WithoutEventsEveryValueIsZero)
{
    h.CalculateCurve();
    ASSERT_TRUE(h.Calculated);
    for (float v : h.Curve)
        EXPECT_EQ(v, 0.0f);
    EXPECT_EQ(h.CurveMinimum, 0);
    EXPECT_EQ(h.CurveMaximum, 0);
}

TEST_F(CycleScores, OneSignedCurvesGetAFifthOnTheOtherSide)
{
    // The Sun is in exactly one of the twelve signs in every chart, so the event holds once
    // everywhere and the curve is flat at its weight.
    h.Events.push_back({InSigns({SlotSun}, AllSigns), 2.0});
    h.CalculateCurve();
    EXPECT_EQ(h.Curve[1], 2.0f);
    EXPECT_EQ(h.Curve[120], 2.0f);
    EXPECT_DOUBLE_EQ(h.CurveMaximum, 2.0);
    // A curve with values on one side of zero gets a fifth of its extreme on the other: 2 / 5
    // gives -0.4, and below, 3 / 5 gives 0.6.
    EXPECT_DOUBLE_EQ(h.CurveMinimum, -0.4);
    h.Events[0].Weight = -3.0;
    h.CalculateCurve();
    EXPECT_DOUBLE_EQ(h.CurveMinimum, -3.0);
    EXPECT_DOUBLE_EQ(h.CurveMaximum, 0.6);
}

// Two bodies in any sign hold twice: the event counts twice its weight and is listed so; the Sun in
// Aquarius and Pisces only holds in the charts of those months.
TEST_F(CycleScores, AnEventHeldTwiceCountsTwiceItsWeight)
{
    h.Events.push_back({InSigns({SlotSun, SlotMoon}, AllSigns), 1.5});
    h.Events.push_back({InSigns({SlotSun}, {11, 12}), 10.0});
    h.CalculateCurve();
    const int c = h.BarCharts[1];
    const TCirChart& chart = h.Charts[static_cast<std::size_t>(c)];
    ASSERT_FALSE(chart.Events.empty());
    // Sun and Moon are each in some sign, so the event holds twice and is listed with 2 * 1.5 = 3.
    EXPECT_EQ(chart.Events[0].Weight, 3.0);
    bool sawHigh = false, sawLow = false;
    for (int i = 1; i <= h.BarCount(); ++i) {
        const int k = h.BarCharts[static_cast<std::size_t>(i)];
        // Curve stores floats, so the double score is narrowed in the same way before the exact
        // comparison.
        EXPECT_EQ(h.Curve[static_cast<std::size_t>(i)], static_cast<float>(h.ChartScore(k))) << i;
        const double sun = LonOf(h.Charts[static_cast<std::size_t>(k)].Positions, SlotSun);
        // Signs 11 and 12 run from 300 to 360 degrees, where the second event adds 10 to the 3
        // that hold in every chart. The Sun is read from the governing chart, not at the bar's own
        // time.
        const double expected = sun >= 300 ? 13.0 : 3.0;
        EXPECT_EQ(h.Curve[static_cast<std::size_t>(i)], static_cast<float>(expected)) << i;
        sawHigh = sawHigh || expected == 13.0;
        sawLow = sawLow || expected == 3.0;
    }
    // Both flags must be set, otherwise the loop would have tested one of the two cases without
    // ever meeting the other.
    EXPECT_TRUE(sawHigh);
    EXPECT_TRUE(sawLow);
}

// Each governing chart is scored once per curve, and parts give the result of one.
TEST_F(CycleScores, EachChartIsScoredOncePerCurveWhateverTheParts)
{
    h.Events.push_back({InSigns({SlotSun}, {1, 2, 3, 12}), 1.0});
    h.Events.push_back({InSigns({SlotMoon}, {4, 5}), -2.5});
    h.Parts = 1;
    h.CalculateCurve();
    const std::vector<float> one = h.Curve;
    // Counts the runs of equal chart numbers, starting at 1 for the chart of bar 1. Bars follow in
    // time, so a chart never returns once left: 0, 0, 1, 1, 2 gives 3. Charts that govern no bar
    // are not expected to be scored.
    int governing = 1;
    for (int i = 2; i <= h.BarCount(); ++i)
        governing += h.BarCharts[static_cast<std::size_t>(i)] != h.BarCharts[static_cast<std::size_t>(i - 1)];
    EXPECT_EQ(h.ScoreCount, governing);
    for (int parts : {3, 8}) {
        h.Parts = parts;
        // Reset so that the count covers the next curve alone.
        h.ScoreCount = 0;
        h.CalculateCurve();
        // The curves are compared exactly, so splitting the work must not alter even the last bit
        // of a value.
        EXPECT_EQ(h.Curve, one) << parts;
        EXPECT_EQ(h.ScoreCount, governing);
    }
}

class CycleFiles : public ::testing::Test
{
protected:
    testsupport::ScratchFolder folder;
    TCir_History h{nullptr};
};

TEST_F(CycleFiles, AnEmptyModelWritesItsOptionsOnly)
{
    h.CycleType = 4;
    const std::string file = (folder / "m.CYC").string();
    ASSERT_TRUE(h.SaveToFile(file));
    const std::string text = testsupport::ReadBytes(file);
    EXPECT_NE(text.find("COUNT=0"), std::string::npos) << text;
    EXPECT_NE(text.find("CycType=4"), std::string::npos);
    EXPECT_NE(text.find("NObjMod=0"), std::string::npos);
    // The word must be absent altogether, which rules out both event sections and keys that
    // contain it.
    EXPECT_EQ(text.find("Event"), std::string::npos);
}

TEST_F(CycleFiles, EventsAndTypeReadBack)
{
    h.CycleType = 7;
    h.Events.push_back({InSigns({SlotSun}, {1}), 2.5});
    h.Events.push_back({InSigns({SlotMoon}, {3, 4}), -1.0});
    const std::string file = (folder / "m.CYC").string();
    ASSERT_TRUE(h.SaveToFile(file));
    EXPECT_EQ(testsupport::ReadBytes(file).find("Orb_"), std::string::npos);
    TCir_History back(nullptr);
    // An event already in the model shows that loading replaces the list; appending would give 3
    // events instead of 2.
    back.Events.push_back({});
    ASSERT_TRUE(back.LoadFromFile(file));
    EXPECT_EQ(back.CycleType, 7);
    ASSERT_EQ(back.Events.size(), 2u);
    EXPECT_EQ(back.Events[0].Weight, 2.5);
    EXPECT_EQ(back.Events[1].Weight, -1.0);
    EXPECT_TRUE(back.Events[1].Definition.ZodiacPosition.P3 == h.Events[1].Definition.ZodiacPosition.P3);
    // Saving again replaces the file: fewer events leave no old section behind.
    back.Events.pop_back();
    ASSERT_TRUE(back.SaveToFile(file));
    // Sections count from 0, so [Event1] belonged to the second event, which was just removed.
    EXPECT_EQ(testsupport::ReadBytes(file).find("[Event1]"), std::string::npos);
    // A load that fails returns false and leaves the events as they were.
    EXPECT_FALSE(back.LoadFromFile((folder / "missing.CYC").string()));
    EXPECT_EQ(back.Events.size(), 1u);
}

// No [OPTIONS]: an empty model of type 1; an event without "WEIGHT" weighs 1.
TEST_F(CycleFiles, DefaultsOfAFileWithoutOptionsOrWeights)
{
    const std::string bare = (folder / "bare.CYC").string();
    testsupport::WriteBytes(bare, "[Other]\nA=1\n");
    // Type and events start away from the defaults, so that the reset by the load can be seen.
    h.CycleType = 5;
    h.Events.push_back({});
    ASSERT_TRUE(h.LoadFromFile(bare));
    EXPECT_EQ(h.CycleType, 1);
    EXPECT_TRUE(h.Events.empty());

    h.Events.push_back({InSigns({SlotSun}, {1}), 4.0});
    const std::string file = (folder / "w.CYC").string();
    ASSERT_TRUE(h.SaveToFile(file));
    std::string text = testsupport::ReadBytes(file);
    const auto at = text.find("WEIGHT=");
    ASSERT_NE(at, std::string::npos);
    // Removes the whole line with its line break: for "WEIGHT=4" that is 8 characters plus 1.
    text.erase(at, text.find('\n', at) - at + 1);
    testsupport::WriteBytes(file, text);
    ASSERT_TRUE(h.LoadFromFile(file));
    ASSERT_EQ(h.Events.size(), 1u);
    EXPECT_EQ(h.Events[0].Weight, 1.0);
}

TEST_F(CycleFiles, AHypothesisFileImportsItsEventsUpToTheFirstGap)
{
    TCir_History source(nullptr);
    // Each event gets its own sign, k + 1, so an imported event can be traced back to its section.
    for (int k = 0; k < 6; ++k)
        source.Events.push_back({InSigns({SlotSun}, {k + 1}), 3.0});
    const std::string file = (folder / "h.HYP").string();
    ASSERT_TRUE(source.SaveToFile(file));
    std::string text = testsupport::ReadBytes(file);
    const auto from = text.find("[Event4]"), to = text.find("[Event5]");
    ASSERT_NE(from, std::string::npos);
    // Cuts section 4 and keeps section 5, which leaves sections 0 to 3 before the gap.
    text.erase(from, to - from);
    testsupport::WriteBytes(file, text);
    std::vector<TCirEvent> events;
    events.push_back({});
    EXPECT_TRUE(ReadCycleEventsFromHypothesisFile(events, file));
    // The import appends, unlike LoadFromFile: one event was there already and four come from the
    // file.
    ASSERT_EQ(events.size(), 5u);
    // The imported events weigh 1 although the file gives them 3.
    for (std::size_t k = 1; k < 5; ++k)
        EXPECT_EQ(events[k].Weight, 1.0);
    // Index 4 is the file's section 3, whose sign is 4, so the import stopped at the gap.
    EXPECT_TRUE(events[4].Definition.ZodiacPosition.P3 == MakeByteSet({4}));
}

} // namespace
