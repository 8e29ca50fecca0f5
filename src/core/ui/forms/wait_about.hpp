// Remaining-time estimates: "Wait about " and the duration still to go, from the items done since
// the measurement began.
#pragma once

#include <cstdint>
#include <string>

namespace qv {

// The estimate with the measurement begun at `beginMs` for the items first..last and `current`
// reached at `nowMs`: "Wait about " + DurationToText(0, remaining days); empty when no time has
// passed or no item is done.
std::string RemainingTimeText(std::int64_t first, std::int64_t last, std::int64_t current,
                              std::int64_t beginMs, std::int64_t nowMs);

class TWaitAbout
{
public:
    void Begin(std::int64_t first, std::int64_t last);
    // Leaves the text alone before Begin.
    void Update(std::int64_t current);
    const std::string& GetText() const { return text_; }

private:
    std::int64_t first_ = 0;
    std::int64_t last_ = 0;
    std::int64_t beginTime_ = 0;
    std::string text_; // at most 100 characters
};

} // namespace qv
