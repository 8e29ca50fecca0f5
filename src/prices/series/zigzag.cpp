// The zigzag operations of TTempArray.
//
// The confirmed walks ask, for every candidate turning point i, whether a confirming extreme comes
// before the curve crosses the candidate's value. Walking forward from each candidate costs the
// length of its swing, which on a slowly rising or falling curve is most of the series (quadratic).
// Here one backward pass over a stack of "next lower" (for troughs) or "next higher" (for peaks)
// values gives every candidate the best confirming value up to the index where the walk would stop,
// so each candidate is answered at once with the walk's result. Only the index of a confirmation
// (needed when the walk continues there) is found by walking, and that walk is followed by a jump
// to the same index, so the walks never overlap.
#include "core/geometry/interpolation.hpp"
#include "core/settings/view_settings.hpp"
#include "prices/series/temp_array.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace qv {

namespace {

constexpr double E = EmptyValue;
constexpr double Inf = std::numeric_limits<double>::infinity();

bool Has(double v)
{
    return v != E;
}

// Entry k of an array; empty beyond its Count.
double At(const TTempArray& a, int k)
{
    return k >= 1 && k <= a.Count() ? a[k] : E;
}

// Draws segments into Z and keeps the statistics.
class SegmentPainter
{
public:
    SegmentPainter(TTempArray& Z, const TTempArray& X, TZigzagStatistics* Stats) : z_(Z), x_(X), stats_(Stats)
    {
        if (stats_) {
            stats_->Ratios.Clear();
            stats_->DurationSum = 0;
            stats_->DurationCount = 0;
        }
    }

    void Draw(int I, double Yi, int J, double Yj)
    {
        const std::uint8_t mode = ZigzagInterpolationMode;
        if (mode == 0 || mode == 1)
            for (int k = I; k <= J; ++k)
                z_[k] = mode == 0
                            ? static_cast<double>(LinearInterp(Yi, Yj, I, J, k))
                            : static_cast<double>(LinearInterp(Yi, Yj, At(x_, I), At(x_, J), At(x_, k)));
        if (!stats_) return;
        if (Yi != 0 && Yj != 0) stats_->Ratios.Add(std::max(Yi, Yj) / std::min(Yi, Yj));
        const double duration = At(x_, J) - At(x_, I);
        if (duration != 0) {
            stats_->DurationSum += duration;
            ++stats_->DurationCount;
        }
    }

private:
    TTempArray& z_;
    const TTempArray& x_;
    TZigzagStatistics* stats_;
};

// Z empty, W = S smoothed; both with S's Count.
void Prepare(const TTempArray& S, TTempArray& Z, TTempArray& W, TTempArray& Scratch, int Passes)
{
    Z.SetCount(S.Count());
    Z.Fill(E);
    W.Assign(S);
    W.Smooth(Passes, 3, Scratch);
}

// The curves of one confirmed walk. Troughs are judged on TL and confirmed at a local peak k of TL
// by ConfirmT[k] > BaseT[i] (1 + F p); peaks are judged on TH and confirmed at a local trough k of TH
// by ConfirmP[k] < BaseP[i] / (1 + F p). Neighbours are the nearest entries where S is present.
struct WalkCurves
{
    const TTempArray& S;
    const TTempArray& TL;
    const TTempArray& TH;
    const TTempArray& ConfirmT;
    const TTempArray& BaseT;
    const TTempArray& ConfirmP;
    const TTempArray& BaseP;
};

class ConfirmedWalk
{
public:
    ConfirmedWalk(const WalkCurves& Curves, double Percent)
        : c_(Curves), n_(Curves.S.Count()), p_(Percent / 100)
    {
        prevS_.assign(static_cast<std::size_t>(n_) + 2, 0);
        nextS_.assign(static_cast<std::size_t>(n_) + 2, 0);
        int last = 0;
        for (int i = 1; i <= n_; ++i) {
            prevS_[static_cast<std::size_t>(i)] = last;
            if (Has(c_.S[i])) last = i;
        }
        last = 0;
        for (int i = n_; i >= 1; --i) {
            nextS_[static_cast<std::size_t>(i)] = last;
            if (Has(c_.S[i])) last = i;
        }
        BestAhead(c_.TL, c_.ConfirmT, true, bestT_);
        BestAhead(c_.TH, c_.ConfirmP, false, bestP_);
    }

    bool CandidateTrough(int i) const { return Turn(c_.TL, i, true); }
    bool CandidatePeak(int i) const { return Turn(c_.TH, i, false); }

    // The walk's answer for a trough at i with factor F.
    bool TroughConfirmed(int i, double F) const
    {
        const double base = At(c_.BaseT, i);
        return CandidateTrough(i) && Has(base) && bestT_[static_cast<std::size_t>(i)] > base * (1 + F * p_);
    }
    bool PeakConfirmed(int i, double F) const
    {
        const double base = At(c_.BaseP, i);
        const double q = 1 + F * p_;
        return CandidatePeak(i) && Has(base) && q != 0 && bestP_[static_cast<std::size_t>(i)] < base / q;
    }

    // The index that confirms a confirmed trough (peak) at i: the first confirming extreme.
    int TroughConfirmation(int i, double F) const
    {
        const double threshold = At(c_.BaseT, i) * (1 + F * p_);
        for (int k = i + 1; k <= n_; ++k)
            if (Has(At(c_.TL, k)) && Turn(c_.TL, k, false) && Has(At(c_.ConfirmT, k)) &&
                At(c_.ConfirmT, k) > threshold)
                return k;
        return n_;
    }
    int PeakConfirmation(int i, double F) const
    {
        const double threshold = At(c_.BaseP, i) / (1 + F * p_);
        for (int k = i + 1; k <= n_; ++k)
            if (Has(At(c_.TH, k)) && Turn(c_.TH, k, true) && Has(At(c_.ConfirmP, k)) &&
                At(c_.ConfirmP, k) < threshold)
                return k;
        return n_;
    }

private:
    // A local trough (Low) or peak of Curve at i: present, both neighbours exist, lower than the
    // previous and not above the next (a peak: higher, not below).
    bool Turn(const TTempArray& Curve, int i, bool Low) const
    {
        const double v = At(Curve, i);
        const int a = prevS_[static_cast<std::size_t>(i)], b = nextS_[static_cast<std::size_t>(i)];
        if (!Has(v) || a == 0 || b == 0) return false;
        const double pa = At(Curve, a), pb = At(Curve, b);
        return Low ? v < pa && v <= pb : v > pa && v >= pb;
    }

    // For every i where Curve is present: the best confirming value (the largest for troughs, the
    // smallest for peaks) among the confirming extremes k after i, up to and including the first k
    // where Curve passes i's value (falls below it for troughs, rises above it for peaks), or to the
    // end. A confirming extreme is a local peak (for troughs) or trough (for peaks) of Curve with a
    // present confirming value; entries where Curve is empty are not visited.
    void BestAhead(const TTempArray& Curve, const TTempArray& Confirm, bool Troughs,
                   std::vector<double>& Best)
    {
        const double none = Troughs ? -Inf : Inf;
        auto better = [&](double a, double b) { return Troughs ? std::max(a, b) : std::min(a, b); };
        auto value = [&](int k) {
            const double v = At(Confirm, k);
            return Has(v) && Turn(Curve, k, !Troughs) ? v : none;
        };
        // A stack of the indices still "open" to the left, each with the best value over its span
        // [k, the index where its own walk stops).
        struct Open
        {
            int Index;
            double Best;
        };
        std::vector<Open> stack;
        Best.assign(static_cast<std::size_t>(n_) + 1, none);
        for (int k = n_; k >= 1; --k) {
            const double v = At(Curve, k);
            if (!Has(v)) continue;
            double best = none;
            while (!stack.empty()) {
                const double top = At(Curve, stack.back().Index);
                if (Troughs ? top < v : top > v) break;
                best = better(best, stack.back().Best);
                stack.pop_back();
            }
            const double span = better(best, value(k));
            if (!stack.empty()) best = better(best, value(stack.back().Index));
            Best[static_cast<std::size_t>(k)] = best;
            stack.push_back({k, span});
        }
    }

    const WalkCurves& c_;
    int n_;
    double p_;
    std::vector<int> prevS_, nextS_;
    std::vector<double> bestT_, bestP_;
};

// The confirmed walk over First..n with factor F; s (0 none, -1 after a trough, +1 after a peak) and
// L (the last pivot, 0 for none) carry the state from one walk to the next.
void Walk(const ConfirmedWalk& walk, int First, int n, double F, bool ContinueAtConfirmation, int& s, int& L,
          const TTempArray& TL, const TTempArray& TH, SegmentPainter& painter)
{
    auto pivotValue = [&](int i, int state) { return state == -1 ? At(TL, i) : At(TH, i); };
    int i = First;
    while (i <= n) {
        int next = i + 1;
        if ((s == 0 || s == 1) && walk.TroughConfirmed(i, F)) {
            if (L > 0) painter.Draw(L, pivotValue(L, s), i, At(TL, i));
            s = -1;
            L = i;
            if (ContinueAtConfirmation) next = walk.TroughConfirmation(i, F);
        }
        if ((s == 0 || s == -1) && walk.PeakConfirmed(i, F)) {
            if (L > 0) painter.Draw(L, pivotValue(L, s), i, At(TH, i));
            s = 1;
            L = i;
            if (ContinueAtConfirmation) next = walk.PeakConfirmation(i, F);
        }
        i = std::max(next, i + 1);
    }
}

} // namespace

void TTempArray::Zigzag(TTempArray& Z, int MinBars, double Percent, int Passes, int Mode, const TTempArray& X,
                        TTempArray& W, TTempArray& Scratch, TZigzagStatistics* Stats) const
{
    Prepare(*this, Z, W, Scratch, Passes);
    SegmentPainter painter(Z, X, Stats);
    const int n = count_;
    const TTempArray& S = *this;

    if (Mode == 0) {
        int i = 1;
        while (i <= n && !Has(S[i]))
            ++i;
        const double limit = Percent / 100;
        while (i <= n) {
            int j = n;
            int gap = 0; // the empty entry that ended the search
            for (int c = i; c <= n - 1; ++c) {
                if (!Has(S[c])) {
                    j = c - 1;
                    gap = c;
                    break;
                }
                const double mean = (std::fabs(W[i]) + std::fabs(W[c])) / 2;
                const double d = mean != 0 ? std::fabs(W[i] - W[c]) / mean : 0;
                if (d > limit && c >= 2 && (W[c] - W[c - 1]) * (W[c] - W[c + 1]) > 0 && c - i + 1 > MinBars) {
                    j = c;
                    break;
                }
            }
            if (j == n && !Has(S[n])) { // the curve ends with a gap: the line ends before it
                j = n - 1;
                gap = n;
            }
            if (j == i) {
                // A gap right after the pivot: begin again at the next present entry after it.
                int k = std::max(gap, i + 1);
                while (k <= n && !Has(S[k]))
                    ++k;
                i = k;
                continue;
            }
            painter.Draw(i, W[i], j, W[j]);
            if (j == n) break;
            i = j;
        }
        return;
    }

    const WalkCurves curves{S, W, W, W, W, W, W};
    const ConfirmedWalk walk(curves, Percent);
    int s = 0, L = 0;
    Walk(walk, 1, n, 1.0, false, s, L, W, W, painter);
    if (s == 0) return;
    // The open end: to the highest W after a trough, the lowest after a peak.
    int end = 0;
    double best = s == -1 ? -1e34 : 1e34;
    for (int k = L + 1; k <= n; ++k) {
        const double v = W[k];
        if (Has(v) && (s == -1 ? v > best : v < best)) {
            best = v;
            end = k;
        }
    }
    if (end > 0) painter.Draw(L, W[L], end, W[end]);
}

void TTempArray::ZigzagHighLow(TTempArray& Z, const TTempArray& Low, const TTempArray& High,
                               const TTempArray& X, TTempArray& W, TTempArray& Scratch, int Passes,
                               double Percent, int ThresholdMode, double TailPercent, bool ExtendTail,
                               TZigzagStatistics* Stats) const
{
    Prepare(*this, Z, W, Scratch, Passes);
    SegmentPainter painter(Z, X, Stats);
    const int n = count_;
    const bool byOther = ThresholdMode == 1;
    const WalkCurves curves{
        *this, Low, High, byOther ? High : W, byOther ? Low : W, byOther ? Low : W, byOther ? High : W};
    const ConfirmedWalk walk(curves, Percent);
    int s = 0, L = 0;
    Walk(walk, 1, n, 1.0, byOther, s, L, Low, High, painter);
    if (s == 0) return;
    if (TailPercent != 100) Walk(walk, L + 1, n, TailPercent / 100, byOther, s, L, Low, High, painter);
    if (!ExtendTail) return;
    // The open end: to the lowest Low after a peak, the highest High after a trough.
    int end = 0;
    double best = s == 1 ? 1e17 : -1e17;
    for (int k = L + 1; k <= n; ++k) {
        const double v = s == 1 ? At(Low, k) : At(High, k);
        if (Has(v) && (s == 1 ? v < best : v > best)) {
            best = v;
            end = k;
        }
    }
    if (end > 0) painter.Draw(L, s == 1 ? At(High, L) : At(Low, L), end, best);
}

} // namespace qv
