#pragma once
// The program's default definition of every kind: operations that make a new event of a kind start
// from a copy of its entry and set the fields they need.
#include "events/definition/event_def.hpp"

#include <array>

namespace qv {

// Entry k is of kind k, except entry 51, which carries the kind byte 50: a caller making a kind-51
// event sets `_T` itself. Every entry: lag 0, `_CM` 0, colour red (255), `GrInd` 0, `Probab` 0,
// `_COF` 100, `UVL1` 0, `VVal1`..`VVal7` 0 and all parameters 0, except those of kinds 2, 8, 13, 14,
// 30 and 41.
const std::array<TEventDef, EventKindCount>& DefaultEventDefs();

// The program-wide templates of the wave forms "Sine" and "Step" that cycle events start from: the
// sine of a time cycle (kind 30, NEV1 4) and the step of a time cycle with its curvature (kind 30,
// NEV1 25: the triangle wave raised to the power NEV9, a sharp step at 0, the triangle at 1), both
// of 30 days from the kind's default definition. A caller may set a template's fields; a copy is
// what an event takes.
TEventDef& SineWaveEventTemplate();
TEventDef& StepWaveEventTemplate();

} // namespace qv
