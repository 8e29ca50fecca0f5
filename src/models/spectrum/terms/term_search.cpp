/*
 * Searches bodies and body pairs for terms whose harmonics, fitted on training bars, correlate
 * with a price target on testing bars. Run repeats SearchOnce and Finish; SearchOnce evaluates the
 * candidates batch by batch in parallel parts and accepts them one after another, Finish sorts the
 * terms, derives their ranges and has CalcSpectrum compute the spectrum. BuildTargets has to come
 * before Run, because the spectrum reads the first oscillator whatever target the search uses.
 * Evaluate runs concurrently and only reads the shared members, which change between batches.
 * Periods from SynodicPeriod are in Julian centuries, those kept in terms in days.
 */
#include "models/spectrum/terms/term_search.hpp"

#include "app/lbc/predictor_profile.hpp"
#include "app/metric/train_test_window.hpp"
#include "core/base/astro_math.hpp"
#include "core/base/empty_value.hpp"
#include "core/bodies/body_cycles.hpp"
#include "core/geometry/angles.hpp"
#include "core/lists/pair_lists.hpp"
#include "core/parallel/parallel_parts.hpp"
#include "core/stockindex/indicator_descriptor.hpp"
#include "core/time/julian_time.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "events/evaluation/coord_body_rules.hpp"
#include "prices/indicators/indicator_calc.hpp"
#include "prices/series/time_set.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace qv {

// What one candidate gives before its acceptance: the correlation of every verification window it
// passed (stopping at the first it failed for its own reasons) and the fit of the last one.
struct TTermSearch::Evaluation
{
    int Kind = 0, I = 0, J = 0;
    bool Allowed = false;   // a pair of the involved bodies (counts in the progress)
    double Cost = 0;        // its period: the windows grow with it
    std::vector<double> R;  // r of windows 0, 1, ... while they passed
    bool PassedAll = false; // every window reached the critical correlation
    TTerm Term;             // the fit of the last window
};

namespace {

double TargetValue(const TTempArray& Target, int T)
{
    // Bars count from 1. A bar outside the target reads as empty, so the loops over a window skip
    // it instead of reading past the array.
    return T >= 1 && T <= Target.Count() ? Target[T] : EmptyValue;
}

} // namespace

TTermSearch::TTermSearch(TFindDynamic& D, const TPredictorProfile& Profile) : d_(D), profile_(Profile) {}

void TTermSearch::BuildTargets()
{
    // The index k also selects the limit in TargetForPeriod, so TermOscillatorBars and
    // TermOscillatorLimits have to keep the same order.
    for (std::size_t k = 0; k < Oscillators.size(); ++k) {
        TIndicatorDescriptor d = DefaultRpoDescriptor;
        d.RpoWin1 = 1;
        d.RpoWin2 = d.RpoWin3 = TermOscillatorBars[k];
        d.RpoMethod = 1;
        d.RpoField = 3;
        Oscillators[k] = TTempArray(d_.TimeSet.Count());
        CalcIndicator(d_.TimeSet, d, &Oscillators[k]);
    }
}

const TTempArray& TTermSearch::TargetForPeriod(double Days, const TermSearchOptions& Options) const
{
    // The caller's target goes before the manual one, and that before the oscillators. Among these
    // the first limit above the period decides, and a period beyond every limit takes the last
    // oscillator.
    if (Options.CallerTarget != nullptr) return *Options.CallerTarget;
    if (Options.ManualTarget) return Manual;
    for (std::size_t k = 0; k < TermOscillatorLimits.size(); ++k)
        if (Days < TermOscillatorLimits[k]) return Oscillators[k];
    return Oscillators.back();
}

bool TTermSearch::FindWindows(const CompositeCriteriaRec& Criteria, const TermSearchOptions& Options, int K,
                              int I, int J, int Kind, int& TrainStart, int& TrainEnd, int& TestEnd) const
{
    const double period = SynodicPeriod(I, J, Kind);
    // Rejects a pair without a usable period here, before a window length is derived from it;
    // Evaluate then leaves the candidate not passed.
    if (!IsUsableValue(period) || period <= 0) return false;
    // OneDayJC is a day in Julian centuries: a period of 0.01 is 365.25 days.
    const double days = period / OneDayJC;
    const double lbc = profile_.GetLBC();
    // With a caller's target the windows are in bars of the position table, otherwise in price
    // bars. AstroBar makes the same distinction and has to stay in line with this one.
    if (Options.CallerTarget != nullptr)
        return FindTrainTestWindowJD(Criteria, d_, lbc, days, K, TrainStart, TrainEnd, TestEnd);
    return FindTrainTestWindow(Criteria, d_, lbc, days, K, TrainStart, TrainEnd, TestEnd);
}

// Both differences have to be small: the periods within 2% of their mean and the correlations
// within 0.02. Against an accepted (100 days, 0.30), a term of (101, 0.31) is similar, since 1 <
// 2.01; one of 103 days is not, since 3 > 2.03.
bool TTermSearch::IsSimilarTerm(double R, double PeriodDays) const
{
    for (const auto& [p, r] : Accepted)
        if (std::fabs(p - PeriodDays) < 0.02 * (p + PeriodDays) / 2 && std::fabs(r - R) < 0.02) return true;
    return false;
}

int TTermSearch::AstroBar(int T, const TermSearchOptions& Options) const
{
    if (Options.CallerTarget != nullptr) return T;
    const TTime_Set& prices = d_.TimeSet; // the reading form: no bar changes
    // Price bars and table bars are numbered separately, so the bar is looked up by its time.
    return d_.IndexOfTClamped(prices.Bar(T)->Time);
}

// Fits and tests the candidate anew for each verification window and returns at the first that has
// no bars or too low a correlation; PassedAll then stays false. It writes nothing but E, which
// lets many candidates run at once.
void TTermSearch::Evaluate(const CompositeCriteriaRec& Criteria, const TermSearchOptions& Options, int Kind,
                           int I, int J, Evaluation& E) const
{
    const int intervals = std::max(Criteria.VerificationIntervals, 1);
    const double period = SynodicPeriod(I, J, Kind);
    const bool bounded = I != J && PairHasBoundedElongation(I, J, Kind);
    const int n = Harmonics;
    // The last bar of whichever numbering the windows use.
    const int bars = Options.CallerTarget != nullptr ? d_.TableBars() : d_.TimeSet.Count();
    auto angleAt = [&](int T) {
        const int b = AstroBar(T, Options);
        // A bar without a row in the position table gives an empty angle, and both loops below
        // skip it.
        if (b < 1 || b > d_.TableBars()) return EmptyValue;
        return TermAngle(std::as_const(d_).Bar(b), I, J, Kind, bounded);
    };
    // Has to reduce the angle as TTerm::Value does, since the accepted term is later evaluated
    // there with these coefficients.
    auto harmonic = [&](double Theta, int H) { return bounded ? H * Theta : AngleMod(360, H * Theta); };

    for (int k = 0; k < intervals; ++k) {
        int a = 0, b = 0, c = 0;
        if (!FindWindows(Criteria, Options, k, I, J, Kind, a, b, c)) return;
        const double days = period / OneDayJC;
        const TTempArray& target = TargetForPeriod(days, Options);
        TTerm t;
        t.Body1 = I;
        t.Body2 = J;
        t.CoordKind = static_cast<std::uint8_t>(Kind);
        t.Bounded = bounded ? 1 : 0;
        t.PeriodDays = days;
        t.Overtones = n;
        a = std::max(a, 1);
        c = std::min(c, bars);
        // The fit: plain sums over the training bars, harmonics too short left at zero.
        for (int tb = a; tb <= b; ++tb) {
            const double y = TargetValue(target, tb);
            if (IsEmptyValue(y)) continue;
            const double theta = angleAt(tb);
            if (IsEmptyValue(theta)) continue;
            for (int h = 1; h <= n; ++h) {
                // A skipped harmonic keeps both coefficients at zero and so adds nothing in the
                // test below or in Value. Both sides are in Julian centuries.
                if (period / h < ShortestHarmonic) continue;
                const double ang = harmonic(theta, h);
                // The sums are not divided by the number of bars; a common positive factor does
                // not change the correlation, by which the term is judged.
                t.SinCoef[static_cast<std::size_t>(h)] += SinDeg(ang) * y;
                t.CosCoef[static_cast<std::size_t>(h)] += CosDeg(ang) * y;
            }
        }
        // The test: the model against the target over the testing bars.
        TOrvuDoubleAndDoubleList pairs;
        for (int tb = b; tb <= c; ++tb) {
            const double y = TargetValue(target, tb);
            if (IsEmptyValue(y)) continue;
            const double theta = angleAt(tb);
            if (IsEmptyValue(theta)) continue;
            double m = 0;
            for (int h = 1; h <= n; ++h) {
                const double ang = harmonic(theta, h);
                m += t.SinCoef[static_cast<std::size_t>(h)] * SinDeg(ang) +
                     t.CosCoef[static_cast<std::size_t>(h)] * CosDeg(ang);
            }
            pairs.Add(m, y, 0);
        }
        const double r = pairs.Correlation(0);
        // A correlation equal to the critical one passes; an unusable one fails the candidate.
        if (!IsUsableValue(r) || r < Criteria.CriticalCorrelation) return;
        t.Correlation = r;
        E.R.push_back(r);
        // The term takes its coefficients and its correlation from the last window only; the
        // earlier windows leave just their r in E.R.
        if (k == intervals - 1) {
            E.PassedAll = true;
            E.Term = t;
        }
    }
}

void TTermSearch::SearchOnce(const CompositeCriteriaRec& Criteria, const TermSearchOptions& Options)
{
    // Each pass starts from nothing, so a retry by Run keeps no term of the pass before.
    Terms.clear();
    Accepted.clear();
    // Evaluate reads Harmonics and ShortestHarmonic from the parallel parts, so both are set
    // before the first batch.
    Harmonics = std::clamp(Criteria.Overtones, 0, MaxTermOvertones);
    ShortestHarmonic = Criteria.MinOvertone * d_.TimeSet.BarPeriod;

    TByteSet computed;
    d_.GetBodySet(computed);
    // A body needs computed positions and has to be among the chosen objects.
    const TByteSet bodies = computed & Criteria.Objects;

    std::vector<Evaluation> all;
    for (const int kind : TermCoordKinds)
        for (int i = 0; i < 40; ++i) {
            if (!bodies.test(static_cast<std::size_t>(i))) continue;
            // Starting at i covers the single body (j = i) and each pair once: three bodies give 6
            // candidates per kind.
            for (int j = i; j < 40; ++j) {
                if (!bodies.test(static_cast<std::size_t>(j))) continue;
                Evaluation e;
                e.Kind = kind;
                e.I = i;
                e.J = j;
                // Phase terms are single bodies; their pairs only count in the progress.
                e.Allowed = kind != 7 || i == j;
                const double period = SynodicPeriod(i, j, kind);
                // A candidate without a usable period is sorted last, and FindWindows turns it
                // away.
                e.Cost = IsUsableValue(period) ? period : 0;
                all.push_back(std::move(e));
            }
        }
    const int intervals = std::max(Criteria.VerificationIntervals, 1);
    const double steps = static_cast<double>(all.size()) * intervals;

    const int parts = Options.Parts > 0 ? Options.Parts : ParallelPartsAvailable();
    // 8 parts give batches of 256 candidates, one or two parts 64. The break is looked at only
    // between batches, so the batch size also sets how soon a stop takes effect.
    const int batch = std::max(parts * 32, 64);
    for (std::size_t from = 0; from < all.size(); from += static_cast<std::size_t>(batch)) {
        // The terms accepted so far stay, and Run still passes them to Finish.
        if (Options.Break != nullptr && Options.Break->load()) break;
        const std::size_t to = std::min(all.size(), from + static_cast<std::size_t>(batch));
        // Longer periods have longer windows: they start first, so the parts end together. Each
        // candidate writes only its own evaluation, whatever the order.
        std::vector<std::size_t> order;
        for (std::size_t c = from; c < to; ++c)
            if (all[c].Allowed) order.push_back(c);
        std::stable_sort(order.begin(), order.end(),
                         [&](std::size_t a, std::size_t b) { return all[a].Cost > all[b].Cost; });
        // Terms and Accepted are left alone while the parts run; they change only in the serial
        // loop that follows.
        RunItemsInParts(static_cast<int>(order.size()), parts, [&](int k) {
            Evaluation& e = all[order[static_cast<std::size_t>(k)]];
            Evaluate(Criteria, Options, e.Kind, e.I, e.J, e);
        });
        // Acceptance in candidate order, as one pass sees the terms accepted before.
        for (std::size_t c = from; c < to; ++c) {
            Evaluation& e = all[c];
            if (!e.PassedAll) continue;
            bool equal = false;
            // Compares the r of every window, not just the last, and exactly: one value identical
            // to the correlation of an accepted term drops the candidate.
            for (const double r : e.R)
                for (const TTerm& t : Terms)
                    if (r == t.Correlation) equal = true;
            if (equal) continue;
            TTerm t = e.Term;
            const double synodic = SynodicPeriod(t.Body1, t.Body2, t.CoordKind);
            t.PeriodDays = synodic / OneDayJC;
            t.CalcMinMax();
            // The earlier candidate wins even if the later one correlates better, as the terms are
            // sorted only in Finish.
            if (IsSimilarTerm(t.Correlation, t.PeriodDays)) continue;
            // A minimum of 0 or less turns this test off.
            if (Options.MinTermPeriod > 0 && t.PeriodDays < Options.MinTermPeriod) continue;
            // Recorded only after every test is passed, so a rejected candidate never blocks a
            // later one.
            Accepted.push_back({t.PeriodDays, t.Correlation});
            Terms.push_back(t);
        }
        if (Options.Progress && steps > 0)
            Options.Progress(
                static_cast<int>(std::lround(100.0 * static_cast<double>(to) * intervals / steps)));
    }
}

void TTermSearch::Finish(const CompositeCriteriaRec& Criteria, const TermSearchOptions& Options)
{
    // Best correlation first; terms with equal correlations keep their candidate order.
    std::stable_sort(Terms.begin(), Terms.end(),
                     [](const TTerm& a, const TTerm& b) { return a.Correlation > b.Correlation; });
    // Starting values that the first term replaces; without terms they remain as the result.
    MinPeriod = 1e17;
    MaxPeriod = 0;
    // Accepted terms reach at least the critical correlation, so MinCorr stays at this floor.
    MinCorr = Criteria.CriticalCorrelation;
    MaxCorr = 0;
    UsedBodies.reset();
    BodyColumn.fill(0);
    for (const TTerm& t : Terms) {
        MinPeriod = std::min(MinPeriod, t.PeriodDays);
        MaxPeriod = std::max(MaxPeriod, t.PeriodDays);
        MinCorr = std::min(MinCorr, t.Correlation);
        MaxCorr = std::max(MaxCorr, t.Correlation);
        UsedBodies.set(static_cast<std::size_t>(t.Body1));
        UsedBodies.set(static_cast<std::size_t>(t.Body2));
    }
    int column = 0;
    // Columns count from 1 in slot order, and 0 marks an unused body: with bodies 1 and 4 used,
    // they get columns 1 and 2.
    for (int b = 0; b < 40; ++b)
        if (UsedBodies.test(static_cast<std::size_t>(b))) BodyColumn[static_cast<std::size_t>(b)] = ++column;
    Spectrum.Clear();
    // Without a term there is no period range, and no spectrum over it.
    if (Terms.empty()) return;
    // A margin of a 25th of the range on each side: 100 to 600 days becomes 80 to 620.
    const double widen = (MaxPeriod - MinPeriod) / 25;
    MinPeriod -= widen;
    MaxPeriod += widen;
    // The margin can push the start below zero: 10 to 1010 days gives 10 - 40 = -30, and the range
    // then starts at the length of one bar in days.
    if (MinPeriod < 0) MinPeriod = d_.TimeSet.BarPeriod / OneDayJC;
    // At least two periods, because CalcSpectrum divides by Periods - 1.
    CalcSpectrum(std::max(Options.SpectrumPeriods, 2),
                 Options.Parts > 0 ? Options.Parts : ParallelPartsAvailable());
}

void TTermSearch::CalcSpectrum(int Periods, int Parts)
{
    Spectrum.Clear();
    const int last = profile_.FindLastBarBeforeLBC();
    // With no bar to sum over, the spectrum stays empty.
    if (last < 1) return;
    const TTempArray& y10 = Oscillators.front();
    const TTime_Set& prices = d_.TimeSet;
    std::vector<double> amplitudes(static_cast<std::size_t>(Periods));
    // Each period alone, so the amplitudes never depend on the parts.
    auto one = [&](int i) {
        // Evenly spaced in days, from MinPeriod at i = 0 to MaxPeriod at the last i.
        const double P = MinPeriod + i * (MaxPeriod - MinPeriod) / (Periods - 1);
        const double pjc = P * OneDayJC;
        double S = 0, C = 0;
        for (int t = 1; t <= last; ++t) {
            const double y = TargetValue(y10, t);
            // A zero period would divide by zero below; its amplitude stays 0.
            if (IsEmptyValue(y) || pjc == 0) continue;
            // The phase of the bar in the cycle: time 0.0125 at a period of 0.01 is 1.25 cycles,
            // 450 degrees, reduced to 90.
            const double a = AngleMod(360, prices.Bar(t)->Time / pjc * 360);
            S += SinDeg(a) * y;
            C += CosDeg(a) * y;
        }
        // Joining the sine and cosine sums makes the amplitude independent of where in the cycle
        // the peaks fall. The periods share the same bars, so the sums compare without being
        // averaged.
        amplitudes[static_cast<std::size_t>(i)] = std::hypot(S, C);
    };
    RunItemsInParts(Periods, Parts, one);
    // Appended here and not in the parts, so that the values stand in period order.
    for (const double a : amplitudes)
        Spectrum.Add(a);
    Spectrum.Smooth(5, 3);
}

// Criteria is changed in place: after retries the caller finds in it the number of intervals the
// returned terms were verified with.
int TTermSearch::Run(CompositeCriteriaRec& Criteria, const TermSearchOptions& Options)
{
    while (true) {
        const CompositeCriteriaRec criteria = Criteria; // read once for the pass
        SearchOnce(criteria, Options);
        Finish(criteria, Options);
        const bool stopped = Options.Break != nullptr && Options.Break->load();
        // Retries while fewer than two terms are found: from 3 intervals, passes run with 3, 2 and
        // 1, and the last one stands whatever it found. A stop also ends the retries.
        if (!Options.RetryWithFewerIntervals || stopped || Terms.size() > 1 ||
            Criteria.VerificationIntervals <= 1)
            break;
        --Criteria.VerificationIntervals;
    }
    return static_cast<int>(Terms.size());
}

} // namespace qv
