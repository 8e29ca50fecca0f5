#pragma once
// Where a back-testing step puts the LBC: sequential steps from the base, steps counted in bars of an
// hour window, or random positions with a condition on an indicator, inside the LBC filter
// intervals; the displayed range around the LBC; the report's and pictures' names.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace qv {

class TBack_Testing_Info;

inline constexpr const char* BTNoManyBarsText = "No many price bars";
inline constexpr const char* BTNotEnoughPointsText = "not enought points";
inline constexpr const char* BTOutOfRangeText = "LBC out of range!";

// What the placement reads of the window.
struct TBackTestPlacementInput
{
    int BaseIndex = 0;                             // the LBC's time-axis index when the run began
    int AxisCount = 0;                             // A
    int LastBarIndex = 0;                          // the time-axis index of the last price bar
    int Horizon = 0;                               // MaxCriterionHorizon(true, the run's trade signal bars)
    std::function<double(int Position)> Moment;    // the moment of a time-axis position
    std::function<double(int Position)> LocalHour; // the local time of day (hours) of the bar at a position
    // I(k) of bar k (1-based; the bar at position p is p + 1); empty values where none.
    std::function<double(int Bar)> Indicator;
    std::vector<std::pair<double, double>> FilterIntervals;
    std::function<double()> Uniform; // draws in [0, 1)
};

struct TBackTestPlacement
{
    int Position = 0;
    std::string Error; // empty, or one of the three texts above
};

// The position of step Step of the scenario; on success (and when the error is "not enought
// points", with the last candidate) the position is appended to Used. "LBC out of range!" and "No
// many price bars" leave Used alone.
TBackTestPlacement PlaceBackTestLBC(const TBack_Testing_Info& Info, int Step,
                                    const TBackTestPlacementInput& In, std::vector<int>& Used);

// The hour window is active unless it is exactly (0, 24).
bool BackTestHourWindowActive(const TBack_Testing_Info& Info);

// The displayed time-axis range around LBC index I: h = Horizon + 2, widened by trade marks at
// positions k to k - I + 30; right I + max(h, RightMargin), left I - max(h / 2, LeftMargin), both in
// 0..AxisCount - 1.
std::pair<int, int> BackTestZoomRange(int I, int Horizon, const std::vector<int>& MarkPositions,
                                      int LeftMargin, int RightMargin, int AxisCount);

// The report's base name: the name's folder part dropped, then every blank and ! " # % & ( ) * + , - .
// : ; @ ^ removed; ".htm" added. Empty for a name left empty.
std::string BackTestReportBaseName(const std::string& ReportName);
// The picture of a step: the report's base name up to its first ".", "_", the step number, ".jpg".
std::string BackTestPictureName(const std::string& ReportBaseName, int StepNumber);
// A backup's base name: the name's folder part dropped, its extension set to ".bt_result".
std::string BackTestBackupBaseName(const std::string& BackupName);

} // namespace qv
