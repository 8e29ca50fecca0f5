/*
 * Answers from fixed rules whether a body set or a body pair suits a coordinate, without any
 * shared state. PairAllowedInCoordSystem builds on PairHasBoundedElongation, so a change to the
 * bounded pairs changes both answers.
 */
#include "events/evaluation/coord_body_rules.hpp"

#include <utility>

namespace qv {

namespace {

bool InnerPair(int a, int b)
{
    // Expects a <= b; the caller sorts the pair first.
    return (a == 0 && (b == 2 || b == 3)) || (a == 2 && b == 3);
}

} // namespace

bool BodySetFitsCoord(int Coord, const TByteSet& Bodies)
{
    TByteSet admitted;
    switch (Coord) {
    case 2:
        admitted = ByteSetRange(0, 14);
        // Slot 1, the Moon, is left out of the heliocentric set.
        admitted.reset(1);
        break;
    case 1:
    case 3:
    case 4:
    case 5:
    case 6:
        admitted = ByteSetRange(0, 14);
        break;
    case 7:
        admitted = ByteSetRange(0, 9);
        break;
    default:
        return true;
    }
    // Any member left after removing the admitted ones fails the set; an empty set passes.
    return (Bodies & ~admitted).none();
}

bool PairHasBoundedElongation(int BodyA, int BodyB, int Coord)
{
    if (BodyA > BodyB) std::swap(BodyA, BodyB);
    switch (Coord) {
    case 0:
    case 1:
    case 8:
    case 10:
        return InnerPair(BodyA, BodyB);
    case 2:
        return BodyA == 5 && BodyB == 30;
    default:
        return false;
    }
}

bool PairAllowedInCoordSystem(int BodyA, int BodyB, int Coord)
{
    switch (Coord) {
    case 0:
    case 1:
    case 2:
    case 8:
    case 10:
        return !PairHasBoundedElongation(BodyA, BodyB, Coord);
    case 4:
    case 5:
    case 6:
        return false;
    case 13:
        return BodyA < 10 && BodyB < 10;
    default:
        return true;
    }
}

} // namespace qv
