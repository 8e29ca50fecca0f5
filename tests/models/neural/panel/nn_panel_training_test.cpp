// The panel's training run: step counts and recalculations of "Train % Steps", "Recalculate" and
// programmatic runs, the training-bar picks of the regimes ("Regular Training", least-used random
// picks, the last N bars), the linear model's shrinking, "Exclude First Output", and a net with both
// parts off.
#include "core/random/random.hpp"
#include "models/neural/backtestrun/training_interval.hpp"
#include "models/neural/net/nn_settings.hpp"
#include "panel_fixture.hpp"
#include "support/setting_guard.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

using namespace qv;

namespace {

class PanelTraining : public paneltest::PanelResults
{
protected:
    PanelTraining()
    {
        panel_.EventsCalculated = true;
        panel_.Regime.Kind = 0;
        SetRandSeed(99);
    }
    TNNTrainingRun UserRun(int StopRule, int KSteps, int Recalculate)
    {
        TNNTrainingRun run;
        run.StopRule = StopRule;
        run.TrainKSteps = KSteps;
        run.RecalculateSteps = Recalculate;
        return run;
    }
};

} // namespace

TEST_F(PanelTraining, TrainStepsStopsAfterItsThousandsWithARecalculationEachRecalculatePeriod)
{
    ASSERT_TRUE(panel_.RunTraining(UserRun(0, 20, 1000)));
    EXPECT_EQ(panel_.TotalSteps, 20000);
    EXPECT_EQ(panel_.Recalculations, 20);
    EXPECT_FALSE(panel_.TrainingRunning);
    EXPECT_EQ(panel_.RangeNNLine[0].Count(), panel_.TimeAxis.Count()) << "the range lines refreshed";
}

// While a run goes on its step counter is shown at the start and every 10 steps, with the run's
// length for "Train % Steps" and none for "Manually Only".
TEST_F(PanelTraining, TheStepCounterFollowsTheRun)
{
    struct Counter : TNNPanelServices
    {
        std::vector<std::array<long long, 3>> Shown;
        TNNPanelModel* Panel = nullptr;
        void ShowTrainingSteps(int Total, long long Step, long long Of) override
        {
            Shown.push_back({Total, Step, Of});
            if (Step == 50 && Of == 0) Panel->StopClick();
        }
    } counter;
    counter.Panel = &panel_;
    panel_.Services = &counter;
    ASSERT_TRUE(panel_.RunTraining(UserRun(0, 1, 1000)));
    ASSERT_EQ(counter.Shown.size(), 101u);
    EXPECT_EQ(counter.Shown.front(), (std::array<long long, 3>{0, 0, 1000}));
    EXPECT_EQ(counter.Shown[50], (std::array<long long, 3>{499, 500, 1000})) << "shown before the step";
    counter.Shown.clear();
    ASSERT_TRUE(panel_.RunTraining(UserRun(2, 1, 1000)));
    ASSERT_EQ(counter.Shown.size(), 6u);
    EXPECT_EQ(counter.Shown.back(), (std::array<long long, 3>{1049, 50, 0}));
    panel_.Services = nullptr;
}

TEST_F(PanelTraining, RecalculateBelow300StillRecalculatesEvery300Steps)
{
    ASSERT_TRUE(panel_.RunTraining(UserRun(0, 1, 200)));
    EXPECT_EQ(panel_.TotalSteps, 1000);
    EXPECT_EQ(panel_.Recalculations, 3);
}

TEST_F(PanelTraining, AProgrammaticRunMakesItsStepsAndOneRecalculation)
{
    TNNTrainingRun run = UserRun(2, 20, 1000);
    run.UserStarted = false;
    panel_.ProgrammaticSteps = 1;
    ASSERT_TRUE(panel_.RunTraining(run));
    EXPECT_EQ(panel_.TotalSteps, 1);
    EXPECT_EQ(panel_.Recalculations, 1);
    // Without calculated events the run does not start (the calculation leaves them uncalculated).
    panel_.EventsCalculated = false;
    int asked = 0;
    run.CalculateEvents = [&] { ++asked; };
    EXPECT_FALSE(panel_.RunTraining(run));
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(panel_.TotalSteps, 1);
}

TEST_F(PanelTraining, RegularTrainingPicksEachOfTheLastBarsOnceNewestFirst)
{
    panel_.Regime.Kind = 1;
    panel_.Regime.LastBars = 9;
    TNNTrainingRun run;
    run.SpecialMode = 1;
    std::vector<int> picks;
    for (int step = 1; step <= 11; ++step) {
        const int b = panel_.PickTrainingBar(20, step, 100, run);
        panel_.CountHit(b);
        picks.push_back(b);
    }
    EXPECT_EQ(picks, (std::vector<int>{20, 19, 18, 17, 16, 15, 14, 13, 12, 11, 20}));
}

TEST_F(PanelTraining, LeastUsedPicksTakeEveryBarOnceBeforeAnyTwice)
{
    panel_.Regime.Kind = 1;
    panel_.Regime.LastBars = 40;
    TNNTrainingRun run; // "Random Training"
    std::set<int> seen;
    for (int step = 1; step <= 41; ++step) {
        const int b = panel_.PickTrainingBar(100, step, 1000, run);
        EXPECT_TRUE(seen.insert(b).second) << "bar " << b << " twice at step " << step;
        panel_.CountHit(b);
    }
    EXPECT_EQ(*seen.begin(), 60);
    EXPECT_EQ(*seen.rbegin(), 100);
    // N beyond the LBC index: bars from 0 up to the LBC.
    panel_.Regime.LastBars = 5000;
    for (int step = 0; step < 200; ++step) {
        const int b = panel_.PickTrainingBar(30, step, 1000, run);
        ASSERT_GE(b, 0);
        ASSERT_LE(b, 30);
    }
    // The pick of all bars stays in [TrainStart, L].
    panel_.Regime.Kind = 0;
    panel_.TrainStart = 10;
    for (int step = 0; step < 200; ++step) {
        const int b = panel_.PickTrainingBar(30, step, 1000, run);
        ASSERT_GE(b, 10);
        ASSERT_LE(b, 30);
    }
}

// The least-used pick draws until it meets a bar of the range's smallest count, each draw the bar
// A + max(round(U x n), 1) - 1: the picks and the generator's state after them are those of that
// plain loop over Random() (or over the run's own generator), whatever the pick does to be fast.
TEST_F(PanelTraining, LeastUsedPicksAreThoseOfThePlainDrawLoop)
{
    struct Case
    {
        int LastBars, Special, Steps;
        bool OwnGenerator;
    };
    for (const Case c : {Case{40, 0, 300, false}, Case{97, 3, 400, false}, Case{1, 0, 20, false},
                         Case{60, 0, 250, true}, Case{50, 2, 300, false}, Case{30, 7, 100, false}}) {
        SCOPED_TRACE(testing::Message() << "N " << c.LastBars << " special " << c.Special);
        panel_.Regime.Kind = 1;
        panel_.Regime.LastBars = c.LastBars;
        panel_.ResetTrainHits();
        TNNTrainingRun run;
        // 2 "Random+Regular", 3 "Random+Random": after half the steps the last half of the bars, drawn
        // again or the newest of the fewest hits; a mode past 3 draws as "Random Training".
        run.SpecialMode = c.Special;
        std::uint32_t own = 7;
        if (c.OwnGenerator) run.Uniform = [&own] { return RandomFrom(own); };
        const int L = 100, S = c.Steps;
        std::vector<int> picks;
        SetRandSeed(4242);
        for (int step = 1; step <= S; ++step) {
            const int b = panel_.PickTrainingBar(L, step, S, run);
            panel_.CountHit(b);
            picks.push_back(b);
        }
        const std::uint32_t stateAfter = c.OwnGenerator ? own : RandSeed();

        std::vector<std::int32_t> hits(panel_.TrainHits.size(), 0);
        std::uint32_t plainOwn = 7;
        SetRandSeed(4242);
        const int M = (100 - run.PercentSteps) * S / 100;
        for (int step = 1; step <= S; ++step) {
            const int N = c.LastBars;
            const bool secondPart = step >= M && (c.Special == 2 || c.Special == 3);
            const int A =
                !secondPart
                    ? std::max(0, L - N)
                    : std::max(0, L - static_cast<int>(std::nearbyint(run.PercentLastBars * N / 100.0)));
            const int n = L - A + 1;
            std::int32_t smallest = hits[static_cast<std::size_t>(A)];
            for (int i = A; i <= L; ++i)
                smallest = std::min(smallest, hits[static_cast<std::size_t>(i)]);
            int b = L;
            if (secondPart && c.Special == 2) {
                for (int i = L; i >= A; --i)
                    if (hits[static_cast<std::size_t>(i)] < hits[static_cast<std::size_t>(b)]) b = i;
            } else {
                do {
                    const double u = c.OwnGenerator ? RandomFrom(plainOwn) : Random();
                    b = A + std::max(static_cast<int>(std::nearbyint(u * n)), 1) - 1;
                } while (hits[static_cast<std::size_t>(b)] != smallest);
            }
            ++hits[static_cast<std::size_t>(b)];
            ASSERT_EQ(picks[static_cast<std::size_t>(step - 1)], b) << "step " << step;
        }
        EXPECT_EQ(stateAfter, c.OwnGenerator ? plainOwn : RandSeed());
    }
}

// The counts follow hits in any order, inside the range and outside it, from uneven counts: the
// smallest count, how many entries have it and the marks of the draw positions stay those of a scan.
TEST(LeastUsedCounts, TheSmallestCountAndItsMarksFollowHitsInAnyOrder)
{
    struct Case
    {
        const char* Name;
        int First, Last;
        std::vector<std::int32_t> Start;
    };
    for (const Case& c : {Case{"one entry", 3, 3, std::vector<std::int32_t>(8, 0)},
                          Case{"uneven counts", 2, 9, {5, 0, 3, 1, 4, 1, 2, 1, 7, 1, 0, 6}},
                          Case{"whole list", 0, 39, std::vector<std::int32_t>(40, 2)}}) {
        SCOPED_TRACE(c.Name);
        std::vector<std::int32_t> hits = c.Start;
        TLeastUsedCounts counts;
        counts.Reset(hits, c.First, c.Last);
        std::uint32_t r = 11;
        for (int step = 0; step < 600; ++step) {
            const auto i = static_cast<std::size_t>(RandomFrom(r) * static_cast<double>(hits.size()));
            const std::int32_t old = hits[i]++;
            counts.Hit(hits, static_cast<int>(i), old);
            const auto first = hits.begin() + c.First, end = hits.begin() + c.Last + 1;
            const std::int32_t smallest = *std::min_element(first, end);
            ASSERT_EQ(counts.Smallest(), smallest) << "step " << step;
            ASSERT_EQ(counts.Left(), std::count(first, end, smallest)) << "step " << step;
            for (int j = 0; j <= c.Last - c.First + 1; ++j)
                ASSERT_EQ(counts.Marks()[j] != 0,
                          hits[static_cast<std::size_t>(c.First + std::max(j, 1) - 1)] == smallest)
                    << "step " << step << " position " << j;
        }
    }
}

TEST_F(PanelTraining, ALinearOutputBeyondThreeIsShrunkAndCounted)
{
    for (int i = 0; i < panel_.Net->InputCount(); ++i)
        panel_.Net->SetLinear(i, 0, 50);
    TNNTrainingRun run = UserRun(2, 1, 1000);
    run.UserStarted = false;
    panel_.ProgrammaticSteps = 5;
    panel_.RunTraining(run);
    EXPECT_GE(panel_.LinearResets, 1);
    EXPECT_LT(std::fabs(panel_.Net->Linear(0, 0)), 50);
}

TEST_F(PanelTraining, ExcludeFirstOutputFreezesOnlyItsNetWeights)
{
    const int top = panel_.Net->LayerCount();
    auto outputWeights = [&](int k) {
        std::vector<double> w;
        for (int s = 0; s < panel_.Net->LinksInUse(top, k); ++s)
            w.push_back(panel_.Net->Link(top, k, s).Weight);
        return w;
    };
    const auto w0 = outputWeights(0), w1 = outputWeights(1);
    const double lin0 = panel_.Net->Linear(3, 0);
    TNNTrainingRun run = UserRun(2, 1, 1000);
    run.UserStarted = false;
    run.ExcludeFirstOutput = true;
    panel_.ProgrammaticSteps = 200;
    panel_.RunTraining(run);
    EXPECT_EQ(outputWeights(0), w0);
    EXPECT_NE(outputWeights(1), w1);
    EXPECT_NE(panel_.Net->Linear(3, 0), lin0) << "its linear weights still learn";
}

TEST_F(PanelTraining, BothPartsOffChangeOnlyTheCounters)
{
    panel_.Net->Description.TrainNeuralNet = false;
    panel_.Net->Description.TrainLinearModel = false;
    const double w = panel_.Net->Link(2, 0, 1).Weight, lin = panel_.Net->Linear(0, 1);
    TNNTrainingRun run = UserRun(2, 1, 1000);
    run.UserStarted = false;
    panel_.ProgrammaticSteps = 50;
    panel_.RunTraining(run);
    EXPECT_EQ(panel_.TotalSteps, 50);
    EXPECT_EQ(panel_.Net->Link(2, 0, 1).Weight, w);
    EXPECT_EQ(panel_.Net->Linear(0, 1), lin);
    int hits = 0;
    for (int h : panel_.TrainHits)
        hits += h;
    EXPECT_EQ(hits, 50);
}

TEST_F(PanelTraining, StopEndsTheRunAtTheNextStep)
{
    struct Stopper : TNNPanelServices
    {
        TNNPanelModel* panel = nullptr;
        int pumps = 0;
        void Pump() override
        {
            if (++pumps == 10) panel->StopClick();
        }
    } stopper;
    stopper.panel = &panel_;
    panel_.Services = &stopper;
    panel_.RunTraining(UserRun(2, 1, 1000));
    EXPECT_EQ(panel_.TotalSteps, 9);
    EXPECT_FALSE(panel_.BreakFlag) << "cleared after the run";
    panel_.Services = nullptr;
}

// "Corelation reaches %" with "All" on a threshold every curve passes: the run ends at its second
// recalculation with the message; a host without border icons (no message routine) stops silently.
TEST_F(PanelTraining, TheCorrelationRuleEndsTheRun)
{
    TNNTrainingRun run = UserRun(1, 20, 300);
    run.StopMode = 1;
    run.StopThreshold = -2;
    run.StopCurves.assign(4, true);
    std::vector<std::string> shown;
    run.ShowMessage = [&](const std::string& M) { shown.push_back(M); };
    panel_.RunTraining(run);
    EXPECT_EQ(panel_.TotalSteps, 600);
    EXPECT_EQ(panel_.CorrHistorySteps, (std::vector<std::int32_t>{300, 600}));
    EXPECT_EQ(shown, (std::vector<std::string>{"Correlation is high for all outputs!"}));
    run.ShowMessage = nullptr;
    panel_.RunTraining(run);
    EXPECT_EQ(panel_.TotalSteps, 1200);
}

// Linearly distributed picks favour bars near the LBC; with no bars before it (a = L) the LBC itself
// is picked. Manual importance 0 keeps a bar out.
TEST_F(PanelTraining, WeightedPicks)
{
    TNNTrainingRun run;
    panel_.Regime.Kind = 2;
    panel_.Regime.LastBars = 0;
    for (int step = 0; step < 20; ++step)
        ASSERT_EQ(panel_.PickTrainingBar(100, step, 1000, run), 100);
    panel_.Regime.LastBars = 100;
    int late = 0;
    for (int step = 0; step < 400; ++step)
        if (panel_.PickTrainingBar(100, step, 1000, run) >= 50) ++late;
    EXPECT_GT(late, 250);
    panel_.Regime.Kind = 4;
    panel_.Regime.ResetImportance(panel_.TimeAxis);
    for (int i = 0; i <= 100; ++i)
        panel_.Regime.Importance[static_cast<std::size_t>(i)] = i == 40 ? 2 : 0;
    for (int step = 0; step < 50; ++step)
        ASSERT_EQ(panel_.PickTrainingBar(100, step, 1000, run), 40);
}

// A panel whose range lines no window shows (a back-test unit's) leaves out the refreshes of the
// randomisation and of the recalculations, and ends with the generator, the weights and the lines
// the full refreshes give; its net's file is the same byte for byte, and passes that only show the
// net (the lines) leave the file as training left it.
TEST_F(PanelTraining, UnseenRangeLinesEndAsTheRefreshedOnes)
{
    panel_.BackTestRunning = true;
    TNNTrainingRun run;
    run.UserStarted = false;
    run.BackTestSteps = 600;
    run.BackTestRecalculations = 3;
    run.RecalculationParts = 2;
    TNNPanelSettings settings;
    settings.Parts = 1;
    struct Outcome
    {
        std::uint32_t AfterRandomize = 0, AfterTraining = 0;
        std::vector<double> Lines;
        std::string File;
        int Recalculations = 0;
        bool operator==(const Outcome&) const = default;
    };
    auto runOnce = [&](bool Unseen) {
        panel_.RangeLinesUnseen = Unseen;
        for (auto& line : panel_.RangeNNLine)
            line.Clear();
        Outcome o;
        SetRandSeed(5);
        panel_.Randomize(true, false, settings, WeightVariancesOf(NeuralSettings()));
        panel_.Randomize(false, false, settings, WeightVariancesOf(NeuralSettings()));
        o.AfterRandomize = RandSeed();
        panel_.RunTraining(run);
        o.AfterTraining = RandSeed();
        o.Recalculations = panel_.Recalculations;
        o.File = panel_.Net->FileBytes(panel_.Regime);
        EXPECT_EQ(panel_.RangeNNLine[0].Count(), Unseen ? 0 : panel_.TimeAxis.Count());
        TNNPanelModel::Lines nn, lin;
        panel_.CalculateResultInto(0, panel_.TimeAxis.Count() - 1, nn, lin, settings);
        EXPECT_TRUE(panel_.Net->FileBytes(panel_.Regime) == o.File);
        for (int k = 0; k < 2; ++k) {
            o.Lines.insert(o.Lines.end(), nn[k].Items().begin(), nn[k].Items().end());
            o.Lines.insert(o.Lines.end(), lin[k].Items().begin(), lin[k].Items().end());
        }
        return o;
    };
    const Outcome refreshed = runOnce(false);
    const Outcome unseen = runOnce(true);
    EXPECT_EQ(refreshed.Recalculations, 3);
    EXPECT_TRUE(unseen == refreshed);
    // The lines themselves are still computed on request.
    EXPECT_TRUE(panel_.CalculateRangeResult(panel_.ViewFirst, panel_.ViewLast, panel_.RangeFirst,
                                            panel_.RangeLast, panel_.RangeNNLine, panel_.RangeLinLine,
                                            settings));
    EXPECT_EQ(panel_.RangeNNLine[0].Count(), panel_.TimeAxis.Count());
}

// The targets over the axis at once are those read bar by bar: an event target's marks, a series
// target's values, empty past a series.
TEST_F(PanelTraining, TargetValuesAreTheTargetsBarByBar)
{
    TOutputDefinition series;
    series.OutKind = 2; // "Price Indices" of the close's oscillator
    series.Indicator.Kind = 3;
    series.Indicator.RpoWin1 = 1;
    series.Indicator.RpoWin2 = series.Indicator.RpoWin3 = 20;
    series.Indicator.RpoMethod = 1;
    series.Indicator.RpoField = 3;
    const auto index = std::make_unique<TStockEventStruct>(series_.TimeSet, series, panel_.TimeAxis.Count());
    ASSERT_FALSE(index->HasEventList());
    ASSERT_NE(index->ValueAt(100), EmptyValue);
    ASSERT_TRUE(panel_.Outputs[0]->HasEventList());
    const int axis = panel_.TimeAxis.Count();
    for (const TStockEventStruct* target : {panel_.Outputs[0].get(), panel_.Outputs[1].get(), index.get()})
        for (int count : {0, 1, axis, axis + 5}) {
            std::vector<double> values(3, -1.0);
            TargetValues(*target, count, values);
            ASSERT_EQ(values.size(), static_cast<std::size_t>(count));
            for (int i = 0; i < count; ++i)
                ASSERT_EQ(values[static_cast<std::size_t>(i)], target->ValueAt(i)) << count << " " << i;
        }
}

// Two parts (the net's half of each step on another part, up to a ring of steps behind) train as
// one: the same net and linear model, generator, picks and counts, with the range lines seen (the
// ring caught up at each recalculation) or not, noise on the inputs, the linear model moving the
// orbs, a stop after more steps than the ring holds, and a learning rate changed while the run
// goes on (the "LR" button: the run keeps the rate it started with). A net whose suboptimisation
// moves orb inputs trains in one part.
TEST_F(PanelTraining, TwoPartsTrainAsOne)
{
    struct Case
    {
        const char* Name;
        std::uint8_t SubOptimization; // 0 by the net, 1 by the linear model, 2 none
        double Noise;
        bool Unseen;
        int StopAtPump;        // 0: none
        int NewRateAtPump = 0; // 0: none
    };
    const Case cases[] = {
        {"plain", 2, 0.0, true, 0},
        {"noise, range lines seen", 2, 0.05, false, 0},
        {"linear model's suboptimisation", 1, 0.0, true, 0},
        {"stopped", 2, 0.0, true, 700},
        {"net's suboptimisation", 0, 0.0, true, 0},
        {"learning rate changed during the run", 2, 0.0, true, 0, 400},
    };
    testsupport::SettingGuard<double> noise(NeuralSettings().Noise);
    testsupport::SettingGuard<double> rate(NeuralSettings().LearningRate);
    const double startRate = NeuralSettings().LearningRate;
    struct Stopper : TNNPanelServices
    {
        TNNPanelModel* Panel = nullptr;
        int At = 0, Pumps = 0, RateAt = 0;
        void Pump() override
        {
            if (++Pumps == At) Panel->StopClick();
            if (Pumps == RateAt) NeuralSettings().LearningRate *= 10;
        }
    } stopper;
    stopper.Panel = &panel_;
    panel_.Services = &stopper;
    panel_.BackTestRunning = true;
    TNNPanelSettings settings;
    settings.Parts = 1;
    struct Outcome
    {
        std::uint32_t Generator = 0;
        std::string Net;
        std::vector<std::int32_t> Hits;
        std::vector<double> Orbs;
        int LinearResets = 0;
        long long Steps = 0;
        bool operator==(const Outcome&) const = default;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        NeuralSettings().Noise = c.Noise;
        panel_.RangeLinesUnseen = c.Unseen;
        panel_.Net->Description.SubOptimization = c.SubOptimization;
        EXPECT_EQ(panel_.Net->TrainsInTwoHalves(), c.SubOptimization != 0);
        auto runOnce = [&](int Parts) {
            panel_.Inputs = std::make_unique<TInputs>();
            nntest::FillOrbInputs(*panel_.Inputs, 6, 220, 7);
            panel_.Net->AttachInputs(panel_.Inputs.get());
            SetRandSeed(5);
            panel_.Randomize(true, false, settings, WeightVariancesOf(NeuralSettings()));
            stopper.At = c.StopAtPump;
            stopper.RateAt = c.NewRateAtPump;
            stopper.Pumps = 0;
            NeuralSettings().LearningRate = startRate;
            panel_.BackTestStop = false;
            const long long before = panel_.TotalSteps;
            // The run is handed the settings as it starts: the noise of the case.
            TNNTrainingRun run;
            run.Rates = TrainingRatesOf(NeuralSettings());
            run.UserStarted = false;
            run.BackTestSteps = 2000;
            run.BackTestRecalculations = 3;
            run.RecalculationParts = 1;
            run.TrainingParts = Parts;
            panel_.RunTraining(run);
            Outcome o;
            o.Generator = RandSeed();
            o.Net = panel_.Net->FileBytes(panel_.Regime);
            o.Hits = panel_.TrainHits;
            for (int i = 0; i < panel_.Inputs->Count(); ++i)
                o.Orbs.push_back(panel_.Inputs->ItemAt(i).Definition.Orb);
            o.LinearResets = panel_.LinearResets;
            o.Steps = panel_.TotalSteps - before;
            return o;
        };
        const Outcome one = runOnce(1), two = runOnce(2);
        EXPECT_EQ(one.Steps, c.StopAtPump > 0 ? c.StopAtPump - 1 : 2000);
        EXPECT_TRUE(one == two);
        if (c.SubOptimization == 1) {
            EXPECT_NE(one.Orbs[0], 8.0) << "the orbs moved";
        }
    }
    panel_.Services = nullptr;
}

// A training interval search draws the weights again after each of its tests with the variances of
// the run it was handed: the options changed meanwhile apply from the next search.
TEST_F(PanelTraining, ATrainingIntervalSearchKeepsTheVariancesItStartedWith)
{
    testsupport::SettingGuard<double> variance(NeuralSettings().RandomWeightsVariance);
    TNNTrainingRun run;
    run.UserStarted = false;
    run.Variances = WeightVariancesOf(NeuralSettings());
    TTrainingIntervalSearch search;
    search.MinLength = 20;
    search.Tests = 3;
    search.Steps = 50;
    TNNPanelSettings settings;
    settings.Parts = 1;
    const auto searchOnce = [&](bool Change) {
        SetRandSeed(7);
        panel_.Randomize(true, false, settings, TNNWeightVariances{});
        int asked = 0;
        RunTrainingIntervalSearch(panel_, search, run, settings, {}, [&] {
            if (Change && ++asked == 1) NeuralSettings().RandomWeightsVariance = 0.5;
            return false;
        });
        return panel_.Net->FileBytes(panel_.Regime);
    };
    const std::string plain = searchOnce(false);
    EXPECT_EQ(searchOnce(true), plain);
    run.Variances.Weights = 0.5;
    EXPECT_NE(searchOnce(false), plain) << "the variances handed draw the weights";
}
