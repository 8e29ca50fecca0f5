/*
 * Evaluates the Sun's series for one moment or for two side by side with the same template. Each
 * lane gets its own T and mean anomalies; the planetary groups then add their rows to vector sums,
 * using one shared table of multiples of M3. After that the lanes are taken apart, and the lunar,
 * long-period and polynomial parts are added to each in plain doubles. The table and T must be in
 * place before the first group.
 */
#include "astro/series/sun_series.hpp"

#include "astro/series/moment_lanes.hpp"
#include "astro/series/sun_terms.hpp"
#include "astro/series/term_scheme.hpp"

#include <cmath>

namespace qv {
namespace {

using namespace term_scheme;
using namespace moment_lanes;

// The mean anomalies of one moment.
struct SunArguments
{
    double M2, M3, M4, M5, M6, D, A, UU;
};

SunArguments SunArgumentsAt(double T)
{
    SunArguments a;
    // MeanAnomaly also wraps times before J2000.0 into one turn: at T = -0.01 the sum is 0.1387306
    // - 1.625485917 = -1.486755317, which becomes the fraction 0.513244683.
    a.M2 = MeanAnomaly(0.1387306, 162.5485917, T);
    a.M3 = MeanAnomaly(0.9931266, 99.9973604, T);
    a.M4 = MeanAnomaly(0.0543250, 53.1666028, T);
    a.M5 = MeanAnomaly(0.0551750, 8.4293972, T);
    a.M6 = MeanAnomaly(0.8816500, 3.3938722, T);
    a.D = MeanAnomaly(0.8274, 1236.8531, T);
    a.A = MeanAnomaly(0.3749, 1325.5524, T);
    a.UU = MeanAnomaly(0.2591, 1342.2278, T);
    return a;
}

// V is double for one moment or Pair for two; kLanes<V> gives the number of moments. The anomalies
// stay scalar per lane, while the sums and the table hold all lanes together.
template <class V> struct SunComputation
{
    TermSumsOf<V> sum;
    AngleTable<-1, 7, V> own; // M3, the Earth's mean anomaly
    SunArguments arg[kLanes<V>];

    // The cosine and sine of one mean anomaly in every lane.
    template <double SunArguments::*M> void CosSin(V& c, V& s) const
    {
        // Every lane goes through the scalar std::cos and std::sin, so a moment starts from the
        // same values whether it is computed alone or in a pair.
        for (int k = 0; k < kLanes<V>; ++k) {
            SetLane(c, k, std::cos(arg[k].*M));
            SetLane(s, k, std::sin(arg[k].*M));
        }
    }
};

// The Venus group opens with the Keplerian rows of the Earth's orbit.
template <class V> void SunPertVenus(SunComputation<V>& x)
{
    V c, s;
    // The word template is required because the type of x depends on V; without it the < would be
    // read as a comparison.
    x.template CosSin<&SunArguments::M2>(c, s);
    AddPerturberGroup<-6, 0, kSunPertVenusRows>(x.sum, x.own, c, s);
}
template <class V> void SunPertMars(SunComputation<V>& x)
{
    V c, s;
    x.template CosSin<&SunArguments::M4>(c, s);
    AddPerturberGroup<-8, 0, kSunPertMarsRows>(x.sum, x.own, c, s);
}
template <class V> void SunPertJupiter(SunComputation<V>& x)
{
    V c, s;
    x.template CosSin<&SunArguments::M5>(c, s);
    AddPerturberGroup<-4, 0, kSunPertJupiterRows>(x.sum, x.own, c, s);
}
template <class V> void SunPertSaturn(SunComputation<V>& x)
{
    V c, s;
    x.template CosSin<&SunArguments::M6>(c, s);
    AddPerturberGroup<-2, 0, kSunPertSaturnRows>(x.sum, x.own, c, s);
}

// The Earth's motion about the Earth-Moon barycentre, one moment. The sums and differences of D with
// A and M3 come from the addition theorem.
void SunPertMoon(const SunArguments& a, double cM, double sM, double& DL, double& DR, double& DB)
{
    const double cD = std::cos(a.D), sD = std::sin(a.D);
    const double cA = std::cos(a.A), sA = std::sin(a.A);
    double cDmA, sDmA, cDpA, sDpA, cDmM, sDmM, cDpM, sDpM;
    // Negating the sine of the second angle turns the sum into a difference: (cA, -sA) stands for
    // -A, so this yields D - A.
    AddAngleCosSin(cD, sD, cA, -sA, cDmA, sDmA);
    AddAngleCosSin(cD, sD, cA, sA, cDpA, sDpA);
    AddAngleCosSin(cD, sD, cM, -sM, cDmM, sDmM);
    AddAngleCosSin(cD, sD, cM, sM, cDpM, sDpM);
    DL += 6.45 * sD - 0.42 * sDmA + 0.18 * sDpA + 0.17 * sDmM - 0.06 * sDpM;
    DR += 30.76 * cD - 3.06 * cDmA + 0.85 * cDpA - 0.58 * cDpM + 0.57 * cDmM;
    DB += 0.576 * std::sin(a.UU);
}

// The series at kLanes<V> moments.
template <class V>
void SunSeriesAt(const double (&T)[kLanes<V>], double (&L)[kLanes<V>], double (&B)[kLanes<V>],
                 double (&R)[kLanes<V>])
{
    constexpr int N = kLanes<V>;
    SunComputation<V> x;
    for (int k = 0; k < N; ++k) {
        // Secular rows multiply by sum.T, so with T left at its initial zero they would silently
        // add nothing.
        SetLane(x.sum.T, k, T[k]);
        x.arg[k] = SunArgumentsAt(T[k]);
    }
    V c, s;
    x.template CosSin<&SunArguments::M3>(c, s);
    FillOwnTable(x.own, c, s);

    SunPertVenus(x);
    SunPertMars(x);
    SunPertJupiter(x);
    SunPertSaturn(x);

    for (int k = 0; k < N; ++k) {
        const double t = T[k];
        // Local copies, so that the scalar terms below go to this lane alone and leave the vector
        // sums as they are.
        double DL = Lane(x.sum.DL, k), DR = Lane(x.sum.DR, k), DB = Lane(x.sum.DB, k);
        SunPertMoon(x.arg[k], Lane(x.own.C(1), k), Lane(x.own.S(1), k), DL, DR, DB);
        // Long-period terms; their arguments are not reduced to one revolution.
        DL += 6.40 * std::sin(kTwoPi * (0.6983 + 0.0561 * t)) +
              1.87 * std::sin(kTwoPi * (0.5764 + 0.4174 * t)) +
              0.27 * std::sin(kTwoPi * (0.4189 + 0.3306 * t)) +
              0.20 * std::sin(kTwoPi * (0.3581 + 2.4814 * t));
        // DL is in arcseconds, 1296000 to the revolution. At T = 0 without DL, 0.7859453 +
        // 0.9931266 = 1.7790719, whose fraction gives 280.465884 degrees.
        L[k] = RevolutionsToDegrees(0.7859453 + x.arg[k].M3 / kTwoPi +
                                    ((6191.2 + 1.1 * t) * t + DL) / 1296000.0);
        // DR counts millionths of an AU: the 30.76 in SunPertMoon is 0.00003076 AU.
        R[k] = 1.0001398 - 0.0000007 * t + DR * 1e-6;
        B[k] = DB / 3600.0;
    }
}

} // namespace

void SunSeries(double T, double& L, double& B, double& R)
{
    // One-element arrays match the reference-to-array parameters of the one-lane instance.
    const double t[1] = {T};
    double l[1], b[1], r[1];
    SunSeriesAt<double>(t, l, b, r);
    L = l[0];
    B = b[0];
    R = r[0];
}

void SunSeriesPair(const double (&T)[2], double (&L)[2], double (&B)[2], double (&R)[2])
{
    SunSeriesAt<Pair>(T, L, B, R);
}

} // namespace qv
