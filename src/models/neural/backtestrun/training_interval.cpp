// The best training interval search.
#include "models/neural/backtestrun/training_interval.hpp"

#include "app/lbc/predictor_profile.hpp"
#include "core/base/empty_value.hpp"
#include "core/text/number_text.hpp"
#include "models/neural/outputs/output_definition.hpp"
#include "models/neural/panel/nn_panel_model.hpp"

#include <algorithm>
#include <cmath>

namespace qv {

int TrainingIntervalLength(int L, int MinLength, int N, int I)
{
    // a is the smaller of MinLength and L - 1, so a short history shrinks the first window. With
    // MinLength 500, L = 1001 gives a = 500 and b = 1000, while L = 301 gives a = b = 300 and
    // every test uses 300.
    const int a = L - std::max(1, L - MinLength), b = L - 1;
    // N <= 1 would make the divisor N - 1 of t zero or negative, and the ratio b / a below needs a
    // positive a.
    if (b == a || N <= 1 || a <= 0) return b;
    const double t = static_cast<double>(I) / (N - 1);
    // With a = 500, b = 1000 and N = 25, test 0 gives 500, test 12 gives 500 * sqrt(2) = 707 and
    // test 24 gives 1000.
    return static_cast<int>(std::nearbyint(a * std::pow(static_cast<double>(b) / a, t)));
}

int BestTrainingIntervalRow(TTrainingIntervalResults& R)
{
    int best = 0;
    double bestMax = -1e300;
    // Both bounds start afresh at each call; when no test counts they stay crossed, with Low above
    // High.
    R.Low = 1e11;
    R.High = -1e11;
    for (std::size_t i = 0; i < R.Values.size(); ++i) {
        double lo = 1e300, hi = -1e300;
        for (double v : R.Values[i])
            if (v != EmptyValue) {
                lo = std::min(lo, v);
                hi = std::max(hi, v);
            }
        // A row with no value, a single one or only equal ones stops here, so it touches neither
        // the colour bounds nor the choice of the best.
        if (!(hi > lo)) continue;
        R.Low = std::min(R.Low, lo);
        R.High = std::max(R.High, hi);
        if (hi > bestMax) {
            bestMax = hi;
            best = static_cast<int>(i);
        }
    }
    return best;
}

std::vector<std::vector<std::string>> TrainingIntervalGrid(const TTrainingIntervalResults& R,
                                                           const std::vector<std::string>& Names,
                                                           const std::function<std::string(int)>& DayText)
{
    std::vector<std::vector<std::string>> grid;
    std::vector<std::string> head{"Training Int."};
    for (const std::string& n : Names) {
        head.push_back("NN " + n);
        head.push_back("LIN " + n);
    }
    grid.push_back(head);
    for (std::size_t i = 0; i < R.Values.size(); ++i) {
        // Lengths is read by the index of Values, so it needs an entry for every row of values.
        std::vector<std::string> row{std::to_string(R.Lengths[i]) + " (" +
                                     (DayText ? DayText(R.Lengths[i]) : "") + ")"};
        for (double v : R.Values[i])
            row.push_back(v == EmptyValue ? "****" : FormatFloatText("%7.4f", v));
        grid.push_back(row);
    }
    return grid;
}

TTrainingIntervalResults
RunTrainingIntervalSearch(TNNPanelModel& Panel, const TTrainingIntervalSearch& Search,
                          const TNNTrainingRun& Training, const TNNPanelSettings& Settings,
                          const std::function<void()>& SetRange, const std::function<bool()>& Stopped)
{
    TTrainingIntervalResults results;
    const int L = Panel.Profile != nullptr ? Panel.Profile->FindLastBarBeforeLBC() : 0;
    if (SetRange) SetRange();
    for (int i = 0; i < Search.Tests; ++i) {
        const int length = TrainingIntervalLength(L, Search.MinLength, Search.Tests, i);
        Panel.Regime.Kind = 1;
        Panel.Regime.LastBars = length;
        TNNTrainingRun run = Training;
        run.UserStarted = false;
        // The panel's own step count is put back after the training, also when a stop has skipped
        // it.
        const int saved = Panel.ProgrammaticSteps;
        Panel.ProgrammaticSteps = Search.Steps;
        if (!(Stopped && Stopped())) Panel.RunTraining(run);
        Panel.ProgrammaticSteps = saved;
        std::vector<double> values = Panel.Fits;
        // Fits missing at the end become EmptyValue, which the grid shows as "****" and the
        // best-row search passes over.
        values.resize(2 * Panel.Outputs.size(), EmptyValue);
        if (SetRange) SetRange();
        Panel.CalculateRangeResult(Panel.ViewFirst, Panel.ViewLast, Panel.RangeFirst, Panel.RangeLast,
                                   Panel.RangeNNLine, Panel.RangeLinLine, Settings);
        results.Values.push_back(std::move(values));
        results.Lengths.push_back(length);
        // The weights are renewed after the fits are copied and before the stop check, so the
        // network is left randomized after the last test too, with the regime still at that test's
        // length.
        Panel.Randomize(true, false, Settings, Training.Variances);
        Panel.Randomize(false, false, Settings, Training.Variances);
        if (Stopped && Stopped()) break;
    }
    return results;
}

} // namespace qv
