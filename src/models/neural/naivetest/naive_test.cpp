// The naive forecast test's passes and report.
#include "models/neural/naivetest/naive_test.hpp"

#include "core/base/empty_value.hpp"
#include "core/lists/double_list.hpp"
#include "core/lists/pair_lists.hpp"
#include "core/parallel/parallel_parts.hpp"
#include "core/text/number_text.hpp"
#include "models/neural/backtest/backtest_info.hpp"
#include "prices/series/time_set.hpp"

#include <algorithm>
#include <array>

namespace qv {

namespace {

// Stands for an absent value. M and F also return it for a bar outside the history, so one
// comparison covers both a gap and an index out of range.
constexpr double E = EmptyValue;

// The vectors are indexed directly by order, so they need NaiveTestMaxOrder + 1 entries and slot 0
// stays unused. Each part of the direction pass fills its own Tallies and Add sums them; integer
// sums come out the same whichever way the samples were split.
struct Tallies
{
    std::vector<int> LinRight, LinWrong, ARRight, ARWrong;
    int Up = 0, Down = 0;
    Tallies()
        : LinRight(NaiveTestMaxOrder + 1), LinWrong(NaiveTestMaxOrder + 1), ARRight(NaiveTestMaxOrder + 1),
          ARWrong(NaiveTestMaxOrder + 1)
    {
    }
    void Add(const Tallies& T)
    {
        for (std::size_t k = 0; k < LinRight.size(); ++k) {
            LinRight[k] += T.LinRight[k];
            LinWrong[k] += T.LinWrong[k];
            ARRight[k] += T.ARRight[k];
            ARWrong[k] += T.ARWrong[k];
        }
        Up += T.Up;
        Down += T.Down;
    }
};

// Keeps references to the options and the input, so both must outlive it, and it dereferences
// History on construction, so that pointer must be set.
class Run
{
public:
    Run(const TNaiveTestOptions& O, const TNaiveTestInput& In) : o_(O), in_(In), h_(*In.History) {}

    std::vector<std::string> Go()
    {
        const int bars = h_.Count();
        const int H = o_.Horizon;
        // Leaves room for the horizon after the sampled bars: with 1000 bars, LBCBar 899 and H 10,
        // a sample size of 1000 drops to 1000 - 899 - 1 - 10 = 90. With too little history S goes
        // negative and the pass loops run no step; otherwise they run steps 0 to S inclusive.
        const int S = std::min(o_.SampleSize, bars - in_.LBCBar - 1 - H);
        report_.push_back("Sample Size: " + std::to_string(S));
        Tallies t;
        // One pass serves all the direction models; the options below choose what is printed. With
        // S of 5 or less the tallies stay at zero, so the model headings appear without result
        // lines.
        if (S > 5) DirectionPass(S, t);
        if (o_.RandomCurve) RandomCurve(S);
        if (o_.MeanChange) MeanChange(S);
        if (o_.SquareRegression) SquareRegression(S);
        if (o_.LinearRegression) {
            report_.push_back("Model: Linear Regression:");
            OrderLines(o_.MinOrder, o_.MaxOrder, t.LinRight, t.LinWrong);
        }
        if (o_.Autoregression) {
            report_.push_back("Model: Linear AutoRegression (AR):");
            // An order k of the autoregression uses 2k values, so the order range is halved: 2 to
            // 10 becomes 1 to 5. The cap of 50 is the same as in Sample, which counts no higher
            // order.
            OrderLines(o_.MinOrder / 2, std::min(o_.MaxOrder / 2, 50), t.ARRight, t.ARWrong);
        }
        if (o_.ConstantTrend) {
            report_.push_back("Model: Constant Trend:");
            // Avoids a division by zero when no sample moved; unchanged samples count neither as
            // up nor as down.
            if (t.Up + t.Down > 0) {
                report_.push_back("Compare price now and " + std::to_string(H) + " trades ago");
                report_.push_back(FormatFloatText("%.2f", t.Up * 100.0 / (t.Up + t.Down)) + "% up (" +
                                  std::to_string(t.Up) + " up/ " + std::to_string(t.Down) + " down)");
            }
        }
        return report_;
    }

private:
    const TNaiveTestOptions& o_;
    const TNaiveTestInput& in_;
    const TTime_Set& h_;
    std::vector<std::string> report_;
    // Handed to every placement and emptied at the start of each pass, so one pass's placements do
    // not carry over into the next.
    std::vector<int> used_;
    // Once set it stays set for the whole run, which is how a cancel in one pass also ends the
    // later ones.
    bool cancelled_ = false;

    // Bars are numbered from 1 to Count.
    double M(int X) const
    {
        return X >= 1 && X <= h_.Count() ? h_.Bar(X)->Values[static_cast<std::size_t>(o_.ModelSlot)] : E;
    }
    double F(int X) const
    {
        return X >= 1 && X <= h_.Count() ? h_.Bar(X)->Values[static_cast<std::size_t>(o_.ForecastSlot)] : E;
    }

    // Places step I (up to Tries times until Accept holds): the bar of the LBC, or 0 with an error.
    int Place(int I, int Tries, const std::function<bool(int)>& Accept, std::string& Error)
    {
        int b = 0;
        for (int t = 0; t < Tries; ++t) {
            const TBackTestPlacement p = PlaceBackTestLBC(*in_.Scenario, I, in_.Placement, used_);
            Error = p.Error;
            if (!Error.empty()) return 0;
            // Position counts from 0 and the history's bars from 1, so position 0 becomes bar 1.
            b = p.Position + 1;
            if (Accept(b)) break;
        }
        // When no try was accepted this is the last bar tried, so the callers test the bar again
        // themselves.
        return b;
    }
    // The product is formed in long long because I * 100 can pass the int range in a long sample.
    // After a cancel the callback is not called again.
    bool Progress(int I, int S)
    {
        if (cancelled_) return false;
        if (in_.Progress &&
            !in_.Progress(S > 0 ? static_cast<int>(static_cast<long long>(I) * 100 / S) : 100))
            cancelled_ = true;
        return !cancelled_;
    }

    // Places the samples one by one first, since each placement works with the shared used_ list,
    // and only then spreads the regressions over parts, which share nothing they write.
    void DirectionPass(int S, Tallies& Total)
    {
        const int bars = h_.Count(), H = o_.Horizon;
        std::vector<int> samples;
        used_.clear();
        for (int i = 0; i <= S && !cancelled_; ++i) {
            std::string error;
            const int b = Place(
                i, 3, [&](int B) { return bars >= B + H; }, error);
            if (!error.empty()) break;
            // A bar without H bars after it has no outcome to score: with 500 bars and H 10, bar
            // 495 would need bar 505. The step is dropped and the pass goes on.
            if (bars < b + H) continue;
            samples.push_back(b);
            Progress(i, S);
        }
        // No more parts than samples, but still one when there are no samples, so the vector and
        // the loop stay valid.
        const int parts = std::max(1, std::min<int>(o_.Parts > 0 ? o_.Parts : ParallelPartsAvailable(),
                                                    static_cast<int>(samples.size())));
        std::vector<Tallies> partial(static_cast<std::size_t>(parts));
        RunParts(parts, [&](int p) {
            const std::size_t n = samples.size();
            // Cuts the samples into adjoining ranges without gap or overlap: 10 samples in 3 parts
            // give 0-2, 3-5 and 6-9.
            for (std::size_t j = n * static_cast<std::size_t>(p) / static_cast<std::size_t>(parts);
                 j < n * static_cast<std::size_t>(p + 1) / static_cast<std::size_t>(parts); ++j)
                Sample(samples[j], partial[static_cast<std::size_t>(p)]);
        });
        for (const Tallies& t : partial)
            Total.Add(t);
    }

    // Runs on several parts at once, so it writes only to the tallies it is given.
    void Sample(int b, Tallies& t) const
    {
        const int H = o_.Horizon;
        const double f0 = F(b), f1 = F(b + H);
        const bool known = f0 != E && f1 != E;
        if (known) {
            if (f1 > f0) ++t.Up;
            if (f1 < f0) ++t.Down;
        }
        // The window for order k is the k bars ending at b: k 3 at bar 10 takes bars 8 to 10.
        // Orders that do not fit before b are left out.
        for (int k = o_.MinOrder; k <= o_.MaxOrder && b > k; ++k) {
            TOrvuDoubleList list;
            for (int x = b - k + 1; x <= b; ++x)
                if (M(x) != E) list.Add(M(x));
            double s = 0, c = 0;
            // A gap in the window makes the count fall short of k, and that order is then skipped
            // for this sample.
            if (list.Count() != k || !list.LinearTrend(s, c) || !known) continue;
            // A call is right when the slope has the sign of the later move: f0 1.10, f1 1.12 and
            // a slope of 0.003 count as right. A flat slope or an unchanged value counts on
            // neither side.
            if ((f1 > f0 && s > 0) || (f1 < f0 && s < 0)) ++t.LinRight[static_cast<std::size_t>(k)];
            if ((f1 < f0 && s > 0) || (f1 > f0 && s < 0)) ++t.LinWrong[static_cast<std::size_t>(k)];
        }
        if (!o_.Autoregression || !known) return;
        for (int k = o_.MinOrder / 2; k <= o_.MaxOrder / 2 && k <= 50; ++k) {
            // Order k needs the 2k bars up to b, so k 5 needs b to be at least 10.
            if (k < 1 || b < 2 * k) continue;
            TOrvuDoubleList list;
            for (int x = b - 2 * k + 1; x <= b; ++x)
                list.Add(M(x));
            const double p = list.PredictNextLinear(k);
            if (p == E) continue;
            if ((f1 > f0 && p > f0) || (f1 < f0 && p < f0)) ++t.ARRight[static_cast<std::size_t>(k)];
            if ((f1 < f0 && p > f0) || (f1 > f0 && p < f0)) ++t.ARWrong[static_cast<std::size_t>(k)];
        }
    }

    void OrderLines(int From, int To, const std::vector<int>& Right, const std::vector<int>& Wrong)
    {
        for (int k = std::max(From, 1); k <= To && k <= NaiveTestMaxOrder; ++k) {
            const int r = Right[static_cast<std::size_t>(k)], w = Wrong[static_cast<std::size_t>(k)];
            // Orders without a decided call get no line, which also keeps the division valid. 30
            // right and 20 wrong print as 60.00%.
            if (r + w <= 0) continue;
            report_.push_back("Order=" + std::to_string(k) + "  " +
                              FormatFloatText("%.2f", r * 100.0 / (r + w)) + "% correct answers (" +
                              std::to_string(r) + " correct/ " + std::to_string(w) + " incorrect)");
        }
    }

    void ErrorLines(const std::vector<TOrvuDoubleList>& Errors)
    {
        for (std::size_t j = 0; j < Errors.size(); ++j)
            report_.push_back(std::to_string(j + 1) +
                              " bar var=" + FloatToCompactText(false, Errors[j].MeanAbs() * 100) +
                              "% (sz=" + std::to_string(Errors[j].Count()) + ")");
    }

    // Stores the error relative to the actual value: f 200 against x 190 gives 0.05, reported as
    // 5%. A zero f cannot be divided by, so it is left out along with gaps, and the bars of the
    // horizon can have different counts.
    void AddError(std::vector<TOrvuDoubleList>& Errors, int j, int b, double x) const
    {
        const double f = F(b + j);
        if (f != 0 && f != E) Errors[static_cast<std::size_t>(j - 1)].Add((f - x) / f);
    }

    // The error models' sample loop: Forecast(b, errors) for each placed sample.
    void ErrorPass(int S, int Tries, const std::function<bool(int)>& Accept,
                   const std::function<void(int, std::vector<TOrvuDoubleList>&)>& Forecast,
                   std::vector<TOrvuDoubleList>& Errors)
    {
        used_.clear();
        for (int i = 0; i <= S; ++i) {
            if (cancelled_) break;
            std::string error;
            const int b = Place(i, Tries, Accept, error);
            // Unlike the direction pass, a bar that is still not accepted after all tries ends the
            // pass.
            if (!error.empty() || !Accept(b)) break;
            if (F(b) == E) continue;
            Forecast(b, Errors);
            Progress(i, S);
        }
    }

    void RandomCurve(int S)
    {
        const int bars = h_.Count(), H = o_.Horizon;
        TOrvuDoubleList changes;
        for (int x = 1; x < bars; ++x)
            if (F(x) != E && F(x + 1) != E && F(x) != 0 && F(x + 1) != 0)
                changes.Add((F(x + 1) - F(x)) / F(x));
        // With fewer than two changes the model adds nothing to the report, not even its heading.
        if (changes.Count() < 2) return;
        std::vector<TOrvuDoubleList> errors(static_cast<std::size_t>(H));
        ErrorPass(
            S, 10, [&](int b) { return bars >= b + H; },
            [&](int b, std::vector<TOrvuDoubleList>& e) {
                double x = F(b);
                for (int j = 1; j <= H; ++j) {
                    const double u = in_.Uniform ? in_.Uniform() : 0.0;
                    // The clamp keeps a draw of 1.0 inside the list: with 200 changes it would
                    // give index 200, and becomes 199.
                    const int at = std::clamp(static_cast<int>(u * changes.Count()), 0, changes.Count() - 1);
                    // Changes compound along the curve: 100 with +0.02 and then -0.01 goes to 102
                    // and then 100.98.
                    x += x * changes.GetItem(at);
                    AddError(e, j, b, x);
                }
            },
            errors);
        report_.push_back(NaiveRandomCurveText);
        report_.push_back("Average 1 bar movement=" + FloatToCompactText(false, changes.MeanAbs() * 100) +
                          "%");
        ErrorLines(errors);
    }

    void MeanChange(int S)
    {
        const int bars = h_.Count(), H = o_.Horizon, N = o_.Order;
        std::vector<TOrvuDoubleList> errors(static_cast<std::size_t>(H));
        ErrorPass(
            S, 10, [&](int b) { return bars >= b + H && b - N - 1 > 0; },
            [&](int b, std::vector<TOrvuDoubleList>& e) {
                TOrvuDoubleList changes;
                for (int x = b - 1; x >= b - N; --x)
                    if (F(x) != E && F(x + 1) != E && F(x) != 0) changes.Add((F(x + 1) - F(x)) / F(x));
                const double m = changes.Mean();
                // Without a usable change in the window the sample adds no errors.
                if (m == E) return;
                double x = F(b);
                for (int j = 1; j <= H; ++j) {
                    // The mean change is compounded too: 100 with m 0.01 gives 101 and then
                    // 102.01.
                    x += x * m;
                    AddError(e, j, b, x);
                }
            },
            errors);
        report_.push_back(std::string(NaiveMeanChangeText) + " Order=" + std::to_string(N));
        ErrorLines(errors);
    }

    void SquareRegression(int S)
    {
        const int bars = h_.Count(), H = o_.Horizon, N = o_.Order;
        std::vector<TOrvuDoubleList> errors(static_cast<std::size_t>(H));
        ErrorPass(
            S, 10, [&](int b) { return bars >= b + H && b - N - 1 > 0; },
            [&](int b, std::vector<TOrvuDoubleList>& e) {
                TOrvuDoubleAndDoubleList pairs;
                for (int x = b - N + 1; x <= b; ++x)
                    if (F(x) != E) pairs.Add(x - b, F(x), 0);
                if (pairs.Count() == 0) return;
                const double y0 = pairs.GetItem(0).Y;
                // Scales the window by its first value, so the fit works on ratios; the forecast
                // multiplies y0 back in.
                if (y0 != 0)
                    for (int k = 0; k < pairs.Count(); ++k)
                        pairs.GetItem(k).Y /= y0;
                double a = 0, c1 = 0, c0 = 0;
                if (!pairs.FitParabola(a, c1, c0)) return;
                for (int j = 1; j <= H; ++j) {
                    // Shifts the parabola to pass through F(b) at j = 0. With y0 100, a 0.001, c1
                    // 0.01 and F(b) 121, bar 2 is (0.004 + 0.02) * 100 + 121 = 123.4.
                    const double x = (a * j * j + c1 * j + c0) * y0 - c0 * y0 + F(b);
                    AddError(e, j, b, x);
                }
            },
            errors);
        report_.push_back(std::string(NaiveSquareRegressionText) + " Order=" + std::to_string(N));
        ErrorLines(errors);
    }
};

} // namespace

// Orders index the tallies and slots index a bar's Values, so the passes rely on these limits.
// MinOrder starts at 2 because its half is the lowest autoregression order. MaxOrder may still end
// up below MinOrder; the order loops then do nothing.
TNaiveTestOptions ClampNaiveTestOptions(const TNaiveTestOptions& Options)
{
    TNaiveTestOptions o = Options;
    o.MinOrder = std::clamp(o.MinOrder, 2, NaiveTestMaxOrder);
    o.MaxOrder = std::clamp(o.MaxOrder, 1, NaiveTestMaxOrder);
    o.Horizon = std::clamp(o.Horizon, 1, NaiveTestMaxOrder);
    o.Order = std::clamp(o.Order, 1, 5000);
    o.SampleSize = std::max(o.SampleSize, 2);
    o.ModelSlot = std::clamp(o.ModelSlot, 0, 15);
    o.ForecastSlot = std::clamp(o.ForecastSlot, 0, 15);
    return o;
}

std::vector<std::string> NaiveForecastTest(const TNaiveTestOptions& Options, const TNaiveTestInput& Input)
{
    if (Input.History == nullptr || Input.Scenario == nullptr) return {};
    // This local copy is what Run refers to, and it lives until Go has returned.
    const TNaiveTestOptions o = ClampNaiveTestOptions(Options);
    return Run(o, Input).Go();
}

} // namespace qv
