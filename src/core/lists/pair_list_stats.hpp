#pragma once
// Statistics of X/Y pair lists (declared with TOrvuDoubleAndDoubleList in pair_lists.hpp) and the
// common value range of several double lists.
#include "core/lists/pair_lists.hpp"

#include <span>
#include <vector>

namespace qv {

class TOrvuDoubleList;

// The Pearson correlation of TOrvuDoubleAndDoubleList::Correlation(0) over two series of defined
// values of one length: population spreads; 1e10 for fewer than three pairs or a flat series.
double PearsonCorrelation(const std::vector<double>& X, const std::vector<double>& Y);
// One series prepared for many such correlations with other series of the same length: its
// deviations from its mean and its population spread. The correlation of two prepared series is the
// one above, bit for bit.
struct PearsonSeries
{
    std::vector<double> Deviations;
    double Spread = 0;
};
PearsonSeries PreparePearsonSeries(const std::vector<double>& X);
double PearsonCorrelation(const PearsonSeries& X, const PearsonSeries& Y);
// The correlation of a plain series with a prepared one, bit for bit the one of the prepared pair,
// without room for X's deviations (for many series scored against one prepared series).
double PearsonCorrelation(std::span<const double> X, const PearsonSeries& Y);

// TOrvuDoubleAndDoubleList::Correlation(Kind) of the pairs (X[i], Y[i]), all of them defined (no
// 1e10 among them), in order.
double DefinedSeriesCorrelation(int Kind, const std::vector<double>& X, const std::vector<double>& Y);
// TOrvuDoubleAndDoubleList::DirectionAgreement of the N pairs (X[i], Y[i]), empty values among them.
double SeriesDirectionAgreement(const double* X, const double* Y, int N);

// The range of the non-empty items of several lists over the indices From..To (clamped to each
// list; To = -1 selects the whole list). Starts from Min = 1e23 and Max = -1e23; only a list whose
// maximum is greater than its minimum widens the result. Null entries are skipped.
void GetDoubleListsRange(const std::vector<const TOrvuDoubleList*>& Lists, int From, int To, double& Min,
                         double& Max);
// The same for an array of lists.
void GetDoubleListsRangeOfArray(std::span<const TOrvuDoubleList> Lists, int From, int To, double& Min,
                                double& Max);

} // namespace qv
