/*
 * Pins the conversion between a decimal hour of the day and a 12-hour reading with a PM flag, in
 * both directions. The TwelveHourClock setting is program-wide and changes the results, so the
 * fixture reads it when the test object is built and writes it back in TearDown. A test may
 * therefore switch it off without affecting the next one.
 */
#include "core/settings/settings_records.hpp"
#include "core/time/clock_12h.hpp"

#include <gtest/gtest.h>

namespace {

class TwelveHourClock : public ::testing::Test
{
protected:
    void TearDown() override { qv::TextOptions().TwelveHourClock = saved; }
    std::uint8_t saved = qv::TextOptions().TwelveHourClock;
};

TEST_F(TwelveHourClock, HourTo12hRunsOneToTwelve)
{
    EXPECT_EQ(qv::TextOptions().TwelveHourClock, 1); // on by default
    struct Case
    {
        double decimalHour;
        bool pm;
        double hour;
    };
    const Case cases[] = {{0.5, false, 12.5},    {12.5, true, 12.5},  {0, false, 12},     {12, true, 12},
                          {11.75, false, 11.75}, {13.25, true, 1.25}, {23.5, true, 11.5}, {1, false, 1}};
    for (const auto& c : cases) {
        // Both outputs start at values the case does not expect, so a call that leaves one
        // untouched fails.
        bool pm = !c.pm;
        double hour = -1;
        qv::HourTo12h(pm, hour, c.decimalHour);
        EXPECT_EQ(pm, c.pm) << c.decimalHour;
        EXPECT_DOUBLE_EQ(hour, c.hour) << c.decimalHour;
    }
}

TEST_F(TwelveHourClock, HourTo12hWithTheFlagOffRunsZeroToEleven)
{
    qv::TextOptions().TwelveHourClock = 0;
    bool pm = true;
    double hour = -1;
    qv::HourTo12h(pm, hour, 0.5);
    EXPECT_FALSE(pm);
    EXPECT_EQ(hour, 0.5);
    // With the flag off, 12 is taken off at noon too: 12.5 reads 0.5 PM instead of 12.5 PM.
    qv::HourTo12h(pm, hour, 12.5);
    EXPECT_TRUE(pm);
    EXPECT_EQ(hour, 0.5);
}

TEST_F(TwelveHourClock, BackTo24Hours)
{
    struct Case
    {
        bool pm;
        int hour;
        int expected;
    };
    const Case cases[] = {{false, 12, 0}, {true, 12, 12}, {true, 1, 13}, {false, 11, 11}, {false, 1, 1}};
    for (const auto& c : cases) {
        EXPECT_EQ(qv::Hour12hTo24hInt(c.pm, c.hour), c.expected) << c.pm << " " << c.hour;
        // The fraction passes through: 12.5 AM becomes 0.5 and 12.5 PM stays 12.5.
        EXPECT_DOUBLE_EQ(qv::Hour12hTo24h(c.pm, c.hour + 0.5), c.expected + 0.5) << c.pm << " " << c.hour;
    }
    // Every hour of the day survives the trip through the 12-hour clock.
    for (int h = 0; h < 24; ++h) {
        bool pm = false;
        double hour = 0;
        qv::HourTo12h(pm, hour, h + 0.25);
        EXPECT_DOUBLE_EQ(qv::Hour12hTo24h(pm, hour), h + 0.25);
    }
    qv::TextOptions().TwelveHourClock = 0;
    // With the flag off, PM adds 12 with no exception for hour 12, hence 24.
    EXPECT_EQ(qv::Hour12hTo24hInt(true, 12), 24);
    EXPECT_EQ(qv::Hour12hTo24hInt(false, 0), 0);
}

} // namespace
