/*
 * Turns the atlas's towns and zone tables into the texts, search results and zone histories that a
 * place window needs. A search hands out pointers to the atlas's own towns and notes on each the
 * country it was found in. A chosen town then goes to ShowPlaceView for its zone at a moment, or
 * to PlaceZoneHistory for all its zone changes. Both parse the town's line first, because the
 * table number and the longitude come from it. Zones appear here both as H.MMSS and as decimal
 * hours, so check which form a value has before passing it on.
 */
#include "astro/atlas/find_place.hpp"

#include "core/glyphs/angle_texts.hpp"
#include "core/scrambling/scrambling.hpp"
#include "core/text/char_set.hpp"
#include "core/text/dms.hpp"
#include "core/text/number_text.hpp"
#include "core/text/words.hpp"
#include "core/time/julian_time.hpp"
#include "platform/ansi_case.hpp"

#include <cmath>
#include <utility>
#include <vector>

namespace qv {

namespace {

const CharSet kFieldDelims = MakeCharSet("@");
const CharSet kBlank = MakeCharSet(" ");

// A text shorter than the prefix simply compares unequal, and an empty prefix matches everything,
// so a town search for an empty text returns each town in its scope.
bool StartsWith(std::string_view text, std::string_view prefix)
{
    return text.substr(0, prefix.size()) == prefix;
}

// |Value| as whole hours when it has no fraction, else in width 8 with 4 decimals.
std::string HoursText(double value)
{
    const double a = std::fabs(value);
    if (a == std::trunc(a)) return IntToShortText(static_cast<std::int64_t>(std::nearbyint(a)));
    return FloatToFixedText(8, 4, a);
}

char EastWestLetter(double value)
{
    return value > 0 ? 'E' : 'W';
}

// The pointers stay owned by the county and are valid only while its Places are kept; reloading
// the counties invalidates them.
void AddMatches(TCounty& county, const std::string& upperText, std::vector<TPlace*>& found)
{
    for (const auto& place : county.Places)
        if (StartsWith(platform::UpperCaseAnsi(place->Line), upperText)) {
            place->County = &county;
            found.push_back(place.get());
        }
}

} // namespace

double AtlasDateMoment(int Year, int Month, int Day)
{
    // Zone changes take effect at 02:00 and count from that very moment, so the date of a change
    // already shows the new zone.
    return JulianCenturies1900(Year, Month, Day, 2.0);
}

std::string AtlasZoneText(double Zone, std::int32_t Kind)
{
    // This test comes first because the comparisons below expect a real number; a town whose local
    // mean time is unknown thus gets no text at all.
    if (IsEmptyValue(Zone) || !std::isfinite(Zone)) return {};
    std::string text;
    if (Zone == 0) {
        text = "GMT";
    } else if (Zone == std::trunc(Zone)) {
        // The value is H.MMSS, so a fraction means minutes: -5 gives "5 W", while 5.3, five and a
        // half hours, gives "  5.3000 E".
        text = " Time=Greenwich + " + HoursText(Zone) + ' ' + EastWestLetter(Zone);
    } else {
        text = "TZ=" + HoursText(Zone) + ' ' + EastWestLetter(Zone);
    }
    return text + ZoneKindText(Kind);
}

TPlaceView ShowPlaceView(const TAtlas& Atlas, TPlace& Place, double T)
{
    // Must precede the zone lookup, which uses the table number and longitude read here.
    Place.ParseLine();
    TPlaceView view;
    view.Name = Place.Name();
    view.Latitude = Place.Latitude;
    view.Longitude = Place.Longitude;
    Atlas.ZoneAt(Place.ZoneTable, Place.Longitude, T, view.Zone, view.Kind);
    view.ZoneText = AtlasZoneText(view.Zone, view.Kind);
    // An empty coordinate gives an empty text, but the blanks around it in the joined texts
    // remain.
    const std::string latitude =
        IsEmptyValue(Place.Latitude) ? std::string() : LatitudeToText(2, Place.Latitude);
    const std::string longitude =
        IsEmptyValue(Place.Longitude) ? std::string() : LongitudeToText(2, Place.Longitude);
    view.StatusText = "  " + latitude + "    " + longitude + "    " + view.ZoneText;
    view.CoordinatesText = latitude + "  " + longitude;
    return view;
}

std::vector<TPlace*> SearchTowns(const TAtlas& Atlas, int Scope, const TRegion* Region, TCounty* County,
                                 std::string_view Text)
{
    const std::string upper = platform::UpperCaseAnsi(Text);
    std::vector<TPlace*> found;
    switch (Scope) {
    case SearchEverywhere:
        for (const auto& county : Atlas.Counties)
            AddMatches(*county, upper, found);
        break;
    case SearchInRegion:
        if (Region != nullptr)
            for (TCounty* county : Region->Counties)
                AddMatches(*county, upper, found);
        break;
    case SearchInCounty:
        if (County != nullptr) AddMatches(*County, upper, found);
        break;
    default:
        break;
    }
    return found;
}

std::string SearchResultText(const TPlace& Place)
{
    // County is nullptr until a search has found the town; the entry then begins with the colon.
    return (Place.County != nullptr ? Place.County->Name : std::string()) + ":  " + Place.Line;
}

std::string SearchResultCaption(const TPlace& Place)
{
    return (Place.County != nullptr ? Place.County->Name : std::string()) + ":  " + Place.Name();
}

int FindCountyIndex(const std::vector<std::string>& Entries, int Selected, std::string_view Text)
{
    const int count = static_cast<int>(Entries.size());
    if (count == 0) return -1;
    // No selection, or an index left over from a longer list, counts as the first entry.
    if (Selected < 0 || Selected >= count) Selected = 0;
    const std::string upper = platform::UpperCaseAnsi(Text);
    // Starting after the selection lets a repeated search step through the matches. With "France",
    // "Finland", "Germany" and the text "f", selection 0 moves to 1, and from 1 the second loop
    // wraps back to 0.
    for (int i = Selected + 1; i < count; ++i)
        if (StartsWith(platform::UpperCaseAnsi(Entries[i]), upper)) return i;
    for (int i = 0; i < count; ++i)
        if (StartsWith(platform::UpperCaseAnsi(Entries[i]), upper)) return i;
    return Selected;
}

std::vector<std::string> ZoneHistoryLines(const TAtlas& Atlas, std::int32_t TableNumber)
{
    std::vector<std::string> lines;
    // The "@" keeps table 12 from matching the line of table 123.
    const std::string prefix = IntToShortText(TableNumber) + "@";
    for (const std::string& stored : Atlas.ZoneLines) {
        const std::string line = UnscrambleText(stored);
        if (!StartsWith(line, prefix)) continue;
        const int fields = WordCountLong(line, kFieldDelims);
        for (int f = 2; f <= fields; ++f) {
            const std::string change = ExtractWordLong(f, line, kFieldDelims);
            double minutes = 0;
            std::int32_t kind = -1;
            TextToFloatOk(ExtractWordLong(2, change, kBlank), minutes);
            // Reset on failure so that an unreadable kind adds no text, whatever the conversion
            // left in the variable.
            if (!TextToIntOk(ExtractWordLong(3, change, kBlank), kind)) kind = -1;
            // The file holds minutes west of Greenwich; the letter says which side.
            const double hours = -minutes / 60.0;
            // These are decimal hours, not H.MMSS: 300 minutes give "5 W" and 330 give "  5.5000
            // W", where AtlasZoneText would write 5.3000 for the same offset.
            const std::string zone =
                hours == 0 ? std::string("GMT") : HoursText(hours) + ' ' + EastWestLetter(hours);
            lines.push_back(ExtractWordLong(1, change, kBlank) + ' ' + zone + ZoneKindShortText(kind));
        }
        // Only the first line with this number counts, which also spares unscrambling the rest.
        break;
    }
    return lines;
}

void PlaceZoneHistory(const TAtlas& Atlas, TPlace& Place, T_TZ& History)
{
    Place.ParseLine();
    // The old periods are cleared and the name set before the table is sought, so a town without a
    // table still replaces the previous history.
    History.Clear();
    History.Name = Place.Name().substr(0, TimeZoneNameCapacity);
    const TOrvuDoubleAndDoubleList* table = Atlas.FindZoneTable(Place.ZoneTable);
    if (table == nullptr) return;
    std::vector<TZonePeriod> periods;
    for (int i = 0; i < table->Count(); ++i) {
        const TDoubleAndDouble& change = table->GetItem(i);
        // A change of kind 4 stores no usable zone in the table, since its value depends on the
        // town's own longitude.
        const double zone = change.Tag == ZoneLocalMean ? LocalMeanZone(Place.Longitude) : change.Y;
        if (IsEmptyValue(zone)) continue; // local mean time of a town without a longitude
        // The change's moment is its date at 02:00.
        const CalendarMoment date = CalendarMomentOf(change.X);
        // The zone goes from H.MMSS to decimal hours, -5.3 becoming -5.5. Rounding the hour
        // matters because a moment held in centuries may come back as 1.9999999, which a plain
        // cast would cut to 1.
        periods.push_back(MakeZonePeriod(DmsToDecimal(zone), date.Year, date.Month, date.Day,
                                         static_cast<std::int32_t>(std::lround(date.Hour))));
    }
    History.Periods = std::move(periods);
}

} // namespace qv
