/*
 * Draws a scale of degrees whose marks are multiples of 30, 10, 5 and, on the vertical axis, 1
 * degree. ForMarks walks the multiples inside the value range and hands each to a lambda, which
 * maps the longitude to a pixel and draws. Sign labels come first because later steps depend on
 * them: they fill List, and their presence helps decide whether a plain numeric scale is drawn
 * instead. The narrower the range, the finer the marks. Both routines change the canvas font and
 * leave its colour black.
 */
#include "core/drawing/zodiac_scale.hpp"

#include "core/drawing/drawing_helpers.hpp"
#include "core/drawing/price_scale.hpp"
#include "core/drawing/text_placement.hpp"
#include "core/geometry/pixel_mapping.hpp"
#include "core/glyphs/glyph_tables.hpp"
#include "core/lists/integer_list.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace qv {

using drawing_detail::RoundInt;
using drawing_detail::TransparentTextOut;
using drawing_detail::TruncInt;

namespace {

constexpr const char* kDegreeSuffix = "\xB0"; // the degree sign in Windows-1252

// Marks beyond this many per kind are not drawn: a range of millions of degrees has no readable
// marks, and walking them would only cost time.
constexpr std::int64_t kMaxMarks = 200000;

struct SignLabel
{
    std::string Glyph;
    std::string FontName;
    platform::TColor Color = 0;
};

// House labels keep the font and colour of the sign record at the same index; HouseGlyphs is read
// from index 1. For a Mode other than 0 or 1 the glyphs stay empty, so ticks appear without
// labels.
std::array<SignLabel, 12> LabelsOf(int Mode)
{
    std::array<SignLabel, 12> labels;
    for (int i = 0; i < 12; ++i) {
        const GlyphRecord& r = SignGlyphRecords[i];
        labels[i].FontName = r.FontName;
        labels[i].Color = r.Color;
        if (Mode == 0)
            labels[i].Glyph = r.Glyph;
        else if (Mode == 1)
            labels[i].Glyph = HouseGlyphs[i + 1];
    }
    return labels;
}

int RecordOf(std::int64_t j)
{
    // The remainder of a negative j is negative in C++; adding 12 brings it back into 0..11, so j
    // = -1 gives 11.
    return static_cast<int>(((j % 12) + 12) % 12);
}

// The multiples j of `step` degrees from first to last (the turn bounds of the scale) whose
// longitude lies in [VMin, VMax]; visit(j, longitude) is called for each.
template <class Visit>
void ForMarks(double step, std::int64_t first, std::int64_t last, double VMin, double VMax, Visit visit)
{
    // Written as a negation so that NaN bounds also return.
    if (!(VMin <= VMax)) return;
    // The quotient is clamped before the cast, since converting a double outside the integer range
    // is undefined. With step 30, a range of 15 to 100 gives lo = ceil(0.5) = 1 and hi =
    // floor(3.33) = 3, that is 30, 60 and 90.
    const std::int64_t lo =
        std::max<std::int64_t>(first, static_cast<std::int64_t>(std::ceil(std::max(VMin / step, -9e15))));
    const std::int64_t hi =
        std::min<std::int64_t>(last, static_cast<std::int64_t>(std::floor(std::min(VMax / step, 9e15))));
    if (hi - lo > kMaxMarks) return;
    for (std::int64_t j = lo; j <= hi; ++j) {
        const double longitude = step * static_cast<double>(j);
        // Tests again because the rounded division can let in a mark just outside the range.
        if (VMin <= longitude && longitude <= VMax) visit(j, longitude);
    }
}

void Tick(platform::Canvas& Canvas, int x1, int y1, int x2, int y2)
{
    Canvas.MoveTo(x1, y1);
    Canvas.LineTo(x2, y2);
}

} // namespace

// Pixels is compared with a number of labels: the result is the smallest k that leaves no more
// than that many steps of k * Width. For a range of 720 with Width 30 and Pixels 12, k = 1 gives
// 24 and k = 2 gives 12, so the step is 2.
int SignLabelStep(int Pixels, double Min, double Max, double Width)
{
    for (int k : {1, 2, 3, 6, 12})
        if (Pixels >= (Max - Min) / (k * Width)) return k;
    return 24;
}

void DrawZodiacScale(platform::Canvas& Canvas, const TRect& Rect, std::string_view /*Caption*/, double VMin,
                     double VMax, TOrvuIntegerList* List, int Mode, int Side)
{
    const std::array<SignLabel, 12> labels = LabelsOf(Mode);
    if (List != nullptr) List->Clear();
    const std::int64_t loTurn = TruncInt(VMin) / 360;
    const std::int64_t hiTurn = TruncInt(VMax) / 360 + 1;

    if (Side == 0)
        Tick(Canvas, Rect.Left, Rect.Top, Rect.Right, Rect.Top);
    else if (Side == 1)
        Tick(Canvas, Rect.Left, Rect.Bottom, Rect.Right, Rect.Bottom);

    // A rectangle 100 high has u = 5 and a first height of 70; if 360 degrees share 600 pixels, a
    // sign gets 50, less than 70, and the height drops to 45. Below 20 pixels u is 0 and a fixed
    // 10 takes over.
    const int u = (Rect.Bottom - Rect.Top) / 20;
    int height = u == 0 ? 10 : 14 * u;
    if (VMax != VMin && (Rect.Right - Rect.Left) / ((VMax - VMin) / 30) < height)
        height = u == 0 ? 10 : 9 * u;
    Canvas.font.SetHeight(height);

    const int k = SignLabelStep(12, VMin, VMax, 30);
    // Counts from 0 degrees rather than from VMin, so labels stay on the same signs when the range
    // moves.
    const auto labelled = [&](std::int64_t j) { return j % k == 0; };

    Canvas.font.Name = GlyphFontName;
    // Measures the labels as one string, which must fit with 20 percent added, and otherwise
    // divides the height by 1.3 and tries again: 70, 54, 42. After seven passes the height stands
    // as it is.
    for (int pass = 0; pass < 7; ++pass) {
        std::string S;
        ForMarks(30, 12 * loTurn, 12 * hiTurn, VMin, VMax, [&](std::int64_t j, double) {
            if (labelled(j) && S.size() < 4096) S += labels[RecordOf(j)].Glyph;
        });
        if (1.2 * Canvas.TextWidth(S) < Rect.Right - Rect.Left) break;
        height = RoundInt(height / 1.3);
        Canvas.font.SetHeight(height);
    }
    if (Canvas.font.Size() > 13) Canvas.font.SetSize(13);

    bool drewLabel = false, drewFineTick = false;
    ForMarks(30, 12 * loTurn, 12 * hiTurn, VMin, VMax, [&](std::int64_t j, double longitude) {
        if (!labelled(j)) return;
        const SignLabel& label = labels[RecordOf(j)];
        Canvas.font.Name = label.FontName;
        Canvas.font.Color = label.Color;
        const int x = ValueToPixel(Rect.Left, Rect.Right, VMin, VMax, longitude);
        if (List != nullptr) List->Add(x);
        const int left = x - Canvas.TextWidth(label.Glyph) / 2;
        if (Side == 0) {
            TransparentTextOut(Canvas, left, Rect.Top + 3 * u, label.Glyph);
            Tick(Canvas, x, Rect.Top, x, Rect.Top + 3 * u);
        } else if (Side == 1) {
            TransparentTextOut(Canvas, left, Rect.Bottom - 3 * u - Canvas.TextHeight(label.Glyph),
                               label.Glyph);
            Tick(Canvas, x, Rect.Bottom, x, Rect.Bottom - 3 * u);
        }
        drewLabel = true;
    });

    const double range = VMax - VMin;
    const auto topTick = [&](double longitude) {
        const int x = ValueToPixel(Rect.Left, Rect.Right, VMin, VMax, longitude);
        Tick(Canvas, x, Rect.Top, x, Rect.Top + u);
    };
    if (range < 700)
        ForMarks(30, 12 * loTurn, 12 * hiTurn, VMin, VMax, [&](std::int64_t, double l) { topTick(l); });
    Canvas.font.Color = platform::clBlack;
    if (range < 240)
        ForMarks(10, 36 * loTurn, 36 * hiTurn, VMin, VMax, [&](std::int64_t j, double l) {
            if (j % 3 == 0) return;
            topTick(l);
            drewFineTick = true;
        });
    if (range < 60)
        ForMarks(5, 72 * loTurn, 72 * hiTurn, VMin, VMax, [&](std::int64_t j, double l) {
            if (j % 2 == 0) return;
            topTick(l);
            drewFineTick = true;
        });
    // A range such as 11 to 14 holds no multiple of 5, so nothing has been marked and plain degree
    // values take over.
    if (range < 5 && !drewLabel && !drewFineTick) DrawValueScale(Canvas, Rect, kDegreeSuffix, VMin, VMax, 0);
    Canvas.font.Color = platform::clBlack;
}

void DrawZodiacScaleVertical(platform::Canvas& Canvas, const TRect& Rect, double VMin, double VMax,
                             TOrvuIntegerList* List)
{
    const std::array<SignLabel, 12> labels = LabelsOf(0);
    if (List != nullptr) List->Clear();
    // The division truncates towards zero, so -30 / 360 gives turn 0; one turn less lets marks
    // below zero in.
    const std::int64_t loTurn = TruncInt(VMin) / 360 - 1;
    const std::int64_t hiTurn = TruncInt(VMax) / 360 + 1;
    const int right = Rect.Right - 1;
    Tick(Canvas, right, Rect.Bottom, right, Rect.Top);
    const int u = (Rect.Right - Rect.Left) / 20;
    const int h = std::abs(Rect.Bottom - Rect.Top) / 15;
    const int k = SignLabelStep(12, VMin, VMax, 30);
    const auto yOf = [&](double longitude) {
        return ValueToPixel(Rect.Bottom, Rect.Top, VMin, VMax, longitude);
    };
    const auto capAt10 = [&] {
        if (Canvas.font.Size() > 10) Canvas.font.SetSize(10);
    };

    bool labelledSign = false, marked = false;
    ForMarks(30, 12 * loTurn, 12 * hiTurn, VMin, VMax, [&](std::int64_t j, double longitude) {
        if (j % k != 0) return;
        const SignLabel& label = labels[RecordOf(j)];
        Canvas.font.Name = label.FontName;
        Canvas.font.Color = label.Color;
        Canvas.font.Bold = Canvas.font.Italic = Canvas.font.Underline = Canvas.font.StrikeOut = false;
        Canvas.font.SetHeight((4 * h) / 3);
        capAt10();
        const int y = yOf(longitude);
        if (List != nullptr) List->Add(y);
        const int w = Canvas.TextWidth(label.Glyph);
        TransparentTextOut(Canvas, right - u - w, y - w / 2, label.Glyph);
        Tick(Canvas, right, y, right - u, y);
        labelledSign = true;
    });
    const double range = VMax - VMin;
    if (range < 700)
        ForMarks(30, 12 * loTurn, 12 * hiTurn, VMin, VMax,
                 [&](std::int64_t, double l) { Tick(Canvas, right, yOf(l), right - u, yOf(l)); });
    Canvas.font.Color = platform::clBlack;

    const auto number = [&](double longitude) {
        // Once a sign label is drawn the number is the degree within the sign, so 40 reads 10;
        // without one it reads 40. The sign loop must therefore run before this is called.
        const double n = labelledSign ? std::fmod(longitude, 30.0) : longitude;
        return std::to_string(static_cast<long long>(std::trunc(n)));
    };
    const auto labelledMark = [&](double longitude) {
        const int y = yOf(longitude);
        Tick(Canvas, right, y, right - u, y);
        const std::string text = number(longitude);
        TransparentTextOut(Canvas, right - u - Canvas.TextWidth(text), y - h / 2, text);
        marked = true;
    };
    const auto tickOnly = [&](double longitude) {
        const int y = yOf(longitude);
        Tick(Canvas, right, y, right - u, y);
        marked = true;
    };
    Canvas.font.Name = LabelFontName;
    if (range < 120) {
        Canvas.font.SetHeight((4 * h) / 3);
        capAt10();
        ForMarks(10, 36 * loTurn, 36 * hiTurn, VMin, VMax, [&](std::int64_t j, double l) {
            if (j % 3 != 0) labelledMark(l);
        });
    }
    if (range < 240) {
        Canvas.font.SetHeight(h);
        ForMarks(10, 36 * loTurn, 36 * hiTurn, VMin, VMax, [&](std::int64_t j, double l) {
            if (j % 3 != 0) tickOnly(l);
        });
    }
    if (range < 60) {
        capAt10();
        Canvas.font.SetHeight((4 * h) / 3);
        ForMarks(5, 72 * loTurn, 72 * hiTurn, VMin, VMax, [&](std::int64_t j, double l) {
            if (j % 2 != 0) labelledMark(l);
        });
    }
    if (range < 90) {
        Canvas.font.SetHeight(h);
        ForMarks(5, 72 * loTurn, 72 * hiTurn, VMin, VMax, [&](std::int64_t, double l) { tickOnly(l); });
    }
    if (5 < range && range < 10) {
        Canvas.font.SetHeight((4 * h) / 3);
        capAt10();
        ForMarks(1, 360 * loTurn, 360 * hiTurn, VMin, VMax, [&](std::int64_t j, double l) {
            // Multiples of 5 were already labelled by the loops above or carry a sign: from 11 to
            // 17 this adds 11 to 14, 16 and 17, while 15 is there already.
            if (j % 5 != 0) labelledMark(l);
        });
    }
    // The suffix is not empty, so DrawPriceScale does not choose a magnitude letter.
    if (range < 5 && !labelledSign && !marked) DrawPriceScale(Canvas, Rect, 1, VMin, VMax, kDegreeSuffix);
    Canvas.font.Color = platform::clBlack;
}

} // namespace qv
