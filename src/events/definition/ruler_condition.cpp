/*
 * Answers questions about a rulership condition without looking at a body or a chart: whether it
 * holds a rule, whether two are equivalent and which cusps it needs.
 */
#include "events/definition/ruler_condition.hpp"

namespace qv {

bool RulerConditionIsActive(const TRulerCondition& c)
{
    return c.Signs.any() || c.Houses.any() || c.RuledHouses.any() || c.MotionRule != 0;
}

void AssignRulerCondition(TRulerCondition& dest, const TRulerCondition& source)
{
    dest = source;
}

void ClearRulerCondition(TRulerCondition& c)
{
    c = TRulerCondition{};
}

bool RulerConditionsEqual(const TRulerCondition& a, const TRulerCondition& b)
{
    bool identical = a.Signs == b.Signs && a.Houses == b.Houses && a.RuledHouses == b.RuledHouses &&
                     a.HouseChart == b.HouseChart && a.RulerChart == b.RulerChart &&
                     a.MotionRule == b.MotionRule && a.Combine == b.Combine && a.NotRuler == b.NotRuler;
    // The chart, Combine and NotRuler bytes alone make no rule, so two inactive conditions are
    // equal even when their HouseChart is 0 and 1.
    return identical || (!RulerConditionIsActive(a) && !RulerConditionIsActive(b));
}

void RulerConditionHouseCharts(const TRulerCondition& c, bool& needsNatal, bool& needsTransit)
{
    // Both flags are reset first, so a caller gathering several conditions must merge the results
    // itself.
    needsNatal = false;
    needsTransit = false;
    auto need = [&](std::uint8_t chart) {
        if (chart == 0) needsNatal = true;
        if (chart == 1) needsTransit = true;
    };
    if (c.Houses.any()) need(c.HouseChart);
    if (c.RuledHouses.any()) need(c.RulerChart);
}

} // namespace qv
