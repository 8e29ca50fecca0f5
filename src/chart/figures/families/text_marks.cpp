// Text and data marks (kind 9): a line of text at the anchor (Text_Orientation 0), or a vertical
// line through the anchor's moment with that moment's date written up along it (1). A data mark
// keeps its text in step with its place: when the date changes, the text is rewritten and the forms
// are told (the figure list shows the new date). Foreground pass only.
#include "chart/figures/families/figure_painting.hpp"
#include "core/drawing/drawing_helpers.hpp"
#include "core/drawing/text_placement.hpp"
#include "core/notify/form_messages.hpp"
#include "core/settings/trader_settings.hpp"
#include "platform/canvas/canvas.hpp"
#include "prices/figures/figure_helpers.hpp"
#include "prices/series/time_set.hpp"

#include <cmath>

namespace qv {

using drawing_detail::TransparentTextOut;

namespace {

void DrawTextMark(const TPrimitive& F, const TFigurePaint& P, int X, int Y)
{
    platform::Canvas& c = *P.Canvas;
    c.font.Name = "Arial";
    c.font.Color = static_cast<platform::TColor>(F.Text_Color);
    c.font.SetSize(F.Text_Size);
    c.font.Bold = F.Text_Style.test(0);
    c.font.Italic = F.Text_Style.test(1);
    c.font.Underline = c.font.StrikeOut = false;
    const std::optional<int> top = TextMarkTop(F.Text_VerticalAlignment, Y, c.TextHeight(F.Text_Text));
    if (top) TransparentTextOut(c, X, *top, F.Text_Text);
}

void DrawDataMark(TPrimitive& F, const TFigurePaint& P, int X)
{
    platform::Canvas& c = *P.Canvas;
    const TRect& r = P.ChartRect;
    c.pen.Color = static_cast<platform::TColor>(F.Text_Color);
    c.pen.Width = 1;
    c.pen.Style = platform::PenStyle::Solid;
    c.MoveTo(X, r.Bottom);
    c.LineTo(X, r.Top);
    c.font.Name = "Arial";
    c.font.Color = static_cast<platform::TColor>(F.Text_Color);
    c.font.SetSize(F.Text_Size);
    c.font.Bold = c.font.Italic = c.font.Underline = c.font.StrikeOut = false;
    const std::string text = DataMarkText(F, P, X);
    if (text != F.Text_Text) {
        F.Text_Text = text;
        SendToAllForms(FiguresRemovedMessage, 0, 0);
    }
    DrawVerticalText(c, X, r, text, "Arial", F.Text_Size, F.Text_VerticalAlignment, 0);
}

} // namespace

std::optional<int> TextMarkTop(int Alignment, int Y, int TextHeight)
{
    switch (Alignment) {
    case 0:
        return Y;
    case 1:
        return Y - TextHeight;
    case 2:
        return Y - TextHeight / 2;
    default:
        return std::nullopt;
    }
}

double DataMarkMoment(const TPrimitive& F, const TFigurePaint& P, int X)
{
    if (P.TimeUnit != 1) return F.t_max;
    if (!F.Series) return EmptyValue;
    double ratio = 0;
    return F.Series->PixelToTimeByIndex(P.ChartRect.Left, P.ChartRect.Right, ratio,
                                        std::nearbyint(P.TimeFrom), std::nearbyint(P.TimeTo), X);
}

std::string DataMarkText(const TPrimitive& F, const TFigurePaint& P, int X)
{
    if (!F.Series) return {};
    return F.Series->DateTimeText(0, false, DataMarkMoment(F, P, X), true, false, 0);
}

void DrawTextMarkFigure(TPrimitive& F, const TFigurePaint& P)
{
    if (P.Pass != 1) return;
    const int X = P.px(F.t_max);
    const int Y = P.PriceHigh > P.PriceLow ? P.py(F.price_max) : P.ChartRect.Top;
    if (F.Text_Orientation == 0)
        DrawTextMark(F, P, X, Y);
    else if (F.Text_Orientation == 1)
        DrawDataMark(F, P, X);
    if (P.EditMode && !F.Locked)
        DrawMarkerBox(*P.Canvas, P.ChartRect, X, Y, 2, Primitive_Metka_Color, 1, false, false);
}

} // namespace qv
