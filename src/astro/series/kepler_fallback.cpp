/*
 * Computes where Uranus or Neptune stands as seen from the Earth, from mean elements, periodic
 * corrections and Kepler's equation. OuterPlanetKeplerPlace checks the body code and hands over to
 * OuterPlanetKeplerSolve, which does the work in a fixed order. Corrections of the mean longitude,
 * mean anomaly, eccentricity and axis enter before Kepler's equation is solved; those of the
 * heliocentric longitude, latitude and distance are added to its result. The Sun's longitude and
 * distance then move the origin from the Sun to the Earth. The functions keep no state between
 * calls.
 */
#include "astro/series/kepler_fallback.hpp"

#include "astro/series/sun_place.hpp"
#include "core/base/astro_math.hpp"
#include "core/base/empty_value.hpp"
#include "core/geometry/angles.hpp"

#include <cmath>

namespace qv {

namespace {

double Poly(double c0, double c1, double c2, double c3, double t)
{
    return c0 + t * (c1 + t * (c2 + t * c3));
}

// Arcsine in degrees.
double ArcSinDeg(double x)
{
    return SafeArcSin(x) * kDegreesPerRadian;
}

} // namespace

OuterPlanetElementSet OuterPlanetElements(double t)
{
    OuterPlanetElementSet s;
    OuterPlanetOrbit& u = s.uranus;
    // Angles grow without reduction: 429.86 degrees a century is one revolution in about 84 years.
    // The trigonometric calls and the last AngleMod take care of whole turns.
    u.L = Poly(244.19747, 429.863546, 0.000316, -0.0000006, t);
    u.e = Poly(0.0463444, -0.00002658, 0.000000077, 0, t);
    u.i = Poly(0.772464, 0.0006253, 0.0000395, 0, t);
    u.node = Poly(73.477111, 0.4986678, 0.0013117, 0, t);
    u.M = Poly(72.64878, 428.37911, 0.000079, 0, t);
    u.a = 19.21814;
    OuterPlanetOrbit& n = s.neptune;
    n.L = Poly(84.457994, 219.885914, 0.0003205, -0.0000006, t);
    n.e = Poly(0.00899704, 0.00000633, -0.000000002, 0, t);
    n.i = Poly(1.779242, -0.0095436, -0.0000091, 0, t);
    n.node = Poly(130.681389, 1.098935, 0.00024987, -0.000004718, t);
    n.M = Poly(37.73063, 218.46134, -0.00007, 0, t);
    n.a = 30.10957;
    return s;
}

OuterPlanetPerturbation OuterPlanetPerturbations(int code, double t)
{
    OuterPlanetPerturbation p;
    const double v = t / 5 + 0.1;
    const double P = 237.47555 + 3034.9061 * t; // Jupiter
    const double Q = 265.9165 + 1222.1139 * t;  // Saturn
    const double S = 243.51721 + 428.4677 * t;  // Uranus
    const double G = 83.76922 + 218.4901 * t;   // Neptune
    const double W = 2 * P - 6 * Q + 3 * S;
    // Two Neptune revolutions nearly match one of Uranus, so H gains only 2 * 218.4901 - 428.4677
    // = 8.5125 degrees a century, one turn in some 4200 years. Its terms are the large, slow ones
    // for both planets.
    const double H = 2 * G - S;
    const OuterPlanetElementSet el = OuterPlanetElements(t);
    auto sn = [](double x) { return SinDeg(x); };
    auto cs = [](double x) { return CosDeg(x); };
    if (code == kKeplerUranus) {
        const double zeta = S - P, eta = S - Q, theta = G - S;
        p.dL = 0.001 * ((864.319 - 1.583 * v) * sn(H) + (82.222 - 6.833 * v) * cs(H) + 36.017 * sn(2 * H) -
                        3.019 * cs(2 * H) + 8.122 * sn(W));
        double bPrime = (0.019472 - 0.000947 * v) * cs(H) + 0.120303 * sn(H) + 0.006197 * sn(2 * H);
        // bPrime / e is the shift of the perihelion, since longitude minus anomaly is the
        // perihelion's longitude. The small eccentricity magnifies it: 0.12 degrees / 0.0463 is
        // about 2.6 degrees. The divisor is the mean eccentricity, before de is added.
        p.dM = p.dL - bPrime / el.uranus.e;
        p.de = 0.0000001 * (20981 * cs(H) + (-3349 + 163 * v) * sn(H) + 1311 * cs(2 * H));
        p.da = -0.003825 * cs(H);
        p.dl = 0.001 *
               ((-38.581 + 2.031 * v - 1.910 * v * v) * cs(S + eta) + (10.122 - 0.988 * v) * sn(S + eta) +
                (34.964 - 1.038 * v + 0.868 * v * v) * cs(2 * S + eta) + 5.594 * sn(S + 3 * theta) -
                14.808 * sn(zeta) - 5.794 * sn(eta) + 2.347 * cs(eta) + 9.872 * sn(theta) +
                8.803 * sn(2 * theta) - 4.308 * sn(3 * theta));
        p.db = 0.000001 * ((458 * sn(eta) - 642 * cs(eta) - 517 * cs(4 * theta)) * sn(S) -
                           (347 * sn(eta) + 853 * cs(eta) + 517 * sn(4 * eta)) * cs(S) +
                           403 * (cs(2 * theta) * sn(2 * S) + sn(2 * theta) * cs(2 * S)));
        p.dr = 0.000001 * (-25948 + 4985 * cs(zeta) - 1230 * cs(S) + 3354 * cs(eta) + 904 * cs(2 * theta) +
                           894 * (cs(theta) - cs(3 * theta)) +
                           (5795 * cs(S) - 1165 * sn(S) + 1388 * cs(2 * S)) * sn(eta) +
                           (1351 * cs(S) + 5702 * sn(S) + 1388 * sn(2 * S)) * cs(eta));
    } else if (code == kKeplerNeptune) {
        const double zeta = G - P, eta = G - Q, theta = G - S;
        p.dL = (-0.589833 + 0.001089 * v) * sn(H) + (-0.056094 + 0.004658 * v) * cs(H) - 0.024286 * sn(2 * H);
        double bPrime = 0.001 * (24.039 * sn(H) - 25.303 * cs(H) + 6.206 * sn(2 * H) - 5.992 * cs(2 * H));
        p.dM = p.dL - bPrime / el.neptune.e;
        p.de = 0.0000001 * (4389 * sn(H) + 4262 * cs(H) + 1129 * sn(2 * H) + 1089 * cs(2 * H));
        p.da = 0.000001 * (8189 * cs(H) - 817 * sn(H) + 781 * cs(2 * H));
        p.dl = 0.001 * (-9.556 * sn(zeta) - 5.178 * sn(eta) + 2.572 * sn(2 * theta) -
                        2.972 * cs(2 * theta) * sn(G) - 2.833 * sn(2 * theta) * cs(G));
        p.db = 0.000336 * cs(2 * theta) * sn(G) + 0.000364 * sn(2 * theta) * cs(G);
        p.dr =
            0.000001 * (-40596 + 4992 * cs(zeta) + 2744 * cs(eta) + 2044 * cs(theta) + 1051 * cs(2 * theta));
    }
    return p;
}

double SolveKeplerDeg(double m, double e, int* iterations)
{
    // For the eccentricities of these orbits (below 0.05) a few steps suffice; the cap only keeps an
    // absurd input (a far moment, a non-finite value) from looping for ever.
    const int kMaxSteps = 1000;
    // The eccentricity is scaled to degrees so that it can be added to m directly.
    double eDeg = 57.2957795130823 * e;
    double E = m;
    int n = 0;
    double d;
    do {
        // Each pass puts the last E back into the equation, and the error shrinks by at least the
        // factor e. For m = 90 and e = 0.0463444, E goes from 90 to 92.6553 and 92.6525, and the
        // third step ends the loop.
        double next = m + eDeg * SinDeg(E);
        d = std::fabs(E - next);
        E = next;
        ++n;
    } while (!(d <= 0.00001) && n < kMaxSteps);
    if (iterations) *iterations = n;
    return E;
}

OuterPlanetKeplerSolution OuterPlanetKeplerSolve(int code, double t, double sunLongitude, double sunDistance)
{
    OuterPlanetKeplerSolution s;
    const OuterPlanetElementSet set = OuterPlanetElements(t);
    // A code other than Neptune's selects Uranus; OuterPlanetKeplerPlace turns foreign codes away
    // before this point.
    const OuterPlanetOrbit& o = (code == kKeplerNeptune) ? set.neptune : set.uranus;
    const OuterPlanetPerturbation p = OuterPlanetPerturbations(code, t);
    const double L1 = o.L + p.dL, M1 = o.M + p.dM, a1 = o.a + p.da, e1 = o.e + p.de;
    s.E = SolveKeplerDeg(M1, e1, &s.iterations);
    // The half-angle form keeps the true anomaly in the right quadrant. An eccentricity above 1
    // makes the root's argument negative, and the NaN runs through to lambda.
    const double nu = 2 * PolarAngleDeg(CosDeg(s.E / 2), std::sqrt((1 + e1) / (1 - e1)) * SinDeg(s.E / 2));
    s.r = a1 * (1 - e1 * CosDeg(s.E)) + p.dr;
    // L1 - M1 is the perihelion's longitude; with the true anomaly added and the node subtracted,
    // u is the planet's angle from the node along its orbit.
    const double u = L1 + nu - M1 - o.node;
    s.l = PolarAngleDeg(CosDeg(u), SinDeg(u) * CosDeg(o.i)) + o.node + p.dl;
    s.b = ArcSinDeg(SinDeg(u) * SinDeg(o.i)) + p.db;
    // The x axis points to the Sun, which stands at distance sunDistance from the Earth, so that
    // distance is added to x alone. With r = 19, b = 0 and a distance of 1, a planet at l =
    // sunLongitude has x = 20 and lies in the Sun's direction; one at 180 degrees from it has x =
    // -18 and lies opposite.
    const double y = s.r * CosDeg(s.b) * SinDeg(s.l - sunLongitude);
    const double x = s.r * CosDeg(s.b) * CosDeg(s.l - sunLongitude) + sunDistance;
    s.lambda = AngleMod(360, sunLongitude + PolarAngleDeg(x, y));
    if (s.lambda >= 360) s.lambda = 0; // a negative whole turn reduces to 360 itself
    return s;
}

double OuterPlanetKeplerPlace(int code, double t, const SunForPlanets& sun)
{
    if (code != kKeplerUranus && code != kKeplerNeptune) return EmptyValue;
    OuterPlanetKeplerSolution s = OuterPlanetKeplerSolve(code, t, sun.Longitude, sun.Distance);
    // Catches the NaN of an orbit that is no longer elliptic, which passes the range test on
    // lambda unchanged.
    if (!std::isfinite(s.lambda)) return EmptyValue;
    return s.lambda;
}

} // namespace qv
