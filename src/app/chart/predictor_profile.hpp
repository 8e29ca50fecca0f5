#pragma once
// The LBC profile: the learning border cursor (the moment that splits the history into what models
// learn from and what they forecast), the test border after it and the LBC's entry in the bar-time
// list, with the interval colours and the drawing of the LBC and the verifying zone on a chart.
#include "core/base/empty_value.hpp"
#include "core/geometry/rect.hpp"
#include "platform/canvas/canvas.hpp"

#include <cstdint>

namespace qv {

class TTime_Set;

// The interval colours of the program options: training RGB(TrainingRed, TrainingGreen, 255),
// testing RGB(255, TestingGreen, TestingBlue), and the verifying colour VerifyDensity per cent of
// the way from the training to the testing colour.
inline std::int32_t TrainingRed = 247, TrainingGreen = 255;
inline std::int32_t TestingGreen = 243, TestingBlue = 255;
inline std::int32_t VerifyDensity = 70;
platform::TColor TrainingColor();
platform::TColor TestingColor();
platform::TColor VerifyingColor();

class TPredictorProfile
{
public:
    double LBC = EmptyValue;        // the LBC moment; 1e10 while not set
    double TestBorder = EmptyValue; // 1e10 while not set
    std::int32_t LBCIndex = -1;     // the LBC's entry in the bar-time list; -1 while none

    double GetLBC() const { return LBC; }
    std::int32_t GetLBCIndex() const { return LBCIndex; }
    // The highest bar whose moment is not after the LBC; -1 when the LBC is empty, there are no bars
    // or every bar lies after it.
    int FindLastBarBeforeLBC(const TTime_Set& Series) const;

    // The band between the LBC and the test border (both clipped to T1..T2) over the full height of
    // R in the verifying colour, and a dashed line half-way between the training and testing
    // colours at each of the two that lies strictly inside (T1, T2).
    void DrawVerifyingZone(platform::Canvas& Canvas, const TRect& R, double T1, double T2) const;
    // The teal LBC line with a red and a blue triangle when the LBC lies in T1..T2; otherwise "test"
    // (the view after the LBC) or "train" (before it) at the bottom left.
    void DrawLBCLine(platform::Canvas& Canvas, const TRect& R, double T1, double T2) const;
    // The same on a bar axis showing entries First..Last, by LBCIndex (nothing while it is -1).
    void DrawLBCLineBars(platform::Canvas& Canvas, const TRect& R, int First, int Last) const;
};

} // namespace qv
