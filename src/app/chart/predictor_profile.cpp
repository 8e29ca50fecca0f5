/*
 * Turns the LBC and the test border into pixels and draws them on a chart, either on a time axis
 * or on a bar axis. Both LBC drawing methods pass their axis ends to one helper, which chooses
 * between the line and a side word. Each border counts as unset while it holds EmptyValue, and the
 * methods then draw nothing for it.
 */
#include "app/chart/predictor_profile.hpp"

#include "core/geometry/pixel_mapping.hpp"
#include "prices/series/time_set.hpp"

#include <algorithm>

namespace qv {

namespace {

constexpr platform::TColor LbcLineColor = platform::RGBColor(0, 128, 128);

// The LBC line at x with its two triangles.
void DrawLineAt(platform::Canvas& Canvas, const TRect& R, int x)
{
    Canvas.pen.Style = platform::PenStyle::Solid;
    Canvas.pen.Width = 1;
    Canvas.pen.Color = LbcLineColor;
    Canvas.MoveTo(x, R.Bottom);
    Canvas.LineTo(x, R.Top);
    Canvas.brush.Style = platform::BrushStyle::Solid;
    Canvas.pen.Color = platform::clRed;
    Canvas.brush.Color = platform::clRed;
    // Both triangles share the upright edge at x from Top + 2 to Top + 12. With x = 100 the red
    // one points right to 105 and the blue one left to 95.
    Canvas.Polygon({{x, R.Top + 2}, {x + 5, R.Top + 7}, {x, R.Top + 12}});
    Canvas.pen.Color = platform::clBlue;
    Canvas.brush.Color = platform::clBlue;
    Canvas.Polygon({{x, R.Top + 2}, {x - 5, R.Top + 7}, {x, R.Top + 12}});
}

// "test" or "train" at the bottom left of R in Arial 8; the font name and size come back.
void DrawSideWord(platform::Canvas& Canvas, const TRect& R, const char* Word)
{
    const std::string name = Canvas.font.Name;
    const int size = Canvas.font.Size();
    const platform::BrushStyle brush = Canvas.brush.Style;
    Canvas.font.Name = "Arial";
    Canvas.font.SetSize(8);
    Canvas.brush.Style = platform::BrushStyle::Clear;
    Canvas.TextOut(R.Left + 1, R.Bottom - Canvas.TextHeight(Word) - 1, Word);
    Canvas.brush.Style = brush;
    Canvas.font.Name = name;
    Canvas.font.SetSize(size);
}

// The line when the LBC lies between the two ends (either way round), else the word of the side.
void DrawLbcMark(platform::Canvas& Canvas, const TRect& R, double A, double B, double L)
{
    // The product is zero or negative only when L is at an end or between the ends. For A = 10, B
    // = 50, L = 30 it is -400 and the line is drawn; for L = 5 it is 225, so both ends lie on one
    // side and comparing A alone picks the word.
    if ((A - L) * (B - L) <= 0) {
        DrawLineAt(Canvas, R, ValueToPixel(R.Left, R.Right, A, B, L));
    } else if (A > L) {
        DrawSideWord(Canvas, R, "test");
    } else {
        DrawSideWord(Canvas, R, "train");
    }
}

} // namespace

platform::TColor TrainingColor()
{
    return platform::RGBColor(TrainingRed, TrainingGreen, 255);
}

platform::TColor TestingColor()
{
    return platform::RGBColor(255, TestingGreen, TestingBlue);
}

platform::TColor VerifyingColor()
{
    return InterpolateColor(TrainingColor(), TestingColor(), 0, 100, VerifyDensity);
}

int TPredictorProfile::FindLastBarBeforeLBC(const TTime_Set& Series) const
{
    // EmptyValue is a large number, so without this check an unset LBC would count as later than
    // the bars and give the last one.
    if (LBC == EmptyValue) return -1;
    // Searching down from the last bar makes the first hit the highest: bar times 10, 20, 30 and
    // an LBC of 25 give 2.
    for (int i = Series.Count(); i >= 1; --i)
        if (Series.Bar(i)->Time <= LBC) return i;
    return -1;
}

void TPredictorProfile::DrawVerifyingZone(platform::Canvas& Canvas, const TRect& R, double T1,
                                          double T2) const
{
    if (LBC == EmptyValue || TestBorder == EmptyValue) return;
    // std::clamp needs its lower bound first, hence the min and max for a T1 greater than T2.
    const double a = std::clamp(LBC, std::min(T1, T2), std::max(T1, T2));
    const double b = std::clamp(TestBorder, std::min(T1, T2), std::max(T1, T2));
    // Borders beyond the same end are clipped to one value: in a view of 0..100, borders at 120
    // and 150 both become 100 and no band is drawn.
    if (a == b) return;
    const platform::Pen pen = Canvas.pen;
    Canvas.brush.Color = VerifyingColor();
    Canvas.brush.Style = platform::BrushStyle::Solid;
    const int xa = ValueToPixel(R.Left, R.Right, T1, T2, a), xb = ValueToPixel(R.Left, R.Right, T1, T2, b);
    // The test border can map to the left of the LBC, so the two pixels are put in order before
    // filling.
    Canvas.FillRect(std::min(xa, xb), R.Top, std::max(xa, xb), R.Bottom);
    Canvas.pen.Width = 1;
    Canvas.pen.Style = platform::PenStyle::Dash;
    Canvas.pen.Color = InterpolateColor(TrainingColor(), TestingColor(), 0, 2, 1);
    for (double t : {LBC, TestBorder}) {
        // The unclipped moments are tested here; a clipped one would put a dashed line at the edge
        // of the view for a border outside it.
        if (!(t > T1 && t < T2)) continue;
        const int x = ValueToPixel(R.Left, R.Right, T1, T2, t);
        Canvas.MoveTo(x, R.Bottom);
        Canvas.LineTo(x, R.Top);
    }
    Canvas.pen = pen;
    Canvas.pen.Style = platform::PenStyle::Solid;
}

void TPredictorProfile::DrawLBCLine(platform::Canvas& Canvas, const TRect& R, double T1, double T2) const
{
    if (LBC == EmptyValue) return;
    DrawLbcMark(Canvas, R, T1, T2, LBC);
}

void TPredictorProfile::DrawLBCLineBars(platform::Canvas& Canvas, const TRect& R, int First, int Last) const
{
    if (LBCIndex == -1) return;
    DrawLbcMark(Canvas, R, First, Last, LBCIndex);
}

} // namespace qv
