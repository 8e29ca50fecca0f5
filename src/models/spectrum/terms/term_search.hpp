#pragma once
// The planetary term search: every body position and body-pair angle (geocentric, heliocentric and
// phase) of the criteria's bodies is fitted, harmonic by harmonic, to a detrended price on a training
// window before the LBC and judged by its correlation with the price on the testing window after it;
// the windows step back from the LBC one verification length at a time. A candidate that reaches the
// critical correlation on every window becomes a term unless an accepted one is nearly the same.
//
// Candidates are independent until their acceptance: their windows, fits and correlations are
// evaluated in parts over RunParts, batch by batch, and accepted afterwards in candidate order on the
// calling thread, so the terms are those of one pass in the same order. Progress and the break flag
// are looked at between batches.
#include "app/metric/composite_criteria.hpp"
#include "core/lists/byte_set.hpp"
#include "core/lists/double_list.hpp"
#include "models/spectrum/terms/planetary_term.hpp"
#include "prices/series/temp_array.hpp"

#include <array>
#include <atomic>
#include <functional>
#include <vector>

namespace qv {

class TFindDynamic;
class TPredictorProfile;

// The oscillator periods of the automatic targets (bars) and the period limits (days) below which
// each is used; longer periods take the last.
inline constexpr std::array<int, 5> TermOscillatorBars = {10, 30, 50, 100, 300};
inline constexpr std::array<double, 4> TermOscillatorLimits = {70, 210, 350, 700};
// The coordinate kinds searched, in order.
inline constexpr std::array<int, 3> TermCoordKinds = {0, 2, 7};

struct TermSearchOptions
{
    // "Auto Ajust Oscillator" (false) or "Manually" (the search's manual target).
    bool ManualTarget = false;
    // A target of the caller for every candidate, indexed by the astro series' bars (windows then in
    // grid indices); nullptr for the price bars' own targets.
    const TTempArray* CallerTarget = nullptr;
    // Terms with a shorter period (days) are discarded; 0 keeps all.
    double MinTermPeriod = 0;
    // Set from another thread to stop: the remaining candidates are skipped and the run finishes
    // with the terms found so far.
    const std::atomic<bool>* Break = nullptr;
    // Periods of the simple spectrum (151 or 251).
    int SpectrumPeriods = 151;
    // At most one term with more than one verification interval: lower the criteria's intervals by
    // one and search again.
    bool RetryWithFewerIntervals = true;
    // 0 as many parts as worth it; 1 everything on the calling thread. The terms never depend on it.
    int Parts = 0;
    // Percent of the candidate steps done, between batches (on the calling thread).
    std::function<void(int Percent)> Progress;
};

class TTermSearch
{
public:
    // The astro series (its price history and per-bar position records) and the LBC profile stay
    // the caller's.
    TTermSearch(TFindDynamic& D, const TPredictorProfile& Profile);

    // The relative price oscillators of 10, 30, 50, 100 and 300 bars (the default target indicator
    // with first period 1, second and third N, exponential, of the Close).
    void BuildTargets();
    std::array<TTempArray, 5> Oscillators;
    TTempArray Manual; // filled by the window for "Manually"

    // The target of a candidate whose period is Days.
    const TTempArray& TargetForPeriod(double Days, const TermSearchOptions& Options) const;
    // Training start, training end (= testing start) and testing end of verification window K of the
    // candidate; false when it has none.
    bool FindWindows(const CompositeCriteriaRec& Criteria, const TermSearchOptions& Options, int K, int I,
                     int J, int Kind, int& TrainStart, int& TrainEnd, int& TestEnd) const;
    // Whether an accepted term has a period within 2 % of their mean and a correlation within 0.02.
    bool IsSimilarTerm(double R, double PeriodDays) const;

    // The search on Criteria (read when each pass begins; the retry lowers its verification
    // intervals), then the sort, the ranges and the simple spectrum. Gives the number of terms.
    int Run(CompositeCriteriaRec& Criteria, const TermSearchOptions& Options);

    // --- results ---
    std::vector<TTerm> Terms;            // largest correlation first
    double MinPeriod = 0, MaxPeriod = 0; // days, widened by 1/25 of the range on both sides
    double MinCorr = 0, MaxCorr = 0;
    TOrvuDoubleList Spectrum; // amplitudes of the simple spectrum over MinPeriod .. MaxPeriod
    TByteSet UsedBodies;
    std::array<int, 40> BodyColumn{}; // 1-based column of a used body in the pair table, else 0
    // (period, correlation) of the terms accepted in the pass, in acceptance order.
    std::vector<std::array<double, 2>> Accepted;
    int Harmonics = 0;           // N of the last pass
    double ShortestHarmonic = 0; // Julian centuries

private:
    struct Evaluation;
    // One pass over all candidates.
    void SearchOnce(const CompositeCriteriaRec& Criteria, const TermSearchOptions& Options);
    void Evaluate(const CompositeCriteriaRec& Criteria, const TermSearchOptions& Options, int Kind, int I,
                  int J, Evaluation& E) const;
    void Finish(const CompositeCriteriaRec& Criteria, const TermSearchOptions& Options);
    void CalcSpectrum(int Periods, int Parts);
    // The astro bar of target bar T.
    int AstroBar(int T, const TermSearchOptions& Options) const;

    TFindDynamic& d_;
    const TPredictorProfile& profile_;
};

} // namespace qv
