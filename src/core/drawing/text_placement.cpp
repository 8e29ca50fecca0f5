/*
 * Places text by measuring it in the canvas font and computing positions from the result, so a
 * measurement holds only until the font changes. The fitting routines shrink the font in steps and
 * measure again; the multi-line ones split the text through LinesOf and place it line by line. The
 * rotated ones share SelectRotatedFont, which swaps in a font turned by 90 degrees and hands back
 * the one to restore. The canvas font is the shared state: some routines put it back, others leave
 * it changed.
 */
#include "core/drawing/text_placement.hpp"

#include "core/drawing/drawing_helpers.hpp"
#include "core/text/char_set.hpp"
#include "core/text/words.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace qv {

using drawing_detail::TransparentTextOut;
using drawing_detail::TruncInt;

namespace {

std::vector<std::string> LinesOf(std::string_view Text)
{
    const CharSet separators = MakeCharSet("&");
    std::vector<std::string> lines;
    const int n = WordCountAnsi(Text, separators);
    lines.reserve(n);
    for (int i = 1; i <= n; ++i)
        lines.push_back(ExtractWordAnsi(i, Text, separators));
    return lines;
}

// Assigns all four flags, so a style missing from the set is switched off, not left as it was.
void ApplyStyle(platform::Font& font, TFontStyles Style)
{
    font.Bold = (Style & fsBold) != 0;
    font.Italic = (Style & fsItalic) != 0;
    font.Underline = (Style & fsUnderline) != 0;
    font.StrikeOut = (Style & fsStrikeOut) != 0;
}

} // namespace

bool TextFitsInBox(std::string_view Text, platform::Canvas& Canvas, int MaxWidth, int MaxHeight)
{
    int widest = 0, tallest = 0;
    const std::vector<std::string> lines = LinesOf(Text);
    for (const std::string& line : lines) {
        widest = std::max(widest, Canvas.TextWidth(line));
        tallest = std::max(tallest, Canvas.TextHeight(line));
    }
    // The product is widened to 64 bits so that many lines cannot overflow it. Text without lines
    // measures 0 by 0 and fits limits that are not negative.
    return widest <= MaxWidth && static_cast<long long>(lines.size()) * tallest <= MaxHeight;
}

int MaxCharHeight(platform::Canvas& Canvas)
{
    int tallest = 0;
    for (int code = 0; code <= 255; ++code) {
        const char c = static_cast<char>(code);
        tallest = std::max(tallest, Canvas.TextHeight(std::string_view(&c, 1)));
    }
    return tallest;
}

// Measures the tallest character at height |N| and scales in proportion: for N = 20 and a measured
// 25 the result is 20 * 20 / 25 = 16. Working in double keeps N * N from overflowing. The caller
// still has to set the returned height.
int FontHeightForPixels(int N, platform::Canvas& Canvas)
{
    if (std::abs(N) < 2) return 1;
    Canvas.font.SetHeight(std::abs(N));
    const int H = MaxCharHeight(Canvas);
    if (H <= 0) return N; // a font without height: keep the asked height
    return TruncInt(static_cast<double>(N) * N / H);
}

void DrawTextFitted(platform::Canvas& Canvas, const TRect& Rect, int SizeLimit, std::string_view Text,
                    TFontStyles Style)
{
    if (Text.empty()) return;
    TRect R;
    NormalizeRect(Rect, R);
    const int W = R.Right - R.Left, H = R.Bottom - R.Top;
    Canvas.font.Name = LabelFontName;
    if (Style != 0) ApplyStyle(Canvas.font, Style);
    // Each pass multiplies by 0.7 before measuring, so a rectangle 52 high starts from 100 and
    // tries 70, 49, 34 and so on. If none of the 20 passes fits, the last height is used.
    int h = (H - 2) * 2;
    for (int pass = 0; pass < 20; ++pass) {
        h = TruncInt(h * 0.7);
        Canvas.font.SetHeight(h);
        if (TextFitsInBox(Text, Canvas, W - 3, H - 2)) break;
    }
    if (SizeLimit > 0) {
        if (MaxCharHeight(Canvas) > SizeLimit) Canvas.font.SetHeight(FontHeightForPixels(SizeLimit, Canvas));
    } else if (std::abs(Canvas.font.Size()) > std::abs(SizeLimit)) {
        Canvas.font.SetSize(std::abs(SizeLimit));
    }
    // Measured again because the limit above may have changed the font. Lines stack down from 2
    // pixels below the top, centred only horizontally.
    const int lh = MaxCharHeight(Canvas);
    const std::vector<std::string> lines = LinesOf(Text);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int x = R.Left + (W - Canvas.TextWidth(lines[i])) / 2;
        Canvas.TextOut(x, R.Top + 2 + static_cast<int>(i) * lh, lines[i]);
    }
}

int FitFontHeight(int MaxHeight, int MaxWidth, std::string_view Text, platform::Canvas& Canvas,
                  double Divisor)
{
    int h = 300;
    for (;;) {
        // A divisor of 1 or less (or not a number) could never shrink the height: one pass only.
        const bool shrinks = Divisor > 1;
        // Divides before the first measurement, so a divisor of 1.5 tries 200, 133, 88 and not 300
        // itself. Truncation makes the height fall on each pass and it stops at 1, which is
        // accepted even when the text does not fit.
        h = shrinks ? TruncInt(h / Divisor) : h;
        if (h == 0) h = 1;
        Canvas.font.SetHeight(h);
        if ((Canvas.TextWidth(Text) <= MaxWidth && Canvas.TextHeight(Text) <= MaxHeight) || h == 1 ||
            !shrinks)
            break;
    }
    return h;
}

void DrawTextLinesCentered(platform::Canvas& Canvas, const TRect& Rect, std::string_view Text, int Mode,
                           platform::TColor Color)
{
    if (Mode != 0 && Mode != 1) return;
    const int lh = Canvas.TextHeight(Text);
    const std::vector<std::string> lines = LinesOf(Text);
    const int n = static_cast<int>(lines.size());
    int y0 = Rect.Top + (Rect.Bottom - Rect.Top - n * lh) / 2;
    if (Mode == 0) {
        for (int i = 0; i < n; ++i) {
            const int y = y0 + i * lh;
            const int x = Rect.Left + (Rect.Right - Rect.Left - Canvas.TextWidth(lines[i])) / 2;
            Canvas.TextRect(platform::CanvasRect{Rect.Left, y, Rect.Right, Rect.Bottom}, x, y, lines[i]);
        }
        return;
    }
    const platform::TColor saved = Canvas.font.Color;
    // A block taller than the rectangle moves up until it ends one pixel above it: three lines of
    // 12 in a rectangle from 100 to 120 need 36, so y0 is 100 - 36 - 1 = 63.
    if (n * lh > std::abs(Rect.Bottom - Rect.Top)) {
        y0 = Rect.Top - n * lh - 1;
        Canvas.font.Color = Color;
    }
    for (int i = 0; i < n; ++i) {
        const int x = Rect.Left + (Rect.Right - Rect.Left - Canvas.TextWidth(lines[i])) / 2;
        TransparentTextOut(Canvas, x, y0 + i * lh, lines[i]);
    }
    Canvas.font.Color = saved;
}

void DrawTextInRect(platform::Canvas& Canvas, const TRect& Rect, std::string_view Text, int Align)
{
    const int y = Rect.Top + (Rect.Bottom - Rect.Top - Canvas.TextHeight(Text)) / 2;
    const int w = Canvas.TextWidth(Text);
    int x = 0;
    switch (Align) {
    case 0:
        // Text wider than the rectangle starts one pixel inside the left edge, so its beginning
        // stays in view instead of being pushed out by centring.
        x = w > Rect.Right - Rect.Left ? Rect.Left + 1 : Rect.Left + (Rect.Right - Rect.Left - w) / 2;
        break;
    case 1:
        x = Rect.Left + 1;
        break;
    case 2:
        x = Rect.Right - w - 1;
        break;
    default:
        return;
    }
    Canvas.TextOut(x, y, Text);
}

// The order of Texts is the order of preference, so longer forms belong before shorter ones. When
// none is narrower than the rectangle, S stays empty and none of them is written.
void DrawFirstFittingText(platform::Canvas& Canvas, const TRect& Rect, const std::vector<std::string>& Texts)
{
    std::string S;
    for (const std::string& t : Texts)
        if (Canvas.TextWidth(t) < Rect.Right - Rect.Left) {
            S = t;
            break;
        }
    const int x = Rect.Left + (Rect.Right - Rect.Left - Canvas.TextWidth(S)) / 2;
    const int y = Rect.Top + (Rect.Bottom - Rect.Top - Canvas.TextHeight(S)) / 2;
    Canvas.TextRect(platform::CanvasRect{Rect.Left, Rect.Top, Rect.Right, Rect.Bottom}, x, y, S);
}

void TextOutWithCodes(platform::Canvas& Canvas, int X, int Y, std::string_view Text)
{
    const platform::TColor c0 = Canvas.font.Color;
    const platform::Font remembered = Canvas.font;
    bool inCodes = false;
    int x = X;
    for (char ch : Text) {
        // Where char is signed, bytes from 128 up would be negative and pass the test for codes up
        // to 6; the unsigned value keeps them as text.
        const auto code = static_cast<unsigned char>(ch);
        const bool isCode = code <= 6 || (code >= 20 && code <= 22);
        if (!isCode) {
            const std::string_view one(&ch, 1);
            Canvas.TextOut(x, Y, one);
            x += Canvas.TextWidth(one) + 1;
            inCodes = false;
            continue;
        }
        // The first code after text drops the earlier settings, while later ones in the same run
        // add up: 21, 1, "A" gives a bold blue A, and a following 20, "B" an underlined B in the
        // starting colour without the added bold.
        if (!inCodes) Canvas.font = remembered;
        inCodes = true;
        platform::Font& f = Canvas.font;
        switch (code) {
        case 0:
            f.Color = c0;
            break;
        case 1:
            // Colours hold blue in the high byte and red in the low one, so this is blue.
            f.Color = 0xFF0000;
            break;
        case 2:
            f.Color = 0x0000FF;
            break;
        case 3:
            f.Color = 0x00FF00;
            break;
        case 4:
            f.Color = 0x008000;
            break;
        case 5:
            f.Color = 0x000000;
            break;
        case 6:
            f.Color = 0xFFFFFF;
            break;
        case 20:
            f.Underline = true;
            break;
        case 21:
            f.Bold = true;
            break;
        case 22:
            f.Bold = f.Italic = f.Underline = f.StrikeOut = false;
            break;
        default:
            break;
        }
    }
    Canvas.font = remembered;
    Canvas.font.Color = c0;
}

platform::Font RotatedFont(const platform::Font& Base, std::string_view FontName, int Height, int Escapement)
{
    platform::Font f = Base;
    f.Name = std::string(FontName);
    f.SetHeight(Height);
    f.Escapement = Escapement;
    f.Bold = f.Italic = f.Underline = f.StrikeOut = false;
    return f;
}

namespace {

// Sets the canvas font's size to Size and selects the rotated font of FontName at that size; the font
// it replaced.
platform::Font SelectRotatedFont(platform::Canvas& Canvas, std::string_view FontName, int Size)
{
    Canvas.font.SetSize(Size);
    const int hf = std::abs(Canvas.font.Height());
    // Copied after SetSize, so putting it back later restores everything except the size, which
    // stays at Size.
    platform::Font previous = Canvas.font;
    Canvas.font = RotatedFont(previous, FontName, hf, 900);
    return previous;
}

// Selects the rotated font of Text into the canvas, measures it, lets `draw` write it at the place
// it computes from (w, th), and selects the previous font again.
template <class Place>
void WithRotatedText(platform::Canvas& Canvas, std::string_view Text, std::string_view FontName, int Size,
                     Place place)
{
    const platform::Font previous = SelectRotatedFont(Canvas, FontName, Size);
    const int w = Canvas.TextWidth(Text);
    const int th = Canvas.TextHeight(Text);
    int x = 0, y = 0;
    if (place(w, th, x, y)) TransparentTextOut(Canvas, x, y, Text);
    Canvas.font = previous;
}

// The rotated text runs upwards from y, so y is its lower end. Centred in a rectangle from 0 to
// 100, a text 40 long gets y = 100 - 30 + 1 = 71 and reaches up to 31. Side 0 moves x left by the
// thickness th plus one pixel to clear the line at X.
bool VerticalTextPlace(int X, const TRect& Rect, int VAlign, int Side, int w, int th, int& x, int& y)
{
    switch (Side) {
    case 0:
        x = X - th - 1;
        break;
    case 1:
        x = X + 1;
        break;
    default:
        return false;
    }
    switch (VAlign) {
    case 0:
        y = Rect.Bottom;
        break;
    case 1:
        y = Rect.Top + w + 1;
        break;
    case 2:
        y = Rect.Bottom - (Rect.Bottom - Rect.Top - w) / 2 + 1;
        break;
    default:
        return false;
    }
    return true;
}

} // namespace

void DrawVerticalCaption(platform::Canvas& Canvas, const TRect& Rect, std::string_view Text,
                         std::string_view FontName, int Size)
{
    const int H = Rect.Bottom - Rect.Top;
    WithRotatedText(Canvas, Text, FontName, Size, [&](int w, int, int& x, int& y) {
        x = 10;
        y = 15 + w + (H - w - 15) / 2;
        return true;
    });
}

void DrawVerticalText(platform::Canvas& Canvas, int X, const TRect& Rect, std::string_view Text,
                      std::string_view FontName, int Size, int VAlign, int Side)
{
    WithRotatedText(Canvas, Text, FontName, Size, [&](int w, int th, int& x, int& y) {
        return VerticalTextPlace(X, Rect, VAlign, Side, w, th, x, y);
    });
}

void MeasureVerticalText(platform::Canvas& Canvas, std::string_view Text, std::string_view FontName, int Size,
                         int& Width, int& Height)
{
    const platform::Font previous = SelectRotatedFont(Canvas, FontName, Size);
    Width = Canvas.TextWidth(Text);
    Height = Canvas.TextHeight(Text);
    Canvas.font = previous;
}

void DrawVerticalTextMeasured(platform::Canvas& Canvas, int X, const TRect& Rect, std::string_view Text,
                              std::string_view FontName, int Size, int VAlign, int Side, int& Width)
{
    WithRotatedText(Canvas, Text, FontName, Size, [&](int w, int th, int& x, int& y) {
        Width = w;
        return VerticalTextPlace(X, Rect, VAlign, Side, w, th, x, y);
    });
}

} // namespace qv
