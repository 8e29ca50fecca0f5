#pragma once
// One record of the metrics file: the angle of a body pair (or of one body) in one coordinate kind,
// unwrapped into a continuous value on a fixed time grid, with the statistics of its planetary clock;
// the two time grids, the record's packed layout and the order of the records in the file.
//
// Angle[0] is 0 and belongs to no moment; Angle[k] (k >= 1) belongs to the grid moment
// Start + (k - 1) Step and lies within 180 degrees of Angle[k - 1]. Angles a build did not reach
// (a short grid) and angles of a body without a value are the empty value 1e10.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace qv {

inline constexpr int MetricBodyCount = 10; // 0 Sun, 1 Moon, 2 Mercury .. 9 Pluto
inline constexpr int MetricKindCount = 3;  // 0 geocentric longitude, 1 heliocentric longitude, 2 phase
inline constexpr int MetricAngleCount = 108000;
// Packed layout: Body1, Body2, Kind (int32), Reversal (byte), PeriodDays, AvDeviation, MaxDeviation,
// AvStep (double), then the angles (double); little-endian, no alignment.
inline constexpr std::size_t MetricHeaderSize = 45;
inline constexpr std::size_t MetricRecordSize = MetricHeaderSize + 8 * MetricAngleCount; // 864,045
// The grid indices j = Trunc((T - Start) / Step) at which a record gives a value.
inline constexpr std::int64_t MetricFirstIndex = 2;
inline constexpr std::int64_t MetricLastIndex = MetricAngleCount - 3; // 107,997

inline constexpr std::int64_t NoGridIndex = INT64_MIN;

// A time grid: moments in Julian centuries since 1900.0, held in extended precision.
struct TMetricsGrid
{
    long double Start = 0;
    long double Step = 0;

    // The moment of Angle[k], k >= 1.
    long double MomentOf(std::int64_t k) const { return Start + static_cast<long double>(k - 1) * Step; }
    // Trunc((T - Start) / Step) (a moment within 1e-9 step before a grid moment counts as on it);
    // NoGridIndex for the empty value, a value that is not finite or a
    // moment so far off that no record reaches it.
    std::int64_t IndexOf(double T) const;
};

// Default grid: from 1883-12-31 12:00 UT in steps of half a day (108,000 steps reach late 2031).
inline constexpr TMetricsGrid DefaultMetricsGrid{-0.16L, 1.3689253935e-5L};
// Local grid: from 1999-01-01 06:00 UT in steps of 80 minutes (to mid 2015).
inline constexpr TMetricsGrid LocalMetricsGrid{0.99L, 1.521028215e-6L};
// Whether mode 1 (local metrics files) is served at all.
inline constexpr bool LocalMetricsEnabled = true;

// The grid of a mode: the local grid for mode 1 while local metrics are enabled, else the default.
TMetricsGrid MetricsGridOf(int Mode);

struct TPlanetaryMetric
{
    std::int32_t Body1 = 0;    // the smaller body index
    std::int32_t Body2 = 0;    // the larger; equal indices mean the single body
    std::int32_t Kind = 0;     // 0 geocentric longitude, 1 heliocentric longitude, 2 phase
    std::uint8_t Reversal = 0; // 1: the angle changes direction within the evaluated stretch
    double PeriodDays = 0;     // synodic period of the pair in this kind
    double AvDeviation = 0;    // mean |UT - PT|, days
    double MaxDeviation = 0;   // largest |UT - PT|, days
    double AvStep = 0;         // mean |angle change| per grid step, degrees
    std::vector<double> Angle = std::vector<double>(MetricAngleCount, 0.0);
};

struct MetricKey
{
    int Body1 = 0;
    int Body2 = 0;
    int Kind = 0;
};

// The 104 records of the metrics file in their order: kind 0, every pair with Body1 <= 6 and Body2
// from Body1 to 9, then (7,7), (8,8), (9,9) (52 records); kind 1, the same without the Moon paired
// with another body (43); kind 2, the single bodies (1,1) to (9,9) (9).
const std::vector<MetricKey>& MetricsFileOrder();

// MetricRecordSize bytes. A record whose Angle does not hold MetricAngleCount values is written
// with the missing angles empty (and extra ones left out).
void EncodePlanetaryMetric(const TPlanetaryMetric& Metric, std::uint8_t* Out);
// Reads MetricRecordSize bytes. False, with Metric unspecified, when the record cannot be one of a
// metrics file: a body outside 0..9, a kind outside 0..2, or a field or angle that is not a finite
// number.
bool DecodePlanetaryMetric(const std::uint8_t* In, TPlanetaryMetric& Metric);

// Fills PeriodDays, AvDeviation, MaxDeviation, AvStep and Reversal from Angle[0..ComputedLength - 1]
// (the angles a build computed): the period is the pair's synodic period in the kind; the sample is
// Angle[0..n] with n = min(ComputedLength - 1, 107,998, Round(5 periods in days)); the deviations
// are those of the sample from its least-squares line, turned into days (x period / 360); the step
// is the mean absolute change between neighbours from Angle[1] on; Reversal is set when two
// neighbouring changes have opposite signs. A sample without two values gives zero statistics.
void ComputeMetricStatistics(TPlanetaryMetric& Metric, int ComputedLength);

// The angle of the record at T: the parabola through the three grid angles around T (T lies
// between the second and the third); 1e10 when T's index lies outside 2..107,997 or one of the
// three angles is empty.
double MetricAngleAt(const TPlanetaryMetric& Metric, const TMetricsGrid& Grid, double T);

// A stretch of moments over which the record's angle moves one way only: the moments First..Last
// (indices), MetricAngleAt at the first and the last of them, and the way (+1 never falling, -1
// never rising, 0 one value throughout).
struct TMetricAngleRun
{
    std::size_t First = 0, Last = 0;
    double AngleFirst = 0, AngleLast = 0;
    int Direction = 0;
};
// The grid cells of ascending moments: each cell's index and the position past its last moment.
struct TMetricCell
{
    std::int64_t Index = 0;
    std::size_t End = 0;
};
// Appends the cells of the ascending moments T[From..To) to Cells, in order.
void MetricGridCells(const TMetricsGrid& Grid, const double* T, std::size_t From, std::size_t To,
                     std::vector<TMetricCell>& Cells);
// Cuts the moments T[From..) of the cells Cells[0..CellCount) (as MetricGridCells gives them) into
// runs over which MetricAngleAt never falls or never rises, appended to Runs in order; moments
// without an angle belong to no run (the runs on either side of them are kept apart only when the
// angle turns). MinGap is the least positive distance of two neighbouring moments. Each cell's
// parabola is worked out once: where its slope over the moments of the cell is far from zero for the
// rounding of MetricAngleAt, they make one run without being evaluated; near a turn the moments are
// evaluated one by one. The angles of the runs are those MetricAngleAt gives.
void MetricAngleRuns(const TPlanetaryMetric& Metric, const TMetricsGrid& Grid, const double* T,
                     std::size_t From, const TMetricCell* Cells, std::size_t CellCount, double MinGap,
                     std::vector<TMetricAngleRun>& Runs);

} // namespace qv
