#pragma once
// Planetary time: time measured by the angle between two bodies (or by one body's own motion)
// instead of the clock. The metrics file holds, for every supported pair and coordinate kind, the
// angle on a fixed grid, unwrapped into a continuous value; TPlanetary_T loads it and answers the
// angle at a moment, the moment an angle is reached, equal steps, returns and the statistics of the
// planetary clock. Moments are Julian centuries since 1900.0 (universal time); angles are degrees.
//
// The object loads its file lazily, on the first query. The grid a query uses is the one its records
// were loaded for; it stays with them until another load succeeds (a build never changes it).
//
// A missing or damaged metrics file sends message 1407 (the main window offers to build the file)
// once for the run: while the file stays missing, later queries neither look for it again nor send
// the message again, so a series of thousands of queries offers the build once. A successful build
// or an explicit Initialize that finds the file ends that state.
#include "astro/chart/chart_options.hpp"
#include "astro/planetarytime/planetary_metric.hpp"
#include "core/lists/pair_lists.hpp"
#include "core/notify/work_monitor.hpp"

#include <array>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace qv {

// The window message that asks the main window to offer building the metrics file.
inline constexpr int MetricsFileMissingMessage = 1407;

// File name (no folder): mode 0 (or local metrics disabled) "Metrics_qv_v7.dat"; mode 1 the
// options' Parallax and Aberration as "0"/"1" joined by "_", with Parallax on also the place
// (Trunc(|Latitude| x 10,000) and "N"/"S", Trunc(|Longitude| x 10,000) and "E"/"W", then "_V1"),
// followed by "_v7.dat": "1_1_405000N_732500W_V1_v7.dat", "0_1_v7.dat". Latitude and longitude are
// D.MMSS, west negative.
std::string MetricsFileName(int Mode, double Longitude, double Latitude, const TChartOptions& Options);
std::string MetricsFileName(int Mode, double Longitude, double Latitude); // the program-wide options

class TPlanetary_T
{
public:
    // Metrics files are looked for and written in Folder (the program folder for the program's
    // object). Not loaded, no records.
    explicit TPlanetary_T(std::filesystem::path Folder);
    TPlanetary_T(const TPlanetary_T&) = delete;
    TPlanetary_T& operator=(const TPlanetary_T&) = delete;

    bool Loaded() const { return loaded_; }
    // The file the records came from (empty while nothing is loaded).
    const std::filesystem::path& FileName() const { return fileName_; }
    // The grid of the loaded records.
    const TMetricsGrid& Grid() const { return grid_; }
    int MetricCount() const { return static_cast<int>(metrics_.size()); }
    // Index of the record of the pair and kind in file order, -1 when there is none; symmetric in
    // the bodies.
    int MetricIndex(int Kind, int Body1, int Body2) const;
    const std::filesystem::path& Folder() const { return folder_; }

    // Loads Folder / MetricsFileName(Mode, Longitude, Latitude) (D.MMSS place) on the grid of the
    // mode, through the modal-work runner (main window disabled, progress picture). The records
    // replace the loaded ones only when the whole file is read and every record is sound; otherwise
    // what was loaded stays as it was and, the first time for the run, message 1407 is sent. True
    // when the file was loaded.
    bool Initialize(int Mode, double Longitude, double Latitude);
    // Frees every record: not loaded.
    void Clear();
    // Looks for metrics files in Folder from now on, as at the start of a run: nothing loaded and no
    // file found missing yet.
    void SetFolder(std::filesystem::path Folder);

    // Every query below except PairPeriod first loads the default file (Initialize(0, 0, 0)) when
    // nothing is loaded and the file was not found missing before.

    // The continuous angle at T: for tabulated bodies (0..9) the record's angle (Body2 minus Body1,
    // whatever the order of the arguments); bodies 10 (ascendant) and 11 (midheaven) are allowed in
    // kind 0 only and computed at the place (decimal degrees, east and north positive): value(Body1)
    // minus value(Body2), or the single value. Kind 1 has no pair with the Moon here, the single Moon
    // included. 1e10 for an empty T, no record, or a moment outside the grid.
    double PairAngle(int Body1, int Body2, double Longitude, double Latitude, double T, int Kind);
    // The moment nearest to T0 at which the angle equals Target; 1e10 when there is none. On a record
    // the grid is scanned both ways from T0 until two crossings are found; each crossing is placed
    // by inverse quadratic interpolation and one secant step over the mean time of an arc second of
    // motion. Unlike PairAngle this finds every record, the heliocentric Moon included. With body 10
    // or 11 a secant iteration of 25 rounds from T0.
    double TimeOfPairAngle(int Body1, int Body2, double Longitude, double Latitude, double T0, double Target,
                           int Kind);
    // PeriodDays of the record; 1 with body 10 or 11; 1e10 without a record. Does not load.
    double PairPeriod(int Body1, int Body2, int Kind) const;
    // The record of the pair and kind, or nullptr.
    const TPlanetaryMetric* GetMetric(int Body1, int Body2, int Kind);
    // The record whose angle PairAngle(Body, Body, ., ., T, Kind) is, MetricAngleAt(record, Grid(),
    // T); nullptr when that angle is not a record's (bodies 10 and 11, the Moon in kind 1, no record).
    const TPlanetaryMetric* OwnAngleRecord(int Body, int Kind);
    std::uint8_t HasReversal(int Body1, int Body2, int Kind);
    // "Av(UT-PT)=±" + AvDeviation + "  Max(UT-PT)=±" + MaxDeviation (durations) + "  Av Step=" +
    // AvStep (angle, style 1), at most 255 characters; empty without a record.
    std::string StatisticsText(int Body1, int Body2, int Kind);

    // The moments at which the angle has moved by each offset x from its value A0 at T (A0 is given
    // back): for each x the moment of A0 + x after T (searched again 5 degrees of mean motion later
    // when the nearest one lies before T), added as (moment, x); for x other than 0 also A0 - x,
    // added as (moment, -x). Result is cleared first.
    void StepMoments(int Body1, int Body2, double Longitude, double Latitude, double T, int Kind,
                     const std::vector<double>& Offsets, TOrvuDoubleAndDoubleList& Result, double& A0);
    // The moments of the levels A1 + n D through the angles A1 at T1 and A2 = A1 + D at T2 (T1 and
    // T2 in ascending order; D set only when they differ), within the window widened by half its
    // width on both sides; at most MaxCount moments past the two given ones.
    void EquidistantMoments(int Body1, int Body2, double Longitude, double Latitude, double T1, double T2,
                            double WindowFrom, double WindowTo, int MaxCount, int Kind,
                            TOrvuDoubleAndDoubleList& Result, double& A1, double& D);
    // The returns of the angle A at TRef (given back) and of A + 360 n for n = -Turns..Turns inside
    // the window; tabulated pairs only.
    void ReturnMoments(int Body1, int Body2, double TRef, double WindowFrom, double WindowTo, int Turns,
                       int Kind, TOrvuDoubleAndDoubleList& Result, double& A);

    // Computes the metrics file of the mode and place (D.MMSS) and writes it atomically into Folder.
    // Mode 0 (or local metrics disabled) computes with Parallax off and Aberration on, every other
    // option as Options gives it; mode 1 takes Options as they are (and names the file by
    // their Parallax and Aberration). The program-wide options are
    // never changed. GridLength steps of the mode's grid are computed (the program always uses
    // MetricAngleCount; a shorter grid leaves the later angles empty). The monitor gets the share of
    // the steps done, every 50 steps the date of the step as text, and may break the build: a broken
    // or failed build writes nothing and leaves the old file as it was. The loaded records are not
    // touched. True when the file was written; a file that cannot be written throws
    // platform::FileError (the old file stays).
    bool BuildMetricsFile(int Mode, double Longitude, double Latitude, const ChartComputeOptions& Options,
                          const WorkMonitor& Monitor, int GridLength = MetricAngleCount);

    // Loads the records of the program's metrics file once (a missing or damaged file is offered for
    // building once a run); true when they are loaded. Every query calls it; a computation whose
    // queries run side by side calls it first, on the windows' thread, so that they only read.
    bool EnsureLoaded();

private:
    const TPlanetaryMetric* Record(int Body1, int Body2, int Kind) const;
    double AngleOf(const TPlanetaryMetric& m, double T) const { return MetricAngleAt(m, grid_, T); }
    double RecordTimeOfAngle(const TPlanetaryMetric& m, double T0, double Target) const;
    double CrossingMoment(const TPlanetaryMetric& m, std::int64_t i, double Target) const;

    std::filesystem::path folder_;
    std::filesystem::path fileName_;
    bool loaded_ = false;
    // Names of the files found missing or damaged in this run (each offered for building once).
    std::set<std::string> missingFiles_;
    TMetricsGrid grid_ = DefaultMetricsGrid;
    std::array<std::array<std::array<std::int32_t, MetricBodyCount>, MetricBodyCount>, MetricKindCount>
        index_{};
    std::vector<std::unique_ptr<TPlanetaryMetric>> metrics_;
};

// The program's object: made on first use with the program folder, lives to the end of the run.
TPlanetary_T& GlobalPlanetaryTime();

} // namespace qv
