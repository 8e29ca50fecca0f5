// The scoring of one back-testing step, criterion by criterion.
#include "models/neural/backtestrun/backtest_step_scoring.hpp"

#include "core/base/empty_value.hpp"
#include "core/lists/double_list.hpp"
#include "core/lists/integer_list.hpp"
#include "core/text/number_text.hpp"
#include "models/neural/backtest/backtest_info.hpp"

#include <algorithm>
#include <cmath>

namespace qv {

namespace {

// Empty is an ordinary double value, so the code tests it with ==. An E must be filtered out
// before any arithmetic, or it would count as a real number.
constexpr double E = EmptyValue;

// The lower bound is applied last and so wins when the bounds cross: Clamp(10, 8, 12) gives 10.
// Callers rely on this near the end of the axis, where the range shrinks to its start instead of
// running backwards.
int Clamp(int Lo, int Hi, int X)
{
    return std::max(Lo, std::min(Hi, X));
}

// Reading outside the vector gives empty, so the scoring loops may run past the end of a line,
// target or price series without checks of their own.
double At(const std::vector<double>& V, int I)
{
    return I >= 0 && I < static_cast<int>(V.size()) ? V[static_cast<std::size_t>(I)] : E;
}

std::string F(const char* Format, double Value)
{
    return FormatFloatText(Format, Value);
}

std::string PartHead(int Part)
{
    return Part == 0 ? "<b>NN Model: " : "<b>Linear Model: ";
}

// 100 both rose, 10 both fell, -10 forecast rose and reference fell, -100 the other way; empty when
// a value is empty or either pair is unchanged.
double DirectionScore(double A1, double A2, double Q1, double Q2)
{
    // A1 to A2 is the forecast's move, Q1 to Q2 the reference's. For example 1 to 2 against 5 to 4
    // gives -10.
    if (A1 == E || A2 == E || Q1 == E || Q2 == E || A1 == A2 || Q1 == Q2) return E;
    const bool up = A2 > A1, refUp = Q2 > Q1;
    if (up && refUp) return 100;
    if (!up && !refUp) return 10;
    return up ? -10 : -100;
}

// +1 when the least-squares slope over the index is positive, else -1.
int SlopeSign(const std::vector<double>& V)
{
    TOrvuDoubleList list;
    for (double v : V)
        list.Add(v);
    double slope = 0, intercept = 0;
    // A trend that can't be computed counts as falling, as does a flat one, so the result is never
    // 0.
    if (!list.LinearTrend(slope, intercept)) return -1;
    return slope > 0 ? 1 : -1;
}

// Scores one step for one model. It keeps references to the caller's data, scenario and score, so
// it must not outlive the call that builds it. Indices are axis positions; o is the output, and k
// is 0 for the net and 1 for the linear model.
class Scorer
{
public:
    // b_ is the position from which the criteria look forward, the LBC index moved by the
    // scenario's shift; a_ is the length of the axis, which may reach beyond the last bar.
    Scorer(const TBackTestStepData& D, TBack_Testing_Info& I, int M, int S, TBackTestStepScore& Out)
        : d_(D), info_(I), m_(M), s_(S), out_(Out), b_(D.LBCIndex + I.SingularShift), a_(D.AxisCount)
    {
    }

    void Run()
    {
        out_.Text.clear();
        out_.Log.clear();
        for (int c = 0; c < info_.CriteriaCount(); ++c) {
            const TBT_Test_Info& t = info_.Criteria[static_cast<std::size_t>(c)];
            // An unknown kind is skipped but keeps its index, because c also addresses the result
            // cells.
            if (t.Kind < 0 || t.Kind > 9) continue;
            for (int o = 0; o < static_cast<int>(d_.Outputs.size()); ++o)
                for (int k = 0; k < 2; ++k)
                    Criterion(t, c, o, k);
        }
        // Validation must follow the scoring: it empties first values that the criteria have
        // already stored, and running it earlier would let them be written again.
        if (d_.ValidateBars != 0)
            for (int c = 0; c < info_.CriteriaCount(); ++c)
                Validate(c);
    }

private:
    const TBackTestStepData& d_;
    TBack_Testing_Info& info_;
    int m_, s_;
    TBackTestStepScore& out_;
    int b_, a_;

    int B() const { return d_.BarCount(); }
    double Fc(int o, int k, int i) const { return At(d_.Outputs[static_cast<std::size_t>(o)].Line[k], i); }
    double T(int o, int i) const { return At(d_.Outputs[static_cast<std::size_t>(o)].Target, i); }
    double C(int i) const { return At(d_.Close, i); }
    // Forecast lines can continue past the loaded bars, so a position on the axis need not have a
    // price.
    bool HasBar(int i) const { return i >= 0 && i < B(); }

    void Line(const std::string& Text)
    {
        if (!out_.Text.empty()) out_.Text += "<br>";
        out_.Text += Text;
    }
    void Store(int o, int k, int c, double First, double Second)
    {
        info_.Values(m_, o, k, s_, c) = {First, Second};
    }
    // Leaves the second value of the cell as it was, unlike Store.
    void StoreFirst(int o, int k, int c, double First) { info_.Values(m_, o, k, s_, c).first = First; }
    void Spare(int o, int k, int c, double First, double Second)
    {
        info_.SpareValues(m_, o, k, s_, c) = {First, Second};
    }
    // Gives false too when no reconstruction function is set, so callers treat that like a failed
    // reconstruction. On success the function works on the caller's own list.
    bool Reconstructed(int o, int k, TOrvuDoubleAndDoubleList& Pairs) const
    {
        return d_.Reconstruct && d_.Reconstruct(o, k, d_.ReconstructLength, Pairs);
    }

    void Criterion(const TBT_Test_Info& t, int c, int o, int k)
    {
        switch (t.Kind) {
        case btCorrelation:
        case btVariance:
            Fit(t, c, o, k);
            break;
        case btNextTradeTarget:
        case btNextTradeClose:
        case btNextTradeReconstruction:
            NextBar(t, c, o, k);
            break;
        case btCoincidenceTarget:
        case btCoincidenceClose:
            Coincidence(t, c, o, k);
            break;
        case btDirection:
            Directions(t, c, o, k);
            break;
        case btTradeSignals:
            Trades(t, c, o, k);
            break;
        case btTwoSignals:
            TwoTrades(t, c, o, k);
            break;
        default:
            break;
        }
    }

    // Pairs the reference (X) with the forecast (Y): With 0 takes the target, 1 the close, 2 the
    // close followed by a reconstruction of the pairs.
    void Fit(const TBT_Test_Info& t, int c, int o, int k)
    {
        // Both ends are included: with b_ 100, Horizon 5 and a long enough axis, the positions are
        // 100 to 105, six in all.
        const int to = Clamp(b_, a_ - 1, b_ + t.Horizon);
        TOrvuDoubleAndDoubleList pairs;
        for (int i = b_; i <= to; ++i) {
            const double f = Fc(o, k, i), g = T(o, i);
            if (f == E || g == E) continue;
            if (t.With == 0)
                pairs.Add(g, f, 0);
            else if ((t.With == 1 || t.With == 2) && HasBar(i) && C(i) != E)
                pairs.Add(C(i), f, i);
        }
        // A failed reconstruction leaves before Store, so the cells keep what they held. With no
        // pairs at all the code goes on and stores the result instead.
        if (t.With == 2 && pairs.Count() > 0 && !Reconstructed(o, k, pairs)) return;
        double first = E, second = E;
        if (t.Kind == btCorrelation) {
            first = pairs.FitMeasure(0);
            second = pairs.FitMeasure(1);
        } else if (pairs.Count() > 0) {
            first = second = pairs.FitMeasure(71);
        }
        // Stored even when empty, so an earlier result in the cell is replaced; only the report
        // line depends on having a value.
        Store(o, k, c, first, second);
        if (k == 0) Spare(o, k, c, first, second);
        if (first == E) return;
        if (t.Kind == btCorrelation)
            Line(PartHead(k) + "Correlation (" + std::to_string(t.Horizon) +
                 " bars after LBC)</b> = " + F("%6.4f", first));
        else
            Line(PartHead(k) + "Variance (" + std::to_string(t.Horizon) +
                 " bars after LBC)</b> = " + F("%6.4f", first));
    }

    void NextBar(const TBT_Test_Info& t, int c, int o, int k)
    {
        const int to = Clamp(b_, a_ - 1, b_ + 1);
        // At the last axis position there is no next one: with a_ 101 and b_ 100 the clamp gives
        // 100 again, and the cell stays untouched.
        if (to <= b_) return;
        if (t.Kind == btNextTradeClose && !HasBar(to)) return;
        // This kind also wants a bar after the next one, and at least two positions before b_.
        if (t.Kind == btNextTradeReconstruction && (!HasBar(to + 1) || b_ <= 1)) return;
        double v = E;
        if (t.Kind == btNextTradeTarget)
            v = DirectionScore(Fc(o, k, b_), Fc(o, k, to), T(o, b_), T(o, to));
        else if (t.Kind == btNextTradeClose)
            v = DirectionScore(Fc(o, k, b_), Fc(o, k, to), C(b_), C(to));
        else {
            const double f = Fc(o, k, to);
            // The forecast is first turned into a close, then both moves are measured from the
            // same close at b_. With 50 at b_, a converted forecast of 52 and a real close of 49
            // the score is -10.
            const double r = f != E && d_.ForecastToClose ? d_.ForecastToClose(o, k, to, f) : E;
            v = DirectionScore(C(b_), r, C(b_), C(to));
        }
        StoreFirst(o, k, c, v);
    }

    void Coincidence(const TBT_Test_Info& t, int c, int o, int k)
    {
        const int to = Clamp(b_, a_ - 1, b_ + t.Horizon);
        TOrvuDoubleAndDoubleList pairs;
        for (int i = b_; i <= to; ++i) {
            const double f = Fc(o, k, i);
            // The target may exist beyond the last bar, the close can't.
            const double g = t.Kind == btCoincidenceTarget ? T(o, i) : (HasBar(i) ? C(i) : E);
            if (f != E && g != E) pairs.Add(f, g, i);
        }
        const double v = pairs.DirectionAgreement();
        StoreFirst(o, k, c, v);
        if (v == E) return;
        Line(PartHead(k) +
             (t.Kind == btCoincidenceTarget ? "Coincidence NN Target (" : "Coincidence Close (") +
             std::to_string(t.Horizon) + "bars after LBC)</b> = " + F("%5.1f", v) + "%");
    }

    // Reduces forecast and closes to a direction each, by the chosen method, and scores 1 when
    // they agree and -1 when they oppose.
    void Directions(const TBT_Test_Info& t, int c, int o, int k)
    {
        const int to = Clamp(b_, a_ - 1, b_ + t.Horizon);
        TOrvuDoubleAndDoubleList close;
        std::vector<double> lows, highs;
        for (int i = b_; i <= to; ++i) {
            const double f = Fc(o, k, i);
            if (!HasBar(i) || f == E || C(i) == E) continue;
            close.Add(C(i), f, i);
            // The starting bar's own low and high are left out, so the excursion is measured only
            // on the bars after it.
            if (i > b_) {
                lows.push_back(At(d_.Low, i));
                highs.push_back(At(d_.High, i));
            }
        }
        double score = E, dF = E;
        const int method = t.Method;
        // Clearing the list on failure makes the count test below fail, so an empty score is
        // stored rather than one from unreconstructed closes.
        if (method == 6 && close.Count() > 0 && !Reconstructed(o, k, close)) close.Clear();
        if (close.Count() >= 2 && method != 2 && method >= 0 && method <= 6) {
            std::vector<double> f, cl;
            for (int j = 0; j < close.Count(); ++j) {
                cl.push_back(close.GetItem(j).X);
                f.push_back(close.GetItem(j).Y);
            }
            const double f0 = f.front(), fn = f.back(), c0 = cl.front(), cn = cl.back();
            const auto [fmin, fmax] = std::minmax_element(f.begin(), f.end());
            int df = 0, dp = 0;
            switch (method) {
            case 0:
            case 4:
                // With more than two points the larger excursion from the start decides, not the
                // end: 10, 13, 8 gives 3 up against 2 down, so 1. Ties count as down.
                df = f.size() == 2 ? (f0 < fn ? 1 : -1)
                                   : (std::abs(*fmax - f0) > std::abs(*fmin - f0) ? 1 : -1);
                break;
            case 1:
            case 6:
                df = fn > f0 ? 1 : (fn < f0 ? -1 : 0);
                break;
            default:
                df = SlopeSign(f);
                break;
            }
            switch (method) {
            case 0:
            case 5: {
                double hi = -1e300, lo = 1e300;
                for (double h : highs)
                    if (h != E) hi = std::max(hi, h);
                for (double l : lows)
                    if (l != E) lo = std::min(lo, l);
                // From a first close of 100, a high of 104 and a low of 97 give 4 against 3, so 1.
                // When no high or no low is known the result is -1.
                dp = hi > -1e300 && lo < 1e300 && std::abs(hi - c0) > std::abs(lo - c0) ? 1 : -1;
                break;
            }
            case 4: {
                const auto [cmin, cmax] = std::minmax_element(cl.begin(), cl.end());
                dp = std::abs(*cmax - c0) > std::abs(*cmin - c0) ? 1 : -1;
                break;
            }
            case 1:
            case 6:
                dp = cn > c0 ? 1 : (cn < c0 ? -1 : 0);
                break;
            default:
                dp = SlopeSign(cl);
                break;
            }
            dF = df;
            // A product of 0 means one side didn't move; the score then stays empty, while the
            // forecast's own direction still goes to the spare cell.
            if (df * dp != 0) score = df * dp;
        }
        Store(o, k, c, score, score);
        Spare(o, k, c, dF, dF);
        if (score == E) return;
        Line(PartHead(k) + DirectionMethodName(method) + "(" + std::to_string(t.Horizon) +
             (score == 1 ? " bars after LBC)</b> positive" : " bars after LBC)</b> negative"));
    }

    void Trades(const TBT_Test_Info& t, int c, int o, int k)
    {
        const int D = d_.TradeBars;
        // The window also reaches back before b_, so the zigzag has earlier bars to find its turns
        // from: b_ 100 and TradeBars 30 give 70 to 130, cut at 1 and at the last bar.
        const int from = Clamp(1, b_, b_ - D), to = Clamp(b_, B() - 1, b_ + D);
        std::vector<double> closes, forecasts;
        std::vector<int> tags;
        for (int i = from; i <= to; ++i) {
            const double f = Fc(o, k, i);
            if (f == E || !HasBar(i)) continue;
            closes.push_back(C(i));
            forecasts.push_back(f);
            // Skipped positions make list indices differ from axis positions; the tags lead back
            // from one to the other.
            tags.push_back(i);
        }
        double v = E;
        const int N = t.Signals;
        if (closes.empty()) {
            v = 0; // no forecast to trade on
        } else if (N > 0) {
            TOrvuDoubleList series;
            for (double f : forecasts)
                series.Add(f);
            TOrvuIntegerList marks;
            series.ZigzagTurns(0, series.Count() - 1, marks, t.Swing / 100.0);
            std::size_t k0 = 0;
            // Bars before b_ only feed the zigzag; trading starts at the first kept bar from b_
            // on.
            while (k0 < tags.size() && tags[k0] < b_)
                ++k0;
            if (k0 == tags.size()) k0 = 0;
            double entry = closes[k0];
            int wins = 0, losses = 0, turns = 0;
            std::vector<std::array<double, 3>> found;
            for (std::size_t j = k0; j < closes.size() && wins + losses < N; ++j) {
                int mark =
                    j < static_cast<std::size_t>(marks.Count()) ? marks.GetItem(static_cast<int>(j)) : 0;
                if (t.Inversion != 0) mark = -mark;
                if (mark == 0) continue;
                ++turns;
                // An excluded first turn isn't scored, but it still sets the entry price for the
                // next trade.
                const bool counted = !(t.ExcludeFirstBar == 1 && turns == 1);
                int outcome = 0;
                if (counted) {
                    // Each turn closes the trade opened at the turn before. From an entry of 50, a
                    // -1 mark at 47 wins, then a +1 mark at 52 wins against 47. An unchanged close
                    // is a loss.
                    const bool won = mark == -1 ? closes[j] < entry : closes[j] > entry;
                    won ? ++wins : ++losses;
                    outcome = won ? 1 : -1;
                }
                // The first counted trade was opened at the starting bar, not at a turn, so its
                // opening gets a mark of its own, opposite in direction to the one at the turn.
                if (t.ExcludeFirstBar != 1 && turns == 1)
                    found.push_back({mark == -1 ? -1.0 : 1.0, 0.0, static_cast<double>(tags[k0])});
                found.push_back(
                    {mark == -1 ? 1.0 : -1.0, static_cast<double>(outcome), static_cast<double>(tags[j])});
                entry = closes[j];
            }
            // A percentage needs all N trades: 3 wins of 4 give 75, but only 3 trades found out of
            // 4 leave the value empty.
            if (wins + losses == N) v = 100.0 * wins / N;
            for (const auto& f : found)
                out_.TradeMarks.Add(f[0], f[1], static_cast<std::int32_t>(f[2]));
        }
        Store(o, k, c, v, v);
        if (k == 0) Spare(o, k, c, v, v);
        if (v == E) return;
        Line(PartHead(k) + std::to_string(N) + " trades after LBC)</b> = " + F("%6.2f", v) + "% win");
    }

    // Buys at the forecast's lowest position and sells at its highest, in whichever order they
    // come, and judges both by the real closes there.
    void TwoTrades(const TBT_Test_Info& t, int c, int o, int k)
    {
        // Starts one position after b_: with b_ 100 and Window 10 it covers 101 to 111.
        const int from = b_ + 1, to = Clamp(b_ + 1, a_ - 1, b_ + 1 + t.Window);
        int kmax = -1, kmin = -1;
        for (int i = from; i <= to; ++i) {
            const double f = Fc(o, k, i);
            if (f == E) continue;
            // Strict comparisons keep the earliest of equal extremes.
            if (kmax < 0 || f > Fc(o, k, kmax)) kmax = i;
            if (kmin < 0 || f < Fc(o, k, kmin)) kmin = i;
        }
        double v = E;
        if (kmax >= 0 && kmin >= 0 && kmax != kmin && Fc(o, k, kmax) != Fc(o, k, kmin) && C(kmin) != E &&
            C(kmax) != E && C(kmin) != C(kmax))
            v = C(kmin) < C(kmax) ? 100 : 0;
        // Marks come from the first output's net only, though values are stored for every output
        // and both models.
        if (v != E && o == 0 && k == 0) {
            const double outcome = v == 100 ? 1 : -1;
            out_.TradeMarks.Add(1, outcome, kmin);
            out_.TradeMarks.Add(-1, outcome, kmax);
        }
        Store(o, k, c, v, v);
        if (k == 0) Spare(o, k, c, v, v);
        if (v == E) return;
        Line(PartHead(k) + "2 trades " + std::to_string(t.Window) +
             " bars after LBC)</b> = " + F("%6.2f", v) + "% win");
    }

    // Checks how well each line followed its target over the bars up to b_, and withdraws
    // criterion c's result where the fit is too weak.
    void Validate(int c)
    {
        const int from = Clamp(1, b_, b_ - d_.ValidateBars);
        for (int o = 0; o < static_cast<int>(d_.Outputs.size()); ++o)
            for (int k = 0; k < 2; ++k) {
                TOrvuDoubleAndDoubleList pairs;
                for (int i = from; i <= b_; ++i) {
                    const double f = Fc(o, k, i), g = T(o, i);
                    if (f != E && g != E) pairs.Add(g, f, i);
                }
                const double r = pairs.Correlation(0);
                // Only the first value is emptied; the second and the spare cell stay. With MinR
                // 0.5, an r of 0.42 empties it and logs "NOT"; an r that can't be computed empties
                // it without a log line.
                if (r == E || r < d_.MinR) StoreFirst(o, k, c, E);
                if (r == E) continue;
                out_.Log.push_back(d_.Outputs[static_cast<std::size_t>(o)].Name +
                                   (k == 0 ? " NN r=" : " LIN r=") + F("%5.3f", r) + " " +
                                   (r >= d_.MinR ? "OK" : "NOT"));
            }
    }
};

} // namespace

// Gives the span of positions that the criteria and the validation loop over. It repeats the
// ranges used in Scorer, so a changed window there must be changed here too.
std::pair<int, int> BackTestScoringRange(const TBack_Testing_Info& Info, const TBackTestStepData& Data)
{
    const int b = Data.LBCIndex + Info.SingularShift;
    int from = b, to = b;
    for (const TBT_Test_Info& t : Info.Criteria) {
        switch (t.Kind) {
        case btTradeSignals:
            from = std::min(from, Clamp(1, b, b - Data.TradeBars));
            to = std::max(to, b + Data.TradeBars);
            break;
        case btTwoSignals:
            to = std::max(to, b + 1 + t.Window);
            break;
        case btNextTradeTarget:
        case btNextTradeClose:
        case btNextTradeReconstruction:
            to = std::max(to, b + 1);
            break;
        // The remaining kinds look Horizon positions ahead.
        default:
            to = std::max(to, b + t.Horizon);
            break;
        }
    }
    if (Data.ValidateBars != 0) from = std::min(from, Clamp(1, b, b - Data.ValidateBars));
    // The ends are cut to the axis only after the union is taken; an axis without positions gives
    // 0 as the upper end.
    return {std::max(0, from), Clamp(0, std::max(Data.AxisCount - 1, 0), to)};
}

// Writes only cells of the given Model and Step, plus Score. No state is kept between calls.
void ScoreBackTestStep(const TBackTestStepData& Data, TBack_Testing_Info& Info, int Model, int Step,
                       TBackTestStepScore& Score)
{
    Scorer(Data, Info, Model, Step, Score).Run();
}

} // namespace qv
