/*
 * Draws four diamond buttons in a square widget and turns mouse presses and arrow keys into
 * callbacks. Compute derives the diamonds from the widget's size and gap for painting, while
 * ButtonAt tests regions bounded by diagonals and takes just dx from it, so a layout change has to
 * be carried through both. The mouse and key handlers hand their choice to Press, which stores it
 * in pressed_, asks for a repaint and then runs the matching callback. While pressed_ is set,
 * further presses fire nothing; a release clears it.
 */
#include "chart/ui/tool/enh_romb_buttons.hpp"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace qv {

TEnhRombButtons::TEnhRombButtons(QWidget* parent) : QWidget(parent)
{
    // Key events go to the widget with the focus, so the control must accept it by Tab as well as
    // by click.
    setFocusPolicy(Qt::StrongFocus);
    resize(99, 99);
}

void TEnhRombButtons::SetDrawContur(bool Value)
{
    if (Value == drawContur_) return;
    drawContur_ = Value;
    update();
}

void TEnhRombButtons::SetButtonSpace(int Value)
{
    // The lower bound is applied last and wins on a narrow widget: at width 99 the limit is 16, at
    // width 9 it would be 1 and the result is 2.
    Value = std::max(std::min(Value, width() / 6), 2);
    if (Value == buttonSpace_) return;
    buttonSpace_ = Value;
    update();
}

void TEnhRombButtons::SetFullPression(bool Value)
{
    if (Value == fullPression_) return;
    fullPression_ = Value;
    update();
}

void TEnhRombButtons::SetWithArrows(bool Value)
{
    if (Value == withArrows_) return;
    withArrows_ = Value;
    update();
}

// Any value but erbNone also holds off mouse and arrow presses until it is cleared, because both
// handlers test pressed_ first.
void TEnhRombButtons::SetButtonDown(TEnhRombButtonPressed Value)
{
    pressed_ = Value;
    update();
}

// Gives the half-width and half-height of a diamond and the top left corner of its bounding box,
// indexed by the button's enum value; entry 0 stays unused. At 99 by 99 with gap 2, dx and dy are
// 22, so the up button's box starts at (24, 0) and its centre is (46, 22), while the right
// button's box starts at (49, 24).
TEnhRombButtons::Geometry TEnhRombButtons::Compute() const
{
    const int W = width(), H = height(), s = buttonSpace_;
    Geometry g;
    g.dx = W / 4 - s;
    g.dy = H / 4 - s;
    g.X[erbUp] = W / 4 + s - 2, g.Y[erbUp] = 0;
    g.X[erbLeft] = 0, g.Y[erbLeft] = H / 4 + s - 2;
    g.X[erbDown] = W / 4 + s - 2, g.Y[erbDown] = H / 2 + 2 * (s - 2);
    g.X[erbRight] = W / 2 + 2 * (s - 2), g.Y[erbRight] = H / 4 + s - 2;
    return g;
}

namespace {

// P1 is the tail and P2 the head. The wings start at T, 95% of the way along, and run back towards
// the tail at 30 degrees either side. From (46, 35) to (46, 9), T is (46, 11), L is 16.8 and the
// wings end at (54, 25) and (38, 25).
void DrawArrow(QPainter& p, const QColor& color, QPoint P1, QPoint P2)
{
    p.setPen(QPen(color, 1));
    p.setBrush(color);
    const QPoint T(P1.x() + static_cast<int>((P2.x() - P1.x()) * 0.95),
                   P1.y() + static_cast<int>((P2.y() - P1.y()) * 0.95));
    const double L = 0.7 * std::hypot(T.x() - P1.x(), T.y() - P1.y());
    const double theta = std::atan2(P1.y() - T.y(), P1.x() - T.x());
    const double wing = 30 * M_PI / 180;
    for (double a : {theta + wing, theta - wing})
        p.drawLine(
            T, QPoint(T.x() + static_cast<int>(std::cos(a) * L), T.y() + static_cast<int>(std::sin(a) * L)));
    p.drawLine(P1, P2);
}

} // namespace

void TEnhRombButtons::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QPalette& pal = palette();
    p.fillRect(rect(), pal.color(QPalette::Button));
    const Geometry g = Compute();
    auto drawButton = [&](int k, bool pressed) {
        const int X = g.X[k], Y = g.Y[k], dx = g.dx, dy = g.dy;
        const QPoint top(X + dx, Y), left(X, Y + dy), bottom(X + dx, Y + 2 * dy), right(X + 2 * dx, Y + dy);
        if (withArrows_) {
            // The arrow reaches three fifths of the half-size either side of the centre: a
            // half-height of 22 gives 13, so the up arrow runs from 13 below the centre to 13
            // above it.
            const int cx = X + dx, cy = Y + dy, a = dx * 3 / 5, b = dy * 3 / 5;
            QPoint P1, P2;
            switch (k) {
            case erbUp:
                P1 = {cx, cy + b}, P2 = {cx, cy - b};
                break;
            case erbLeft:
                P1 = {cx + a, cy}, P2 = {cx - a, cy};
                break;
            case erbDown:
                P1 = {cx, cy - b}, P2 = {cx, cy + b};
                break;
            default:
                P1 = {cx - a, cy}, P2 = {cx + a, cy};
                break;
            }
            DrawArrow(p, pal.color(QPalette::Button), P1, P2);
            DrawArrow(p, pressed ? QColor(Qt::red) : QColor(Qt::black), P1, P2);
        }
        // With fullPression_ off, the one-wide pressed edges go over the two-wide raised edges of
        // the first pass and change the bevel less strongly.
        const int w = pressed ? (fullPression_ ? 2 : 1) : 2;
        const QColor light = pal.color(QPalette::Light), shadow = pal.color(QPalette::Dark);
        p.setBrush(Qt::NoBrush);
        // Light on the two left edges and dark on the two right ones looks raised; swapping the
        // colours makes the diamond look sunken.
        p.setPen(QPen(pressed ? shadow : light, w));
        p.drawPolyline(QList<QPoint>{top, left, bottom});
        p.setPen(QPen(pressed ? light : shadow, w));
        p.drawPolyline(QList<QPoint>{top, right, bottom});
        if (drawContur_) {
            p.setPen(QPen(Qt::black, 1));
            p.drawPolyline(QList<QPoint>{{X + dx, Y - 1},
                                         {X - 1, Y + dy},
                                         {X + dx, Y + 2 * dy + 1},
                                         {X + 2 * dx + 1, Y + dy},
                                         {X + dx, Y - 1}});
        }
    };
    for (int k : {erbUp, erbLeft, erbDown, erbRight})
        drawButton(k, false);
    // The pressed button is drawn a second time, after the raised pass, so that its edges and red
    // arrow end up on top.
    if (pressed_ != erbNone) drawButton(pressed_, true);
    if (focused_ && SignalFocus) {
        const int W = width(), H = height();
        p.setPen(QPen(Qt::black, 1));
        p.drawPolyline(QList<QPoint>{{0, 0}, {W - 3, 0}, {W - 3, H - 3}, {0, H - 3}, {0, 0}});
    }
}

void TEnhRombButtons::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The height follows the width. The inner resize brings another resize event, which finds both
    // equal and goes no further.
    if (height() != width()) resize(width(), width());
    // A narrower widget lowers the limit on the gap, so the stored value is clamped again here.
    buttonSpace_ = std::max(std::min(buttonSpace_, width() / 6), 2);
}

// The two diagonals through the middle split the square into four triangles, and a band around
// each diagonal belongs to no button. At 99 by 99 with gap 2, a point is in a band when X + Y lies
// between 93 and 103 or X and Y differ by less than 4. Point (49, 20) has d = 0 and gives erbUp;
// (20, 49) has d = 29 and gives erbLeft.
TEnhRombButtonPressed TEnhRombButtons::ButtonAt(int X, int Y) const
{
    const int W = width(), H = height(), s = buttonSpace_;
    const int c = W / 2, h = H / 2;
    const Geometry g = Compute();
    const int d = std::abs(c - X);
    if (X == Y) return erbNone;
    if (c + 2 * g.dx - X < Y && Y < 3 * c - 2 * g.dx - X) return erbNone; // the rising diagonal's gap
    if (X - 2 * s < Y && Y < X + 2 * s) return erbNone;                   // the falling diagonal's gap
    if (Y < h - d) return Y > d ? erbUp : erbNone;
    if (h - d < Y && Y < h + d) {
        if (d < Y && Y < H - d) return X < c ? erbLeft : erbRight;
        return erbNone;
    }
    return Y < H - d ? erbDown : erbNone;
}

void TEnhRombButtons::Press(TEnhRombButtonPressed Button)
{
    pressed_ = Button;
    update();
    const TNotifyEvent* e = nullptr;
    switch (Button) {
    case erbUp:
        e = &OnUpClick;
        break;
    case erbLeft:
        e = &OnLeftClick;
        break;
    case erbDown:
        e = &OnDownClick;
        break;
    case erbRight:
        e = &OnRightClick;
        break;
    default:
        return;
    }
    // The callback comes last, so it already sees the new state through ButtonDown(); an unset one
    // is skipped.
    if (*e) (*e)(this);
}

void TEnhRombButtons::mousePressEvent(QMouseEvent* event)
{
    QWidget::mousePressEvent(event);
    setFocus(Qt::MouseFocusReason);
    if (pressed_ != erbNone) return;
    const QPoint pos = event->position().toPoint();
    const TEnhRombButtonPressed b = ButtonAt(pos.x(), pos.y());
    if (b != erbNone) Press(b);
}

void TEnhRombButtons::mouseReleaseEvent(QMouseEvent* event)
{
    QWidget::mouseReleaseEvent(event);
    pressed_ = erbNone;
    update();
}

void TEnhRombButtons::keyPressEvent(QKeyEvent* event)
{
    // Auto-repeat of a held arrow arrives with pressed_ set, so it skips this block and the
    // callback does not run again.
    if (pressed_ == erbNone) {
        TEnhRombButtonPressed b = erbNone;
        switch (event->key()) {
        case Qt::Key_Left:
            b = erbLeft;
            break;
        case Qt::Key_Up:
            b = erbUp;
            break;
        case Qt::Key_Right:
            b = erbRight;
            break;
        case Qt::Key_Down:
            b = erbDown;
            break;
        default:
            break;
        }
        if (b != erbNone) {
            // The low 16 bits are enough to tell the arrows apart, and keyReleaseEvent masks its
            // key the same way before comparing.
            lastKey_ = static_cast<std::uint16_t>(event->key() & 0xFFFF);
            Press(b);
            event->accept();
            return;
        }
    }
    if (event->key() == Qt::Key_Left || event->key() == Qt::Key_Up || event->key() == Qt::Key_Right ||
        event->key() == Qt::Key_Down) {
        event->accept(); // a held arrow stays with the control
        return;
    }
    QWidget::keyPressEvent(event);
}

void TEnhRombButtons::keyReleaseEvent(QKeyEvent* event)
{
    // Auto-repeat can send releases while the key is still down; reacting to them would raise the
    // button and let the next repeat fire the callback again.
    if (!event->isAutoRepeat() && pressed_ != erbNone && (event->key() & 0xFFFF) == lastKey_) {
        pressed_ = erbNone;
        update();
    }
    QWidget::keyReleaseEvent(event);
}

void TEnhRombButtons::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    focused_ = true;
    update();
}

void TEnhRombButtons::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    focused_ = false;
    update();
}

bool TEnhRombButtons::event(QEvent* event)
{
    // The arrow keys reach the control inside a dialog instead of moving the focus.
    if (event->type() == QEvent::ShortcutOverride) {
        auto* k = static_cast<QKeyEvent*>(event);
        if (k->key() == Qt::Key_Left || k->key() == Qt::Key_Up || k->key() == Qt::Key_Right ||
            k->key() == Qt::Key_Down) {
            // Accepting this event makes Qt pass over its shortcuts and send the key as an
            // ordinary press, which keyPressEvent handles.
            event->accept();
            return true;
        }
    }
    return QWidget::event(event);
}

} // namespace qv
