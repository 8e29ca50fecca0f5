#pragma once
// "Spread Analysis": the loaded history's close and a second history's close, each divided by its own
// exponential moving average (alpha 2 / (N + 1)), and their difference bar by bar over the loaded
// history. The averages run over the bars on which both closes exist and begin at the first of them,
// whose spread is therefore 0. A loaded bar inside the second history's span takes the second
// history's last bar at or before its moment; the span runs from the second history's first bar to
// the end of its last (that bar's moment plus its bar period), and a loaded bar outside it has no
// second close, so no spread is drawn where the second instrument has no data.
#include "core/base/empty_value.hpp"

#include <vector>

namespace qv {

class TTime_Set;

inline constexpr int SpreadMinPeriod = 2;
inline constexpr int SpreadMaxPeriod = 1'000'000;
inline constexpr int SpreadDefaultPeriod = 15;

// The two closes of one loaded bar (Tag: its bar number); empty where either is missing.
struct TSpreadPair
{
    double X = EmptyValue;
    double Y = EmptyValue;
    int Tag = 0;
};

struct TSpreadCurve
{
    // Entry 0 and one entry per loaded bar.
    std::vector<TSpreadPair> ClosePairs;
    // Entry i: the spread at loaded bar i; entry 0 and bars without both closes are empty. Only
    // entry 0 when the second history holds no bar.
    std::vector<double> SpreadValues;
};

double SpreadAlpha(int N);
TSpreadCurve CalcSpread(const TTime_Set& Loaded, const TTime_Set& Second, int N);

// A visible point of the curve: its horizontal position (the bar moment, or the bar number on the
// bar axis) and its value.
struct TSpreadPoint
{
    double H = 0;
    double Value = 0;
};

// The runs of visible entries in order: an entry outside Left..Right (moments, or bar numbers with
// BarAxis) or empty ends the run it would continue, so gaps in the data break the curve. Min and Max
// are the range of the visible values (Min above Max when there is none).
struct TSpreadRuns
{
    std::vector<std::vector<TSpreadPoint>> Runs;
    double Min = 1e300, Max = -1e300;
};
TSpreadRuns SpreadVisibleRuns(const std::vector<double>& SpreadValues, const TTime_Set& Loaded, bool BarAxis,
                              double Left, double Right);

} // namespace qv
