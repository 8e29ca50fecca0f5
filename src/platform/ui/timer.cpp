#include "platform/ui/timer.hpp"

#include <QTimer>

namespace platform {

// The inner timer dies with its parent: a parent that goes before the Timer takes the inner timer
// along, and the Timer then stays stopped (it never frees the inner timer twice).
Timer::Timer(QObject* parent, int interval) : timer_(std::make_unique<QTimer>(parent))
{
    timer_->setInterval(interval);
    QObject::connect(timer_.get(), &QTimer::timeout, [this] {
        if (OnTimer) OnTimer();
    });
    QObject::connect(timer_.get(), &QObject::destroyed, [this] { (void)timer_.release(); });
}

Timer::~Timer()
{
    if (timer_) timer_->disconnect();
}

void Timer::SetInterval(int milliseconds)
{
    if (timer_) timer_->setInterval(milliseconds < 0 ? 0 : milliseconds);
}
int Timer::Interval() const
{
    return timer_ ? timer_->interval() : 0;
}

void Timer::SetEnabled(bool enabled)
{
    if (!timer_) return;
    if (enabled)
        timer_->start();
    else
        timer_->stop();
}

bool Timer::Enabled() const
{
    return timer_ && timer_->isActive();
}

} // namespace platform
