// Zigzag lines: the reversal-by-percent walk, the confirmed turning points on one curve and on High
// and Low, the segments straight in time or index, the tail walk and the swing statistics; the
// confirmed walks against a literal forward walk from every candidate on random walks.
#include "core/geometry/interpolation.hpp"
#include "core/settings/view_settings.hpp"
#include "prices/series/temp_array.hpp"
#include "support/setting_guard.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace {

using qv::TTempArray;
constexpr double E = qv::EmptyValue;

TTempArray Array(const std::vector<double>& values)
{
    TTempArray a(static_cast<int>(values.size()));
    for (std::size_t i = 0; i < values.size(); ++i)
        a[static_cast<int>(i) + 1] = values[i];
    return a;
}

// Moments 0, 1, 2, ... days apart by default.
TTempArray Moments(int n)
{
    TTempArray x(n);
    for (int i = 1; i <= n; ++i)
        x[i] = i;
    return x;
}

std::vector<double> Entries(const TTempArray& a)
{
    return std::vector<double>(a.Values.begin() + 1, a.Values.begin() + 1 + a.Count());
}

class Zigzag : public ::testing::Test
{
protected:
    testsupport::SettingGuard<std::uint8_t> mode_{qv::ZigzagInterpolationMode};
    TTempArray z_, w_, scratch_;

    std::vector<double> Run(const std::vector<double>& s, int Mode, double Percent, int MinBars = 0,
                            const TTempArray* X = nullptr, qv::TZigzagStatistics* Stats = nullptr)
    {
        const TTempArray src = Array(s);
        const TTempArray x = X ? *X : Moments(src.Count());
        src.Zigzag(z_, MinBars, Percent, 0, Mode, x, w_, scratch_, Stats);
        return Entries(z_);
    }
};

TEST_F(Zigzag, ReversalByPercent)
{
    qv::ZigzagInterpolationMode = 0;
    // Pivots at the first value, the trough 1 and the peak 5; the line runs on to the last index.
    EXPECT_EQ(Run({3, 1, 5, 4, 4.5}, 0, 10), (std::vector<double>{3, 1, 5, 4, 4.5}));
    // A monotonic curve: one segment from the first value to the last index.
    EXPECT_EQ(Run({1, 2, 4, 7}, 0, 10), (std::vector<double>{1, 3, 5, 7}));
    // MinBars longer than the curve: one segment from the first pivot to the end.
    EXPECT_EQ(Run({1, 5, 1, 5, 1}, 0, 10, 10), (std::vector<double>{1, 1, 1, 1, 1}));
    // Swings of 10 % or less are no reversal.
    EXPECT_EQ(Run({100, 106, 100, 103}, 0, 10), (std::vector<double>{100, 101, 102, 103}));
}

TEST_F(Zigzag, ReversalByPercentGoesOnAfterAGap)
{
    qv::ZigzagInterpolationMode = 0;
    // A gap right after a pivot (the first value, and the end of a segment) neither stalls the walk
    // nor draws across the gap.
    EXPECT_EQ(Run({1, E, 5, 1, 5}, 0, 10), (std::vector<double>{E, E, 5, 1, 5}));
    EXPECT_EQ(Run({5, 1, E, E, 1, 5}, 0, 10), (std::vector<double>{5, 1, E, E, 1, 5}));
    // A curve ending in a gap ends the line before it; a curve of gaps draws nothing.
    EXPECT_EQ(Run({1, 2, E}, 0, 10), (std::vector<double>{1, 2, E}));
    EXPECT_EQ(Run({E, E}, 0, 10), (std::vector<double>{E, E}));
}

TEST_F(Zigzag, ConfirmedTurningPoints)
{
    qv::ZigzagInterpolationMode = 0;
    // A monotonic curve has no confirmed turning point.
    EXPECT_EQ(Run({1, 2, 4, 8}, 1, 10), (std::vector<double>{E, E, E, E}));
    // A plateau peak counts at its first index (W[i] >= W[next]); the open end runs to the lowest W.
    EXPECT_EQ(Run({2, 1, 3, 3, 1, 2}, 1, 10), (std::vector<double>{E, 1, 3, 2, 1, E}));
    // A trough whose later rise stays below the threshold is not confirmed.
    EXPECT_EQ(Run({2, 1, 1.05, 1.02, 1.04}, 1, 10), (std::vector<double>{E, E, E, E, E}));
}

TEST_F(Zigzag, SegmentsStraightInTimeOrIndex)
{
    // Thursday, Friday and Monday: the segment from Thursday to Monday is straight in time.
    const TTempArray x = Array({0, 1, 4});
    qv::ZigzagInterpolationMode = 1;
    EXPECT_EQ(Run({0, 5, 8}, 0, 10, 10, &x), (std::vector<double>{0, 2, 8}));
    qv::ZigzagInterpolationMode = 0;
    EXPECT_EQ(Run({0, 5, 8}, 0, 10, 10, &x), (std::vector<double>{0, 4, 8}));
    qv::ZigzagInterpolationMode = 2; // draws nothing
    EXPECT_EQ(Run({0, 5, 8}, 0, 10, 10, &x), (std::vector<double>{E, E, E}));
}

TEST_F(Zigzag, HighLowTailAndStatistics)
{
    qv::ZigzagInterpolationMode = 0;
    const TTempArray s = Array({10, 8, 12, 11.3, 11.6});
    const TTempArray x = Moments(5);
    qv::TZigzagStatistics stats;
    stats.Ratios.Add(99); // cleared first
    stats.DurationSum = 5;
    // The last swing (12 to 11.3, under 10 %) needs the tail walk at half the threshold.
    s.ZigzagHighLow(z_, s, s, x, w_, scratch_, 0, 10, 0, 100, false, &stats);
    EXPECT_EQ(Entries(z_), (std::vector<double>{E, E, E, E, E}));
    EXPECT_EQ(stats.Ratios.Count(), 0);
    EXPECT_EQ(stats.DurationSum, 0);
    s.ZigzagHighLow(z_, s, s, x, w_, scratch_, 0, 10, 0, 50, false, &stats);
    EXPECT_EQ(Entries(z_), (std::vector<double>{E, 8, 12, E, E}));
    ASSERT_EQ(stats.Ratios.Count(), 1);
    EXPECT_EQ(stats.Ratios.GetItem(0), 1.5);
    EXPECT_EQ(stats.DurationSum, 1);
    EXPECT_EQ(stats.DurationCount, 1);
    // With ExtendTail the open end after the trough runs to the highest High.
    s.ZigzagHighLow(z_, s, s, x, w_, scratch_, 0, 10, 0, 100, true, nullptr);
    EXPECT_EQ(Entries(z_), (std::vector<double>{E, 8, 12, E, E}));
}

TEST_F(Zigzag, HighLowPivotsTakeTheLowAtTroughsAndTheHighAtPeaks)
{
    qv::ZigzagInterpolationMode = 0;
    const TTempArray close = Array({10, 9, 14, 12, 8, 9});
    const TTempArray low = Array({9.5, 8.5, 13, 11, 7.5, 8.5});
    const TTempArray high = Array({10.5, 9.5, 15, 13, 8.5, 9.5});
    close.ZigzagHighLow(z_, low, high, Moments(6), w_, scratch_, 0, 10, 1, 100, true, nullptr);
    // Trough at 2 (Low 8.5) confirmed by the High 15 at 3, peak at 3 (High 15) by the Low 7.5 at 5;
    // the walk goes on from each confirmation; the open end after the peak runs to the lowest Low.
    EXPECT_EQ(Entries(z_), (std::vector<double>{E, 8.5, 15, 11.25, 7.5, E}));
}

// --- the confirmed walks against the literal walk ---

struct Literal
{
    const TTempArray &S, &TL, &TH, &CT, &BT, &CP, &BP;
    int n;
    double p;

    int Prev(int i) const
    {
        for (int j = i - 1; j >= 1; --j)
            if (S[j] != E) return j;
        return 0;
    }
    int Next(int i) const
    {
        for (int j = i + 1; j <= n; ++j)
            if (S[j] != E) return j;
        return 0;
    }
    bool Turn(const TTempArray& c, int i, bool low) const
    {
        const int a = Prev(i), b = Next(i);
        if (c[i] == E || a == 0 || b == 0) return false;
        return low ? c[i] < c[a] && c[i] <= c[b] : c[i] > c[a] && c[i] >= c[b];
    }
    // The confirming index of a trough (peak) at i, 0 when it is none: walk forward until the curve
    // passes i's value or a confirming extreme comes.
    int Trough(int i, double F) const
    {
        if (!Turn(TL, i, true) || BT[i] == E) return 0;
        for (int k = i + 1; k <= n; ++k) {
            if (TL[k] == E) continue;
            if (Turn(TL, k, false) && CT[k] != E && CT[k] > BT[i] * (1 + F * p)) return k;
            if (TL[k] < TL[i]) return 0;
        }
        return 0;
    }
    int Peak(int i, double F) const
    {
        if (!Turn(TH, i, false) || BP[i] == E) return 0;
        for (int k = i + 1; k <= n; ++k) {
            if (TH[k] == E) continue;
            if (Turn(TH, k, true) && CP[k] != E && CP[k] < BP[i] / (1 + F * p)) return k;
            if (TH[k] > TH[i]) return 0;
        }
        return 0;
    }
    void Draw(TTempArray& z, int i, double yi, int j, double yj) const
    {
        for (int k = i; k <= j; ++k)
            z[k] = static_cast<double>(qv::LinearInterp(yi, yj, i, j, k));
    }
    void Walk(TTempArray& z, int first, double F, bool jump, int& s, int& L) const
    {
        for (int i = first; i <= n;) {
            int next = i + 1;
            if (s != -1) {
                if (const int k = Trough(i, F)) {
                    if (L) Draw(z, L, s == -1 ? TL[L] : TH[L], i, TL[i]);
                    s = -1;
                    L = i;
                    if (jump) next = k;
                }
            }
            if (s != 1) {
                if (const int k = Peak(i, F)) {
                    if (L) Draw(z, L, s == -1 ? TL[L] : TH[L], i, TH[i]);
                    s = 1;
                    L = i;
                    if (jump) next = k;
                }
            }
            i = std::max(next, i + 1);
        }
    }
};

TEST_F(Zigzag, ConfirmedWalksEqualTheLiteralWalk)
{
    qv::ZigzagInterpolationMode = 0;
    std::mt19937 rng(11);
    std::normal_distribution<double> step(0, 1);
    std::uniform_real_distribution<double> u(0, 1);
    int drawn = 0, drawnHighLow = 0; // the walks have something to do
    for (int round = 0; round < 60; ++round) {
        const int n = 400;
        TTempArray s(n), low(n), high(n);
        double v = 100;
        for (int i = 1; i <= n; ++i) {
            v += step(rng);
            const double r = u(rng);
            s[i] = r < 0.03 ? E : std::round(v * 4) / 4; // quarter steps make ties and plateaus
            low[i] = s[i] == E ? E : s[i] - std::round(u(rng) * 4) / 4;
            high[i] = s[i] == E ? E : s[i] + std::round(u(rng) * 4) / 4;
        }
        const double percent = round % 3 == 0 ? 1 : (round % 3 == 1 ? 3 : 0.5);
        const int passes = round % 2;
        const TTempArray x = Moments(n);

        // One curve.
        TTempArray z, w, scratch;
        s.Zigzag(z, 0, percent, passes, 1, x, w, scratch, nullptr);
        {
            TTempArray expected(n);
            expected.Fill(E);
            const Literal lit{s, w, w, w, w, w, w, n, percent / 100};
            int st = 0, L = 0;
            lit.Walk(expected, 1, 1.0, false, st, L);
            if (st != 0) {
                int end = 0;
                double best = st == -1 ? -1e34 : 1e34;
                for (int k = L + 1; k <= n; ++k)
                    if (w[k] != E && (st == -1 ? w[k] > best : w[k] < best)) {
                        best = w[k];
                        end = k;
                    }
                if (end) lit.Draw(expected, L, w[L], end, w[end]);
            }
            ASSERT_EQ(Entries(z), Entries(expected)) << "one curve, round " << round;
            drawn += static_cast<int>(
                std::count_if(z.Values.begin() + 1, z.Values.end(), [](double v) { return v != E; }));
        }

        // High and Low, both threshold modes, with and without the tail walk.
        for (const int mode : {0, 1})
            for (const double tail : {100.0, 40.0}) {
                s.ZigzagHighLow(z, low, high, x, w, scratch, passes, percent, mode, tail, false, nullptr);
                TTempArray expected(n);
                expected.Fill(E);
                const bool other = mode == 1;
                const Literal lit{s,
                                  low,
                                  high,
                                  other ? high : w,
                                  other ? low : w,
                                  other ? low : w,
                                  other ? high : w,
                                  n,
                                  percent / 100};
                int st = 0, L = 0;
                lit.Walk(expected, 1, 1.0, other, st, L);
                if (st != 0 && tail != 100) lit.Walk(expected, L + 1, tail / 100, other, st, L);
                ASSERT_EQ(Entries(z), Entries(expected)) << "high-low, round " << round << " mode " << mode;
                drawnHighLow += static_cast<int>(
                    std::count_if(z.Values.begin() + 1, z.Values.end(), [](double v) { return v != E; }));
            }
    }
    EXPECT_GT(drawn, 60 * 200);
    EXPECT_GT(drawnHighLow, 4 * 60 * 200);
}

} // namespace
