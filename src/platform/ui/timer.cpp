#include "platform/ui/timer.hpp"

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

} // namespace platform
