/*
 * Checks the way from a record's local date, time and zone to universal time in Julian centuries,
 * and the way back. The record packs its time, zone and coordinates as hours or degrees with
 * minutes in the decimals, while JulianCenturies1900 takes a decimal hour, so the expected values
 * here mix both notations.
 */
#include "core/base/empty_value.hpp"
#include "core/time/date_time_place.hpp"
#include "core/time/julian_time.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

qv::DateTimePlaceRecord NewYork()
{
    qv::DateTimePlaceRecord rec;
    rec.year = 1990;
    rec.month = 5;
    rec.day = 15;
    rec.time = 14.30; // 14:30 local
    rec.zone = -5;
    rec.place = "New York";
    rec.latitude = 40.4251;
    rec.longitude = -74;
    return rec;
}

TEST(LocalTime, LocalDateAndTimeToUniversalT)
{
    const qv::DateTimePlaceRecord ny = NewYork();
    // The zone is subtracted: 14:30 at -5 is 19:30 universal. The date alone stands for local
    // midnight, which is 5:00 universal.
    EXPECT_NEAR(qv::LocalDateTimeToJC(ny), qv::JulianCenturies1900(1990, 5, 15, 19.5), 1e-14);
    EXPECT_NEAR(qv::LocalDateToJC(ny), qv::JulianCenturies1900(1990, 5, 15, 5), 1e-14);

    qv::DateTimePlaceRecord delhi = ny;
    delhi.zone = 5.30; // 5 h 30 min east
    EXPECT_NEAR(qv::LocalDateTimeToJC(delhi), qv::JulianCenturies1900(1990, 5, 15, 9), 1e-14);
    // Local midnight minus 5 h 30 min falls at 18:30 on the day before, so the date steps back.
    EXPECT_NEAR(qv::LocalDateToJC(delhi), qv::JulianCenturies1900(1990, 5, 14, 18.5), 1e-14);
}

// A zone or time that is not a number gives no moment (it used to leak NaN into the chart).
TEST(LocalTime, ZoneOrTimeThatIsNoNumberGivesTheEmptyValue)
{
    for (double bad : {std::nan(""), std::numeric_limits<double>::infinity()}) {
        qv::DateTimePlaceRecord rec = NewYork();
        rec.zone = bad;
        // Equality can be tested because the empty value is an ordinary number; a NaN result would
        // never compare equal.
        EXPECT_EQ(qv::LocalDateTimeToJC(rec), qv::EmptyValue);
        EXPECT_EQ(qv::LocalDateToJC(rec), qv::EmptyValue);
        rec = NewYork();
        rec.time = bad;
        EXPECT_EQ(qv::LocalDateTimeToJC(rec), qv::EmptyValue);
    }
}

TEST(LocalTime, UniversalTBackToTheLocalDateOfTheZone)
{
    struct Case
    {
        double zone;
        double utHour;
        int day;
        double time;
    };
    // utHour is decimal but time is packed. For zone -3.30, 1:15 universal less 3 h 30 min is
    // 21:45 on the 14th, stored as 21.45.
    const Case cases[] = {
        {-5, 19.5, 15, 14.30}, {-5, 3, 14, 22.0},        {5.30, 20, 16, 1.30},
        {0, 0, 15, 0},         {-3.30, 1.25, 14, 21.45},
    };
    for (const auto& c : cases) {
        qv::DateTimePlaceRecord rec = NewYork();
        rec.zone = c.zone;
        // The zone already in the record is an input; the date and time are overwritten and the
        // place name is kept.
        qv::JCToLocalDateTime(rec, qv::JulianCenturies1900(1990, 5, 15, c.utHour));
        EXPECT_EQ(rec.year, 1990) << c.zone;
        EXPECT_EQ(rec.month, 5) << c.zone;
        EXPECT_EQ(rec.day, c.day) << c.zone << " " << c.utHour;
        EXPECT_NEAR(rec.time, c.time, 1e-9) << c.zone << " " << c.utHour;
        EXPECT_EQ(rec.place, "New York");
    }
}

TEST(LocalTime, PackedFieldsInDecimal)
{
    qv::DateTimePlaceRecord rec = NewYork();
    EXPECT_NEAR(qv::PlaceLatitude(rec), 40 + 42 / 60.0 + 51 / 3600.0, 1e-12);
    EXPECT_EQ(qv::PlaceLongitude(rec), -74);
    EXPECT_EQ(qv::RecTimeZone(rec), -5);
    // The setter takes decimal hours and stores them packed: 5.5 becomes 5.30, and -3.75 becomes
    // -3.45.
    qv::SetRecTimeZone(rec, 5.5);
    EXPECT_NEAR(rec.zone, 5.30, 1e-12);
    EXPECT_NEAR(qv::RecTimeZone(rec), 5.5, 1e-12);
    qv::SetRecTimeZone(rec, -3.75);
    EXPECT_NEAR(rec.zone, -3.45, 1e-12);
}

} // namespace
