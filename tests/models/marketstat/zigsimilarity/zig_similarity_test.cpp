#include "models/marketstat/zigsimilarity/zig_similarity.hpp"
#include "prices/series/series_fixture.hpp"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

using namespace qv;

namespace {

// A daily history whose price runs straight between alternate bottoms (100) and tops (120), the
// turning points Gaps bars apart; 20 % swings, so every variant of the tests sees the same points.
std::unique_ptr<TTime_Set> Swings(const std::vector<int>& Gaps)
{
    auto s = seriestest::Series(1);
    double price = 100;
    bool up = true;
    int bar = 0;
    auto add = [&](double p) {
        seriestest::AddClose(*s, seriestest::At(2000, 1, 1) + bar * seriestest::Day, p);
        ++bar;
    };
    add(price);
    for (const int gap : Gaps) {
        const double target = up ? 120 : 100;
        for (int k = 1; k <= gap; ++k)
            add(price + (target - price) * k / gap);
        price = target;
        up = !up;
    }
    return s;
}

std::vector<int> Even(int Count, int Gap)
{
    return std::vector<int>(static_cast<std::size_t>(Count), Gap);
}

// Gaps of 3..9 bars from a fixed little generator.
std::vector<int> Varied(int Count)
{
    std::vector<int> g;
    std::uint32_t state = 12345;
    for (int k = 0; k < Count; ++k) {
        state = state * 1103515245u + 12345u;
        g.push_back(3 + static_cast<int>((state >> 16) % 7));
    }
    return g;
}

TTurnPoint_Info_List Points(const std::vector<int>& Kinds, const std::vector<int>& Bars)
{
    TTurnPoint_Info_List l;
    for (std::size_t k = 0; k < Kinds.size(); ++k) {
        auto p = std::make_unique<TTurnPoint_Info>();
        p->TopBottom = Kinds[k];
        p->BarIndex = Bars[k];
        p->Time = Bars[k] * seriestest::Day;
        l.Items.push_back(std::move(p));
    }
    return l;
}

// The search done the plain way: every candidate of each variant appended, the whole list sorted
// stably, cut to 99 when above 102.
std::vector<TDoubleAndInt> Reference(const TZigSimilaritySearch& Done, const TZigSimilaritySettings& S)
{
    std::vector<TDoubleAndInt> list;
    const int n = VariantCount(S.DetailItem), L = S.PatternLength;
    for (int i = 0; i < n; ++i) {
        const TTurnPoint_Info_List& V = Done.VariantZigzags[static_cast<std::size_t>(i)];
        for (int m = 0; m <= V.Count() - 2 * L - 3; ++m) {
            double D = 0;
            if (TZigSimilaritySearch::StretchDistance(V, m + L - 1, Done.BasisZigzag, L,
                                                      S.EndWeightPosition / 100.0, S.AxisMode, D))
                list.push_back({D, m + L - 1, i});
        }
        std::stable_sort(list.begin(), list.end(), [](auto& a, auto& b) { return a.Value < b.Value; });
        if (list.size() > 102) list.resize(99);
    }
    return list;
}

} // namespace

TEST(ZigSimilarity, WeightsVariantsAndSwingHeights)
{
    for (const double x : {0.0, 0.25, 0.5, 0.8, 1.0})
        EXPECT_DOUBLE_EQ(NeighbourhoodWeight(1, x), 1);
    EXPECT_DOUBLE_EQ(NeighbourhoodWeight(10, 0), 10);
    EXPECT_DOUBLE_EQ(NeighbourhoodWeight(10, 0.5), 1);
    EXPECT_DOUBLE_EQ(NeighbourhoodWeight(10, 1), 10);
    EXPECT_DOUBLE_EQ(NeighbourhoodWeight(3, 0.25), 2);

    const int counts[] = {5, 9, 17, 39, 9, 9};
    for (int item = 0; item < 6; ++item)
        EXPECT_EQ(VariantCount(item == 5 ? -1 : item), counts[item]);
    const double draft[] = {2, 3.5, 5, 6.5, 8};
    for (int i = 0; i < 5; ++i)
        EXPECT_NEAR(VariantSwingHeight(5, 60, 5, i), draft[i], 1e-12);
    EXPECT_DOUBLE_EQ(VariantSwingHeight(5, 70, 39, 19), 5);
}

TEST(ZigSimilarity, StretchDistanceComparesKindsAndSpacing)
{
    // Pattern: the last two basis points, a bottom 4 bars after a top.
    const TTurnPoint_Info_List B = Points({1, -1, 1, -1}, {10, 20, 26, 30});
    // L = 2: D = T x | |c(V[m]) - c(V[m + 1])| - 4 |.
    const TTurnPoint_Info_List V = Points({-1, 1, -1, 1}, {1, 5, 12, 15});
    double D = -1;
    ASSERT_TRUE(TZigSimilaritySearch::StretchDistance(V, 2, B, 2, 3, 1, D));
    EXPECT_DOUBLE_EQ(D, 3 * std::fabs(7 - 4)); // 5 -> 12
    ASSERT_TRUE(TZigSimilaritySearch::StretchDistance(V, 2, B, 2, 3, 0, D));
    EXPECT_NEAR(D, 3 * 3 * seriestest::Day, 1e-15);
    // A stretch ending at a top never matches a pattern ending at a bottom.
    EXPECT_FALSE(TZigSimilaritySearch::StretchDistance(V, 3, B, 2, 3, 1, D));
    EXPECT_FALSE(TZigSimilaritySearch::StretchDistance(V, 1, B, 2, 3, 1, D));
    // L = 3 with T = 10: weights 10 (first), 1 (middle), last offsets 0.
    const TTurnPoint_Info_List W = Points({1, -1, 1, -1}, {0, 2, 9, 12});
    ASSERT_TRUE(TZigSimilaritySearch::StretchDistance(W, 3, B, 3, 10, 1, D));
    // Pattern offsets 10 and 4; stretch offsets 10 and 3.
    EXPECT_DOUBLE_EQ(D, 10 * 0 + 1 * 1);
}

TEST(ZigSimilarity, DraftListsEveryVariantWithItsSwingHeight)
{
    auto h = Swings(Even(22, 6));
    TZigSimilaritySearch s;
    TZigSimilaritySettings set;
    set.DetailItem = 0;
    set.RangeToVary = 60;
    set.AxisMode = 1;
    ASSERT_TRUE(s.Calculate(*h, set));
    const std::vector<std::string> lines = s.ListLines(*h);
    ASSERT_GE(lines.size(), 10u);
    ASSERT_EQ(lines.size() % 5, 0u);
    const std::size_t per = lines.size() / 5;
    const char* heads[] = {"Zig=2.0%    ", "Zig=3.5%    ", "Zig=5.0%    ", "Zig=6.5%    ", "Zig=8.0%    "};
    for (std::size_t k = 0; k < lines.size(); ++k) {
        SCOPED_TRACE(lines[k]);
        EXPECT_EQ(lines[k].rfind(heads[k / per], 0), 0u);
        const TDoubleAndInt& e = s.SimilarityResults.GetItem(static_cast<int>(k));
        EXPECT_EQ(e.Value, 0); // even spacing matches exactly
        const double t = s.VariantZigzags[static_cast<std::size_t>(e.Int2)].GetItem(e.Int1).Time;
        EXPECT_EQ(lines[k].substr(12), h->DateTimeText(0, false, t, false, false, 0));
    }
    EXPECT_EQ(s.CalcViewMode, 1);
}

TEST(ZigSimilarity, ManyMatchesKeepTheBestInVariantAndStretchOrder)
{
    auto h = Swings(Varied(330));
    for (const int mode : {0, 1}) {
        SCOPED_TRACE(mode);
        TZigSimilaritySettings set;
        set.AxisMode = mode;
        set.PatternLength = 3;
        set.EndWeightPosition = 1000;
        TZigSimilaritySearch one, many;
        ASSERT_TRUE(one.Calculate(*h, set, 1));
        int calls = 0;
        ASSERT_TRUE(many.Calculate(*h, set, 8, [&](int, int of) {
            EXPECT_EQ(of, 9);
            ++calls;
        }));
        EXPECT_GT(calls, 0);
        ASSERT_GT(one.VariantZigzags[0].Count(), 300);
        // Distances repeat (whole bars), so the order of equal ones is tested too.
        int ties = 0;
        for (int k = 1; k < one.SimilarityResults.Count(); ++k)
            ties += one.SimilarityResults.GetItem(k).Value == one.SimilarityResults.GetItem(k - 1).Value;
        if (mode == 1) {
            EXPECT_GT(ties, 10);
        }
        const int n = one.SimilarityResults.Count();
        EXPECT_GE(n, 99);
        EXPECT_LE(n, 102);
        const std::vector<TDoubleAndInt> ref = Reference(one, set);
        ASSERT_EQ(static_cast<int>(ref.size()), n);
        ASSERT_EQ(many.SimilarityResults.Count(), n);
        for (int k = 0; k < n; ++k) {
            const TDoubleAndInt& a = one.SimilarityResults.GetItem(k);
            const TDoubleAndInt& b = many.SimilarityResults.GetItem(k);
            EXPECT_EQ(a.Value, ref[static_cast<std::size_t>(k)].Value);
            EXPECT_EQ(a.Int1, ref[static_cast<std::size_t>(k)].Int1);
            EXPECT_EQ(a.Int2, ref[static_cast<std::size_t>(k)].Int2);
            EXPECT_EQ(a.Value, b.Value);
            EXPECT_EQ(a.Int1, b.Int1);
            EXPECT_EQ(a.Int2, b.Int2);
            if (k > 0) {
                const TDoubleAndInt& p = one.SimilarityResults.GetItem(k - 1);
                EXPECT_LE(p.Value, a.Value);
                if (p.Value == a.Value) {
                    EXPECT_TRUE(p.Int2 < a.Int2 || (p.Int2 == a.Int2 && p.Int1 < a.Int1));
                }
            }
        }
    }
}

TEST(ZigSimilarity, TooFewBasisPointsOrTooLongAPatternLeaveNoList)
{
    TZigSimilaritySettings set;
    {
        auto h = Swings(Even(7, 5)); // six turning points inside the history
        TZigSimilaritySearch s;
        s.CalcViewMode = 1;
        EXPECT_FALSE(s.Calculate(*h, set));
        EXPECT_LT(s.BasisZigzag.Count(), 7);
        EXPECT_EQ(s.SimilarityResults.Count(), 0);
        EXPECT_EQ(s.LastBasisPoint, nullptr);
        EXPECT_EQ(s.CalcViewMode, 1);
    }
    {
        auto h = Swings(Even(12, 5));
        TZigSimilaritySearch s;
        set.PatternLength = 40;
        EXPECT_FALSE(s.Calculate(*h, set));
        EXPECT_GE(s.BasisZigzag.Count(), 7);
        EXPECT_EQ(s.SimilarityResults.Count(), 0);
        EXPECT_TRUE(s.ListLines(*h).empty());
    }
}

TEST(ZigSimilarity, OverlayShiftsTheStretchOntoTodaysLastTurningPoint)
{
    auto h = Swings(Varied(60));
    TZigSimilaritySettings set;
    set.AxisMode = 1;
    TZigSimilaritySearch s;
    ASSERT_TRUE(s.Calculate(*h, set));
    ASSERT_GT(s.SimilarityResults.Count(), 0);
    const TDoubleAndInt& e = s.SimilarityResults.GetItem(0);
    const TTurnPoint_Info& E = s.VariantZigzags[static_cast<std::size_t>(e.Int2)].GetItem(e.Int1);
    const double left = 1, right = h->Count() + 50;
    const TZigOverlay o = ComputeZigOverlay(s, *h, 0, 1, left, right);
    ASSERT_TRUE(o.Valid);
    EXPECT_EQ(E.BarIndex + o.Shift, s.LastBasisPoint->BarIndex);
    ASSERT_FALSE(o.H.empty());
    EXPECT_EQ(o.H.front(), 1 + o.Shift);
    EXPECT_EQ(o.MaxH, std::min(right, h->Count() + o.Shift));
    EXPECT_GT(o.MaxH, h->Count()); // the history after the stretch runs on past today
    EXPECT_EQ(o.Low, 100);
    EXPECT_EQ(o.High, 120);

    // Another axis mode than the search's, or no such line: nothing.
    EXPECT_FALSE(ComputeZigOverlay(s, *h, 0, 0, left, right).Valid);
    EXPECT_FALSE(ComputeZigOverlay(s, *h, -1, 1, left, right).Valid);
    EXPECT_FALSE(ComputeZigOverlay(s, *h, s.SimilarityResults.Count(), 1, left, right).Valid);

    // In mode "Time" the shift is the difference of the two bars' moments.
    set.AxisMode = 0;
    ASSERT_TRUE(s.Calculate(*h, set));
    const TDoubleAndInt& t = s.SimilarityResults.GetItem(0);
    const TTurnPoint_Info& T = s.VariantZigzags[static_cast<std::size_t>(t.Int2)].GetItem(t.Int1);
    const TZigOverlay ot = ComputeZigOverlay(s, *h, 0, 0, h->Bar(1)->Time, h->Bar(h->Count())->Time);
    ASSERT_TRUE(ot.Valid);
    EXPECT_DOUBLE_EQ(ot.Shift, h->Bar(s.LastBasisPoint->BarIndex)->Time - h->Bar(T.BarIndex)->Time);
}
