#pragma once
// What the scenario editor and its dialogs make of their controls, without windows: the training
// lengths and horizons typed, the model definitions of chosen files x training variants (and the
// spectral combinations or their random draws), the criteria of one kind over its horizons, the
// "Modify" of every definition, and the status texts of the editor and the chooser.
#include "core/lists/pair_lists.hpp"
#include "core/stockindex/indicator_descriptor.hpp"
#include "models/neural/backtest/backtest_info.hpp"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

// "1000;500:250 1,x": words at blanks, commas and semicolons; a = the integer before ":" (the whole
// word without one); a > 1 goes to N1 and the integer after ":" (a when missing or no integer) to N2.
struct TTrainingLengths
{
    std::vector<int> N1, N2;
};
TTrainingLengths ParseTrainingLengths(std::string_view Text);
// The words' integers above 0 ("0 30 -5" gives 30).
std::vector<int> ParseHorizons(std::string_view Text);
// The words' numbers (no number: dropped).
std::vector<double> ParseNumberList(std::string_view Text);

// The chosen model items joined as "|first|second" (empty without any).
std::string ChosenModelsText(const std::vector<std::string>& Ticked);

// The "Add Input" dialog's result.
struct TModelDefinitionRequest
{
    std::string Files;            // "|"-separated
    TBT_Model_Info Template;      // regime, steps, unit, hidden, kind, the options records
    TTrainingLengths Lengths;     // only the first entry when the regime is 0 (all bars)
    bool SpectrumOptions = false; // "Spectrum Options" shown
    std::string BI, Overtones, MinOvertone;
    bool RandomDraws = false; // "R"
    int DrawCount = 50;
    std::function<double()> Uniform; // for "R"
};
// File by file, variant by variant; a "Spectral NN Model" with the spectrum options gives one
// definition per combination of BI x overtones x minimum overtone (none with a 0), or with "R"
// DrawCount random ones for the file.
std::vector<TBT_Model_Info> MakeModelDefinitions(const TModelDefinitionRequest& Request);

// One criterion for kinds 1, 3, 5, 7, 8 (the first horizon, or 0), else one per horizon.
std::vector<TBT_Test_Info> MakeCriteria(const TBT_Test_Info& Template, const std::vector<int>& Horizons);

// "NN/Linear" of "Modify": both or neither NN+LIN (0), the network only 1, the linear model only 2.
int ModelKindFromBoxes(bool Network, bool Linear);

// The outputs the editor marks "(R) ": targets that measure the close against earlier prices - the
// bar values "%Close-Prev Low" .. "%Close-Prev Open" (19..22) and "ROC2", "ROC5" (61, 62), the
// oscillator of the close against its moving average and the relative price oscillator of the close.
bool TestOutputDefinition(const TIndicatorDescriptor& Target);
// The editor's text of an output: "(R) " in front of the name of such a target.
std::string OutputListText(const std::string& Name, const TIndicatorDescriptor& Target);

struct TStatusLine
{
    std::string Text;
    bool Red = false;
    bool Bold = false;
};
// The editor's status line: "Needs " ["~ " in "Normalized (Zero point)"] T " testing points,
// available " A; red bold "Not enough test points. " in front when T > A; red "Error! Can not find
// files: ...!" for missing model files.
TStatusLine EditorTestingPointsStatus(const TBack_Testing_Info& Info, int Available);
// The chooser's: "Back Testing needs " T " testing points, available " A (red "... while available
// A testing points only!!!" when T > A); the missing files as in the editor. BlocksOk: files missing.
TStatusLine ChooserStatus(const TBack_Testing_Info& Info, int Available, bool& BlocksOk);
// The bars after the last axis moment not after the LBC: Bars - 1 - i, at least 0 (Bars when
// no moment is: every bar counts).
int AvailableTestingPoints(const std::vector<double>& Axis, double LBC, int Bars);

} // namespace qv

namespace qv {

// The LBC Filter's drag from pixel AnchorX to ReleaseX over [Left, Right] showing [V0, V1]: the
// moments in order, cut to the first and last bars' moments (nothing when that leaves none), merged
// into the intervals (covered: nothing; overlapping: widened; else appended).
void AddLBCFilterDrag(std::vector<std::pair<double, double>>& Intervals, double V0, double V1, int Left,
                      int Right, int AnchorX, int ReleaseX, double FirstBar, double LastBar);
// "Use All Points": one interval from the first to the last axis entry.
void UseAllLBCFilterPoints(std::vector<std::pair<double, double>>& Intervals,
                           const std::vector<double>& Axis);

} // namespace qv
