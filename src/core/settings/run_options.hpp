#pragma once
// Program-wide options that live for the run only: the Options dialog sets them, no file keeps them,
// and each begins with the value below at every start. The neural-net, composite-model and spectrum
// windows read them.
#include <array>
#include <cstdint>

namespace qv {

// The feature set (bit k: feature k). Feature 4 is astronomy: the astronomy page of the options, the
// astronomy commands of the main window, the bar table of the astro series. It starts with all five
// features; "Use Astro" switches between the two sets below and message 5120 announces the change.
inline constexpr unsigned FeatureSetWithAstronomy = 31;    // {0, 1, 2, 3, 4}
inline constexpr unsigned FeatureSetWithoutAstronomy = 13; // {0, 2, 3}
inline constexpr int AstronomyFeatureMember = 4;
inline unsigned ProgramFeatureSet = FeatureSetWithAstronomy;
inline bool HasProgramFeature(int Member)
{
    return Member >= 0 && Member < 32 && ((ProgramFeatureSet >> Member) & 1u) != 0;
}

// How a price bar's body is measured against the bar: 0 (Close - Open) / (High - Low), 1
// (Close - Open) / Close.
inline std::int32_t BarBodyProportionKind = 0;

// Noise levels of the close reconstruction in back-testing: % of Close - previous Close, ROC2 and %RPO
// (each in per cent), and the oscillator's.
inline std::array<double, 4> BackTestNoiseLevels = {0.3, 0.3, 0.3, 1.0};

// Importance of a fuzzy membership function.
inline double FuzzyMembershipImportance = 0.6;

// The access flag of the neural-net inputs window's further control. There is no built-in access
// code: a non-empty "Fuzzy ID" sets it, an empty one clears it.
inline bool FuzzyAccessFlag = true;

// The version of the composite model and of the floating angle model: 0 "Version 1", 1 "Version 2"
// (the dynamic model's is DynamicModelVersion of the program settings).
inline std::int32_t CompositeModelVersion = 1;
inline std::int32_t FloatingAngleModelVersion = 1;

} // namespace qv
