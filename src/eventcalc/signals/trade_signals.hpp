#pragma once
// Trade marks over the astro series object's bar grid, judged against its price history: the
// cleaning of a mark array and the simulated trading on it. A mark is -1 buy, +1 sell, 0 none, one
// per grid bar; the price of bar i is the Close of the history's bar nearest to the grid moment of i
// (1e10: none).
#include "astro/darray/d_array.hpp"
#include "eventcalc/series/find_dynamic.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace qv {

// The Close of the history's bar nearest to the moment of grid bar i; 1e10 when there is none.
double SignalBarPrice(const TFindDynamic& Self, int i);

// Cleans the marks in place: the first -1 that has a price (or lies after the history's last
// moment) opens, every -1 before it without a price and every mark before it is cleared; then marks
// must alternate sell, buy, sell ... and move the price at least Threshold percent from the last kept
// mark (always kept after the history's end); the others are cleared. Without an opening buy only
// the priceless -1 marks are cleared.
void ClipSignals(const TFindDynamic& Self, TDArray& Signals, double Threshold);

// Simulates trading on the marks (rounded; -1 buys, any other non-zero value sells), from 1000 in
// cash for an opening buy or one share for an opening sell. The figures are in percent (100 = no
// change): TotalReturn the final cash (or share count) against the start, PriceRatio the buy-and-
// hold ratio, AnnualReturn the return over a year of 365.25 days, ShareRatio the shares against the
// start; Trades counts every trade, the opening included; HoldDays the mean bars between the later
// trades in days. Lines, when given, gets one line per trade: "Buy " or "Sell ", the moment's date
// and time, two blanks, the price with two decimals and "$".
void SimulateSignalTrading(const TFindDynamic& Self, const TDArray& Signals, double& TotalReturn,
                           double& PriceRatio, double& AnnualReturn, double& ShareRatio, std::int32_t& Trades,
                           double& HoldDays, std::vector<std::string>* Lines, std::int32_t& Gains,
                           std::int32_t& Losses);

} // namespace qv
