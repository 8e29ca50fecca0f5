#pragma once
// The "Variance" and "Natural Cycles" tabs of the back-testing results viewer: the steps that ran,
// the hours excluded by the user, the results of one model definition filtered by criteria, model
// kinds, success range and steps (the variance table and the step curve), the hour profile, and the
// step curve's text export.
#include "core/lists/double_list.hpp"
#include "core/lists/pair_lists.hpp"
#include "models/neural/btresults/bt_tables.hpp"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace qv {

class TBack_Testing_Info;

// The first and the last step whose LBC moment is not empty (Found false when none ran).
struct TBTStepRange
{
    bool Found = false;
    int First = 0;
    int Last = 0;
    double FirstMoment = 1e6;
    double LastMoment = -100000.0;
};
TBTStepRange StepsThatRan(const TBack_Testing_Info& Info);

// A time of day in hours: "h:mm" (5:30 is 5.5) or a decimal number (a decimal comma too).
bool ReadDayTime(std::string_view Word, double& Hours);
// The lines of "Exclude hours": each line's first two words as a pair of times (both inclusive);
// lines whose two words are not times are left out.
TOrvuDoubleAndDoubleList ParseExcludedHours(const std::vector<std::string>& Lines);

// What the variance tab asks for.
struct TBTVarianceSettings
{
    int Model = 0;
    bool Network = true;
    bool Linear = true;
    std::vector<bool> Criteria; // ticked criteria, by index (missing: not ticked)
    int Min = 32;
    int Max = 68;
    int Page = 0; // 0 all steps, 1 the first steps, 2 the selected interval, 3 hours excluded
    int SampleSize = 0;
    int SelectedFirst = -1;
    int SelectedLast = -1;
    std::vector<std::string> HourLines;
    int Smooth = 0;
};

struct TBTVarianceResult
{
    std::int32_t Count = 0; // "Effect SS="
    int Min = 0;            // the success range in order
    int Max = 0;
    TOrvuDoubleList StepCurve;
    std::vector<std::pair<double, std::string>> Table; // (P, text), P descending
    std::vector<std::string> Lines;                    // as the table list shows them
};

// Scores the filtered steps, builds the table and the curve, then scores the whole results again so
// the other tabs see them unfiltered.
TBTVarianceResult RunVarianceFilter(TBack_Testing_Info& Info, const TBTVarianceSettings& Settings);

// The hour profile: for every step with a value, +1 (right) or -1 (wrong) by the sign of the value
// into the bin of its LBC moment's whole hour.
std::array<double, 25> BuildHourProfile(const TBack_Testing_Info& Info, int Model,
                                        const TBTSelection& Selection);

// The interval strip: a pixel of the area mapped to a step and back; a drag from X1 to X2 as the
// ordered step interval, limited to 0..S.
int StripPixelToStep(int AreaLeft, int AreaRight, const TBTStepRange& Range, int X);
double StripPixelToMoment(int AreaLeft, int AreaRight, const TBTStepRange& Range, int X);
std::pair<int, int> DragToSteps(int AreaLeft, int AreaRight, const TBTStepRange& Range, int X1, int X2,
                                int S);

// The step curve's text export: one line per step with a moment.
std::vector<std::string> StepCurveLines(const TBack_Testing_Info& Info, const TOrvuDoubleList& Curve);

} // namespace qv
