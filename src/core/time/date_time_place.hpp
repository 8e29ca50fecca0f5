#pragma once
// The local date, time and place of a chart (held inside every chart record), its conversion to and
// from universal T, and the decimal values of its packed D.MMSS fields.
#include <cstddef>
#include <cstdint>
#include <string>

namespace qv {

inline constexpr std::size_t PlaceNameCapacity = 78;

struct DateTimePlaceRecord
{
    std::int32_t year = 0;  // calendar year; negative years count before year 1
    std::int32_t month = 0; // 1..12
    std::int32_t day = 0;   // 1..31
    double time = 0;        // local time of day, H.MMSS
    double zone = 0;        // time zone, H.MMSS hours east of Greenwich (New York is -5)
    std::string place;      // place name, at most PlaceNameCapacity characters
    double latitude = 0;    // D.MMSS, north positive
    double longitude = 0;   // D.MMSS, east positive
    double height = 0;      // height of the place (kept with the chart; no computation uses it)
};

// Universal T of the record's local date and time: JulianCenturies1900 of the local moment minus
// zone / 24 days; the empty value when the time or the zone is not a finite number.
double LocalDateTimeToJC(const DateTimePlaceRecord& rec);

// Universal T of the record's date at 0:00 local time; the empty value for a zone that is not finite.
double LocalDateToJC(const DateTimePlaceRecord& rec);

// Fills year, month, day and time (H.MMSS) with the local moment of universal T in the record's zone.
void JCToLocalDateTime(DateTimePlaceRecord& rec, double T);

// The stored D.MMSS values in decimal degrees or hours.
double PlaceLatitude(const DateTimePlaceRecord& rec);
double PlaceLongitude(const DateTimePlaceRecord& rec);
double RecTimeZone(const DateTimePlaceRecord& rec);

// Stores a zone given in decimal hours as H.MMSS.
void SetRecTimeZone(DateTimePlaceRecord& rec, double hours);

} // namespace qv
