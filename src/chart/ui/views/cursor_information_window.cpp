/*
 * Follows the chart cursor with a text line, a table of the bar's values and a small chart centred
 * on the same moment. A cursor message leads to Refresh, which fills the text and table from
 * FindDynamic's time set and asks ChartBox to repaint. The paint event is caught by eventFilter
 * and drawn in PaintChart, so the chart box needs no class of its own. FindDynamic has to be set
 * from outside; while it is null, Refresh does nothing and the chart stays white.
 */
#include "chart/ui/views/cursor_information_window.hpp"

#include "chart/views/view_rules.hpp"
#include "core/base/empty_value.hpp"
#include "core/drawing/chart_look.hpp"
#include "core/settings/view_settings.hpp"
#include "core/text/number_text.hpp"
#include "eventcalc/levelmark/level_mark.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "platform/canvas/canvas.hpp"
#include "platform/code_page.hpp"
#include "platform/ui/window_messages.hpp"
#include "prices/chart/chart_bars.hpp"
#include "prices/chart/slot_curves.hpp"

#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QSpinBox>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

namespace qv {

namespace {

constexpr platform::TColor CrossHair = 0xA1A1FF;
constexpr double NoTimeLimit = 10000.0;

} // namespace

TSS_S18::TSS_S18()
{
    setWindowTitle(QStringLiteral("Information"));
    setWindowFlags(windowFlags() | Qt::Tool | Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowOpacity(240 / 255.0);
    ChartBox = new QWidget(this);
    ChartBox->setMinimumHeight(120);
    // The filter sends the box's paint events to PaintChart.
    ChartBox->installEventFilter(this);
    Grid = new QTableWidget(7, 2, this);
    Grid->horizontalHeader()->hide();
    Grid->verticalHeader()->hide();
    Grid->setColumnWidth(0, 60);
    Grid->setColumnWidth(1, 80);
    // Refresh writes through item(), which returns null for a cell without an item, so every cell
    // gets one here.
    for (int r = 0; r < 7; ++r)
        for (int c = 0; c < 2; ++c)
            Grid->setItem(r, c, new QTableWidgetItem);
    SpinW = new QSpinBox(this);
    SpinW->setRange(2, 1500);
    SpinW->setValue(7);
    SpinW->setPrefix(QStringLiteral("W "));
    PanelMoment = new QLabel(this);
    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->addWidget(ChartBox);
    splitter->addWidget(Grid);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(splitter, 1);
    l->addWidget(SpinW);
    l->addWidget(PanelMoment);
    // Connected after the starting value is set, so that setValue above triggers no repaint. The
    // width affects just the chart; text and table stay as they are.
    connect(SpinW, &QSpinBox::valueChanged, this, [this] { ChartBox->update(); });
}

void TSS_S18::OnMessage(int Message, platform::WParam WParam, platform::LParam LParam)
{
    // A hidden window skips the refresh, but the base class still receives the message.
    if (Message == platform::WM_CURSOR_MOMENT && isVisible()) Refresh();
    if (Message == platform::WM_REPAINT_CHARTS) ChartBox->update();
    TOrvuFontForm::OnMessage(Message, WParam, LParam);
}

void TSS_S18::Refresh()
{
    if (!FindDynamic) return;
    const TTime_Set& s = FindDynamic->TimeSet;
    const double t = ChartCursorMoment;
    PanelMoment->setText(IsEmptyValue(t) ? QString()
                                         : platform::ToUnicode(s.DateTimeText(1, true, t, false, false, 0)));
    if (s.Count() > 0 && !IsEmptyValue(t)) {
        Grid->item(0, 1)->setText(QStringLiteral("Value"));
        const TSingle_Time_Set* bar = s.Bar(s.IndexOfTime(0, t));
        // Slots 0 to 5 go to rows 1 to 6, below the heading in row 0. With no bar at the moment, v
        // is the empty value and both cells of the row are blanked.
        for (int k = 0; k <= 5; ++k) {
            const double v = bar ? bar->Values[static_cast<std::size_t>(k)] : EmptyValue;
            const bool present = !IsEmptyValue(v);
            Grid->item(k + 1, 0)->setText(
                present ? platform::ToUnicode(s.SlotNames[static_cast<std::size_t>(k)]) : QString());
            Grid->item(k + 1, 1)->setText(present ? platform::ToUnicode(FloatToShortText(v)) : QString());
        }
    }
    ChartBox->update();
}

bool TSS_S18::eventFilter(QObject* Watched, QEvent* Event)
{
    if (Watched == ChartBox && Event->type() == QEvent::Paint) {
        PaintChart();
        // Returning true ends the event here, so the box's own paint handler does not run.
        return true;
    }
    return TOrvuFontForm::eventFilter(Watched, Event);
}

void TSS_S18::PaintChart()
{
    {
        // The inner block ends this painter before the Canvas below is made on the same widget,
        // since Qt allows one active painter per paint device.
        QPainter painter(ChartBox);
        painter.fillRect(ChartBox->rect(), Qt::white);
    }
    if (!isVisible() || !FindDynamic || IsEmptyValue(ChartCursorMoment)) return;
    TTime_Set& s = FindDynamic->TimeSet;
    if (s.Count() == 0) return;
    // The period reaches W bars to each side of the cursor: 7 with a bar period of 1 shows 14
    // units of time, with the moment at the middle column.
    const double w = SpinW->value() * s.BarPeriod;
    const double from = ChartCursorMoment - w, to = ChartCursorMoment + w;
    // Kept ahead of the drawing, which reads VisibleMin and VisibleMax for the price row.
    s.CalcRangesInPeriod(true, from, to, NoTimeLimit);
    platform::Canvas c(ChartBox);
    const int width = ChartBox->width(), h = ChartBox->height();
    c.pen.Color = CrossHair;
    c.pen.Width = 1;
    c.MoveTo(width / 2, 0);
    c.LineTo(width / 2, h);
    // Slot 4 decides the layout. At a height of 200, the price band is 0 to 100 and the volume
    // band 100 to 150 when it is shown; otherwise prices take 0 to 150. The time scale has 150 to
    // 199 in both cases.
    const bool volume = s.ShownSlots.test(4);
    const TRect price{0, 0, width - 1, volume ? h / 2 : h * 3 / 4};
    const TRect volumeBand{0, h / 2, width - 1, h * 3 / 4};
    const TRect indicators{0, h * 3 / 4, width - 1, h - 1};
    int row = 0;
    // The horizontal line is left out when no row is found for the mouse price or the row lies on
    // the top edge or outside the box.
    if (CursorPriceRow(MousePrice, s.VisibleMin[3], s.VisibleMax[3], price.Top, price.Bottom, row) &&
        row > 0 && row < h) {
        c.pen.Color = CrossHair;
        c.MoveTo(0, row);
        c.LineTo(width, row);
    }
    if (volume)
        PaintSlotLine(s, c, volumeBand, 4, static_cast<platform::TColor>(s.SlotColor[4]),
                      static_cast<platform::TColor>(s.SlotColor2[4]), SlotPolyline, from, to, 0, -1,
                      NoTimeLimit);
    if (PriceBarsShown)
        PaintBars(s, c, price, {}, static_cast<platform::TColor>(s.SlotColor[3]),
                  static_cast<platform::TColor>(s.SlotColor2[3]), from, to, 0, NoTimeLimit,
                  ProgramChartLook());
    TByteSet shown = s.ShownSlots;
    // Slot 4 has its own band above, so it is taken out of this local set to keep it off the price
    // scale; the time set's own choice is unchanged.
    shown.reset(4);
    PaintSlots(s, c, price, shown, s.SlotColor, s.SlotColor2, SlotPolyline, from, to, 0, NoTimeLimit);
    c.pen.Color = platform::clBlack;
    c.MoveTo(0, price.Bottom);
    c.LineTo(width, price.Bottom);
    FindDynamic->DrawTimeScale(c, indicators, from, to);
}

} // namespace qv
