/*
 * Runs small scripts against recording commands and a recording host, and checks which lines are
 * carried out, in what order and what is put back afterwards. The first tests call the macro
 * builder and the variant state directly. The others go through the ScenarioRun fixture, whose Run
 * writes a script to a scratch file and passes it to RunSolutionScript. The registered commands,
 * the host, the message sink, the current style and the run state outlive a single run, so SetUp
 * installs what a test needs and TearDown takes its own entries out again.
 */
#include "app/scripts/script_lines.hpp"
#include "app/scripts/script_runner.hpp"
#include "app/style/analysis_style.hpp"
#include "core/notify/user_messages.hpp"
#include "support/program_folders.hpp"

#include <QObject>
#include <QPointer>
#include <gtest/gtest.h>

namespace qv {
namespace {

// Both macros begin with the same 11 lines, at index 0 to 10. The second then adds a highlight
// line at index 11, which moves its training line to 12 and makes it 16 lines long instead of 15.
TEST(ScenarioMacros, BuiltInMacroLines)
{
    const auto first = BuildSpectrumNNMacro("MACRO_SPECTRUM_NN_MODEL");
    const auto second = BuildSpectrumNNMacro("MACRO_SPECTRUM_NN_MODEL_PZ");
    ASSERT_TRUE(first && second);
    ASSERT_EQ(first->size(), 15u);
    ASSERT_EQ(second->size(), 16u);
    EXPECT_EQ((*first)[2], "RunMacro@SPECTRUM_LOAD_TARGET@Target.out");
    EXPECT_EQ((*first)[7], "RunMacro@NN_GET_OUTPUTS@Target.out@");
    EXPECT_EQ((*first)[11], "RunMacro@NN_TRAIN@7000@Training Neural Net. Please wait.");
    EXPECT_EQ(first->back(), "RunMacro@NN_MINIMIZE");
    EXPECT_TRUE(std::equal(first->begin(), first->begin() + 11, second->begin()));
    EXPECT_EQ((*second)[11], "RunMacro@NN_HIGHLIGHT_FIRST_BARS@50");
    EXPECT_EQ((*second)[12], "RunMacro@NN_TRAIN_WITH_PZ@5000,90,3000@Training Neural Net. Please wait.");
    EXPECT_EQ((*second)[14], "RunMacro@NN_TO_MAIN_WINDOW@ @Calculating the projection line");
    // The builder wants the exact name. MacroCalledBy accepts any case but returns the name in
    // capitals, so its result can be passed straight to the builder.
    EXPECT_FALSE(BuildSpectrumNNMacro("macro_spectrum_nn_model"));

    EXPECT_EQ(MacroCalledBy("runmacro@macro_spectrum_nn_model"), "MACRO_SPECTRUM_NN_MODEL");
    // The shorter macro name is a prefix of this one and must not be found in its place.
    EXPECT_EQ(MacroCalledBy("RunMacro@MACRO_SPECTRUM_NN_MODEL_PZ"), "MACRO_SPECTRUM_NN_MODEL_PZ");
    // With a blank before the keyword the line isn't a macro call.
    EXPECT_EQ(MacroCalledBy(" RunMacro@MACRO_SPECTRUM_NN_MODEL"), "");
}

TEST(ScenarioVariants, BlocksByKindAndSelection)
{
    // VARIANT:n is active from selection n upwards, EXCLUDE_VARIANT:n up to and including n.
    // MULTISELECTION_VARIANT:n ignores the selection and asks whether n is in this set: 5 is, 2
    // isn't even when selected, and 300 is beyond what a byte set can hold. A number that can't be
    // read leaves the block active, even for selection -5.
    const TByteSet set = MakeByteSet({1, 5});
    const struct
    {
        const char* keyword;
        int selected;
        bool active;
    } cases[] = {
        {"VARIANT:2", 3, true},
        {"VARIANT:2", 2, true},
        {"VARIANT:2", 1, false},
        {"EXCLUDE_VARIANT:2", 2, true},
        {"EXCLUDE_VARIANT:2", 3, false},
        {"MULTISELECTION_VARIANT:5", -1, true},
        {"MULTISELECTION_VARIANT:2", 2, false},
        {"MULTISELECTION_VARIANT:300", 300, false},
        {"VARIANT:two", -5, true},
        {"variant: 4", 4, true},
    };
    for (const auto& c : cases) {
        ScriptVariantState v;
        EXPECT_TRUE(v.Take(c.keyword));
        EXPECT_EQ(v.Active(c.selected, set), c.active) << c.keyword << " selected " << c.selected;
        // The end line closes the block, after which lines are active for any selection.
        EXPECT_TRUE(v.Take("VARIANT_END:"));
        EXPECT_TRUE(v.Active(c.selected, set));
    }
    ScriptVariantState v;
    // This line shares the start of its name with the block keyword but opens no block, so Take
    // must leave it to others.
    EXPECT_FALSE(v.Take("VARIANT_MENU:a@b"));
}

std::vector<std::string> MacroLines(const char* Name)
{
    // An unknown name throws here instead of giving an empty list that would let a test pass.
    return BuildSpectrumNNMacro(Name).value();
}

// The commands of both macros.
std::vector<std::string> MacroCommands()
{
    // Commands that occur in both macros stay in the list twice, in line order, because the macro
    // test compares the whole list with the commands carried out.
    std::vector<std::string> names;
    for (const char* macro : {"MACRO_SPECTRUM_NN_MODEL", "MACRO_SPECTRUM_NN_MODEL_PZ"})
        for (const auto& line : MacroLines(macro))
            names.push_back(ParseScriptCommand(line).Name);
    return names;
}

// A host that records what the run asks of the windows.
class FakeHost : public ScriptRunHost
{
public:
    void OpenStageWindow(ScriptRunContext&) override { calls.push_back("open"); }
    void AddStageItem(const std::string& Text) override { items.push_back(Text); }
    void SetLbcAtLastBar() override { calls.push_back("lbc"); }
    void ShowStageWindow(const std::string& Name, bool Final) override
    {
        calls.push_back("show " + Name + (Final ? " final" : " back"));
    }
    void ShowStage(const std::string& Text) override
    {
        // Calls with an empty text aren't recorded, so reached can be compared directly with
        // items.
        if (!Text.empty()) reached.push_back(Text);
    }
    int BarCount() const override { return bars; }
    int LbcBarIndex() const override { return lbc; }
    void CloseStageWindow() override { calls.push_back("close"); }
    void RestoreBorderIcons(QObject& W) override { restored.push_back(W.objectName().toStdString()); }

    std::vector<std::string> calls, items, reached, restored;
    int bars = 100, lbc = 50;
};

class ScenarioRun : public ::testing::Test
{
protected:
    // The host and the sink are set before any script runs, and the sink that was there is kept
    // for TearDown. RECORD notes its argument and the style in force at that moment. The macros'
    // own commands are replaced by ones that only note their names, so no model is calculated or
    // trained.
    void SetUp() override
    {
        SetScriptRunHost(&host);
        previousSink = SetUserMessageSink([this](const std::string& Text) { messages.push_back(Text); });
        RegisterScriptCommand("RECORD", [this](const ScriptCommand& C, ScriptRunContext&) {
            executed.push_back(C.Argument);
            styles.push_back(CurrentAnalysisStyle.Name);
        });
        for (const auto& name : MacroCommands())
            RegisterScriptCommand(
                name, [this](const ScriptCommand& C, ScriptRunContext&) { executed.push_back(C.Name); });
        ResetStyle(CurrentAnalysisStyle);
        // A name that no script sets, so that finding it after a run shows the style was put back.
        CurrentAnalysisStyle.Name = "Before";
    }
    // The registered commands and the sink hold a pointer to this fixture, which is about to go,
    // so they must be removed before the next test.
    void TearDown() override
    {
        SetScriptRunHost(nullptr);
        SetUserMessageSink(previousSink);
        RegisterScriptCommand("RECORD", nullptr);
        for (const auto& name : MacroCommands())
            RegisterScriptCommand(name, nullptr);
    }
    // Writes the script and runs it.
    void Run(const std::string& Script, int Variant = 0, bool Final = false)
    {
        const std::string file = (folder / "test.qv").string();
        testsupport::WriteBytes(file, Script);
        // The selected set covers 0 to 100, while Variant is the single selection that VARIANT and
        // EXCLUDE_VARIANT go by.
        RunSolutionScript(file, ByteSetRange(0, 100), Variant, Final);
    }
    std::string StyleLine(const std::string& Name)
    {
        // Starts from default options, so that styles made here differ in name only.
        T_QV_All_Options s;
        s.Name = Name;
        return "USE_QV_STYLE:" + AnalysisStyleToText(s);
    }

    testsupport::ScratchFolder folder;
    FakeHost host;
    UserMessageSink previousSink;
    std::vector<std::string> messages, executed, styles;
};

TEST_F(ScenarioRun, ActiveLinesInFileOrderWithStylesAndVariants)
{
    // With selection 1 the VARIANT:2 block is inactive and the EXCLUDE_VARIANT:1 block is active,
    // and it needs no end line at the end of the file. The text after a command's second @ is its
    // argument and the text after the third its stage. Keyword and command name are accepted in
    // small letters.
    Run("HTML_Info@<b>x</b>\r\n" + StyleLine("Outside") +
            "\r\n"
            "RunMacro@RECORD@one@First stage\r\n"
            "VARIANT:2\r\n" +
            StyleLine("Inactive") +
            "\r\n"
            "RunMacro@RECORD@skipped@Second stage\r\n"
            "FORCE_PZ_PERIOD:12\r\n"
            "VARIANT_END:\r\n"
            "runmacro@record@two\r\n"
            "EXCLUDE_VARIANT:1\r\n"
            "RunMacro@RECORD@three\r\n",
        1, true);
    EXPECT_EQ(executed, (std::vector<std::string>{"one", "two", "three"}));
    // The style line inside the inactive block had no effect, as "three" still ran under
    // "Outside".
    EXPECT_EQ(styles, (std::vector<std::string>{"Outside", "Outside", "Outside"}));
    EXPECT_EQ(CurrentAnalysisStyle.Name, "Before");
    EXPECT_EQ(ScriptRun().ForcedPZPeriod, 12); // also from an inactive block
    EXPECT_EQ(host.items, (std::vector<std::string>{"First stage", "Second stage"}));
    EXPECT_EQ(host.reached, host.items); // inactive lines move the stage list too
    EXPECT_EQ(host.calls, (std::vector<std::string>{"open", "lbc", "show test.qv final", "close"}));
    EXPECT_TRUE(messages.empty());
}

TEST_F(ScenarioRun, MacrosRunTheirLinesInPlace)
{
    Run("RunMacro@RECORD@before\nrunmacro@macro_spectrum_nn_model\nRUNMACRO@MACRO_SPECTRUM_NN_MODEL_PZ\n"
        "RunMacro@RECORD@after\n");
    // Each macro call is replaced by its lines where it stands, so the commands of both fall
    // between "before" and "after".
    std::vector<std::string> expected = MacroCommands();
    expected.insert(expected.begin(), "before");
    expected.push_back("after");
    EXPECT_EQ(executed, expected);
    const std::vector<std::string> stages = {"Extracting the Cycles", "Training Neural Net. Please wait.",
                                             "Calculating the projection line"};
    // Each macro brings the same three stages, and they are listed again for the second call
    // rather than merged.
    std::vector<std::string> twice = stages;
    twice.insert(twice.end(), stages.begin(), stages.end());
    EXPECT_EQ(host.items, twice);
    EXPECT_EQ(host.reached, twice);
}

TEST_F(ScenarioRun, KeywordsOnlyAndMissingFiles)
{
    Run("VARIANT_MENU:a@b\nVARIANT_MULTISELECTION\nVARY_TARGET\nUSE_VERIFY\n");
    EXPECT_TRUE(host.items.empty());
    EXPECT_TRUE(host.reached.empty());
    EXPECT_TRUE(executed.empty());
    EXPECT_EQ(host.calls.size(), 3u); // open, show, close

    host.calls.clear();
    // Set by hand as if an earlier run had been broken off, to show that even a run without a file
    // clears it.
    ScriptRun().ScriptBreak = true;
    RunSolutionScript((folder / "none.qv").string(), ByteSetRange(0, 100), 0, true);
    EXPECT_TRUE(host.calls.empty());
    EXPECT_FALSE(ScriptRun().ScriptBreak); // the run state is prepared all the same
    EXPECT_EQ(CurrentAnalysisStyle.Name, "Before");
}

TEST_F(ScenarioRun, UnknownCommandAndBreakEndTheRun)
{
    Run(StyleLine("During") + "\nRunMacro@RECORD@one\nRunMacro@NOT_THERE@x\nRunMacro@RECORD@two\n");
    EXPECT_EQ(executed, std::vector<std::string>{"one"});
    // An unknown command is reported once, and the run stops there: the line after it isn't
    // carried out, but the window is still closed and the style put back.
    EXPECT_EQ(messages, std::vector<std::string>{UnknownScriptCommandText("NOT_THERE")});
    EXPECT_TRUE(ScriptRun().ScriptBreak);
    EXPECT_EQ(CurrentAnalysisStyle.Name, "Before");
    EXPECT_EQ(host.calls.back(), "close");

    executed.clear();
    RegisterScriptCommand("STOP",
                          [](const ScriptCommand&, ScriptRunContext& Run) { Run.ScriptBreak = true; });
    Run("RunMacro@RECORD@one\nRunMacro@STOP\nRunMacro@RECORD@two\n");
    // TearDown doesn't know this command, so the test removes it itself.
    RegisterScriptCommand("STOP", nullptr);
    EXPECT_EQ(executed, std::vector<std::string>{"one"});
    EXPECT_TRUE(ScriptRun().ScriptBreak);
}

TEST_F(ScenarioRun, TestBarsAfterTheLbc)
{
    const std::string script = "AMOUNT_OF_TEST_BARS_AT_LEAST:30\nRunMacro@RECORD@ran\n";
    // A distance of 129 - 100 = 29 bars still satisfies a demand for 30; 28 is the first that
    // doesn't.
    host.bars = 129;
    host.lbc = 100; // 29
    Run(script);
    EXPECT_EQ(executed, std::vector<std::string>{"ran"});
    EXPECT_TRUE(messages.empty());

    host.lbc = 101; // 28
    Run(StyleLine("During") + "\n" + script);
    // The list wasn't cleared after the first run, so the single entry means that the second run
    // carried out nothing.
    EXPECT_EQ(executed, std::vector<std::string>{"ran"});
    EXPECT_EQ(messages,
              std::vector<std::string>{"You need to have at least 30 price bars on TESTING (red interval)!"});
    EXPECT_EQ(CurrentAnalysisStyle.Name, "Before");
}

TEST_F(ScenarioRun, WindowSlotsAndObjectsAreGivenBack)
{
    // A QPointer turns null when its object is deleted, which shows later which windows the run
    // destroyed.
    QPointer<QObject> windows[3];
    auto kept = std::make_shared<int>(5);
    std::weak_ptr<int> watch = kept;
    // The command refers to local variables of this test, so it is unregistered right after the
    // run.
    RegisterScriptCommand("SLOTS", [&](const ScriptCommand&, ScriptRunContext& Run) {
        for (int i = 0; i < 3; ++i) {
            windows[i] = new QObject;
            windows[i]->setObjectName(QString::number(i));
            Run.ScriptWindowSlots[static_cast<std::size_t>(i)] = windows[i];
        }
        // Moving hands the only strong reference to the run's list; with a copy, watch could not
        // expire while the test holds kept.
        Run.ScriptObjectList.push_back(std::move(kept));
        Run.BestModelText = "best";
    });
    Run("RunMacro@SLOTS\n");
    RegisterScriptCommand("SLOTS", nullptr);
    EXPECT_EQ(host.restored, (std::vector<std::string>{"0", "1", "2"}));
    // All three windows get their border icons back, but only the one in the last slot is deleted.
    // The other two remain and are the test's to delete.
    EXPECT_TRUE(windows[0] && windows[1]);
    EXPECT_FALSE(windows[2]);
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(ScriptRun().BestModelText, "best"); // the portfolio run reads it afterwards
    delete windows[0].data();
    delete windows[1].data();
}

} // namespace
} // namespace qv
