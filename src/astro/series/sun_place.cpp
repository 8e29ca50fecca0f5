/*
 * Takes the Sun's series place through equatorial rectangular coordinates and back, because the
 * nutation is applied to the equatorial vector.
 */
#include "astro/series/sun_place.hpp"

#include "astro/basics/ecliptic_coordinates.hpp"
#include "astro/series/reduction.hpp"
#include "astro/series/sun_series.hpp"
#include "core/time/julian_time.hpp"

namespace qv {

SunForPlanets SunPlaceForPlanets(double t)
{
    const double tt = ApplyDeltaT(t);
    const double ts = tt - 1; // centuries from J2000.0
    double l, b, r;
    SunSeries(ts, l, b, r);
    double x, y, z;
    // Latitude goes before longitude here, the reverse of the order in SunSeries.
    PolarToCartesian(r, b, l, x, y, z);
    EclipticToEquatorialXYZ(ts, x, y, z);
    NutationXYZ(ts, x, y, z);
    double dist, dec, ra;
    CartesianToPolar(x, y, z, dist, dec, ra);
    double lambda, beta;
    EquatorialToEcliptic(tt, ra, dec, lambda, beta);
    SunForPlanets sun;
    sun.Longitude = lambda;
    // The series' own radius is returned; dist and beta are dropped.
    sun.Distance = r;
    return sun;
}

} // namespace qv
