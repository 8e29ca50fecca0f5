/*
 * Paints a whole chart area back to front, so that later layers cover earlier ones. DrawMainChart
 * saves the data's visible ranges, lets DrawBody paint and then puts the ranges back. DrawBody
 * first works out the ranges, then runs Layout, and from there on takes its rectangles from
 * PanelRect and PanelScaleRect, which depend on the panel list that Layout left behind. The shared
 * view state carries the price range and chart rectangle from the painting to the figures, the
 * cursor readouts and the texts. Layers that are not linked here are reached through
 * MainChartHooks, and an unset hook is skipped.
 */
#include "app/mainchart/main_chart.hpp"

#include "app/mainchart/chart_areas.hpp"
#include "app/mainchart/chart_models.hpp"
#include "app/mainchart/figure_bands.hpp"
#include "core/base/delphi_math.hpp"
#include "core/drawing/chart_look.hpp"
#include "core/drawing/drawing_primitives.hpp"
#include "core/geometry/pixel_mapping.hpp"
#include "core/objectbases/drawing_object_base.hpp"
#include "core/settings/bar_count.hpp"
#include "core/settings/trader_settings.hpp"
#include "core/settings/view_settings.hpp"
#include "core/text/number_text.hpp"
#include "core/text/short_text.hpp"
#include "core/time/date_texts.hpp"
#include "eventcalc/decorations/chart_decorations.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "prices/chart/chart_bars.hpp"
#include "prices/chart/series_time_axis.hpp"
#include "prices/chart/slot_curves.hpp"
#include "prices/descriptor/indicator_kinds.hpp"

#include <QImage>
#include <QPainter>
#include <QPolygon>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>

namespace qv {

// The strategy caption is one less than the element count: 4 elements show "3", while 1 element
// gives "0" and hides the button. The figures button needs at least one figure, and the events
// button needs the state to be exactly 1.
TChartCountButtons ChartCountButtons(int Figures, int StrategyElements, int EventsCalculated)
{
    TChartCountButtons b;
    b.FiguresCaption = std::to_string(Figures);
    b.FiguresVisible = Figures >= 1;
    b.StrategyCaption = std::to_string(StrategyElements - 1);
    b.StrategyVisible = StrategyElements - 1 != 0;
    b.EventsVisible = EventsCalculated == 1;
    return b;
}

// The picture is painted once, at the first call, and then shared; the returned reference stays
// valid for the rest of the program.
const QImage& FigureGrabImage()
{
    // A move mark: a cross of four arrow heads on a transparent 16 x 16 field.
    static const QImage mark = [] {
        QImage m(16, 16, QImage::Format_ARGB32);
        m.fill(Qt::transparent);
        QPainter p(&m);
        p.setPen(QPen(QColor(0, 0, 128), 1));
        p.setBrush(QColor(0, 0, 128));
        p.drawLine(8, 2, 8, 13);
        p.drawLine(2, 8, 13, 8);
        p.drawPolygon(QPolygon({QPoint(8, 0), QPoint(5, 3), QPoint(11, 3)}));
        p.drawPolygon(QPolygon({QPoint(8, 15), QPoint(5, 12), QPoint(11, 12)}));
        p.drawPolygon(QPolygon({QPoint(0, 8), QPoint(3, 5), QPoint(3, 11)}));
        p.drawPolygon(QPolygon({QPoint(15, 8), QPoint(12, 5), QPoint(12, 11)}));
        return m;
    }();
    return mark;
}

namespace {

// The visible range of this slot serves as the price range of the main panel, for the price
// readout as well as the figures.
constexpr int CloseSlot = 3;
constexpr int VolumeSlot = 4;
// Stands for the price panel where a sub-panel index is expected. PanelRect tests it before the
// index range, so the number is taken even if the panel list should ever grow that long.
constexpr int MainPanel = 100;
constexpr int IndicatorPanelCount = 7;
constexpr int LeftScaleMargin = 12;
constexpr platform::TColor SeparatorColor = platform::RGBColor(192, 192, 192);
constexpr platform::TColor OverboughtColor = platform::RGBColor(255, 136, 133);
constexpr platform::TColor OversoldColor = platform::RGBColor(136, 136, 254);

// The frame counts from 1, not 0, so 1 and 1000 are its edges. That is why Layout passes 1 for the
// outer left edge.
const TRect ThousandthsFrame{1, 1, 1000, 1000};

TRect Thousandths(const TRect& Rect, int L, int T, int R, int B)
{
    TRect out;
    MapRect(ThousandthsFrame, TRect{L, T, R, B}, Rect, out);
    return out;
}

// Bit k of the mask becomes member k of the set: the mask 1u << 4 gives the set {4}, and 0 gives
// the empty set. Bits from ValueSlotCount upwards are ignored.
TByteSet SetOfMask(std::uint16_t Mask)
{
    TByteSet s;
    for (int k = 0; k < ValueSlotCount; ++k)
        if (Mask & (1u << k)) s.set(static_cast<std::size_t>(k));
    return s;
}

// The comparison is exact, so it recognises the marker only as it was assigned, not after
// arithmetic on it.
bool Empty(double v)
{
    return v == EmptyValue;
}

} // namespace

// Being local to the function, the table is built at its first use, so another source file can
// fill in its entries during start-up whatever the order of initialisation.
TMainChartHooks& MainChartHooks()
{
    static TMainChartHooks hooks;
    return hooks;
}

// Splits Rect in a fixed order: price and scale rectangles, then the reserve for the right-hand
// columns, then the time axis and the panel list. It must run again whenever the area, the shown
// slots or the open model windows change, because the other methods read the stored result.
void TMainChart::Layout(platform::Canvas& Canvas, const TRect& Rect)
{
    area_ = Rect;
    const int h = TimeAxisHeightPercent(Canvas, Rect);
    const int w = Screen_Proportions_Left_Digits;
    // One percent is ten thousandths: a time axis of 6 percent puts the bottom of the plot at 940.
    const int bottom = 1000 - 10 * h;
    // Both are emptied first, so a position other than 0 or 1 leaves no rectangle from an earlier
    // layout behind.
    price_ = scale_ = TRect{};
    // Position 0 puts the digits left of the plot, 1 puts them right of it. In both cases the two
    // rectangles meet at the same edge.
    if (Screen_Proportions_Digits_Position == 0) {
        price_ = Thousandths(Rect, w, 10, 1000, bottom);
        scale_ = Thousandths(Rect, 1, 10, w, bottom);
    } else if (Screen_Proportions_Digits_Position == 1) {
        price_ = Thousandths(Rect, 1, 10, 1000 - w, bottom);
        scale_ = Thousandths(Rect, 1000 - w, 10, 1000, bottom);
    }

    columns_.clear();
    columnWidths_.clear();
    reserve_ = 0;
    if (MainChartHooks().RightColumns) {
        for (TChartColumn* c : MainChartHooks().RightColumns()) {
            // A column is prepared before it is asked for its width, in every layout.
            c->PrepareColumn();
            // The width handed over is that of the plot before anything is reserved, so each
            // column measures against the same value whatever its place in the list.
            const int width = c->ColumnWidth(Canvas, price_.Right - price_.Left);
            reserve_ += width;
            // A column without width is dropped here, so the numbers given to DrawColumn later run
            // without gaps.
            if (width != 0) {
                columns_.push_back(c);
                columnWidths_.push_back(width);
            }
        }
    }
    // With the digits on the left and no columns, the plot would reach the right edge of the area;
    // this keeps a small blank strip there.
    if (reserve_ == 0 && Screen_Proportions_Digits_Position == 0) reserve_ = LeftScaleMargin;
    // The reserve comes off before the time axis copies the right edge; the other way round the
    // axis would run on under the columns.
    price_.Right -= reserve_;
    // The time axis spans the plot's width, so that a moment stands above its bars.
    time_ = TRect{price_.Left, price_.Bottom, price_.Right, Rect.Bottom};
    CountPanels();
}

// Builds the list of sub-panels from top to bottom. The position in this list is the K that
// PanelRect expects, so the order of the additions is the order on the screen: volume, indicators,
// events, models.
void TMainChart::CountPanels()
{
    panels_.clear();
    indicatorSlots_ = 0;
    if (!view_.FindDynamic) return;
    TTime_Set& s = view_.FindDynamic->TimeSet;
    const bool shown = !view_.PriceChartOnly;
    if (shown && s.ShownSlots.test(VolumeSlot))
        panels_.push_back({PanelKind::Volume, Screen_Heights_Volume, 0, nullptr});
    // The panels are compacted before any panel number is read, since the numbers stored below are
    // used again later to look up the slots and the legend.
    s.CompactPanels();
    for (int p = 1; p <= IndicatorPanelCount; ++p) {
        const std::uint16_t inPanel = s.SlotsInPanel(p);
        // Collected even when the sub-panels are hidden. DrawBody takes these slots out of the
        // main panel, so with "Price Chart Only" the indicators vanish instead of being drawn over
        // the prices.
        indicatorSlots_ = static_cast<std::uint16_t>(indicatorSlots_ | inPanel);
        if (shown && inPanel != 0)
            panels_.push_back({PanelKind::Indicator, Screen_Heights_Indicator, p, nullptr});
    }
    // The value 2 gives the events model a panel of its own; with 1, DrawBody draws it inside the
    // main panel instead.
    if (shown && view_.EventsCalculated == 1 && view_.FindDynamic->TableComputed && ZUR_In_Main_Window == 2)
        panels_.push_back({PanelKind::Events, Screen_Heights_SS, 0, nullptr});
    if (!shown) return;
    for (TChartModel* m : OpenChartModels()) {
        // DrawBody walks the open models again and finds the panel of each by counting, so both
        // loops must use the same order and the same two conditions.
        if (!m->IsShownOnChart() || !m->IsInSeparatePanel()) continue;
        // The model's percentage scales the common height: 50 percent of a height of 40 gives a
        // weight of 20.
        const int weight =
            static_cast<int>(Round(m->GetSeparatePanelPercent() * Screen_Heights_Solutions / 100.0));
        panels_.push_back({PanelKind::Model, weight, 0, m});
    }
}

// Heights are shares, not pixels. With a chart weight of 60 and two panels of 20 on a plot 500
// pixels high, the price panel takes about 300 pixels and panel 1 lies between about 400 and 500.
// An index outside the list gives an empty rectangle.
TRect TMainChart::PanelRect(int K, platform::Canvas* Separator) const
{
    const int chart = Screen_Heights_Chart;
    int sum = 0;
    for (const TChartPanel& p : panels_)
        sum += p.Weight;
    const int total = chart + sum;
    const auto y = [&](int Weight) { return ValueToPixel(price_.Top, price_.Bottom, 0, total, Weight); };
    if (K == MainPanel) return TRect{price_.Left, price_.Top, price_.Right, y(chart)};
    if (K < 0 || K >= static_cast<int>(panels_.size())) return TRect{};
    int before = chart;
    for (int k = 0; k < K; ++k)
        before += panels_[static_cast<std::size_t>(k)].Weight;
    // Both edges come from running sums of the weights, so the bottom of one band and the top of
    // the next are the same pixel and rounding leaves no gap.
    const TRect band{price_.Left, y(before), price_.Right,
                     y(before + panels_[static_cast<std::size_t>(K)].Weight)};
    // The line goes along the full band's edge, not the inset one, so it marks the true border
    // between the panels.
    if (Separator) {
        Separator->pen.Color = SeparatorColor;
        Separator->pen.Width = 1;
        Separator->pen.Style = platform::PenStyle::Solid;
        Separator->MoveTo(band.Left, band.Top);
        Separator->LineTo(band.Right, band.Top);
    }
    TRect inset;
    MapRect(TRect{1, 1, 100, 100}, TRect{1, 3, 100, 98}, band, inset);
    // Only the vertical inset is used. The sides stay those of the plot, which keeps a moment at
    // the same x in all panels.
    return TRect{band.Left, inset.Top, band.Right, inset.Bottom};
}

// Takes the panel's inset top and bottom, so that the digits stand level with the curves they
// belong to.
TRect TMainChart::PanelScaleRect(int K) const
{
    TRect r = PanelRect(K);
    r.Left = scale_.Left;
    r.Right = scale_.Right;
    return r;
}

// Reads the visible ranges of the data, so it has to run after they are calculated and widened,
// and before DrawMainChart restores them.
void TMainChart::PrepareCursorReadouts()
{
    // This value stands when there is no data object, because the deciding test below is then not
    // reached.
    view_.PricePointerActive = 1;
    view_.DataPointerActive =
        !Empty(view_.MouseMoment) && view_.DataPointerItem && view_.NeuralInfoHidden ? 1 : 0;
    if (!view_.FindDynamic) return;
    const TTime_Set& s = view_.FindDynamic->TimeSet;
    // With the view on the first to the last bar the range of the whole history applies, otherwise
    // that of the visible part.
    if (view_.ViewFirstIdx == 1 && view_.ViewLastIdx == GlobalBarCount) {
        view_.PriceAxisLo = s.SlotMin[CloseSlot];
        view_.PriceAxisHi = s.SlotMax[CloseSlot];
    } else {
        view_.PriceAxisLo = s.VisibleMin[CloseSlot];
        view_.PriceAxisHi = s.VisibleMax[CloseSlot];
    }
    // The range must have some height: with equal limits no price could be told from the mouse
    // position.
    view_.PricePointerActive =
        view_.PricePointerItem && view_.NeuralInfoHidden && view_.PriceAxisHi > view_.PriceAxisLo ? 1 : 0;
}

// Draws the figures in use for one pass. DrawBody calls it with 0 and 3 before the price bars and
// with 1 near the end, above the curves and panels. The view's price limits must be set
// beforehand, as they are copied into the pass data.
void TMainChart::DrawFiguresPass(platform::Canvas& Canvas, int Pass)
{
    const auto& draw = MainChartHooks().DrawFigure;
    if (!draw || !view_.FindDynamic) return;
    TTime_Set& s = view_.FindDynamic->TimeSet;
    TFigurePass p;
    p.LastBarBeforeLbc = view_.Profile ? view_.Profile->FindLastBarBeforeLBC() : -1;
    p.Pass = Pass;
    p.Editing = view_.FigureEditing;
    p.AxisMode = view_.AxisMode;
    // The unit follows the axis: bar positions on the bar axis, moments on the time axis.
    p.From = view_.AxisMode == 1 ? view_.ViewFirstBar : view_.ViewTMin;
    p.To = view_.AxisMode == 1 ? view_.ViewLastBar : view_.ViewTMax;
    p.PriceHi = view_.ViewPriceHi;
    p.PriceLo = view_.ViewPriceLo;
    p.TimeAxis = time_;
    p.MainPanel = PanelRect(MainPanel);
    // The entries point at p, q and q1 on this function's stack, so the list must not outlive the
    // call.
    std::vector<TFigureCall> calls;
    calls.reserve(s.Figures.size() + 2);
    for (const auto& f : s.Figures)
        if (f && f->Use) calls.push_back({f.get(), &p});
    // The figure being placed: after pass 0 in passes 0 and 1, after pass 1 once more in pass 1.
    TFigurePass q = p, q1 = p;
    // The figure being placed is drawn without the editing state, even while the editing button is
    // down.
    q.Editing = q1.Editing = false;
    q1.Pass = 1;
    if (view_.DrawnFigure && (Pass == 0 || Pass == 1)) {
        calls.push_back({view_.DrawnFigure, &q});
        if (Pass == 0) calls.push_back({view_.DrawnFigure, &q1});
    }
    // Many figures go in bands of the picture at once when each of them can.
    const auto& banded = MainChartHooks().FigureDrawsInBands;
    // One figure that cannot be drawn in bands sends the whole list down the one-by-one path,
    // which keeps the painting order of the figures.
    const bool bands = banded && std::all_of(calls.begin(), calls.end(), [&](const TFigureCall& c) {
                           return banded(*c.Figure, *c.Pass);
                       });
    // The loop also serves when the drawing in bands reports false.
    if (!bands || !DrawFiguresInBands(Canvas, calls, draw, MainChartHooks().PrepareFigureForBands))
        for (const TFigureCall& c : calls)
            draw(*c.Figure, Canvas, *c.Pass);
    // The figures can leave another font colour on the canvas; what follows starts from black.
    Canvas.font.Color = platform::clBlack;
}

// Needs a data object and a view with both limits set; DrawBody checks both before the call. The
// coloured zones are filled first, so the curves, digits and legend lie on top.
void TMainChart::DrawIndicatorPanel(platform::Canvas& Canvas, const TChartPanel& Panel, int K)
{
    TTime_Set& s = view_.FindDynamic->TimeSet;
    const TRect r = PanelRect(K, &Canvas);
    const std::uint16_t inPanel = s.SlotsInPanel(Panel.IndicatorPanel);
    const TByteSet set = SetOfMask(inPanel);
    // The levels belong to the scale of one indicator, so the zones are marked only when the panel
    // holds a single slot. The search below relies on that and ends at the one set bit.
    if (view_.PointOverbought && set.count() == 1) {
        int slot = 0;
        while (!set.test(static_cast<std::size_t>(slot)))
            ++slot;
        const auto k = static_cast<std::size_t>(slot);
        double oversold = 0, overbought = 0;
        if (IndicatorLevels(s.Indicators[k], oversold, overbought)) {
            const double lo = s.VisibleMin[k], hi = s.VisibleMax[k];
            Canvas.brush.Style = platform::BrushStyle::Solid;
            // A zone is filled only when its level lies strictly inside the visible range. With a
            // range of 20 to 90 and a level of 70 the fill covers roughly the top 29 percent of
            // the panel; with a range of 75 to 90 there is none.
            if (overbought > lo && overbought < hi) {
                Canvas.brush.Color = OverboughtColor;
                // Bottom comes before top because pixels count downwards while values grow
                // upwards.
                Canvas.FillRect(r.Left, r.Top, r.Right, ValueToPixel(r.Bottom, r.Top, lo, hi, overbought));
            }
            if (oversold > lo && oversold < hi) {
                Canvas.brush.Color = OversoldColor;
                Canvas.FillRect(r.Left, ValueToPixel(r.Bottom, r.Top, lo, hi, oversold), r.Right, r.Bottom);
            }
        }
    }
    if (view_.AxisMode == 1)
        PaintSlotsByIndex(s, Canvas, r, set, s.SlotColor, s.SlotColor2, SlotPolyline, view_.ViewFirstBar,
                          view_.ViewLastBar, 0, 10000.0);
    else
        PaintSlots(s, Canvas, r, set, s.SlotColor, s.SlotColor2, SlotPolyline, view_.ViewTMin, view_.ViewTMax,
                   0, 10000.0);
    DrawSlotScale(s, Canvas, PanelScaleRect(K), Screen_Proportions_Digits_Position == 0 ? 1 : 0, set);
    s.DrawSlotLegend(Canvas, r, nullptr, Panel.IndicatorPanel);
}

void TMainChart::DrawMainChart(platform::Canvas& Canvas, const TRect& Rect)
{
    // Emptied before the first return, so a painting without data leaves no texts from the one
    // before.
    SlopeText.clear();
    ViewInfoText.clear();
    if (!view_.FindDynamic) return;
    TTime_Set& s = view_.FindDynamic->TimeSet;
    // The painting narrows the ranges to the view, and hooks may widen them; the saved copy keeps
    // that out of the data other code reads.
    s.SaveRanges();
    try {
        DrawBody(Canvas, Rect);
    } catch (const std::exception&) {
        // The chart stays as far as it was painted.
    }
    // Also reached after a caught exception, so a painting that broke off still gives the ranges
    // back.
    s.RestoreRanges();
}

// The steps depend on each other: ranges, layout, cursor readouts, then backgrounds, curves,
// panels, axis and the topmost marks. Moving a filled area further down would cover what is
// already painted.
void TMainChart::DrawBody(platform::Canvas& Canvas, const TRect& Rect)
{
    TFindDynamic& fd = *view_.FindDynamic;
    TTime_Set& s = fd.TimeSet;
    const bool barAxis = view_.AxisMode == 1;
    // On either axis, the curves need both limits of the view; without them the panels keep their
    // place but get no curves.
    const bool viewSet = !Empty(view_.ViewTMin) && !Empty(view_.ViewTMax);
    const TMainChartHooks& hooks = MainChartHooks();

    // 1-2: ranges and layout.
    if (viewSet) s.CalcRangesInPeriod(true, view_.ViewTMin, view_.ViewTMax, 10000.0);
    // Runs after the calculation, which would otherwise overwrite the widened limits, and before
    // anything reads them.
    if (hooks.ExtendRanges) hooks.ExtendRanges(view_);
    Layout(Canvas, Rect);
    PrepareCursorReadouts();

    // 3: the LBC background.
    const TPredictorProfile* profile = view_.Profile;
    if (profile) {
        double a = 0, b = 0, l = 0;
        bool set = false;
        if (barAxis) {
            set = !Empty(profile->LBC) && profile->LBCIndex >= 1;
            a = view_.ViewFirstBar, b = view_.ViewLastBar, l = profile->LBCIndex;
        } else {
            set = !Empty(profile->LBC) && viewSet;
            a = view_.ViewTMin, b = view_.ViewTMax, l = profile->LBC;
        }
        if (set) {
            Canvas.brush.Style = platform::BrushStyle::Solid;
            int x = 0;
            // The border is held inside the plot: an LBC before the view gives the testing colour
            // throughout, one after it the learning colour. With bars 100 to 200 in view and the
            // LBC at 150 the colours meet in the middle.
            if (l < a)
                x = price_.Left;
            else if (l > b)
                x = price_.Right;
            else
                x = ValueToPixel(price_.Left, price_.Right, a, b, l);
            Canvas.brush.Color = QV_LearningColor;
            Canvas.FillRect(price_.Left, price_.Top, x, price_.Bottom);
            Canvas.brush.Color = QV_TestingColor;
            Canvas.FillRect(x, price_.Top, price_.Right, price_.Bottom);
        }
        // 4: the verifying zone and the LBC line.
        if (barAxis) {
            profile->DrawLBCLineBars(Canvas, price_, view_.ViewFirstBar, view_.ViewLastBar);
        } else if (viewSet) {
            profile->DrawVerifyingZone(Canvas, price_, view_.ViewTMin, view_.ViewTMax);
            profile->DrawLBCLine(Canvas, price_, view_.ViewTMin, view_.ViewTMax);
        }
    }

    // 5: bars outside the trade days and hours.
    if (s.Flags[2] == 1) {
        const platform::Font font = Canvas.font;
        Canvas.font.Name = "Arial";
        Canvas.font.SetSize(9);
        Canvas.font.Color = platform::clYellow;
        Canvas.brush.Color = platform::clRed;
        Canvas.brush.Style = platform::BrushStyle::Solid;
        // The sample text has letters that reach above and below the line, so the measured height
        // keeps the warning clear of the bottom edge.
        Canvas.TextOut(1, Rect.Bottom - Canvas.TextHeight("Yiyk"), TradeDaysWarning);
        Canvas.brush.Color = platform::clWhite;
        Canvas.font = font;
    }

    // 6: the price panel's ranges; nothing more without data.
    view_.ChartRect = price_;
    // Set before the return for missing data, so the view does not keep the limits of an earlier
    // painting.
    view_.ViewPriceLo = s.VisibleMin[CloseSlot];
    view_.ViewPriceHi = s.VisibleMax[CloseSlot];
    if (!s.Loaded) return;

    // 7-9: figures, the events model and the secondary charts.
    const TRect main = PanelRect(MainPanel);
    view_.ChartRect = main;
    const TRect mainScale = PanelScaleRect(MainPanel);
    DrawFiguresPass(Canvas, 0);
    DrawFiguresPass(Canvas, 3);
    if (ZUR_In_Main_Window == 1 && hooks.DrawEventsModel) hooks.DrawEventsModel(Canvas, main, view_);
    if (!barAxis && hooks.DrawSecondaryCharts)
        hooks.DrawSecondaryCharts(Canvas, main, view_.ViewTMin, view_.ViewTMax);

    // 10: price bars and the main panel's curves.
    const TChartLook look = ProgramChartLook();
    // What is left for the main panel are the shown slots less the volume and less those with an
    // indicator panel: slots 3, 4, 5 and 6 shown, with 6 in a panel, leave 3 and 5.
    TByteSet mainSlots = s.ShownSlots;
    mainSlots.reset(VolumeSlot);
    mainSlots &= ~SetOfMask(indicatorSlots_);
    const auto ci = static_cast<std::size_t>(CloseSlot);
    if (viewSet) {
        if (barAxis) {
            if (PriceBarsShown)
                PaintBarsByIndex(s, Canvas, main, main, s.SlotColor[ci], s.SlotColor2[ci], view_.ViewFirstBar,
                                 view_.ViewLastBar, 0, 10000.0, look);
            PaintSlotsByIndex(s, Canvas, main, mainSlots, s.SlotColor, s.SlotColor2, SlotPolyline,
                              view_.ViewFirstBar, view_.ViewLastBar, 0, 10000.0);
        } else {
            // On the time axis, bars are painted only over a span longer than zero.
            if (PriceBarsShown && view_.ViewTMax > view_.ViewTMin)
                PaintBars(s, Canvas, main, main, s.SlotColor[ci], s.SlotColor2[ci], view_.ViewTMin,
                          view_.ViewTMax, 0, 10000.0, look);
            PaintSlots(s, Canvas, main, mainSlots, s.SlotColor, s.SlotColor2, SlotPolyline, view_.ViewTMin,
                       view_.ViewTMax, 0, 10000.0);
        }
    }
    if (hooks.DrawStrategyCurves)
        hooks.DrawStrategyCurves(Canvas, main, view_.AxisMode,
                                 barAxis ? view_.ViewFirstBar : view_.ViewFirstIdx,
                                 barAxis ? view_.ViewLastBar : view_.ViewLastIdx);
    // Set anew because the layers drawn before may have changed the canvas colours.
    Canvas.pen.Color = look.Screen_Proportions_TextColor;
    Canvas.font.Color = look.Screen_Proportions_TextColor;
    DrawPriceScaleInView(fd, Canvas, mainScale, Screen_Proportions_Digits_Position);

    // 11-13: the sub-panels.
    for (int k = 0; k < static_cast<int>(panels_.size()); ++k) {
        const TChartPanel& p = panels_[static_cast<std::size_t>(k)];
        if (p.Kind == PanelKind::Volume) {
            const TRect r = PanelRect(k, &Canvas);
            const TByteSet volume = SetOfMask(1u << VolumeSlot);
            if (viewSet) {
                if (barAxis)
                    PaintSlotsByIndex(s, Canvas, r, volume, s.SlotColor, s.SlotColor2, SlotHistogram,
                                      view_.ViewFirstBar, view_.ViewLastBar, 0, 10000.0);
                else
                    PaintSlots(s, Canvas, r, volume, s.SlotColor, s.SlotColor2, SlotHistogram, view_.ViewTMin,
                               view_.ViewTMax, 0, 10000.0);
            }
            DrawSlotScale(s, Canvas, PanelScaleRect(k), Screen_Proportions_Digits_Position == 0 ? 1 : 0,
                          volume);
        } else if (p.Kind == PanelKind::Indicator) {
            if (viewSet) DrawIndicatorPanel(Canvas, p, k);
        } else if (p.Kind == PanelKind::Events) {
            const TRect r = PanelRect(k, &Canvas);
            if (hooks.DrawEventsModel) hooks.DrawEventsModel(Canvas, r, view_);
        }
    }

    // 14-16: the main panel's bottom line, the time axis, the level mark and the title.
    Canvas.pen.Color = look.Screen_Proportions_TextColor;
    Canvas.font.Color = look.Screen_Proportions_TextColor;
    Canvas.pen.Width = 1;
    Canvas.pen.Style = platform::PenStyle::Solid;
    Canvas.MoveTo(price_.Left, main.Bottom);
    Canvas.LineTo(price_.Right, main.Bottom);
    const TRect* grid = DrawTimeGrid ? &main : nullptr;
    if (barAxis) {
        DrawTimeScaleForBars(s, Canvas, time_, view_.ViewFirstBar, view_.ViewLastBar, grid, look);
        DrawLevelMarkLineBars(fd, Canvas, main, view_.ViewFirstBar, view_.ViewLastBar);
    } else if (viewSet) {
        DrawTimeScale(s, Canvas, time_, view_.ViewTMin, view_.ViewTMax, grid, {}, look);
        DrawLevelMarkLine(fd, Canvas, main, view_.ViewFirstIdx, view_.ViewLastIdx);
    }
    DrawTitleBox(fd, Canvas, Rect, true);

    // 17: the right-hand columns, in equal parts of the reserve.
    const int count = static_cast<int>(columns_.size());
    // Each column gets an equal share, whatever width it asked for: a reserve of 90 pixels and
    // three columns give about 30 each. Without columns the loop does not run and the reserve
    // stays blank.
    for (int i = 0; i < count; ++i) {
        const int l = ValueToPixel(view_.ChartRect.Right + 1, view_.ChartRect.Right + reserve_, 0, count, i);
        const int r =
            ValueToPixel(view_.ChartRect.Right + 1, view_.ChartRect.Right + reserve_, 0, count, i + 1);
        columns_[static_cast<std::size_t>(i)]->DrawColumn(Canvas, view_.AxisMode, i, price_,
                                                          TRect{l, main.Top, r, main.Bottom});
    }

    // 18-19: the model windows' lines.
    view_.ChartRect = main;
    int modelPanel = 0;
    for (TChartModel* m : OpenChartModels()) {
        if (!m->IsShownOnChart()) continue;
        if (m->IsInSeparatePanel()) {
            // The model panels follow the events panel, in this same order.
            int k = -1, seen = 0;
            // The count moves only on model panels, because the comparison of the kind comes
            // first. The search therefore finds the model panel with the number reached so far.
            for (int j = 0; j < static_cast<int>(panels_.size()); ++j)
                if (panels_[static_cast<std::size_t>(j)].Kind == PanelKind::Model && seen++ == modelPanel)
                    k = j;
            ++modelPanel;
            if (k < 0) continue; // "Price Chart Only": no panel of its own
            const TRect r = PanelRect(k, &Canvas);
            // The scale rectangle joins the digits' column with the panel's height, as
            // PanelScaleRect does.
            const TRect scaleR{scale_.Left, r.Top, scale_.Right, r.Bottom};
            m->DrawOnChart(Canvas, r, scaleR, true, barAxis, 1);
            Canvas.pen.Color = platform::clBlack;
            Canvas.pen.Width = 1;
            Canvas.pen.Style = platform::PenStyle::Solid;
            Canvas.MoveTo(r.Left, r.Bottom);
            Canvas.LineTo(r.Right, r.Bottom);
        } else {
            m->DrawOnChart(Canvas, main, main, true, barAxis, 1);
        }
    }

    // 20: the grab mark of a figure being edited, at the bottom left.
    if (view_.GrabbedFigure) {
        const QImage& mark = FigureGrabImage();
        Canvas.Draw(Rect.Left + 1, Rect.Bottom - mark.height() - 1, mark);
    }

    // 21-24: the figures' last pass, the texts and the design hint.
    DrawFiguresPass(Canvas, 1);
    MakeTexts();
    if (hooks.ShowViewInfo) hooks.ShowViewInfo(ViewInfoText);
    if (Use_Design_Hints && (view_.DrawnFigure || view_.GrabbedFigure)) {
        // A figure being drawn takes precedence over a grabbed one, whose name is read only when
        // nothing is being drawn.
        const std::string hint = view_.DrawnFigure
                                     ? view_.DrawnFigureHint
                                     : "Drag mouse to modify \"" + view_.GrabbedFigure->GetKindName() +
                                           "\" figure. Hold \"Shift\" or \"Alt\" down to move it.";
        const platform::Font font = Canvas.font;
        Canvas.font.Name = "Arial";
        Canvas.font.SetSize(8);
        Canvas.font.Bold = true;
        Canvas.font.Color = platform::clRed;
        Canvas.brush.Color = platform::clYellow;
        Canvas.brush.Style = platform::BrushStyle::Solid;
        Canvas.TextOut(1, Rect.Bottom - Canvas.TextHeight("Yiy"), hint);
        Canvas.font = font;
    }
}

// Works from the chart rectangle and price limits that DrawBody stored in the view, so it must run
// after them. A view or panel without extent returns early and leaves the texts empty.
void TMainChart::MakeTexts()
{
    try {
        const TRect& m = view_.ChartRect;
        const double w = m.Right - m.Left, h = m.Bottom - m.Top;
        // Low minus high, so negative for a normal range. The slope takes the absolute value, and
        // the interval text turns the sign round.
        const double dp = view_.ViewPriceLo - view_.ViewPriceHi;
        if (view_.AxisMode == 1) {
            const double bars = static_cast<double>(view_.ViewLastBar) - view_.ViewFirstBar;
            if (bars * h == 0) return;
            // The price per bar is corrected by the shape of the panel: a range of 10 over 100
            // bars, drawn 800 pixels wide and 400 high, gives 10 * 800 / (100 * 400) = 0.2 per
            // bar.
            const double slope = std::fabs(dp * w / (bars * h));
            SlopeText = LeftChars(FloatToCompactText(false, slope) + "$/bar", SlopeTextLength);
            char count[32];
            std::snprintf(count, sizeof count, "%d", view_.ViewLastBar - view_.ViewFirstBar);
            ViewInfoText = LeftChars("Price Interval=" + FloatToShortText(-dp) +
                                         "$ Time=" + TrimShort(count) + " bars  Slope=" + SlopeText,
                                     ViewInfoTextLength);
        } else {
            const double dt = view_.ViewTMin - view_.ViewTMax;
            if (dt * h == 0) return;
            // Dividing by 36525 turns the price per unit of the time axis into a price per day;
            // the duration below multiplies by the same factor. A span of 0.01 units is 365.25
            // days.
            const double slope = std::fabs(dp * w / (dt * h)) / 36525.0;
            SlopeText = LeftChars(FloatToCompactText(false, slope) + "$/d", SlopeTextLength);
            ViewInfoText = LeftChars("Price Interval=" + FloatToShortText(-dp) + "$ Time=" +
                                         DurationToText(0, -dt * 36525.0L) + "  Slope=" + SlopeText,
                                     ViewInfoTextLength);
        }
    } catch (const std::exception&) {
        SlopeText.clear();
    }
}

void PaintOverviewStrip(platform::Canvas& Canvas, const TRect& Rect, const TFindDynamic& FindDynamic,
                        double ViewTMin, double ViewTMax)
{
    // Nothing is painted without a view or when the grid spans no time, as the viewed part could
    // not be placed on it. The negated comparison also turns away limits that are not numbers.
    if (!(FindDynamic.TMin < FindDynamic.TMax) || Empty(ViewTMin) || Empty(ViewTMax)) return;
    // FillValueBand fills the strip RGB(177, 177, 255) and frames the viewed part.
    FillValueBand(Canvas, Rect, ViewTMin, ViewTMax, FindDynamic.TMin, FindDynamic.TMax);
}

} // namespace qv
