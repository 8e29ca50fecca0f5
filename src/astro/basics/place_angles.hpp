#pragma once
// The angles of a place from the right ascension of its meridian (RAMC), the obliquity of the
// ecliptic eps and the geographic latitude phi, all in degrees; every result is an ecliptic longitude
// in [0, 360). The chart computation, the house systems, the eclipse test and the one-point queries
// share them.
namespace qv {

// The MC: atan2(sin RAMC, cos RAMC cos eps).
double MidheavenOfRamc(double ramc, double eps);
// atan2(cos RAMC, -(sin RAMC cos eps + tan phi sin eps)): the meeting point of the horizon and the
// ecliptic after which, in longitude, the ecliptic runs below the horizon for half a turn. Inside
// the polar circles it is the Ascendant; beyond them, while the MC is below the horizon, it is the
// setting point (the Descendant). The eclipse test takes it for its horizon condition (an ecliptic
// point less than half a turn ahead of it is below the horizon); the Ascendant is RisingPointOfRamc.
double AscendantOfRamc(double ramc, double eps, double phi);
// The Ascendant at every latitude: the ecliptic point rising on the eastern horizon, that is the
// meeting point of the horizon and the ecliptic that lies in the eastern half of the ecliptic, from
// the MC half a turn forward to the IC (right ascensions RAMC..RAMC + 180). AscendantOfRamc or the
// point opposite it.
double RisingPointOfRamc(double ramc, double eps, double phi);
// The East Point (the Ascendant of the equator): atan2(cos RAMC, -sin RAMC cos eps).
double EastPointOfRamc(double ramc, double eps);
// The Vertex: the western meeting point of the prime vertical with the ecliptic, the root of
// tan V = -cos RAMC / (sin RAMC cos eps - sin eps / tan phi) that lies west of the meridian. At the
// equator the prime vertical is the celestial equator and the Vertex an equinox.
double VertexOfRamc(double ramc, double eps, double phi);

} // namespace qv
