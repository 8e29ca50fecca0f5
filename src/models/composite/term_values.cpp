/*
 * Computes a term's value at a bar in two stages: each body is read in the term's coordinate, from
 * the bar record or, for the first body in natal mode, from the chart, and the readings are then
 * combined. A linear coordinate yields a plain number, a bounded difference a signed angle, and
 * the remaining terms a position on the circle of the harmonic. The same split decides the
 * distribution range and whether the filled series may be unwrapped, so a change in one of these
 * places must be matched in the others.
 */
#include "models/composite/term_values.hpp"

#include "astro/bodyvalues/body_values.hpp"
#include "astro/darray/d_array.hpp"
#include "core/base/empty_value.hpp"
#include "core/bodies/body_cycles.hpp"
#include "core/geometry/angles.hpp"
#include "core/time/julian_time.hpp"
#include "eventcalc/kinds/body_moments.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "events/evaluation/coord_body_rules.hpp"
#include "models/composite/composite_values.hpp"

#include <algorithm>
#include <cmath>

namespace qv {

// An index outside the list, -1 included, falls back to code 0. Items and codes do not run in the
// same order: item 3 gives code 5 and item 4 gives code 4.
int CoordinateCodeOfItem(int Item)
{
    return Item >= 0 && Item < static_cast<int>(CoordinateItemCodes.size())
               ? CoordinateItemCodes[static_cast<std::size_t>(Item)]
               : 0;
}

bool IsLinearCoordinate(int Code)
{
    return Code == 4 || Code == 5 || Code == 6;
}

bool IsHarmonicCoordinate(int Code)
{
    return Code == 0 || Code == 1 || Code == 2 || Code == 7 || Code == 8 || Code == 10;
}

double CircleForHarmonic(double H)
{
    return 360.0 / H;
}

// X is stretched until P measures a full 360, reduced there and shrunk back: with P = 90, X = 100
// becomes 400, then 40, then 10.
double ReduceToCircle(double X, double P)
{
    return AngleMod(360, X * 360.0 / P) * P / 360.0;
}

bool TermDefinition::Bounded() const
{
    return PairHasBoundedElongation(Body1, Body2, Code);
}

TermDefinition MakeTermDefinition(int Body1, int Body2, int CoordinateItem, int HarmonicItem, bool Midpoint,
                                  bool DoubleMidpoint)
{
    TermDefinition t;
    t.Body1 = Body1;
    t.Body2 = Body2;
    t.Code = CoordinateCodeOfItem(CoordinateItem);
    t.HarmonicItem = HarmonicItem;
    t.Harmonic = HarmonicOfIndex(HarmonicItem);
    t.Circle = CircleForHarmonic(t.Harmonic);
    t.Midpoint = Midpoint;
    t.DoubleMidpoint = DoubleMidpoint;
    return t;
}

bool IsBoundedDifference(const TermDefinition& Term, const TermValuePolicy& Policy)
{
    // The one-body test is left out in natal mode, because equal slots there still mean two
    // positions, one fixed by the chart and one moving.
    if (Policy.Natal()) return Term.Bounded() && !Term.Midpoint;
    return Term.BoundedDifference();
}

bool TermBodiesAllowed(const TermDefinition& Term, const TermValuePolicy& Policy)
{
    const int a = Term.Body1, b = Term.Body2;
    const auto in = [](int s, int lo, int hi) { return s >= lo && s <= hi; };
    if (!in(a, 0, 39) || !in(b, 0, 39)) return false;
    switch (Term.Code) {
    case 0:
    case 10:
        return true;
    case 7:
        return in(a, 1, 9) && in(b, 1, 9);
    case 2:
        if (Policy.BoxBodyRules)
            return (a == 0 || in(a, 2, 14) || a == 30) && (b == 0 || in(b, 2, 14) || b == 30);
        return (a == 0 || in(a, 2, 14)) && (b == 0 || in(b, 2, 14));
    case 6:
        if (Policy.BoxBodyRules) return a < 15 && b < 15;
        return in(a, 2, 14) && in(b, 2, 14);
    default:
        // Codes 1, 4, 5 and 8 land here. The upper bound is enough because the 0..39 test above
        // has already turned negative slots away.
        return a < 15 && b < 15;
    }
}

double TermBodyValue(const TermDefinition& Term, const TBarPositions& Bar, int Body)
{
    // Code 10 is read as code 0 here; the sidereal value itself is taken only in TermValueAt, for
    // a term of one body.
    const int code = Term.Code == 10 ? 0 : Term.Code;
    return TransitCoordinateValue(Bar, static_cast<std::uint8_t>(code), Body, Bar.T);
}

namespace {

// The North Node has no heliocentric record of its own: its "Helio" value under the Box's rules is
// its ecliptic longitude.
bool NodeInHelio(const TermDefinition& Term, const TermValuePolicy& Policy, int Body)
{
    return Policy.BoxBodyRules && Term.Code == 2 && Body == 30;
}

// Call it only in natal mode: the chart pointer is dereferenced here, and both callers test
// Policy.Natal() first.
double NatalBodyValue(const TermDefinition& Term, const TermValuePolicy& Policy, int Body, double T)
{
    const int code = Term.Code == 10 || NodeInHelio(Term, Policy, Body) ? 0 : Term.Code;
    return NatalCoordinateValue(*Policy.NatalChart, static_cast<std::uint8_t>(code), Body, T);
}

double MovingBodyValue(const TermDefinition& Term, const TermValuePolicy& Policy, const TBarPositions& Bar,
                       int Body)
{
    if (NodeInHelio(Term, Policy, Body)) return TransitCoordinateValue(Bar, 0, Body, Bar.T);
    return TermBodyValue(Term, Bar, Body);
}

} // namespace

bool TermIsValid(const TermDefinition& Term, const TBarPositions& Bar, const TermValuePolicy& Policy)
{
    // The slots are checked before any position is read, so a body that does not suit the
    // coordinate is never looked up.
    if (!TermBodiesAllowed(Term, Policy)) return false;
    if (Policy.Natal())
        return !IsEmptyValue(NatalBodyValue(Term, Policy, Term.Body1, Bar.T)) &&
               !IsEmptyValue(MovingBodyValue(Term, Policy, Bar, Term.Body2));
    if (IsEmptyValue(MovingBodyValue(Term, Policy, Bar, Term.Body1))) return false;
    return Term.OneBody() || !IsEmptyValue(MovingBodyValue(Term, Policy, Bar, Term.Body2));
}

namespace {

double CombineOnCircle(const TermDefinition& Term, double X1, double X2)
{
    // The difference is second minus first: on the full circle, 350 and 10 give -340, which
    // reduces to 20.
    if (!Term.Midpoint) return ReduceToCircle(X2 - X1, Term.Circle);
    double m = LongitudeMidpoint(X1, X2);
    // Doubling turns a 180 degree jump of the mid-point into a full turn, which the reduction to a
    // 360 circle removes: 10 and 190 become 20 and 380, both 20. Bounded pairs keep the plain
    // mid-point.
    if (Term.DoubleMidpoint && !Term.Bounded()) m = 2 * m;
    return ReduceToCircle(m, Term.Circle);
}

} // namespace

double TermValueAt(const TermDefinition& Term, const TBarPositions& Bar, double T,
                   const TermValuePolicy& Policy)
{
    if (Policy.Natal()) {
        const double x1 = NatalBodyValue(Term, Policy, Term.Body1, T);
        const double x2 = MovingBodyValue(Term, Policy, Bar, Term.Body2);
        if (IsEmptyValue(x1) || IsEmptyValue(x2)) return EmptyValue;
        // A bounded difference is returned signed and is not reduced to the harmonic's circle, so
        // TermRange and FillTermSeries have to single it out with the same test.
        if (IsBoundedDifference(Term, Policy)) return SignedAngleDifference(x1, x2);
        if (IsLinearCoordinate(Term.Code)) return Term.Midpoint ? (x1 + x2) / 2 : x2 - x1;
        return CombineOnCircle(Term, x1, x2);
    }
    const double x1 = MovingBodyValue(Term, Policy, Bar, Term.Body1);
    if (IsEmptyValue(x1)) return EmptyValue;
    const bool linear = IsLinearCoordinate(Term.Code);
    if (Term.OneBody()) {
        if (linear) return x1;
        // For code 10, x1 is the plain longitude and serves only as the test for an empty body;
        // the sidereal value is read anew with the bar's moment T.
        if (Term.Code == 10) {
            const double s = TransitCoordinateValue(Bar, 10, Term.Body1, T);
            return IsEmptyValue(s) ? EmptyValue : ReduceToCircle(s, Term.Circle);
        }
        return ReduceToCircle(x1, Term.Circle);
    }
    const double x2 = MovingBodyValue(Term, Policy, Bar, Term.Body2);
    if (IsEmptyValue(x2)) return EmptyValue;
    if (linear) return Term.Midpoint ? (x1 + x2) / 2 : x2 - x1;
    if (Term.BoundedDifference()) return SignedAngleDifference(x1, x2);
    return CombineOnCircle(Term, x1, x2);
}

void TermRange(const TermDefinition& Term, const TFindDynamic& Series, double& Min, double& Max,
               const TermValuePolicy& Policy)
{
    if (!IsLinearCoordinate(Term.Code) && !IsBoundedDifference(Term, Policy)) {
        Min = 0;
        Max = Term.Circle;
        return;
    }
    // The starting extremes lie far outside any angle in degrees, so the first non-empty value
    // replaces both.
    double lo = 100000, hi = -100000;
    const int n = Series.TableBars();
    for (int i = 1; i <= n; ++i) {
        const double v = TermValueAt(Term, Series.Bar(i), Series.TOfIndex(i), Policy);
        if (IsEmptyValue(v)) continue;
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    // Rounding moves an extreme by at most 0.5, so the extra 1 keeps every value strictly inside
    // the range: extremes of -23.4 and 23.6 give -24 and 25.
    Min = std::nearbyint(lo) - 1;
    Max = std::nearbyint(hi) + 1;
}

void FillTermSeries(const TermDefinition& Term, const TFindDynamic& Series, TDArray& AstroSeries,
                    const TermValuePolicy& Policy)
{
    // Bars that the loop does not reach, when the array is longer than the table, stay empty.
    AstroSeries.Fill(EmptyValue);
    const int n = std::min(Series.TableBars(), AstroSeries.Hi);
    for (int i = 1; i <= n; ++i)
        AstroSeries.SetValue(i, TermValueAt(Term, Series.Bar(i), Series.TOfIndex(i), Policy));
    // With a whole H, 360 is a whole number of circles P and a full turn drops out of the
    // reduction. With H = 1.5, P is 240 and a full turn leaves 120 over.
    const bool fractional = Policy.AlwaysUnwrap || (Term.HarmonicItem >= FirstFractionalHarmonic &&
                                                    Term.HarmonicItem <= ManualHarmonicItem);
    if (fractional && !IsBoundedDifference(Term, Policy) && !IsLinearCoordinate(Term.Code)) {
        // Unwrapping works across neighbouring bars, so it has to wait until the whole series is
        // filled. It can carry values outside 0..P, hence the second reduction.
        AstroSeries.UnwrapAngles();
        for (int i = 1; i <= n; ++i) {
            const double v = AstroSeries.GetValue(i);
            if (!IsEmptyValue(v)) AstroSeries.SetValue(i, ReduceToCircle(v, Term.Circle));
        }
    }
}

double TermPeriodInDays(const TermDefinition& Term)
{
    double p = SynodicPeriod(Term.Body1, Term.Body2, Term.Code);
    if (IsEmptyValue(p)) return EmptyValue;
    // A harmonic shortens the cycle: a period of 30 days at H = 3 repeats every 10 days. The empty
    // test comes first, so the marker is never divided.
    if (IsHarmonicCoordinate(Term.Code)) p /= Term.Harmonic;
    return p / OneDayT;
}

double CountTrainingCycles(const TermDefinition& Term, double LBC, double FirstT)
{
    const double p = SynodicPeriod(Term.Body1, Term.Body2, Term.Code);
    if (IsEmptyValue(p) || IsEmptyValue(LBC) || p == 0) return EmptyValue;
    double c = (LBC - FirstT) / p;
    // Multiplying the count by H matches dividing the period by H in TermPeriodInDays: 100 days
    // over a 20-day period are 5 cycles, or 10 at H = 2.
    if (IsHarmonicCoordinate(Term.Code)) c *= Term.Harmonic;
    return c;
}

} // namespace qv
