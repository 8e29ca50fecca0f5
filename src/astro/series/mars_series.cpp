/*
 * Computes the longitude and latitude of Mars in degrees and its distance in AU at T from
 * trigonometric series. MarsSeries first sets the anomalies and the table of multiples of M4,
 * because the four group functions read them. The groups add their rows to one shared TermSums,
 * which is scaled and joined to the mean orbit at the end.
 */
#include "astro/series/mars_series.hpp"

#include "astro/series/mars_terms.hpp"
#include "astro/series/term_scheme.hpp"

#include <cmath>

namespace qv {
namespace {

using namespace term_scheme;

using OwnTable = AngleTable<-2, 16>; // M4, the mean anomaly of Mars

// The plain doubles start without a value, so MarsSeries has to set each pair before the group
// that reads it.
struct MarsComputation
{
    TermSums sum;
    OwnTable own;
    double cM2, sM2, cM3, sM3, cM5, sM5, cM6, sM6;
};

void MarsPertVenus(MarsComputation& x)
{
    AddPerturberGroup<-2, 0, kMarsPertVenusRows>(x.sum, x.own, x.cM2, x.sM2);
}
// Opens with the Keplerian rows of the orbit of Mars.
void MarsPertEarth(MarsComputation& x)
{
    AddPerturberGroup<-9, 0, kMarsPertEarthRows>(x.sum, x.own, x.cM3, x.sM3);
}
void MarsPertJupiter(MarsComputation& x)
{
    AddPerturberGroup<-5, 0, kMarsPertJupiterRows>(x.sum, x.own, x.cM5, x.sM5);
}
void MarsPertSaturn(MarsComputation& x)
{
    AddPerturberGroup<-4, 0, kMarsPertSaturnRows>(x.sum, x.own, x.cM6, x.sM6);
}

} // namespace

void MarsSeries(double T, double& L, double& B, double& R)
{
    MarsComputation x;
    x.sum.T = T;
    const double M2 = MeanAnomaly(0.1382208, 162.5482542, T);
    const double M3 = MeanAnomaly(0.9926208, 99.9970236, T);
    const double M4 = MeanAnomaly(0.0538553, 53.1662736, T);
    const double M5 = MeanAnomaly(0.0548944, 8.4290611, T);
    const double M6 = MeanAnomaly(0.8811167, 3.3935250, T);
    x.cM2 = std::cos(M2), x.sM2 = std::sin(M2);
    x.cM3 = std::cos(M3), x.sM3 = std::sin(M3);
    x.cM5 = std::cos(M5), x.sM5 = std::sin(M5);
    x.cM6 = std::cos(M6), x.sM6 = std::sin(M6);
    FillOwnTable(x.own, std::cos(M4), std::sin(M4));

    MarsPertVenus(x);
    MarsPertEarth(x);
    MarsPertJupiter(x);
    MarsPertSaturn(x);

    // Long-period terms (arguments not reduced to one revolution), then the secular terms.
    double& DL = x.sum.DL;
    // The leading argument gains 0.0549 revolutions a century, a period of about 1800 years.
    DL += 52.49 * std::sin(kTwoPi * (0.1868 + 0.0549 * T)) + 0.61 * std::sin(kTwoPi * (0.9220 + 0.3307 * T)) +
          0.32 * std::sin(kTwoPi * (0.4731 + 2.1485 * T)) + 0.28 * std::sin(kTwoPi * (0.9467 + 0.1133 * T));
    DL += 0.14 + 0.87 * T - 0.11 * T * T;

    // 0.9334591 revolutions, about 336.05 degrees, plus the mean anomaly gives the mean longitude;
    // arcseconds become revolutions through 1296000 per turn.
    L = RevolutionsToDegrees(0.9334591 + M4 / kTwoPi + ((6615.5 + 1.1 * T) * T + DL) / 1296000.0);
    R = 1.5303352 + 0.0000131 * T + x.sum.DR * 1e-6;
    B = (596.32 + (-2.92 - 0.10 * T) * T + x.sum.DB) / 3600.0;
}

} // namespace qv
