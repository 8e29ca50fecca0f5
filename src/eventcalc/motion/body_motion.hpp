#pragma once
// Motions read off the astro series object's bar table: the daily motion of a body (or of the angle
// between two bodies) at a bar and its change, and whether the angle between two bodies passes a
// given angle anywhere in the grid. The planetary price lines and their optimisation read the motions,
// the event-criteria iterator the passes. Both read the records in place and allocate nothing.
//
// Position sources of BodyMotion (one byte): 0 ecliptic longitude (bodies 0..39), 1 right ascension,
// 2 heliocentric longitude, 4 ecliptic latitude, 5 declination, 6 heliocentric latitude; 0..2 are
// angles, the others plain quantities. Right ascension and declination come from the longitude and
// latitude, and every quantity but the longitude exists for bodies 0..14 only.
#include <cstdint>

namespace qv {

class TFindDynamic;

// Degrees per day at bar Bar: the change d(X) of the source quantity of body X from bar Bar - 1 to
// bar Bar (for an angle the shortest signed arc, -180..180), d(BodyA) when BodyA = BodyB, else
// d(BodyB) - d(BodyA) (the motion of the angle from A to B), times one day over the price history's
// bar period. 1e10 when a position it reads is empty (so an empty body never looks like a real
// motion), for source 3 or above 6, a body the source does not hold, a bar outside the table or a
// bar period of 0.
double BodyMotion(const TFindDynamic& Self, int Bar, std::uint8_t Source, std::uint8_t BodyA,
                  std::uint8_t BodyB);
// (BodyMotion at Bar + 1 - BodyMotion at Bar) times one day over the bar period: the change of the
// motion per day; 1e10 when either motion is.
double BodyMotionRate(const TFindDynamic& Self, int Bar, std::uint8_t Source, std::uint8_t BodyA,
                      std::uint8_t BodyB);

// Whether the angle of B from A (folded into 0..360; the body's own value, unfolded, when A = B) in
// ecliptic (Source 0) or heliocentric (2) longitude reaches Angle1 or Angle2 between any two
// neighbouring bars of 0..N + 1 (on the shorter arc between their angles, ends included). The scan
// stops at the first pass; a pair of bars with an empty position is skipped. False for another
// source and for a negative bar count.
bool AnglePassed(const TFindDynamic& Self, std::uint8_t BodyA, std::uint8_t BodyB, std::uint8_t Source,
                 double Angle1, double Angle2);

} // namespace qv
