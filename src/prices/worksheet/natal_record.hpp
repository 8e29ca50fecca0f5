#pragma once
// The worksheet's natal record: the place part and the name of chart 0 as 387 bytes, little-endian,
// without gaps: Year, Month, Day (int32 each), Time, Zone (doubles), PlaceName (a length byte and 78
// characters), Latitude, Longitude, Height (doubles), ChartName (a length byte and 255 characters).
#include "core/time/date_time_place.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace qv {

inline constexpr std::size_t NatalRecordSize = 387;
using TNatalRecordBytes = std::array<std::uint8_t, NatalRecordSize>;

// The bytes of the place and the name (texts cut at their capacities, unused characters 0).
TNatalRecordBytes EncodeNatalRecord(const DateTimePlaceRecord& Place, std::string_view ChartName);
// Reads the bytes back; false, with nothing set, when there are not exactly 387 of them or a length
// byte exceeds its text's capacity.
bool DecodeNatalRecord(std::string_view Bytes, DateTimePlaceRecord& Place, std::string& ChartName);

} // namespace qv
