#pragma once
// How active an extracted cycle is over time: the Morlet wavelet layer of the target at the cycle's
// period, the spectrum of that layer over 400 linear periods, and the W cycles picked as its peaks.
#include "core/lists/double_list.hpp"
#include "core/lists/spectrum.hpp"

#include <functional>
#include <optional>

namespace qv {

class TEvList;
class TSpectrumAnalysis;

inline constexpr int ActivitySpectrumPoints = 400;
// How far from the click a W peak is looked for, in indices.
inline constexpr int WPeakSearchRadius = 30;

// The wavelet layer of Target at PeriodDays: its amplitude (Phase false) or its phase, one value per
// bar (1e10 where the window is cut by an end). BarStepDays is the bar step in days. A set *Stop
// ends the layer early.
void ComputeActivityLayer(const TOrvuSpectrum& Target, double PeriodDays, double BarStepDays, bool Phase,
                          const bool* Stop, TOrvuDoubleList& Layer);

// Period i of the activity spectrum: PeriodMin + (PeriodMax - PeriodMin) i / 399.
double ActivityPeriodAt(double PeriodMin, double PeriodMax, double Index);

// The Fourier amplitude of the layer at each of the 400 periods (frequency Step 360 / P_i, Step the
// bar step in the periods' unit), smoothed by three passes of the three-point mean. Progress (or
// none) gets the index done.
void ComputeActivitySpectrum(const TOrvuSpectrum& Layer, double Step, double PeriodMin, double PeriodMax,
                             TOrvuDoubleList& Spectrum, const std::function<void(int)>& Progress = {});

// The W peak nearest to index K: outward from K (K + d before K - d, d = 0 .. 30) the first index j
// with 3 <= j <= Count - 4 whose values rise strictly over j - 3 .. j and fall strictly over j .. j + 3;
// the vertex of the parabola through j - 1, j, j + 1 (a fractional index). None without one.
std::optional<double> FindWPeak(const TOrvuDoubleList& Spectrum, int K);

// "W": for each extracted cycle in order, Search(i) takes its layer's terms; the loop stops after the
// last cycle, once Terms() reaches N or when Stop() says so (either may be empty).
void ExtractWCycles(int Cycles, int N, const std::function<void(int Cycle)>& Search,
                    const std::function<int()>& Terms, const std::function<bool()>& Stop);

// The Cycle Box's events of the W cycles (days): for each cycle v and overtone h = 1 .. Overtones
// whose period v / h is above MinOvertone bars of BarDays days, the analyzer's wave event of period
// v / h at each phase 0, 30, .., 330 degrees (weight 1, empty ranges, last value 2.7).
void AddWCycleEvents(const TSpectrumAnalysis& Analysis, const TOrvuDoubleList& WCycles, int Overtones,
                     int MinOvertone, double BarDays, TEvList& Events);

} // namespace qv
