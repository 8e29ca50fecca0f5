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
#include "core/notify/work_monitor.hpp"

#include <bitset>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qv {

class TOrvuIntegerList;
class TOrvuDoubleList;
class TOrvuSingleList;

class TDoubleAndString
{
public:
    std::string Text;
    double Value = 0;
    std::int32_t Colour = 0; // band background
    std::int32_t TextColour = 0;
    std::int32_t Int1 = 0;
    std::int32_t Int2 = 0;
};

class TDoubleAndInt
{
public:
    double Value = 0;
    std::int32_t Int1 = 0;
    std::int32_t Int2 = 0;
};

class TSingleAndInt
{
public:
    float Value = 0;
    std::int32_t Int = 0;
};

class TTripleSingle
{
public:
    double A = 0, B = 0, C = 0; // stored from singles
    std::int16_t Tag = 0;
};

class TDoubleAndDouble
{
public:
    double X = 0;
    double Y = 0;
    std::int32_t Tag = 0; // a colour for point drawing, or a caller's mark
};

namespace detail {

// The owning item store shared by the pair lists: one heap item per entry, so items keep their
// address. GetItem with an index outside 0..Count-1 throws std::out_of_range.
template <class Item> class OwnedItems
{
public:
    OwnedItems() = default;
    OwnedItems(const OwnedItems& other) { CopyFrom(other); }
    OwnedItems& operator=(const OwnedItems& other)
    {
        if (this != &other) {
            std::vector<std::unique_ptr<Item>> copy;
            copy.reserve(other.items_.size());
            for (const auto& p : other.items_)
                copy.push_back(std::make_unique<Item>(*p));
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
        for (const auto& p : other.items_)
            items_.push_back(std::make_unique<Item>(*p));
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
class TOrvuDoubleAndStringList : public detail::OwnedItems<TDoubleAndString>
{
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
class TOrvuDoubleAndIntList : public detail::OwnedItems<TDoubleAndInt>
{
public:
    TOrvuDoubleAndIntList() = default;

    int Add(double Value, std::int32_t Int1, std::int32_t Int2);
    // Index of the first item whose Int1 equals Value; -1 when none.
    int IndexOfInt(std::int32_t Value) const;
    // Frees the items at the listed indices, all counted in the list as it was before the call.
    // Repeated indices and indices outside 0..Count-1 are ignored.
    void DeleteIndices(const TOrvuIntegerList& Indices);
    void DeleteIndices(const std::vector<std::int32_t>& Indices);
    // By Value, or by Int1 when ByInt is set.
    void Sort(int Direction, bool ByInt);
    // By the absolute value of Value.
    void SortByAbsValue(int Direction);
};

// Values tagged with an index, in single precision.
class TOrvuSingleAndIntList : public detail::OwnedItems<TSingleAndInt>
{
public:
    TOrvuSingleAndIntList() = default;
    int Add(float Value, std::int32_t Int);
};

// Triples of values.
class TOrvuTripleSingleList : public detail::OwnedItems<TTripleSingle>
{
public:
    TOrvuTripleSingleList() = default;
    void Add(float A, float B, float C, std::int16_t Tag);
};

// X/Y pairs (time and value, forecast and price) and lists of intervals [From, To]. A pair is
// defined when neither X nor Y is the empty value 1e10.
class TOrvuDoubleAndDoubleList : public detail::OwnedItems<TDoubleAndDouble>
{
public:
    TOrvuDoubleAndDoubleList() = default;
    virtual ~TOrvuDoubleAndDoubleList() = default;
    TOrvuDoubleAndDoubleList(const TOrvuDoubleAndDoubleList&) = default;
    TOrvuDoubleAndDoubleList& operator=(const TOrvuDoubleAndDoubleList&) = default;
    TOrvuDoubleAndDoubleList(TOrvuDoubleAndDoubleList&&) noexcept = default;
    TOrvuDoubleAndDoubleList& operator=(TOrvuDoubleAndDoubleList&&) noexcept = default;
    static TOrvuDoubleAndDoubleList CreateCopy(const TOrvuDoubleAndDoubleList& Source) { return Source; }

    // The list's own mark (the atlas keeps a zone table's number here); copied with the list.
    std::int32_t Tag = 0;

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

    // Statistics comparing the two series held as X/Y pairs, usually an actual series X and a
    // model or forecast Y (pair_list_stats.cpp). Unless said otherwise they work on the defined
    // pairs, in order; a result that cannot be computed is 1e10.

    // Kind 10: sign agreement of the first-to-last moves; 0: Pearson correlation; 1: covariance;
    // 4: mean distance of the min-max normalised series; 5: mean distance of the series divided by
    // their first values.
    double Correlation(int Kind) const;
    // Kind 0: Correlation(0); 1: relative squared error; 2: squared correlation; 7: mean absolute
    // percentage error; 10, 11, 12: side agreement of the first, last or mean value; 13: trend
    // agreement; 71: percentage error of the last defined pair (0 when that X is 0 or none).
    double FitMeasure(int Kind) const;
    // Percent of consecutive steps (all four values defined) in which X and Y move the same way.
    double DirectionAgreement() const;
    // The pairs read as (period, power), a distribution over periods: 100000 draws of the program's
    // generator, in proportion to the powers (negative and empty ones count as 0), are counted per
    // pair, and each pair's share of about N periods is spread evenly over its interval (from its
    // period to the next one; the last pair's from the one before to its own). The periods are
    // appended to Periods; nothing when there are fewer than two pairs, no power, or the periods
    // are not positive and increasing.
    void SamplePeriods(int N, TOrvuDoubleList& Periods) const;
    // The segment of X is the first pair of neighbours i, i + 1 (in list order) with
    // (X[i] - X)(X[i+1] - X) <= 0. A caller that knows the X values never decrease (XNonDecreasing)
    // may say so with XIncreasing: the same segment is then found by binary search.
    // Linear interpolation of Y at X in its segment (empty values not filtered; a segment of equal X
    // gives its first Y); 1e10 when no segment holds X.
    double InterpolateY(double X, bool XIncreasing = false) const;
    // The Y step of the segment that holds X; 1e10 when none.
    double SegmentDeltaY(double X, bool XIncreasing = false) const;
    // True when every X is at least the one before (a NaN X makes it false).
    bool XNonDecreasing() const;
    // Least squares Y = A X^2 + B X + C; false (outputs untouched) when the system is singular.
    bool FitParabola(double& A, double& B, double& C) const;
    // Least squares Y = Slope X + Intercept over the pairs whose Y is defined; false when the
    // X values do not determine a line.
    bool FitLine(double& Slope, double& Intercept) const;
    // Over all pairs, empty values included; an empty list gives +1e26 and -1e26.
    void MinMax(double& MinX, double& MaxX, double& MinY, double& MaxY) const;
    // The same over the defined pairs.
    void MinMaxDefined(double& MinX, double& MaxX, double& MinY, double& MaxY) const;
    // Smallest and largest of all X and Y together.
    void OverallRange(double& Min, double& Max) const;
    // Each pair (a bar) gets the mean of the nonzero correlations of all windows that cover it:
    // half-widths Base and Base div d for d in Divisors (those above 5), centred every Step bars
    // from From to To. Bars no window covers get 1e10.
    // Divisors: a set of byte values (members 1..200 are read).
    void RollingCorrelation(int From, int To, TOrvuDoubleList& Output, int Step,
                            const std::bitset<256>& Divisors, int Base) const;
    void RollingCorrelation(int From, int To, TOrvuSingleList& Output, int Step,
                            const std::bitset<256>& Divisors, int Base) const;
    // About N values spread evenly on a logarithmic scale over the intervals [X, Y] of the list,
    // each interval receiving its share of 100000 log-spaced probes.
    void SpreadLogPoints(TOrvuDoubleList& Output, int N) const;

private:
    int FindSegment(double X, bool XIncreasing) const;
    std::vector<double> RollingCorrelationValues(int From, int To, int Step, const std::bitset<256>& Divisors,
                                                 int Base) const;
};

} // namespace qv
