#include "core/lists/pair_lists.hpp"

#include "core/base/empty_value.hpp"
#include "core/geometry/pixel_mapping.hpp"
#include "core/lists/integer_list.hpp"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <queue>
#include <stdexcept>
#include <unordered_set>

namespace qv {

namespace {

// The adjacent exchange sort, computed in O(n log n).
//
// An exchange pass swaps neighbours i, i+1 when key[i+1] sorts strictly before key[i]. Equal keys are
// never swapped, so they stay in their order: the final order is that of a stable sort. A NaN key
// compares false with everything, so no item ever passes it; the stretches between NaN keys are
// sorted on their own.
//
// The state after k passes is needed when a sort is broken off: each pass carries the last-sorting
// item seen so far to the right, so k passes act like a buffer that holds the k last-sorting items
// seen and lets the first-sorting one go whenever it overflows. With ties broken by the original
// position (which the passes never invert) this ordering is total, so the buffer gives exactly the
// exchange passes' result.
class ExchangeOrder
{
public:
    ExchangeOrder(std::vector<double> keys, bool descending) : keys_(std::move(keys)), descending_(descending)
    {
    }

    // Original positions in their final order.
    std::vector<std::size_t> Sorted() const
    {
        // Keys travel with their positions, so the sort reads memory in order.
        std::vector<std::pair<double, std::size_t>> keyed(keys_.size());
        for (std::size_t i = 0; i < keys_.size(); ++i)
            keyed[i] = {keys_[i], i};
        ForEachSegment([&](std::size_t begin, std::size_t end) {
            std::stable_sort(keyed.begin() + static_cast<std::ptrdiff_t>(begin),
                             keyed.begin() + static_cast<std::ptrdiff_t>(end),
                             [&](const auto& a, const auto& b) { return Before(a.first, b.first); });
        });
        std::vector<std::size_t> order(keys_.size());
        for (std::size_t i = 0; i < keys_.size(); ++i)
            order[i] = keyed[i].second;
        return order;
    }

    // Original positions in the order that `passes` exchange passes reach.
    std::vector<std::size_t> AfterPasses(std::size_t passes) const
    {
        std::vector<std::size_t> order(keys_.size());
        std::iota(order.begin(), order.end(), std::size_t{0});
        if (passes == 0) return order;
        // Top of the queue = the first-sorting item of the buffer.
        auto later = [&](std::size_t a, std::size_t b) { return FirstBefore(b, a); };
        ForEachSegment([&](std::size_t begin, std::size_t end) {
            std::priority_queue<std::size_t, std::vector<std::size_t>, decltype(later)> buffer(later);
            std::size_t out = begin;
            for (std::size_t i = begin; i < end; ++i) {
                buffer.push(i);
                if (buffer.size() > passes) {
                    order[out++] = buffer.top();
                    buffer.pop();
                }
            }
            while (!buffer.empty()) {
                order[out++] = buffer.top();
                buffer.pop();
            }
        });
        return order;
    }

    // Number of passes that make a swap: each pass moves an item at most one place to the left,
    // and some item moves left in every pass until the order is final.
    static std::size_t SwappingPasses(const std::vector<std::size_t>& sorted)
    {
        std::size_t passes = 0;
        for (std::size_t p = 0; p < sorted.size(); ++p)
            if (sorted[p] > p) passes = std::max(passes, sorted[p] - p);
        return passes;
    }

private:
    bool Before(double a, double b) const { return descending_ ? a > b : a < b; }
    bool FirstBefore(std::size_t a, std::size_t b) const
    {
        if (Before(keys_[a], keys_[b])) return true;
        if (Before(keys_[b], keys_[a])) return false;
        return a < b;
    }
    template <class F> void ForEachSegment(F f) const
    {
        std::size_t begin = 0;
        for (std::size_t i = 0; i <= keys_.size(); ++i) {
            if (i == keys_.size() || std::isnan(keys_[i])) {
                if (i > begin + 1) f(begin, i);
                begin = i + 1;
            }
        }
    }

    std::vector<double> keys_;
    bool descending_;
};

bool ValidDirection(int Direction)
{
    return Direction == -1 || Direction == 1;
}

template <class Item>
void Reorder(std::vector<std::unique_ptr<Item>>& items, const std::vector<std::size_t>& order)
{
    std::vector<std::unique_ptr<Item>> moved;
    moved.reserve(items.size());
    for (std::size_t from : order)
        moved.push_back(std::move(items[from]));
    items = std::move(moved);
}

template <class Item, class Key>
void SortItems(std::vector<std::unique_ptr<Item>>& items, int Direction, Key key)
{
    if (!ValidDirection(Direction) || items.size() < 2) return;
    std::vector<double> keys;
    keys.reserve(items.size());
    for (const auto& p : items)
        keys.push_back(key(*p));
    Reorder(items, ExchangeOrder(std::move(keys), Direction == 1).Sorted());
}

} // namespace

// ---------------------------------------------------------------------------------------------
// TOrvuDoubleAndStringList

void TOrvuDoubleAndStringList::Add(const std::string& Text, std::int32_t Colour, double Value,
                                   std::int32_t TextColour, std::int32_t Int1, std::int32_t Int2)
{
    Append(TDoubleAndString{Text, Value, Colour, TextColour, Int1, Int2});
}

void TOrvuDoubleAndStringList::Delete(int Index)
{
    if (Index < 0 || Index >= Count()) return;
    items_.erase(items_.begin() + Index);
}

int TOrvuDoubleAndStringList::IndexOfText(const std::string& Text) const
{
    for (int i = 0; i < Count(); ++i)
        if (items_[static_cast<std::size_t>(i)]->Text == Text) return i;
    return -1;
}

void TOrvuDoubleAndStringList::Sort(int Direction, const WorkMonitor* Monitor)
{
    if (!ValidDirection(Direction) || items_.size() < 2) return;
    std::vector<double> keys;
    keys.reserve(items_.size());
    for (const auto& p : items_)
        keys.push_back(p->Value);
    const ExchangeOrder exchange(std::move(keys), Direction == 1);
    const std::vector<std::size_t> sorted = exchange.Sorted();
    if (Monitor) {
        // Replay the passes that swap: report each, and honour a break after it.
        const std::size_t passes = ExchangeOrder::SwappingPasses(sorted);
        int shown = -1;
        for (std::size_t pass = 0; pass < passes; ++pass) {
            const int percent = ValueToPixel(0, 100, 0, static_cast<double>(items_.size() - 1),
                                             static_cast<long double>(pass));
            if (percent != shown) {
                Monitor->Progress(percent / 100.0);
                shown = percent;
            }
            if (Monitor->BreakRequested()) {
                Reorder(items_, exchange.AfterPasses(pass + 1));
                return;
            }
        }
    }
    Reorder(items_, sorted);
}

// ---------------------------------------------------------------------------------------------
// TOrvuDoubleAndIntList

int TOrvuDoubleAndIntList::Add(double Value, std::int32_t Int1, std::int32_t Int2)
{
    return Append(TDoubleAndInt{Value, Int1, Int2});
}

int TOrvuDoubleAndIntList::IndexOfInt(std::int32_t Value) const
{
    for (int i = 0; i < Count(); ++i)
        if (items_[static_cast<std::size_t>(i)]->Int1 == Value) return i;
    return -1;
}

void TOrvuDoubleAndIntList::DeleteIndices(const std::vector<std::int32_t>& Indices)
{
    std::vector<bool> drop(items_.size(), false);
    bool any = false;
    for (std::int32_t i : Indices) {
        if (i >= 0 && i < Count()) {
            drop[static_cast<std::size_t>(i)] = true;
            any = true;
        }
    }
    if (!any) return;
    std::vector<std::unique_ptr<TDoubleAndInt>> kept;
    kept.reserve(items_.size());
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (!drop[i]) kept.push_back(std::move(items_[i]));
    items_ = std::move(kept);
}

void TOrvuDoubleAndIntList::DeleteIndices(const TOrvuIntegerList& Indices)
{
    DeleteIndices(Indices.Items());
}

void TOrvuDoubleAndIntList::Sort(int Direction, bool ByInt)
{
    if (ByInt)
        SortItems(items_, Direction, [](const TDoubleAndInt& it) { return static_cast<double>(it.Int1); });
    else
        SortItems(items_, Direction, [](const TDoubleAndInt& it) { return it.Value; });
}

void TOrvuDoubleAndIntList::SortByAbsValue(int Direction)
{
    SortItems(items_, Direction, [](const TDoubleAndInt& it) { return std::fabs(it.Value); });
}

// ---------------------------------------------------------------------------------------------
// TOrvuSingleAndIntList, TOrvuTripleSingleList

int TOrvuSingleAndIntList::Add(float Value, std::int32_t Int)
{
    return Append(TSingleAndInt{Value, Int});
}

void TOrvuTripleSingleList::Add(float A, float B, float C, std::int16_t Tag)
{
    Append(TTripleSingle{A, B, C, Tag});
}

// ---------------------------------------------------------------------------------------------
// TOrvuDoubleAndDoubleList

int TOrvuDoubleAndDoubleList::Add(double X, double Y, std::int32_t Tag)
{
    return Append(TDoubleAndDouble{X, Y, Tag});
}

void TOrvuDoubleAndDoubleList::Delete(int Index)
{
    if (Index < 0 || Index >= Count())
        throw std::out_of_range("TOrvuDoubleAndDoubleList.Delete: index out of range");
    items_.erase(items_.begin() + Index);
}

void TOrvuDoubleAndDoubleList::SortByX(int Direction)
{
    SortItems(items_, Direction, [](const TDoubleAndDouble& it) { return it.X; });
}

int TOrvuDoubleAndDoubleList::CountDefined() const
{
    int n = 0;
    for (const auto& p : items_)
        if (!IsEmptyValue(p->X) && !IsEmptyValue(p->Y)) ++n;
    return n;
}

void TOrvuDoubleAndDoubleList::AddInterval(double From, double To)
{
    if (From > To) std::swap(From, To);
    for (auto& p : items_) {
        const bool holdsFrom = p->X <= From && From <= p->Y;
        const bool holdsTo = p->X <= To && To <= p->Y;
        if (holdsFrom && holdsTo) return;
        if (holdsFrom && To > p->Y) {
            p->Y = To;
            return;
        }
        if (holdsTo && From < p->X) {
            p->X = From;
            return;
        }
    }
    Append(TDoubleAndDouble{From, To, 0});
}

int TOrvuDoubleAndDoubleList::FindInterval(double V) const
{
    for (int i = 0; i < Count(); ++i) {
        const auto& p = *items_[static_cast<std::size_t>(i)];
        if ((p.X - V) * (p.Y - V) <= 0) return i;
    }
    return -1;
}

} // namespace qv
