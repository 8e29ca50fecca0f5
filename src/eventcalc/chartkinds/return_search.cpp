/*
 * Finds when a body's angle last passed a target before a given moment. The support type selects
 * the angle, the target and the search plan (step, bound, method); LastPassageBefore knows nothing
 * of types and works on any function of the moment. A failure travels through all of it as the
 * empty value, so each stage tests its input before calculating with it.
 */
#include "eventcalc/chartkinds/return_search.hpp"

#include "astro/bodyvalues/body_values.hpp"
#include "core/base/empty_value.hpp"
#include "core/chart/chart_values.hpp"
#include "core/geometry/angles.hpp"
#include "core/geometry/interpolation.hpp"
#include "core/text/dms.hpp"
#include "core/time/julian_time.hpp"

namespace qv {

namespace {

constexpr int KindLongitude = 0, KindDeclination = 3, KindInMundo = 7;

// A search walks at most this many steps: far more than the bound allows with the coarse step and
// the refinements; only a quantity that keeps jumping could come near it.
constexpr int MaxSearchSteps = 20000;

// The test must come before the reduction: the empty value 1e10 taken modulo 360 would be 280, a
// believable angle. A declination of -5 becomes 355.
double Reduced(double v)
{
    return IsUsableValue(v) ? AngleMod(360, v) : EmptyValue;
}

// k x (Moon - Sun), reduced.
double Elongation(BodyQueryContext& Queries, double k, double Latitude, double Longitude, double T)
{
    const double moon = BodyValueAt(Queries, SlotMoon, KindLongitude, Latitude, Longitude, T);
    if (!IsUsableValue(moon)) return EmptyValue;
    const double sun = BodyValueAt(Queries, SlotSun, KindLongitude, Latitude, Longitude, T);
    if (!IsUsableValue(sun)) return EmptyValue;
    // Multiplying before reducing folds several phases onto 0: with k = 4 a distance of 90 gives
    // 360, hence 0, as do 180 and 270.
    return Reduced(k * (moon - sun));
}

} // namespace

double ReturnQuantityAt(BodyQueryContext& Queries, int Type, double Latitude, double Longitude, double T)
{
    switch (Type) {
    case 1:
        return Reduced(BodyValueAt(Queries, SlotSun, KindLongitude, Latitude, Longitude, T));
    case 2:
        return Reduced(BodyValueAt(Queries, SlotSun, KindDeclination, Latitude, Longitude, T));
    case 3:
        return Reduced(BodyValueAt(Queries, SlotMoon, KindLongitude, Latitude, Longitude, T));
    case 4:
    case 5:
        return Elongation(Queries, 1, Latitude, Longitude, T);
    case 6:
        return Reduced(BodyValueAt(Queries, SlotMercury, KindLongitude, Latitude, Longitude, T));
    case 7:
        return Reduced(BodyValueAt(Queries, SlotMercury, KindDeclination, Latitude, Longitude, T));
    case 8:
        return Reduced(BodyValueAt(Queries, SlotVenus, KindLongitude, Latitude, Longitude, T));
    case 9:
        return Reduced(BodyValueAt(Queries, SlotVenus, KindDeclination, Latitude, Longitude, T));
    case 10:
        return Elongation(Queries, 2, Latitude, Longitude, T);
    case 11:
        return Elongation(Queries, 4, Latitude, Longitude, T);
    case 12:
    case 13:
        return Reduced(BodyValueAt(Queries, SlotSun, KindInMundo, Latitude, Longitude, T));
    case 14:
    case 15:
        return Reduced(BodyValueAt(Queries, SlotMoon, KindInMundo, Latitude, Longitude, T));
    default:
        return EmptyValue;
    }
}

double ReturnQuantityAt(int Type, double Latitude, double Longitude, double T)
{
    BodyQueryContext queries(ProgramChartComputeOptions(), ScratchChart());
    return ReturnQuantityAt(queries, Type, Latitude, Longitude, T);
}

// The step has to keep the quantity's travel well under 180 degrees, since a bracket is judged on
// the shorter arc. Four times the elongation moves about 49 degrees a day, hence the step of one
// day; the Sun moves about 30 degrees in its 30 days.
ReturnSearchPlan ReturnSearchPlanOf(int Type)
{
    constexpr double Minutes30 = 1.0 / 48;
    switch (Type) {
    case 1:
    case 2:
        return {30, 2 * TropicalYearDays, false, false};
    case 3:
    case 4:
    case 5:
        return {2, 60, true, false};
    case 6:
    case 7:
    case 8:
    case 9:
        return {2, 2 * TropicalYearDays, true, false};
    case 10:
    case 11:
        return {1, 60, true, false};
    case 12:
    case 13:
    case 14:
    case 15:
        return {Minutes30, 2, true, true};
    default:
        return {};
    }
}

double ReturnTarget(int Type, const TChartRecord& Natal, const ReturnQuantity& Quantity)
{
    switch (Type) {
    case 1:
        // Read from the chart itself without calling Quantity, so the natal Sun must already be
        // computed; an empty longitude gives an empty target.
        return Reduced(Natal.Lon[SlotSun]);
    case 5:
    case 10:
    case 11:
    case 12:
    case 14:
        return 0;
    case 13:
    case 15:
        return 270;
    case 2:
    case 3:
    case 4:
    case 6:
    case 7:
    case 8:
    case 9:
        return Reduced(Quantity(Type, DmsToDecimal(Natal.Latitude), DmsToDecimal(Natal.Longitude), Natal.T));
    default:
        return EmptyValue;
    }
}

double LastPassageBefore(const std::function<double(double T)>& F, double X, double Start, double StepT,
                         bool SecondSearch, bool Fine, double Lowest)
{
    // Written as a negation so that a NaN step is refused too; a step that is not positive would
    // never walk back.
    if (!(StepT > 0) || !IsUsableValue(X) || !IsUsableValue(Start)) return EmptyValue;
    double tolerance;
    if (SecondSearch)
        tolerance = Fine ? OneDayT / 86400 : OneDayT / 14400;
    else
        tolerance = Fine ? OneDayT / 43200 : OneDayT / 86400;

    double t = Start, S = StepT;
    // The value at t when the walk has just stepped back to it (F is a pure function of the moment).
    double known = EmptyValue;
    for (int n = 0; n < MaxSearchSteps; ++n) {
        // Tested before F is called, so F is never asked for a moment below Lowest.
        if (t - S < Lowest) return EmptyValue;
        // Empty doubles as the mark for "not yet known"; an empty b never gets stored, because the
        // search has returned by then.
        const double a = IsEmptyValue(known) ? F(t) : known;
        const double b = F(t - S);
        if (!IsUsableValue(a) || !IsUsableValue(b)) return EmptyValue;
        // With b = 350 and a = 10 the arc runs through 0, so X = 0 is inside although it is
        // smaller than both.
        if (!AngleInArc(b, X, a)) {
            t -= S;
            known = b;
            continue;
        }
        known = EmptyValue;
        const double tx = static_cast<double>(InterpolateByAngle(t, t - S, a, b, X));
        if (SecondSearch) {
            // The estimate may fall before the true passage, so the walk restarts later than it:
            // here by the whole old step, in the first search by the new, smaller one. From a
            // 2-day step, eleven divisions by 2.7 bring S to about 3 seconds, below the 6-second
            // tolerance.
            t = tx + S;
            if (S < tolerance) return tx;
            S /= 2.7;
        } else {
            if (S < tolerance) return tx;
            S /= 5;
            t = tx + S;
        }
    }
    return EmptyValue;
}

} // namespace qv
