#pragma once
// Two gravity measures of a body for an observer on the Earth's surface: how much more a body pulls
// a mass at 100 km height than at the ground along the local vertical, relative to a body of one
// solar mass straight overhead at 1 AU, and the pull across the vertical. Bodies are given by ecliptic
// longitude and latitude (degrees) and distance (AU); the place by geographic latitude and longitude
// (degrees, east positive); T in Julian centuries from 1900.0.
#include <array>
#include <cstdint>

namespace qv {

// Masses of the body slots 0..10 in solar masses (slot 0, the Sun, is the reference).
inline constexpr std::array<long double, 11> BodyMasses = {1.0L,
                                                           3.643097847536355e-08L,
                                                           1.66012301511542e-07L,
                                                           2.44784259392984e-06L,
                                                           3.227149362153929e-07L,
                                                           0.000954794308662085L,
                                                           0.0002858367871945119L,
                                                           4.372731645458918e-05L,
                                                           5.1775913844879365e-05L,
                                                           3.3333333333333335e-07L,
                                                           2.915451895043732e-06L};

// The Earth's radius and the height of the upper observer, in AU.
inline constexpr long double EarthRadiusAU = 4.243333333333333e-05L;
inline constexpr long double GradientHeightAU = 6.666666666666667e-07L;

// mass(k) * (F(B, O1) - F(B, O0)) / (mass(0) * reference), with F(B, O) = (B . O) / (|B| |O| |B - O|^2),
// B the body, O0 and O1 the observer at the ground and 100 km up along the zenith, and the reference
// the same difference for one solar mass at 1 AU in the zenith. A slot above 10 (no mass), a body at
// the observer or inputs that give no number: the empty value.
double GravityGradientRatio(std::uint8_t k, double T, double Lat, double Lon, double BodyLon, double BodyLat,
                            double Dist);

// sqrt(1 / |B - O0|^4 - F(B, O0)^2) = sin(angle of B from the zenith) / |B - O0|^2: the pull of a unit
// mass across the observer's vertical; 0 for a body in the zenith. k is not used. Inputs that give no
// number (a body at the Earth's centre among them): the empty value.
double HorizontalPull(std::uint8_t k, double T, double Lat, double Lon, double BodyLon, double BodyLat,
                      double Dist);

} // namespace qv
