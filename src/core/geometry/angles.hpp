#pragma once
// Angles in degrees: reduction modulo a full turn, unsigned and signed angular distances, arcs, zodiac
// signs, and the small cycle and range tests that go with them. The full-circle arctangent and the
// degree trigonometry (ArcTan2Full, SinDegrees, CosDegrees, ArcSinSafe) are the program's math base,
// core/base/astro_math.hpp, included here.
#include "core/base/astro_math.hpp"

#include <cstdint>

namespace qv {

// For X >= 0 the integer part and the fraction of X; for X < 0 the integer part minus one and the
// fraction plus one, so that a negative whole number X gives X - 1 and 1. The pair always adds up to X.
// FloorInt saturates at the 64-bit range and gives 0 for NaN.
std::int64_t FloorInt(double X);
double FracPositive(double X);

// X reduced into [0, M). A negative whole multiple of M (-360 with M = 360) gives M itself; any other
// X whose result would round up to M (a tiny negative X such as -1e-20) gives 0.
// M = 360 for longitudes; 24, 30, 12 and the like for hours or places within a sign.
double AngleMod(std::uint16_t M, double X);

// X reduced into [0, Period), through AngleMod 360.
double AngleModPeriod(double X, double Period);

// Unsigned distance of X from 0, in [0, 180].
double AngleDistance(double X);

// True when A is at most half a turn ahead of B.
bool AngleIsAhead(double A, double B);

// B - A folded into (-180, 180]; a half turn counts as +180.
double SignedAngleDifference(double A, double B);

// True when X lies on the shorter arc between End1 and End2, both ends included.
bool AngleInArc(double End1, double X, double End2);

// Sign number 1..12 of an ecliptic longitude; 360 itself is sign 1.
int ZodiacSignOf(double Longitude);

// Next index in the cycle 1..N: Direction 1 steps forward (N goes to 1), 255 backward (1 goes to N);
// any other direction returns I.
int CyclicStep(int I, int N, std::uint8_t Direction);

// True when B lies between A and C, ends included, in either order.
bool ValueBetween(double A, double B, double C);

// True when the closed ranges [A1, A2] and [B1, B2] share a point (each pair in any order).
bool RangesOverlap(double A1, double A2, double B1, double B2);

} // namespace qv
