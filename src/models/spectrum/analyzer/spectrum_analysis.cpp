/*
 * Computes the amplitude spectrum of a target series over a grid of periods and manages the
 * visible part of that grid. TargetOfSeries gathers the values and limits, and CalculateSpectrum
 * copies them, sizes the grid, and spreads ComputeIndex over parallel parts. Afterwards one serial
 * pass scales and stores the amplitudes, followed by the background curve, the emptied cycle list
 * and the astro cycles. PeriodAt ties everything together and depends on the length of Spectrum,
 * so that length must not change during a calculation.
 */
#include "models/spectrum/analyzer/spectrum_analysis.hpp"

#include "app/lbc/predictor_profile.hpp"
#include "app/metric/metric.hpp"
#include "core/bodies/body_cycles.hpp"
#include "core/chart/chart_record.hpp"
#include "core/glyphs/angle_texts.hpp"
#include "core/parallel/parallel_parts.hpp"
#include "core/text/numbers.hpp"
#include "core/time/date_time_text.hpp"
#include "core/time/julian_time.hpp"
#include "eventcalc/motion/indicator_to_bars.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "prices/indicators/indicator_calc.hpp"
#include "prices/series/temp_array.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace qv {

namespace {

int Rnd(double x)
{
    return static_cast<int>(std::nearbyint(x));
}

// Grid indices handled between two pumps of the window's events.
constexpr int BatchIndices = 64;

} // namespace

// Weight of the sample k steps from the centre in a window of M steps a side. The centre weighs 1
// in each kind; at k = M Hamming still gives 0.08 while Bartlett, Hanning and Parzen reach 0.
double SpectralWindowWeight(int Kind, int k, int M)
{
    if (M <= 0) return 1;
    const double q = std::abs(k) / static_cast<double>(M);
    switch (Kind) {
    case WindowBartlett:
        return 1 - q;
    case WindowHanning:
        return 0.5 + 0.5 * std::cos(std::numbers::pi * k / M);
    case WindowHamming:
        return 0.54 + 0.46 * std::cos(std::numbers::pi * k / M);
    case WindowParzen:
        // Parzen has a cubic for the inner half and another for the outer half. Both give 0.25 at
        // q = 0.5, so the weight has no jump where they meet.
        if (std::abs(k) > M / 2) return 2 * (1 - q) * (1 - q) * (1 - q);
        return 1 - 6 * q * q + 6 * q * q * q;
    default:
        return 1;
    }
}

// Wider smoothing gets more samples a side: a width of 4 gives 5 steps, thus 11 samples with the
// centre. Width 0 keeps one step, but WindowedAt then places the samples on the same period.
int WindowSteps(double S)
{
    if (S == 0) return 1;
    if (S < 3) return 3;
    if (S < 5) return 5;
    if (S < 10) return 7;
    return 10;
}

int DecodeBarsRequest(int v)
{
    // Values above the offset carry the count on top of it: 100'000'250 means 250 bars. The offset
    // itself is returned unchanged.
    return v > 100'000'000 ? v - 100'000'000 : v;
}

std::string SpectralStepText(int Style, double dA)
{
    std::string text = (Style == 0 ? "dA=" : "Spectral resolution=") + AngleToText(1, dA);
    if (text.size() > 255) text.resize(255);
    return text;
}

TSpectrumAnalysis::TSpectrumAnalysis() = default;

// The grid is geometric: neighbouring periods have a constant ratio. With 10 to 1000 on 101
// indices, index 50 has period 100. Indices just outside the grid continue the same law, which the
// callers use for i - 1 and i + 1 at the ends.
double TSpectrumAnalysis::PeriodAt(int i) const
{
    if (PeriodMax == 0) return PeriodMin;
    // Before the spectrum has items the requested quality stands in for the grid length.
    const int K = Spectrum.Count() > 0 ? Spectrum.Count() : Settings.Quality;
    // A grid of one index would divide by zero, and a minimum of 0 has no ratio.
    if (K <= 1 || PeriodMin <= 0) return PeriodMin;
    return PeriodMin * std::pow(PeriodMax / PeriodMin, static_cast<double>(i) / (K - 1));
}

double TSpectrumAnalysis::GridStepAngle() const
{
    const double p100 = PeriodAt(100);
    if (p100 == 0) return 0;
    // On a geometric grid the relative step is the same everywhere, so indices 100 and 101 can
    // speak for the whole grid. A ratio of 1.01 gives 3.6 degrees.
    return std::abs((PeriodAt(101) - p100) * 360 / p100);
}

// Leaves the range in the unit the grid uses: bars for price bars, metric units for a metric with
// a known step, time otherwise.
void TSpectrumAnalysis::SetPeriodRange(const SpectrumSettings& S, double BarStep, const TMetric* Metric)
{
    // For price bars both limits are already bar counts, and MaxUnit is not consulted.
    if (S.TargetKind == TargetKindBars) {
        PeriodMin = S.MinBars;
        PeriodMax = S.MaxBars;
        return;
    }
    PeriodMin = S.MinBars * BarStep;
    switch (S.MaxUnit) {
    case PeriodUnitYears:
        PeriodMax = S.MaxValue * OneDayJC * 365.25;
        break;
    case PeriodUnitBars:
        PeriodMax = S.MaxValue * BarStep;
        break;
    default:
        PeriodMax = S.MaxValue * OneDayJC;
        break;
    }
    // Dividing by BarStep gives bars, and the metric's step per bar makes metric units: 10 bars at
    // 0.5 per bar become 5.
    if (S.TargetKind == TargetKindMetric && Metric && !IsEmptyValue(Metric->Step) && BarStep != 0) {
        PeriodMin = PeriodMin * Metric->Step / BarStep;
        PeriodMax = PeriodMax * Metric->Step / BarStep;
    }
}

double TSpectrumAnalysis::CriticalPeriod() const
{
    return TargetKind == TargetKindBars ? Settings.CriticalBars : Settings.CriticalBars * Target.BarStep;
}

// The result is the phase advance in degrees per bar, the form the Fourier sums take. A period of
// 20 bars gives 18.
double TSpectrumAnalysis::FrequencyOf(double P) const
{
    const double u = TargetKind == TargetKindBars ? 1.0 : Target.BarStep;
    return P == 0 ? 0 : 360 * u / P;
}

// Weighted mean of the amplitude at period P and at M evenly spaced periods on each side, up to a
// distance of d. Amplitude is told which call is the centre.
double TSpectrumAnalysis::WindowedAt(int i,
                                     const std::function<double(double F, bool Centre)>& Amplitude) const
{
    const int M = WindowSteps(Settings.SmoothingWin);
    const double P = PeriodAt(i);
    const double d = PeriodStep(i) * Settings.SmoothingWin;
    double w = SpectralWindowWeight(Settings.WindowFunction, 0, M);
    double sum = w * Amplitude(FrequencyOf(P), true), weight = w;
    for (int j = 1; j <= M; ++j) {
        w = SpectralWindowWeight(Settings.WindowFunction, j, M);
        const double Pm = P - d * j / M, Pp = P + d * j / M;
        // A side sample at or below period 0 is left out together with its weight, so the mean
        // stays correctly scaled.
        if (Pm > 0) {
            sum += w * Amplitude(FrequencyOf(Pm), false);
            weight += w;
        }
        sum += w * Amplitude(FrequencyOf(Pp), false);
        weight += w;
    }
    return weight == 0 ? 0 : sum / weight;
}

double TSpectrumAnalysis::WindowedFourierAt(int i) const
{
    return WindowedAt(i, [this](double F, bool) { return TargetSeries.Spectrum_Simple_Fourie(F); });
}

double TSpectrumAnalysis::WindowedFourierInRange(int i, int First, int Last) const
{
    return WindowedAt(i, [this, First, Last](double F, bool Centre) {
        return TargetSeries.Spectrum_Simple_Fourie1(First, Last, Centre ? 2.0 : 1.0, F);
    });
}

// Works on the smoothed autocovariation, so CalculateSpectrum must have filled covariance_ before.
double TSpectrumAnalysis::WindowedCovariationAt(int i) const
{
    return WindowedAt(i, [this](double F, bool) { return covariance_.Spectrum_Simple_Fourie(F); });
}

double TSpectrumAnalysis::MetricSpectrumAt(double P) const
{
    const TMetric* m = Target.Metric;
    // Without a metric, target values or a usable step the amplitude is 0.
    if (!m || !Target.TargetValues || IsEmptyValue(m->Step) || m->Step == 0) return 0;
    if (FrameMode < 0 || FrameMode > 2) return 0;
    const int last = Target.LbcBar;
    int first = 1;
    if (FrameMode == 1) {
        // The frame starts FrameCycles periods before the LBC. P / Step is the period in bars and
        // BarStep turns it into time, so longer periods use a longer stretch of data.
        first = Target.AstroSeries && !IsEmptyValue(Target.LbcTime)
                    ? Target.AstroSeries->IndexOfT(Target.LbcTime -
                                                   Settings.FrameCycles * P * Target.BarStep / m->Step)
                    : 1;
    } else if (FrameMode == 2) {
        first = Target.MetricFrameFirstBar;
    }
    const int n = Target.AstroSeries ? Target.AstroSeries->BarCount() : Target.TargetValues->Count();
    // Both ends are limited to the existing bars, and an interval that is then reversed gives 0.
    first = ClampInt(1, std::max(1, n), first);
    const int lastClamped = ClampInt(1, std::max(1, n), last);
    if (lastClamped < first) return 0;
    return m->CycleAmplitude(*Target.TargetValues, first, lastClamped, P);
}

// Split arrives with one entry per split part and leaves with two more: the fit, then the
// amplitude last. CalculateSpectrum reads them from the back. Apart from Split the method changes
// nothing, so several indices can be computed at once.
void TSpectrumAnalysis::ComputeIndex(int i, double Pc, std::vector<double>& Split) const
{
    const double P = PeriodAt(i);
    // Periods shorter than the critical one get a smoothed amplitude, longer ones the plain value.
    const bool below = Pc > P;
    std::fill(Split.begin(), Split.end(), 0.0);
    if (TargetKind == TargetKindMetric) {
        // The same two closing entries are kept for a metric, with no fit value.
        Split.push_back(EmptyValue);
        Split.push_back(MetricSpectrumAt(P));
        return;
    }
    const double f = FrequencyOf(P);
    const int cnt = TargetSeries.Count();
    const int n = ClampInt(2, 5, Settings.SplitCount);
    const int A = Settings.Algorithm == 1 ? 1 : 0;
    const auto F1 = [this](int a, int b, double m, double F) {
        return TargetSeries.Spectrum_Simple_Fourie1(a, b, m, F);
    };
    double value = 0, fit = EmptyValue;
    // Outside frame mode 1 the whole series is used for each period.
    if (FrameMode != 1) {
        if (A == 0)
            value = below ? WindowedFourierAt(i) : TargetSeries.Spectrum_Simple_Fourie(f);
        else
            value = below ? WindowedCovariationAt(i) : covariance_.Spectrum_Simple_Fourie(f);
        if (SplitOn)
            for (int s = 0; s < n; ++s) {
                // Neighbouring parts share their boundary value: 101 values in 4 parts give 0..25,
                // 25..50, 50..75 and 75..100.
                const int a = Rnd(s * (cnt - 1.0) / n), b = Rnd((s + 1) * (cnt - 1.0) / n);
                Split[static_cast<std::size_t>(s)] =
                    below ? WindowedFourierInRange(i, a, b) : F1(a, b, 2.0, f);
            }
    } else {
        const double span = TargetTo - TargetFrom;
        // The start lies FrameCycles periods before the target's end, mapped linearly to a value
        // index. The upper limit of cnt - 10 leaves at least ten values for long series and short
        // periods.
        const int first = ClampInt(
            0, cnt - 10,
            span == 0 ? 0 : Rnd((TargetTo - P * Settings.FrameCycles - TargetFrom) * (cnt - 1) / span));
        const int last = cnt - 1;
        if (A == 1 && Settings.Fit) fit = FitSeries.Spectrum_Simple_Fourie1_Correlation(first, last, 1.0, f);
        const double fPlus = FrequencyOf(PeriodAt(i + 1)), fMinus = FrequencyOf(PeriodAt(i - 1));
        const auto form = [&](int a, int b, double m) {
            if (!below) return F1(a, b, m, f);
            // Smoothing here uses only the two neighbouring grid periods: amplitude 4 between two
            // of 2 gives 0.25 * (8 + 2 + 2) = 3.
            return 0.25 * (2 * F1(a, b, m, f) + F1(a, b, m, fPlus) + F1(a, b, m, fMinus));
        };
        value = form(first, last, 1.0);
        if (SplitOn)
            for (int s = 0; s < n; ++s) {
                const int a = first + Rnd(s * (last - first) / static_cast<double>(n));
                const int b = first + Rnd((s + 1) * (last - first) / static_cast<double>(n));
                Split[static_cast<std::size_t>(s)] = form(a, b, 2.0);
            }
    }
    Split.push_back(fit);
    Split.push_back(value);
}

bool TSpectrumAnalysis::CalculateSpectrum(const SpectrumSettings& S, const SpectrumTarget& T,
                                          const SpectrumProgress& Progress)
{
    // 1.
    if (Busy) return false;
    const auto pump = [&Progress] {
        if (Progress.Pump) Progress.Pump();
    };
    ExtractedMark = false;
    ActivityPeriod = EmptyValue;
    TargetKind = S.TargetKind;
    Settings = S;
    // The copy still holds plain pointers to the metric, the target values and the series, so
    // these must outlive later calls that use Target.
    Target = T;
    // 2.
    SetPeriodRange(S, T.BarStep, T.Metric);
    Spectrum.Clear();
    PeriodGrid.Clear();
    SpectrumFit.Clear();
    for (auto& s : SplitSpectra)
        s.Clear();
    SplitOn = S.Split;
    const int N = std::max(1, S.Quality);
    // The lists get their full length first, because the results are written by index later and
    // PeriodAt takes the grid length from Spectrum.
    for (int i = 0; i < N; ++i) {
        Spectrum.Add(0);
        SpectrumFit.Add(EmptyValue);
        for (auto& s : SplitSpectra)
            s.Add(0);
    }
    // One period more than the grid is stored. This must follow the loop above: while Spectrum is
    // still growing, PeriodAt would spread the range over too few indices.
    for (int i = 0; i <= N; ++i)
        PeriodGrid.Add(PeriodAt(i));
    // 3.
    if (PeriodMin > PeriodMax) return true;
    // From here on ClearSpectrum only leaves a request, since the pump may run window events that
    // call it.
    Computing = true;
    clearWhenDone_ = false;
    ViewFirst = 0;
    ViewLast = N - 1;
    pump();
    FrameMode = S.FrameMode;
    LastBarsLimit = FrameMode == 2 ? S.FrameBars : -1;
    // 4., 5., 7.
    pump();
    TargetSeries.Clear();
    FitSeries.Clear();
    FirstBar = T.FirstBar;
    LastBar = T.LastBar;
    TargetFrom = T.TargetFrom;
    TargetTo = T.TargetTo;
    TimeFrom = T.TimeFrom;
    TimeTo = T.TimeTo;
    for (double v : T.Values) {
        TargetSeries.Add(v);
        FitSeries.Add(v);
    }
    // 8. Split labels.
    SplitLabels.clear();
    const int cnt = TargetSeries.Count();
    const int n = ClampInt(2, 5, S.SplitCount);
    // Labels are made only where whole-series parts correspond to calendar dates. The part limits
    // use the same rounding as ComputeIndex, so each label matches its curve.
    if (SplitOn && FrameMode == 0 && !T.Intraday && TargetKind == TargetKindTime && T.BarDateText && cnt > 0)
        for (int s = 0; s < n; ++s) {
            const int a = Rnd(s * (cnt - 1.0) / n), b = Rnd((s + 1) * (cnt - 1.0) / n);
            SplitLabels.push_back(T.BarDateText(FirstBar + a) + "  " + T.BarDateText(FirstBar + b));
        }
    // 9.
    SpectrumMax = 0;
    SpectrumMin = 1e37;
    // The target is smoothed before its autocovariation is formed, so both algorithms see the
    // smoothed values.
    if (S.TargetSmoothing > 0) {
        TargetSeries.Smooth(S.TargetSmoothing, 3);
        FitSeries.Smooth(S.TargetSmoothing, 3);
    }
    // The autocovariation with the series mean removed (kind 1).
    TargetSeries.Init_AutoCovariation(1);
    // A separate copy is kept so that the smoothing below does not touch the series' own
    // autocovariation.
    covariance_.Clear();
    for (double v : TargetSeries.AutoCovariation().Items())
        covariance_.Add(v);
    if (S.PeriodogramSmoothing > 0) covariance_.Smooth(S.PeriodogramSmoothing, 3);
    pump();
    CriticalIndex = 0;
    // 10. The grid in batches; each batch's indices split over the parts.
    const double Pc = CriticalPeriod();
    // The setting runs backwards: the highest emphasis gives the lowest power. A power of 100
    // makes the exponent 0.5, so amplitudes are divided by the square root of the period, 20 for a
    // period of 400.
    EmphasisPower = EmphasisMax + EmphasisMin - S.Emphasis;
    const double exponent = 0.5 * EmphasisPower / 100;
    const int parts = S.Parts > 0 ? S.Parts : ParallelPartsAvailable();
    // Per index: n split values, the fit, the amplitude.
    std::vector<std::vector<double>> results(static_cast<std::size_t>(N));
    // Batches grow with the number of parts, so each part has up to BatchIndices indices between
    // two pumps. Eight parts give batches of 512.
    for (int from = 0; from < N; from += BatchIndices * parts) {
        const int to = std::min(N, from + BatchIndices * parts);
        if (Progress.Percent) Progress.Percent(N > 1 ? Rnd(100.0 * from / (N - 1)) : 100);
        pump();
        const int count = to - from;
        // Never more parts than indices, so each part has work.
        const int used = std::min(parts, count);
        RunParts(used, [&](int part) {
            // The parts meet without gap or overlap: 10 indices over 3 parts give 0..2, 3..5 and
            // 6..9. The wide type keeps the product from overflowing.
            const int a = from + static_cast<int>(static_cast<long long>(count) * part / used);
            const int b = from + static_cast<int>(static_cast<long long>(count) * (part + 1) / used);
            for (int i = a; i < b; ++i) {
                std::vector<double> r(static_cast<std::size_t>(n), 0.0);
                ComputeIndex(i, Pc, r);
                // Each index writes only its own slot, so the parts need no lock.
                results[static_cast<std::size_t>(i)] = std::move(r);
            }
        });
    }
    // The shared lists and limits are written here in one thread, after all parts have finished.
    for (int i = 0; i < N; ++i) {
        const std::vector<double>& r = results[static_cast<std::size_t>(i)];
        const double P = PeriodAt(i);
        // The critical index is the last grid index whose period is still below Pc. If Pc lies
        // beyond the grid, the last index is set after the loop.
        if (Pc > P && Pc <= PeriodAt(i + 1)) CriticalIndex = i;
        const double divisor = std::pow(P, exponent);
        double value;
        if (TargetKind == TargetKindMetric) {
            value = r.back();
        } else {
            value = r.back();
            // The fit is a correlation and is stored without the emphasis divisor.
            SpectrumFit.SetItem(i, r[r.size() - 2]);
            for (int s = 0; s < n; ++s) {
                double v = r[static_cast<std::size_t>(s)];
                // EmptyValue marks a missing value and would no longer be recognised after a
                // division.
                if (!IsEmptyValue(v)) v /= divisor;
                SplitSpectra[static_cast<std::size_t>(s)].SetItem(i, v);
            }
        }
        if (!IsEmptyValue(value)) value /= divisor;
        Spectrum.SetItem(i, value);
        SpectrumMax = std::max(SpectrumMax, value);
        SpectrumMin = std::min(SpectrumMin, value);
    }
    if (Progress.Percent) Progress.Percent(100);
    // 12.
    if (SpectrumMax == SpectrumMin) SpectrumMax = SpectrumMin + 1;
    // SpectrumMax and SpectrumMin were taken before this smoothing and are not updated by it.
    if (S.PeriodogramSmoothing > 0) Spectrum.Smooth(S.PeriodogramSmoothing, 3);
    // The background must be built from the finished spectrum, because the peak tests compare the
    // two index by index.
    BuildBackgroundCurve();
    // Cycle lines contain grid indices of the previous spectrum, which mean nothing on the new
    // grid.
    ClearCycles();
    ++CalcCount;
    if (Pc > PeriodAt(N - 1)) CriticalIndex = N - 1;
    // 13.
    RebuildAstroCycles();
    // 14.
    Computing = false;
    // Carries out a clear requested during the calculation, now that no index is being written.
    if (clearWhenDone_) Spectrum.Clear();
    clearWhenDone_ = false;
    return true;
}

void TSpectrumAnalysis::ClearSpectrum()
{
    // Emptying the list in mid-calculation would change the grid length behind PeriodAt and remove
    // the items still to be written.
    if (Computing)
        clearWhenDone_ = true;
    else
        Spectrum.Clear();
}

// Adds the selected harmonics 1 to 16 of one body pair whose period falls in the spectrum's range.
void TSpectrumAnalysis::AddAstroHarmonics(int Body1, int Body2, int CoordinateKind, const std::string& Suffix,
                                          double SynodicPeriod)
{
    if (IsEmptyValue(SynodicPeriod) || SynodicPeriod <= 0) return;
    std::string name = Body1 == Body2 ? std::string(ChartSlotNames[static_cast<std::size_t>(Body1)])
                                      : std::string(ChartSlotNames[static_cast<std::size_t>(Body1)]) + "-" +
                                            ChartSlotNames[static_cast<std::size_t>(Body2)];
    if (CoordinateKind == 0 && Body1 == 0 && Body2 >= 1 && Body2 <= 9)
        name = std::string(ChartSlotNames[static_cast<std::size_t>(Body2)]) + " PHASE";
    const std::string text = name + " " + Suffix;
    for (int k = 0; k < 16; ++k) {
        if (!Settings.Harmonics[static_cast<std::size_t>(k)]) continue;
        const int h = k + 1;
        const double Ph = SynodicPeriod / h;
        // The product is zero or negative exactly when Ph lies between the limits. For a range of
        // 8 to 20 and a synodic period of 30, the third harmonic gives 2 * -10 and stays; the
        // first gives 22 * 10 and is dropped.
        if ((Ph - PeriodMin) * (Ph - PeriodMax) <= 0)
            AstroCycles.push_back({std::to_string(h) + "H " + text, Ph});
    }
}

void TSpectrumAnalysis::RebuildAstroCycles()
{
    AstroCycles.clear();
    // Each pair is visited once with b2 at or above b1; equal numbers stand for a single body's
    // cycle. The result depends on the period range and Settings, so both must be set before.
    for (int b1 = 0; b1 <= 8; ++b1)
        for (int b2 = b1; b2 <= 9; ++b2) {
            if (Settings.Geo) AddAstroHarmonics(b1, b2, 0, "", SynodicPeriod(b1, b2, 0));
            // The heliocentric synodic period (coordinate kind 4 of the cycle table).
            if (Settings.Helio) AddAstroHarmonics(b1, b2, 2, "HELIO", SynodicPeriod(b1, b2, 4));
        }
}

void TSpectrumAnalysis::BuildBackgroundCurve()
{
    // The copy has the same number of items as Spectrum, which IsSpectrumPeak requires.
    BackgroundCurve.Clear();
    for (double v : Spectrum.Items())
        BackgroundCurve.Add(v);
    BackgroundCurve.Smooth(BackgroundSmoothPasses, 3);
}

double TSpectrumAnalysis::CycleFitCorrelation(int i) const
{
    const double P = PeriodAt(i);
    if (P == 0) return EmptyValue;
    const double f = TargetKind == TargetKindBars ? 360 / P : Target.BarStep * 360 / P;
    const int cnt = FitSeries.Count();
    if (cnt == 0) return EmptyValue;
    int first = 0;
    if (FrameMode != 0) {
        const double span = TargetTo - TargetFrom;
        const double start = TargetTo - Settings.FrameCycles * P;
        // Maps the frame's start to a value index. For a target from 0 to 100 with 101 values, a
        // period of 10 and 4 cycles, the start is 60 and so is the index.
        first = span == 0 ? 0 : ClampInt(0, cnt - 1, Rnd((start - TargetFrom) * (cnt - 1) / span));
    }
    return FitSeries.Spectrum_Simple_Fourie1_Correlation(first, cnt - 1, 1.0, f);
}

std::string TSpectrumAnalysis::NearestAstroCycleName(double PDays) const
{
    if (AstroCycles.empty() || ViewLast == ViewFirst) return {};
    // The tolerance is twice the mean period step in view, so zooming in makes the match stricter.
    // A view 100 wide over 50 indices allows a distance of 4.
    const double tolerance = 2 * (PeriodAt(ViewLast) - PeriodAt(ViewFirst)) / (ViewLast - ViewFirst);
    const double P = PDays * OneDayJC;
    const AstroCycle* best = nullptr;
    // Of two equally near cycles the one listed first wins.
    for (const AstroCycle& c : AstroCycles)
        if (!best || std::abs(c.Period - P) < std::abs(best->Period - P)) best = &c;
    return std::abs(best->Period - P) <= std::abs(tolerance) ? best->Text : std::string();
}

// --- zoom ---

void TSpectrumAnalysis::ShowAll()
{
    if (Spectrum.Count() == 0) return;
    ViewFirst = 0;
    ViewLast = Spectrum.Count() - 1;
}

namespace {

// Applies a new range when it spans at least 5 indices, limited to the grid.
void ApplyRange(int& First, int& Last, int NewFirst, int NewLast, int Count)
{
    // Limiting comes before the width test, so a shift at the edge narrows the view: 50..99 of 100
    // indices moved right by 3 becomes 53..99. A refused range leaves First and Last unchanged.
    NewFirst = std::max(0, NewFirst);
    NewLast = std::min(Count - 1, NewLast);
    if (NewLast - NewFirst < 5) return;
    First = NewFirst;
    Last = NewLast;
}

} // namespace

void StepViewRange(ViewRangeStep Step, int& First, int& Last, int Count)
{
    if (Count <= 0) return;
    const int span = Last - First;
    switch (Step) {
    case ViewRangeStep::ZoomIn: {
        // On a narrow view the step rounds to 0 and zooming in has no effect, for example with a
        // span of 8.
        const int d = Rnd(span * 0.06);
        ApplyRange(First, Last, First + d, Last - d, Count);
        break;
    }
    case ViewRangeStep::ZoomOut: {
        // The factor is a little larger than for zooming in because it applies to the reduced
        // span: 100 shrinks to 88, and 6 indices a side bring it back to 100. At least one index
        // is added on each side.
        const int d = std::max(1, Rnd(span * 0.065));
        ApplyRange(First, Last, First - d, Last + d, Count);
        break;
    }
    case ViewRangeStep::ShiftRight: {
        const int d = std::max(1, Rnd(span * 0.06));
        ApplyRange(First, Last, First + d, Last + d, Count);
        break;
    }
    case ViewRangeStep::ShiftLeft: {
        const int d = std::max(1, Rnd(span * 0.06));
        ApplyRange(First, Last, First - d, Last - d, Count);
        break;
    }
    }
}

void TSpectrumAnalysis::ZoomIn()
{
    StepViewRange(ViewRangeStep::ZoomIn, ViewFirst, ViewLast, Spectrum.Count());
}

void TSpectrumAnalysis::ZoomOut()
{
    StepViewRange(ViewRangeStep::ZoomOut, ViewFirst, ViewLast, Spectrum.Count());
}

void TSpectrumAnalysis::ShiftRight()
{
    StepViewRange(ViewRangeStep::ShiftRight, ViewFirst, ViewLast, Spectrum.Count());
}

void TSpectrumAnalysis::ShiftLeft()
{
    StepViewRange(ViewRangeStep::ShiftLeft, ViewFirst, ViewLast, Spectrum.Count());
}

bool TSpectrumAnalysis::ZoomToDrag(int A, int B)
{
    if (Spectrum.Count() == 0) return false;
    // The drag may run in either direction.
    if (A > B) std::swap(A, B);
    A = std::max(A, 0);
    B = std::min(B, Spectrum.Count() - 1);
    // A drag over ten indices or fewer leaves the view as it is.
    if (B - A <= 10) return false;
    ViewFirst = A;
    ViewLast = B;
    return true;
}

// --- the target of a calculation ---

SpectrumTarget TargetOfSeries(TFindDynamic& Series, const TPredictorProfile& Profile,
                              const SpectrumSettings& S, const TIndicatorDescriptor& Indicator,
                              TTempArray& TargetValues, const TMetric* Metric)
{
    SpectrumTarget t;
    TTime_Set& history = Series.TimeSet;
    const int C = history.Count();
    t.BarStep = history.BarPeriod;
    t.Intraday = history.IsIntraday();
    t.Metric = Metric;
    // The target refers to the caller's objects without owning them; they must live as long as the
    // target is used.
    t.TargetValues = &TargetValues;
    t.AstroSeries = &Series;
    t.LbcBar = Profile.CalcLBCIndex();
    t.LbcTime = Profile.LBC;
    t.PriceBarCount = C;
    t.LastBarBeforeLbc = Profile.FindLastBarBeforeLBC();
    const int limit = S.FrameMode == 2 ? S.FrameBars : -1;
    // The bar number is limited to the history, but an empty history has no bar to read, so the
    // calls are guarded by C > 0.
    const auto barTime = [&history, C](int b) { return history.Bar(ClampInt(1, std::max(1, C), b))->Time; };
    if (S.TargetKind == TargetKindBars) {
        CalcIndicator(history, Indicator, &TargetValues);
        t.FirstBar = 1;
        t.LastBar = t.LastBarBeforeLbc;
        if (limit != -1) t.FirstBar = ClampInt(1, std::max(1, C), t.LastBar - limit);
        // The cap can only move the first bar forward, so the shorter of the two limits applies.
        if (S.BarsCap != -1)
            t.FirstBar = std::max(t.FirstBar, ClampInt(1, std::max(1, C), t.LastBar - S.BarsCap));
        // For price bars the target's coordinate is the bar number itself; in the other branch it
        // is time.
        t.TargetFrom = t.FirstBar;
        t.TargetTo = t.LastBar;
        if (C > 0) {
            t.TimeFrom = barTime(t.FirstBar);
            t.TimeTo = barTime(t.LastBar);
        }
    } else {
        // Here the indicator is laid onto the series' own bars, so FirstBar and LastBar are series
        // indices. Limits counted in price bars go through the bar's time to reach them.
        IndicatorToBars(Series, Indicator, TargetValues);
        t.FirstBar = 1;
        t.LastBar = t.LbcBar;
        const int N = Series.BarCount();
        if (limit != -1 && C > 0) t.FirstBar = Series.IndexOfTClamped(barTime(t.LastBarBeforeLbc - limit));
        if (S.BarsCap != -1 && C > 0)
            t.FirstBar =
                std::max(t.FirstBar, Series.IndexOfTClamped(barTime(t.LastBarBeforeLbc - S.BarsCap)));
        // Bar b's time on the straight line through (1, TMin) and (N, TMax).
        const auto gridTime = [&Series, N](int b) {
            return N <= 1 ? Series.TMin : Series.TMin + (Series.TMax - Series.TMin) * (b - 1) / (N - 1);
        };
        t.TargetFrom = t.TimeFrom = gridTime(t.FirstBar);
        t.TargetTo = t.TimeTo = gridTime(t.LastBar);
        // MetricSpectrumAt reads this as its first bar in frame mode 2.
        if (S.FrameMode == 2 && C > 0)
            t.MetricFrameFirstBar =
                Series.IndexOfT(barTime(ClampInt(1, C, t.LastBarBeforeLbc - S.FrameBars)));
    }
    // One value is stored per bar, so entry k belongs to bar FirstBar + k, as the split labels
    // assume. Bars without a value get EmptyValue to keep that order.
    for (int b = t.FirstBar; b <= t.LastBar; ++b)
        t.Values.push_back(b >= 0 && b <= TargetValues.Count() ? TargetValues[b] : EmptyValue);
    // The function keeps a reference to Series, which must still exist when the labels are made.
    if (S.TargetKind == TargetKindTime)
        t.BarDateText = [&Series](int Bar) { return DateTimeToText(4, Series.TOfIndex(Bar)); };
    return t;
}

} // namespace qv
