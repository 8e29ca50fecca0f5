#pragma once
// Hands a widget's mouse presses, moves and releases (their positions) to a window's handlers.
#include <QEvent>
#include <QMouseEvent>
#include <QObject>
#include <functional>

namespace qv {

class MouseHook : public QObject
{
public:
    std::function<void(int, int)> Down, Move, Up;
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const auto* m = dynamic_cast<QMouseEvent*>(event);
        if (m) {
            const QPoint p = m->position().toPoint();
            if (event->type() == QEvent::MouseButtonPress && Down) Down(p.x(), p.y());
            if (event->type() == QEvent::MouseMove && Move) Move(p.x(), p.y());
            if (event->type() == QEvent::MouseButtonRelease && Up) Up(p.x(), p.y());
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace qv
