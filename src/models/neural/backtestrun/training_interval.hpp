#pragma once
// The best training interval with the LBC held fixed: the network trained on the last N bars for N
// growing geometrically from the shortest window to all bars before the LBC, the correlations of
// the NN and LIN lines of every output after the LBC recorded after each training, and the best
// window (the earliest whose largest value is the largest).
#include <functional>
#include <string>
#include <vector>

namespace qv {

class TNNPanelModel;
struct TNNPanelSettings;
struct TNNTrainingRun;

// The length of test I of N: a = L - max(1, L - MinLength), b = L - 1 (L the last bar not after the
// LBC); b itself when they are equal, else a (b / a)^(I / (N - 1)) rounded (halves to even).
int TrainingIntervalLength(int L, int MinLength, int N, int I);

struct TTrainingIntervalResults
{
    std::vector<int> Lengths;
    std::vector<std::vector<double>> Values; // per test: two per output, NN then LIN (1e10 none)
    double Low = 1e11, High = -1e11;         // over the tests that count (for the cells' colours)
};

// The best test (0-based; 0 when none counts): tests whose largest value is not above their
// smallest are skipped; a later test must be strictly better. Sets Low and High.
int BestTrainingIntervalRow(TTrainingIntervalResults& Results);

// The grid as text: the header row ("Training Int.", "NN " / "LIN " + each output's name) and one
// row per test (length + " (" + DayText(length) + ")", then each value "%7.4f" or "****").
std::vector<std::vector<std::string>>
TrainingIntervalGrid(const TTrainingIntervalResults& Results, const std::vector<std::string>& OutputNames,
                     const std::function<std::string(int Length)>& DayText);

struct TTrainingIntervalSearch
{
    int MinLength = 500;  // "Min  Training Interval"
    int Tests = 25;       // "Test" ... "intervals"
    int Steps = 10000;    // "Train" ... "steps"
    int VerifyBars = 100; // "Verify on" ... "bars after LBC"
};

// The search on the window's panel: for each test the regime kind 1 with the test's length, a
// programmatic training of Steps steps, the panel's correlations copied, the displayed range set to
// the LBC .. LBC + VerifyBars (SetRange, main-chart bar positions) and the range lines calculated
// again, new random weights and parameters. Stops after the test during which Stopped() turned true.
TTrainingIntervalResults
RunTrainingIntervalSearch(TNNPanelModel& Panel, const TTrainingIntervalSearch& Search,
                          const TNNTrainingRun& Training, const TNNPanelSettings& Settings,
                          const std::function<void()>& SetRange, const std::function<bool()>& Stopped);

} // namespace qv
