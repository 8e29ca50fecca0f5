#include "core/settings/run_options.hpp"
#include "models/neural/net/nn_settings.hpp"
#include "net_fixtures.hpp"
#include "support/setting_guard.hpp"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <gtest/gtest.h>

using nntest::FakeInputs;
using qv::TNeuroNet;

namespace {

constexpr double Empty = 1e10;

// 2 inputs, 2 hidden, 2 outputs, fully connected with fixed weights; hidden sigmoid, outputs of
// the given kind.
void Small(TNeuroNet& Net, std::uint8_t OutputKind)
{
    const int sizes[] = {2, 2, 2};
    const int caps[] = {1, 2, 2};
    Net.BuildLayers(sizes, caps);
    for (int i = 0; i < 2; ++i)
        Net.Connect(1, i, 1, i, 0.1);
    const double w2[2][2] = {{0.3, -0.2}, {0.5, 0.4}};
    for (int i = 0; i < 2; ++i)
        for (int h = 0; h < 2; ++h)
            Net.Connect(1, i, 2, h, w2[i][h]);
    const double w3[2][2] = {{0.7, -0.6}, {-0.1, 0.9}};
    for (int h = 0; h < 2; ++h)
        for (int o = 0; o < 2; ++o)
            Net.Connect(2, h, 3, o, w3[h][o]);
    Net.Description.Activation = {0, OutputKind, 0, 0};
}

struct Stepped
{
    double out[2];
    double hidden[2];
};

// One forward pass and one back-propagation step at bar 0.
Stepped Step(TNeuroNet& Net, const double* Targets, std::span<const std::uint8_t> Learning,
             std::span<const std::uint8_t> Frozen, double Momentum, double Rate)
{
    const double scales[] = {1.0, 1.0};
    Stepped s{};
    Net.Forward(0, 0, true, scales, s.out);
    s.hidden[0] = Net.NeuronOutput(2, 0);
    s.hidden[1] = Net.NeuronOutput(2, 1);
    qv::TTrainingRegime regime;
    Net.BackPropagate(regime, 0, Learning, Frozen, nullptr, std::span<const double>(Targets, 2), s.out,
                      Momentum, Rate, qv::NeuralSettings().SigmoidGain);
    return s;
}

// The output weights move by (1 + mu) eta delta o in one step (the first pass's step is the
// momentum's base), with delta = D x (t - y): 0.25 g for a linear output, y (1 - y) g for a
// sigmoid, the sigmoid's for a "Sigmoid-Linear" output below 0.
TEST(NeuroNetTraining, OutputWeightsMoveByOnePlusMomentumTimesTheStep)
{
    struct Case
    {
        std::uint8_t kind;
        double mu;
    };
    for (const Case c : {Case{1, 0.0}, Case{1, 0.8}, Case{0, 0.8}, Case{2, 0.8}}) {
        FakeInputs in(2, 1);
        in.values[0] = {0.9, 0.2};
        TNeuroNet net(&in);
        Small(net, c.kind);
        if (c.kind == 2) net.MutableLink(3, 1, 0).Weight = -3.0; // output 1 below 0
        const double targets[] = {1.0, 0.0};
        const double eta = 0.05;
        const double before = net.Link(3, 1, 0).Weight;
        const Stepped s = Step(net, targets, {}, {}, c.mu, eta);
        const double y = s.out[1], sum = net.NeuronSum(3, 1);
        double d = 0;
        if (c.kind == 1) d = 0.25 * 1.0;
        if (c.kind == 0 || (c.kind == 2 && sum < 0)) d = 1.0 * y * (1 - y);
        if (c.kind == 2) {
            ASSERT_LT(sum, 0);
        }
        const double delta = d * (targets[1] - y);
        const double first = eta * delta * s.hidden[0];
        EXPECT_EQ(net.Link(3, 1, 0).Weight, before + (eta * delta * s.hidden[0] + c.mu * first))
            << int(c.kind) << " " << c.mu;
        EXPECT_NEAR(net.Link(3, 1, 0).Weight - before, (1 + c.mu) * eta * delta * s.hidden[0], 1e-15);
        EXPECT_EQ(net.Link(3, 1, 0).LastStep, eta * delta * s.hidden[0] + c.mu * first);
    }
}

// An output outside the learning set keeps its delta at 0: its weights stay and the hidden layer
// learns as if its target were empty. A frozen input's weights into layer 2 stay.
TEST(NeuroNetTraining, LearningSetAndFrozenInputs)
{
    FakeInputs in(2, 1);
    in.values[0] = {0.9, 0.2};
    TNeuroNet a(&in), b(&in);
    Small(a, 1);
    Small(b, 1);
    const double targets[] = {1.0, 0.0};
    const double emptySecond[] = {1.0, Empty};
    const std::uint8_t firstOnly[] = {1, 0};
    const std::uint8_t frozen[] = {0, 1};
    const double outBefore = a.Link(3, 1, 0).Weight;
    Step(a, targets, firstOnly, frozen, 0.8, 0.05);
    Step(b, emptySecond, {}, frozen, 0.8, 0.05);
    EXPECT_EQ(a.Link(3, 1, 0).Weight, outBefore);
    for (int h = 0; h < 2; ++h)
        for (int k = 0; k < 2; ++k)
            EXPECT_EQ(a.Link(2, h, k).Weight, b.Link(2, h, k).Weight);
    EXPECT_EQ(a.Link(2, 0, 1).Weight, 0.5); // from the frozen input 1
    EXPECT_EQ(a.Link(2, 1, 1).Weight, 0.4);
    EXPECT_NE(a.Link(2, 0, 0).Weight, 0.3);
}

// A picture-aspect input (orb 8) with a detail at bar 0 for the suboptimisation steps.
qv::TSimpleInputSSearch OrbItem(double Orb)
{
    qv::TEvListItem item;
    item.Event._T = 16;
    item.Event.PictureAspect.PT10 = 8;
    item.Orb = Orb;
    item.Shift = 0;
    qv::TSimpleInputSSearch in(item, true);
    in.Allocate(1);
    in.StoreEvaluation(0, 1, 1.0, 2.0, 0, 0);
    return in;
}

// The rate adapts at every 300th orb step: above OrbOptAvSum divided by 3, below a hundredth of
// it multiplied by 3, from the global step OrbOptHalvingStep also halved.
TEST(NeuroNetTraining, SuboptimisationRateAdaptsEvery300Steps)
{
    struct Case
    {
        double meanStep;
        int globalStep;
        double rate;
    };
    const Case cases[] = {{0.02, 0, 0.001 / 3},
                          {0.00005, 0, 0.001 * 3},
                          {0.001, 0, 0.001},
                          {0.02, 100000, 0.001 / 3 / 2},
                          {0.001, 99999, 0.001}};
    for (const Case& c : cases) {
        TNeuroNet net;
        net.ResetSubOptimization();
        net.SubOptMomentum = 1.0; // each step is the last one (b is negligible)
        net.GlobalStepCounter = c.globalStep;
        qv::TSimpleInputSSearch item = OrbItem(4.0);
        std::string status;
        for (int k = 0; k < 300; ++k) {
            item.LastOrbStep = k % 2 ? c.meanStep : -c.meanStep;
            item.Definition.Orb = 4.0;
            EXPECT_EQ(net.StepCounter, k);
            net.SubOptimizeInput(item, 0, 1.0, 1e-300, &status);
        }
        EXPECT_EQ(net.StepCounter, 0);
        EXPECT_DOUBLE_EQ(net.SubOptRate, c.rate) << c.meanStep << " " << c.globalStep;
        char mean[32];
        std::snprintf(mean, sizeof mean, "%8.7f", c.meanStep);
        EXPECT_EQ(status.substr(0, 8 + std::strlen(mean) + 5), std::string("Av Step=") + mean + "\xB0 lr=")
            << status;
    }
}

// A run's orb steps follow the suboptimisation settings it started with: the options changed while it
// runs change nothing of it, and the next run takes them.
TEST(NeuroNetTraining, OrbStepsKeepTheSuboptimisationSettingsTheRunStartedWith)
{
    testsupport::SettingGuard<double> avsum(qv::NeuralSettings().OrbOptAvSum);
    TNeuroNet net;
    const auto steps = [&net] {
        net.SubOptMomentum = 1.0;
        qv::TSimpleInputSSearch item = OrbItem(4.0);
        for (int k = 0; k < 300; ++k) {
            item.LastOrbStep = k % 2 ? 0.02 : -0.02;
            item.Definition.Orb = 4.0;
            net.SubOptimizeInput(item, 0, 1.0, 1e-300, nullptr);
        }
        return net.SubOptRate;
    };
    net.StartSubOptimization(qv::TrainingRatesOf(qv::NeuralSettings())); // OrbOpt_AvSum 0.01
    qv::NeuralSettings().OrbOptAvSum = 100.0;                            // changed during the run
    EXPECT_DOUBLE_EQ(steps(), 0.001 / 3);
    net.StartSubOptimization(qv::TrainingRatesOf(qv::NeuralSettings()));
    EXPECT_DOUBLE_EQ(steps(), 0.001 * 3);
}

TEST(NeuroNetTraining, OrbStepsAreCutAndTheOrbKeptInItsRange)
{
    TNeuroNet net;
    net.ResetSubOptimization();
    qv::TSimpleInputSSearch item = OrbItem(0.6);
    item.LastOrbStep = -5.0; // momentum 0.8 x -5: a step of -4, cut to -0.3
    net.SubOptimizeInput(item, 0, 1.0, 1e-300, nullptr);
    EXPECT_EQ(item.LastOrbStep, -0.3);
    EXPECT_EQ(item.Definition.Orb, 0.5);
    item.LastOrbStep = 5.0;
    item.Definition.Orb = 7.9;
    net.SubOptimizeInput(item, 0, 1.0, 1e-300, nullptr);
    EXPECT_EQ(item.LastOrbStep, 0.3);
    EXPECT_EQ(item.Definition.Orb, 8.0); // the event's orb
    // No step without a divisor, an error signal or a detail.
    const double orb = item.Definition.Orb;
    EXPECT_FALSE(net.SubOptimizeInput(item, 0, 0.0, 1.0, nullptr));
    EXPECT_FALSE(net.SubOptimizeInput(item, 0, 1.0, 0.0, nullptr));
    EXPECT_FALSE(net.SubOptimizeInput(item, 1, 1.0, 1.0, nullptr));
    EXPECT_EQ(item.Definition.Orb, orb);
}

TEST(NeuroNetTraining, NoSuboptimisationModeKeepsOrbs)
{
    qv::TInputs in;
    nntest::FillOrbInputs(in, 6, 30, 5);
    TNeuroNet net(&in);
    net.CreateRandom(6, 3, 1);
    net.Description.SubOptimization = 2;
    net.ResetSubOptimization();
    std::vector<double> scales(6, 1.0);
    double target[] = {1.0};
    for (int step = 0; step < 200; ++step) {
        qv::TTrainingStepArgs args;
        args.Bar = step % 30;
        args.Scales = scales;
        target[0] = step % 3 == 0 ? 1.0 : 0.0;
        args.Targets = target;
        net.RunTrainingStep(args);
    }
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(in.ItemAt(i).Definition.Orb, i % 3 == 2 ? 1e10 : 8.0);
    EXPECT_EQ(net.GlobalStepCounter, 200);
}

// The linear model is damped when its first output is above 3.0 only.
TEST(NeuroNetTraining, LinearModelDampedAboveThree)
{
    for (const double w : {3.0, 3.0000001}) {
        FakeInputs in(1, 1);
        in.values[0][0] = 1.0;
        TNeuroNet net(&in);
        net.CreateRandom(1, 1, 1);
        net.Description.TrainNeuralNet = false;
        net.SetLinear(0, 0, w);
        const double scales[] = {1.0};
        const double target[] = {Empty};
        qv::TTrainingStepArgs args;
        args.Scales = scales;
        args.Targets = target;
        const bool damped = net.RunTrainingStep(args);
        EXPECT_EQ(damped, w > 3.0);
        EXPECT_EQ(net.Linear(0, 0), w > 3.0 ? w / 3 : w);
        EXPECT_EQ(net.StepLinearOutputs()[0], w > 3.0 ? w / 3 : w);
    }
}

// A 2-4-1 sigmoid net learns XOR (inputs 0.1 and 0.9 for off and on: the net has no bias) to a
// mean error below 0.1 within 20,000 steps.
TEST(NeuroNetTraining, LearnsXor)
{
    testsupport::SettingGuard<double> rate(qv::NeuralSettings().LearningRate);
    qv::NeuralSettings().LearningRate = 0.5;
    FakeInputs in(2, 4);
    const double off = 0.1, on = 0.9;
    in.values = {{off, off}, {off, on}, {on, off}, {on, on}};
    const double xorTargets[] = {0.0, 1.0, 1.0, 0.0};
    TNeuroNet net(&in);
    net.Description.Activation = {0, 0, 0, 0};
    net.Description.TrainLinearModel = false;
    qv::SetRandSeed(2);
    testsupport::SettingGuard<double> variance(qv::NeuralSettings().RandomWeightsVariance);
    qv::NeuralSettings().RandomWeightsVariance = 1.0;
    net.CreateRandom(2, 4, 1);
    const double scales[] = {1.0, 1.0};
    double meanError = 1;
    for (int step = 0; step < 20000 && meanError >= 0.1; ++step) {
        qv::TTrainingStepArgs args;
        args.Bar = step % 4;
        args.Scales = scales;
        args.Targets = std::span<const double>(&xorTargets[args.Bar], 1);
        net.RunTrainingStep(args);
        if (step % 4 == 3) {
            meanError = 0;
            double out[2];
            for (int bar = 0; bar < 4; ++bar) {
                net.Forward(bar, 0, true, scales, out);
                meanError += std::fabs(out[0] - xorTargets[bar]) / 4;
            }
        }
    }
    EXPECT_LT(meanError, 0.1);
}

} // namespace

namespace {

// The gain enters the output derivative of a 3-layer net only; a 4-layer net learns through both
// hidden layers.
TEST(NeuroNetTraining, GainInTheOutputLayerOfThreeLayerNetsOnly)
{
    testsupport::SettingGuard<double> gain(qv::NeuralSettings().SigmoidGain);
    qv::NeuralSettings().SigmoidGain = 2.0;
    for (int layers : {3, 4}) {
        FakeInputs in(1, 1);
        in.values[0][0] = 0.8;
        TNeuroNet net(&in);
        if (layers == 3) {
            const int sizes[] = {1, 1, 1};
            const int caps[] = {1, 1, 1};
            net.BuildLayers(sizes, caps);
            net.Connect(1, 0, 2, 0, 0.5);
            net.Connect(2, 0, 3, 0, 0.5);
            net.Description.Activation = {1, 1, 0, 0};
        } else {
            const int sizes[] = {1, 1, 1, 1};
            const int caps[] = {1, 1, 1, 1};
            net.BuildLayers(sizes, caps);
            net.Connect(1, 0, 2, 0, 0.5);
            net.Connect(2, 0, 3, 0, 0.5);
            net.Connect(3, 0, 4, 0, 0.5);
            net.Description.Activation = {1, 1, 1, 0};
        }
        const double scales[] = {1.0};
        double out[1];
        net.Forward(0, 0, true, scales, out);
        const double hidden = net.NeuronOutput(layers - 1, 0);
        const double before2 = net.Link(2, 0, 0).Weight;
        const double target[] = {1.0};
        qv::TTrainingRegime regime;
        net.BackPropagate(regime, 0, {}, {}, nullptr, target, out, 0.0, 0.1, 2.0);
        const double d = layers == 3 ? 0.25 * 2.0 : 0.25;
        EXPECT_EQ(net.Link(layers, 0, 0).Weight, 0.5 + 0.1 * (d * (1.0 - out[0])) * hidden) << layers;
        EXPECT_NE(net.Link(2, 0, 0).Weight, before2) << layers; // the error reaches layer 2
    }
}

} // namespace
