#pragma once
// The program-wide values of the astro composite model, shared by every composite window and its
// Box: the "Auto Adjust" window factor, the last-cycle emphasis, the manual harmonic, the cycle of the
// "Other ..." command, and the constant event that stands for "no context". Also the fixed tables the
// window's lists map onto: the harmonics, the accuracies and the emphasis counts.
#include "events/definition/event_def.hpp"

#include <array>
#include <cstdint>

namespace qv {

// "Alpha=Detrended oscillator period (Target Function)=astro period *".
inline double Alpha = 0.2;
// Index 0..6 of "Emphasize the last cycle": "No", "100%", "200%", "500%", "1000%", "2000%", "5000%".
inline std::int32_t LastCycleEmphasis = 2;
// The harmonic of the "Manual 1" entry.
inline double ManualHarmonic = 0.3;
// Cycle period in days of the "Other ..." cycle command; a new window sets it to the tropical year.
inline double SunCyclePeriod = 365.24219879;

// The program-wide defaults of a new window's "Cycles (stock market memory)" and basic interval
// ("Use All Points", "Depending on Period").
inline double CompositeMemoryCycles = 12;
inline std::int32_t CompositeBasicInterval = 0;

// The extra additions of a last-cycle point for each emphasis index (0 for indices outside 0..6).
inline constexpr std::array<int, 7> EmphasisAdditions = {0, 1, 2, 5, 10, 20, 50};
int EmphasisAdditionsOf(int Index);

// The "Accuracy" list: bin widths in degrees, index 0..10 (index -1 or beyond: 0.1).
inline constexpr std::array<double, 11> CompositeAccuracies = {0.1, 0.2, 0.5, 1, 2, 5, 6, 10, 12, 15, 20};
double AccuracyOfIndex(int Index);

// The harmonic list: "1H" .. "100H" (indices 0..99), "1/2H" .. "1/12H" (100..110), "Manual 1" (111).
inline constexpr int HarmonicItemCount = 112;
inline constexpr int FirstFractionalHarmonic = 100;
inline constexpr int ManualHarmonicItem = 111;
// H of a list index: index + 1, the fractions, ManualHarmonic; any other index (no selection) 1.
double HarmonicOfIndex(int Index);
// The entry text of a list index ("1H", "1/2H", "Manual 1"); empty outside the list.
const char* HarmonicItemText(int Index);

// The constant event for the absence of a context: kind 30, red, coefficient 100, first parameter
// set {0, 57, 58, 59, 60, 61, 70}, everything else zero.
const TEventDef& NeutralContext();

} // namespace qv
