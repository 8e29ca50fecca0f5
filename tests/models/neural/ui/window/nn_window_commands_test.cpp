// The panel's hand-over commands: 'Astro Box' and 'Sort Inputs' to the events clipboard, 'to
// Strategy' into the strategy table, the learning-rate and orb-figure buttons, "Buy/Sell Signals".
#include "app/lbc/predictor_profile.hpp"
#include "app/strategy/strategy_table.hpp"
#include "app/ui/predictor/serve_panel.hpp"
#include "app/view/viewed_interval.hpp"
#include "core/settings/event_options.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "events/models/events_clipboard.hpp"
#include "events/ui/dialogs/shared_dialogs.hpp"
#include "eventsui/strategy/strategy_dialogs.hpp"
#include "models/neural/net/neuro_net.hpp"
#include "models/neural/net/nn_settings.hpp"
#include "models/neural/outputs/output_definition.hpp"
#include "models/neural/panel/nn_panel_library.hpp"
#include "models/neural/ui/panel/nn_panel_window.hpp"
#include "models/neural/ui/resultspanel/results_panel.hpp"
#include "models/neural/ui/training/learning_rate_dialog.hpp"
#include "models/neural/ui/window/nn_window.hpp"
#include "models/neural/ui/window/nn_window_commands.hpp"
#include "platform/ui/dialogs.hpp"
#include "support/program_folders.hpp"
#include "support/setting_guard.hpp"
#include "window_world.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

using namespace qv;

namespace {

// A window over the daily bars with one output and the inputs of three Moon angles and the plain
// numeric event, its net built; the results panel it made goes with it.
class NeuralNetCommands : public ::testing::Test
{
protected:
    // Connects the window first, then adds the output and the Moon at 0, 120 and 240 degrees, and
    // RefreshOutputs follows once both are in place. A constructor can't use gtest's ASSERT
    // macros, hence EXPECT_TRUE.
    NeuralNetCommands()
    {
        nnwindowtest::FillDailyBars(series_, view_);
        w_.Connect(&series_, &profile_, &view_, nullptr, nullptr);
        TOutputDefinition d;
        d.FullName = "close";
        EXPECT_TRUE(model().AddOutput(d));
        AddFamModel(model(), FamMoon(), 0, 120, true);
        panel().RefreshOutputs();
        profile_.SetLBC(series_.TimeSet.Bar(40)->Time);
    }
    // The events clipboard outlives the window, and ClearInputs takes its inputs from there, so it
    // is emptied for the next test.
    ~NeuralNetCommands() override
    {
        EventsClipboardClear();
        if (!hadResultsPanel_) delete NeuralNetResultsPanel();
    }
    TTQV_NN_Window& panel() { return *w_.QV_NN_Window1; }
    TNNPanelModel& model() { return panel().Model; }
    // Finds a button by its object name and gives null if there is none, so the tests check the
    // pointer before the first click.
    QPushButton* Button(const char* Name)
    {
        return panel().findChild<QPushButton*>(QString::fromLatin1(Name));
    }
    // The events clipboard's items: (weight) per item.
    static std::vector<double> ClipboardWeights(int* Groups = nullptr)
    {
        TEvList list;
        EventsClipboardPaste(list);
        if (Groups) *Groups = list.Zuvo_CountGroups;
        std::vector<double> weights;
        for (int i = 0; i < list.Count(); ++i)
            weights.push_back(list.Item(i).Weight);
        return weights;
    }

    testsupport::OwnProgramFolder home_;
    // Declared before w_, so it is read before the window exists and can't count a panel that this
    // window makes.
    bool hadResultsPanel_ = NeuralNetResultsPanel() != nullptr;
    TFindDynamic series_;
    TPredictorProfile profile_{&series_};
    TViewedInterval view_;
    // Declared last, so it is destroyed first, while the series, profile and view it is connected
    // to still exist.
    TWWQV_NN w_;
};

} // namespace

TEST_F(NeuralNetCommands, AstroBoxWeighsTheInputsByTheLinearModelAndSortInputsRanksThem)
{
    ASSERT_TRUE(model().Net);
    ASSERT_EQ(model().InputEvents.Count(), 4);
    ASSERT_TRUE(model().Net->HasLinear());
    // Gives the inputs the weights 0.1, 0.2, 0.3 and 0.4, all different, so a wrong order or a
    // missing weight shows in the clipboard.
    for (int i = 0; i < 4; ++i)
        model().Net->SetLinear(i, 0, 0.1 * (i + 1));
    ASSERT_NE(Button("BitBtn4"), nullptr);
    EXPECT_EQ(Button("BitBtn4")->toolTip(), "Astro Box");
    Button("BitBtn4")->click();
    int groups = 0;
    const std::vector<double> box = ClipboardWeights(&groups);
    ASSERT_EQ(box.size(), 4u);
    for (int i = 0; i < 4; ++i)
        EXPECT_DOUBLE_EQ(box[static_cast<std::size_t>(i)], 0.1 * (i + 1)) << i;
    EXPECT_EQ(groups, 2) << "the groups rebuilt: the Moon's pair and the others";
    // The weights go onto the clipboard's copies only; the first input still has 1.0 and not 0.1.
    EXPECT_EQ(model().InputEvents.Item(0).Weight, 1.0) << "the inputs keep their weights";

    // Emptied so that the ranked list can't be the one 'Astro Box' left behind.
    EventsClipboardClear();
    ASSERT_NE(Button("BitBtn5"), nullptr);
    EXPECT_EQ(Button("BitBtn5")->toolTip(), "Sort Inputs");
    Button("BitBtn5")->click();
    const std::vector<double> ranked = ClipboardWeights();
    EXPECT_EQ(ranked.size(), 4u) << "every input is active";
    // Ranked by size without regard to sign, largest first: -0.4 would stand before 0.3. The small
    // allowance covers rounding between equal weights.
    for (std::size_t i = 1; i < ranked.size(); ++i)
        EXPECT_GE(std::fabs(ranked[i - 1]), std::fabs(ranked[i]) - 1e-12);
    EXPECT_EQ(model().InputEvents.Count(), 4);

    // Without a net neither has anything to hand over.
    EventsClipboardClear();
    // Both ways in are tried without a net, the button and the direct call; the clipboard, emptied
    // just before, has to stay empty.
    model().Net.reset();
    Button("BitBtn4")->click();
    EXPECT_FALSE(SortInputsToClipboard(w_));
    EXPECT_TRUE(ClipboardWeights().empty());
}

TEST_F(NeuralNetCommands, ToStrategyStoresTheSelectedOutputsLineNegatedWhenInverse)
{
    // The table is program-wide, and the checks below look at element 1, so it must start out
    // empty.
    ProgramStrategyTable().FreeAll();
    // Without a selected output nothing is asked.
    panel().CheckListBox1->setCurrentRow(-1);
    {
        // This script holds no answers; an empty Seen shows that the command returned -1 without
        // opening a dialog.
        platform::DialogScript script;
        EXPECT_EQ(HandProjectionToStrategy(w_), -1);
        EXPECT_TRUE(script.Seen().empty());
    }
    panel().CheckListBox1->setCurrentRow(0);
    model().EventsCalculated = true;
    auto* serve = dynamic_cast<TNNServePanel*>(w_.GetServePanel());
    ASSERT_NE(serve, nullptr);
    serve->InverseButton->setChecked(true);
    // Cancel comes first: element 1 must still be missing after it, so the element found in the
    // second pass was stored by OK.
    for (const bool ok : {false, true}) {
        std::string name;
        platform::DialogScript script;
        script.AnswerModal([&](QWidget& window) {
            auto& d = dynamic_cast<TSS_S31&>(window);
            name = d.Edit1->text().toStdString();
            (ok ? d.BitBtn1 : d.BitBtn2)->click();
            return ok ? platform::mrOk : platform::mrCancel;
        });
        QPushButton* st = Button("SpeedButton27");
        ASSERT_NE(st, nullptr);
        EXPECT_EQ(st->toolTip(), "to Strategy");
        st->click();
        EXPECT_EQ(name, "Neural Net: " + panel().CheckListBox1->item(0)->text().toStdString());
        EXPECT_EQ(ProgramStrategyTable().Element(1) != nullptr, ok);
    }
    auto* curve = dynamic_cast<TCurveTScaleElement*>(ProgramStrategyTable().Element(1));
    ASSERT_NE(curve, nullptr);
    // The line as the model has it, without the inversion. The stored curve must hold the same
    // moments with the sign turned, so 2.5 becomes -2.5.
    const auto line = StrategyLinePoints(model(), 0, false);
    ASSERT_GT(line.size(), 0u);
    ASSERT_EQ(curve->Points.Count(), static_cast<int>(line.size())) << "empty values stay out";
    // Looks at every seventh point, 0, 7, 14 and so on; the count above already covers the length.
    for (std::size_t i = 0; i < line.size(); i += 7) {
        EXPECT_EQ(curve->Points.GetItem(static_cast<int>(i)).X, line[i].first);
        EXPECT_EQ(curve->Points.GetItem(static_cast<int>(i)).Y, -line[i].second);
    }
    // "Neural Net: " is 12 characters long, including the blank at its end.
    EXPECT_EQ(curve->Name.substr(0, 12), "Neural Net: ");
    ProgramStrategyTable().FreeAll();
}

TEST_F(NeuralNetCommands, LearningRateAndOrbFigureButtonsSetTheProgramWideValuesOnOkOnly)
{
    testsupport::SettingGuard rate(NeuralSettings().LearningRate);
    testsupport::SettingGuard kind(OrbFigureKind);
    // The starting values differ from what the dialogs will choose, 0.05 against 0.2 and 1 against
    // 3, so a value changed in spite of Cancel would be noticed.
    NeuralSettings().LearningRate = 0.05;
    OrbFigureKind = 1;
    // Cancel has to come first: after OK the values would already be 0.2 and 3, and a Cancel pass
    // could no longer show that they stay at 0.05 and 1.
    for (const bool ok : {false, true}) {
        platform::DialogScript script;
        // The answers are queued in the order of the clicks below, learning rate and then orb
        // figure. Casting to a reference throws if another dialog opens.
        script.AnswerModal([&](QWidget& window) {
            auto& d = dynamic_cast<TWWQV_NN_Opt_LR&>(window);
            d.SpeedButton1->click(); // "Fast"
            (ok ? d.BitBtn1 : d.BitBtn2)->click();
            return ok ? platform::mrOk : platform::mrCancel;
        });
        script.AnswerModal([&](QWidget& window) {
            auto& d = dynamic_cast<TOrbFigureDialog&>(window);
            d.ComboBox1->setCurrentIndex(3);
            (ok ? d.BitBtnOk : d.BitBtnCancel)->click();
            return ok ? platform::mrOk : platform::mrCancel;
        });
        panel().SpeedButton24->click();
        ASSERT_NE(Button("SpeedButton29"), nullptr);
        EXPECT_EQ(Button("SpeedButton29")->toolTip(), "Orb Figure");
        Button("SpeedButton29")->click();
        EXPECT_EQ(script.Remaining(), 0u);
        EXPECT_NEAR(NeuralSettings().LearningRate, ok ? 0.2 : 0.05, 1e-9);
        EXPECT_EQ(OrbFigureKind, ok ? 3 : 1);
    }
}

TEST_F(NeuralNetCommands, SetShowBuySellTicksTheBoxAndRunsItsHandler)
{
    int repaints = 0;
    // Counts the repaints the box's handler asks for, one for ticking and one for unticking.
    panel().RepaintPlotsHook = [&] { ++repaints; };
    SetShowBuySell(panel(), true);
    EXPECT_TRUE(panel().CheckBox_Show_BuySell->isChecked());
    SetShowBuySell(panel(), false);
    EXPECT_FALSE(panel().CheckBox_Show_BuySell->isChecked());
    EXPECT_EQ(repaints, 2) << "the click handler ran both times";
}

// A network request (1402) takes the inputs the requesting window left on the events clipboard, with
// both parts of the net on; an empty clipboard leaves the plain numeric event alone.
TEST_F(NeuralNetCommands, ANetworkRequestTakesItsInputsFromTheEventsClipboard)
{
    ASSERT_TRUE(model().Net);
    // Turned off beforehand, so the true found further down must come from ClearInputs.
    model().Net->Description.TrainNeuralNet = false;
    TEvList terms;
    terms.AddBodyDegreeEvents(FamPlanets(), 0, 90); // five bodies, four angles each
    ASSERT_TRUE(EventsClipboardCopy(terms));
    w_.ClearInputs();
    // The 5 x 4 = 20 clipboard events and the numeric one replace the fixture's four inputs;
    // adding to them would have given more than 21.
    EXPECT_EQ(model().InputEvents.Count(), 21) << "the clipboard's events and the plain numeric one";
    ASSERT_TRUE(model().Net);
    EXPECT_EQ(model().Net->InputCount(), 21);
    EXPECT_TRUE(model().Net->Description.TrainNeuralNet);
    EXPECT_TRUE(model().Net->Description.TrainLinearModel);
    // New inputs have no calculated events yet, so the flag must be off until they are worked out.
    EXPECT_FALSE(model().EventsCalculated);

    EventsClipboardClear();
    w_.ClearInputs();
    EXPECT_EQ(model().InputEvents.Count(), 1);
}
