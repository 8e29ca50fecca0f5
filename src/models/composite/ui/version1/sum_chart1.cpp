/*
 * Feeds a version-one box and its terms to the shared composite painters and the report builder.
 * The sum chart and the report go through the same preparation, which copies the selected interval
 * and the signals into the inner box before that box is handed on. The term picture skips this
 * step, since it is drawn from the term and its title alone.
 */
#include "models/composite/ui/version1/sum_chart1.hpp"

#include "core/chart/chart_record.hpp"
#include "core/glyphs/angle_texts.hpp"
#include "core/text/number_text.hpp"
#include "models/composite/painting/box_painting.hpp"
#include "models/composite/painting/composite_painting.hpp"
#include "models/composite/term/comp_term.hpp"
#include "models/composite/version1/composite_box1.hpp"

#include <charconv>

namespace qv::composite1 {

namespace {

// Has to run before each paint or report, because the painters are handed the inner box and not
// the version-one box that owns the selection. It also changes the view: a last shown bar before
// the first one counts as no range and is replaced by the whole range.
void PrepareChart(TCompositeBox1& Box)
{
    composite::TCompositeBox& b = Box.Box;
    if (b.ViewLastBar < b.ViewFirstBar) composite::ShowWholeRange(b);
    b.TradeFirstBar = Box.SelFirst;
    b.TradeLastBar = Box.SelLast;
    b.TradeSignals = Box.Signals;
    // An array whose Hi is below its Lo holds no bars, so the flag goes off.
    b.HasTradeSignals = Box.Signals.Hi >= Box.Signals.Lo;
}

} // namespace

std::string TermTitle1(const composite::TCompTerm& Term, bool Report)
{
    // A body number outside the slot table gives an empty name instead of an index past the array.
    const auto name = [](int Body) {
        return Body >= 0 && Body < ChartSlotCount
                   ? std::string(ChartSlotNames[static_cast<std::size_t>(Body)])
                   : std::string();
    };
    // Kind 1 is named by its period alone, with up to six significant digits: 365.25 becomes
    // "Cycle 365.25 d" on screen and "Cycle 365.25" in the report.
    if (Term.Kind == 1) {
        char buf[64];
        const auto r = std::to_chars(buf, buf + sizeof buf, Term.Period, std::chars_format::general, 6);
        return "Cycle " + std::string(buf, r.ptr) + (Report ? "" : " d");
    }
    std::string title = Report ? "" : "Composite ";
    const bool mid = Term.VSpeedButton16Down && !Report;
    if (Term.Obj1 == Term.Obj2)
        title += name(Term.Obj1) + " position ";
    else
        title += name(Term.Obj2) + (mid ? " / " : " - ") + name(Term.Obj1) + (mid ? " position " : " angle ");
    // The fixed text needs both the report and Zod 5; on screen, Zod 5 takes the coordinate
    // caption like the other values.
    title += Report && Term.Zod == 5 ? " Decl" : CoordinateCaption(Term.Zod);
    title += "  Orb=" + AngleToText(1, Term.SmoothingOrb);
    if (!Report && !IsEmptyValue(Term.CyclesInTraining))
        title += "  Cycles=" + FormatFloatText("%5.2f", Term.CyclesInTraining);
    return title;
}

composite::TermDiagramLayout DrawTermPicture(const composite::TCompTerm& Term, platform::Canvas& Canvas,
                                             const TRect& Rect)
{
    return composite::PaintTermDistribution1(Term, TermTitle1(Term, false), Canvas, Rect);
}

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
                  platform::Canvas& Canvas, const TRect& Rect, bool Screen,
                  const composite::SumChartView* Blocks)
{
    PrepareChart(Box);
    composite::TCompositeBox& b = Box.Box;
    composite::SumChartView view;
    view.BuySell = BuySellPoints;
    view.Term = Term;
    view.Version1Marks = true;
    // The caller's other view settings are not taken over, so the buy and sell switch and the term
    // come from the arguments.
    if (Blocks) {
        view.CompositeBlocks = Blocks->CompositeBlocks;
        view.TargetBlocks = Blocks->TargetBlocks;
        view.TermBlocks = Blocks->TermBlocks;
    }
    // The white fill comes before the chart, which it would otherwise cover.
    Canvas.brush.Color = platform::clWhite;
    Canvas.FillRect(Rect.Left, Rect.Top, Rect.Right, Rect.Bottom);
    composite::PaintSumChart(b, view, Canvas, Rect, Screen);
}

} // namespace qv::composite1
