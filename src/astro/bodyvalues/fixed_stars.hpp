#pragma once
// The fixed-star table: 30 stars with their ecliptic longitude at the epoch T = 0.74 and an orb in
// hundredths of a degree (generated from the Swiss Ephemeris star catalogue by tools/fixed_stars).
#include <array>

namespace qv {

inline constexpr int FixedStarCount = 30;
inline constexpr double FixedStarEpoch = 0.74;

struct FixedStarRow
{
    const char* Name;
    double Longitude; // degrees at FixedStarEpoch
    int Orb;          // hundredths of a degree
};

extern const std::array<FixedStarRow, FixedStarCount> FixedStarTable;

// Precession of the longitudes from T0 to T: (T - T0) x 1.3972222 degrees.
double PrecessionShift(double T, double T0);

struct FixedStarContactResult
{
    int Row = 0;          // 1..30, 0 when no star is in contact
    double Deviation = 0; // signed deviation of the star from the conjunction
};

// The first star whose longitude, moved by PrecessionShift(T, 0.74), stands in conjunction with
// Longitude within its orb (the aspect test AspectHolds).
FixedStarContactResult FixedStarContact(double T, double Longitude);

} // namespace qv
