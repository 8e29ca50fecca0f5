#pragma once
// The weighted sum of the strategy curves ('Sum' window) and the bar view the window moves through.
#include "app/strategy/strategy_table.hpp"

#include <vector>

namespace qv {

// One row of the sum: an element (not owned), its weight and its tick.
struct TSumRow
{
    const TStrategyElement* Element = nullptr;
    double Weight = 0;
    bool Ticked = true;
};

// The number of elements of the three curve kinds in the table.
int SummableCurveCount(const TStrategyTable& Table);
// The rows of the sum: one per curve element, from slot 1000 down to 1, ticked, weight 1 / M.
std::vector<TSumRow> StrategySumRows(const TStrategyTable& Table);

// Sum over the astro bars 1..N: each row's value times its weight (0 when not ticked); a bar where any
// row (ticked or not) has no value has no sum. Sum is resized to 1..N.
void ComputeStrategySum(const std::vector<TSumRow>& Rows, int N, TDArray& Sum);

// A view of the astro bars First..Last.
struct TBarView
{
    int First = 1;
    int Last = 1;
};
enum class TBarViewStep { All, Widen, Narrow, Later, Earlier };
// The view after one of the tool-bar buttons over N bars (k = 6 % of the view, rounded; one-bar nudges
// while k is 0; the bounds clamped to 1..N; a new range only when it spans at least 5 bars).
TBarView StepBarView(TBarView View, TBarViewStep Step, int N);
// The view a drag from pixel X1 to X2 across Left..Right of the chart area gives; the same view when
// the two ends lie less than 2 bars apart.
TBarView DragBarView(TBarView View, int X1, int X2, int Left, int Right, int N);
// The moment of bar B: the first moment plus (B - 1) / (N - 1) of the span to the last one.
double BarViewMoment(double FirstT, double LastT, int B, int N);

} // namespace qv
