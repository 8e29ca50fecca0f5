#include "astro/series/moon_series.hpp"

#include "astro/series/moon_series_table.hpp"
#include "astro/series/reduction.hpp"

#include <cmath>

namespace qv {

namespace {
namespace moon {

// The lunar theory takes 2 pi as 6.283185308 (the planet series use 6.283185307).
constexpr double kPi2 = 6.283185308;
constexpr double kArc = 206264.81; // arcseconds per radian

double SeriesFrac(double x)
{
    double f = x - std::trunc(x);
    if (f < 0) f += 1;
    return f;
}

[[gnu::always_inline]] inline void AddAngleCosSin(double c1, double s1, double c2, double s2, double& c,
                                                  double& s)
{
    double cc = c1 * c2 - s1 * s2;
    double ss = s1 * c2 + c1 * s2;
    c = cc;
    s = ss;
}

double SineOfRevolutions(double x)
{
    return std::sin(kPi2 * SeriesFrac(x));
}

// Multiples -6 .. 6 of the four fundamental arguments (1 = l, 2 = l', 3 = F, 4 = D).
struct State
{
    double t = 0;
    double dl0 = 0, dl = 0, dls = 0, df = 0, dd = 0, dgam = 0; // long-periodic corrections
    double l0 = 0, l = 0, ls = 0, f = 0, d = 0;                // mean elements, radians
    double dlam = 0, ds = 0, gam1c = 0, sinpi = 3422.7, n = 0; // sums, arcseconds
    // Filled by MoonInitElements up to the largest multiple each argument takes in the rows (4, 3, 4
    // and 6); column 0 is not used. Left unset before, as it is written before every read.
    double co[13][5];
    double si[13][5];
    double& CO(int j, int i) { return co[j + 6][i]; }
    double& SI(int j, int i) { return si[j + 6][i]; }
};

void MoonLongPeriodic(State& st)
{
    const double t = st.t;
    double s1 = SineOfRevolutions(0.19833 + 0.05611 * t);
    double s2 = SineOfRevolutions(0.27869 + 0.04508 * t);
    double s3 = SineOfRevolutions(0.16827 - 0.36903 * t);
    double s4 = SineOfRevolutions(0.34734 - 5.37261 * t);
    double s5 = SineOfRevolutions(0.10498 - 5.37899 * t);
    double s6 = SineOfRevolutions(0.42681 - 0.41855 * t);
    double s7 = SineOfRevolutions(0.14943 - 5.37511 * t);
    st.dl0 = 0.84 * s1 + 0.31 * s2 + 14.27 * s3 + 7.26 * s4 + 0.28 * s5 + 0.24 * s6;
    st.dl = 2.94 * s1 + 0.31 * s2 + 14.27 * s3 + 9.34 * s4 + 1.12 * s5 + 0.83 * s6;
    st.dls = -6.40 * s1 - 1.89 * s6;
    st.df = 0.21 * s1 + 0.31 * s2 + 14.27 * s3 - 88.70 * s4 - 15.30 * s5 + 0.24 * s6 - 1.86 * s7;
    st.dd = st.dl0 - st.dls;
    st.dgam = -3.332e-6 * SineOfRevolutions(0.59734 - 5.37261 * t) -
              5.39e-7 * SineOfRevolutions(0.35498 - 5.37899 * t) -
              6.4e-8 * SineOfRevolutions(0.39943 - 5.37511 * t);
}

void FillTable(State& st, int i, int maxMultiple, double arg, double factor)
{
    st.CO(0, i) = 1;
    st.SI(0, i) = 0;
    st.CO(1, i) = std::cos(arg) * factor;
    st.SI(1, i) = std::sin(arg) * factor;
    for (int j = 2; j <= maxMultiple; ++j)
        AddAngleCosSin(st.CO(j - 1, i), st.SI(j - 1, i), st.CO(1, i), st.SI(1, i), st.CO(j, i), st.SI(j, i));
    for (int j = 1; j <= maxMultiple; ++j) {
        st.CO(-j, i) = st.CO(j, i);
        st.SI(-j, i) = -st.SI(j, i);
    }
}

void MoonInitElements(State& st)
{
    const double t = st.t, t2 = t * t;
    st.dlam = 0;
    st.ds = 0;
    st.gam1c = 0;
    st.sinpi = 3422.7;
    MoonLongPeriodic(st);
    st.l0 = kPi2 * SeriesFrac(0.60643382 + 1336.85522467 * t - 0.00000313 * t2) + st.dl0 / kArc;
    st.l = kPi2 * SeriesFrac(0.37489701 + 1325.55240982 * t + 0.00002565 * t2) + st.dl / kArc;
    st.ls = kPi2 * SeriesFrac(0.99312619 + 99.99735956 * t - 0.00000044 * t2) + st.dls / kArc;
    st.f = kPi2 * SeriesFrac(0.25909118 + 1342.22782980 * t - 0.00000892 * t2) + st.df / kArc;
    st.d = kPi2 * SeriesFrac(0.82736186 + 1236.85308708 * t - 0.00000397 * t2) + st.dd / kArc;
    FillTable(st, 1, 4, st.l, 1.000002208);
    FillTable(st, 2, 3, st.ls, 0.997504612 - 0.002495388 * t);
    FillTable(st, 3, 4, st.f, 1.000002708 + 139.978 * st.dgam);
    FillTable(st, 4, 6, st.d, 1.0);
}

// Cosine and sine of p l + q l' + r F + s D, each multiple scaled by its factor power, as the product
// ((l-term x l'-term) x F-term) x D-term. A multiple of zero is the turn (1, 0), whose product leaves the
// other factor exactly as it is, so every row takes the same products without a branch. The rows
// come in runs with the same p, q and r: the product of their first three factors is made once a run
// (Prefix), the very same products as row by row.
struct Prefix
{
    int p = 99, q = 99, r = 99; // none yet
    double x = 1, y = 0;
};

[[gnu::always_inline]] inline void MoonTerm(State& st, Prefix& run, int p, int q, int r, int s, double& x,
                                            double& y)
{
    if (p != run.p || q != run.q || r != run.r) {
        run.p = p;
        run.q = q;
        run.r = r;
        run.x = st.CO(p, 1);
        run.y = st.SI(p, 1);
        AddAngleCosSin(run.x, run.y, st.CO(q, 2), st.SI(q, 2), run.x, run.y);
        AddAngleCosSin(run.x, run.y, st.CO(r, 3), st.SI(r, 3), run.x, run.y);
    }
    AddAngleCosSin(run.x, run.y, st.CO(s, 4), st.SI(s, 4), x, y);
}

[[gnu::always_inline]] inline void MoonAddSolar(State& st, Prefix& run, const MoonSolarRow& row)
{
    double x, y;
    MoonTerm(st, run, row.p, row.q, row.r, row.s, x, y);
    st.dlam += row.cl * y;
    st.ds += row.cs * y;
    st.gam1c += row.cg * x;
    st.sinpi += row.cp * x;
}

template <int N> void AddSolarBlock(State& st, const MoonSolarRow (&rows)[N])
{
    Prefix run;
    for (const MoonSolarRow& row : rows)
        MoonAddSolar(st, run, row);
}

void MoonSolar1(State& st)
{
    AddSolarBlock(st, kMoonSolar1Rows);
}
void MoonSolar2(State& st)
{
    AddSolarBlock(st, kMoonSolar2Rows);
}
void MoonSolar3(State& st)
{
    AddSolarBlock(st, kMoonSolar3Rows);
}

[[gnu::always_inline]] inline void MoonAddN(State& st, Prefix& run, const MoonLatitudeRow& row)
{
    double x, y;
    MoonTerm(st, run, row.p, row.q, row.r, row.s, x, y);
    st.n += row.c * y;
}

void MoonSolarN(State& st)
{
    st.n = 0;
    Prefix run;
    for (const MoonLatitudeRow& row : kMoonSolarNRows)
        MoonAddN(st, run, row);
}

void MoonPlanetary(State& st)
{
    const double t = st.t;
    st.dlam +=
        0.82 * SineOfRevolutions(0.7736 - 62.5512 * t) + 0.31 * SineOfRevolutions(0.0466 - 125.1025 * t) +
        0.35 * SineOfRevolutions(0.5785 - 25.1042 * t) + 0.66 * SineOfRevolutions(0.4591 + 1335.8075 * t) +
        0.64 * SineOfRevolutions(0.3130 - 91.5680 * t) + 1.14 * SineOfRevolutions(0.1480 + 1331.2898 * t) +
        0.21 * SineOfRevolutions(0.5918 + 1056.5859 * t) + 0.44 * SineOfRevolutions(0.5784 + 1322.8595 * t) +
        0.24 * SineOfRevolutions(0.2275 - 5.7374 * t) + 0.28 * SineOfRevolutions(0.2965 + 2.6929 * t) +
        0.33 * SineOfRevolutions(0.3132 + 6.3368 * t);
}

} // namespace moon
} // namespace

void MoonSeries(double t, double& lambda, double& beta, double& r)
{
    using namespace moon;
    State st;
    st.t = t;
    MoonInitElements(st);
    MoonSolar1(st);
    MoonSolar2(st);
    MoonSolar3(st);
    MoonSolarN(st);
    MoonPlanetary(st);
    lambda = 360 * SeriesFrac((st.l0 + st.dlam / kArc) / kPi2);
    if (lambda >= 360) lambda = 0; // a fraction just below 1 may round up to 360
    double s = st.f + st.ds / kArc;
    double fac = 1.000002708 + 139.978 * st.dgam;
    beta = (fac * (18519.7 + st.gam1c) * std::sin(s) - 6.24 * std::sin(3 * s) + st.n) / 3600;
    st.sinpi *= 0.999953253;
    r = kArc / st.sinpi;
}

void MoonEquatorial(double t, double& ra, double& dec, double& r)
{
    MoonEquatorial(t, ObliquityRotationAt(t), NutationAt(t), ra, dec, r);
}

void MoonEquatorial(double t, const ObliquityRotation& rotation, const NutationTerms& nutation, double& ra,
                    double& dec, double& r)
{
    double lambda, beta, dist;
    MoonSeries(t, lambda, beta, dist);
    double x, y, z;
    PolarToCartesian(dist, beta, lambda, x, y, z);
    RotateToEquator(rotation, x, y, z);
    ApplyNutation(nutation, x, y, z);
    CartesianToPolar(x, y, z, r, dec, ra);
}

} // namespace qv
