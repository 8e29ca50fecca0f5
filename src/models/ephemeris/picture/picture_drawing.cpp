/*
 * Draws a planetary picture over the main chart and maps between moments and pixels. Drawing
 * resets the handle positions and stores new ones from the two anchor moments, then lays down the
 * curves first and the vertical lines, anchor marks and labels after them. Those stored positions
 * are the shared state: the hit test reads them, so its answers match the most recent drawing. The
 * curves, lines and handles get their x from the same mapping, which keeps them aligned in both
 * scale modes.
 */
#include "models/ephemeris/picture/picture_drawing.hpp"

#include "core/base/empty_value.hpp"
#include "core/geometry/interpolation.hpp"
#include "core/geometry/pixel_mapping.hpp"

#include <algorithm>
#include <cstdlib>

namespace qv {

int PicturePixelOfMoment(const TPictureView& View, const TRect& Rect, double T)
{
    // Without a position callback, bar mode falls back to the time mapping.
    if (View.ScaleMode == 1 && View.TimeToPosition)
        return ValueToPixel(Rect.Left, Rect.Right, View.FirstBar, View.LastBar, View.TimeToPosition(T));
    return ValueToPixel(Rect.Left, Rect.Right, View.FirstT, View.LastT, T);
}

// This undoes the mapping above only when both take the same branch, so in bar mode the two
// callbacks need to be supplied together.
double PictureMomentOfPixel(const TPictureView& View, const TRect& Plot, int X,
                            const std::function<double(int, int, int, int, int)>& PixelToTime)
{
    if (View.ScaleMode == 1 && PixelToTime)
        return PixelToTime(Plot.Left, Plot.Right, View.FirstBar, View.LastBar, X);
    return static_cast<double>(LinearInterp(View.FirstT, View.LastT, Plot.Left, Plot.Right, X));
}

namespace {

// A curve over the half-day samples whose moments lie in the view, scaled to the rectangle's height.
void DrawCurve(platform::Canvas& Canvas, const TRect& Rect, const TPlanetaryPicture& P,
               const std::vector<double>& Values, const TPictureView& View, platform::TColor Colour,
               int Width)
{
    // Unusable samples are left out rather than splitting the curve, so the polyline bridges a gap
    // with a straight segment.
    std::vector<std::pair<int, double>> points;
    double lo = 1e300, hi = -1e300;
    for (std::size_t j = 0; j < Values.size() && j < P.Samples.size(); ++j) {
        const double t = P.T0 + static_cast<double>(j) * PictureStep;
        if (t < View.FirstT || t > View.LastT || !IsUsableValue(Values[j])) continue;
        points.emplace_back(PicturePixelOfMoment(View, Rect, t), Values[j]);
        lo = std::min(lo, Values[j]), hi = std::max(hi, Values[j]);
    }
    // With no point in view lo stays 1e300 and hi -1e300, and a flat curve gives lo equal to hi;
    // both stop here, before a scale with no height is used.
    if (!(hi > lo)) return;
    std::vector<QPoint> line;
    line.reserve(points.size());
    // The lowest visible value lands on the bottom and the highest on the top: with lo 10 and hi
    // 30, a value of 20 sits halfway. Each curve has its own range, which changes as the view
    // scrolls.
    for (const auto& [x, v] : points)
        line.emplace_back(x, ValueToPixel(Rect.Bottom, Rect.Top, lo, hi, v));
    Canvas.pen.Color = Colour;
    Canvas.pen.Width = Width;
    Canvas.pen.Style = platform::PenStyle::Solid;
    Canvas.Polyline(line);
}

} // namespace

void DrawPictureTimes(platform::Canvas& Canvas, const TRect& Rect, const TPlanetaryPicture& Picture,
                      const std::vector<double>& Wave, const TPictureView& View, const TPictureLook& Look,
                      TPictureHandles& Handles)
{
    // Clearing first keeps an anchor without a usable moment from being hit at its previous place.
    Handles.X1 = Handles.Y1 = Handles.X2 = Handles.Y2 = -10000;
    const int mid = (Rect.Top + Rect.Bottom) / 2;
    if (IsUsableValue(Picture.T1))
        Handles.X1 = PicturePixelOfMoment(View, Rect, Picture.T1), Handles.Y1 = mid;
    if (IsUsableValue(Picture.T2))
        Handles.X2 = PicturePixelOfMoment(View, Rect, Picture.T2), Handles.Y2 = mid;
    if (Look.Longitude)
        DrawCurve(Canvas, Rect, Picture, Picture.Samples, View, Look.LongitudeColour, Look.LongitudeWidth);
    if (Look.Wave && !Wave.empty())
        DrawCurve(Canvas, Rect, Picture, Wave, View, Look.WaveColour, Look.WaveWidth);
    // DrawCurve leaves its own width in the pen, so it is set back before the lines.
    Canvas.pen.Width = 1;
    Canvas.pen.Style = platform::PenStyle::Solid;
    for (std::size_t i = 0; i < Picture.Times.size(); ++i) {
        const TPictureTime& e = Picture.Times[i];
        Canvas.pen.Color = e.Colour;
        const int x = PicturePixelOfMoment(View, Rect, e.T);
        if (x < Rect.Left || x > Rect.Right) continue;
        // The first two entries are treated as the anchors. Their marks use the entries' moments
        // while the hit test uses T1 and T2, so both must agree.
        if (i < 2) {
            // During a drag the tall rectangle lets the mark follow the mouse height beyond the
            // plot; the stored hit positions stay at mid-height.
            if (Handles.Dragging)
                DrawHandleMark(Canvas, TRect{Rect.Left, 0, Rect.Right, 100000}, x, true, true, 1,
                               Look.HandleColour, Look.HandleHalfSize,
                               i == 0 ? Handles.DragY1 : Handles.DragY2);
            else
                DrawHandleMark(Canvas, Rect, x, true, true, 1, Look.HandleColour, Look.HandleHalfSize, mid);
            Canvas.pen.Color = e.Colour;
        }
        Canvas.MoveTo(x, Rect.Bottom);
        Canvas.LineTo(x, 1);
        if (Look.MarkDegrees) DrawVerticalLabel(Canvas, Rect, x, Look.LabelSize, "Arial", e.Label, e.Colour);
    }
    Canvas.pen.Width = 1;
    Canvas.pen.Style = platform::PenStyle::Solid;
}

int HitPictureHandle(const TPictureHandles& Handles, int X, int Y, int HalfSize)
{
    if (std::abs(X - Handles.X1) <= HalfSize && std::abs(Y - Handles.Y1) <= HalfSize) return 1;
    if (std::abs(X - Handles.X2) <= HalfSize && std::abs(Y - Handles.Y2) <= HalfSize) return 2;
    return 0;
}

void DrawHandleMark(platform::Canvas& Canvas, const TRect& Rect, int X, bool SkipOutside, bool ClampY,
                    int PenWidth, platform::TColor PenColour, int HalfSize, int Y)
{
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp
    // requires.
    if (ClampY) Y = std::clamp(Y, Rect.Top, std::max(Rect.Top, Rect.Bottom));
    if (SkipOutside && (X < Rect.Left || X > Rect.Right || Y < Rect.Top || Y > Rect.Bottom)) return;
    const platform::Pen saved = Canvas.pen;
    const platform::Brush savedBrush = Canvas.brush;
    Canvas.pen.Color = PenColour;
    Canvas.pen.Width = PenWidth;
    Canvas.pen.Style = platform::PenStyle::Solid;
    Canvas.brush.Style = platform::BrushStyle::Solid;
    Canvas.brush.Color = platform::RGBColor(255, 255, 0);
    Canvas.Rectangle(X - HalfSize, Y - HalfSize, X + HalfSize + 1, Y + HalfSize + 1);
    Canvas.pen = saved;
    Canvas.brush = savedBrush;
}

void DrawVerticalLabel(platform::Canvas& Canvas, const TRect& Rect, int X, int Size,
                       const std::string& FontName, const std::string& Text, platform::TColor Colour)
{
    if (Size <= 3 || Text.empty()) return;
    const platform::Font saved = Canvas.font;
    const platform::Brush savedBrush = Canvas.brush;
    Canvas.font.Name = FontName;
    Canvas.font.SetSize(Size);
    Canvas.font.Color = Colour;
    Canvas.font.Escapement = 900;
    Canvas.brush.Style = platform::BrushStyle::Clear;
    // Once turned, the text's height runs across and its width runs up. With X 100, height 12,
    // bottom 400 and width 60, it starts at 88 and needs a top of 340 or less.
    const int height = Canvas.TextHeight(Text), width = Canvas.TextWidth(Text);
    // Turned upwards about its top-left corner: the text's top lies at x - height, reading up from
    // the rectangle's bottom.
    const int left = X - height;
    if (left >= Rect.Left && Rect.Bottom - width >= Rect.Top) Canvas.TextOut(left, Rect.Bottom, Text);
    Canvas.font = saved;
    Canvas.brush = savedBrush;
}

} // namespace qv
