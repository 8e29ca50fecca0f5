#include "astro/series/jupiter_series.hpp"

#include "astro/series/jupiter_terms.hpp"
#include "astro/series/term_scheme.hpp"

#include <cmath>

namespace qv {
namespace {

using namespace term_scheme;

using OwnTable = AngleTable<-1, 5>; // M5, Jupiter's mean anomaly

struct JupiterComputation
{
    TermSums sum;
    OwnTable own;
    double M5, M6, M7;
};

// Holds the Keplerian rows of Jupiter's orbit among the Saturn rows.
void JupiterPertSaturn(JupiterComputation& x)
{
    AddPerturberGroup<-10, 0, kJupiterPertSaturnRows>(x.sum, x.own, std::cos(x.M6), std::sin(x.M6));
}
void JupiterPertUranus(JupiterComputation& x)
{
    AddPerturberGroup<-2, 0, kJupiterPertUranusRows>(x.sum, x.own, std::cos(x.M7), std::sin(x.M7));
}

// Explicit terms in 2·M5 - 6·M6 + 3·M7 and in that argument plus M5 (arcseconds and 1e-5 AU).
void JupiterPertSaturnUranus(JupiterComputation& x)
{
    const double phi = 2.0 * x.M5 - 6.0 * x.M6 + 3.0 * x.M7;
    double X = std::cos(phi), Y = std::sin(phi);
    x.sum.DL += -0.8 * X + 8.5 * Y;
    x.sum.DR += -0.1 * X;
    AddAngleCosSin(X, Y, x.own.C(1), x.own.S(1), X, Y);
    x.sum.DL += 0.4 * X + 0.5 * Y;
    x.sum.DR += -0.7 * X + 0.5 * Y;
    x.sum.DB += -0.1 * X;
}

} // namespace

void JupiterSeries(double T, double& L, double& B, double& R)
{
    JupiterComputation x;
    x.sum.T = T;
    x.M5 = MeanAnomaly(0.0565314, 8.4302963, T);
    x.M6 = MeanAnomaly(0.8829867, 3.3947688, T);
    x.M7 = MeanAnomaly(0.3969537, 1.1902586, T);
    FillOwnTable(x.own, std::cos(x.M5), std::sin(x.M5));

    JupiterPertSaturn(x);
    JupiterPertUranus(x);
    JupiterPertSaturnUranus(x);

    L = RevolutionsToDegrees(0.0388910 + x.M5 / kTwoPi + ((5025.2 + 0.8 * T) * T + x.sum.DL) / 1296000.0);
    R = 5.208873 + 0.000041 * T + x.sum.DR * 1e-5;
    B = (227.3 - 0.3 * T + x.sum.DB) / 3600.0;
}

} // namespace qv
