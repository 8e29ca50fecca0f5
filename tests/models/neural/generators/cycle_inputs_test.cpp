/*
 * Checks the events that the natural cycle and wavelet generators append to a TEvList, and the
 * period series the wavelets are built from. A test fills a settings record, calls a generator,
 * and compares the returned count and chosen items with worked values. Items are picked by index,
 * so the order in which the groups, periods and phases are appended is fixed here as well as their
 * number. The generators add to the list they are given, which is why a new count starts from a
 * new list.
 */
#include "events/definition/default_event_defs.hpp"
#include "events/definition/event_def.hpp"
#include "events/models/ev_list.hpp"
#include "models/neural/generators/cycle_inputs.hpp"

#include <gtest/gtest.h>

namespace {

using qv::TEvList;

TEST(NaturalCycleInputs, SectorsDaysAndMinutes)
{
    qv::TNaturalCyclesSettings s; // "Annual" at "15 days" alone
    TEvList annual;
    EXPECT_EQ(qv::AppendNaturalCycleInputs(s, annual), 24);
    ASSERT_EQ(annual.Count(), 24);
    for (int i = 0; i < 24; ++i) {
        const qv::TEventDef& d = annual.Item(i).Event;
        EXPECT_EQ(d._T, qv::EventKind::Angle);
        EXPECT_EQ(d._COF, 100);
        EXPECT_EQ(d.Angle.AN1, 1);
        EXPECT_EQ(d.Angle.AN2, qv::MakeByteSet({0}));
        EXPECT_EQ(d.Angle.AN3, 1);
        EXPECT_EQ(d.Angle.AN4, qv::MakeByteSet({0}));
        // AN5 runs 0, 15, ... 345 in steps of the constant AN6: 24 * 15 = 360, so the events go
        // once round the circle.
        EXPECT_EQ(d.Angle.AN5, 15.0 * i);
        EXPECT_EQ(d.Angle.AN6, 15.0);
        EXPECT_EQ(d.Angle.AN61, 0);
        EXPECT_EQ(d.Angle.AN7, 0);
    }
    EXPECT_EQ(annual.Item(0).Weight, 1.0);
    EXPECT_EQ(annual.Item(0).Orb, 1e10);

    struct Case
    {
        const char* what;
        qv::TNaturalCyclesSettings s;
        int count;
    };
    // Annual is on by default and would add its 24 events to the counts below, so the cases start
    // from a record with it off.
    qv::TNaturalCyclesSettings none;
    none.Annual = false;
    // Changes a copy of none and returns it, so no case sees the settings of another.
    auto with = [&](auto Change) {
        qv::TNaturalCyclesSettings t = none;
        Change(t);
        return t;
    };
    // The circle gives 360 / 720 = 0.5 degrees a sector for "12 hours", and 6 and 24 degrees for
    // the two Moon cases. A day of 1440 minutes gives 144, 48 or 72 windows of 10, 30 or 20
    // minutes, which come on top of the 24 hours. With HourOfDayEnabled left off, the ticked hours
    // and minutes append nothing.
    const Case cases[] = {
        {"12 hours", with([](auto& t) { t.Annual = true, t.AnnualAccuracy = 0; }), 720},
        {"days of month", with([](auto& t) { t.DaysOfMonth = true; }), 31},
        {"days of week", with([](auto& t) { t.DaysOfWeek = true; }), 7},
        {"hours and 10 minutes, intraday",
         with([](auto& t) { t.HourOfDay = t.HourOfDayEnabled = t.Min10 = true; }), 24 + 144},
        {"hours on daily data", with([](auto& t) { t.HourOfDay = t.Min10 = true; }), 0},
        {"30 and 20 minutes",
         with([](auto& t) { t.HourOfDay = t.HourOfDayEnabled = t.Min30 = t.Min20 = true; }), 24 + 48 + 72},
        {"Moon at 12 hours", with([](auto& t) { t.MoonPhases = true; }), 60},
        {"Moon at 2 days", with([](auto& t) { t.MoonPhases = true, t.MoonAccuracy = 2; }), 15},
    };
    for (const Case& c : cases) {
        TEvList list;
        EXPECT_EQ(qv::AppendNaturalCycleInputs(c.s, list), c.count) << c.what;
        EXPECT_EQ(list.Count(), c.count) << c.what;
    }

    // The calendar events from the kind's template, and the minutes of the last window.
    TEvList all;
    // The groups follow each other whatever the order of these assignments: days of the month at
    // items 0 to 30, weekdays at 31 to 37, hours at 38 to 61, ten minutes at 62 to 205, the Moon
    // from 206.
    qv::TNaturalCyclesSettings t = with([](auto& u) {
        u.DaysOfMonth = u.DaysOfWeek = u.HourOfDay = u.HourOfDayEnabled = u.Min10 = u.MoonPhases = true;
    });
    qv::AppendNaturalCycleInputs(t, all);
    ASSERT_EQ(all.Count(), 31 + 7 + 24 + 144 + 60);
    // Fields an event does not use must keep the template's values: DAY2 in a day of the month,
    // DAY3 in a weekday. Only _C is cleared.
    qv::TEventDef expected = qv::DefaultEventDefs()[qv::EventKind::Calendar];
    expected._C = 0;
    const qv::TEventDef& day = all.Item(30).Event;
    EXPECT_EQ(day._T, qv::EventKind::Calendar);
    EXPECT_EQ(day._C, 0u);
    EXPECT_EQ(day.Calendar.DAY1, 1);
    EXPECT_EQ(day.Calendar.DAY3, qv::MakeByteSet({31}));
    EXPECT_EQ(day.Calendar.DAY2, expected.Calendar.DAY2);
    const qv::TEventDef& week = all.Item(31).Event;
    EXPECT_EQ(week.Calendar.DAY1, 0);
    EXPECT_EQ(week.Calendar.DAY2, qv::MakeByteSet({1}));
    EXPECT_EQ(week.Calendar.DAY3, expected.Calendar.DAY3);
    // DAY5 and DAY6 are the first and last minute, both included: the first hour is 0 to 59, and
    // the last ten-minute window starts at 143 * 10 = 1430 and ends at 1439.
    const qv::TEventDef& firstHour = all.Item(38).Event;
    EXPECT_EQ(firstHour.Calendar.DAY1, 3);
    EXPECT_EQ(firstHour.Calendar.DAY5, 0);
    EXPECT_EQ(firstHour.Calendar.DAY6, 59);
    const qv::TEventDef& last = all.Item(38 + 24 + 143).Event;
    EXPECT_EQ(last.Calendar.DAY5, 1430);
    EXPECT_EQ(last.Calendar.DAY6, 1439);
    // The second Moon sector starts at 360 / 60 = 6.
    const qv::TEventDef& moon = all.Item(38 + 24 + 144 + 1).Event;
    EXPECT_EQ(moon.Angle.AN4, qv::MakeByteSet({1}));
    EXPECT_EQ(moon.Angle.AN5, 6.0);
    EXPECT_EQ(moon.Angle.AN6, 6.0);
}

TEST(WaveletInputs, PeriodsOfTheThreeScales)
{
    using S = qv::TWaveletScale;
    // Logarithm keeps the ratio constant, here the fourth root of 160 / 10, which is 2; EvenPeriod
    // keeps the difference constant, (160 - 10) / 4 = 37.5.
    EXPECT_EQ(qv::WaveletPeriods(5, 10, 160, S::Logarithm), (std::vector<double>{10, 20, 40, 80, 160}));
    EXPECT_EQ(qv::WaveletPeriods(5, 10, 160, S::EvenPeriod), (std::vector<double>{10, 47.5, 85, 122.5, 160}));
    // Here 1 / period moves in equal steps, (1 / 10 - 1 / 160) / 4 = 0.0234375, so the second
    // period is 1 / 0.0765625 = 13.06.
    const std::vector<double> f = qv::WaveletPeriods(5, 10, 160, S::EvenFrequency);
    ASSERT_EQ(f.size(), 5u);
    EXPECT_EQ(f[0], 10);
    EXPECT_NEAR(f[1], 13.0612244898, 1e-9);
    EXPECT_NEAR(f[2], 18.8235294118, 1e-9);
    EXPECT_NEAR(f[3], 33.6842105263, 1e-9);
    EXPECT_NEAR(f[4], 160, 1e-12);
    // A range downwards runs the periods downwards.
    EXPECT_EQ(qv::WaveletPeriods(5, 160, 10, S::EvenPeriod), (std::vector<double>{160, 122.5, 85, 47.5, 10}));
}

TEST(WaveletInputs, ClassicalAndAdvancedEvents)
{
    qv::TWaveletSettings s;
    s.N = 5;
    s.Min = 10;
    s.Max = 160;
    s.Classical = true;
    s.Step = 120;
    s.WaveletKind = 1;
    s.Units = 1; // bars: negative periods
    TEvList list;
    // Five periods with 360 / 120 = 3 phases each. Items 3 to 5 belong to the second period, 20 on
    // the logarithmic scale, which the settings have by default.
    EXPECT_EQ(qv::AppendEvenWavelets(s, list), 15);
    const double phases[] = {0, 120, 240};
    for (int i = 0; i < 3; ++i) {
        const qv::TEventDef& d = list.Item(3 + i).Event;
        EXPECT_EQ(d._T, qv::EventKind::Wavelet);
        EXPECT_EQ(d._COF, 100);
        EXPECT_EQ(d.Wavelet.INTERACT_1, -20.0);
        EXPECT_EQ(d.Wavelet.INTERACT_2, phases[i]);
        EXPECT_EQ(d.Wavelet.INTERACT_3, 120.0);
        EXPECT_EQ(d.Wavelet.INTERACT_4, 1);
    }
    s.Step = 5;
    TEvList fine;
    EXPECT_EQ(qv::AppendWaveletPeriod(s, 30, fine), 72);

    // Without Classical a period gives two events, at 0 and 90, whatever Step is; items 8 and 9
    // are those of the last period, 160.
    s.Classical = false;
    s.WaveForm = 2;
    s.Borders = 1;
    s.Memory = 12;
    TEvList advanced;
    EXPECT_EQ(qv::AppendEvenWavelets(s, advanced), 10);
    for (int i = 0; i < 2; ++i) {
        const qv::TEventDef& d = advanced.Item(8 + i).Event;
        EXPECT_EQ(d._T, qv::EventKind::CycleTerm);
        EXPECT_EQ(d.CycleTerm.W_1, 2);
        EXPECT_EQ(d.CycleTerm.W_2, 1);
        EXPECT_EQ(d.CycleTerm.W_3, 160.0); // the absolute value
        EXPECT_EQ(d.CycleTerm.W_4, i == 0 ? 0.0 : 90.0);
        EXPECT_EQ(d.CycleTerm.W_5, 12.0);
        EXPECT_EQ(d.CycleTerm.W_6, 1);
    }
}

TEST(WaveletInputs, CommitteePeriodsAndOvertones)
{
    qv::TWaveletSettings s;
    s.Overtones = 3;
    s.MinPeriod = 10;
    // Overtones divide the period by 1, 2 and 3. A result equal to MinPeriod stays, so 10 is kept
    // at a limit of 10 and dropped at 11.
    EXPECT_EQ(qv::CommitteeWaveletPeriods(s, {30}, 1.0), (std::vector<double>{30, 15, 10}));
    s.MinPeriod = 11;
    EXPECT_EQ(qv::CommitteeWaveletPeriods(s, {30}, 1.0), (std::vector<double>{30, 15}));
    // The factor 2 acts like a limit of 2 * 11 = 22: 15 and 20 drop out, and the 30 that comes
    // from both periods is listed twice.
    EXPECT_EQ(qv::CommitteeWaveletPeriods(s, {30, 60}, 2.0), (std::vector<double>{30, 60, 30}));
    // The units are passed on, the periods not negated.
    s.Units = 1;
    s.Classical = true;
    TEvList list;
    // 30 and 15 pass the limit of 11, with three phases each, so item 3 is the first of period 15.
    EXPECT_EQ(qv::AppendCommitteeWavelets(s, {30}, 1.0, list), 2 * 3);
    EXPECT_EQ(list.Item(0).Event.Wavelet.INTERACT_1, 30.0);
    EXPECT_EQ(list.Item(3).Event.Wavelet.INTERACT_1, 15.0);
}

} // namespace
