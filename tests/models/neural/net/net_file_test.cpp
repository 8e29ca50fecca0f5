/*
 * Checks the model file from both sides: what a net writes, and what the loader accepts, fills in
 * or refuses. Most cases build a small net from a fixed seed, take its bytes, change them at known
 * offsets and load them again. The offset constants therefore tie the cases to the file layout and
 * have to move with it. The last case trains a larger net and compares its bytes within one
 * process and with a second one.
 */
#include "core/binary/little_endian.hpp"
#include "net_fixtures.hpp"
#include "support/program_folders.hpp"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

using nntest::FakeInputs;
using qv::TNeuroNet;

namespace {

// Offsets in the file of a 3-2-1 net.
constexpr std::size_t RegimeAt = 151 + 2844 + 73;
// 151 + 2844 + 73 = 3068 is where the regime starts; its 33 bytes put the layer count at 3101.
constexpr std::size_t CountsAt = RegimeAt + 33;
constexpr std::size_t SizesAt = CountsAt + 8;
// The size table has five 4-byte entries whatever the number of layers, and the slot table after
// it takes 40 bytes.
constexpr std::size_t CapsAt = SizesAt + 20;
constexpr std::size_t NeuronsAt = CapsAt + 40;
// A neuron takes 25 bytes plus 21 for each link slot. The three inputs have one slot each, so the
// first hidden neuron is 3 * 46 = 138 bytes after NeuronsAt, at 3307.
constexpr std::size_t Hidden0At = NeuronsAt + 3 * (25 + 21);
constexpr std::size_t Hidden0Link0At = Hidden0At + 25;
// Two hidden neurons with three slots (88 bytes each) and one output neuron with two (67) bring
// the linear matrix to 3307 + 176 + 67 = 3550.
constexpr std::size_t LinearAt = Hidden0At + 2 * (25 + 3 * 21) + (25 + 2 * 21);

// Seeds before creating, so each call gives the same weights and the same bytes. Whatever Net held
// before is replaced.
std::string Bytes321(TNeuroNet& Net, const qv::TTrainingRegime& Regime = {})
{
    qv::SetRandSeed(17);
    Net.CreateRandom(3, 2, 1);
    return Net.FileBytes(Regime);
}

TEST(NeuroNetFile, RegimeBlockAndOlderVersions)
{
    qv::TTrainingRegime fresh;
    std::string block;
    fresh.WriteToStream(block);
    const unsigned char expected[33] = {0x01, 0xE8, 0x03, 0x00, 0x00, 0,    0,    0,    0,    0,    0,
                                        0x14, 0x40, 0x9A, 0x99, 0x99, 0x99, 0x99, 0x99, 0x01, 0x40, 0,
                                        0,    0,    0,    0,    0,    0x18, 0x40, 0,    0,    0,    0};
    EXPECT_EQ(block, std::string(reinterpret_cast<const char*>(expected), 33));

    // read is the number of bytes a version takes from the same 33: v6.0 adds the 8 of
    // MarketMemory to v5.0's 21, and v7.0 the 4 of MinimizeScheme.
    struct Case
    {
        const char* version;
        int read;
        double memory;
        std::int32_t scheme;
    };
    fresh.MarketMemory = 9.0;
    fresh.MinimizeScheme = 1;
    std::string stored;
    fresh.WriteToStream(stored);
    for (const Case c :
         {Case{"NN v5.0", 21, 6.0, 7}, Case{"NN v6.0", 29, 9.0, 7}, Case{"NN v7.0", 33, 9.0, 1}}) {
        qv::TTrainingRegime r;
        // Neither 2.0 nor 7 is a stored value, which tells the outcomes apart: v5.0 sets the
        // memory to 6.0 rather than leaving 2.0, while a scheme that is not in the file stays 7.
        r.MarketMemory = 2.0;
        r.MinimizeScheme = 7;
        EXPECT_EQ(
            r.ReadFromStream(reinterpret_cast<const std::uint8_t*>(stored.data()), stored.size(), c.version),
            c.read);
        EXPECT_EQ(r.MarketMemory, c.memory) << c.version;
        EXPECT_EQ(r.MinimizeScheme, c.scheme) << c.version;
    }
}

TEST(NeuroNetFile, TopologyTextAndSize)
{
    TNeuroNet a, b;
    a.CreateRandom(12, 32, 3);
    // The bytes are dropped; the checks are on the Description as it stands after they were put
    // together.
    a.FileBytes({});
    EXPECT_EQ(a.Description.Topology.Str(), "12->32->3");
    b.CreateRandom4(12, 20, 10, 3);
    b.FileBytes({});
    EXPECT_EQ(b.Description.Topology.Str(), "12->20->10->3");
    EXPECT_EQ(b.Description.ParameterCount, 1 + 20 * 12 + 10 * 20 + 3 * 10);
    EXPECT_EQ(b.Description.InputsCount, 12);
    TNeuroNet c;
    // The matrix at 3550 holds 3 x 1 doubles, and 3550 + 24 = 3574, which confirms the offsets
    // above.
    EXPECT_EQ(Bytes321(c).size(), 3574u);
}

// Saving and loading keeps weights, last steps, flags, sizes and block; linear steps and seen flags
// come back clear; saving again gives the same bytes. An "NN v6.0" file reads the same net.
TEST(NeuroNetFile, SaveLoadSaveIsByteIdentical)
{
    testsupport::ScratchFolder folder;
    FakeInputs in(3, 4);
    nntest::FillMixed(in, 2);
    TNeuroNet net(&in);
    Bytes321(net);
    net.Description.Author.Assign("someone");
    net.Description.Memo = "first line\rsecond\r";
    std::vector<double> scales(3, 1.0), target{1.0};
    for (int step = 0; step < 50; ++step) {
        qv::TTrainingStepArgs args;
        args.Bar = step % 4;
        args.Scales = scales;
        args.Targets = target;
        net.RunTrainingStep(args);
    }
    qv::TTrainingRegime regime;
    regime.Kind = 3;
    regime.MinimizeScheme = 1;
    const auto file = folder / "model.nn3";
    net.SaveToFile(file.string(), regime);
    const std::string saved = testsupport::ReadBytes(file);

    qv::TTrainingRegime back;
    std::string error;
    auto loaded = TNeuroNet::LoadFromFile(file.string(), back, error);
    ASSERT_TRUE(loaded) << error;
    EXPECT_EQ(back.Kind, 3);
    EXPECT_EQ(back.MinimizeScheme, 1);
    EXPECT_EQ(loaded->Inputs(), nullptr);
    EXPECT_EQ(loaded->Description.Author.Str(), "someone");
    EXPECT_EQ(loaded->Description.Memo, "first line\rsecond\r");
    EXPECT_EQ(loaded->Link(2, 1, 2).LastStep, net.Link(2, 1, 2).LastStep);
    EXPECT_EQ(loaded->Linear(2, 0), net.Linear(2, 0));
    EXPECT_EQ(loaded->LinearStep(2, 0), 0.0);
    EXPECT_FALSE(loaded->Seen(0));
    // Without a flag set in the trained net, the clear flag of the loaded one would prove nothing.
    EXPECT_TRUE(net.Seen(0) || net.Seen(1) || net.Seen(2));
    loaded->SaveToFile(file.string(), back);
    const std::string again = testsupport::ReadBytes(file);
    EXPECT_TRUE(again == saved);
    // Only names the first differing byte when the comparison above has failed; the shorter length
    // bounds it, so neither string is read past its end.
    for (std::size_t k = 0; k < std::min(again.size(), saved.size()); ++k)
        if (again[k] != saved[k]) {
            ADD_FAILURE() << "first difference at " << k << " of " << saved.size() << "/" << again.size();
            break;
        }
    EXPECT_EQ(testsupport::Listing(folder.path()), std::vector<std::string>{"model.nn3"});

    // The model reader's listing reads the header and block alone.
    qv::TNNInfo info;
    ASSERT_TRUE(info.Read(file.string()));
    EXPECT_EQ(info.Version, "NN v7.0");
    EXPECT_EQ(info.Block.Topology.Str(), "3->2->1");
    EXPECT_EQ(info.Block.Author.Str(), "someone");
    // A block that ends early keeps zeros; a file shorter than its header is not listed.
    testsupport::WriteBytes(folder / "short.nn3", saved.substr(0, 1000));
    ASSERT_TRUE(info.Read((folder / "short.nn3").string()));
    EXPECT_EQ(info.Block.Author.Str(), "someone");
    EXPECT_EQ(info.Block.RetrainSteps, 0);
    EXPECT_EQ(info.Block.TrainingLast, 0.0);
    // One byte less than the 151 of the header.
    testsupport::WriteBytes(folder / "tiny.nn3", saved.substr(0, 150));
    EXPECT_FALSE(info.Read((folder / "tiny.nn3").string()));

    std::string v6 = saved;
    // The version text starts at byte 1, so its major digit is byte 5.
    v6[5] = '6';
    // The v6.0 regime ends after 29 bytes. Its last four have to go, or all that follows would be
    // read four bytes off.
    v6.erase(RegimeAt + 29, 4);
    auto older = TNeuroNet::LoadFromBytes(v6, back, error);
    ASSERT_TRUE(older) << error;
    // This link lies behind the shortened regime, so its weight only matches if the reader skipped
    // the right number of bytes.
    EXPECT_EQ(older->Link(3, 0, 1).Weight, net.Link(3, 0, 1).Weight);
}

// A damaged file gives the invalid-format text and no net (the caller keeps its own); a file
// ending inside the linear matrix reads the rest of it as zeros.
TEST(NeuroNetFile, DamagedFilesAreRefused)
{
    TNeuroNet net;
    const std::string good = Bytes321(net);
    // Takes the string by value, so each case damages a copy and good stays whole for the next.
    const auto put32 = [](std::string s, std::size_t at, std::int32_t v) {
        qv::PutInt32LE(v, reinterpret_cast<std::uint8_t*>(s.data() + at));
        return s;
    };
    const auto put16 = [](std::string s, std::size_t at, std::uint16_t v) {
        s[at] = static_cast<char>(v & 0xFF);
        s[at + 1] = static_cast<char>(v >> 8);
        return s;
    };
    std::string later = good;
    later[5] = '8';
    struct Case
    {
        const char* what;
        std::string bytes;
    };
    // Each case breaks one thing in a file that otherwise loads. Layers count from 1, so a link of
    // the first hidden neuron (layer 2) can only come from layer 1, index 0 to 2: source layers 0
    // and 2 and index 3 are all refused.
    const Case cases[] = {
        {"a later version", later},
        {"empty", ""},
        {"inside the header", good.substr(0, 100)},
        {"inside the block", good.substr(0, 1000)},
        {"inside the regime", good.substr(0, RegimeAt + 10)},
        {"inside the layer tables", good.substr(0, SizesAt + 7)},
        {"inside a neuron record", good.substr(0, Hidden0At + 10)},
        {"inside the link slots", good.substr(0, Hidden0Link0At + 30)},
        {"one layer", put32(good, CountsAt, 1)},
        {"six layers", put32(good, CountsAt, 6)},
        {"an empty layer", put32(good, SizesAt + 4, 0)},
        {"a layer of 52001", put32(good, SizesAt + 4, 52001)},
        {"inputs with two slots", put32(good, CapsAt, 2)},
        {"more slots than neurons below", put32(good, CapsAt + 4, 4)},
        {"a neuron with more slots than neurons below", put32(good, Hidden0At + 4, 4)},
        {"more links than slots", put32(good, Hidden0At, 4)},
        {"a source in its own layer", put16(good, Hidden0Link0At + 17, 2)},
        {"a source layer 0", put16(good, Hidden0Link0At + 17, 0)},
        {"a source index outside its layer", put16(good, Hidden0Link0At + 19, 3)},
        {"an input's own link from layer 2", put16(good, NeuronsAt + 25 + 17, 2)},
    };
    for (const Case& c : cases) {
        qv::TTrainingRegime regime;
        // A value set beforehand shows that a refused file leaves the caller's regime alone, even
        // where the damage comes after the regime block.
        regime.Kind = 4;
        std::string error;
        EXPECT_EQ(TNeuroNet::LoadFromBytes(c.bytes, regime, error), nullptr) << c.what;
        EXPECT_EQ(error, "Invalid NN Format !\nWe recommend to train this neural net once again.") << c.what;
        EXPECT_EQ(regime.Kind, 4) << c.what;
    }
    qv::TTrainingRegime regime;
    std::string error;
    // Keeps one whole double of the matrix and three bytes of the second. The partial value must
    // read as 0.0, not as a number made of its three bytes.
    auto cut = TNeuroNet::LoadFromBytes(good.substr(0, LinearAt + 8 + 3), regime, error);
    ASSERT_TRUE(cut) << error;
    EXPECT_EQ(cut->Linear(0, 0), net.Linear(0, 0));
    EXPECT_EQ(cut->Linear(1, 0), 0.0);
    EXPECT_EQ(cut->Linear(2, 0), 0.0);
    EXPECT_EQ(TNeuroNet::LoadFromFile("/nonexistent/folder/x.nn3", regime, error), nullptr);
    EXPECT_FALSE(error.empty());
}

// An output layer of more than a model's 24 outputs is damage: its linear matrix (inputs x outputs)
// would otherwise be allocated whatever the file holds, hundreds of megabytes from a file of 1.3 MB.
TEST(NeuroNetFile, AnOutputLayerOfMoreThanTwentyFourIsRefused)
{
    TNeuroNet wide;
    qv::SetRandSeed(5);
    wide.CreateRandom(3, 2, 25);
    // 52,000 inputs, 1 hidden unit, 1,000 outputs: every neuron record without link slots.
    TNeuroNet small;
    // The header, block and regime come from a real file, so only the tables written below can be
    // the reason for the refusal.
    std::string huge = Bytes321(small).substr(0, CountsAt);
    const auto put32 = [&](std::int32_t v) {
        std::uint8_t b[4];
        qv::PutInt32LE(v, b);
        huge.append(reinterpret_cast<const char*>(b), 4);
    };
    put32(3);
    put32(52000);
    // Unused layers still need their entry in the table of five, here as 0.
    for (std::int32_t size : {52000, 1, 1000, 0, 0})
        put32(size);
    for (int k = 0; k < 10; ++k)
        put32(0);
    // 52000 + 1 + 1000 = 53001 records of 25 zero bytes, about 1.3 MB, against a matrix of 52000 *
    // 1000 doubles, or 416 MB.
    huge.append(std::size_t{53001} * 25, '\0');

    TNeuroNet atTheLimit;
    // The largest permitted layer has to load, so that the refusals below are about the one output
    // too many and not about wide nets as such.
    atTheLimit.CreateRandom(3, 2, qv::NNMaxOutputs);
    qv::TTrainingRegime regime;
    std::string error;
    ASSERT_TRUE(TNeuroNet::LoadFromBytes(atTheLimit.FileBytes(regime), regime, error)) << error;
    for (const std::string& bytes : {wide.FileBytes(regime), huge}) {
        EXPECT_EQ(TNeuroNet::LoadFromBytes(bytes, regime, error), nullptr) << bytes.size();
        EXPECT_EQ(error, qv::NNInvalidFormatText);
    }
}

// From SetRandSeed(s), CreateRandom and 5,000 training steps give the same file every time, also
// in another process (this binary run again for the one case below).
std::string TrainedFile()
{
    FakeInputs in(40, 300);
    nntest::FillMixed(in, 77);
    TNeuroNet net(&in);
    // FillMixed draws from its own state; from here on CreateRandom and the choice of bars share
    // the program's generator. Another draw in between, or a different order, changes the file.
    qv::SetRandSeed(20261227);
    net.CreateRandom(40, 8, 2);
    std::vector<double> scales(40, 1.0), targets(2);
    for (int step = 0; step < 5000; ++step) {
        qv::TTrainingStepArgs args;
        args.Bar = qv::Random(300);
        args.Anchor = 299;
        args.Scales = scales;
        // Bar 15 gives {1, 1}, bar 10 {1, 0} and bar 7 {0, 0}.
        targets = {args.Bar % 5 == 0 ? 1.0 : 0.0, args.Bar % 3 == 0 ? 1.0 : 0.0};
        args.Targets = targets;
        net.RunTrainingStep(args);
    }
    return net.FileBytes({});
}

// Run again by itself with QV_NN_REPRO_FILE set, the case only writes the file there.
TEST(NeuroNetReproducible, SameFileTwiceAndInAnotherProcess)
{
    // The second process takes this branch and returns before the part that starts a process, so
    // it can't start a further one.
    if (const char* out = std::getenv("QV_NN_REPRO_FILE")) {
        testsupport::WriteBytes(out, TrainedFile());
        return;
    }
    const std::string first = TrainedFile();
    // The second training follows the first in the same process, so anything the first left behind
    // that affects the result would show here.
    EXPECT_TRUE(first == TrainedFile());
    testsupport::ScratchFolder folder;
    const auto file = folder / "other.nn3";
    // Set only after the trainings above; std::system passes it on to the process it starts.
    testsupport::ScopedEnv env("QV_NN_REPRO_FILE", file.c_str());
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    // The filter repeats the name of this case and must follow a rename, or the second process
    // would run nothing and write no file. The quotes keep a path with blanks in one piece.
    const std::string command =
        "'" + self + "' --gtest_filter=NeuroNetReproducible.SameFileTwiceAndInAnotherProcess >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_TRUE(testsupport::ReadBytes(file) == first);
}

} // namespace
