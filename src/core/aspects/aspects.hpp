#pragma once
// The aspect table and the deviation of two longitudes from an aspect.
//
// 84 rows, kinds 1..84, of which the first AspectsInUse (24 by default, a setting of the orbs and
// aspects window) are in use. A row's exact angle is in degrees, or one of the codes 1000 (antiscion,
// the mirror point in the solstice axis), 2000 (contra-antiscion, the mirror in the equinox axis),
// 3000 (parallel of declination) and 4000 (contraparallel); the codes are never matched as angles.

#include <array>
#include <cstdint>
#include <string>

namespace qv {

inline constexpr int AspectKindCount = 84;
inline constexpr std::size_t AspectNameCapacity = 10;

// Kinds with a special meaning.
inline constexpr int AspectConjunction = 1;
inline constexpr int AspectOpposition = 5;
inline constexpr int AspectAntiscion = 19;
inline constexpr int AspectContraAntiscion = 20;
inline constexpr int AspectParallel = 22;
inline constexpr int AspectContraparallel = 23;

// Angle codes of the special kinds.
inline constexpr double AntiscionCode = 1000;
inline constexpr double ContraAntiscionCode = 2000;
inline constexpr double ParallelCode = 3000;
inline constexpr double ContraparallelCode = 4000;

// Answer of AspectKindOfAngle when no kind fits.
inline constexpr int NoAspectKind = 255;

struct AspectRow
{
    std::string Name;       // at most AspectNameCapacity characters
    double Angle = 0;       // degrees, or an angle code
    std::uint8_t Class = 1; // meaning decided by the users of the table
    double Weight = 1.0;
};

// The table; index 0 holds kind 1. The orbs and aspects settings may rename or reweigh rows.
extern std::array<AspectRow, AspectKindCount> AspectTable;

// Short names of the rows (at most 3 characters), indexed by kind 1..84 (index 0 stays empty): the
// first 3 characters of each row's name; the orbs and aspects settings set those of the user's rows.
inline constexpr std::size_t AspectShortNameCapacity = 3;
extern std::array<std::string, AspectKindCount + 1> AspectShortNames;

// Puts the program's rows and their short names back.
void ResetAspectTable();

// The row of kind 1..84; a blank row ("  °", angle 0) for any other kind.
const AspectRow& AspectOfKind(int Kind);

// AspectsInUse kept inside 0..84.
int AspectKindsInUse();

// The exact point of the aspect of the given kind to Base that lies nearer Target, in [0, 360).
// Kind 1 gives Base, kind 5 the opposite point, kind 19 the antiscion 180 - Base, kind 20 the
// contra-antiscion -Base; other kinds the nearer of Base plus or minus the kind's angle (a tie gives
// Base minus the angle).
double AspectPoint(int Kind, double Target, double Base);

// Signed deviation of L1 from the exact aspect of L2: L1 minus the exact point, folded into
// (-180, 180]; positive when L1 has passed the point. Kinds 22 and 23 work on declinations and give
// L1 - L2 and L1 + L2.
double AspectOrbSigned(int Kind, double L1, double L2);

// The same with a free angle in place of a kind: 0 gives Base, 180 the opposite point, any other
// angle the nearer of Base plus or minus it (a tie gives Base minus the angle).
double AspectPointByAngle(double Target, double Base, double Angle);
double AspectOrbByAngle(double Target, double Base, double Angle);

// The first kind 1..AspectsInUse, skipping 19, 20, 22 and 23, whose angle lies within Orb of Angle;
// 255 when none does.
int AspectKindOfAngle(double Angle, double Orb);

} // namespace qv
