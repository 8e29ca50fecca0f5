#pragma once
// Event options read by the event predicates and the price conditions until their windows exist (the
// trader and system options set them).
#include <cstdint>

namespace qv {

// Wavelet events (kind 40) are graded and depend on an orb (trader options,
// "ZUR_SupOptimiztion_For_Wavelets"; on until set).
inline bool ZUR_SupOptimiztion_For_Wavelets = true;

// The orb figure, the curve of the orb influence (system options, section "OPTIONS"): the kernel
// kind 0..5 ("OrbFifure_Kind", 1 until set), the coefficient K of kinds 2 and 4
// ("OrbFifure_DefaultExpCoof", 2.7) and whether kind 2 is rescaled to reach 0 at the orb
// ("OrbFigure_ForExpEqZero", on).
inline std::uint8_t OrbFigureKind = 1;
inline double OrbFigureCoef = 2.7;
inline bool OrbFigureZeroAtOrb = true;

// The "Dynamic Model" version of the system options: 0 "Version 1", 1 "Version 2" (1 until set).
inline std::int32_t DynamicModelVersion = 1;

// Search orb of the aspect events' culmination mode at harmonic 1 and outer bound of their spheric
// conjunction and opposition, in degrees: 17 at launch; the daily-aspects window sets 14 when it
// computes its list, for the rest of the run.
inline double CulminationSearchOrb = 17.0;

// Whether asteroid ephemerides can be used: false at launch; the Swiss Ephemeris settings window sets
// it. The asteroid aspect events hold nothing while it is false.
inline bool AsteroidsAvailable = false;

// Membership figure of the fuzzy price grades: 0 Gaussian, 1 triangle, 2 rectangle (trader options).
inline std::uint8_t QV_Fuzzy_Membership_Function = 0;

} // namespace qv
