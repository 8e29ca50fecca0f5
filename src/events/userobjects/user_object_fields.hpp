#pragma once
// The fields of a user object's description as the Customize Objects dialog fills them, read from and
// written to the description record's generic blocks (little-endian, byte by byte):
//   Values3        kind, Uranian index, asteroid number
//   Text1, Text2   name, code
//   Text3, Text4   star name, star designation
//   Block1         value (double), star index, turning-point body (32-bit each)
//   Small1         turning-point change (low byte: 0 retrograde to direct, 1 direct to retrograde,
//                  2 either) and direction (high byte: 0 before the moment, 1 after it)
//   Block2         node body, node kind, midpoint body A, midpoint body B (32-bit each)
//   Values4        span (double, Julian centuries) and 8 unused bytes
//   Small2         markers A and B
//   Values2        longitude of a fixed point (double)
//   Bodies, Choice the bodies of a resultant point and its force kind (0 gravitation, 1 tide)
#include "core/objectbases/user_object_base.hpp"

#include <cstdint>

namespace qv {

// The object kinds of the description's first value.
enum UserObjectKind : std::int32_t {
    UserObjectAsteroid = 0,
    UserObjectUranian = 1,
    UserObjectStar = 3,
    UserObjectTurningPoints = 4,
    UserObjectNode = 5,
    UserObjectMidpoint = 6,
    UserObjectFixedPoint = 7,
    UserObjectResultant = 8,
};

// The station block of a turning-point object: byte 0 the body, byte 4 the change, byte 5 the direction.
struct TStationBlock
{
    std::uint8_t Body = 0;
    std::uint8_t Change = 0;    // 0 retrograde to direct, 1 direct to retrograde, 2 either
    std::uint8_t Direction = 0; // 0 the station before the moment, 1 the one after it
};

std::int32_t ObjectKind(const TNewObjectRecord& d);
std::int32_t UranianIndex(const TNewObjectRecord& d);
std::int32_t AsteroidNumber(const TNewObjectRecord& d);
double ObjectValue(const TNewObjectRecord& d);
std::int32_t StarIndex(const TNewObjectRecord& d);
TStationBlock StationBlock(const TNewObjectRecord& d);
std::int32_t NodeBody(const TNewObjectRecord& d);
std::int32_t NodeKind(const TNewObjectRecord& d);
std::int32_t MidpointBodyA(const TNewObjectRecord& d);
std::int32_t MidpointBodyB(const TNewObjectRecord& d);
double ObjectSpan(const TNewObjectRecord& d);
double FixedPointLongitude(const TNewObjectRecord& d);

void SetObjectKind(TNewObjectRecord& d, std::int32_t Kind);
void SetUranianIndex(TNewObjectRecord& d, std::int32_t Index);
void SetAsteroidNumber(TNewObjectRecord& d, std::int32_t Number);
void SetObjectValue(TNewObjectRecord& d, double Value);
void SetStarIndex(TNewObjectRecord& d, std::int32_t Index);
void SetStationBlock(TNewObjectRecord& d, const TStationBlock& Block);
void SetNodeBody(TNewObjectRecord& d, std::int32_t Body);
void SetNodeKind(TNewObjectRecord& d, std::int32_t Kind);
void SetMidpointBodies(TNewObjectRecord& d, std::int32_t A, std::int32_t B);
void SetObjectSpan(TNewObjectRecord& d, double Span);
void SetFixedPointLongitude(TNewObjectRecord& d, double Longitude);

} // namespace qv
