#pragma once
// The support/resistance line analysis: a level given by a formula over the bar-relative price-level
// keywords is evaluated for every bar; a bar where the price crosses the level into the next bar is an
// event, and the close's path over the following bars (as ratios to the event bar's close) is kept per
// event together with the average path.
#include <string>
#include <vector>

namespace qv {

class TTime_Set;

enum class TSupResEventTest {
    NextHighLow,    // "Line between (Next day High, Next day Low)"
    CloseToNextOpen // "Line between (Today Close, Next day Open)"
};

// The event tests' captions in the list's order.
const std::vector<std::string>& SupResEventTestNames();
// The keyword help text, one entry a line.
const std::vector<std::string>& SupResNotationLines();

inline constexpr const char* SupResDefaultFormula = "CURR_WEEK_HLC";

struct TSupResResult
{
    std::vector<int> EventBars;              // 1-based
    std::vector<std::vector<double>> Curves; // Horizon ratios each, the first 1
    std::vector<double> Average;             // the mean of the non-empty values per position
    int BarsTested = 0;                      // bars LeftMargin .. Count - Horizon - 1
    int Levels = 0;                          // of them, the bars where the formula gave a level
};

// Why a result holds no event, for the window's message; empty when it holds one.
std::string SupResNoEventReason(const TSupResResult& Result, const std::string& Formula, int Horizon,
                                int LeftMargin);

// Tests bars LeftMargin .. Count - Horizon - 1. The keywords are defined per bar without a covered
// interval (H, HLC, AC ... stay undefined, and a formula naming them skips the bar). An event bar whose
// Close is 0 or empty is skipped: its ratios would divide by it.
TSupResResult AnalyzeSupportResistance(const TTime_Set& History, const std::string& Formula,
                                       TSupResEventTest Test, int Horizon, int LeftMargin);

} // namespace qv
