/*
 * Loads a place atlas from three scrambled text files and answers which time zone applies at a
 * place and moment. Counties own their places, regions only point to counties, and each zone table
 * is a list of dated changes with a lookup built beside it. Each loader fills local lists and
 * installs them at the end, so a read error leaves the data it was replacing in place. Counties
 * have to be loaded before regions. ZoneAt starts from local mean time and replaces it when the
 * table has a change in force.
 */
#include "astro/atlas/atlas.hpp"

#include "core/scrambling/scrambling.hpp"
#include "core/text/char_set.hpp"
#include "core/text/dms.hpp"
#include "core/text/number_text.hpp"
#include "core/text/short_text.hpp"
#include "core/text/words.hpp"
#include "core/time/julian_time.hpp"
#include "platform/file_error.hpp"
#include "platform/path_resolver.hpp"
#include "platform/program_folder.hpp"

#include <algorithm>
#include <fstream>
#include <system_error>

namespace qv {

namespace {

// The moments of a zone table's changes in table order.
std::vector<double> ChangeMoments(const TOrvuDoubleAndDoubleList& Table)
{
    // The order is kept, so an index found by a lookup over these moments is also the index of the
    // change in the table.
    std::vector<double> moments;
    moments.reserve(static_cast<std::size_t>(Table.Count()));
    for (int i = 0; i < Table.Count(); ++i)
        moments.push_back(Table.GetItem(i).X);
    return moments;
}

const CharSet kFieldDelims = MakeCharSet("@");
const CharSet kBlank = MakeCharSet(" ");
const CharSet kDateDelims = MakeCharSet(".");
const CharSet kRegionMarks = MakeCharSet(" []");

// The data lines of an atlas file, unscrambled: the header line and empty lines left out.
bool ReadDataLines(const std::filesystem::path& file, std::vector<std::string>& stored,
                   std::vector<std::string>& plain)
{
    std::vector<std::string> lines;
    if (!ReadFileLines(file, lines)) return false;
    // Starts at 1 to pass over the header line. Both outputs are appended to, so callers hand in
    // empty vectors; they stay empty when the file isn't there.
    for (std::size_t i = 1; i < lines.size(); ++i) {
        if (lines[i].empty()) continue;
        stored.push_back(lines[i]);
        plain.push_back(UnscrambleText(lines[i]));
    }
    return true;
}

bool ReadInt(const std::string& text, std::int32_t& value)
{
    // Converts into a local first, so the caller's value is untouched when the text is empty or
    // not a number.
    std::int32_t v = 0;
    if (text.empty() || !TextToIntOk(text, v)) return false;
    value = v;
    return true;
}

// One change field "<month>.<day>.<year> <minutes> <kind>" as (moment, zone, kind).
bool ParseChange(const std::string& field, double& moment, double& zone, std::int32_t& kind)
{
    // The outputs are written only after every check has passed. A field with any other number of
    // words, or a date without exactly three parts, is refused.
    if (WordCountLong(field, kBlank) != 3) return false;
    const std::string date = ExtractWordLong(1, field, kBlank);
    if (WordCountLong(date, kDateDelims) != 3) return false;
    std::int32_t month = 0, day = 0, year = 0, k = 0;
    double minutes = 0;
    if (!ReadInt(ExtractWordLong(1, date, kDateDelims), month) ||
        !ReadInt(ExtractWordLong(2, date, kDateDelims), day) ||
        !ReadInt(ExtractWordLong(3, date, kDateDelims), year) ||
        !TextToFloatOk(ExtractWordLong(2, field, kBlank), minutes) ||
        !ReadInt(ExtractWordLong(3, field, kBlank), k))
        return false;
    // The day is checked against 31 for every month. The kind must be below ZoneKindCount because
    // it later selects a text.
    if (month < 1 || month > 12 || day < 1 || day > 31 || k < 0 || k >= ZoneKindCount) return false;
    // An offset beyond a day is no zone.
    if (!(minutes > -1440 && minutes < 1440)) return false;
    moment = JulianCenturies1900(year, month, day, 2.0);
    kind = k;
    if (k == ZoneLocalMean) {
        // Local mean time depends on the place, not on the table, so no zone is stored; ZoneAt
        // works it out from the longitude.
        zone = EmptyValue;
        return true;
    }
    // The file counts minutes behind Greenwich, the result hours ahead of it. A field with 300
    // gives -5 hours, with daylight or war time -4, with double daylight -3.
    double hours = -minutes / 60.0;
    if (k == ZoneDaylight || k == ZoneWarTime) hours += 1;
    if (k == ZoneDoubleDaylight) hours += 2;
    zone = DecimalToDms(hours);
    return true;
}

std::filesystem::path InFolder(const std::filesystem::path& folder, const char* name)
{
    // The path is returned whether or not the file exists; ReadFileLines then reports an absent
    // one by false.
    return platform::ResolveName(folder, name).path;
}

} // namespace

const char* ZoneKindText(int Kind)
{
    static const char* const texts[] = {"  Standard", "  Daylight", "  War", "  Double Daylight",
                                        "  Local mean"};
    // The kind is used directly as an index, so the texts must stay in the order of the kind
    // numbers and ZoneKindCount must not exceed the five listed. Other kinds give an empty text.
    return Kind >= 0 && Kind < ZoneKindCount ? texts[Kind] : "";
}

const char* ZoneKindShortText(int Kind)
{
    static const char* const texts[] = {"  St", "  DL", "  War", "  Dbl DL", "  LM"};
    return Kind >= 0 && Kind < ZoneKindCount ? texts[Kind] : "";
}

std::string TPlace::Name() const
{
    // Cut out of Line at each call, so it follows any change to Line.
    return ExtractWordLong(1, Line, kFieldDelims);
}

// Reads fields 2 to 4 of Line, which must be set beforehand. Angles are whole seconds of arc, with
// longitude counted positive to the west in the file and negative here: 145800 becomes 40.5 and
// 266400 becomes -74. An unreadable angle becomes empty. An unreadable table number becomes 0,
// which no loaded table carries, so ZoneAt then stays with local mean time.
void TPlace::ParseLine()
{
    std::int32_t latitude = 0, longitude = 0, table = 0;
    Latitude = ReadInt(ExtractWordLong(2, Line, kFieldDelims), latitude) ? latitude / 3600.0 : EmptyValue;
    Longitude = ReadInt(ExtractWordLong(3, Line, kFieldDelims), longitude) ? -longitude / 3600.0 : EmptyValue;
    ZoneTable = ReadInt(ExtractWordLong(4, Line, kFieldDelims), table) ? table : 0;
}

bool ReadFileLines(const std::filesystem::path& File, std::vector<std::string>& Lines)
{
    std::error_code ec;
    // An absent file is an ordinary false, while one that exists but can't be opened or read
    // throws. Lines is replaced only on success.
    if (!std::filesystem::is_regular_file(File, ec)) return false;
    // Binary mode keeps Windows from translating line ends or stopping at a 0x1A byte, which
    // scrambled text could contain. The carriage return is therefore removed by hand below.
    std::ifstream in(File, std::ios::binary);
    if (!in) throw platform::FileError("cannot open \"" + File.string() + "\"");
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
    }
    // Reaching the end also stops getline, so only the bad state counts as a read error.
    if (in.bad()) throw platform::FileError("cannot read \"" + File.string() + "\"");
    Lines = std::move(lines);
    return true;
}

bool TAtlas::LoadCounties(const std::filesystem::path& File)
{
    std::vector<std::string> stored, plain;
    const bool found = ReadDataLines(File, stored, plain);
    std::vector<std::unique_ptr<TCounty>> counties;
    for (const std::string& line : plain) {
        // A line starting with "@" opens a county whose name stands between the first two colons:
        // "@12:Kent:5" gives "Kent", and "@12:Kent" does too. Without a colon the county is still
        // added, with no name set.
        if (line[0] == '@') {
            auto county = std::make_unique<TCounty>();
            const auto first = line.find(':');
            if (first != std::string::npos) {
                const auto second = line.find(':', first + 1);
                county->Name = line.substr(first + 1, second == std::string::npos ? std::string::npos
                                                                                  : second - first - 1);
            }
            counties.push_back(std::move(county));
            continue;
        }
        // Places belong to the county opened last, so lines before the first county are dropped.
        if (counties.empty()) continue;
        auto place = std::make_unique<TPlace>();
        place->Line = line;
        place->ParseLine();
        counties.back()->Places.push_back(std::move(place));
    }
    // The regions refer to the old counties: they go with them.
    if (!Regions.empty()) Regions.clear();
    // Also done when the file was absent, which leaves the atlas without counties and returns
    // false.
    Counties = std::move(counties);
    return found;
}

bool TAtlas::LoadZoneTables(const std::filesystem::path& File)
{
    std::vector<std::string> stored, plain;
    const bool found = ReadDataLines(File, stored, plain);
    std::vector<std::unique_ptr<TOrvuDoubleAndDoubleList>> tables;
    for (const std::string& line : plain) {
        // The fields split once: a table's line holds all its changes.
        const std::vector<std::string_view> fields = TextWords(line, kFieldDelims);
        std::int32_t number = 0;
        // Numbers below 1 are refused, which keeps 0 free for places without a table.
        if (fields.empty() || !ReadInt(std::string(fields[0]), number) || number < 1) continue;
        auto table = std::make_unique<TOrvuDoubleAndDoubleList>();
        table->Tag = number;
        for (std::size_t f = 1; f < fields.size(); ++f) {
            double moment = 0, zone = 0;
            std::int32_t kind = 0;
            // A field that can't be parsed is left out and the rest of the table is kept.
            if (ParseChange(std::string(fields[f]), moment, zone, kind)) table->Add(moment, zone, kind);
        }
        tables.push_back(std::move(table));
    }
    // Lookup i belongs to table i. Both lists are complete before either is installed, and they
    // have to be replaced together.
    std::vector<TPeriodLookup> lookups;
    lookups.reserve(tables.size());
    for (const auto& table : tables)
        lookups.emplace_back(ChangeMoments(*table), PeriodChoice::Earliest);
    ZoneTables = std::move(tables);
    zoneLookups_ = std::move(lookups);
    // Holds the data lines as stored in the file, still scrambled. Lines that gave no table are
    // included, so its indexes need not match those of ZoneTables.
    ZoneLines = std::move(stored);
    return found;
}

bool TAtlas::LoadRegions(const std::filesystem::path& File)
{
    std::vector<std::string> stored, plain;
    const bool found = ReadDataLines(File, stored, plain);
    std::vector<std::unique_ptr<TRegion>> regions;
    for (const std::string& line : plain) {
        if (line.find('[') != std::string::npos) {
            auto region = std::make_unique<TRegion>();
            region->Name = RemoveCharsAnsi(line, kRegionMarks);
            regions.push_back(std::move(region));
            continue;
        }
        if (regions.empty()) continue;
        const std::string member = ExtractWordLong(1, line, kFieldDelims);
        // Names must match exactly and the first county of that name is taken; a name without a
        // county is skipped. The pointers stay valid only while Counties is unchanged.
        for (const auto& county : Counties)
            if (county->Name == member) {
                regions.back()->Counties.push_back(county.get());
                break;
            }
    }
    Regions = std::move(regions);
    return found;
}

void TAtlas::LoadFromFolder(const std::filesystem::path& Folder)
{
    // Counties go first because loading them clears the regions, and the regions look up their
    // members among them. The results are ignored, so an absent file just leaves its part empty.
    LoadCounties(InFolder(Folder, AtlasTownsFileName));
    LoadZoneTables(InFolder(Folder, AtlasZonesFileName));
    LoadRegions(InFolder(Folder, AtlasRegionsFileName));
}

const TOrvuDoubleAndDoubleList* TAtlas::FindZoneTable(std::int32_t Number) const
{
    // With duplicate numbers the first table wins, as in ZoneAt. The atlas keeps ownership, and
    // loading the zone tables again ends the pointer's life.
    for (const auto& table : ZoneTables)
        if (table->Tag == Number) return table.get();
    return nullptr;
}

// Fifteen degrees make one hour, so -74 gives about -4.933 hours, 4 h 56 min behind Greenwich. An
// empty longitude is passed on as empty, since dividing it would yield an ordinary-looking number.
double LocalMeanZone(double Longitude)
{
    // Seconds that round to 60 are carried (74 W is 4 h 56 min, not 4 h 55 min 60 s).
    return IsEmptyValue(Longitude) ? EmptyValue : DecimalToDmsRounded(Longitude / 15.0);
}

void TAtlas::ZoneAt(std::int32_t TableNumber, double Longitude, double T, double& Zone,
                    std::int32_t& Kind) const
{
    // Set first as the answer for every early return: an unknown table, an empty one, or a moment
    // before any change.
    Zone = LocalMeanZone(Longitude);
    Kind = ZoneLocalMean;
    const auto at = std::find_if(ZoneTables.begin(), ZoneTables.end(),
                                 [&](const auto& table) { return table->Tag == TableNumber; });
    if (at == ZoneTables.end() || (*at)->Count() == 0) return;
    const TOrvuDoubleAndDoubleList* table = at->get();
    // The change i with X[i] <= T < X[i + 1] first in the table, else the last one once it is not
    // after T.
    const auto i = static_cast<std::size_t>(at - ZoneTables.begin());
    // The stored lookup is used only if its size equals the table's; otherwise one is built for
    // this call. Only the size is compared, so editing a moment in place calls for rebuilding the
    // lookup.
    const TPeriodLookup* lookup =
        i < zoneLookups_.size() && zoneLookups_[i].Size() == static_cast<std::size_t>(table->Count())
            ? &zoneLookups_[i]
            : nullptr;
    const int found =
        lookup ? lookup->At(T) : TPeriodLookup(ChangeMoments(*table), PeriodChoice::Earliest).At(T);
    if (found < 0) return;
    // With changes at -0.2, 0.1 and 0.5, T = 0.3 selects the second one, index 1.
    const TDoubleAndDouble& change = table->GetItem(found);
    Kind = change.Tag;
    // A change to local mean time keeps the longitude's zone.
    if (change.Tag != ZoneLocalMean) Zone = change.Y;
}

bool TDD_Towns::AtlasAvailable()
{
    // Only checks that both index files exist, without reading them. A FileError while resolving a
    // name counts as not available.
    try {
        return platform::ResolveInProgramFolder(TownIndexFileName).exists &&
               platform::ResolveInProgramFolder(TownDataIndexFileName).exists;
    } catch (const platform::FileError&) {
        return false;
    }
}

} // namespace qv
