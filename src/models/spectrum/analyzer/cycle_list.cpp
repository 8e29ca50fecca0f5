// The extracted cycles of the spectrum: peak tests, "Extr", the click extraction and the list of
// cycle lines with their two wave events each.
#include "app/metric/metric.hpp"
#include "core/chart/chart_records.hpp"
#include "core/geometry/angles.hpp"
#include "core/lists/pair_lists.hpp"
#include "core/text/number_text.hpp"
#include "core/time/julian_time.hpp"
#include "events/definition/default_event_defs.hpp"
#include "events/evaluation/event_constructors.hpp"
#include "models/spectrum/analyzer/spectrum_analysis.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <sstream>

namespace qv {

namespace {

// The peak test's threshold above the background, the peaks the first pass must count before the
// strict pass is skipped, and the strict pass's spacing.
constexpr double PeakThreshold = 1.15;
constexpr int PeakHalfWidth = 5;
constexpr int FirstPassPeaks = 5;
constexpr int StrictSpacing = 4;
// Cycle events are added with weight 1, no orb window and the usual sharpness.
constexpr double CycleEventWeight = 1.0;

} // namespace

// The cycle list keeps periods in days for a time target and in the grid's own unit for the other
// kinds; dividing by OneDayJC makes that change.
double TSpectrumAnalysis::CyclePeriodAt(int i) const
{
    const double P = PeriodAt(i);
    return TargetKind == TargetKindTime ? P / OneDayJC : P;
}

// The text is more than a label: CyclePeriod parses the period back from it and AppendCycle
// compares whole texts to refuse duplicates. The period must stay the first number in it.
std::string TSpectrumAnalysis::CycleText(double Period, int GridIndex)
{
    return FloatToFixedText(20, 10, Period) + " " + std::to_string(GridIndex);
}

// Period is written only on success. The loose form wants flanks that fall away for h indices and
// a height above the background, then refines by a three-point parabola; the strict form fits a
// parabola over the whole window and does not apply PeakThreshold.
bool TSpectrumAnalysis::IsSpectrumPeak(int m, int h, bool Strict, double& Period) const
{
    const int N = Spectrum.Count();
    // The window m-h..m+h must lie inside the grid, and the background must cover the spectrum
    // because it is read by the same index.
    if (h < 1 || m - h < 0 || m + h > N - 1 || BackgroundCurve.Count() < N) return false;
    const auto A = [this](int i) { return Spectrum.GetItem(i); };
    if (!Strict) {
        // The product is positive only when A(m) lies strictly above or strictly below both
        // neighbours. The flank loops that follow then rule out the minimum; they allow equal
        // values further out.
        if ((A(m) - A(m - 1)) * (A(m) - A(m + 1)) <= 0) return false;
        for (int k = m; k <= m + h - 1; ++k)
            if (A(k) < A(k + 1)) return false;
        for (int k = m; k >= m - h + 1; --k)
            if (A(k) < A(k - 1)) return false;
        // With a background of 10 the peak must exceed 11.5.
        if (!(A(m) > BackgroundCurve.GetItem(m) * PeakThreshold)) return false;
        // The parabola goes through x = 0, 1, 2 for m-1, m, m+1. Amplitudes 1, 3, 2 give a = -1.5
        // and b = 3.5, so the top is at t = 1.167, slightly to the right of m.
        const double a = (A(m - 1) - 2 * A(m) + A(m + 1)) / 2;
        const double b = -1.5 * A(m - 1) + 2 * A(m) - 0.5 * A(m + 1);
        if (a == 0) return false;
        const double t = -b / (2 * a);
        // Here t counts from m-1, so t = 1 gives the period at m itself; the step from m-1 to m is
        // carried on in a straight line beyond m.
        Period = CyclePeriodAt(m - 1) + (CyclePeriodAt(m) - CyclePeriodAt(m - 1)) * t;
        return true;
    }
    // The fit runs on x - m, which leaves the parabola's top where it is and keeps the normal
    // equations well conditioned on large grids.
    TOrvuDoubleAndDoubleList points;
    // The centre is entered three times so that it weighs more in the fit than the points beside
    // it.
    for (int r = 0; r < 3; ++r)
        points.Add(0, A(m), 0);
    for (int k = 1; k <= h; ++k) {
        points.Add(k, A(m + k), 0);
        points.Add(-k, A(m - k), 0);
    }
    double a = 0, b = 0, e = 0;
    // Only a parabola that opens downward has a top.
    if (!points.FitParabola(a, b, e) || !(a < 0)) return false;
    const auto f = [&](double x) { return a * x * x + b * x + e; };
    // Both comparisons together mean |b| < -a, which keeps the top less than half a grid step from
    // m. A window whose fitted top belongs to another index is refused here.
    if (!(f(0) > f(1) && f(0) > f(-1))) return false;
    const double x = -0.5 * b / a;
    Period = CyclePeriodAt(m) + x * (CyclePeriodAt(m + 1) - CyclePeriodAt(m));
    return true;
}

// Collects peaks in the visible range, sorts them by amplitude and appends at most Best of them.
// The result counts the lines really added.
int TSpectrumAnalysis::ExtractStrongest(int Best)
{
    const int N = Spectrum.Count();
    if (N == 0 || ViewLast - ViewFirst < 5 || BackgroundCurve.Count() < N) return 0;
    struct Candidate
    {
        double Amplitude, Period;
        int Index;
    };
    std::vector<Candidate> candidates;
    const auto listed = [this](const std::string& Text) {
        return std::find(CycleTexts.begin(), CycleTexts.end(), Text) != CycleTexts.end();
    };
    // The limits of 6 keep the peak window of five indices a side inside the grid: at i = N - 6 it
    // ends exactly at N - 1.
    const int from = std::max(6, ViewFirst - 4), to = std::min(ViewLast - 6, N - 6);
    int peaks = 0;
    double P = 0;
    for (int i = from; i <= to; ++i) {
        if (Spectrum.GetItem(i) < BackgroundCurve.GetItem(i) || !IsSpectrumPeak(i, PeakHalfWidth, false, P))
            continue;
        // Peaks already in the list count as well, so repeating the extraction does not start the
        // strict pass merely because its peaks were taken before.
        ++peaks;
        if (!listed(CycleText(P, i))) candidates.push_back({Spectrum.GetItem(i), P, i});
    }
    if (peaks < FirstPassPeaks) {
        // The strict pass looks for the broader peaks the first one missed; a peak the first pass
        // took already is not taken a second time with its other refined period.
        const std::size_t firstPass = candidates.size();
        // The start value lies far enough below the grid that the spacing test lets the first
        // index through.
        int last = -1000;
        for (int i = from; i <= to; ++i) {
            // After a strict peak at index 40 the next one can be taken at 45 at the earliest.
            if (i - last <= StrictSpacing) continue;
            if (Spectrum.GetItem(i) < BackgroundCurve.GetItem(i) ||
                !IsSpectrumPeak(i, PeakHalfWidth, true, P))
                continue;
            // Only first-pass candidates are searched; the distance between strict peaks is
            // already kept by last.
            const bool near =
                std::any_of(candidates.begin(), candidates.begin() + static_cast<long>(firstPass),
                            [i](const Candidate& c) { return std::abs(c.Index - i) <= StrictSpacing; });
            if (near || listed(CycleText(P, i))) continue;
            candidates.push_back({Spectrum.GetItem(i), P, i});
            last = i;
            // The mark is set as soon as the strict pass finds a candidate, even if the cut to
            // Best drops it later. CalculateSpectrum resets it.
            ExtractedMark = true;
        }
    }
    // The stable sort keeps equal amplitudes in the order found: first-pass peaks before strict
    // ones, each by rising index.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate& a, const Candidate& b) { return a.Amplitude > b.Amplitude; });
    // A negative Best takes nothing.
    const int take = std::min(static_cast<int>(candidates.size()), std::max(0, Best));
    int added = 0;
    for (int k = 0; k < take; ++k)
        if (AppendCycle(candidates[static_cast<std::size_t>(k)].Period,
                        candidates[static_cast<std::size_t>(k)].Index))
            ++added;
    return added;
}

// Tests index m alone, from the broadest peak shape to the narrowest. True means that a peak was
// found, also when its line was already in the list.
bool TSpectrumAnalysis::ExtractNearestStrongest(int m)
{
    const int N = Spectrum.Count();
    if (m < 6 || m > N - 6) return false;
    const int h = PeakHalfWidth;
    double P = 0;
    bool found = IsSpectrumPeak(m, h, true, P);
    // The integer division gives half widths 2, 1 and 1 after the full width of 5.
    for (int k = 2; !found && k <= 4; ++k)
        if (h / k >= 1) found = IsSpectrumPeak(m, h / k, true, P);
    // The last resort is the loose test on the direct neighbours, which brings the background
    // threshold back in.
    if (!found && h / 4 >= 1) found = IsSpectrumPeak(m, 1, false, P);
    if (!found) return false;
    AppendCycle(P, m);
    return true;
}

bool TSpectrumAnalysis::ExtractAtClick(int c, int SnapSteps, double P, int PIndex)
{
    if (Spectrum.Count() == 0) return false;
    // The search widens from the clicked index and tries the right side first: c, c+1, c-1, c+2,
    // c-2 for two steps. It stops at the first peak.
    for (int d = 0; d <= std::max(0, SnapSteps); ++d)
        if (ExtractNearestStrongest(c + d) || ExtractNearestStrongest(c - d)) return true;
    // Without a peak nearby the clicked period itself becomes the cycle. P is still in the unit of
    // the grid here, so the range test must come before the conversion to days.
    if (P < PeriodMin || P > PeriodMax) return false;
    AppendCycle(TargetKind == TargetKindTime ? P / OneDayJC : P, PIndex);
    return true;
}

// The index -1000 stands for a period that was not read from the grid. As it is part of the text,
// the same period extracted at a grid index counts as a different line.
bool TSpectrumAnalysis::AddCycleByPeriod(double P)
{
    return AppendCycle(TargetKind == TargetKindTime ? P / OneDayJC : P, -1000);
}

// Item i of CycleTexts, CycleEvents0 and CycleEvents90 describes the same cycle. The duplicate
// test comes before any change, so a refused cycle leaves all three lists as they were.
bool TSpectrumAnalysis::AppendCycle(double Period, int GridIndex)
{
    const std::string text = CycleText(Period, GridIndex);
    if (std::find(CycleTexts.begin(), CycleTexts.end(), text) != CycleTexts.end()) return false;
    CycleTexts.push_back(text);
    TEventDef d;
    BuildCycleWaveEvent(0, d, Period);
    CycleEvents0.AddEvent(d, "", CycleEventWeight, EmptyValue, EmptyValue, DefaultItemSharpness);
    BuildCycleWaveEvent(1, d, Period);
    CycleEvents90.AddEvent(d, "", CycleEventWeight, EmptyValue, EmptyValue, DefaultItemSharpness);
    return true;
}

// The same index is removed from all three lists to keep them parallel; an index out of range is
// ignored.
void TSpectrumAnalysis::DeleteCycle(int i)
{
    if (i < 0 || i >= static_cast<int>(CycleTexts.size())) return;
    CycleTexts.erase(CycleTexts.begin() + i);
    CycleEvents0.DeleteItem(i);
    CycleEvents90.DeleteItem(i);
}

void TSpectrumAnalysis::ClearCycles()
{
    CycleTexts.clear();
    CycleEvents0.Clear();
    CycleEvents90.Clear();
}

// PhaseFlag 0 or 1 selects the wave at 0 or 90 degrees. With a metric target the metric builds the
// event itself; if no metric is set, the general cycle term is used.
void TSpectrumAnalysis::BuildCycleWaveEvent(int PhaseFlag, TEventDef& d, double Period) const
{
    if (TargetKind == TargetKindMetric && CycleWave.Metric) {
        CycleWave.Metric->GetAngle(PhaseFlag, CycleWave.PtAlgorithm, std::abs(Period), d);
        return;
    }
    d = DefaultEventDefs()[EventKind::CycleTerm];
    d._T = EventKind::CycleTerm;
    InitWaveEvent(CycleWave.WaveForm, TargetKind, CycleWave.Borders, d, CycleWave.StockMemory,
                  PhaseFlag * 90.0, std::abs(Period));
}

void TSpectrumAnalysis::BuildCycleBoxWaveEvent(int PhaseFlag, TEventDef& d, double Period) const
{
    const bool timeOrBars = TargetKind == TargetKindTime || TargetKind == TargetKindBars;
    if (timeOrBars && CycleWave.WaveForm == 0) {
        d = SineWaveEventTemplate();
        InitWaveEvent(CycleWave.WaveForm, TargetKind, CycleWave.Borders, d, CycleWave.StockMemory,
                      PhaseFlag * 90.0, std::abs(Period));
        return;
    }
    if (timeOrBars && CycleWave.WaveForm == 1) {
        d = StepWaveEventTemplate();
        d._Lag = 0;
        d._CM = 0;
        d._C = 0;
        d.GrInd = 0;
        TNumericSeriesParams& n = d.NumericSeries;
        // The sign carries the unit: a period of 20 is stored as -20 for price bars and as 20 for
        // time.
        n.NEV3 = TargetKind == TargetKindBars ? -std::abs(Period) : std::abs(Period);
        n.NEV4 = PhaseFlag * 90.0;
        n.NEV9 = CycleWave.StepCurvature;
        return;
    }
    BuildCycleWaveEvent(PhaseFlag, d, Period);
}

// Reads the period back from the line's text, so it has the precision CycleText wrote. An index
// out of range gives 0, which HarmonicsTable skips.
double TSpectrumAnalysis::CyclePeriod(int i) const
{
    if (i < 0 || i >= static_cast<int>(CycleTexts.size())) return 0;
    return std::strtod(CycleTexts[static_cast<std::size_t>(i)].c_str(), nullptr);
}

double PhaseOriginTime()
{
    return SpectrumPhaseOrigin == 1 ? ChartRecords[0].T : 0;
}

double TSpectrumAnalysis::CyclePhase(double PT, double T0) const
{
    if (PT == 0) return 0;
    // The first angle is how far the wave has run at T0, the second its advance per bar. PT = 10
    // and T0 = 25 give 900 degrees before the reduction, which is half a turn.
    return TargetSeries.Get_Phase(AngleMod(360, 360 * T0 / PT), 360 * Target.BarStep / PT);
}

TOrvuDoubleAndDoubleList CommitteePairs(const TSpectrumAnalysis& A, double MetricStep)
{
    TOrvuDoubleAndDoubleList pairs;
    if (A.TargetKind == TargetKindBars) return pairs;
    // The step is a divisor below, so an empty or zero step yields no pairs.
    if (A.TargetKind == TargetKindMetric && (IsEmptyValue(MetricStep) || MetricStep == 0)) return pairs;
    for (int i = 0; i < A.Spectrum.Count(); ++i) {
        const double y = A.Spectrum.GetItem(i);
        if (IsEmptyValue(y)) continue;
        // P / MetricStep is the period in bars, and the bar step turns it into time. With one-day
        // bars and a step of 0.5 per bar, 30 metric units become 60 days.
        const double P = i < A.PeriodGrid.Count() ? A.PeriodGrid.GetItem(i) : A.PeriodAt(i);
        const double days =
            A.TargetKind == TargetKindTime ? P / OneDayJC : P * A.Target.BarStep / (MetricStep * OneDayJC);
        pairs.Add(days, y, 0);
    }
    return pairs;
}

std::vector<HarmonicsTableRow> HarmonicsTable(const TSpectrumAnalysis& A, int Algorithm, double T0)
{
    std::vector<HarmonicsTableRow> rows;
    double sum = 0;
    std::vector<double> amplitudes;
    for (int i = 0; i < static_cast<int>(A.CycleTexts.size()); ++i) {
        HarmonicsTableRow r;
        r.PeriodDays = A.CyclePeriod(i);
        // A skipped line leaves no row, so row numbers can differ from line numbers. Rows and
        // amplitudes stay parallel because both are filled only after this test.
        if (r.PeriodDays == 0) continue;
        r.Phase = A.CyclePhase(OneDayJC * r.PeriodDays, T0);
        const double f = A.Target.BarStep * 360 / (OneDayJC * r.PeriodDays);
        const double amplitude = Algorithm == 1 ? A.TargetSeries.Spectrum_Covariation_Fourie(f)
                                                : A.TargetSeries.Spectrum_Simple_Fourie(f);
        amplitudes.push_back(amplitude);
        sum += std::abs(amplitude);
        rows.push_back(r);
    }
    // With all amplitudes zero the weights become 0 instead of a division by zero. Otherwise they
    // are signed percentages: amplitudes 3 and -1 give 75 and -25.
    if (sum == 0) sum = 1;
    for (std::size_t k = 0; k < rows.size(); ++k)
        rows[k].Weight = amplitudes[k] * 100 / sum;
    return rows;
}

// A negative Row sums all rows, otherwise that row alone is drawn. The Count samples include both
// TFirst and TLast.
std::vector<double> HarmonicsCurve(const std::vector<HarmonicsTableRow>& Rows, int Row, double TFirst,
                                   double TLast, int Count)
{
    std::vector<double> curve;
    for (int k = 1; k <= Count; ++k) {
        const double T = Count <= 1 ? TFirst : TFirst + (TLast - TFirst) * (k - 1) / (Count - 1);
        double v = 0;
        for (int r = 0; r < static_cast<int>(Rows.size()); ++r) {
            if (Row >= 0 && r != Row) continue;
            const HarmonicsTableRow& h = Rows[static_cast<std::size_t>(r)];
            v += h.Weight * std::sin(2 * std::numbers::pi * T / (h.PeriodDays * OneDayJC) +
                                     h.Phase * std::numbers::pi / 180);
        }
        curve.push_back(v);
    }
    return curve;
}

} // namespace qv
