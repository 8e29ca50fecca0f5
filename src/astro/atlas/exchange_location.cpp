/*
 * Converts a market's trading start, time zone and coordinates between signed values and the
 * magnitude-and-side fields of an editing window, and fills those fields from other sources.
 * ExchangeFieldsFromLocation and ExchangeLocationFromFields are the two directions of one
 * conversion and must change together. An atlas answer or a zone-history file's location line
 * writes into the same fields. The window is reached through a stored callback, so code that asks
 * for an edit needs no knowledge of windows.
 */
#include "astro/atlas/exchange_location.hpp"

#include "astro/atlas/atlas.hpp"
#include "core/base/empty_value.hpp"
#include "core/text/char_set.hpp"
#include "core/text/dms.hpp"
#include "core/text/number_text.hpp"
#include "core/text/short_text.hpp"
#include "core/text/words.hpp"
#include "platform/ansi_case.hpp"
#include "platform/path_resolver.hpp"

#include <algorithm>
#include <cmath>
#include <system_error>

namespace qv {

namespace {

// The function-local static is built on first use, so an editor can be installed even during
// another unit's static initialization. It stays empty until SetExchangeLocationEditor fills it.
ExchangeLocationEditor& Editor()
{
    static ExchangeLocationEditor editor;
    return editor;
}

// -0 becomes 0.
double Signed(double magnitude, bool positive)
{
    const double v = positive ? magnitude : -magnitude;
    return v == 0 ? 0.0 : v;
}

const CharSet kWordDelims = MakeCharSet(";");
const CharSet kHemisphereLetters = MakeCharSet("ENSW");

// The hemisphere letter is dropped wherever it stands, so "40.42N" and "N40.42" both read as
// 40.42. The caller takes the side from the untouched word.
bool ReadWord(const std::string& word, double& value)
{
    return TextToFloatOk(TrimShort(RemoveCharsAnsi(word, kHemisphereLetters)), value);
}

bool Contains(const std::string& text, char c)
{
    return text.find(c) != std::string::npos;
}

} // namespace

// Start and zone are decimal hours and become H.MMSS, while the coordinates are D.MMSS already and
// only lose their sign. A start of 15.5 gives 3.30 pm, and a zone of -5.5 gives 5.30 west.
TExchangeLocationFields ExchangeFieldsFromLocation(const TExchangeLocation& Location)
{
    TExchangeLocationFields f;
    f.Pm = Location.TradingStart >= 12;
    f.Start = DecimalToDms(f.Pm ? Location.TradingStart - 12 : Location.TradingStart);
    f.Zone = DecimalToDms(std::fabs(Location.TimeZone));
    f.ZoneEast = Location.TimeZone > 0;
    f.Latitude = std::fabs(Location.Latitude);
    f.North = Location.Latitude > 0;
    f.Longitude = std::fabs(Location.Longitude);
    f.East = Location.Longitude > 0;
    return f;
}

// Minutes are converted before the 12 hours or the sign are applied: 3.30 pm becomes 3.5 and then
// 15.5.
TExchangeLocation ExchangeLocationFromFields(const TExchangeLocationFields& Fields)
{
    TExchangeLocation l;
    l.TradingStart = DmsToDecimal(Fields.Start) + (Fields.Pm ? 12 : 0);
    l.TimeZone = Signed(DmsToDecimal(Fields.Zone), Fields.ZoneEast);
    l.Latitude = Signed(Fields.Latitude, Fields.North);
    l.Longitude = Signed(Fields.Longitude, Fields.East);
    return l;
}

bool ApplyAtlasAnswer(TExchangeLocationFields& Fields, double Latitude, double Longitude, double Zone)
{
    // Both coordinates are checked before the first write, so a refused answer cannot leave the
    // fields half changed.
    if (IsEmptyValue(Latitude) || IsEmptyValue(Longitude)) return false;
    Fields.Latitude = std::fabs(Latitude);
    Fields.North = Latitude > 0;
    Fields.Longitude = std::fabs(Longitude);
    Fields.East = Longitude > 0;
    if (!IsEmptyValue(Zone)) {
        Fields.ZoneEast = Zone >= 0;
        Fields.Zone = std::fabs(Zone);
    }
    return true;
}

bool ReadLocationLine(const std::filesystem::path& File, std::string& Line)
{
    std::vector<std::string> lines;
    if (!ReadFileLines(File, lines)) return false;
    for (const std::string& line : lines)
        if (line.find("\tLocation=") != std::string::npos) {
            Line = line;
            return true;
        }
    return false;
}

// For "Location=40.42N;74.00W;5.00W" the fields become 40.42 north, 74 west and zone 5 west. Each
// word is judged alone, so one that does not read does not stop the next.
void ApplyLocationLine(std::string_view Line, TExchangeLocationFields& Fields)
{
    const auto equals = Line.find('=');
    const std::string values(equals == std::string_view::npos ? std::string_view() : Line.substr(equals + 1));
    double v = 0;
    const std::string latitude = ExtractWordLong(1, values, kWordDelims);
    if (ReadWord(latitude, v)) {
        Fields.Latitude = v;
        Fields.North = Contains(latitude, 'N');
    }
    const std::string longitude = ExtractWordLong(2, values, kWordDelims);
    if (ReadWord(longitude, v)) {
        Fields.Longitude = v;
        Fields.East = Contains(longitude, 'E');
    }
    const std::string zone = ExtractWordLong(3, values, kWordDelims);
    if (ReadWord(zone, v)) {
        Fields.Zone = v;
        Fields.ZoneEast = Contains(zone, 'E');
    }
}

std::vector<TExchangeZoneEntry> ExchangeZoneEntries(const std::filesystem::path& Folder)
{
    std::vector<TExchangeZoneEntry> entries;
    std::error_code ec;
    // The error-code overloads keep file system errors from throwing: a folder that cannot be
    // opened gives an empty list, and a failed step ends the loop with the entries found so far.
    for (std::filesystem::directory_iterator it(Folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        const std::string name = it->path().filename().string();
        // The length test must come first, because size() - 3 would wrap around for a shorter
        // name.
        if (name.size() < 3 || !platform::SameTextAnsi(name.substr(name.size() - 3), ".tz")) continue;
        if (name.find("20") != std::string::npos) continue;
        entries.push_back({name.substr(0, name.find('.')), it->path()});
    }
    std::sort(entries.begin(), entries.end(), [](const TExchangeZoneEntry& a, const TExchangeZoneEntry& b) {
        const std::string ua = platform::UpperCaseAnsi(a.Caption), ub = platform::UpperCaseAnsi(b.Caption);
        // Captions that differ only in case, or not at all, are ordered by path, so the result
        // does not depend on the order in which the folder is read.
        return ua != ub ? ua < ub : a.File < b.File;
    });
    return entries;
}

bool LoadExchangeZoneEntry(const TExchangeZoneEntry& Entry, T_TZ& ZoneHistory,
                           TExchangeLocationFields& Fields)
{
    // The history is loaded before the location line is sought, so a false result says nothing
    // about the history, only that the fields were left alone.
    ZoneHistory.LoadFromFile(Entry.File.string());
    std::string line;
    if (!ReadLocationLine(Entry.File, line)) return false;
    ApplyLocationLine(line, Fields);
    return true;
}

void SaveZoneHistoryAsDefault(const T_TZ& ZoneHistory)
{
    // The program-wide copy is taken before the write, so it is already in force if the write
    // throws.
    ProgramTimeZone.Assign(ZoneHistory);
    ZoneHistory.SaveToFile(platform::ResolveInProgramFolder("TZ.tz_def").path.string());
}

void SetExchangeLocationEditor(ExchangeLocationEditor editor)
{
    Editor() = std::move(editor);
}

bool EditExchangeLocation(TExchangeLocation& Location, T_TZ& ZoneHistory, bool TradingStartEnabled)
{
    // The stored editor is called through a reference, so it must not install another editor while
    // it runs.
    const ExchangeLocationEditor& editor = Editor();
    return editor ? editor(Location, ZoneHistory, TradingStartEnabled) : false;
}

} // namespace qv
