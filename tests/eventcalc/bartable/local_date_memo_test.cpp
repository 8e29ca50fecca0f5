#include "astro/chart/chart_compute.hpp"
#include "core/text/dms.hpp"
#include "core/time/julian_time.hpp"
#include "eventcalc/bartable/local_date_memo.hpp"

#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace {

using namespace qv;

bool SameBits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// The hours and D.MMSS values the memo converts: a grid of every 1/10000 hour near the roundings of
// the digits (the turns of seconds, minutes and hours, and halves of the last digit), and random ones.
std::vector<double> HourCases()
{
    std::vector<double> v = {0.0, 1e-300, 1e-9, 23.99999999, 23.999949999, 23.99995, 12.0, 0.99995, 0.00005};
    for (int h = 0; h < 24; ++h)
        for (int k : {0, 1, 5, 9999, 4999, 5000, 9995, 9998})
            for (double e : {-1e-9, -1e-13, 0.0, 1e-13, 1e-9, 0.5e-4, -0.5e-4})
                v.push_back(std::fabs(h + k / 10000.0 + e));
    for (int m = 0; m < 60; ++m)
        for (int s = 0; s < 60; s += 7)
            v.push_back(5 + m / 60.0 + s / 3600.0), v.push_back(5 + m / 100.0 + s / 10000.0);
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> hours(0, 24);
    for (int k = 0; k < 20000; ++k)
        v.push_back(hours(random));
    return v;
}

TEST(LocalDateMemo, HourConversionsAreTheLibrarysToTheBit)
{
    for (double h : HourCases()) {
        EXPECT_TRUE(SameBits(fastcalendar::HoursToDms(h), DecimalToDms(h))) << h;
        EXPECT_TRUE(SameBits(fastcalendar::DmsToHours(h), DmsToDecimal(h))) << h;
    }
    for (long double x : {0.0L, 0.5L, 1.5L, 2.5L, -0.5L, -1.0L, -2.5L, 3.999999999L, 2415020.49999L, 1e18L})
        EXPECT_EQ(fastcalendar::WholeBelow(x), std::floor(x)) << static_cast<double>(x);
}

// Every bar of a series set by the memo has the date and time SetChartDateFromT gives it alone, in
// several zones, at bar lengths that do and do not divide a day, across midnights, with jumps back in
// time and a moment at the edge of a day (taken as the next day's start).
TEST(LocalDateMemo, EveryBarHasTheCalendarOfItsOwnConversion)
{
    const double start = JulianCenturies1900(2020, 2, 28, 21.5);
    const double edge =
        (std::floor(DaysPerJulianCentury * start + JulianDay1900 + 0.5) + 1 - 0.5e-8 - JulianDay1900 - 0.5) /
        DaysPerJulianCentury; // just before a UT midnight
    for (double zone : {0.0, -5.0, 5.3, 13.45, -3.3})
        for (double minutes : {1.0, 5.0, 7.3, 60.0, 11 * 60.0 + 17}) {
            TChartRecord memoChart{}, alone{};
            memoChart.Zone = alone.Zone = zone;
            LocalDateMemo memo;
            std::vector<double> moments;
            for (int k = 0; k < 2000; ++k)
                moments.push_back(start + k * minutes / 1440 * OneDayJC);
            moments.insert(moments.begin() + 700, {start, edge - 1e-12, edge, edge + 1e-12, edge});
            for (double T : moments) {
                memo.Set(memoChart, T);
                SetChartDateFromT(alone, T);
                ASSERT_EQ(memoChart.Year, alone.Year) << zone << " " << T;
                ASSERT_EQ(memoChart.Month, alone.Month) << zone << " " << T;
                ASSERT_EQ(memoChart.Day, alone.Day) << zone << " " << T;
                ASSERT_TRUE(SameBits(memoChart.Time, alone.Time)) << zone << " " << T;
                ASSERT_TRUE(SameBits(memo.Hours, DmsToDecimal(alone.Time))) << zone << " " << T;
            }
        }
}

} // namespace
