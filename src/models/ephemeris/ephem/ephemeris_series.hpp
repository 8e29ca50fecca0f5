#pragma once
// The ephemeris series: one quantity of chosen bodies (geocentric or heliocentric longitude, right
// ascension, declination, latitudes, sidereal longitude, declination longitude) at evenly spaced
// moments over a span, in one chart kind, optionally times a harmonic. The window keeps its inputs in
// TEphemerisSettings and the result in TEphemerisSeries; nothing here touches a window.
//
// Rows are numbered 1..N + 1 (row N + 1 lies one step past T2, for the retrograde mark and the last
// diagram segment); each row holds 40 doubles, one per body slot, 1e10 where no value was computed.
// The value, midpoint and plain rows are three contiguous (N + 1) x 40 tables.
#include "astro/chart/chart_options.hpp"
#include "core/bodies/body_sets.hpp"
#include "core/chart/chart_record.hpp"
#include "core/time/date_time_place.hpp"
#include "eventcalc/chartkinds/chart_kind.hpp"

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace qv {

inline constexpr int EphemerisSlotCount = 40;
inline constexpr int EphemerisMinLines = 100;
inline constexpr int EphemerisMaxLines = 150000;
inline constexpr int EphemerisLinesStep = 50;
inline constexpr int EphemerisDefaultLines = 500;
// Moments later than this (the year 3400) are not computed.
inline constexpr double EphemerisLastT = 15.0;

// The "Zodiac" items, in order.
enum EphemerisQuantity : int {
    EphemGeo = 0,
    EphemHelio = 1,
    EphemRightAscension = 2,
    EphemDeclination = 3,
    EphemGeoLat = 4,
    EphemHelioLat = 5,
    EphemSidereal = 6,
    EphemDeclinationLong = 7,
};
inline constexpr int EphemerisQuantityCount = 8;
// The "Zodiac" texts, in order.
const std::vector<std::string>& EphemerisQuantityNames();
// The chart quantity kind (core/chart/chart_values.hpp) of a "Zodiac" index.
int EphemerisValueKind(int QuantityIndex);
// Declination, "Geo Lat" and "Helio Lat": scaled between their extremes, never reduced modulo 360.
bool EphemerisQuantityIsLinear(int QuantityIndex);
// The slots the series (and the natal reference values) of the quantity may hold.
void EphemerisSeriesSlots(int QuantityIndex, int& From, int& To);
void EphemerisNatalSlots(int QuantityIndex, int& From, int& To);

// The step combo: "100 d" .. "1 min", in order; "1 d" is the default item.
const std::vector<std::string>& EphemerisStepNames();
inline constexpr int EphemerisDefaultStep = 4;
// The step of an item in Julian centuries (no selection, -1, counts as one day); DateCode receives
// the date format code of the table's date cells: 4 for a day or longer, else 1.
double EphemerisStepT(int StepIndex, std::uint8_t& DateCode);

// The window's inputs.
struct TEphemerisSettings
{
    int Lines = EphemerisDefaultLines;    // N, 100..150,000
    int StepIndex = EphemerisDefaultStep; // "1 d"
    double TimeHours = 12.0;              // "Time (military)", decimal hours; steps of a day or longer
    int QuantityIndex = EphemGeo;         // "Zodiac"
    int FormatIndex = 1;                  // "Format"
    int Harmonic = 1;                     // "H", 1..100
    TBodySet Transit = MakeByteSet({0, 2, 3, 4, 5, 6, 7, 8, 9, 30});
    TBodySet Natal = MakeByteSet({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 18, 27, 30});
    bool Path = false;          // unwrap the angular columns
    bool NatalRow = false;      // "Nat"
    bool PointRx = true;        // "Point Rx"
    DateTimePlaceRecord Origin; // the place and the first day
};

// The span of the settings: T1 (local midnight of the origin day in universal time, plus the time of
// day for steps of a day or longer), T2 = T1 + (N - 1) step.
struct TEphemerisSpan
{
    double T1 = 0;
    double T2 = 0;
    double Step = 0;
    std::uint8_t DateCode = 4;
};
TEphemerisSpan EphemerisSpanOf(const TEphemerisSettings& Settings);

// The transit set as the quantity uses it: intersected with slots 1..14 for "Geo Lat", 2..14 for
// "Helio Lat", with the series slots for the others.
TBodySet EphemerisTransitSet(const TEphemerisSettings& Settings);

// The computed series.
struct TEphemerisSeries
{
    int N = 0;
    double T1 = 0, T2 = 0, Step = 0;
    std::uint8_t DateCode = 4;
    int QuantityIndex = 0;
    int Harmonic = 1;
    TBodySet Transit; // the effective transit set
    TBodySet Natal;
    double Zone = 0; // the origin's zone, decimal hours
    bool Unwrapped = false;
    std::vector<double> Values;    // (N + 1) x 40, times the harmonic, reduced or unwrapped
    std::vector<double> Midpoints; // the value rows before unwrapping; the contact search's midpoints
    std::vector<double> Plain;     // harmonic 1
    std::array<double, EphemerisSlotCount> NatalValues{}; // times the harmonic, 1e10 where absent
    TChartRecord NatalChart;                              // the natal chart as computed for the series

    bool Empty() const { return N == 0; }
    // Row 1..N + 1, slot 0..39.
    double Value(int Row, int Slot) const { return Values[Index(Row, Slot)]; }
    double Midpoint(int Row, int Slot) const { return Midpoints[Index(Row, Slot)]; }
    double PlainValue(int Row, int Slot) const { return Plain[Index(Row, Slot)]; }
    double& MidpointAt(int Row, int Slot) { return Midpoints[Index(Row, Slot)]; }
    // The moment of row R (1-based; fractional rows too).
    double RowMoment(double Row) const;
    void Clear();

private:
    static std::size_t Index(int Row, int Slot)
    {
        return static_cast<std::size_t>(Row - 1) * EphemerisSlotCount + static_cast<std::size_t>(Slot);
    }
};

// What the calculation hears and may be told.
struct TEphemerisMonitor
{
    const std::atomic<bool>* Break = nullptr; // set: the calculation stops at the next row
    // Rows done so far, on the calling thread only (the window processes its messages here).
    std::function<void(int Done, int Total)> Progress;
};

// The natal chart as the series reads it: Natal with the natal set's body flags, computed in mode 0.
TChartRecord EphemerisNatalChart(const TChartRecord& Natal, const TBodySet& NatalSet,
                                 const ChartComputeOptions& Options);

// The calculation: natal reference values, then the chart kind's positions at every row (rows split
// over core/parallel, each part with its own copy of the chart kind; the result is the same for any
// number of parts), the midpoint and plain copies, and the "Path" unwrapping. Kind's body mask is
// replaced by the transit set. Answers false, with Series emptied, when the break flag was set.
bool ComputeEphemerisSeries(const TEphemerisSettings& Settings, const TChartRecord& Natal, TScan& Kind,
                            const ChartComputeOptions& Options, TEphemerisSeries& Series,
                            const TEphemerisMonitor& Monitor = {}, int Parts = 0);

} // namespace qv
