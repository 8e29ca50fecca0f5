// The date and time words of the series' own quote lines.
#include "core/base/empty_value.hpp"
#include "core/settings/price_settings.hpp"
#include "core/time/julian_time.hpp"
#include "core/time/time_zone.hpp"
#include "prices/series/date_time_words.hpp"

#include <gtest/gtest.h>
#include <string>

namespace {

using qv::EmptyValue;

TEST(DateTimeWords, TimeOfDay)
{
    struct Case
    {
        const char* text;
        int layout;
        double expected;
    };
    const Case cases[] = {
        {"10:15", 1, 10.25},        {"10:15:36", 3, 10.26}, {"7", 1, EmptyValue}, // no ":"
        {"x:15", 1, EmptyValue},                                                  // the hour must read
        {"10:xx:yy", 1, 10.0}, // minutes and seconds that do not read count 0
        {"9:45pm", 2, 21.75},  // the marker is no part of the minutes
        {"9:45 PM", 4, 21.75},      {"12:30am", 4, 0.5},    {"12:30 pm", 2, 12.5},
        {"9:45", 2, EmptyValue},    // the 12-hour clock needs its marker
        {"9:45 Pm", 4, EmptyValue}, // written only as am, AM, pm or PM
    };
    for (const auto& c : cases) {
        const double t = qv::ParseTimeOfDay(c.text, c.layout);
        if (c.expected == EmptyValue)
            EXPECT_EQ(t, EmptyValue) << c.text;
        else
            EXPECT_NEAR(t, c.expected, 1e-12) << c.text;
    }
}

TEST(DateTimeWords, EveryDateAndTimeLayout)
{
    qv::T_TZ zone;
    zone.Periods = {qv::MakeZonePeriod(-5, 1900, 1, 1, 0)};
    struct Case
    {
        const char* date;
        const char* time;
        int dateLayout, timeLayout;
        int y, m, d;
        double hour; // local
    };
    const Case cases[] = {
        {"990102", "", 0, 0, 1999, 1, 2, 9.5},
        {"1/2/99", "", 1, 0, 1999, 1, 2, 9.5},
        {"2/1/99", "", 2, 0, 1999, 1, 2, 9.5},
        {"2.1.99", "", 3, 0, 1999, 1, 2, 9.5},
        {"1.2.99", "", 4, 0, 1999, 1, 2, 9.5},
        {"1/2/2005", "", 5, 0, 2005, 1, 2, 9.5},
        {"2/1/2005", "", 6, 0, 2005, 1, 2, 9.5},
        {"1.2.2005", "", 7, 0, 2005, 1, 2, 9.5},
        {"2.1.2005", "", 8, 0, 2005, 1, 2, 9.5},
        {"05/1/2", "", 1, 0, 1902, 5, 1, 9.5}, // a two-digit layout always means 1900 + YY
        {"1/2/2005;13:30", "", 5, 1, 2005, 1, 2, 13.5},
        {"1/2/2005;1:30pm", "", 5, 2, 2005, 1, 2, 13.5},
        {"1/2/2005", "13:30", 5, 3, 2005, 1, 2, 13.5},
        {"1/2/2005", "1:30pm", 5, 4, 2005, 1, 2, 13.5},
    };
    for (const auto& c : cases) {
        double t = 0;
        ASSERT_TRUE(qv::ParseDateTimeText(c.date, c.time, zone, 9.5, c.dateLayout, c.timeLayout, t))
            << c.date;
        EXPECT_NEAR(t, qv::JulianCenturies1900(c.y, c.m, c.d, c.hour + 5), 1e-12) << c.date;
    }
}

TEST(DateTimeWords, DatesAndTimesThatDoNotRead)
{
    const qv::T_TZ zone;
    struct Case
    {
        const char* date;
        const char* time;
        int dateLayout, timeLayout;
    };
    const Case cases[] = {
        {"99012", "", 0, 0},                                                 // not six characters
        {"99a102", "", 0, 0},                                                // not a number
        {"13/2/2005", "", 5, 0},                                             // month 13
        {"0/2/2005", "", 5, 0},  {"1/32/2005", "", 5, 0}, {"1/2", "", 5, 0}, // a missing year
        {"1/2/2005", "", 9, 0},                                              // unknown layouts
        {"1/2/2005", "", 5, 5},  {"1/2/2005", "", 5, 3}, // a time layout without the time word
        {"1/2/2005", "", 5, 1},                          // nor the ";" part
        {"", "", 5, 0},
    };
    for (const auto& c : cases) {
        double t = 42;
        EXPECT_FALSE(qv::ParseDateTimeText(c.date, c.time, zone, 9.5, c.dateLayout, c.timeLayout, t))
            << c.date;
        EXPECT_EQ(t, 42) << c.date;
    }
    // Without a zone history: the default exchange offset.
    double t = 0;
    ASSERT_TRUE(qv::ParseDateTimeText("1/2/2005", "", zone, 10, 5, 0, t));
    EXPECT_NEAR(t, qv::JulianCenturies1900(2005, 1, 2, 10 - qv::DefaultExchangeOffset), 1e-12);
}

} // namespace
