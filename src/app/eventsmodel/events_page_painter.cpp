/*
 * Paints the events model either as a page in place of the main chart or as one curve inside a
 * main chart panel. DrawEventsPage computes the layout, writes rectangles and price range back
 * into the view, and paints from back to front, so lines drawn later stay visible over the curves.
 * It hands the summary row, the price chart and the event strips to DrawEventItemStrips, which
 * narrows the view's chart rectangle to the summary row. The series' visible ranges are borrowed
 * for the painting and put back at the end. Only DrawEventsModelCurve sets the shared DiagramStyle
 * itself; before the page is drawn, ApplyEventsDiagramStyle is left to the caller.
 */
#include "app/eventsmodel/events_page_painter.hpp"

#include "app/eventsmodel/events_model.hpp"
#include "app/lbc/predictor_profile.hpp"
#include "app/mainchart/chart_areas.hpp"
#include "app/mainchart/chart_models.hpp"
#include "app/mainchart/main_chart.hpp"
#include "app/view/viewed_interval.hpp"
#include "core/base/delphi_math.hpp"
#include "core/drawing/chart_look.hpp"
#include "core/geometry/pixel_mapping.hpp"
#include "core/settings/bar_count.hpp"
#include "core/settings/trader_settings.hpp"
#include "core/settings/view_settings.hpp"
#include "core/text/short_text.hpp"
#include "eventcalc/curvedrawing/weight_curve_drawing.hpp"
#include "eventcalc/decorations/chart_decorations.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "events/lists/events_list.hpp"
#include "prices/chart/chart_bars.hpp"
#include "prices/chart/slot_curves.hpp"

#include <algorithm>

namespace qv {

namespace {

constexpr int CloseSlot = 3;
constexpr int VolumeSlot = 4;
constexpr const char* SymbolFont = "OrvuFont";

// A view without a list counts as zero events, so a caller that has tested n > 0 may use the list
// pointer without a second check.
int EventCount(const TEventsPageView& View)
{
    return View.EventsList ? View.EventsList->Count() : 0;
}

// The font of a strip: "OrvuFont" at size 8, then smaller down to Smallest while h / 4 is less than
// the font's height.
void StripFont(platform::Canvas& Canvas, double H, int Smallest)
{
    Canvas.font.Name = SymbolFont;
    Canvas.font.Bold = false;
    // The limit is a quarter of the strip's height: a strip 48 pixels high takes the first size
    // whose text is at most 12 pixels high. If none fits, the loop ends with Smallest set and the
    // text is drawn in that size.
    for (int size = 8; size >= Smallest; --size) {
        Canvas.font.SetSize(size);
        if (H / 4 >= Canvas.TextHeight("Yy")) break;
    }
}

void LabelText(platform::Canvas& Canvas, int X, int Y, const std::string& Text)
{
    // The clear brush lets the curve show through behind the letters. The brush is solid
    // afterwards whatever it was before, which the fills that follow rely on.
    Canvas.brush.Style = platform::BrushStyle::Clear;
    Canvas.TextOut(X, Y, Text);
    Canvas.brush.Style = platform::BrushStyle::Solid;
}

} // namespace

void ApplyEventsDiagramStyle(const TEventsPageView& View)
{
    // The list is tested first because it may be null; a view without events counts as not graded.
    const bool graded = View.EventsList && EventsModelHasGradedValues(*View.EventsList, View.EditorFormula);
    DiagramStyle = EventsDisplayMode(View.Colored, View.AsDiagram, graded);
}

void DrawEventItemStrips(platform::Canvas& Canvas, const TRect& Area, const TRect& Box, int Selected,
                         TRect& ChartOut, bool AllItems, bool Summary, bool PriceChart, bool Whole,
                         TEventsPageView& View)
{
    // The series object must exist here; DrawEventsPage returns early when it does not.
    TFindDynamic& fd = *View.FindDynamic;
    TTime_Set& s = fd.TimeSet;
    // 1.-3.
    if (!fd.TableComputed) AllItems = Summary = false;
    // While the table is not computed both curve flags are already off, so the row count then
    // rests on n and PriceChart alone.
    const int n = EventCount(View);
    const EventStripRows rows = CountEventStripRows(n, AllItems, Summary, PriceChart);
    // This return also keeps the division below from a zero divisor. ChartOut then stays as the
    // caller set it.
    if (rows.Rows == 0) return;
    const int m = rows.SummaryRows;
    // The row height stays fractional and each top is rounded on its own, so rounding errors do
    // not add up: 100 pixels over 3 rows give 33.33 and tops at 0, 33 and 67.
    const double h = static_cast<double>(Area.Bottom - Area.Top) / rows.Rows;
    const bool scaleLeft = Screen_Proportions_Digits_Position == 0;
    // The first index is raised to at least 1; the last one is passed on as the view holds it.
    const int first = std::max(1, View.ViewFirstIdx), last = View.ViewLastIdx;
    // 4.
    StripFont(Canvas, h, 6);

    // 5. The item strips.
    if (AllItems && View.EventsCalculated && n > 0) {
        // The index i selects the curve, the event and the caption alike, so the three must keep
        // the same order. The loop stops before FormulaResultCurve even when the list is longer,
        // so that curve is never drawn as an event's strip.
        for (int i = 0; i < n && i < FormulaResultCurve; ++i) {
            const int top = static_cast<int>(Round((i + m) * h)) + Area.Top;
            Canvas.pen.Color = platform::clSilver;
            Canvas.pen.Width = 1;
            Canvas.pen.Style = platform::PenStyle::Solid;
            Canvas.MoveTo(Area.Left, top);
            Canvas.LineTo(Area.Right, top);
            // The gap of two pixels at the top and one at the bottom keeps the separator lines
            // free. With a top of 67 and a row height of 33.33 the strip runs from 69 to 99.
            const TRect strip{Area.Left, top + 2, Area.Right, top + static_cast<int>(Round(h)) - 1};
            // The scale goes into the column between the events area and the painted rectangle, on
            // the side where the digits are set to stand.
            const TRect scale = scaleLeft ? TRect{Box.Left, strip.Top, Area.Left, strip.Bottom}
                                          : TRect{Area.Right, strip.Top, Box.Right, strip.Bottom};
            const TEventsWeightArray& curve = fd.Curves[static_cast<std::size_t>(i)];
            const platform::TColor color = View.EventsList->Event(i)._C;
            if (Whole)
                DrawWeightCurve(curve, View.MarkEvents, Canvas, strip, &scale, color, color,
                                EventsStripBackground, platform::clBlue, false, false);
            else
                DrawWeightCurveRange(curve, View.MarkEvents, Canvas, strip, &scale, color, color,
                                     EventsStripBackground, platform::clBlue, first, last, View.ViewTMin,
                                     View.ViewTMax, false, false);
            // The font is set again after the curve, so the caption does not depend on what the
            // curve drawing left in the canvas.
            StripFont(Canvas, h, 6);
            Canvas.font.Color = platform::clBlack;
            if (!View.MarkEvents) {
                // The caption table is optional; without it the label is just the number, as in
                // "L1-" for the first event. Labels are left out altogether while events are
                // marked.
                const std::string caption =
                    View.EventCaptions ? (*View.EventCaptions)[static_cast<std::size_t>(i)] : std::string();
                LabelText(Canvas, strip.Left + Canvas.TextWidth("T"), strip.Top + 1,
                          "L" + std::to_string(i + 1) + "-" + caption);
            }
        }
    }

    // 6.-7. The summary row.
    const TRect row{Area.Left, Area.Top, Area.Right, static_cast<int>(Round(m * h)) + Area.Top};
    // Selected comes from the curve box and may name no curve, so it is checked against the curve
    // count before it is used as an index. The curve gets no scale rectangle here, since the scale
    // column beside this row belongs to the price chart.
    if (View.EventsCalculated && Summary && n > 0 && Selected >= 0 && Selected < EventsWeightCurveCount) {
        const TEventsWeightArray& curve = fd.Curves[static_cast<std::size_t>(Selected)];
        if (Whole)
            DrawWeightCurve(curve, View.MarkEvents, Canvas, row, nullptr, ZUR_Result_Color, ZUR_Result_Color,
                            EventsSummaryBackground, platform::clBlue, true, true);
        else
            DrawWeightCurveRange(curve, View.MarkEvents, Canvas, row, nullptr, ZUR_Result_Color,
                                 ZUR_Result_Color, EventsSummaryBackground, platform::clBlue, first, last,
                                 View.ViewTMin, View.ViewTMax, true, true);
        Canvas.pen.Width = 1;
        Canvas.font.Name = SymbolFont;
        Canvas.font.SetSize(8);
        Canvas.font.Color = platform::clBlack;
        LabelText(Canvas, row.Left + Canvas.TextWidth("T"), row.Top + 1, ShortenWithDots(View.ItemText, 25));
    }

    // 8. The price chart in the summary row.
    if (PriceChart) {
        // In DrawEventsPage this is the view's ChartRect, so the model lines drawn later land in
        // the summary row instead of the whole events area.
        ChartOut = row;
        const TChartLook look = ProgramChartLook();
        // The volume slot is removed from a copy; the set of shown slots in the series stays as
        // the user has it.
        TByteSet shown = s.ShownSlots;
        shown.reset(VolumeSlot);
        const auto ci = static_cast<std::size_t>(CloseSlot);
        const double t1 = Whole ? fd.TMin : View.ViewTMin, t2 = Whole ? fd.TMax : View.ViewTMax;
        // An empty end moment skips only the slot curves and the bars; the strategy curves and the
        // price scale below are still drawn.
        if (!IsEmptyValue(t1) && !IsEmptyValue(t2)) {
            if (Whole)
                PaintSelectedSlots(s, Canvas, row, shown, s.SlotColor, s.SlotColor2, SlotPolyline, t1, t2, 0,
                                   10000.0);
            else
                PaintSlots(s, Canvas, row, shown, s.SlotColor, s.SlotColor2, SlotPolyline, t1, t2, 0,
                           10000.0);
            // Bars need a range with a positive span, so a view of a single moment gets slot
            // curves but no bars.
            if (PriceBarsShown && t2 > t1) {
                if (Whole)
                    PaintBarsFullScale(s, Canvas, row, s.SlotColor[ci], s.SlotColor2[ci], t1, t2, 0, look);
                else
                    PaintBars(s, Canvas, row, row, s.SlotColor[ci], s.SlotColor2[ci], t1, t2, 0, 10000.0,
                              look);
            }
        }
        const TMainChartHooks& hooks = MainChartHooks();
        // The drawing of the strategy curves comes in through a hook that may be unset, in which
        // case nothing is drawn for them.
        if (View.StrategyShown && hooks.DrawStrategyCurves) {
            if (Whole)
                hooks.DrawStrategyCurves(Canvas, row, 0, 1, GlobalBarCount);
            else if (!IsEmptyValue(fd.TMin))
                hooks.DrawStrategyCurves(Canvas, row, 0, View.ViewFirstIdx, View.ViewLastIdx);
        }
        const TRect band = scaleLeft ? TRect{0, row.Top, row.Left, row.Bottom}
                                     : TRect{row.Right, row.Top, Box.Right, row.Bottom};
        Canvas.pen.Color = look.Screen_Proportions_TextColor;
        Canvas.font.Color = look.Screen_Proportions_TextColor;
        if (Whole)
            DrawPriceScaleAll(fd, Canvas, band, Screen_Proportions_Digits_Position);
        else
            DrawPriceScaleInView(fd, Canvas, band, Screen_Proportions_Digits_Position);
    }
}

void DrawEventsPage(platform::Canvas& Canvas, const TRect& Rect, bool Flag, TEventsPageView& View)
{
    // Without a series object nothing is painted, and the rectangles in the view keep their former
    // values.
    if (!View.FindDynamic) return;
    TFindDynamic& fd = *View.FindDynamic;
    TTime_Set& s = fd.TimeSet;
    const EventsPageLayout layout =
        LayoutEventsPage(Rect, TimeAxisHeightPercent(Canvas, Rect), Screen_Proportions_Left_Digits,
                         Screen_Proportions_Digits_Position);
    View.TimeStripRect = layout.TimeStrip;
    View.EventsAreaRect = layout.EventsArea;
    View.ScaleColumnRect = layout.ScaleColumn;
    // This is the value for a page without a price chart; DrawEventItemStrips replaces it with the
    // summary row when it draws one.
    View.ChartRect = layout.EventsArea;
    const TRect& area = View.EventsAreaRect;

    // 1.-2.
    Canvas.brush.Style = platform::BrushStyle::Solid;
    Canvas.brush.Color = QV_Screen_BkGroundColor;
    Canvas.FillRect(Rect.Left, Rect.Top, Rect.Right, Rect.Bottom);
    const int selected = CurveOfEventsItem(View.ItemIndex);

    // 3. The LBC background.
    const double lbc = View.Profile ? View.Profile->GetLBC() : EmptyValue;
    const bool viewSet = !IsEmptyValue(View.ViewTMin) && !IsEmptyValue(View.ViewTMax);
    if (!IsEmptyValue(lbc) && viewSet) {
        // The area is split at the pixel of the LBC: learning colour to its left, testing colour
        // to its right. An LBC before the view puts x at the left edge, so all is testing; one
        // after the view leaves x at the right edge, so all is learning. For a view from 10 to 20
        // over pixels 100 to 300, an LBC of 15 gives x = 200.
        int x = area.Right;
        if (lbc < View.ViewTMin)
            x = area.Left;
        else if (lbc <= View.ViewTMax)
            x = ValueToPixel(area.Left, area.Right, View.ViewTMin, View.ViewTMax, lbc);
        Canvas.brush.Color = QV_LearningColor;
        Canvas.FillRect(area.Left, area.Top, x, area.Bottom);
        Canvas.brush.Color = QV_TestingColor;
        Canvas.FillRect(x, area.Top, area.Right, area.Bottom);
    }

    // 4.-6. The visible ranges and the price range of the view.
    const bool whole = View.ViewFirstIdx == 1 && View.ViewLastIdx == GlobalBarCount;
    // The ranges are saved because the next line recomputes them for this view only. A return
    // added between here and RestoreRanges would leave the series with the page's ranges.
    s.SaveRanges();
    if (!whole && viewSet) s.CalcRangesInPeriod(true, View.ViewTMin, View.ViewTMax, 10000.0);
    // The full history uses the ranges over all bars, so nothing had to be recomputed for it; a
    // partial view reads the ranges just computed.
    if (whole) {
        View.ViewPriceLo = s.SlotMin[CloseSlot];
        View.ViewPriceHi = s.SlotMax[CloseSlot];
    } else {
        View.ViewPriceLo = s.VisibleMin[CloseSlot];
        View.ViewPriceHi = s.VisibleMax[CloseSlot];
    }

    // 7. The summary row and the strips.
    if (View.EventsViewMode == 2 && View.EventsCalculated == 1)
        DrawEventItemStrips(Canvas, area, Rect, selected, View.ChartRect, View.AllItems, true,
                            View.PriceChart, whole, View);

    // 8.-9. The time axis, the level mark and the LBC line.
    const TRect* grid = DrawTimeGrid ? &area : nullptr;
    // A null grid pointer stands for no grid lines. A partial view without end moments gets no
    // axis.
    if (whole)
        fd.DrawTimeScale(Canvas, View.TimeStripRect, fd.TMin, fd.TMax, grid);
    else if (viewSet)
        fd.DrawTimeScale(Canvas, View.TimeStripRect, View.ViewTMin, View.ViewTMax, grid);
    DrawLevelMarkLine(fd, Canvas, area, View.ViewFirstIdx, View.ViewLastIdx);
    // The line comes after the strips, which would otherwise paint over it.
    if (View.Profile && viewSet) View.Profile->DrawLBCLine(Canvas, area, View.ViewTMin, View.ViewTMax);

    // 10. The model windows' lines over the price chart.
    if (View.AxisMode == 0 && View.StrategyShown)
        for (TChartModel* model : OpenChartModels())
            if (model->IsShownOnChart())
                model->DrawOnChart(Canvas, View.ChartRect, View.ChartRect, Flag, false, 1);
    // The ranges go back only after the model lines, so that these are drawn with the same ranges
    // as the price chart beneath them.
    s.RestoreRanges();
}

// The display mode is set before any of the checks, so DiagramStyle is up to date even when no
// curve can be drawn. In axis mode 0 the curve is cut by grid indices and moments, otherwise by
// the view's first and last bar.
void DrawEventsModelCurve(platform::Canvas& Canvas, const TRect& R, const TEventsPageView& View)
{
    // 1.-3.
    ApplyEventsDiagramStyle(View);
    const int selected = MainChartEventsCurve(View.ItemIndex, EventCount(View), View.EditorFormula);
    if (!View.FindDynamic || !View.EventsCalculated || !View.FindDynamic->TableComputed) return;
    TFindDynamic& fd = *View.FindDynamic;
    // The chosen index may lie outside the curve table when there is no curve to show; then
    // nothing is drawn.
    if (selected < 0 || selected >= static_cast<int>(fd.Curves.size())) return;
    const TEventsWeightArray& curve = fd.Curves[static_cast<std::size_t>(selected)];
    // 4.
    if (View.AxisMode == 0)
        DrawWeightCurveRange(curve, View.MarkEvents, Canvas, R, nullptr, ZUR_Result_Color, ZUR_Result_Color,
                             EventsSummaryBackground, platform::clBlue, View.ViewFirstIdx, View.ViewLastIdx,
                             View.ViewTMin, View.ViewTMax, false, true);
    else
        DrawWeightCurveWindow(curve, View.MarkEvents, fd, Canvas, R, ZUR_Result_Color, ZUR_Result_Color,
                              EventsSummaryBackground, platform::clBlue, View.ViewFirstBar, View.ViewLastBar,
                              false, true);
    // 5.-6.
    if (ZUR_In_Main_Window == 2) {
        // The label is written only when the curve has a panel of its own, not when it lies over
        // the prices.
        Canvas.font.Name = SymbolFont;
        Canvas.font.SetSize(8);
        Canvas.font.Bold = false;
        Canvas.font.Color = platform::clBlack;
        LabelText(Canvas, R.Left + 1, R.Top + 1, ShortenWithDots("ZUR:" + View.ItemText, 25));
    }
    Canvas.pen.Width = 1;
}

} // namespace qv
