#include "astro/series/moon_series.hpp"

#include "astro/series/moment_lanes.hpp"
#include "astro/series/moon_series_table.hpp"
#include "astro/series/reduction.hpp"

#include <array>
#include <cmath>
#include <cstddef>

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

using namespace moment_lanes;

template <typename V>
[[gnu::always_inline]] inline void AddAngleCosSin(const V& c1, const V& s1, const V& c2, const V& s2, V& c,
                                                  V& s)
{
    V cc = c1 * c2 - s1 * s2;
    V ss = s1 * c2 + c1 * s2;
    c = cc;
    s = ss;
}

double SineOfRevolutions(double x)
{
    return std::sin(kPi2 * SeriesFrac(x));
}

// The long-periodic corrections and the mean elements of one moment (radians), with the factors of
// the multiple-angle tables.
struct Elements
{
    double dl0 = 0, dl = 0, dls = 0, df = 0, dd = 0, dgam = 0; // long-periodic corrections
    double l0 = 0, l = 0, ls = 0, f = 0, d = 0;                // mean elements, radians
};

void MoonLongPeriodic(double t, Elements& e)
{
    double s1 = SineOfRevolutions(0.19833 + 0.05611 * t);
    double s2 = SineOfRevolutions(0.27869 + 0.04508 * t);
    double s3 = SineOfRevolutions(0.16827 - 0.36903 * t);
    double s4 = SineOfRevolutions(0.34734 - 5.37261 * t);
    double s5 = SineOfRevolutions(0.10498 - 5.37899 * t);
    double s6 = SineOfRevolutions(0.42681 - 0.41855 * t);
    double s7 = SineOfRevolutions(0.14943 - 5.37511 * t);
    e.dl0 = 0.84 * s1 + 0.31 * s2 + 14.27 * s3 + 7.26 * s4 + 0.28 * s5 + 0.24 * s6;
    e.dl = 2.94 * s1 + 0.31 * s2 + 14.27 * s3 + 9.34 * s4 + 1.12 * s5 + 0.83 * s6;
    e.dls = -6.40 * s1 - 1.89 * s6;
    e.df = 0.21 * s1 + 0.31 * s2 + 14.27 * s3 - 88.70 * s4 - 15.30 * s5 + 0.24 * s6 - 1.86 * s7;
    e.dd = e.dl0 - e.dls;
    e.dgam = -3.332e-6 * SineOfRevolutions(0.59734 - 5.37261 * t) -
             5.39e-7 * SineOfRevolutions(0.35498 - 5.37899 * t) -
             6.4e-8 * SineOfRevolutions(0.39943 - 5.37511 * t);
}

Elements MoonElements(double t)
{
    const double t2 = t * t;
    Elements e;
    MoonLongPeriodic(t, e);
    e.l0 = kPi2 * SeriesFrac(0.60643382 + 1336.85522467 * t - 0.00000313 * t2) + e.dl0 / kArc;
    e.l = kPi2 * SeriesFrac(0.37489701 + 1325.55240982 * t + 0.00002565 * t2) + e.dl / kArc;
    e.ls = kPi2 * SeriesFrac(0.99312619 + 99.99735956 * t - 0.00000044 * t2) + e.dls / kArc;
    e.f = kPi2 * SeriesFrac(0.25909118 + 1342.22782980 * t - 0.00000892 * t2) + e.df / kArc;
    e.d = kPi2 * SeriesFrac(0.82736186 + 1236.85308708 * t - 0.00000397 * t2) + e.dd / kArc;
    return e;
}

// Multiples -6 .. 6 of the four fundamental arguments (1 = l, 2 = l', 3 = F, 4 = D), and the sums
// (arcseconds) the rows add to, for one moment (V = double) or two.
template <typename V> struct State
{
    V dlam{}, ds{}, gam1c{}, sinpi{}, n{};
    // Filled by FillTable up to the largest multiple each argument takes in the rows (4, 3, 4 and
    // 6); column 0 is not used. Left unset before, as it is written before every read.
    V co[13][5];
    V si[13][5];
    V& CO(int j, int i) { return co[j + 6][i]; }
    V& SI(int j, int i) { return si[j + 6][i]; }
};

// The first multiple from each lane's own cosine and sine, the others by the addition theorem.
template <typename V>
void FillTable(State<V>& st, int i, int maxMultiple, const double (&arg)[kLanes<V>],
               const double (&factor)[kLanes<V>])
{
    st.CO(0, i) = V{} + 1;
    st.SI(0, i) = V{};
    for (int k = 0; k < kLanes<V>; ++k) {
        SetLane(st.CO(1, i), k, std::cos(arg[k]) * factor[k]);
        SetLane(st.SI(1, i), k, std::sin(arg[k]) * factor[k]);
    }
    for (int j = 2; j <= maxMultiple; ++j)
        AddAngleCosSin(st.CO(j - 1, i), st.SI(j - 1, i), st.CO(1, i), st.SI(1, i), st.CO(j, i), st.SI(j, i));
    for (int j = 1; j <= maxMultiple; ++j) {
        st.CO(-j, i) = st.CO(j, i);
        st.SI(-j, i) = -st.SI(j, i);
    }
}

template <typename V>
void MoonInitTables(State<V>& st, const double (&t)[kLanes<V>], const Elements (&e)[kLanes<V>])
{
    st.dlam = V{};
    st.ds = V{};
    st.gam1c = V{};
    st.sinpi = V{} + 3422.7;
    constexpr int L = kLanes<V>;
    double arg[L], factor[L];
    for (int k = 0; k < L; ++k) {
        arg[k] = e[k].l;
        factor[k] = 1.000002208;
    }
    FillTable(st, 1, 4, arg, factor);
    for (int k = 0; k < L; ++k) {
        arg[k] = e[k].ls;
        factor[k] = 0.997504612 - 0.002495388 * t[k];
    }
    FillTable(st, 2, 3, arg, factor);
    for (int k = 0; k < L; ++k) {
        arg[k] = e[k].f;
        factor[k] = 1.000002708 + 139.978 * e[k].dgam;
    }
    FillTable(st, 3, 4, arg, factor);
    for (int k = 0; k < L; ++k) {
        arg[k] = e[k].d;
        factor[k] = 1.0;
    }
    FillTable(st, 4, 6, arg, factor);
}

// Cosine and sine of p l + q l' + r F + s D, each multiple scaled by its factor power, as the product
// ((l-term x l'-term) x F-term) x D-term. A multiple of zero is the turn (1, 0), whose product leaves the
// other factor exactly as it is, so every row takes the same products without a branch. The rows
// come in runs with the same p, q and r: the product of their first three factors is made once a run
// (Prefix), the very same products as row by row.
template <typename V> struct Prefix
{
    int key = -1; // none yet
    V x{}, y{};
};

// Where a row's four factors lie in the tables (entries of co and si taken as one array of 13 x 5),
// and one number for its first three multiples. Made once from the rows.
struct RowPlaces
{
    int key, e1, e2, e3, e4;
};

constexpr int Entry(int multiple, int argument)
{
    return (multiple + 6) * 5 + argument;
}

template <class Row, std::size_t N> std::array<RowPlaces, N> PlacesOf(const Row (&rows)[N])
{
    std::array<RowPlaces, N> places{};
    for (std::size_t k = 0; k < N; ++k) {
        const Row& r = rows[k];
        places[k] = {((r.p + 8) * 16 + r.q + 8) * 16 + r.r + 8, Entry(r.p, 1), Entry(r.q, 2), Entry(r.r, 3),
                     Entry(r.s, 4)};
    }
    return places;
}

const std::array<RowPlaces, 35>& Solar1Places()
{
    static const std::array<RowPlaces, 35> places = PlacesOf(kMoonSolar1Rows);
    return places;
}
const std::array<RowPlaces, 46>& Solar2Places()
{
    static const std::array<RowPlaces, 46> places = PlacesOf(kMoonSolar2Rows);
    return places;
}
const std::array<RowPlaces, 23>& Solar3Places()
{
    static const std::array<RowPlaces, 23> places = PlacesOf(kMoonSolar3Rows);
    return places;
}
const std::array<RowPlaces, 10>& SolarNPlaces()
{
    static const std::array<RowPlaces, 10> places = PlacesOf(kMoonSolarNRows);
    return places;
}

template <typename V>
[[gnu::always_inline]] inline void MoonTerm(const V* co, const V* si, Prefix<V>& run, const RowPlaces& at,
                                            V& x, V& y)
{
    if (at.key != run.key) {
        run.key = at.key;
        run.x = co[at.e1];
        run.y = si[at.e1];
        AddAngleCosSin(run.x, run.y, co[at.e2], si[at.e2], run.x, run.y);
        AddAngleCosSin(run.x, run.y, co[at.e3], si[at.e3], run.x, run.y);
    }
    AddAngleCosSin(run.x, run.y, co[at.e4], si[at.e4], x, y);
}

template <typename V, std::size_t N>
void AddSolarBlock(State<V>& st, const MoonSolarRow (&rows)[N], const std::array<RowPlaces, N>& places)
{
    const V *co = &st.co[0][0], *si = &st.si[0][0];
    V dlam = st.dlam, ds = st.ds, gam1c = st.gam1c, sinpi = st.sinpi;
    Prefix<V> run;
    for (std::size_t k = 0; k < N; ++k) {
        const MoonSolarRow& row = rows[k];
        V x, y;
        MoonTerm(co, si, run, places[k], x, y);
        dlam += row.cl * y;
        ds += row.cs * y;
        gam1c += row.cg * x;
        sinpi += row.cp * x;
    }
    st.dlam = dlam;
    st.ds = ds;
    st.gam1c = gam1c;
    st.sinpi = sinpi;
}

template <typename V> void MoonSolarN(State<V>& st)
{
    const V *co = &st.co[0][0], *si = &st.si[0][0];
    const std::array<RowPlaces, 10>& places = SolarNPlaces();
    V n{};
    Prefix<V> run;
    for (std::size_t k = 0; k < 10; ++k) {
        V x, y;
        MoonTerm(co, si, run, places[k], x, y);
        n += kMoonSolarNRows[k].c * y;
    }
    st.n = n;
}

double MoonPlanetary(double t)
{
    return 0.82 * SineOfRevolutions(0.7736 - 62.5512 * t) + 0.31 * SineOfRevolutions(0.0466 - 125.1025 * t) +
           0.35 * SineOfRevolutions(0.5785 - 25.1042 * t) + 0.66 * SineOfRevolutions(0.4591 + 1335.8075 * t) +
           0.64 * SineOfRevolutions(0.3130 - 91.5680 * t) + 1.14 * SineOfRevolutions(0.1480 + 1331.2898 * t) +
           0.21 * SineOfRevolutions(0.5918 + 1056.5859 * t) +
           0.44 * SineOfRevolutions(0.5784 + 1322.8595 * t) + 0.24 * SineOfRevolutions(0.2275 - 5.7374 * t) +
           0.28 * SineOfRevolutions(0.2965 + 2.6929 * t) + 0.33 * SineOfRevolutions(0.3132 + 6.3368 * t);
}

// The series at kLanes<V> moments.
template <typename V>
void MoonSeriesAt(const double (&t)[kLanes<V>], double (&lambda)[kLanes<V>], double (&beta)[kLanes<V>],
                  double (&r)[kLanes<V>])
{
    constexpr int L = kLanes<V>;
    Elements e[L];
    for (int k = 0; k < L; ++k)
        e[k] = MoonElements(t[k]);
    State<V> st;
    MoonInitTables(st, t, e);
    AddSolarBlock(st, kMoonSolar1Rows, Solar1Places());
    AddSolarBlock(st, kMoonSolar2Rows, Solar2Places());
    AddSolarBlock(st, kMoonSolar3Rows, Solar3Places());
    MoonSolarN(st);
    for (int k = 0; k < L; ++k) {
        const double dlam = Lane(st.dlam, k) + MoonPlanetary(t[k]);
        double lon = 360 * SeriesFrac((e[k].l0 + dlam / kArc) / kPi2);
        if (lon >= 360) lon = 0; // a fraction just below 1 may round up to 360
        lambda[k] = lon;
        double s = e[k].f + Lane(st.ds, k) / kArc;
        double fac = 1.000002708 + 139.978 * e[k].dgam;
        beta[k] =
            (fac * (18519.7 + Lane(st.gam1c, k)) * std::sin(s) - 6.24 * std::sin(3 * s) + Lane(st.n, k)) /
            3600;
        r[k] = kArc / (Lane(st.sinpi, k) * 0.999953253);
    }
}

} // namespace moon
} // namespace

void MoonSeries(double t, double& lambda, double& beta, double& r)
{
    double ts[1] = {t}, l[1], b[1], d[1];
    moon::MoonSeriesAt<double>(ts, l, b, d);
    lambda = l[0];
    beta = b[0];
    r = d[0];
}

void MoonSeriesPair(const double (&t)[2], double (&lambda)[2], double (&beta)[2], double (&r)[2])
{
    moon::MoonSeriesAt<moon::Pair>(t, lambda, beta, r);
}

void MoonEquatorial(double t, double& ra, double& dec, double& r)
{
    MoonEquatorial(t, ObliquityRotationAt(t), NutationAt(t), ra, dec, r);
}

namespace {

// The mean place of the series to the true equator of date.
void MoonEquatorialOf(double lambda, double beta, double dist, const ObliquityRotation& rotation,
                      const NutationTerms& nutation, double& ra, double& dec, double& r)
{
    double x, y, z;
    PolarToCartesian(dist, beta, lambda, x, y, z);
    RotateToEquator(rotation, x, y, z);
    ApplyNutation(nutation, x, y, z);
    CartesianToPolar(x, y, z, r, dec, ra);
}

} // namespace

void MoonEquatorial(double t, const ObliquityRotation& rotation, const NutationTerms& nutation, double& ra,
                    double& dec, double& r)
{
    double lambda, beta, dist;
    MoonSeries(t, lambda, beta, dist);
    MoonEquatorialOf(lambda, beta, dist, rotation, nutation, ra, dec, r);
}

void MoonEquatorialPair(const double (&t)[2], const ObliquityRotation* const (&rotation)[2],
                        const NutationTerms* const (&nutation)[2], double (&ra)[2], double (&dec)[2],
                        double (&r)[2])
{
    double lambda[2], beta[2], dist[2];
    MoonSeriesPair(t, lambda, beta, dist);
    for (int k = 0; k < 2; ++k)
        MoonEquatorialOf(lambda[k], beta[k], dist[k], *rotation[k], *nutation[k], ra[k], dec[k], r[k]);
}

} // namespace qv
