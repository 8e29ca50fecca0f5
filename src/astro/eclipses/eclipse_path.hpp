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

// The greatest phase of a solar eclipse, from the shadow's geometry with the Earth a sphere: the
// moment at which the shadow's axis (the line from the Sun's centre through the Moon's) passes nearest
// the Earth's centre, and the place nearest the axis then: where the axis meets the Earth, else the
// point of the Earth's limb beneath it. The discs are seen from that place.
struct SolarEclipseMaximum
{
    bool Ok = false;
    double T = 0;
    double Gamma = 0;             // the axis's least distance from the Earth's centre, in Earth radii
    double Separation = 0;        // degrees between the discs' centres
    double SunSD = 0, MoonSD = 0; // degrees
    bool AnnularAtAnEnd = false;  // central, and the Moon the smaller disc where its path begins or ends
};

// The greatest phase of a lunar eclipse, from the geocentric shadow: the moment at which the Moon
// passes nearest the shadow's axis (the point opposite the Sun), and the shadow's radii at the Moon's
// distance with the Earth's radius enlarged by Danjon's 1/85 (penumbra 1.01 pi + pi_Sun + s_Sun, umbra
// 1.01 pi + pi_Sun - s_Sun, pi the parallaxes and s the semi-diameters). The penumbral magnitude, the
// share of the Moon's diameter inside the penumbra, is above 0 when the Moon enters it.
struct LunarEclipseMaximum
{
    bool Ok = false;
    double T = 0;
    double AxisDistance = 0; // degrees from the Moon's centre to the axis
    double PenumbraRadius = 0, UmbraRadius = 0, MoonSD = 0;
    double PenumbralMagnitude = 0;
};

// Both searched in the window of TEclipsePath around Moment (golden sections on the moment until it no
// longer changes), the positions of a copy of Template computed at each moment tried.
SolarEclipseMaximum GreatestSolarEclipse(const TChartRecord& Template, double Moment,
                                         const ChartComputeOptions& Options);
LunarEclipseMaximum GreatestLunarEclipse(const TChartRecord& Template, double Moment,
                                         const ChartComputeOptions& Options);

class TEclipsePath
{
public:
    // Moment T, the grid step in degrees, n half steps (1..30), the occulted body (0 for eclipses),
    // the kind (1 lunar, else solar or occultation); the positions under the options (parallax off).
    TEclipsePath(double Moment, double Step, int HalfSteps, int Body, int Kind,
                 const ChartComputeOptions& Options = ProgramChartComputeOptions());

    // Fills the grids, the maximum coverage, the minimum distance and the kind text. Progress hears
    // percents. False when the break flag ended it (the grids hold what was computed). A solar eclipse
    // takes its kind from its greatest phase (SolarMaximum), whose coverage the maximum coverage also
    // reaches, as the grid's cells and moments rarely meet it; a lunar candidate finds its greatest
    // phase in the geocentric shadow (LunarMaximum).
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
    SolarEclipseMaximum SolarMaximum;
    LunarEclipseMaximum LunarMaximum;

private:
    ChartComputeOptions options_;
};

// The coverage of the Sun by the Moon at distance d (degrees) in 1/250ths, with R the Sun's
// semi-diameter: the lens of two discs of radius R at distance d, twice over the disc.
int SolarCoverage(double SunSD, double D);
// The kind of a solar eclipse at its greatest phase: "Total" when the Moon's disc covers the Sun's,
// "Hybrid" when it does so and is the smaller disc at an end of the path, "Annual" when the Moon's
// disc lies inside the Sun's, else "Partial".
std::string SolarKindText(const SolarEclipseMaximum& Maximum);

} // namespace qv
