#pragma once
// The chart computation: from a chart record's moment (or local date and time), place and wanted
// body slots to every table of the record.
#include "core/bodies/body_sets.hpp"
#include "core/chart/chart_record.hpp"

namespace qv {

// One day and the motion step (40 seconds) in T units.
inline constexpr double ChartMotionStep = 1.2675235125e-08;

// Modes: 0 the date fields are the input and T is set from them; 1 T is the input and the date
// fields are set from it; any other mode converts nothing. Returns false, with every table empty
// and the flag words kept, when the input is refused: a date, time, zone or place out of range, a
// moment that is not a number or lies beyond years -9999..9999, or a computation already running.
bool ChartCompute(TChartRecord& chart, int mode);
// Kind 0 is ChartCompute; kind 1 also fills the tables 40 seconds later and the speeds; any other
// kind returns false without computing.
bool ChartComputeWithMotion(TChartRecord& chart, int mode, int kind);
// Every table for the record's T, place and flag words (the input is not checked here).
void ChartComputeBodies(TChartRecord& chart);

// Whether the chart's input is within range (see ChartCompute); reason receives the refusal.
bool ChartInputValid(const TChartRecord& chart, int mode, const char** reason = nullptr);

// The ecliptic longitude of declination dec on the side of longitude lon; 1e10 when dec is 1e10.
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

// True while a chart computation runs.
bool ChartComputationBusy();

} // namespace qv
