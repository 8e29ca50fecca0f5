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
// The value at bar J of a zigzag mode curve on the swing from turning point A (marker Q) to turning
// point B (marker P): mode 1 the straight line from Q at A to P at B (in bars with Basis 0, else in
// bar moments) as sign(y) |y|^Curvature, mode 2 1 on a rising swing (P > Q) and -1 on a falling one,
// mode 3 the sign of that line (+1 above 0, else -1), mode 4 the line from 0 at A to 1 at B. Empty
// for another mode, for J or A outside the history and for a result that is not a number.
double ZigzagModeValue(const TTime_Set& History, int A, int B, int Mode, double Curvature, int J, double P,
                       double Q, int Basis);

int CalcIndicator(TTime_Set& Series, const TIndicatorDescriptor& Descriptor, TTempArray* Target = nullptr);

} // namespace qv
