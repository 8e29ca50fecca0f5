#pragma once
// The guard the event-series evaluator asks before every evaluation of a request at a bar: do the
// bar's transit positions and the natal chart hold everything the request needs? A pure test that
// reads flags and values in memory and allocates nothing; it runs once per request per bar.
//
// A body is available in the natal chart when its compute flag is not 0, in transit when the bar's
// longitude of its slot is not empty. Chart selectors read two ways (0 natal, any other value
// transit) or three ways (0 natal, 1 transit, other values: no requirement), by kind. Coordinate
// codes are those of BodyValidForCoord (core/bodies/body_cycles.hpp).
#include "core/chart/chart_record.hpp"
#include "events/evaluation/bar_positions.hpp"
#include "events/evaluation/simple_event.hpp"

namespace qv {

// True when the request can be evaluated at the bar; kinds without rules always can. Kind 49 never
// comes here as itself: the series driver turns it into a kind-4 request.
bool SimpleEventIsComputable(const TSimpleEvent& Request, const TBarPositions& Bar,
                             const TChartRecord& Natal);
inline constexpr auto& RequestIsComputable = SimpleEventIsComputable;

} // namespace qv
