#pragma once
// The sidereal zodiac: the offset (ayanamsa) of each of 18 systems from the tropical zodiac, read
// from a table of 201 moments (every 25 years from -1499 to 3500) and interpolated linearly in
// between, and the sidereal sign of a longitude. The system is the program setting AyanamsaSystem.

#include <array>
#include <cstdint>

namespace qv {

inline constexpr int AyanamsaSystemCount = 18;
inline constexpr int AyanamsaRowCount = 201;

// Names of the systems 0..17.
inline constexpr std::array<const char*, AyanamsaSystemCount> AyanamsaSystemNames = {
    "Fagan/Bradley",
    "Lahiri",
    "DeLuce",
    "Raman",
    "Usha-Shasi",
    "Krishnamurti",
    "Djwhal Khul",
    "Yukteshwar",
    "JN Bhashin",
    "Babylonian Kugler 1",
    "Babylonian Kugler 2",
    "Babylonian Kugler 3",
    "Babylonian Huber",
    "Babylonian (eta Piscium star)",
    "Aldebaran 15 Taurus",
    "Hipparchos",
    "Sassanian",
    "Galactic Center 0-Sagitarius"};

// One moment of the table: T (Julian centuries from 1900.0, universal time) and the offset in degrees
// of every system there.
struct AyanamsaRow
{
    double T;
    std::array<float, AyanamsaSystemCount> Offset;
};

// The table, in the order of T (generated from the Swiss Ephemeris by tools/ayanamsa_table).
extern const std::array<AyanamsaRow, AyanamsaRowCount> AyanamsaTable;

// Offset of a system at T: linear between the two rows around T, the first row's offset before the
// table and the last row's after it. A system number outside 0..17 or a T that is not a number gives
// the empty value 1e10.
double AyanamsaAt(double T, std::int32_t system);
// The same for the program-wide system AyanamsaSystem.
double AyanamsaAt(double T);

// Sign 1..12 of the longitude in the sidereal zodiac at T; 0 when the longitude or the offset is
// empty (or not a number).
int SiderealSignOf(double Longitude, double T);

} // namespace qv
