/*
 * Turns mouse positions over the sum chart into changes of the Box and keeps the curve summaries
 * that its painter reads. Press, move and release share the drag fields of the Box, where an
 * anchor X of -1000 means that no band is being drawn; the release puts that mark back. Painting
 * only reads this state, so a move with a band and the release ask the chart for an update instead
 * of drawing. The functions at the end build controls that the calling window places and connects
 * itself.
 */
#include "models/composite/ui/box_sum_chart.hpp"

#include "core/ui/forms/combo_marks.hpp"
#include "core/ui/forms/flicker_free_paint_box.hpp"
#include "eventcalc/levelmark/level_mark.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "eventcalc/ui/sample_kind_combo.hpp"
#include "models/composite/box/composite_box.hpp"
#include "models/composite/painting/view_window.hpp"
#include "models/composite/term/comp_term.hpp"
#include "models/composite/ui/window_widgets.hpp"
#include "platform/canvas/canvas.hpp"
#include "platform/canvas/font_families.hpp"
#include "platform/ui/controls.hpp"
#include "platform/ui/form.hpp"
#include "platform/ui/named.hpp"
#include "platform/ui/window_messages.hpp"

#include <QButtonGroup>
#include <QComboBox>
#include <QToolButton>
#include <algorithm>

namespace qv::compositeui {

composite::SumChartView SumChartBlocks::View(const composite::TCompositeBox& Box,
                                             const composite::TCompTerm* Term, bool BuySell)
{
    composite::SumChartView v;
    v.BuySell = BuySell;
    v.Term = Term;
    // Only the lengths are compared, so a recalculation that changes values but keeps the bar
    // count goes unnoticed here; after one the caller has to use Rebuild or Reset.
    if (composite_.Values().size() != static_cast<std::size_t>(Box.CompositeCurve.Count()))
        composite_.Build(Box.CompositeCurve);
    if (target_.Values().size() != static_cast<std::size_t>(Box.TargetCurve.Count()))
        target_.Build(Box.TargetCurve);
    // The view holds pointers to the members, so it must not outlive this object, and a later
    // build changes what it shows.
    v.CompositeBlocks = &composite_;
    v.TargetBlocks = &target_;
    if (Term) {
        // A term is recognised by its address alone: one whose curve changed in place needs
        // ForgetTerm, Rebuild or Reset first.
        if (termOf_ != Term) {
            term_.Build(Term->Curve);
            termOf_ = Term;
        }
        v.TermBlocks = &term_;
    }
    return v;
}

void SumChartBlocks::Rebuild(const composite::TCompositeBox& Box)
{
    composite_.Build(Box.CompositeCurve);
    target_.Build(Box.TargetCurve);
    termOf_ = nullptr;
}

void SumChartBlocks::Reset()
{
    composite_ = TCurveBlocks();
    target_ = TCurveBlocks();
    termOf_ = nullptr;
}

void SumChartPress(composite::TCompositeBox& Box, int X, int Y)
{
    Box.DragAnchorX = Box.DragX = X;
    Box.DragAnchorY = Box.DragY = Y;
}

void SumChartMove(composite::TCompositeBox& Box, QWidget& Window, QWidget& Chart, int X, int Y)
{
    if (Box.DragAnchorX != -1000) {
        Box.DragX = X;
        Box.DragY = Y;
        Chart.update(); // the band is redrawn from its state
    }
    if (!Box.FindDynamic) return;
    composite::UpdateViewMoments(Box);
    // Set before the broadcast, because the message carries no values and its listeners have to
    // find the moment here.
    ChartCursorMoment = composite::SumChartMomentAt(Box, ClientRect(&Chart), X);
    Window.setWindowTitle(
        Latin(Box.FindDynamic->TimeSet.DateTimeTextFull(0, false, false, false, false, ChartCursorMoment)));
    platform::BroadcastToForms(platform::WM_CURSOR_MOMENT, 0, 0);
}

void SumChartRelease(composite::TCompositeBox& Box, QWidget& Chart, int X, int Y, const SumChartTools& Tools,
                     const std::function<void(int First, int Last)>& Trade)
{
    Box.DragX = X;
    Box.DragY = Y;
    const TRect client = ClientRect(&Chart);
    const int n = Box.BarCount();
    if (Box.FindDynamic && Box.DragAnchorX != -1000) {
        if (Tools.LevelMark) {
            SumChartMarkRelease(Box, client);
        } else {
            int first = 0, last = 0;
            // The drag may run to the left, so the two bars are put in order first. Bars 10 and 11
            // differ by 1 and count as a click; 10 and 12 differ by 2 and are taken as an
            // interval.
            OrderedBarRange(composite::SumChartBarAt(Box, client, Box.DragAnchorX),
                            composite::SumChartBarAt(Box, client, Box.DragX), n, first, last);
            if (last - first > 1) {
                if (Tools.Zoom) {
                    Box.ViewFirstBar = first;
                    Box.ViewLastBar = last;
                    composite::UpdateViewMoments(Box);
                }
                if (Tools.Trade) Trade(first, last);
            }
        }
    }
    // Cleared on every path, also after a mere click, or later moves without a button would go on
    // stretching the band.
    Box.DragAnchorX = -1000;
    Chart.update();
}

void PaintSumChartBand(platform::Canvas& Canvas, const composite::TCompositeBox& Box)
{
    // The corners are sorted: a drag from (50, 40) up to (20, 10) gives the rectangle 20, 10, 50,
    // 40.
    if (Box.DragAnchorX != -1000)
        Canvas.DrawFocusRect(std::min(Box.DragAnchorX, Box.DragX), std::min(Box.DragAnchorY, Box.DragY),
                             std::max(Box.DragAnchorX, Box.DragX), std::max(Box.DragAnchorY, Box.DragY));
}

QToolButton* MakeChartModeButton(QWidget* Parent)
{
    QToolButton* button = platform::MakeToolButton(Parent, "SpeedButton14", "Chart");
    button->setCheckable(true);
    button->setChecked(true);
    QFont bold = platform::WidgetFont("Arial");
    bold.setBold(true);
    button->setFont(bold);
    return button;
}

QComboBox* MakeIntervalCombo(QWidget* Parent)
{
    auto* combo = platform::Named(new QComboBox(Parent), "ComboBox1");
    for (const char* item : {"A", "B", "A+B", "C", "B+C", "$"})
        combo->addItem(QString::fromLatin1(item));
    // A combo box does not take ownership of its delegate, so the combo is made its parent and
    // frees it.
    combo->setItemDelegate(new ComboItemPainterDelegate(combo, DrawOwnerComboItem));
    return combo;
}

void GroupMouseTools(QWidget* Parent, std::initializer_list<QToolButton*> Tools, QToolButton* Down)
{
    auto* group = new QButtonGroup(Parent);
    for (QToolButton* b : Tools) {
        b->setCheckable(true);
        group->addButton(b);
    }
    group->setExclusive(true);
    Down->setChecked(true);
}

TFlickerFreePaintBox* MakeSumChart(QWidget* Parent, int MinimumHeight,
                                   std::function<void(platform::Canvas&)> Paint)
{
    auto* chart = platform::Named(new TFlickerFreePaintBox(Parent), "PaintBox1");
    chart->setCursor(Qt::CrossCursor);
    // Without tracking, Qt reports moves only while a button is held, and the caption would not
    // follow a free pointer.
    chart->setMouseTracking(true);
    chart->setMinimumHeight(MinimumHeight);
    chart->OnPaint = [Paint = std::move(Paint)](QWidget*, platform::Canvas& c) { Paint(c); };
    return chart;
}

} // namespace qv::compositeui
