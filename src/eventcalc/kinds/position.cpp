/*
 * Decides whether a body's coordinate, its daily speed or the rate at which two bodies part meets
 * the bounds of one request, and builds those requests from a definition. The evaluators sample
 * consecutive moments through ReadValues, stop if one sample is unusable, and hand three numbers
 * with the bounds to LevelCrossTest. Rates need four samples where positions need three, since
 * each rate is the difference of two neighbours. The request builders fill the fields common to a
 * definition first and then vary the rest in the same Call.Request, so it must be complete at each
 * submission.
 */
#include "eventcalc/kinds/position.hpp"

#include "core/base/empty_value.hpp"
#include "core/chart/positions48.hpp"
#include "core/geometry/angles.hpp"
#include "core/lists/byte_set.hpp"
#include "eventcalc/geometry/sampled_curves.hpp"
#include "eventcalc/kinds/body_moments.hpp"

#include <cmath>

namespace qv {

namespace {

// A natal body of these kinds is read from the chart record of each moment.
constexpr bool NatalMoves = true;
// Values that wrap at 360 degrees are tested with the first mode; speeds, rates and the
// coordinates without signs with the second.
constexpr std::uint8_t AngleMode = 1, NumberMode = 0;
constexpr std::uint8_t PhaseCode = 7, InMundoCode = 8;

// Values of a body at moments A.. by a reader; false when one is missing.
template <int Count, class Reader> bool ReadValues(Reader&& Read, double (&X)[Count])
{
    // Count comes from the caller's array: a position reads moments 0 to 2, a rate 0 to 3. After a
    // failure the rest of X is unset, so callers must leave on false.
    for (int m = 0; m < Count; ++m) {
        X[m] = Read(m);
        if (!IsUsableValue(X[m])) return false;
    }
    return true;
}

// The points whose position is tested only at the next moment: the eclipses, the new moon and the
// two parts.
bool TestedAtNextMomentOnly(int Body)
{
    switch (Body) {
    case SlotEclipse:
    case SlotEclipseNext:
    case SlotNewMoon:
    case SlotFortune:
    case SlotPartSaturn:
        return true;
    default:
        return false;
    }
}

// Rates of a value sampled at A..D in degrees a day over the three steps.
void Rates(const double (&V)[4], double S, double (&R)[3])
{
    // The signed difference keeps a step over 0 degrees small: from 359 to 1 in half a day is 2 /
    // 0.5 = 4 degrees a day, not -716. S must not be 0, which both callers check first.
    for (int k = 0; k < 3; ++k)
        R[k] = SignedAngleDifference(V[k], V[k + 1]) / S;
}

} // namespace

bool EvaluatePositionRange(const EvaluationInputs& In, TSimpleEvent& Output, long double& Aux1,
                           long double& /*Aux2*/)
{
    const TPositionRangeItem& r = In.Request.PositionRange;
    const bool natal = r.C0 == 0;
    bool angular = false;
    double v[3];
    switch (r.C3) {
    case 0:
    case 1:
    case 2:
        angular = true;
        // The reading is the same for both groups; only the zone test further down differs.
        [[fallthrough]];
    case 4:
    case 5:
    case 6:
        if (!ReadValues([&](int m) { return BodyValueAt(In, r.C0, r.C1, r.C3, NatalMoves, m); }, v))
            return false;
        break;
    case PhaseCode:
        angular = true;
        // The phase is read from each moment's record directly, because BodyValueAt gives a
        // transit body's angle from the Sun for this code, as the speed request uses it.
        if (!ReadValues(
                [&](int m) {
                    return natal ? NatalPhaseAngle(ChartOfMoment(In, m), r.C1)
                                 : TransitPhaseAngle(BarOfMoment(In, m), r.C1);
                },
                v))
            return false;
        break;
    default:
        return false; // no value read in this coordinate
    }

    bool hit;
    if (angular) {
        // The zone within the request's sign.
        const double shift = r.C2 != 0 ? (r.C2 - 1) * 30.0 : 0.0;
        // Sign 3 adds 60 degrees, so bounds of 10 and 20 become 70 and 80. Sign 0 leaves the
        // bounds as they are.
        const double lo = r.C4 + shift, hi = r.C5 + shift;
        // The one-moment test leaves Output untouched. It still depends on the two earlier samples
        // being usable, since ReadValues has already demanded all three.
        hit = TestedAtNextMomentOnly(r.C1)
                  ? AngleInArc(lo, v[2], hi)
                  : LevelCrossTest(In, Output, !natal, AngleMode, v[0], v[1], v[2], lo, hi);
    } else {
        hit = LevelCrossTest(In, Output, !natal, NumberMode, v[0], v[1], v[2], r.C4, r.C5);
    }
    if (hit) Aux1 = 1.0L;
    return hit;
}

void PositionRangeRequests(DriverCall& Call)
{
    const TPositionRangeParams& d = Call.Definition.PositionRange;
    TPositionRangeItem& r = Call.Request.PositionRange;
    r.C0 = d.C0;
    r.C3 = d.C3;
    r.C4 = d.C4;
    r.C5 = d.C5;
    bool bySign;
    switch (d.C3) {
    case 0:
    case 1:
    case 2:
    case PhaseCode:
        bySign = true;
        break;
    case 4:
    case 5:
    case 6:
        bySign = false;
        break;
    default:
        // The evaluator reads no value in any other coordinate, so such a request could not hold
        // and none is submitted.
        return;
    }
    ForEachSetMember(d.C1, 0, ChartSlotCount - 1, [&](int Body) {
        r.C1 = static_cast<std::uint8_t>(Body);
        if (!bySign) {
            // Without signs there is one request per body; the evaluator does not look at C2 on
            // this path.
            r.C2 = 1;
            Call.Submit();
            return;
        }
        ForEachSetMember(d.C2, 1, 12, [&](int Sign) {
            r.C2 = static_cast<std::uint8_t>(Sign);
            Call.Submit();
        });
    });
}

bool EvaluateSpeedRange(const EvaluationInputs& In, TSimpleEvent& Output, long double& /*Aux1*/,
                        long double& /*Aux2*/)
{
    const TSpeedRangeItem& r = In.Request.SpeedRange;
    const bool natal = r.V1 == 0;
    double v[4];
    switch (r.V3) {
    case InMundoCode:
        if (natal) return false; // transit bodies only
        [[fallthrough]];
    case 0:
    case 1:
    case 2:
    case PhaseCode: // the natal phase, the transit angle from the Sun
        if (!ReadValues([&](int m) { return BodyValueAt(In, r.V1, r.V2, r.V3, NatalMoves, m); }, v))
            return false;
        break;
    default:
        return false; // no value read in this coordinate
    }
    const double S = StepDaysOf(In, natal);
    // Must stay ahead of Rates, which divides by S.
    if (S == 0 || !std::isfinite(S)) return false;
    double s[3];
    Rates(v, S, s);
    // Absolute speeds let bounds of 0 and 1 take in a body moving at -0.5 a day. The direction is
    // judged afterwards from the signed s[1], the step from the current to the next moment, where
    // a standstill counts as direct.
    const bool hit = LevelCrossTest(In, Output, !natal, NumberMode, std::fabs(s[0]), std::fabs(s[1]),
                                    std::fabs(s[2]), r.V4, r.V5);
    switch (r.V6) {
    case 0: // "Retrograde"
        return hit && s[1] < 0;
    case 1: // "Direct"
        return hit && s[1] >= 0;
    default:
        return hit;
    }
}

void SpeedRangeRequests(DriverCall& Call)
{
    const TSpeedRangeParams& d = Call.Definition.SpeedRange;
    TSpeedRangeItem& r = Call.Request.SpeedRange;
    r.V1 = d.V1;
    r.V3 = d.V3;
    r.V4 = d.V4;
    r.V5 = d.V5;
    r.V6 = d.V6;
    // V3 is not checked here: an unsupported coordinate is submitted as well and is turned down by
    // the evaluator.
    SubmitForEachBody(Call, d.V2, r.V2);
}

bool EvaluateSpeedDifference(const EvaluationInputs& In, TSimpleEvent& Output, long double& /*Aux1*/,
                             long double& /*Aux2*/)
{
    const TSpeedDifferenceItem& r = In.Request.SpeedDifference;
    if (r.D4 > 2) return false; // the longitudes and right ascension only
    const bool natal = r.D1 == 0;
    double d[4];
    auto separation = [&](int m) {
        const double a = BodyValueAt(In, r.D1, r.D2, r.D4, NatalMoves, m),
                     b = BodyValueAt(In, r.D1, r.D3, r.D4, NatalMoves, m);
        // Bodies at 10 and 350 degrees are 20 apart, not -340. If either is missing, the empty
        // result makes ReadValues fail.
        return IsUsableValue(a) && IsUsableValue(b) ? AngleMod(360, a - b) : EmptyValue;
    };
    if (!ReadValues(separation, d)) return false;
    const double S = StepDaysOf(In, natal);
    if (S == 0 || !std::isfinite(S)) return false;
    double rate[3];
    Rates(d, S, rate);
    // Taken from the separations themselves, because the rates may lose their sign just below.
    const double growth = SignedAngleDifference(d[1], d[2]);
    // With both bounds 0 the level sought is a rate of 0, which shows as a change of sign;
    // absolute values would hide it. Any other bounds compare the size of the rate alone.
    if (r.D5 != 0 || r.D6 != 0)
        for (double& x : rate)
            x = std::fabs(x);
    const bool hit = LevelCrossTest(In, Output, !natal, NumberMode, rate[0], rate[1], rate[2], r.D5, r.D6);
    switch (r.D7) {
    case 0: // "Apply": the separation first minus second grows
        return hit && growth > 0;
    case 1: // "Separate"
        return hit && growth <= 0;
    default:
        return hit;
    }
}

void SpeedDifferenceRequests(DriverCall& Call)
{
    const TSpeedDifferenceParams& d = Call.Definition.SpeedDifference;
    TSpeedDifferenceItem& r = Call.Request.SpeedDifference;
    r.D1 = d.D1;
    r.D2 = d.D2;
    r.D4 = d.D4;
    r.D5 = d.D5;
    r.D6 = d.D6;
    r.D7 = d.D7;
    // Only the second body varies; D2 is one fixed body for the whole definition.
    SubmitForEachBody(Call, d.D3, r.D3);
}

} // namespace qv
