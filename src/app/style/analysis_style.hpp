#pragma once
// Analysis styles: how a scenario extracts astronomical and fixed (spectral) cycles and how it trains
// the neural networks that use them. One program-wide style is in force (CurrentAnalysisStyle); it
// travels as one line of text (the style text) in style files, the default-style entry, scenario
// scripts and e-mails.
//
// Style text: six fields separated by the character of code 2 (name, description, astro-cycle
// criteria, first training regime, fixed-cycle options, second training regime); the fields of a
// sub-record are separated by the character of code 1, those of the metric by code 4; description
// lines each end with code 3. Separators in a row count as one, so an empty field is written as one
// blank.
#include "app/metric/composite_criteria.hpp"
#include "app/metric/metric.hpp"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

inline constexpr char StyleFieldSeparator = '\x02';
inline constexpr char StyleSubFieldSeparator = '\x01';
inline constexpr char StyleLineEnd = '\x03';
inline constexpr std::size_t StyleNameCapacity = 50;

// How a network is trained: kind 0 "All Price Bars", 1 "Use Last %x Price Bars before LBC", 2 "Use
// Last %x Linear Distributed Price Bars before LBC", 3 "Multiframe Training", 4 "Manually".
struct TrainingRegimeRec
{
    std::int32_t Kind = 1;
    std::int32_t Bars = 1000;  // "Use Last" N "Price Bars"
    double MarketMemory = 6.0; // "Stock Market Memory"
    std::int32_t HiddenUnits = 32;
};

// How fixed cycles are extracted by the spectrum model.
struct FixedCycleOptionsRec
{
    std::int32_t BasicIntervalKind = 1; // 0 "Use All Points", 1 "Depending on Period", 2 "Last %x Bars"
    std::int32_t IntervalBars = 1000;   // kind 2
    double IntervalCycles = 12.0;       // kind 1: cycles (stock market memory)
    std::int32_t Overtones = 6;
    std::int32_t MinOvertone = 8;      // ticks
    std::int32_t MinCycle = 6;         // ticks
    std::int32_t CriticalPeriod = 600; // ticks, to calculate the spectral density
    std::int32_t MetricKind = 0;       // 0 "Metric: Time", 1 "Metric: Bars", 2 "Other Metrics ..."
    MetricRec Metric;                  // kind 2
    std::int32_t WaveletCycles = 0;    // 0 unless the metric kind is 0
    std::int32_t Restriction = 1'000'000;
    std::int32_t WaveForm = 0;        // "Sin", "Step", "Triang.", "Saw"
    std::int32_t WaveFormBorders = 0; // "None", "Back", "Back/Front"
    std::int32_t StrongestCycles = 5;
};

struct T_QV_All_Options
{
    std::string Name = "Default Style"; // at most 50 characters
    std::string Description;            // lines, each followed by the character of code 3
    CompositeCriteriaRec AstroCriteria;
    TrainingRegimeRec AstroRegime;
    FixedCycleOptionsRec FixedCycles;
    TrainingRegimeRec SpectrumRegime;
};

// The built-in style "Default Style" (empty description, the defaults above).
const T_QV_All_Options& DefaultAnalysisStyle();
// The style copied from the built-in one.
void ResetStyle(T_QV_All_Options& Style);

// The program-wide style in force.
extern T_QV_All_Options CurrentAnalysisStyle;

// A description as memo lines (split at the character of code 3) and back (each line with the
// characters of codes 1, 2 and 3 removed and followed by code 3).
std::vector<std::string> DescriptionLines(const std::string& Description);
std::string DescriptionFromLines(const std::vector<std::string>& Lines);

std::string AstroCycleCriteriaToText(const CompositeCriteriaRec& Criteria);
std::string TrainingRegimeToText(const TrainingRegimeRec& Regime);
std::string FixedCycleOptionsToText(const FixedCycleOptionsRec& Options);
// The objects as every member 0..255 followed by "*"; the empty set as one blank (it reads back as
// the default set, and the fields after it keep their places).
std::string ObjectSetToText(const TByteSet& Objects);
// The two sub-records back from their texts, each over its built-in defaults (as the style text
// reads them).
void AstroCycleCriteriaFromText(CompositeCriteriaRec& Criteria, std::string_view Text);
void FixedCycleOptionsFromText(FixedCycleOptionsRec& Options, std::string_view Text);

// Why a style cannot be written under Name (empty when it can): the style text keeps an empty or
// blank name as its "no name" field, which reads back as "Default Style", and control characters
// are its separators and line ends, so such a name would not come back as it was.
std::string StyleNameProblem(std::string_view Name);

std::string AnalysisStyleToText(const T_QV_All_Options& Style);
// Resets the style, then takes what the text holds. Numbers that do not read keep the value in place,
// except the two restrictions (1,000,000), wavelet cycles, wave form and borders (0) and strongest
// cycles (5); doubles read with "." or ","; objects are the members 0..255 of the field split at "*"
// and ";" (none: the default set); the name is cut to 50 characters.
void AnalysisStyleFromText(T_QV_All_Options& Style, const std::string& Text);

// "sm=6.00; verify=2 int 1.20 cycl.;r=0.15; ov=6 ;min=8" for the defaults.
std::string AstroCycleCriteriaCaption(const CompositeCriteriaRec& Criteria);
// "Sm=12;ov=6;min=8;strong=5;r=1000000" for the defaults; at most 255 characters.
std::string SpectrumCalcOptionsCaption(const FixedCycleOptionsRec& Options);

} // namespace qv
