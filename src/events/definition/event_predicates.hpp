#pragma once
// Small questions about an event definition that many windows ask by kind: graded or on/off,
// numeric, orb-dependent, its orb and orb figure, a fuzzy price kind; the instantaneous form; the
// speed class of a body; the bodies named by body letters.
#include "core/lists/byte_set.hpp"
#include "events/definition/event_def.hpp"

#include <cstdint>
#include <string_view>

namespace qv {

// The event's value is graded (drawn and used as a value) rather than on/off.
bool EventHasContinuousValue(const TEventDef& d);
// The event's value is a number series (a numeric network input).
bool EventIsNumericSeries(const TEventDef& d);
// Kind 30 with NEV1 = 0: the constant series.
bool IsPlainNumericEvent(const TEventDef& d);
// The event's strength depends on an orb (state events of the six orb kinds, single bodies).
bool EventHasOrb(const TEventDef& d);
// The orb of the six orb kinds (2, 3, 8, 16, 26, 40); the empty value 1e10 for every other kind.
double EventOrb(const TEventDef& d);
// An orb window (orb, shift) wider than the event's own orb: |shift| + orb > EventOrb; false when the
// orb or the shift is empty.
bool EventOrbExceeded(const TEventDef& d, double orb, double orbShift);
// The orb-strength figure of the event: OrbFigureKind, or for wavelets 1 or 4 by INTERACT_4.
std::uint8_t EventOrbFigure(const TEventDef& d);
// A price event defined by a fuzzy grade.
bool EventIsPriceRangeKind(const TEventDef& d);
// Turns the definition into its instantaneous form; false (and unchanged) when the kind has none.
bool MakeEventInstant(TEventDef& d);

// Speed class of a body at a daily speed (degrees, not negative) in chart 0 or 1: 0 stationary below
// the body's lower limit, 1 slow below its upper limit, 2 fast; bodies above 14 and other chart
// values are fast.
std::uint8_t BodySpeedClass(std::uint8_t chart, std::uint8_t body, double speed);
inline constexpr auto& SpeedClass = BodySpeedClass;

// The bodies spelled by every third character (positions 3, 6, ...): its code minus the code of "A".
TByteSet BodySetFromLetters(std::string_view text);

} // namespace qv
