#pragma once
// The bodies (and house cusps) an event looks at in the natal and in the transit chart, and the
// aspects it uses.
#include "core/lists/byte_set.hpp"
#include "events/definition/event_def.hpp"

namespace qv {

// The body slots the event involves, split by chart. With withoutCusps false the natal set begins
// with the twelve cusps (slots 18..29); a chart byte other than 0 and 1 adds nothing.
void EventBodySets(const TEventDef& d, bool withoutCusps, TByteSet& natal, TByteSet& transit);
inline constexpr auto& EventBodies = EventBodySets;
// The bodies of the wave whose weights are not 0.
TByteSet WaveRecordBodies(const TWaveDef& w);
// The kind's aspect set, or the empty set for a kind without one.
TByteSet EventAspectSet(const TEventDef& d);

} // namespace qv
