/*
 * Paints value bars as runs of solid blocks, lying or standing. Both bar functions turn X into two
 * separate measures: the index N of the last ramp block, from BlockCount, and the bar's length L
 * in pixels, from ValueToPixel. They then share L out among N + 1 blocks, take each block's colour
 * from RampColor and paint it through Fill. The colours belong to the whole ramp of S steps, so a
 * short bar shows just the first of them instead of squeezing in the full run.
 */
#include "core/drawing/gradient_fill.hpp"

#include "core/geometry/pixel_mapping.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace qv {

namespace {

// Ramp step i of 0..S, channel by channel from Color1 (i = 0) to Color2 (i = S).
platform::TColor RampColor(platform::TColor Color1, platform::TColor Color2, int S, int i)
{
    const int r = ValueToPixel(platform::RedOf(Color1), platform::RedOf(Color2), 0, S, i);
    const int g = ValueToPixel(platform::GreenOf(Color1), platform::GreenOf(Color2), 0, S, i);
    const int b = ValueToPixel(platform::BlueOf(Color1), platform::BlueOf(Color2), 0, S, i);
    return platform::RGBColor(r, g, b);
}

// N = trunc((X - From) / ((To - From) x 1.001) x (S + 1)), kept on the ramp (0..S); a value that
// is no number gives 0.
int BlockCount(double X, double From, double To, int S)
{
    // The factor 1.001 keeps X = To just under S + 1 before truncation: with S = 10, 11 / 1.001 =
    // 10.99 gives block 10, and halfway 0.5 / 1.001 x 11 = 5.49 gives block 5.
    const double n = (X - From) / ((To - From) * 1.001) * (S + 1);
    if (!std::isfinite(n)) return 0;
    // The clamp comes before the cast because converting a double outside the int range is
    // undefined.
    return static_cast<int>(std::clamp(std::trunc(n), 0.0, static_cast<double>(S)));
}

void Fill(platform::Canvas& Canvas, platform::TColor Color, int Left, int Top, int Right, int Bottom)
{
    // The brush keeps this colour and the solid style after the call.
    Canvas.brush.Color = Color;
    Canvas.brush.Style = platform::BrushStyle::Solid;
    Canvas.FillRect(std::min(Left, Right), std::min(Top, Bottom), std::max(Left, Right),
                    std::max(Top, Bottom));
}

} // namespace

void FillRectGradient(platform::Canvas& Canvas, const TRect& Rect, platform::TColor Color1,
                      platform::TColor Color2, int Steps, double Low, double High, double X, int Direction)
{
    if (Low == High || (Direction != 0 && Direction != 1)) return;
    const int width = std::abs(Rect.Right - Rect.Left);
    const int S = std::max(0, std::min(Steps, width));
    int N = 0, L = 0;
    if (Direction == 0) {
        N = BlockCount(X, Low, High, S);
        L = ValueToPixel(0, width + 1, Low, High, X);
    } else {
        // Exchanging the ends makes both differences negative, so the quotient is again 0 for an
        // empty bar, now at High, and largest at Low.
        N = BlockCount(X, High, Low, S);
        L = ValueToPixel(0, width, High, Low, X);
    }
    if (L <= 0) return;
    const int w = L / (N + 1);
    for (int i = 0; i <= N; ++i) {
        const int from = i * w;
        // The last block ends at L itself and so takes the pixels that the integer division left
        // over; when L is smaller than N + 1, w is 0 and this block alone covers the bar.
        const int to = i == N ? L : (i + 1) * w;
        const platform::TColor c = RampColor(Color1, Color2, S, i);
        if (Direction == 0)
            Fill(Canvas, c, Rect.Left + from, Rect.Top, Rect.Left + to, Rect.Bottom);
        else
            Fill(Canvas, c, Rect.Right - to, Rect.Top, Rect.Right - from, Rect.Bottom);
    }
}

void FillRectGradientVertical(platform::Canvas& Canvas, const TRect& Rect, platform::TColor Color1,
                              platform::TColor Color2, int Steps, double Low, double High, double X,
                              int Direction)
{
    if (Low == High || (Direction != 0 && Direction != 1)) return;
    const int height = std::abs(Rect.Bottom - Rect.Top);
    // Halving the height gives each ramp step at least two pixels: height 30 with Steps 20 gives S
    // = 15. A negative Steps becomes 0.
    const int S = std::max(0, height < 2 * Steps ? height / 2 : Steps);
    // Both directions measure from Low to High here, unlike the horizontal bar.
    const int N = BlockCount(X, Low, High, S);
    const int L = ValueToPixel(0, height, Low, High, X);
    if (L <= 0) return;
    // With height 100, S = 10 and X halfway, N = 5 and L = 50, so h = 8: five blocks of 8 pixels
    // and a last one from 40 to 50.
    const int h = L / (N + 1);
    for (int i = 0; i <= N; ++i) {
        const int from = i * h;
        const int to = i == N ? L : (i + 1) * h;
        const platform::TColor c = RampColor(Color1, Color2, S, i);
        if (Direction == 0)
            Fill(Canvas, c, Rect.Left, Rect.Bottom - to, Rect.Right, Rect.Bottom - from);
        else
            Fill(Canvas, c, Rect.Left, Rect.Top + from, Rect.Right, Rect.Top + to);
    }
}

} // namespace qv
