#pragma once
// TTempArray: the working vector of every indicator and curve, one double per bar, indexed
// 1..Count (entry 0 is not used). It is loaded from a price series (a slot, a value kind, the bar
// moments, the true range), transformed (four kinds of moving average, differences, blends) and
// written back into a slot; its zigzag operations reduce a curve to its turning points and draw the
// line through them. The empty value 1e10 marks missing entries and every operation passes it on.
//
// Values always holds at least Count + 1 entries: the loaders and Assign grow it when a series or a
// source is longer (they never shrink it), so no operation reads or writes past its end.
#include "core/base/empty_value.hpp"
#include "core/lists/double_list.hpp"

#include <vector>

namespace qv {

class TTime_Set;

// What the zigzag operations gather about the swings they draw: max / min of the two pivot values of
// every segment (both non-zero), and the sum and number of the non-zero segment durations (moments).
struct TZigzagStatistics
{
    TOrvuDoubleList Ratios;
    double DurationSum = 0;
    int DurationCount = 0;
};

class TTempArray
{
public:
    // N + 1 entries (zero), Count N.
    explicit TTempArray(int N = 0);

    int Count() const { return count_; }
    // Count := N (at least 0); Values grows to N + 1 entries when it is shorter, new entries zero.
    void SetCount(int N);

    double& operator[](int I) { return Values[static_cast<std::size_t>(I)]; }
    double operator[](int I) const { return Values[static_cast<std::size_t>(I)]; }

    // Entries 1..Count := Value.
    void Fill(double Value);
    // Entry I - Lag when 1 <= I - Lag <= Count, else empty.
    double GetLagged(int I, int Lag) const;
    // Count and entries 1..Count of Source.
    void Assign(const TTempArray& Source);

    // --- loaders: Count := the series' bar count ---
    // Kind 0..15 the slot, 16..99 the value kind (GetValue), 100..105 slot Kind - 100, 106 the
    // typical price (High + Low + Close) / 3, 107 the median price (High + Low) / 2 (empty where an
    // input is empty); other kinds leave the entries as they were.
    void LoadField(const TTime_Set& Series, int Kind);
    // Entry i := GetValue(Kind) of bar i.
    void LoadValueKind(const TTime_Set& Series, int Kind);
    // Entry i := the moment of bar i.
    void LoadBarTimes(const TTime_Set& Series);
    // The move of each bar but the last (which stays empty): Close - Open when Open differs from Close
    // and is present, else the next bar's Close - this Close; Mode 0 in price units, Mode 1 in per
    // cent of this Close; other modes give empty entries.
    void LoadBarMove(const TTime_Set& Series, int Mode);
    // The signed true range (in per cent of Close with InPercent) of each bar but the last, which
    // stays empty.
    void LoadTrueRange(const TTime_Set& Series, bool InPercent);
    // Slot of bar i := entry i, for the bars 1..min(bar count, Count).
    void StoreToSlot(TTime_Set& Series, int Slot) const;

    // --- transformations ---
    // Count := Source.Count; entry i := Source[i] - Source[i - Lag] for i > Lag when both are present
    // and i - Lag lies in 1..Count, else empty.
    void Momentum(const TTempArray& Source, int Lag);
    // Entry i := A entry i + B Other[i] where both are present (Other beyond its Count is empty).
    void Blend(const TTempArray& Other, double A, double B);
    // The first present entry after I that differs from entry I; empty when I >= Count, entry I is
    // empty or none follows.
    double NextChangedValue(int I) const;
    // NextChangedValue of every entry (index 0 and Count + 1 empty), in one backward pass: an entry
    // equal to the next present one shares that one's answer.
    std::vector<double> NextChangedValues() const;
    // The number of turns: indices 2..Count - 1 where entries I - 1 and I are present, the next
    // changed value N is present and (entry I - N) (entry I - entry I - 1) > 0 (plateaus bridged).
    // One pass.
    int CountTurns() const;
    // Smoothing with Work as scratch (grown to Count + 1 entries when shorter):
    //   Method 0: mean of the N entries up to i, empty when one is empty or i < N;
    //   Method 1: exponential average with 2 / (N + 1), beginning again after an empty entry; entry 1
    //             stays;
    //   Method 2: centred average over i - N .. i + N with weights 1 / (|i - j| + 1) over the present
    //             entries (it looks ahead);
    //   Method 3: N passes of the mean of the present entries among i - 1, i, i + 1 (entries 1 and
    //             Count stay).
    // N <= 0 and other methods leave the array as it was.
    void Smooth(int N, int Method, TTempArray& Work);

    // --- zigzag (this array is the source curve S) ---
    // Both make Z empty and W a copy of S smoothed by Passes three-point passes (Scratch is the work
    // array), set their Count to S's, and draw the segments between turning points into Z, straight
    // in time (X, the bar moments) or in index by ZigzagInterpolationMode. Turning points and
    // neighbours are found among the entries where S is present.
    //
    // Mode 0: a new pivot is the first later local peak or trough of W that differs from the pivot by
    //   more than Percent per cent (relative to their mean magnitude) and ends a swing of more than
    //   MinBars bars; the line runs to Count when none follows. A gap in S ends a segment; the line
    //   begins again after the gap.
    // Mode != 0: confirmed turning points: a trough of W counts once a later local peak exceeds it by
    //   Percent per cent before W falls below it (a peak likewise, with a local trough below it /
    //   (1 + Percent / 100)); troughs and peaks alternate; the open end runs to the highest (after a
    //   trough) or lowest (after a peak) W after the last pivot.
    // Stats, when given, is cleared and receives every drawn segment.
    void Zigzag(TTempArray& Z, int MinBars, double Percent, int Passes, int Mode, const TTempArray& X,
                TTempArray& W, TTempArray& Scratch, TZigzagStatistics* Stats) const;
    // The confirmed walk with troughs judged on Low and peaks on High. ThresholdMode 0 confirms by W
    // (W[k] > W[i] (1 + F Percent / 100) at a trough, W[k] < W[i] / (...) at a peak); 1 by the other
    // curve (High at the confirming peak of Low, Low at the confirming trough of High), and the walk
    // then continues at the confirming index. F is 1; when a pivot was found and TailPercent is not
    // 100, the walk is repeated after the last pivot with F = TailPercent / 100. With ExtendTail the
    // open end runs to the lowest Low (after a peak) or the highest High (after a trough).
    void ZigzagHighLow(TTempArray& Z, const TTempArray& Low, const TTempArray& High, const TTempArray& X,
                       TTempArray& W, TTempArray& Scratch, int Passes, double Percent, int ThresholdMode,
                       double TailPercent, bool ExtendTail, TZigzagStatistics* Stats) const;

    std::vector<double> Values;

private:
    int count_ = 0;
};

} // namespace qv
