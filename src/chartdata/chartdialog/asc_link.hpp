#pragma once
// The outside atlas program's answer: the 125-byte link file "ASC_Link.$$$" (place name as a short
// string of 100, zone, latitude and longitude as doubles), and the arguments it is started with.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qv {

inline constexpr const char* AscLinkFileName = "ASC_Link.$$$";
inline constexpr std::size_t AscLinkSize = 125;
inline constexpr int AscLinkParameter = 1000; // the message's parameter once the file is written

struct TAscLink
{
    std::string Place;
    double Zone = 0;      // packed hours, east positive
    double Latitude = 0;  // D.MMSS, north positive
    double Longitude = 0; // D.MMSS, east positive
};

// The link of the file's bytes; nothing for a short file, a length byte above 100, or a value that is
// not finite or lies beyond 90 (latitude), 180 (longitude) or 14 (zone).
std::optional<TAscLink> ReadAscLink(const std::vector<std::uint8_t>& Bytes);
std::vector<std::uint8_t> WriteAscLink(const TAscLink& Link);

// The arguments: day, month, year, the caption, the latitude and the longitude as signed decimal
// degrees (width 8, 4 decimals, trimmed), and the place with every blank written as "@".
std::vector<std::string> AscArguments(int Day, int Month, int Year, const std::string& Caption,
                                      double Latitude, double Longitude, const std::string& Place);

} // namespace qv
