#pragma once
// The parameter record of one turbo-cycle model and its texts: the "past" settings (spectrum window
// and the extra weight of the last period), the "future" settings (fit window and its weight), the
// overtones, the number of strongest cycles chosen, the longest spectrum period and two target texts.
// Also the engine's fixed settings ("Fixed Parameters", core/settings/turbo_settings.hpp).
#include "core/settings/turbo_settings.hpp"

#include <cstdint>
#include <string>
#include <string_view>

namespace qv {

// The program's fixed settings of the engine (a copy, for an engine or a run to keep).
TurboSettings CurrentTurboSettings();

// Longest text of a target.
inline constexpr std::size_t TurboTargetTextLength = 15;

struct TTurboModelParams
{
    double sm1 = 6.0; // spectrum window: > 0 periods, < 0 bars (its absolute value)
    double e1 = 6.0;  // extra weight of the last period's bars in the spectrum
    double sm2 = 6.0; // fit window in periods
    double e2 = 6.0;  // extra weight of the last period's bars in the fit
    std::int32_t Over = 1;
    std::int32_t Cycles = 1;
    std::int32_t MaxPeriod = 750; // bars
    std::string Target1;          // forecast target ("Forecast: "); its digits give TurboTargetNumber
    std::string Target2;          // target (" Target: ")

    bool operator==(const TTurboModelParams&) const = default;
};

// sm1, e1, sm2, e2 (compact numbers), Over, Cycles, target 1, target 2, MaxPeriod, joined by the
// character with code 1.
std::string TurboParamsToText(const TTurboModelParams& Params);
// Words 1 .. 9 of such a text: the four numbers with default 6.0, Over and Cycles with default 1,
// the two texts cut to 15 characters, MaxPeriod with default 750.
TTurboModelParams TurboParamsFromText(std::string_view Text);
// "Past:(sm1;e1) Future(sm2;e2) Ov=Over %X=Cycles %P=MaxPeriod Target: t2  Forecast: t1".
std::string TurboParamsCaption(const TTurboModelParams& Params);

// The seven keyed parameters, numbered 0 .. 6: "sm1", "e1", "sm2", "e2", "Over", "Cycles",
// "MaxPeriod" ("" and 0 outside the range).
inline constexpr int TurboParamCount = 7;
std::string TurboParamName(int Index);
double TurboParamValue(const TTurboModelParams& Params, int Index);

// Target 1 without its letters, read as an integer; 1 when that is no integer.
std::int32_t TurboTargetNumber(const TTurboModelParams& Params);

} // namespace qv
