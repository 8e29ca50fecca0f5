#pragma once
// Lists of small records: a number and a text, a number and integers, three numbers, X/Y pairs.
// Each list owns its items; GetItem gives the item itself, so a caller may change its fields in
// place. Items keep their address while they stay in the list (additions and sorts move pointers,
// never the items).
//
// Sorting: every sort gives the order of an adjacent exchange sort that swaps two neighbours only
// when the later one sorts strictly before the earlier one, so equal keys keep their order in both
// directions. Direction -1 sorts ascending, 1 descending; any other value leaves the list unchanged.
// The order is computed by a stable O(n log n) sort instead of the exchange passes.
#include "core/base/work_monitor.hpp"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qv {

class TOrvuIntegerList;

class TDoubleAndString {
public:
    std::string Text;
    double Value = 0;
    std::int32_t Colour = 0;     // band background
    std::int32_t TextColour = 0;
    std::int32_t Int1 = 0;
    std::int32_t Int2 = 0;
};

class TDoubleAndInt {
public:
    double Value = 0;
    std::int32_t Int1 = 0;
    std::int32_t Int2 = 0;
};

class TSingleAndInt {
public:
    float Value = 0;
    std::int32_t Int = 0;
};

class TTripleSingle {
public:
    double A = 0, B = 0, C = 0; // stored from singles
    std::int16_t Tag = 0;
};

class TDoubleAndDouble {
public:
    double X = 0;
    double Y = 0;
    std::int32_t Tag = 0; // a colour for point drawing, or a caller's mark
};

namespace detail {

// The owning item store shared by the pair lists: one heap item per entry, so items keep their
// address. GetItem with an index outside 0..Count-1 throws std::out_of_range.
template <class Item>
class OwnedItems {
public:
    OwnedItems() = default;
    OwnedItems(const OwnedItems& other) { CopyFrom(other); }
    OwnedItems& operator=(const OwnedItems& other)
    {
        if (this != &other) {
            std::vector<std::unique_ptr<Item>> copy;
            copy.reserve(other.items_.size());
            for (const auto& p : other.items_) copy.push_back(std::make_unique<Item>(*p));
            items_ = std::move(copy);
        }
        return *this;
    }
    OwnedItems(OwnedItems&&) noexcept = default;
    OwnedItems& operator=(OwnedItems&&) noexcept = default;

    void Clear() { items_.clear(); }
    int Count() const { return static_cast<int>(items_.size()); }
    Item& GetItem(int Index) { return *items_.at(CheckedIndex(Index)); }
    const Item& GetItem(int Index) const { return *items_.at(CheckedIndex(Index)); }

protected:
    int Append(Item item)
    {
        items_.push_back(std::make_unique<Item>(std::move(item)));
        return Count() - 1;
    }
    void CopyFrom(const OwnedItems& other)
    {
        items_.reserve(other.items_.size());
        for (const auto& p : other.items_) items_.push_back(std::make_unique<Item>(*p));
    }
    static std::size_t CheckedIndex(int Index)
    {
        // A negative index becomes a huge one, which at() refuses.
        return static_cast<std::size_t>(static_cast<std::ptrdiff_t>(Index));
    }

    std::vector<std::unique_ptr<Item>> items_;
};

} // namespace detail

// Texts ranked by a score; labels of scales and menus; labelled bands along a value axis.
class TOrvuDoubleAndStringList : public detail::OwnedItems<TDoubleAndString> {
public:
    TOrvuDoubleAndStringList() = default;
    static TOrvuDoubleAndStringList CreateCopy(const TOrvuDoubleAndStringList& Source) { return Source; }

    void Add(const std::string& Text, std::int32_t Colour, double Value, std::int32_t TextColour,
             std::int32_t Int1, std::int32_t Int2);
    // Frees and removes the item; an index outside 0..Count-1 is ignored.
    void Delete(int Index);
    // Index of the first item whose text equals Text exactly (case counts); -1 when none.
    int IndexOfText(const std::string& Text) const;
    // Sorts by Value. With a monitor, it reports after every exchange pass that would have made a
    // swap: the pass number (from 0) mapped from 0..Count-1 onto 0..100 percent (as a fraction),
    // and a break request then ends the sort with the order those passes reach.
    void Sort(int Direction, const WorkMonitor* Monitor = nullptr);
};

// Values tagged with indices (bar or event numbers), to be sorted and pruned.
class TOrvuDoubleAndIntList : public detail::OwnedItems<TDoubleAndInt> {
public:
    TOrvuDoubleAndIntList() = default;

    int Add(double Value, std::int32_t Int1, std::int32_t Int2);
    // Index of the first item whose Int1 equals Value; -1 when none.
    int IndexOfInt(std::int32_t Value) const;
    // Frees the items at the listed indices, all counted in the list as it was before the call.
    // Repeated indices and indices outside 0..Count-1 are ignored.
    void DeleteIndices(const std::vector<std::int32_t>& Indices);
    // By Value, or by Int1 when ByInt is set.
    void Sort(int Direction, bool ByInt);
    // By the absolute value of Value.
    void SortByAbsValue(int Direction);
};

// Values tagged with an index, in single precision.
class TOrvuSingleAndIntList : public detail::OwnedItems<TSingleAndInt> {
public:
    TOrvuSingleAndIntList() = default;
    int Add(float Value, std::int32_t Int);
};

// Triples of values.
class TOrvuTripleSingleList : public detail::OwnedItems<TTripleSingle> {
public:
    TOrvuTripleSingleList() = default;
    void Add(float A, float B, float C, std::int16_t Tag);
};

// X/Y pairs (time and value, forecast and price) and lists of intervals [From, To]. A pair is
// defined when neither X nor Y is the empty value 1e10.
class TOrvuDoubleAndDoubleList : public detail::OwnedItems<TDoubleAndDouble> {
public:
    TOrvuDoubleAndDoubleList() = default;
    virtual ~TOrvuDoubleAndDoubleList() = default;
    TOrvuDoubleAndDoubleList(const TOrvuDoubleAndDoubleList&) = default;
    TOrvuDoubleAndDoubleList& operator=(const TOrvuDoubleAndDoubleList&) = default;
    TOrvuDoubleAndDoubleList(TOrvuDoubleAndDoubleList&&) noexcept = default;
    TOrvuDoubleAndDoubleList& operator=(TOrvuDoubleAndDoubleList&&) noexcept = default;
    static TOrvuDoubleAndDoubleList CreateCopy(const TOrvuDoubleAndDoubleList& Source) { return Source; }

    int Add(double X, double Y, std::int32_t Tag);
    // Frees and removes pair Index; an invalid index throws std::out_of_range.
    void Delete(int Index);
    void SortByX(int Direction);
    // Number of pairs whose X and Y both differ from 1e10.
    int CountDefined() const;
    // Merges [From, To] into the intervals (X = start, Y = end): the first interval that holds
    // From or To is widened (or left as it is when it holds both); otherwise the interval is
    // appended. Intervals that come to overlap are not joined.
    void AddInterval(double From, double To);
    // Index of the first pair with (X - V)(Y - V) <= 0; -1 when none.
    int FindInterval(double V) const;
};

} // namespace qv
