// The icon of a training regime's kind, 49 x 24 pixels: light orange for the bars that train, blue
// for those that do not, arrows for the span.
#include "core/drawing/drawing_primitives.hpp"
#include "core/drawing/gradient_fill.hpp"
#include "core/text/number_text.hpp"
#include "models/neural/net/training_regime.hpp"

namespace qv {

namespace {

constexpr platform::TColor LightOrange = platform::RGBColor(255, 211, 159);
constexpr platform::TColor Blue = platform::RGBColor(101, 119, 255);
constexpr int Width = 49;
constexpr int Height = 24;
constexpr double HeadLength = 0.21;

void Fill(platform::Canvas& Canvas, int Left, int Right, platform::TColor Color)
{
    Canvas.brush.Style = platform::BrushStyle::Solid;
    Canvas.brush.Color = Color;
    Canvas.FillRect(Left, 0, Right, Height);
}

// Two arrows drawn over the same line in opposite directions put a head at each end.
void DoubleArrow(platform::Canvas& Canvas, int X1, int Y1, int X2, int Y2)
{
    DrawArrow(Canvas, X1, Y1, X2, Y2, HeadLength, 32);
    DrawArrow(Canvas, X2, Y2, X1, Y1, HeadLength, 32);
}

// The text in Arial of height 12 on a clear background, ending at x = 47 or centred.
void Label(platform::Canvas& Canvas, const std::string& Text, bool Centred)
{
    // With a clear brush the fill or gradient already painted stays visible around the letters.
    Canvas.brush.Style = platform::BrushStyle::Clear;
    Canvas.font.Name = "Arial";
    Canvas.font.SetHeight(12);
    const int w = Canvas.TextWidth(Text);
    // A text 30 pixels wide starts at x = 17 when it ends at 47, or at x = 9 when centred.
    Canvas.TextOut(Centred ? (Width - w) / 2 : 47 - w, 5, Text);
}

} // namespace

// Each kind paints its background first, since a later fill would cover the arrows and text. The
// canvas's brush, pen and font are not restored afterwards, so the caller must set its own before
// drawing on. A kind outside 0 to 4 draws nothing.
void TTrainingRegime::DrawIcon(platform::Canvas& Canvas) const
{
    const std::string bars = std::to_string(LastBars).substr(0, 10);
    switch (Kind) {
    case 0:
        Fill(Canvas, 0, Width, LightOrange);
        Canvas.pen.Color = Blue;
        DoubleArrow(Canvas, 0, 15, 49, 15);
        break;
    case 1:
        Fill(Canvas, 0, Width, Blue);
        // Repaints all but the first 12 columns, which leaves a blue band at the left edge.
        Fill(Canvas, 12, Width, LightOrange);
        Canvas.pen.Color = Blue;
        DrawArrow(Canvas, 12, 20, 49, 20, HeadLength, 24);
        Label(Canvas, bars, false);
        break;
    case 2:
    case 3:
        Fill(Canvas, 0, Width, Blue);
        Fill(Canvas, 12, Width, LightOrange);
        // Covers the same 37 columns as the orange fill above it and leaves the blue band alone.
        FillRectGradient(Canvas, TRect{12, 0, Width, Height}, Blue, LightOrange, Width - 12, 0, 1, 1, 0);
        if (Kind == 2) {
            Label(Canvas, bars, false);
        } else {
            Canvas.pen.Color = platform::RGBColor(255, 255, 0);
            // Only kind 3 sets a font colour; the bar counts of kinds 1 and 2 appear in whatever
            // colour the canvas's font already has.
            Canvas.font.Color = platform::RGBColor(255, 255, 0);
            Label(Canvas, FloatToCompactText(false, MarketMemory), true);
        }
        break;
    case 4:
        Fill(Canvas, 0, Width, LightOrange);
        Canvas.pen.Color = Blue;
        DoubleArrow(Canvas, 0, 15, 49, 15);
        // The upright double arrow is what sets the manual kind apart from kind 0, which has the
        // same background and level arrow.
        DoubleArrow(Canvas, 25, 0, 25, 27);
        break;
    default:
        break;
    }
}

} // namespace qv
