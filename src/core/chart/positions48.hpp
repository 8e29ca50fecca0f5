#pragma once
// The compact positions record of the ephemeris tables (longitudes as 6-byte reals, the other
// quantities as singles) and the element-wise conversions between the number formats.
#include "core/chart/chart_houses.hpp"
#include "core/chart/chart_record.hpp"

#include <array>

namespace qv {

using Singles15 = std::array<float, ChartBodyCount>;

struct Positions48Record
{
    double T = 0;         // Julian centuries from 1900.0
    double Obliquity = 0; // true obliquity of the ecliptic at T, degrees
    Real48x40 Lon{};      // ecliptic longitudes
    Singles15 Lon2{};     // a second longitude array: the heliocentric longitudes
    Singles15 Lat{};      // ecliptic latitudes
    // Geocentric distance, heliocentric distance, heliocentric latitude, house-system position.
    Singles15 Extra1{}, Extra2{}, Extra3{}, Extra4{};
};

// The compact chart record, which the fast ephemeris and the one-body routines know as TCompactChart.
using TCompactChart = Positions48Record;

// A single of the record as a double; its empty value gives 1e10.
double WidenSingle(float v);

// Element-wise conversions; a value beyond the narrower format's range becomes the empty value.
void DoublesToReal48x40(const ChartDoubles40& in, Real48x40& out);
void Real48x40ToDoubles(const Real48x40& in, ChartDoubles40& out);
void Doubles15ToSingles(const ChartDoubles15& in, Singles15& out);
void Singles15ToDoubles(const Singles15& in, ChartDoubles15& out);
// All 40 empty, then the 15 singles into the first 15.
void Singles15ToDoubles40(const Singles15& in, ChartDoubles40& out);
// The first 15 of 40 doubles.
void Doubles40ToSingles15(const ChartDoubles40& in, Singles15& out);

// Longitudes and the six single arrays to the empty value.
void ClearPositions48(Positions48Record& rec);
// Stores T and the true obliquity at T.
void ChartSetObliquity(Positions48Record& rec, double T);
// Right ascension and declination of a slot from its longitude and latitude; 1e10 when either is
// empty or the slot has no latitude.
double ChartRightAscension(const Positions48Record& rec, int slot);
double ChartDeclination(const Positions48Record& rec, int slot);
// The slot's angle from the Sun, 0..360.
double ChartAngleFromSun(const Positions48Record& rec, int slot);

} // namespace qv
