// Long work on the window thread.
//
// BusyGuard marks a window busy for the time of one command: a second command of the same window
// finds it busy and does not start (no re-entry while events are pumped), and the window refuses to
// close until the guard ends. The first guard of the program also clears the break flag, and while
// any guard lives the X key (and its Cyrillic twin, Ч, on the same key) sets the program-wide break
// flag that long loops poll. EventPump processes pending events every few hundred steps so that the
// windows repaint and the Break button and the X key are seen.
#pragma once

#include "platform/pending_events.hpp"

#include <QString>
#include <cstdint>
#include <functional>

class QObject;
class QWidget;

namespace platform {

// The program-wide break flag.
bool BreakRequested();
void SetBreakFlag(bool on);
inline void ClearBreakFlag()
{
    SetBreakFlag(false);
}

// True for the keys that ask long work to stop: "x", "X", "ч", "Ч" (the X key in the Cyrillic layout;
// 247 and 215 in Windows-1251).
bool IsBreakKey(int qtKey, const QString& text);

class BusyGuard
{
public:
    explicit BusyGuard(QWidget* window);
    // As above; CloseRefused (when set) is called each time the guard refuses a close of the window,
    // to tell the user why.
    BusyGuard(QWidget* window, std::function<void()> CloseRefused);
    ~BusyGuard();
    BusyGuard(const BusyGuard&) = delete;
    BusyGuard& operator=(const BusyGuard&) = delete;

    // False when the window was busy already: the command must not run.
    bool Entered() const { return entered_; }
    explicit operator bool() const { return entered_; }

    // True while a guard holds the window (the window itself or its top-level window).
    static bool IsBusy(const QWidget* window);
    // True while any guard lives.
    static bool AnyBusy();

private:
    QWidget* window_ = nullptr;
    QObject* closeBlocker_ = nullptr;
    bool entered_ = false;
};

class EventPump
{
public:
    explicit EventPump(int every = 300) : every_(every < 1 ? 1 : every) {}
    // Counts one step; every `every` steps the pending events are processed. True when a break is
    // requested (the break flag).
    bool Step();

private:
    int every_;
    std::int64_t steps_ = 0;
};

} // namespace platform
