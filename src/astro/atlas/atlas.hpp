#pragma once
// The atlas of places: towns with their coordinates, grouped into countries or states and into regions,
// and the tables of time-zone changes that give the zone in force at a town at a date.
//
// Three single-byte text files of the program folder hold it. The first line of each is a header and
// is skipped; every other line is scrambled (UnscrambleText) and is read unscrambled; empty lines are
// ignored. The layouts of the unscrambled lines:
//
// "atlas_2.dat", countries or states and their towns:
//   "@<anything>:<name>:..." starts a country or state named by the text between the first and the
//   second ":"; the first data line is such a line (towns before it are dropped).
//   "<town>@<latitude>@<longitude>@<table>" a town of the current country or state: the name as
//   shown, the latitude in whole seconds of arc (north positive), the longitude in whole seconds of
//   arc (west positive) and the number of its zone table.
// "atlas_1.dat", regions:
//   a line containing "[" starts a region named by the line without its blanks, "[" and "]";
//   any other line names a member: its first "@" field equal (with case) to a loaded country or state.
// "atlas_3.dat", zone tables, one a line:
//   "<table>@<change>@<change>..." where a change is "<month>.<day>.<year> <minutes> <kind>": the
//   local date of the change, the standard offset in minutes (west positive) and the zone kind. The
//   change takes effect on that date at 02:00.
//
// Zone values are hours in H.MMSS form, east positive; coordinates in memory are decimal degrees,
// north and east positive.
#include "core/base/empty_value.hpp"
#include "core/lists/pair_lists.hpp"
#include "core/time/period_lookup.hpp"

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

inline constexpr const char* AtlasRegionsFileName = "atlas_1.dat";
inline constexpr const char* AtlasTownsFileName = "atlas_2.dat";
inline constexpr const char* AtlasZonesFileName = "atlas_3.dat";

// Zone kinds of a change.
enum ZoneKind : std::int32_t {
    ZoneStandard = 0,
    ZoneDaylight = 1,       // one hour added
    ZoneWarTime = 2,        // one hour added
    ZoneDoubleDaylight = 3, // two hours added
    ZoneLocalMean = 4,      // the local mean time of the town's longitude
};
inline constexpr int ZoneKindCount = 5;

// The kind's text in the place view ("  Standard") and in the zone history ("  St"); empty for a
// number that is no kind.
const char* ZoneKindText(int Kind);
const char* ZoneKindShortText(int Kind);

class TCounty;

// One town.
class TPlace
{
public:
    std::string Line;              // the whole unscrambled line
    double Latitude = EmptyValue;  // decimal degrees, north positive; empty when the field is no number
    double Longitude = EmptyValue; // decimal degrees, east positive; empty when the field is no number
    std::int32_t ZoneTable = 0;    // 0 (no table) when the field is no number
    TCounty* County = nullptr;     // set by a town search

    // Field 1 of the line: the name as shown.
    std::string Name() const;
    // Reads the coordinates and the table number from Line.
    void ParseLine();
};

// A country or state and its towns in file order.
class TCounty
{
public:
    std::string Name;
    std::vector<std::unique_ptr<TPlace>> Places;
};

// A group of countries or states (the atlas owns them).
class TRegion
{
public:
    std::string Name;
    std::vector<TCounty*> Counties;
};

class TAtlas
{
public:
    std::vector<std::unique_ptr<TCounty>> Counties;
    // One list per table: its Tag is the table number; each item a change: X the moment (Julian
    // centuries), Y the zone (H.MMSS; empty for the local mean time of kind 4), Tag the kind.
    std::vector<std::unique_ptr<TOrvuDoubleAndDoubleList>> ZoneTables;
    // The data lines of the zone file as stored (scrambled), for the zone-history view.
    std::vector<std::string> ZoneLines;
    std::vector<std::unique_ptr<TRegion>> Regions;

    // Each reads one file into its part of the atlas, replacing what the part held; a missing file
    // leaves the part empty and gives false. A file that exists but cannot be read throws
    // platform::FileError and leaves the part as it was. Lines that do not read are skipped: a town
    // with a field that is no number keeps that field empty, a table line whose number is no
    // positive integer is kept in ZoneLines only, a change whose date, minutes or kind does not read
    // is left out of its table.
    bool LoadCounties(const std::filesystem::path& File);
    bool LoadZoneTables(const std::filesystem::path& File);
    // Needs the counties loaded first.
    bool LoadRegions(const std::filesystem::path& File);
    // The three files of the folder (names matched without regard to case): counties, zone tables,
    // regions.
    void LoadFromFolder(const std::filesystem::path& Folder);

    // The table with that number, or nullptr.
    const TOrvuDoubleAndDoubleList* FindZoneTable(std::int32_t Number) const;

    // The zone in force at T for a town at Longitude (decimal degrees, east positive) whose table is
    // TableNumber: the change i with X[i] <= T < X[i + 1], else the last change when it is not after
    // T; the local mean time of the longitude (kind 4) without a table, before the first change and
    // for a change of kind 4. An empty longitude gives an empty local mean time.
    // The change is found by halves (see period_lookup.hpp) through the lookups the loading made;
    // tables changed since are looked up afresh.
    void ZoneAt(std::int32_t TableNumber, double Longitude, double T, double& Zone, std::int32_t& Kind) const;

private:
    // The lookup of the changes in force, one per table of ZoneTables as loaded.
    std::vector<TPeriodLookup> zoneLookups_;
};

// The local mean time of a longitude (decimal degrees, east positive) in H.MMSS hours; empty for an
// empty longitude.
double LocalMeanZone(double Longitude);

// The lines of a single-byte text file: split at LF, a CR before it removed. False when the file does
// not exist; throws platform::FileError when it cannot be read.
bool ReadFileLines(const std::filesystem::path& File, std::vector<std::string>& Lines);

// The town-index marker files; the atlas counts as available when both exist in the program folder.
inline constexpr const char* TownIndexFileName = "TOWNS.NDX";
inline constexpr const char* TownDataIndexFileName = "TOWNS.ND";

class TDD_Towns
{
public:
    // True when "TOWNS.NDX" and "TOWNS.ND" both exist in the program folder.
    static bool AtlasAvailable();
};

} // namespace qv
