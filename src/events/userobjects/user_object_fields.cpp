/*
 * Gives typed access to the values packed into a TNewObjectRecord: some integers sit directly in
 * its Values arrays, others at fixed byte offsets in its 16-byte blocks, and two doubles are split
 * over pairs of 32-bit words. Getters and setters work in pairs that must agree on place and byte
 * order, so a change on one side needs the same change on the other. No range and no object kind
 * is checked here.
 */
#include "events/userobjects/user_object_fields.hpp"

#include "core/binary/little_endian.hpp"

namespace qv {

namespace {

// The offset must lie in 0..12, since four bytes are read from it with no bounds check.
std::int32_t Int32At(const std::array<std::uint8_t, 16>& block, int at)
{
    return GetInt32LE(block.data() + at);
}

void PutInt32At(std::array<std::uint8_t, 16>& block, int at, std::int32_t value)
{
    PutInt32LE(value, block.data() + at);
}

// Rebuilds a double from its two halves, the low word first: 1.0 is low 0 and high 0x3FF00000.
double DoubleOfWords(std::int32_t low, std::int32_t high)
{
    std::uint8_t bytes[8];
    PutInt32LE(low, bytes);
    PutInt32LE(high, bytes + 4);
    return GetDoubleLE(bytes);
}

void WordsOfDouble(double value, std::int32_t& low, std::int32_t& high)
{
    std::uint8_t bytes[8];
    PutDoubleLE(value, bytes);
    low = GetInt32LE(bytes);
    high = GetInt32LE(bytes + 4);
}

} // namespace

std::int32_t ObjectKind(const TNewObjectRecord& d)
{
    return d.Values3[0];
}
std::int32_t UranianIndex(const TNewObjectRecord& d)
{
    return d.Values3[1];
}
std::int32_t AsteroidNumber(const TNewObjectRecord& d)
{
    return d.Values3[2];
}
double ObjectValue(const TNewObjectRecord& d)
{
    return GetDoubleLE(d.Block1.data());
}
std::int32_t StarIndex(const TNewObjectRecord& d)
{
    return Int32At(d.Block1, 8);
}
TStationBlock StationBlock(const TNewObjectRecord& d)
{
    TStationBlock b;
    b.Body = d.Block1[12];
    // Goes through unsigned so that a negative Small1 does not smear its sign into the high byte
    // when shifted.
    const auto small = static_cast<std::uint16_t>(d.Small1);
    b.Change = static_cast<std::uint8_t>(small & 0xFF);
    b.Direction = static_cast<std::uint8_t>(small >> 8);
    return b;
}
std::int32_t NodeBody(const TNewObjectRecord& d)
{
    return Int32At(d.Block2, 0);
}
std::int32_t NodeKind(const TNewObjectRecord& d)
{
    return Int32At(d.Block2, 4);
}
std::int32_t MidpointBodyA(const TNewObjectRecord& d)
{
    return Int32At(d.Block2, 8);
}
std::int32_t MidpointBodyB(const TNewObjectRecord& d)
{
    return Int32At(d.Block2, 12);
}
double ObjectSpan(const TNewObjectRecord& d)
{
    return DoubleOfWords(d.Values4[0], d.Values4[1]);
}
double FixedPointLongitude(const TNewObjectRecord& d)
{
    return DoubleOfWords(d.Values2[0], d.Values2[1]);
}

void SetObjectKind(TNewObjectRecord& d, std::int32_t Kind)
{
    d.Values3[0] = Kind;
}
void SetUranianIndex(TNewObjectRecord& d, std::int32_t Index)
{
    d.Values3[1] = Index;
}
void SetAsteroidNumber(TNewObjectRecord& d, std::int32_t Number)
{
    d.Values3[2] = Number;
}
void SetObjectValue(TNewObjectRecord& d, double Value)
{
    PutDoubleLE(Value, d.Block1.data());
}
void SetStarIndex(TNewObjectRecord& d, std::int32_t Index)
{
    PutInt32At(d.Block1, 8, Index);
}
void SetStationBlock(TNewObjectRecord& d, const TStationBlock& Block)
{
    // Fills all of bytes 12..15; little-endian order puts the body in byte 12, the one
    // StationBlock reads.
    PutInt32At(d.Block1, 12, Block.Body);
    // Change 2 with direction 1 gives 0x0102, which StationBlock splits back into 2 and 1.
    d.Small1 = static_cast<std::int16_t>(static_cast<std::uint16_t>(Block.Change | (Block.Direction << 8)));
}
void SetNodeBody(TNewObjectRecord& d, std::int32_t Body)
{
    PutInt32At(d.Block2, 0, Body);
}
void SetNodeKind(TNewObjectRecord& d, std::int32_t Kind)
{
    PutInt32At(d.Block2, 4, Kind);
}
void SetMidpointBodies(TNewObjectRecord& d, std::int32_t A, std::int32_t B)
{
    PutInt32At(d.Block2, 8, A);
    PutInt32At(d.Block2, 12, B);
}
void SetObjectSpan(TNewObjectRecord& d, double Span)
{
    WordsOfDouble(Span, d.Values4[0], d.Values4[1]);
}
void SetFixedPointLongitude(TNewObjectRecord& d, double Longitude)
{
    WordsOfDouble(Longitude, d.Values2[0], d.Values2[1]);
}

} // namespace qv
