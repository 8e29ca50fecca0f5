/*
 * Draws the parts of chart figures in pixel coordinates and converts their level table to text and
 * back. Lines and fills are first extended by mode in 64-bit arithmetic, then limited to the
 * frame, so far-off ends do not overflow. Functions that change the pen or brush save it and put
 * it back, while the level labels leave their font set on the canvas. The level text nests two
 * separators, one between fields and one between records, and reading it back matches records to
 * levels by position.
 */
#include "prices/figures/figure_helpers.hpp"

#include "core/drawing/drawing_helpers.hpp"
#include "core/drawing/drawing_primitives.hpp"
#include "core/text/float_format.hpp"
#include "core/text/number_text.hpp"
#include "core/text/short_text.hpp"
#include "platform/canvas/canvas_extras.hpp"

#include <QImage>
#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

namespace qv {

namespace {

using drawing_detail::RoundInt;
using drawing_detail::TransparentTextOut;
using drawing_detail::TruncInt;

// A segment from 100 to 110 extended beyond its second end reaches 100 + 10 * 500 = 5100.
constexpr long long ExtensionFactor = 500;
// Control characters do not occur in the decimal fields, so the text needs no escaping.
constexpr char FieldSeparator = '\x01';
constexpr char RecordSeparator = '\x02';

int ClampToInt(long long v)
{
    // Limited before the cast: an extension to 2,500,000,000 becomes 2,147,483,647 instead of
    // wrapping to a negative coordinate.
    return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX));
}

// The one-dimensional extension of a..b by the mode: the two ends, or false.
bool ExtendRange(int Mode, long long a, long long b, long long& p1, long long& p2)
{
    // Computed in long long, because in int the product would overflow from a difference of
    // 4,294,968 on. When a equals b, d is 0 and every mode gives the single point a.
    const long long d = (b - a) * ExtensionFactor;
    switch (Mode) {
    case 0:
        p1 = a - d;
        p2 = a + d;
        return true;
    case 1:
        p1 = a;
        p2 = a + d;
        return true;
    case 2:
        p1 = a - d;
        p2 = b;
        return true;
    case 3:
        p1 = a;
        p2 = b;
        return true;
    case 4:
        p1 = b;
        p2 = a + d;
        return true;
    case 5:
        p1 = a - d;
        p2 = a;
        return true;
    default:
        return false;
    }
}

void FillClamped(platform::Canvas& Canvas, const TRect& Frame, platform::TColor Color, long long x1,
                 long long y1, long long x2, long long y2)
{
    TRect f;
    // std::clamp requires a lower bound not above the upper one, so the frame's edges are put in
    // order first.
    NormalizeRect(Frame, f);
    const long long left =
        std::clamp(std::min(x1, x2), static_cast<long long>(f.Left), static_cast<long long>(f.Right));
    const long long right =
        std::clamp(std::max(x1, x2), static_cast<long long>(f.Left), static_cast<long long>(f.Right));
    const long long top =
        std::clamp(std::min(y1, y2), static_cast<long long>(f.Top), static_cast<long long>(f.Bottom));
    const long long bottom =
        std::clamp(std::max(y1, y2), static_cast<long long>(f.Top), static_cast<long long>(f.Bottom));
    // A rectangle beside the frame collapses onto its edge: 200..300 against a frame of 0..100
    // gives 100..100 and is dropped here.
    if (right <= left || bottom <= top) return;
    const platform::Brush brush = Canvas.brush;
    Canvas.brush.Color = Color;
    Canvas.brush.Style = platform::BrushStyle::Solid;
    Canvas.FillRect(static_cast<int>(left), static_cast<int>(top), static_cast<int>(right),
                    static_cast<int>(bottom));
    Canvas.brush = brush;
}

void LabelFont(platform::Canvas& Canvas, platform::TColor Color)
{
    Canvas.font.Name = "Arial";
    Canvas.font.SetSize(8);
    Canvas.font.Bold = Canvas.font.Italic = Canvas.font.Underline = Canvas.font.StrikeOut = false;
    Canvas.font.Escapement = 0;
    Canvas.font.Color = Color;
}

std::vector<std::string_view> Split(std::string_view text, char separator)
{
    std::vector<std::string_view> words;
    std::size_t start = 0;
    // Empty words are kept, so field and record positions hold, and a text without the separator
    // gives one word. The words are views into text and are valid only as long as its characters
    // are.
    for (;;) {
        const std::size_t end = text.find(separator, start);
        if (end == std::string_view::npos) {
            words.push_back(text.substr(start));
            return words;
        }
        words.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

} // namespace

bool ExtendSegment(int Mode, QPoint A, QPoint B, QPoint& P1, QPoint& P2)
{
    long long x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    // Both axes use the same Mode, and the outputs are assigned after both succeed, so a refused
    // mode leaves P1 and P2 alone.
    if (!ExtendRange(Mode, A.x(), B.x(), x1, x2) || !ExtendRange(Mode, A.y(), B.y(), y1, y2)) return false;
    P1 = QPoint(ClampToInt(x1), ClampToInt(y1));
    P2 = QPoint(ClampToInt(x2), ClampToInt(y2));
    return true;
}

bool DrawExtendedLine(platform::Canvas& Canvas, const TRect& Frame, const TLineStyleRec& Style,
                      const std::string& Text, int Mode, QPoint A, QPoint B)
{
    QPoint p1, p2;
    if (!ExtendSegment(Mode, A, B, p1, p2)) return false;
    return DrawClippedLine(Canvas, Frame, Style, Text, p1.x(), p1.y(), p2.x(), p2.y());
}

void DrawLineAcrossFrame(platform::Canvas& Canvas, const TRect& Frame, const TLineStyleRec& Style, QPoint A,
                         QPoint B)
{
    // Two equal points give no direction; past this test the larger of dx and dy is not 0, so the
    // divisions below are defined.
    if (A == B) return;
    TRect f;
    NormalizeRect(Frame, f);
    const double dx = B.x() - A.x(), dy = B.y() - A.y();
    // Along the axis the line runs more in, so that the other coordinate stays near the frame.
    if (std::abs(dx) >= std::abs(dy)) {
        // With A = (0, 0), B = (10, 5) and a frame 0..100 wide, the ends are (0, 0) and (100, 50).
        const auto y = [&](int x) { return RoundInt(A.y() + dy * (x - A.x()) / dx); };
        DrawClippedLine(Canvas, f, Style, "", f.Left, y(f.Left), f.Right, y(f.Right));
    } else {
        const auto x = [&](int y) { return RoundInt(A.x() + dx * (y - A.y()) / dy); };
        DrawClippedLine(Canvas, f, Style, "", x(f.Top), f.Top, x(f.Bottom), f.Bottom);
    }
}

void DrawArrowLine(platform::Canvas& Canvas, const TRect& Frame, const TLineStyleRec& Style, QPoint A,
                   QPoint B)
{
    int x1 = A.x(), y1 = A.y(), x2 = B.x(), y2 = B.y();
    // The clip moves the ends to the visible part, so the arrow head sits at the frame's edge when
    // B lies beyond it.
    if (!ClipSegment(Frame, x1, y1, x2, y2)) return;
    TLineStyleRec saved;
    SaveCanvasStyle(saved, Canvas);
    ApplyLineStyle(Canvas, Style);
    const double length = std::hypot(x2 - x1, y2 - y1);
    // A visible length of 24 gives a head of 8; from 36 pixels on it stays at 12.
    const double head = std::min(12.0, length / 3);
    DrawArrow(Canvas, x1, y1, x2, y2, -head, 25);
    RestoreCanvasStyle(saved, Canvas);
}

void FillBandClipped(platform::Canvas& Canvas, const TRect& Frame, int X1, int Mode, platform::TColor Color,
                     int Y1, int X2, int Y2)
{
    long long a = 0, b = 0;
    // Only the horizontal extent is extended. With X1 equal to X2 the band is empty in every mode
    // and nothing is filled.
    if (!ExtendRange(Mode, X1, X2, a, b)) return;
    FillClamped(Canvas, Frame, Color, a, Y1, b, Y2);
}

void FillRectClipped(platform::Canvas& Canvas, const TRect& Frame, platform::TColor Color, int X1, int Y1,
                     int X2, int Y2)
{
    FillClamped(Canvas, Frame, Color, X1, Y1, X2, Y2);
}

void DrawPowerCurve(platform::Canvas& Canvas, const TRect& Frame, const TLineStyleRec& Style, bool Extend,
                    bool Squared, int X1, int Y1, int X2, int Y2, double A, double B)
{
    // The row formula divides by X2 - X1.
    if (X1 == X2) return;
    TRect f;
    NormalizeRect(Frame, f);
    const int step = X2 > X1 ? 1 : -1;
    // A negative A or B without Squared gives NaN here, and equal fa and fb give a division by
    // zero in row. Both end in a value that is not finite, so each column is left out and no curve
    // appears.
    const double fa = Squared ? A * A : std::sqrt(A);
    const double fb = Squared ? B * B : std::sqrt(B);
    // The row of column x, or false when its arithmetic fails.
    const auto row = [&](int x, int& y) {
        // Squared with A = 0, B = 10, X 0..100 and Y 0..200: column 50 has v = 5, fv = 25 and row
        // 200 * 25 / 100 = 50.
        const double v = A + (B - A) * (x - X1) / (X2 - X1);
        if (!Squared && v < 0) return false;
        const double fv = Squared ? v * v : std::sqrt(v);
        const double r = Y1 + (Y2 - Y1) * (fv - fa) / (fb - fa);
        // The limit of 1e9 keeps the rounded row within int.
        if (!std::isfinite(r) || std::abs(r) > 1e9) return false;
        y = RoundInt(r);
        return true;
    };
    int last = Extend ? (step > 0 ? f.Right : f.Left) : X2;
    // When X2 already lies past the frame's edge, extending must not pull the end back before it.
    if (Extend && (last - X2) * step < 0) last = X2;
    // Columns outside the frame draw nothing: the walk covers the frame's columns only.
    int from = X1, to = last;
    // One extra column is kept on each side so that the step crossing the frame's edge is still
    // drawn and then clipped. If the curve lies wholly to one side, from passes to and the loop
    // does not run. Rows are computed from X1, so skipping columns does not shift the curve.
    if (step > 0) {
        from = std::max(from, f.Left - 1);
        to = std::min(to, f.Right + 1);
    } else {
        from = std::min(from, f.Right + 1);
        to = std::max(to, f.Left - 1);
    }
    TLineStyleRec saved;
    SaveCanvasStyle(saved, Canvas);
    ApplyLineStyle(Canvas, Style);
    // Multiplying by step lets one test serve both directions: leftwards, with to = 0 and x = 3,
    // (0 - 3) * -1 is still positive.
    for (int x = from + step; (to - x) * step >= 0; x += step) {
        int ya = 0, yb = 0;
        // One column that fails drops both steps that touch it, leaving a gap instead of a line
        // across it.
        if (!row(x - step, ya) || !row(x, yb)) continue;
        // The clip works on copies, since it moves the ends and x drives the loop.
        int ax = x - step, ay = ya, bx = x, by = yb;
        if (!ClipSegment(f, ax, ay, bx, by)) continue;
        Canvas.MoveTo(ax, ay);
        Canvas.LineTo(bx, by);
    }
    RestoreCanvasStyle(saved, Canvas);
}

void DrawLevelLabel(platform::Canvas& Canvas, const TRect& Rect, int Y, std::string_view Text,
                    platform::TColor Color)
{
    // Only the bottom is tested; a Y above the rectangle's top still draws.
    if (Y > Rect.Bottom) return;
    LabelFont(Canvas, Color);
    TransparentTextOut(Canvas, Rect.Left, Y + 1, TrimShort(Text));
}

void DrawLevelLabelAligned(platform::Canvas& Canvas, const TRect& Rect, int X, int Alignment,
                           std::string_view Text, platform::TColor Color, int Y)
{
    if (Y > Rect.Bottom) return;
    // The font must be set before TextWidth, which measures the text for right alignment.
    LabelFont(Canvas, Color);
    const std::string text = TrimShort(Text);
    int x = Rect.Left;
    if (Alignment == 1 || Alignment == 4) x = Rect.Right - Canvas.TextWidth(text);
    if (Alignment == 3) x = X + 1;
    TransparentTextOut(Canvas, x, Y + 1, text);
}

void DrawMarkerBox(platform::Canvas& Canvas, const TRect& Frame, int X, int Y, int HalfWidth,
                   platform::TColor Color, int PenWidth, bool ClampInside, bool SkipOutside)
{
    TRect f;
    NormalizeRect(Frame, f);
    // Tested with the Y passed in, before ClampInside can move it into the frame.
    if (SkipOutside && (X < f.Left || X > f.Right || Y < f.Top || Y > f.Bottom)) return;
    const int w = HalfWidth;
    // The outer max lets the top limit win in a low frame: with top 0, bottom 10 and w = 4 the
    // limits are 8 and 2, and Y becomes 8.
    if (ClampInside) Y = std::max(f.Top + 2 * w, std::min(Y, f.Bottom - 2 * w));
    const platform::Pen pen = Canvas.pen;
    const platform::Brush brush = Canvas.brush;
    // The inside: yellow ANDed with what lies beneath.
    Canvas.pen.Style = platform::PenStyle::Clear;
    Canvas.pen.Mode = platform::PenMode::Mask;
    Canvas.brush.Style = platform::BrushStyle::Solid;
    Canvas.brush.Color = platform::clYellow;
    Canvas.Rectangle(X - w + 1, Y - w + 1, X + w + 1, Y + w + 1);
    // The outline.
    Canvas.pen.Style = platform::PenStyle::Solid;
    // Back to Copy before the outline, or its colour would be ANDed with the background as well.
    Canvas.pen.Mode = platform::PenMode::Copy;
    Canvas.pen.Color = Color;
    Canvas.pen.Width = PenWidth;
    Canvas.brush.Style = platform::BrushStyle::Clear;
    Canvas.Rectangle(X - w, Y - w, X + w + 1, Y + w + 1);
    Canvas.pen = pen;
    Canvas.brush = brush;
}

void DrawRotatedLabel(platform::Canvas& Canvas, const TRect& Rect, int X, int FontSize,
                      std::string_view FontName, std::string_view Text, platform::TColor Color, int Y)
{
    if (FontSize <= 3) return;
    const platform::Font previous = Canvas.font;
    const std::string text = TrimShort(Text);
    Canvas.font.Name = std::string(FontName);
    Canvas.font.SetSize(FontSize);
    // The height is measured on unrotated text at the requested size; the rotated font is set up
    // from it afterwards.
    Canvas.font.Escapement = 0;
    const int h = Canvas.TextHeight(text);
    // A text height of 20 gives half = 8, so the label starts 8 pixels left of X and the font
    // height becomes 16.
    const int half = TruncInt(0.4 * h);
    const int left = X - half;
    if (left >= std::min(Rect.Left, Rect.Right) && left <= std::max(Rect.Left, Rect.Right)) {
        Canvas.font.SetHeight(2 * half);
        Canvas.font.Escapement = 900;
        Canvas.font.Bold = false;
        Canvas.font.Color = Color;
        drawing_detail::TransparentTextOutWidth(Canvas, left, Y, text, RoundInt(0.78 * h));
    }
    // Reached when the label is skipped too, since measuring has already changed the font.
    Canvas.font = previous;
}

std::string LevelPercentText(double Value)
{
    const std::string text = TrimShort(FloatToFixedText(7, 1, Value)) + "%";
    // The unrounded value decides, so 100.04 reads "Ex: 100.0%".
    return Value > 100 ? "Ex: " + text : text;
}

std::string FigureLevelToText(const TFigureLevel& Level)
{
    const std::string sep(1, FieldSeparator);
    // std::to_string takes the uint8_t fields as int, so a Visible of 1 is written as the digit 1,
    // not as a character code.
    return TrimShort(FloatToFixedText(12, 7, Level.Value)) + sep + std::to_string(Level.Visible) + sep +
           std::to_string(Level.PenColor) + sep + std::to_string(Level.BrushColor) + sep +
           std::to_string(Level.PenWidth) + sep + std::to_string(Level.PenStyle) + sep +
           std::to_string(Level.Extra);
}

bool TextToFigureLevel(std::string_view Text, TFigureLevel& Level)
{
    const std::vector<std::string_view> f = Split(Text, FieldSeparator);
    // Fields after the seventh are ignored.
    if (f.size() < 7) return false;
    // Filled as a copy and assigned at the end, so a false return leaves Level untouched.
    TFigureLevel l = Level;
    double value = 0;
    std::int32_t visible = 0, penColor = 0, brushColor = 0, penWidth = 0, penStyle = 0, extra = 0;
    // A ratio that does not read keeps the record's ratio.
    if (!TextToFloatOk(f[0], value)) value = Level.Value;
    // 100 marks a field that did not read: it fails the range test below, which keeps the old
    // Visible.
    if (!TextToIntOk(f[1], visible)) visible = 100;
    if (!TextToIntOk(f[2], penColor) || !TextToIntOk(f[3], brushColor) || !TextToIntOk(f[4], penWidth) ||
        !TextToIntOk(f[5], penStyle) || !TextToIntOk(f[6], extra))
        return false;
    l.Value = value;
    if (visible >= 0 && visible < 2) l.Visible = static_cast<std::uint8_t>(visible);
    l.PenColor = penColor;
    l.BrushColor = brushColor;
    l.PenWidth = penWidth;
    l.PenStyle = static_cast<std::uint8_t>(penStyle);
    l.Extra = static_cast<std::uint8_t>(extra);
    Level = l;
    return true;
}

std::string FigureLevelsToText(const TFigureLevels& Levels)
{
    std::string text;
    for (const TFigureLevel& l : Levels) {
        text += FigureLevelToText(l);
        // The last record gets its separator too, so a full table splits into 143 words, the last
        // one empty.
        text += RecordSeparator;
    }
    return text;
}

void TextToFigureLevels(std::string_view Text, TFigureLevels& Levels)
{
    const std::vector<std::string_view> words = Split(Text, RecordSeparator);
    // The smaller count lets a short text leave the remaining levels alone and drops words beyond
    // the table.
    const std::size_t n = std::min(words.size(), Levels.size());
    // An empty word still uses up its place, so later records are not shifted. The result is not
    // checked: a record that does not read does not stop those after it.
    for (std::size_t i = 0; i < n; ++i)
        if (!words[i].empty()) TextToFigureLevel(words[i], Levels[i]);
}

void LevelStyleToCanvasStyle(const TFigureLevel& Level, TLineStyleRec& Style)
{
    Style.Color = Level.PenColor;
    Style.Background = Level.BrushColor;
    Style.PenStyle = Level.PenStyle;
    Style.Thickness = Level.PenWidth;
}

void CanvasStyleToLevelStyle(const TLineStyleRec& Style, TFigureLevel& Level)
{
    // Value, Visible and Extra are not part of a style and keep their contents, so a level can be
    // restyled in place.
    Level.PenColor = Style.Color;
    Level.BrushColor = Style.Background;
    Level.PenStyle = static_cast<std::uint8_t>(Style.PenStyle);
    Level.PenWidth = Style.Thickness;
}

} // namespace qv
