/*
 * Converts the state of a composite box into forms that other parts of the program take: moments
 * paired with values, a strategy curve, and angle events in an event list. The two curve exports
 * read the composite as it stands and recompute nothing, so the box must be summed beforehand. The
 * event export filters the terms, builds a list of angles for each and leaves the adding to
 * AddTermAngleEventsAt.
 */
#include "models/composite/box/box_exports.hpp"

#include "core/bodies/body_cycles.hpp"
#include "core/geometry/interpolation.hpp"
#include "core/lists/byte_set.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "events/definition/default_event_defs.hpp"
#include "events/models/ev_list.hpp"
#include "models/composite/committee.hpp"

#include <algorithm>

namespace qv::composite {

namespace {

constexpr int PendingEvery = 256;

// Bar 1 falls on TMin and bar N on TMax: with 5 bars from 10 to 18, bar 3 is at 14. A single bar
// has no span to interpolate over and takes TMin.
double MomentOfBar(const TFindDynamic& Series, int N, int Bar)
{
    return N <= 1 ? Series.TMin : static_cast<double>(LinearInterp(Series.TMin, Series.TMax, 1, N, Bar));
}

} // namespace

std::vector<std::pair<double, double>> CompositeTimeSeries(const TCompositeBox& Box)
{
    std::vector<std::pair<double, double>> out;
    if (!Box.FindDynamic) return out;
    // The curve may have been sized for another bar count, so the loop stays within both.
    const int n = std::min<int>(Box.BarCount(), Box.CompositeCurve.Hi);
    for (int i = 1; i <= n; ++i) {
        const double v = Box.CompositeCurve.GetValue(i);
        if (!IsEmptyValue(v)) out.emplace_back(MomentOfBar(*Box.FindDynamic, Box.BarCount(), i), v);
    }
    return out;
}

std::vector<float> CompositeStrategyValues(const TCompositeBox& Box)
{
    return StrategyCurveValues(Box.CompositeCurve, Box.BarCount());
}

int AddTermAngleEventsAt(TEvList& List, const TCompTerm& Term, const std::vector<double>& Angles,
                         const std::function<void()>& Pending)
{
    const TCompTerm& t = Term;
    if (!BodySetValidForCoord(t.Zod, MakeByteSet({t.Obj1, t.Obj2}))) return 0;
    // The definition is filled once from the default angle event; inside the loop only AN5, the
    // angle, changes.
    TEventDef d = DefaultEventDefs()[EventKind::Angle];
    d._Lag = 0;
    d._CM = 0;
    d._C = 0;
    d._COF = 100;
    d._T = EventKind::Angle;
    TAngleParams& an = d.Angle;
    an.AN1 = 1;
    an.AN3 = 1;
    an.AN2 = MakeByteSet({t.Obj1});
    an.AN4 = MakeByteSet({t.Obj2});
    an.AN7 = t.Zod;
    an.AN61 = 0;
    an.AN8 = 0;
    an.AN6 = t.SmoothingOrb;
    int added = 0;
    for (const double angle : Angles) {
        an.AN5 = angle;
        List.AddEvent(d, "", 1.0, EmptyValue, EmptyValue, 2.7);
        ++added;
        if (Pending) Pending();
    }
    return added;
}

int AddTermAngleEvents(TEvList& List, const TermList& Terms, const std::function<void()>& Pending)
{
    int added = 0;
    for (const auto& term : Terms) {
        const TCompTerm& t = *term;
        // The positive orb is also what ends the angle loop below: with an orb of 0 the product
        // would never reach 360. The negated test drops NaN as well.
        if (!t.Selected || t.VHarmonic != 1 || !(t.SmoothingOrb > 0)) continue;
        std::vector<double> angles;
        // Each angle is a product and not a running sum, so rounding errors do not build up. An
        // orb of 30 gives 12 angles, 0 to 330.
        for (int k = 0; k * t.SmoothingOrb < 360; ++k)
            angles.push_back(k * t.SmoothingOrb);
        int before = added;
        added += AddTermAngleEventsAt(List, t, angles);
        // One term can add many events at once, so the test looks for a crossed multiple of 256
        // and not an exact hit: going from 250 to 262 changes the quotient from 0 to 1 and runs
        // Pending once.
        if (Pending && added / PendingEvery != before / PendingEvery) Pending();
    }
    return added;
}

} // namespace qv::composite
