#pragma once
// The price pattern search: the latest chart (the last L bars of a target series up to an anchor
// bar) against every earlier stretch of the same series, optionally stretched in time, scored by one
// of four criteria. An accepted stretch is a key chart; what followed it is the forecast for what
// follows the anchor. Every scored stretch also gives a point of the similarity curve along time. A
// back test repeats the search at anchors after the LBC and counts how often the best key chart's
// continuation moved with the real one.
#include "core/lists/pair_lists.hpp"
#include "core/notify/work_monitor.hpp"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

class TTempArray;
class TTime_Set;

enum class TAnalogCriterion { Correlation = 0, VarianceMinMax = 1, VarianceNormalized = 2, Coincidence = 3 };
enum class TAnalogMode { AnyPattern = 0, SameSeason = 1, SameTimeOfDay = 2, ZurFilter = 3 };

// The window's inputs, read once per search.
struct TAnalogSettings
{
    TAnalogCriterion Criterion = TAnalogCriterion::Correlation;
    int L = 100; // latest chart length in bars
    TAnalogMode Mode = TAnalogMode::AnyPattern;
    int ToleranceMinutes = 60;
    int R = 100;                 // forecast length in bars
    int CriticalPercent = 50;    // C
    int BackLag = 500000;        // bars
    int Step = 1;                // candidate step in bars
    std::vector<double> Factors; // stretch factors, from ParseStretchFactors
    int Parts = 0;               // parts of each block of candidates; 0: as many as the machine runs
};

// Every word of Text (blanks or ";" between them) that reads as a number greater than 0, in order.
std::vector<double> ParseStretchFactors(std::string_view Text);

// What the mode filters ask of the program (each bar once, on the calling thread).
struct TAnalogSky
{
    // "Find similar Year": the Sun's ecliptic longitude at each of the moments, in one call (the
    // program may work them out side by side).
    std::function<std::vector<double>(const std::vector<double>& Times)> SunLongitudes;
    std::function<double(int Bar)> LocalMinutes; // "Find Similar Day": local time of day, minutes
    std::function<double(int Bar)> ZurValue;     // "ZUR Filter": the filter value at the bar's time
};

// The Sun's ecliptic longitude at each moment through the program's chart options, worked out in
// parts, each with a query chart of its own.
std::vector<double> ProgramSunLongitudes(const std::vector<double>& Times);

// Match items: Text the date text of the key chart's end bar, Value the score, Colour the end bar,
// TextColour trunc(10000 x forecast r), Int1 trunc(10000 x stretch factor), Int2 the number of forecast
// pairs (r is tested only from 5 pairs on: a forecast after the last bar has none).
inline int AnalogEndBar(const TDoubleAndString& Match)
{
    return Match.Colour;
}
inline double AnalogForecastR(const TDoubleAndString& Match)
{
    return Match.TextColour / 10000.0;
}
inline bool AnalogForecastTested(const TDoubleAndString& Match)
{
    return Match.Int2 >= 5;
}
inline double AnalogStretch(const TDoubleAndString& Match)
{
    return Match.Int1 / 10000.0;
}

struct TAnalogSearch
{
    const TTime_Set* History = nullptr; // the main price history (bar times, date texts)
    const TTempArray* Target = nullptr; // entry b for bar b
    TAnalogSky Sky;
    const WorkMonitor* Monitor = nullptr; // progress and "Break"
};

// The search for anchor bar A into Matches and Curve (both cleared first): the candidates of every
// stretch factor, scored in blocks over RunParts and joined in candidate order, then the thinning of
// neighbours and the sort (both skipped after a break). True when it was broken.
bool SearchAnalogs(const TAnalogSearch& Search, const TAnalogSettings& Settings, int A,
                   TOrvuDoubleAndStringList& Matches, TOrvuDoubleAndDoubleList& Curve);

// Neighbouring matches (end bars at most L div 2 apart, next to each other in the list) lose the one
// of smaller absolute score, the first on a tie, until no such pair is left.
void ThinAnalogs(TOrvuDoubleAndStringList& Matches, int L);

// Smoothed := the pairs of Curve whose Y, smoothed (weighted window of Period), is defined.
void SmoothSimilarityCurve(const TOrvuDoubleAndDoubleList& Curve, int Period,
                           TOrvuDoubleAndDoubleList& Smoothed);

// One step of the back test: its anchor and its matches.
class TOneBT
{
public:
    TOrvuDoubleAndStringList Matches;
    int LbcBar = 0;
};

// "Back Testing +p/-m" with "   x%" when any step counted: over the steps with a match, p those whose
// first match has forecast r > 0, m those with r < 0.
std::string AnalogBackTestCaption(const std::vector<std::unique_ptr<TOneBT>>& Steps);

// The back test from the last bar not after the LBC: a search at every Step-th anchor B while B + R
// is below the bar count, until a break. Each step is appended to Steps and reported to Done.
// Curve keeps the similarity curve of the last step.
void RunAnalogBackTest(const TAnalogSearch& Search, const TAnalogSettings& Settings, int LbcBar, int BTStep,
                       std::vector<std::unique_ptr<TOneBT>>& Steps, TOrvuDoubleAndDoubleList& Curve,
                       const std::function<void(const TOneBT&)>& Done);

} // namespace qv
