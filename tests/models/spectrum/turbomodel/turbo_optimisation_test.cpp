/*
 * Tries combinations of cycles, overtones, SM(P) and SM(F) on an artificial series and checks
 * which of them give results and in what order. The four lists are crossed, and the trials work on
 * a model whose targets were built beforehand. Results carry their settings and the value R by
 * which they are ranked.
 */
#include "models/spectrum/turbomodel/turbo_optimisation.hpp"
#include "prices/series/single_time_set.hpp"
#include "prices/series/time_set.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

using namespace qv;

namespace {

constexpr double Day = 1.0 / 36525.0;

// A weaker wave of 90 bars lies under the 40-bar one, so a fit has more than one cycle to find.
std::unique_ptr<TTime_Set> Sine40(int Bars)
{
    auto h = std::make_unique<TTime_Set>(10000, Day);
    for (int b = 1; b <= Bars; ++b) {
        auto* bar = h->NewBar();
        bar->Time = 1.0 + b * Day;
        bar->Values.fill(1e10);
        const double c = 1000 + 50 * std::sin(2 * std::numbers::pi * b / 40) +
                         20 * std::sin(2 * std::numbers::pi * b / 90);
        for (int s = 0; s < 4; ++s)
            bar->Values[static_cast<std::size_t>(s)] = c;
    }
    h->CalcTimeBounds();
    h->BuildTimeList(h->Bar(Bars)->Time + 100 * Day);
    return h;
}

} // namespace

TEST(TurboOptimisation, ListsSkipWordsThatAreNoIntegers)
{
    EXPECT_EQ(ParseOptimisationList("1 3;5  x 10 2.5"), (std::vector<int>{1, 3, 5, 10}));
    EXPECT_TRUE(ParseOptimisationList("").empty());
    // ItemText leaves out SmP, 6 here, while Text gives all four settings without R.
    TTurboOptimisationResult r{5, 12, 6, 1, 0.452};
    EXPECT_EQ(r.ItemText(), "r= 45.2%  cycles=5 ov=12 sm(F)=1");
    EXPECT_EQ(r.Text(), "5 12 6 1");
}

TEST(TurboOptimisation, TheLargerSmfIsSkippedForBothSmpAndTheResultsComeBestFirst)
{
    auto h = Sine40(1500);
    TTurboCyclesModel m;
    m.RebuildTargets(*h, CurrentTurboSettings());
    // 1 x 1 x 2 x 2 = 4 trials, the skipped ones counted. SmF 9 exceeds both 3 and 6, which leaves
    // SmF 1 with either SmP: two results at most.
    TTurboOptimisationLists lists{{5}, {12}, {3, 6}, {1, 9}};
    int pumped = 0;
    const TTurboOptimisation o =
        OptimiseTurboModel(m, *h, lists, 1400, 1300, 1400, {}, CurrentTurboSettings(), [&](int, int Total) {
            EXPECT_EQ(Total, 4);
            ++pumped;
        });
    EXPECT_EQ(o.Trials, 4);
    EXPECT_GT(pumped, 4);
    ASSERT_FALSE(o.Results.empty());
    EXPECT_LE(o.Results.size(), 2u);
    for (const auto& r : o.Results) {
        EXPECT_EQ(r.SmF, 1);
        EXPECT_GT(r.R, 0);
    }
    for (std::size_t i = 1; i < o.Results.size(); ++i)
        EXPECT_GE(o.Results[i - 1].R, o.Results[i].R);
    // An empty list runs no trial.
    const TTurboOptimisation none =
        OptimiseTurboModel(m, *h, {{}, {12}, {3}, {1}}, 1400, 1300, 1400, {}, CurrentTurboSettings());
    EXPECT_EQ(none.Trials, 0);
    EXPECT_TRUE(none.Results.empty());
}

TEST(TurboOptimisation, AProjectionWithFewerOvertonesIsTheOneOfItsOwnFit)
{
    auto h = Sine40(1500);
    // Two models, so neither run can pick up what the other left behind.
    TTurboCyclesModel a, b;
    a.RebuildTargets(*h, CurrentTurboSettings());
    b.RebuildTargets(*h, CurrentTurboSettings());
    const TTurboOptimisation both =
        OptimiseTurboModel(a, *h, {{3}, {2, 8}, {6}, {3}}, 1400, 1200, 1400, {}, CurrentTurboSettings());
    const TTurboOptimisation two =
        OptimiseTurboModel(b, *h, {{3}, {2}, {6}, {3}}, 1400, 1200, 1400, {}, CurrentTurboSettings());
    ASSERT_FALSE(two.Results.empty());
    double r2 = 0;
    for (const auto& r : both.Results)
        if (r.Overtones == 2) r2 = r.R;
    EXPECT_NEAR(r2, two.Results[0].R, 1e-12);
}
