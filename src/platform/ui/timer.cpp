#include "platform/ui/timer.hpp"

#include <QElapsedTimer>
#include <QTimer>

namespace platform {

Timer::Timer(QObject* parent, int interval) : timer_(std::make_unique<QTimer>(parent))
{
    timer_->setInterval(interval);
    QObject::connect(timer_.get(), &QTimer::timeout, [this] {
        if (OnTimer) OnTimer();
    });
}

Timer::~Timer() = default;

void Timer::SetInterval(int milliseconds)
{
    timer_->setInterval(milliseconds < 0 ? 0 : milliseconds);
}
int Timer::Interval() const
{
    return timer_->interval();
}

void Timer::SetEnabled(bool enabled)
{
    if (enabled)
        timer_->start();
    else
        timer_->stop();
}

bool Timer::Enabled() const
{
    return timer_->isActive();
}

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

} // namespace platform
