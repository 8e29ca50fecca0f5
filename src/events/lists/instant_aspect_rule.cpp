/*
 * Lets an aspect count as a moment by its bar length and its transit bodies.
 */
#include "events/lists/instant_aspect_rule.hpp"

#include "core/time/julian_time.hpp"
#include "events/lists/event_bodies.hpp"

namespace qv {

bool MoonAspectCountsAsInstant(const TEventDef& d, double BarLength)
{
    // The negated comparison also refuses a NaN bar length.
    if (d._T != EventKind::Aspect || !(BarLength >= OneDayJC / 5)) return false;
    TByteSet natal, transit;
    EventBodySets(d, true, natal, transit);
    return transit.test(1);
}

} // namespace qv
