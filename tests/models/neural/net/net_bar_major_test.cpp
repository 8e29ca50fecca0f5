// Training over a bar-by-bar copy of the inputs gives the net, the linear model and the orbs that
// training over the inputs themselves gives, bit for bit.
#include "models/neural/inputs/bar_major_inputs.hpp"
#include "models/neural/net/nn_settings.hpp"
#include "net_fixtures.hpp"
#include "support/setting_guard.hpp"

#include <gtest/gtest.h>

namespace {

constexpr int Bars = 50;
constexpr int Anchor = 45;

void Train(qv::TNeuroNet& Net, int Steps)
{
    const int n = Net.InputCount();
    std::vector<double> scales(static_cast<std::size_t>(n), 0.9), targets(2);
    qv::SetRandSeed(40);
    for (int step = 0; step < Steps; ++step) {
        qv::TTrainingStepArgs args;
        args.Bar = qv::Random(Bars);
        args.Anchor = Anchor;
        args.Scales = scales;
        targets = {args.Bar % 4 == 0 ? 1.0 : 0.0, args.Bar % 7 == 0 ? 1.0 : 0.0};
        args.Targets = targets;
        Net.RunTrainingStep(args);
    }
}

// Orb inputs (read live, their orbs moved by the net or the linear model) and fakes without input
// series (values no float holds), with the copy over every bar and over some of them.
TEST(BarMajorInputs, TrainingEqualsTrainingOverTheSource)
{
    testsupport::SettingGuard<double> guard(qv::NeuralSettings().Noise);
    qv::NeuralSettings().Noise = 0.01;
    for (std::uint8_t mode : {0, 1, 2})
        for (int first : {0, 10}) {
            qv::TInputs plainIn, copiedIn;
            nntest::FillOrbInputs(plainIn, 9, Bars, 21);
            nntest::FillOrbInputs(copiedIn, 9, Bars, 21);
            qv::TBarMajorInputs copy(copiedIn, first, Bars - 1 - first, Anchor, 3);
            EXPECT_EQ(copy.LiveInputs(), 6);
            qv::TNeuroNet plain(&plainIn), copied(&copy);
            for (qv::TNeuroNet* net : {&plain, &copied}) {
                qv::SetRandSeed(2);
                net->CreateRandom(9, 4, 2);
                net->Description.SubOptimization = mode;
                net->ResetSubOptimization();
                Train(*net, 700);
            }
            qv::TTrainingRegime regime;
            EXPECT_TRUE(plain.FileBytes(regime) == copied.FileBytes(regime)) << int(mode) << " " << first;
            for (int i = 0; i < 9; ++i) {
                EXPECT_EQ(plainIn.ItemAt(i).Definition.Orb, copiedIn.ItemAt(i).Definition.Orb) << i;
                EXPECT_EQ(plainIn.ItemAt(i).Definition.Shift, copiedIn.ItemAt(i).Definition.Shift) << i;
            }
        }
    nntest::FakeInputs fake(23, Bars);
    nntest::FillMixed(fake, 8);
    qv::TBarMajorInputs copy(fake, 0, Bars - 1, Anchor, 4);
    EXPECT_GT(copy.DoubleInputs(), 0);
    qv::TNeuroNet plain(&fake), copied(&copy);
    for (qv::TNeuroNet* net : {&plain, &copied}) {
        qv::SetRandSeed(3);
        net->CreateRandom(23, 6, 2);
        Train(*net, 700);
    }
    qv::TTrainingRegime regime;
    EXPECT_TRUE(plain.FileBytes(regime) == copied.FileBytes(regime));
}

} // namespace
