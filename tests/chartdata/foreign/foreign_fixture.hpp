/*
 * Builds fixed-length binary chart records as strings from one struct of chart values, so that a
 * test can change a value and get the matching bytes. Each record function starts from a
 * zero-filled string of the full record length and overwrites fields at fixed offsets through the
 * Put helpers or by single bytes. The helpers write in place and never grow the string, so it must
 * have its full size before the first write.
 */
#pragma once
// Solar Fire chart records built from their documented layouts, for the converter's tests: one chart
// a record, little-endian, the unread bytes zero.
#include "core/binary/little_endian.hpp"

#include <cstdint>
#include <cstring>
#include <string>

namespace testsupport {

// The defaults give one place in both notations: 73°59' is 73.9833 and 40°45' is 40.75. Nothing
// links the two, so a test that moves the chart must set the fields its record version reads.
struct SolarFireChart
{
    std::string Name;
    std::string Place;
    int Year = 1990, Month = 3, Day = 15, Hour = 17, Minute = 30, Second = 0;
    float ZoneWest = 5.0f; // decimal hours, west positive
    // Version 1-2 and 3-4: degrees and minutes (and seconds for the 3-4 longitude) with their flags.
    int LonDegrees = 73, LonMinutes = 59, LonSeconds = 0, LatDegrees = 40, LatMinutes = 45;
    bool East = false, North = true;
    // Version 5: decimal degrees, longitude west positive.
    float LongitudeWest = 73.9833f, Latitude = 40.75f;
};

// Text longer than Size is cut; shorter text leaves the zeros behind it. Text that fills the field
// has no terminating zero.
inline void PutText(std::string& Record, std::size_t At, std::size_t Size, const std::string& Text)
{
    std::memcpy(Record.data() + At, Text.data(), std::min(Size, Text.size()));
}

// Low byte first: 1990 is 0x07C6 and is stored as C6 07. A negative value goes in as two's
// complement, so -1 gives FF FF.
inline void Put16(std::string& Record, std::size_t At, int Value)
{
    const auto v = static_cast<std::uint16_t>(static_cast<std::int16_t>(Value));
    Record[At] = static_cast<char>(v & 0xFF);
    Record[At + 1] = static_cast<char>(v >> 8);
}

inline void PutSingle(std::string& Record, std::size_t At, float Value)
{
    std::uint8_t b[4];
    qv::PutSingleLE(Value, b);
    std::memcpy(Record.data() + At, b, 4);
}

// Version 1-2 (115 bytes).
inline std::string SolarFire12Record(const SolarFireChart& c)
{
    std::string r(115, '\0');
    PutText(r, 0, 30, c.Name);
    PutText(r, 34, 20, c.Place);
    PutSingle(r, 74, c.ZoneWest);
    Put16(r, 83, c.Day);
    Put16(r, 85, c.Month);
    Put16(r, 87, c.Year);
    Put16(r, 89, c.Hour);
    Put16(r, 91, c.Minute);
    Put16(r, 93, c.Second);
    Put16(r, 95, c.LonDegrees);
    Put16(r, 97, c.LonMinutes);
    Put16(r, 99, c.East ? -1 : 0);
    Put16(r, 101, c.LatDegrees);
    Put16(r, 103, c.LatMinutes);
    Put16(r, 105, c.North ? -1 : 0);
    return r;
}

// Version 3-4 (110 bytes).
inline std::string SolarFire34Record(const SolarFireChart& c)
{
    std::string r(110, '\0');
    PutText(r, 5, 30, c.Name);
    PutText(r, 35, 20, c.Place);
    PutSingle(r, 75, c.ZoneWest);
    r[84] = static_cast<char>(c.Day);
    r[85] = static_cast<char>(c.Month);
    Put16(r, 86, c.Year);
    r[88] = static_cast<char>(c.Hour);
    r[89] = static_cast<char>(c.Minute);
    r[90] = static_cast<char>(c.Second);
    // This flag is 1 for west, the reverse of the two-byte flag in versions 1-2, where east is the
    // nonzero value.
    r[91] = c.East ? 0 : 1;
    r[92] = static_cast<char>(c.LonDegrees);
    r[93] = static_cast<char>(c.LonMinutes);
    r[94] = static_cast<char>(c.LonSeconds);
    r[95] = c.North ? 1 : 0;
    r[96] = static_cast<char>(c.LatDegrees);
    r[97] = static_cast<char>(c.LatMinutes);
    r[98] = 33; // seconds of latitude that the reader leaves
    return r;
}

// Version 5 (292 bytes).
inline std::string SolarFire5Record(const SolarFireChart& c)
{
    std::string r(292, '\0');
    PutText(r, 2, 50, c.Name);
    PutText(r, 52, 20, c.Place);
    // The sign alone carries the direction here; East and North are not read for this version.
    PutSingle(r, 92, c.LongitudeWest);
    PutSingle(r, 96, c.Latitude);
    Put16(r, 100, c.Year);
    r[102] = static_cast<char>(c.Month);
    r[103] = static_cast<char>(c.Day);
    r[104] = static_cast<char>(c.Hour);
    r[105] = static_cast<char>(c.Minute);
    r[106] = static_cast<char>(c.Second);
    PutSingle(r, 107, c.ZoneWest);
    return r;
}

} // namespace testsupport
