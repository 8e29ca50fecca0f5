#pragma once
// One eclipse or occultation over the whole Earth: a candidate moment is computed over a grid of
// geographic cells and a window of 2n + 1 moments around it (3.2 hours each way). A cell counts at a
// moment when the target body (the Sun for both eclipse kinds) is above the horizon there; the Moon
// is taken topocentric for the cell.
//
// Grids, indexed [longitude cell k][latitude cell m], cell k at longitude -180 + 360 k / (cells - 1)
// and m at latitude -90 + 180 m / (cells - 1): the maximum grid (the greatest coverage seen at each
// cell over the window), the central grid (the coverage at the candidate moment) and the time grid
// (the moment of the maximum grid's value; EmptyValue for none). Solar and occultation grids hold
// 1/250ths (250 = full cover), lunar grids percent.
//
// Speed without a change of result: the positions, the sidereal time and the obliquity are computed
// once a moment, only the Ascendant and the parallax a cell; a candidate whose geocentric separation
// stays at every moment beyond what any cell could reach (the discs' reach plus the Moon's horizontal
// parallax) skips its grid; the columns of a moment run in parts (RunParts).
#include "astro/chart/chart_options.hpp"
#include "core/chart/chart_record.hpp"

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace qv {

enum EclipseKind : int { SolarEclipse = 0, LunarEclipse = 1 };

inline constexpr int EclipseMaxHalfSteps = 30;
inline constexpr double EclipseWindowHours = 3.2;
inline constexpr double EclipseNoDistance = 10000;

class TEclipsePath
{
public:
    // Moment T, the grid step in degrees, n half steps (1..30), the occulted body (0 for eclipses),
    // the kind (1 lunar, else solar or occultation); the positions under the options (parallax off).
    TEclipsePath(double Moment, double Step, int HalfSteps, int Body, int Kind,
                 const ChartComputeOptions& Options = ProgramChartComputeOptions());

    // Fills the grids, the maximum coverage, the minimum distance and the kind text. Progress hears
    // percents. False when the break flag ended it (the grids hold what was computed).
    bool Compute(const std::function<void(int Percent)>& Progress = {});
    // "Solar Eclipse 98%  [Total]", "Lunar Eclipse 74%  ", "Moon covers Mars".
    std::string Caption() const;
    // The moment of greatest phase at the place; EmptyValue when none.
    double TimeAt(double Latitude, double Longitude) const;

    double CellLongitude(int k) const { return -180.0 + 360.0 * k / (LonCells - 1); }
    double CellLatitude(int m) const { return -90.0 + 180.0 * m / (LatCells - 1); }
    std::uint8_t MaxAt(int k, int m) const { return MaxGrid[Index(k, m)]; }
    std::uint8_t CentralAt(int k, int m) const { return CentralGrid[Index(k, m)]; }
    double TimeGridAt(int k, int m) const { return TimeGrid[Index(k, m)]; }
    std::size_t Index(int k, int m) const { return static_cast<std::size_t>(k) * (LatCells + 1) + m; }

    std::atomic<bool> BreakFlag{false};
    bool PreTest = true;  // skip the grid of a candidate no cell can see
    bool Parallel = true; // the columns of a moment in parts
    bool GridSkipped = false;

    int MaxCoverage = 0; // percent
    double Moment = 0;
    int Body = 0;
    double MinDistance = EclipseNoDistance;
    int LonCells = 0, LatCells = 0, HalfSteps = 0;
    int Kind = SolarEclipse;
    std::string KindText;
    double SunSD = 0, MoonSD = 0; // degrees, at the candidate moment
    std::vector<std::uint8_t> MaxGrid, CentralGrid;
    std::vector<double> TimeGrid;
    std::vector<TChartRecord> StepCharts; // moments -n .. n

private:
    ChartComputeOptions options_;
};

// The coverage of the Sun by the Moon at distance d (degrees) in 1/250ths, with R the Sun's
// semi-diameter: the lens of two discs of radius R at distance d, twice over the disc.
int SolarCoverage(double SunSD, double D);
// "Partial" below 95 %, else "Total" when the Sun is the smaller disc and "Annual" otherwise,
// "Hybrid" when the two differ by less than 0.8 %.
std::string SolarKindText(int MaxCoverage, double SunSD, double MoonSD);

} // namespace qv
