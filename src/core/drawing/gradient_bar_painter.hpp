#pragma once
// Histogram bars painted as stacks of coloured slices: the slices follow a colour ramp, so a taller
// bar reaches further along it. Rising and falling bars have ramps of their own.
#include "core/geometry/rect.hpp"
#include "platform/canvas/canvas.hpp"

#include <array>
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
    void Slices(int Left, int Right, Side Kind, double Value, std::int32_t Intensity, bool AndPixels,
                int Skip = 0, int Height = -1);
};

} // namespace qv
