/*
 * Tests which moments count as non-trading under a TTradeTime record and the yearly holiday table,
 * and how both are turned into text and read back. The record's Kind selects the rule: 0 for
 * end-of-day data, 1 for daily hours, 2 for one weekly period. The record and holidays of the
 * program are global state that the text functions read or write, so the fixture guards both and
 * starts each case without holidays.
 */
#include "core/time/julian_time.hpp"
#include "core/time/trade_time.hpp"
#include "support/program_folders.hpp"
#include "support/setting_guard.hpp"

#include <gtest/gtest.h>

namespace {

using testsupport::ReadBytes;
using testsupport::ScratchFolder;
using testsupport::WriteBytes;

// Puts the program-wide record and holidays back after each case.
class TradeTime : public ::testing::Test
{
protected:
    testsupport::SettingGuard<qv::TTradeTime> record_{qv::ProgramTradeTime};
    testsupport::SettingGuard<qv::THolidayTable> holidays_{qv::HolidayTable};

    // The guards are members, so they are constructed before this empties the table.
    void SetUp() override { qv::HolidaysFromText(""); }
};

struct Moment
{
    // The hour is a decimal fraction, so 9.4 means 9:24.
    int year, month, day;
    double hour;
};

// Passes the same moment as calendar fields and as Julian centuries, so that the two cannot
// disagree.
bool NonTrading(const qv::TTradeTime* r, Moment m, bool checkHours = true, bool weekendsAsTrading = false)
{
    return qv::IsNonTradingTime(r, m.year, m.month, m.day, m.hour,
                                qv::JulianCenturies1900(m.year, m.month, m.day, m.hour), checkHours,
                                weekendsAsTrading);
}

// 3 to 9 March 2004: Wednesday to Tuesday.
constexpr Moment Wednesday{2004, 3, 3, 3}, Friday{2004, 3, 5, 16}, Saturday{2004, 3, 6, 12},
    Monday{2004, 3, 8, 12};

TEST_F(TradeTime, DailyEndOfDayData)
{
    qv::TTradeTime r; // kind 0, weekends closed
    EXPECT_TRUE(NonTrading(&r, Saturday));
    EXPECT_FALSE(NonTrading(&r, Saturday, true, true)); // weekends as trading (weekly bars)
    EXPECT_FALSE(NonTrading(&r, Monday));
    EXPECT_TRUE(NonTrading(nullptr, Saturday)); // no record: the default one
    r.NoWeekends = 0;
    // With NoWeekends at 0 Saturday trades without the caller's flag.
    EXPECT_FALSE(NonTrading(&r, Saturday));
    // 25 December is closed in every year, whatever the weekday and the flags.
    qv::HolidaysFromText("12;25@");
    for (int year : {1999, 2004, 2030})
        EXPECT_TRUE(NonTrading(&r, {year, 12, 25, 12}, false, true)) << year;
    EXPECT_FALSE(NonTrading(&r, {2004, 12, 24, 12}));
}

TEST_F(TradeTime, DailyIntradayPeriods)
{
    qv::TTradeTime r;
    r.Kind = 1;
    struct Case
    {
        double open2, close2, hour;
        bool nonTrading;
    };
    // Both ends of a period trade: 9.5 and 16 are inside, one minute past 16 is outside. With a
    // second period of 18 to 20, hour 17 falls in the gap between the two.
    const Case cases[] = {
        {0, 0, 9.5, false},  {0, 0, 16, false},  {0, 0, 16 + 1 / 60.0, true}, {0, 0, 9.4, true},
        {18, 20, 19, false}, {18, 20, 17, true}, {18, 0, 19, true}, // a second period needs both hours
    };
    for (const auto& c : cases) {
        r.Open2Hour = c.open2;
        r.Close2Hour = c.close2;
        EXPECT_EQ(NonTrading(&r, {2004, 3, 8, c.hour}), c.nonTrading) << c.open2 << " " << c.hour;
    }
    EXPECT_FALSE(NonTrading(&r, {2004, 3, 8, 3}, false)); // hours unchecked
    // Weekends stay closed even with the weekends-as-trading flag, and so do holidays.
    EXPECT_TRUE(NonTrading(&r, {2004, 3, 6, 10}, true, true));
    // Hour 19 now lies inside the second period, so only the holiday can close it.
    r.Open2Hour = 18;
    r.Close2Hour = 20;
    qv::HolidaysFromText("3;8@");
    EXPECT_TRUE(NonTrading(&r, {2004, 3, 8, 19}));
    // A period over midnight.
    qv::HolidaysFromText("");
    r = {};
    r.Kind = 1;
    // An opening hour later than the closing hour wraps round midnight: 23 and 4 trade, 12 does
    // not.
    r.OpenHour = 18;
    r.CloseHour = 5;
    EXPECT_FALSE(NonTrading(&r, {2004, 3, 8, 23}));
    EXPECT_FALSE(NonTrading(&r, {2004, 3, 8, 4}));
    EXPECT_TRUE(NonTrading(&r, {2004, 3, 8, 12}));
}

TEST_F(TradeTime, WeeklyPeriod)
{
    // Days count from Sunday as 1, so the default open day 2 is Monday and close day 6 is Friday.
    // The closed arc runs from Friday 16:00 over the weekend to Monday 9:30.
    qv::TTradeTime r; // Monday 9.5 to Friday 16.0
    r.Kind = 2;
    EXPECT_FALSE(NonTrading(&r, Wednesday));
    EXPECT_TRUE(NonTrading(&r, Saturday));
    EXPECT_TRUE(NonTrading(&r, Friday)); // the ends of the closed arc belong to it
    EXPECT_FALSE(NonTrading(&r, {2004, 3, 5, 15.9}));
    EXPECT_TRUE(NonTrading(&r, {2004, 3, 8, 9}));
    // Without the hours the closed arc runs from Saturday 0 h to Monday 0 h.
    EXPECT_FALSE(NonTrading(&r, {2004, 3, 5, 23}, false));
    EXPECT_TRUE(NonTrading(&r, {2004, 3, 7, 12}, false));
    EXPECT_FALSE(NonTrading(&r, {2004, 3, 8, 1}, false));
    qv::HolidaysFromText("3;3@");
    EXPECT_TRUE(NonTrading(&r, Wednesday));
}

TEST_F(TradeTime, WeekdaysOfAnySizeFromATextCountModuloSeven)
{
    // The days of a text are any integers; the week is a circle, so they stand for the day they
    // reach modulo 7 (-2147483648 is a Thursday, 2147483647 a Sunday).
    struct Case
    {
        const char* text;
        int openDay, closeDay;
    };
    // 2^3 leaves 1 modulo 7, so 2^31 leaves 2. Hence -2^31 is equivalent to -2, which is day 5,
    // and 2^31 - 1 is day 1.
    for (const Case c : {Case{"2;1;9.5;16;-2147483648;9.5;6;16;0;0", 5, 6},
                         Case{"2;1;9.5;16;2;9.5;2147483647;16;0;0", 2, 1}}) {
        qv::TTradeTime read;
        qv::TradeTimeFromText(read, c.text);
        qv::TTradeTime same;
        same.Kind = 2;
        same.WeekOpenDay = c.openDay;
        same.WeekCloseDay = c.closeDay;
        // These seven dates cover each weekday once.
        for (int day = 3; day <= 9; ++day)
            for (double hour = 0; hour < 24; hour += 5)
                for (bool checkHours : {true, false})
                    EXPECT_EQ(NonTrading(&read, {2004, 3, day, hour}, checkHours),
                              NonTrading(&same, {2004, 3, day, hour}, checkHours))
                        << c.text << " on " << day << " at " << hour;
    }
}

TEST_F(TradeTime, DatesThatCannotBeEncodedTrade)
{
    // The default record closes weekends and 30 February is marked as a holiday, yet a date that
    // does not exist or lies outside the years handled is reported as trading.
    const qv::TTradeTime r;
    qv::HolidaysFromText("2;30@");
    for (Moment m : {Moment{2004, 2, 30, 12}, Moment{0, 3, 6, 12}, Moment{-44, 3, 6, 12},
                     Moment{10000, 1, 1, 12}, Moment{2004, 13, 1, 12}})
        EXPECT_FALSE(NonTrading(&r, m)) << m.year << "-" << m.month << "-" << m.day;
}

TEST_F(TradeTime, Texts)
{
    qv::TTradeTime r;
    // The second argument picks the form: 0 the full description, 1 the short name, 2 an empty
    // text.
    EXPECT_EQ(qv::TradeTimeText(r, 0), " Daily(EOD),Weekly,Monthly,Yearly(no weekends)");
    EXPECT_EQ(qv::TradeTimeText(r, 1), "EOD");
    EXPECT_EQ(qv::TradeTimeText(r, 2), "");
    r.NoWeekends = 0;
    EXPECT_EQ(qv::TradeTimeText(r, 0), " Daily(EOD),Weekly,Monthly,Yearly");
    r.Kind = 1;
    EXPECT_EQ(qv::TradeTimeText(r, 0), "Daily Intraday (Open 9:30  Close 16:00)");
    EXPECT_EQ(qv::TradeTimeText(r, 1), "Daily Intraday");
    r.Kind = 2;
    r.WeekCloseDay = 7;
    // The fraction becomes minutes: 0.75 of an hour is 45, giving 1:45 with no leading zero on the
    // hour.
    r.WeekCloseHour = 1.75;
    EXPECT_EQ(qv::TradeTimeText(r, 0), "Weekly Intraday (Open Monday 9:30  Close Saturnday 1:45)");
    EXPECT_EQ(qv::TradeTimeText(r, 1), "Weekly Intraday");
    EXPECT_EQ(qv::TimeOfDayText(0), "0:00");
}

TEST_F(TradeTime, OneLineForm)
{
    qv::TTradeTime r;
    r.Kind = 1;
    r.OpenHour = 8.25;
    r.Open2Hour = 18;
    r.Close2Hour = 20.5;
    r.WeekOpenDay = 1;
    const std::string text = qv::TradeTimeToText(r);
    EXPECT_EQ(text, "1;1;8.25;16.0;1;9.5;6;16.0;18.0;20.5");
    qv::TTradeTime back;
    // A kind unlike the text's shows that reading replaces it.
    back.Kind = 2;
    qv::TradeTimeFromText(back, text);
    EXPECT_EQ(qv::TradeTimeToText(back), text);

    // Missing or unreadable fields come from the program-wide record, NoWeekends from true.
    qv::ProgramTradeTime.Kind = 2;
    qv::ProgramTradeTime.NoWeekends = 0;
    qv::ProgramTradeTime.OpenHour = 7;
    // The target's old opening hour 8.25 does not survive: the fallback is the program-wide 7, not
    // what the target held before.
    qv::TradeTimeFromText(back, "");
    EXPECT_EQ(qv::TradeTimeToText(back), "2;1;7.0;16.0;2;9.5;6;16.0;0.0;0.0");
    // A comma serves as decimal sign, so "8,5" reads as 8.5. The unreadable kind and the empty
    // closing hour fall back, and 3 lands in the fifth field, the weekly open day.
    qv::TradeTimeFromText(back, "x;0;8,5;;3");
    EXPECT_EQ(qv::TradeTimeToText(back), "2;0;8.5;16.0;3;9.5;6;16.0;0.0;0.0");
    qv::TradeTimeFromText(back, "0;2");
    EXPECT_EQ(back.NoWeekends, 1); // outside the format: any non-zero value closes weekends
    qv::TradeTimeFromText(back, "0;x");
    EXPECT_EQ(back.NoWeekends, 1);

    ScratchFolder folder;
    const std::string file = (folder / "trade.tt").string();
    qv::SaveTradeTimeToFile(r, file);
    EXPECT_EQ(ReadBytes(file), text + "\r\n");
    qv::TTradeTime loaded;
    qv::LoadTradeTimeFromFile(loaded, file);
    EXPECT_TRUE(qv::TradeTimeEquals(loaded, r));
    // A missing file leaves the record alone. Reading an empty text would have given kind 2 and
    // opening hour 7 here.
    qv::LoadTradeTimeFromFile(loaded, (folder / "missing.tt").string());
    EXPECT_EQ(qv::TradeTimeToText(loaded), text);
}

TEST_F(TradeTime, EqualityComparesTheFieldsOfTheKind)
{
    qv::TTradeTime a, b;
    b.OpenHour = 10; // unused by kind 0
    EXPECT_TRUE(qv::TradeTimeEquals(a, b));
    b.NoWeekends = 0;
    EXPECT_FALSE(qv::TradeTimeEquals(a, b));
    a.Kind = b.Kind = 1;
    EXPECT_FALSE(qv::TradeTimeEquals(a, b));
    b.OpenHour = a.OpenHour;
    // NoWeekends still differs here, so kind 1 does not compare it.
    EXPECT_TRUE(qv::TradeTimeEquals(a, b));
    a.Kind = b.Kind = 2;
    b.WeekCloseDay = 7;
    EXPECT_FALSE(qv::TradeTimeEquals(a, b));
    b.Kind = 0;
    EXPECT_FALSE(qv::TradeTimeEquals(a, b));
    qv::TradeTimeAssign(b, a);
    EXPECT_TRUE(qv::TradeTimeEquals(a, b));
}

TEST_F(TradeTime, HolidayText)
{
    // Month 13 and the stray "x" are dropped, but 30 February stays, because a day up to 31 is
    // kept without regard to the month's length.
    qv::HolidaysFromText("2;30@13;1@x");
    EXPECT_EQ(qv::HolidaysToText(), "2;30@");
    // A comma may separate month and day. Entries lacking either number, month 0 and day 32 are
    // dropped, and the output follows the calendar rather than the input order.
    qv::HolidaysFromText("12,25@1;1@;5@7;@0;3@2;32@");
    EXPECT_EQ(qv::HolidaysToText(), "1;1@12;25@");
    // Every day marked: all 372 marks are written (far beyond 255 characters) and read back.
    for (auto& month : qv::HolidayTable)
        month.fill(1);
    const std::string all = qv::HolidaysToText();
    // The days of one month take 9 + 2 * 22 = 53 digits and its separators 62 characters, 1380
    // over the year; the month numbers add 9 * 31 + 3 * 31 * 2 = 465.
    EXPECT_EQ(all.size(), 1845u);
    EXPECT_EQ(all.substr(all.size() - 7), "@12;31@");
    // Emptied first, so that the marks set above cannot pass for marks read back.
    qv::HolidaysFromText("");
    EXPECT_EQ(qv::HolidaysToText(), "");
    qv::HolidaysFromText(all);
    EXPECT_EQ(qv::HolidaysToText(), all);
}

} // namespace
