/*
 * Rates earlier stretches of a series against the stretch that ends at an anchor bar and lists the
 * accepted ones together with how well their continuation fits. SearchAnalogs picks the candidate
 * start bars on the calling thread, lets Scorer rate them block by block in parallel, joins the
 * results in candidate order, then thins and sorts them. Parts share the Scorer read-only and
 * write to separate scratch and result slots, so the number of parts doesn't change the outcome.
 * RunAnalogBackTest repeats this at successive anchors, and AnalogBackTestCaption reads the first
 * match of each step, so it depends on the order the search leaves.
 */
#include "models/similarity/patterns/price_patterns.hpp"

#include "astro/bodyvalues/body_values.hpp"
#include "core/base/empty_value.hpp"
#include "core/geometry/angles.hpp"
#include "core/lists/double_list.hpp"
#include "core/lists/pair_list_stats.hpp"
#include "core/parallel/parallel_parts.hpp"
#include "core/text/number_text.hpp"
#include "prices/series/single_time_set.hpp"
#include "prices/series/temp_array.hpp"
#include "prices/series/time_set.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

namespace qv {

namespace {

// Candidates are scored in blocks of this many: "Break" and the progress are read between blocks.
constexpr int BlockCandidates = 4096;

// The score of one candidate: empty when the candidate ends at its score.
struct Scored
{
    // False when the criterion gave no value; such a candidate yields neither a match nor a curve
    // point.
    bool Scored = false;
    // A candidate scored but not accepted still gives its curve point, while its forecast fields
    // stay 0.
    bool Accepted = false;
    double S = 0;
    // Also 0 when fewer than five pairs were found, so read it together with ForecastPairs.
    double ForecastR = 0;
    int ForecastPairs = 0; // the pairs r was taken over (none when nothing follows the anchor)
};

// The working series of one part.
struct Scratch
{
    // X and Y hold pairs without gaps, first for the pattern and then again for the forecast. Raw
    // holds both series back to back with their gaps. Passing the same object to successive calls
    // reuses the storage.
    std::vector<double> X, Y, Raw;
};

// Holds references to the settings and the target series, so both must outlive it. Score is const
// and writes only to the Scratch it is given, which is why parts may share one Scorer as long as
// each brings its own Scratch.
class Scorer
{
public:
    Scorer(const TAnalogSettings& Settings, const TTempArray& Target, int A, int Bars)
        : s_(Settings), t_(Target), a_(A), bars_(Bars)
    {
    }

    Scored Score(int C, double Sf, Scratch& W) const
    {
        Scored out;
        const int L = s_.L;
        // The pattern pairs: X from the candidate, Y from the latest chart.
        W.X.clear();
        W.Y.clear();
        // A stretch above 1 makes the candidate longer than the latest chart: L = 100 and Sf = 1.5
        // give 150 pairs, with some bars of the latest chart repeated. Otherwise there are L
        // pairs, and below 1 it is the candidate's bars that repeat.
        const int n = Sf > 1 ? static_cast<int>(std::trunc(L * Sf)) : L;
        const bool raw = s_.Criterion == TAnalogCriterion::Coincidence;
        if (raw) W.Raw.resize(static_cast<std::size_t>(2 * n));
        for (int i = 1; i <= n; ++i) {
            double x, y;
            if (Sf == 1) {
                x = At(C + i - 1);
                y = At(a_ - L + i);
            } else if (Sf < 1) {
                // With Sf = 0.5 the steps i = 1, 2, 3 read C, C and C + 1; for L = 100 the
                // candidate spans the 50 bars C to C + 49.
                x = At(C + static_cast<int>(std::trunc((i - 1) * Sf)));
                y = At(a_ - L + i);
            } else {
                x = At(C + i - 1);
                // With L = 100 and Sf = 2, i = 2 and i = 3 both read bar a - 99, and i = 200 reads
                // the anchor itself.
                y = At(a_ - L + static_cast<int>(std::trunc(i / Sf)));
            }
            // Coincidence keeps every position, the candidate in entries 0 to n - 1 and the latest
            // chart in n to 2n - 1. The other criteria drop a pair when either side is empty, so X
            // and Y may be shorter than n.
            if (raw) {
                W.Raw[static_cast<std::size_t>(i - 1)] = x;
                W.Raw[static_cast<std::size_t>(n + i - 1)] = y;
            } else if (!IsEmptyValue(x) && !IsEmptyValue(y)) {
                W.X.push_back(x);
                W.Y.push_back(y);
            }
        }
        double s = EmptyValue;
        switch (s_.Criterion) {
        case TAnalogCriterion::Correlation:
            s = DefinedSeriesCorrelation(0, W.X, W.Y);
            break;
        case TAnalogCriterion::VarianceMinMax:
        case TAnalogCriterion::VarianceNormalized: {
            const double d =
                DefinedSeriesCorrelation(s_.Criterion == TAnalogCriterion::VarianceMinMax ? 4 : 5, W.X, W.Y);
            // Negated so that a smaller variance gives a higher point on the curve; the acceptance
            // test takes the absolute value and isn't affected. An empty result leaves s empty and
            // the candidate unscored.
            if (!IsEmptyValue(d)) s = -d;
            break;
        }
        case TAnalogCriterion::Coincidence:
            s = SeriesDirectionAgreement(W.Raw.data(), W.Raw.data() + n, n);
            break;
        }
        if (IsEmptyValue(s)) return out;
        out.Scored = true;
        out.S = s;
        const double c = s_.CriticalPercent;
        switch (s_.Criterion) {
        case TAnalogCriterion::Correlation:
            // C is a percentage here: 50 accepts |r| above 0.5, so a strongly inverted pattern
            // passes as well.
            out.Accepted = std::fabs(s) > c / 100;
            break;
        case TAnalogCriterion::VarianceMinMax:
        case TAnalogCriterion::VarianceNormalized:
            // The test is turned round, since a small variance means a close fit: C = 50 accepts
            // values below 0.5.
            out.Accepted = std::fabs(s) < c / 100;
            break;
        case TAnalogCriterion::Coincidence:
            // This score is compared with C directly, without the division by 100 used for the
            // other criteria.
            out.Accepted = std::fabs(s) > c;
            break;
        }
        if (!out.Accepted) return out;
        // The forecast pairs: what followed the candidate against what followed the anchor, only
        // from set, non-zero bars of the history.
        W.X.clear();
        W.Y.clear();
        for (int i = 1; i <= s_.R; ++i) {
            const int xb = C + L + i - 1, yb = a_ + i - 1;
            // Both bar numbers grow with i, so once one of them passes the end no later pair can
            // exist.
            if (xb > bars_ || yb > bars_) break;
            const double x = At(xb), y = At(yb);
            if (x == 0 || y == 0 || IsEmptyValue(x) || IsEmptyValue(y)) continue;
            W.X.push_back(x);
            W.Y.push_back(y);
        }
        out.ForecastPairs = static_cast<int>(W.X.size());
        // Near the end of the history there may be too few pairs: with 1000 bars and the anchor at
        // 997, only bars 997 to 1000 follow, at most four pairs, and r stays 0.
        if (W.X.size() >= 5) {
            const double r = PearsonCorrelation(W.X, W.Y);
            // A flat continuation has no correlation: it counts as none.
            out.ForecastR = IsEmptyValue(r) ? 0 : r;
        }
        return out;
    }

private:
    // Gives EmptyValue for bars outside 1 to Count, so the index arithmetic in Score may run over
    // either end without a check of its own.
    double At(int B) const { return B >= 1 && B <= t_.Count() ? t_[B] : EmptyValue; }

    const TAnalogSettings& s_;
    const TTempArray& t_;
    const int a_, bars_;
};

// Cuts towards zero for both signs: 7312.9 gives 7312 and -7312.9 gives -7312. Used for bar
// offsets and for the values stored as ten-thousandths in a match.
int Trunc(double V)
{
    return static_cast<int>(std::trunc(V));
}

} // namespace

// The result has one entry per moment, in the order of Times, because each part writes to the
// indices it reads.
std::vector<double> ProgramSunLongitudes(const std::vector<double>& Times)
{
    std::vector<double> out(Times.size(), EmptyValue);
    const ChartComputeOptions options = ProgramChartComputeOptions();
    const int n = static_cast<int>(Times.size());
    // One part per full 64 moments at most: 200 moments use up to 3 parts, while fewer than 64
    // give 0, which is raised to 1.
    const int parts = std::max(1, std::min(ParallelPartsAvailable(), n / 64));
    // The query context is created inside the part, so parts share none. The slices meet without
    // overlap: 200 moments in 3 parts are 0 to 65, 66 to 132 and 133 to 199.
    RunParts(parts, [&](int p) {
        BodyQueryContext context(options);
        for (int i = n * p / parts; i < n * (p + 1) / parts; ++i)
            out[static_cast<std::size_t>(i)] =
                BodyValueAt(context, 0, 0, 0, 0, Times[static_cast<std::size_t>(i)]);
    });
    return out;
}

std::vector<double> ParseStretchFactors(std::string_view Text)
{
    std::vector<double> out;
    std::string word;
    // The default of -1 makes unreadable words fail the same test as zero and negative numbers.
    // Adjoining separators give an empty word, which is ignored.
    const auto take = [&] {
        if (word.empty()) return;
        const double v = TextToFloatDef(word, -1);
        if (v > 0) out.push_back(v);
        word.clear();
    };
    for (char ch : Text) {
        if (ch == ' ' || ch == ';' || ch == '\t')
            take();
        else
            word += ch;
    }
    // The last word has no separator after it, so it must be taken here.
    take();
    return out;
}

// False covers both a finished search and one refused by the opening checks, which leaves both
// lists empty; true means a break, and the matches found so far remain.
bool SearchAnalogs(const TAnalogSearch& Search, const TAnalogSettings& Settings, int A,
                   TOrvuDoubleAndStringList& Matches, TOrvuDoubleAndDoubleList& Curve)
{
    // Cleared before the checks, so a refused search can't leave the results of an earlier one.
    Curve.Clear();
    Matches.Clear();
    if (!Search.History || !Search.Target || Settings.Factors.empty() || Settings.L < 1) return false;
    const TTime_Set& history = *Search.History;
    const int L = Settings.L;
    const double sfMax = *std::max_element(Settings.Factors.begin(), Settings.Factors.end());
    // The longest stretch decides how much history is needed: L = 100 with a largest factor of 1.5
    // requires an anchor at bar 600 or later.
    if (A < Trunc(4 * L * sfMax)) return false;
    const int bars = history.Count();
    const auto barTime = [&](int b) { return b >= 1 && b <= bars ? history.Bar(b)->Time : EmptyValue; };

    // At least 1, since candidates are tested with a remainder by step and 0 would divide by zero.
    const int step = std::max(1, Settings.Step);
    // "Find similar Year": the Sun at the anchor and at bar c + L of every candidate c, in one call.
    std::vector<signed char> season;
    if (Settings.Mode == TAnalogMode::SameSeason && Search.Sky.SunLongitudes) {
        // The anchor goes first, so the first longitude returned is the one the others are
        // compared with.
        std::vector<int> wanted{A};
        int lo = bars + 1, hi = 0;
        // The bounds span the candidate ranges of all factors, so one request serves every factor.
        for (double sf : Settings.Factors) {
            lo = std::min(lo, std::max(1, A - Settings.BackLag));
            hi = std::max(hi, A - Trunc(2 * L * sf));
        }
        for (int c = lo; c <= hi; ++c)
            if (c % step == 0 && c + L >= 1 && c + L <= bars) wanted.push_back(c + L);
        std::vector<double> times;
        times.reserve(wanted.size());
        for (int b : wanted)
            times.push_back(barTime(b));
        const std::vector<double> suns = Search.Sky.SunLongitudes(times);
        season.assign(static_cast<std::size_t>(bars + 2), 0);
        const double sun0 = suns.empty() ? EmptyValue : suns[0];
        // Marks bars whose Sun lies within 5 degrees of the anchor's, roughly five days either
        // side in the year. Bars without an answer keep 0 and are filtered out.
        for (std::size_t k = 1; k < wanted.size() && k < suns.size(); ++k)
            season[static_cast<std::size_t>(wanted[k])] =
                !IsEmptyValue(suns[k]) && !IsEmptyValue(sun0) &&
                std::fabs(SignedAngleDifference(suns[k], sun0)) <= 5;
    }
    const double minutes0 = Settings.Mode == TAnalogMode::SameTimeOfDay && Search.Sky.LocalMinutes
                                ? Search.Sky.LocalMinutes(A)
                                : EmptyValue;
    // A mode whose callback is absent rejects every candidate. Season and ZUR filter look at bar C
    // + L, the time of day at C + L - 1. All of this runs on the calling thread, before any
    // scoring.
    const auto modePasses = [&](int C) {
        switch (Settings.Mode) {
        case TAnalogMode::AnyPattern:
            return true;
        case TAnalogMode::SameSeason: {
            const int b = C + L;
            return b >= 1 && b <= bars && !season.empty() && season[static_cast<std::size_t>(b)] == 1;
        }
        case TAnalogMode::SameTimeOfDay: {
            const int b = C + L - 1;
            if (b < 1 || b > bars || !Search.Sky.LocalMinutes) return false;
            return std::fabs(Search.Sky.LocalMinutes(b) - minutes0) <= Settings.ToleranceMinutes;
        }
        case TAnalogMode::ZurFilter: {
            const int b = C + L;
            if (b < 1 || b > bars || !Search.Sky.ZurValue) return false;
            const double z = Search.Sky.ZurValue(b);
            return z != 0 && !IsEmptyValue(z);
        }
        }
        return false;
    };

    // The shorter of the two series limits the forecast pairs.
    const Scorer scorer(Settings, *Search.Target, A, std::min(bars, Search.Target->Count()));
    const int parts = std::max(1, Settings.Parts > 0 ? Settings.Parts : ParallelPartsAvailable());
    const auto breakRequested = [&] { return Search.Monitor && Search.Monitor->BreakRequested(); };
    bool broken = false;
    std::vector<int> candidates;
    std::vector<Scored> scored;
    std::vector<Scratch> scratch(static_cast<std::size_t>(parts));
    for (double sf : Settings.Factors) {
        // For A = 1000, L = 100 and sf = 1 the last start is 800; that candidate ends at 899,
        // before the latest chart begins at 901.
        const int first = std::max(1, A - Settings.BackLag), last = A - Trunc(2 * L * sf);
        candidates.clear();
        for (int c = first; c <= last; ++c) {
            // The step is counted from bar 0 and not from first, so the same bars are tried
            // whatever the anchor: step 5 and first 7 begin at 10.
            if (c % step != 0 || !modePasses(c)) continue;
            candidates.push_back(c);
            // After a break a later factor takes its first candidate only.
            if (broken) break;
        }
        for (std::size_t from = 0; from < candidates.size(); from += BlockCandidates) {
            const std::size_t to = std::min(candidates.size(), from + BlockCandidates);
            const int count = static_cast<int>(to - from);
            scored.assign(static_cast<std::size_t>(count), {});
            // No more parts than candidates, so no part is empty; count is at least 1 here.
            const int blockParts = std::min(parts, count);
            RunParts(blockParts, [&](int p) {
                Scratch& w = scratch[static_cast<std::size_t>(p)];
                const int i0 = count * p / blockParts, i1 = count * (p + 1) / blockParts;
                for (int i = i0; i < i1; ++i)
                    scored[static_cast<std::size_t>(i)] = scorer.Score(candidates[from + i], sf, w);
            });
            // Matches and Curve are filled here on the calling thread, after all parts have
            // finished, which keeps candidate order without locking.
            for (int i = 0; i < count; ++i) {
                const Scored& r = scored[static_cast<std::size_t>(i)];
                if (!r.Scored) continue;
                const int c = candidates[from + static_cast<std::size_t>(i)];
                if (r.Accepted) {
                    // The end bar follows the stretch: c = 500, L = 100 and sf = 1.5 give 500 +
                    // 148 = 648. The curve point below stays at c + L - 1.
                    const int e = c + Trunc((L - 1) * sf);
                    // The date text comes once the thinning has said which matches stay.
                    Matches.Add(std::string(), e, r.S, Trunc(10000 * r.ForecastR), Trunc(10000 * sf),
                                r.ForecastPairs);
                }
                // Correlations are drawn in percent, so 0.62 becomes 62; the other criteria keep
                // their own scale.
                Curve.Add(barTime(c + L - 1),
                          Settings.Criterion == TAnalogCriterion::Correlation ? 100 * r.S : r.S, 0);
            }
            // Progress follows the bar number of the block's last candidate, not the amount of
            // work, so it starts low again with each factor. The span is at least 1 to avoid
            // dividing by zero.
            if (Search.Monitor) {
                const int c = candidates[to - 1];
                const double span = std::max(1, A - 2 * L - 1);
                Search.Monitor->Progress(std::clamp((c - 1) / span, 0.0, 1.0));
            }
            // Ends the blocks of this factor only; the outer loop goes on to the remaining factors
            // with one candidate each.
            if (!broken && breakRequested()) {
                broken = true;
                break;
            }
        }
    }
    // Must come before the sort, because thinning compares matches that are neighbours in
    // candidate order.
    if (!broken) ThinAnalogs(Matches, L);
    for (int i = 0; i < Matches.Count(); ++i) {
        TDoubleAndString& m = Matches.GetItem(i);
        m.Text = history.DateTimeText(0, false, barTime(AnalogEndBar(m)), false, false, 0);
    }
    if (broken) return true;
    Matches.Sort(1, Search.Monitor);
    return false;
}

// With L = 100 the reach is 50: end bars 300, 330 and 360 with scores 0.6, 0.7 and 0.65 leave only
// 330, which first removes 300 and then rejects 360.
void ThinAnalogs(TOrvuDoubleAndStringList& Matches, int L)
{
    // One pass with a stack of survivors: a deletion can only bring the survivor before it next to
    // the following match, so this keeps what restarting from the beginning after every deletion keeps.
    const int reach = L / 2;
    std::vector<int> kept;
    for (int i = 0; i < Matches.Count(); ++i) {
        const TDoubleAndString& m = Matches.GetItem(i);
        bool survives = true;
        while (!kept.empty()) {
            const TDoubleAndString& top = Matches.GetItem(kept.back());
            if (std::abs(AnalogEndBar(top) - AnalogEndBar(m)) > reach) break;
            if (std::fabs(top.Value) <= std::fabs(m.Value)) {
                kept.pop_back();
            } else {
                survives = false;
                break;
            }
        }
        if (survives) kept.push_back(i);
    }
    // The survivors into a fresh list: deleting one by one would move the tail every time.
    TOrvuDoubleAndStringList survivors;
    // All fields are carried over, since the colour and integer fields hold the end bar, forecast,
    // factor and pair count.
    for (int i : kept) {
        const TDoubleAndString& m = Matches.GetItem(i);
        survivors.Add(m.Text, m.Colour, m.Value, m.TextColour, m.Int1, m.Int2);
    }
    Matches = std::move(survivors);
}

// Smoothed is cleared before Curve is read, so the two must be different lists. The smoothing
// counts points and not time, so gaps between curve points aren't weighted.
void SmoothSimilarityCurve(const TOrvuDoubleAndDoubleList& Curve, int Period,
                           TOrvuDoubleAndDoubleList& Smoothed)
{
    Smoothed.Clear();
    TOrvuDoubleList y;
    for (int i = 0; i < Curve.Count(); ++i)
        y.Add(Curve.GetItem(i).Y);
    y.Smooth(Period, 2);
    for (int i = 0; i < Curve.Count() && i < y.Count(); ++i) {
        const double v = y.GetItem(i);
        if (!IsEmptyValue(v)) Smoothed.Add(Curve.GetItem(i).X, v, Curve.GetItem(i).Tag);
    }
}

// Forecasts of -0.2, 0.4, 0 and 0.1 give +2/-1 and a share of two thirds: a zero counts on neither
// side. With nothing counted the percentage is left out, which avoids dividing by zero.
std::string AnalogBackTestCaption(const std::vector<std::unique_ptr<TOneBT>>& Steps)
{
    int plus = 0, minus = 0;
    for (const auto& step : Steps) {
        if (!step || step->Matches.Count() == 0) continue;
        const double r = AnalogForecastR(step->Matches.GetItem(0));
        if (r > 0)
            ++plus;
        else if (r < 0)
            ++minus;
    }
    std::string caption = "Back Testing +" + std::to_string(plus) + "/-" + std::to_string(minus);
    if (plus + minus > 0) caption += "   " + FloatToCompactText(false, 100.0 * plus / (plus + minus)) + "%";
    return caption;
}

void RunAnalogBackTest(const TAnalogSearch& Search, const TAnalogSettings& Settings, int LbcBar, int BTStep,
                       std::vector<std::unique_ptr<TOneBT>>& Steps, TOrvuDoubleAndDoubleList& Curve,
                       const std::function<void(const TOneBT&)>& Done)
{
    Steps.clear();
    if (!Search.History) return;
    const int bars = Search.History->Count();
    // With 1000 bars, R = 100, a start at 880 and a step of 10, the anchors are 880 and 890; 900 +
    // 100 is no longer below 1000. A step below 1 counts as 1, so the loop advances.
    for (int b = LbcBar; b + Settings.R < bars; b += std::max(1, BTStep)) {
        auto step = std::make_unique<TOneBT>();
        step->LbcBar = b;
        const bool broken = SearchAnalogs(Search, Settings, b, step->Matches, Curve);
        // Stored before Done is called, so the callback gets the object that Steps owns. A broken
        // step is kept and reported too before the loop ends.
        Steps.push_back(std::move(step));
        if (Done) Done(*Steps.back());
        if (broken) break;
    }
}

} // namespace qv
