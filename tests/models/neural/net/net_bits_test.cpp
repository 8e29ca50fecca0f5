// The bits a trained net and its passes come to, kept as hashes: the passes are built with their
// own optimisation settings, and whatever these are, sums, steps and weights keep their order of
// operations, so the same training gives the same file and the same outputs on every build.
#include "net_fixtures.hpp"

#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// FNV-1a over bytes.
std::uint64_t Hash(const void* Data, std::size_t Size)
{
    std::uint64_t h = 1469598103934665603ULL;
    const auto* p = static_cast<const unsigned char*>(Data);
    for (std::size_t i = 0; i < Size; ++i)
        h = (h ^ p[i]) * 1099511628211ULL;
    return h;
}

// Mixed inputs (sparse, continuous, empty now and then) and inputs with orbs the training moves
// (by the net and by the linear model): the file after some thousand steps, and the outputs of a
// pass over every bar in one part and in several.
TEST(NeuroNetBits, TrainingAndPassesKeepTheirBits)
{
    struct Case
    {
        const char* Name;
        int Mode; // -1: mixed inputs; else orb inputs suboptimised in that mode
        std::uint64_t File, Outputs;
    };
    const Case cases[] = {
        {"mixed inputs", -1, 11020962045794308618ULL, 7776455250694663127ULL},
        {"orbs moved by the net", 0, 10994226301104996221ULL, 10482297583609145077ULL},
        {"orbs moved by the linear model", 1, 2913594536620001882ULL, 1812069659997957316ULL},
    };
    constexpr int Inputs = 24, Bars = 200;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        nntest::FakeInputs mixed(Inputs, Bars);
        nntest::FillMixed(mixed, 31);
        qv::TInputs orbs;
        nntest::FillOrbInputs(orbs, Inputs, Bars, 17);
        qv::TNeuroNet net(c.Mode < 0 ? static_cast<qv::TInputsAbstract*>(&mixed) : &orbs);
        qv::SetRandSeed(20261228);
        net.CreateRandom(Inputs, 7, 2);
        if (c.Mode >= 0) {
            net.Description.SubOptimization = static_cast<std::uint8_t>(c.Mode);
            net.ResetSubOptimization();
        }
        std::vector<double> scales(Inputs, 1.0), targets(2);
        for (int step = 0; step < 3000; ++step) {
            qv::TTrainingStepArgs args;
            args.Bar = qv::Random(Bars);
            args.Anchor = Bars - 1;
            args.Scales = scales;
            targets = {args.Bar % 5 == 0 ? 1.0 : 0.0, args.Bar % 3 == 0 ? 1.0 : 0.0};
            args.Targets = targets;
            net.RunTrainingStep(args);
        }
        const std::string file = net.FileBytes({});
        EXPECT_EQ(Hash(file.data(), file.size()), c.File);
        for (int parts : {1, 4}) {
            std::vector<double> out;
            net.ForwardBars(0, Bars - 1, Bars - 1, true, scales, false, parts, out);
            EXPECT_EQ(Hash(out.data(), out.size() * sizeof(double)), c.Outputs) << parts;
        }
    }
}

} // namespace
