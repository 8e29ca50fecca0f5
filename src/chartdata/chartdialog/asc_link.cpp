/*
 * Translates between TAscLink and the fixed little-endian link layout, and builds the argument
 * texts. Byte 0 is the place's length, bytes 1 to 100 its text, and the three doubles start at
 * 101, 109 and 117; reader and writer must agree on these offsets.
 */
#include "chartdata/chartdialog/asc_link.hpp"

#include "core/binary/little_endian.hpp"
#include "core/text/dms.hpp"
#include "core/text/number_text.hpp"
#include "core/text/short_text.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace qv {

std::optional<TAscLink> ReadAscLink(const std::vector<std::uint8_t>& b)
{
    // The size test stands first so that every fixed offset below exists; bytes beyond the 125 are
    // ignored.
    if (b.size() < AscLinkSize || b[0] > 100) return std::nullopt;
    TAscLink link;
    link.Place.assign(reinterpret_cast<const char*>(&b[1]), b[0]);
    link.Zone = GetDoubleLE(&b[101]);
    link.Latitude = GetDoubleLE(&b[109]);
    link.Longitude = GetDoubleLE(&b[117]);
    const auto within = [](double v, double limit) { return std::isfinite(v) && std::fabs(v) <= limit; };
    if (!within(link.Zone, 14) || !within(link.Latitude, 90) || !within(link.Longitude, 180))
        return std::nullopt;
    return link;
}

std::vector<std::uint8_t> WriteAscLink(const TAscLink& Link)
{
    std::vector<std::uint8_t> b(AscLinkSize, 0);
    // Cut at 100 bytes so that the copy ends before the zone and the reader accepts the length
    // byte; unused place bytes stay zero.
    const std::size_t n = std::min<std::size_t>(Link.Place.size(), 100);
    b[0] = static_cast<std::uint8_t>(n);
    std::memcpy(&b[1], Link.Place.data(), n);
    PutDoubleLE(Link.Zone, &b[101]);
    PutDoubleLE(Link.Latitude, &b[109]);
    PutDoubleLE(Link.Longitude, &b[117]);
    return b;
}

std::vector<std::string> AscArguments(int Day, int Month, int Year, const std::string& Caption,
                                      double Latitude, double Longitude, const std::string& Place)
{
    // The order is fixed by position. A latitude of 48.30 (48 degrees 30 minutes) becomes
    // "48.5000".
    return {IntToShortText(Day),
            IntToShortText(Month),
            IntToShortText(Year),
            Caption,
            TrimShort(FloatToFixedText(8, 4, DmsToDecimal(Latitude))),
            TrimShort(FloatToFixedText(8, 4, DmsToDecimal(Longitude))),
            ReplaceAll(" ", "@", Place)};
}

} // namespace qv
