/*
 * Fills only the date and time of a chart and compares the day-first text made from them.
 */
#include "core/chart/chart_date_text.hpp"

#include <gtest/gtest.h>

namespace {

TEST(ChartDateText, DayMonthYearAndTheTwelveHourClock)
{
    struct Case
    {
        int Year, Month, Day;
        double Time;
        const char* Text;
    };
    // Time holds the hour before the point and minutes, then seconds, after it: 23.5959 is
    // 23:59:59, and the seconds are dropped.
    const Case cases[] = {
        {1929, 10, 28, 12.0, "28.10.1929 12:00 PM"},  {2000, 1, 1, 0.05, "1.1.2000 12:05 AM"},
        {2008, 9, 15, 23.5959, "15.9.2008 11:59 PM"}, {1987, 10, 19, 9.3, "19.10.1987 9:30 AM"},
        {2008, 10, 6, 13.0130, "6.10.2008 1:01 PM"},
    };
    for (const Case& c : cases) {
        qv::TChartRecord chart;
        chart.Year = c.Year;
        chart.Month = c.Month;
        chart.Day = c.Day;
        chart.Time = c.Time;
        EXPECT_EQ(qv::ChartDateText(chart), c.Text);
    }
}

} // namespace
