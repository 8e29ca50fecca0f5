#include "models/composite/ui/version1/sum_chart1.hpp"

#include "models/composite/painting/box_painting.hpp"
#include "models/composite/version1/composite_box1.hpp"

namespace qv::composite1 {

namespace {

void PrepareChart(TCompositeBox1& Box)
{
    composite::TCompositeBox& b = Box.Box;
    if (b.ViewLastBar < b.ViewFirstBar) composite::ShowWholeRange(b);
    b.TradeFirstBar = Box.SelFirst;
    b.TradeLastBar = Box.SelLast;
    b.TradeSignals = Box.Signals;
    b.HasTradeSignals = Box.Signals.Hi >= Box.Signals.Lo;
}

} // namespace

composite::BoxReport BuildBoxReport1(TCompositeBox1& Box, bool BuySellPoints, const std::string& HtmlFileName,
                                     int ChartWidth, int ChartHeight, int TermWidth, int TermHeight)
{
    PrepareChart(Box);
    composite::SumChartView view;
    view.BuySell = BuySellPoints;
    view.Version1Marks = true;
    composite::BoxReportStyle style;
    style.Title = "Ombrix Software composite report";
    style.TermWidth = TermWidth;
    style.TermHeight = TermHeight;
    style.LegendOffInsideRange = true;
    return composite::BuildBoxReport(Box.Box, view, HtmlFileName, ChartWidth, ChartHeight, style);
}

void DrawSumChart(TCompositeBox1& Box, bool BuySellPoints, const composite::TCompTerm* Term,
                  platform::Canvas& Canvas, const TRect& Rect, bool Screen)
{
    PrepareChart(Box);
    composite::TCompositeBox& b = Box.Box;
    composite::SumChartView view;
    view.BuySell = BuySellPoints;
    view.Term = Term;
    view.Version1Marks = true;
    Canvas.brush.Color = platform::clWhite;
    Canvas.FillRect(Rect.Left, Rect.Top, Rect.Right, Rect.Bottom);
    composite::PaintSumChart(b, view, Canvas, Rect, Screen);
}

} // namespace qv::composite1
