// The "Trade Days (Hours)" window's values without the window: the record to and from the fields,
// what each kind shows, and the holiday memo's lines.
#include "pricefiles/entry/trade_days.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The mark for 1 January is set beforehand so that a read which merely added marks would be
// noticed: an empty list of lines would then leave a count of 1 instead of 0.
qv::THolidayTable Marked(const std::vector<std::string>& Lines)
{
    qv::THolidayTable t{};
    t[0][0] = 1; // a mark that every read clears
    qv::HolidaysFromLines(t, Lines);
    return t;
}

// Adding up the flags gives the number of marked days because a mark is stored as 1.
int MarkCount(const qv::THolidayTable& t)
{
    int n = 0;
    for (const auto& month : t)
        for (auto flag : month)
            n += flag;
    return n;
}

TEST(HolidayLines, EachLineMarksItsMonthAndDay)
{
    struct Case
    {
        const char* line;
        int month, day; // 0: nothing marked
    };
    // Semicolon and comma both separate, spaces around the numbers are allowed, and a third number
    // is ignored. The day is checked against 31 whatever the month, so 30 February is marked while
    // day 32 is not. A line with a missing, unreadable or out-of-range part marks nothing.
    for (const Case c :
         {Case{"2;30", 2, 30}, Case{"2,30", 2, 30}, Case{"12;25;7", 12, 25}, Case{"1;31", 1, 31},
          Case{" 3 ; 4", 3, 4}, Case{"13;1", 0, 0}, Case{"2;32", 0, 0}, Case{"0;5", 0, 0}, Case{"x;5", 0, 0},
          Case{"5", 0, 0}, Case{"5;x", 0, 0}, Case{"", 0, 0}}) {
        const qv::THolidayTable t = Marked({c.line});
        EXPECT_EQ(MarkCount(t), c.month != 0 ? 1 : 0) << c.line;
        if (c.month != 0) {
            // The table counts months and days from 0, so "12;25" is found at [11][24].
            EXPECT_EQ(t[c.month - 1][c.day - 1], 1) << c.line;
        }
    }
    EXPECT_EQ(MarkCount(Marked({})), 0) << "an empty memo clears every holiday";
}

TEST(HolidayLines, ListMarkedDaysMonthByMonth)
{
    // The lines are given out of order. They come back in table order, by number and not as text,
    // so "12;25" follows "7;4".
    const qv::THolidayTable t = Marked({"12;25", "7;4", "1;1", "2;30", "7;3"});
    const std::vector<std::string> lines = qv::HolidayLines(t);
    EXPECT_EQ(lines, (std::vector<std::string>{"1;1", "2;30", "7;3", "7;4", "12;25"}));
    EXPECT_EQ(Marked(lines), t) << "the lines read back to the same table";
}

TEST(TradeDaysFields, RecordShownAndConfirmedComesBackEqual)
{
    // The hours are whole or end in .25, .5 or .75, which binary fractions hold exactly, so the
    // comparisons below can ask for equality. The two weekdays are the ends of the list.
    qv::TTradeTime r;
    r.Kind = 1;
    r.NoWeekends = 0;
    r.OpenHour = 8.25;
    r.CloseHour = 12;
    r.Open2Hour = 13.5;
    r.Close2Hour = 17.75;
    r.WeekOpenDay = 1;
    r.WeekOpenHour = 18;
    r.WeekCloseDay = 7;
    r.WeekCloseHour = 6.5;
    qv::TTradeDaysFields f = qv::TradeDaysFieldsFromRecord(r);
    EXPECT_EQ(f.KindIndex, 1);
    // The check mark is worked out from the times of the second session, here 13.5 and 17.75.
    EXPECT_TRUE(f.SecondSession);
    EXPECT_EQ(f.WeekOpenDayIndex, 0) << "Sunday is the first item";
    // The record counts weekdays from 1 to 7 and the list from 0 to 6, so day 7 is item 6.
    EXPECT_EQ(f.WeekCloseDayIndex, 6);
    qv::TTradeTime back;
    qv::TradeDaysFieldsToRecord(f, back);
    EXPECT_EQ(back.Kind, r.Kind);
    EXPECT_EQ(back.NoWeekends, r.NoWeekends);
    EXPECT_EQ(back.OpenHour, r.OpenHour);
    EXPECT_EQ(back.CloseHour, r.CloseHour);
    EXPECT_EQ(back.Open2Hour, r.Open2Hour);
    EXPECT_EQ(back.Close2Hour, r.Close2Hour);
    EXPECT_EQ(back.WeekOpenDay, r.WeekOpenDay);
    EXPECT_EQ(back.WeekOpenHour, r.WeekOpenHour);
    EXPECT_EQ(back.WeekCloseDay, r.WeekCloseDay);
    EXPECT_EQ(back.WeekCloseHour, r.WeekCloseHour);
}

TEST(TradeDaysFields, SecondSessionFollowsAndAndItsTimes)
{
    qv::TTradeDaysFields f = qv::TradeDaysFieldsFromRecord(qv::TTradeTime{});
    EXPECT_FALSE(f.SecondSession) << "both second-session times 0";
    qv::TTradeTime r;
    f.SecondSession = true; // "And" checked with both times 0
    // Storing also writes to the fields: a checked "And" without times is cleared there, so the
    // fields agree with the record they were stored in.
    qv::TradeDaysFieldsToRecord(f, r);
    EXPECT_EQ(r.Open2Hour, 0);
    EXPECT_EQ(r.Close2Hour, 0);
    EXPECT_FALSE(f.SecondSession) << "comes back unchecked";

    f.SecondSession = false; // times typed but "And" not checked
    // Unchecked times are stored as 0 but stay in the fields. That is why checking "And" again
    // below stores 18 and 20 without their being set a second time.
    f.Open2Hour = 18;
    f.Close2Hour = 20;
    qv::TradeDaysFieldsToRecord(f, r);
    EXPECT_EQ(r.Open2Hour + r.Close2Hour, 0);

    f.SecondSession = true;
    qv::TradeDaysFieldsToRecord(f, r);
    EXPECT_EQ(r.Open2Hour, 18);
    EXPECT_EQ(r.Close2Hour, 20);
    EXPECT_TRUE(f.SecondSession);
}

TEST(TradeDaysFields, ListsWithoutAnItemKeepTheRecordsValue)
{
    // A value with no item in its list becomes index -1, and storing -1 leaves the record's value
    // alone. This works only when the fields are stored back into a record that already holds the
    // old value, as r does here.
    qv::TTradeTime r;
    r.Kind = 9; // no kind of the list
    r.WeekOpenDay = 0;
    qv::TTradeDaysFields f = qv::TradeDaysFieldsFromRecord(r);
    EXPECT_EQ(f.KindIndex, -1);
    EXPECT_EQ(f.WeekOpenDayIndex, -1);
    qv::TradeDaysFieldsToRecord(f, r);
    EXPECT_EQ(r.Kind, 9);
    EXPECT_EQ(r.WeekOpenDay, 0);

    // Weekdays at the ends of the integers, as a trade-time text may give them.
    r.WeekOpenDay = -2147483647 - 1;
    r.WeekCloseDay = 2147483647;
    // The index is the day less 1, and taking 1 from the smallest int overflows, which is
    // undefined in C++. The range therefore has to be checked before the subtraction.
    f = qv::TradeDaysFieldsFromRecord(r);
    EXPECT_EQ(f.WeekOpenDayIndex, -1);
    EXPECT_EQ(f.WeekCloseDayIndex, -1);
}

TEST(TradeDaysFields, EachKindShowsItsParts)
{
    struct Case
    {
        int kind;
        bool weekends, daily, weekly;
    };
    // Kind 1 shows the weekend choice together with the daily hours, and kind 2 shows the weekly
    // hours alone. -1 is the index of a kind that is not in the list, and it shows none of the
    // parts.
    for (const Case c : {Case{0, true, false, false}, Case{1, true, true, false}, Case{2, false, false, true},
                         Case{-1, false, false, false}}) {
        const qv::TTradeDaysVisibility v = qv::TradeDaysVisibility(c.kind);
        EXPECT_EQ(v.Weekends, c.weekends) << c.kind;
        EXPECT_EQ(v.DailyHours, c.daily) << c.kind;
        EXPECT_EQ(v.WeeklyHours, c.weekly) << c.kind;
    }
}

} // namespace
