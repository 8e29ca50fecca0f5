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
