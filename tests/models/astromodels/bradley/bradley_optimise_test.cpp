#include "core/base/empty_value.hpp"
#include "core/time/date_texts.hpp"
#include "eventcalc/support/marked_table.hpp"
#include "models/astromodels/bradley/bradley_model.hpp"
#include "models/astromodels/bradley/bradley_optimise.hpp"

#include <cmath>
#include <gtest/gtest.h>

namespace {

using namespace qv;
using gridtest::MarkedTable;

constexpr double E = EmptyValue;

// A computed model of one term (weight 1) over N bars with two events: event 0 of kind Kind0 occurs
// at every even bar, event 1 of kind 2 (aspect) at every bar, each with the value 1; the occurrences
// are set by hand, as a calculation would have stored them.
struct FittedModel
{
    explicit FittedModel(int N, std::uint8_t Kind0 = 2) : table(N), model(&*table), fit(model)
    {
        model.ResetGroups();
        model.AddGroup("Term 1");
        TEventDef a;
        a._T = Kind0;
        TEventDef b;
        b._T = 2;
        model.Events.AddEvent(a, "", 0.5, E, E, DefaultItemSharpness);
        model.Events.AddEvent(b, "", 0.5, E, E, DefaultItemSharpness);
        for (int i = 1; i <= N; ++i) {
            auto& bar = model.OccurrencesByBar[static_cast<std::size_t>(i)];
            bar.clear();
            if (i % 2 == 0) bar.emplace_back(0, 0, 1.0, E, 0.0, 0.0);
            bar.emplace_back(1, 0, 1.0, E, 0.0, 0.0);
        }
        model.EventOccurs.assign(2, 1);
        model.Computed = true;
        model.RecalcFromOccurrences();
        model.BuildLines(0, false, -1);
        // The target: 2 at even bars, 0 at odd ones.
        fit.Target.assign(static_cast<std::size_t>(N + 1), E);
        for (int i = 1; i <= N; ++i)
            fit.Target[static_cast<std::size_t>(i)] = i % 2 == 0 ? 2.0 : 0.0;
        fit.Range = {1, N * 3 / 4, N * 3 / 4};
    }
    void Refresh()
    {
        model.RecalcFromOccurrences();
        model.BuildLines(0, false, -1);
    }
    MarkedTable table;
    TBradleyTEvList model;
    TBradleyOptimiser fit;
};

TEST(BradleyOptimise, TrainingRangesRunLengthsAndCommitteeLengths)
{
    EXPECT_EQ(CommitteeLengths(2, 500, 4000), (std::vector<int>{500, 4000}));
    EXPECT_EQ(CommitteeLengths(4, 500, 4000), (std::vector<int>{500, 1000, 2000, 4000}));

    const auto astro = [](int PriceBar) { return PriceBar * 10; };
    BradleyTrainingRange all = TrainingRangeOf(0, 1000, 3000, 5000, 31000, astro);
    EXPECT_EQ(all.StartBar, 1);
    EXPECT_EQ(all.Size, 3000);
    BradleyTrainingRange last = TrainingRangeOf(1, 1000, 3000, 5000, 31000, astro);
    EXPECT_EQ(last.StartBar, 20000);
    EXPECT_EQ(last.Size, 1000);
    EXPECT_EQ(last.LbcBar, 31000);
    // More training bars than history: the range starts at price bar 1.
    BradleyTrainingRange most = TrainingRangeOf(1, 1000, 300, 5000, 3100, astro);
    EXPECT_EQ(most.StartBar, 10);
    EXPECT_EQ(most.Size, 299);

    BradleyOptimiseSettings settings;
    settings.Epochs = 20;
    const BradleyRunLength epochs = RunLengthOf(settings, 1000);
    EXPECT_EQ(epochs.Steps, 20000);
    EXPECT_EQ(epochs.ReportEvery, 4000);
    settings.Epochs = 1;
    EXPECT_EQ(RunLengthOf(settings, 3).ReportEvery, 1); // S div 5 would be 0
    settings.StopRule = 1;
    const BradleyRunLength goal = RunLengthOf(settings, 3);
    EXPECT_EQ(goal.Steps, 3'000'000);
    EXPECT_EQ(goal.ReportEvery, 5'000);
}

TEST(BradleyOptimise, CommitteeNamesColoursAndWidths)
{
    EXPECT_EQ(CommitteeColour(1, 4), 0x0000FFu);
    EXPECT_EQ(CommitteeColour(4, 4), 0xFF0000u);
    EXPECT_EQ(CommitteeColour(2, 3), 0x800080u);
    EXPECT_EQ(CommitteeWidth(1, 4), 2);
    EXPECT_EQ(CommitteeWidth(2, 4), 1);
    EXPECT_EQ(CommitteeWidth(4, 4), 2);
    EXPECT_EQ(CommitteeCurveName(500, 1.0), "Bradley Basis=" + DurationToText(0, 500.0L) + " (500 bars)");
    EXPECT_EQ(CorrelationText("Corr. Optimize=", 12.3456), "Corr. Optimize=12.35%");
    EXPECT_EQ(CorrelationText("Corr. Test=", E), "");
}

// For one error and strength factor, an event of kind 30 or 31 moves by a thousandth of any other.
TEST(BradleyOptimise, SlowKindsMoveByAThousandth)
{
    for (const std::uint8_t kind : {std::uint8_t{30}, std::uint8_t{31}}) {
        FittedModel t(40, kind);
        t.fit.Range = {10, 10, 1}; // every draw lands on bar 10, where both events occur
        const double e = 2.0 - t.model.ValueAtBar(10);
        ASSERT_TRUE(t.fit.TrainingStep(0.3));
        const double slow = t.model.Events.Item(0).Weight - 0.5;
        const double other = t.model.Events.Item(1).Weight - 0.5;
        EXPECT_NEAR(other, 5e-4 * 1.0 * e * 1.0 * 1.0, 1e-12);
        EXPECT_NEAR(slow * 1000.0, other, 1e-9); // the subtraction of 0.5 leaves ~1e-17 of the step
    }
    // An empty target at the bar changes nothing.
    FittedModel t(40);
    t.fit.Range = {11, 11, 1};
    t.fit.Target[11] = E;
    EXPECT_FALSE(t.fit.TrainingStep(0.5));
    EXPECT_EQ(t.model.Events.Item(1).Weight, 0.5);
}

// A run with a fixed seed gives the same weights twice; the weights saved at its start come back
// exactly; the fit approaches the target.
TEST(BradleyOptimise, FixedSeedRepeatsAndUndoRestores)
{
    std::vector<double> weights[2];
    for (auto& w : weights) {
        FittedModel t(200);
        t.fit.RandState = 12345;
        t.fit.SaveUndoWeights();
        const long long steps = t.fit.Run({3000, 600}, false, 0, {[&] { t.Refresh(); }, {}, {}});
        EXPECT_EQ(steps, 3000);
        for (int k = 0; k < 2; ++k)
            w.push_back(t.model.Events.Item(k).Weight);
        EXPECT_FALSE(t.fit.OptimiseHistory.Count() == 0);
        EXPECT_GT(t.fit.LastOptimise, 99.0);
        EXPECT_NE(t.fit.OptimiseText(), "");
        ASSERT_TRUE(t.fit.RestoreUndoWeights());
        EXPECT_EQ(t.model.Events.Item(0).Weight, 0.5);
        EXPECT_EQ(t.model.Events.Item(1).Weight, 0.5);
    }
    EXPECT_EQ(weights[0], weights[1]);
    EXPECT_NE(weights[0][0], 0.5);
}

// Fewer than 25 pairs give no correlation and the correlation rule runs to its step limit; a run of
// 3 steps reports at each of them.
TEST(BradleyOptimise, FewPairsGiveNoCorrelationAndTinyRunsReport)
{
    FittedModel t(30);
    t.fit.Range = {1, 20, 20};
    int reports = 0;
    const long long steps = t.fit.Run({700, 100}, true, 50, {[&] { ++reports; }, {}, {}});
    EXPECT_EQ(steps, 700);
    EXPECT_EQ(reports, 7); // 100, 200, ..., 700 (500 among them)
    EXPECT_EQ(t.fit.LastOptimise, E);
    EXPECT_EQ(t.fit.OptimiseText(), "");
    EXPECT_EQ(t.fit.OptimiseHistory.Count(), 0);

    BradleyOptimiseSettings settings;
    settings.Epochs = 1;
    reports = 0;
    EXPECT_EQ(t.fit.Run(RunLengthOf(settings, 3), false, 0, {[&] { ++reports; }, {}, {}}), 3);
    EXPECT_EQ(reports, 3);

    // A stop request ends the run after the step in progress.
    long long seen = 0;
    t.fit.StopRequested = false;
    EXPECT_EQ(t.fit.Run({1000, 100}, false, 0,
                        {{},
                         {},
                         [&](long long s, long long) {
                             seen = s;
                             if (s == 7) t.fit.StopRequested = true;
                         }}),
              7);
    EXPECT_EQ(seen, 7);
}

// "Rand." counts the reset, zeroes every weight and clears the correlations.
TEST(BradleyOptimise, ResetZeroesTheWeightsAndClearsTheHistories)
{
    FittedModel t(200);
    t.fit.UpdateCorrelations();
    ASSERT_EQ(t.fit.OptimiseHistory.Count(), 1);
    t.fit.ResetWeights();
    EXPECT_EQ(t.fit.Counter, 1);
    EXPECT_EQ(t.model.Events.Item(0).Weight, 0.0);
    EXPECT_EQ(t.model.Events.Item(1).Weight, 0.0);
    EXPECT_EQ(t.fit.LastOptimise, E);
    EXPECT_EQ(t.fit.OptimiseHistory.Count(), 0);
    EXPECT_EQ(t.fit.TestHistory.Count(), 0);
}

} // namespace
