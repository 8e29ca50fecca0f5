// The day's aspects: the grid, the events of 2024-04-01 at New York against a bisection on the chart
// computation's positions, the flags and the alarm with a set present, the interpretations and the
// settings file.
#include "astro/chart/chart_compute.hpp"
#include "chartdata/dailyaspects/daily_aspects.hpp"
#include "core/aspects/aspects.hpp"
#include "core/base/empty_value.hpp"
#include "core/bodies/body_sets.hpp"
#include "core/geometry/angles.hpp"
#include "core/time/date_time_place.hpp"
#include "core/time/julian_time.hpp"
#include "support/program_folders.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <map>

namespace {

using namespace qv;

// Angles and clock times in these tests are packed as degrees or hours, then minutes and seconds:
// 40.4251 is 40 degrees 42' 51" and -73.59 is 73 degrees 59' west. The zone of -5 is fixed, with
// no summer time, so a local day begins at 5 h universal time; that is the 5 passed to
// JulianCenturies1900 for the midnights below.
const DailyPlace NewYork{-5, 40.4251, -73.59};

// Builds the natal chart for 15 March 1990, 17:30 local time. The second argument 0 makes
// ChartCompute work from the date fields, whereas Longitudes passes 1 and sets just T. The checks
// are EXPECT and not ASSERT because gtest's ASSERT macros need a function returning void.
TChartRecord NatalChart()
{
    TChartRecord c;
    c.Year = 1990;
    c.Month = 3;
    c.Day = 15;
    c.Time = 17.3;
    c.Zone = -5;
    c.Latitude = NewYork.Latitude;
    c.Longitude = NewYork.Longitude;
    SetChartBodyFlags(c, ByteSetRange(0, 9), TBodySet{});
    // Points at a real string from the start, since the check below streams it on failure and
    // streaming a null char pointer is undefined.
    const char* reason = "";
    EXPECT_TRUE(ChartInputValid(c, 0, &reason)) << reason;
    EXPECT_TRUE(ChartCompute(c, 0, ProgramChartComputeOptions()));
    return c;
}

// Gives the longitudes of bodies 0 to 9 at the moment T, in Julian centuries. The expected side of
// the day test rests on this, so its moments come straight from chart positions and not from the
// grid that ComputeDailyAspects uses.
std::array<double, 10> Longitudes(double T)
{
    TChartRecord c;
    SetChartBodyFlags(c, ByteSetRange(0, 9), TBodySet{});
    c.T = T;
    EXPECT_TRUE(ChartCompute(c, 1, ProgramChartComputeOptions()));
    std::array<double, 10> out{};
    for (int i = 0; i < 10; ++i)
        out[static_cast<std::size_t>(i)] = c.Lon[static_cast<std::size_t>(i)];
    return out;
}

// The exact moments (by bisection of the sign changes on a 6-minute scan) of f over [A, B].
std::vector<double> Roots(const std::function<double(double)>& f, double A, double B)
{
    // The scan brackets each sign change in one step and then halves the bracket. Two zeros inside
    // the same six minutes leave the sign as it was and go unnoticed.
    std::vector<double> roots;
    const double step = 6.0 / 1440 * OneDayT;
    double t = A, ft = f(t);
    while (t < B) {
        const double u = t + step, fu = f(u);
        // EmptyValue marks a moment without a usable value, so it is tested before the product is
        // trusted. The limit of 10 on both ends drops sign changes that come from a jump: going
        // from 179 to -179 gives a negative product, but there is no exact moment between them.
        if (ft != EmptyValue && fu != EmptyValue && ft * fu <= 0 && std::fabs(ft) < 10 &&
            std::fabs(fu) < 10) {
            double lo = t, hi = u, flo = ft;
            // Forty halvings cut the six-minute bracket by a factor of about 10^12, which is finer
            // than a double near T = 1.24 can resolve, so lo and hi end practically together.
            for (int k = 0; k < 40; ++k) {
                const double mid = (lo + hi) / 2, fm = f(mid);
                // A product of zero or less puts the root in the lower half, so hi moves.
                // Otherwise fm has the sign of flo and lo moves up together with its value; the
                // pair must stay in step or later sign tests would compare against the wrong
                // point.
                if (flo * fm <= 0) {
                    hi = mid;
                } else {
                    lo = mid;
                    flo = fm;
                }
            }
            // The last step may reach past B, because the loop tests its start alone, so a root
            // found beyond the end is dropped here.
            if (lo >= A && lo <= B) roots.push_back(lo);
        }
        // The value at the end of a step is reused as the start of the next, which saves one
        // evaluation of f per step; each evaluation computes one or two whole charts.
        t = u;
        ft = fu;
    }
    return roots;
}

TEST(DailyAspects, GridSizes)
{
    const TByteSet planets = ByteSetRange(0, 9);
    TByteSet withAsc = planets;
    // Adding entry 18 raises the one-day grid tenfold, from 60 to 600 points. Longer spans use 300
    // points a day: 5 x 300 = 1500 and 30 x 300 = 9000.
    withAsc.set(18);
    EXPECT_EQ(DailyGridSize(planets, 1), 60);
    EXPECT_EQ(DailyGridSize(withAsc, 1), 600);
    EXPECT_EQ(DailyGridSize(withAsc, 5), 1500);
    EXPECT_EQ(DailyGridSize(withAsc, 30), 9000);
    EXPECT_EQ(DailyGridSize(withAsc, 30) + 3, 9003); // the records, one before and two after
    const double T0 = JulianCenturies1900(2024, 4, 1, 5);
    // Grid points count from 1: point 1 is the start and point 60 the end of the day, so the
    // spacing is a 59th of a day, about 24.4 minutes. Point 0 lies one spacing before the start.
    // The tolerance of 1e-15 centuries is about three microseconds.
    EXPECT_DOUBLE_EQ(DailyGridMoment(T0, 1, 60, 1), T0);
    EXPECT_NEAR(DailyGridMoment(T0, 1, 60, 60), T0 + OneDayT, 1e-15);
    EXPECT_NEAR(DailyGridMoment(T0, 1, 60, 0), T0 - OneDayT / 59, 1e-15);
}

// Compares the listed events with independently found moments in both directions, so a lost event
// and an invented one both fail. The expected side covers bodies 0 to 9 and aspect rows 1 to 5;
// the default selections in DailyAspectsSettings have to agree with that.
TEST(DailyAspects, TheDayAtNewYorkAgainstABisection)
{
    const TChartRecord natal = NatalChart();
    DailyAspectsSettings s;
    // The expected side computes aspects and changes of direction but no ingresses, so both
    // ingress categories are switched off.
    s.Categories[DailySignIngress] = s.Categories[DailyHouseIngress] = false;
    std::vector<DailyEvent> events;
    ASSERT_TRUE(ComputeDailyAspects(s, 2024, 4, 1, NewYork, natal, TChartRecord{},
                                    ProgramChartComputeOptions(), events));
    const double T0 = JulianCenturies1900(2024, 4, 1, 5);
    // Must equal the grid size for one day without entry 18, as checked in GridSizes, because it
    // decides which grid point is the end of the day.
    const int N = 60;
    const double end = DailyGridMoment(T0, 1, N, N); // the list holds the day alone

    // The expected moments by category.
    std::multimap<std::string, double> expected;
    for (int a = 0; a < 10; ++a)
        for (int row = 1; row <= 5; ++row) {
            // Two moving bodies form one pair whichever is named first, so b starts after a. The
            // natal loop below runs through all ten for each a, including a body's aspects to its
            // own natal place.
            for (int b = a + 1; b < 10; ++b) {
                const auto f = [&](double T) {
                    const auto l = Longitudes(T);
                    return AspectOrbSigned(row, l[static_cast<std::size_t>(a)],
                                           l[static_cast<std::size_t>(b)]);
                };
                for (double r : Roots(f, T0, end))
                    expected.insert({"tt " + std::to_string(std::min(a, b)) + " " +
                                         std::to_string(std::max(a, b)) + " " + std::to_string(row),
                                     r});
            }
            for (int b = 0; b < 10; ++b) {
                const double natalLon = natal.Lon[static_cast<std::size_t>(b)];
                const auto f = [&](double T) {
                    return AspectOrbSigned(row, Longitudes(T)[static_cast<std::size_t>(a)], natalLon);
                };
                for (double r : Roots(f, T0, end))
                    expected.insert(
                        {"nt " + std::to_string(a) + " " + std::to_string(b) + " " + std::to_string(row), r});
            }
        }
    for (int a = 0; a < 10; ++a) {
        // Compares the positions 7.2 minutes before and after T. Their difference changes sign
        // where the body turns, which is the zero that Roots looks for.
        const auto f = [&](double T) {
            // The speed's sign by a central difference, so that the station is not shifted.
            return SignedAngleDifference(Longitudes(T - 0.005 * OneDayT)[static_cast<std::size_t>(a)],
                                         Longitudes(T + 0.005 * OneDayT)[static_cast<std::size_t>(a)]);
        };
        for (double r : Roots(f, T0, end))
            expected.insert({"dir " + std::to_string(a), r});
    }

    std::multimap<std::string, double> listed;
    for (const DailyEvent& e : events) {
        const TSimpleEvent& v = e.Event;
        // An event without a moment stops the test here, since the sentinel would otherwise fail
        // the comparisons below with a misleading time.
        ASSERT_NE(v.Value, EmptyValue) << e.Line;
        if (v.Kind == EventKind::Aspect) {
            const TAspectItem& a = v.Aspect;
            // A3 equal to 1 marks an aspect between two transiting bodies. A1 and A4 are then put
            // in ascending order, as the expected keys are. For a natal aspect the order carries
            // meaning, transiting body first, and is kept.
            if (a.A3 == 1)
                listed.insert({"tt " + std::to_string(std::min(a.A1, a.A4)) + " " +
                                   std::to_string(std::max(a.A1, a.A4)) + " " + std::to_string(a.A2),
                               v.Value});
            else
                listed.insert(
                    {"nt " + std::to_string(a.A1) + " " + std::to_string(a.A4) + " " + std::to_string(a.A2),
                     v.Value});
        } else if (v.Kind == EventKind::Motion) {
            listed.insert({"dir " + std::to_string(v.Motion.V1), v.Value});
        }
    }
    // Starting at 1 keeps an empty list from being indexed. Equal moments are allowed; the list
    // just must not go backwards.
    for (std::size_t i = 1; i < events.size(); ++i)
        EXPECT_LE(events[i - 1].Event.Value, events[i].Event.Value);
    const double twoMinutes = 2.0 / 1440 * OneDayT;
    // One key can occur more than once in a day, so an event matches when some listed moment under
    // its key lies within two minutes. Roots may also report a zero that falls exactly on a scan
    // point twice, which this kind of match tolerates.
    for (const auto& [key, t] : expected) {
        auto [from, to] = listed.equal_range(key);
        bool near = false;
        for (auto it = from; it != to; ++it)
            near = near || std::fabs(it->second - t) <= twoMinutes;
        EXPECT_TRUE(near) << "missing " << key << " at " << (t - T0) / OneDayT * 24 << " h";
    }
    for (const auto& [key, t] : listed) {
        auto [from, to] = expected.equal_range(key);
        bool near = false;
        for (auto it = from; it != to; ++it)
            near = near || std::fabs(it->second - t) <= twoMinutes;
        EXPECT_TRUE(near) << "extra " << key << " at " << (t - T0) / OneDayT * 24 << " h";
    }
    // With both maps empty the two loops above would pass without comparing anything, so more than
    // three expected events are required.
    EXPECT_GT(expected.size(), 3u);
}

// 30 and 31 January 2000 at New York: the grid of the 30th reaches past midnight, where two events of
// the 31st fall (00:13 and 00:16); each list holds the events of its own day alone, so the 31st's
// first minutes are listed once, on the 31st.
TEST(DailyAspects, AOneDayListHoldsOnlyTheEventsOfItsDay)
{
    const TChartRecord natal = NatalChart();
    const DailyAspectsSettings s;
    std::vector<DailyEvent> all;
    for (int day : {30, 31}) {
        std::vector<DailyEvent> events;
        ASSERT_TRUE(ComputeDailyAspects(s, 2000, 1, day, NewYork, natal, TChartRecord{},
                                        ProgramChartComputeOptions(), events));
        // The day is half open: an event exactly at midnight belongs to the day that begins then,
        // never to the one that ends.
        const double midnight = JulianCenturies1900(2000, 1, day, 5);
        for (const DailyEvent& e : events) {
            EXPECT_GE(e.Event.Value, midnight) << day << ": " << e.Line;
            EXPECT_LT(e.Event.Value, midnight + OneDayT) << day << ": " << e.Line;
        }
        all.insert(all.end(), events.begin(), events.end());
    }
    const double midnight = JulianCenturies1900(2000, 1, 31, 5);
    int justPast = 0;
    for (std::size_t i = 0; i < all.size(); ++i) {
        const double t = all[i].Event.Value;
        // Counts the events in the first half hour of the 31st, a 48th of a day, which takes in
        // both 00:13 and 00:16. A count of 1 would mean an event fell between the two lists, 3
        // that one was listed by both days.
        justPast += t >= midnight && t < midnight + OneDayT / 48 ? 1 : 0;
        // The same line may rightly recur at another time, so a pair counts as a duplicate just
        // when the moments are less than a minute apart as well.
        for (std::size_t j = i + 1; j < all.size(); ++j)
            EXPECT_FALSE(all[j].Line == all[i].Line && std::fabs(all[j].Event.Value - t) < OneDayT / 1440)
                << "listed twice: " << all[i].Line;
    }
    EXPECT_EQ(justPast, 2);
}

// Makes an event for the flag and alarm tests, in which the moment is all that varies from one to
// the next.
DailyEvent EventAt(double T)
{
    DailyEvent e;
    e.Event.Mode = 1;
    e.Event.Kind = EventKind::Aspect;
    e.Event.Value = T;
    return e;
}

TEST(DailyAspects, FlagsAndTheAlarmWithASetPresent)
{
    const double now = JulianCenturies1900(2024, 4, 1, 15);
    const double minute = OneDayT / 1440;
    // The four events lie 30 minutes back, at the present, and 5 and 60 minutes ahead. The flags
    // are addressed by position in this list, so index 2 means the event at +5 throughout.
    std::vector<DailyEvent> events{EventAt(now - 30 * minute), EventAt(now), EventAt(now + 5 * minute),
                                   EventAt(now + 60 * minute)};
    DailyFlags flags;
    ResetDailyFlags(events, now, flags);
    EXPECT_EQ(flags.Future, (std::vector<std::uint8_t>{0, 0, 1, 1})); // the present itself is not future
    EXPECT_FALSE(ToggleDailyAlarm(flags, 0));                         // a past event: nothing
    EXPECT_FALSE(ToggleDailyAlarm(flags, 1));
    EXPECT_EQ(flags.Alarm, (std::vector<std::uint8_t>{0, 0, 0, 0}));
    ASSERT_TRUE(ToggleDailyAlarm(flags, 2));
    ASSERT_TRUE(ToggleDailyAlarm(flags, 3));

    // Armed 5 minutes ahead with a lead of 5: present + lead is not later than the moment yet.
    EXPECT_FALSE(CheckDailyAlarm(events, now, 5, flags));
    // The present has moved on 0.6 seconds: 0.01 + 5 = 5.01 minutes is now later than the event at
    // 5, so the alarm goes off. Event 3, also armed, is still almost an hour away.
    const auto alarm = CheckDailyAlarm(events, now + 0.01 * minute, 5, flags);
    ASSERT_TRUE(alarm);
    EXPECT_EQ(alarm->Index, 2);
    EXPECT_EQ(alarm->Text, "Event will be in 5 minutes !");
    EXPECT_EQ(flags.Alarm[2], 0); // disarmed: it warns once
    EXPECT_FALSE(CheckDailyAlarm(events, now + 0.02 * minute, 5, flags));

    // Events that pass lose their future flag.
    bool changed = false;
    // At +10 minutes event 2 has passed and loses its future flag, while event 3 is 50 minutes off
    // and gives no warning. The change is therefore reported through the last argument although no
    // alarm comes back.
    EXPECT_FALSE(CheckDailyAlarm(events, now + 10 * minute, 5, flags, &changed));
    EXPECT_TRUE(changed);
    EXPECT_EQ(flags.Future, (std::vector<std::uint8_t>{0, 0, 0, 1}));

    // A list of 70,000 events keeps a flag for every one.
    std::vector<DailyEvent> many(70000, EventAt(now + minute));
    // Resetting with a longer list resizes both flag vectors and drops what was armed before. The
    // size of 70,000 lies beyond the 65,535 that a 16-bit index can reach.
    ResetDailyFlags(many, now, flags);
    ASSERT_EQ(flags.Future.size(), 70000u);
    EXPECT_TRUE(ToggleDailyAlarm(flags, 69999));
    EXPECT_EQ(flags.Alarm[69999], 1);
}

TEST(DailyAspects, ThePresentComesFromTheUniversalClock)
{
    // The computer's local clock plays no part: the present is universal time whatever its zone.
    const double before = DailyPresent();
    // The clock is a replaceable function shared by the whole program, so a replacement stays in
    // force until it is taken out again. Setting it to nullptr below brings the real clock back,
    // which has to happen before other tests ask for the present.
    DailyPresentClock() = [] { return 1.5; };
    EXPECT_EQ(DailyPresent(), 1.5);
    DailyPresentClock() = nullptr;
    // The real clock has moved on a little since the first reading; up to 60 seconds are allowed.
    EXPECT_NEAR(DailyPresent(), before, 60 * OneDayT / 86400);
    EXPECT_GT(before, JulianCenturies1900(2024, 1, 1, 0));
}

TEST(DailyAspects, ABreakKeepsThePreviousListAndNoCategoryListsNothing)
{
    const TChartRecord natal = NatalChart();
    std::vector<DailyEvent> events{EventAt(1.0)};
    DailyAspectsSettings s;
    int calls = 0;
    // The callback says yes nine times and no on the tenth call, which breaks the computation off.
    // The function then returns false and the event put in the list beforehand must still be
    // there.
    EXPECT_FALSE(ComputeDailyAspects(s, 2024, 4, 1, NewYork, natal, TChartRecord{},
                                     ProgramChartComputeOptions(), events,
                                     [&](int) { return ++calls < 10; }));
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].Event.Value, 1.0);
    for (bool& c : s.Categories)
        c = false;
    // Having nothing to compute counts as success, so here the old event is replaced by an empty
    // list, unlike after a break.
    ASSERT_TRUE(ComputeDailyAspects(s, 2024, 4, 1, NewYork, natal, TChartRecord{},
                                    ProgramChartComputeOptions(), events));
    EXPECT_TRUE(events.empty());
}

TEST(DailyAspects, InterpretationsAndTheSettingsFile)
{
    testsupport::ScratchFolder dir;
    // The numbers in the file are its own codes: Sun 1, Moon 2 and Pluto 10, then 1 for aspect row
    // 1 and 2 for row 5. The repeated key shows that the first text wins, and the last line that a
    // missing closing quote is accepted.
    testsupport::WriteBytes(dir / "Daytr.lst",
                            "; comments\r\n1 10 2 'text'\r\n1 10 2 'second'\r\n2 1 1 'Moon on Sun\r\n");
    const TMemoInfo texts((dir / "Daytr.lst").string());
    std::string text;
    ASSERT_TRUE(texts.FindText(SlotSun, 5, text, SlotPluto)); // the Sun opposite natal Pluto
    EXPECT_EQ(text, "text");
    ASSERT_TRUE(texts.FindText(SlotMoon, 1, text, SlotSun));
    EXPECT_EQ(text, "Moon on Sun");
    EXPECT_FALSE(texts.FindText(SlotChiron, 1, text, SlotSun)); // Chiron has no code
    EXPECT_FALSE(texts.FindText(SlotSun, 6, text, SlotSun));    // nor has row 6
    EXPECT_TRUE(TMemoInfo((dir / "missing.lst").string()).Lines.empty());

    TSimpleEvent e;
    e.Kind = EventKind::Aspect;
    e.Aspect.A0 = 1;
    e.Aspect.A1 = SlotSun;
    e.Aspect.A2 = 5;
    e.Aspect.A3 = 0;
    e.Aspect.A4 = SlotPluto;
    // The interpretation is the text found with one blank in front, or an empty string when there
    // is none.
    EXPECT_EQ(DailyInterpretation(texts, e), " text");
    e.Aspect.A1 = SlotChiron;
    EXPECT_EQ(DailyInterpretation(texts, e), "");
    e.Aspect.A1 = SlotSun;
    e.Aspect.A3 = 1; // transit/transit: none
    EXPECT_EQ(DailyInterpretation(texts, e), "");

    // The values differ from the defaults where it matters, such as 7 days against 1, so a reader
    // that left its target untouched would be noticed.
    DailyAspectsSettings s;
    s.Natal = MakeByteSet({0, 1, 18});
    s.Transit = MakeByteSet({2, 3});
    s.Aspects = MakeByteSet({1, 22});
    s.Categories[1] = false;
    s.Categories[4] = false;
    s.Days = 7;
    const std::string ini = (dir / "DayAspects.ini").string();
    WriteDailySettings(ini, s);
    DailyAspectsSettings back;
    ReadDailySettings(ini, back);
    EXPECT_EQ(back.Natal, s.Natal);
    EXPECT_EQ(back.Transit, s.Transit);
    EXPECT_EQ(back.Aspects, s.Aspects);
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(back.Categories[k], s.Categories[k]) << k;
    EXPECT_EQ(back.Days, 7);
    DailyAspectsSettings defaults;
    // A missing settings file is no error: the settings keep their defaults.
    ReadDailySettings((dir / "none.ini").string(), defaults);
    EXPECT_EQ(defaults.Days, 1);
}

} // namespace
