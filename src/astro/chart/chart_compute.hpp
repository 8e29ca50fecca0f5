#pragma once
// The chart computation: from a chart record's moment (or local date and time), place and wanted
// body slots to every table of the record, under the options the caller passes (chart options,
// house options, sidereal system, picture formula: ChartComputeOptions of astro/chart/
// chart_options.hpp; ProgramChartComputeOptions() gives the stored program-wide ones). Nothing is
// kept between calls and no program-wide value is read or written, so charts may be computed on
// several threads at once (the Swiss Ephemeris binding serialises its own calls).
#include "astro/chart/chart_options.hpp"
#include "core/bodies/body_sets.hpp"
#include "core/chart/chart_record.hpp"

namespace qv {

// One day and the motion step (40 seconds) in T units.
inline constexpr double ChartMotionStep = 1.2675235125e-08;

// What a computation reports besides the tables.
struct ChartComputeResult
{
    // The input was accepted and the tables computed.
    bool Ok = false;
    // The houses lie beyond 66 degrees of latitude in a system that is not one of 5 to 11 while the
    // high-latitude setting is 0 (ask the user): the cusps are those of the chosen system. The window
    // that owns the computation asks (the House System dialog) and computes again with the choice.
    bool HighLatitudeChoiceNeeded = false;
    explicit operator bool() const { return Ok; }
};

// Modes: 0 the date fields are the input and T is set from them; 1 T is the input and the date
// fields are set from it; any other mode converts nothing. Not Ok, with every table empty and the
// flag words kept, when the input is refused: a date, time, zone or place out of range, a moment
// that is not a number or lies beyond years -9999..9999, or a computation already running on the
// same thread (a computation must not start another).
ChartComputeResult ChartCompute(TChartRecord& chart, int mode, const ChartComputeOptions& options);
// The tables a computation fills: all of them, or those a bar record keeps (the longitudes, the
// first 15 heliocentric longitudes, the latitudes, distances, radii, heliocentric latitudes and
// house-system positions, with the right ascensions and declinations of the bodies they come from,
// each as the whole chart has it); the sidereal, draconic and declination longitudes, the altitudes,
// the points' declinations, the phases, the Moon's topocentric place (kept apart without the
// parallax) and (without the picture) the barycentre's direction then stay empty.
enum class ChartTables { All, BarRecord };
ChartComputeResult ChartCompute(TChartRecord& chart, int mode, const ChartComputeOptions& options,
                                ChartTables tables);
// Kind 0 is ChartCompute; kind 1 also fills the tables 40 seconds later and the speeds; any other
// kind returns without computing (not Ok).
ChartComputeResult ChartComputeWithMotion(TChartRecord& chart, int mode, int kind,
                                          const ChartComputeOptions& options);
// The longitude (kind 0) of slot Slot (0..9) that ChartCompute(chart, 1, options) with only that
// slot on would give, where it is the Swiss Ephemeris's own (the library's positions, no parallax,
// an accepted input, no computation running on the thread), without the rest of the chart: true and
// Lon set. False, Lon untouched, where the whole chart is needed for it.
bool ChartSwissLongitude(const TChartRecord& chart, const ChartComputeOptions& options, int Slot,
                         double& Lon);
// Every table for the record's T, place and flag words (the input is not checked here); true when
// the high-latitude choice is needed (see ChartComputeResult).
bool ChartComputeBodies(TChartRecord& chart, const ChartComputeOptions& options,
                        ChartTables tables = ChartTables::All);

// Sets the chart's local date and time fields (Year, Month, Day, Time) to moment T in its zone.
void SetChartDateFromT(TChartRecord& chart, double T);

// Whether the chart's input is within range (see ChartCompute); reason receives the refusal.
bool ChartInputValid(const TChartRecord& chart, int mode, const char** reason = nullptr);

// The ecliptic longitude of declination dec on the side of longitude lon; 1e10 when dec or lon is
// empty or not finite.
double DeclinationLongitude(double dec, double lon, double T);

// True when the Sun's house is 7..12 (above the horizon); false otherwise, also without houses.
bool IsDayChart(const TChartRecord& chart);

struct PhaseResult
{
    double Angle = 0; // 0..360
    int Number = -1;  // 1..8, or -1 when a needed value is empty or the slot is not 1..9
};
// Phase of slot 1..9 from its longitude, heliocentric longitude, latitude and radius, the Sun's
// longitude and the Earth's heliocentric longitude and radius (slot 0).
PhaseResult PlanetPhase(int slot, double T, double lon, double helioLon, double helioLat, double radius,
                        double sunLon, double earthHelioLon, double earthRadius);
// Phase of slot 0 := 0; slots 1..9 from PlanetPhase (1e10 where it gives -1).
void ChartFillAuxValues(TChartRecord& chart);

// True while a chart computation runs on the calling thread.
bool ChartComputationBusy();

} // namespace qv
