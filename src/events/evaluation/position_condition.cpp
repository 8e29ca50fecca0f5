/*
 * Decides whether a body meets a rulership condition by working out a sign, a house, a ruler and a
 * motion rule and joining them. An inactive condition holds at once, and coordinates 1 and 2 leave
 * early with the sign rule alone. Otherwise each rule starts at a neutral value that cannot sway
 * the join, and is replaced only when it is set and its cusps, if it needs them, are complete.
 * BodyChart chooses where the body stands, while the condition's own HouseChart and RulerChart
 * choose the cusps.
 */
#include "events/evaluation/position_condition.hpp"

#include "core/binary/real48.hpp"
#include "core/chart/chart_houses.hpp"
#include "core/chart/chart_values.hpp"
#include "core/dignities/dignities.hpp"
#include "core/geometry/angles.hpp"

#include <cmath>

namespace qv {

namespace {

double BarLongitude(const TBarPositions& bar, int body)
{
    if (body < 0 || body >= ChartSlotCount) return EmptyValue;
    return Real48ToDouble(bar.Lon[static_cast<std::size_t>(body)]);
}

// The heliocentric longitude of a body: the chart's table (40 slots) or the bar's (slots 0..14).
double HelioLongitude(const TBarPositions& bar, const TChartRecord& chart, bool natal, int body)
{
    if (body < 0 || body >= ChartSlotCount) return EmptyValue;
    if (natal) return chart.HelioLon[static_cast<std::size_t>(body)];
    if (body >= ChartBodyCount) return EmptyValue;
    float v = bar.Lon2[static_cast<std::size_t>(body)];
    // The bar stores single precision, so the marker is compared in that precision and handed on
    // as the double that IsEmptyValue tests expect.
    return v == static_cast<float>(EmptyValue) ? EmptyValue : static_cast<double>(v);
}

// The 40 longitudes whose cusps place a body: the natal chart's for chart 0, else the bar's.
ChartDoubles40 CuspSource(std::uint8_t chart, const TBarPositions& bar, const TChartRecord& natal)
{
    if (chart == 0) return natal.Lon;
    ChartDoubles40 lon;
    Real48x40ToDoubles(bar.Lon, lon);
    return lon;
}

bool InRulerSet(const TRulerSet& set, long long member)
{
    // The range is checked while the number is still signed; -1 cast to an index would become a
    // huge one.
    return member >= 0 && member < static_cast<long long>(set.size()) &&
           set.test(static_cast<std::size_t>(member));
}

// The sign rule on a longitude: its sign trunc(L / 30) + 1 (13 folding to 1) in the set.
bool SignRuleHolds(const TRulerSet& signs, double L)
{
    // This must precede the cast below, since converting a number that is not finite to an integer
    // is undefined. A longitude of 95 gives sign 4, and exactly 360 gives 13, hence 1.
    if (!std::isfinite(L) || IsEmptyValue(L)) return false;
    long long sign = static_cast<long long>(std::trunc(L / 30)) + 1;
    if (sign == 13) sign = 1;
    return InRulerSet(signs, sign);
}

} // namespace

bool ChartPositionCondition(int Body, std::uint8_t BodyChart, const TRulerCondition& Cond, std::uint8_t Coord,
                            const TBarPositions& NextBar, const TBarPositions& Bar,
                            const TChartRecord& NatalLater, const TChartRecord& Natal)
{
    if (!RulerConditionIsActive(Cond)) return true;
    const bool natal = BodyChart == 0;
    const bool neutral = Cond.Combine == 1;

    if (Coord == 1 || Coord == 2) {
        // Right ascension or heliocentric longitude: the sign rule alone decides.
        if (Cond.Signs.none()) return Cond.Combine != 0;
        double L = Coord == 2 ? HelioLongitude(Bar, Natal, natal, Body)
                   : natal    ? ChartValue(Natal, 2, Body)
                              : ChartRightAscension(Bar, Body);
        return SignRuleHolds(Cond.Signs, L);
    }

    const double L = natal ? ChartValue(Natal, 0, Body) : BarLongitude(Bar, Body);

    // False leaves an "or" unchanged and true leaves an "and" unchanged, so an unset rule has no
    // say in either join.
    bool signRule = neutral;
    if (Cond.Signs.any()) signRule = SignRuleHolds(Cond.Signs, L);

    bool houseRule = neutral;
    if (Cond.Houses.any()) {
        ChartDoubles40 cusps = CuspSource(Cond.HouseChart, Bar, Natal);
        if (HouseCuspsComplete(cusps))
            houseRule = InRulerSet(Cond.Houses, HouseOfLongitudeInPositions(cusps, L));
    }

    bool rulerRule = neutral;
    if (Cond.RuledHouses.any()) {
        ChartDoubles40 cusps = CuspSource(Cond.RulerChart, Bar, Natal);
        // With incomplete cusps the rule stays neutral, even under NotRuler: an unknown ruler is
        // not taken as "does not rule".
        if (HouseCuspsComplete(cusps)) {
            TByteSet rulers;
            for (int h = 1; h <= 12; ++h) {
                if (!Cond.RuledHouses.test(static_cast<std::size_t>(h))) continue;
                TByteSet r;
                HouseCuspRulers(h, cusps, r);
                // The rulers of the chosen houses are pooled. For houses 2 and 7, ruling either
                // one is enough, and NotRuler = 1 requires ruling neither.
                rulers |= r;
            }
            bool rules = Body >= 0 && Body < 256 && rulers.test(static_cast<std::size_t>(Body));
            rulerRule = Cond.NotRuler == 1 ? !rules : rules;
        }
    }

    bool motionRule = neutral;
    if (Cond.MotionRule != 0) {
        double now = L;
        double later = natal ? ChartValue(NatalLater, 0, Body) : BarLongitude(NextBar, Body);
        // Once a motion rule is set the neutral value is dropped, so unknown motion fails under
        // "all" too. A difference of 0 satisfies rule 1 but not rule 2.
        motionRule = false;
        if (!IsEmptyValue(now) && !IsEmptyValue(later)) {
            double d = SignedAngleDifference(now, later);
            if (Cond.MotionRule == 1) motionRule = d >= 0;
            if (Cond.MotionRule == 2) motionRule = d < 0;
        }
    }

    if (Cond.Combine == 0) return signRule || houseRule || rulerRule || motionRule;
    if (Cond.Combine == 1) return signRule && houseRule && rulerRule && motionRule;
    // Any other Combine accepts the body on this path, whatever the rules gave.
    return true;
}

} // namespace qv
