#pragma once
// A selection on the 'Efficiency Test' curve: the offset a mouse point hits, the trades of an offset
// range From..To (one per occurrence, bought at From and sold at To), the one-bar moves at a single
// offset, and the statistics of a selection: rises and falls against the chance of a move of the same
// length inside the testing interval, with the chi-square verdict. The window keeps the results.
#include "core/settings/involved_price_rules.hpp"
#include "eventcalc/efficiency/efficiency_records.hpp"
#include "eventcalc/efficiency/move_table.hpp"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

class TFindDynamic;
class TTime_Set;

// The Close's kind of BarRangeOfPeriod (0 Close, 1 Open, 2 High, 3 Low).
inline constexpr int EfficiencyRangeKind = 0;

struct OffsetPixel
{
    int X = 0;
    int Y = 0;
};

// The first offset -N..N (Pixels[j + N]) whose point lies within Tolerance pixels of (X, Y) both
// ways (5 in the 'Efficiency Test' and the formula's test, 6 in the event's); NoOffset when none does.
int HitTestOffset(std::span<const OffsetPixel> Pixels, int N, int X, int Y, int Tolerance = 5);

// The hover text of an offset: "Culmination", "<h> after culminataion", "<|h|> before culminataion".
std::string OffsetHintText(int Offset);

// The trade template (three "%w.df" slots, the rest kept) filled with Entry, Exit and Exit - Entry.
std::string TradeLineText(std::string_view Template, double Entry, double Exit);

// The window's 'Details' lines and the trades behind them, one to one.
struct TradeListing
{
    std::vector<TInfo> Trades;
    std::vector<std::string> Lines;
};

// Where the trades may lie: the testing interval and the offset mode.
struct SelectionScope
{
    OffsetMode Mode = OffsetMode::Time;
    double TestFrom = 0;
    double TestTo = 0;
    // 'Time' mode's price kind of BarRangeOfPeriod (-1: the program's price kinds and bar rules),
    // the smallest move in per cent of the entry, and whether an entry priced 0 gives no trade.
    int PriceKind = 0;
    double MinPercent = 0;
    bool SkipZeroEntry = false;
    // The trader options' price rules of BarRangeOfPeriod, taken as the selection starts.
    InvolvedPriceRules Rules;
};

// One trade per occurrence (1e10: none) from offset From to offset To (From < To): in 'Time' mode
// the moments T + From P and T + To P priced by BarRangeOfPeriod at the Close (the entry stepping
// back to a different price), in 'Price Bars' mode the Closes of the bars From and To bars after the
// occurrence's nearest bar; occurrences outside the history or the testing interval give none.
TradeListing SelectionTrades(const TFindDynamic& Series, std::span<const double> Occurrences, int From,
                             int To, const SelectionScope& Scope, std::string_view Template);

// The one-bar move at offset H of every occurrence: the Close of the bar at (or H bars after) the
// occurrence against the next bar's; the line is "*****" where the two are equal.
TradeListing OffsetMoves(const TFindDynamic& Series, std::span<const double> Occurrences, int H,
                         const SelectionScope& Scope, std::string_view Template);

struct SelectionStatistics
{
    int UpCount = 0;
    int DownCount = 0;
    int Cases = 0; // trades with both prices
    double PercentUp = 0;
    double PercentDown = 0;
    TChiSquareInfo ChiSquare;
    std::string Verdict; // ChiSquareInfoText style 0
};

// The rises and falls of Trades over From..To (either order) against RandomUpDownRates over the bars
// of the testing interval at lag |To - From|; the expectations are rounded half to even.
SelectionStatistics ComputeSelectionStatistics(const TTime_Set& Prices, const std::vector<TInfo>& Trades,
                                               int From, int To, double TestFrom, double TestTo);

// The events formula's test over its flagged grid bars b (1..the program's bar count), From < To:
// a trade per bar whose bars b + From and b + To lie in 1..count, entered at the moment of bar
// b + From; in 'Time' mode ("Absolute Time") priced by BarRangeOfPeriod at the Close between the
// moments of those bars, both strictly inside the testing interval; in 'Price Bars' mode ("Trade
// Days") at the Closes From and To bars after the bar of b's moment, without the testing interval.
TradeListing FlaggedBarTrades(const TFindDynamic& Series, const std::vector<int>& Bars, int From, int To,
                              const SelectionScope& Scope, std::string_view Template);

// The formula's rises and falls over its flagged bars, apart from the trades: t + From P and t + To P
// (t the bar's moment) inside the history and the testing interval, then the prices as the trades take
// them with both moments strictly inside the testing interval in either mode; then the chance rates
// and the verdict as ComputeSelectionStatistics gives them.
SelectionStatistics FlaggedBarStatistics(const TFindDynamic& Series, const std::vector<int>& Bars, int From,
                                         int To, const SelectionScope& Scope);

// The counts and chance figures put together into the verdict.
void FillSelectionVerdict(SelectionStatistics& S, int From, int To);

} // namespace qv
