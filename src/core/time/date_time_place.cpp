/*
 * Moves a chart's moment between the local calendar fields of its record and universal T,
 * unpacking H.MMSS and D.MMSS values on the way. Both directions read the zone from the record, so
 * it must be set before either is used.
 */
#include "core/time/date_time_place.hpp"

#include "core/base/empty_value.hpp"
#include "core/text/dms.hpp"
#include "core/time/julian_time.hpp"

#include <cmath>

namespace qv {

double LocalDateTimeToJC(const DateTimePlaceRecord& rec)
{
    if (!std::isfinite(rec.time) || !std::isfinite(rec.zone)) return EmptyValue;
    // East zones are positive, hence the subtraction: 14:00 in zone -5 becomes 19:00 universal.
    return JulianCenturies1900(rec.year, rec.month, rec.day, DmsToDecimal(rec.time)) -
           RecTimeZone(rec) / 24 * OneDayJC;
}

double LocalDateToJC(const DateTimePlaceRecord& rec)
{
    if (!std::isfinite(rec.zone)) return EmptyValue;
    return JulianCenturies1900(rec.year, rec.month, rec.day, 0) - RecTimeZone(rec) / 24 * OneDayJC;
}

void JCToLocalDateTime(DateTimePlaceRecord& rec, double T)
{
    int year = 0, month = 0, day = 0;
    double hour = 0, time = 0;
    // The zone is added here, reversing LocalDateTimeToJC; zone, place and coordinates stay as
    // they were.
    CalendarFromJulian(year, month, day, T + RecTimeZone(rec) / 24 * OneDayJC, hour, time);
    rec.year = year;
    rec.month = month;
    rec.day = day;
    rec.time = time;
}

double PlaceLatitude(const DateTimePlaceRecord& rec)
{
    return DmsToDecimal(rec.latitude);
}

double PlaceLongitude(const DateTimePlaceRecord& rec)
{
    return DmsToDecimal(rec.longitude);
}

double RecTimeZone(const DateTimePlaceRecord& rec)
{
    return DmsToDecimal(rec.zone);
}

void SetRecTimeZone(DateTimePlaceRecord& rec, double hours)
{
    rec.zone = DecimalToDms(hours);
}

} // namespace qv
