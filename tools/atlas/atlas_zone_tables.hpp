#pragma once
// The zone tables of the atlas from the system's IANA time-zone data: each transition of a zone as
// a change of the atlas's zone file, its offset split into the standard offset and the kind.
#include "zone_history_tzdata.hpp"

#include <string>
#include <vector>

namespace atlasdata {

// One change of a zone table as the zone file holds it.
struct AtlasChange
{
    int Year = 0; // the local date whose 02:00 lies nearest to the change (the loader reads it then)
    int Month = 0;
    int Day = 0;
    int Minutes = 0; // the standard offset, whole minutes west of Greenwich
    int Kind = 0;    // 0 standard, 1 daylight, 2 war time, 3 double daylight, 4 local mean time

    bool operator==(const AtlasChange&) const = default;
};

// The standard minutes and the kind of a transition: local mean time ("LMT") is kind 4 with 0 minutes;
// one hour of daylight time is kind 1, or kind 2 for the American war and peace time ("EWT", "EPT",
// ...); two hours are kind 3; any other daylight part (none, half an hour, a negative one) is kind 0
// with the whole offset as its standard offset. Offsets are rounded to whole minutes.
void SplitTransition(const zonedata::ZoneTransition& Transition, int& Minutes, int& Kind);

// The local date written for a transition: the date of the new local clock 10 hours after the change,
// which makes that date's 02:00 the nearest 02:00 to the change.
void ChangeDate(const zonedata::ZoneTransition& Transition, int& Year, int& Month, int& Day);

// The zone's changes in time order up to the end of zonedata::LastYear. A change that keeps the
// minutes and the kind of the one before is left out; of several changes written on one date the
// last stands. A zone without transitions gets one change on 1 January of year 1. False when the zone
// is unknown.
bool AtlasZoneChanges(const std::string& Zone, std::vector<AtlasChange>& Changes);

// The table's line (unscrambled): "<number>@<month>.<day>.<year> <minutes> <kind>@...".
std::string AtlasZoneLine(int Number, const std::vector<AtlasChange>& Changes);

} // namespace atlasdata
