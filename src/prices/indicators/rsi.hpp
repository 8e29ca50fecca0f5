#pragma once
// The relative strength index shared by the indicator kind 8 and the "RSI" keyword.
#include <vector>

namespace qv {

// Out[i] for i = 1..n of Closes[1..n] (entry 0 unused; 1e10 empty): over the differences
// Closes[j] - Closes[j - 1] of the bars j = i - N + 1 .. i, j >= 2, whose two Closes are present,
// with U the sum of the rises and D that of the falls: 100 - 100 / (U / D + 1) when more than N div 2
// differences count and D is not 0; otherwise empty, and empty where the Close is. Running sums
// keep the cost one pass whatever N is.
void RsiOfCloses(const std::vector<double>& Closes, int N, std::vector<double>& Out);

} // namespace qv
