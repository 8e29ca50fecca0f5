#pragma once
// The naive forecast test: trivial rules scored over the LBC positions a back-testing scenario
// visits, as a baseline beside the network's scores. Three direction models (linear regression over
// the last k values, linear autoregression of order k, the constant trend) count right and wrong
// up/down calls of the bar H ahead; three error models (a random curve of the history's one-bar
// changes, the mean change of the last N bars, a parabola over them) give the mean absolute relative
// error for each bar of the horizon. The samples are placed one after the other; their regressions
// run over parts (the counts are the same for any number of parts). The window's LBC is not moved.
#include "models/neural/backtestrun/backtest_placement.hpp"

#include <functional>
#include <string>
#include <vector>

namespace qv {

class TBack_Testing_Info;
class TTime_Set;

inline constexpr int NaiveTestMaxOrder = 10000;

struct TNaiveTestOptions
{
    int SampleSize = 1000; // "LBC Shift (sample size)"
    int MinOrder = 2;
    int MaxOrder = 10;
    int Horizon = 1; // "Forecast Horizon"
    bool LinearRegression = true;
    bool Autoregression = true;
    bool ConstantTrend = false;
    bool RandomCurve = false;      // "Variance (Forecast Index versus Random curve)"
    bool MeanChange = false;       // "Variance (Forecast Index versus Linear Regression)"
    bool SquareRegression = false; // "Variance (Forecast Index versus Square Regression)"
    int Order = 5;                 // "Order=": N of the two regression error models
    int ModelSlot = 3;             // "Modeling Index"
    int ForecastSlot = 3;          // "Forecasting Index"
    int Parts = 0;                 // 0: as many as the machine has
};

// The texts of the three error models' check boxes.
inline constexpr const char* NaiveRandomCurveText = "Variance (Forecast Index versus Random curve)";
inline constexpr const char* NaiveMeanChangeText = "Variance (Forecast Index versus Linear Regression)";
inline constexpr const char* NaiveSquareRegressionText = "Variance (Forecast Index versus Square Regression)";

struct TNaiveTestInput
{
    const TTime_Set* History = nullptr;
    const TBack_Testing_Info* Scenario = nullptr; // its LBC steps
    TBackTestPlacementInput Placement;            // from the window's LBC
    int LBCBar = 0;                               // the profile's stored LBC bar index
    std::function<double()> Uniform;              // the random curve's draws
    // The progress in percent; false: cancelled (every later pass stops at its first sample).
    std::function<bool(int Percent)> Progress;
};

// The options with orders and horizons limited to 1..10000 (and the minimum order, the order and the
// sample size to at least their lowest values).
TNaiveTestOptions ClampNaiveTestOptions(const TNaiveTestOptions& Options);

// The report lines of one run.
std::vector<std::string> NaiveForecastTest(const TNaiveTestOptions& Options, const TNaiveTestInput& Input);

} // namespace qv
