#pragma once
// The evaluation of the 'Events Information' trades: every occurrence bought BuyOffset bars after
// it and sold SellOffset bars after it (Long) or the other way round (Short), inside the trade
// period; the wins, losses, largest trades and the equity of reinvesting $1 in each trade in turn,
// the buy-and-hold comparison and the texts the window shows of them.
#include "core/settings/involved_price_rules.hpp"
#include "eventcalc/efficiency/strategy_records.hpp"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace qv {

class TFindDynamic;

enum class TradeDirection : std::int8_t { Long = 0, Short = 1 };

struct TradeEvaluationInput
{
    TradeDirection Direction = TradeDirection::Long;
    int BuyOffset = 0; // swapped with SellOffset when above it
    int SellOffset = 0;
    double PeriodFrom = 0;
    double PeriodTo = 0;
    double HoldFrom = 0;
    double HoldTo = 0;
    // The trader options' price rules, taken as the evaluation starts.
    InvolvedPriceRules Rules;
};

struct TradeEvaluation
{
    int Wins = 0;
    int Losses = 0;
    double LargestWin = -1e20;
    double LargestLoss = 1e20;
    double BestRatio = -1e20;
    double WorstRatio = 1e20;
    double Equity = 1;
    double BuyAndHold = 0; // kept as it was when the first hold price is 0
};

// Steps every point's Status and prices (through BarRangeOfPeriod with the input's buy and sell
// price kinds) and counts the trades; BuyAndHold starts from Previous.
TradeEvaluation EvaluateTrades(const TFindDynamic& Series, std::vector<TPointInfo>& Points,
                               TradeEvaluationInput& Input, double PreviousBuyAndHold = 0);

// "10.00000$( 10.00%)"; empty without a winning trade.
std::string LargestWinText(const TradeEvaluation& E);
// "5.00000$(  5.00%)"; empty without a losing trade.
std::string LargestLossText(const TradeEvaluation& E);
// The 'Summary' memo: the profit of $1000, the average win and loss shares and buy and hold; no
// line without a trade.
std::vector<std::string> SummaryLines(const TradeEvaluation& E);

// The transaction lines of an evaluation: for each point outside the period the buy and sell
// dates "  ->expecting " the direction the counts favour, then "All transactions:", then the buy
// and sell dates of every point; only the heading when wins and losses are equal.
std::vector<std::string> TransactionLines(const TFindDynamic& Series, const std::vector<TPointInfo>& Points,
                                          const TradeEvaluationInput& Input, const TradeEvaluation& E);

// The winning and losing trades lists: each evaluated point's relative move in the occurrences'
// order or, with ByChange, largest first (equal ones keep their order); for Long the rises are the
// wins, for Short the falls.
struct TradeLists
{
    std::vector<TInfoBreak> UpBreaks;
    std::vector<TInfoBreak> DownBreaks;
    std::vector<std::string> Winning; // "10.00%up  <full date>"
    std::vector<std::string> Losing;
};
TradeLists BuildTradeLists(const TFindDynamic& Series, const std::vector<TPointInfo>& Points,
                           TradeDirection Direction, bool ByChange);

enum class OptimizeGoal : std::int8_t {
    Profit = 0, // the largest Equity
    Risk = 1    // the most wins
};

struct OptimizeResult
{
    // One record per pair (b, s), Lower <= b < s <= Upper, sorted by |Balance| from largest to
    // smallest, equal ones in search order (b, then s, rising). No transaction lines are kept: a
    // record's lines are those of its pair's evaluation, rebuilt when shown.
    std::vector<std::unique_ptr<TSimpleStrategyInfo>> Strategies;
    int BuyOffset = 0; // the best pair, the first in search order of equal scores; (0, 0) for none
    int SellOffset = 0;
    bool Broken = false;
};

// Every pair of offsets of Lower..Upper evaluated on copies of Points (they stay as they are), in
// parts through core/parallel; the result is that of one pass. Break, when given, is asked between
// buy offsets (from any thread) and stops the search there. Progress, when given, hears the buy
// offsets done of all (Upper - Lower) on the calling thread only, where a window may run its events.
// Parts: how many parts share the pairs (0: ParallelPartsAvailable()); the result is the same.
OptimizeResult OptimizeOffsets(const TFindDynamic& Series, const std::vector<TPointInfo>& Points,
                               const TradeEvaluationInput& Input, int Lower, int Upper, OptimizeGoal Goal,
                               const std::function<bool()>& Break = {},
                               const std::function<void(int Done, int Rows)>& Progress = {}, int Parts = 0);

} // namespace qv
