#pragma once
// Long memory of a series derived from the price (the "index"): the mean rescaled range (R/S) or
// detrended fluctuation (DFA) over a ladder of segment lengths, the Hurst exponent as the slope of
// the log-log line, the V statistic, the curve expected for independent data, the exponents below
// and above a period under the mouse, and the amplitude spectrum of the index over the same periods.
#include "core/lists/double_list.hpp"
#include "core/lists/pair_lists.hpp"

#include <functional>
#include <string>
#include <vector>

namespace qv {

class TTempArray;

enum class HurstAlgorithm {
    RescaledRange = 0, // "R/S"
    Fluctuation = 1,   // "DFA"
};

// What the "Hurst Exponent" page's choices say, read once per calculation.
struct HurstSettings
{
    HurstAlgorithm Algorithm = HurstAlgorithm::RescaledRange;
    // The "Overlap" choice by position: "0%", "50%", "66%", "75%", "90%".
    int Overlap = 0;
    // Parts the lengths and the periods are computed in (0: every hardware thread); the result
    // never depends on it.
    int Parts = 0;
};

// The results the page draws; they live from one calculation to the next (the longest period
// keeps its value when a calculation accepts no length).
struct HurstResult
{
    TOrvuDoubleAndDoubleList RsPoints;   // (ln n, ln mean statistic)
    TOrvuDoubleAndDoubleList VPoints;    // (ln n, mean statistic / sqrt n)
    TOrvuDoubleAndDoubleList NullPoints; // (ln n, ln ExpectedRescaledRange(n))
    TOrvuDoubleAndDoubleList LowerLine, UpperLine;
    std::vector<int> Lengths; // the accepted lengths, one per R/S point
    double HAll = 1e10;
    double PminBars = 10, PminDays = 0, PmaxBars = 0, PmaxDays = 0;
    TOrvuDoubleList Periodogram;  // 400 amplitudes, period k = LogScalePeriod(0, 399, k, ...)
    TOrvuDoubleList Distribution; // the non-empty index values in bar order
    // The split under the mouse.
    double ChosenPeriodDays = 1e10, ChosenPeriodBars = 1e10;
    int BreakPixel = -10000;
    std::string LowerText, UpperText;
};

// The divisor of the segment step for the "Overlap" choice: 1, 2, 3, 4, 10 (1 for anything else).
int OverlapDivisor(int Overlap);
// The next length of the ladder: 11 n / 10 rounded, halves to even.
int NextHurstLength(int n);
// The lengths a history of BarCount bars processes: from 10 while 21 n <= 10 BarCount (10 always).
std::vector<int> HurstLengths(int BarCount);
// The rescaled range expected of n independent increments.
double ExpectedRescaledRange(int n);
// Pmin (Pmax / Pmin)^t with t = (Position - Lo) / (Hi - Lo) (0 when Hi = Lo); Pmin when Pmax is 0.
double LogScalePeriod(int Lo, int Hi, int Position, double Pmax, double Pmin);

// The statistic of the segment of up to n non-empty index values from bar First on (bars 1 ..
// BarCount of Index); 1e10 with 5 values or fewer, or where the statistic has none.
double CalcSegmentStatistic(const TTempArray& Index, int BarCount, int First, int n,
                            HurstAlgorithm Algorithm);

// The whole calculation over bars 1 .. BarCount of Index, whose bar times (the program's time unit)
// are Times[1 .. BarCount]. Progress (0..100) is told on the calling thread between parts.
void CalcHurst(const TTempArray& Index, const std::vector<double>& Times, int BarCount,
               const HurstSettings& Settings, HurstResult& Result,
               const std::function<void(int Percent)>& Progress = {});

// The 400 amplitudes of the index over the periods Pmin .. Pmax (days), smoothed.
void CalcIndexPeriodogram(const TTempArray& Index, const std::vector<double>& Times, int BarCount, int Parts,
                          HurstResult& Result, const std::function<void(int Percent)>& Progress = {});

// The split of the diagram at the mouse's x between the diagram's left and right pixels; true
// when it asks for a repaint.
bool SplitHurstAtPixel(HurstResult& Result, int X, int Left, int Right);

} // namespace qv
