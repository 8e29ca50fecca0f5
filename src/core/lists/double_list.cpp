/*
 * Holds the storage side of the double list: adding, removing, copying, filling and sorting. Add
 * and PushFrontBounded build on Insert, and indexed access is checked before the vector is
 * touched. Empty items get no special treatment here.
 */
#include "core/lists/double_list.hpp"

#include "core/lists/list_index.hpp"
#include "core/lists/stable_sort.hpp"

namespace qv {

TOrvuDoubleList::TOrvuDoubleList() = default;

TOrvuDoubleList TOrvuDoubleList::CreateCopy(const TOrvuDoubleList& Source)
{
    TOrvuDoubleList copy;
    for (double v : Source.items_)
        copy.Add(v);
    return copy;
}

void TOrvuDoubleList::Add(double Value)
{
    Insert(Count(), Value);
}

void TOrvuDoubleList::Clear()
{
    items_.clear();
}

void TOrvuDoubleList::Delete(int Index)
{
    CheckListIndex(Index, Count());
    items_.erase(items_.begin() + Index);
}

void TOrvuDoubleList::Insert(int Index, double Value)
{
    CheckListIndex(Index, Count() + 1LL);
    items_.insert(items_.begin() + Index, Value);
}

double TOrvuDoubleList::GetItem(int Index) const
{
    CheckListIndex(Index, Count());
    return items_[Index];
}

void TOrvuDoubleList::SetItem(int Index, double Value)
{
    CheckListIndex(Index, Count());
    items_[Index] = Value;
}

void TOrvuDoubleList::Fill(double Value)
{
    for (auto& v : items_)
        v = Value;
}

void TOrvuDoubleList::CopyFrom(const TOrvuDoubleList& Source)
{
    // Without this test, Clear would empty the source before it is read.
    if (&Source == this) return;
    Clear();
    for (double v : Source.items_)
        Add(v);
}

void TOrvuDoubleList::PushFrontBounded(int Max, double Value)
{
    if (Count() == 0)
        Add(Value);
    else
        Insert(0, Value);
    // At most one item leaves per call, so a list already longer than Max does not shrink to it:
    // with Max = 3, five items become six and then five again.
    if (Count() > Max) Delete(Count() - 1);
}

void TOrvuDoubleList::Sort(std::int8_t Direction)
{
    if (Direction == -1)
        StableSortDoubles(items_, true);
    else if (Direction == 1)
        StableSortDoubles(items_, false);
}

} // namespace qv
