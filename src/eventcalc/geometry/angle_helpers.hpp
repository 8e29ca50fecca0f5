#pragma once
// Small angle and coordinate helpers the event kinds share: harmonics of a coordinate, differences
// and midpoints of two values, reduced trigonometry, the code of a body pair, and the tests of an
// aspect's side and of a half step. Angles in degrees unless a name says radians.
//
// Coordinate codes (the low seven bits count in HarmonicValue): 0 "GEO", 1 "R ASC", 2 "HELIO",
// 3 "SPHERIC", 4 "GEO LAT", 5 "DECLIN", 6 "HELIO LAT", 7 "PHASE", 8 "IN MUNDO", 9 "ILLUM", 10 "SIDEREAL",
// 11 "DISTANCE TO EARTH", 12 "DISTANCE TO SUN", 13 "DEC LONG". Codes 4, 5, 6, 9, 11 and 12 are plain
// numbers, 3 is a separation that harmonics leave alone, the others are angles.
#include <cstdint>

namespace qv {

// Whether the coordinate is a latitude or the declination (codes 4, 5, 6), whose differences and
// midpoints are plain numbers.
bool IsLatitudeOrDeclination(std::uint8_t Code);

// The harmonic N of a value in coordinate Code: angles AngleMod(360, N X); code 3 X itself; plain
// numbers N X, not reduced. The empty value stays empty, and so does any code above 13.
double HarmonicValue(int N, std::uint8_t Code, double X);

// sin and cos of an angle in radians reduced to one turn first.
double SinReduced(double x);
double CosReduced(double x);

long double Cube(long double x);

// One code for the unordered pair of slots a, b: (min + 1) * 10000 + (max + 1).
int PairCode(int a, int b);

// Mode -1: the difference A - B, reduced to 0..360 unless Code is 4, 5 or 6 (latitudes and
// declinations). Mode 1: the midpoint, (A + B) / 2 for codes 4, 5, 6, else the longitude midpoint on
// the shorter arc. Any other mode gives the empty value.
double PairDiffOrMidpoint(std::uint8_t Code, int Mode, double A, double B);

// E when the separation of A and B (folded into (-180, 180]) is below E in size, else 180 - E.
double AspectOrSupplement(double A, double B, double E);

// Where X lies from X1 (0) to X2 (1) in half steps: 0 when at X1 (or X1 = X2), 1 beyond the middle,
// 0.5 otherwise (before X1 included).
double HalfStepFraction(long double X1, long double X2, long double X);

// Whether the separation of two bodies keeps its side between two moments: True for conjunctions
// (aspect 1) and oppositions (aspect 5), else True when SignedAngleDifference(A1, B1) and
// SignedAngleDifference(A2, B2) do not have opposite signs.
bool SeparationKeepsSide(int AspectKind, double A1, double B1, double A2, double B2);

} // namespace qv
