/*
 * Narrows each number to a Real48 on the way in and widens it on the way out, so reads and
 * comparisons see the rounded value. Add goes through Insert, and single-item access checks its
 * index before touching items_. The range methods clamp or scan instead and skip empty values.
 */
#include "core/lists/single_list.hpp"

#include "core/base/delphi_math.hpp"
#include "core/base/empty_value.hpp"
#include "core/lists/list_index.hpp"
#include "core/statistics/trimmed_range.hpp"

#include <algorithm>

namespace qv {

TOrvuSingleList TOrvuSingleList::CreateCopy(const TOrvuSingleList& Source)
{
    TOrvuSingleList copy;
    for (int i = 0; i < Source.Count(); ++i)
        copy.Add(Source.GetItem(i));
    return copy;
}

void TOrvuSingleList::Add(double Value)
{
    Insert(Count(), Value);
}

void TOrvuSingleList::Clear()
{
    items_.clear();
}

void TOrvuSingleList::Delete(int Index)
{
    CheckListIndex(Index, Count());
    items_.erase(items_.begin() + Index);
}

void TOrvuSingleList::Insert(int Index, double Value)
{
    // The limit is one above Count(), so Index equal to Count() appends.
    CheckListIndex(Index, Count() + 1LL);
    items_.insert(items_.begin() + Index, DoubleToReal48(Value));
}

double TOrvuSingleList::GetItem(int Index) const
{
    CheckListIndex(Index, Count());
    return Real48ToDouble(items_[Index]);
}

void TOrvuSingleList::SetItem(int Index, double Value)
{
    CheckListIndex(Index, Count());
    items_[Index] = DoubleToReal48(Value);
}

void TOrvuSingleList::Fill(double Value)
{
    // Converted once before the loop, so a value that fails to convert leaves every item as it
    // was.
    const Real48 r = DoubleToReal48(Value);
    for (auto& v : items_)
        v = r;
}

void TOrvuSingleList::MinMax(double& Min, double& Max) const
{
    MinMaxRange(Min, Max, 0, Count() - 1, EmptyValue);
}

void TOrvuSingleList::MinMaxRange(double& Min, double& Max, int From, int To, double Empty) const
{
    // With no value to compare these starts remain, and Min greater than Max marks an empty
    // result.
    Min = 1e300;
    Max = -1e300;
    From = std::max(From, 0);
    To = std::min(To, Count() - 1);
    for (int i = From; i <= To; ++i) {
        const double v = Real48ToDouble(items_[i]);
        // Empty is compared with the widened value, so one that 6 bytes cannot hold exactly, such
        // as 0.1, never matches.
        if (v == Empty) continue;
        if (v < Min) Min = v;
        if (v > Max) Max = v;
    }
}

void TOrvuSingleList::TrimmedRange(std::uint8_t Percent, int MaxRemoved, double& Min, double& Max) const
{
    std::vector<double> sample;
    sample.reserve(items_.size());
    for (const auto& r : items_) {
        const double v = Real48ToDouble(r);
        if (v != EmptyValue) sample.push_back(v);
    }
    // Count() includes the empty values: 90 percent of 200 items gives a target of 20.
    const std::int64_t target = Round((100.0 - Percent) * Count() / 100.0);
    TrimmedExtremes(sample, target, MaxRemoved, Min, Max);
}

} // namespace qv
