#pragma once
// Buy and sell signals at the turning points of a projection line (a model's curve, one value per
// moment of a time axis), optionally kept only where a price oscillator confirms them, a long-only
// trading of those signals against the price history and its statistics, and the texts of the
// trade report.
//
// The price oscillators are those of CalcKeywordIndicator ("DSLOW:n:3", "RSI:n").
#include "core/lists/double_list.hpp"
#include "core/lists/integer_list.hpp"
#include "models/neural/signals/bss_algorithm.hpp"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qv {

class TTime_Set;

// The capital of the first buy and the base of every money figure.
inline constexpr double InitialCapital = 100.0;

// A named projection line (an owned copy of the values; the name at most 255 characters).
class TBSS_Proj_Line
{
public:
    TBSS_Proj_Line(const TOrvuDoubleList& Values, const std::string& Name);
    TOrvuDoubleList Values;
    std::string Name;
};

// One buy (-1) or sell (+1) signal with the prices of its bar and the simulated capital after it.
class TTransaction
{
public:
    std::int32_t BarIndex = 0; // in the line, the time axis and (0-based) the price series
    std::int32_t Signal = 0;
    double LineValue = 0;
    double Close = 1e10, High = 1e10, Low = 1e10; // empty without a price bar
    const TTransaction* Previous = nullptr;
    double Capital = 0;
    double Shares = 0;

    // +1 win, -1 loss, 0 not judged: a buy wins below the sell before it, a sell above the buy
    // before it; equal closes are a loss.
    int Outcome() const;
    // A sell's capital minus its buy's, when both are priced; else empty.
    double Profit() const;
};

// The turn search: MinWing x 0.01 as the zigzag's threshold between From and To, then, unless
// ConfirmKind is 0, only the turns whose filter value is in the oversold (first, then alternately
// overbought) zone. Marks gets one item per line item: -1 buy, +1 sell, 0 none.
void GenerateBuySellSignals(const TBSSAlgorithm& Algorithm, const TOrvuDoubleList& Line,
                            const TOrvuDoubleList& FilterValues, int From, int To, TOrvuIntegerList& Marks);
// 0 for ConfirmKind 0 or an empty value; -1 at or below ConfirmMin, +1 at or above ConfirmMax.
int ConfirmSignalTest(const TBSSAlgorithm& Algorithm, double Value);
// The oscillator of a confirmation: "DSLOW:" period ":3" for kind 1, "RSI:" period for kind 2,
// empty for kind 0.
std::string ConfirmFormula(const TBSSAlgorithm& Algorithm);

// One line of a report pane, in its colour (0x00BBGGRR) and weight.
struct TReportLine
{
    std::string Text;
    std::int32_t Colour = 0;
    bool Bold = false;
};
using TReportPane = std::vector<TReportLine>;

// Report colours.
inline constexpr std::int32_t ReportRed = 0x0000FF;
inline constexpr std::int32_t ReportGreen = 0x008000;
inline constexpr std::int32_t ReportBlack = 0x000000;

class TBSS
{
public:
    // History supplies the bars (kept, not owned); the time axis (Julian centuries) is copied.
    TBSS(const TTime_Set& History, const TOrvuDoubleList& TimeAxis);
    TBSS(const TBSS&) = delete;
    TBSS& operator=(const TBSS&) = delete;

    // Frees every transaction.
    void Reset();
    // Fills FilterValues with the oscillator of ConfirmKind over every bar; indexes beyond the last
    // bar stay empty. Kind 0 leaves them as they are.
    void CalcFilterIndicator(const TBSSAlgorithm& Algorithm);
    // The transactions of the line's signals between From and To, simulated, and every statistic.
    void BuildTransactions(const TBSS_Proj_Line& Line, const TBSSAlgorithm& Algorithm, int From, int To);
    void SimulateLine(const TOrvuDoubleList& Values, const TBSSAlgorithm& Algorithm, int From, int To);

    // The report texts.
    std::string TransactionText(const TTransaction& Transaction) const;
    std::string SummaryText() const;
    // Each given pane emptied, then filled; a missing pane is skipped.
    void ReportText(TReportPane* Summary, TReportPane* History, TReportPane* Forecast) const;

    const TTime_Set& Owner() const { return history_; }
    TOrvuDoubleList TimeAxis;
    TOrvuDoubleList FilterValues;
    std::vector<std::unique_ptr<TTransaction>> Transactions;
    double AvLength = 1e10, MinLength = 1e10, MaxLength = 1e10; // days
    double PricedSpan = 1e10;
    std::int32_t LastPricedIndex = -1;
    double GrossProfit = 1e10, GrossLoss = 1e10;
    double AverageWin = 1e10, AverageLoss = 1e10;
    double LargestWin = 1e10, LargestLoss = 1e10;
    std::int32_t LargestWinBar = -1, LargestLossBar = -1;
    double TotalProfit = 1e10;
    double BuyHold = 1e10;
    double ProfitRatio = 1e10;
    double GrossRatio = 1e10;
    std::int32_t Winners = 0, Losers = 0;
    std::int32_t MaxConsecLosers = 0, MaxConsecWinners = 0;

private:
    void ResetStatistics();
    bool HasBar(int Index) const;
    double Days(int FromTransaction, int ToTransaction) const;
    std::string MomentText(int Index) const;

    const TTime_Set& history_;
};

// "$" after the first "-" of a formatted number, else in front of it with every blank removed:
// "-12.50" gives "-$12.50", " 7.50" gives "$7.50".
std::string MoneyText(const std::string& Text);
// "Buy" for -1, "Sell" for +1, else empty.
std::string SignalKindText(int Signal);

} // namespace qv
