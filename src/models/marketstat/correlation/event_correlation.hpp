#pragma once
// The correlation of one event series with a price indicator, bar by bar: the pairs (event value,
// indicator value) of the bars where both have values, their Pearson r with its t value and
// confidence from 1000 pairs on, the plot's ranges (the Y range from the bars where the event is
// active, less the "Exclude" share of extreme values), and the G x G grid of the plane whose cells are
// marked where the pairs gather significantly more (red) or less (blue) often than the two marginal
// distributions predict.
#include "core/lists/pair_lists.hpp"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace qv {

inline constexpr int CorrelationGridSize = 31;
inline constexpr int CorrelationMaxBins = 29;
inline constexpr std::int32_t CorrelationGrey = 0x808080;
inline constexpr std::int32_t CorrelationRed = 0x0000FF; // 0x00BBGGRR
inline constexpr std::int32_t CorrelationBlue = 0xFF0000;

struct TCorrCell
{
    double XLow = 0, XHigh = 0, YLow = 0, YHigh = 0;
    std::int32_t XCount = 0;
    std::int32_t YCount = 0;
    std::int32_t JointCount = 0;
    double Chi = 0;
};

struct EventCorrelationSettings
{
    int Bins = 5;           // "Amount of bins", 3..29
    double Critical = 4;    // "Critical Chi Sq."
    int ExcludePercent = 3; // "Exclude" % extreme points
    int MinSample = 50;     // "Min Sample Size (amount points one cell)"
    // The indicator is a zigzag of a mode other than "Zigzag": "Exclude" does not apply.
    bool DetrendedZigzag = false;
};

struct EventCorrelation
{
    TOrvuDoubleAndDoubleList Pairs; // X event value, Y indicator value, tag the point's colour
    std::vector<double> ActiveValues;
    double R = 1e10;
    std::string CorrelationText = "****"; // Panel4
    std::string TText;                    // Panel3, empty when there is no t line
    double MinX = 0, MaxX = 0, MinY = 0, MaxY = 0;
    double XLo = 0, XHi = 0, YLo = 0, YHi = 0;
    std::string InsideText;
    bool ExcludeEnabled = true;
    int Bins = 5;
    std::array<std::array<TCorrCell, CorrelationGridSize>, CorrelationGridSize> Cells{};
    double ChiMin = 1e7, ChiMax = -1e9;

    // The cell (i, k) of a value pair, false when it lies outside the grid.
    bool CellOf(double X, double Y, int& I, int& K) const;
};

// The t line of n pairs with correlation r: "t=3.18 prob=90.15%", empty below 1000 pairs, for a t
// below 2 (every negative r) or without a value.
std::string CorrelationTLine(int Pairs, double R);

// Event[j] and Indicator[j] for j = 1 .. N (entry 0 unused; 1e10 empty).
EventCorrelation CorrelateEventWithIndicator(const std::vector<double>& Event,
                                             const std::vector<double>& Indicator,
                                             const EventCorrelationSettings& Settings);

} // namespace qv
