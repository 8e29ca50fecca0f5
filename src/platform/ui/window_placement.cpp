#include "platform/ui/window_placement.hpp"

#include "platform/ui/form.hpp"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QMargins>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <utility>
#include <vector>

namespace platform {

namespace {

// What a window manager's frame adds around a window whose frame is not known yet.
constexpr int kTitleAllowance = 30;
constexpr int kBorderAllowance = 6;
// The kept-clear area is given up when less than this height would be left below it.
constexpr int kLeastHeightBelowClearArea = 300;

constexpr const char* kOwnerProperty = "qvDialogOwner";
constexpr const char* kScrolledProperty = "qvPageScrolls";
constexpr const char* kRefitProperty = "qvRefitPending";
constexpr const char* kFittedFrameProperty = "qvFittedFrame";
constexpr const char* kOverClearAreaProperty = "qvOverClearArea";

struct Placement
{
    std::function<QRect()> clearArea;
    QPointer<const QWidget> mainWindow;
};

Placement& ThePlacement()
{
    static Placement p;
    return p;
}

bool IsPlacedWindow(const QWidget& w)
{
    if (!w.isWindow()) return false;
    switch (w.windowType()) {
    case Qt::Window:
    case Qt::Dialog:
    case Qt::Sheet:
    case Qt::Drawer:
    case Qt::Tool:
        return true;
    default:
        return false; // menus, drop-down lists, tips, splash and desktop
    }
}

// The window manager's frame around the window: as the window system reports it, else the allowance.
QMargins FrameOf(const QWidget& w)
{
    if (w.windowFlags() & Qt::FramelessWindowHint) return {};
    // Asked of the window system itself: the widget's own record of its frame is brought up to date
    // only by the window's next move or resize.
    if (const QWindow* handle = w.windowHandle();
        handle && handle->handle() && w.testAttribute(Qt::WA_WState_Created))
        if (const QMargins frame = handle->frameMargins(); !frame.isNull()) return frame;
    return {kBorderAllowance, kTitleAllowance, kBorderAllowance, kBorderAllowance};
}

// The window was fitted with a frame other than the one it has now: the window system has framed it
// since (its title bar taller than the allowance, say), or framed it anew.
bool FramedSinceFitted(const QWidget& w)
{
    const QVariant fitted = w.property(kFittedFrameProperty);
    return fitted.isValid() && fitted.value<QMargins>() != FrameOf(w);
}

// The window with its frame, where the window system has it now, pokes out of the available area.
bool FrameOutsideArea(const QWidget& w, const QWindow& handle)
{
    return !AvailableArea(&w).contains(handle.geometry().marginsAdded(FrameOf(w)));
}

bool ExplicitlyHidden(const QWidget& w)
{
    return w.testAttribute(Qt::WA_WState_ExplicitShowHide) && w.testAttribute(Qt::WA_WState_Hidden);
}

// The page of a window whose content cannot shrink into the screen goes into a scroll area.
void MakeScrollable(QWidget& w)
{
    if (w.property(kScrolledProperty).toBool()) return;
    w.setProperty(kScrolledProperty, true);
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("ScrolledPage"));
    if (QLayout* layout = w.layout()) {
        std::vector<QWidget*> shown;
        for (QObject* o : w.children())
            if (auto* c = qobject_cast<QWidget*>(o); c && !c->isWindow() && !ExplicitlyHidden(*c))
                shown.push_back(c);
        page->setLayout(layout); // takes the layout and the controls it holds
        for (QWidget* c : shown)
            if (c->parentWidget() == page) c->show();
    } else {
        // Controls placed by coordinates keep them on a page of the window's designed size.
        const QSize designed = w.size().expandedTo(w.childrenRect().size());
        std::vector<std::pair<QWidget*, bool>> children;
        for (QObject* o : w.children())
            if (auto* c = qobject_cast<QWidget*>(o); c && !c->isWindow())
                children.emplace_back(c, !ExplicitlyHidden(*c));
        for (auto& [c, shown] : children) {
            const QPoint at = c->pos();
            c->setParent(page);
            c->move(at);
            if (shown) c->show();
        }
        page->setMinimumSize(designed);
    }
    w.setMinimumSize(0, 0);
    auto* scroll = new QScrollArea(&w);
    scroll->setObjectName(QStringLiteral("PageScrollBox"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(page);
    auto* outer = new QVBoxLayout(&w);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);
    scroll->show(); // a control added to a window that is showing shows only when told
}

bool fitting = false;

// A window opening while windows of the program stay on top stays on top too, so that it opens above
// them (and above the window it is opened from) and can be raised among them. Told to the window
// system before the window is mapped, without showing it again.
void KeepAboveStayingWindows(QWidget& w)
{
    if (&w == ThePlacement().mainWindow || (w.windowFlags() & Qt::WindowStaysOnTopHint) ||
        !AnyWindowStaysOnTop(&w))
        return;
    w.overrideWindowFlags(w.windowFlags() | Qt::WindowStaysOnTopHint);
    if (QWindow* handle = w.windowHandle()) handle->setFlags(handle->flags() | Qt::WindowStaysOnTopHint);
}

class PlacementFilter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if ((type == QEvent::Show || type == QEvent::Move || type == QEvent::Resize) && !fitting &&
            watched->isWidgetType()) {
            auto* w = static_cast<QWidget*>(watched);
            if (IsPlacedWindow(*w)) {
                // Showing: fitted at once. Once more after the window's own show handling, and after
                // any move or resize the program makes later (never after the user's own, which the
                // window system reports).
                if (type == QEvent::Show) {
                    w->setProperty(kOverClearAreaProperty, QVariant());
                    KeepAboveStayingWindows(*w);
                    FitWindowIntoScreen(*w);
                }
                if (type == QEvent::Show || (!event->spontaneous() && w->isVisible())) RefitSoon(*w);
            }
        } else if ((type == QEvent::Expose || type == QEvent::Move || type == QEvent::Resize) && !fitting &&
                   watched->isWindowType()) {
            // The window system frames a window once it maps it, after it has shown: fitted again with
            // the frame it has, when that is not the one it was fitted with. The user's own moves
            // leave the frame as it is. A resize it reports (a layout growing the window comes back
            // from the window system so) is fitted again where the window now runs out of the area.
            auto* handle = static_cast<QWindow*>(watched);
            if (handle->handle())
                if (QWidget* w = QWidget::find(handle->winId());
                    w && w->windowHandle() == handle && IsPlacedWindow(*w) && w->isVisible() &&
                    (FramedSinceFitted(*w) || (type == QEvent::Resize && FrameOutsideArea(*w, *handle))))
                    RefitSoon(*w);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // Fitted once more when the events at hand are handled (once however many ask).
    static void RefitSoon(QWidget& window)
    {
        if (window.property(kRefitProperty).toBool()) return;
        window.setProperty(kRefitProperty, true);
        QWidget* w = &window;
        QTimer::singleShot(0, w, [w] {
            w->setProperty(kRefitProperty, false);
            if (w->isVisible()) FitWindowIntoScreen(*w);
        });
    }
};

} // namespace

QWidget* DialogOwner(const QWidget* dialog)
{
    const auto usable = [dialog](QWidget* w) -> QWidget* {
        if (!w) return nullptr;
        w = w->window();
        return (w != dialog && w->isVisible() && IsPlacedWindow(*w)) ? w : nullptr;
    };
    if (QWidget* w = usable(QApplication::activeModalWidget())) return w;
    if (QWidget* w = usable(QApplication::activeWindow())) return w;
    if (QWidget* w = usable(QApplication::focusWidget())) return w;
    const std::vector<Form*> forms = AllForms();
    for (auto it = forms.rbegin(); it != forms.rend(); ++it)
        if (QWidget* w = usable(*it)) return w;
    return nullptr;
}

bool AnyWindowStaysOnTop(const QWidget* except)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != except && w->isVisible() && IsPlacedWindow(*w) &&
            (w->windowFlags() & Qt::WindowStaysOnTopHint))
            return true;
    return false;
}

QWidget* PrepareDialog(QWidget& dialog)
{
    QWidget* owner = DialogOwner(&dialog);
    if (!dialog.isVisible() && AnyWindowStaysOnTop(&dialog) &&
        !(dialog.windowFlags() & Qt::WindowStaysOnTopHint))
        dialog.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    dialog.setProperty(kOwnerProperty, QVariant::fromValue(static_cast<QObject*>(owner)));
    if (owner && owner != dialog.parentWidget()) {
        dialog.winId();
        owner->winId();
        if (dialog.windowHandle()) dialog.windowHandle()->setTransientParent(owner->windowHandle());
    }
    return owner;
}

namespace {

void Activate(QWidget& dialog)
{
    if (!dialog.isVisible()) return;
    dialog.raise();
    dialog.activateWindow();
    if (!dialog.focusWidget() || dialog.focusWidget() == &dialog) {
        // The first control that takes the keyboard.
        for (QWidget* w = dialog.nextInFocusChain(); w && w != &dialog; w = w->nextInFocusChain())
            if (w->window() == &dialog && w->isVisibleTo(&dialog) && w->isEnabled() &&
                (w->focusPolicy() & Qt::TabFocus)) {
                w->setFocus(Qt::ActiveWindowFocusReason);
                break;
            }
    }
}

} // namespace

void ActivateDialog(QWidget& dialog)
{
    Activate(dialog);
    // Once more when the window system has shown it: a window not yet mapped takes no activation.
    QTimer::singleShot(0, &dialog, [&dialog] { Activate(dialog); });
}

int ExecPlacedDialog(QDialog& dialog)
{
    PrepareDialog(dialog);
    QTimer::singleShot(0, &dialog, [&dialog] { ActivateDialog(dialog); });
    return dialog.exec();
}

QRect AvailableArea(const QWidget* window)
{
    QScreen* screen = window ? window->screen() : nullptr;
    if (!screen) screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

void SetKeptClearArea(std::function<QRect()> area, const QWidget* mainWindow)
{
    ThePlacement().clearArea = std::move(area);
    ThePlacement().mainWindow = mainWindow;
}

QRect KeptClearArea()
{
    return ThePlacement().clearArea ? ThePlacement().clearArea() : QRect();
}

void FitWindowIntoScreen(QWidget& w)
{
    const QRect area = AvailableArea(&w);
    if (area.isEmpty()) return;
    // A maximised, full-screen or minimised window is the window manager's to place.
    if (w.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized)) return;
    const bool main = &w == ThePlacement().mainWindow;
    const QMargins f = FrameOf(w);
    w.setProperty(kFittedFrameProperty, QVariant::fromValue(f));
    // What the content needs: its layout's least size, or where its placed controls reach.
    const QSize least =
        w.layout()
            ? w.minimumSize().expandedTo(w.minimumSizeHint())
            : w.minimumSize().expandedTo(QSize(w.childrenRect().right() + 1, w.childrenRect().bottom() + 1));
    // Where the frame may stand. Below the kept-clear area only while the whole content fits there: a
    // window shown whole over the bars serves better than one whose page scrolls below them. Once over
    // them it stays so while it shows, however its content's needs vary as it settles.
    QRect allowed = area;
    if (!main && !w.isModal() && (w.windowFlags() & Qt::WindowStaysOnTopHint)) {
        const QRect clear = KeptClearArea();
        const int heightBelow = area.bottom() - clear.bottom();
        if (!clear.isEmpty() && heightBelow < least.height() + f.top() + f.bottom())
            w.setProperty(kOverClearAreaProperty, true);
        if (!clear.isEmpty() && heightBelow >= kLeastHeightBelowClearArea &&
            !w.property(kOverClearAreaProperty).toBool()) {
            const QRect frameNow(w.geometry().topLeft() - QPoint(f.left(), f.top()),
                                 QSize(w.width() + f.left() + f.right(), w.height() + f.top() + f.bottom()));
            const bool across = frameNow.left() <= clear.right() && frameNow.right() >= clear.left();
            if (across || !w.testAttribute(Qt::WA_Moved)) allowed.setTop(clear.bottom() + 1);
        }
    }
    const int maxWidth = allowed.width() - f.left() - f.right();
    const int maxHeight = allowed.height() - f.top() - f.bottom();

    fitting = true;
    if (w.width() > maxWidth || w.height() > maxHeight) {
        const QSize target = w.size().boundedTo(QSize(maxWidth, maxHeight));
        if (!main && (least.width() > target.width() || least.height() > target.height())) MakeScrollable(w);
        w.setMinimumSize(w.minimumSize().boundedTo(target));
        w.resize(target);
    }
    const int frameWidth = w.width() + f.left() + f.right();
    const int frameHeight = w.height() + f.top() + f.bottom();
    // Worked out for the frame, set for the window itself: before the window system has framed a
    // window, a frame position would be taken as the window's own, its title bar then above it.
    const QPoint frameOffset(f.left(), f.top());
    const QPoint was = w.geometry().topLeft() - frameOffset;
    QPoint at = was;
    if (!w.testAttribute(Qt::WA_Moved)) {
        // Nobody placed it: over its owner, else in the middle of the area.
        const auto* owner = qobject_cast<QWidget*>(w.property(kOwnerProperty).value<QObject*>());
        const QWidget* over = owner ? owner : (w.parentWidget() ? w.parentWidget()->window() : nullptr);
        const QRect base = (over && over->isVisible()) ? over->frameGeometry() : allowed;
        at = QPoint(base.center().x() - frameWidth / 2, base.center().y() - frameHeight / 2);
    }
    at.setX(std::clamp(at.x(), allowed.left(), std::max(allowed.left(), allowed.right() + 1 - frameWidth)));
    at.setY(std::clamp(at.y(), allowed.top(), std::max(allowed.top(), allowed.bottom() + 1 - frameHeight)));
    if (at != was) w.setGeometry(QRect(at + frameOffset, w.size()));
    fitting = false;
}

void InstallWindowPlacement()
{
    static PlacementFilter* filter = nullptr;
    if (filter || !qApp) return;
    filter = new PlacementFilter(qApp);
    qApp->installEventFilter(filter);
}

} // namespace platform
