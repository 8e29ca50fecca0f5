/*
 * Checks the table of standard bar periods: first the rules that hold for all rows, such as rising
 * lengths and short texts, then the exact contents of chosen rows and the conversion of a row's
 * length to Julian centuries. Rows are addressed by fixed numbers, so a row inserted in the table
 * shifts the expectations after it.
 */
#include "prices/barperiods/standard_bar_periods.hpp"

#include <gtest/gtest.h>

namespace {

using qv::StandardBarPeriods;

TEST(StandardBarPeriods, RowsRiseAndOnlyFourDaysIsNotAutomatic)
{
    for (int row = 0; row < qv::StandardBarPeriodCount; ++row) {
        SCOPED_TRACE(row);
        if (row > 0) {
            EXPECT_GT(StandardBarPeriods[row].Days, StandardBarPeriods[row - 1].Days);
        }
        EXPECT_EQ(StandardBarPeriods[row].Automatic, row != 19);
        EXPECT_LE(StandardBarPeriods[row].Name.size(), 10u);
        EXPECT_LE(StandardBarPeriods[row].FeedCode.size(), 5u);
    }
}

TEST(StandardBarPeriods, NamesCodesAndLengths)
{
    struct Case
    {
        int row;
        const char* name;
        const char* code;
        double days;
    };
    const Case cases[] = {
        {0, "1 sec", "", 1.0 / 86400},
        {1, "5 sec", "5S", 5.0 / 86400},
        {4, "1 min", "1", 1.0 / 1440},
        {12, "1 h", "60", 1.0 / 24},
        {17, "12 h", "720", 0.5},
        {18, "1 d", "D", 1},
        {19, "4 d", "", 4},
        {20, "7 d", "W", 7},
        {23, "month", "M", 30.436849899166667},
        {24, "3 months", "", 91.3105496975},
        {25, "1 y", "", 365.24219879},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        EXPECT_EQ(StandardBarPeriods[c.row].Name, c.name);
        EXPECT_EQ(StandardBarPeriods[c.row].FeedCode, c.code);
        EXPECT_DOUBLE_EQ(StandardBarPeriods[c.row].Days, c.days);
    }
    EXPECT_EQ(StandardBarPeriods[qv::DailyBarPeriodRow].Name, "1 d");
    // The table holds days, the function returns centuries of 36525 days, so one day is 1 / 36525.
    EXPECT_DOUBLE_EQ(qv::StandardBarPeriodLength(18), 1.0 / 36525.0);
    // Rows 26 and -1 lie outside the table and give 0.
    EXPECT_EQ(qv::StandardBarPeriodLength(26), 0.0);
    EXPECT_EQ(qv::StandardBarPeriodLength(-1), 0.0);
}

} // namespace
