/*
 * Computes the heliocentric place of Uranus by summing perturbation rows and then adding
 * polynomials in T. UranusSeries prepares the anomalies and the table of multiples of M7, and the
 * group functions add to the same sums one after the other. Three of them build their perturber
 * table with the shared helper; the combined Jupiter-Saturn group fills its own, since its entries
 * mix two anomalies.
 */
#include "astro/series/uranus_series.hpp"

#include "astro/series/term_scheme.hpp"
#include "astro/series/uranus_terms.hpp"

#include <cmath>

namespace qv {
namespace {

using namespace term_scheme;

using OwnTable = AngleTable<-2, 7>; // M7, the mean anomaly of Uranus

struct UranusComputation
{
    TermSums sum;
    OwnTable own;
    // Kept in radians for the combined argument 2·M5 - 4·M6.
    double M5, M6;
    double cM5, sM5, cM6, sM6, cM8, sM8;
};

void UranusPertJupiter(UranusComputation& x)
{
    AddPerturberGroup<-2, 0, kUranusPertJupiterRows>(x.sum, x.own, x.cM5, x.sM5);
}
void UranusPertSaturn(UranusComputation& x)
{
    AddPerturberGroup<-4, 0, kUranusPertSaturnRows>(x.sum, x.own, x.cM6, x.sM6);
}
// Opens with the Keplerian rows of the orbit of Uranus (one secular chain up to T³).
void UranusPertNeptune(UranusComputation& x)
{
    AddPerturberGroup<-8, 0, kUranusPertNeptuneRows>(x.sum, x.own, x.cM8, x.sM8);
}

// Entry -k of its table holds the cosine and sine of 2·M5 - k·M6, k = 4, 5, 6.
void UranusPertJupiterSaturn(UranusComputation& x)
{
    using Pert = AngleTable<-6, 0>;
    static_assert(RowsFitTables<OwnTable, Pert>(kUranusPertJupiterSaturnRows));
    static_assert(
        [] {
            // Entries -2 and -3 are never filled and stay zero, so a row reading them would add
            // nothing without any sign of it; this check stops such a row at compile time.
            for (const SeriesRow& r : kUranusPertJupiterSaturnRows)
                if (r.i > -4) return false;
            return true;
        }(),
        "the Jupiter-Saturn rows read the entries -4 to -6 only");
    Pert pert;
    pert.C(0) = 1.0;
    pert.S(0) = 0.0;
    // Entry -1 holds the plain angle -M6, the step used by the recurrence below.
    pert.C(-1) = x.cM6;
    pert.S(-1) = -x.sM6;
    const double arg = 2.0 * x.M5 - 4.0 * x.M6;
    pert.C(-4) = std::cos(arg);
    pert.S(-4) = std::sin(arg);
    // Each pass adds -M6: k = -4 writes 2·M5 - 5·M6 to entry -5, k = -5 writes 2·M5 - 6·M6 to
    // entry -6, and the loop ends there, at the table's lower bound.
    for (int k = -4; k > -6; --k)
        AddAngleCosSin(pert.C(k), pert.S(k), pert.C(-1), pert.S(-1), pert.C(k - 1), pert.S(k - 1));
    AddRows(x.sum, x.own, pert, kUranusPertJupiterSaturnRows);
}

} // namespace

void UranusSeries(double T, double& L, double& B, double& R)
{
    UranusComputation x;
    x.sum.T = T;
    x.M5 = MeanAnomaly(0.0564472, 8.4302889, T);
    x.M6 = MeanAnomaly(0.8829611, 3.3947583, T);
    const double M7 = MeanAnomaly(0.3967117, 1.1902849, T);
    const double M8 = MeanAnomaly(0.7216833, 0.6068528, T);
    x.cM5 = std::cos(x.M5), x.sM5 = std::sin(x.M5);
    x.cM6 = std::cos(x.M6), x.sM6 = std::sin(x.M6);
    x.cM8 = std::cos(M8), x.sM8 = std::sin(M8);
    FillOwnTable(x.own, std::cos(M7), std::sin(M7));

    UranusPertJupiter(x);
    UranusPertSaturn(x);
    UranusPertNeptune(x);
    UranusPertJupiterSaturn(x);

    L = RevolutionsToDegrees(0.4734843 + M7 / kTwoPi + ((5082.3 + 34.2 * T) * T + x.sum.DL) / 1296000.0);
    // DR is in units of 0.00001 AU.
    R = 19.211991 + (-0.000333 - 0.000005 * T) * T + 0.00001 * x.sum.DR;
    B = (-130.61 + (-0.54 + 0.04 * T) * T + x.sum.DB) / 3600.0;
}

} // namespace qv
