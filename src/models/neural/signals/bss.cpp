/*
 * Turns a projection line into buys and sells, trades them on the closes of the price history and
 * words the result. When a confirmation is set, CalcFilterIndicator has to run before
 * BuildTransactions, because the signals are checked against FilterValues, which start out empty
 * and then confirm nothing. BuildTransactions replaces the transactions and the statistics
 * together, and the text methods only read what it left. Lines, time axis, marks and filter values
 * count from 0, while history_.Bar counts from 1. The value 1e10 stands for a missing price or
 * figure and is tested for before it enters a calculation.
 */
#include "models/neural/signals/bss.hpp"

#include "core/base/empty_value.hpp"
#include "core/text/number_text.hpp"
#include "core/time/date_texts.hpp"
#include "prices/indicators/keyword_indicator.hpp"
#include "prices/series/single_time_set.hpp"
#include "prices/series/time_set.hpp"

#include <algorithm>
#include <cmath>

namespace qv {

namespace {

// The same value the price and statistic fields start with; a figure that still holds it is left
// out of the texts.
constexpr double Empty = 1e10;
// The time axis is in Julian centuries of 36525 days, so a difference of 0.01 is 365.25 days.
constexpr double DaysPerCentury = 36525.0;

// Needed because formats with a fixed width, such as "%8.2f", pad short numbers with blanks.
std::string NoBlanks(std::string Text)
{
    Text.erase(std::remove(Text.begin(), Text.end(), ' '), Text.end());
    return Text;
}

std::string Fixed(const char* Format, double Value)
{
    return NoBlanks(FormatFloatText(Format, Value));
}

std::string Money(const char* Format, double Value)
{
    return MoneyText(FormatFloatText(Format, Value));
}

// Any other letter ends a run: "WWLWWW" gives 3 for W. The result is capped at 250.
int LongestRun(const std::string& Sequence, char Letter)
{
    int best = 0, run = 0;
    for (char c : Sequence) {
        run = c == Letter ? run + 1 : 0;
        best = std::max(best, run);
    }
    return std::min(best, 250);
}

} // namespace

TBSS_Proj_Line::TBSS_Proj_Line(const TOrvuDoubleList& Values, const std::string& Name)
    : Values(Values), Name(Name.substr(0, 255))
{
}

// The comparison is with the transaction just before, so buys are judged too. After a buy at 100,
// a sell at 110 wins; a following buy at 105 wins as well, since it is below 110, while one at 115
// loses.
int TTransaction::Outcome() const
{
    if (!Previous || Signal == 0 || IsEmptyValue(Close) || IsEmptyValue(Previous->Close)) return 0;
    if (Signal < 0) return Close < Previous->Close ? 1 : -1;
    return Close > Previous->Close ? 1 : -1;
}

// Capital is the amount after each transaction, and a buy leaves it unchanged, so the difference
// is the result of the whole trade: bought with 100, sold for 120, profit 20. The closes are
// checked because an unpriced transaction keeps a Capital of 0.
double TTransaction::Profit() const
{
    if (Signal != 1 || !Previous || IsEmptyValue(Close) || IsEmptyValue(Previous->Close)) return Empty;
    return Capital - Previous->Capital;
}

int ConfirmSignalTest(const TBSSAlgorithm& Algorithm, double Value)
{
    if (Algorithm.ConfirmKind == 0 || IsEmptyValue(Value)) return 0;
    // Both limits belong to their zones. With 40 and 60, the value 40 gives -1, 60 gives 1 and 50
    // gives 0, which never equals an expected signal.
    if (Value <= Algorithm.ConfirmMin) return -1;
    if (Value >= Algorithm.ConfirmMax) return 1;
    return 0;
}

std::string ConfirmFormula(const TBSSAlgorithm& Algorithm)
{
    if (Algorithm.ConfirmKind == 1) return "DSLOW:" + std::to_string(Algorithm.ConfirmPeriod) + ":3";
    if (Algorithm.ConfirmKind == 2) return "RSI:" + std::to_string(Algorithm.ConfirmPeriod);
    return {};
}

void GenerateBuySellSignals(const TBSSAlgorithm& Algorithm, const TOrvuDoubleList& Line,
                            const TOrvuDoubleList& FilterValues, int From, int To, TOrvuIntegerList& Marks)
{
    // The confirmation below rewrites these marks in place, so the turns must be found first.
    Line.ZigzagTurns(From, To, Marks, Algorithm.MinWing * 0.01);
    if (Algorithm.ConfirmKind == 0) return;
    // The line may run past the filter values; a turn there reads as empty and is dropped.
    const auto filter = [&](int i) { return i < FilterValues.Count() ? FilterValues.GetItem(i) : Empty; };
    // The first signal kept is a buy, and each one kept flips the expectation. With limits 40 and
    // 60, turns whose filter values are 35, 30, 65 and 38 become -1, 0, 1 and -1.
    int expected = -1;
    for (int i = 0; i < Marks.Count(); ++i) {
        const bool turn = Marks.GetItem(i) != 0;
        if (turn && ConfirmSignalTest(Algorithm, filter(i)) == expected) {
            Marks.SetItem(i, expected);
            expected = -expected;
        } else {
            Marks.SetItem(i, 0);
        }
    }
}

// The history is held by reference and must outlive this object. FilterValues gets one empty item
// per moment, so that CalcFilterIndicator has places to write to.
TBSS::TBSS(const TTime_Set& History, const TOrvuDoubleList& TimeAxis) : TimeAxis(TimeAxis), history_(History)
{
    for (int i = 0; i < TimeAxis.Count(); ++i)
        FilterValues.Add(Empty);
}

// Pointers to transactions taken earlier, Previous included, are invalid after this. The
// statistics stay until ResetStatistics.
void TBSS::Reset()
{
    Transactions.clear();
}

void TBSS::ResetStatistics()
{
    AvLength = MinLength = MaxLength = Empty;
    PricedSpan = Empty;
    LastPricedIndex = -1;
    GrossProfit = GrossLoss = AverageWin = AverageLoss = LargestWin = LargestLoss = Empty;
    LargestWinBar = LargestLossBar = -1;
    TotalProfit = BuyHold = ProfitRatio = GrossRatio = Empty;
    Winners = Losers = MaxConsecLosers = MaxConsecWinners = 0;
}

bool TBSS::HasBar(int Index) const
{
    return Index >= 0 && Index < history_.Count();
}

// Takes positions in Transactions, not bar indexes, and does not check them; the callers pass
// 0..count - 1.
double TBSS::Days(int FromTransaction, int ToTransaction) const
{
    const auto moment = [&](int k) {
        const int bar = Transactions[static_cast<std::size_t>(k)]->BarIndex;
        return bar < TimeAxis.Count() ? TimeAxis.GetItem(bar) : Empty;
    };
    return (moment(ToTransaction) - moment(FromTransaction)) * DaysPerCentury;
}

std::string TBSS::MomentText(int Index) const
{
    if (Index < 0 || Index >= TimeAxis.Count()) return {};
    return history_.DateTimeTextFull(0, true, false, false, false, TimeAxis.GetItem(Index));
}

void TBSS::CalcFilterIndicator(const TBSSAlgorithm& Algorithm)
{
    if (Algorithm.ConfirmKind == 0) return;
    // Clears the values of an earlier oscillator first, since the new one may cover fewer moments.
    FilterValues.Fill(Empty);
    std::vector<const TSingle_Time_Set*> bars;
    // Bar counts from 1, so bar 1 lands at item 0 and the results line up with the time axis.
    for (int i = 1; i <= history_.Count(); ++i)
        bars.push_back(history_.Bar(i));
    TOrvuDoubleList values;
    CalcKeywordIndicator(bars, ConfirmFormula(Algorithm), values);
    for (int i = 0; i < std::min(values.Count(), FilterValues.Count()); ++i)
        FilterValues.SetItem(i, values.GetItem(i));
}

// The line is a temporary; the transactions copy the values they need, so nothing refers to it
// afterwards.
void TBSS::SimulateLine(const TOrvuDoubleList& Values, const TBSSAlgorithm& Algorithm, int From, int To)
{
    const TBSS_Proj_Line line(Values, "");
    BuildTransactions(line, Algorithm, From, To);
}

void TBSS::BuildTransactions(const TBSS_Proj_Line& Line, const TBSSAlgorithm& Algorithm, int From, int To)
{
    // Both resets come first because several statistics below are set only under conditions;
    // otherwise figures of the previous line would remain.
    Reset();
    ResetStatistics();
    TOrvuIntegerList marks;
    const TOrvuDoubleList& values = Line.Values;
    GenerateBuySellSignals(Algorithm, values, FilterValues, From, To, marks);

    // Transactions.
    for (int i = std::max(From, 0); i <= std::min(To, marks.Count() - 1); ++i) {
        const int mark = marks.GetItem(i);
        if (mark == 0) continue;
        auto t = std::make_unique<TTransaction>();
        t->BarIndex = i;
        t->Signal = mark;
        t->LineValue = values.GetItem(i);
        // The pointer stays valid while the vector grows, because the unique_ptr elements move but
        // the transactions themselves do not.
        t->Previous = Transactions.empty() ? nullptr : Transactions.back().get();
        // A signal beyond the last bar keeps empty prices. It stays in the list and is reported as
        // a forecast.
        if (HasBar(i)) {
            const TSingle_Time_Set& bar = *history_.Bar(i + 1);
            t->Close = bar.Close();
            t->High = bar.High();
            t->Low = bar.Low();
        }
        Transactions.push_back(std::move(t));
    }
    // Trading is long only, so a sell with nothing bought before it is dropped. The next
    // transaction would then point to a freed one, which is why the new front's Previous is
    // cleared.
    if (!Transactions.empty() && Transactions.front()->Signal == 1) Transactions.erase(Transactions.begin());
    if (!Transactions.empty()) Transactions.front()->Previous = nullptr;
    const int count = static_cast<int>(Transactions.size());

    // The simulation: long only, fully invested while holding.
    double capital = InitialCapital, shares = 0;
    // The first buy invests the whole initial capital: 100 at a close of 50 gives 2 shares.
    if (count > 0) {
        TTransaction& first = *Transactions.front();
        if (!IsEmptyValue(first.Close) && first.Close != 0) {
            first.Capital = capital;
            first.Shares = shares = InitialCapital / first.Close;
        }
    }
    for (int k = 1; k < count; ++k) {
        TTransaction& t = *Transactions[static_cast<std::size_t>(k)];
        // An unpriced transaction keeps zero Capital and Shares, while the running amounts carry
        // over to the next priced one.
        if (IsEmptyValue(t.Close)) continue;
        if (t.Close != 0) {
            // A buy changes only the shares and a sell only the capital. Buying at 50, selling at
            // 60 and buying at 40 gives 2 shares, then a capital of 120, then 3 shares.
            if (t.Signal == -1) shares = capital / t.Close;
            if (t.Signal == 1) capital = t.Close * shares;
        }
        t.Capital = capital;
        t.Shares = shares;
    }
    // Capital moves only on sells, so a position still open at the end adds nothing here. A final
    // capital of 120 gives a profit of 20 and a ratio of 0.2.
    TotalProfit = capital - InitialCapital;
    ProfitRatio = TotalProfit / InitialCapital;

    // Lengths between consecutive transactions.
    if (count - 1 > 3) {
        // Reached only with five or more transactions, that is, at least four lengths; with fewer,
        // all three figures stay empty.
        std::vector<double> lengths;
        for (int k = 1; k < count; ++k)
            lengths.push_back(Days(k - 1, k));
        double sum = 0;
        for (double l : lengths)
            sum += l;
        AvLength = sum / static_cast<double>(lengths.size());
        std::sort(lengths.begin(), lengths.end());
        MinLength = lengths.front();
        MaxLength = lengths.back();
    }

    // The span of the priced transactions.
    for (int k = 1; k <= count - 2; ++k) {
        // Looks for the border between priced and forecast signals: the first priced transaction
        // followed by an unpriced one. The search starts at 1, since a span needs two
        // transactions.
        if (!IsEmptyValue(Transactions[static_cast<std::size_t>(k)]->Close) &&
            IsEmptyValue(Transactions[static_cast<std::size_t>(k + 1)]->Close)) {
            PricedSpan = Days(0, k);
            LastPricedIndex = k;
            break;
        }
    }
    // No border was found; if the last transaction is priced, the span covers the whole list.
    if (LastPricedIndex < 0 && count > 2 && !IsEmptyValue(Transactions.back()->Close)) {
        PricedSpan = Days(0, count - 1);
        LastPricedIndex = count - 1;
    }

    // Buy and hold over the priced part of the range.
    int first = -1, last = -1;
    // From and To may reach outside the price history, so the range is narrowed from both ends to
    // moments that have a bar.
    for (int i = From; i <= To; ++i)
        if (HasBar(i)) {
            first = i;
            break;
        }
    for (int i = To; i >= From; --i)
        if (HasBar(i)) {
            last = i;
            break;
        }
    // Needs two different bars. Closes of 50 and 55 give (1.1 - 1) x 100 = 10.
    if (first >= 0 && last >= 0 && first < last) {
        const double c0 = history_.Bar(first + 1)->Close(), c1 = history_.Bar(last + 1)->Close();
        if (c0 != 0 && !IsEmptyValue(c0) && !IsEmptyValue(c1)) BuyHold = (c1 / c0 - 1) * InitialCapital;
    }

    // The completed trades' profits.
    std::vector<std::pair<double, int>> profits;
    // Profit is empty for buys and for unpriced trades, so only completed sells are collected.
    for (const auto& t : Transactions)
        if (!IsEmptyValue(t->Profit())) profits.emplace_back(t->Profit(), t->BarIndex);
    if (profits.size() > 2) {
        // Reached with three or more trades. Ascending order puts the worst trade in front and the
        // best at the back; among equal profits the stable sort keeps time order, so the bar shown
        // is the earliest worst and the latest best.
        std::stable_sort(profits.begin(), profits.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        double wins = 0, losses = 0;
        int winCount = 0, lossCount = 0;
        for (const auto& p : profits) {
            if (p.first > 0) {
                wins += p.first;
                ++winCount;
            } else if (p.first < 0) {
                losses += p.first;
                ++lossCount;
            }
        }
        if (winCount > 0) {
            GrossProfit = wins;
            AverageWin = wins / winCount;
        }
        if (lossCount > 0) {
            GrossLoss = losses;
            AverageLoss = losses / lossCount;
        }
        if (profits.front().first <= 0) {
            LargestLoss = profits.front().first;
            LargestLossBar = profits.front().second;
        }
        // Stored even when no trade won; the report prints it only if it is above zero.
        LargestWin = profits.back().first;
        LargestWinBar = profits.back().second;
    }
    if (!IsEmptyValue(GrossProfit) && !IsEmptyValue(GrossLoss) && GrossLoss != 0)
        GrossRatio = GrossProfit / GrossLoss;

    // Outcomes and their runs.
    std::string sequence;
    // Transactions without a judgement add no letter, so they do not interrupt a run. Buys are
    // judged as well, so Winners and Losers together can exceed the number of completed trades.
    for (const auto& t : Transactions) {
        const int outcome = t->Outcome();
        if (outcome == 1) {
            sequence += 'W';
            ++Winners;
        } else if (outcome == -1) {
            sequence += 'L';
            ++Losers;
        }
    }
    MaxConsecLosers = LongestRun(sequence, 'L');
    MaxConsecWinners = LongestRun(sequence, 'W');
}

std::string MoneyText(const std::string& Text)
{
    const std::size_t minus = Text.find('-');
    // Blanks before the minus are kept here, so callers that want none pass the text through Fixed
    // first.
    if (minus != std::string::npos) return Text.substr(0, minus + 1) + "$" + Text.substr(minus + 1);
    return "$" + NoBlanks(Text);
}

std::string SignalKindText(int Signal)
{
    if (Signal == -1) return "Buy";
    if (Signal == 1) return "Sell";
    return {};
}

std::string TBSS::TransactionText(const TTransaction& T) const
{
    std::string text = SignalKindText(T.Signal);
    const int outcome = T.Outcome();
    if (outcome == 1) text += " (win)";
    if (outcome == -1) text += " (lose)";
    text += " " + MomentText(T.BarIndex);
    // Prices below 5 get four decimals: 4.5 is shown as $4.5000 and 12.3 as $12.30.
    if (!IsEmptyValue(T.Close))
        text += " price " + MoneyText(Fixed(std::fabs(T.Close) >= 5 ? "%7.2f" : "%7.4f", T.Close));
    return text;
}

// Expects BuildTransactions to have run, since TotalProfit is printed without a test for empty.
// Three wins and one loss read as 75.0% (+3/-1).
std::string TBSS::SummaryText() const
{
    std::string text = "Profit=" + MoneyText(Fixed("%8.2f", TotalProfit));
    if (!IsEmptyValue(BuyHold)) text += " (B/H=" + MoneyText(Fixed("%8.2f", BuyHold)) + ")";
    if (Winners + Losers > 0)
        text += "   %Win trades=" +
                NoBlanks(FormatFloatText("%5.1f", Winners * 100.0 / (Winners + Losers)) + "%") + " (+" +
                std::to_string(Winners) + "/-" + std::to_string(Losers) + ")";
    if (MaxConsecWinners != 0) text += "  Max cons. win=" + std::to_string(MaxConsecWinners);
    if (MaxConsecLosers != 0) text += "  Max cons. loss=" + std::to_string(MaxConsecLosers);
    return text.substr(0, 255);
}

void TBSS::ReportText(TReportPane* Summary, TReportPane* History, TReportPane* Forecast) const
{
    for (TReportPane* pane : {Summary, History, Forecast})
        if (pane) pane->clear();
    // With a summary pane and no judged transaction the report ends here, leaving the other two
    // panes empty; without a summary pane the lists below are still filled.
    if (Summary && Winners + Losers == 0) {
        Summary->push_back({"No trades", ReportRed, true});
        return;
    }
    // A missing close marks a signal beyond the price history, which sends it to the forecast
    // pane.
    for (const auto& t : Transactions) {
        TReportPane* pane = IsEmptyValue(t->Close) ? Forecast : History;
        if (pane) pane->push_back({TransactionText(*t), t->Signal == -1 ? ReportGreen : ReportRed, false});
    }
    if (!Summary) return;
    std::int32_t colour = ReportBlack;
    // Captures the colour by reference, so each change below applies to the lines added after it.
    const auto line = [&](const std::string& Text) { Summary->push_back({Text, colour, true}); };

    line(" Profit Profile (initial " + MoneyText(Fixed("%8.2f", InitialCapital)) + "):");
    std::string total;
    if (TotalProfit > 0) {
        total = "Total Profit=" + MoneyText(Fixed("%8.2f", TotalProfit));
    } else {
        colour = ReportRed;
        total = "Total Loss=" + MoneyText(Fixed("%8.2f", TotalProfit));
    }
    if (!IsEmptyValue(PricedSpan)) total += " ; in " + DurationToText(0, PricedSpan);
    if (LastPricedIndex > 0) total += " ; " + std::to_string(LastPricedIndex + 1) + " trades";
    line(total);
    std::string gross;
    if (!IsEmptyValue(GrossProfit)) gross += "Gross Prof=" + MoneyText(Fixed("%8.2f", GrossProfit)) + "  ";
    if (!IsEmptyValue(GrossLoss))
        gross += "Gross Loss=" + MoneyText(Fixed("%8.2f", std::fabs(GrossLoss))) + "  ";
    if (!gross.empty()) line(gross);
    // The trade counts, averages and largest trades are printed only together with a buy and hold
    // figure.
    if (!IsEmptyValue(BuyHold)) {
        if (BuyHold < 0) colour = ReportRed;
        line((BuyHold > 0 ? "Buy Hold=" : "Buy Hold (Loss)=") + MoneyText(Fixed("%8.2f", BuyHold)));
        colour = ReportBlack;
        if (Winners + Losers > 0) {
            line(std::to_string(Winners) + " winning / " + std::to_string(Losers) + "  losing");
            line("%Win trades=" + FormatFloatText("%5.1f", Winners * 100.0 / (Winners + Losers)) + "%");
        }
        if (!IsEmptyValue(AverageWin)) {
            if (LargestWin > 0)
                line("Largest winning=" + Money("%5.2f", LargestWin) + "  (" + MomentText(LargestWinBar) +
                     ")");
            line("Average winning=" + Money("%5.2f", AverageWin));
        }
        if (!IsEmptyValue(AverageLoss)) {
            if (LargestLoss < 0)
                line("Largest losing=" + Money("%5.2f", std::fabs(LargestLoss)) + "  (" +
                     MomentText(LargestLossBar) + ")");
            line("Average losing=" + Money("%5.2f", std::fabs(AverageLoss)));
        }
    }
    if (!IsEmptyValue(GrossRatio)) line("Avg win/avg loss ratio=" + Fixed("%5.3f", std::fabs(GrossRatio)));
    if (ProfitRatio > 0) {
        line("Profit factor=" + Fixed("%9.4f", ProfitRatio));
    } else {
        colour = ReportRed;
        line("Profit factor (Loss)=" + Fixed("%9.4f", ProfitRatio));
    }
    if (MaxConsecWinners != 0) line("Max consec. winners=" + std::to_string(MaxConsecWinners));
    if (MaxConsecLosers != 0) line("Max consec. losers=" + std::to_string(MaxConsecLosers));
    // The three lengths are set together, so testing one is enough.
    if (!IsEmptyValue(AvLength)) {
        line(" Transaction Info:");
        line("Av. Length=" + DurationToText(0, AvLength));
        line("Min Length=" + DurationToText(0, MinLength));
        line("Max Length=" + DurationToText(0, MaxLength));
    }
}

} // namespace qv
