#pragma once
// Metrics: measures of progress along the price history that can stand in for calendar time when the
// spectrum analyser looks for cycles. Planetary time (kind 0) follows one body or the angle between
// two bodies; a price activity (kind 1) is the running sum of a per-bar activity (true range,
// volatility, ADX, normalised volume). TMetric holds the measure's value at every index of the astro
// series object's grid, its natural period and its mean advance per price bar, and measures the
// amplitude of a cycle whose period is given in the measure's units. The analysis style stores the
// chosen metric as a MetricRec in text form.
#include "core/base/empty_value.hpp"
#include "core/lists/double_list.hpp"

#include <cstdint>
#include <string>

namespace qv {

class TFindDynamic;
class TTempArray;
struct TEventDef;

struct MetricRec
{
    std::uint8_t Kind = 0;       // 0 planetary time, 1 running sum of a price activity
    std::int32_t Body1 = 0;      // 0 Sun, 1 Moon, 2 Mercury .. 9 Pluto ...
    std::int32_t Body2 = 0;      // equal to Body1 for one body
    std::int32_t Coordinate = 0; // 0 geocentric, 1 heliocentric, 2 phase
    std::int32_t Activity = 0;   // kind 1: 0 true range, 1 volatility, 2 ADX, 3 normalised volume
};

// The separator of the text form: the character of code 4.
inline constexpr char MetricFieldSeparator = '\x04';

// The five fields as decimal integers in the order above, joined by the character of code 4.
std::string MetricToText(const MetricRec& Metric);
// The default metric with field n taken from word n (words are runs of characters other than code 4)
// where that word is an integer the field holds; a missing or invalid word keeps the default.
MetricRec MetricFromText(const std::string& Text);

// Kind 0: the first body's name, "-" and the second's when they differ, the coordinate's suffix
// (" Helio", " Phase") and " Time" ("Sun-Moon Phase Time"); kind 1 the activity's caption; otherwise
// empty.
std::string MetricCaption(const MetricRec& Metric);
// The same in the astrological symbol font: the bodies' glyphs and "  TIME ", or the activity's
// capitals.
std::string MetricGlyphCaption(const MetricRec& Metric);

class TMetric
{
public:
    // Fills the object for the grid of D (N = its bar count): Values 1e10 at indices 0..N, then
    // kind 0: index i the angle of the pair (lower body first) in the metric's coordinate at the
    // moment of index i, from the loaded planetary-time object at the price history's place; with
    // both ends of the grid known, the period (days) and step (degrees per price bar): the record's
    // mean period for coordinates 0 and 1, the synodic period for 2.
    // Kind 1: R[j] the running sum of |activity| over bars 1..j, index i := R of the bar nearest its
    // moment, after the last bar Sum + (T - last) Mean / bar length; period 365, step the mean
    // activity. An activity outside 0..3 is none at any bar. What cannot be computed stays 1e10.
    void Calculate(TFindDynamic& D, const MetricRec& M);
    // sqrt(S^2 + C^2) of the sums of Y[i] sin(phi) and Y[i] cos(phi), phi = values[i] 360 / P (P in
    // the measure's units), over the indices First..Last (limited to 1..N) where Y and the values are
    // known; 0 when Last < First or P is 0.
    double CycleAmplitude(const TTempArray& Y, int First, int Last, double P) const;
    // The degree sign (character 176) for kind 0, "%" for activities 0..2, else empty.
    std::string GetUnitSymbol() const;
    // Def as a kind-33 cycle event of the metric's bodies: the default definition of the kind with
    // lag, instant mode and colour 0, helio 0, option A, the two bodies, the frequency 360 /
    // PeriodDays (degrees per day; 0 for a period of 0) and option B. Returns option B.
    std::uint8_t MakeCycleEventDef(std::uint8_t OptionA, std::uint8_t OptionB, TEventDef& Def,
                                   double PeriodDays) const;
    // Def as the metric's wave event of a cycle of Period (the measure's units): the kind-33 event of
    // MakeCycleEventDef with the sine (PhaseFlag 0) or cosine (1), the "PT Wave Algorithm" choice
    // (0 A: the continuous angle, 1 B: the angle reduced to 0..360) and the metric's coordinate.
    void GetAngle(int PhaseFlag, int Algorithm, double Period, TEventDef& Def) const;

    const TFindDynamic* AstroSeries = nullptr; // of the last calculation; not owned
    MetricRec Metric;
    double Period = EmptyValue; // days; 1e10 = not computed
    double Step = EmptyValue;   // mean advance per price bar; 1e10 = not computed
    TOrvuDoubleList Values;     // indices 0..N after a calculation; index 0 not used

private:
    void CalculatePlanetaryTime(TFindDynamic& D, int N);
    void CalculateActivity(TFindDynamic& D, int N);
};

} // namespace qv
