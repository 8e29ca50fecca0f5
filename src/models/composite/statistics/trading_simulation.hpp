#pragma once
// Trading the turns of a term curve: buys at the curve's lows and sells at its highs over a range of
// bars, found by a zigzag with a swing threshold in percent of the curve's range, optionally thinned
// by a minimum price spread, and traded on the closes of the price history.
#include "astro/darray/d_array.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace qv {

class TFindDynamic;

struct TradingSettings
{
    int FirstBar = 1, LastBar = 0; // the trade range, both included
    double SwingPercent = 30;      // "Swing", 2..90
    double MinSpreadPercent = 0;   // "Min Spread", 0 = no filter
    bool Enabled = true;           // "Buy/Sell": unticked, only the summary is cleared
    // The first version's marks: every strict turn of the curve against its nearest non-empty
    // neighbours (a peak sells, a trough buys) instead of the zigzag of SwingPercent.
    bool LocalTurns = false;
};

struct TradingResult
{
    TDArray Signals{1, 0}; // per bar of the range: -1 buy, +1 sell, 0 none
    double Profit = 0, BuyHold = 100, Annual = 0, AvgLength = 0;
    std::int32_t Count = 0, Gains = 0, Losses = 0;
    std::vector<std::string> List; // one line per trade
    std::string Summary;           // with the colour codes 0, 1, 2 of TextOutWithCodes
    bool ProfitPicture = false, LossPicture = false;
};

// Character 2 (red) + "%f" of V + character 0 when V > 0, else character 1 (blue) + the same.
std::string SignedValueText(double V);
// The first bar after J up to the range's last bar with a curve value and the signal M; J when none.
int FindNextMark(const TDArray& Signals, const TDArray& Curve, int LastBar, int J, int M);
// The alternation walk over First..Last of a curve of N bars: between two consecutive buys the first
// sell after the first moves to the strictly highest curve value before the second, then between
// two consecutive sells the first buy to the strictly lowest.
void MoveSignalsToExtremes(TDArray& Signals, const TDArray& Curve, int First, int Last, int N);
// The marks of the curve over the range before trading: the zigzag, the ends, the spread filter and
// the moves of the sells to the highs and of the buys to the lows.
TDArray MakeTradeSignals(const TFindDynamic& Series, const TDArray& Curve, const TradingSettings& Settings);
// The whole run: the marks, the simulated trades and the summary line.
void RunTradingSimulation(const TFindDynamic& Series, const TDArray& Curve, const TradingSettings& Settings,
                          TradingResult& Result);

} // namespace qv
