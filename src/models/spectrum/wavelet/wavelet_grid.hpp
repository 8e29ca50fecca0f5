#pragma once
// The wavelet diagram's grid: the Morlet wavelet amplitude and phase of the target at every column
// (one per target value) and every row of a logarithmic period grid from PeriodMin (row 0) to
// PeriodMax, the ridges of the two pictures, the visible window and the colours of the shown values.
//
// Rows are independent: the calculation runs them in batches over RunParts, each row written into its
// own row of the grids, so the grid is the same for any number of parts. Between batches the caller's
// hooks let window messages run and are asked for a break; a break keeps the rows done so far (the
// others hold the empty value) and leaves the ridges and Calculated as they were. Both grids are
// allocated only when they fit in the available memory; otherwise the calculation is refused and the
// previous picture stays.
#include "core/base/empty_value.hpp"
#include "core/lists/double_list.hpp"
#include "core/lists/pair_lists.hpp"
#include "core/lists/spectrum.hpp"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace qv {

inline constexpr int WaveletTargetTime = 0, WaveletTargetBars = 1;
// The three colour scales of ComboBox2.
inline constexpr int WaveletBlueRedYellow = 0, WaveletGreenRedYellow = 1, WaveletWhiteBlack = 2;
// The slider "Emphasize short term cycles".
inline constexpr int WaveletEmphasisMin = 0, WaveletEmphasisMax = 300, WaveletEmphasisDefault = 180;
// The tool-bar steps.
enum class WaveletStep { Wider, Narrower, Later, Earlier };

// The hooks of a calculation: Pump lets window messages run, Percent moves the gauge, Break asks
// whether "Break" was pressed.
struct WaveletProgress
{
    std::function<void()> Pump;
    std::function<void(int)> Percent;
    std::function<bool()> Break;
};

enum class WaveletResult { Done, Broken, OutOfMemory, NoRange };

class TWaveletGrid
{
public:
    // --- inputs (set by the analyzer's hand-over) ---
    TOrvuSpectrum TargetData;
    double TimeFrom = 0, TimeTo = 0;     // time coordinate of the first and the last column
    double PeriodMin = 0, PeriodMax = 0; // time units (time target) or bars
    int TargetKind = WaveletTargetTime;
    double BarPeriod = 0; // the price series' bar interval (time units)
    int RowCount = 100;   // "Quality"
    int Parts = 0;        // parts of the calculation (0: every hardware thread)

    // --- results ---
    TOrvuDoubleList RowPeriods;
    TOrvuDoubleAndDoubleList AmplitudeRidges, PhaseRidges; // X time coordinate, Y period
    TOrvuDoubleList PhaseMaxCounts;
    bool Calculated = false;

    // --- the view ---
    double ViewTimeFrom = 0, ViewTimeTo = 0, ViewPeriodMin = 0, ViewPeriodMax = 0;
    int ViewFirstColumn = 0, ViewLastColumn = 0, ViewFirstRow = 0, ViewLastRow = 0;

    int Columns() const { return TargetData.Count(); }
    int Rows() const { return rows_; } // the rows of the allocated grids
    // PeriodMin (PeriodMax / PeriodMin)^(r / (RowCount - 1)).
    double RowPeriod(double r) const;
    // The time coordinate of (fractional) column x: linear from TimeFrom to TimeTo.
    double ColumnTime(double x) const;
    // The amplitude or phase of cell (c, r); 1e10 outside the grids or where undefined.
    double Amplitude(int c, int r) const { return Cell(amplitude_, c, r); }
    double Phase(int c, int r) const { return Cell(phase_, c, r); }
    // The grids themselves for the painter's passes: cell (c, r) at c Stride() + r, for c below
    // Columns() and r below Rows() of the last allocation.
    const double* GridData(bool PhaseGrid) const
    {
        const std::vector<double>& g = PhaseGrid ? phase_ : amplitude_;
        return g.empty() ? nullptr : g.data();
    }
    int AllocatedColumns() const { return columns_; }
    std::size_t Stride() const { return static_cast<std::size_t>(rows_ + 3); }

    // The calculation of "Calculate": RowCount rows of the Morlet layer of TargetData. The memory
    // hook gives the bytes available (default: the machine's); -1 means unknown (no limit).
    WaveletResult Calculate(const WaveletProgress& Progress = {});
    static std::function<long long()>& AvailableMemory();
    // The bytes both grids need for Columns x Rows.
    static long long GridBytes(int Columns, int Rows);
    // The two ridge lists and the phase maxima counts from the grids (nothing with fewer than three
    // rows or columns). An amplitude ridge point's Y is the period of its refined row, on the same
    // logarithmic grid as the cells; a phase ridge point's Y the period of its row.
    void BuildRidges();
    // The phase maxima export: one line per inner column (1 .. Columns() - 2), the text DateOf gives
    // for the column's time coordinate, four blanks and the column's count ("%5.2f"). Empty before a
    // calculation.
    std::vector<std::string> PhaseMaximaLines(const std::function<std::string(double)>& DateOf) const;

    // The view: the full grid; the full time range only; a tool-bar step; a zoom to columns and rows
    // (ignored when fewer than 5 apart), true when it applied.
    void FullView();
    void FullTimeRange();
    bool Step(WaveletStep Button);
    bool ZoomTo(int Column1, int Column2, int Row1, int Row2);

    // The shown value of a cell: the value over RowPeriod(r)^(0.005 Emphasis); 1e10 stays.
    double ShownValue(double Value, int r, double Emphasis) const;
    // The emphasis of slider position Position: maximum + minimum - position.
    static double EmphasisOf(int Position) { return WaveletEmphasisMax + WaveletEmphasisMin - Position; }
    // The colour (0x00BBGGRR) of V on a scale between Lo and Hi.
    static std::uint32_t ScaleColour(int Scale, double V, double Lo, double Hi);

    // The period under the mouse of a plot from Top to Bottom: logarithmic from ViewPeriodMin at the
    // bottom to ViewPeriodMax at the top.
    double PeriodAtY(int Y, int Top, int Bottom) const;
    // The read-out's period text: the duration in days (time target) or "%7.1f" + " bars " + the
    // duration of the period in bar steps; at most 50 characters. Short: the ruler's text (at most
    // 20 characters, no duration for bars).
    std::string PeriodText(double Period, bool Short) const;

private:
    double Cell(const std::vector<double>& Grid, int c, int r) const;
    std::vector<double> amplitude_, phase_; // [c (rows + 3) + r]
    int columns_ = 0, rows_ = 0;
};

} // namespace qv
