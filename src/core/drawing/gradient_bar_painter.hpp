#pragma once
// Histogram bars painted as stacks of coloured slices: the slices follow a colour ramp, so a taller
// bar reaches further along it. Rising and falling bars have ramps of their own.
#include "core/base/delphi_math.hpp"
#include "core/geometry/pixel_mapping.hpp"
#include "core/geometry/rect.hpp"
#include "platform/canvas/canvas.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace qv {

struct TGradientBarPainter
{
    std::array<platform::TColor, 74> PositiveRamp{}; // entries 0..Steps used
    std::array<platform::TColor, 74> NegativeRamp{};
    TRect Rect;
    double ValueMin = 0;
    double ValueMax = 1;
    std::int32_t XFrom = 0;
    std::int32_t XTo = 1;
    std::int32_t BarWidth = 1;
    std::int32_t BasePixel = 0;
    platform::Canvas* Canvas = nullptr;
    std::int32_t Steps = 3;
    double BaseLevel = 0;

    // Stores the frame (ValueMax = ValueMin + 1 when they are equal), the bar width (rounded, at least
    // 1, one more from 3 up so that neighbours touch; 1 when XFrom = XTo), the base pixel, Steps
    // clamped to 3..73 and the two ramps.
    void Init(std::int32_t XFrom, std::int32_t XTo, double ValueMin, double ValueMax, double BaseLevel,
              const TRect& Rect, platform::Canvas* Canvas, platform::TColor PositiveFrom,
              platform::TColor PositiveTo, platform::TColor NegativeFrom, platform::TColor NegativeTo,
              std::int32_t Steps);

    // One bar at position X, 1.5 bar widths wide. Style 0 paints directly; any other Style ANDs each
    // slice with what is already there, so overlapping bars darken each other. Intensity is a
    // percentage between white (0) and the ramp colours (100).
    void DrawBar(std::int32_t X, std::int32_t Style, double Value, std::int32_t Intensity);
    // DrawBar's style 0 at full intensity, leaving out the first Skip pixels from the base (what a
    // later, shorter bar at the same position would paint over anyway).
    void DrawBarAbove(std::int32_t X, double Value, int Skip);
    // What DrawBarAbove paints for a rising or falling bar, in the pixel columns Left..Right - 1 only
    // (a hanging bar paints nothing here). Height, when not negative, is the bar's SideHeight as the
    // caller has worked it out already.
    void DrawBarSpanAbove(int Left, int Right, double Value, int Skip, int Height = -1);
    // The slices DrawBarSpanAbove paints, given to Fill(Top, Bottom, Colour) (rows Top..Bottom - 1)
    // instead of painted, from the base outwards: they never overlap.
    template <class F> void ForEachSpanSlice(double Value, int Skip, int Height, const F& Fill) const
    {
        if (Value > BaseLevel && BaseLevel >= 0)
            SliceRows(Side::Rising, Value, 100, Skip, Height, Fill);
        else if (ValueMin != BaseLevel)
            SliceRows(Side::Falling, Value, 100, Skip, Height, Fill);
    }
    // Half a bar: Direction -1 the right half of the position, 1 the left half; others draw nothing.
    void DrawBarDirected(std::int32_t X, std::int32_t Direction, double Value);
    // A bar whose left edge is at the position, one bar width wide, at Intensity per cent.
    void DrawBarAt(std::int32_t X, double Value, std::int32_t Intensity = 100);

    // The pixel column of bar position X.
    int BarX(std::int32_t X) const;
    // Half the width of a DrawBar bar.
    int HalfWidth() const;
    // The pixel height of a rising (Rising true) or falling bar of Value from the base pixel.
    int SideHeight(bool Rising, double Value) const;

private:
    enum class Side { Rising, Falling, Hanging };
    // The ramps faded to the last intensity asked for (InterpolateColor towards white), worked out
    // once for the many bars of one intensity.
    mutable std::int32_t fadedIntensity_ = -1;
    mutable std::array<platform::TColor, 74> fadedPositive_{}, fadedNegative_{};
    const std::array<platform::TColor, 74>& FadedRamp(bool Rising, std::int32_t Intensity) const;
    void Slices(int Left, int Right, Side Kind, double Value, std::int32_t Intensity, bool AndPixels,
                int Skip = 0, int Height = -1);
    // The slices of a bar, from the base outwards, as Fill(Top, Bottom, Colour).
    template <class F>
    void SliceRows(Side Kind, double Value, std::int32_t Intensity, int Skip, int Height,
                   const F& Fill) const;
};

template <class F>
void TGradientBarPainter::SliceRows(Side Kind, double Value, std::int32_t Intensity, int Skip, int Height,
                                    const F& Fill) const
{
    const bool rising = Kind == Side::Rising;
    double span = 0;  // the value distance of the bar
    double scale = 0; // the value distance of a full bar
    int height = 0;
    int origin = BasePixel;
    if (Kind == Side::Hanging) {
        span = std::fabs(Value - ValueMax);
        scale = std::fabs(ValueMax - BaseLevel);
        height =
            static_cast<int>(Round((Rect.Bottom - Rect.Top) * (ValueMax - Value) / (ValueMax - ValueMin)));
        height = std::abs(height);
        origin = Rect.Top;
    } else {
        span = std::fabs(Value - BaseLevel);
        scale = std::fabs((rising ? ValueMax : ValueMin) - BaseLevel);
        height = Height >= 0 ? Height : SideHeight(rising, Value);
    }
    // A zero scale would divide by zero, and a value beyond the frame would run past the ramp.
    int n = 0;
    if (scale > 0) {
        const double slices = span / (scale * 1.001) * (Steps + 1);
        n = std::isfinite(slices) ? static_cast<int>(std::clamp(std::trunc(slices), 0.0, double(Steps))) : 0;
    }
    const int sliceHeight = height / (n + 1);
    const auto& ramp = Intensity != 100 ? FadedRamp(rising, Intensity) : rising ? PositiveRamp : NegativeRamp;
    const int direction = rising ? -1 : 1; // rising bars grow upwards
    for (int i = 0; i <= n; ++i) {
        const int to = i == n ? height : (i + 1) * sliceHeight;
        if (to <= Skip) continue;
        const int from = std::max(i * sliceHeight, Skip);
        int y1 = origin + direction * from;
        int y2 = origin + direction * to;
        if (y1 > y2) std::swap(y1, y2);
        Fill(y1, y2, ramp[static_cast<std::size_t>(i)]);
    }
}

} // namespace qv
