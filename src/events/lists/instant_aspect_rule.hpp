#pragma once
// Which state events the events editor lets into the efficiency test that otherwise takes only
// instant events. It sits with the event bodies because it asks which bodies an event looks at in
// transit.
#include "events/definition/event_def.hpp"

namespace qv {

// True only for an aspect (kind 2) whose transit bodies include the Moon, on bars of at least one
// fifth of a day (BarLength in units of T): the Moon then moves far enough within one bar for the
// aspect to count as a moment.
bool MoonAspectCountsAsInstant(const TEventDef& d, double BarLength);

} // namespace qv
