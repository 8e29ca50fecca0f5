#pragma once
// Kind 30 "Cycles/Gravit.": numeric curves that no pair of bodies decides: a constant, a sine or
// triangle cycle of a fixed period and phase, the solar system's centre of mass, and the gravitational
// force, tidal force and potential of one body on the Earth (geocentric) or on its own place in the
// solar system (heliocentric), with their rates from the previous bar. The number goes into Aux1; the
// output's Value stays empty, the request's Mode is not looked at, and every subtype that has a value
// holds, whatever the value.
#include "eventcalc/frame/evaluation_inputs.hpp"

#include <array>

namespace qv {

// Subtype NEV1:
//   0  1
//   1  centre of mass: distance from the Sun's centre, solar radii
//   2  centre of mass: (its longitude less Jupiter's heliocentric longitude, folded, + 180) / 360
//   3  centre of mass: (change of the distance per day + 0.00123) / 0.00246, not clamped
//   4  sine of the cycle; 25 the triangle wave of curvature NEV9 (TriangleWave)
//   6, 8, 10 geocentric force, tide, potential of body NEV8 less their values at its reference
//      distance; 7, 9, 11 their changes from the previous bar
//   12..17 the same heliocentric
//   18 centre of mass: heliocentric latitude, degrees; 19 its height above the solar surface
//   20 geocentric horizontal tide (intraday bars only)
// Cycles: period NEV3 in days (positive, counted from T = 0) or bars (negative, bar number of the price
// source), phase NEV4 in degrees. Centre of mass: heliocentric places from the chart records (NEV2 0) or
// the per-bar records (else). Intraday bars (shorter than IntradayLimitT) take the tide as the gravity
// gradient at the place (GravityGradientRatio) instead of 1/d^3.
//
// No value: subtypes 5, 21..24 and above 25; a period of 0; a bar cycle without a price source or a
// bar; a body of 10 or more; a current distance that is 0 or empty (a previous one that is empty counts
// as far away, one that is 0 gives no value); an empty place of a body the centre of mass or an intraday
// form reads; a step of 0 days in subtype 3.
bool EvaluateNumericSeries(const EvaluationInputs& In, TSimpleEvent& Output, long double& Aux1,
                           long double& Aux2);

// The constants of the gravitation subtypes, slots 0..9 Sun .. Pluto: reference distances in AU; the
// masses are BodyMasses (geocentric; slot 0 heliocentric is the Earth, BodyMasses[10]).
inline constexpr std::array<double, 10> GeocentricReferenceDistances = {
    1.0,          0.0025734376282, 1.0386393513, 1.1360825725, 1.6982135436,
    5.2610076088, 9.5662159522,    19.223346544, 30.146151729, 37.935927474};
inline constexpr std::array<double, 10> HeliocentricReferenceDistances = {1.0, 1.0,  0.39,  0.723262, 1.52,
                                                                          5.2, 9.54, 19.18, 30.06,    39.53};
// The Earth with the Moon in the centre-of-mass sums, solar masses.
inline constexpr double EarthMoonMass = 3.0359148729469627e-06;
inline constexpr double KilometresPerAU = 149597870;
inline constexpr double SolarRadiusKm = 696000;
// Bars shorter than this, Julian centuries (0.2125 day), are intraday.
inline constexpr double IntradayLimitT = 5.817932922375e-06;

} // namespace qv
