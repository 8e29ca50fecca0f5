#pragma once
// Whether two events are the same event: definitions (the events model refuses one it holds),
// compact items (the compact list keeps itself free of repeats) and wave records. Colour, group
// index, probability, orb coefficient, the usage flag and VVal1..VVal7 never take part; most orbs
// are skipped too.
#include "events/definition/event_def.hpp"
#include "events/evaluation/simple_event.hpp"

#include <cstdint>

namespace qv {

// Same lag, moment mode, kind and identity byte, and the parameters of the kind that identify it.
bool EventsEqual(const TEventDef& a, const TEventDef& b);
// The same rule on compact items, without the lag; expanded members compare as members, kind 26
// compares its one asteroid, kind 31 also NUMANGL9 and kind 32 also PL_HOURS2 and PL_HOURS3.
bool SimpleEventsEqual(const TSimpleEvent& a, const TSimpleEvent& b);
// A hash of exactly the fields SimpleEventsEqual compares for the item's kind (orbs, lag, Value, Aux
// and Coefficient take no part): items that SimpleEventsEqual finds equal have the same key. The
// converse holds only up to hash collisions, so a caller confirms each candidate with the comparison.
std::uint64_t SimpleEventKey(const TSimpleEvent& e);
// Equal time bases, then by the time base: 0 the coordinate, weights and bodies, 1 the period; then
// the wave function. Other time bases are never equal; the terms take no part.
bool WaveRecordsEqual(const TWaveDef& a, const TWaveDef& b);

} // namespace qv
