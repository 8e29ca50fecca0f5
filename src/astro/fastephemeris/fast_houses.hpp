#pragma once
// The houses, angles and mundane positions of the fast ephemeris's charts: the searches of the full
// charts' converged path (the same brackets, the same roots, the same rules for empty values) on the
// inline trigonometry of fast_trig.hpp, so that a fast chart's cusps and mundane positions lie within
// about 1e-9 degree of the converged searches' values and within 1e-6 degree of the exact ones. Full
// charts do not call these.
#include "astro/basics/houses.hpp"
#include "astro/fastephemeris/fast_trig.hpp"

#include <array>

namespace qv {

// The roots a search found at the bars before, for a start near the next one: a chart that follows
// charts of the moments just before (the same place, a bar apart) starts each search from the roots
// extrapolated from the last ones instead of from the ends of its bracket. The bracket is the one the
// search finds anyway, so the root is the same one (within the searches' tolerance, about 1e-11
// degree), whichever start it had; a start outside the bracket is not taken. The mundane search also
// takes the root it reaches from the start at once where no sign change of its condition can precede
// it, and searches by pieces otherwise.
struct FastRootSeed
{
    double Roots[4] = {0, 0, 0, 0}; // the last root first
    int Count = 0;                  // roots kept, 0..4

    // The start for the next search, or false without a root kept: the cubic through the last four
    // roots one step on (the curve of lower degree through those kept while fewer are).
    bool Start(double& x) const
    {
        const double* r = Roots;
        switch (Count) {
        case 0:
            return false;
        case 1:
            x = r[0];
            break;
        case 2:
            x = 2 * r[0] - r[1];
            break;
        case 3:
            x = 3 * (r[0] - r[1]) + r[2];
            break;
        default:
            x = 4 * (r[0] + r[2]) - 6 * r[1] - r[3];
            break;
        }
        return true;
    }
    void Keep(double root)
    {
        Roots[3] = Roots[2];
        Roots[2] = Roots[1];
        Roots[1] = Roots[0];
        Roots[0] = root;
        Count = Count < 4 ? Count + 1 : 4;
    }
};

// The seeds of a fast chart's searches: the Placidus semi-arcs of cusps 8, 9, 11 and 12, and the
// mundane positions of bodies 0..14.
struct FastChartSeeds
{
    std::array<FastRootSeed, 4> SemiArcs;
    std::array<FastRootSeed, 15> Mundane;
};

// The meridian of a place at a moment: RAMC and the obliquity, with their sines and cosines, and the
// latitude (degrees).
struct FastMeridian
{
    double Ramc = 0, Eps = 0, Phi = 0;
    FastSinCos RamcSC, EpsSC;
    double TanPhi = 0, TanEps = 0;
};
FastMeridian MakeFastMeridian(double Ramc, double Eps, double Phi);

// TrueObliquity(t) on the inline trigonometry.
double FastTrueObliquity(double t);

// The first sign change from 0 upwards of g(x) = cos x + A sin(f x + RAMC): SemiArcSearch(0, RAMC, f,
// A, RootSearch::Converged) on the inline trigonometry (that search itself where the root of the
// first bracket is not certain). Empty when g has no sign change within a turn.
// With a seed the Halley steps start from its extrapolated root when it lies inside the bracket, and
// the root found is kept in it.
double FastSemiArc(const FastMeridian& M, double f, double A, FastRootSeed* Seed = nullptr);

// The cusps of system s as HouseCuspsOfSystem(s, ...) with RootSearch::Converged gives them: the
// Placidus cusps, the MC and the Ascendant of the quadrant systems on the inline trigonometry, the
// other systems by HouseCuspsOfSystem itself.
HouseCuspArray FastHouseCuspsOfSystem(int s, const FastMeridian& M, double sunLongitude, double t,
                                      double longitude, FastChartSeeds* Seeds = nullptr);

// HouseCusps(phi, longitude, t, sunLongitude, options, RootSearch::Converged) from the meridian M of
// the moment at the place: the high-latitude rule, then FastHouseCuspsOfSystem.
HouseCuspResult FastHouseCusps(const FastMeridian& M, double longitude, double t, double sunLongitude,
                               const HouseOptions& options, FastChartSeeds* Seeds = nullptr);

// EastPointOfRamc and VertexOfRamc of the meridian.
double FastEastPoint(const FastMeridian& M);
double FastVertex(const FastMeridian& M);

// A place in equatorial coordinates: its right ascension in [0, 360), the sine and cosine of its
// declination, and X = cos dec cos RA, Y = cos dec sin RA (the mundane positions need no more).
struct FastEquatorialPlace
{
    double Ra = 0, SinDec = 0, CosDec = 1, X = 1, Y = 0;
    double Declination() const; // degrees
};
// EclipticToEquatorialWith on the inline trigonometry, from the obliquity's sine and cosine.
FastEquatorialPlace FastEclipticToEquatorial(const FastSinCos& Eps, double lambda, double beta);
// The place at right ascension alpha and declination delta.
FastEquatorialPlace FastEquatorialOf(double alpha, double delta);

// BodyMundanePosition(phi, sin phi, cos phi, delta, alpha, RAMC, RootSearch::Converged) reduced to
// [0, 360): the first root of the body's house-position condition, empty where there is none. The
// Newton steps stop once a step is small enough that the root lies within 1e-12 degree of where it
// lands; with a seed they start from its extrapolated root when it lies inside the bracket.
double FastMundanePosition(const FastMeridian& M, double SinPhi, double CosPhi,
                           const FastEquatorialPlace& Place, FastRootSeed* Seed = nullptr);
double FastMundanePosition(const FastMeridian& M, double SinPhi, double CosPhi, double delta, double alpha,
                           FastRootSeed* Seed = nullptr);

} // namespace qv
