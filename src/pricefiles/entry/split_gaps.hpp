#pragma once
// The split (gap) remover without its window: the close-to-close jump of every pair of neighbouring
// bars, the large ones among them, the lines and read-outs that show them, and the removal of a jump
// by scaling every earlier price by the split ratio.
//
// Gap k (from 0) is the jump from bar k + 1 ("yesterday") to bar k + 2 ("today"). A large gap is one
// whose magnitude is at least "Min Gap"; the count of the status text takes only those above it.
#include "core/lists/double_list.hpp"

#include <string>

namespace qv {

class TTime_Set;

// "Min Gap" (per cent) and the ratio's spin limits and defaults.
inline constexpr int MinGapLowest = 10, MinGapHighest = 90, MinGapDefault = 30;
inline constexpr int SharesLowest = 1, SharesHighest = 10000;
inline constexpr int SharesYesterdayDefault = 1, SharesTodayDefault = 2;

// Empties Gaps and appends the jump of every pair of neighbouring bars (CloseJumpPercent): Count - 1
// items, none for fewer than two bars.
void FindGaps(const TTime_Set& Series, TOrvuDoubleList& Gaps);

bool IsLargeGap(double Jump, double MinGap);
// The gaps whose magnitude is above MinGap.
int CountGapsAbove(const TOrvuDoubleList& Gaps, double MinGap);
// "There are " count " gaps" (red) or "No gaps" (black).
std::string GapCountText(int Count);

// The first large gap from From on (0..), -1 when there is none.
int FirstLargeGap(const TOrvuDoubleList& Gaps, double MinGap, int From = 0);
// The large gap after Selected (-1: from the first), searched again from the first when there is none
// up to the end; Selected itself when there is no large gap at all.
int NextLargeGap(const TOrvuDoubleList& Gaps, double MinGap, int Selected);

// The close format (the series' format of slot 3).
std::string GapCloseFormat(const TTime_Set& Series);
// Line k of the list: today's moment (in the program-wide zone the series holds; the date alone for
// bars of half a day or more), "    Yesterday=", yesterday's close, "  Today=", today's close, the
// closes in the close format. Empty outside the gaps.
std::string GapLineText(const TTime_Set& Series, const std::string& CloseFormat, int K);

// The three read-outs of gap k with the ratio shares yesterday / today: "$" and yesterday's close,
// "~ $" and that close times the ratio (both in the close format, without blanks), "from " and today's
// moment in the series' own zone when it has one. Empty texts outside the gaps.
struct TGapReadouts
{
    std::string Yesterday; // Panel5
    std::string Adjusted;  // Panel6
    std::string From;      // Panel7
};
TGapReadouts GapReadouts(const TTime_Set& Series, const std::string& CloseFormat, int K, double Ratio);

// Removes gap k: Open, High, Low and Close of bars 1..k + 1 that are not empty are multiplied by
// Ratio; Volume, Open Interest and the later bars stay. Nothing outside the gaps.
void RemoveSplit(TTime_Set& Series, int K, double Ratio);

} // namespace qv
