#pragma once
// Time-zone histories from the system's IANA time-zone data (through QTimeZone): the offset changes
// of a zone as the periods of a zone file. Shared by the generators of the exchange histories and of
// the atlas.
#include "core/time/time_zone.hpp"

#include <QDateTime>
#include <QTimeZone>
#include <string>
#include <vector>

namespace zonedata {

// One default history file of the program folder and the zone it is made from.
struct ZoneFile
{
    const char* FileName;
    const char* Zone;
};

// The exchange histories written into resources/: another exchange is one more row.
inline constexpr ZoneFile ExchangeZoneFiles[] = {
    {"TZ.tz_def", "America/New_York"},
    {"NY.tz", "America/New_York"},
};

// The histories cover the zone's changes up to the end of this year (the range of the data's
// explicit transitions).
inline constexpr int LastYear = 2037;

// One transition of the data: from AtUtc on, the zone's clock is Offset seconds ahead of universal
// time, of which Daylight seconds are summer (or war, or double summer) time.
struct ZoneTransition
{
    QDateTime AtUtc;
    int Offset = 0;   // seconds, east positive
    int Standard = 0; // the standard part, seconds
    int Daylight = 0; // the part added to the standard offset (may be 0 or negative)
    std::string Abbreviation;
};

// Every transition of the zone from its first one to the end of LastYear, in time order (those that
// keep the offset included); `initialOffset` gets the offset in force before the first (the local mean
// time of the zone's city in most zones). False when the zone is unknown.
bool ZoneTransitions(const std::string& zone, std::vector<ZoneTransition>& out, int& initialOffset);

struct ZoneHistory
{
    qv::T_TZ History;
    // Changes that do not begin on a whole hour of the new local clock (a period line can only hold a
    // whole hour); each is written at the hour it begins in and listed here as "zone: moment".
    std::vector<std::string> Inexact;
};

// The place name of a zone: the last part of its name with "_" as a blank ("America/New_York" gives
// "New York").
std::string PlaceName(const std::string& zone);

// Every change of the zone's offset from its first transition to the end of LastYear, as periods in
// time order. A period's hour is written in its own local clock, so that its universal beginning is
// the transition itself (2007-03-11 at 3 h and 2007-11-04 at 1 h for New York). Transitions that
// keep the offset (a new abbreviation only) add no period. False when the zone is unknown.
bool HistoryFromTzdata(const std::string& zone, ZoneHistory& out);

} // namespace zonedata
