#pragma once
// Four classic oscillators named by a keyword text, computed over a plain list of bars (the price
// events and the network inputs use them):
//   "RSI:n"        the relative strength index over n bars (14 by default), as the indicator kind 8;
//   "KFAST:n"      the stochastic %K over n bars (5): (Close - L) 100 / (H - L) of the lowest Low and
//                  highest High of the n bars ending at the bar;
//   "DFAST:n:m"    %K averaged over m bars (3);
//   "DSLOW:n:m"    %K averaged over 3 bars, then over m (3).
// The words are compared in capitals; a number that does not read takes its default.
#include <string_view>
#include <vector>

namespace qv {

class TOrvuDoubleList;
class TSingle_Time_Set;

// Values := one value per bar of Bars (in time order; the first has no predecessor), empty where
// none can be computed; false, with every value empty, for another first word.
bool CalcKeywordIndicator(const std::vector<const TSingle_Time_Set*>& Bars, std::string_view Text,
                          TOrvuDoubleList& Values);

} // namespace qv
