#pragma once
// Where and when a market trades: the values the exchange location window edits, the fields it shows
// them in, the zone-history files it offers and the location line those files may carry.
#include "core/time/time_zone.hpp"

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

struct TExchangeLocation
{
    double TradingStart = 0; // time of day trading starts, decimal hours 0..24
    double TimeZone = 0;     // decimal hours, east positive
    double Latitude = 0;     // D.MMSS, north positive
    double Longitude = 0;    // D.MMSS, east positive
};

// The window's fields: each value as its magnitude and a side.
struct TExchangeLocationFields
{
    double Start = 0; // H.MMSS on the 12-hour clock
    bool Pm = false;
    double Zone = 0; // H.MMSS
    bool ZoneEast = false;
    double Latitude = 0; // D.MMSS
    bool North = false;
    double Longitude = 0; // D.MMSS
    bool East = false;
};

// The fields that show the values: a start from 12 h on is "pm" and shows 12 hours less; a zone of 0
// or west is "W", a latitude of 0 or south "S", a longitude of 0 or west "W".
TExchangeLocationFields ExchangeFieldsFromLocation(const TExchangeLocation& Location);
// The values of the fields: the start plus 12 hours unless "am"; the zone in decimal hours, negated
// for "W"; latitude and longitude negated unless "N" and "E". A zero stays 0 whatever its side.
TExchangeLocation ExchangeLocationFromFields(const TExchangeLocationFields& Fields);

// An answer of the atlas (D.MMSS coordinates and an H.MMSS zone, any of them empty): when latitude
// and longitude are both set, the fields take them (north above 0, east above 0) and, when the zone
// is set too, the zone ("E" from 0 on). False, with nothing changed, when a coordinate is empty.
bool ApplyAtlasAnswer(TExchangeLocationFields& Fields, double Latitude, double Longitude, double Zone);

// The location line of a zone-history file: the first line that contains a tab followed by
// "Location=". False when the file has none (or does not exist).
bool ReadLocationLine(const std::filesystem::path& File, std::string& Line);
// The text after the line's first "=", split at ";": latitude, longitude and zone, each a D.MMSS
// (H.MMSS) number with its hemisphere letter before or after it. A word whose number (its "E", "N",
// "S" and "W" removed) reads takes its field and side ("N", "E", "E" when the word holds the letter);
// the others leave their fields as they were.
void ApplyLocationLine(std::string_view Line, TExchangeLocationFields& Fields);

// One offered zone history: a "*.tz" file of the folder (any letter case) whose name has no "20",
// captioned with its name up to the first ".".
struct TExchangeZoneEntry
{
    std::string Caption;
    std::filesystem::path File;
};
// The entries of a folder, ordered by caption without regard to case.
std::vector<TExchangeZoneEntry> ExchangeZoneEntries(const std::filesystem::path& Folder);

// Loads the entry's file into the history; when the file has a location line the fields take what
// it gives. True when a location line was found.
bool LoadExchangeZoneEntry(const TExchangeZoneEntry& Entry, T_TZ& ZoneHistory,
                           TExchangeLocationFields& Fields);

// The program-wide history becomes a copy of the history, and the history is written to "TZ.tz_def"
// in the program folder (atomically; platform::FileError when it cannot be written).
void SaveZoneHistoryAsDefault(const T_TZ& ZoneHistory);

// How the price loaders show the exchange location window without depending on windows: the windows
// install the editor; it shows the values and the history and, on OK, writes the values back and
// gives true. The history's changes stand whatever closes the window. Without an editor the values
// stay and the result is false.
using ExchangeLocationEditor =
    std::function<bool(TExchangeLocation& Location, T_TZ& ZoneHistory, bool TradingStartEnabled)>;
void SetExchangeLocationEditor(ExchangeLocationEditor Editor);
bool EditExchangeLocation(TExchangeLocation& Location, T_TZ& ZoneHistory, bool TradingStartEnabled);

} // namespace qv
