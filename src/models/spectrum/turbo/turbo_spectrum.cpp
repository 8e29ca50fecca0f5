/*
 * Finds the strongest cycles of a series up to a bar L and draws a line from them that can run
 * past the end of the history. CalcSpectrum ranks the spectrum's peaks by correlation,
 * ListStrongCycles writes them as text lines, and ChosenPeriods turns the chosen lines back into
 * periods, positive for days and negative for bars. A fit then collects sine and cosine sums in
 * sin_ and cos_, which ForecastLine evaluates bar by bar. The sums are stored by the position of
 * the period among the chosen ones, so ForecastLine needs the same lines as the fit before it.
 */
#include "models/spectrum/turbo/turbo_spectrum.hpp"

#include "core/base/astro_math.hpp"
#include "core/base/empty_value.hpp"
#include "core/geometry/angles.hpp"
#include "core/geometry/interpolation.hpp"
#include "core/parallel/parallel_parts.hpp"
#include "core/stockindex/indicator_descriptor.hpp"
#include "core/text/number_text.hpp"
#include "core/time/julian_time.hpp"
#include "prices/indicators/indicator_calc.hpp"
#include "prices/series/temp_array.hpp"
#include "prices/series/time_set.hpp"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <string_view>
#include <utility>

namespace qv {

namespace {

// Rounded to the nearest integer, halves to the even neighbour.
int Nearest(double X)
{
    // A cast to int is undefined for a value out of its range, so infinities and NaN become 0 and
    // large values are limited first.
    if (!std::isfinite(X)) return 0;
    return static_cast<int>(std::clamp(std::nearbyint(X), -2.0e9, 2.0e9));
}

// Bars count from 1. A bar outside the series reads as empty, and the sums skip it like a gap.
double ValueAt(const TTempArray& Series, int J)
{
    return J >= 1 && J <= Series.Count() ? Series[J] : EmptyValue;
}

// Sine/cosine pairs above which the spectrum is split into parts.
constexpr double kParallelWork = 200'000;

std::vector<double> MomentsOf(const TTime_Set& History)
{
    std::vector<double> t;
    t.reserve(static_cast<std::size_t>(std::max(History.Count(), 0)));
    for (int j = 1; j <= History.Count(); ++j)
        t.push_back(History.Bar(j)->Time);
    return t;
}

} // namespace

TTurboSpectrum::TTurboSpectrum(std::vector<double> BarTimes, int BarCount, double BarPeriod, TurboSettings S)
    : Settings(S), times_(std::move(BarTimes)), barCount_(BarCount), barPeriod_(BarPeriod)
{
}

// Copies the bar moments out of the history, so later angles do not read it again.
TTurboSpectrum::TTurboSpectrum(const TTime_Set& History, TurboSettings S)
    : TTurboSpectrum(MomentsOf(History), History.Count(), History.BarPeriod, S)
{
}

// Outside the history the moments continue at the constant bar period: with 100 bars, bar 103 lies
// three periods after the last and bar 0 one period before the first. This is what lets a cycle in
// days run into the future.
double TTurboSpectrum::MomentOf(int J) const
{
    const int n = static_cast<int>(times_.size());
    if (n == 0) return EmptyValue;
    if (J >= 1 && J <= n) return times_[static_cast<std::size_t>(J - 1)];
    if (J > n) return times_.back() + (J - n) * barPeriod_;
    return times_.front() - (1 - J) * barPeriod_;
}

// A bar period takes its angle from the bar number (P = -20 at bar 5 gives 90 degrees), a day
// period from the bar's moment in Julian centuries, so gaps between bars count only for the
// latter.
double TTurboSpectrum::AngleAt(int J, double P) const
{
    if (P < 0) return AngleMod(360, J * 360.0 / -P);
    const double t = MomentOf(J);
    if (!IsUsableValue(t) || P == 0) return 0;
    return AngleMod(360, t * 360.0 / (P * OneDayJC));
}

int TTurboSpectrum::ClampStart(double S) const
{
    // The inner maximum keeps the upper bound at 1 or more for an empty history, as std::clamp
    // needs ordered bounds.
    return std::clamp(Nearest(S), 1, std::max(barCount_, 1));
}

// A day period in bars of the history (by its bar period); a bar period as it is.
static double PeriodInBars(double P, double BarPeriod)
{
    if (P < 0) return -P;
    // With bars of two days a period of 20 days is 10 bars. Without a bar period the number of
    // days is used unchanged.
    return BarPeriod > 0 ? P * OneDayJC / BarPeriod : P;
}

// A Window of 0 or more counts periods, so longer periods see more bars; a negative one is a fixed
// number of bars for the whole grid. Amplitudes are computed first, then smoothed, then searched
// for peaks, and the peaks are fitted last.
void TTurboSpectrum::CalcSpectrum(int L, const TTempArray& Series, int N, double MaxPeriodBars,
                                  double MinPeriodBars, double LastWeight, double Window, int Parts)
{
    const double div = Settings.HistoryDivMaxPeriod;
    // Keeps the longest period short enough to repeat that many times before L: 1000 bars and a
    // divisor of 4 allow 250 bars. A fixed window sets the same kind of limit below.
    double maxPeriod = std::min(L / div, MaxPeriodBars);
    if (Window < 0) maxPeriod = std::min(std::fabs(Window) / div, maxPeriod);
    Spectrum.Clear();
    Peaks.Clear();
    N = std::max(N, 0);
    const int count = N + 1;

    std::vector<double> periods(static_cast<std::size_t>(count)), amps(periods.size());
    auto periodOf = [&](int i) {
        // With N = 0 the grid has a single point and no range to interpolate over.
        if (maxPeriod == 0 || N == 0) return MinPeriodBars;
        return InterpolateLog(MinPeriodBars, maxPeriod, 0, N, i);
    };
    // L = 500, a period of 20 and a window of 6 start at bar 380; both ends are included, which
    // makes 121 bars.
    auto windowStart = [&](double P) {
        return ClampStart(Window >= 0 ? L - std::nearbyint(P * Window)
                                      : L - std::nearbyint(std::fabs(Window)));
    };
    // Writes only slot i of the two vectors, which were sized beforehand, so grid points can run
    // in parallel without a lock.
    auto one = [&](int i) {
        const double P = periodOf(i);
        periods[static_cast<std::size_t>(i)] = P;
        // A grid without a usable period (a minimum of 0 or below) has no amplitude there.
        if (!(P > 0) || !std::isfinite(P)) return;
        double S = 0, C = 0;
        int n = 0;
        auto add = [&](int From, double Weight) {
            for (int j = From; j <= L; ++j) {
                const double x = ValueAt(Series, j);
                if (IsEmptyValue(x)) continue;
                // The phase is counted from bar 0 and not from the window's start, so both passes
                // below add up in the same phase.
                const double a = AngleMod(360, j * 360.0 / std::fabs(P));
                S += Weight * x * SinDeg(a);
                C += Weight * x * CosDeg(a);
                // Counts additions, not weights: a bar in both passes counts twice.
                ++n;
            }
        };
        add(windowStart(P), 1.0);
        // The bars of the last period are added a second time, on top of the first pass: a
        // LastWeight of 6 gives them a total weight of 7.
        if (LastWeight != 0) add(ClampStart(L - std::nearbyint(P)), LastWeight);
        amps[static_cast<std::size_t>(i)] = n == 0 ? 0 : std::hypot(S / n, C / n);
    };

    // Estimates the cost as grid points times the longest window: 501 points with 250 bars and a
    // window of 6 make 751500, enough to split. Smaller work stays on the calling thread.
    const double work =
        static_cast<double>(count) * std::max(Window >= 0 ? maxPeriod * Window : -Window, 1.0);
    int parts = Parts > 0 ? Parts : ParallelPartsAvailable();
    if (work < kParallelWork) parts = 1;
    parts = std::clamp(parts, 1, count);
    if (parts == 1) {
        for (int i = 0; i < count; ++i)
            one(i);
    } else {
        RunItemsInParts(count, parts, one);
    }

    TOrvuDoubleList a;
    for (const double v : amps)
        a.Add(v);
    // Runs after the parts have finished, since smoothing mixes neighbouring grid points. Both the
    // stored spectrum and the peak search use the smoothed amplitudes.
    a.Smooth(Settings.SmoothPasses, 3);
    for (int i = 0; i < count; ++i)
        Spectrum.Add(periods[static_cast<std::size_t>(i)], a.GetItem(i), 0);

    // Clean peaks: strictly rising over E + 1 steps up to k and strictly falling over E + 1 after it.
    const int E = std::max(Settings.PeakFlank, 0);
    const auto& A = a.Items();
    struct Peak
    {
        double R, P;
        int K;
    };
    std::vector<Peak> peaks;
    // The bounds keep both flanks inside the grid: with E = 2 and 10 points k runs from 3 to 6 and
    // reads points 0 to 9. A maximum too near either end is therefore no peak.
    for (int k = E + 1; k <= count - E - 2; ++k) {
        bool clean = true;
        for (int m = k - E - 1; clean && m < k; ++m)
            clean = A[static_cast<std::size_t>(m)] < A[static_cast<std::size_t>(m) + 1];
        for (int m = k; clean && m <= k + E; ++m)
            clean = A[static_cast<std::size_t>(m)] > A[static_cast<std::size_t>(m) + 1];
        if (clean) peaks.push_back({EmptyValue, periods[static_cast<std::size_t>(k)], k});
    }
    // The fit of one cycle of each peak's period over its window, each peak alone.
    auto fit = [&](int n) {
        Peak& peak = peaks[static_cast<std::size_t>(n)];
        const double P = peak.P;
        const int s =
            ClampStart(Window <= 0 ? L - std::nearbyint(std::fabs(Window)) : L - std::nearbyint(P * Window));
        double S = 0, C = 0;
        for (int j = s; j <= L; ++j) {
            const double x = ValueAt(Series, j);
            if (IsEmptyValue(x)) continue;
            const double ang = AngleMod(360, j * 360.0 / std::fabs(P));
            S += SinDeg(ang) * x;
            C += CosDeg(ang) * x;
        }
        TOrvuDoubleAndDoubleList pairs;
        for (int j = s; j <= L; ++j) {
            const double x = ValueAt(Series, j);
            if (IsEmptyValue(x)) continue;
            const double ang = AngleMod(360, j * 360.0 / std::fabs(P));
            pairs.Add(x, SinDeg(ang) * S + CosDeg(ang) * C, 0);
        }
        peak.R = pairs.Correlation(0);
    };
    if (parts == 1 || peaks.size() < 2)
        for (int n = 0; n < static_cast<int>(peaks.size()); ++n)
            fit(n);
    else
        RunItemsInParts(static_cast<int>(peaks.size()), parts, fit);
    // A fit without a correlation (a flat window) ranks nothing.
    std::erase_if(peaks, [](const Peak& p) { return !IsUsableValue(p.R); });
    // K is the grid index and the spectrum was filled in grid order, so it addresses the same
    // point. Marking after the removal leaves dropped peaks with tag 0.
    for (const Peak& p : peaks)
        Spectrum.GetItem(p.K).Tag = 1;
    // Equal correlations keep their grid order, so the ranking does not depend on the number of
    // parts.
    std::stable_sort(peaks.begin(), peaks.end(), [](const Peak& x, const Peak& y) { return x.R > y.R; });
    // X holds the correlation and Y the period in bars, as ListStrongCycles reads them.
    for (const Peak& p : peaks)
        Peaks.Add(p.R, p.P, p.K);
    MinPeriod = MinPeriodBars;
    MaxPeriod = maxPeriod;
}

// Relies on the peaks being sorted. With Count 2, a limit of 40 percent and correlations 0.8, 0.6,
// 0.5 and 0.2, the first two lines get flag 1, the third flag 0, and the fourth is left out.
// AtLeastOne adds the strongest peak when the list would be empty, even below the limit or with
// Count 0.
void TTurboSpectrum::ListStrongCycles(int Count, std::vector<std::string>& Lines, bool AtLeastOne,
                                      double CriticalPercent) const
{
    Lines.clear();
    auto line = [&](const char* Flag, int I) {
        const auto& p = Peaks.GetItem(I);
        return std::string(Flag) + "\t" + FloatToCompactText(false, p.Y) + "\t" +
               FormatFloatText("%5.2f", 100 * p.X);
    };
    if (Count != 0)
        for (int i = 0; i < Peaks.Count(); ++i)
            if (Peaks.GetItem(i).X >= CriticalPercent / 100) Lines.push_back(line(i < Count ? "1" : "0", i));
    if (AtLeastOne && Lines.empty() && Peaks.Count() > 0) Lines.push_back(line("1", 0));
}

// "1", tab, "25.5" gives -25.5 (bars) and "1", tab, "30D" gives 30 (days). A line starting with 0
// is not chosen; lines without a tab or a readable number are passed over.
std::vector<double> TTurboSpectrum::ChosenPeriods(const std::vector<std::string>& Lines)
{
    std::vector<double> periods;
    for (const std::string& l : Lines) {
        if (l.empty() || l[0] == '0') continue;
        const std::size_t tab = l.find('\t');
        if (tab == std::string::npos) continue;
        const std::size_t end = l.find('\t', tab + 1);
        std::string field = l.substr(tab + 1, end == std::string::npos ? std::string::npos : end - tab - 1);
        std::erase_if(field, [](char c) { return c == 'D' || c == 'd' || c == ' '; });
        double v = 0;
        // A period of 0 is dropped here because ForecastLine divides by the period.
        if (!TextToFloatOk(field, v) || !std::isfinite(v) || v == 0) continue;
        const bool days = l.find_first_of("Dd") != std::string::npos;
        periods.push_back(days ? std::fabs(v) : -std::fabs(v));
    }
    return periods;
}

// Adds to what sin_ and cos_ already hold, so a fit clears them first and can call this twice for
// one cycle. The sums are not divided by the number of bars.
void TTurboSpectrum::AddSums(int K, double P, int From, int L, const TTempArray& Series, double Weight,
                             int Overtones)
{
    const double bars = PeriodInBars(P, barPeriod_);
    auto& s = sin_[static_cast<std::size_t>(K)];
    auto& c = cos_[static_cast<std::size_t>(K)];
    for (int j = From; j <= L; ++j) {
        const double x = ValueAt(Series, j);
        if (IsEmptyValue(x)) continue;
        const double a = AngleAt(j, P);
        for (int h = 1; h <= Overtones; ++h) {
            // Overtone h has a period of bars / h, which only shrinks, so the loop can end at the
            // first one that is too short: 20 bars with a limit of 4 keep overtones 1 to 5. The
            // others stay 0 and add nothing to the line.
            if (bars / h < Settings.NyquistBars) break;
            s[static_cast<std::size_t>(h)] += SinDeg(h * a) * x * Weight;
            c[static_cast<std::size_t>(h)] += CosDeg(h * a) * x * Weight;
        }
    }
}

// Window counts periods here; a negative value does not mean bars as it does in CalcSpectrum.
// Chosen periods beyond TurboMaxCycles are ignored.
void TTurboSpectrum::FitCycles(int L, const std::vector<std::string>& Lines, bool PrependEmpty, int ToIndex,
                               TOrvuDoubleList* Slope, TOrvuDoubleList* Line, const TTempArray& Series,
                               double LastWeight, int Overtones, double Window)
{
    if (Line != nullptr) Line->Clear();
    Overtones = std::clamp(Overtones, 1, TurboMaxOvertones);
    sin_ = {};
    cos_ = {};
    const auto periods = ChosenPeriods(Lines);
    const int n = std::min(static_cast<int>(periods.size()), TurboMaxCycles);
    for (int k = 0; k < n; ++k) {
        const double P = periods[static_cast<std::size_t>(k)];
        const double bars = PeriodInBars(P, barPeriod_);
        AddSums(k, P, ClampStart(L - std::nearbyint(bars * Window)), L, Series, 1.0, Overtones);
        // With a window of one period the first pass already covers just the last period, so extra
        // weight would favour no bar over another.
        if (LastWeight != 0 && Window != 1.0)
            AddSums(k, P, ClampStart(L - std::nearbyint(bars)), L, Series, LastWeight, Overtones);
    }
    // Without a Line the call only leaves the sums, for a later ForecastLine.
    if (Line != nullptr) ForecastLine(Lines, Overtones, PrependEmpty, ToIndex, 1, Slope, Line);
}

// Works like FitCycles, but fits each cycle to an oscillator whose length follows the cycle's
// period.
void TTurboSpectrum::FitCyclesOnOscillator(TTime_Set& History, int L, bool PrependEmpty, int ToIndex,
                                           TOrvuDoubleList* Slope, TOrvuDoubleList* Line, double Ratio,
                                           TTempArray& Oscillator, double LastWeight, int Overtones,
                                           double Window, const std::vector<std::string>& Lines)
{
    if (Line != nullptr) Line->Clear();
    Overtones = std::clamp(Overtones, 1, TurboMaxOvertones);
    sin_ = {};
    cos_ = {};
    const auto periods = ChosenPeriods(Lines);
    const int n = std::min(static_cast<int>(periods.size()), TurboMaxCycles);
    const double barDays = History.BarPeriod / OneDayJC;
    for (int k = 0; k < n; ++k) {
        const double P = periods[static_cast<std::size_t>(k)];
        const double q = Ratio != 0 ? std::fabs(P / Ratio) : 2;
        // The length in bars is the period divided by Ratio: P = -60 with a ratio of 3 gives 20
        // bars, and 60 days on two-day bars give 10. The limits keep it usable for very short and
        // very long periods.
        const int w = std::clamp(Nearest(P < 0 || barDays <= 0 ? q : q / barDays), 2, 10000);
        TIndicatorDescriptor d = DefaultRpoDescriptor;
        d.Kind = 3;
        d.RpoWin1 = 1;
        d.RpoWin2 = d.RpoWin3 = w;
        d.RpoMethod = 1;
        d.RpoField = 3;
        // Oscillator is working storage refilled for each cycle, so its sums must be taken before
        // the next pass; it ends up holding the last cycle's series.
        CalcIndicator(History, d, &Oscillator);
        const double bars = PeriodInBars(P, barPeriod_);
        AddSums(k, P, ClampStart(L - std::nearbyint(bars * Window)), L, Oscillator, 1.0, Overtones);
        if (LastWeight != 0 && Window != 1.0)
            AddSums(k, P, ClampStart(L - std::nearbyint(bars)), L, Oscillator, LastWeight, Overtones);
    }
    if (Line != nullptr) ForecastLine(Lines, Overtones, PrependEmpty, ToIndex, 1, Slope, Line);
}

void TTurboSpectrum::ForecastLine(const std::vector<std::string>& Lines, int Overtones, bool PrependEmpty,
                                  int ToIndex, int FromIndex, TOrvuDoubleList* Slope,
                                  TOrvuDoubleList* Line) const
{
    auto append = [&](TOrvuDoubleList* List, double V) {
        if (List != nullptr) List->Add(V);
    };
    if (Line != nullptr) Line->Clear();
    if (Slope != nullptr) Slope->Clear();
    // With this leading empty item, item j of the lists, counted from 0, belongs to bar j; without
    // it bar j is item j - 1.
    if (PrependEmpty) {
        append(Line, EmptyValue);
        append(Slope, EmptyValue);
    }
    // Bars before FromIndex are filled with empty values, so that positions still match bar
    // numbers.
    for (int j = 1; j < FromIndex; ++j) {
        append(Line, EmptyValue);
        append(Slope, EmptyValue);
    }
    Overtones = std::clamp(Overtones, 1, TurboMaxOvertones);
    const auto periods = ChosenPeriods(Lines);
    const int n = std::min(static_cast<int>(periods.size()), TurboMaxCycles);
    for (int j = std::max(FromIndex, 1); j <= ToIndex; ++j) {
        double value = 0, slope = 0;
        for (int k = 0; k < n; ++k) {
            const double P = periods[static_cast<std::size_t>(k)];
            const double a = AngleAt(j, P);
            // Degrees of the cycle per bar, or per Julian century for a day period.
            const double w = P < 0 ? 360.0 / -P : 360.0 / (P * OneDayJC);
            const auto& s = sin_[static_cast<std::size_t>(k)];
            const auto& c = cos_[static_cast<std::size_t>(k)];
            // The harmonics by angle addition from the first: sin and cos of h a in two products each,
            // within 1e-12 of the direct values over the 18 harmonics.
            const double s1 = SinDeg(a), c1 = CosDeg(a);
            double sh = s1, ch = c1;
            for (int h = 1; h <= Overtones; ++h) {
                value += s[static_cast<std::size_t>(h)] * sh + c[static_cast<std::size_t>(h)] * ch;
                // The derivative of s sin(ha) + c cos(ha), where the angle ha grows by w times h
                // per unit.
                slope += w * h * (s[static_cast<std::size_t>(h)] * ch - c[static_cast<std::size_t>(h)] * sh);
                // The new sine waits in next because the new cosine still needs the old one.
                const double next = sh * c1 + ch * s1;
                ch = ch * c1 - sh * s1;
                sh = next;
            }
        }
        append(Line, value);
        append(Slope, slope);
    }
}

} // namespace qv
