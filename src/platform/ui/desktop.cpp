/*
 * Wraps a few Qt desktop calls as free functions that fall back to a plain answer where the
 * display cannot help, and implements the focus veto. The veto is an event filter on the control:
 * it lets the focus go, asks the predicate, and brings the focus back once the event loop runs
 * again.
 */
#include "platform/ui/desktop.hpp"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>

namespace platform {

QPoint CursorPosition()
{
    return QCursor::pos();
}

bool SetCursorPosition(QPoint position)
{
    const QString name = QGuiApplication::platformName();
    if (name != "xcb") return false; // offscreen and Wayland do not move the pointer
    QCursor::setPos(position);
    return QCursor::pos() == position;
}

QSize ScreenSize()
{
    if (QScreen* s = QGuiApplication::primaryScreen()) return s->geometry().size();
    return QSize(1024, 768);
}

void RestoreBorderIcons(QWidget& window)
{
    // Qt hides a window whose flags change, so its visibility is read before and the window is
    // shown again after.
    const bool shown = window.isVisible();
    Qt::WindowFlags flags = window.windowFlags() & ~Qt::FramelessWindowHint;
    flags |= Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
             Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint;
    window.setWindowFlags(flags);
    if (shown) window.show();
}

void Beep()
{
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) QApplication::beep();
}

QStringList FontFamilies()
{
    return QFontDatabase::families();
}

bool AddFontFile(const QString& fileName)
{
    // Qt gives -1 on failure; 0 is the id of a loaded font.
    return QFontDatabase::addApplicationFont(fileName) >= 0;
}

class FocusLeaveVeto::Filter : public QObject
{
public:
    Filter(QWidget* control, std::function<bool()> canLeave)
        : control_(control), canLeave_(std::move(canLeave))
    {
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == control_ && event->type() == QEvent::FocusOut && canLeave_ && !canLeave_()) {
            QPointer<QWidget> c = control_;
            // The focus is still changing hands here, so setFocus waits for the next turn of the
            // event loop. The control may be gone by then, hence the QPointer.
            QTimer::singleShot(0, c, [c] {
                if (c) c->setFocus(Qt::OtherFocusReason);
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QPointer<QWidget> control_;
    std::function<bool()> canLeave_;
};

FocusLeaveVeto::FocusLeaveVeto(QWidget* control, std::function<bool()> canLeave)
    : filter_(new Filter(control, std::move(canLeave)))
{
    if (control) control->installEventFilter(filter_);
}

FocusLeaveVeto::~FocusLeaveVeto()
{
    delete filter_;
}

} // namespace platform
