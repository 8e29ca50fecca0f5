#pragma once
// The spectrum analysis of the "Spectrum Analyzer": one target series scanned over a geometric grid
// of trial periods between PeriodMin and PeriodMax. Every grid period gets an amplitude: the plain
// Fourier amplitude of the target or that of its autocovariation, over all values, over a window of a
// fixed number of cycles ("MultiFrame Spectrum") or over the last bars; periods below the critical
// period are averaged over their neighbours with a spectral window. The amplitudes are divided by a
// power of the period to emphasise short cycles, and the astronomical harmonic cycles inside the
// period range are listed.
//
// The window reads its controls once into SpectrumSettings at the start of an action, gathers the
// target into SpectrumTarget (TargetOfSeries) and calls CalculateSpectrum; the diagram, the cycle
// list and the wave model read what the calculation leaves here. The grid loop runs in batches whose
// indices are split over RunParts (core/parallel); each index is computed alone, so the spectrum is
// bit for bit the same for any number of parts. Between batches the caller's progress hook pumps the
// window's events and moves its gauge.
#include "core/base/empty_value.hpp"
#include "core/lists/double_list.hpp"
#include "core/lists/pair_lists.hpp"
#include "core/lists/spectrum.hpp"
#include "core/stockindex/indicator_descriptor.hpp"
#include "events/models/ev_list.hpp"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace qv {

class TFindDynamic;
class TMetric;
class TPredictorProfile;
class TTempArray;
struct TEventDef;

// Target kinds ("Metric: Time", "Metric: Price Bars", "Other Metrics ...").
inline constexpr int TargetKindTime = 0, TargetKindBars = 1, TargetKindMetric = 2;
// Units of the "Max" period box ComboBox6.
inline constexpr int PeriodUnitDays = 0, PeriodUnitYears = 1, PeriodUnitBars = 2;
// The spectral windows of ComboBox3.
inline constexpr int WindowRectangular = 0, WindowBartlett = 1, WindowHanning = 2, WindowHamming = 3,
                     WindowParzen = 4;
// Passes of the three-point mean that make the background curve.
inline constexpr int BackgroundSmoothPasses = 450;
// Histories of this many bars or more wait for "Recalculate" on showing.
inline constexpr int AutoCalculateBarLimit = 50000;
// The slider "Emphasize short term cycles" (TrackBar1).
inline constexpr int EmphasisMin = 0, EmphasisMax = 300;

// The program options the analyzer reads on creation: the astronomical cycles of the spectrum (the
// "Astro" page and the harmonics "1H", "2H", "4H"), the default "MultiFrame Spectrum" mode and the
// default stock market memory in cycles.
inline bool SpectrumAstroCyclesOption = true;
inline int SpectrumDefaultFrameMode = 0;
inline double SpectrumDefaultStockMemory = 12;
// The phase origin of the cycles' phases: 0 absolute (time 0), 1 relative to astro chart 0's moment.
inline int SpectrumPhaseOrigin = 0;
// The moment phases count from: astro chart 0's moment under origin 1, else 0.
double PhaseOriginTime();

// The values of the window's calculation controls, read once per action.
struct SpectrumSettings
{
    int Quality = 1800;           // SpinEdit5: N, the grid periods (100 .. 50000)
    int MinBars = 10;             // SpinEdit6: "Min" period in bars
    int MaxValue = 10;            // SpinEdit1: "Max" period (time and metric targets)
    int MaxUnit = PeriodUnitDays; // ComboBox6: "d", "y", "bar"
    int MaxBars = 10;             // SpinEdit14: "Max" period in bars (price-bar target)
    int TargetKind = TargetKindTime;
    int Algorithm = 1;                   // ComboBox1: 0 "Fourier", 1 "Fourier (Covariance)"
    int FrameMode = 0;                   // ComboBox2: 0 all points, 1 depending on period, 2 last bars
    double FrameCycles = 12;             // NumInp3: C, cycles per window in frame mode 1
    int FrameBars = 1000;                // LongEditMask1: X, bars before the LBC in frame mode 2
    int BarsCap = -1;                    // extra limit of bars before the LBC; -1 none
    int CriticalBars = 600;              // SpinEdit8: the critical period in bars
    int WindowFunction = WindowBartlett; // ComboBox3
    double SmoothingWin = 1.5;           // NumInp2: S, the spectral window's width in grid steps
    int TargetSmoothing = 0;             // SpinEdit2: passes over the target
    int PeriodogramSmoothing = 1;        // SpinEdit4: passes over the autocovariation and the result
    bool Split = false;                  // CheckBox1 "Do Split"
    int SplitCount = 2;                  // SpinEdit10: 2 .. 5 intervals
    bool Fit = false;                    // CheckBox5
    int Emphasis = 150;                  // TrackBar1 position
    bool Geo = true, Helio = false;      // CheckListBox1
    std::array<bool, 16> Harmonics{true, true, false, true}; // CheckListBox2: "1H" .. "16H"
    // How many parts the grid loop is split into (0: every hardware thread).
    int Parts = 0;
};

// The target of one calculation: the values of FirstBar .. LastBar and what the frequencies and the
// ranges need.
struct SpectrumTarget
{
    std::vector<double> Values; // bar FirstBar first; empty values 1e10 included
    int FirstBar = 1, LastBar = 0;
    double TargetFrom = 0, TargetTo = 0; // FirstBar and LastBar in target units
    double TimeFrom = 0, TimeTo = 0;     // their moments
    double BarStep = 0;                  // the price series' bar interval, Julian centuries
    // The metric target: its metric (not owned), the target values per bar and the astro series
    // object for the frame windows, and the LBC's bar.
    const TMetric* Metric = nullptr;
    const TTempArray* TargetValues = nullptr;
    const TFindDynamic* AstroSeries = nullptr;
    int LbcBar = 0;
    double LbcTime = EmptyValue;
    int LastBarBeforeLbc = 0;    // of the price series
    int MetricFrameFirstBar = 1; // frame mode 2 of the metric target: the grid bar of the frame's start
    int PriceBarCount = 0;
    // Date texts of the split borders (FirstBar + index), for the split labels; empty: none.
    std::function<std::string(int Bar)> BarDateText;
    bool Intraday = false;
};

// The hooks of a calculation: Pump lets pending window messages run, Percent moves the progress.
struct SpectrumProgress
{
    std::function<void()> Pump;
    std::function<void(int)> Percent;
};

// One astronomical harmonic cycle inside the period range.
struct AstroCycle
{
    std::string Text;
    double Period = 0; // time units
};

// The spectral window weight of neighbour k of M for window Kind (q = |k| / M): 1; 1 - q;
// 0.5 + 0.5 cos(pi k / M); 0.54 + 0.46 cos(pi k / M); Parzen 2 (1 - q)^3 for |k| > M div 2, else
// 1 - 6 q^2 + 6 q^3. Another kind is rectangular.
double SpectralWindowWeight(int Kind, int k, int M);
// M from the "Smoothing Win" value S: 1 for 0, 3 below 3, 5 below 5, 7 below 10, else 10.
int WindowSteps(double S);
// v - 100,000,000 when v > 100,000,000, else v.
int DecodeBarsRequest(int v);
// "dA=" (style 0) or "Spectral resolution=" (style 1) + AngleToText(1, dA).
std::string SpectralStepText(int Style, double dA);

// The zoom and shift buttons of an index range First..Last of Count items (the spectrum diagram, the
// "Harmonics Box"): in by 0.06 of the span, out by 0.065 (at least 1), right and left by 0.06 (at
// least 1); a range of fewer than 5 indices apart, or one outside 0..Count - 1 after the limits, is
// not taken.
enum class ViewRangeStep { ZoomIn, ZoomOut, ShiftRight, ShiftLeft };
void StepViewRange(ViewRangeStep Step, int& First, int& Last, int Count);

// An events model that copies its items (the analysis is copied as a value).
class TCycleEventList : public TEvList
{
public:
    TCycleEventList() = default;
    TCycleEventList(const TCycleEventList& Other) : TEvList() { Assign(Other); }
    TCycleEventList& operator=(const TCycleEventList& Other)
    {
        Assign(Other);
        return *this;
    }
};

class TSpectrumAnalysis
{
public:
    TSpectrumAnalysis();

    // --- the grid ---
    // PeriodMin (PeriodMax / PeriodMin)^(i / (K - 1)), K the items of Spectrum (Quality when it is
    // empty); PeriodMin for every i when PeriodMax is 0.
    double PeriodAt(int i) const;
    double PeriodStep(int i) const { return std::abs(PeriodAt(i + 1) - PeriodAt(i)); }
    // The grid's relative step abs((P(101) - P(100)) 360 / P(100)), in degrees.
    double GridStepAngle() const;

    // PeriodMin and PeriodMax from the "Period Frame" controls for the target kind: bars for price
    // bars; else SpinEdit6 bar steps and SpinEdit1 in days, years (365.25 days) or bar steps,
    // converted to metric units (x r / bar step) for a metric with a known mean step r.
    void SetPeriodRange(const SpectrumSettings& Settings, double BarStep, const TMetric* Metric);

    // The whole calculation (the steps of the window's "Recalculate"). Returns false when it did not
    // run (Busy) and true otherwise; with PeriodMin > PeriodMax the lists are refilled with zeros
    // and nothing more is done (a flat spectrum, no message).
    bool CalculateSpectrum(const SpectrumSettings& Settings, const SpectrumTarget& Target,
                           const SpectrumProgress& Progress = {});

    // --- the routines of the calculation (valid after its preparation) ---
    double WindowedFourierAt(int i) const;
    double WindowedFourierInRange(int i, int First, int Last) const;
    double WindowedCovariationAt(int i) const;
    // The metric target's amplitude at period P (metric units).
    double MetricSpectrumAt(double P) const;
    // Appends the harmonics of one synodic cycle that lie in the period range (see the Part's
    // naming: "2H Mars-Jupiter HELIO").
    void AddAstroHarmonics(int Body1, int Body2, int CoordinateKind, const std::string& Suffix,
                           double SynodicPeriod);
    // AstroCycles rebuilt from the "Geo"/"Helio" and harmonic choices.
    void RebuildAstroCycles();
    // BackgroundCurve := Spectrum smoothed by 450 passes of the three-point mean.
    void BuildBackgroundCurve();
    // The correlation (per cent) of FitSeries with the sine fitted at grid index i from the
    // period-dependent start to the end.
    double CycleFitCorrelation(int i) const;
    // The nearest astro cycle's text to P (days) within twice the visible mean grid step; "" none.
    std::string NearestAstroCycleName(double PDays) const;
    // Empties the spectrum (an option changed): the diagram shows its setup page again. During a
    // calculation (whose loop lets window messages run) the spectrum is emptied when it ends, since
    // it no longer matches the options.
    void ClearSpectrum();

    // --- the zoom of the diagram (the toolbar buttons; nothing while Spectrum is empty) ---
    void ShowAll();
    void ZoomIn();
    void ZoomOut();
    void ShiftRight();
    void ShiftLeft();
    // A drag from grid index A to B zooms only when it spans more than 10 steps.
    bool ZoomToDrag(int A, int B);

    // --- the extracted cycles (cycle_list.cpp) ---
    // CycleTexts, CycleEvents0 and CycleEvents90 always have the same length and order: line i is the
    // period ("%20.10f", days for the time target), a blank and the grid index (-1000 for a period
    // added by hand); its two wave events have the phases 0 and 90 degrees.
    //
    // The wave options of the cycle events, set by the window from its controls before it extracts.
    struct CycleWaveOptions
    {
        int WaveForm = 0;         // ComboBox8: "Sine", "Step", "Triangle", "Saw"
        int Borders = 0;          // ComboBox9: "None", "Back", "Back/Front"
        double StockMemory = 12;  // NumInp3
        double StepCurvature = 1; // NumInp4 "Curv": the curvature of the "Step" form's template
        int PtAlgorithm = 0;      // ComboBox7: "PT Wave Algorithm A", "PT Wave Algorithm B"
        // The metric of the "Other Metrics ..." target, whose wave events it builds (not owned).
        const TMetric* Metric = nullptr;
    };
    CycleWaveOptions CycleWave;
    // PeriodAt(i) in days for the time target, else as it is.
    double CyclePeriodAt(int i) const;
    // The text of a cycle line.
    static std::string CycleText(double Period, int GridIndex);
    // Whether Spectrum has a peak at grid index m with half-width h, and its refined period (days for
    // the time target). Not strict: m above both neighbours, the curve never rising away from m over
    // h steps on either side, and more than 15 % above the background; the period at the vertex of
    // the parabola through m - 1, m, m + 1. Strict: a least-squares parabola through m (three times)
    // and m +- 1 .. h that opens downwards with its top nearer m than m +- 1.
    bool IsSpectrumPeak(int m, int h, bool Strict, double& Period) const;
    // "Extr": the strongest peaks of the visible range, at most Best new ones; the number added.
    int ExtractStrongest(int Best);
    // The peak nearest to grid index m by ever narrower fits; true when found (also when listed).
    bool ExtractNearestStrongest(int m);
    // The click on the diagram: the nearest strongest cycle at c, c + 1, c - 1, ... up to SnapSteps
    // away; failing that the period P itself (time units) with grid index PIndex when it lies in the
    // period range. True when a cycle was found or added.
    bool ExtractAtClick(int c, int SnapSteps, double P, int PIndex);
    // A cycle of period P (time units for the time target) with grid index -1000 unless listed.
    bool AddCycleByPeriod(double P);
    // Appends the line and its two events unless the text is listed; true when appended.
    bool AppendCycle(double Period, int GridIndex);
    void DeleteCycle(int i);
    void ClearCycles();
    // The wave event of one cycle, phase PhaseFlag x 90 degrees: for the time and price-bar targets
    // the kind-44 event of period |Period|; for the metric target the metric's own wave event
    // (TMetric::GetAngle with the "PT Wave Algorithm"; without a metric the kind-44 event in metric
    // units).
    void BuildCycleWaveEvent(int PhaseFlag, TEventDef& d, double Period) const;
    // The same for the Cycle Box, whose time and price-bar events start from the wave form's
    // template: "Sine" the kind-44 event over the sine template; "Step" the step template (kind 30)
    // with the "Curv" value as its curvature, the period (negative in bars) and the phase; the other
    // forms and the metric target as BuildCycleWaveEvent.
    void BuildCycleBoxWaveEvent(int PhaseFlag, TEventDef& d, double Period) const;
    // The period (first word) of line i.
    double CyclePeriod(int i) const;
    TCycleEventList CycleEvents0, CycleEvents90;
    // The phase of the target at period PT (time units): Get_Phase of TargetSeries from the start
    // angle 360 T0 / PT (T0 the first moment, relative to the phase origin) at 360 bar step / PT.
    double CyclePhase(double PT, double T0) const;

    // --- the fields ---
    TOrvuDoubleList Spectrum, SpectrumFit;
    std::array<TOrvuDoubleList, 5> SplitSpectra;
    TOrvuDoubleList PeriodGrid;
    double PeriodMin = 0, PeriodMax = 0;
    double SpectrumMax = 0, SpectrumMin = 0;
    int ViewFirst = 0, ViewLast = 0;
    int FirstBar = 1, LastBar = 0;
    TOrvuDoubleList BackgroundCurve;
    int CriticalIndex = 0;
    int FrameMode = 0;
    double TargetFrom = 0, TargetTo = 0, TimeFrom = 0, TimeTo = 0;
    int LastBarsLimit = -1;
    bool SplitOn = false, Computing = false, Busy = false;
    int CalcCount = 0;
    int TargetKind = TargetKindTime;
    TOrvuSpectrum TargetSeries, FitSeries;
    std::vector<AstroCycle> AstroCycles;
    std::vector<std::string> SplitLabels;
    double EmphasisPower = 150;
    std::vector<std::string> CycleTexts;
    bool ExtractedMark = false;
    double ActivityPeriod = EmptyValue;
    // The settings and target of the last calculation.
    SpectrumSettings Settings;
    SpectrumTarget Target;

private:
    // Amplitude at frequency F of the whole target, of the autocovariation, or over a window.
    double FrequencyOf(double P) const;
    double WindowedAt(int i, const std::function<double(double F, bool Centre)>& Amplitude) const;
    // One grid index: Spectrum, SpectrumFit and the split spectra at i (before the emphasis).
    void ComputeIndex(int i, double Pc, std::vector<double>& Split) const;
    double CriticalPeriod() const;

    bool clearWhenDone_ = false;
    // The autocovariation of the target (smoothed by the "Periodogram" passes) as a series.
    TOrvuSpectrum covariance_;
};

// The bars, target range and values of a calculation from the astro series object and the LBC
// profile (the window's "Target" selection): FirstBar .. LastBar by the target kind, the frame limit
// and BarsCap; TargetValues computed from Indicator over the price series.
SpectrumTarget TargetOfSeries(TFindDynamic& Series, const TPredictorProfile& Profile,
                              const SpectrumSettings& Settings, const TIndicatorDescriptor& Indicator,
                              TTempArray& TargetValues, const TMetric* Metric);

// The spectrum as a committee member: (period in days, amplitude) for every grid index with an
// amplitude; for the metric target the period in metric units turned into days by the metric's mean
// change per bar MetricStep (none when it is empty); the price-bar target gives none.
TOrvuDoubleAndDoubleList CommitteePairs(const TSpectrumAnalysis& Analysis, double MetricStep);

// One line of the harmonics table behind the "Harmonics Box": an extracted cycle's period (days), its
// phase and its amplitude as a percentage of the summed amplitudes.
struct HarmonicsTableRow
{
    double PeriodDays = 0;
    double Phase = 0;
    double Weight = 0;
};
// Every extracted cycle of the time target: the phase (CyclePhase of its period from T0) and the
// amplitude by Algorithm (0 "Fourier", 1 "Fourier (Covariance)"), weights summing to 100 in
// magnitude.
std::vector<HarmonicsTableRow> HarmonicsTable(const TSpectrumAnalysis& Analysis, int Algorithm, double T0);
// The curve of row Row (-1: the sum of all rows) at Count moments from TFirst to TLast (relative to
// the phase origin): weight x sin(2 pi T / (P one day) + phase in radians).
std::vector<double> HarmonicsCurve(const std::vector<HarmonicsTableRow>& Rows, int Row, double TFirst,
                                   double TLast, int Count);

} // namespace qv
