/*
 * Keeps 32-bit integers in one vector and offers edits by position, searches and counts over it.
 * Appending is an insertion at the end, and copying appends item by item, so growth has a single
 * path. The methods that take an index check it before they touch the vector, so a refused index
 * changes nothing.
 */
#include "core/lists/integer_list.hpp"

#include "core/lists/list_index.hpp"

#include <cstdlib>
#include <unordered_map>

namespace qv {

TOrvuIntegerList TOrvuIntegerList::CreateCopy(const TOrvuIntegerList& Source)
{
    TOrvuIntegerList copy;
    for (std::int32_t v : Source.items_)
        copy.Add(v);
    return copy;
}

void TOrvuIntegerList::Add(std::int32_t Value)
{
    Insert(Count(), Value);
}

void TOrvuIntegerList::Clear()
{
    items_.clear();
}

void TOrvuIntegerList::Delete(int Index)
{
    CheckListIndex(Index, Count());
    items_.erase(items_.begin() + Index);
}

void TOrvuIntegerList::Insert(int Index, std::int32_t Value)
{
    // Count itself is allowed here and means append. The 1LL makes the limit 64 bits wide, so
    // adding one cannot overflow an int.
    CheckListIndex(Index, Count() + 1LL);
    items_.insert(items_.begin() + Index, Value);
}

std::int32_t TOrvuIntegerList::GetItem(int Index) const
{
    CheckListIndex(Index, Count());
    return items_[Index];
}

void TOrvuIntegerList::SetItem(int Index, std::int32_t Value)
{
    CheckListIndex(Index, Count());
    items_[Index] = Value;
}

void TOrvuIntegerList::Fill(std::int32_t Value)
{
    for (auto& v : items_)
        v = Value;
}

std::int64_t TOrvuIntegerList::Sum() const
{
    std::int64_t s = 0;
    for (std::int32_t v : items_)
        s += v;
    return s;
}

int TOrvuIntegerList::IndexOf(std::int32_t Value) const
{
    for (int i = 0; i < Count(); ++i)
        if (items_[i] == Value) return i;
    return -1;
}

bool TOrvuIntegerList::HasNear(std::int32_t Value, std::int32_t Tolerance) const
{
    // The difference is formed in 64 bits because 2147483647 minus -1 does not fit in 32. A
    // negative Tolerance matches nothing.
    for (std::int32_t v : items_)
        if (std::llabs(static_cast<long long>(v) - Value) <= Tolerance) return true;
    return false;
}

int TOrvuIntegerList::CountOf(std::int32_t Value) const
{
    int n = 0;
    for (std::int32_t v : items_)
        if (v == Value) ++n;
    return n;
}

// Counting each value once, in the order of first occurrence, gives what the repeated
// "take the first unmarked value, count it, overwrite it with the marker" passes give, in one sweep.
std::int32_t TOrvuIntegerList::MostFrequent(std::int32_t Marker, int& Count) const
{
    std::unordered_map<std::int32_t, int> counts;
    std::vector<std::int32_t> firstSeen;
    for (std::int32_t v : items_) {
        if (v == Marker) continue;
        auto [it, inserted] = counts.try_emplace(v, 0);
        if (inserted) firstSeen.push_back(v);
        ++it->second;
    }
    int best = 0;
    std::int32_t result = Marker;
    for (std::int32_t v : firstSeen) {
        const int c = counts[v];
        // Strictly greater keeps the earlier value on a tie: 5, 7, 7, 5 gives 5 with a count of 2.
        if (c > best) {
            best = c;
            result = v;
        }
    }
    Count = best;
    return result;
}

} // namespace qv
