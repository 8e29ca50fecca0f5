/*
 * Turns key presses into clicks through two event filters. One sits on the application and sees a
 * key before the widget it is meant for: it presses a focused button on Enter and queues a
 * follow-up click for an item view. The other sits on a single window and sees the keys that reach
 * the window itself, among them those its controls ignored and passed up. Both use the same test
 * for a plain Enter.
 */
#include "platform/ui/keyboard.hpp"

#include "platform/ui/dialogs.hpp"
#include "platform/ui/form.hpp"

#include <QAbstractItemView>
#include <QApplication>
#include <QEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QPushButton>

namespace platform {

namespace {

bool IsEnter(const QKeyEvent& key)
{
    // The keypad's Enter carries KeypadModifier, so that flag is masked out; Shift+Enter or
    // Ctrl+Enter still fails the test.
    const Qt::KeyboardModifiers mods = key.modifiers() & ~Qt::KeypadModifier;
    return (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) && mods == Qt::NoModifier;
}

// The keyboard's selection in item views, clicked once the key has been handled; Enter on a push
// button that has the keyboard.
class KeyboardActions : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Default and autoDefault buttons are left alone here because QPushButton presses those on
        // Enter itself.
        if (event->type() == QEvent::KeyPress)
            if (auto* button = qobject_cast<QPushButton*>(watched);
                button && !button->autoDefault() && !button->isDefault() && button->isEnabled() &&
                IsEnter(*static_cast<QKeyEvent*>(event))) {
                button->click();
                // Consuming the key matters: a button that ignores Enter passes it up to its
                // window, where DialogKeys would press the same button again.
                return true;
            }
        if (event->type() == QEvent::KeyPress)
            // An open editor takes its keys itself: a key the view receives moves its selection.
            if (auto* view = qobject_cast<QAbstractItemView*>(watched)) {
                // The state is taken before the view handles the key, to be compared with the
                // state afterwards. The persistent index follows its item if rows are inserted or
                // removed in between.
                const QPersistentModelIndex before = view->currentIndex();
                const bool wasSelected = Selected(*view, before);
                const bool moving = IsMove(*static_cast<QKeyEvent*>(event));
                // The queued call may run after the view has been destroyed; the guard is then
                // null and nothing happens.
                QPointer<QAbstractItemView> guard(view);
                QMetaObject::invokeMethod(
                    view,
                    [guard, before, wasSelected, moving] {
                        if (!guard) return;
                        const QModelIndex now = guard->currentIndex();
                        if (!now.isValid()) return;
                        // A move onto the item that only had the focus frame takes it, as the
                        // component library's lists do.
                        if (moving && !Selected(*guard, now) && guard->selectionModel() &&
                            guard->selectionMode() != QAbstractItemView::NoSelection) {
                            QItemSelectionModel::SelectionFlags take = QItemSelectionModel::ClearAndSelect;
                            // Where whole rows are selected, the flag widens the selection from
                            // the one cell to its row.
                            if (guard->selectionBehavior() == QAbstractItemView::SelectRows)
                                take |= QItemSelectionModel::Rows;
                            guard->selectionModel()->select(now, take);
                        }
                        // A key that leaves the current item unselected, such as one that toggles
                        // it off, gives no click.
                        if (!Selected(*guard, now)) return;
                        // Down from selected row 2 to row 3 changes the index and clicks row 3.
                        // Down on a selected last row changes nothing and gives no click. Home on
                        // an unselected row 0 keeps the index, but the row has just been selected
                        // above, so it is clicked.
                        if (QPersistentModelIndex(now) != before || !wasSelected) emit guard->clicked(now);
                    },
                    Qt::QueuedConnection);
            }
        return QObject::eventFilter(watched, event);
    }

private:
    static bool Selected(const QAbstractItemView& view, const QModelIndex& index)
    {
        return index.isValid() && view.selectionModel() && view.selectionModel()->isSelected(index);
    }
    static bool IsMove(const QKeyEvent& key)
    {
        switch (key.key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Home:
        case Qt::Key_End:
            return true;
        default:
            return false;
        }
    }
};

bool Usable(const QPushButton* b, const QWidget& window)
{
    // The search for buttons also descends into child windows, so the button's own window is
    // compared. isVisibleTo also holds while the window itself is not shown yet.
    return b && b->window() == &window && b->isVisibleTo(&window) && b->isEnabled();
}

QString Caption(const QPushButton& b)
{
    // The mnemonic mark is dropped before captions are compared, so "&OK" matches "OK".
    return b.text().remove(QLatin1Char('&'));
}

} // namespace

void InstallKeyboardActions(bool Installed)
{
    static QPointer<KeyboardActions> filter;
    if (!Installed) {
        // Deleting the filter also takes it off the application and clears the QPointer, so a
        // later install makes a new one.
        delete filter;
        return;
    }
    if (filter || !qApp) return;
    filter = new KeyboardActions(qApp);
    qApp->installEventFilter(filter);
}

QPushButton* DefaultButton(QWidget& window)
{
    const QList<QPushButton*> buttons = window.findChildren<QPushButton*>();
    // A button marked default is the default while it is shown, also when it is disabled (Enter then
    // presses nothing, as "Load" before a file is picked).
    for (QPushButton* b : buttons)
        if (b->window() == &window && b->isVisibleTo(&window) && b->isDefault())
            return b->isEnabled() ? b : nullptr;
    for (QPushButton* b : buttons)
        if (Usable(b, window) && Caption(*b) == QStringLiteral("OK")) return b;
    return nullptr;
}

DialogKeys::DialogKeys(QWidget& window) : QObject(&window), window_(window)
{
    window.installEventFilter(this);
}

DialogKeys::~DialogKeys()
{
    window_.removeEventFilter(this);
}

bool DialogKeys::eventFilter(QObject* watched, QEvent* event)
{
    // Returning false lets the event go on to the window's own handling.
    if (watched != &window_ || event->type() != QEvent::KeyPress || !window_.isEnabled()) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (IsEnter(*key)) {
        auto* focused = qobject_cast<QPushButton*>(window_.focusWidget());
        // A focused button that is hidden or disabled does not count, and Enter falls to the
        // default button.
        QPushButton* b = Usable(focused, window_) ? focused : DefaultButton(window_);
        if (!b) return false;
        b->click();
        return true;
    }
    if (key->key() != Qt::Key_Escape || key->modifiers() != Qt::NoModifier) return false;
    // Two passes: a shown Cancel button wins even when a hidden one comes earlier among the
    // children.
    for (const bool shown : {true, false})
        for (QPushButton* b : window_.findChildren<QPushButton*>())
            if (b->isVisible() == shown && b->isEnabled() && Caption(*b) == QStringLiteral("Cancel")) {
                b->click();
                return true;
            }
    // Only a Form carries a modal result; any other widget is just closed.
    if (auto* form = dynamic_cast<Form*>(&window_)) form->SetModalResult(mrCancel);
    window_.close();
    return true;
}

} // namespace platform
