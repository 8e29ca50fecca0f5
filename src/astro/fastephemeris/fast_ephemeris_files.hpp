#pragma once
// The fast-ephemeris files: the header (".ep2") and the records (".ep1" computed without aberration,
// ".ep1a" with it), their packed little-endian layouts and the file names.
//
// Header, 24 bytes: start moment and end moment (10-byte extended reals, Julian centuries since
// 1900.0) and the number of records N (int32). Record k (0..N - 1) belongs to the moment
// start + k (end - start) / (N - 1); 564 bytes: T, the true obliquity and the longitude of the lunar
// node (doubles), then for slots 0..14 six tables of 6-byte reals: geocentric longitude,
// heliocentric longitude, geocentric latitude, geocentric distance, heliocentric distance,
// heliocentric latitude. A value the chart did not compute is stored as 1e10.
#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace qv {

inline constexpr std::size_t FastEphemHeaderSize = 24;
inline constexpr std::size_t FastEphemRecordSize = 564;
inline constexpr int FastEphemBodyCount = 15; // slots 0..14

// The moments are held as extended reals; the codec writes them from the double they were formed in
// (exactly) and reads them back rounded to a double.
struct TFastEphemHeader
{
    long double StartT = 0;
    long double EndT = 0;
    std::int32_t Count = 0;
};

using FastEphemTable = std::array<double, FastEphemBodyCount>;

struct TFastEphemRecord
{
    double T = 0;
    double Obliquity = 0;
    double Node = 0;
    FastEphemTable Lon{};      // geocentric ecliptic longitude
    FastEphemTable HelioLon{}; // heliocentric longitude
    FastEphemTable Lat{};      // geocentric ecliptic latitude
    FastEphemTable Dist{};     // geocentric distance, AU
    FastEphemTable Radius{};   // heliocentric distance, AU
    FastEphemTable HelioLat{}; // heliocentric latitude
};

void EncodeFastEphemHeader(const TFastEphemHeader& Header, std::uint8_t* Out);
TFastEphemHeader DecodeFastEphemHeader(const std::uint8_t* In);

// A table value that no 6-byte real holds (beyond its range, or not a number) is stored as 1e10.
void EncodeFastEphemRecord(const TFastEphemRecord& Record, std::uint8_t* Out);
void DecodeFastEphemRecord(const std::uint8_t* In, TFastEphemRecord& Record);

// The base name of the program's files: "fast_eph_" and 14.
inline constexpr const char* FastEphemerisBaseFileName = "fast_eph_14";
// The program folder's base name: <program folder>/fast_eph_14.
std::filesystem::path FastEphemerisBaseName();
// BaseName + ".ep2", and BaseName + ".ep1" (variant 0, without aberration) or ".ep1a" (variant 1).
std::filesystem::path FastEphemHeaderFile(const std::filesystem::path& BaseName);
std::filesystem::path FastEphemRecordFile(const std::filesystem::path& BaseName, int Variant);

} // namespace qv
