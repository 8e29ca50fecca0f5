/*
 * Converts between a chart base record and the 227-byte .TSJ layout. Reading takes the stored
 * fields alone; writing also unpacks the record, computes the chart with motion and passes it to
 * FillTsjPositions for the position fields. Zone and longitude change sign in both directions,
 * because the file counts west as positive, so the two conversions have to stay mirrored. Numbers
 * are little-endian at fixed byte offsets.
 */
#include "astro/chartbase/tsj_record.hpp"

#include "astro/chart/chart_compute.hpp"
#include "core/base/empty_value.hpp"
#include "core/binary/little_endian.hpp"
#include "core/text/dms.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace qv {

namespace {

constexpr std::size_t NameOffset = 19;
// The field takes bytes 19 to 43, directly after the letter at byte 18.
constexpr std::size_t NameField = 25;

void PutInt16(int Value, std::uint8_t* Out)
{
    // Passing through int16_t keeps the two's complement bits of a negative value: -60 becomes
    // 0xFFC4, stored as C4 FF.
    const auto v = static_cast<std::uint16_t>(static_cast<std::int16_t>(Value));
    Out[0] = static_cast<std::uint8_t>(v & 0xFF);
    Out[1] = static_cast<std::uint8_t>(v >> 8);
}
int GetInt16(const std::uint8_t* In)
{
    // The cast to a signed type restores the sign, so the bytes C4 FF read as -60 and not 65476.
    return static_cast<std::int16_t>(GetUInt16LE(In));
}

// Minutes of arc of a value in degrees, rounded half to even; 0 for an empty or unfit value.
int Minutes(double Degrees)
{
    // The bound of 500 degrees keeps the result at 30000 minutes or less, which fits the 16-bit
    // fields.
    if (!std::isfinite(Degrees) || IsEmptyValue(Degrees) || std::fabs(Degrees) > 500) return 0;
    return static_cast<int>(std::nearbyint(Degrees * 60.0));
}

// D + M/100 + S/10000 of |Seconds| with its sign.
double SecondsToDms(std::int32_t Seconds)
{
    // Widened to 64 bits first, because the smallest 32-bit value has no positive counterpart in
    // 32 bits.
    const std::int64_t a = std::llabs(static_cast<std::int64_t>(Seconds));
    // For example, 3661 seconds give 1 + 1/100 + 1/10000 = 1.0101.
    const double v = static_cast<double>(a / 3600) + static_cast<double>((a % 3600) / 60) / 100.0 +
                     static_cast<double>(a % 60) / 10000.0;
    return Seconds < 0 ? -v : v;
}

// Seconds of a packed value, for values within the chart fields' ranges (ChartValuesProblem); a value
// beyond 500,000 hours or degrees, or no finite number, gives 0 rather than an overflow.
std::int32_t DmsToSeconds(double Dms)
{
    // 500,000 x 3600 is 1.8e9, still below the 32-bit maximum of about 2.147e9.
    if (!std::isfinite(Dms) || std::fabs(Dms) > 500000) return 0;
    int d = 0, m = 0, s = 0;
    // The magnitude is split and the sign put back afterwards, so a value such as -0.30, whose
    // whole part is 0, still comes out as -1800.
    SplitDms(d, m, s, std::fabs(Dms));
    const std::int64_t v = 3600LL * d + 60LL * m + s;
    return static_cast<std::int32_t>(Dms < 0 ? -v : v);
}

} // namespace

TChartBaseRecord TsjToChartRecord(const std::uint8_t* b)
{
    TChartBaseRecord r;
    r.Month = b[0];
    r.Day = b[1];
    r.Year = static_cast<std::int16_t>(GetInt16(b + 2));
    const std::int32_t t = GetInt32LE(b + 4);
    r.Time = static_cast<double>(t / 3600) + static_cast<double>((t - 3600 * (t / 3600)) / 60) / 100.0 +
             static_cast<double>(t % 60) / 10000.0;
    // A stored -90 (east) becomes m = 90 and then the packed zone 1.30.
    const int m = -GetInt16(b + 8);
    const int am = std::abs(m);
    const double zone = static_cast<double>(am / 60) + static_cast<double>(am % 60) / 100.0;
    r.Zone = m < 0 ? -zone : zone;
    r.Latitude = SecondsToDms(GetInt32LE(b + 10));
    r.Longitude = SecondsToDms(-GetInt32LE(b + 14));
    std::size_t n = 0;
    // Stops at the zero or at the end of the field, so a name that fills all 25 bytes without a
    // zero is still read whole.
    while (n < NameField && b[NameOffset + n] != 0)
        ++n;
    r.Name.assign(reinterpret_cast<const char*>(b + NameOffset), n);
    return r;
}

void FillTsjPositions(const TChartRecord& c, TsjBytes& Out)
{
    for (int n = 0; n < ChartBodyCount; ++n) {
        int lon = Minutes(c.Lon[n]);
        if (std::isfinite(c.Speed[n]) && !IsEmptyValue(c.Speed[n]) && c.Speed[n] < 0) lon = -lon;
        PutInt16(lon, &Out[69 + 2 * n]);
        PutInt16(Minutes(c.Lat[n]), &Out[131 + 2 * n]);
    }
    // Offsets 89, 91, 93 and 97 are also 69 + 2n for n = 10, 11, 12 and 14, so these writes must
    // follow the loop to replace what it put there. They carry no retrograde sign.
    const auto put = [&](std::size_t At, int Slot) { PutInt16(Minutes(c.Lon[Slot]), &Out[At]); };
    put(89, SlotNorthNode);
    put(91, SlotAsc);
    put(93, SlotMC);
    put(123, CuspSlot(11));
    put(125, CuspSlot(12));
    put(127, CuspSlot(2));
    put(129, CuspSlot(3));
    put(97, SlotCeres);
    put(99, SlotPallas);
    put(101, SlotJuno);
    put(103, SlotVesta);
    put(105, SlotChiron);
    Out[18] = 'K';
}

TsjBytes ChartRecordToTsj(const TChartBaseRecord& r, const ChartComputeOptions& Options)
{
    TsjBytes b{};
    // Bytes after the name's closing zero stay blanks: "Anna" takes 19 to 22, the zero 23, and
    // blanks fill 24 to 43.
    std::fill(b.begin() + NameOffset, b.begin() + NameOffset + NameField, static_cast<std::uint8_t>(' '));
    // At most 24 characters, so the closing zero still falls inside the field.
    const std::size_t n = std::min<std::size_t>(r.Name.size(), 24);
    std::memcpy(&b[NameOffset], r.Name.data(), n);
    b[NameOffset + n] = 0;
    b[0] = static_cast<std::uint8_t>(r.Month);
    b[1] = static_cast<std::uint8_t>(r.Day);
    PutInt16(r.Year, &b[2]);
    PutInt32LE(DmsToSeconds(r.Time), &b[4]);
    int h = 0, m = 0, s = 0;
    SplitDms(h, m, s, std::fabs(r.Zone));
    // The field holds whole minutes, so the seconds from the split are left out: 1.3045 is stored
    // as 90 minutes with the sign reversed.
    int minutes = 60 * h + m;
    if (r.Zone < 0) minutes = -minutes;
    PutInt16(-minutes, &b[8]);
    PutInt32LE(DmsToSeconds(r.Latitude), &b[10]);
    PutInt32LE(-DmsToSeconds(r.Longitude), &b[14]);

    TChartRecord chart;
    chart.ChartName = r.Name;
    DateTimePlaceRecord place;
    UnpackChartRecord(r, place);
    chart.Year = place.year;
    chart.Month = place.month;
    chart.Day = place.day;
    chart.Time = place.time;
    chart.Zone = place.zone;
    chart.Latitude = place.latitude;
    chart.Longitude = place.longitude;
    chart.BodyOn.fill(1);
    // Must run before FillTsjPositions, which reads the longitudes, latitudes and speeds from the
    // chart.
    ChartComputeWithMotion(chart, 0, 1, Options);
    FillTsjPositions(chart, b);
    return b;
}

} // namespace qv
