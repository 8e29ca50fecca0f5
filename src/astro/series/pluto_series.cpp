#include "astro/series/pluto_series.hpp"

#include "astro/series/pluto_terms.hpp"
#include "astro/series/term_scheme.hpp"

#include <cmath>

namespace qv {
namespace {

using namespace term_scheme;

using OwnTable = AngleTable<0, 6>; // M9, Pluto's mean anomaly

// Every row of this series is periodic.
template <std::size_t N> constexpr bool AllPeriodic(const std::array<SeriesRow, N>& rows)
{
    for (const SeriesRow& r : rows)
        if (r.it != 0) return false;
    return true;
}
static_assert(AllPeriodic(kPlutoPertJupiterRows) && AllPeriodic(kPlutoPertSaturnRows));

struct PlutoComputation
{
    TermSums sum;
    OwnTable own;
    double M5, M6;
};

// Holds the Keplerian rows of Pluto's orbit first; both perturber tables have the entry +1.
void PlutoPertJupiter(PlutoComputation& x)
{
    AddPerturberGroup<-2, 1, kPlutoPertJupiterRows>(x.sum, x.own, std::cos(x.M5), std::sin(x.M5));
}
void PlutoPertSaturn(PlutoComputation& x)
{
    AddPerturberGroup<-2, 1, kPlutoPertSaturnRows>(x.sum, x.own, std::cos(x.M6), std::sin(x.M6));
}

// Explicit terms in M5 - M6 and in M5 - M6 + M9.
void PlutoPertJupiterSaturn(PlutoComputation& x)
{
    const double phi = x.M5 - x.M6;
    double c = std::cos(phi), s = std::sin(phi);
    x.sum.DL += -9.11 * c + 0.12 * s;
    x.sum.DR += -3.4 * c - 3.3 * s;
    x.sum.DB += 0.81 * c + 0.78 * s;
    AddAngleCosSin(c, s, x.own.C(1), x.own.S(1), c, s);
    x.sum.DL += 5.92 * c + 0.25 * s;
    x.sum.DR += 2.3 * c - 3.8 * s;
    x.sum.DB += -0.67 * c - 0.51 * s;
}

} // namespace

void PlutoSeries1950(double T, double& L, double& B, double& R)
{
    PlutoComputation x;
    x.sum.T = T;
    x.M5 = MeanAnomaly(0.0565314, 8.4302963, T);
    x.M6 = MeanAnomaly(0.8829867, 3.3947688, T);
    const double M9 = MeanAnomaly(0.0385795, 0.4026667, T);
    FillOwnTable(x.own, std::cos(M9), std::sin(M9));

    PlutoPertJupiter(x);
    PlutoPertSaturn(x);
    PlutoPertJupiterSaturn(x);

    L = RevolutionsToDegrees(0.6232469 + M9 / kTwoPi + x.sum.DL / 1296000.0);
    R = 40.7247248 + 0.00001 * x.sum.DR;
    B = -3.909434 + x.sum.DB / 3600.0;
}

void PrecessEcliptic1950ToDate(double& L, double& B, double T)
{
    constexpr double kDeg = 57.2957795; // degrees per radian, as the precession formula has it
    const double t = T + 0.5;           // Julian centuries from 1950.0
    const double lambda = L / kDeg;
    const double beta = B / kDeg;
    const double PiNode = 3.044;                       // longitude of the node of the moving ecliptic
    const double eta = 0.000228 * t;                   // its inclination
    const double p = (0.0243764 + 0.00000539 * t) * t; // general precession
    const double cb = std::cos(beta), sb = std::sin(beta);
    const double ce = std::cos(eta), se = std::sin(eta);
    const double cd = std::cos(PiNode - lambda), sd = std::sin(PiNode - lambda);
    const double x = cb * cd;
    const double y = ce * cb * sd - se * sb;
    const double z = se * cb * sd + ce * sb;
    // arcsin z, written as arctan(z / sqrt(1 - z²)) but safe at z = ±1.
    B = std::atan2(z, std::sqrt((1.0 - z) * (1.0 + z))) * kDeg;
    // Π + p minus the quadrant-correct angle of (x, y).
    if (x > 0.0) {
        L = RevolutionsToDegrees((PiNode + p - std::atan(y / x)) / kTwoPi);
    } else if (x < 0.0) {
        L = RevolutionsToDegrees((PiNode + p - std::atan(y / x)) / kTwoPi + 0.5);
    } else {
        const double angle = y >= 0.0 ? kTwoPi / 4.0 : -kTwoPi / 4.0;
        L = RevolutionsToDegrees((PiNode + p - angle) / kTwoPi);
    }
}

void PlutoSeries(double T, double& L, double& B, double& R)
{
    PlutoSeries1950(T, L, B, R);
    PrecessEcliptic1950ToDate(L, B, T);
}

} // namespace qv
