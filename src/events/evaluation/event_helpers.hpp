#pragma once
// Small operations on event definitions that the model builders and windows call: a price event's
// value kind, the memory of a cycle term, the natural cycle period of an event and the sign that a
// barometer model gives an aspect.
#include "core/lists/byte_set.hpp"
#include "events/definition/event_def.hpp"

#include <cstdint>

namespace qv {

// PRICE5 of a PriceMove definition (kind 34), -1 for every other kind.
int EventPriceValueKind(const TEventDef& d);

// True for a CycleTerm definition (kind 44) whose W_6 is not 0.
bool CycleTermHasMemory(const TEventDef& d);

// The body pair of a two-sided event. Per side, chart 1 (transit) needs exactly one body in the set
// (otherwise False at once) and takes it; chart 0 (natal) gives -1; any other chart the set's first
// member. A side that gave -1 takes the other side's body. True when Body1 is a body (not -1).
bool TransitPairOfEvent(std::uint8_t Chart1, const TByteSet& Set1, std::uint8_t Chart2, const TByteSet& Set2,
                        int& Body1, int& Body2);

// The event's natural cycle period: PeriodT in units of T (Julian centuries) or PeriodBars in bars;
// what is not known stays 1e10. Aspects (the pair's synodic period in its coordinate divided by the
// harmonic A9), position and speed ranges, angles, front/back and towards/from take their body
// pair's synodic period; time cycles of kind 30 (subtypes 4 and 25), wavelets and cycle terms their
// period in days or bars. A harmonic of 0 gives no period.
void EventCyclePeriod(const TEventDef& d, double& PeriodT, double& PeriodBars);

// The weight of an event in a barometer model: -1 for a conjunction (aspect set exactly {1}) whose
// first or second group is one of Saturn, Uranus, Pluto and the South Node alone, for a square
// ({3}) and for an opposition ({5}); +1 for every other aspect and every other kind; conjunctions and
// oppositions count twice.
double BradleyEventWeight(const TEventDef& d);

} // namespace qv
