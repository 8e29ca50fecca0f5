#pragma once
// The period of an event's cycle, as a time span (days) and as a number of bars, for the kinds
// whose definition carries one: the waves of time base "time" (days) and "bars", and the numeric
// series (a positive period in days, a negative one in bars).
#include "events/definition/event_def.hpp"

namespace qv {

// False, both 1e10, when the kind has no period; otherwise true with the one the definition gives
// (the other stays 1e10).
bool EventPeriod(const TEventDef& Definition, double& PeriodTime, double& PeriodBars);

} // namespace qv
