// The advanced support/resistance figure (kind 12): price levels written as formulas over the
// statistics of the anchor stretch and of the feeding bar's bar, day, week and month, each a
// horizontal line in its colour with an optional label, the labels spread apart. While the figure
// is placed, the stretch is marked by a white band behind the bars.
//
// The formula evaluator's variable table is shared by the whole program: the painting keeps the
// variables it found and puts them back when it is done, so the variables other features defined
// survive it.
#include "chart/figures/families/figure_painting.hpp"
#include "chart/labels/label_spreading.hpp"
#include "core/drawing/drawing_helpers.hpp"
#include "core/formula/formula_evaluator.hpp"
#include "core/geometry/pixel_mapping.hpp"
#include "core/text/colors.hpp"
#include "core/text/number_text.hpp"
#include "core/text/short_text.hpp"
#include "core/text/words.hpp"
#include "platform/canvas/canvas.hpp"
#include "prices/figures/figure_helpers.hpp"
#include "prices/series/time_set.hpp"

#include <algorithm>
#include <cmath>

namespace qv {

namespace {

// The evaluator's variable table, kept at construction and put back at destruction.
class TFormulaVariablesKept
{
public:
    TFormulaVariablesKept()
    {
        for (int i = 1; i <= FormulaVariableCapacity; ++i)
            kept_[static_cast<std::size_t>(i - 1)] = {FormulaVariableName(i), FormulaVariableValue(i)};
    }
    ~TFormulaVariablesKept()
    {
        for (int i = 1; i <= FormulaVariableCapacity; ++i) {
            const auto& [name, value] = kept_[static_cast<std::size_t>(i - 1)];
            FormulaSetVariableEntry(i, name, value);
        }
    }
    TFormulaVariablesKept(const TFormulaVariablesKept&) = delete;
    TFormulaVariablesKept& operator=(const TFormulaVariablesKept&) = delete;

private:
    std::array<std::pair<std::string, double>, FormulaVariableCapacity> kept_;
};

// Nearest whole number, ties to the even one.
int RoundEven(double V)
{
    const double r = std::nearbyint(V);
    if (!(r > -2147483648.0 && r < 2147483647.0)) return 0;
    return static_cast<int>(r);
}

// The moments of the anchor stretch; both empty when it is not defined.
std::pair<double, double> AnchorStretch(const TPrimitive& F)
{
    if (F.TimeBar != 1) return {F.t_min, F.t_max};
    const TTime_Set& s = *F.Series;
    const int n = s.BarTimes.Count();
    const double b = s.BarPeriod;
    const int k1 = std::clamp(RoundEven(F.t_min - b / 1000), 1, std::max(1, n - 1));
    const int k2 = std::clamp(RoundEven(F.t_max + b / 1000), 1, std::max(1, n - 1));
    if (n <= 2 || k1 < 1 || k2 <= k1) return {EmptyValue, EmptyValue};
    return {s.BarTimes.GetItem(k1), s.BarTimes.GetItem(k2)};
}

// The bar whose prices feed the bar variables; 0 when there is none.
int FeedingBar(const TPrimitive& F, const TFigurePaint& P)
{
    const int n = F.Series->Count();
    int k = 0;
    if (F.Advanced_Lines_Mode == 0)
        k = n;
    else if (F.Advanced_Lines_Mode == 1)
        k = P.LbcBar;
    return k >= 1 && k <= n ? k : 0;
}

} // namespace

TAdvancedLevels AdvancedLevels(const TPrimitive& F, const TFigurePaint& P, int LabelWidth)
{
    TAdvancedLevels out;
    if (!F.Series || IsEmptyValue(F.price_min) || IsEmptyValue(F.price_max)) return out;
    const TTime_Set& s = *F.Series;
    const int x1 = P.px(F.t_min), x2 = P.px(F.t_max);
    const int feeding = FeedingBar(F, P);
    out.XL = x1;
    out.XR = x2;
    if (F.Advanced_Lines_Mode == 1) {
        if (feeding != 0) {
            const double t = F.TimeBar == 1 ? feeding : s.Bar(feeding)->Time;
            out.XL = std::min(x1, P.px(t));
        }
        out.XR = P.ChartRect.Right;
    }

    TFormulaVariablesKept kept;
    const auto [t1, t2] = AnchorStretch(F);
    s.SetPriceLevelVariables(feeding, F.Advanced_Lines, t1, t2);

    LabelRow101 rows;
    rows.fill(NoLabel);
    std::int32_t colour = F.Pitchfork_Line.Color;
    const CharSet assign = MakeCharSet("="), fields = MakeCharSet(":");
    for (const std::string_view item : TextFields(F.Advanced_Lines, ';')) {
        if (item.empty() || item == " ") continue;
        if (item.find('=') != std::string_view::npos) {
            const std::string name = RemoveBlanks(ExtractWordLong(1, item, assign));
            double v = 0;
            bool ok = false;
            FormulaEvaluate(RemoveBlanks(ExtractWordLong(2, item, assign)), v, ok);
            if (ok && !IsEmptyValue(v)) FormulaSetVariable(name, true, v);
            continue;
        }
        double v = 0;
        bool ok = false;
        FormulaEvaluate(RemoveBlanks(ExtractWordLong(1, item, fields)), v, ok);
        if (!ok) continue;
        int y = P.py(v);
        for (const TAdvancedLevel& l : out.Levels)
            if (l.Row == y) {
                y += l.Value < v ? -1 : 1;
                break;
            }
        TAdvancedLevel level;
        level.Value = v;
        level.Row = y;
        out.Levels.push_back(level);
        if (out.Levels.size() < 100) rows[out.Levels.size() - 1] = y;
        const std::string word = ExtractWordLong(2, item, fields);
        if (!word.empty()) colour = static_cast<std::int32_t>(TextToColor(word, static_cast<Color>(colour)));
        out.Levels.back().Color = colour;
        if (F.Advanced_Lines_Digits && out.Labels.size() < 100) {
            const std::string name = ExtractWordLong(3, item, fields);
            const std::string price = FloatToShortText(v);
            out.Labels.push_back({TrimShort(name.empty() ? price : name + "  " + price), colour, 0});
        }
    }
    LabelRow101 placed{}, shifts{};
    SpreadLabels(rows, placed, shifts, LabelWidth, 10, false);
    for (std::size_t k = 0; k < out.Labels.size(); ++k)
        out.Labels[k].Row = placed[k];
    return out;
}

void DrawAdvancedLevelsFigure(TPrimitive& F, const TFigurePaint& P)
{
    platform::Canvas& c = *P.Canvas;
    const TRect& r = P.ChartRect;
    if (P.Pass == 0) {
        if (P.Complete || IsEmptyValue(F.price_min) || IsEmptyValue(F.price_max)) return;
        c.brush.Style = platform::BrushStyle::Solid;
        c.brush.Color = platform::clWhite;
        const int a = P.px(F.t_min), b = P.px(F.t_max);
        c.FillRect(std::min(a, b), r.Top, std::max(a, b), r.Bottom);
        return;
    }
    if (P.Pass != 1 || !F.Series || IsEmptyValue(F.price_min) || IsEmptyValue(F.price_max)) return;
    const int x1 = P.px(F.t_min), y1 = P.py(F.price_min), x2 = P.px(F.t_max), y2 = P.py(F.price_max);
    c.font.Name = "Arial";
    c.font.SetSize(8);
    const TAdvancedLevels levels = AdvancedLevels(F, P, c.TextHeight("T"));
    DrawArrowLine(c, r, F.Fib_Base_Line, {x1, y1}, {x2, y2});
    if (P.EditMode && !F.Locked) {
        DrawFigureHandle(c, r, x1, y1);
        DrawFigureHandle(c, r, x2, y2);
    }
    for (const TAdvancedLevel& l : levels.Levels) {
        TLineStyle style = F.Pitchfork_Line;
        style.Color = l.Color;
        DrawProlongedSegment(c, r, style, levels.XL, l.Row, levels.XR, l.Row, F.Advanced_Lines_Prolong);
    }
    if (!F.Advanced_Lines_Digits) return;
    for (const TAdvancedLabel& l : levels.Labels) {
        const auto colour = static_cast<platform::TColor>(
            InterpolateColor(static_cast<std::uint32_t>(l.Color), 0, 0, 100, 30));
        DrawLevelLabelAligned(c, r, levels.XL, F.Advanced_Lines_Prolong, l.Text, colour, l.Row);
    }
}

} // namespace qv
