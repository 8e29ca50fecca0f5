#include "eventcalc/kinds/motion.hpp"

#include "core/base/empty_value.hpp"
#include "core/geometry/angles.hpp"
#include "core/lists/byte_set.hpp"
#include "eventcalc/geometry/sampled_curves.hpp"
#include "eventcalc/kinds/body_moments.hpp"
#include "events/definition/event_predicates.hpp"

#include <cmath>

namespace qv {

namespace {

// A natal body of these kinds is read from the chart record of each moment.
constexpr bool NatalMoves = true;
// The class sets: direction 0 direct, 1 retrograde; acceleration 0 accelerating, 1 slowing down.
constexpr int Direct = 0, Retrograde = 1;
constexpr int Accelerating = 0, SlowingDown = 1;

TSmallSet Within(TSmallSet Requested, int Found)
{
    return static_cast<TSmallSet>(Requested & MakeSmallSet({Found}));
}

// An empty request set always passes, a given one when a class was found in it.
bool Passes(TSmallSet Requested, TSmallSet Found)
{
    return Requested == 0 || Found != 0;
}

// The body's values at moments A..A + Count - 1; false when one is missing.
template <int Count>
bool ReadValues(const EvaluationInputs& In, std::uint8_t Chart, std::uint8_t Code, int Body,
                double (&X)[Count])
{
    for (int m = 0; m < Count; ++m) {
        X[m] = BodyValueAt(In, Chart, Body, Code, NatalMoves, m);
        if (!std::isfinite(X[m]) || IsEmptyValue(X[m])) return false;
    }
    return true;
}

bool Moving(const EvaluationInputs& In, const TMotionItem& r, TMotionItem& o, double S, long double& Aux1,
            long double& Aux2)
{
    double x[3];
    if (!ReadValues(In, r.V0, r.V5, r.V1, x)) return false;
    const double v = SignedAngleDifference(x[0], x[1]) / S;
    const double a = (SignedAngleDifference(x[1], x[2]) / S - v) / S;
    Aux1 = v;
    Aux2 = a;
    o.V4 = Within(r.V4, v > 0 ? Direct : Retrograde);
    o.V2 = Within(r.V2, BodySpeedClass(r.V0, r.V1, std::fabs(v)));
    o.V3 = Within(r.V3, a > 0 ? Accelerating : SlowingDown);
    return Passes(r.V4, o.V4) && Passes(r.V2, o.V2) && Passes(r.V3, o.V3);
}

bool Turning(const EvaluationInputs& In, const TMotionItem& r, TMotionItem& o, TSimpleEvent& Output)
{
    double x[4];
    if (!ReadValues(In, r.V0, r.V5, r.V1, x)) return false;
    const double d1 = SignedAngleDifference(x[0], x[1]);
    const double d2 = SignedAngleDifference(x[1], x[2]);
    const double d3 = SignedAngleDifference(x[2], x[3]);
    // The samples unwrapped around the current value, so that no turn straddles the 0/360 seam.
    const double y0 = x[1] - d1, y1 = x[1], y2 = x[1] + d2, y3 = x[1] + d2 + d3;
    double T, TNext;
    StepMoments(In, r.V0 == 0, T, TNext);
    const double step = TNext - T;

    o.V4 = 0;
    if (d1 * d2 < 0) {
        o.V4 = Within(r.V4, d2 > 0 ? Direct : Retrograde);
        if (In.RefineMoment) Output.Value = ParabolaVertexTime(T - step, y0, T, y1, T + step, y2);
    }
    o.V3 = 0;
    if (d3 != 0 && (d2 - d1) * (d3 - d2) < 0) o.V3 = Within(r.V3, d2 - d1 > 0 ? SlowingDown : Accelerating);
    if (o.V3 != 0 && In.RefineMoment)
        Output.Value = CubicInflectionTime(T - step, y0, T, y1, T + step, y2, T + 2 * step, y3);
    return (r.V4 != 0 && o.V4 != 0) || (r.V3 != 0 && o.V3 != 0);
}

} // namespace

bool EvaluateMotion(const EvaluationInputs& In, TSimpleEvent& Output, long double& Aux1, long double& Aux2)
{
    const TMotionItem& r = In.Request.Motion;
    if (r.V5 > 1) return false; // ecliptic longitude or right ascension only

    const double S = StepDaysOf(In, r.V0 == 0);
    if (S == 0 || !std::isfinite(S)) return false;
    switch (In.Request.Mode) {
    case 0:
        return Moving(In, r, Output.Motion, S, Aux1, Aux2);
    case 1:
        return Turning(In, r, Output.Motion, Output);
    default:
        return false;
    }
}

void MotionRequests(DriverCall& Call)
{
    const TMotionParams& d = Call.Definition.Motion;
    TMotionItem& r = Call.Request.Motion;
    r.V0 = d.V0;
    r.V2 = d.V2;
    r.V3 = d.V3;
    r.V4 = d.V4;
    r.V5 = d.V5;
    SubmitForEachBody(Call, d.V1, r.V1);
}

} // namespace qv
