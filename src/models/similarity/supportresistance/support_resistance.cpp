/*
 * Tests a price level bar by bar and collects what the close does after each bar where price meets
 * that level. AnalyzeSupportResistance publishes the level keywords of one bar, evaluates the
 * formula against them, checks the chosen pair of prices around the level and stores a curve of
 * close ratios per event, then averages the curves by position. Its counters BarsTested and Levels
 * are what SupResNoEventReason later reads to explain an empty result.
 */
#include "models/similarity/supportresistance/support_resistance.hpp"

#include "core/base/empty_value.hpp"
#include "core/formula/formula_evaluator.hpp"
#include "prices/series/time_set.hpp"

namespace qv {

const std::vector<std::string>& SupResEventTestNames()
{
    static const std::vector<std::string> names = {"Line between (Next day High, Next day Low)",
                                                   "Line between (Today Close, Next day Open)"};
    return names;
}

const std::vector<std::string>& SupResNotationLines()
{
    static const std::vector<std::string> lines = {
        "H - Highest high for covered interval",
        "L - Lowest low for covered interval",
        "O - Open for covered interval",
        "C - Close for covered interval",
        "HLC - (High+Low+Close)/3  pivot point for covered interval",
        "",
        "AH - Average High",
        "AL - Average Low",
        "AO - Average Open",
        "AC - Average Close",
        "",
        "LAST_BAR_H - High the for last price bar",
        "PREV_BAR_H - High for the previous price bar",
        "",
        "CURR_DAY_H - Highest high for the current day (use for ",
        "intraday data)",
        "PREV_DAY_H - Highest high for the previous day (use for ",
        "intraday data)",
        "",
        "CURR_WEEK_H - Highest high for the current week",
        "PREV_WEEK_H - Highest high for the previous week",
        "",
        "CURR_MONTH_H - Highest high for the current month",
        "PREV_MONTH_H - Highest high for the previous month",
        "",
        "Similar notation is used for Low(L), Open(O), Close(C), HLC"};
    return lines;
}

TSupResResult AnalyzeSupportResistance(const TTime_Set& History, const std::string& Formula,
                                       TSupResEventTest Test, int Horizon, int LeftMargin)
{
    TSupResResult r;
    const int count = History.Count();
    const auto empty = [](double X) { return X == EmptyValue; };
    // The upper bound leaves room for the next bar and the whole curve. With Count 100, Horizon 10
    // and LeftMargin 5, b runs from 5 to 89, and the last curve reads bars 89 to 98.
    for (int b = LeftMargin; b <= count - Horizon - 1; ++b) {
        const TSingle_Time_Set* bar = History.Bar(b);
        const TSingle_Time_Set* next = History.Bar(b + 1);
        if (!bar || !next) continue;
        ++r.BarsTested;
        // Has to run before FormulaEvaluate, which receives only the formula text and so finds
        // this bar's keyword values through the variables set here.
        History.SetPriceLevelVariables(b, Formula, EmptyValue, EmptyValue);
        double v = 0;
        bool ok = false;
        FormulaEvaluate(Formula, v, ok);
        if (!ok || empty(v)) continue;
        ++r.Levels;
        double p1 = 0, p2 = 0;
        if (Test == TSupResEventTest::NextHighLow) {
            p1 = next->Low();
            p2 = next->High();
        } else {
            p1 = bar->Close();
            p2 = next->Open();
        }
        // The product is negative when the level lies between the two prices and zero when one of
        // them touches it; both count as events. For v = 100, prices 99 and 101 give -1 and pass,
        // while 101 and 103 give 3 and are skipped.
        if (empty(p1) || empty(p2) || (p1 - v) * (p2 - v) > 0) continue;
        const double base = bar->Close();
        if (empty(base) || base == 0) continue;
        std::vector<double> curve;
        curve.reserve(static_cast<std::size_t>(Horizon));
        for (int k = b; k < b + Horizon; ++k) {
            const double c = History.Bar(k)->Close();
            // An empty close keeps its slot, so position j means the same distance from the event
            // in every curve.
            curve.push_back(empty(c) ? EmptyValue : c / base);
        }
        r.EventBars.push_back(b);
        r.Curves.push_back(std::move(curve));
    }
    if (!r.Curves.empty())
        for (std::size_t j = 0; j < r.Curves.front().size(); ++j) {
            double sum = 0;
            int n = 0;
            // Empty values are left out of both sum and divisor: 1.02, empty and 1.04 average to
            // 1.03. A position with no value at all stays empty.
            for (const auto& c : r.Curves)
                if (j < c.size() && !empty(c[j])) {
                    sum += c[j];
                    ++n;
                }
            r.Average.push_back(n ? sum / n : EmptyValue);
        }
    return r;
}

std::string SupResNoEventReason(const TSupResResult& Result, const std::string& Formula, int Horizon,
                                int LeftMargin)
{
    if (!Result.Curves.empty()) return {};
    // The reasons are asked in the order of the analysis, the earliest stage first. The minimum
    // follows from the loop bound: margin 1 and horizon 10 need 12 bars, which lets just bar 1 be
    // tested.
    if (Result.BarsTested == 0)
        return "The price history has too few bars: Left Margin " + std::to_string(LeftMargin) +
               " and Forecast Horizon " + std::to_string(Horizon) + " need at least " +
               std::to_string(LeftMargin + Horizon + 1) + " bars.";
    if (Result.Levels == 0)
        return "The line formula \"" + Formula +
               "\" gives no level on any bar (the keywords of a covered "
               "interval are not defined here).";
    return "No bar crosses the line.";
}

} // namespace qv
