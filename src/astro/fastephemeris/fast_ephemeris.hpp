#pragma once
// The fast ephemeris: the places of slots 0..14 and the lunar node stored every 12 hours in files,
// so that a chart at any moment inside the stored years is three look-ups and a few parabolas
// instead of the planetary theories. Event series over price bars use it when the option
// QV_Use_Fast_Ephemeris is on; when FastChartAt cannot serve a moment the caller computes the chart
// in full. With the 12-hour step the interpolated longitudes lie within FastEphemerisMoonAccuracy of
// the full chart's for the Moon and FastEphemerisBodyAccuracy for the other bodies.
#include "astro/chart/chart_options.hpp"
#include "astro/fastephemeris/fast_ephemeris_files.hpp"
#include "core/chart/positions48.hpp"
#include "core/notify/work_monitor.hpp"
#include "core/settings/settings_records.hpp"
#include "core/settings/trader_settings.hpp"

#include <array>
#include <cstdint>
#include <filesystem>
#include <vector>

namespace qv {

// The program-wide settings: the use flag (QV_Use_Fast_Ephemeris of core/settings/trader_settings.hpp,
// key "QV_Use_Fast_Ephemeris" of section "OPTIONS") and the build's years and step (the program's
// FastEphemerisSettings record).
inline FastEphemerisSettings& FastEphemerisOptions()
{
    return TheProgramSettings().FastEphemeris;
}
inline constexpr std::int32_t FastEphemerisYearMin = 1000;
inline constexpr std::int32_t FastEphemerisYearMax = 3000;
inline constexpr double FastEphemerisMoonAccuracy = 6.0 / 3600; // degrees
inline constexpr double FastEphemerisBodyAccuracy = 1.5 / 3600;

// The fixed place of the stored records (geocentric places do not depend on it; the name is the
// one the records have always been made with).
inline constexpr double FastEphemerisPlaceLatitude = 40.4251;   // D.MMSS
inline constexpr double FastEphemerisPlaceLongitude = -74.0023; // D.MMSS
inline constexpr const char* FastEphemerisPlaceName = "Moscow";

// The stored record of moment T: a chart with slots 0..14 and 30 at the fixed place, computed from T
// with Parallax off and Aberration as given, the other options as Options give them.
TFastEphemRecord MakeFastEphemRecord(double T, bool Aberration, const ChartComputeOptions& Options);

// The number of records of a build, N = Trunc((EndT - StartT) / step) + 1 (58,441 for the defaults:
// a span of whole steps counts every step, though its division may come out a hair below);
// 0 when the years are not FirstYear < LastYear within 1000..3000, the step is not positive, or N
// would be below 4 (a fast chart needs four records) or beyond what the header holds.
std::int32_t FastEphemerisRecordCount(int FirstYear, int LastYear, double StepHours);

// Writes BaseName + ".ep2", ".ep1" (without aberration) and ".ep1a" (with it) for the years
// FirstYear..LastYear (1 January 0 h UT each) in steps of StepHours: N = Trunc((EndT - StartT) /
// step) + 1 records per file, their charts computed in parts (core/parallel). The monitor (on the
// calling thread) gets the share done and the progress text ("37%  done (21623 charts)") every 100
// records, and is asked after every record whether to break the build. The files are written
// atomically, all three only at the end: a broken or failed build leaves the old files as they were.
// False when broken or when FastEphemerisRecordCount gives 0; a file that cannot be written throws
// platform::FileError.
bool BuildFastEphemeris(const std::filesystem::path& BaseName, int FirstYear, int LastYear, double StepHours,
                        const ChartComputeOptions& Options, const WorkMonitor& Monitor);

// The bodies 0..14 a fast chart fills. Those a full chart with the same flag words leaves empty
// (neither flagged nor named by the picture formula nor needed by a flagged lot or the node's
// barycentre) stay empty in the fast chart too.
using FastChartBodies = std::array<bool, FastEphemBodyCount>;
inline constexpr FastChartBodies AllFastChartBodies = {true, true, true, true, true, true, true, true,
                                                       true, true, true, true, true, true, true};
FastChartBodies FastChartBodiesOf(const ChartFlagWords& BodyOn, const ChartComputeOptions& Options);

struct FastChartSeeds;

class TCompactEphem
{
public:
    // Nothing loaded: StartT -10000, LoadedVariant -1.
    long double StartT = -10000;
    long double EndT = 0;
    std::int32_t Count = 0;
    std::int32_t LoadedVariant = -1; // 0 the ".ep1" file, 1 the ".ep1a" file
    bool Loaded() const { return LoadedVariant >= 0; }

    // Loads the variant's records (nothing happens when it is the loaded one). Both files must
    // exist; the header must give a finite range (EndT > StartT) and a count whose records fill the
    // record file exactly, and the first and last record must belong to StartT and EndT. Otherwise
    // the object is left empty. Sizes are checked before anything is read. True when loaded.
    bool LoadFiles(const std::filesystem::path& BaseName, int Variant);
    // Empties the object.
    void Reset();

    // Loads the program's files of the variant for the program-wide Aberration option; when nothing
    // could be loaded, rebuilds them (RebuildFastEphemeris); the new files are loaded by the next
    // Prepare.
    void Prepare();
    // Prepare for a pass over bars with the variant of its options (0 without aberration, 1 with
    // it): the variant loaded unless it is the loaded one; when nothing could be loaded, the files
    // are rebuilt (RebuildFastEphemeris, its progress window) and loaded at once. True when loaded.
    bool PrepareForPass(int Variant);

    // Fills Chart for moment T (place in decimal degrees, east and north positive) from the three
    // records around T. False when nothing is loaded or T lies outside the stored range (the first
    // record and the last two steps cannot be the middle one): the caller computes the chart in
    // full. With Parallax the bodies 0..8 are topocentric; with Full also the cusps, East Point,
    // Vertex, the lots and the mundane positions (houses, lots and picture under Options).
    bool FastChartAt(bool Full, bool Parallax, double Longitude, double Latitude, double T,
                     TCompactChart& Chart, const ChartComputeOptions& Options) const;
    // The same for the given bodies only (the others empty).
    bool FastChartAt(bool Full, bool Parallax, double Longitude, double Latitude, double T,
                     TCompactChart& Chart, const ChartComputeOptions& Options,
                     const FastChartBodies& Bodies) const;
    // The same with the seeds of the house searches (fast_houses.hpp) carried from the charts before
    // at the same place: each search starts near its root there. The values are those of a chart
    // without seeds within the searches' tolerance (about 1e-11 degree), and depend on the charts the
    // seeds came from only within it; a pass that must give the same bytes however it is split starts
    // its seeds afresh at fixed moments.
    bool FastChartAt(bool Full, bool Parallax, double Longitude, double Latitude, double T,
                     TCompactChart& Chart, const ChartComputeOptions& Options, const FastChartBodies& Bodies,
                     FastChartSeeds* Seeds) const;
    bool FastChartAt(bool Full, bool Parallax, double Longitude, double Latitude, double T,
                     TCompactChart& Chart) const; // the program-wide options

    // Record k as stored.
    TFastEphemRecord Record(int k) const;

private:
    std::vector<TFastEphemRecord> records_; // the Count records, decoded
};

// The program's object (made on first use, lives to the end of the run).
TCompactEphem& GlobalCompactEphem();

// BuildFastEphemeris with the program's base name, years, step and options, as modal work: the main
// window disabled, the window "Fast Ephemeris" ("Wait while the program calculates fast ephemeris",
// "It performs these calculations only once", the progress text, "Break"), then "The fast ephemeris
// has been created!". The program's object is emptied after a successful build, so that the next
// Prepare loads the new files. True when the files were written.
bool RebuildFastEphemeris();

} // namespace qv
