#pragma once
// The indicator engine: one indicator descriptor turned into a curve with one value per bar of a
// price history, either into a free indicator slot of the series (7..15), where the main chart draws
// it, or into an array the caller owns. The main window, the worksheet, the models, the network
// inputs and the statistics windows all compute their indicators here.
//
// All arithmetic is in doubles; 1e10 marks a bar without a value, and a bar is empty when one of its
// inputs is, unless a kind says otherwise. Each call allocates only the work arrays its kind uses
// (one double a bar each) and frees them on return; no kind costs more than the bars times its
// window.
#include "core/stockindex/indicator_descriptor.hpp"

#include <array>

namespace qv {

class TTempArray;
class TTime_Set;

// The long names of kinds 1..12 that name a computed slot (entry 0 is not used). The menus list the
// kinds by StockIndexKindNames (core/stockindex).
extern const std::array<const char*, 13> IndicatorKindLongNames;

// Without Target: the slot of the indicator, -1 when none is free. Kind 0 with a value kind up to 7
// reads that value slot directly and gives its number. Another descriptor equal to one a named slot
// already holds gives that slot; otherwise the first slot 7..15 without a name takes the descriptor,
// the values, the kind's name and scale, and is shown.
// With Target: the values go into Target (Count the bar count) and the result is 1; of the series
// only the value ranges change.
// Kind -1 gives -1 at once. Settings no value can come from (a kind outside 0..12, a volatility
// coefficient that gives no window of at least one bar, a zigzag basis other than 0 and 1 for the
// derived zigzag curves, a value kind outside 0..110) give empty values into Target, and without one
// take no slot (-1).
int CalcIndicator(TTime_Set& Series, const TIndicatorDescriptor& Descriptor, TTempArray* Target = nullptr);

// The detrended zigzag's curve at bar J (1-based) between turning points P and K with the values
// ValueAtP and ValueAtK there, X the straight line between them (by bar index or by bar time, as
// DETRENDED_ZIGZAG_BASIS says): shape 1 sign(X) |X|^Exponent, 2 +1 when ValueAtK is above ValueAtP
// and -1 otherwise, 3 sign(X) (-1 for X <= 0), 4 the share of the way from P to K; empty when J is
// beyond the history, P is negative, a bar time is empty or the result is no number.
double TurningPointWave(const TTime_Set& Series, std::int32_t Shape, double Exponent, int P, int K, int J,
                        double ValueAtP, double ValueAtK);

} // namespace qv
