/*
 * Computes the place of Venus from five perturbation groups, one for each perturbing planet,
 * followed by long-period and polynomial terms. VenusSeries turns each anomaly into one cosine and
 * sine, builds the multiples of M2 from its own pair, and lets the groups add to the shared sums.
 * Longitude and latitude sums are in arcseconds and are converted only in the last lines.
 */
#include "astro/series/venus_series.hpp"

#include "astro/series/term_scheme.hpp"
#include "astro/series/venus_terms.hpp"

#include <cmath>

namespace qv {
namespace {

using namespace term_scheme;

using OwnTable = AngleTable<0, 8>; // M2, the mean anomaly of Venus

struct VenusComputation
{
    TermSums sum;
    OwnTable own;
    double cM1, sM1, cM3, sM3, cM4, sM4, cM5, sM5, cM6, sM6;
};

void VenusPertMercury(VenusComputation& x)
{
    AddPerturberGroup<-2, 0, kVenusPertMercuryRows>(x.sum, x.own, x.cM1, x.sM1);
}
// Opens with the Keplerian rows of the orbit of Venus.
void VenusPertEarth(VenusComputation& x)
{
    AddPerturberGroup<-8, 0, kVenusPertEarthRows>(x.sum, x.own, x.cM3, x.sM3);
}
void VenusPertMars(VenusComputation& x)
{
    AddPerturberGroup<-3, 0, kVenusPertMarsRows>(x.sum, x.own, x.cM4, x.sM4);
}
void VenusPertJupiter(VenusComputation& x)
{
    AddPerturberGroup<-3, 0, kVenusPertJupiterRows>(x.sum, x.own, x.cM5, x.sM5);
}
void VenusPertSaturn(VenusComputation& x)
{
    AddPerturberGroup<-1, 0, kVenusPertSaturnRows>(x.sum, x.own, x.cM6, x.sM6);
}

} // namespace

void VenusSeries(double T, double& L, double& B, double& R)
{
    VenusComputation x;
    x.sum.T = T;
    // Whole revolutions drop out before the conversion to radians: at T = 0.1 the sum is 0.4861431
    // + 41.52018375 = 42.00632685, leaving 0.00632685 of a turn, about 0.03975 radians.
    const double M1 = MeanAnomaly(0.4861431, 415.2018375, T);
    const double M2 = MeanAnomaly(0.1400197, 162.5494552, T);
    const double M3 = MeanAnomaly(0.9944153, 99.9982208, T);
    const double M4 = MeanAnomaly(0.0556297, 53.1674631, T);
    const double M5 = MeanAnomaly(0.0567028, 8.4305083, T);
    const double M6 = MeanAnomaly(0.8830539, 3.3947206, T);
    x.cM1 = std::cos(M1), x.sM1 = std::sin(M1);
    x.cM3 = std::cos(M3), x.sM3 = std::sin(M3);
    x.cM4 = std::cos(M4), x.sM4 = std::sin(M4);
    x.cM5 = std::cos(M5), x.sM5 = std::sin(M5);
    x.cM6 = std::cos(M6), x.sM6 = std::sin(M6);
    // Has to come before the groups: the table starts as all zeros, and every product with it
    // would vanish.
    FillOwnTable(x.own, std::cos(M2), std::sin(M2));

    VenusPertMercury(x);
    VenusPertEarth(x);
    VenusPertMars(x);
    VenusPertJupiter(x);
    VenusPertSaturn(x);

    // Long-period terms (arguments not reduced to one revolution), then the constant and secular part.
    double& DL = x.sum.DL;
    // DL refers to the sum inside x, so this must follow the groups only in reading order;
    // addition keeps both parts.
    DL += 2.74 * std::sin(kTwoPi * (0.0764 + 0.4174 * T)) + 0.27 * std::sin(kTwoPi * (0.9201 + 0.3307 * T));
    DL += 1.9 + 1.8 * T;

    L = RevolutionsToDegrees(0.3654783 + M2 / kTwoPi + ((5071.2 + 1.1 * T) * T + DL) / 1296000.0);
    // DR is in millionths of an AU here, a tenth of the unit in the Saturn and Uranus series.
    R = 0.7233482 - 0.0000002 * T + 0.000001 * x.sum.DR;
    // At T = 0 the constant alone is -67.7 arcseconds, about -0.0188 degrees.
    B = (-67.7 + (0.04 + 0.01 * T) * T + x.sum.DB) / 3600.0;
}

} // namespace qv
