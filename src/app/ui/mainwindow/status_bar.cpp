/*
 * Draws a row of framed panels and reports left-button releases on it. The constructor sets the
 * widths, PanelRect adds them up to place a panel, and paintEvent draws each frame and then either
 * calls OnDrawPanel or writes the text. SetPanelText stores a text and queues the repaint; code
 * that writes to Panels directly has to call update() itself.
 */
#include "app/ui/mainwindow/status_bar.hpp"

#include "platform/code_page.hpp"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

namespace qv {

TStatusBar::TStatusBar(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("StatusBar1"));
    setFixedHeight(19);
    Panels[0].Width = 320;
    Panels[0].OwnerDrawn = true;
    Panels[1].Width = 150;
    Panels[2].Width = 90;
    Panels[3].Width = 170;
    Panels[4].Width = 150;
    Panels[4].OwnerDrawn = true;
    Panels[5].Width = 150;
}

void TStatusBar::SetPanelText(int Index, const std::string& Text)
{
    // An index out of range is ignored here, whereas PanelText throws for it.
    if (Index < 0 || Index >= PanelCount) return;
    Panels[static_cast<std::size_t>(Index)].Text = Text;
    update();
}

TRect TStatusBar::PanelRect(int Index) const
{
    int left = 0;
    for (int k = 0; k < Index && k < PanelCount; ++k)
        left += Panels[static_cast<std::size_t>(k)].Width;
    // Panel 2 runs from 470 to 560. The last panel starts at 880 and reaches the bar's edge; in a
    // bar 700 wide, max keeps its right side at 880, so its width is zero and not negative.
    const int right = Index == PanelCount - 1 ? std::max(left, width())
                                              : left + Panels[static_cast<std::size_t>(Index)].Width;
    return TRect{left, 0, right, height()};
}

void TStatusBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    for (int k = 0; k < PanelCount; ++k) {
        const TRect r = PanelRect(k);
        const QRect box(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top);
        QStyleOptionFrame frame;
        frame.initFrom(this);
        frame.rect = box.adjusted(0, 1, -2, 0);
        frame.state |= QStyle::State_Sunken;
        frame.lineWidth = 1;
        style()->drawPrimitive(QStyle::PE_Frame, &frame, &painter, this);
        const QRect inner = frame.rect.adjusted(1, 1, -1, -1);
        const Panel& panel = Panels[static_cast<std::size_t>(k)];
        if (panel.OwnerDrawn && OnDrawPanel) {
            platform::Canvas canvas(&painter);
            // QRect::right() is the last pixel inside, while TRect ends one past it. For panel 0,
            // right() is 316 and 317 is passed.
            OnDrawPanel(canvas, k, TRect{inner.left(), inner.top(), inner.right() + 1, inner.bottom() + 1});
            continue;
        }
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(inner.adjusted(2, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft,
                         platform::ToUnicode(panel.Text));
    }
}

} // namespace qv

namespace qv {

void TStatusBar::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && OnMouseUp)
        OnMouseUp(event->position().toPoint().x(), event->position().toPoint().y());
    QWidget::mouseReleaseEvent(event);
}

} // namespace qv
