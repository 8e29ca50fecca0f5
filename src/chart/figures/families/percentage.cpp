// The percentage figure (kind 15): a vertical arrow at point 2's time from point 1's price to point
// 2's, labelled with the move in percent and in price. Point 1 is moved to point 2's time whenever
// the figure is drawn. Foreground pass only.
#include "chart/figures/families/figure_painting.hpp"
#include "core/text/short_text.hpp"
#include "platform/canvas/canvas.hpp"
#include "prices/figures/figure_helpers.hpp"

#include <cmath>
#include <cstdio>

namespace qv {

std::string PercentageLabel(const TPrimitive& F, double A, double B)
{
    std::string percent;
    const double p = (B - A) / A * 100;
    if (std::isfinite(p)) {
        char text[64];
        std::snprintf(text, sizeof text, "%5.2f", p);
        percent = TrimShort(text) + "%";
    }
    return percent + "(" + LevelPriceText(F, B - A) + ")";
}

void DrawPercentageFigure(TPrimitive& F, const TFigurePaint& P)
{
    if (P.Pass != 1 || IsEmptyValue(F.price_min) || IsEmptyValue(F.price_max)) return;
    F.t_min = F.t_max;
    platform::Canvas& c = *P.Canvas;
    const TRect& r = P.ChartRect;
    const int x1 = P.px(F.t_min), y1 = P.py(F.price_min), x2 = P.px(F.t_max), y2 = P.py(F.price_max);
    DrawArrowLine(c, r, F.Trend_Line, {x2, y1}, {x2, y2});
    const int middle = (y1 + y2) / 2;
    DrawLevelLabelAligned(c, r, x2 + 2, 3, PercentageLabel(F, F.price_min, F.price_max),
                          static_cast<platform::TColor>(F.Trend_Line.Color), middle);
    if (P.EditMode && !F.Locked) {
        DrawFigureHandle(c, r, x1, y1);
        DrawFigureHandle(c, r, x2, y2);
    }
}

} // namespace qv
