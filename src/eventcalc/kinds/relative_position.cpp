/*
 * Decides for one moment whether bodies stand in a chosen order, one between two others, or moving
 * nearer to or farther from an angle. For each kind a request function copies the definition into
 * the shared Call.Request, then changes just the first body and submits once per body of the set.
 * The matching evaluator reads such an item through In.Request, takes its values from
 * BodyValuesAtThreeMoments and gives up on an empty one before using it in arithmetic. Aux1 is
 * written only on a hit, so a failed test leaves the caller's value as it was.
 */
#include "eventcalc/kinds/relative_position.hpp"

#include "astro/bodyvalues/body_values.hpp"
#include "core/aspects/aspects.hpp"
#include "core/geometry/angles.hpp"
#include "core/settings/program_settings.hpp"
#include "eventcalc/geometry/angle_helpers.hpp"
#include "eventcalc/kinds/body_moments.hpp"

#include <cmath>

namespace qv {

namespace {

constexpr std::uint8_t kLongitude = 0; // the coordinate code of the ecliptic longitude

bool AnyEmpty(std::initializer_list<double> Values)
{
    for (double v : Values)
        if (IsEmptyValue(v)) return true;
    return false;
}

// The unsigned distance of Position from the nearer of the points Base + Angle and Base - Angle.
double DistanceFromAngle(double Position, double Base, double Angle)
{
    return std::fabs(AspectOrbByAngle(Position, Base, Angle));
}

// The strength of a move towards or from an angle by the dynamic model: version 0 1.0; version 1 1
// while the next distance is below half of E, 0 at E and 0.5 between, E being the angle when the body
// stands nearer than the angle to the base, else its supplement; any other version 0.
double DynamicStrength(double NextPosition, double NextBase, double Angle, double NextDistance)
{
    // The version is a program-wide setting read on each call, so the same positions can give
    // another strength after it changes.
    switch (DynamicModelVersion) {
    case 0:
        return 1.0;
    case 1:
        // With Angle 60, a body 50 from the base has E = 60, and its distance 10 is below 30:
        // strength 1. A body 140 from the base has E = 120, and its distance 80 lies between 60
        // and 120: strength 0.5.
        return HalfStepFraction(AspectOrSupplement(NextPosition, NextBase, Angle), 0, NextDistance);
    default:
        return 0.0;
    }
}

// The angle codes of kind 13's coordinates 0..4; 255 for any other coordinate.
std::uint8_t TowardsFromCode(std::uint8_t Coordinate)
{
    // The range test keeps the index inside the table; the caller must stop on 255 before asking
    // for body values.
    constexpr std::uint8_t codes[5] = {0, 2, 7, 8, 5};
    return Coordinate < 5 ? codes[Coordinate] : 255;
}

} // namespace

bool EvaluateFrontBack(const EvaluationInputs& In, TSimpleEvent& /*Output*/, long double& /*Aux1*/,
                       long double& /*Aux2*/)
{
    const TFrontBackItem& r = In.Request.FrontBack;
    const bool moves = r.LR1 == 0 && r.LR3 == 0;
    // Only the middle moment is used, and for a natal body that is ChartCur whether or not moves
    // is set.
    const double b1 = BodyValuesAtThreeMoments(In, r.LR1, r.LR2, kLongitude, moves)[1];
    const double b2 = BodyValuesAtThreeMoments(In, r.LR3, r.LR4, kLongitude, moves)[1];
    if (AnyEmpty({b1, b2})) return false;
    const double s = SignedAngleDifference(b1, b2);
    // The limit itself is outside: with LR6 30, longitudes 350 and 10 give s = 20 and go on to the
    // side test, while 350 and 20 give s = 30 and fail.
    if (!(std::fabs(s) < r.LR6)) return false;
    switch (r.LR5) {
    case 0:
        return s <= 0;
    case 1:
        return s > 0;
    default:
        return false;
    }
}

void FrontBackRequests(DriverCall& Call)
{
    const TFrontBackParams& d = Call.Definition.FrontBack;
    TFrontBackItem& r = Call.Request.FrontBack;
    r.LR1 = d.LR1;
    r.LR3 = d.LR3;
    r.LR4 = d.LR4;
    r.LR5 = d.LR5;
    r.LR6 = d.LR6;
    // The fixed fields must be in the request before this loop, because each Submit works on the
    // same item with only LR2 changed.
    ForEachSetMember(d.LR2, 0, ChartSlotCount - 1, [&](int Body) {
        if (d.LR1 == d.LR3 && Body == d.LR4) return;
        r.LR2 = static_cast<std::uint8_t>(Body);
        Call.Submit();
    });
}

bool EvaluateBetween(const EvaluationInputs& In, TSimpleEvent& /*Output*/, long double& Aux1,
                     long double& /*Aux2*/)
{
    const TBetweenItem& r = In.Request.Between;
    const bool moves = r.BT1 == 0 && r.BT3 == 0;
    const ThreeMoments first = BodyValuesAtThreeMoments(In, r.BT1, r.BT2, kLongitude, moves);
    const ThreeMoments second = BodyValuesAtThreeMoments(In, r.BT3, r.BT4, kLongitude, moves);
    const ThreeMoments third = BodyValuesAtThreeMoments(In, r.BT3, r.BT5, kLongitude, moves);
    const double b1 = first[1], b2 = second[1], b3 = third[1];
    if (AnyEmpty({b1, b2, b3})) return false;
    const double gap = std::fabs(SignedAngleDifference(b2, b3));
    // The middle argument of AngleInArc is the body being tested, the outer two are the ends. A
    // gap equal to BT6 fails.
    if (!AngleInArc(b2, b1, b3) || !(gap < r.BT6)) return false;

    // Any other BT7 asks for no motion, so an empty previous value matters only inside this block.
    if (r.BT7 >= 1 && r.BT7 <= 4) {
        const double a1 = first[0], a2 = second[0], a3 = third[0];
        if (AnyEmpty({a1, a2, a3})) return false;
        // Applying means the distance was larger at the previous moment than now. An unchanged
        // distance therefore counts as separating.
        const bool applyingToSecond = AngleDistance(a1 - a2) > AngleDistance(b1 - b2);
        const bool applyingToThird = AngleDistance(a3 - a1) > AngleDistance(b3 - b1);
        // Rows are BT7 1..4, columns the second and third body: applying to both, separating from
        // both, applying to the second only, applying to the third only.
        const bool wanted[4][2] = {{true, true}, {false, false}, {true, false}, {false, true}};
        const bool* w = wanted[r.BT7 - 1];
        if (applyingToSecond != w[0] || applyingToThird != w[1]) return false;
    }

    const double e = std::fabs(AspectOrbSigned(AspectConjunction, b1, LongitudeMidpoint(b2, b3)));
    // Ends at 10 and 40 with the body at 20: gap 30, midpoint 25, e = 5, so Aux1 = 25 / 30, about
    // 0.83. A gap of 0 is handled apart to avoid dividing by it.
    Aux1 = gap == 0 ? 0 : (gap - e) / gap;
    return true;
}

void BetweenRequests(DriverCall& Call)
{
    const TBetweenParams& d = Call.Definition.Between;
    TBetweenItem& r = Call.Request.Between;
    r.BT1 = d.BT1;
    r.BT3 = d.BT3;
    r.BT4 = d.BT4;
    r.BT5 = d.BT5;
    r.BT6 = d.BT6;
    r.BT7 = d.BT7;
    ForEachSetMember(d.BT2, 0, ChartSlotCount - 1, [&](int Body) {
        if (d.BT1 == d.BT3 && (Body == d.BT4 || Body == d.BT5)) return;
        r.BT2 = static_cast<std::uint8_t>(Body);
        Call.Submit();
    });
}

bool EvaluateTowardsFrom(const EvaluationInputs& In, TSimpleEvent& /*Output*/, long double& Aux1,
                         long double& /*Aux2*/)
{
    const TTowardsFromItem& r = In.Request.TowardsFrom;
    const std::uint8_t code = TowardsFromCode(r.CT0);
    if (code == 255 || r.CT5 > 1) return false;
    const bool towards = r.CT5 == 0;
    // When just one of the two is natal it stands still over the step, so the change in distance
    // comes from the transit body alone.
    const bool moves = r.CT1 == 0 && r.CT3 == 0;
    const ThreeMoments first = BodyValuesAtThreeMoments(In, r.CT1, r.CT2, code, moves),
                       second = BodyValuesAtThreeMoments(In, r.CT3, r.CT4, code, moves);
    double b1 = first[1], c1 = first[2], b2 = second[1], c2 = second[2];
    if (AnyEmpty({b1, c1, b2, c2})) return false;
    // Both comparisons are strict: a distance that stays the same is neither towards nor from.
    auto closer = [towards](double Now, double Next) { return towards ? Next < Now : Next > Now; };

    // Declinations are compared as plain differences, with no folding round a circle; the harmonic
    // CT7 and the angle CT6 play no part.
    if (r.CT0 == 4) { // declinations: two transit bodies drawing together or apart
        if (r.CT2 == r.CT4 || r.CT1 != r.CT3 || r.CT1 == 0) return false;
        if (!closer(std::fabs(b1 - b2), std::fabs(c1 - c2))) return false;
        Aux1 = 1;
        return true;
    }
    // The harmonic is applied before any distance is taken, so CT6 is measured on the multiplied
    // circle: with CT7 3, longitude 130 becomes 390 and then 30.
    if (r.CT7 != 1) {
        for (double* v : {&b1, &c1, &b2, &c2})
            *v = AngleMod(360, r.CT7 * *v);
    }
    const double angle = r.CT6;
    // Tested before the sign of the angle, so a body set against itself never reaches the branch
    // for negative angles.
    if (r.CT2 == r.CT4 && r.CT1 == r.CT3) { // one body against the points 0 +- angle
        const double eB = DistanceFromAngle(b1, 0, angle), eC = DistanceFromAngle(c1, 0, angle);
        if (!closer(eB, eC)) return false;
        Aux1 = DynamicStrength(c1, 0, angle, eC);
        return true;
    }
    if (angle >= 0) {
        const double eB = DistanceFromAngle(b1, b2, angle), eC = DistanceFromAngle(c1, c2, angle);
        if (!closer(eB, eC)) return false;
        Aux1 = DynamicStrength(c1, c2, angle, eC);
        return true;
    }
    // A negative angle: the two within |angle| of each other, closing or parting.
    if (!(std::fabs(SignedAngleDifference(b1, b2)) <= std::fabs(angle))) return false;
    // The limit |angle| applies to the current moment only. With CT6 -10, a distance going from 6
    // to 4 holds for towards, and one going from 9 to 12 holds for from.
    if (!closer(AngleDistance(b1 - b2), AngleDistance(c1 - c2))) return false;
    Aux1 = 1;
    return true;
}

void TowardsFromRequests(DriverCall& Call)
{
    const TTowardsFromParams& d = Call.Definition.TowardsFrom;
    TTowardsFromItem& r = Call.Request.TowardsFrom;
    r.CT0 = d.CT0;
    r.CT1 = d.CT1;
    r.CT3 = d.CT3;
    r.CT4 = d.CT4;
    r.CT5 = d.CT5;
    r.CT6 = d.CT6;
    r.CT7 = d.CT7;
    // No body is skipped here: when CT2 meets CT4 in the same chart kind, the evaluator measures
    // that body against 0 +- angle instead.
    SubmitForEachBody(Call, d.CT2, r.CT2);
}

} // namespace qv
