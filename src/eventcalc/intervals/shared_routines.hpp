#pragma once
// Small routines that many windows share: the price change of the efficiency tests, the snapping of
// a bar step to the next finer standard period, the names of the sample kinds and the colour of an
// event definition.
#include "events/definition/event_def.hpp"
#include "platform/canvas/canvas.hpp"

#include <array>
#include <cstdint>
#include <string>

namespace qv {

// By the trader option Effic_Test_Value_Kind1: 0 the change in percent, (Later / Earlier - 1) 100;
// 1 the difference Later - Earlier; other values, and Earlier 0, give 0.
double PriceChange(double Later, double Earlier);

// The row of the standard period nearest to Step (Julian centuries) by relative difference
// |period - Step| / period, the first of equal rows winning; -1 for a step that is not a number.
int NearestStandardPeriodRow(double Step);

// Step (Julian centuries) snapped to the standard period one place shorter than the nearest one by
// relative difference (the shorter of two equally near); a step nearest to "1 sec" is returned as it
// is. One day gives 12 hours, a month 15 days.
double NearestStandardCycle(double Step);

// The colours of the training, verifying and testing intervals by the program options: training
// RGB(LearningColorRed, LearningColorGreen, 255), testing RGB(255, TestColorGreen, TestColorBlue),
// verifying the training colour moved VerifyingIntervalDensity percent towards the testing colour.
platform::TColor TrainingIntervalColor();
platform::TColor VerifyingIntervalColor();
platform::TColor TestingIntervalColor();

// The sample kinds: the parts of the history a model is trained (0), verified (1) and tested (3) on,
// their unions (2, 4), the selected bars (5) and the strategy's (6).
inline constexpr int SampleKindCount = 7;
inline constexpr std::array<const char*, SampleKindCount> SampleSetNames = {
    "Training", "Verifying", "Training+Verifying", "Testing", "Verifying+Testing", "Selected", "Strategy"};
inline constexpr std::array<const char*, SampleKindCount> SampleSetLabels = {"A",   "B", "A+B", "C",
                                                                             "B+C", "S", "$"};

// Name := the kind's name; a kind outside 0..6 leaves Name as the caller gave it.
void SampleSetName(int Kind, std::string& Name);

// The definition's display colour.
inline std::int32_t EventDefColor(TEventDef Definition)
{
    return static_cast<std::int32_t>(Definition._C);
}

} // namespace qv
