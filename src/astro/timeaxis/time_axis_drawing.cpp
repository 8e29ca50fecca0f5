/*
 * Turns a span of time, or a range of whole numbers, into ticks and text on a canvas rectangle.
 * The time scales step through the rectangle pixel by pixel, ask for a label at each and read the
 * tick length from its text: "*" is a short tick, "**" a longer one, and other text gets the
 * longest tick and is written out. One rows record goes through all label calls of an axis. The
 * zone variant only chooses offsets and rectangles and leaves the drawing to the plain horizontal
 * scale. Pen, brush and font belong to the shared canvas, so changes made for one tick are undone
 * before the next.
 */
#include "astro/timeaxis/time_axis_drawing.hpp"

#include "astro/timeaxis/time_axis_labels.hpp"
#include "core/base/astro_math.hpp"
#include "core/base/empty_value.hpp"
#include "core/drawing/drawing_helpers.hpp"
#include "core/drawing/line_style.hpp"
#include "core/drawing/text_placement.hpp"
#include "core/geometry/interpolation.hpp"
#include "core/geometry/pixel_mapping.hpp"
#include "core/time/date_time_text.hpp"
#include "core/time/julian_time.hpp"
#include "platform/canvas/canvas_extras.hpp"

#include <algorithm>
#include <cmath>

namespace qv {

namespace {

using drawing_detail::RoundInt;
using drawing_detail::TransparentTextOut;
using drawing_detail::TruncInt;

// One hour in Julian centuries; multiplying a zone offset in hours by it gives a shift that can be
// added to T.
constexpr double HoursToT = OneDayJC / 24.0;
// A range this long or longer is drawn as one axis in one zone.
constexpr double OneZoneRange = 270 * OneDayJC;
constexpr int LabelLength = 20;

std::string Cut(std::string text, std::size_t n)
{
    // The test matters because resize would also lengthen a shorter text, padding it with null
    // characters.
    if (text.size() > n) text.resize(n);
    return text;
}

void Line(platform::Canvas& canvas, int x1, int y1, int x2, int y2)
{
    canvas.MoveTo(x1, y1);
    canvas.LineTo(x2, y2);
}

// The two label fonts of an axis whose tick unit is h, both rotated by the label angle.
struct LabelFonts
{
    platform::Font Normal, Major;
    // Character widths handed to the stretched text calls along with the font.
    int NormalWidth = 0, MajorWidth = 0;
};

// Major labels are 5% larger than normal ones, as well as bold and dark red. With h = 17 the
// normal font is 34 high with character width 17, the major one 36 high (35.7 rounded) with width
// 18 (17.85 rounded).
LabelFonts MakeLabelFonts(const platform::Font& base, int h, int angle)
{
    LabelFonts f;
    f.Normal = RotatedFont(base, "Arial", 2 * h, angle);
    f.Normal.Color = platform::RGBColor(82, 81, 82);
    f.NormalWidth = h;
    f.Major = RotatedFont(base, "Arial", RoundInt(2 * h * 1.05), angle);
    f.Major.Bold = true;
    f.Major.Color = platform::RGBColor(140, 0, 0);
    f.MajorWidth = RoundInt(h * 1.05);
    return f;
}

} // namespace

std::string TimeScaleCaption(const TimeLabelRows& Rows, double T)
{
    // The year row is tested first, so it wins when both rows are set.
    if (Rows.YearRow) return {};
    int year = 0, month = 0, day = 0;
    double hour = 0, hms = 0;
    CalendarFromJulian(year, month, day, T, hour, hms);
    const std::string y = std::to_string(YearWithoutZero(year));
    if (Rows.DateRow) return y;
    return std::to_string(day) + " " + MonthAbbreviationsWithPoint[static_cast<std::size_t>(month)] + " " + y;
}

void DrawTimeScale(const TTradeTime* Record, platform::Canvas& Canvas, const TRect& Rect, double T1,
                   double T2, double ZoneOffset, std::string_view CaptionFont, const TRect* GridRect,
                   bool ShowCaption, const TimeAtColumn& Position, const TChartLook& Look)
{
    const int width = Rect.Right - Rect.Left;
    if (width <= 0) return;
    // Kept because the caption is written in blue; the last statement puts this colour back.
    const platform::TColor fontColor = Canvas.font.Color;
    Canvas.pen.Width = 1;
    Canvas.pen.Color = platform::clBlack;
    Canvas.pen.Style = platform::PenStyle::Solid;
    Canvas.font.Bold = Canvas.font.Italic = Canvas.font.Underline = Canvas.font.StrikeOut = false;

    // The time covered by three pixels at 96 pixels per inch, or by six at 192, so the scale gets
    // coarser on denser screens. With a width of 300 at 96 it is a hundredth of the range.
    double perUnit = (T2 - T1) * (Canvas.PixelsPerInch() / 96.0) * 3 / width;
    // On a bar axis the smaller value asks for a finer scale than the same range would get in
    // continuous time.
    if (Position) perUnit *= 0.7;
    const int code = ChooseTimeScale(perUnit);
    const double shift = ZoneOffset * HoursToT;

    // The unit for all tick lengths and fonts. The division by 10 is an integer one: a height of
    // 58 gives 5, then 4.25, then h = 4. Below 10 pixels h is 0.
    const int h = RoundInt(((Rect.Bottom - Rect.Top) / 10) * 0.85);
    // Copied after the styles were switched off, so restoring it during the loop never brings back
    // bold or italic.
    const platform::Font callerFont = Canvas.font;
    const LabelFonts fonts = MakeLabelFonts(callerFont, h, Look.TimeLabelAngle);
    // The look gives the angle in tenths of a degree: 450 means 45 degrees.
    const double angle = Look.TimeLabelAngle / 10.0 * Pi / 180.0;
    const double cosA = std::cos(angle), sinA = std::sin(angle);
    const int F = (2 * h) / 2;

    Line(Canvas, Rect.Left, Rect.Top, Rect.Right, Rect.Top);

    const int minDistance = Canvas.TextWidth("a");
    bool anyLabelled = false;
    int lastLabelled = 0;
    // Passed to each label call and read by the caption after the loop, so the caption cannot be
    // worked out earlier.
    TimeLabelRows rows;
    const bool markNonTrading = !Position && (code == 4 || code == 5 || code == 6 || code == 51);
    // At least 7 pixels, so the mark stays visible on a low axis; it grows only from h = 24, where
    // it becomes 8.
    const int markLength = std::max(h / 3, 7);
    // The labels' two fonts, made once for all of them.
    platform::StretchedFonts labelFonts;

    // Both edges are included, so a rectangle of width 100 is asked for 101 columns.
    for (int x = Rect.Left; x <= Rect.Right; ++x) {
        TimeAxisLabel label;
        if (!Position) {
            const double T = static_cast<double>(LinearInterp(T1, T2, Rect.Left, Rect.Right, x)) + shift;
            label = TimeAxisTickLabel(Record, code, rows, (T2 - T1) / width, T);
        } else {
            const double T = Position(x) + shift;
            // Bars are not evenly spaced in time, so the step is measured from the previous
            // column. At the left edge this calls Position for a column just outside the
            // rectangle, which it must accept.
            const double step = T - (Position(x - 1) + shift);
            label = TimeAxisTickLabel(Record, code, rows, step, T);
            // A column without a bar has moment 0, which falls at the end of 1899; its year label
            // would be meaningless.
            if (label.Text.find("1899") != std::string::npos) label.Text.clear();
            // Bar columns can jump over long gaps and bring labels close together, so text or
            // ticks nearer to the last label than the width of an "a" are dropped.
            if (!label.Text.empty() && anyLabelled && std::abs(x - lastLabelled) < minDistance)
                label.Text.clear();
            // A "*" tick does not move the reference column, so short ticks never push out a
            // following label.
            if (!label.Text.empty() && label.Text != "*") {
                lastLabelled = x;
                anyLabelled = true;
            }
        }
        const std::string text = Cut(label.Text, LabelLength);

        // Comes before the test for empty text, because a non-trading column is marked even when
        // it has no tick.
        if (markNonTrading && label.NonTrading) {
            const platform::Pen pen = Canvas.pen;
            Canvas.pen.Color = Look.NonTradingMarkColor;
            Canvas.pen.Mode = platform::PenMode::Mask;
            Line(Canvas, x, Rect.Top + 1, x, Rect.Top + 1 + markLength);
            Canvas.pen.Color = pen.Color;
            Canvas.pen.Mode = pen.Mode;
        }
        if (text.empty()) continue;
        if (text == "*") {
            // The three tick lengths grow with rank: for h = 7 they are 4, 9 and 12 pixels, and
            // the labels' anchor lies 14 below the top edge.
            Line(Canvas, x, Rect.Top, x, Rect.Top + (2 * h) / 3);
        } else if (text == "**") {
            Line(Canvas, x, Rect.Top, x, Rect.Top + (4 * h) / 3);
        } else {
            Canvas.pen.Color = platform::clRed;
            Line(Canvas, x, Rect.Top, x, Rect.Top + (12 * h) / 7);
            const bool major = label.Level == 1;
            Canvas.font = major ? fonts.Major : fonts.Normal;
            // At least 1, since h is 0 on a very low axis.
            const int charWidth = std::max(1, major ? fonts.MajorWidth : fonts.NormalWidth);
            const int w = labelFonts.TextWidth(Canvas, text, charWidth);
            const platform::BrushStyle brushStyle = Canvas.brush.Style;
            Canvas.brush.Style = platform::BrushStyle::Clear;
            // Moves the start of the text back along its slanted baseline so that its end meets
            // the tick. At angle 0 the text starts at x - w and ends at x; at 90 degrees it starts
            // w pixels lower and F to the left, and rises towards the tick.
            labelFonts.TextOut(Canvas, x - F - RoundInt(w * cosA) + RoundInt(F * cosA),
                               Rect.Top + 2 * h + RoundInt(w * sinA), text, charWidth);
            Canvas.brush.Style = brushStyle;
            // Needed for the caption too: it sets only name, angle and height, so a major label's
            // bold would otherwise carry over.
            Canvas.font = callerFont;
            Canvas.pen.Color = platform::clBlack;
            if (GridRect && major) {
                const platform::Pen pen = Canvas.pen;
                Canvas.pen.Color = Look.GridLineColor;
                Canvas.pen.Style = PenStyleOfNumber(Look.GridLineStyle);
                Line(Canvas, x, GridRect->Bottom, x, GridRect->Top);
                Canvas.pen = pen;
            }
        }
    }

    Canvas.font.Name = std::string(CaptionFont);
    Canvas.font.Escapement = 0;
    Canvas.font.SetHeight(3 * h);
    if (ShowCaption) {
        // Dates the left edge in local time, hence the shift.
        const std::string caption = TimeScaleCaption(rows, T1 + shift);
        if (!caption.empty()) {
            Canvas.font.Color = platform::clBlue;
            const int tw = Canvas.TextWidth(caption), th = Canvas.TextHeight(caption);
            TransparentTextOut(Canvas, Rect.Left + (width - tw) / 2, Rect.Bottom - th, caption);
        }
    }
    Canvas.font.Color = fontColor;
}

namespace {

// The mark of a zone change at column x: an arrowhead at the top, a line down the axis and, in a
// tall axis, a small clock face at the bottom.
void DrawZoneChangeMark(platform::Canvas& Canvas, const TRect& Rect, int x)
{
    Canvas.pen.Width = 1;
    Canvas.pen.Style = platform::PenStyle::Solid;
    Canvas.pen.Color = platform::clRed;
    Canvas.brush.Style = platform::BrushStyle::Solid;
    Canvas.brush.Color = platform::clYellow;
    // A notched arrowhead with its tip on the axis line, 13 pixels high and 8 wide.
    Canvas.Polygon({QPoint(x, Rect.Top), QPoint(x + 4, Rect.Top + 13), QPoint(x, Rect.Top + 9),
                    QPoint(x - 4, Rect.Top + 13)});
    Canvas.pen.Color = platform::clBlack;
    Line(Canvas, x, Rect.Bottom, x, Rect.Top);
    if (Rect.Bottom - Rect.Top > 55) {
        Canvas.brush.Color = platform::RGBColor(255, 255, 237);
        Canvas.Ellipse(x - 8, Rect.Bottom - 24, x + 8, Rect.Bottom - 8);
        // Both hands start at the centre of the circle, 16 pixels above the bottom edge.
        Line(Canvas, x, Rect.Bottom - 16, x + 3, Rect.Bottom - 21);
        Line(Canvas, x, Rect.Bottom - 16, x + 5, Rect.Bottom - 16);
    }
}

} // namespace

void DrawTimeScaleTZ(const TTradeTime* Record, platform::Canvas& Canvas, const TRect& Rect, double T1,
                     double T2, double DefaultOffset, const T_TZ& Zone, std::string_view CaptionFont,
                     const TRect* GridRect, const TimeAtColumn& Position, const TChartLook& Look)
{
    const auto offsetAt = [&](double T) { return Zone.OffsetAtT(T, DefaultOffset); };
    const auto single = [&](double offset) {
        DrawTimeScale(Record, Canvas, Rect, T1, T2, offset, CaptionFont, GridRect, true, Position, Look);
    };

    int x = 0;
    double Tc = 0, leftOffset = 0, rightOffset = 0;
    if (Position) {
        // On a bar axis the offset at the left edge serves the whole axis when there is no split;
        // a long continuous axis takes DefaultOffset instead.
        const double o = offsetAt(T1);
        if (T2 - T1 >= OneZoneRange) return single(o);
        bool found = false;
        // Columns without a bar (moment 0) lie outside the history's zones and are passed over.
        for (int c = Rect.Left; c < Rect.Right && !found; ++c) {
            const double a = Position(c), b = Position(c + 1);
            if (a == 0 || b == 0) continue;
            // The search ends at the first pair of neighbouring columns with different offsets.
            // The split lies on the left one, and its moment ends the left axis and starts the
            // right one.
            if (offsetAt(a) != offsetAt(b)) {
                x = c;
                Tc = a;
                leftOffset = offsetAt(a);
                rightOffset = offsetAt(b);
                found = true;
            }
        }
        if (!found) return single(o);
    } else {
        if (T2 - T1 >= OneZoneRange) return single(DefaultOffset);
        const double o1 = offsetAt(T1), o2 = offsetAt(T2);
        // Only the two ends are compared here; equal offsets give one axis without a search for
        // changes between them.
        if (o1 == o2) return single(o1);
        Tc = Zone.FirstChangeBetween(T1, T2);
        if (IsEmptyValue(Tc)) return single(DefaultOffset);
        x = ValueToPixel(Rect.Left, Rect.Right, T1, T2, Tc);
        leftOffset = o1;
        rightOffset = o2;
    }

    // Both parts keep the full height, so their ticks and fonts have the same size. They share
    // column x, and a part without width draws nothing.
    const TRect left{Rect.Left, Rect.Top, x, Rect.Bottom};
    const TRect right{x, Rect.Top, Rect.Right, Rect.Bottom};
    // With x at 60 of 100 the left part (60 against 40) gets the caption; equal halves give it to
    // the right one.
    const bool captionLeft = x - Rect.Left > Rect.Right - x;
    DrawTimeScale(Record, Canvas, left, T1, Tc, leftOffset, CaptionFont, GridRect, captionLeft, Position,
                  Look);
    DrawTimeScale(Record, Canvas, right, Tc, T2, rightOffset, CaptionFont, GridRect, !captionLeft, Position,
                  Look);
    // Drawn last so that it lies on top of both axes.
    DrawZoneChangeMark(Canvas, Rect, x);
}

void DrawTimeScaleVertical(const TTradeTime* Record, platform::Canvas& Canvas, const TRect& Rect,
                           platform::TColor GridColor, int GridX1, int GridX2, std::string_view FontName,
                           double ZoneOffset, double T1, double T2)
{
    const int height = Rect.Bottom - Rect.Top;
    const int width = Rect.Right - Rect.Left;
    if (height <= 0) return;
    // The scale is chosen by the time covered by two pixels, without regard to the screen's
    // density.
    const int code = ChooseTimeScale((T2 - T1) * 2 / height);
    // Plays the part h has on the horizontal axis: for a width of 70 the labelled tick is 12
    // pixels long and the text ends 14 before the edge.
    const int w = width / 10;
    const double shift = ZoneOffset * HoursToT;

    Canvas.font.Name = std::string(FontName);
    Canvas.font.Escapement = 0;
    int fontHeight = TruncInt(w * 2.5);
    Canvas.font.SetHeight(fontHeight);
    // Shrinks the font until the sample text fits into 95% of the width: a height of 25 goes to
    // 20, 16, 13 and so on. The lower limit ends the loop in a rectangle too narrow for any size.
    while (!(Canvas.TextWidth("1996 21") < 0.95 * width) && fontHeight > 2) {
        fontHeight = TruncInt(fontHeight / 1.2);
        Canvas.font.SetHeight(fontHeight);
    }
    if (Canvas.font.Size() > 14) Canvas.font.SetSize(14);

    // The pen's colour is not set here, so the axis and ticks appear in the caller's colour.
    Canvas.pen.Width = 1;
    Canvas.pen.Style = platform::PenStyle::Solid;
    Line(Canvas, Rect.Right, Rect.Top, Rect.Right, Rect.Bottom);

    TimeLabelRows rows;
    for (int y = Rect.Top; y <= Rect.Bottom; ++y) {
        const double T = static_cast<double>(LinearInterp(T1, T2, Rect.Top, Rect.Bottom, y)) + shift;
        const TimeAxisLabel label = TimeAxisTickLabel(Record, code, rows, (T2 - T1) / height, T);
        const std::string text = Cut(label.Text, LabelLength);
        if (text.empty()) continue;
        if (text == "*") {
            Line(Canvas, Rect.Right, y, Rect.Right - (2 * w) / 3, y);
        } else if (text == "**") {
            Line(Canvas, Rect.Right, y, Rect.Right - (4 * w) / 3, y);
        } else {
            Line(Canvas, Rect.Right, y, Rect.Right - (12 * w) / 7, y);
            const int tw = Canvas.TextWidth(text), th = Canvas.TextHeight(text);
            TransparentTextOut(Canvas, Rect.Right - 2 * w - tw, y - th / 2, text);
            if (GridX1 != GridX2) {
                const platform::Pen pen = Canvas.pen;
                Canvas.pen.Color = GridColor;
                Canvas.pen.Style = platform::PenStyle::Dash;
                Line(Canvas, GridX1, y, GridX2, y);
                // Puts back the solid pen, or the following ticks would be dashed in the grid
                // colour.
                Canvas.pen = pen;
            }
        }
    }
}

void DrawNumberTick(platform::Canvas& Canvas, const TRect& Rect, int X, int Number, int Unit)
{
    const std::string text = std::to_string(Number);
    TransparentTextOut(Canvas, X - Canvas.TextWidth(text) / 2, Rect.Top + Unit, text);
    Line(Canvas, X, Rect.Top, X, Rect.Top + 3 * Unit);
}

void DrawNumberScale(platform::Canvas& Canvas, const TRect& Rect, double Low, double High,
                     const TChartLook& Look)
{
    const int height = Rect.Bottom - Rect.Top;
    Canvas.font.Name = Look.ChartFontName;
    Canvas.font.Escapement = 0;
    Canvas.font.SetHeight(2 * height / 3);
    if (Canvas.font.Size() > 12) Canvas.font.SetSize(12);
    const int u = height / 25;
    Line(Canvas, Rect.Left, Rect.Top, Rect.Right, Rect.Top);
    // Infinite or NaN limits have no whole number to start or end at; the axis line is already
    // drawn and stays without numbers.
    if (!std::isfinite(Low) || !std::isfinite(High)) return;
    // Truncation goes towards zero: limits of -2.5 and 3.9 give the numbers -2 to 3.
    const int first = TruncInt(Low), last = TruncInt(High);
    // The wider counter can pass the largest int, so the loop ends even when last is that value.
    // Nothing is drawn when first exceeds last.
    for (long long n = first; n <= last; ++n)
        DrawNumberTick(Canvas, Rect,
                       ValueToPixel(Rect.Left, Rect.Right, Low, High, static_cast<long double>(n)),
                       static_cast<int>(n), u);
}

} // namespace qv
