#pragma once
// The first version's Composite Box engine: the composite model's Box (terms, weighted sum in list
// order, "Smooth" passes of method 3, the offset, the stock index) with the first version's rules:
// its list lines, its correlation readout and texts, its band trading evaluation, its terms files
// and its weight changes. The terms follow the first version's term rules.
#include "models/composite/box/composite_box.hpp"

#include <functional>
#include <string>
#include <vector>

namespace qv::composite1 {

// The report button shows when the first or the second argument is this word, in any letter case.
inline constexpr const char* ReportWord = "QOPLAX_WED";
bool ReportButtonVisible(const std::vector<std::string>& Arguments);

// Header + "  W " + "%10.5f" + "  ORB " + the orb in degrees and minutes.
std::string TermLine1(const composite::TCompTerm& Term);

// The angles an events export adds for a term: 0, orb, 2 orb .. below 360 for harmonic 1; the angle 0
// alone when the orb is not positive or not below 360; nothing for another harmonic.
std::vector<double> ExportAngles(const composite::TCompTerm& Term);

class TCompositeBox1
{
public:
    composite::TCompositeBox Box;

    // "A", "B", "A+B", "C", "B+C", "$" (the selected interval S); "C" at creation.
    int IntervalItem = 3;
    int SelFirst = 1, SelLast = 0; // S
    bool BuySellPoints = false;    // "Buy/Sell Points"
    double MinSpread = 2;          // "Min Spread", percent

    TDArray Signals{1, 0};
    double Profit = 0, BuyHold = 100, Annual = 0, AvgLength = 0;
    std::int32_t Trades = 0, Gains = 0, Losses = 0;
    std::vector<std::string> TradeList;
    std::string StatusText; // with the codes 2, 1, 0
    double Correlation = EmptyValue;
    int CorrelationPairs = 0;
    std::string CorrelationText;
    bool CorrelationPositive = false;

    int Bars() const { return Box.BarCount(); }
    // S from the LBC bar to N.
    void ResetSelection();
    // The term under the first version's rules appended; the offset 0; the sum recalculated.
    void AddTerm(std::unique_ptr<composite::TCompTerm> Term);
    // The sum, the trading evaluation, the correlation readout.
    // Decoded: the terms' values (TCompositeBox::TermValues) for the many sums of a search.
    void RecalcSum(int Parts = 0, const std::vector<std::vector<double>>* Decoded = nullptr);
    void EvaluateSignals();
    void CorrelationReadout(int Item);
    std::vector<std::string> TermLines() const;
    // Keeps the first Count terms.
    void KeepFirst(int Count);

    // --- weights ---
    // W = 0.1 + r / 10000, r a uniform whole number 0..9999 of the program generator.
    void RandomizeWeights();
    // W = the covariance of curve and index over 1 .. LBC (0 when there is none); the offset 0. The
    // sum is recalculated after the terms 0, 10, 20, ..; Progress hears round(100 (i + 1) / count)
    // after term i and answers false to stop there.
    using TrialProgress = std::function<bool(int)>;
    void WeightsFromCovariance(const TrialProgress& Progress = {});

    // Every W a uniform value between Low and High (the index's range over the shown bars) x 0.01 /
    // the number of terms; the offset 0.
    void RandomIndexRangeWeights(double Low, double High);

    // --- optimisations: three passes of as many random switches of a term as there are terms ---
    // Progress hears round(100 trials / (3 terms)) after each trial and answers false to cancel.
    // Correlation on the interval Item (1 "B", 2 "A+B", 0 "A", 5 "$"): a switch that lowers it is
    // undone; one that empties it is kept. False when the opening correlation is empty.
    bool OptimizeCorrelation(int Item, const TrialProgress& Progress = {}, int Parts = 0);
    // The profit of the trading evaluation on S, "Buy/Sell Points" on for the run. False when the
    // opening profit is 0.
    bool OptimizeProfit(const TrialProgress& Progress = {}, int Parts = 0);

    // The menu items enabled by the data: (B), (A+B), (A), (S), the profit, the weights, "Randomize".
    struct MenuState
    {
        bool B = false, AB = false, A = false, S = false, Profit = false, Weights = false, Randomize = true;
    };
    MenuState OptimizeMenu() const;

    // (moment, sum) of every bar with a non-empty sum, for the time series export.
    std::vector<std::pair<double, double>> SumSeries() const;

    // --- files (".cmss") ---
    // P + "Options"/"Count", P + "Term" + i; built in memory and replaced atomically. False with
    // Error naming the file when it cannot be written (the old file stays).
    bool SaveToFile(const std::string& FileName, const std::string& Prefix, std::string& Error) const;
    // Replaces (or with Append adds to) the list; Progress hears round(100 i / Count) before term i.
    bool LoadFromFile(const std::string& FileName, const std::string& Prefix, bool Append, std::string& Error,
                      const std::function<void(int)>& Progress = {});

private:
    // The pairs of the last correlation read-out, kept for the next (a search reads out every trial).
    std::vector<double> readoutSum_, readoutIndex_;
};

} // namespace qv::composite1
