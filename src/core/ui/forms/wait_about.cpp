/*
 * Estimates the time left from the average time per finished item; TWaitAbout keeps the start
 * values and the last text between calls.
 */
#include "core/ui/forms/wait_about.hpp"

#include "core/time/date_texts.hpp"
#include "platform/ui/timer.hpp"

namespace qv {

std::string RemainingTimeText(std::int64_t first, std::int64_t last, std::int64_t current,
                              std::int64_t beginMs, std::int64_t nowMs)
{
    const std::int64_t elapsed = nowMs - beginMs;
    if (elapsed == 0 || current == first) return {};
    const long double msPerItem =
        static_cast<long double>(elapsed) / static_cast<long double>(current - first);
    // With items 0 to 100 and item 25 reached after 5000 ms, one item takes 200 ms and the 75 left
    // take 15 seconds, passed on as days.
    const long double seconds = static_cast<long double>(last - current) * msPerItem / 1000.0L;
    return "Wait about " + DurationToText(0, seconds / 86400.0L);
}

void TWaitAbout::Begin(std::int64_t first, std::int64_t last)
{
    first_ = first;
    last_ = last;
    beginTime_ = platform::MillisecondsNow();
    text_.clear();
}

void TWaitAbout::Update(std::int64_t current)
{
    if (beginTime_ == 0) return;
    text_ = RemainingTimeText(first_, last_, current, beginTime_, platform::MillisecondsNow());
    if (text_.size() > 100) text_.resize(100);
}

} // namespace qv
