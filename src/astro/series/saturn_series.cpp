/*
 * Sums a trigonometric series for Saturn's longitude, latitude and radius at one moment.
 * SaturnSeries fills one SaturnComputation with T, the mean anomalies and the multiples of M6,
 * then passes it to the group functions, which add into its shared sums. The groups read those
 * inputs, so everything must be set before the first one runs; the polynomial parts in T join only
 * at the end.
 */
#include "astro/series/saturn_series.hpp"

#include "astro/series/saturn_terms.hpp"
#include "astro/series/term_scheme.hpp"

#include <cmath>

namespace qv {
namespace {

using namespace term_scheme;

using OwnTable = AngleTable<0, 11>; // M6, Saturn's mean anomaly

struct SaturnComputation
{
    TermSums sum;
    OwnTable own;
    // Radians; M5, M6 and M7 are kept as angles because SaturnPertJupiterUranus combines them into
    // one argument.
    double M5, M6, M7, M8;
    double cM5, sM5, cM7, sM7, cM8, sM8;
};

// Holds the Keplerian rows of Saturn's orbit among the Jupiter rows; its table has the entry +1.
void SaturnPertJupiter(SaturnComputation& x)
{
    AddPerturberGroup<-6, 1, kSaturnPertJupiterRows>(x.sum, x.own, x.cM5, x.sM5);
}
void SaturnPertUranus(SaturnComputation& x)
{
    AddPerturberGroup<-5, 0, kSaturnPertUranusRows>(x.sum, x.own, x.cM7, x.sM7);
}
void SaturnPertNeptune(SaturnComputation& x)
{
    AddPerturberGroup<-2, 0, kSaturnPertNeptuneRows>(x.sum, x.own, x.cM8, x.sM8);
}

// Explicit terms in -2·M5 + 5·M6 - 3·M7 and in that argument plus M6 and plus 2·M6.
void SaturnPertJupiterUranus(SaturnComputation& x)
{
    const double T = x.sum.T;
    const double phi = -2.0 * x.M5 + 5.0 * x.M6 - 3.0 * x.M7;
    double c = std::cos(phi), s = std::sin(phi);
    x.sum.DL += -0.8 * c - 0.1 * s;
    x.sum.DR += -0.2 * c + 1.8 * s;
    x.sum.DB += 0.3 * c + 0.5 * s;
    // The inputs are passed by value, so c and s can be operand and result at once; each such call
    // advances the argument by one M6.
    AddAngleCosSin(c, s, x.own.C(1), x.own.S(1), c, s);
    x.sum.DL += (2.4 - 0.7 * T) * c + (27.8 - 0.4 * T) * s;
    x.sum.DR += 2.1 * c - 0.2 * s;
    AddAngleCosSin(c, s, x.own.C(1), x.own.S(1), c, s);
    x.sum.DL += 0.1 * c + 1.6 * s;
    x.sum.DR += -3.6 * c + 0.3 * s;
    x.sum.DB += -0.2 * c + 0.6 * s;
}

} // namespace

void SaturnSeries(double T, double& L, double& B, double& R)
{
    SaturnComputation x;
    x.sum.T = T;
    x.M5 = MeanAnomaly(0.0565314, 8.4302963, T);
    x.M6 = MeanAnomaly(0.8829867, 3.3947688, T);
    x.M7 = MeanAnomaly(0.3969537, 1.1902586, T);
    x.M8 = MeanAnomaly(0.7208473, 0.6068623, T);
    x.cM5 = std::cos(x.M5), x.sM5 = std::sin(x.M5);
    x.cM7 = std::cos(x.M7), x.sM7 = std::sin(x.M7);
    x.cM8 = std::cos(x.M8), x.sM8 = std::sin(x.M8);
    FillOwnTable(x.own, std::cos(x.M6), std::sin(x.M6));

    SaturnPertJupiter(x);
    SaturnPertUranus(x);
    SaturnPertNeptune(x);
    SaturnPertJupiterUranus(x);

    // M6 / kTwoPi gives back the fraction of a revolution, and 1296000 arcseconds make one. With T
    // = 0 and DL left out, 0.2561136 + 0.8829867 = 1.1391003, whose fraction gives 50.076108
    // degrees.
    L = RevolutionsToDegrees(0.2561136 + x.M6 / kTwoPi + ((5018.6 + 1.9 * T) * T + x.sum.DL) / 1296000.0);
    R = 9.557584 - 0.000186 * T + 0.00001 * x.sum.DR;
    B = (175.1 - 10.2 * T + x.sum.DB) / 3600.0;
}

} // namespace qv
