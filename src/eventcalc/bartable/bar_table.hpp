#pragma once
// The bar table of the astro series object: the positions of the selected bodies, the obliquity, the
// non-trading flag and on request the planetary hour and the lunar day of every bar from -100 to
// N + 102. Every evaluation over the bars reads it.
//
// One full chart per bar, unless the fast ephemeris may serve the moment (a fast bar searches its
// eclipses as the full chart does, the fast ephemeris holding none); eclipses are searched only
// in bars where the Sun and the Moon are within E = 17 degrees times the bar length (in days) of a
// conjunction, and lunar days only near the end of the lunar month or after 5/6 day. The eclipse
// results and the lunar day are carried from each bar to the next: the charts, the planetary hours
// and the lunar days are computed in parts side by side (each run of bars starting with a lunar-day
// search of its own), then one pass in order carries those values over the results, so that the
// table is the one a single sequential pass gives, whatever the number of parts.
#include "astro/bodyvalues/rise_set.hpp"
#include "astro/chart/chart_options.hpp"
#include "core/chart/chart_record.hpp"
#include "events/evaluation/bar_positions.hpp"

namespace qv {

class TFindDynamic;
class TCompactEphem;
struct WorkMonitor;

// What the computation reads from the program's settings, read once by the caller.
struct BarTableSettings
{
    bool UseFastEphemeris = false; // the trader option QV_Use_Fast_Ephemeris
    // The chart computation's options; Options.Chart.Paralaks_Detect also decides the fast
    // ephemeris's topocentric places.
    ChartComputeOptions Options;
    // The fast-ephemeris files; with UseFastEphemeris they are prepared before the pass
    // (TCompactEphem::PrepareForPass: the variant of Options' aberration loaded, or built once when
    // missing). None: every bar is a full chart.
    TCompactEphem* FastEphemeris = nullptr;
    // The rising and setting behind the planetary hours and the lunar days (ProgramRiseSetSettings()
    // for the program's own).
    RiseSetSettings RiseSet;
    // The parts the bars are computed in (core/parallel); 0: one for every hardware thread.
    int Parts = 0;
};

// The length of one grid bar in days: (TMax - TMin) / (N days); 0 without bars.
double BarLengthDays(const TFindDynamic& Series);
// The elongation of the Moon from the Sun from which no solar eclipse can begin within a bar.
inline double EclipseSkipThreshold(double BarDays)
{
    return 17.0 * BarDays;
}

// The record of a computed chart: T and the obliquity, the 40 longitudes as six-byte reals, the
// first 15 heliocentric longitudes, and the latitude, geocentric distance, heliocentric distance,
// heliocentric latitude and in-mundo position of bodies 0..14 as singles. The hour and lunar-day
// fields and the non-trading flag are left as they are.
void FillBarRecordFromChart(const TChartRecord& Chart, TBarPositions& Record);

// Counts of one pass (for the benchmark and the tests).
struct BarTableStatistics
{
    int Bars = 0;             // records computed
    int FastBars = 0;         // of them served by the fast ephemeris
    int EclipseSearches = 0;  // bars whose chart searched the eclipses
    int EclipseSkips = 0;     // bars whose eclipse search was skipped
    int LunarDaySearches = 0; // bars whose lunar day was searched (not carried)
};

// Fills the record of every bar -100 .. N + 102 of Series at its moment TOfIndex(i). WorkChart is the
// program's work chart (chart record 4): its place, zone and body flags are set from the series.
// PlanetaryHours and LunarDays switch those fields on
// (otherwise ruler and lunar day are 100, their starts empty). Series.TableComputed is False during the
// pass and True after it; the monitor hears the progress every 70 bars (on the calling thread, in the
// order of the bars) and may break the pass, which leaves the table not computed: the records up to
// the bar the break came at are filled, the later ones left as they were. Returns
// Series.TableComputed. The work chart takes the moment, flags and date of the last bar written, and
// its chart when that bar was computed in full.
bool ComputeBarTable(TFindDynamic& Series, bool PlanetaryHours, bool LunarDays, TChartRecord& WorkChart,
                     const BarTableSettings& Settings, const WorkMonitor* Monitor = nullptr,
                     BarTableStatistics* Statistics = nullptr);

} // namespace qv
