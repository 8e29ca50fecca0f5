// Fitting the Composite Box: the weights by covariance, the three selections (1D, Best %X, 2D) and
// the profit selection, on bars and on drawn intervals, compared with the trial-by-trial path that
// runs the Box's whole RecalculateSum for every trial.
#include "box_fixture.hpp"
#include "core/lists/pair_lists.hpp"
#include "core/random/random.hpp"
#include "models/composite/optimization/box_optimization.hpp"
#include "prices/series/single_time_set.hpp"
#include "prices/series/time_set.hpp"

#include <cmath>
#include <utility>
#include <vector>

namespace {

using namespace boxtest;
using qv::composite::OptimizationChoice;
using qv::composite::TBoxOptimizer;

class BoxOptimization : public BoxTest
{
protected:
    void SetUp() override
    {
        BoxTest::SetUp();
        box.EnsureSizes();
        for (int i = 1; i <= N; ++i)
            box.TargetCurve.SetValue(i, Target(i));
    }
    static double Target(int i) { return 10 * std::sin(i * 0.07) + 3 * std::cos(i * 0.31); }
    // Values of a curve: a wave, a share of the target and a fixed noise of its own.
    static std::vector<double> Curve(int Seed, double Share)
    {
        std::uint32_t state = 977u * static_cast<std::uint32_t>(Seed) + 13u;
        std::vector<double> v;
        for (int i = 1; i <= N; ++i) {
            const double noise = RandomFrom(state) - 0.5;
            v.push_back(Share * Target(i) + std::sin(i * 0.05 * (Seed + 1)) + 4 * noise);
        }
        return v;
    }
    // Twelve terms, term 5 empty over the whole history.
    void TwelveTerms()
    {
        for (int k = 0; k < 12; ++k) {
            auto t = FixedTerm(k == 5 ? std::vector<double>{} : Curve(k, 0.1 * (k % 4)), 0.5 + 0.1 * k);
            t->Selected = k % 3 != 1;
            box.Terms.push_back(std::move(t));
        }
    }
    struct Outcome
    {
        std::vector<bool> Selected;
        std::vector<double> Weights;
        double Correlation = 0, Direction = 0;
        std::vector<double> Sum;
    };
    Outcome Take() const
    {
        Outcome o;
        for (const auto& t : box.Terms) {
            o.Selected.push_back(t->Selected);
            o.Weights.push_back(t->W);
        }
        o.Correlation = box.CorrelationValue;
        o.Direction = box.DirectionAgreement;
        for (int i = 1; i <= N; ++i)
            o.Sum.push_back(box.CompositeCurve.GetValue(i));
        return o;
    }
    void Restore(const std::vector<bool>& Selected, const std::vector<double>& Weights)
    {
        for (std::size_t k = 0; k < box.Terms.size(); ++k) {
            box.Terms[k]->Selected = Selected[k];
            box.Terms[k]->W = Weights[k];
        }
    }
    // Every method from the given selection and weights through the fast trials in 1, 2 and 7 parts
    // against the trial-by-trial run.
    void ExpectFastTrialsAsTrialByTrial(const std::string& What, const std::vector<bool>& selected,
                                        const std::vector<double>& weights);
    static void ExpectSame(const Outcome& A, const Outcome& B, const std::string& What)
    {
        EXPECT_EQ(A.Selected, B.Selected) << What;
        EXPECT_EQ(A.Weights, B.Weights) << What;
        // The same bits, not merely close.
        EXPECT_EQ(A.Correlation, B.Correlation) << What;
        EXPECT_EQ(A.Direction, B.Direction) << What;
        EXPECT_EQ(A.Sum, B.Sum) << What;
    }
};

TEST_F(BoxOptimization, WeightsAreThePopulationCovarianceAndAnEmptyTermGetsZero)
{
    TwelveTerms();
    TBoxOptimizer opt(box, 3);
    opt.OptimizeWeights(1, 300);
    for (std::size_t k = 0; k < box.Terms.size(); ++k) {
        EXPECT_TRUE(box.Terms[k]->Selected) << k;
        if (k == 5) {
            EXPECT_EQ(box.Terms[k]->W, 0);
            continue;
        }
        // The plain two-pass covariance over bars 1..300.
        double mx = 0, my = 0;
        for (int i = 1; i <= 300; ++i) {
            mx += box.TargetCurve.GetValue(i);
            my += box.Terms[k]->Curve.GetValue(i);
        }
        mx /= 300;
        my /= 300;
        double c = 0;
        for (int i = 1; i <= 300; ++i)
            c += (box.TargetCurve.GetValue(i) - mx) * (box.Terms[k]->Curve.GetValue(i) - my);
        EXPECT_NEAR(box.Terms[k]->W, c / 300, 1e-9 * std::fabs(c)) << k;
    }
    EXPECT_EQ(box.CompositeOffset, 0);
    // On drawn intervals: the bars of the intervals only.
    TOrvuDoubleAndDoubleList intervals;
    intervals.AddInterval(1, 300);
    const auto w = Take().Weights;
    opt.OptimizeWeightsOnIntervals(intervals);
    EXPECT_EQ(Take().Weights, w);
}

TEST_F(BoxOptimization, FastTrialsGiveTheTrialByTrialOutcomeInAnyNumberOfParts)
{
    TwelveTerms();
    // A thirteenth term begins late: a trial of it alone lacks sums on some scored bars.
    std::vector<double> late = Curve(13, 0.3);
    for (int i = 0; i < 40; ++i)
        late[static_cast<std::size_t>(i)] = qv::EmptyValue;
    box.Terms.push_back(FixedTerm(late, 0.9));
    std::vector<bool> selected;
    std::vector<double> weights;
    for (const auto& t : box.Terms) {
        selected.push_back(t->Selected);
        weights.push_back(t->W);
    }
    struct Setting
    {
        int Smooth;
        double Offset;
        bool Inverse;
    };
    for (const Setting setting : {Setting{3, 0.75, true}, Setting{0, -0.3, false}, Setting{0, 0, true}}) {
        box.SmoothPasses = setting.Smooth;
        box.CompositeOffset = setting.Offset;
        box.Inverse = setting.Inverse;
        const std::string what = "smooth " + std::to_string(setting.Smooth) + ", offset " +
                                 std::to_string(setting.Offset) + (setting.Inverse ? ", inverse: " : ": ");
        ExpectFastTrialsAsTrialByTrial(what, selected, weights);
    }
}

void BoxOptimization::ExpectFastTrialsAsTrialByTrial(const std::string& What,
                                                     const std::vector<bool>& selected,
                                                     const std::vector<double>& weights)
{
    TOrvuDoubleAndDoubleList intervals;
    intervals.AddInterval(20, 120);
    intervals.AddInterval(200, 290);
    struct Case
    {
        const char* Name;
        int Method, Variant, Mode;
    };
    for (const Case c : {Case{"1D", 1, 0, 0}, Case{"Best %X", 1, 1, 0}, Case{"2D", 1, 2, 0},
                         Case{"weights + 2D", 2, 2, 0}, Case{"weights", 0, 0, 0},
                         Case{"1D on intervals", 1, 0, 5}, Case{"weights + 1D on intervals", 2, 0, 5}}) {
        OptimizationChoice choice;
        choice.Method = c.Method;
        choice.Variant = c.Variant;
        choice.Mode = c.Mode;
        choice.BestTerms = 4;
        Restore(selected, weights);
        SetRandSeed(1234);
        TBoxOptimizer reference(box, 1);
        reference.TrialByTrial = true;
        reference.Run(choice, 1, 300, intervals);
        const Outcome expected = Take();
        for (int parts : {1, 2, 7}) {
            Restore(selected, weights);
            SetRandSeed(1234);
            TBoxOptimizer fast(box, parts);
            fast.Run(choice, 1, 300, intervals);
            ExpectSame(Take(), expected, What + c.Name + " in " + std::to_string(parts) + " parts");
            // Every trial's score has the bits of the trial by trial run.
            EXPECT_EQ(fast.TrialScores, reference.TrialScores)
                << What << c.Name << " in " << parts << " parts";
            if (c.Method != 0) {
                EXPECT_GT(fast.Trials, 0) << What << c.Name;
            }
        }
    }
}

// The direction agreement is the first-to-last agreement of every pair of a defined composite value
// and its nearest bar's Close, also where the composite or the prices leave the interval's ends.
TEST_F(BoxOptimization, DirectionAgreementOfTheCompositeWithTheCloses)
{
    TwelveTerms();
    std::vector<double> late = Curve(13, 0.3);
    for (int i = 0; i < 40; ++i)
        late[static_cast<std::size_t>(i)] = qv::EmptyValue;
    box.Terms.push_back(FixedTerm(late, 0.9));
    const auto allPairs = [&](int First, int Last) {
        TOrvuDoubleAndDoubleList closes;
        const TTime_Set& ps = box.FindDynamic->TimeSet;
        for (int i = First; i <= Last && i <= N; ++i) {
            const double c = box.CompositeCurve.GetValue(i);
            if (IsEmptyValue(c)) continue;
            if (const TSingle_Time_Set* bar = ps.Bar(ps.IndexOfTime(0, box.FindDynamic->TOfIndex(i))))
                closes.Add(c, bar->Values[3], 0);
        }
        return closes.Correlation(10);
    };
    TBoxOptimizer opt(box, 2);
    int defined = 0;
    for (const bool lateOnly : {false, true}) {
        for (std::size_t k = 0; k < box.Terms.size(); ++k)
            box.Terms[k]->Selected = lateOnly ? k + 1 == box.Terms.size() : k % 2 == 0;
        box.RecalculateSum(1);
        for (const auto& [first, last] : std::vector<std::pair<int, int>>{
                 {1, 300}, {1, 400}, {50, 399}, {350, 400}, {355, 380}, {1, 41}, {1, 39}, {10, 11}, {7, 7}}) {
            opt.CorrelationOnBars(first, last, true);
            EXPECT_EQ(box.DirectionAgreement, allPairs(first, last))
                << lateOnly << " " << first << ".." << last;
            defined += !IsEmptyValue(box.DirectionAgreement);
        }
    }
    EXPECT_GT(defined, 8);
}

TEST_F(BoxOptimization, BestTermsSelectsOnlyTermsWithADefinedScore)
{
    // Four terms follow the target; eight are constant over the interval (no correlation).
    for (int k = 0; k < 12; ++k)
        box.Terms.push_back(k % 3 == 0 ? FixedTerm(Curve(k, 1)) : FixedTerm(std::vector<double>(N, 2.0)));
    TBoxOptimizer opt(box, 2);
    opt.OptimizeGenetic(1, 300, 1, 7);
    for (std::size_t k = 0; k < box.Terms.size(); ++k)
        EXPECT_EQ(box.Terms[k]->Selected, k % 3 == 0) << k;
}

TEST_F(BoxOptimization, TwoDimensionalSearchAddsWhileACandidateKeepsTheScore)
{
    std::vector<double> target;
    for (int i = 1; i <= N; ++i)
        target.push_back(Target(i));
    const auto noise = Curve(3, 0);
    // Term 0 is the target, 1 the noise: no second term keeps the score.
    box.Terms.push_back(FixedTerm(noise));
    box.Terms.push_back(FixedTerm(target));
    TBoxOptimizer opt(box, 2);
    opt.OptimizeGenetic(1, 300, 2, 7);
    EXPECT_FALSE(box.Terms[0]->Selected);
    EXPECT_TRUE(box.Terms[1]->Selected);
    // Terms of zero values leave the sum as it is: each ties the score and is taken in turn.
    box.Terms.push_back(FixedTerm(std::vector<double>(N, 0.0)));
    box.Terms.push_back(FixedTerm(std::vector<double>(N, 0.0)));
    opt.OptimizeGenetic(1, 300, 2, 7);
    EXPECT_FALSE(box.Terms[0]->Selected);
    EXPECT_TRUE(box.Terms[1]->Selected);
    EXPECT_TRUE(box.Terms[2]->Selected);
    EXPECT_TRUE(box.Terms[3]->Selected);
    EXPECT_DOUBLE_EQ(box.CorrelationValue, 1.0);
    // No term with a defined score alone: the selection stays as it was.
    // Each term is flat where it is defined; only the two together vary.
    box.Terms.clear();
    std::vector<double> early(N, EmptyValue), late(N, EmptyValue);
    for (int i = 0; i < 150; ++i)
        early[static_cast<std::size_t>(i)] = 1;
    for (int i = 150; i < N; ++i)
        late[static_cast<std::size_t>(i)] = 1;
    box.Terms.push_back(FixedTerm(early, 2));
    box.Terms.push_back(FixedTerm(late, 1));
    box.Terms.push_back(FixedTerm(std::vector<double>(N, 1.0)));
    box.Terms[2]->Selected = false;
    opt.OptimizeGenetic(1, 300, 2, 7);
    EXPECT_TRUE(box.Terms[0]->Selected);
    EXPECT_TRUE(box.Terms[1]->Selected);
    EXPECT_FALSE(box.Terms[2]->Selected);
}

// Every term of a large Box is a candidate: the one that follows the target, far down the list, is
// the first chosen.
TEST_F(BoxOptimization, TwoDimensionalSearchOffersEveryTermOfALargeBox)
{
    std::vector<double> target;
    for (int i = 1; i <= N; ++i)
        target.push_back(Target(i));
    for (int k = 0; k < 300; ++k)
        box.Terms.push_back(FixedTerm(k == 290 ? target : Curve(k % 7, 0.2), 1));
    TBoxOptimizer opt(box, 4);
    opt.OptimizeGenetic(1, 300, 2, 7);
    EXPECT_TRUE(box.Terms[290]->Selected) << "the best term lies past index 255";
    EXPECT_DOUBLE_EQ(box.CorrelationValue, 1.0);
    int chosen = 0;
    for (const auto& t : box.Terms)
        chosen += t->Selected;
    EXPECT_GE(chosen, 1);
    // The selection by set reaches the same terms.
    qv::composite::SelectionSet set(box.Terms.size(), false);
    set[299] = true;
    opt.SetSelectedBySet(set);
    EXPECT_TRUE(box.Terms[299]->Selected);
    EXPECT_FALSE(box.Terms[290]->Selected);
}

TEST_F(BoxOptimization, OneDimensionalTrialThatMakesTheScoreUndefinedKeepsItsToggle)
{
    std::vector<double> target;
    for (int i = 1; i <= N; ++i)
        target.push_back(Target(i));
    // Term 0 follows the target, term 1 is empty: the sum is undefined exactly while term 0 is off.
    box.Terms.push_back(FixedTerm(target));
    box.Terms.push_back(FixedTerm({}));
    box.Terms[1]->Selected = false;
    SetRandSeed(99);
    int draws[2] = {0, 0};
    for (int t = 0; t < 10; ++t)
        ++draws[Random(2)];
    ASSERT_GT(draws[0], 0);
    SetRandSeed(99);
    TBoxOptimizer opt(box, 2);
    opt.OptimizeGenetic(1, 300, 0, 7);
    // Every toggle stays: term 0 switches off (undefined) and on again (the same score).
    EXPECT_EQ(box.Terms[0]->Selected, draws[0] % 2 == 0);
    EXPECT_EQ(box.Terms[1]->Selected, draws[1] % 2 == 0);
}

TEST_F(BoxOptimization, AnUndefinedReferenceChangesNothing)
{
    box.Terms.push_back(FixedTerm(std::vector<double>(N, 1.0)));
    box.Terms.push_back(FixedTerm(Curve(1, 1)));
    box.Terms[1]->Selected = false;
    for (int variant : {0, 1, 2}) {
        TBoxOptimizer opt(box, 2);
        opt.OptimizeGenetic(1, 300, variant, 7);
        EXPECT_TRUE(box.Terms[0]->Selected) << variant;
        EXPECT_FALSE(box.Terms[1]->Selected) << variant;
    }
}

TEST_F(BoxOptimization, ProfitWorksOnTheFirstDrawnIntervalAndAZeroStartChangesNothing)
{
    TwelveTerms();
    std::vector<bool> selected;
    std::vector<double> weights;
    for (const auto& t : box.Terms) {
        selected.push_back(t->Selected);
        weights.push_back(t->W);
    }
    box.TradeFirstBar = 5;
    box.TradeLastBar = 350;
    TBoxOptimizer opt(box, 2);
    opt.OptimizeProfit(10, 50);
    const Outcome direct = Take();
    EXPECT_EQ(box.TradeFirstBar, 5);
    EXPECT_EQ(box.TradeLastBar, 350);
    EXPECT_FALSE(box.BuySellPoints);
    Restore(selected, weights);
    TOrvuDoubleAndDoubleList intervals;
    intervals.AddInterval(10.7, 50.9);
    intervals.AddInterval(60, 90);
    opt.OptimizeProfitOnIntervals(intervals);
    ExpectSame(Take(), direct, "the first interval");
    // A sum without values makes no trade: the profit is 0 and nothing changes.
    box.Terms.clear();
    box.Terms.push_back(FixedTerm({}));
    box.Terms.push_back(FixedTerm({}));
    box.Terms[1]->Selected = false;
    box.RecalculateSum();
    opt.OptimizeProfit(10, 300);
    EXPECT_EQ(box.TradeProfit, 0);
    EXPECT_TRUE(box.Terms[0]->Selected);
    EXPECT_FALSE(box.Terms[1]->Selected);
}

TEST_F(BoxOptimization, RunNeedsTwoTerms)
{
    box.Terms.push_back(FixedTerm(Curve(1, 1), 3));
    TBoxOptimizer opt(box, 2);
    OptimizationChoice choice;
    TOrvuDoubleAndDoubleList none;
    opt.Run(choice, 1, 300, none);
    EXPECT_EQ(box.Terms[0]->W, 3);
}

TEST_F(BoxOptimization, IntervalOfTheDialogModes)
{
    int first = -1, last = -1;
    // The last 5000 bars before an LBC at bar 300 start at bar 1.
    qv::composite::OptimizationIntervalBars(profile.get(), 4, 5000, first, last);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(last, 300);
    qv::composite::OptimizationIntervalBars(profile.get(), 4, 100, first, last);
    EXPECT_EQ(first, 200);
    qv::composite::OptimizationIntervalBars(profile.get(), 0, 0, first, last);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(last, 300);
    qv::composite::OptimizationIntervalBars(profile.get(), 5, 0, first, last);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(last, 0);
    TOrvuDoubleAndDoubleList intervals;
    EXPECT_FALSE(qv::composite::OptimizationIntervalUsable(0, 1, 16, intervals));
    EXPECT_TRUE(qv::composite::OptimizationIntervalUsable(0, 1, 17, intervals));
    EXPECT_FALSE(qv::composite::OptimizationIntervalUsable(5, 1, 300, intervals));
    intervals.AddInterval(10, 20.4);
    intervals.AddInterval(30, 40);
    EXPECT_TRUE(qv::composite::OptimizationIntervalUsable(5, 0, 0, intervals));
    EXPECT_EQ(qv::composite::OptimizationIntervalLength(5, 0, 0, intervals), 20);
}

} // namespace
