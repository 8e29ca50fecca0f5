#pragma once
// The chart of a chart data base: the 369-byte record every kind of data-base file is read into and
// written from, its byte layout, and the conversions between it, the chart record and the smaller
// record kinds.
//
// Layout (packed, little-endian): 0 Year, 2 Month, 4 Day (16-bit signed); 6 Time (double, H.MMSS);
// 14 Zone (double, east positive); 22 Place (short string of 78); 101 Latitude; 109 Longitude
// (doubles, D.MMSS); 117 the place's height (8 bytes carried along); 125 Name (short string of 100);
// 226 list flag; 227 status; 228 the contact block: address (short string of 70) and e-mail text (69
// characters ended by a zero byte). Bytes 0..124 are the packed place part; a .WDD record is bytes
// 0..227.
#include "core/chart/chart_record.hpp"
#include "core/time/date_time_place.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace qv {

inline constexpr std::size_t ChartBaseRecordSize = 369;
inline constexpr std::size_t WddRecordSize = 228;
inline constexpr std::size_t ContactBlockSize = 141;
inline constexpr std::size_t ChartBaseNameCapacity = 100;
inline constexpr std::uint8_t ChartBaseStatusLeftOut = 6; // a record the writer leaves out

using ChartBaseBytes = std::array<std::uint8_t, ChartBaseRecordSize>;

struct TChartBaseRecord
{
    std::int16_t Year = 0;
    std::int16_t Month = 0;
    std::int16_t Day = 0;
    double Time = 0;
    double Zone = 0;
    std::string Place; // at most 78 characters
    double Latitude = 0;
    double Longitude = 0;
    double Height = 0; // the place record's reserved field, carried unchanged
    std::string Name;  // at most 100 characters
    std::uint8_t ListFlag = 0;
    std::uint8_t Status = 0;
    TContactBlock Contact;
    bool operator==(const TChartBaseRecord&) const = default;
};

// The 369 bytes of a record (fields cut to their capacities; uncovered bytes zero) and back. Short
// strings are read to their field's capacity whatever their length byte says.
ChartBaseBytes EncodeChartBaseRecord(const TChartBaseRecord& Record);
TChartBaseRecord DecodeChartBaseRecord(const std::uint8_t* Bytes);

// The contact block's 141 bytes and back.
void EncodeContactBlock(const TContactBlock& Block, std::uint8_t* Out);
TContactBlock DecodeContactBlock(const std::uint8_t* In);

// The packed place part from a place record (year, month and day cut to their low 16 bits) and back
// (widened with their sign).
void PackChartRecord(TChartBaseRecord& Out, const DateTimePlaceRecord& Place);
void UnpackChartRecord(const TChartBaseRecord& Record, DateTimePlaceRecord& Out);
// A record of a chart: packed place part, the name cut to 100 characters, list flag and status 0,
// contact block zero.
TChartBaseRecord PlaceRecordToChartRecord(const DateTimePlaceRecord& Place, const std::string& Name);
// The same from a chart record, its contact block copied.
TChartBaseRecord ChartToChartBaseRecord(const TChartRecord& Chart);
// Writes a record's place part, name and contact block into a chart; the rest of the chart stays.
void ChartBaseRecordToChart(const TChartBaseRecord& Record, TChartRecord& Chart);

// The .WDD record: bytes 0..227; read back with a zero contact block.
std::array<std::uint8_t, WddRecordSize> ChartRecordToWdd(const TChartBaseRecord& Record);
TChartBaseRecord WddToChartRecord(const std::uint8_t* Bytes);

// Scrambled .KVR records carry the mark "QVSCR" at bytes 299..303; the key is (byte 304 + 7 x byte
// 305) mod 251. Unscrambling zeroes bytes 299..368, XORs the name's characters and the three date
// words with the key, adds key x 3 to Time, key x 5 to Latitude and key x 7 to Longitude, and
// appends "@" and the category text (the short string at byte 228) to the name. Obfuscation only.
bool IsScrambledKvr(const ChartBaseBytes& Bytes);
TChartBaseRecord UnscrambleKvrRecord(ChartBaseBytes Bytes);
// The inverse for a record and a category: what a scrambling writer stores (the program itself
// writes plain records).
ChartBaseBytes ScrambleKvrRecord(const TChartBaseRecord& Record, const std::string& Category,
                                 std::uint8_t KeyLow, std::uint8_t KeyHigh);

} // namespace qv
