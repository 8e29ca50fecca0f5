/*
 * Builds the ticks of a logarithmic period axis and draws tick lists on horizontal or vertical
 * axes. CollectPeriodTicks chooses the periods or numbers between From and To and stores each with
 * a pixel position across the width of Rect, so the logarithm is already dealt with when drawing
 * starts. The two axis functions hand that list on with Rect.Left and Rect.Right as the value
 * range. DrawTickLabels then maps the positions onto the same width, while DrawTickLabelsVertical
 * stretches them over the height. The order of the list matters, as it decides which ticks get a
 * label.
 */
#include "core/drawing/period_axis.hpp"

#include "core/base/astro_math.hpp"
#include "core/drawing/drawing_helpers.hpp"
#include "core/drawing/text_placement.hpp"
#include "core/geometry/pixel_mapping.hpp"
#include "core/lists/pair_lists.hpp"
#include "core/settings/view_settings.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace qv {

using drawing_detail::RoundInt;
using drawing_detail::TransparentTextOut;

namespace {

// The length of a year in days, the unit of PeriodLabelTable; 10y is therefore about 3652.42.
constexpr double kYear = 365.24219879;

// The label is kept as text so that large values can read as 1E+4 instead of a long row of digits.
struct NumberLabel
{
    double Value;
    const char* Label;
};

// The numeric list of the vertical axis; the horizontal axis begins at its third entry.
constexpr NumberLabel kNumbers[] = {
    {0.1, "0.1"},      {0.5, "0.5"},       {1, "1"},           {3, "3"},         {5, "5"},
    {10, "10"},        {15, "15"},         {20, "20"},         {30, "30"},       {50, "50"},
    {100, "100"},      {200, "200"},       {500, "500"},       {1000, "1000"},   {2000, "2000"},
    {5000, "5000"},    {10000, "1E+4"},    {50000, "5E+4"},    {100000, "1E+5"}, {500000, "5E+5"},
    {1000000, "1E+6"}, {10000000, "1E+7"}, {50000000, "5E+7"},
};

// The first eleven ticks collected keep their text and later ones become bare ticks, which stops a
// wide range from crowding the axis.
constexpr int kLabelled = 11;
constexpr int kMaxItems = 25;

void AddItem(TOrvuDoubleAndStringList& Items, const std::string& Text, double Value)
{
    Items.Add(Text, 0, Value, 0, 0, 0);
}

bool IsTickOnly(const std::string& T)
{
    return T.empty() || T == " " || T == "-";
}

} // namespace

void CollectPeriodTicks(TOrvuDoubleAndStringList& Items, const TRect& Rect, int Mode, double From, double To,
                        std::string_view Suffix, bool Vertical)
{
    const int FirstNumber = Vertical ? 0 : 2;
    // Position by ratio: with From = 1 and To = 100, P = 10 gives log 10 / log 100 = 0.5, the
    // middle of the width. From must be above 0 and differ from To, or the quotient has no usable
    // value.
    const auto x = [&](double P) {
        return static_cast<double>(
            ValueToPixel(Rect.Left, Rect.Right, 0, 1, std::log(P / From) / std::log(To / From)));
    };
    // Counts what the list already holds, so a list passed in with entries leaves fewer labels;
    // both axis functions start with an empty one.
    const auto textFor = [&](const std::string& label) {
        return Items.Count() < kLabelled ? label : std::string(" ");
    };
    if (Mode == 0) {
        // Table order decides who is labelled. With From = 1 and To = 4000, the entries 1d, 10d,
        // 7d, 5d, 15d, 20d, 30d, 50d, 100d, 200d and 1y use up the eleven labels, and 10y is the
        // first to get a blank.
        for (const PeriodLabel& p : PeriodLabelTable) {
            if (Items.Count() >= kMaxItems) break;
            if (std::string_view(p.Label) == "*") continue;
            if (From <= p.Days && p.Days <= To) AddItem(Items, textFor(p.Label), x(p.Days));
        }
        // The marked periods take a second pass so that they use up no labels and stand behind the
        // ordinary ticks in the list, which DrawTickLabels relies on for its pen colour.
        for (const PeriodLabel& p : PeriodLabelTable) {
            if (Items.Count() >= kMaxItems) break;
            if (std::string_view(p.Label) != "*") continue;
            if (From <= p.Days && p.Days <= To) AddItem(Items, "*", x(p.Days));
        }
    } else if (Mode == 1) {
        // These values ascend, so the smallest in range are labelled: from 1 to 1000 the labels
        // run from 1 to 500 and 1000 is a bare tick.
        for (int i = FirstNumber; i < static_cast<int>(std::size(kNumbers)); ++i) {
            if (Items.Count() >= kMaxItems) break;
            const NumberLabel& n = kNumbers[i];
            if (From <= n.Value && n.Value <= To)
                AddItem(Items, textFor(n.Label + std::string(Suffix)), x(n.Value));
        }
    }
}

// Sorted by importance, not by length: moving an entry changes which periods keep their label on a
// crowded axis. Two marked entries equal 20y and 9y, so a triangle can share its place with an
// ordinary tick.
const std::array<PeriodLabel, 38> PeriodLabelTable = {{
    {"1d", 1},
    {"1h", 1.0 / 24},
    {"1min", 1.0 / 1440},
    {"10min", 10.0 / 1440},
    {"6h", 0.25},
    {"12h", 0.5},
    {"10d", 10},
    {"7d", 7},
    {"5d", 5},
    {"15d", 15},
    {"20d", 20},
    {"30d", 30},
    {"50d", 50},
    {"100d", 100},
    {"200d", 200},
    {"1y", kYear},
    {"10y", 10 * kYear},
    {"20y", 20 * kYear},
    {"30y", 30 * kYear},
    {"50y", 50 * kYear},
    {"100y", 100 * kYear},
    {"5y", 5 * kYear},
    {"2y", 2 * kYear},
    {"3y", 3 * kYear},
    {"4y", 4 * kYear},
    {"6y", 6 * kYear},
    {"7y", 7 * kYear},
    {"8y", 8 * kYear},
    {"9y", 9 * kYear},
    {"15y", 15 * kYear},
    {"40y", 40 * kYear},
    {"60y", 60 * kYear},
    {"70y", 70 * kYear},
    {"80y", 80 * kYear},
    {"*", 19723.07873466},
    {"*", 20 * kYear},
    {"*", 9 * kYear},
    {"*", 1187.0371460675},
}};

void DrawPeriodAxis(platform::Canvas& Canvas, const TRect& Rect, int Mode, double From, double To,
                    std::string_view Suffix)
{
    TOrvuDoubleAndStringList Items;
    CollectPeriodTicks(Items, Rect, Mode, From, To, Suffix, false);
    DrawTickLabels(Canvas, Rect, Items, Rect.Left, Rect.Right);
}

void DrawPeriodAxisVertical(platform::Canvas& Canvas, const TRect& Rect, int Mode, double From, double To,
                            std::string_view Suffix)
{
    TOrvuDoubleAndStringList Items;
    CollectPeriodTicks(Items, Rect, Mode, From, To, Suffix, true);
    // The values are positions across the width, so the width is the value range even here: with
    // Rect from 0 to 200 across, a tick at 100 lands at half the height.
    DrawTickLabelsVertical(Canvas, Rect, Items, Rect.Left, Rect.Right);
}

void DrawTickLabels(platform::Canvas& Canvas, const TRect& Rect, const TOrvuDoubleAndStringList& Items,
                    double V1, double V2)
{
    // Starting at 4 makes L at least 5, so short texts do not produce overlong ticks. For a Rect
    // of 600 x 60 and a longest text of 5, t = min(60, 60 / 6) = 10, which gives bare ticks of 5
    // pixels and labelled ones of 7.
    int longest = 4;
    for (int i = 0; i < Items.Count(); ++i)
        longest = std::max(longest, static_cast<int>(Items.GetItem(i).Text.size()));
    const int L = longest + 1;
    // AxisLabelAngle counts tenths of a degree; the sine and cosine need radians.
    const double angle = AxisLabelAngle / 10.0 * Pi / 180.0;
    const double s = std::sin(angle), c = std::cos(angle);
    const int t = std::min((Rect.Right - Rect.Left) / 10, (Rect.Bottom - Rect.Top) / L);

    Canvas.font.Color = platform::clBlack;
    Canvas.pen.Color = platform::clBlack;
    Canvas.MoveTo(Rect.Left, Rect.Top);
    Canvas.LineTo(Rect.Right, Rect.Top);

    // The division by 10 is an integer one: height 59 gives 5 x 0.85 = 4.25, so h0 = 4. Below a
    // height of 10, h0 is 0 and charWidth falls back to 1.
    const int h0 = RoundInt(((Rect.Bottom - Rect.Top) / 10) * 0.85);
    const platform::Font previous = Canvas.font;
    // The logical font of the labels: height 2 h0, average character width h0.
    Canvas.font = RotatedFont(previous, "Arial", 2 * h0, AxisLabelAngle);
    const int charWidth = std::max(1, h0);

    for (int i = 0; i < Items.Count(); ++i) {
        const TDoubleAndString& item = Items.GetItem(i);
        if (!(V1 <= item.Value && item.Value < V2)) continue;
        const int x = ValueToPixel(Rect.Left, Rect.Right, V1, V2, item.Value);
        const std::string T = item.Text.substr(0, 20);
        if (T == "*") {
            // Pen and brush keep these colours for the items that follow, so marked items belong
            // at the end of the list.
            Canvas.pen.Color = platform::clRed;
            Canvas.brush.Color = platform::clYellow;
            Canvas.brush.Style = platform::BrushStyle::Solid;
            Canvas.Polygon(
                {QPoint(x, Rect.Top + 1), QPoint(x + 3, Rect.Top + 5), QPoint(x - 3, Rect.Top + 5)});
            Canvas.pen.Style = platform::PenStyle::Solid;
        } else if (IsTickOnly(T)) {
            Canvas.MoveTo(x, Rect.Top);
            Canvas.LineTo(x, Rect.Top + (2 * t) / 4);
        } else {
            const int w = platform::TextWidthWithCharWidth(Canvas, T, charWidth);
            // The text starts its own width w back along the slant, left by w x c and down by w x
            // s, so that its end and not its beginning comes to the tick.
            drawing_detail::TransparentTextOutWidth(Canvas, x - h0 - RoundInt(w * c) + RoundInt(h0 * c),
                                                    Rect.Top + 2 * h0 + RoundInt(w * s), T, charWidth);
            Canvas.MoveTo(x, Rect.Top);
            Canvas.LineTo(x, Rect.Top + (3 * t) / 4);
        }
    }
    // The font from before the labels returns, but the colour in use is carried over.
    const platform::TColor color = Canvas.font.Color;
    Canvas.font = previous;
    Canvas.font.Color = color;
}

void DrawTickLabelsVertical(platform::Canvas& Canvas, const TRect& Rect,
                            const TOrvuDoubleAndStringList& Items, double V1, double V2)
{
    Canvas.font.Color = platform::clBlack;
    Canvas.pen.Color = platform::clBlack;
    Canvas.MoveTo(Rect.Left, Rect.Top);
    Canvas.LineTo(Rect.Right, Rect.Top);

    // The font set here stays on the canvas after the call.
    Canvas.font.SetHeight(RoundInt(((Rect.Bottom - Rect.Top) / 10) * 0.85));
    if (std::abs(Canvas.font.Size()) > 13) Canvas.font.SetSize(13);
    const int tw = Canvas.TextWidth("A");

    for (int i = 0; i < Items.Count(); ++i) {
        const TDoubleAndString& item = Items.GetItem(i);
        if (!(V1 <= item.Value && item.Value < V2)) continue;
        // Bottom is given before Top because pixel rows count downward while values climb.
        const int y = ValueToPixel(Rect.Bottom, Rect.Top, V1, V2, item.Value);
        const std::string T = item.Text.substr(0, 20);
        if (T == "*") continue;
        if (IsTickOnly(T)) {
            Canvas.MoveTo(Rect.Right, y);
            Canvas.LineTo(Rect.Right - 3, y);
        } else {
            // The label ends tw pixels before the right edge, just where its tick ends, so the two
            // do not cross.
            TransparentTextOut(Canvas, Rect.Right - Canvas.TextWidth(T) - tw, y - Canvas.TextHeight(T) / 2,
                               T);
            Canvas.MoveTo(Rect.Right, y);
            Canvas.LineTo(Rect.Right - tw, y);
        }
    }
}

} // namespace qv
