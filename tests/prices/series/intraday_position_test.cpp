// The largest position of a bar within its day.
#include "prices/series/series_fixture.hpp"
#include "prices/series/time_set.hpp"

#include <gtest/gtest.h>

using namespace seriestest;

namespace {

// Positions within a day count from 0, so the three bars of the first day give 2 and the shorter
// second day does not lower it.
TEST(IntradayPosition, TheLongestDayCounts)
{
    auto hourly = Series(Day / 24);
    EXPECT_EQ(hourly->MaxIntradayPosition(), 0);
    for (double hour : {10, 11, 12})
        AddClose(*hourly, At(2021, 3, 1, hour), 1);
    for (double hour : {10, 11})
        AddClose(*hourly, At(2021, 3, 2, hour), 1);
    EXPECT_EQ(hourly->MaxIntradayPosition(), 2);

    auto daily = Series(Day);
    for (int d = 1; d <= 3; ++d)
        AddClose(*daily, At(2021, 3, d, 12), 1);
    // One bar per day leaves each at position 0, the same answer as for an empty series.
    EXPECT_EQ(daily->MaxIntradayPosition(), 0);
}

} // namespace
