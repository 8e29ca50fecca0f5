/*
 * Pins the texts made from a place, a time zone, a date and a duration, as tables of input, style
 * number and exact expected string. Coordinates, zones and times are packed numbers whose decimals
 * are minutes and seconds, not fractions. The date texts also depend on the program-wide DateOrder
 * setting, which their fixture restores after each test.
 */
#include "core/settings/settings_records.hpp"
#include "core/time/date_texts.hpp"

#include <gtest/gtest.h>

namespace {

// Builds a record with just the fields the place and zone texts are tested on; the date and time
// keep their defaults.
qv::DateTimePlaceRecord Place(double latitude, double longitude, double zone)
{
    qv::DateTimePlaceRecord rec;
    rec.latitude = latitude;
    rec.longitude = longitude;
    rec.zone = zone;
    return rec;
}

TEST(PlaceTexts, LatitudeAndLongitudeInThreeStyles)
{
    struct Case
    {
        double lat, lon;
        int style;
        const char* latText;
        const char* lonText;
    };
    // Style 1 shows how the value is packed: 40.4251 is 40 degrees, 42 minutes, 51 seconds. Styles
    // 0 and 2 print the packed number itself with four or two decimals, padded on the left, so
    // 40.4251 becomes 40.43 in style 2. The sign turns into the letter, and style 3 gives an empty
    // text. The literals are split after \xB0 because a hex escape would otherwise take in the
    // digits that follow.
    const Case cases[] = {
        {40.4251, -74, 0, " 40.4251 N", " 74.0000 W"},
        {40.4251, -74, 1,
         "40\xB0"
         "42'51\"N",
         "74\xB0"
         "00'00\"W"},
        {40.4251, -74, 2, " 40.43N", " 74.00W"},
        {-33.5207, 151.1300, 0, " 33.5207 S", "151.1300 E"},
        {-33.5207, 151.1300, 1,
         "33\xB0"
         "52'07\"S",
         "151\xB0"
         "13'00\"E"},
        {0, 0, 0, "  0.0000 S", "  0.0000 W"}, // zero counts as south and west
        {0, 0, 2, "  0.00S", "  0.00W"},
        {40.4251, -74, 3, "", ""},
    };
    for (const auto& c : cases) {
        const auto rec = Place(c.lat, c.lon, 0);
        EXPECT_EQ(qv::PlaceLatitudeText(rec, c.style), c.latText) << c.lat << " style " << c.style;
        EXPECT_EQ(qv::PlaceLongitudeText(rec, c.style), c.lonText) << c.lon << " style " << c.style;
    }
}

TEST(PlaceTexts, TimeZoneNamedOrNumeric)
{
    struct Case
    {
        double zone;
        bool numeric;
        const char* text;
    };
    // A whole-hour zone gets the short form, while one with minutes falls back to the padded
    // four-decimal number: 5.30, which is 5 h 30 min, reads 5.3000 E. Zero is GMT by name, but in
    // numeric form it counts as west.
    const Case cases[] = {
        {-5, false, "TZ=5 W"},
        {-5, true, "  5.0000 W"},
        {5.30, false, "TZ=  5.3000 E"},
        {5.30, true, "  5.3000 E"},
        {0, false, "GMT"},
        {0, true, "  0.0000 W"},
        {1, false, "TZ=1 E"},
        {-3.30, false, "TZ=  3.3000 W"},
        {12, false, "TZ=12 E"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(qv::TimeZoneText(Place(0, 0, c.zone), c.numeric), c.text) << c.zone << " " << c.numeric;
}

class DateOrder : public ::testing::Test
{
protected:
    void TearDown() override { qv::TextOptions().DateOrder = saved; }
    std::uint8_t saved = qv::TextOptions().DateOrder;
};

TEST_F(DateOrder, DateTimeRecToTextInBothOrders)
{
    EXPECT_EQ(qv::TextOptions().DateOrder, 1); // month first until a window sets it
    qv::DateTimePlaceRecord rec;
    rec.year = 1582;
    rec.month = 10;
    rec.day = 15;
    rec.time = 14.30;
    struct Case
    {
        std::uint8_t order;
        int style;
        const char* text;
    };
    // Style 1 names the month where style 0 numbers it, and adding 10 to either drops the time.
    // Order 0 puts the day first, order 1 the month. The packed time 14.30 prints its four
    // decimals after the colon as minutes and seconds, giving 14:3000.
    const Case cases[] = {
        {0, 0, "15.10.1582.14:3000"}, {0, 1, "15 Oct 1582 14:3000"}, {0, 10, "15.10.1582"},
        {0, 11, "15 Oct 1582"},       {1, 0, "10.15.1582.14:3000"},  {1, 1, "Oct 15 1582 14:3000"},
        {1, 10, "10.15.1582"},        {1, 11, "Oct 15 1582"},
    };
    for (const auto& c : cases) {
        qv::TextOptions().DateOrder = c.order;
        EXPECT_EQ(qv::DateTimeRecToText(rec, c.style), c.text) << int(c.order) << " style " << c.style;
    }
    qv::TextOptions().DateOrder = 0;
    rec.year = -44;
    rec.month = 3;
    rec.day = 15;
    rec.time = 9.05;
    // The year keeps its minus sign and the hour gets no leading zero: 9.05 gives 9:0500.
    EXPECT_EQ(qv::DateTimeRecToText(rec, 1), "15 Mar -44 9:0500");
    rec.month = 13; // not checked: no abbreviation, no fault
    EXPECT_EQ(qv::DateTimeRecToText(rec, 11), "15  -44");
}

TEST(DurationToText, NarrowAndWideByMagnitude)
{
    const double minute = 1.0 / 1440, second = 1.0 / 86400;
    struct Case
    {
        long double days;
        const char* narrow;
        const char* wide;
    };
    // The unit follows the size of the duration: 1.2 days still reads as 28 hours 48 minutes,
    // while 2 days reads in days. The wide form differs from the narrow one in decimals alone, and
    // just in some units: 10.25 days gains three digits, 2.5 days none.
    const Case cases[] = {
        {3652.4219879, "10.00 y", "10.00000 y"},
        {1461, "48.00 m (1461.00 d)", "48.00103 m (1461.000 d)"},
        {100, "100 d", "100 d"},      // whole days
        {100.0005, "100 d", "100 d"}, // fraction below 0.001
        {2, "2 d", "2 d"},
        {2.5, "2.5000 d", "2.5000 d"},
        {10.25, "10.25 d", "10.25000 d"},
        {-2.5, "2.5000 d", "2.5000 d"}, // the absolute duration
        {30 * second, "30.0 s", "30.0 s"},
        {0, "0.0 s", "0.0 s"},
        {10 * minute + 30 * second, "10 m: 30 s", "10 m: 30 s"},
        {5 * minute, "5 m: 0 s", "5 m: 0 s"},
        {65 * minute + 59.9 * second, "65 m: 59 s", "65 m: 59 s"}, // truncated, not rounded
        {2.0 / 24 + 5 * minute + 7 * second, "2h5m:7s", "2h5m:7s"},
        {1.2, "28h48m:0s", "28h48m:0s"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(qv::DurationToText(0, c.days), c.narrow) << double(c.days);
        EXPECT_EQ(qv::DurationToText(1, c.days), c.wide) << double(c.days);
    }
}

} // namespace
