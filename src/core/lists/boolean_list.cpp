/*
 * Keeps flags as single bytes in a vector; Add goes through Insert, and each operation that takes
 * an index checks it before touching the vector.
 */
#include "core/lists/boolean_list.hpp"

#include "core/lists/list_index.hpp"

namespace qv {

void TOrvuBooleanList::Add(bool Value)
{
    Insert(Count(), Value);
}

void TOrvuBooleanList::Clear()
{
    items_.clear();
}

void TOrvuBooleanList::Delete(int Index)
{
    CheckListIndex(Index, Count());
    items_.erase(items_.begin() + Index);
}

void TOrvuBooleanList::Insert(int Index, bool Value)
{
    // The long long sum keeps the limit from overflowing int.
    CheckListIndex(Index, Count() + 1LL);
    items_.insert(items_.begin() + Index, Value ? 1 : 0);
}

bool TOrvuBooleanList::GetItem(int Index) const
{
    CheckListIndex(Index, Count());
    return items_[Index] != 0;
}

} // namespace qv
