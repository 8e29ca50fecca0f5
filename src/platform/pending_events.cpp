/*
 * Supplies a replaceable millisecond clock and builds on it the pacing of progress reports and a
 * wait that keeps events running. EventPacer and WaitProcessingEvents both read the time through
 * MillisecondsNow, so a clock put in by a test governs them too.
 */
#include "platform/pending_events.hpp"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QThread>
#include <algorithm>

namespace platform {

namespace {

std::function<std::int64_t()>& Clock()
{
    static std::function<std::int64_t()> clock;
    return clock;
}

} // namespace

std::int64_t MillisecondsNow()
{
    if (Clock()) return Clock()();
    static QElapsedTimer started = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return started.elapsed() + 1000; // never 0: 0 stands for "no time taken"
}

void SetMillisecondClock(std::function<std::int64_t()> clock)
{
    Clock() = std::move(clock);
}

void ProcessPendingEvents()
{
    if (QCoreApplication::instance()) QCoreApplication::processEvents(QEventLoop::AllEvents);
}

bool EventPacer::Due()
{
    const std::int64_t now = MillisecondsNow();
    // A refused call leaves last_ alone, so frequent calls do not push the next due time back.
    // With an interval of 50 and a true answer at 1000, a call at 1049 is refused and one at 1050
    // is due.
    if (last_ != 0 && now - last_ < interval_) return false;
    last_ = now;
    return true;
}

void WaitProcessingEvents(int Milliseconds)
{
    const std::int64_t start = MillisecondsNow();
    for (;;) {
        const std::int64_t left = Milliseconds - (MillisecondsNow() - start);
        if (left <= 0) return;
        // The clock is read again after each slice of at most 10 ms.
        const int slice = static_cast<int>(std::min<std::int64_t>(left, 10));
        if (QCoreApplication::instance())
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, slice);
        else
            QThread::msleep(static_cast<unsigned long>(slice));
    }
}

} // namespace platform
