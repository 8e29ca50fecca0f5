#pragma once
// The computation behind the "Filtered Wave (Zigzag)" dialog: the zigzag (or one of its trend modes)
// over the whole history from the dialog's settings, its last turning point, the interval of the last
// swings and the read-outs; the critical-change scale of the dialog; the magnified interval's rubber
// bands, session clicks and zoom buttons; and the turning points as records of a ".TSJ" chart file.
#include "core/base/empty_value.hpp"
#include "prices/series/temp_array.hpp"

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace qv {

class TTime_Set;
struct ChartComputeOptions;

// The settings the dialog's controls give.
struct ZigzagPreviewSettings
{
    bool HighLow = true;
    std::int32_t PriceField = 3;
    std::int32_t Smoothing = 0;
    double CriticalChange = 5;
    std::int32_t Mode = 0;
    double Curvature = 1;
    std::uint8_t WaveMeasure = 0;
    bool Force = false;
    std::uint8_t LastWavePercent = 50;
    std::uint8_t Interpolation = 1; // 0 by bar number, 1 by bar moment
};

struct ZigzagPreviewResult
{
    TTempArray Output;             // the line, or the mode series in modes 1..10
    TZigzagStatistics Proportions; // the swings' price ratios, summed duration and count (High/Low only)
    // The last turning point: moment (empty when there is none), value and kind (1 top, -1 bottom).
    double LastTPTime = EmptyValue;
    double LastTPValue = EmptyValue;
    int LastTPKind = 0;
    // The interval of the last four turning points (the whole history with fewer).
    double SwingsStart = EmptyValue;
    double SwingsEnd = EmptyValue;
    int Turnings = 0;
    std::string TurningsText;      // "N turnings"
    std::string TransactionLength; // the mean swing in days as text; empty without swings
};

// Recomputes everything from the settings over the history.
void CalcPreview(const TTime_Set& History, const ZigzagPreviewSettings& Settings,
                 ZigzagPreviewResult& Result);

// The critical-change scale: a scroll bar 1..400 over one of four ranges.
inline constexpr int ZigzagScaleMax = 400;
extern const std::array<const char*, 4> ZigzagRangeNames; // "0% - 25%", "0% - 10%", "0% - 2% ", "0%- 0.5%"
// The range of a critical change: <= 0.25 the fourth, <= 1 the third, <= 5 the second, else the first.
int ZigzagRangeOf(double Change);
// The thumb of a critical change in a range (rounded, within 1..400).
int ZigzagThumbOf(int Range, double Change);
// The critical change at a scroll position of a range.
double ZigzagChangeAt(int Range, int Position);

// The magnified interval.
struct ZigzagInterval
{
    double Start = 0;
    double End = 0;
};
// A rubber band from T1 to T2: ordered and limited to First..Last when at least MinWidth wide.
std::optional<ZigzagInterval> ZigzagBand(double T1, double T2, double First, double Last, double MinWidth);
// The run of consecutive bars of the clicked bar's trading session, when it has at least 5 bars.
std::optional<ZigzagInterval> ZigzagSessionRun(const TTime_Set& History, int Bar);
enum class ZigzagZoom { Whole, Out, In, Right, Left };
// The interval after a zoom button: limited to the history, kept when narrower than three bar
// periods (Whole always).
ZigzagInterval ZigzagZoomed(ZigzagZoom Button, ZigzagInterval Now, double First, double Last,
                            double BarPeriod);

// The turning points of a computed series as ".TSJ" records: bars 2 .. LastBar - 1 that stand out
// from both neighbours; Choice 0 both ("Turning Point"), 1 tops ("High"), 2 bottoms ("Bottom"), each
// at its bar's moment with the history's zone and place.
inline constexpr const char* TsjTurningPointNames[3] = {"Turning Point", "High", "Bottom"};
std::string TurningPointsTsj(const TTempArray& Series, const TTime_Set& History, int Choice, int LastBar,
                             const ChartComputeOptions& Options);
// The name with its extension replaced by ".TSJ".
std::filesystem::path TsjFileName(const std::filesystem::path& Chosen);

} // namespace qv
