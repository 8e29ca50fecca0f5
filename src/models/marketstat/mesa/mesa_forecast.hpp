#pragma once
// "Mesa Wavelet": an autoregressive linear-prediction model of order N fitted exactly to the latest
// values of a series up to the LBC bar and continued for N bars, and the time axis the forecast is
// placed on (the history's bar moments, then the future steps up to the end of the astro range).
#include <vector>

namespace qv {

class TTempArray;
class TTime_Set;

inline constexpr int MesaMinOrder = 5;
inline constexpr int MesaMaxOrder = 100;
inline constexpr int MesaDefaultOrder = 15;

// The N forecast values for the N bars after LbcBar; empty when fewer than 2 N non-empty values of X
// lie at or before LbcBar (X[1..], empty values 1e10 skipped), when LbcBar is below 1 or when the
// fitted system is singular.
std::vector<double> MesaForecast(const TTempArray& X, int LbcBar, int Order);

// The moments of the history's bars (entry 0 = bar 1), then from the last bar on a step of the bar
// period after another while not later than TEnd (a step at TEnd included); with TradeDaysOnly
// non-trading steps are left out.
std::vector<double> MesaTimeAxis(const TTime_Set& History, double TEnd, bool TradeDaysOnly);

} // namespace qv
