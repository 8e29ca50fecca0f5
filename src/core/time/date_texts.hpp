#pragma once
// Texts of a chart's date, time, zone and place, and of durations. Texts are single-byte
// (Windows-1252): the degree sign is the byte 0xB0.
#include "core/time/date_time_place.hpp"

#include <cstdint>
#include <string>

namespace qv {

inline constexpr std::size_t DateTimeTextCapacity = 90;

// Latitude (letter "N", or "S" for zero and negative values) and longitude ("E", or "W"):
// style 0 the absolute D.MMSS number as "%8.4f", a blank and the letter; style 1 degrees, the degree
// sign, two-digit minutes, "'", two-digit seconds, '"' and the letter; style 2 "%6.2f" directly
// followed by the letter. Other styles give an empty text.
std::string PlaceLatitudeText(const DateTimePlaceRecord& rec, int style);
std::string PlaceLongitudeText(const DateTimePlaceRecord& rec, int style);

// Letter "E", or "W" for zero and negative zones. Numeric: "%8.4f" of the absolute H.MMSS zone, a
// blank, the letter. Otherwise "GMT" for zone 0, "TZ=5 W" for whole hours, else "TZ=", the "%8.4f"
// number, a blank and the letter.
std::string TimeZoneText(const DateTimePlaceRecord& rec, bool numeric);

// The record's local date (order by TextOptions().DateOrder): styles 1 and 11 with the month abbreviation
// ("15 Oct 1582" or "Oct 15 1582"), other styles numeric ("15.10.1582" or "10.15.1582"). Style 0
// appends "." and the time, style 1 a blank and the time, where the time is the H.MMSS value as
// "%6.4f" with its "." turned into ":" (14:30 is 14:3000). At most 90 characters.
std::string DateTimeRecToText(const DateTimePlaceRecord& rec, int style);

// A duration in days as text (its absolute value; style 1 wide, any other narrow): years above five
// years, months (with the days in brackets) above three, days, or for less than a day and a half
// seconds, minutes and seconds, or hours, minutes and seconds (truncated). Trimmed on the left.
std::string DurationToText(int style, long double durationDays);

} // namespace qv
