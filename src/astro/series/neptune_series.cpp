/*
 * Sums the periodic terms that Jupiter, Saturn and Uranus bring to Neptune's place and turns the
 * totals into longitude, latitude and radius. NeptuneSeries prepares one NeptuneComputation, and
 * the three group functions then add their rows to its shared sums. T, the perturber cosines and
 * sines and the table of M8 must therefore be filled before the first group runs.
 */
#include "astro/series/neptune_series.hpp"

#include "astro/series/neptune_terms.hpp"
#include "astro/series/term_scheme.hpp"

#include <cmath>

namespace qv {
namespace {

using namespace term_scheme;

using OwnTable = AngleTable<0, 6>; // M8, Neptune's mean anomaly

struct NeptuneComputation
{
    TermSums sum;
    OwnTable own;
    // Unset until NeptuneSeries writes them.
    double cM5, sM5, cM6, sM6, cM7, sM7;
};

void NeptunePertJupiter(NeptuneComputation& x)
{
    AddPerturberGroup<-2, 0, kNeptunePertJupiterRows>(x.sum, x.own, x.cM5, x.sM5);
}
void NeptunePertSaturn(NeptuneComputation& x)
{
    AddPerturberGroup<-2, 0, kNeptunePertSaturnRows>(x.sum, x.own, x.cM6, x.sM6);
}
// Opens with the Keplerian rows of Neptune's orbit; the key (1, 0) comes twice, the second time as a
// separate periodic row.
void NeptunePertUranus(NeptuneComputation& x)
{
    AddPerturberGroup<-6, 0, kNeptunePertUranusRows>(x.sum, x.own, x.cM7, x.sM7);
}

} // namespace

void NeptuneSeries(double T, double& L, double& B, double& R)
{
    NeptuneComputation x;
    x.sum.T = T;
    const double M5 = MeanAnomaly(0.0563867, 8.4298907, T);
    const double M6 = MeanAnomaly(0.8825086, 3.3957748, T);
    const double M7 = MeanAnomaly(0.3965358, 1.1902851, T);
    const double M8 = MeanAnomaly(0.7214906, 0.6068526, T);
    x.cM5 = std::cos(M5), x.sM5 = std::sin(M5);
    x.cM6 = std::cos(M6), x.sM6 = std::sin(M6);
    x.cM7 = std::cos(M7), x.sM7 = std::sin(M7);
    FillOwnTable(x.own, std::cos(M8), std::sin(M8));

    NeptunePertJupiter(x);
    NeptunePertSaturn(x);
    NeptunePertUranus(x);

    // The bracket is in arcseconds, 1296000 to a revolution: at T = 1 its secular part is 4982.8 -
    // 21.3 = 4961.5, about 0.0038 revolution.
    L = RevolutionsToDegrees(0.1254046 + M8 / kTwoPi + ((4982.8 - 21.3 * T) * T + x.sum.DL) / 1296000.0);
    R = 30.072984 + (0.001234 + 0.000003 * T) * T + x.sum.DR * 1e-5;
    B = (54.77 + (0.26 + 0.06 * T) * T + x.sum.DB) / 3600.0;
}

} // namespace qv
