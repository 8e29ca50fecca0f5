/*
 * Checks three event kinds: calendar conditions, planetary hours with lunar days, and the time
 * wave of a pair angle. Single rules are tested by filling one request by hand and evaluating it
 * on a fixture of four moments, with expected results in a table. The driver tests start from a
 * definition instead and look at the requests it expands to, the hits it files or the count it
 * returns. Mode 0 asks whether a state holds at the bar, mode 1 whether it begins there. The
 * week-long tests compare driver hits with starts worked out by separate astronomical searches.
 * The time-wave tests share one program-wide angle source, which has to be cleared after each
 * test.
 */
#include "astro/bodyvalues/body_values.hpp"
#include "astro/bodyvalues/rise_set.hpp"
#include "astro/search/time_searches.hpp"
#include "core/base/empty_value.hpp"
#include "core/lists/pair_lists.hpp"
#include "core/text/dms.hpp"
#include "core/time/date_time_place.hpp"
#include "core/time/julian_time.hpp"
#include "eventcalc/kinds/calendar_events.hpp"
#include "eventcalc/series/event_series.hpp"
#include "eventcalc/support/bar_fixture.hpp"
#include "events/evaluation/planetary_time_hook.hpp"
#include "kind_cases.hpp"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace {

using namespace qv;
using evaltest::BarBuilder;
using evaltest::FourMoments;
using kindtest::DefinitionOf;
using kindtest::Evaluate;

// Times are in Julian centuries, so a minute is a 1440th of OneDayT.
constexpr double kMinuteT = OneDayT / 1440;
// Serves both as a step across a minute border and as the tolerance for moments found by search.
constexpr double kSecondT = kMinuteT / 60;

// The hour is UT and may be fractional: local midnight at zone -5 is written as hour 5.
double At(int y, int mo, int d, double hour)
{
    return JulianCenturies1900(y, mo, d, hour);
}

// ---------------------------------------------------------------------------------------------------
// Kind 14

TCalendarItem CalendarRequest(int page, int field)
{
    // Zeroing the whole item matters, because the driver's requests and these hand-made ones leave
    // the fields of other pages at 0.
    TCalendarItem c{};
    // DAY1 selects the page, and each page reads its number from a field of its own. Pages 3 and 5
    // have no number; the caller sets the minute window of page 3 in DAY5 and DAY6.
    c.DAY1 = static_cast<std::uint8_t>(page);
    switch (page) {
    case 0:
        c.DAY2 = static_cast<std::uint8_t>(field);
        break;
    case 1:
        c.DAY3 = static_cast<std::uint8_t>(field);
        break;
    case 2:
        c.DAY4 = static_cast<std::uint8_t>(field);
        break;
    case 4:
        c.DAY7 = static_cast<std::uint8_t>(field);
        break;
    default:
        break;
    }
    return c;
}

// The zone is added to UT before the date is taken, so it can change the day, the month and the
// year. For example 2024-02-29 23:30 UT at +1 is 00:30 on March 1: day 1 and month 3 hold, day 29
// does not.
TEST(CalendarEvent, StateOnTheLocalDateAndTime)
{
    struct Case
    {
        int page, field, first, last; // field: weekday, day, month or digit; the minute window
        double T, zone;
        bool holds;
    } cases[] = {
        // 2024-01-04 is a Thursday: 23:00 UT is Friday 01:00 at +2, still Thursday at 0 or -5.
        {0, 5, 0, 0, At(2024, 1, 4, 23), 2, true},
        {0, 5, 0, 0, At(2024, 1, 4, 23), 0, false},
        {0, 4, 0, 0, At(2024, 1, 4, 23), -5, true},
        {0, 7, 0, 0, At(2024, 1, 7, 12), 0, true}, // Sunday is 7
        {1, 1, 0, 0, At(2024, 2, 29, 23.5), 1, true},
        {1, 29, 0, 0, At(2024, 2, 29, 23.5), 1, false},
        {2, 3, 0, 0, At(2024, 2, 29, 23.5), 1, true},
        // The window 0..59 holds from 00:00 to 00:59:59 local time.
        {3, 0, 0, 59, At(2024, 1, 4, 0), 0, true},
        {3, 0, 0, 59, At(2024, 1, 4, 0) + 3599 * kSecondT, 0, true},
        {3, 0, 0, 59, At(2024, 1, 4, 1) + kSecondT, 0, false},
        {3, 0, 0, 59, At(2024, 1, 3, 23.99), 0, false},
        {3, 0, 0, 59, At(2024, 1, 3, 22.5), 2, true},
        {3, 0, 600, 600, At(2024, 1, 3, 10) + 30 * kSecondT, 0, true},
        // Years by their last digit and leap years.
        {4, 8, 0, 0, At(1998, 6, 1, 12), 0, true},
        {4, 8, 0, 0, At(2008, 6, 1, 12), 0, true},
        {4, 8, 0, 0, At(2009, 6, 1, 12), 0, false},
        {4, 0, 0, 0, At(2000, 6, 1, 12), 0, true},
        {5, 0, 0, 0, At(2000, 6, 1, 12), 0, true},
        {5, 0, 0, 0, At(1900, 6, 1, 12), 0, false},
        {5, 0, 0, 0, At(2024, 6, 1, 12), 0, true},
        {5, 0, 0, 0, At(2023, 6, 1, 12), 0, false},
        {5, 0, 0, 0, At(2023, 12, 31, 23), 2, true}, // already 2024 locally
        {6, 0, 0, 0, At(2024, 6, 1, 12), 0, false},  // no such page
    };
    // The mode is not set, so these requests ask for the state at the bar. Whether or not the
    // condition holds, Value has to stay empty and both auxiliary values 0.
    for (const Case& c : cases) {
        FourMoments m;
        m.request.Kind = EventKind::Calendar;
        m.request.Calendar = CalendarRequest(c.page, c.field);
        m.request.Calendar.DAY5 = c.first;
        m.request.Calendar.DAY6 = c.last;
        m.barT = c.T;
        m.tzOffset = c.zone;
        const kindtest::Evaluated r = Evaluate(m);
        EXPECT_EQ(r.Holds, c.holds) << "page " << c.page << " field " << c.field << " T " << c.T;
        EXPECT_TRUE(IsEmptyValue(r.Output.Value));
        EXPECT_EQ(r.Aux1, 0);
        EXPECT_EQ(r.Aux2, 0);
    }
}

// The weekday page holds on the weekday of the moment's calendar date, on every day of the years
// 1..9999 and on days far before and after them (where the date's own weekday is worked out).
TEST(CalendarEvent, WeekdayIsTheDatesWeekdayOnEveryDay)
{
    // Passes only if the condition holds for the date's own weekday and fails for the following
    // one. The second half is needed because a condition that held on every weekday would satisfy
    // the first.
    auto check = [](double L) {
        int year, month, day;
        double hour, time;
        CalendarFromJulian(year, month, day, L, hour, time);
        const int weekday = WeekdayNumber(year, month, day);
        TCalendarItem c = CalendarRequest(0, weekday);
        if (!CalendarConditionHolds(c, L)) return false;
        // The next weekday within 1..7: 3 becomes 4, and 7 wraps to 1.
        c.DAY2 = static_cast<std::uint8_t>(weekday % 7 + 1);
        return !CalendarConditionHolds(c, L);
    };
    // Failures are counted rather than asserted one by one, and the long loop stops at ten, so a
    // broken rule does not run through some 3.65 million days.
    int wrong = 0;
    // Starting at 00:30 and ending at 23:30 leaves 23 hours of slack, so the rounding that builds
    // up from adding OneDayT millions of times cannot drop the last day.
    const double first = At(1, 1, 1, 0.5), last = At(9999, 12, 31, 23.5);
    for (double L = first; L <= last && wrong < 10; L += OneDayT)
        if (!check(L)) ++wrong;
    // These include the last second before year 1 and both sides of the calendar change of 1582,
    // where October 4 is followed directly by October 15.
    for (const double L : {At(1, 1, 1, 0) - kSecondT, At(-4800, 3, 1, 12), At(10000, 1, 1, 0),
                           At(25000, 6, 30, 23.99), At(1582, 10, 4, 23.99), At(1582, 10, 15, 0)})
        if (!check(L)) ++wrong;
    EXPECT_EQ(wrong, 0);
}

// The argument is in hours and the result is cut down to the whole minute: 59.999 seconds is still
// minute 0. Hour 24 gives 1439, so the result stays within 0..1439 even when rounding brings the
// hour up to the full day.
TEST(CalendarEvent, MinuteOfTheDay)
{
    EXPECT_EQ(CalendarMinuteOfDay(0), 0);
    EXPECT_EQ(CalendarMinuteOfDay(59.999 / 3600), 0);
    EXPECT_EQ(CalendarMinuteOfDay(59.999 / 60), 59);
    EXPECT_EQ(CalendarMinuteOfDay(1), 60);
    EXPECT_EQ(CalendarMinuteOfDay(std::nextafter(24.0, 0.0)), 1439);
    EXPECT_EQ(CalendarMinuteOfDay(24), 1439);
}

// Daily bars at 18:00 UT from 2024-01-20 on, zone -5: the first bar of each month is the first
// moment of the day 1, and its value the local midnight.
TEST(CalendarEvent, IngressOfTheFirstDayOfTheMonth)
{
    // Mode 1 asks for the beginning of the day, not for the day itself. The set holds one member,
    // so a bar can give at most one hit.
    TEventDef d = DefinitionOf(EventKind::Calendar, 1);
    d.Calendar.DAY1 = 1;
    d.Calendar.DAY3 = MakeByteSet({1});
    FourMoments m;
    m.tzOffset = -5;
    m.refineMoment = false; // the midnight is written all the same
    std::vector<double> hits;
    // The same list goes into every call and the hits add up in it, while SeriesResult is new for
    // each bar.
    TSingleEventsList found;
    // Eighty daily bars reach from January 20 to April 8 and so cross the first of February, March
    // and April.
    for (int day = 0; day < 80; ++day) {
        // 18:00 UT is 13:00 local, so the local midnight lies between the previous bar and this
        // one.
        m.barT = At(2024, 1, 20, 18) + day * OneDayT;
        SeriesResult r;
        const int n = EvaluateEventSeries(d, m.Context(), &found, r);
        EXPECT_EQ(r.Count, n); // 1.0 per hit
        if (n > 0) hits.push_back(m.barT);
    }
    ASSERT_EQ(hits.size(), 3u);
    ASSERT_EQ(found.Count(), 3);
    const int months[3] = {2, 3, 4};
    // The bar and the value differ by 13 hours: the hit is found at the 18:00 UT bar, but its
    // value is 05:00 UT, which is 00:00 at zone -5.
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(hits[k], At(2024, months[k], 1, 18), 1e-12);
        EXPECT_NEAR(found.Item(k).Value, At(2024, months[k], 1, 5), 1e-12); // local midnight at -5
    }
}

// A beginning holds when the condition is true at the bar and was not true one step earlier. Pages
// 3 to 5 are rejected in this mode even where their state has just begun.
TEST(CalendarEvent, IngressOnlyForWeekdaysDaysAndMonths)
{
    struct Case
    {
        int page, field;
        double T; // the bar after the change
        bool holds;
    } cases[] = {
        {0, 1, At(2024, 1, 8, 0.5), true},   // Monday
        {0, 1, At(2024, 1, 8, 23.5), false}, // the second bar of that Monday
        {2, 1, At(2024, 1, 1, 0.5), true},
        {3, 0, At(2024, 1, 4, 0.5), false}, // the window 0..59 begins, but pages 3..5 never hold
        {4, 4, At(2024, 1, 1, 0.5), false},
        {5, 0, At(2024, 1, 1, 0.5), false},
    };
    for (const Case& c : cases) {
        FourMoments m;
        m.request.Kind = EventKind::Calendar;
        m.request.Mode = 1;
        m.request.Calendar = CalendarRequest(c.page, c.field);
        // Gives the page 3 row its window 0..59, since DAY5 is already 0.
        m.request.Calendar.DAY6 = 59;
        m.barT = c.T;
        // With hourly bars the moment before 00:30 on Monday is 23:30 on Sunday, so the weekday
        // has changed. Before 23:30 on Monday it is 22:30 the same day, and nothing begins.
        m.barStepDays = 1.0 / 24;
        const kindtest::Evaluated r = Evaluate(m);
        EXPECT_EQ(r.Holds, c.holds) << "page " << c.page;
        if (c.holds) {
            // The expected value is the start of the bar's own date, so the hour is dropped: a bar
            // at 00:30 has to report 00:00.
            int y, mo, day;
            double h, time;
            CalendarFromJulian(y, mo, day, c.T, h, time);
            EXPECT_NEAR(r.Output.Value, At(y, mo, day, 0), 1e-12);
        } else {
            EXPECT_TRUE(IsEmptyValue(r.Output.Value));
        }
    }
}

TEST(CalendarEvent, DriverMakesOneRequestPerMember)
{
    struct Case
    {
        int page;
        std::vector<int> members;  // of the page's set
        std::vector<int> expected; // the requests' fields
    } cases[] = {
        {0, {0, 1, 5, 7, 8}, {1, 5, 7}},
        {1, {0, 1, 31, 32}, {1, 31}},
        {2, {3, 12, 13}, {3, 12}},
        {3, {}, {0}},
        {4, {0, 8, 10}, {0, 8}},
        {5, {}, {0}},
        {6, {1}, {}},
    };
    for (const Case& c : cases) {
        TEventDef d = DefinitionOf(EventKind::Calendar, 0);
        TCalendarParams& p = d.Calendar;
        p.DAY1 = static_cast<std::uint8_t>(c.page);
        // The minutes 480..539 are 08:00 to 08:59; page 3 has to carry them into its request
        // unchanged.
        p.DAY5 = 480;
        p.DAY6 = 539;
        TByteSet set;
        for (int member : c.members)
            set.set(static_cast<std::size_t>(member));
        (c.page == 0 ? p.DAY2 : c.page == 1 ? p.DAY3 : c.page == 2 ? p.DAY4 : p.DAY7) = set;
        const std::vector<TSimpleEvent> seen = kindtest::SubmittedRequests(d, FourMoments());
        ASSERT_EQ(seen.size(), c.expected.size()) << "page " << c.page;
        for (std::size_t k = 0; k < c.expected.size(); ++k) {
            const TCalendarItem& q = seen[k].Calendar;
            EXPECT_EQ(q.DAY1, c.page);
            // Pages 3 and 5 fall through to DAY7, where the expected 0 shows that the field was
            // left unset.
            const int field = c.page == 0 ? q.DAY2 : c.page == 1 ? q.DAY3 : c.page == 2 ? q.DAY4 : q.DAY7;
            EXPECT_EQ(field, c.expected[k]) << "page " << c.page;
            if (c.page == 3) {
                EXPECT_EQ(q.DAY5, 480);
                EXPECT_EQ(q.DAY6, 539);
            }
        }
    }
}

// ---------------------------------------------------------------------------------------------------
// Kind 32

struct HourCase
{
    // Mode 0 compares the ruler of the planetary hour and mode 1 the lunar day. Find mode 0 asks
    // for the state at the bar, 1 for a beginning within the step.
    int mode, findMode;
    int wanted;                 // ruler or lunar day
    int curNumber, nextNumber;  // B's and C's ruler or lunar day
    double curBegin, nextBegin; // in days after BarT (1e10 empty)
    bool holds;
};

// The state looks at the number recorded for the bar itself, a beginning at the number and start
// recorded for the next bar. That start has to lie at or after the bar and before the end of the
// window. With daily bars an hour starting 0.5 days on holds and one at 1.0 does not, while a
// lunar day starting 1.1 days on still holds because its window is wider.
TEST(PlanetaryHourEvent, StatesAndBeginnings)
{
    const double E = EmptyValue;
    const HourCase cases[] = {
        // Planetary hours with daily bars.
        {0, 0, 3, 3, 4, -0.1, 0.02, true},
        {0, 0, 4, 3, 4, -0.1, 0.02, false},
        {0, 0, 100, 100, 100, E, E, false}, // "not computed" is no ruler
        {0, 1, 4, 3, 4, -0.1, 0.5, true},
        {0, 1, 4, 3, 4, -0.1, 0.0, true},    // begins at the bar itself
        {0, 1, 4, 3, 4, -0.1, 1.0, false},   // one step after the bar is the next bar's
        {0, 1, 4, 3, 4, -0.1, -0.01, false}, // began before the bar
        {0, 1, 3, 3, 4, -0.1, 0.5, false},   // another ruler begins
        {0, 1, 4, 3, 4, E, 0.5, false},      // the bar's own beginning is empty
        {0, 1, 4, 3, 4, -0.1, E, false},
        // Lunar days: a window of 1.2 steps.
        {1, 0, 12, 12, 13, -0.3, 0.4, true},
        {1, 0, 13, 12, 13, -0.3, 0.4, false},
        {1, 1, 13, 12, 13, -0.3, 1.1, true},
        {1, 1, 13, 12, 13, -0.3, 1.25, false},
        {1, 1, 13, 12, 13, E, 0.4, false},
        {2, 0, 3, 3, 3, -0.1, 0.5, false}, // another mode
        {0, 2, 4, 3, 4, -0.1, 0.5, false}, // another find mode
    };
    const double T = At(2024, 3, 1, 0);
    for (const HourCase& c : cases) {
        FourMoments m;
        m.barT = T;
        m.request.Kind = EventKind::PlanetaryHour;
        m.request.Mode = static_cast<std::uint8_t>(c.findMode);
        TPlanetaryHourItem& p = m.request.PlanetaryHour;
        p.PL_HOURS2 = static_cast<std::uint8_t>(c.mode);
        // The empty marker has to pass through untouched: scaled by OneDayT and added to T it
        // would become an ordinary number and no longer read as empty.
        auto begin = [&](double days) { return IsEmptyValue(days) ? EmptyValue : T + days * OneDayT; };
        const auto cur = static_cast<std::uint8_t>(c.curNumber),
                   next = static_cast<std::uint8_t>(c.nextNumber);
        // The row with mode 2 also gets hour rulers, and its wanted ruler matches, so the mode
        // alone keeps it from holding.
        if (c.mode == 1) {
            p.PL_HOURS3 = static_cast<std::uint8_t>(c.wanted);
            m.bars[1] = BarBuilder(T).LunarDay(cur, begin(c.curBegin));
            m.bars[2] = BarBuilder(T + OneDayT).LunarDay(next, begin(c.nextBegin));
        } else {
            p.PL_HOURS1 = static_cast<std::uint8_t>(c.wanted);
            m.bars[1] = BarBuilder(T).HourRuler(cur, begin(c.curBegin));
            m.bars[2] = BarBuilder(T + OneDayT).HourRuler(next, begin(c.nextBegin));
        }
        const kindtest::Evaluated r = Evaluate(m);
        EXPECT_EQ(r.Holds, c.holds) << c.mode << " " << c.findMode << " " << c.wanted << " " << c.nextBegin;
        EXPECT_EQ(r.Aux1, c.holds ? 1.0L : 0.0L);
        // Compared exactly, because the value is the recorded start itself and not the result of a
        // new search. A state leaves Value empty.
        if (c.holds && c.findMode == 1)
            EXPECT_EQ(r.Output.Value, begin(c.nextBegin));
        else
            EXPECT_TRUE(IsEmptyValue(r.Output.Value));
    }
}

// Rulers run 0..9, so member 12 is dropped. In lunar-day mode the ruler set is ignored: one
// request is made, with ruler 0 and the wanted day.
TEST(PlanetaryHourEvent, DriverMakesOneRequestPerRulerOrOneForTheLunarDay)
{
    struct Case
    {
        int mode;
        std::vector<int> rulers;
        std::vector<int> expected; // PL_HOURS1 of the requests
    } cases[] = {
        {0, {0, 3, 9, 12}, {0, 3, 9}},
        {1, {0, 3}, {0}},
        {2, {0, 3}, {}},
    };
    for (const Case& c : cases) {
        TEventDef d = DefinitionOf(EventKind::PlanetaryHour, 1);
        d.PlanetaryHour.PL_HOURS2 = static_cast<std::uint8_t>(c.mode);
        d.PlanetaryHour.PL_HOURS3 = 17;
        for (int b : c.rulers)
            d.PlanetaryHour.PL_HOURS1.set(static_cast<std::size_t>(b));
        const std::vector<TSimpleEvent> seen = kindtest::SubmittedRequests(d, FourMoments());
        ASSERT_EQ(seen.size(), c.expected.size()) << c.mode;
        for (std::size_t k = 0; k < c.expected.size(); ++k) {
            const TPlanetaryHourItem& q = seen[k].PlanetaryHour;
            EXPECT_EQ(q.PL_HOURS1, c.expected[k]);
            EXPECT_EQ(q.PL_HOURS2, c.mode);
            // The day 17 is set in every definition but may reach the request only in lunar-day
            // mode.
            EXPECT_EQ(q.PL_HOURS3, c.mode == 1 ? 17 : 0);
        }
    }
}

// Ten-minute bars over seven days of January 2024 at New York, with the hour and lunar-day fields of
// the fixture: the ingress hits of every ruler are the hour starts of the day series, each found once.
class PlanetaryHourWeek : public ::testing::Test
{
protected:
    // A day has 144 ten-minute bars, so the week has 1008.
    static constexpr int kBars = 7 * 144;
    // Used only to turn a hit's UT moment into the local date; the bars themselves start at 05:00
    // UT, the local midnight.
    static constexpr double kZone = -5; // EST

    // The series is costly to compute, so it is built on first use and then shared by the tests of
    // this class. It is const, so no test can change it for another.
    static const evaltest::BarSeries& Series()
    {
        static const evaltest::BarSeries series(At(2024, 1, 5, 5), 10.0 / 1440, kBars, evaltest::Place{},
                                                evaltest::Ephemeris::OwnTheories);
        return series;
    }

    struct Hit
    {
        double value;
        int number;
    };

    // The hits of a definition over the bars, in bar order, with the request's number.
    static std::vector<Hit> Hits(const TEventDef& d, int (*NumberOf)(const TSimpleEvent&))
    {
        // The number is read through NumberOf because a ruler and a lunar day sit in different
        // fields of the request.
        std::vector<Hit> hits;
        for (const TSimpleEvent& e : kindtest::FiledHits(d, Series()))
            hits.push_back({e.Value, NumberOf(e)});
        return hits;
    }
};

TEST_F(PlanetaryHourWeek, HourIngressesAreTheHourStarts)
{
    TEventDef d = DefinitionOf(EventKind::PlanetaryHour, 1);
    d.PlanetaryHour.PL_HOURS1 = ByteSetRange(0, 9);
    const std::vector<Hit> hits =
        Hits(d, [](const TSimpleEvent& e) { return int(e.PlanetaryHour.PL_HOURS1); });

    const evaltest::BarSeries& s = Series();
    // Bars are counted from 1. The end is one step past the last bar, because that bar also
    // reports what begins within its own step.
    const double first = s.T(1), end = s.T(s.Count()) + s.StepDays() * OneDayT;
    TOrvuDoubleAndIntList list;
    PlanetaryHoursSeries(list, 24, s.At().Longitude, s.At().Latitude, first, end);
    // Each listed day is 24 hours from its sunrise.
    std::vector<Hit> starts;
    std::vector<bool> sunrise;
    for (int k = 0; k < list.Count(); ++k) {
        const TDoubleAndInt& h = list.GetItem(k);
        // The list can reach beyond the bars on both sides. The range includes its start and
        // excludes its end, like the step of a single bar, where a beginning exactly at the next
        // bar belongs to that bar.
        if (first <= h.Value && h.Value < end) {
            starts.push_back({h.Value, h.Int1});
            sunrise.push_back(k % 24 == 0);
        }
    }
    // Seven days of 24 planetary hours give about 168 starts; the lower bound keeps the comparison
    // from passing on a nearly empty list.
    ASSERT_GT(starts.size(), 160u);
    ASSERT_EQ(hits.size(), starts.size());
    int sundays = 0;
    // Hits and starts are compared position by position, which works because both are in time
    // order and equal in number. A start missed at one bar and another reported twice would shift
    // the pairs and show here.
    for (std::size_t k = 0; k < hits.size(); ++k) {
        EXPECT_NEAR(hits[k].value, starts[k].value, kSecondT) << k;
        EXPECT_EQ(hits[k].number, starts[k].number) << k;
        if (!sunrise[k]) continue;
        // The first hour of a day is its weekday's ruler: Sunday's the Sun's.
        int y, mo, day;
        double h, time;
        CalendarFromJulian(y, mo, day, hits[k].value + kZone * OneDayT / 24, h, time);
        // WeekdayNumber gives Sunday as 7, and the remainder turns it into 0, the first entry of
        // WeekdayRulers.
        const int weekday = WeekdayNumber(y, mo, day) % 7; // from Sunday = 0
        EXPECT_EQ(hits[k].number, WeekdayRulers[static_cast<std::size_t>(weekday)]) << k;
        if (weekday == 0) {
            ++sundays;
            EXPECT_EQ(hits[k].number, SlotSun);
        }
    }
    // The week from Friday January 5 contains one Sunday, January 7. The count proves that the
    // check on the Sun was really reached.
    EXPECT_EQ(sundays, 1);
}

TEST_F(PlanetaryHourWeek, LunarDayIngressesAreTheLunarDayStarts)
{
    std::vector<Hit> hits;
    // A definition asks for a single lunar day, so covering all of them takes thirty passes over
    // the same bars.
    for (int day = 1; day <= 30; ++day) {
        TEventDef d = DefinitionOf(EventKind::PlanetaryHour, 1);
        d.PlanetaryHour.PL_HOURS2 = 1;
        d.PlanetaryHour.PL_HOURS3 = static_cast<std::uint8_t>(day);
        for (const Hit& h : Hits(d, [](const TSimpleEvent& e) { return int(e.PlanetaryHour.PL_HOURS3); }))
            hits.push_back(h);
    }
    // The hits arrive grouped by lunar-day number; the checks below need them in order of time.
    std::sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) { return a.value < b.value; });
    // A lunar day lasts roughly a day, so a week holds about seven beginnings; the bounds leave
    // room at the edges and for a short one.
    ASSERT_GE(hits.size(), 6u);
    ASSERT_LE(hits.size(), 8u);
    const evaltest::BarSeries& s = Series();
    for (std::size_t k = 0; k < hits.size(); ++k) {
        // The lunar day holding a moment just after the hit begins there, with the hit's number.
        DateTimePlaceRecord at;
        at.latitude = DecimalToDms(s.At().Latitude);
        at.longitude = DecimalToDms(s.At().Longitude);
        // Asking one minute after the hit picks the lunar day that begins there rather than the
        // one that ends. The minute is well above the one-second tolerance, so a small error in
        // the hit cannot change which day is found.
        JCToLocalDateTime(at, hits[k].value + kMinuteT);
        const LunarDayResult day = LunarDays(at);
        EXPECT_EQ(day.Number, hits[k].number) << k;
        EXPECT_NEAR(day.Start, hits[k].value, kSecondT) << k;
        // Numbers rise by one from hit to hit with none left out. Day 1 is exempt because the
        // count starts again there, whatever number came before.
        if (k > 0 && hits[k].number != 1) {
            EXPECT_EQ(hits[k].number, hits[k - 1].number + 1) << k;
        }
    }
}

// ---------------------------------------------------------------------------------------------------
// Kind 33

class FixedPlanetaryTime : public PlanetaryTimeSource
{
public:
    // Returns the angle set by the test whatever is asked, and records the arguments so that the
    // test can check what the evaluation passed on.
    double PairAngle(int Body1, int Body2, double Longitude, double Latitude, double T,
                     int Kind) const override
    {
        seen = {Body1, Body2, Longitude, Latitude, T, Kind};
        return angle;
    }

    // The -1 defaults are no valid body or kind here, so a call that never happened cannot look
    // like one for body 0.
    struct Call
    {
        int body1 = -1, body2 = -1;
        double longitude = 0, latitude = 0, T = 0;
        int kind = -1;
    };
    double angle = 0;
    // Mutable because PairAngle is const and still has to record its call.
    mutable Call seen;
};

// Puts the planetary-time object back to none when the test ends.
struct PlanetaryTimeGuard
{
    // Only the pointer is registered, so the source has to outlive the guard. Declare the guard
    // after the source: it is then destroyed first and clears the pointer while the source still
    // exists.
    explicit PlanetaryTimeGuard(const PlanetaryTimeSource* source) { SetPlanetaryTimeSource(source); }
    ~PlanetaryTimeGuard() { SetPlanetaryTimeSource(nullptr); }
};

// The angle is multiplied by the scale in METR4 and then put through the function in METR11: 0
// sine, 1 cosine, 2 the angle within one turn, in radians. With METR5 set, the angle is reduced to
// one turn before scaling, which changes the result: 450 times 0.5 is 225, but reduced to 90 first
// it gives 45. For function 2, 100 times 4 is 400, which leaves 40 degrees.
TEST(TimeWaveEvent, WaveOfThePairAngle)
{
    struct Case
    {
        double angle, scale;
        int function, reduce; // METR11, METR5
        double expected;
    } cases[] = {
        {90, 2, 1, 0, -1},                         // cos 180
        {30, 1, 0, 0, 0.5},                        // sin 30
        {450, 0.5, 1, 0, -std::sqrt(0.5)},         // cos 225
        {450, 0.5, 1, 1, std::sqrt(0.5)},          // 450 reduced to 90 first: cos 45
        {-90, 1, 0, 1, -1},                        // sin 270
        {100, 4, 2, 0, 40 * 0.017453292519943295}, // the reduced angle in radians
    };
    FixedPlanetaryTime source;
    PlanetaryTimeGuard guard(&source);
    for (const Case& c : cases) {
        FourMoments m;
        m.request.Kind = EventKind::TimeWave;
        TTimeWaveParams& p = m.request.TimeWave;
        // METR1 has to arrive as the kind and METR2 and METR3 as the two bodies. The values all
        // differ, as do latitude and longitude, so swapped arguments would show.
        p.METR1 = 1;
        p.METR2 = 0;
        p.METR3 = 5;
        p.METR4 = c.scale;
        p.METR11 = static_cast<std::uint8_t>(c.function);
        p.METR5 = static_cast<std::uint8_t>(c.reduce);
        m.barT = 1.24;
        m.latitude = 40.7;
        m.longitude = -74;
        source.angle = c.angle;
        const kindtest::Evaluated r = Evaluate(m);
        ASSERT_TRUE(r.Holds) << c.angle;
        EXPECT_NEAR(static_cast<double>(r.Aux1), c.expected, 1e-12) << c.angle << " " << c.scale;
        EXPECT_EQ(source.seen.body1, 0);
        EXPECT_EQ(source.seen.body2, 5);
        EXPECT_EQ(source.seen.kind, 1);
        EXPECT_EQ(source.seen.longitude, -74);
        EXPECT_EQ(source.seen.latitude, 40.7);
        EXPECT_EQ(source.seen.T, 1.24);
    }
}

TEST(TimeWaveEvent, NoObjectOrNoAngleDoesNotHold)
{
    FourMoments m;
    m.request.Kind = EventKind::TimeWave;
    m.request.TimeWave.METR4 = 1;
    // This has to run before the guard registers a source.
    EXPECT_FALSE(Evaluate(m).Holds); // nothing loaded
    FixedPlanetaryTime source;
    PlanetaryTimeGuard guard(&source);
    source.angle = EmptyValue;
    EXPECT_FALSE(Evaluate(m).Holds);
    // The product 1e310 is beyond the range of a double, so no sine can be taken from it.
    source.angle = 1e300;
    m.request.TimeWave.METR4 = 1e10;
    EXPECT_FALSE(Evaluate(m).Holds); // the scaled angle is no number
    // An ordinary angle on the same request holds, so the failures above come from the values and
    // not from the setup.
    source.angle = 60;
    m.request.TimeWave.METR4 = 1;
    EXPECT_TRUE(Evaluate(m).Holds);
}

// The count adds up the wave's value, not 1 per hit: 90 times 2 is 180 degrees, whose cosine is
// -1. The call still returns one hit, and it works without a list to file into.
TEST(TimeWaveEvent, DriverCountsTheWave)
{
    FixedPlanetaryTime source;
    PlanetaryTimeGuard guard(&source);
    source.angle = 90;
    TEventDef d = DefinitionOf(EventKind::TimeWave, 0);
    d.TimeWave.METR4 = 2;
    d.TimeWave.METR11 = 1;
    FourMoments m;
    SeriesResult r;
    EXPECT_EQ(EvaluateEventSeries(d, m.Context(), nullptr, r), 1);
    EXPECT_NEAR(static_cast<double>(r.Count), -1, 1e-12);
}

} // namespace
