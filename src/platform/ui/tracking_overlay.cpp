/*
 * Holds a set of lines and paints them over a parent widget. Toggling changes the set and asks for
 * a repaint, and the paint event draws what is held then. An event filter on the parent keeps the
 * overlay at its size.
 */
#include "platform/ui/tracking_overlay.hpp"

#include <QEvent>
#include <QPainter>
#include <algorithm>

namespace platform {

TrackingOverlay::TrackingOverlay(QWidget* area) : QWidget(area)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::NoFocus);
    if (area) {
        setGeometry(area->rect());
        area->installEventFilter(this);
    }
    raise();
    show();
}

void TrackingOverlay::Toggle(const OverlayLine& line)
{
    auto it = std::find(lines_.begin(), lines_.end(), line);
    if (it != lines_.end())
        lines_.erase(it);
    else
        lines_.push_back(line);
    update();
}

void TrackingOverlay::ToggleVertical(int x, int top, int bottom)
{
    // Ends are put in order so that a line given from either end compares equal: 10 to 90 and then
    // 90 to 10 at the same x adds the line and removes it.
    if (bottom < top) std::swap(top, bottom);
    Toggle(OverlayLine{true, x, top, bottom});
}

void TrackingOverlay::ToggleHorizontal(int y, int left, int right)
{
    if (right < left) std::swap(left, right);
    Toggle(OverlayLine{false, y, left, right});
}

void TrackingOverlay::Clear()
{
    lines_.clear();
    update();
}

void TrackingOverlay::PaintLines(QPainter& painter) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    // Width 0 is a cosmetic pen: one pixel wide even when the caller's painter is scaled.
    painter.setPen(QPen(QColor(192, 192, 192), 0, Qt::SolidLine));
    for (const OverlayLine& l : lines_) {
        if (l.vertical)
            painter.drawLine(l.position, l.from, l.position, l.to);
        else
            painter.drawLine(l.from, l.position, l.to, l.position);
    }
    painter.restore();
}

void TrackingOverlay::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    PaintLines(painter);
}

bool TrackingOverlay::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parent() && event->type() == QEvent::Resize) {
        setGeometry(parentWidget()->rect());
        raise();
    }
    // The resize is only observed, not consumed, so the area still handles it itself.
    return QWidget::eventFilter(watched, event);
}

} // namespace platform
