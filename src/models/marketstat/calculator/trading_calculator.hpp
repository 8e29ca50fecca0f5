#pragma once
// The trading calculator: the price history replayed as back-to-back trades over a fixed horizon, a
// forecast right with a given probability deciding each trade's side, booked with the trade
// economics, 100 times over; the final capitals and total profits of the runs and the result lines.
#include "core/lists/double_list.hpp"
#include "prices/economics/economics.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qv {

class TTime_Set;

inline constexpr int CalculatorRuns = 100;

struct TTradingCalculation
{
    TOrvuDoubleList Capitals; // the final capital of each run
    TOrvuDoubleList Profits;  // the total profit of each run
    int Trades = 0;           // trades of the last run (every run trades the same bars)
    double Years = 0;         // span of the history
    std::vector<std::string>
        Lines; // "Initial capital=$...", "Capital=$...", "Profit=$...", "Total trades=..."
};

// Runs the calculation: Probability the hit rate in percent, Horizon the bars per trade. The program's
// generator is reseeded from the clock, or set to Seed when one is given.
void CalculateTrading(const TTime_Set& History, const TEconomic_Info& Info, int Probability, int Horizon,
                      TTradingCalculation& Result, std::optional<std::uint32_t> Seed = std::nullopt);

} // namespace qv
