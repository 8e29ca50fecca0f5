/*
 * Marks windows that run a long command and lets the user stop the work through one program-wide
 * flag. A guard sets a property on the top-level window, puts a filter on it that refuses closing,
 * and adds itself to a count; the key filter sets the flag only while that count is above zero.
 * The working loop calls Step, which pumps events so that these filters get to run.
 */
#include "platform/ui/long_work.hpp"

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <atomic>
#include <utility>

namespace platform {

namespace {

std::atomic<bool> gBreak{false};
int gGuards = 0;
constexpr const char* kBusyProperty = "quorvaneBusyDepth";

// While long work runs, X (or Ч) anywhere in the program sets the break flag.
class BreakKeyFilter : public QObject
{
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress && gGuards > 0) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (IsBreakKey(key->key(), key->text())) SetBreakFlag(true);
        }
        return QObject::eventFilter(watched, event);
    }
};

void InstallBreakKeyFilter()
{
    static BreakKeyFilter* filter = nullptr;
    // Without an application object nothing is installed, and the next guard tries again.
    if (filter || !QCoreApplication::instance()) return;
    filter = new BreakKeyFilter;
    filter->setParent(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(filter);
}

// Refuses the close of its window while it lives (and tells why, when it has been given a notice).
class CloseBlocker : public QObject
{
public:
    CloseBlocker(QObject* parent, std::function<void()> refused)
        : QObject(parent), refused_(std::move(refused))
    {
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Close) {
            event->ignore();
            if (refused_) refused_();
            // Returning true also keeps the event from the window's own closeEvent, which could
            // accept it.
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> refused_;
};

QWidget* TopOf(const QWidget* w)
{
    return w ? const_cast<QWidget*>(w)->window() : nullptr;
}

} // namespace

bool BreakRequested()
{
    return gBreak.load();
}

void SetBreakFlag(bool on)
{
    gBreak.store(on);
}

bool IsBreakKey(int qtKey, const QString& text)
{
    if (text == QStringLiteral("x") || text == QStringLiteral("X") || text == QString(QChar(0x0447)) ||
        text == QString(QChar(0x0427)))
        return true;
    // The key code decides only when there is no text; a key that produced some other text is no
    // break, even if its code is Key_X.
    return text.isEmpty() && qtKey == Qt::Key_X;
}

BusyGuard::BusyGuard(QWidget* window) : BusyGuard(window, {}) {}

BusyGuard::BusyGuard(QWidget* window, std::function<void()> CloseRefused) : window_(TopOf(window))
{
    if (!window_) return;
    const int depth = window_->property(kBusyProperty).toInt();
    // The inner guard stays not entered, so its destructor leaves the outer guard's mark and
    // filter in place.
    if (depth > 0) return;
    window_->setProperty(kBusyProperty, 1);
    closeBlocker_ = new CloseBlocker(window_, std::move(CloseRefused));
    window_->installEventFilter(closeBlocker_);
    // A guard on a second window must not wipe out a break already requested for the first.
    if (gGuards == 0) ClearBreakFlag();
    ++gGuards;
    InstallBreakKeyFilter();
    entered_ = true;
}

BusyGuard::~BusyGuard()
{
    if (!entered_) return;
    --gGuards;
    window_->setProperty(kBusyProperty, 0);
    delete closeBlocker_;
}

bool BusyGuard::IsBusy(const QWidget* window)
{
    const QWidget* top = TopOf(window);
    return top && top->property(kBusyProperty).toInt() > 0;
}

bool BusyGuard::AnyBusy()
{
    return gGuards > 0;
}

bool EventPump::Step()
{
    ++steps_;
    if (steps_ % every_ == 0) ProcessPendingEvents();
    // The flag is read on each step, after any pumping: with 300, a key handled during step 300 is
    // reported by that same step.
    return BreakRequested();
}

} // namespace platform
