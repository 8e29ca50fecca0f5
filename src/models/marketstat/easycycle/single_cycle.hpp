#pragma once
// One element of the Duvo Duzod model: a harmonic wave, a triangle wave or a trend line drawn with the
// mouse, or a sine wave fitted by least squares to a range of bars. A cycle lives on one axis, its
// scale: moments (Julian centuries) on the time scale, bar positions of the bar-time list on the bar
// scale; periods are days on the time scale and bars on the bar scale. A plain value: evaluating it
// allocates nothing.
#include "core/geometry/rect.hpp"

#include <cstdint>
#include <string>

namespace platform {
class Canvas;
}

namespace qv {

class TFindDynamic;
class TTempArray;
class TTime_Set;

inline constexpr std::uint8_t CycleHarmonic = 0;
inline constexpr std::uint8_t CycleFitted = 1;
inline constexpr std::uint8_t CycleLine = 2;
inline constexpr std::uint8_t CycleTriangle = 3;

inline constexpr std::uint8_t CycleTimeScale = 0;
inline constexpr std::uint8_t CycleBarScale = 1;

// The period of a trend line: longer than every wave, so lines sort first.
inline constexpr double TrendLinePeriod = 1e20;

struct TSingleCycle
{
    std::uint8_t Kind = 0;
    double Period = 0;
    std::uint8_t Scale = 0;
    bool Enabled = false;
    double X1 = 0, X2 = 0;
    double Y1 = 0, Y2 = 0;
    double Shape = 0;
    double SinCoef = 0, CosCoef = 0, Offset = 0;

    // Every field zero (the worksheet reader's start).
    static TSingleCycle Create() { return {}; }
    // Kind 0: Period X2 - X1 (in days on the time scale); enabled.
    static TSingleCycle CreateHarmonic(std::uint8_t AScale, double X1, double X2, double Y1, double Y2,
                                       double Shape);
    // Kind 2: the line through (X1, Y1) and (X2, Y2); enabled.
    static TSingleCycle CreateLine(std::uint8_t AScale, double X1, double X2, double Y1, double Y2);
    // Kind 3: as the harmonic wave, with the triangle's shape.
    static TSingleCycle CreateTriangle(std::uint8_t AScale, double X1, double X2, double Y1, double Y2);
    // Kind 1 fitted by least squares, y = Offset + SinCoef sin + CosCoef cos of the phase 360 x / P,
    // to the bars between From and To (moments or bar positions by AScale) of the astro series
    // object's price history: to Data when given (its empty values skipped), else to the closes.
    // Over a single bar the cycle stays disabled with zero coefficients; a singular system leaves
    // them zero but enables it.
    static TSingleCycle CreateFitted(const TFindDynamic& AstroSeries, double From, double To,
                                     std::uint8_t AScale, const TTempArray* Data, double Period);

    // The period in axis units (centuries on the time scale).
    double AxisPeriod() const;
    // The phase in degrees at coordinate T: 90 at X1 for drawn waves, origin 0 for fitted ones.
    double PhaseAt(double T) const;
    // The value at T; without offset only the oscillation around the centre (trend lines always give
    // their full value).
    double ValueAt(bool WithOffset, double T) const;
    // Half the peak-to-peak range (not for trend lines).
    double Amplitude() const;
    // The caption of the cycle list: "Cycle ", "Line ", "Triangle Wave " and the period as a duration
    // (time scale, drawn waves with their two moments) or in bars. Text stays as it was for a kind
    // above 3.
    void DisplayText(const TTime_Set& History, std::string& Text) const;
    // The twelve fields joined by "@"; FromLine reads them back, a missing or unreadable field
    // keeping a fresh cycle's value.
    std::string ToLine() const;
    void FromLine(const std::string& Text);
    // The cycle across Rect scaled to its own value range, Left and Right the coordinates at the
    // rectangle's edges; nothing for a trend line or another scale. The canvas's pen as it is.
    void DrawOwnScale(platform::Canvas& Canvas, const TRect& Rect, double Left, double Right,
                      std::uint8_t AScale) const;
};

} // namespace qv
