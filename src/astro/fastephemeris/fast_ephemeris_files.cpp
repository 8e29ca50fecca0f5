/*
 * Converts fast-ephemeris headers and records between structs and packed bytes, and builds the
 * paths of the files that hold them. Encoding and decoding mirror each other field by field, and
 * both walk the six tables through one shared list, so their order cannot drift apart. The codec
 * works on caller-supplied buffers, which must hold a full header or record, and does no file
 * access itself.
 */
#include "astro/fastephemeris/fast_ephemeris_files.hpp"

#include "core/base/empty_value.hpp"
#include "core/binary/extended80.hpp"
#include "core/binary/little_endian.hpp"
#include "core/binary/real48.hpp"
#include "platform/path_resolver.hpp"
#include "platform/program_folder.hpp"

#include <cmath>

namespace qv {

namespace {

constexpr std::size_t kTablesAt = 24;
constexpr std::size_t kTableSize = 6 * FastEphemBodyCount;

// The tables in their order in the record.
template <class Record> auto Tables(Record& r)
{
    // This order is the file layout. A const record yields const pointers, so one template serves
    // both directions.
    return std::array{&r.Lon, &r.HelioLon, &r.Lat, &r.Dist, &r.Radius, &r.HelioLat};
}

} // namespace

void EncodeFastEphemHeader(const TFastEphemHeader& h, std::uint8_t* Out)
{
    EncodeExtended80(static_cast<double>(h.StartT), Out);
    EncodeExtended80(static_cast<double>(h.EndT), Out + 10);
    PutInt32LE(h.Count, Out + 20);
}

TFastEphemHeader DecodeFastEphemHeader(const std::uint8_t* In)
{
    TFastEphemHeader h;
    h.StartT = DecodeExtended80(In);
    h.EndT = DecodeExtended80(In + 10);
    h.Count = GetInt32LE(In + 20);
    return h;
}

void EncodeFastEphemRecord(const TFastEphemRecord& r, std::uint8_t* Out)
{
    PutDoubleLE(r.T, Out);
    PutDoubleLE(r.Obliquity, Out + 8);
    PutDoubleLE(r.Node, Out + 16);
    // Values follow table by table: slot 2 of Lat, the third table, starts at 24 + 2 * 90 + 2 * 6
    // = 216.
    std::uint8_t* p = Out + kTablesAt;
    for (const FastEphemTable* table : Tables(r))
        for (double v : *table) {
            EncodeReal48OrEmpty(v, p);
            p += 6;
        }
}

void DecodeFastEphemRecord(const std::uint8_t* In, TFastEphemRecord& r)
{
    r.T = GetDoubleLE(In);
    r.Obliquity = GetDoubleLE(In + 8);
    r.Node = GetDoubleLE(In + 16);
    const std::uint8_t* p = In + kTablesAt;
    for (FastEphemTable* table : Tables(r))
        for (double& v : *table) {
            // 1e10 fits a 6-byte real exactly, so empty values survive the round trip.
            v = DecodeReal48(p);
            p += 6;
        }
}

// 24 + 6 * 90 = 564; changing the slot count or a field width without the record size stops
// compilation.
static_assert(kTablesAt + 6 * kTableSize == FastEphemRecordSize);

std::filesystem::path FastEphemerisBaseName()
{
    return platform::ProgramFolder() / FastEphemerisBaseFileName;
}

namespace {

// BaseName + Suffix, the file part matched without regard to case in its folder.
std::filesystem::path WithSuffix(const std::filesystem::path& BaseName, const char* Suffix)
{
    // Appended, not substituted for an extension: "a.b" gives "a.b.ep2".
    const std::string file = BaseName.filename().string() + Suffix;
    try {
        return platform::ResolveName(BaseName.parent_path(), file).path;
    } catch (const std::exception&) {
        // A lookup that throws still yields a path, with the name's case as built.
        return BaseName.parent_path() / file;
    }
}

} // namespace

std::filesystem::path FastEphemHeaderFile(const std::filesystem::path& BaseName)
{
    return WithSuffix(BaseName, ".ep2");
}

std::filesystem::path FastEphemRecordFile(const std::filesystem::path& BaseName, int Variant)
{
    // Any variant other than 1 selects ".ep1".
    return WithSuffix(BaseName, Variant == 1 ? ".ep1a" : ".ep1");
}

} // namespace qv
