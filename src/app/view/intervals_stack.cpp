/*
 * Keeps heap-allocated pairs that the stack owns; Push, Pop and Clear free each pair that leaves
 * it.
 */
#include "app/view/intervals_stack.hpp"

namespace qv {

void TIntervalsStack::Push(std::int32_t First, std::int32_t Last)
{
    if (Count() > 0) {
        const TIntervalsStackValue* newest = GetItem(Count() - 1);
        if (newest->First == First && newest->Last == Last) return;
    }
    delete TOrvuStack::Push(new TIntervalsStackValue{First, Last});
}

bool TIntervalsStack::Pop(std::int32_t& First, std::int32_t& Last)
{
    if (Count() == 0) return false;
    const TIntervalsStackValue* newest = GetItem(Count() - 1);
    First = newest->First;
    Last = newest->Last;
    // The entry comes off the stack before it is deleted, so the stack is not left holding a freed
    // pointer.
    DropTop();
    delete newest;
    return true;
}

void TIntervalsStack::Clear()
{
    for (int k = 0; k < Count(); ++k)
        delete GetItem(k);
    TOrvuStack::Clear();
}

} // namespace qv
