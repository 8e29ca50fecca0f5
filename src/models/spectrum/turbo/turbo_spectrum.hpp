#pragma once
// The turbo-cycle engine: over one value per price bar (normally a detrended price oscillator) and a
// learning border L (the LBC bar) it
//   1. computes the amplitude of one fitted cycle over a logarithmic grid of periods before L,
//      smooths it and takes its clean peaks, ranked by how well one cycle of the peak's period fits;
//   2. writes the strongest peaks as the text list of cycles a user edits;
//   3. fits every chosen cycle with its overtones over a window ending at L and draws the sum of the
//      waves over the whole bar range, past and future, with its true slope.
//
// A cycle line is a flag ("1" chosen, "0" not), a tab, the period and, written by the engine, a tab
// and the fit correlation in percent. A period with the letter "D" (either case) is in calendar days,
// otherwise in bars. Chosen periods are kept positive for days and negative for bars.
//
// Moments are Julian centuries. A day period at a bar past the bar-time list takes the moment
// extrapolated from the last bar by the bar period. Values equal to 1e10 are skipped everywhere. The
// engine writes no program-wide state: engines may run side by side.
#include "core/lists/double_list.hpp"
#include "core/lists/pair_lists.hpp"
#include "models/spectrum/turbo/turbo_model.hpp"

#include <array>
#include <string>
#include <vector>

namespace qv {

class TTempArray;
class TTime_Set;

// Cycles a fit holds and harmonics per cycle.
inline constexpr int TurboMaxCycles = 51;
inline constexpr int TurboMaxOvertones = 18;

class TTurboSpectrum
{
public:
    // BarTimes[j - 1] is the moment of bar j; BarCount bounds the window starts (1 .. BarCount);
    // BarPeriod (Julian centuries) extrapolates moments past the list.
    // Settings: the program's turbo settings as the engine is made (it keeps its copy).
    TTurboSpectrum(std::vector<double> BarTimes, int BarCount, double BarPeriod, TurboSettings Settings);
    // The bar moments, count and bar period of a price history.
    TTurboSpectrum(const TTime_Set& History, TurboSettings Settings);

    // X = period in bars, Y = amplitude, tag 1 for a peak.
    TOrvuDoubleAndDoubleList Spectrum;
    // X = fit correlation r, Y = period in bars, tag = index of the peak in the spectrum; r largest first.
    TOrvuDoubleAndDoubleList Peaks;
    double MinPeriod = 0, MaxPeriod = 0; // of the last spectrum (the maximum after its limitation)
    TurboSettings Settings;

    // The spectrum of N + 1 periods from MinPeriodBars to MaxPeriodBars (limited to L / the history
    // divisor, and for a window in bars to that window / the divisor) with its peaks. Window > 0
    // counts periods, < 0 bars. Parts: 0 = as many as worth it, 1 = on the calling thread only; the
    // values never depend on it.
    void CalcSpectrum(int L, const TTempArray& Series, int N, double MaxPeriodBars, double MinPeriodBars,
                      double LastWeight, double Window, int Parts = 0);
    // The cycle lines of the peaks whose r reaches CriticalPercent / 100: "1" for the first Count of
    // all peaks, else "0". With AtLeastOne and no line written, the best peak as a "1" line.
    void ListStrongCycles(int Count, std::vector<std::string>& Lines, bool AtLeastOne,
                          double CriticalPercent) const;
    // The periods of the chosen lines (first character not "0"): days positive, bars negative.
    static std::vector<double> ChosenPeriods(const std::vector<std::string>& Lines);

    // Fits the chosen cycles (the first 51) with up to Overtones (1 .. 18) harmonics over Window
    // periods before L, plus LastWeight times the last period when it is not 0 and Window is not 1;
    // with Line the forecast of bars 1 .. ToIndex (ForecastLine).
    void FitCycles(int L, const std::vector<std::string>& Lines, bool PrependEmpty, int ToIndex,
                   TOrvuDoubleList* Slope, TOrvuDoubleList* Line, const TTempArray& Series, double LastWeight,
                   int Overtones, double Window);
    // The same with each cycle fitted on its own relative price oscillator of about |P| / Ratio bars
    // (2 .. 10000), computed from History into Oscillator.
    void FitCyclesOnOscillator(TTime_Set& History, int L, bool PrependEmpty, int ToIndex,
                               TOrvuDoubleList* Slope, TOrvuDoubleList* Line, double Ratio,
                               TTempArray& Oscillator, double LastWeight, int Overtones, double Window,
                               const std::vector<std::string>& Lines);
    // The sum of the fitted waves for bars FromIndex .. ToIndex (1e10 before FromIndex; one more 1e10
    // first with PrependEmpty) and its slope in value per bar (per day for day cycles).
    void ForecastLine(const std::vector<std::string>& Lines, int Overtones, bool PrependEmpty, int ToIndex,
                      int FromIndex, TOrvuDoubleList* Slope, TOrvuDoubleList* Line) const;

    // The fitted sums of cycle k (0-based) and harmonic h (1 .. 18).
    double SinSum(int K, int H) const
    {
        return sin_[static_cast<std::size_t>(K)][static_cast<std::size_t>(H)];
    }
    double CosSum(int K, int H) const
    {
        return cos_[static_cast<std::size_t>(K)][static_cast<std::size_t>(H)];
    }

    // The angle of bar J (degrees, 0 .. 360) in a cycle of period P (bars < 0, days > 0).
    double AngleAt(int J, double P) const;
    // The moment of bar J: from the list, else extrapolated by the bar period.
    double MomentOf(int J) const;

private:
    using Table = std::array<std::array<double, TurboMaxOvertones + 1>, TurboMaxCycles>;
    // Adds the harmonic sums of one cycle over bars From .. L, each value times Weight.
    void AddSums(int K, double P, int From, int L, const TTempArray& Series, double Weight, int Overtones);
    int ClampStart(double S) const;

    std::vector<double> times_;
    int barCount_ = 0;
    double barPeriod_ = 0;
    Table sin_{}, cos_{};
};

} // namespace qv
