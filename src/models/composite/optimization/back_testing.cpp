/*
 * Steps the LBC forward through the price bars and turns what is measured at each stop into a text
 * grid. RunBackTest fills a BackTestTable through the hooks, adding one moment and one value per
 * result row at each stop. BackTestCells then lays the table out, with MeanCell and SignCell for
 * the summary rows. The horizons must be set before the run, because it sizes Results by them and
 * clears what an earlier run left.
 */
#include "models/composite/optimization/back_testing.hpp"

#include "core/base/empty_value.hpp"
#include "core/lists/double_list.hpp"
#include "core/text/number_text.hpp"
#include "core/text/short_text.hpp"
#include "core/time/date_texts.hpp"

#include <algorithm>

namespace qv::composite {

std::vector<int> ParseHorizons(const std::vector<std::string>& Lines)
{
    std::vector<int> h;
    for (const std::string& line : Lines) {
        std::int32_t v = 0;
        if (TextToIntOk(line, v)) h.push_back(v);
    }
    return h;
}

void RunBackTest(BackTestTable& Table, int L, int PriceBars, int N, int BarCount, const BackTestHooks& Hooks)
{
    // A step below 1 would divide by zero or fail to move forward.
    N = std::max(N, 1);
    const int available = PriceBars - L;
    int minHorizon = BackTestNoHorizon;
    for (int h : Table.Horizons)
        minHorizon = std::min(minHorizon, h);
    const std::size_t rows = 2 * Table.Horizons.size();
    Table.Moments.clear();
    Table.Results.assign(rows, {});
    // With L 100, PriceBars 110 and N 3 this is 10 / 3 + 1 = 4. A shortest horizon of 5 ends the
    // loop after 100 and 103, since 106 + 5 passes 110, so progress may stop at 2 of 4.
    const int steps = available / N + 1;
    // Starting one step back makes L itself the first stop.
    int pos = L - N, k = 0;
    do {
        pos += N;
        if (PriceBars < pos + minHorizon) break;
        Hooks.MoveLBC(pos);
        Table.Moments.push_back(Hooks.LBCMoment());
        const int i = Hooks.LBCIndex();
        for (std::size_t j = 0; j < Table.Horizons.size(); ++j) {
            double r = EmptyValue, cd = EmptyValue;
            // A horizon past the grid's end still stores its empty values, so position k of a row
            // belongs to Moments[k].
            if (i + Table.Horizons[j] <= BarCount) Hooks.Measure(i, i + Table.Horizons[j], r, cd);
            Table.Results[2 * j].push_back(r);
            Table.Results[2 * j + 1].push_back(cd);
        }
        ++k;
        if (Hooks.Progress) Hooks.Progress(k, steps);
    } while (PriceBars > pos);
}

std::string BarsAvailableText(int BarsAvailable, int N)
{
    return std::to_string(BarsAvailable) + " bars availale; " +
           std::to_string(BarsAvailable / std::max(N, 1)) + " shifts";
}

std::string MeanCell(const std::vector<double>& Values, bool Correlation)
{
    TOrvuDoubleList defined;
    for (double v : Values)
        if (!IsEmptyValue(v)) defined.Add(v);
    if (defined.Count() == 0) return "**";
    return std::string(Correlation ? "R=" : "CD=") + FloatToCompactText(false, defined.Mean());
}

std::string SignCell(const std::vector<double>& Values)
{
    int plus = 0, minus = 0;
    for (double v : Values) {
        if (IsEmptyValue(v)) continue;
        if (v > 0) ++plus;
        if (v < 0) ++minus;
    }
    std::string s = "+" + std::to_string(plus) + "/-" + std::to_string(minus);
    // Zeros count on neither side: 3 plus, 1 minus and a zero give +3/-1 (75.00%).
    if (plus + minus > 0)
        s += " (" + TrimShort(FormatFloatText("%5.2f", plus * 100.0 / (plus + minus))) + "%)";
    return s;
}

TArray2String BackTestCells(const BackTestTable& Table, const std::function<std::string(double)>& MomentText,
                            double BarPeriodDays)
{
    const int h = static_cast<int>(Table.Horizons.size());
    const int cols = 2 * h + 1, rows = static_cast<int>(Table.Moments.size()) + 3;
    TArray2String cells(static_cast<std::size_t>(cols),
                        std::vector<std::string>(static_cast<std::size_t>(rows)));
    cells[0][0] = "LBC/Interval";
    cells[0][1] = "Average";
    cells[0][2] = "+/- stat.";
    for (std::size_t k = 0; k < Table.Moments.size(); ++k)
        cells[0][3 + k] = MomentText(Table.Moments[k]);
    for (int j = 0; j < h; ++j) {
        const std::string d = DurationToText(0, Table.Horizons[static_cast<std::size_t>(j)] * BarPeriodDays);
        cells[static_cast<std::size_t>(2 * j + 1)][0] = d;
        cells[static_cast<std::size_t>(2 * j + 2)][0] = d;
    }
    for (std::size_t c = 0; c < Table.Results.size(); ++c) {
        const auto& values = Table.Results[c];
        for (std::size_t k = 0; k < values.size() && 3 + k < static_cast<std::size_t>(rows); ++k)
            cells[c + 1][3 + k] = IsEmptyValue(values[k]) ? "***" : FloatToCompactText(false, values[k]);
        // Row c goes to column c + 1, after the moments; even rows are the correlations.
        cells[c + 1][1] = MeanCell(values, c % 2 == 0);
        cells[c + 1][2] = SignCell(values);
    }
    return cells;
}

} // namespace qv::composite
