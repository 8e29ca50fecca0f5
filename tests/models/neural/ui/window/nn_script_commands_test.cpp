// The neural-net commands of scenario scripts: "RUN_NN" opens the window the run holds, the later
// commands act on it, and a command nobody registered still stops the run.
#include "app/lbc/predictor_profile.hpp"
#include "app/nntarget/nn_target.hpp"
#include "app/scripts/script_commands.hpp"
#include "app/style/analysis_style.hpp"
#include "app/ui/predictor/serve_panel.hpp"
#include "app/view/viewed_interval.hpp"
#include "core/notify/user_messages.hpp"
#include "core/programpaths/program_paths.hpp"
#include "core/time/julian_time.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "events/evaluation/event_constructors.hpp"
#include "models/neural/outputs/output_definition.hpp"
#include "models/neural/ui/panel/nn_panel_window.hpp"
#include "models/neural/ui/resultspanel/results_panel.hpp"
#include "models/neural/ui/window/nn_script_commands.hpp"
#include "models/neural/ui/window/nn_window.hpp"
#include "support/program_folders.hpp"
#include "support/setting_guard.hpp"
#include "window_world.hpp"

#include <QCheckBox>
#include <QListWidget>
#include <QSpinBox>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace qv;

namespace {

// 60 daily bars; the window opener of network jobs makes windows over them.
class NeuralNetScripts : public ::testing::Test
{
protected:
    // The opener and the style are copied in the initializer list, before the body or a test
    // changes them. The body fills the bars, installs the opener, registers the commands, prepares
    // the script run and only then redirects the messages.
    NeuralNetScripts() : opener_(NeuralNetTargetWindowOpener), style_(CurrentAnalysisStyle)
    {
        nnwindowtest::FillDailyBars(series_, view_);
        // The fixture owns each window through opened_; the script run gets a plain pointer. The
        // lambda holds this, so the destructor has to put the old opener back.
        NeuralNetTargetWindowOpener = [this]() -> TNeuralNetTargetWindow* {
            auto* w = new TWWQV_NN;
            w->Connect(&series_, &profile_, &view_, nullptr, nullptr);
            opened_.emplace_back(w);
            return w;
        };
        RegisterNeuralNetScriptCommands();
        ScriptRun().Prepare();
        previousSink_ = SetUserMessageSink([this](const std::string& Text) { messages_.push_back(Text); });
    }
    // The order matters: Prepare makes the run let go of its window before opened_ deletes it, so
    // the run is never left with a pointer to a deleted window. The results panel goes after the
    // windows.
    ~NeuralNetScripts() override
    {
        SetUserMessageSink(std::move(previousSink_));
        ScriptRun().Prepare();
        opened_.clear();
        // Training made the program's results panel without a chart area: the next test makes its own.
        if (!hadResultsPanel_) delete NeuralNetResultsPanel();
        NeuralNetTargetWindowOpener = opener_;
        CurrentAnalysisStyle = style_;
    }
    // "RUN_NN@Units" and the window it opened.
    TWWQV_NN& Run(int Units)
    {
        // The parts of a script line are separated by "@": Run(7) executes "RunMacro@RUN_NN@7",
        // and the 7 becomes the net's HiddenUnits2.
        ExecuteScriptLine("RunMacro@RUN_NN@" + std::to_string(Units));
        EXPECT_NE(ScriptNeuralNetWindow(), nullptr);
        return *ScriptNeuralNetWindow();
    }
    // Gives the window an output, by default "close". A failed ASSERT_TRUE leaves only this
    // helper, not the test that called it.
    static void AddTarget(TWWQV_NN& W, const std::string& Name = "close")
    {
        TOutputDefinition d;
        d.FullName = Name;
        ASSERT_TRUE(W.QV_NN_Window1->Model.AddOutput(d));
    }

    testsupport::OwnProgramFolder home_;
    std::function<TNeuralNetTargetWindow*()> opener_;
    T_QV_All_Options style_;
    UserMessageSink previousSink_;
    std::vector<std::string> messages_;
    TFindDynamic series_;
    TPredictorProfile profile_{&series_};
    TViewedInterval view_;
    // Declared after the series, profile and view, so the windows would go before the data they
    // are connected to even without the clear in the destructor.
    std::vector<std::unique_ptr<TWWQV_NN>> opened_;
    // Read while the members are set up, before a test can open a window, so it tells whether the
    // results panel was there beforehand.
    bool hadResultsPanel_ = NeuralNetResultsPanel() != nullptr;
};

} // namespace

TEST_F(NeuralNetScripts, RunNNOpensTheWindowTheLaterCommandsActOn)
{
    // Without a window the network commands do nothing.
    ExecuteScriptLine("RunMacro@NN_SET_CAPTION@nobody@");
    // A registered command without a window is passed over quietly; only a name that is not
    // registered sets ScriptBreak.
    EXPECT_FALSE(ScriptRun().ScriptBreak);
    EXPECT_TRUE(opened_.empty());

    TWWQV_NN& w = Run(7);
    ASSERT_EQ(opened_.size(), 1u);
    EXPECT_EQ(&w, opened_[0].get());
    EXPECT_EQ(w.QV_NN_Window1->Model.Net->Description.HiddenUnits2, 7);
    // A second RUN_NN: the commands go to the newer window.
    TWWQV_NN& second = Run(4);
    ExecuteScriptLine("RunMacro@NN_SET_CAPTION@Spectrum Model@");
    EXPECT_EQ(second.windowTitle(), "Spectrum Model");
    EXPECT_NE(w.windowTitle(), "Spectrum Model");
    // The run's end frees what the run held: the window stays, the commands have none.
    ScriptRun().Prepare();
    // Prepare drops the run's hold on the window but does not delete it: both windows are still
    // listed, as opened_ owns them.
    EXPECT_EQ(ScriptNeuralNetWindow(), nullptr);
    EXPECT_EQ(NeuralNetWindows().size(), 2u);
}

TEST_F(NeuralNetScripts, TheViewAndRegimeCommands)
{
    TWWQV_NN& w = Run(5);
    AddTarget(w);
    TTQV_NN_Window& p = *w.QV_NN_Window1;
    auto* panel = dynamic_cast<TNNServePanel*>(w.GetServePanel());
    ASSERT_NE(panel, nullptr);
    // The three boxes are ticked first, because the commands below are to untick them; from an
    // unticked start the checks would prove nothing.
    panel->SeparateButton->setChecked(true);
    p.CheckBox_Show_BuySell->setChecked(true);
    p.CheckBox1->setChecked(true);
    for (const char* line :
         {"RunMacro@NN_SET_VISIBLE_TARGETS@", "RunMacro@NN_SET_VISIBLE_COLORS@255",
          "RunMacro@NN_SET_DRAWBUTTOM", "RunMacro@NN_DISABLE_BSS", "RunMacro@NN_HIGHLIGHT_FIRST_BARS@3",
          "RunMacro@UNLOCK_ALL", "RunMacro@NN_SET_TRAIN_LAST_N_POINTS@120"})
        ExecuteScriptLine(line);
    EXPECT_FALSE(ScriptRun().ScriptBreak);
    EXPECT_TRUE(panel->TargetButton->isChecked());
    EXPECT_EQ(w.LineColor, 255u);
    EXPECT_EQ(p.Model.Outputs[0]->NNLineColor, 255) << "output 0's net line takes the colour";
    EXPECT_FALSE(panel->SeparateButton->isChecked());
    EXPECT_FALSE(p.CheckBox_Show_BuySell->isChecked());
    EXPECT_EQ(p.SpinEdit6->value(), 3);
    EXPECT_FALSE(p.CheckBox1->isChecked());
    // The last command of the list sets both values: regime kind 1, training on the last bars,
    // with 120 as their number.
    EXPECT_EQ(p.Model.Regime.Kind, 1);
    EXPECT_EQ(p.Model.Regime.LastBars, 120);

    // The first three values go to the regime as kind 2, 300 bars and memory 4.5; the fourth, 11,
    // goes to the net's HiddenUnits2. The fixture puts the style back afterwards.
    CurrentAnalysisStyle.SpectrumRegime = {2, 300, 4.5, 11};
    ExecuteScriptLine("RunMacro@NN_GET_QV_OPTIONS_SPECTRUM@@");
    EXPECT_EQ(p.Model.Regime.Kind, 2);
    EXPECT_EQ(p.Model.Regime.LastBars, 300);
    EXPECT_EQ(p.Model.Regime.MarketMemory, 4.5);
    EXPECT_EQ(p.Model.Net->Description.HiddenUnits2, 11);

    // A colour that is no number changes nothing.
    ExecuteScriptLine("RunMacro@NN_SET_VISIBLE_COLORS@red");
    EXPECT_EQ(w.LineColor, 255u);
}

TEST_F(NeuralNetScripts, OutputsAndInputsFromFilesAndTexts)
{
    TWWQV_NN& w = Run(5);
    TNNPanelModel& m = w.QV_NN_Window1->Model;
    // The target the portfolio wrote into "Solutions".
    AddTarget(w, "portfolio target");
    // The model writes the file itself and then loses its outputs, so the one output found after
    // the command can only have come from the file.
    m.WriteOutputsFile(ProgramPath(ProgramFolder("Solutions") + "Target.out"), nullptr);
    m.DeleteAllOutputs();
    ExecuteScriptLine("RunMacro@NN_GET_OUTPUTS@../Target.out@");
    ASSERT_EQ(m.Outputs.size(), 1u) << "the file is looked for in Solutions only";
    EXPECT_EQ(m.Outputs[0]->FullName, "portfolio target");
    EXPECT_EQ(w.QV_NN_Window1->CheckListBox1->count(), 1);
    // A missing outputs file keeps the present output and shows no message, unlike the missing
    // model file further down, which is reported.
    ExecuteScriptLine("RunMacro@NN_GET_OUTPUTS@missing.out@");
    EXPECT_EQ(m.Outputs.size(), 1u);
    EXPECT_TRUE(messages_.empty());

    // A model text replaces the inputs; a library file is appended.
    TEvList model;
    // Builds three angle events at 0, 10 and 20 degrees. The same list serves twice, once as text
    // and once as a file.
    for (int i = 0; i < 3; ++i) {
        TEventDef d;
        InitAngleEvent(0, 0, 0, d, 0, 5, 10.0 * i);
        model.AddEvent(d, "", 1, 1e10, 1e10, 2.7);
    }
    std::string text;
    model.ModelToText("", text);
    ExecuteScriptLine("RunMacro@NN_MODEL_FROM_STRING@" + text);
    // The three events of the text and the plain numeric one. The file then adds its three without
    // another numeric event, 4 + 3 = 7.
    EXPECT_EQ(m.InputEvents.Count(), 4);
    EXPECT_EQ(m.Net->InputCount(), 4) << "the refresh rebuilt the net";
    ASSERT_TRUE(model.SaveToFile(ProgramPath(ProgramFolder("Lib") + "three.hyp").string(), ""));
    ExecuteScriptLine("RunMacro@NN_ADD_MODEL_FROM_FILE@three.hyp@Loading the Model");
    EXPECT_EQ(m.InputEvents.Count(), 7);
    // A missing library file gives one message with the full path, but the script goes on.
    ExecuteScriptLine("RunMacro@NN_ADD_MODEL_FROM_FILE@none.hyp@Loading the Model");
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(messages_[0], "Can not find file " + ProgramFolder("Lib") + "none.hyp");
    EXPECT_FALSE(ScriptRun().ScriptBreak);
}

TEST_F(NeuralNetScripts, TrainingCommandsAndAnUnknownCommand)
{
    TWWQV_NN& w = Run(3);
    AddTarget(w);
    w.ClearInputs();
    // The plain numeric input needs no astro records: its events stand as calculated.
    profile_.SetLBC(series_.TimeSet.Bar(40)->Time);
    // Set by hand, and only after ClearInputs, which would turn it off again.
    w.QV_NN_Window1->Model.EventsCalculated = true;
    ExecuteScriptLine("RunMacro@NN_TRAIN@40@Training Neural Net. Please wait ...");
    EXPECT_TRUE(w.Trained());
    // Remembered so that the second training command can be seen to add steps of its own.
    const int after = w.QV_NN_Window1->Model.TotalSteps;
    // With a forced period of 12 the spin box must show 12 and not a value from the command's own
    // "20,30,10".
    ScriptRun().ForcedPZPeriod = 12;
    ExecuteScriptLine("RunMacro@NN_TRAIN_WITH_PZ@20,30,10");
    EXPECT_TRUE(w.QV_NN_Window1->CheckBox3->isChecked());
    EXPECT_EQ(w.QV_NN_Window1->SpinEdit4->value(), 12) << "the forced period wins over the window";
    EXPECT_GT(w.QV_NN_Window1->Model.TotalSteps, after);

    ExecuteScriptLine("RunMacro@NN_NO_SUCH_COMMAND@1");
    EXPECT_TRUE(ScriptRun().ScriptBreak);
    // The single message also shows that the two training commands before it reported nothing.
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(messages_[0], UnknownScriptCommandText("NN_NO_SUCH_COMMAND"));
}

// "NN_SET_FAM_INPUTS[...]" as the Solution Maker writes the FAM window's lines: each adds the cell's
// events to the inputs; a definition that does not read changes nothing and says so.
TEST_F(NeuralNetScripts, FamInputsAddTheEventsOfTheirDefinition)
{
    TWWQV_NN& w = Run(3);
    AddTarget(w);
    TEvList& inputs = w.QV_NN_Window1->Model.InputEvents;
    w.ClearInputs();
    // The checks count from here, so they hold whatever ClearInputs leaves in the list.
    const int before = inputs.Count();
    ExecuteScriptLine("RunMacro@NN_SET_FAM_INPUTS[SUN,MOON,GEO,10]@Loading the Model");
    EXPECT_EQ(inputs.Count(), before + 36) << "0, 10, ... 350 degrees";
    // Small letters and blanks around a name are accepted. The comma in "7,5" also separates the
    // fields, so a fifth field is read as the decimals: 360 / 7.5 = 48 events.
    ExecuteScriptLine("RunMacro@NN_SET_FAM_INPUTS[mars, venus ,helio,7,5]@Loading the Model");
    EXPECT_EQ(inputs.Count(), before + 36 + 48) << "a decimal comma: 7.5 degrees";
    EXPECT_FALSE(w.QV_NN_Window1->Model.EventsCalculated);
    EXPECT_TRUE(messages_.empty());
    // In turn: a missing step, an unknown body, an unknown system, a step of zero and an empty
    // definition. Each must leave the 36 + 48 = 84 added events as they are.
    for (const char* bad : {"SUN,MOON,GEO", "SUN,NOBODY,GEO,10", "SUN,MOON,EAST,10", "SUN,MOON,GEO,0", ""}) {
        // Emptied for each definition, so the count of one below belongs to this definition alone.
        messages_.clear();
        ExecuteScriptLine(std::string("RunMacro@NN_SET_FAM_INPUTS[") + bad + "]@Loading the Model");
        EXPECT_EQ(inputs.Count(), before + 84) << bad;
        ASSERT_EQ(messages_.size(), 1u) << bad;
        EXPECT_EQ(messages_[0], FamDefinitionErrorText(bad));
    }
    EXPECT_FALSE(ScriptRun().ScriptBreak);
}
