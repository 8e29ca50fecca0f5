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

bool TermBodiesAllowed(const TermDefinition& Term)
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
        return (a == 0 || in(a, 2, 14)) && (b == 0 || in(b, 2, 14));
    case 6:
        return in(a, 2, 14) && in(b, 2, 14);
    default:
        return a < 15 && b < 15;
    }
}

double TermBodyValue(const TermDefinition& Term, const TBarPositions& Bar, int Body)
{
    const int code = Term.Code == 10 ? 0 : Term.Code;
    return TransitCoordinateValue(Bar, static_cast<std::uint8_t>(code), Body, Bar.T);
}

bool TermIsValid(const TermDefinition& Term, const TBarPositions& Bar)
{
    if (!TermBodiesAllowed(Term)) return false;
    if (IsEmptyValue(TermBodyValue(Term, Bar, Term.Body1))) return false;
    return Term.OneBody() || !IsEmptyValue(TermBodyValue(Term, Bar, Term.Body2));
}

namespace {

double CombineOnCircle(const TermDefinition& Term, double X1, double X2)
{
    if (!Term.Midpoint) return ReduceToCircle(X2 - X1, Term.Circle);
    double m = LongitudeMidpoint(X1, X2);
    if (Term.DoubleMidpoint && !Term.Bounded()) m = 2 * m;
    return ReduceToCircle(m, Term.Circle);
}

} // namespace

double TermValueAt(const TermDefinition& Term, const TBarPositions& Bar, double T)
{
    const double x1 = TermBodyValue(Term, Bar, Term.Body1);
    if (IsEmptyValue(x1)) return EmptyValue;
    const bool linear = IsLinearCoordinate(Term.Code);
    if (Term.OneBody()) {
        if (linear) return x1;
        if (Term.Code == 10) {
            const double s = TransitCoordinateValue(Bar, 10, Term.Body1, T);
            return IsEmptyValue(s) ? EmptyValue : ReduceToCircle(s, Term.Circle);
        }
        return ReduceToCircle(x1, Term.Circle);
    }
    const double x2 = TermBodyValue(Term, Bar, Term.Body2);
    if (IsEmptyValue(x2)) return EmptyValue;
    if (linear) return Term.Midpoint ? (x1 + x2) / 2 : x2 - x1;
    if (Term.BoundedDifference()) return SignedAngleDifference(x1, x2);
    return CombineOnCircle(Term, x1, x2);
}

void TermRange(const TermDefinition& Term, const TFindDynamic& Series, double& Min, double& Max)
{
    if (!IsLinearCoordinate(Term.Code) && !Term.BoundedDifference()) {
        Min = 0;
        Max = Term.Circle;
        return;
    }
    double lo = 100000, hi = -100000;
    const int n = Series.TableBars();
    for (int i = 1; i <= n; ++i) {
        const double v = TermValueAt(Term, Series.Bar(i), Series.TOfIndex(i));
        if (IsEmptyValue(v)) continue;
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    Min = std::nearbyint(lo) - 1;
    Max = std::nearbyint(hi) + 1;
}

void FillTermSeries(const TermDefinition& Term, const TFindDynamic& Series, TDArray& AstroSeries)
{
    AstroSeries.Fill(EmptyValue);
    const int n = std::min(Series.TableBars(), AstroSeries.Hi);
    for (int i = 1; i <= n; ++i)
        AstroSeries.SetValue(i, TermValueAt(Term, Series.Bar(i), Series.TOfIndex(i)));
    const bool fractional =
        Term.HarmonicItem >= FirstFractionalHarmonic && Term.HarmonicItem <= ManualHarmonicItem;
    if (fractional && !Term.BoundedDifference() && !IsLinearCoordinate(Term.Code)) {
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
    if (IsHarmonicCoordinate(Term.Code)) p /= Term.Harmonic;
    return p / OneDayT;
}

double CountTrainingCycles(const TermDefinition& Term, double LBC, double FirstT)
{
    const double p = SynodicPeriod(Term.Body1, Term.Body2, Term.Code);
    if (IsEmptyValue(p) || IsEmptyValue(LBC) || p == 0) return EmptyValue;
    double c = (LBC - FirstT) / p;
    if (IsHarmonicCoordinate(Term.Code)) c *= Term.Harmonic;
    return c;
}

} // namespace qv
