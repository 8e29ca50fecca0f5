#include "core/settings/run_options.hpp"
#include "models/neural/net/nn_settings.hpp"
#include "net_fixtures.hpp"
#include "support/setting_guard.hpp"

#include <gtest/gtest.h>

using nntest::FakeInputs;
using qv::TNeuroNet;

namespace {

// A 3-2-1 net: 3 links into each hidden neuron, 2 into the output, 11 weights with the self links,
// 9 parameters; the weights are the generator's draws in the order linear, self links, layer 2 by
// input then hidden neuron, layer 3 by hidden neuron.
TEST(NeuroNetStructure, CreateRandomDrawsInOrderAndCountsParameters)
{
    FakeInputs in(3, 1);
    TNeuroNet net(&in);
    qv::SetRandSeed(4711);
    net.CreateRandom(3, 2, 1);
    EXPECT_EQ(net.ParameterCount(), 9);
    EXPECT_EQ(net.LinkTotal(1), 3);
    EXPECT_EQ(net.LinkTotal(2), 6);
    EXPECT_EQ(net.LinkTotal(3), 2);

    std::uint32_t s = 4711;
    const double lv = qv::NeuralSettings().LinearRandomWeightsVariance,
                 nv = qv::NeuralSettings().RandomWeightsVariance;
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(net.Linear(i, 0), nntest::DrawBetween(s, lv, -lv) / 3);
    for (int i = 0; i < 3; ++i) {
        const qv::TNeuroLink& self = net.Link(1, i, 0);
        EXPECT_EQ(self.Weight, nntest::DrawBetween(s, nv, -nv));
        EXPECT_EQ(self.Active, 1);
        EXPECT_EQ(self.SourceLayer, 1);
        EXPECT_EQ(self.SourceIndex, i);
    }
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 2; ++j) {
            const qv::TNeuroLink& l = net.Link(2, j, i);
            EXPECT_EQ(l.Weight, nntest::DrawBetween(s, nv, -nv));
            EXPECT_EQ(l.SourceLayer, 1);
            EXPECT_EQ(l.SourceIndex, i);
        }
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(net.Link(3, 0, i).Weight, nntest::DrawBetween(s, nv, -nv));
    EXPECT_EQ(qv::RandSeed(), s);
}

TEST(NeuroNetStructure, ConnectRefusesAFullNeuronAndSwapsEnds)
{
    TNeuroNet net;
    const int sizes[] = {2, 1};
    const int caps[] = {1, 1};
    net.BuildLayers(sizes, caps);
    EXPECT_TRUE(net.Connect(2, 0, 1, 1, 0.5)); // swapped: layer 2 receives
    EXPECT_EQ(net.Link(2, 0, 0).SourceIndex, 1);
    EXPECT_FALSE(net.Connect(1, 0, 2, 0, 0.5));
    EXPECT_EQ(net.LinksInUse(2, 0), 1);
    EXPECT_TRUE(net.Connect(1, 1, 1, 1, 0.25)); // an input's own link
    EXPECT_EQ(net.LinksInUse(1, 1), 1);
    const int tooMany[] = {52001, 1};
    EXPECT_THROW(net.BuildLayers(tooMany, caps), std::invalid_argument);
}

TEST(NeuroNetStructure, RandomBetweenRedrawsAnExactZeroOnce)
{
    // From state s the first draw r gives lower + r (upper - lower); find a state whose first draw
    // makes 0 for (1, -1): r = 0.5, state 2^31 after the step.
    const std::uint32_t target = 0x80000000u;
    // state x with x * a + 1 = 2^31 (a odd has an inverse mod 2^32)
    std::uint32_t inv = 1;
    for (int k = 0; k < 5; ++k)
        inv *= 2 - 134775813u * inv;
    const std::uint32_t before = (target - 1u) * inv;
    qv::SetRandSeed(before);
    const double v = qv::RandomBetween(1, -1);
    std::uint32_t s = target;
    EXPECT_EQ(v, -1 + qv::RandomFrom(s) * 2);
    EXPECT_EQ(qv::RandSeed(), s);
}

TEST(NeuroNetRegime, IntervalBarsAndImportance)
{
    qv::TTrainingRegime r;
    r.Kind = 2;
    r.LastBars = 300;
    EXPECT_EQ(r.IntervalBars(), 1000000);
    r.Kind = 1;
    EXPECT_EQ(r.IntervalBars(), 300);
    EXPECT_EQ(r.MultiframeFactor(123.0), 6.0);
    r.ResetImportance(qv::TOrvuDoubleList());
    EXPECT_TRUE(r.Importance.empty());
    r.ResetImportance(3);
    EXPECT_EQ(r.Importance, (std::vector<std::int32_t>{1, 1, 1}));
}

TEST(NeuroNetSwitches, ModelKindsAndSuboptimisationDriver)
{
    struct Case
    {
        bool net, linear;
        int kind;
    };
    for (const Case c :
         {Case{true, true, 0}, Case{true, false, 1}, Case{false, true, 2}, Case{false, false, 0}}) {
        qv::TNNDescription d;
        d.TrainNeuralNet = c.net;
        d.TrainLinearModel = c.linear;
        EXPECT_EQ(qv::ModelKindFromSwitches(d), c.kind);
    }
    qv::TNNDescription d;
    for (int kind : {0, 1, 2}) {
        qv::SetModelKindSwitches(d, kind);
        EXPECT_EQ(qv::ModelKindFromSwitches(d), kind);
    }
    qv::SetModelKindSwitches(d, 7);
    EXPECT_EQ(qv::ModelKindFromSwitches(d), 2);
    d.SubOptimization = 0;
    d.TrainNeuralNet = false;
    EXPECT_TRUE(qv::UseLinearForSubOptimization(d));
    d.SubOptimization = 1;
    d.TrainLinearModel = false;
    EXPECT_FALSE(qv::UseLinearForSubOptimization(d));
}

TEST(NeuroNetDescription, StrategyTextAndShortSpan)
{
    std::array<std::uint8_t, 26> set{};
    EXPECT_EQ(qv::StrategyText(set), "");
    set[0] = 0b1011;
    EXPECT_EQ(qv::StrategyText(set), "Short;Medium;All");
    qv::TNNDescription d;
    d.TrainingOptimalDays = 100;
    EXPECT_TRUE(qv::TrainingSpanTooShort(d, 65.9));
    EXPECT_FALSE(qv::TrainingSpanTooShort(d, 66.0));
    d.TrainingMinDays = 10;
    EXPECT_FALSE(qv::TrainingSpanTooShort(d, 11));
    EXPECT_TRUE(qv::TrainingSpanTooShort(d, 9));
}

} // namespace

#include "models/neural/net/reconstruction.hpp"

namespace {

TEST(Reconstruction, FitsTheLineAndStretchesOntoTheRange)
{
    qv::TRPO_Reconstr r;
    r.Low = 100;
    r.High = 200;
    r.Add(0, 0.2, 0);
    r.Add(1, 0.6, 0);
    r.Add(0.5, 1e10, 0); // no actual value: left out of the fit
    r.Fit();
    EXPECT_DOUBLE_EQ(r.Slope, 0.4);
    EXPECT_DOUBLE_EQ(r.Intercept, 0.2);
    EXPECT_DOUBLE_EQ(r.Denormalize(0.5), 140);
    EXPECT_EQ(r.Denormalize(1e10), 1e10);

    // Pairs that determine no line keep the previous one.
    qv::TRPO_Reconstr flat;
    flat.Slope = 2;
    flat.Intercept = 3;
    flat.Add(1, 1e10, 0);
    flat.Add(2, 1e10, 0);
    flat.Fit();
    EXPECT_EQ(flat.Slope, 2);
    EXPECT_EQ(flat.Intercept, 3);
    flat.Add(1, 0.5, 0);
    flat.Add(1, 0.7, 0);
    flat.Fit();
    EXPECT_EQ(flat.Slope, 2);
}

} // namespace

#include "platform/canvas/canvas.hpp"
#include "support/application.hpp"

#include <QImage>

namespace {

// The icon: kind 0 all light orange under its arrow, kinds 1 to 3 blue left of x = 12, kind 4 the
// vertical arrow too; other kinds leave the picture as it was.
TEST(NeuroNetRegime, IconByKind)
{
    testsupport::Application();
    const QRgb orange = qRgb(255, 211, 159), blue = qRgb(101, 119, 255), white = qRgb(255, 255, 255);
    struct Case
    {
        std::uint8_t kind;
        QRgb left, right, middleTop;
    };
    for (const Case c :
         {Case{0, orange, orange, orange}, Case{1, blue, orange, orange}, Case{4, orange, orange, blue},
          Case{2, blue, 0, 0}, Case{3, blue, 0, 0}, Case{7, white, white, white}}) {
        QImage image(49, 24, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            platform::Canvas canvas(&image);
            qv::TTrainingRegime regime;
            regime.Kind = c.kind;
            regime.DrawIcon(canvas);
        }
        EXPECT_EQ(image.pixel(2, 2), c.left) << int(c.kind);
        if (c.right) {
            EXPECT_EQ(image.pixel(45, 22), c.right) << int(c.kind);
        }
        if (c.middleTop) {
            EXPECT_EQ(image.pixel(25, 3), c.middleTop) << int(c.kind);
        }
    }
}

} // namespace
