/*
 * Simulates a forecaster of fixed accuracy: each run walks the bars in steps of the horizon, draws
 * whether the forecast is right, and books a long or short trade on the move that followed.
 * Capital and profit start afresh in each run while the random generator runs on, so the runs
 * differ only by their draws. The totals of the runs are then averaged into the text lines.
 */
#include "models/marketstat/calculator/trading_calculator.hpp"

#include "core/random/random.hpp"
#include "core/text/number_text.hpp"
#include "prices/series/single_time_set.hpp"
#include "prices/series/time_set.hpp"

#include <cmath>

namespace qv {

namespace {

// The percentage of the initial capital; 0 for a capital of 0.
double PercentOf(double Value, double Capital)
{
    return Capital != 0 ? Value * 100.0 / Capital : 0.0;
}

std::string ResultLine(const char* Head, const TOrvuDoubleList& Values, double Capital)
{
    // Mean and spread are both taken against the initial capital: a mean of 11000 on 10000 reads
    // as 110 percent.
    const double mean = Values.Mean();
    return std::string(Head) + FloatToShortText(mean) + "=" + FloatToShortText(PercentOf(mean, Capital)) +
           "% (Var=" + FloatToShortText(PercentOf(Values.StdDev(0), Capital)) + "%)";
}

} // namespace

void CalculateTrading(const TTime_Set& History, const TEconomic_Info& Info, int Probability, int Horizon,
                      TTradingCalculation& Result, std::optional<std::uint32_t> Seed)
{
    // Seeding happens once, before the first run, so a given seed repeats the whole calculation.
    if (Seed)
        SetRandSeed(*Seed);
    else
        Randomize();
    Result.Capitals.Clear();
    Result.Profits.Clear();
    Result.Trades = 0;
    const int h = Horizon < 1 ? 1 : Horizon;
    const double p = Probability / 100.0;
    const int count = History.Count();
    for (int run = 0; run < CalculatorRuns; ++run) {
        double capital = Info.Capital, sum = 0;
        int trades = 0;
        // With 10 bars and a horizon of 3 the trades run from bar 1 to 4 and from 4 to 7.
        for (int i = 1; i + h < count; i += h) {
            const double entry = h == 1 ? History.Bar(i)->Open() : History.Bar(i)->Close();
            const double exit = h == 1 ? History.Bar(i)->Close() : History.Bar(i + h)->Close();
            // A flat move has no right side, so it is skipped before a random number is drawn.
            if (entry == exit) continue;
            const bool right = Random() <= p;
            const bool rose = exit > entry;
            // Long follows from a right forecast of a rise or a wrong one of a fall; the other two
            // cases go short.
            const bool booked = right == rose ? LongTradeProfit(Info, capital, sum, entry, exit)
                                              : ShortTradeProfit(Info, capital, sum, entry, exit);
            if (booked) ++trades;
        }
        Result.Capitals.Add(capital);
        Result.Profits.Add(sum);
        Result.Trades = trades;
    }
    Result.Years = count >= 1
                       ? (History.Bar(count)->Time - History.Bar(1)->Time) / (365.24219879 * 2.737850787e-05)
                       : 0.0;
    const double perYear = Result.Years > 0 ? std::round(Result.Trades / Result.Years) : 0.0;
    Result.Lines = {
        "Initial capital=$" + FloatToShortText(Info.Capital),
        ResultLine("Capital=$", Result.Capitals, Info.Capital),
        ResultLine("Profit=$", Result.Profits, Info.Capital),
        "Total trades=" + std::to_string(Result.Trades) + "  (" +
            std::to_string(static_cast<long long>(perYear)) + " trades per year)",
    };
}

} // namespace qv
