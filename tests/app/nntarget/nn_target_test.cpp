// A request for a neural net on a target (message 1402) over a scripted neural-net window: the
// arguments taken apart, the training steps, the target's names, and what an untrained net skips.
#include "app/nntarget/nn_target.hpp"
#include "core/programpaths/program_paths.hpp"
#include "core/settings/settings_file.hpp"
#include "prices/descriptor/descriptor_settings.hpp"
#include "support/program_folders.hpp"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

// Requests are checked end to end against a recording window: the fixture installs an opener that
// hands out a ScriptedNNWindow, Send packs a TNNRequest into the two message words, and
// AnswerNNForTarget takes them apart and drives the window. The factor, the hidden neurons and the
// title do not fit in those words and travel in the global NNRequestFields. The opener is global
// too, so the fixture's destructor clears both. Target tests also share a target file, where the
// order of writing and sending decides what is read.
class ScriptedNNWindow : public qv::TNeuralNetTargetWindow
{
public:
    // Only the four calls without arguments are logged, in order; each setter just overwrites its
    // field, so the last value wins.
    std::vector<std::string> Calls;
    std::string Title;
    // Both start true, so a false seen later proves that the setter was called; a true proves
    // nothing by itself.
    bool NN = true, BB = true;
    // RegimeKind starts at -1, which no byte passed to SetRegimeKind can produce, and RegimeBars
    // at 500 so that an untouched window can be recognised.
    int RegimeKind = -1, RegimeBars = 500, Hidden = 32, Steps = 0;
    double Factor = 0;
    qv::TNNOutputDefinition Target;
    // What RunTraining leaves in trained; set to false, training returns normally but the net
    // counts as untrained.
    bool TrainingCompletes = true;
    bool trained = false;

    void ClearInputs() override { Calls.push_back("clear"); }
    void SetTitle(const std::string& Caption) override { Title = Caption; }
    void SetShowNN(bool On) override { NN = On; }
    void SetShowBB(bool On) override { BB = On; }
    bool ShowNN() const override { return NN; }
    void SetRegimeKind(std::uint8_t Kind) override { RegimeKind = Kind; }
    void SetRegimeFactor(double F) override { Factor = F; }
    void SetRegimeBars(int Bars) override { RegimeBars = Bars; }
    void SetHiddenNeurons(int Count) override { Hidden = Count; }
    // A new target discards earlier training, so Trained() is true only when RunTraining came
    // after the last SetTargetOutput.
    void SetTargetOutput(const qv::TNNOutputDefinition& T) override
    {
        Target = T;
        trained = false;
    }
    void RunTraining(int S) override
    {
        Steps = S;
        trained = TrainingCompletes;
    }
    bool Trained() const override { return trained; }
    void AstroBox() override { Calls.push_back("astro box"); }
    void MainWindow() override { Calls.push_back("main window"); }
    void HideResultsPanel() override { Calls.push_back("panel off"); }
};

class NNTargetTest : public ::testing::Test
{
protected:
    NNTargetTest()
    {
        // The opener returns a bare pointer and the fixture keeps ownership. It captures this, so
        // it must not outlive the fixture.
        qv::NeuralNetTargetWindowOpener = [this]() -> qv::TNeuralNetTargetWindow* {
            windows_.push_back(std::make_unique<ScriptedNNWindow>());
            return windows_.back().get();
        };
    }
    ~NNTargetTest() override
    {
        qv::NeuralNetTargetWindowOpener = nullptr;
        qv::NNRequestFields = {};
    }
    // Needs an installed opener: if no window is opened, back() gives the previous request's
    // window, or is undefined when there is none.
    ScriptedNNWindow& Send(const qv::TNNRequest& Request, int Bars)
    {
        std::int32_t w = 0;
        std::intptr_t l = 0;
        qv::PackNNRequest(Request, w, l);
        qv::AnswerNNForTarget(w, l, Bars);
        return *windows_.back();
    }
    testsupport::OwnProgramFolder home_;
    // Held by pointer so that references returned by Send stay valid when a later request makes
    // the vector grow.
    std::vector<std::unique_ptr<ScriptedNNWindow>> windows_;
};

TEST_F(NNTargetTest, TheArgumentsComeApartByTheirBits)
{
    // WParam 0x00010100: ShowNN 0, ShowBB 1, ToAstroModel 1; LParam: kind 0x1203 (low byte 3), 40000 bars.
    qv::NNRequestFields = {2.5, 12, "Cycles of Mars"};
    // The shift is unsigned because 40000 << 16 exceeds a signed 32-bit int; the word is
    // 0x9C401203. Bars above 32767 also show that the high half is read without a sign.
    const std::intptr_t l = static_cast<std::intptr_t>((40000u << 16) | 0x1203u);
    const qv::TNNRequest r = qv::UnpackNNRequest(0x00010100, l);
    EXPECT_EQ(r.ShowNN, 0);
    EXPECT_EQ(r.ShowBB, 1);
    EXPECT_EQ(r.ToAstroModel, 1);
    EXPECT_EQ(r.RegimeKind, 0x1203);
    EXPECT_EQ(r.RegimeBars, 40000);

    qv::AnswerNNForTarget(0x00010100, l, 100);
    const ScriptedNNWindow& win = *windows_.back();
    EXPECT_FALSE(win.NN);
    EXPECT_TRUE(win.BB);
    // Unpacking keeps all 16 bits of the kind; the window receives a byte, so 0x1203 arrives as 3.
    EXPECT_EQ(win.RegimeKind, 3);
    EXPECT_EQ(win.RegimeBars, 40000);
    EXPECT_EQ(win.Factor, 2.5);
    EXPECT_EQ(win.Hidden, 12);
    EXPECT_EQ(win.Title, "Cycles of Mars");
    // Clearing comes first; the other three calls follow only because the scripted training
    // completes.
    EXPECT_EQ(win.Calls, (std::vector<std::string>{"clear", "astro box", "main window", "panel off"}));

    // WParam's top bit set (ToAstroModel 0x8000) is read as a 16-bit field, not a sign.
    EXPECT_EQ(qv::UnpackNNRequest(static_cast<std::int32_t>(0x80000001u), 0).ToAstroModel, 0x8000);
}

TEST_F(NNTargetTest, TrainingStepsFollowTheHistoryLength)
{
    // Both limits belong to the lower step: 7000 bars with the net shown give 15000 steps, 7001
    // give 20000.
    const struct
    {
        int bars, on, off;
    } cases[] = {{7000, 15000, 12000}, {7001, 20000, 15000}, {15000, 20000, 15000}, {15001, 25000, 20000}};
    for (const auto& c : cases) {
        EXPECT_EQ(qv::NNTrainingSteps(1, c.bars), c.on) << c.bars;
        // The switch is 2 here but 0 in the request below; both must give the smaller count.
        EXPECT_EQ(qv::NNTrainingSteps(2, c.bars), c.off) << c.bars;
        qv::TNNRequest request;
        request.ShowNN = 1;
        EXPECT_EQ(Send(request, c.bars).Steps, c.on) << c.bars;
        request.ShowNN = 0;
        EXPECT_EQ(Send(request, c.bars).Steps, c.off) << c.bars;
    }
}

TEST_F(NNTargetTest, TheTargetComesFromTargetOutOrTheDefaults)
{
    qv::TNNRequest request;
    request.ShowNN = 1;
    // Sent before any target is written, so this request has to fall back on the defaults.
    const qv::TNNOutputDefinition& first = Send(request, 10).Target;
    EXPECT_EQ(first.FullName, "Rel. Osc. (1,25,25)");
    EXPECT_EQ(first.ShortName, "Rel. Osc. (1,25,25)");
    EXPECT_EQ(first.Descriptor, qv::DefaultNNTargetDescriptor());
    EXPECT_EQ(first.OutKind, 2);
    EXPECT_EQ(first.Kind, 4);
    EXPECT_EQ(first.NNLineColor, 255);
    EXPECT_EQ(first.BBLineColor, 16711680);
    EXPECT_EQ(first.TargetLineColor, 0);
    // RegimeBars 0 keeps the window's own.
    EXPECT_EQ(windows_.back()->RegimeBars, 500);

    qv::TIndicatorDescriptor rpo = qv::DefaultNNTargetDescriptor();
    // Windows of 30 instead of the default 25 make the stored target distinguishable from the
    // fallback.
    rpo.RpoWin2 = rpo.RpoWin3 = 30;
    qv::WriteScenarioTarget(rpo);
    {
        // Reads the keys directly; each numeric fallback of 0 differs from the expected value, so
        // a missing key fails.
        const qv::TSpecIniFile ini(qv::ProgramPath(qv::ScenarioTargetFile()));
        EXPECT_EQ(ini.ReadInteger("OPTIONS", "Count", 0), 1);
        EXPECT_EQ(ini.ReadInteger("OUTPUT0", "OutKind", 0), 2);
        EXPECT_EQ(ini.ReadInteger("OUTPUT0", "Kind", 0), 4);
        EXPECT_EQ(ini.ReadInteger("OUTPUT0", "BB_Line_Color", 0), 16711680);
        EXPECT_FALSE(ini.ReadString("OUTPUT0", "ShortName", "").empty());
    }
    const qv::TNNOutputDefinition& second = Send(request, 10).Target;
    EXPECT_EQ(second.Descriptor, rpo);
    // A stored target gets separate long and short names, while the default uses one text for
    // both.
    EXPECT_EQ(second.FullName, "Rel. Osc.(1,30,30 Close,Exp)");
    EXPECT_EQ(second.ShortName, "RPO(1,30,30,Exp)");
}

TEST_F(NNTargetTest, AnUntrainedNetReachesNeitherTheAstroModelNorTheMainWindow)
{
    qv::NeuralNetTargetWindowOpener = [this]() -> qv::TNeuralNetTargetWindow* {
        windows_.push_back(std::make_unique<ScriptedNNWindow>());
        // Must be set before the pointer is returned, since the request trains the window before
        // Send gets control back.
        windows_.back()->TrainingCompletes = false;
        return windows_.back().get();
    };
    qv::TNNRequest request;
    request.ShowNN = 1;
    request.ToAstroModel = 1;
    EXPECT_EQ(Send(request, 10).Calls, (std::vector<std::string>{"clear"}));

    // Without a neural-net window the request does nothing.
    qv::NeuralNetTargetWindowOpener = nullptr;
    // Called directly because Send would return the earlier window; the count staying at 1 shows
    // that none was opened.
    qv::AnswerNNForTarget(1, 0, 10);
    EXPECT_EQ(windows_.size(), 1u);
}

} // namespace

namespace {

TEST_F(NNTargetTest, PackingPlacesTheTwoSwitchesInTheLowWord)
{
    struct Case
    {
        std::uint8_t nn, bb;
        // ShowNN fills the low byte and ShowBB the next one, so both on give 1 + 256 = 257.
        std::uint32_t lowWord;
    } cases[] = {{1, 0, 1}, {0, 1, 256}, {1, 1, 257}};
    for (const Case& c : cases) {
        qv::TNNRequest request;
        request.ShowNN = c.nn;
        request.ShowBB = c.bb;
        request.RegimeKind = 2;
        request.RegimeBars = 1000;
        request.ToAstroModel = 1;
        std::int32_t w = 0;
        std::intptr_t l = 0;
        qv::PackNNRequest(request, w, l);
        EXPECT_EQ(static_cast<std::uint32_t>(w) & 0xFFFF, c.lowWord);
        EXPECT_EQ(static_cast<std::uint32_t>(w) >> 16, 1u);
        EXPECT_EQ(static_cast<std::uintptr_t>(l), (1000u << 16) | 2u);
    }
    const std::string caption(60, 'c');
    // The model name is cut to 50 characters, but the window title below keeps all 60.
    EXPECT_EQ(qv::NNModelNameFromCaption(caption), std::string(50, 'c'));
    qv::TNNRequest request;
    request.Title = caption;
    EXPECT_EQ(Send(request, 10).Title, caption);
}

TEST_F(NNTargetTest, TargetOutKeepsTheSecondIndicatorAndOtherSections)
{
    // The unrelated section has to exist before the first write; if writing replaced the whole
    // file, Run would read back as 0.
    testsupport::WriteBytes(qv::ProgramPath(qv::ProgramFolder("Solutions") + "Target.out"),
                            "[Portfolio]\nRun=3\n");
    qv::TIndicatorDescriptor first = qv::DefaultNNTargetDescriptor();
    first.RpoWin2 = first.RpoWin3 = 30;
    qv::WriteScenarioTarget(first);
    qv::TIndicatorDescriptor second = qv::DefaultNNTargetDescriptor();
    second.RpoWin2 = second.RpoWin3 = 40;
    qv::WriteScenarioTarget(second);
    // The second write takes the place of the first instead of adding an entry: windows of 40 are
    // read back and Count stays 1.
    EXPECT_EQ(qv::NNTargetForRequest().Descriptor, second);
    const qv::TSpecIniFile ini(qv::ProgramPath(qv::ScenarioTargetFile()));
    EXPECT_EQ(ini.ReadInteger("Portfolio", "Run", 0), 3);
    EXPECT_EQ(ini.ReadInteger("OPTIONS", "Count", 0), 1);
}

} // namespace
