// Timers; the program's millisecond clock is in platform/pending_events.hpp.
#pragma once

#include "platform/pending_events.hpp"

#include <cstdint>
#include <functional>
#include <memory>

class QObject;
class QTimer;

namespace platform {

// The component library's timer: OnTimer runs every Interval milliseconds while Enabled.
class Timer
{
public:
    explicit Timer(QObject* parent = nullptr, int interval = 1000);
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    void SetInterval(int milliseconds);
    int Interval() const;
    void SetEnabled(bool enabled);
    bool Enabled() const;

    std::function<void()> OnTimer;

private:
    std::unique_ptr<QTimer> timer_;
};

} // namespace platform
