#include "models/neural/net/nn_settings.hpp"
#include "net_fixtures.hpp"
#include "support/setting_guard.hpp"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <span>
#include <vector>

using nntest::FakeInputs;
using qv::TNeuroNet;

namespace {

constexpr double Empty = 1e10;

// A chain 1 -> 1 -> 1 with identity activations and the given weights: output = x * a * b.
void Chain(TNeuroNet& net, double a, double b)
{
    const int sizes[] = {1, 1, 1};
    const int caps[] = {1, 1, 1};
    net.BuildLayers(sizes, caps);
    net.Connect(1, 0, 1, 0, 0.3);
    net.Connect(1, 0, 2, 0, a);
    net.Connect(2, 0, 3, 0, b);
    net.Description.Activation = {3, 3, 0, 0};
}

TEST(NeuroNetForward, OutputsBeyondOneHundredAreEmpty)
{
    struct Case
    {
        double b, out;
    };
    for (const Case c :
         {Case{100.0, 100.0}, Case{100.000001, Empty}, Case{-100.0, -100.0}, Case{-100.5, Empty}}) {
        FakeInputs in(1, 1);
        in.values[0][0] = 1.0;
        TNeuroNet net(&in);
        Chain(net, 1.0, c.b);
        const double scale[] = {1.0};
        double buffer[1];
        net.Forward(0, 0, true, scale, buffer);
        EXPECT_EQ(buffer[0], c.out) << c.b;
    }
}

TEST(NeuroNetForward, ActivationKinds)
{
    struct Case
    {
        std::uint8_t kind;
        double sum, out;
    };
    const Case cases[] = {
        {0, 0.0, 0.5},   {1, 2.0, 1.0}, {2, 0.0, 0.5}, {2, 2.0, 1.0}, {2, -1.0, 1 / (std::exp(1.0) + 1)},
        {3, -7.0, -7.0}, {9, 2.5, 2.5}};
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(qv::Activation(c.kind, c.sum, 1.0), c.out) << int(c.kind) << " " << c.sum;
}

// Inputs: empty stays empty whatever its scale; noise 0 leaves values but draws once per input; the
// events-only pass gives 1.0 to the plain numeric input; one-hot -1000 sets every input to 1.
TEST(NeuroNetForward, InputRules)
{
    FakeInputs in(3, 1);
    in.values[0] = {Empty, 0.8, 0.2};
    in.plain[2] = true;
    TNeuroNet net(&in);
    qv::SetRandSeed(5);
    net.CreateRandom(3, 2, 1);
    const double scales[] = {2.0, 1.0, 0.5};
    double buffer[3];

    qv::SetRandSeed(77);
    net.Forward(0, 0, true, scales, buffer);
    EXPECT_EQ(qv::RandSeed(), qv::RandStateAfter(77, 3));
    EXPECT_EQ(net.NeuronOutput(1, 0), qv::NNDefaultInput);
    EXPECT_EQ(net.NeuronOutput(1, 1), (0.8 - 0.5) * 1.0 + 0.5);
    EXPECT_EQ(net.NeuronOutput(1, 2), (0.2 - 0.5) * 0.5 + 0.5);

    net.Forward(0, 0, true, scales, buffer, -1, true);
    EXPECT_EQ(net.NeuronOutput(1, 0), 0.0);
    EXPECT_EQ(net.NeuronOutput(1, 1), 0.0);
    EXPECT_EQ(net.NeuronOutput(1, 2), 1.0);

    net.Forward(0, 0, true, scales, buffer, -1000);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(net.NeuronOutput(1, i), 1.0);
    net.Forward(0, 0, true, scales, buffer, 1);
    EXPECT_EQ(net.NeuronOutput(1, 0), 0.0);
    EXPECT_EQ(net.NeuronOutput(1, 1), 1.0);

    // Unseen inputs take the default unless kept.
    net.Forward(0, 0, false, scales, buffer);
    EXPECT_EQ(net.NeuronOutput(1, 1), 0.0);
    net.MarkSeenInputs(0, 0);
    EXPECT_FALSE(net.Seen(0));
    EXPECT_TRUE(net.Seen(1));
    net.Forward(0, 0, false, scales, buffer);
    EXPECT_EQ(net.NeuronOutput(1, 1), 0.8);

    // The linear model skips the empty input.
    double lin[1];
    net.LinearForward(0, 0, scales, lin);
    EXPECT_EQ(lin[0], 0.8 * net.Linear(1, 0) + ((0.2 - 0.5) * 0.5 + 0.5) * net.Linear(2, 0));
}

TEST(NeuroNetForward, NoiseMovesNonZeroInputsAndLiftsZeros)
{
    testsupport::SettingGuard<double> guard(qv::NeuralSettings().Noise);
    qv::NeuralSettings().Noise = 0.1;
    FakeInputs in(2, 1);
    in.values[0] = {0.0, 0.6};
    TNeuroNet net(&in);
    net.CreateRandom(2, 1, 1);
    const double scales[] = {1.0, 1.0};
    double buffer[2];
    qv::SetRandSeed(9);
    net.Forward(0, 0, true, scales, buffer);
    std::uint32_t s = 9;
    const double r0 = qv::RandomFrom(s), r1 = qv::RandomFrom(s);
    EXPECT_EQ(net.NeuronOutput(1, 0), r0 * 0.1);
    EXPECT_EQ(net.NeuronOutput(1, 1), 0.6 + 2 * 0.1 * (0.5 - r1));
}

TEST(NeuroNetForward, ProbeAndSigmoidLinearAtZero)
{
    TNeuroNet net;
    Chain(net, 2.0, 0.5);
    net.Description.Activation = {2, 3, 0, 0};
    double buffer[1];
    net.ProbeInput(-1, buffer, qv::NeuralSettings().SigmoidGain);
    EXPECT_EQ(net.NeuronOutput(2, 0), 0.5); // sum 0 by the linear branch
    net.ProbeInput(0, buffer, qv::NeuralSettings().SigmoidGain);
    EXPECT_EQ(buffer[0], (0.25 * 2.0 + 0.5) * 0.5);
}

// ----- the input-major passes against the link walk -----

// Every kind of layer, some inactive links, free slots and sources out of slot order.
std::unique_ptr<TNeuroNet> RandomNet(FakeInputs& In, int Layers, std::uint32_t Seed, bool Irregular)
{
    auto net = std::make_unique<TNeuroNet>(&In);
    qv::SetRandSeed(Seed);
    if (Layers == 3)
        net->CreateRandom(In.Count(), 7, 3);
    else
        net->CreateRandom4(In.Count(), 6, 5, 2);
    net->Description.Activation = {static_cast<std::uint8_t>(Seed % 3),
                                   static_cast<std::uint8_t>((Seed + 1) % 4),
                                   static_cast<std::uint8_t>((Seed + 2) % 3), 0};
    if (Irregular) {
        net->MutableLink(2, 1, 3).Active = 0;
        std::swap(net->MutableLink(2, 3, 0).SourceIndex, net->MutableLink(2, 3, 2).SourceIndex);
        net->MutableLink(3, 0, 1).Active = 0;
        if (Layers == 4)
            std::swap(net->MutableLink(4, 1, 0).SourceIndex, net->MutableLink(4, 1, 4).SourceIndex);
    }
    return net;
}

// The same net with a free slot in every neuron of layer 2 (a wider capacity, as a loaded file may
// have), from the file's bytes.
std::unique_ptr<TNeuroNet> Copy(TNeuroNet& Net, qv::TInputsAbstract& In)
{
    qv::TTrainingRegime regime;
    std::string error;
    auto copy = TNeuroNet::LoadFromBytes(Net.FileBytes(regime), regime, error);
    EXPECT_TRUE(copy) << error;
    copy->AttachInputs(&In);
    return copy;
}

void Train(TNeuroNet& Net, FakeInputs& In, int Steps, std::uint32_t Seed)
{
    const int nIn = In.Count();
    std::vector<double> scales(static_cast<std::size_t>(nIn), 1.0);
    std::vector<std::uint8_t> frozen(static_cast<std::size_t>(nIn), 0);
    frozen[2] = 1;
    std::vector<double> targets(static_cast<std::size_t>(Net.OutputCount()));
    const std::uint8_t learning[] = {1, 0, 1};
    qv::SetRandSeed(Seed);
    for (int step = 0; step < Steps; ++step) {
        qv::TTrainingStepArgs args;
        args.Bar = qv::Random(static_cast<std::int32_t>(In.values.size()));
        args.Scales = scales;
        args.Frozen = frozen;
        for (std::size_t j = 0; j < targets.size(); ++j)
            targets[j] = (args.Bar + j) % 3 == 0 ? 1.0 : (step % 17 == 0 ? Empty : 0.0);
        args.Targets = targets;
        args.Learning = std::span<const std::uint8_t>(learning, targets.size());
        Net.RunTrainingStep(args);
    }
}

TEST(NeuroNetFastPasses, EqualTheLinkWalkBitForBit)
{
    testsupport::SettingGuard<double> guard(qv::NeuralSettings().Noise);
    qv::NeuralSettings().Noise = 0.01;
    for (int layers : {3, 4})
        for (std::uint32_t seed : {1u, 2u, 3u, 4u})
            for (bool irregular : {false, true}) {
                FakeInputs in(23, 40);
                nntest::FillMixed(in, seed * 31);
                auto fast = RandomNet(in, layers, seed, irregular);
                auto walk = Copy(*fast, in);
                walk->LiteralWalk = true;
                Train(*fast, in, 300, seed + 100);
                Train(*walk, in, 300, seed + 100);
                qv::TTrainingRegime regime;
                EXPECT_TRUE(fast->FileBytes(regime) == walk->FileBytes(regime))
                    << layers << " layers, seed " << seed << (irregular ? ", irregular" : "");
                // Forward passes over every bar agree too.
                std::vector<double> scales(23, 1.0), a, b;
                qv::SetRandSeed(5);
                fast->ForwardBars(0, 39, 39, false, scales, false, 1, a);
                qv::SetRandSeed(5);
                walk->ForwardBars(0, 39, 39, false, scales, false, 1, b);
                EXPECT_EQ(a, b);
            }
}

// Targets and an input so large that the steps of the weights from it overflow (and no others):
// the sums at a bar where that input is 0 turn NaN as in the walk.
TEST(NeuroNetFastPasses, WeightsOverflowingInTrainingFollowTheWalk)
{
    FakeInputs in(23, 40);
    nntest::FillMixed(in, 6);
    for (std::size_t bar = 0; bar < in.values.size(); ++bar)
        in.values[bar][4] = bar == 1 ? 0.0 : 1e12;
    auto fast = RandomNet(in, 3, 2, false);
    fast->Description.Activation = {1, 1, 0, 0};
    for (int h = 0; h < 7; ++h)
        fast->MutableLink(2, h, 4).Weight = 1e-12;
    auto walk = Copy(*fast, in);
    walk->LiteralWalk = true;
    const auto spoilt = [](const TNeuroNet& Net) {
        for (int h = 0; h < 7; ++h)
            if (!std::isfinite(Net.Link(2, h, 4).Weight)) return true;
        return false;
    };
    std::vector<double> scales(23, 1.0), targets(3);
    int step = 0;
    for (; step < 200 && !spoilt(*walk); ++step)
        for (TNeuroNet* net : {fast.get(), walk.get()}) {
            qv::SetRandSeed(9 + step);
            qv::TTrainingStepArgs args;
            args.Bar = qv::Random(40);
            args.Scales = scales;
            targets = {step % 2 ? 1e307 : -1e307, 0.5, 1.0};
            args.Targets = targets;
            net->RunTrainingStep(args);
        }
    ASSERT_LT(step, 200);
    EXPECT_TRUE(spoilt(*fast));
    double a[23], b[23];
    fast->Forward(1, 0, true, scales, a);
    walk->Forward(1, 0, true, scales, b);
    int nan = 0;
    for (int h = 0; h < 7; ++h) {
        EXPECT_EQ(std::isnan(fast->NeuronSum(2, h)), std::isnan(walk->NeuronSum(2, h))) << h;
        nan += std::isnan(walk->NeuronSum(2, h));
    }
    EXPECT_GT(nan, 0);
    qv::TTrainingRegime regime;
    EXPECT_TRUE(fast->FileBytes(regime) == walk->FileBytes(regime));
}

TEST(NeuroNetFastPasses, LoadedNetWithScatteredSourcesAndFreeSlots)
{
    FakeInputs in(6, 20);
    nntest::FillMixed(in, 3);
    // Layer 2 neurons with 6 slots: neuron 0 in slot order, neuron 1 with a link from input 5 twice
    // and none from input 0, neuron 2 with a free slot; output 0 from every hidden neuron, output 1
    // from two of them and a free slot.
    TNeuroNet net(&in);
    const int sizes[] = {6, 3, 2};
    const int caps[] = {1, 6, 3};
    net.BuildLayers(sizes, caps);
    qv::SetRandSeed(1);
    for (int i = 0; i < 6; ++i)
        net.Connect(1, i, 1, i, qv::RandomBetween(0.5, -0.5));
    for (int i = 0; i < 6; ++i)
        net.Connect(1, i, 2, 0, qv::RandomBetween(0.5, -0.5));
    for (int i : {5, 1, 2, 5, 4, 3})
        net.Connect(1, i, 2, 1, qv::RandomBetween(0.5, -0.5));
    for (int i : {4, 1, 0, 3, 2})
        net.Connect(1, i, 2, 2, qv::RandomBetween(0.5, -0.5));
    for (int h = 0; h < 3; ++h)
        net.Connect(2, h, 3, 0, qv::RandomBetween(0.5, -0.5));
    for (int h : {2, 0})
        net.Connect(2, h, 3, 1, qv::RandomBetween(0.5, -0.5));
    net.CountLinks();
    auto fast = Copy(net, in);
    auto walk = Copy(net, in);
    walk->LiteralWalk = true;
    Train(*fast, in, 200, 8);
    Train(*walk, in, 200, 8);
    qv::TTrainingRegime regime;
    const std::string a = fast->FileBytes(regime), b = walk->FileBytes(regime);
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a == Copy(net, in)->FileBytes(regime)); // it learnt
}

// Parts start from the generator state the plain loop has at their first bar: the same values and
// the same final generator state with 1, 2 and 7 parts, equal to Forward bar by bar; the neurons are
// left as they were.
TEST(NeuroNetForwardBars, PartsGiveTheValuesAndStateOfThePlainLoop)
{
    testsupport::SettingGuard<double> guard(qv::NeuralSettings().Noise);
    qv::NeuralSettings().Noise = 0.05;
    FakeInputs in(11, 60);
    nntest::FillMixed(in, 12);
    TNeuroNet net(&in);
    qv::SetRandSeed(3);
    net.CreateRandom(11, 5, 2);
    std::vector<double> scales(11, 1.0);
    qv::SetRandSeed(1234);
    std::vector<double> loop;
    double buffer[11];
    for (int bar = 3; bar <= 57; ++bar) {
        net.Forward(bar, 50, true, scales, buffer);
        loop.insert(loop.end(), buffer, buffer + 2);
    }
    const std::uint32_t endState = qv::RandSeed();
    // The neurons keep the state they had before the bars (here a pass at another bar).
    net.Forward(0, 50, true, scales, buffer);
    const double lastHidden = net.NeuronOutput(2, 4);
    for (int parts : {1, 2, 7}) {
        qv::SetRandSeed(1234);
        std::vector<double> out;
        net.ForwardBars(3, 57, 50, true, scales, false, parts, out);
        EXPECT_EQ(out, loop) << parts;
        EXPECT_EQ(qv::RandSeed(), endState) << parts;
        EXPECT_EQ(net.NeuronOutput(2, 4), lastHidden) << parts;
    }
}

// A pass takes the gain and the noise at its start: the options dialog changing them while the
// bars are passed changes nothing of that pass, and the next pass takes the new ones.
TEST(NeuroNetForwardBars, APassKeepsTheGainAndNoiseItStartedWith)
{
    testsupport::SettingGuard<double> noise(qv::NeuralSettings().Noise);
    testsupport::SettingGuard<double> gain(qv::NeuralSettings().SigmoidGain);
    FakeInputs in(11, 60);
    nntest::FillMixed(in, 12);
    TNeuroNet net(&in);
    qv::SetRandSeed(3);
    net.CreateRandom(11, 5, 2);
    const auto pass = [&](bool Change) {
        qv::SetRandSeed(1234);
        std::vector<double> out;
        net.ForwardBars(
            3, 57, 50, true,
            [&](int, std::span<double> Scales) {
                std::fill(Scales.begin(), Scales.end(), 1.0);
                if (Change) { // on the calling thread: one part
                    qv::NeuralSettings().Noise = 0.3;
                    qv::NeuralSettings().SigmoidGain = 2.5;
                }
            },
            false, 1, out, nullptr);
        return out;
    };
    qv::NeuralSettings().Noise = 0.05;
    qv::NeuralSettings().SigmoidGain = 1.0;
    const std::vector<double> plain = pass(false);
    EXPECT_EQ(pass(true), plain);
    EXPECT_NE(pass(false), plain); // the next pass takes the changed settings
}

} // namespace

namespace {

// Suboptimisation by the net and by the linear model: the cached reads of a step are read again
// where an orb or shift moved, so orbs, shifts and weights follow the walk bit for bit.
TEST(NeuroNetFastPasses, SuboptimisedInputsFollowTheWalk)
{
    for (std::uint8_t mode : {0, 1}) {
        qv::TInputs fastIn, walkIn;
        nntest::FillOrbInputs(fastIn, 9, 50, 21);
        nntest::FillOrbInputs(walkIn, 9, 50, 21);
        TNeuroNet fast(&fastIn), walk(&walkIn);
        qv::SetRandSeed(2);
        fast.CreateRandom(9, 4, 2);
        qv::SetRandSeed(2);
        walk.CreateRandom(9, 4, 2);
        walk.LiteralWalk = true;
        for (TNeuroNet* net : {&fast, &walk}) {
            net->Description.SubOptimization = mode;
            net->ResetSubOptimization();
            std::vector<double> scales(9, 1.0), targets(2);
            qv::SetRandSeed(40);
            for (int step = 0; step < 700; ++step) {
                qv::TTrainingStepArgs args;
                args.Bar = qv::Random(50);
                args.Scales = scales;
                targets = {args.Bar % 4 == 0 ? 1.0 : 0.0, args.Bar % 7 == 0 ? 1.0 : 0.0};
                args.Targets = targets;
                net->RunTrainingStep(args);
            }
        }
        qv::TTrainingRegime regime;
        EXPECT_TRUE(fast.FileBytes(regime) == walk.FileBytes(regime)) << int(mode);
        bool moved = false;
        for (int i = 0; i < 9; ++i) {
            EXPECT_EQ(fastIn.ItemAt(i).Definition.Orb, walkIn.ItemAt(i).Definition.Orb) << i;
            EXPECT_EQ(fastIn.ItemAt(i).Definition.Shift, walkIn.ItemAt(i).Definition.Shift) << i;
            moved = moved || (i % 3 != 2 && fastIn.ItemAt(i).Definition.Orb != 8);
        }
        EXPECT_TRUE(moved) << int(mode);
        EXPECT_EQ(fast.SubOptRate, walk.SubOptRate);
    }
}

} // namespace

#include "models/neural/inputs/bar_major_inputs.hpp"
#include "support/allocation_counter.hpp"

namespace {

// Once the first pass has sized the work arrays, passes and training steps allocate nothing.
TEST(NeuroNetPasses, AllocateNothingPerPass)
{
    qv::TInputs in;
    nntest::FillOrbInputs(in, 12, 20, 3);
    TNeuroNet net(&in);
    net.CreateRandom(12, 5, 2);
    std::vector<double> scales(12, 1.0), buffer(12), lin(2);
    const double targets[] = {1.0, 0.0};
    qv::TTrainingStepArgs args;
    args.Scales = scales;
    args.Targets = targets;
    for (int warm = 0; warm < 2; ++warm) {
        args.Bar = warm;
        net.RunTrainingStep(args);
        net.Forward(warm, 0, true, scales, buffer);
        net.LinearForward(warm, 0, scales, lin);
    }
    testsupport::AllocationCounter counter;
    for (int bar = 2; bar < 20; ++bar) {
        args.Bar = bar;
        net.RunTrainingStep(args);
        net.Forward(bar, 0, true, scales, buffer);
        net.LinearForward(bar, 0, scales, lin);
        net.ProbeInput(bar % 12, buffer, qv::NeuralSettings().SigmoidGain);
    }
    EXPECT_EQ(counter.Count(), 0);
    // Nor over the training run's bar-by-bar copy.
    qv::TBarMajorInputs copy(in, 0, 20, 0, 2);
    net.AttachInputs(&copy);
    net.RunTrainingStep(args);
    testsupport::AllocationCounter copied;
    for (int bar = 2; bar < 20; ++bar) {
        args.Bar = bar;
        net.RunTrainingStep(args);
    }
    EXPECT_EQ(copied.Count(), 0);
}

} // namespace

namespace {

// A weight that is not finite spoils its neuron's sum in the walk even where its input is 0: the
// input-major pass does not skip such an input either.
TEST(NeuroNetFastPasses, InfiniteWeightsSpoilSumsAsInTheWalk)
{
    FakeInputs in(3, 1);
    in.values[0] = {1.0, 0.0, 0.5};
    TNeuroNet fast(&in);
    fast.CreateRandom(3, 2, 1);
    fast.MutableLink(2, 0, 1).Weight = std::numeric_limits<double>::infinity();
    auto walk = Copy(fast, in);
    walk->LiteralWalk = true;
    const double scales[] = {1.0, 1.0, 1.0};
    double a[3], b[3];
    fast.Forward(0, 0, true, scales, a);
    walk->Forward(0, 0, true, scales, b);
    EXPECT_TRUE(std::isnan(walk->NeuronSum(2, 0)));
    EXPECT_TRUE(std::isnan(fast.NeuronSum(2, 0)));
    EXPECT_EQ(fast.NeuronSum(2, 1), walk->NeuronSum(2, 1));
}

} // namespace
