/*
 * Turns the list's values into quantile bounds and classes later values against them. Both Build
 * methods thin a long list to a sample, sort it and pick bounds through QuantileIndex. The central
 * variant does this separately for positive and negative values and stores one row per level, with
 * 0 in the middle cell. Locate reads those rows, so Build has to run for a level before its
 * answers mean anything.
 */
#include "core/lists/distributed_list.hpp"

#include "core/base/delphi_math.hpp"
#include "core/base/empty_value.hpp"
#include "core/geometry/interpolation.hpp"
#include "core/lists/stable_sort.hpp"

#include <algorithm>
#include <cmath>

namespace qv {

namespace {

// Index of boundary j of n over a sorted sample of c values: j mapped from [0, n] onto [0, c - 1]
// and rounded, halves to even.
std::size_t QuantileIndex(int j, std::size_t c, int n)
{
    // The sample must not be empty, because c - 1 would wrap around. With c = 10 and n = 4,
    // boundary 1 gives 2.25 and index 2, while boundary 2 gives 4.5 and also rounds down, to 4.
    const double x = static_cast<double>(j) * static_cast<double>(c - 1) / static_cast<double>(n);
    return static_cast<std::size_t>(std::clamp<std::int64_t>(Round(x), 0, static_cast<std::int64_t>(c) - 1));
}

// Items i with i mod Step = 0 (all when Step is 1) that pass Keep.
template <class Get, class Keep> std::vector<double> Sample(int count, int step, Get get, Keep keep)
{
    std::vector<double> out;
    for (int i = 0; i < count; i += step) {
        const double v = get(i);
        // NaN differs from EmptyValue and passes the first test, so Keep has to reject it: one
        // caller tests isnan, the others use v > 0 or v < 0, which are false for NaN.
        if (v != EmptyValue && keep(v)) out.push_back(v);
    }
    return out;
}

} // namespace

double LinearBinInterpolate(double Low, double High, double X, double A, double B)
{
    // LinearInterp takes the target values before the bounds, so the arguments change order here.
    return static_cast<double>(LinearInterp(A, B, Low, High, X));
}

void TOrvuDoubleDistributedList::ClearBins()
{
    BinCount = 0;
    Bounds.clear();
}

void TOrvuDoubleDistributedList::Build(int N)
{
    const int count = Count();
    const int step = count > 5000 ? count / 1000 : 1;
    std::vector<double> sample = Sample(
        count, step, [&](int i) { return items_[i]; }, [](double v) { return !std::isnan(v); });
    if (sample.empty()) {
        ClearBins();
        return;
    }
    // The limit comes from the full Count, empty items included, not from the sample: 12 items
    // with N = 10 give 2 bins, and 3 items still give 1.
    BinCount = std::max(1, std::min(count / 5, N));
    StableSortDoubles(sample, true);
    Bounds.assign(static_cast<std::size_t>(BinCount) + 1, 0.0);
    Bounds[0] = sample.front();
    Bounds[BinCount] = sample.back();
    for (int j = 1; j < BinCount; ++j)
        Bounds[j] = sample[QuantileIndex(j, sample.size(), BinCount)];
}

void TOrvuDoubleDistributedListCentral::Build(const TByteSet& Levels)
{
    const int count = Count();
    auto get = [&](int i) { return GetItem(i); };
    const std::vector<double> positives = [&] {
        auto s = Sample(count, count > 2500 ? count / 1500 : 1, get, [](double v) { return v > 0; });
        StableSortDoubles(s, true);
        return s;
    }();
    const std::vector<double> negatives = [&] {
        auto s = Sample(count, count > 5000 ? count / 1000 : 1, get, [](double v) { return v < 0; });
        StableSortDoubles(s, false); // nearest to 0 first
        return s;
    }();

    for (int k = MinLevel; k <= MaxLevel; ++k) {
        if (!Levels.test(static_cast<std::size_t>(k))) continue;
        // A level is at most 20, so 21 - n and 21 + n stay inside the 43 cells of a row.
        const int n = std::max(1, std::min(count / 5, k));
        cellCounts_[k] = n;
        auto& row = rows_[k];
        row[21] = 0;
        if (!positives.empty()) {
            row[21 + n] = positives.back();
            for (int j = 1; j < n; ++j)
                row[21 + j] = positives[QuantileIndex(j, positives.size(), n)];
        }
        if (!negatives.empty()) {
            // The negatives are sorted downwards, so the last one is the lowest value and becomes
            // the outermost bound.
            row[21 - n] = negatives.back();
            for (int j = 1; j < n; ++j)
                row[21 - j] = negatives[QuantileIndex(j, negatives.size(), n)];
        }
    }
}

double TOrvuDoubleDistributedListCentral::Cell(int Level, int Index) const
{
    if (Level < MinLevel || Level > MaxLevel || Index < -21 || Index > 21) return 0;
    return rows_[Level][Index + 21];
}

int TOrvuDoubleDistributedListCentral::CellCount(int Level) const
{
    if (Level < MinLevel || Level > MaxLevel) return 0;
    return cellCounts_[Level];
}

void TOrvuDoubleDistributedListCentral::Locate(int Level, int& Bin, double X, double& Fraction,
                                               const TBinInterpolate& Interpolate, double A, double B) const
{
    Bin = 0;
    Fraction = 0;
    if (X == 0 || Level < MinLevel || Level > MaxLevel) return;
    const int n = cellCounts_[Level];
    const auto R = [&](int c) { return rows_[Level][c + 21]; };
    if (X > 0) {
        if (X > R(n)) {
            Bin = n;
            Fraction = 1;
            return;
        }
        // The product is zero or negative when X lies between two neighbouring bounds or on one of
        // them. The first match wins, so a value on a shared bound goes to the bin nearer 0: with
        // bounds 0, 1, 3, X = 1 gives Bin 1 and X = 2 gives Bin 2.
        for (int j = 0; j < n; ++j)
            if ((X - R(j)) * (X - R(j + 1)) <= 0) {
                Bin = j + 1;
                Fraction = Interpolate ? Interpolate(R(j), R(j + 1), X, A, B) : 0;
                return;
            }
    } else {
        if (X < R(-n)) {
            Bin = -n;
            Fraction = 1;
            return;
        }
        for (int j = 0; j < n; ++j)
            if ((X - R(-j)) * (X - R(-(j + 1))) <= 0) {
                Bin = -(j + 1);
                Fraction = Interpolate ? Interpolate(R(-j), R(-(j + 1)), X, A, B) : 0;
                return;
            }
    }
}

} // namespace qv
