#include "astro/chartbase/chart_base_record.hpp"

#include "core/base/short_string.hpp"
#include "core/binary/little_endian.hpp"
#include "core/chart/chart_place.hpp"

#include <algorithm>
#include <cstring>

namespace qv {

namespace {

constexpr std::size_t PlaceCapacity = 78;
constexpr std::size_t ContactOffset = 228;
constexpr std::size_t ScrambleMarkOffset = 299;
constexpr char ScrambleMark[] = "QVSCR";

std::int16_t GetInt16(const std::uint8_t* In)
{
    return static_cast<std::int16_t>(GetUInt16LE(In));
}
void PutInt16(std::int16_t Value, std::uint8_t* Out)
{
    const auto v = static_cast<std::uint16_t>(Value);
    Out[0] = static_cast<std::uint8_t>(v & 0xFF);
    Out[1] = static_cast<std::uint8_t>(v >> 8);
}
std::string GetShort(const std::uint8_t* In, std::size_t Capacity)
{
    const std::size_t n = std::min<std::size_t>(In[0], Capacity);
    return std::string(reinterpret_cast<const char*>(In + 1), n);
}
void PutShort(const std::string& Text, std::size_t Capacity, std::uint8_t* Out)
{
    const std::size_t n = std::min(Text.size(), Capacity);
    Out[0] = static_cast<std::uint8_t>(n);
    std::memcpy(Out + 1, Text.data(), n);
}

} // namespace

void EncodeContactBlock(const TContactBlock& Block, std::uint8_t* Out)
{
    std::memset(Out, 0, ContactBlockSize);
    PutShort(Block.Address, ContactAddressCapacity, Out);
    const std::size_t n = std::min(Block.EMail.size(), ContactEMailCapacity);
    std::memcpy(Out + 71, Block.EMail.data(), n);
}

TContactBlock DecodeContactBlock(const std::uint8_t* In)
{
    TContactBlock b;
    b.Address = GetShort(In, ContactAddressCapacity);
    const std::uint8_t* e = In + 71;
    std::size_t n = 0;
    while (n < ContactEMailCapacity && e[n] != 0)
        ++n;
    b.EMail.assign(reinterpret_cast<const char*>(e), n);
    return b;
}

ChartBaseBytes EncodeChartBaseRecord(const TChartBaseRecord& r)
{
    ChartBaseBytes b{};
    PutInt16(r.Year, &b[0]);
    PutInt16(r.Month, &b[2]);
    PutInt16(r.Day, &b[4]);
    PutDoubleLE(r.Time, &b[6]);
    PutDoubleLE(r.Zone, &b[14]);
    PutShort(r.Place, PlaceCapacity, &b[22]);
    PutDoubleLE(r.Latitude, &b[101]);
    PutDoubleLE(r.Longitude, &b[109]);
    PutDoubleLE(r.Height, &b[117]);
    PutShort(r.Name, ChartBaseNameCapacity, &b[125]);
    b[226] = r.ListFlag;
    b[227] = r.Status;
    EncodeContactBlock(r.Contact, &b[ContactOffset]);
    return b;
}

TChartBaseRecord DecodeChartBaseRecord(const std::uint8_t* b)
{
    TChartBaseRecord r;
    r.Year = GetInt16(b);
    r.Month = GetInt16(b + 2);
    r.Day = GetInt16(b + 4);
    r.Time = GetDoubleLE(b + 6);
    r.Zone = GetDoubleLE(b + 14);
    r.Place = GetShort(b + 22, PlaceCapacity);
    r.Latitude = GetDoubleLE(b + 101);
    r.Longitude = GetDoubleLE(b + 109);
    r.Height = GetDoubleLE(b + 117);
    r.Name = GetShort(b + 125, ChartBaseNameCapacity);
    r.ListFlag = b[226];
    r.Status = b[227];
    r.Contact = DecodeContactBlock(b + ContactOffset);
    return r;
}

void PackChartRecord(TChartBaseRecord& Out, const DateTimePlaceRecord& p)
{
    Out.Year = static_cast<std::int16_t>(static_cast<std::uint16_t>(p.year & 0xFFFF));
    Out.Month = static_cast<std::int16_t>(static_cast<std::uint16_t>(p.month & 0xFFFF));
    Out.Day = static_cast<std::int16_t>(static_cast<std::uint16_t>(p.day & 0xFFFF));
    Out.Time = p.time;
    Out.Zone = p.zone;
    Out.Place = CutToCapacity(p.place, PlaceCapacity);
    Out.Latitude = p.latitude;
    Out.Longitude = p.longitude;
    Out.Height = p.height;
}

void UnpackChartRecord(const TChartBaseRecord& r, DateTimePlaceRecord& Out)
{
    Out.year = r.Year;
    Out.month = r.Month;
    Out.day = r.Day;
    Out.time = r.Time;
    Out.zone = r.Zone;
    Out.place = r.Place;
    Out.latitude = r.Latitude;
    Out.longitude = r.Longitude;
    Out.height = r.Height;
}

TChartBaseRecord PlaceRecordToChartRecord(const DateTimePlaceRecord& Place, const std::string& Name)
{
    TChartBaseRecord r;
    PackChartRecord(r, Place);
    r.Name = CutToCapacity(Name, ChartBaseNameCapacity);
    return r;
}

TChartBaseRecord ChartToChartBaseRecord(const TChartRecord& Chart)
{
    TChartBaseRecord r = PlaceRecordToChartRecord(ChartPlaceRecord(Chart), Chart.ChartName);
    r.Contact = Chart.Contact;
    return r;
}

void ChartBaseRecordToChart(const TChartBaseRecord& Record, TChartRecord& Chart)
{
    DateTimePlaceRecord place;
    UnpackChartRecord(Record, place);
    SetChartPlace(Chart, place, Record.Name);
    Chart.Contact = Record.Contact;
}

std::array<std::uint8_t, WddRecordSize> ChartRecordToWdd(const TChartBaseRecord& Record)
{
    const ChartBaseBytes all = EncodeChartBaseRecord(Record);
    std::array<std::uint8_t, WddRecordSize> out{};
    std::copy_n(all.begin(), WddRecordSize, out.begin());
    return out;
}

TChartBaseRecord WddToChartRecord(const std::uint8_t* Bytes)
{
    ChartBaseBytes all{};
    std::copy_n(Bytes, WddRecordSize, all.begin());
    return DecodeChartBaseRecord(all.data());
}

bool IsScrambledKvr(const ChartBaseBytes& b)
{
    return std::memcmp(&b[ScrambleMarkOffset], ScrambleMark, 5) == 0;
}

namespace {

std::uint8_t ScrambleKey(std::uint8_t Low, std::uint8_t High)
{
    return static_cast<std::uint8_t>((Low + 7 * High) % 251);
}

// XORs the name's characters and the date words with the key.
void XorFields(ChartBaseBytes& b, std::uint8_t Key)
{
    const std::size_t n = std::min<std::size_t>(b[125], ChartBaseNameCapacity);
    for (std::size_t i = 0; i < n; ++i)
        b[126 + i] ^= Key;
    for (std::size_t at : {0u, 2u, 4u})
        PutInt16(static_cast<std::int16_t>(GetInt16(&b[at]) ^ Key), &b[at]);
}

} // namespace

TChartBaseRecord UnscrambleKvrRecord(ChartBaseBytes b)
{
    const std::uint8_t key = ScrambleKey(b[304], b[305]);
    std::fill(b.begin() + ScrambleMarkOffset, b.end(), 0);
    XorFields(b, key);
    TChartBaseRecord r = DecodeChartBaseRecord(b.data());
    r.Time += key * 3.0;
    r.Latitude += key * 5.0;
    r.Longitude += key * 7.0;
    r.Name = CutToCapacity(r.Name + "@" + GetShort(&b[ContactOffset], ContactAddressCapacity),
                           ChartBaseNameCapacity);
    return r;
}

ChartBaseBytes ScrambleKvrRecord(const TChartBaseRecord& Record, const std::string& Category,
                                 std::uint8_t KeyLow, std::uint8_t KeyHigh)
{
    const std::uint8_t key = ScrambleKey(KeyLow, KeyHigh);
    TChartBaseRecord r = Record;
    r.Time -= key * 3.0;
    r.Latitude -= key * 5.0;
    r.Longitude -= key * 7.0;
    r.Contact = {};
    r.Contact.Address = Category;
    ChartBaseBytes b = EncodeChartBaseRecord(r);
    XorFields(b, key);
    std::fill(b.begin() + ScrambleMarkOffset, b.end(), 0);
    std::memcpy(&b[ScrambleMarkOffset], ScrambleMark, 5);
    b[304] = KeyLow;
    b[305] = KeyHigh;
    return b;
}

} // namespace qv
