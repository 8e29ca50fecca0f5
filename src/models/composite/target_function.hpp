#pragma once
// The target function of a composite term: a price indicator of the loaded history resampled onto
// the astro series object's bar grid (the raw target), then turned by the chosen algorithm into the
// series the term distribution averages: "Synodic algorithm" (the price relative to its value at the
// beginning of each cycle of the term, each finished cycle detrended), "Auto Adjust" (the relative
// deviation from an exponential trend over Alpha times the term's cycle), "Index Itself" (the raw
// target) or "Random Value (for testing)".
#include "core/stockindex/indicator_descriptor.hpp"

namespace qv {

class TDArray;
class TFindDynamic;
struct TermDefinition;

enum class TargetAlgorithm { Synodic = 0, AutoAdjust = 1, IndexItself = 2, RandomValue = 3 };

// Target[i] for bars 1..N: with RandomTest a draw of the program generator at every bar; otherwise
// the indicator of the price bar nearest the bar's moment when that bar lies within three bar
// periods of it, else 1e10. The array's minimum and maximum are updated.
void BuildRawTarget(TFindDynamic& Series, const TIndicatorDescriptor& Indicator, bool RandomTest,
                    TDArray& Target);

// The first non-empty value at bar i or later; 1e10 when none.
double FirstNonEmptyTarget(const TDArray& Target, int i);

// Whether a cycle of the term begins between two neighbouring non-empty values: for circular codes
// the angle 0 lies on the shorter arc between them (for H > 1 on the harmonic circle, v H modulo 360);
// for linear codes and bounded differences a change of sign.
bool CycleBoundary(const TermDefinition& Term, double A, double B, int Bounded = -1);

// "Synodic algorithm" on Target in place, cycles cut by Astro; the last bar empties. A bar with an
// empty term value is skipped, or with EveryBar still made relative to its cycle's base (a Box term).
// Bounded tells the cycle test a bounded difference (a natal pair of equal slots included).
void ApplySynodicTarget(const TermDefinition& Term, const TDArray& Astro, TDArray& Target,
                        bool EveryBar = false, int Bounded = -1);

// The "Auto Adjust" window in bars: Trunc(Alpha P / ((LastT - FirstT) / N)), divided by H and
// rounded, limited to 5..N. A term without a synodic period takes N; a grid without span gives 0.
int AutoAdjustWindow(const TermDefinition& Term, double AlphaFactor, double FirstT, double LastT, int N);

// "Auto Adjust": Trend smoothed exponentially over Window, Smoothed (when Smooth) by the centred mean
// over Window div 2, then Target[i] := (x - trend) / |trend| where both are non-empty and not 0, else
// 1e10 (x the smoothed or the raw value). Trend and Smoothed hold copies of the raw target on entry.
void ApplyAutoAdjust(int Window, bool Smooth, TDArray& Target, TDArray& Trend, TDArray& Smoothed);

// Whether the history's closes hold both signs (their minimum times their maximum is below 0).
bool ClosesCrossZero(const TFindDynamic& Series);

// "Random Value (for testing)": a draw at every bar, into Target and Trend alike.
void ApplyRandomTarget(TDArray& Target, TDArray& Trend);

} // namespace qv
