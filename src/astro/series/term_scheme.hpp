#pragma once
// The term scheme shared by the Sun and planet series: fraction of a revolution, the addition
// theorem, multiple-angle tables built by recurrence, and the accumulation of coefficient rows.
//
// Only the first multiple of an anomaly comes from cos and sin; every other multiple comes from the
// addition theorem, so a body computation evaluates one cosine and one sine per anomaly.

#include "astro/series/series_row.hpp"

#include <array>
#include <cmath>
#include <cstddef>

namespace qv::term_scheme {

// 2π as the planet series use it.
inline constexpr double kTwoPi = 6.283185307;

// x - trunc(x), plus 1 when that is negative: the fraction in [0, 1). A tiny negative fraction,
// whose sum with 1 rounds to 1, gives 0 so that the result stays below 1.
inline double SeriesFrac(double x)
{
    double f = x - std::trunc(x);
    if (f < 0.0) {
        f += 1.0;
        if (f >= 1.0) f = 0.0;
    }
    return f;
}

// 360 · SeriesFrac(x): a longitude in degrees, kept below 360 also where the product rounds up.
inline double RevolutionsToDegrees(double x)
{
    const double d = 360.0 * SeriesFrac(x);
    return d >= 360.0 ? 0.0 : d; // a NaN stays NaN
}

// Addition theorem: (C, S) = (cos(a + b), sin(a + b)) from the cosines and sines of a and b.
inline void AddAngleCosSin(double c1, double s1, double c2, double s2, double& c, double& s)
{
    c = c1 * c2 - s1 * s2;
    s = s1 * c2 + c1 * s2;
}

// The same for two angles at once, lane by lane (each lane rounds as one angle does).
template <class V> inline void AddAngleCosSin(const V& c1, const V& s1, const V& c2, const V& s2, V& c, V& s)
{
    const V cc = c1 * c2 - s1 * s2;
    const V ss = s1 * c2 + c1 * s2;
    c = cc;
    s = ss;
}

// A value of V with every lane x.
template <class V> inline V Splat(double x)
{
    return V{} + x;
}

// Mean anomaly in radians from its fraction of a revolution at J2000.0 and its revolutions per century.
inline double MeanAnomaly(double a, double b, double T)
{
    return kTwoPi * SeriesFrac(a + b * T);
}

// Cosines and sines of the multiples Lo .. Hi of one angle (of V's angles, lane by lane).
template <int Lo, int Hi, class V = double> struct AngleTable
{
    static_assert(Lo <= 0 && Hi >= 0);
    using Value = V;
    static constexpr int kLo = Lo;
    static constexpr int kHi = Hi;
    std::array<V, Hi - Lo + 1> c{};
    std::array<V, Hi - Lo + 1> s{};
    V& C(int k) { return c[static_cast<std::size_t>(k - Lo)]; }
    V& S(int k) { return s[static_cast<std::size_t>(k - Lo)]; }
    V C(int k) const { return c[static_cast<std::size_t>(k - Lo)]; }
    V S(int k) const { return s[static_cast<std::size_t>(k - Lo)]; }
};

// The body's own table from cos M and sin M: entry 0 = (1, 0), entry 1 = (cos M, sin M), entries
// 2 .. Hi from entry k-1 and entry 1, then the negative entries as mirrors (same cosine, negated sine).
template <int Lo, int Hi, class V> void FillOwnTable(AngleTable<Lo, Hi, V>& t, V cosM, V sinM)
{
    static_assert(Hi >= 1);
    t.C(0) = Splat<V>(1.0);
    t.S(0) = Splat<V>(0.0);
    t.C(1) = cosM;
    t.S(1) = sinM;
    for (int k = 2; k <= Hi; ++k)
        AddAngleCosSin(t.C(k - 1), t.S(k - 1), cosM, sinM, t.C(k), t.S(k));
    for (int k = 1; k <= -Lo; ++k) {
        t.C(-k) = t.C(k);
        t.S(-k) = -t.S(k);
    }
}

// A perturber table from cos Mp and sin Mp: entry 0 = (1, 0), entry -1 = (cos Mp, -sin Mp), entries
// further down from entry k and entry -1, and entry +1 = (cos Mp, sin Mp) where the table has it.
template <int Lo, int Hi, class V> void FillPerturberTable(AngleTable<Lo, Hi, V>& t, V cosMp, V sinMp)
{
    t.C(0) = Splat<V>(1.0);
    t.S(0) = Splat<V>(0.0);
    if constexpr (Lo <= -1) {
        t.C(-1) = cosMp;
        t.S(-1) = -sinMp;
        for (int k = -1; k > Lo; --k)
            AddAngleCosSin(t.C(k), t.S(k), cosMp, -sinMp, t.C(k - 1), t.S(k - 1));
    }
    if constexpr (Hi >= 1) {
        t.C(1) = cosMp;
        t.S(1) = sinMp;
    }
}

// The running sums of one body computation and the argument of the last row added (of two
// computations side by side for a vector type).
template <class Value> struct TermSumsOf
{
    Value T{};
    Value U{}, V{}; // cosine and sine of the last row's argument
    Value DL{}, DR{}, DB{};
};
using TermSums = TermSumsOf<double>;

// Adds one coefficient row: a periodic row takes the cosine and sine of I1·M + I·Mp from the two
// tables, a secular row multiplies the previous argument's cosine and sine by T once more.
template <class Sums, class Own, class Pert>
inline void SeriesTerm(Sums& sum, const Own& own, const Pert& pert, const SeriesRow& row)
{
    if (row.it == 0) {
        AddAngleCosSin(own.C(row.i1), own.S(row.i1), pert.C(row.i), pert.S(row.i), sum.U, sum.V);
    } else {
        sum.U *= sum.T;
        sum.V *= sum.T;
    }
    sum.DL += row.dlc * sum.U + row.dls * sum.V;
    sum.DR += row.drc * sum.U + row.drs * sum.V;
    sum.DB += row.dbc * sum.U + row.dbs * sum.V;
}

// Adds the rows of one group in table order.
template <class Sums, class Own, class Pert, std::size_t N>
inline void AddRows(Sums& sum, const Own& own, const Pert& pert, const std::array<SeriesRow, N>& rows)
{
    for (const SeriesRow& row : rows)
        SeriesTerm(sum, own, pert, row);
}

// True when every row's multiples lie inside the two tables and no group opens with a secular row;
// checked at compile time for every group.
template <class Own, class Pert, std::size_t N>
constexpr bool RowsFitTables(const std::array<SeriesRow, N>& rows)
{
    for (std::size_t k = 0; k < N; ++k) {
        const SeriesRow& r = rows[k];
        if (r.i1 < Own::kLo || r.i1 > Own::kHi || r.i < Pert::kLo || r.i > Pert::kHi) return false;
        if (r.it < 0 || (k == 0 && r.it != 0)) return false;
    }
    return true;
}

// One perturbation group: fills the perturber table Lo .. Hi from cos Mp and sin Mp and adds the rows
// of the group; the rows' multiples are checked against both tables at compile time.
template <int Lo, int Hi, const auto& Rows, class Sums, class Own>
inline void AddPerturberGroup(Sums& sum, const Own& own, typename Own::Value cosMp, typename Own::Value sinMp)
{
    using Pert = AngleTable<Lo, Hi, typename Own::Value>;
    static_assert(RowsFitTables<Own, Pert>(Rows), "a row's multiple lies outside its tables");
    Pert pert;
    FillPerturberTable(pert, cosMp, sinMp);
    AddRows(sum, own, pert, Rows);
}

} // namespace qv::term_scheme
