#pragma once
// Distributed lists: a sample of values turned into equal-count bins (quantiles), so that a later
// value can be classed by where it falls in the sample's distribution.
//   TOrvuDoubleDistributedList         one set of bin bounds over all values;
//   TOrvuDoubleDistributedListCentral  bounds centred on 0 for levels of detail 2..20: positive values
//                                      binned upwards from 0, negative ones downwards.
#include "core/lists/byte_set.hpp"
#include "core/lists/double_list.hpp"
#include "core/lists/single_list.hpp"

#include <array>
#include <functional>
#include <vector>

namespace qv {

class TOrvuDoubleDistributedList : public TOrvuDoubleList
{
public:
    TOrvuDoubleDistributedList() { ClearBins(); }

    void ClearBins();
    // BinCount = min(Count div 5, N), at least 1; Bounds = minimum, inner quantiles, maximum of the
    // non-empty items (every s-th item when Count > 5000, s = Count div 1000). A list without a
    // non-empty item gets no bins (BinCount 0, Bounds empty).
    void Build(int N);

    int BinCount = 0;
    std::vector<double> Bounds; // BinCount + 1 values, ascending
};

// The interpolation of a value between two bounds: (Low, High, X, A, B) -> fraction.
using TBinInterpolate = std::function<double(double Low, double High, double X, double A, double B)>;

// The straight-line interpolation: A at Low to B at High (A when Low = High).
double LinearBinInterpolate(double Low, double High, double X, double A, double B);

class TOrvuDoubleDistributedListCentral : public TOrvuSingleList
{
public:
    static constexpr int MinLevel = 2;
    static constexpr int MaxLevel = 20;

    TOrvuDoubleDistributedListCentral() = default;

    // Fills the rows of every level k in Levels with 2 <= k <= 20; other members are ignored.
    void Build(const TByteSet& Levels);
    // Classes X in the rows of Level: Bin 1..n above 0, -1..-n below, 0 for X = 0; Fraction from
    // Interpolate between the bin's bounds, 1 beyond the outermost bound. A Level outside 2..20 gives
    // Bin 0 and Fraction 0.
    void Locate(int Level, int& Bin, double X, double& Fraction, const TBinInterpolate& Interpolate, double A,
                double B) const;

    // Row cell -21..21 of a level (0 outside 2..20); the level's cell count n.
    double Cell(int Level, int Index) const;
    int CellCount(int Level) const;

    // MinValue and MaxValue := the smallest and the largest non-empty value (+1e300 and -1e300 for a
    // list without one).
    void CalcRange() { MinMax(MinValue, MaxValue); }
    double MinValue = 0;
    double MaxValue = 0;

private:
    std::array<std::array<double, 43>, MaxLevel + 1> rows_{}; // cell c at [c + 21]
    std::array<int, MaxLevel + 1> cellCounts_{};
};

} // namespace qv
