/*
 * Turns values into histogram bars, each a stack of slices coloured along a ramp. Init comes
 * first, since it works out the bar width, the base pixel and the two ramps that the drawing calls
 * read. The DrawBar variants choose the pixel columns and the kind of bar and hand both to Slices,
 * which gets the rows from SliceRows and fills or masks them. The canvas is held as a plain
 * pointer, so it has to stay alive while bars are drawn.
 */
#include "core/drawing/gradient_bar_painter.hpp"

#include "core/base/delphi_math.hpp"
#include "core/geometry/pixel_mapping.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

namespace qv {

void TGradientBarPainter::Init(std::int32_t XFrom_, std::int32_t XTo_, double ValueMin_, double ValueMax_,
                               double BaseLevel_, const TRect& Rect_, platform::Canvas* Canvas_,
                               platform::TColor PositiveFrom, platform::TColor PositiveTo,
                               platform::TColor NegativeFrom, platform::TColor NegativeTo,
                               std::int32_t Steps_)
{
    Rect = Rect_;
    XFrom = XFrom_;
    XTo = XTo_;
    ValueMin = ValueMin_;
    // Equal bounds would leave a value range of zero, by which SliceRows divides for hanging bars.
    ValueMax = ValueMax_ == ValueMin_ ? ValueMin_ + 1 : ValueMax_;
    BaseLevel = BaseLevel_;
    Canvas = Canvas_;

    // One bar position over the whole width would divide by zero: such a bar is one pixel wide.
    BarWidth = XTo == XFrom ? 1
                            : static_cast<std::int32_t>(Round(static_cast<double>(Rect.Right - Rect.Left) /
                                                              static_cast<double>(XTo - XFrom)));
    if (BarWidth == 0) BarWidth = 1;
    // 100 pixels over 20 positions give 5, widened to 6.
    if (BarWidth >= 3) ++BarWidth;

    // Bottom is passed before Top because rows count downwards, so that larger values land higher
    // up.
    BasePixel = ValueToPixel(Rect.Bottom, Rect.Top, ValueMin, ValueMax, BaseLevel);
    // The ramps have 74 entries and indices 0..Steps are used, so 73 is the highest step count
    // that fits.
    Steps = std::clamp(Steps_, 3, 73);
    for (int i = 0; i <= Steps; ++i) {
        PositiveRamp[static_cast<std::size_t>(i)] = InterpolateColor(PositiveFrom, PositiveTo, 0, Steps, i);
        NegativeRamp[static_cast<std::size_t>(i)] = InterpolateColor(NegativeFrom, NegativeTo, 0, Steps, i);
    }
    // The ramps have just changed, so faded copies of the old ones must not be reused.
    fadedIntensity_ = -1;
}

int TGradientBarPainter::BarX(std::int32_t X) const
{
    return ValueToPixel(Rect.Left, Rect.Right, XFrom, XTo, X);
}

int TGradientBarPainter::HalfWidth() const
{
    // A bar width of 4 gives 3, hence a bar of 6 pixels; width 1 gives 0.75, which is kept at 1.
    return std::max(1, static_cast<int>(Round(BarWidth * 1.5 / 2)));
}

// Measured from the base level to the frame edge on the bar's side. The absolute value is needed
// because rising bars run towards smaller row numbers.
int TGradientBarPainter::SideHeight(bool Rising, double Value) const
{
    const double bound = Rising ? ValueMax : ValueMin;
    const int edge = Rising ? Rect.Top : Rect.Bottom;
    return std::abs(ValueToPixel(BasePixel, edge, BaseLevel, bound, Value) - BasePixel);
}

const std::array<platform::TColor, 74>& TGradientBarPainter::FadedRamp(bool Rising,
                                                                       std::int32_t Intensity) const
{
    // The intensity is the sole key of this cache, so writing to the ramps without going through
    // Init would leave stale colours here. The returned array is overwritten when another
    // intensity is asked for.
    if (Intensity != fadedIntensity_) {
        for (std::size_t i = 0; i <= static_cast<std::size_t>(std::clamp(Steps, 0, 73)); ++i) {
            fadedPositive_[i] = InterpolateColor(ColorWhite, PositiveRamp[i], 0, 100, Intensity);
            fadedNegative_[i] = InterpolateColor(ColorWhite, NegativeRamp[i], 0, 100, Intensity);
        }
        fadedIntensity_ = Intensity;
    }
    return Rising ? fadedPositive_ : fadedNegative_;
}

void TGradientBarPainter::Slices(int Left, int Right, Side Kind, double Value, std::int32_t Intensity,
                                 bool AndPixels, int Skip, int Height)
{
    if (!Canvas) return;
    if (!AndPixels) {
        // The slices as solid fills of their colours, written together; the canvas then stands as
        // after filling them one by one (its brush the last slice's, the painter's the last fill's).
        thread_local std::vector<platform::Canvas::ColourFill> fills;
        // The vector keeps its storage between calls on the same thread, so leftovers of the
        // previous bar have to go.
        fills.clear();
        platform::TColor lastColor = 0;
        bool any = false;
        // A bar with fewer pixels than slices gets a slice height of 0 and shows a single colour:
        // 5 pixels in 10 slices leave rows for the last slice only.
        SliceRows(Kind, Value, Intensity, Skip, Height, [&](int y1, int y2, platform::TColor color) {
            lastColor = color;
            any = true;
            if (Right > Left && y2 > y1) fills.push_back({Left, y1, Right, y2, color});
        });
        if (!any) return;
        Canvas->brush.Style = platform::BrushStyle::Solid;
        if (!fills.empty()) {
            Canvas->FillRects(fills);
            const platform::Canvas::ColourFill& last = fills.back();
            Canvas->brush.Color = last.Colour;
            Canvas->FillRect(last.Left, last.Top, last.Right, last.Bottom);
        }
        // Set separately because the last slice may have had no area, in which case it was not
        // among the fills.
        Canvas->brush.Color = lastColor;
        return;
    }
    SliceRows(Kind, Value, Intensity, Skip, Height, [&](int y1, int y2, platform::TColor color) {
        Canvas->brush.Color = color;
        Canvas->brush.Style = platform::BrushStyle::Solid;
        if (AndPixels) {
            // The slice ANDed with what is there: a rectangle's interior in the mask pen mode.
            const platform::Pen pen = Canvas->pen;
            // The mask combines bits, so a channel of 0xF0 over 0xCC becomes 0xC0. The saved pen
            // goes back after each slice so that later strokes are not masked.
            Canvas->pen.Mode = platform::PenMode::Mask;
            Canvas->pen.Style = platform::PenStyle::Clear;
            Canvas->Rectangle(Left, y1, Right, y2);
            Canvas->pen = pen;
        } else {
            Canvas->FillRect(Left, y1, Right, y2);
        }
    });
}

void TGradientBarPainter::DrawBar(std::int32_t X, std::int32_t Style, double Value, std::int32_t Intensity)
{
    const int x = BarX(X);
    const int hw = HalfWidth();
    // A negative base at the bottom of the frame makes the bar hang from the top: with a frame of
    // -10..0, base -10 and value -4, it covers 40 % of the height. A value at or below a base of 0
    // or more that equals ValueMin draws nothing.
    if (Style == 0) {
        if (Value > BaseLevel && BaseLevel >= 0)
            Slices(x - hw, x + hw, Side::Rising, Value, Intensity, false);
        else if (ValueMin != BaseLevel)
            Slices(x - hw, x + hw, Side::Falling, Value, Intensity, false);
        else if (ValueMax != BaseLevel && BaseLevel < 0)
            Slices(x - hw, x + hw, Side::Hanging, Value, Intensity, false);
        return;
    }
    // Here the sign of the base level plays no part, and no bar hangs from the top.
    if (Value > BaseLevel)
        Slices(x - hw, x + hw, Side::Rising, Value, Intensity, true);
    else if (ValueMin != BaseLevel)
        Slices(x - hw, x + hw, Side::Falling, Value, Intensity, true);
}

void TGradientBarPainter::DrawBarAbove(std::int32_t X, double Value, int Skip)
{
    const int x = BarX(X);
    const int hw = HalfWidth();
    if (Value > BaseLevel && BaseLevel >= 0)
        Slices(x - hw, x + hw, Side::Rising, Value, 100, false, Skip);
    else if (ValueMin != BaseLevel)
        Slices(x - hw, x + hw, Side::Falling, Value, 100, false, Skip);
    else
        DrawBar(X, 0, Value, 100);
}

// The choice between rising and falling has to stay the same as in ForEachSpanSlice, which hands
// out these slices without painting them.
void TGradientBarPainter::DrawBarSpanAbove(int Left, int Right, double Value, int Skip, int Height)
{
    if (Value > BaseLevel && BaseLevel >= 0)
        Slices(Left, Right, Side::Rising, Value, 100, false, Skip, Height);
    else if (ValueMin != BaseLevel)
        Slices(Left, Right, Side::Falling, Value, 100, false, Skip, Height);
}

void TGradientBarPainter::DrawBarDirected(std::int32_t X, std::int32_t Direction, double Value)
{
    const int x = BarX(X);
    const int hw = HalfWidth();
    int left = 0, right = 0;
    // The halves meet at x without overlapping: the right one starts in that column, the left one
    // ends just before it.
    if (Direction == -1) {
        left = x;
        right = x + hw;
    } else if (Direction == 1) {
        left = x - hw;
        right = x;
    } else {
        return;
    }
    if (Value > BaseLevel)
        Slices(left, right, Side::Rising, Value, 100, false);
    else if (ValueMin != BaseLevel)
        Slices(left, right, Side::Falling, Value, 100, false);
}

// From a bar width of 3 up the extra pixel reaches into the next position, so with neighbours the
// bar drawn later covers the shared column.
void TGradientBarPainter::DrawBarAt(std::int32_t X, double Value, std::int32_t Intensity)
{
    const int x = BarX(X);
    if (Value > BaseLevel)
        Slices(x, x + BarWidth, Side::Rising, Value, Intensity, false);
    else if (ValueMin != BaseLevel)
        Slices(x, x + BarWidth, Side::Falling, Value, Intensity, false);
}

} // namespace qv
