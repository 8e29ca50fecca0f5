#pragma once
// Mundane (in-the-sky) house positions of bodies from their equatorial coordinates: degrees with the
// eastern horizon at 0, the lower meridian at 90, the western horizon at 180 and the upper meridian at
// 270, 30 degrees a house. A body lies on the house circle through the north and south points of the
// horizon whose pole height has tangent (x / 90) tan(phi) at position angle x from the upper meridian.
#include "core/time/date_time_place.hpp"

#include <array>
#include <cstdint>
#include <span>

namespace qv {

inline constexpr int HousePositionBodyCount = 15;

// How far the root searches of the house positions and the Placidus cusps are carried. Exact: the
// chart's own steps (a position to |f| < 1e-10 by regula falsi, a Placidus semi-arc to the left end
// of its last bracket, 0.0001 degree wide), the values every full chart and its tables rest on.
// Converged: the same root of the same bracket, reached in a few safeguarded Newton (Halley) steps,
// a position to within 1e-10 degree of the exact one's root and a semi-arc placed on the exact search's
// last bracket by arithmetic: within a hair of the exact values, for the fast ephemeris's charts.
enum class RootSearch : std::uint8_t { Exact, Converged };

using BodyHousePositionArray = std::array<double, HousePositionBodyCount>;

// Positions of the bodies 0 to 14 (Sun to Vesta) for the moment and place of the block, from their
// right ascensions and declinations in degrees (only the first 15 entries are read; a shorter span
// leaves the missing bodies empty). A body with either coordinate empty (1e10), or whose position
// cannot be found, gets the empty value.
BodyHousePositionArray BodyHousePositions(const DateTimePlaceRecord& block,
                                          std::span<const double> rightAscensions,
                                          std::span<const double> declinations);

// A body too far from the equator for the search by pieces (|tan phi tan delta| > pi / 2): ten Halley
// steps on sin(x - v) = k x - c, with v = alpha - RAMC + 270 reduced to a half turn (the declination
// turned with it), k = 2 tan phi tan delta' / pi and c = tan phi tan delta'. conditionPositive is
// the sign of tan phi tan delta. X is the root in radians from the upper meridian, without the half
// turn of a body above the horizon; Stalled tells that a step met a zero derivative (X then holds the
// value reached). The callers keep their own empty values.
struct CircumpolarSolution
{
    double X = 0;
    bool Stalled = false;
};
CircumpolarSolution SolveCircumpolarPosition(double phi, double delta, double alpha, double ramc,
                                             bool conditionPositive);

// The roots of the house-position condition for one body at latitude phi, declination delta, right
// ascension alpha and RAMC (degrees), in the order found, each in [0, 360) or empty. The first is the
// body's position.
std::array<double, 4> BodyHousePosition(double phi, double delta, double alpha, double ramc);
// The first of them alone (the roots after it are not looked for): the body's position.
double BodyMundanePosition(double phi, double delta, double alpha, double ramc);
// The same with the sine and cosine of the latitude given (several bodies at one place).
double BodyMundanePosition(double phi, double sinPhi, double cosPhi, double delta, double alpha, double ramc,
                           RootSearch Search = RootSearch::Exact);

} // namespace qv
