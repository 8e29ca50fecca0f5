#pragma once
// The view history of the main chart: the grid-index pairs of earlier views, newest last, at most 15
// ("Un-Magnify" brings them back one by one).
#include "core/lists/orvu_stack.hpp"

#include <cstdint>

namespace qv {

struct TIntervalsStackValue
{
    std::int32_t First = 0;
    std::int32_t Last = 0;
};

inline constexpr int ViewHistoryCapacity = 15;

class TIntervalsStack : public TOrvuStack<TIntervalsStackValue>
{
public:
    explicit TIntervalsStack(int Capacity = ViewHistoryCapacity) : TOrvuStack(Capacity) {}
    ~TIntervalsStack() override { Clear(); }
    TIntervalsStack(const TIntervalsStack&) = delete;
    TIntervalsStack& operator=(const TIntervalsStack&) = delete;

    // Nothing when the newest entry holds the same pair; otherwise a new newest entry (the oldest
    // freed first when the stack is full).
    void Push(std::int32_t First, std::int32_t Last);
    // False when empty; otherwise the newest pair into First and Last, and that entry freed.
    bool Pop(std::int32_t& First, std::int32_t& Last);
    // Frees every entry.
    void Clear();
};

} // namespace qv
