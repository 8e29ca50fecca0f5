#pragma once
// What the "Find Place" window shows and finds in the atlas: the view of a town at a date, the town
// search, the country search and the zone history of a table.
#include "astro/atlas/atlas.hpp"
#include "core/time/time_zone.hpp"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

// A town at a date, as the window shows it.
struct TPlaceView
{
    std::string Name;              // field 1 of the town's line
    double Latitude = EmptyValue;  // decimal degrees
    double Longitude = EmptyValue; // decimal degrees
    double Zone = EmptyValue;      // H.MMSS, east positive
    std::int32_t Kind = ZoneLocalMean;
    std::string ZoneText;   // " Time=Greenwich + 5 W  Daylight", "TZ=  5.3000 E  Standard", "GMT  Standard"
    std::string StatusText; // two blanks, latitude, four blanks, longitude, four blanks, zone text
    std::string CoordinatesText; // latitude, two blanks, longitude
};

// The moment of a date of the window: that day at 02:00.
double AtlasDateMoment(int Year, int Month, int Day);

// The zone's text: "GMT" for 0; else with "E" above 0 and "W" otherwise, " Time=Greenwich + " and the
// rounded whole hours of |Zone| and the letter when the zone has no fraction, else "TZ=" and |Zone| in
// width 8 with 4 decimals and the letter; then the kind's text. An empty zone gives an empty text.
std::string AtlasZoneText(double Zone, std::int32_t Kind);

// The place's coordinates and table read from its line, and its zone at T.
TPlaceView ShowPlaceView(const TAtlas& Atlas, TPlace& Place, double T);

// The scopes of the town search.
enum AtlasSearchScope : int { SearchEverywhere = 0, SearchInRegion = 1, SearchInCounty = 2 };

// The towns whose line, upper-cased, begins with the upper-cased text: in every country or state
// (scope 0), in those of the region (1) or in the country or state (2). Any other scope, and a scope
// whose region or country is nullptr, finds nothing. Each town found gets its country or state in
// County.
std::vector<TPlace*> SearchTowns(const TAtlas& Atlas, int Scope, const TRegion* Region, TCounty* County,
                                 std::string_view Text);
// A search result's entry: the country or state, ":  " and the town's line.
std::string SearchResultText(const TPlace& Place);
// The same entry as the list shows it: the country or state, ":  " and the town's name (the line's
// coded fields are the atlas's own).
std::string SearchResultCaption(const TPlace& Place);
// The single entry of a search without a match.
inline constexpr const char* SearchNotFoundText = "****** Not found *******";

// The country search over the entries of the list: the index to select. -1 for an empty list; with
// none selected (Selected < 0) the search starts from the first entry, which is selected when nothing
// matches. The first entry after the selected one whose upper-cased text begins with the upper-cased
// text wins; when none does, the search runs once more from the first entry; with no match at all
// the selection stays.
int FindCountyIndex(const std::vector<std::string>& Entries, int Selected, std::string_view Text);

// The zone history of a table from the stored zone lines: one line per change field, its date as
// written, a blank, the zone part ("GMT", else |offset| in hours, whole or in width 8 with 4
// decimals, a blank and "E" east of Greenwich or "W" otherwise) and the kind's short text. Empty when
// no line begins with the table number and "@".
std::vector<std::string> ZoneHistoryLines(const TAtlas& Atlas, std::int32_t TableNumber);

// The zone history of a town as an exchange keeps one: named after the town (cut to the history's
// capacity), one period for each change of the town's table, beginning at 02:00 local time of the
// change's date with the change's zone (the town's local mean time for a change of kind 4). A town
// without a table has no periods, so the exchange's own zone applies at every moment. The coordinates
// are read from the town's line first.
void PlaceZoneHistory(const TAtlas& Atlas, TPlace& Place, T_TZ& History);

} // namespace qv
