#pragma once
// The angles of a place from the right ascension of its meridian (RAMC), the obliquity of the
// ecliptic eps and the geographic latitude phi, all in degrees; every result is an ecliptic longitude
// in [0, 360). The chart computation, the house systems, the eclipse test and the one-point queries
// share them.
namespace qv {

// The MC: atan2(sin RAMC, cos RAMC cos eps).
double MidheavenOfRamc(double ramc, double eps);
// The Ascendant: atan2(cos RAMC, -(sin RAMC cos eps + tan phi sin eps)).
double AscendantOfRamc(double ramc, double eps, double phi);
// The East Point (the Ascendant of the equator): atan2(cos RAMC, -sin RAMC cos eps).
double EastPointOfRamc(double ramc, double eps);
// The Vertex: the western meeting point of the prime vertical with the ecliptic, the root of
// tan V = -cos RAMC / (sin RAMC cos eps - sin eps / tan phi) that lies west of the meridian. At the
// equator the prime vertical is the celestial equator and the Vertex an equinox.
double VertexOfRamc(double ramc, double eps, double phi);

} // namespace qv
