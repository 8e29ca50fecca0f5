/*
 * Checks the calculations of the golden mean tool without opening a window: the retracement table,
 * the calculator's lines, moves of the visible bar range, swing ratios and the filters that pick
 * price points by the sky. Most tests build their own table, view or history, so they do not
 * depend on order; the exception is the table behind Retracement(), which lives as long as the
 * process and is cleared after use. The price-point tests combine a synthetic history from
 * DailyBars with a function giving a body's longitude at a moment, either computed from the
 * ephemeris or made up.
 */
#include "astro/bodyvalues/body_values.hpp"
#include "core/base/empty_value.hpp"
#include "core/settings/bar_count.hpp"
#include "core/time/julian_time.hpp"
#include "models/similarity/goldenmean/golden_mean.hpp"
#include "prices/series/single_time_set.hpp"
#include "prices/series/time_set.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <memory>

namespace {

using namespace qv;

// Builds a loaded history without a file. Bar i, counted from 0, stands i x StepDays days after
// the given date, and its first four values are all 100 + i; the others stay EmptyValue. A
// StepDays of 7 makes weekly bars. The time bounds are calculated last, once the bars are in.
std::unique_ptr<TTime_Set> DailyBars(int Year, int Month, int Day, int Count, double StepDays = 1)
{
    auto h = std::make_unique<TTime_Set>(std::max<int>(BarCapacity, 1), StepDays * OneDayJC);
    h->OwnTimeZone.Periods.clear();
    const double t0 = JulianCenturies1900(Year, Month, Day, 0);
    for (int i = 0; i < Count; ++i) {
        auto* b = h->NewBar();
        b->Time = t0 + i * StepDays * OneDayJC;
        b->Values.fill(EmptyValue);
        for (int s = 0; s < 4; ++s)
            b->Values[static_cast<std::size_t>(s)] = 100 + i;
    }
    h->Loaded = 1;
    h->CalcTimeBounds();
    return h;
}

// The closure owns the query context through a shared_ptr, so the context outlives this call, and
// copies of the closure use the same one.
TBodyLongitude SwissLongitude()
{
    ChartComputeOptions o;
    o.Chart.Use_Swiss_Ephem_Status = 2;
    auto context = std::make_shared<BodyQueryContext>(o);
    return [context](int Body, double T) { return BodyValueAt(*context, Body, 0, 40.7, -74.0, T); };
}

TEST(RetracementTable, FixedSlotsNamedByTheirRatiosAndUserSlotsFree)
{
    const TRetracement t = DefaultRetracement();
    EXPECT_EQ(t[0].Name, "0.618");
    EXPECT_EQ(t[2].Name, "1.27");
    EXPECT_EQ(t[10].Name, "2");
    EXPECT_EQ(t[13].Name, "-0.25");
    EXPECT_EQ(t[16].Name, "0");
    EXPECT_EQ(t[17].Name, "1");
    // An empty name is what marks a user slot as free; its ratio rests at 1.
    for (int i = FixedRetracementSlots; i < RetracementSlotCount; ++i) {
        EXPECT_TRUE(t[static_cast<std::size_t>(i)].Name.empty());
        EXPECT_EQ(t[static_cast<std::size_t>(i)].Ratio, 1);
    }
}

// Slots 0 to 17 are fixed, so the first addition lands in 18. Names are cut to 21 characters, and
// freeing a fixed slot is refused without changing it.
TEST(RetracementTable, AddFreeAndClearTouchOnlyTheUserSlots)
{
    TRetracement t = DefaultRetracement();
    EXPECT_EQ(AddRetracement(t, "a very long proportion name indeed", 0.3), 18);
    EXPECT_EQ(t[18].Name, "a very long proportio");
    EXPECT_EQ(AddRetracement(t, RetracementProportionName("", 0.3), 0.3), 19);
    EXPECT_EQ(t[19].Name, " 0.3000");
    EXPECT_FALSE(FreeRetracement(t, 17));
    EXPECT_EQ(t[17].Name, "1");
    EXPECT_TRUE(FreeRetracement(t, 18));
    // Slot 19 is still taken here: the search returns the lowest gap, not the slot after the last
    // one used.
    EXPECT_EQ(FirstFreeRetracementSlot(t), 18);
    ClearUserRetracements(t);
    EXPECT_EQ(t[19].Name, "");
    EXPECT_EQ(t[0].Name, "0.618");
    // Fills each user slot, so that the next addition finds none and must answer -1.
    for (int i = FixedRetracementSlots; i < RetracementSlotCount; ++i)
        ASSERT_GE(AddRetracement(t, "x", 2), 0);
    EXPECT_EQ(AddRetracement(t, "full", 2), -1);
}

TEST(RetracementTable, TheProgramTableIsSharedForTheRun)
{
    TRetracement& t = Retracement();
    const int slot = AddRetracement(t, "mine", 0.333);
    ASSERT_GE(slot, FixedRetracementSlots);
    EXPECT_EQ(Retracement()[static_cast<std::size_t>(slot)].Name, "mine");
    // The table outlasts this test, so the added entry is removed for tests that run later in the
    // same process.
    ClearUserRetracements(t);
}

// A line is the bottom plus ratio x (top - bottom): 100 + 0.618 x 100 = 161.8, and ratio 0 gives
// the bottom itself. Only ticked slots give lines, in slot order.
TEST(Calculator, RetracementPricesBetweenTopAndBottom)
{
    std::array<bool, RetracementSlotCount> ticked{};
    ticked[0] = ticked[16] = true;
    const auto lines = CalculatorLines(DefaultRetracement(), ticked, 200, 100);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "0.618 :    161.8000");
    EXPECT_EQ(lines[1], "0 :    100.0000");
}

TEST(Navigation, StepsRoundHalfToEvenAndTheFiveBarRule)
{
    struct Case
    {
        TBarView From;
        TViewStep Step;
        int Count;
        bool Applied;
        TBarView To;
    };
    // The step is 0.06 of the distance between the ends, rounded: 1..10 gives 0.54, so 1, and
    // zooming in yields 2..9. Zooming out and shifting move by at least one bar even where that
    // rounds to 0, as 1..5 shows. A result whose ends are less than 5 apart is refused and the
    // view stays as it was.
    const Case cases[] = {
        {{1, 10}, TViewStep::ZoomIn, 100, true, {2, 9}},
        {{1, 5}, TViewStep::ZoomOut, 100, true, {1, 6}},
        {{1, 7}, TViewStep::ZoomIn, 100, true, {1, 7}},    // step 0.36 -> 0: unchanged, still 6 apart
        {{1, 6}, TViewStep::Earlier, 100, false, {1, 6}},  // 0..5 clamps to 1..5
        {{10, 60}, TViewStep::Later, 100, true, {13, 63}}, // step 3
        {{10, 60}, TViewStep::Later, 61, true, {13, 61}},
        {{20, 45}, TViewStep::ZoomIn, 100, true, {22, 43}}, // 0.06 x 25 = 1.5 -> 2
        {{4, 9}, TViewStep::Whole, 3, false, {4, 9}},
    };
    for (const Case& c : cases) {
        TBarView v = c.From;
        EXPECT_EQ(NavigateView(v, c.Step, c.Count), c.Applied) << c.From.First << ".." << c.From.Last;
        EXPECT_EQ(v.First, c.To.First);
        EXPECT_EQ(v.Last, c.To.Last);
    }
}

TEST(Navigation, ZoomBandTakesTheBarsUnderItsEnds)
{
    TBarView v{1, 101};
    // The band is given right end first and must still work. Bars 1..101 over pixels 0..100 make
    // one bar per pixel, so pixel 10 is bar 11 and pixel 60 is bar 61.
    EXPECT_TRUE(ZoomBandView(v, 60, 10, 0, 100, 101));
    EXPECT_EQ(v.First, 11);
    EXPECT_EQ(v.Last, 61);
    TBarView w{1, 101};
    // Pixels 50 and 51 are only one bar apart, so the zoom is refused and the view kept.
    EXPECT_FALSE(ZoomBandView(w, 50, 51, 0, 100, 101));
    EXPECT_EQ(w.First, 1);
    EXPECT_DOUBLE_EQ(ViewMoment(1, 11, 5, 6), 5);
    EXPECT_DOUBLE_EQ(ViewMoment(11, 11, 5, 6), 6);
}

TEST(Swing, RatiosOfAZeroSpanReadZeroAndLevelsLieOnTheEnds)
{
    // Both ends are 30, so a plain division would be by zero; the ratio is defined as 0 instead.
    EXPECT_EQ(SwingRatio(50, 30, 30), 0);
    EXPECT_DOUBLE_EQ(SwingRatio(40, 30, 50), 0.5);
    EXPECT_EQ(SwingLevel(30, 30, 1.618), 30);
    EXPECT_DOUBLE_EQ(SwingLevel(100, 200, 0), 100);
    EXPECT_DOUBLE_EQ(SwingLevel(100, 200, 1), 200);
    EXPECT_GT(SwingLevel(100, 200, 1.618), 200);
    // The area spans x 10..110 and y 0..100 for moments 2..4 and prices 50..150. Moment 3 is
    // halfway, 10 + 50 = 60; prices grow upward, so the highest, 150, is at y 0.
    TChartMapping m{{10, 0, 110, 100}, 2, 4, 50, 150};
    EXPECT_EQ(m.XOfMoment(3), 60);
    EXPECT_EQ(m.YOfPrice(150), 0);
    EXPECT_DOUBLE_EQ(m.MomentOfX(110), 4);
    EXPECT_DOUBLE_EQ(m.PriceOfY(50), 100);
}

TEST(PricePoints, OneBarGivesOnlyTheAllPointsEntry)
{
    // A new moon does fall on this day, yet a single bar has no following bar to show the change.
    auto h = DailyBars(2024, 1, 11, 1);
    const auto lon = SwissLongitude();
    EXPECT_EQ(FilterPricePoints(*h, TPricePointFilter::AllPoints, lon).size(), 1u);
    for (auto f : {TPricePointFilter::NewMoon, TPricePointFilter::QuarterOfMoon,
                   TPricePointFilter::MercuryChange, TPricePointFilter::SaturnChange})
        EXPECT_TRUE(FilterPricePoints(*h, f, lon).empty());
}

TEST(PricePoints, NewMoonMarksTheBarBeforeTheConjunction)
{
    auto h = DailyBars(2023, 12, 20, 40);
    const auto points = FilterPricePoints(*h, TPricePointFilter::NewMoon, SwissLongitude());
    ASSERT_EQ(points.size(), 1u); // the full moon of 2023-12-27 and 2024-01-25 stay out
    // The conjunction comes around midday on 11 January, between that day's bar and the next, and
    // the earlier bar is marked. The tolerance of 1e-9 century is about three seconds.
    EXPECT_NEAR(h->Bar(points[0].Bar)->Time, JulianCenturies1900(2024, 1, 11, 0), 1e-9);
    EXPECT_EQ(points[0].Text, "New Moon: " + PricePointDateText(*h, h->Bar(points[0].Bar)->Time));
}

TEST(PricePoints, QuartersOnDailyBarsAndNoneOnWeeklyBars)
{
    const auto lon = SwissLongitude();
    auto daily = DailyBars(2024, 1, 1, 31);
    const auto points = FilterPricePoints(*daily, TPricePointFilter::QuarterOfMoon, lon);
    ASSERT_EQ(points.size(), 4u); // 01-04 last quarter, 01-11 new, 01-18 first quarter, 01-25 full
    EXPECT_NE(points[0].Text.find(" : 3-Quarter"), std::string::npos);
    EXPECT_NE(points[1].Text.find(" : New Moon"), std::string::npos);
    EXPECT_NE(points[2].Text.find(" : 2-Quarter"), std::string::npos);
    EXPECT_NE(points[3].Text.find(" : Full Moon"), std::string::npos);
    // A quarter of the moon lasts about 7.4 days, close to the 7-day step, and at this spacing the
    // filter gives no points at all.
    auto weekly = DailyBars(2024, 1, 1, 30, 7);
    EXPECT_TRUE(FilterPricePoints(*weekly, TPricePointFilter::QuarterOfMoon, lon).empty());
}

TEST(PricePoints, MercuryTurnsRetrogradeOnTheFirstOfApril2024)
{
    // The bars run from 20 March to 8 April, which leaves out Mercury's return to direct motion
    // later in April; hence exactly one point.
    auto h = DailyBars(2024, 3, 20, 20);
    const auto points = FilterPricePoints(*h, TPricePointFilter::MercuryChange, SwissLongitude());
    ASSERT_EQ(points.size(), 1u);
    const double t = h->Bar(points[0].Bar)->Time;
    EXPECT_NEAR(t, JulianCenturies1900(2024, 4, 1, 0), 1e-9);
    EXPECT_EQ(points[0].Text, "Mercury->R: " + PricePointDateText(*h, t));
}

// 1500 bars do not divide evenly by 7. A change that falls between two parts must be neither lost
// nor reported twice, so the lists are compared entry by entry with those of a single part.
TEST(PricePoints, TheSamePointsInAnyNumberOfParts)
{
    auto h = DailyBars(2020, 1, 1, 1500);
    ChartComputeOptions o;
    o.Chart.Use_Swiss_Ephem_Status = 2;
    // Each call makes a new context, unlike copies of one longitude function, which would share
    // theirs.
    const TBodyLongitudeMaker make = [o]() -> TBodyLongitude {
        auto context = std::make_shared<BodyQueryContext>(o);
        return [context](int Body, double T) { return BodyValueAt(*context, Body, 0, 40.7, -74.0, T); };
    };
    for (auto f : {TPricePointFilter::NewMoon, TPricePointFilter::QuarterOfMoon,
                   TPricePointFilter::MercuryChange, TPricePointFilter::MarsChange}) {
        const auto one = FilterPricePoints(*h, f, make, 1);
        const auto many = FilterPricePoints(*h, f, make, 7);
        // Two empty lists would also be equal and prove nothing.
        ASSERT_FALSE(one.empty());
        ASSERT_EQ(one.size(), many.size());
        for (std::size_t i = 0; i < one.size(); ++i) {
            EXPECT_EQ(one[i].Bar, many[i].Bar);
            EXPECT_EQ(one[i].Text, many[i].Text);
        }
    }
}

TEST(PricePoints, AStationExactlyOnABarGivesNoPointOnEitherSide)
{
    auto h = DailyBars(2024, 1, 1, 5);
    const double t0 = h->Bar(1)->Time;
    // Index 2, which is Bar(3), has speed 0 between forward and backward motion. Neither the step
    // from 1 to 0 nor that from 0 to -1 may count as a turn.
    const double speeds[] = {1, 1, 0, -1, -1};
    // The body's own daily motion: speed(bar i) is speeds[i], read over the 0.1-day step.
    const TBodyLongitude lon = [&](int, double T) {
        const double d = (T - t0) / OneDayJC;
        // The small addition keeps a bar's own moment from rounding down into the day before, such
        // as 1.9999999 read as 1.
        const int i = static_cast<int>(std::floor(d + 1e-6));
        // At the bar the speed is left out and 0.1 day later it is added, so the difference of the
        // two readings is the speed: for i = 1, 101 and then 102. The min keeps moments after the
        // last bar inside the array.
        return 100.0 + i + (d - i > 0.05 ? speeds[std::min(i, 4)] : 0.0);
    };
    EXPECT_TRUE(FilterPricePoints(*h, TPricePointFilter::VenusChange, lon).empty());
}

} // namespace
