/*
 * Computes the longitude and latitude of Mercury in degrees and its distance in AU at T from
 * trigonometric series. The anomalies and the table of multiples of M1 must be ready before the
 * four group functions run. Those add into one shared TermSums, from which MercurySeries forms the
 * results together with the mean orbit.
 */
#include "astro/series/mercury_series.hpp"

#include "astro/series/mercury_terms.hpp"
#include "astro/series/term_scheme.hpp"

#include <cmath>

namespace qv {
namespace {

using namespace term_scheme;

using OwnTable = AngleTable<-1, 9>; // M1, Mercury's mean anomaly

struct MercuryComputation
{
    TermSums sum;
    OwnTable own;
    // Saturn's anomaly is kept as an angle because its group needs the cosine and sine of twice
    // M6.
    double cM2, sM2, cM3, sM3, cM5, sM5, M6;
};

// Opens with the Keplerian rows of Mercury's orbit.
void MercuryPertVenus(MercuryComputation& x)
{
    AddPerturberGroup<-5, 0, kMercuryPertVenusRows>(x.sum, x.own, x.cM2, x.sM2);
}
void MercuryPertEarth(MercuryComputation& x)
{
    AddPerturberGroup<-4, 0, kMercuryPertEarthRows>(x.sum, x.own, x.cM3, x.sM3);
}
void MercuryPertJupiter(MercuryComputation& x)
{
    AddPerturberGroup<-3, 0, kMercuryPertJupiterRows>(x.sum, x.own, x.cM5, x.sM5);
}

// Its one row reads the entry -2 alone, set directly from twice Saturn's anomaly.
void MercuryPertSaturn(MercuryComputation& x)
{
    using Pert = AngleTable<-2, 0>;
    static_assert(RowsFitTables<OwnTable, Pert>(kMercuryPertSaturnRows));
    // Entry -1 of the table stays unset, so a further row or another multiple must stop the build.
    static_assert(kMercuryPertSaturnRows.size() == 1 && kMercuryPertSaturnRows[0].i == -2);
    Pert pert;
    pert.C(0) = 1.0;
    pert.S(0) = 0.0;
    pert.C(-2) = std::cos(2.0 * x.M6);
    // The entry stands for the angle -2 * M6: the cosine is the same as for 2 * M6, the sine
    // changes sign.
    pert.S(-2) = -std::sin(2.0 * x.M6);
    AddRows(x.sum, x.own, pert, kMercuryPertSaturnRows);
}

} // namespace

void MercurySeries(double T, double& L, double& B, double& R)
{
    MercuryComputation x;
    x.sum.T = T;
    const double M1 = MeanAnomaly(0.4855407, 415.2014314, T);
    const double M2 = MeanAnomaly(0.1394222, 162.5490444, T);
    const double M3 = MeanAnomaly(0.9937861, 99.9978139, T);
    const double M5 = MeanAnomaly(0.0558417, 8.4298417, T);
    x.M6 = MeanAnomaly(0.8823333, 3.3943333, T);
    x.cM2 = std::cos(M2), x.sM2 = std::sin(M2);
    x.cM3 = std::cos(M3), x.sM3 = std::sin(M3);
    x.cM5 = std::cos(M5), x.sM5 = std::sin(M5);
    FillOwnTable(x.own, std::cos(M1), std::sin(M1));

    MercuryPertVenus(x);
    MercuryPertEarth(x);
    MercuryPertJupiter(x);
    MercuryPertSaturn(x);

    double& DL = x.sum.DL;
    DL += 2.8 + 3.2 * T;

    // 0.2151379 revolutions, about 77.45 degrees, is the perihelion's share of the mean longitude.
    L = RevolutionsToDegrees(0.2151379 + M1 / kTwoPi + ((5601.7 + 1.1 * T) * T + DL) / 1296000.0);
    R = 0.3952829 + 0.0000016 * T + x.sum.DR * 1e-6;
    B = (-2522.15 + (-30.18 + 0.04 * T) * T + x.sum.DB) / 3600.0;
}

} // namespace qv
