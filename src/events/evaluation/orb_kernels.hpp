#pragma once
// The orb influence: the one curve that turns the distance of a value from its exact point, measured
// against an orb, into a strength (1 at the exact point, 0 at the orb for most curves), and its two
// rates of change, with the orb and with the centre, for the network inputs that move both while
// they train. Which curve is the program-wide orb figure (OrbFigureKind, OrbFigureCoef,
// OrbFigureZeroAtOrb of core/base/program_settings.hpp); callers pass it, or their own.
//
// Curves (kind, name in the "Orb Figure" dialog), with r = d / Orb and d the distance:
//   0 "Triangle"                   1 - r
//   1 "Synodic Curve"              (cos(pi r) + 1) / 2
//   2 "Normal Distribution Curve"  g = exp(-(K r)^2); with OrbFigureZeroAtOrb (g - e) / (1 - e),
//                                  e = exp(-K^2), so that it reaches 0 at the orb
//   3 "Synodic Square Curve"       q = cos(pi r); (sign(q) sqrt|q| + 1) / 2
//   4 "Mexican wavelet"            v = K r; exp(-v^2) (1 - v^2), also beyond the orb, where it dips
//                                  below 0 and tends to 0 from below
//   5 "Const"                      1
// Every kind but 4 gives 0 beyond the orb; a distance equal to the orb counts as inside. Kinds above 5
// give 0 from all three functions.
//
// All are pure and allocate nothing. Centre is the exact value and X the observed one; a caller that
// has already computed a deviation passes Centre = 0 or the empty value 1e10 (then the distance is |X|).
#include <array>
#include <cstdint>

namespace qv {

inline constexpr int OrbFigureKindCount = 6;
inline constexpr std::array<const char*, OrbFigureKindCount> OrbFigureNames = {
    "Triangle",        "Synodic Curve", "Normal Distribution Curve", "Synodic Square Curve",
    "Mexican wavelet", "Const"};

// A kind number from a list index or a settings file, clamped to 0..5.
std::uint8_t ClampOrbFigureKind(std::int64_t Kind);

// +1 for x >= 0, -1 otherwise.
double SignOf(double x);
// exp(-A) * (A - 2) * B; 0 when that is not a finite number.
double MexicanHatSlope(double A, double B);

// The weight of X. A fault gives 0 and sets Failed (which is cleared otherwise): an orb that is not
// positive, kind 2 rescaled with K = 0 (the curve is flat and cannot reach 0 at the orb), or inputs
// that make the weight not a number. Each caller decides what a fault means for it.
double OrbInfluence(std::uint8_t Kind, double Orb, double Centre, double K, double X, bool& Failed);
// The same for callers that take a fault as weight 0.
double OrbInfluence(std::uint8_t Kind, double Orb, double Centre, double K, double X);

// The rates of change of the weight with Orb and with Centre inside the orb; 0 beyond it (kind 4
// included) and 0 on every fault, among them the infinite slope of kinds 3 and 5 where cos(pi r) = 0.
// Kind 5 takes the slopes of kind 3; the rate with the orb carries sign(cos(pi r)) for kinds 3 and 5,
// the rate with the centre does not.
double OrbInfluenceDOrb(std::uint8_t Kind, double Orb, double Centre, double K, double X);
double OrbInfluenceDCentre(std::uint8_t Kind, double Orb, double Centre, double K, double X);

} // namespace qv
