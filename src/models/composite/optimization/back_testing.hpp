#pragma once
// Back-testing the Composite Box: the LBC moves from where it is through the later price bars, N bars
// a step, while at least the shortest horizon follows it; at every LBC the composite is compared with
// the target over each horizon after it (the correlation R and the close direction CD). The table
// shows one row per LBC tried, two columns per horizon, and the mean and the count of positive and
// negative values of each column.
#include "core/tables/table_text.hpp"

#include <functional>
#include <string>
#include <vector>

namespace qv::composite {

inline constexpr int BackTestNoHorizon = 100000;

// The lines that read as integers, in order.
std::vector<int> ParseHorizons(const std::vector<std::string>& Lines);

struct BackTestTable
{
    std::vector<double> Moments; // the LBCs tried
    std::vector<int> Horizons;
    // 2 x Horizons rows: 2j the correlations, 2j + 1 the close directions; one value per LBC tried
    // (1e10: not measured).
    std::vector<std::vector<double>> Results;
};

// What a run asks of the program: moving the LBC to a price bar (the windows told), the bar and the
// moment of the LBC as it then is, the comparison over bars First..Last (R and CD), and the progress.
struct BackTestHooks
{
    std::function<void(int PriceBar)> MoveLBC;
    std::function<int()> LBCIndex;
    std::function<double()> LBCMoment;
    std::function<void(int First, int Last, double& R, double& CD)> Measure;
    std::function<void(int Done, int Steps)> Progress;
};

// The run from the last price bar L not after the LBC, over PriceBars bars, N bars a step; the
// horizons must end within BarCount bars of the grid.
void RunBackTest(BackTestTable& Table, int L, int PriceBars, int N, int BarCount, const BackTestHooks& Hooks);

// "230 bars availale; 4 shifts".
std::string BarsAvailableText(int BarsAvailable, int N);

// The mean cell ("R=" / "CD=" + the compact mean, "**" without values) and the statistics cell
// ("+" plus "/-" minus, with the share of the plus in brackets when there is any sign).
std::string MeanCell(const std::vector<double>& Values, bool Correlation);
std::string SignCell(const std::vector<double>& Values);

// The grid as [column][row]: 2H + 1 columns, the LBCs + 3 rows. MomentText writes an LBC's moment;
// BarPeriodDays turns a horizon into a duration.
TArray2String BackTestCells(const BackTestTable& Table, const std::function<std::string(double)>& MomentText,
                            double BarPeriodDays);

} // namespace qv::composite
