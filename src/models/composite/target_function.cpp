/*
 * Puts price data on the evenly spaced bars of an astro series and rewrites it in place as the
 * quantity a term is trained on. BuildRawTarget comes first; ApplySynodicTarget, ApplyAutoAdjust
 * or ApplyRandomTarget then replaces the raw values, unless the raw target itself is wanted.
 * AutoAdjustWindow supplies the window for ApplyAutoAdjust. EmptyValue marks a bar without a
 * value, and ratios that are not finite are turned into it, so it has to be tested for before any
 * arithmetic.
 */
#include "models/composite/target_function.hpp"

#include "astro/darray/d_array.hpp"
#include "core/base/empty_value.hpp"
#include "core/bodies/body_cycles.hpp"
#include "core/geometry/angles.hpp"
#include "core/random/random.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "models/composite/term_values.hpp"
#include "prices/indicators/indicator_calc.hpp"
#include "prices/series/temp_array.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace qv {

void BuildRawTarget(TFindDynamic& Series, const TIndicatorDescriptor& Indicator, bool RandomTest,
                    TDArray& Target)
{
    TTime_Set& ps = Series.TimeSet;
    Target.Fill(EmptyValue);
    // The shorter of table and array sets the loop; bars of Target past n stay empty.
    const int n = std::min(Series.TableBars(), Target.Hi);
    if (RandomTest) {
        for (int i = 1; i <= n; ++i)
            Target.SetValue(i, Random());
        Target.UpdateMinMax();
        return;
    }
    const int count = ps.Count();
    if (count > 0) {
        TTempArray indicator(count);
        indicator.Fill(EmptyValue);
        CalcIndicator(ps, Indicator, &indicator);
        const double firstT = Series.TMin, lastT = Series.TMax;
        const double limit = 3 * ps.BarPeriod;
        for (int i = 1; i <= n; ++i) {
            // Bar 1 falls on TMin and bar n on TMax: with 5 bars from 100 to 108, bar 2 stands at
            // 100 + 8 * 1 / 4 = 102. A single bar would divide by zero, hence its own case.
            const double t = n == 1 ? firstT : firstT + (lastT - firstT) * (i - 1) / (n - 1);
            const int j = ps.IndexOfTime(0, t);
            const TSingle_Time_Set* bar = ps.Bar(j);
            if (bar && std::fabs(bar->Time - t) < limit && j <= indicator.Count())
                Target.SetValue(i, indicator[j]);
        }
    }
    Target.UpdateMinMax();
}

double FirstNonEmptyTarget(const TDArray& Target, int i)
{
    for (int k = std::max(i, Target.Lo); k <= Target.Hi; ++k) {
        const double v = Target.GetValue(k);
        if (!IsEmptyValue(v)) return v;
    }
    return EmptyValue;
}

bool CycleBoundary(const TermDefinition& Term, double A, double B, int Bounded)
{
    const bool bounded = Bounded < 0 ? Term.BoundedDifference() : Bounded != 0;
    if (IsLinearCoordinate(Term.Code) || bounded) return A * B < 0;
    if (Term.Harmonic > 1) {
        const auto h = static_cast<long double>(Term.Harmonic);
        // With H = 4 the values 89 and 91 become 356 and 4, so 0 lies between them and a cycle
        // begins at every 90 degrees.
        return AngleInArc(AngleMod(360, static_cast<double>(A * h)), 0,
                          AngleMod(360, static_cast<double>(B * h)));
    }
    return AngleInArc(A, 0, B);
}

void ApplySynodicTarget(const TermDefinition& Term, const TDArray& Astro, TDArray& Target, bool EveryBar,
                        int Bounded)
{
    const int n = Target.Hi;
    double base = FirstNonEmptyTarget(Target, 1);
    int cycleFirst = 1, prevFirst = 1, prevEnd = 0;
    for (int i = 1; i <= n - 1; ++i) {
        const double v1 = Astro.GetValue(i), v2 = Astro.GetValue(i + 1);
        const bool values = !IsEmptyValue(v1) && !IsEmptyValue(v2);
        if (!values && !EveryBar) continue;
        bool crossed = false;
        if (values && CycleBoundary(Term, v1, v2, Bounded)) {
            prevFirst = cycleFirst;
            prevEnd = i - 1;
            // The base has to be read before bar i is rewritten below: from i on the array still
            // holds raw values, before i relative ones.
            base = FirstNonEmptyTarget(Target, i);
            cycleFirst = i;
            crossed = true;
        }
        if (IsEmptyValue(base)) break;
        const double x = Target.GetValue(i);
        if (!IsEmptyValue(x)) {
            const double r = base != 0 ? x / base - 1 : EmptyValue;
            Target.SetValue(i, std::isfinite(r) ? r : EmptyValue);
        }
        // Tilts the finished cycle so that its last value equals its first: 0, 0.08, 0.10 has d =
        // -0.10, gets 0, -0.05, -0.10 added and becomes 0, 0.03, 0. A cycle of one bar is left
        // out, as its length would divide by zero.
        if (crossed && prevFirst != prevEnd && prevEnd >= 1) {
            const double a = Target.GetValue(prevFirst), b = Target.GetValue(prevEnd);
            if (!IsEmptyValue(a) && !IsEmptyValue(b) && a != b) {
                const double d = a - b;
                for (int k = prevFirst; k <= prevEnd; ++k) {
                    const double x0 = Target.GetValue(k);
                    if (!IsEmptyValue(x0))
                        Target.SetValue(k,
                                        x0 + d * (k - prevFirst) / static_cast<double>(prevEnd - prevFirst));
                }
            }
        }
    }
    // The loop needs a following bar and stops at n - 1, so bar n would otherwise keep a raw price
    // among relative values.
    Target.SetValue(n, EmptyValue);
}

int AutoAdjustWindow(const TermDefinition& Term, double AlphaFactor, double FirstT, double LastT, int N)
{
    if (N <= 0) return 0;
    const double p = SynodicPeriod(Term.Body1, Term.Body2, Term.Code);
    if (IsEmptyValue(p)) return N;
    const double step = (LastT - FirstT) / N;
    if (!(step > 0) || !(Term.Harmonic > 0)) return 0;
    const double bars = std::trunc(AlphaFactor * p / step);
    if (!std::isfinite(bars) || std::fabs(bars) > std::numeric_limits<std::int32_t>::max()) return 0;
    // With Alpha 0.5, a period of 360 and a step of 1 there are 180 bars, and a harmonic of 4
    // leaves 45.
    double w = std::nearbyint(bars / Term.Harmonic);
    if (!std::isfinite(w)) return 0;
    if (w <= 5) w = 5;
    // Applied after the minimum of 5, so a grid of 3 bars gets a window of 3.
    if (w > N) w = N;
    return static_cast<int>(w);
}

void ApplyAutoAdjust(int Window, bool Smooth, TDArray& Target, TDArray& Trend, TDArray& Smoothed)
{
    Trend.Smooth(Window, 1);
    if (Smooth) Smoothed.Smooth(Window / 2, 2);
    for (int i = Target.Lo; i <= Target.Hi; ++i) {
        const double raw = Target.GetValue(i);
        if (IsEmptyValue(raw)) continue;
        const double x = Smooth ? Smoothed.GetValue(i) : raw;
        const double tr = Trend.GetValue(i);
        double r = EmptyValue;
        // Dividing by the absolute trend keeps the sign of the deviation: 110 against 100 and -90
        // against -100 both give 0.1.
        if (x != 0 && !IsEmptyValue(x) && !IsEmptyValue(tr) && tr != 0) r = (x - tr) / std::fabs(tr);
        Target.SetValue(i, std::isfinite(r) ? r : EmptyValue);
    }
}

bool ClosesCrossZero(const TFindDynamic& Series)
{
    const TTime_Set& ps = Series.TimeSet;
    double lo = 0, hi = 0;
    bool any = false;
    for (int j = 1; j <= ps.Count(); ++j) {
        const double c = ps.Bar(j)->Close();
        if (IsEmptyValue(c)) continue;
        if (!any) lo = hi = c;
        lo = std::min(lo, c);
        hi = std::max(hi, c);
        any = true;
    }
    // The product must be strictly negative, so a lowest close of exactly 0 does not count as
    // crossing.
    return any && lo * hi < 0;
}

void ApplyRandomTarget(TDArray& Target, TDArray& Trend)
{
    for (int i = Target.Lo; i <= Target.Hi; ++i) {
        const double r = Random();
        Target.SetValue(i, r);
        Trend.SetValue(i, r);
    }
}

} // namespace qv
