#pragma once
// The scoring of one back-testing step: every criterion of the scenario against every output's
// network and linear projection lines after the LBC, the scores stored for the scenario's model and
// step, the trade marks of the step's chart, the validation of the lines before the LBC and the
// step's headline text ("<br>"-joined HTML lines).
#include "core/lists/pair_lists.hpp"

#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace qv {

class TBack_Testing_Info;

// What a step is scored on, by time-axis position i (price bar i + 1). Lines and targets hold the
// empty value where nothing was computed.
struct TBackTestStepData
{
    int LBCIndex = 0;  // the LBC's time-axis index (the scenario's singular shift is added)
    int AxisCount = 0; // A
    // The price bars by position (their count is B); empty values where a slot is empty.
    std::vector<double> Open, High, Low, Close;
    struct TOutput
    {
        std::string Name;
        std::vector<double> Target;              // T(i) of the full history
        std::array<std::vector<double>, 2> Line; // F(i): 0 the network, 1 the linear model
    };
    std::vector<TOutput> Outputs;
    int TradeBars = 100;       // bars the trades criterion looks at each side of the LBC
    int ValidateBars = 0;      // "Validate Interval (bars before LBC)", 0 none
    double MinR = 0.0;         // "Min R (0.0..1.0)"
    int ReconstructLength = 0; // N1 in the last-N regime, else 100000
    // The forecasts (Y) of the pairs replaced by reconstructed closes; none: those scores are empty.
    std::function<bool(int Output, int Part, int Length, TOrvuDoubleAndDoubleList& Pairs)> Reconstruct;
    // The forecast at position i as a price (kind 5); none or empty: that score is empty.
    std::function<double(int Output, int Part, int Position, double Forecast)> ForecastToClose;

    int BarCount() const { return static_cast<int>(Close.size()); }
};

struct TBackTestStepScore
{
    std::string Text;                    // the headline lines joined by "<br>"
    std::vector<std::string> Log;        // the validation lines of the run dialog's hidden log
    TOrvuDoubleAndDoubleList TradeMarks; // (direction, outcome, position)
};

// The positions the scoring reads: [from, to] over every criterion and the validation.
std::pair<int, int> BackTestScoringRange(const TBack_Testing_Info& Info, const TBackTestStepData& Data);

// Scores step Step of model Model into the scenario's results (allocated).
void ScoreBackTestStep(const TBackTestStepData& Data, TBack_Testing_Info& Info, int Model, int Step,
                       TBackTestStepScore& Score);

} // namespace qv
