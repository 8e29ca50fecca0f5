#pragma once
// The similar-period model: the last bars of the loaded history (the pattern) are compared with every
// earlier stretch of a reference series (another instrument's closes, or the history itself in "Self
// Similarity"); the best correlating windows are kept, thinned where they crowd together, and turned
// into a forecast: the best analogue drawn on from its end ("Best line"), or the average of the
// first C analogues relative to their end values with its spread and two agreement scores
// ("Committee").
//
// The window reads its controls once per action into TSimilaritySettings and calls the routines here;
// nothing here touches a window. The scans split the candidate windows over core/parallel's RunParts:
// each part keeps its own best K and the parts are merged in window order, so the kept list is the one
// pass's, bit for bit, whatever the number of parts.
#include "core/lists/double_list.hpp"
#include "core/lists/pair_lists.hpp"
#include "core/lists/single_list.hpp"
#include "models/similarity/ticks/small_tick_array.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace qv {

class TTime_Set;

inline constexpr const char* SelfSimilarityName = "Self Similarity";

// Filter modes (the items of the filter box).
enum class TSimilarityFilter { None = 0, DayOfWeek, Month, Hours, SpecificHours, Interval };

struct TClassFilterSettings
{
    TSimilarityFilter Mode = TSimilarityFilter::None;
    int HourGroup = 0;  // 0..4: 1, 2, 3, 4 or 6 hours; other values 24
    double MinHour = 9; // decimal hours
    double MaxHour = 12;
    bool ExcludeHours = false; // "Exclude these hours"
    int SinceDate = 0;         // yyyymmdd, both included
    int TillDate = 99991231;
};

struct TSimilaritySettings
{
    int Order = 50;          // N
    bool UseLbc = false;     // "LBC" as the current bar, else "Last bar"
    int LbcBar = -1;         // the last bar not after the LBC (-1 none)
    bool Oscillator = false; // "Compare oscillator"
    int Period = 100;        // P
    bool Trend = true;
    bool AntiTrend = false;
    int Committee = 25; // C
    int Horizon = 300;  // H
    bool CommitteeView = false;
    TClassFilterSettings Filter;
    // The parts the scans split into (0: as many as the worker pool offers).
    int Parts = 0;
};

// Direction options of the scans.
inline constexpr int AcceptPositive = 1;
inline constexpr int AcceptNegative = 2;

// The windowed Pearson scans of Reference against Pattern (see the header's note). Result: cleared
// first, then the kept matches (Value r, Int1 the end item, Int2 0) by |r| descending, an earlier window
// first on a tie, after the thinning (draws from core/random). Only windows whose end item carries
// Class and whose end is not later than LimitTime count. Progress, when given, hears 0 and 1.
void ScanPriceCorrelation(const TSmallTickArray& Reference, int Class, const TOrvuDoubleList& Pattern,
                          int Options, int K, const WorkMonitor* Progress, TOrvuDoubleAndIntList& Result,
                          double LimitTime, int Parts = 0);
// The same on the exponentially smoothed values (period P; the pattern smoothed in place).
void ScanOscillatorCorrelation(const TSmallTickArray& Reference, int Class, TOrvuDoubleList& Pattern,
                               int Options, int K, const WorkMonitor* Progress, TOrvuDoubleAndIntList& Result,
                               int Period, double LimitTime, int Parts = 0);
// The thinning step alone: 3 M + 1 random picks, each keeping the best of the matches whose ends lie
// closer than L div 3 to the picked one.
void ThinNeighbouringMatches(TOrvuDoubleAndIntList& Matches, int L);

class TSimilarityModel
{
public:
    TSmallTickArray Reference;
    TOrvuDoubleList Pattern;
    TOrvuDoubleAndIntList Matches;
    TOrvuSingleList BestLine, CommitteeLine, CommitteeSpread;
    std::vector<std::int32_t> BarClasses; // one per entry of the bar-time list
    double SynergyR = 1e10, SynergyCD = 1e10;
    std::uint16_t MembersUsed = 0;
    int LastSearchedBar = -1;
    // The entries the last search wrote into BestLine and the last committee into its two lines
    // (From > To: none); the next pass empties only these, not the whole bar-time list.
    int BestFrom = 0, BestTo = -1, CommitteeFrom = 0, CommitteeTo = -1;
    bool Busy = false;
    std::string ModelName;

    // The three lines emptied (1e10) and sized to Entries.
    void ResetLines(int Entries);
    // The current bar: the last bar, or the LBC bar.
    static int CurrentBar(const TTime_Set& History, const TSimilaritySettings& Settings);
    // BarClasses (sized to the history's bar-time list) and the reference's Classes by the filter.
    void ApplyClassFilter(const TTime_Set& History, const TClassFilterSettings& Filter);
    // BarClasses of the current bar; always 1 in "Specific HOURS" mode.
    int CurrentBarClass(const TTime_Set& History, const TSimilaritySettings& Settings) const;
    // The reference becomes the history's bars but the last N ("Self Similarity"); nothing with fewer
    // than 5 left. Classes set by the filter. False when the series stays empty.
    bool BuildSelfSimilarity(const TTime_Set& History, const TSimilaritySettings& Settings);
    // The search; Bar -1 takes the current bar of the settings. False when nothing was searched (N not
    // below the current bar, or an empty reference): the previous matches and lines stay.
    bool SearchSimilarPeriods(const TTime_Set& History, const TSimilaritySettings& Settings, int Class,
                              int Bar, double LeftShiftDays, const WorkMonitor* Progress = nullptr);
    // The committee lines and scores from the first C matches; Bar -1 the current bar.
    void BuildCommittee(const TTime_Set& History, const TSimilaritySettings& Settings, int Bar);
};

// The match list's line for a match: the date text of its end's bar time, "  r=" and |r| as "%5.3f"
// without leading blanks ("Inv " in front for r <= 0); the part from "  r=" cut to 50 characters.
std::string MatchLineText(const TTime_Set& History, const TSmallTickArray& Reference,
                          const TDoubleAndInt& Match);

} // namespace qv
