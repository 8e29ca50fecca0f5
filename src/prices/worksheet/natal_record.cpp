/*
 * Packs a birth place and a chart name into a fixed block of bytes and unpacks it again. Writer
 * and Reader each keep a running position, so the order of the calls is the layout, and
 * EncodeNatalRecord and DecodeNatalRecord must list the fields in the same order. The sizes add up
 * as 12 + 16 + 79 + 24 + 256 = 387.
 */
#include "prices/worksheet/natal_record.hpp"

#include "core/binary/little_endian.hpp"

#include <algorithm>

namespace qv {

namespace {

constexpr std::size_t PlaceNameBytes = 78;
constexpr std::size_t ChartNameBytes = 255;

class Writer
{
public:
    explicit Writer(TNatalRecordBytes& Out) : out_(Out) {}
    void Int32(std::int32_t v)
    {
        PutInt32LE(v, out_.data() + at_);
        at_ += 4;
    }
    void Double(double v)
    {
        PutDoubleLE(v, out_.data() + at_);
        at_ += 8;
    }
    void Text(std::string_view s, std::size_t capacity)
    {
        const std::size_t n = std::min(s.size(), capacity);
        // The length must fit one byte, so a capacity may not exceed 255.
        out_[at_] = static_cast<std::uint8_t>(n);
        std::copy_n(s.begin(), n, out_.begin() + static_cast<std::ptrdiff_t>(at_ + 1));
        // Moves past the whole field however short the text is: a 5-character place still takes 79
        // bytes, so later fields keep their offsets.
        at_ += capacity + 1;
    }

private:
    TNatalRecordBytes& out_;
    std::size_t at_ = 0;
};

class Reader
{
public:
    explicit Reader(const std::uint8_t* In) : in_(In) {}
    std::int32_t Int32()
    {
        const std::int32_t v = GetInt32LE(in_ + at_);
        at_ += 4;
        return v;
    }
    double Double()
    {
        const double v = GetDoubleLE(in_ + at_);
        at_ += 8;
        return v;
    }
    bool Text(std::string& s, std::size_t capacity)
    {
        const std::size_t n = in_[at_];
        // A longer length would take in bytes of the next field.
        if (n > capacity) return false;
        s.assign(reinterpret_cast<const char*>(in_ + at_ + 1), n);
        at_ += capacity + 1;
        return true;
    }

private:
    const std::uint8_t* in_;
    std::size_t at_ = 0;
};

} // namespace

TNatalRecordBytes EncodeNatalRecord(const DateTimePlaceRecord& Place, std::string_view ChartName)
{
    TNatalRecordBytes bytes{};
    Writer w(bytes);
    w.Int32(Place.year);
    w.Int32(Place.month);
    w.Int32(Place.day);
    w.Double(Place.time);
    w.Double(Place.zone);
    w.Text(Place.place, PlaceNameBytes);
    w.Double(Place.latitude);
    w.Double(Place.longitude);
    w.Double(Place.height);
    w.Text(ChartName, ChartNameBytes);
    return bytes;
}

bool DecodeNatalRecord(std::string_view Bytes, DateTimePlaceRecord& Place, std::string& ChartName)
{
    // Reader does not check bounds, so this test has to come first.
    if (Bytes.size() != NatalRecordSize) return false;
    Reader r(reinterpret_cast<const std::uint8_t*>(Bytes.data()));
    // Decoded into locals, so that a bad length found late leaves the caller's values unchanged.
    DateTimePlaceRecord place;
    std::string name;
    place.year = r.Int32();
    place.month = r.Int32();
    place.day = r.Int32();
    place.time = r.Double();
    place.zone = r.Double();
    if (!r.Text(place.place, PlaceNameBytes)) return false;
    place.latitude = r.Double();
    place.longitude = r.Double();
    place.height = r.Double();
    if (!r.Text(name, ChartNameBytes)) return false;
    Place = std::move(place);
    ChartName = std::move(name);
    return true;
}

} // namespace qv
