#include "astro/series/sun_series.hpp"

#include "astro/series/sun_terms.hpp"
#include "astro/series/term_scheme.hpp"

#include <cmath>

namespace qv {
namespace {

using namespace term_scheme;

using OwnTable = AngleTable<-1, 7>; // M3, the Earth's mean anomaly

struct SunComputation
{
    TermSums sum;
    OwnTable own;
    double M2, M3, M4, M5, M6, D, A, UU;
};

// The Venus group opens with the Keplerian rows of the Earth's orbit.
void SunPertVenus(SunComputation& x)
{
    AddPerturberGroup<-6, 0, kSunPertVenusRows>(x.sum, x.own, std::cos(x.M2), std::sin(x.M2));
}
void SunPertMars(SunComputation& x)
{
    AddPerturberGroup<-8, 0, kSunPertMarsRows>(x.sum, x.own, std::cos(x.M4), std::sin(x.M4));
}
void SunPertJupiter(SunComputation& x)
{
    AddPerturberGroup<-4, 0, kSunPertJupiterRows>(x.sum, x.own, std::cos(x.M5), std::sin(x.M5));
}
void SunPertSaturn(SunComputation& x)
{
    AddPerturberGroup<-2, 0, kSunPertSaturnRows>(x.sum, x.own, std::cos(x.M6), std::sin(x.M6));
}

// The Earth's motion about the Earth-Moon barycentre. The sums and differences of D with A and M3
// come from the addition theorem.
void SunPertMoon(SunComputation& x)
{
    const double cD = std::cos(x.D), sD = std::sin(x.D);
    const double cA = std::cos(x.A), sA = std::sin(x.A);
    const double cM = x.own.C(1), sM = x.own.S(1);
    double cDmA, sDmA, cDpA, sDpA, cDmM, sDmM, cDpM, sDpM;
    AddAngleCosSin(cD, sD, cA, -sA, cDmA, sDmA);
    AddAngleCosSin(cD, sD, cA, sA, cDpA, sDpA);
    AddAngleCosSin(cD, sD, cM, -sM, cDmM, sDmM);
    AddAngleCosSin(cD, sD, cM, sM, cDpM, sDpM);
    x.sum.DL += 6.45 * sD - 0.42 * sDmA + 0.18 * sDpA + 0.17 * sDmM - 0.06 * sDpM;
    x.sum.DR += 30.76 * cD - 3.06 * cDmA + 0.85 * cDpA - 0.58 * cDpM + 0.57 * cDmM;
    x.sum.DB += 0.576 * std::sin(x.UU);
}

} // namespace

void SunSeries(double T, double& L, double& B, double& R)
{
    SunComputation x;
    x.sum.T = T;
    x.M2 = MeanAnomaly(0.1387306, 162.5485917, T);
    x.M3 = MeanAnomaly(0.9931266, 99.9973604, T);
    x.M4 = MeanAnomaly(0.0543250, 53.1666028, T);
    x.M5 = MeanAnomaly(0.0551750, 8.4293972, T);
    x.M6 = MeanAnomaly(0.8816500, 3.3938722, T);
    x.D = MeanAnomaly(0.8274, 1236.8531, T);
    x.A = MeanAnomaly(0.3749, 1325.5524, T);
    x.UU = MeanAnomaly(0.2591, 1342.2278, T);
    FillOwnTable(x.own, std::cos(x.M3), std::sin(x.M3));

    SunPertVenus(x);
    SunPertMars(x);
    SunPertJupiter(x);
    SunPertSaturn(x);
    SunPertMoon(x);

    // Long-period terms; their arguments are not reduced to one revolution.
    double& DL = x.sum.DL;
    DL += 6.40 * std::sin(kTwoPi * (0.6983 + 0.0561 * T)) + 1.87 * std::sin(kTwoPi * (0.5764 + 0.4174 * T)) +
          0.27 * std::sin(kTwoPi * (0.4189 + 0.3306 * T)) + 0.20 * std::sin(kTwoPi * (0.3581 + 2.4814 * T));

    L = RevolutionsToDegrees(0.7859453 + x.M3 / kTwoPi + ((6191.2 + 1.1 * T) * T + DL) / 1296000.0);
    R = 1.0001398 - 0.0000007 * T + x.sum.DR * 1e-6;
    B = x.sum.DB / 3600.0;
}

} // namespace qv
