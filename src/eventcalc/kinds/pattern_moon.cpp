/*
 * Judges configurations of bodies by longitude: figures built on an anchor body, a Moon that
 * completes no further aspect in its sign, and the first or last of the Moon's remaining aspects.
 * Bodies travel as 64-bit slot masks and their longitudes mostly as arrays in which the empty
 * value marks a missing place, so the searches skip such slots. Pattern requests are expanded per
 * pattern and anchor, and the evaluator then follows the figure vertex by vertex. The Moon
 * evaluators instead compare the current with the next moment and extend both motions in a
 * straight line to find a meeting.
 */
#include "eventcalc/kinds/pattern_moon.hpp"

#include "core/aspects/aspects.hpp"
#include "core/base/empty_value.hpp"
#include "core/geometry/angles.hpp"
#include "core/geometry/interpolation.hpp"
#include "eventcalc/kinds/aspect_steps.hpp"
#include "eventcalc/kinds/body_moments.hpp"
#include "events/definition/ruler_condition.hpp"
#include "events/evaluation/position_condition.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>

namespace qv {

namespace {

constexpr int kMoon = SlotMoon;
// One bit per slot; the shift needs ChartSlotCount to stay below 64.
constexpr std::uint64_t kAllSlots = (std::uint64_t{1} << ChartSlotCount) - 1;
// Slots 0 and 2..14: the bodies with heliocentric places.
constexpr std::uint64_t kHeliocentricSlots = 0x7FFDull;

// Members of the set at or above ChartSlotCount are dropped, so a mask never names a slot outside
// the longitude arrays.
std::uint64_t SlotMask(const TByteSet& Set)
{
    std::uint64_t mask = 0;
    for (int s = 0; s < ChartSlotCount; ++s)
        if (Set.test(static_cast<std::size_t>(s))) mask |= std::uint64_t{1} << s;
    return mask;
}

// Visits slots in ascending order, clearing the lowest set bit each time. A return inside the
// visitor skips only that slot; a search that wants to stop early has to carry its own flag.
template <class Visit> void ForEachSlot(std::uint64_t Mask, Visit&& Visit_)
{
    while (Mask != 0) {
        const int s = std::countr_zero(Mask);
        Mask &= Mask - 1;
        Visit_(s);
    }
}

// A body's longitude (event coordinate code 0 or 2) in the natal chart (Chart 0) or the bar's record.
double LongitudeOf(const TChartRecord& Natal, const TBarPositions& Bar, std::uint8_t Chart, std::uint8_t Code,
                   int Body, double NatalT, double BarT)
{
    return Chart == 0 ? NatalCoordinateValue(Natal, Code, Body, NatalT)
                      : TransitCoordinateValue(Bar, Code, Body, BarT);
}

// The longitudes of the bodies of Mask at the current (Moment 0) or next moment (1); the rest empty.
void FillLongitudes(const EvaluationInputs& In, std::uint8_t Chart, std::uint8_t Code, std::uint64_t Mask,
                    int Moment, SlotLongitudes& Out)
{
    Out.fill(EmptyValue);
    const TChartRecord& natal = Moment == 0 ? In.ChartCur : In.ChartNext;
    const TBarPositions& bar = Moment == 0 ? In.CurBar : In.NextBar;
    ForEachSlot(Mask, [&](int s) {
        Out[static_cast<std::size_t>(s)] = LongitudeOf(natal, bar, Chart, Code, s, In.ChartT, In.BarT);
    });
}

bool Usable(double V)
{
    return IsUsableValue(V);
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// Planetary patterns

int PatternRowOfNumber(int Number)
{
    return Number >= 1 && Number <= PlanetaryPatternCount ? Number - 1 : -1;
}

bool BodiesNearPoint(const SlotLongitudes& Positions, std::uint64_t Bodies, double Point, double Orb,
                     std::uint64_t& Near)
{
    // Cleared first, so a caller can reuse one mask from vertex to vertex without bodies of the
    // last one lingering.
    Near = 0;
    ForEachSlot(Bodies, [&](int s) {
        const double v = Positions[static_cast<std::size_t>(s)];
        if (Usable(v) && AngleDistance(v - Point) <= Orb) Near |= std::uint64_t{1} << s;
    });
    return Near != 0;
}

void PatternPairSum(const SlotLongitudes& Positions, std::uint64_t A, std::uint64_t B, double L, double Orb,
                    long double& Sum, const EventSettings& Settings)
{
    // Folding L to a distance drops its sign and direction, so a link of the mirrored figure is
    // measured like the direct one. For L = 120 and bodies 117 degrees apart the deviation is -3,
    // which counts for any orb of 3 or more.
    const double distance = AngleDistance(L);
    ForEachSlot(A, [&](int i) {
        const double vi = Positions[static_cast<std::size_t>(i)];
        if (!Usable(vi)) return;
        ForEachSlot(B, [&](int j) {
            const double vj = Positions[static_cast<std::size_t>(j)];
            // A body near both vertices is not paired with itself, but two bodies that are both in
            // A and in B count twice, as (i, j) and as (j, i).
            if (i == j || !Usable(vj)) return;
            const double dev = AngleDistance(vi - vj) - distance;
            if (!(std::fabs(dev) <= Orb)) return;
            long double weight = 0;
            if (!OrbFigureStrength(Settings, Orb, dev, weight))
                weight = 1.0L; // the figure failed: counts 1.0
            Sum += weight;
        });
    });
}

namespace {

// The chain of links from vertex 1 to vertex Count of one orientation (Sense +1 direct, -1 mirrored):
// after each link that holds the sum starts again for the next; LinksFrom 1 starts at the first link.
// Sum holds the last link tried.
void PatternChain(const TPlanetaryPattern& Row, const SlotLongitudes& Positions, std::uint64_t Bodies,
                  double X0, double Orb, int Sense, int Count, long double& Sum,
                  const EventSettings& Settings)
{
    // Vertices are numbered from 1 here, the row's array from 0.
    const auto angle = [&](int k) { return Row.Angles[static_cast<std::size_t>(k - 1)]; };
    std::uint64_t previous = 0, next = 0;
    BodiesNearPoint(Positions, Bodies, AngleMod(360, X0 + Sense * angle(1)), Orb, previous);
    for (int k = 2; k <= Count; ++k) {
        if (k > 2) {
            // A link stands or falls by its summed weight, so the chain breaks at the first link
            // that adds up to 0. The sum is not cleared for the first link: whatever the caller
            // passes in is added to.
            if (Sum == 0) return;
            Sum = 0;
        }
        BodiesNearPoint(Positions, Bodies, AngleMod(360, X0 + Sense * angle(k)), Orb, next);
        PatternPairSum(Positions, previous, next, angle(k) - angle(k - 1), Orb, Sum, Settings);
        previous = next;
    }
}

} // namespace

bool PatternStrength(const TPlanetaryPattern& Row, const SlotLongitudes& Positions, std::uint64_t Bodies,
                     double X0, double Orb, long double& Sum, const EventSettings& Settings)
{
    Sum = 0;
    const int count = std::min<int>(Row.AngleCount, static_cast<int>(Row.Angles.size()));
    // One angle gives no link to measure.
    if (count < 2) return false;
    if (Row.Flag == 1) {
        PatternChain(Row, Positions, Bodies, X0, Orb, +1, count, Sum, Settings);
        return Sum != 0;
    }
    if (Row.Flag != 0) return false;
    // Mirror flag 0: the direct chain of two links (three further vertices) is enough; otherwise the
    // mirrored figure, adding to the same sum.
    const int links = std::min(count, 3);
    PatternChain(Row, Positions, Bodies, X0, Orb, +1, links, Sum, Settings);
    if (links == 3 && Sum != 0) return true;
    // With three vertices this run is reached only at Sum 0. With two, the direct link's weight is
    // still in Sum and the mirrored link adds to it, so a body pair on either side is enough.
    PatternChain(Row, Positions, Bodies, X0, Orb, -1, links, Sum, Settings);
    return Sum != 0;
}

bool EvaluatePlanetaryPattern(const EvaluationInputs& In, TSimpleEvent&, long double& Aux1, long double&)
{
    const TPlanetaryPatternItem& p = In.Request.PlanetaryPattern;
    const int row = PatternRowOfNumber(p.F5);
    if (p.F7 > 1 || row < 0) return false;
    const std::uint8_t code = p.F7 == 1 ? 2 : 0;
    const double x0 = LongitudeOf(In.ChartCur, In.CurBar, p.F1, code, p.F2, In.ChartT, In.BarT);
    if (!Usable(x0)) return false;
    // The anchor is not removed here; a request must already come without it where it should not
    // count as a vertex, as PlanetaryPatternRequests arranges.
    const std::uint64_t bodies = SlotMask(p.F4);
    SlotLongitudes positions;
    FillLongitudes(In, p.F3, code, bodies, 0, positions);
    long double sum = 0;
    if (!PatternStrength(PlanetaryPatterns[static_cast<std::size_t>(row)], positions, bodies, x0, p.F6, sum,
                         SettingsOf(In)))
        return false;
    Aux1 = sum;
    return true;
}

void PlanetaryPatternRequests(DriverCall& Call)
{
    const TPlanetaryPatternParams& d = Call.Definition.PlanetaryPattern;
    TSimpleEvent& r = Call.Request;
    r.Mode = 0; // patterns are states, whatever the definition's mode
    TPlanetaryPatternItem& p = r.PlanetaryPattern;
    p.F1 = d.F1;
    p.F2A = d.F2A;
    p.F3 = d.F3;
    p.F6 = d.F6;
    p.F7 = d.F7;
    const std::uint64_t admitted = d.F7 == 1 ? kHeliocentricSlots : kAllSlots;
    const std::uint64_t anchors = SlotMask(d.F2) & admitted;
    TByteSet others = d.F4;
    others &= ByteSetRange(0, ChartSlotCount - 1);
    if (d.F7 == 1) {
        // The slots taken out are 1 and 15 upwards, the ones missing from kHeliocentricSlots; the
        // anchors were cut down by the same mask.
        ForEachSlot(kAllSlots & ~kHeliocentricSlots,
                    [&](int s) { others.reset(static_cast<std::size_t>(s)); });
    }
    const bool condition = RulerConditionIsActive(d.F2A);
    const std::uint8_t coord = d.F7 == 1 ? 2 : 0;
    const EvaluationContext& c = Call.Context;
    // Whether an anchor meets the condition, decided once per anchor.
    std::uint64_t known = 0, meets = 0;
    for (int pattern = 1; pattern <= PlanetaryPatternCount; ++pattern) {
        if (!d.F5.test(static_cast<std::size_t>(pattern))) continue;
        p.F5 = static_cast<std::uint8_t>(pattern);
        ForEachSlot(anchors, [&](int b) {
            const std::uint64_t bit = std::uint64_t{1} << b;
            if (condition) {
                // The two masks outlive the pattern loop: known marks anchors already tested,
                // meets those that passed, so later patterns reuse the answer.
                if ((known & bit) == 0) {
                    known |= bit;
                    if (ChartPositionCondition(b, d.F1, d.F2A, coord, c.NextBar, c.CurBar, c.ChartNext,
                                               c.ChartCur))
                        meets |= bit;
                }
                if ((meets & bit) == 0) return;
            }
            p.F2 = static_cast<std::uint8_t>(b);
            // Restored for each anchor, because the reset below would otherwise leave earlier
            // anchors missing from later requests.
            p.F4 = others;
            // In one chart the anchor would sit on its own figure as a vertex; in two different
            // charts the same slot is a separate position and stays.
            if (d.F1 == d.F3) p.F4.reset(static_cast<std::size_t>(b));
            Call.Submit();
        });
    }
}

// ---------------------------------------------------------------------------------------------------
// The Moon's aspects

bool MeetsWithinSign(double A1, double A2, double B1, double B2)
{
    // The gap from the Moon to the point now, and below at the next moment; the meeting is where
    // it reaches 0. Moon 10 to 23 and point 20 to 21 give gaps 10 and -2, so t = 10/12 and the
    // meeting lies near 20.8, still in the Moon's sign.
    const double a = SignedAngleDifference(A1, B1);
    if (std::fabs(a) > 30) return false;
    const double b = SignedAngleDifference(A2, B2);
    const double t = static_cast<double>(LinearInterp(0, 1, a, b, 0));
    if (t < 0) return false;
    const double x = AngleMod(360, A1 + SignedAngleDifference(A1, A2) * t);
    if (ZodiacSignOf(x) != ZodiacSignOf(A1)) return false;
    // Compares degrees within the sign, so a point at 32 seen from a Moon at 28 compares 2 with 28
    // and fails, even if it moves back into the Moon's sign before they meet.
    return AngleMod(30, B1) >= AngleMod(30, A1);
}

bool MoonPerfectsAspectInSign(const TByteSet& Aspects, double Moon1, double Moon2, double Body1, double Body2)
{
    // Decided before the aspect set is looked at, so such a step answers true even for an empty
    // set.
    if (std::fabs(SignedAngleDifference(Moon1, Moon2)) > 30) return true;
    if (Aspects.test(AspectConjunction) && MeetsWithinSign(Moon1, Moon2, Body1, Body2)) return true;
    // Opposition has a single point, as +180 and -180 coincide; the loop below tries its aspects
    // on both sides of the body, for 90 degrees and a body at 100 the points 190 and 10.
    if (Aspects.test(AspectOpposition) &&
        MeetsWithinSign(Moon1, Moon2, AngleMod(360, Body1 + 180), AngleMod(360, Body2 + 180)))
        return true;
    const int inUse = AspectKindsInUse();
    for (int k = 2; k <= inUse; ++k) {
        if (k == AspectOpposition || k == AspectAntiscion || k == AspectContraAntiscion ||
            k == AspectParallel || k == AspectContraparallel || !Aspects.test(static_cast<std::size_t>(k)))
            continue;
        const double angle = AspectOfKind(k).Angle;
        if (MeetsWithinSign(Moon1, Moon2, AngleMod(360, Body1 + angle), AngleMod(360, Body2 + angle)) ||
            MeetsWithinSign(Moon1, Moon2, AngleMod(360, Body1 - angle), AngleMod(360, Body2 - angle)))
            return true;
    }
    return false;
}

double NextMeetingFraction(double B1, double B2, double A1, double A2)
{
    // Both differences are A's lead over B, so a zero between them is the meeting and a negative t
    // means it lies in the past.
    const double d1 = SignedAngleDifference(B1, A1), d2 = SignedAngleDifference(B2, A2);
    if (SignedAngleDifference(d1, d2) == 0) return EmptyValue; // no relative motion
    double t = static_cast<double>(InterpolateByAngle(0, 1, d1, d2, 0));
    if (t < 0) {
        const double relative =
            std::fabs(SignedAngleDifference(AngleMod(360, B1 - A1), AngleMod(360, B2 - A2)));
        if (relative == 0) return EmptyValue;
        // A turn of 360 degrees at the relative speed leads to the next meeting. With A 20 to 33
        // and B 10 to 11 the lead grows from 10 to 22, t is -10/12, and adding 360/12 = 30 gives
        // about 29.17 steps.
        t += 360 / relative;
    }
    return std::isfinite(t) ? t : EmptyValue;
}

int MoonAspectOrder(const SlotLongitudes& Now, const SlotLongitudes& Next, std::uint64_t Bodies,
                    std::array<MoonAspectItem, 72>& Items)
{
    // The Moon's two longitudes are not checked here: they must be usable and must differ, or the
    // fraction at which it leaves its sign has no meaning.
    const double m1 = Now[kMoon], m2 = Next[kMoon];
    int sign = ZodiacSignOf(m1) + 1;
    if (sign == 13) sign = 1;
    // The fraction at which the Moon reaches the start of the next sign. From 40 to 53 the
    // boundary is 60 and end is 20/13, about 1.54; from the twelfth sign the boundary wraps to 0.
    const double end = static_cast<double>(InterpolateByAngle(0, 1, m1, m2, 30.0 * (sign - 1)));
    int n = 0;
    auto add = [&](int body, int aspect, double angle) {
        const double p1 = Now[static_cast<std::size_t>(body)], p2 = Next[static_cast<std::size_t>(body)];
        const double t = NextMeetingFraction(AngleMod(360, p1 + angle), AngleMod(360, p2 + angle), m1, m2);
        if (!IsEmptyValue(t) && t < end)
            Items[static_cast<std::size_t>(n++)] = {t, static_cast<std::uint8_t>(body),
                                                    static_cast<std::uint8_t>(aspect)};
    };
    ForEachSlot(Bodies & 0x3FFull & ~(std::uint64_t{1} << kMoon), [&](int body) {
        if (!Usable(Now[static_cast<std::size_t>(body)]) || !Usable(Next[static_cast<std::size_t>(body)]))
            return;
        // Each body adds at most 8 items, one each for conjunction and opposition and two for each
        // of the other three. Nine bodies make 72, exactly the capacity of Items, so more slots or
        // aspects need a larger array.
        for (int k = 1; k <= 5; ++k) {
            const double angle = AspectOfKind(k).Angle;
            add(body, k, angle);
            if (k != AspectConjunction && k != AspectOpposition) add(body, k, -angle);
        }
    });
    // Only the first n items are filled, so the sort must stop there.
    std::stable_sort(Items.begin(), Items.begin() + n, [](const MoonAspectItem& a, const MoonAspectItem& b) {
        return a.Fraction < b.Fraction;
    });
    return n;
}

bool EvaluateVoidOfCourse(const EvaluationInputs& In, TSimpleEvent&, long double&, long double&)
{
    const TVoidOfCourseParams& v = In.Request.VoidOfCourse;
    if (v.VC0 > 1) return true;
    const std::uint64_t bodies = SlotMask(v.VC1) & ~(std::uint64_t{1} << kMoon);
    const double moon1 = LongitudeOf(In.ChartCur, In.CurBar, v.VC0, 0, kMoon, In.ChartT, In.BarT);
    const double moon2 = LongitudeOf(In.ChartNext, In.NextBar, v.VC0, 0, kMoon, In.ChartT, In.BarT);
    if (!Usable(moon1) || !Usable(moon2)) return false;
    bool perfects = false;
    ForEachSlot(bodies, [&](int s) {
        // The slot loop cannot be left early, so once one body perfects an aspect the rest are
        // passed over.
        if (perfects) return;
        const double b1 = LongitudeOf(In.ChartCur, In.CurBar, v.VC0, 0, s, In.ChartT, In.BarT);
        const double b2 = LongitudeOf(In.ChartNext, In.NextBar, v.VC0, 0, s, In.ChartT, In.BarT);
        if (!Usable(b1) || !Usable(b2)) return; // left out of the search
        perfects = MoonPerfectsAspectInSign(v.VC2, moon1, moon2, b1, b2);
    });
    // With no body left to test, nothing perfects and the Moon counts as void.
    return !perfects;
}

bool EvaluateMoonFirstLastAspect(const EvaluationInputs& In, TSimpleEvent& Output, long double&, long double&)
{
    const TMoonFirstLastAspectParams& q = In.Request.MoonFirstLastAspect;
    const std::uint8_t chart = q.MA1 == 0 ? 0 : 1;
    // MA3A decides which bodies enter the order, MA3 which of them may pass. A body in MA3A alone
    // can therefore take the first or last place and make the request fail.
    const std::uint64_t used = SlotMask(q.MA3A) & 0x3FFull;
    SlotLongitudes now, next;
    // The Moon is added so that its own longitudes are read even when MA3A lacks it;
    // MoonAspectOrder leaves it out as a partner.
    FillLongitudes(In, chart, 0, used | (std::uint64_t{1} << kMoon), 0, now);
    FillLongitudes(In, chart, 0, used | (std::uint64_t{1} << kMoon), 1, next);
    if (!Usable(now[kMoon]) || !Usable(next[kMoon]) || now[kMoon] == next[kMoon]) return false;
    std::array<MoonAspectItem, 72> items;
    const int n = MoonAspectOrder(now, next, used, items);
    // The cases below index the first and last item, so an empty order must end here.
    if (n == 0) return false;
    const bool condition = RulerConditionIsActive(q.MA4);
    // The position condition is tested last, only for items whose body and aspect already fit.
    auto passes = [&](const MoonAspectItem& item) {
        return q.MA3.test(item.Body) && q.MA5.test(item.Aspect) &&
               (!condition || ChartPositionCondition(item.Body, q.MA1, q.MA4, 0, In.NextBar, In.CurBar,
                                                     In.ChartNext, In.ChartCur));
    };
    const MoonAspectItem* examined = nullptr;
    bool holds = false;
    switch (q.MA2) {
    case 0:
        examined = &items[0];
        holds = passes(*examined);
        break;
    case 1:
        examined = &items[static_cast<std::size_t>(n - 1)];
        holds = passes(*examined);
        break;
    case 2:
        // The loop stops before moving on, so examined still points at the item that passed. If
        // only the second of three items fits, this case holds with that item while the first and
        // last cases fail.
        for (int i = 0; i < n && !holds; ++i) {
            examined = &items[static_cast<std::size_t>(i)];
            holds = passes(*examined);
        }
        break;
    default:
        return false;
    }
    if (!holds) return false;
    Output.MoonFirstLastAspect.MA3 = MakeByteSet({examined->Body});
    Output.MoonFirstLastAspect.MA5 = MakeByteSet({examined->Aspect});
    return true;
}

} // namespace qv
