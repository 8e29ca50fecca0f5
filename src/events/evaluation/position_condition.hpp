#pragma once
// The test of a rulership condition at one bar: whether a body stands in the condition's signs or
// houses, rules (or does not rule) its houses, and moves in its direction.
#include "core/chart/chart_record.hpp"
#include "events/definition/ruler_condition.hpp"
#include "events/evaluation/bar_positions.hpp"

#include <cstdint>

namespace qv {

// True when the condition holds for the body, or when it is not active.
//   Body       body slot 0..39;
//   BodyChart  where the body's position is taken: 0 the natal chart, other values the bar;
//   Coord      the event's coordinate code: 1 (right ascension) and 2 (heliocentric longitude) test
//              the sign rule alone on that coordinate;
//   Bar, NextBar       the bar evaluated and the bar against which a transit body's motion is measured;
//   Natal, NatalLater  the natal chart and the chart against which a natal body's motion is measured.
// A rule whose set is empty, or whose cusps are not all computed, counts as False when the rules are
// combined with "any" (Combine 0) and as True with "all" (Combine 1). A body without a longitude at
// either moment has no known motion: a motion rule then does not hold.
bool ChartPositionCondition(int Body, std::uint8_t BodyChart, const TRulerCondition& Cond, std::uint8_t Coord,
                            const TBarPositions& NextBar, const TBarPositions& Bar,
                            const TChartRecord& NatalLater, const TChartRecord& Natal);

} // namespace qv
