#pragma once
// Which bodies and body pairs a coordinate system admits, as the events editor and the composite and
// cycle models ask it (coordinate codes: 0 geocentric longitude, 1 right ascension, 2 heliocentric
// longitude, 3 spheric angle, 4 geocentric latitude, 5 declination, 6 heliocentric latitude, 7 phase,
// 8 in mundo, 9 illumination, 10 sidereal, 11 distance to the Earth, 12 distance to the Sun,
// 13 declination longitude).
#include "core/lists/byte_set.hpp"

namespace qv {

// True when the set has no member outside what the coordinate admits: 2 only slots 0 and 2..14;
// 1, 3, 4, 5 and 6 only slots 0..14; 7 only slots 0..9; every other coordinate any set. Unlike
// BodySetValidForCoord (core/bodies/body_cycles.hpp) it keeps the Sun in coordinate 7 and looks at
// every member 0..255.
bool BodySetFitsCoord(int Coord, const TByteSet& Bodies);

// True for the pairs whose angle stays within a bounded elongation, in either order: Sun-Mercury,
// Sun-Venus and Mercury-Venus in coordinates 0, 1, 8 and 10, Jupiter-North Node in coordinate 2.
bool PairHasBoundedElongation(int BodyA, int BodyB, int Coord);

// True when the pair's angle runs through full cycles in the coordinate: not for the bounded pairs
// above, never in coordinates 4, 5 and 6, in 13 only for two slots below 10; any pair in 3, 7, 9,
// 11, 12 and codes above 13.
bool PairAllowedInCoordSystem(int BodyA, int BodyB, int Coord);

} // namespace qv
