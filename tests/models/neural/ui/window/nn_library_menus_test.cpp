// The model library's menu and the export menu of the "Neural Net" window.
#include "app/lbc/predictor_profile.hpp"
#include "app/view/viewed_interval.hpp"
#include "core/notify/user_messages.hpp"
#include "core/programpaths/program_paths.hpp"
#include "core/time/julian_time.hpp"
#include "core/ui/dialogs/save_time_series.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "eventcalc/shared/event_batch_dialogs.hpp"
#include "events/models/events_clipboard.hpp"
#include "eventsui/editorlink/criteria_iterator_hook.hpp"
#include "models/neural/outputs/output_definition.hpp"
#include "models/neural/panel/nn_panel_library.hpp"
#include "models/neural/ui/panel/nn_panel_window.hpp"
#include "models/neural/ui/resultspanel/results_panel.hpp"
#include "models/neural/ui/window/nn_library_menus.hpp"
#include "models/neural/ui/window/nn_window.hpp"
#include "platform/code_page.hpp"
#include "platform/ui/dialogs.hpp"
#include "support/program_folders.hpp"
#include "window_world.hpp"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace qv;

namespace {

// Triggers the window's menu items by object name and checks what they do to the panel's input
// list, to the messages shown and to the save dialog; cycle drops are checked by direct calls.
// Each test builds the series, profile and view before the window, so the window is destroyed
// before the data it is connected to. The dialog and library hooks are program-wide, so a test
// that swaps them keeps a copy and puts it back at its end. The expected counts are mostly 360
// degrees divided by the step, times the bodies, plus one plain numeric event.
struct MenuWorld
{
    MenuWorld() { nnwindowtest::FillDailyBars(series, view); }
    TFindDynamic series;
    TPredictorProfile profile{&series};
    TViewedInterval view;
};

// The program's results panel a test's window made without a chart area goes with the test.
struct ResultsPanelOfTheTest
{
    // Deletes the results panel only if none existed when this guard was made. The guard is
    // declared before the window, so it runs after the window is gone; deleting a null pointer is
    // harmless when the test made no panel.
    ~ResultsPanelOfTheTest()
    {
        if (!had) delete NeuralNetResultsPanel();
    }
    bool had = NeuralNetResultsPanel() != nullptr;
};

// Looks the action up by its object name below the panel window. findChild gives null for an
// unknown name, so a test that triggers the result at once relies on the item being there.
QAction* Action(TWWQV_NN& W, const char* Name)
{
    return W.QV_NN_Window1->findChild<QAction*>(QString::fromLatin1(Name));
}

} // namespace

// The items of the program's dialogs that are not installed are disabled; installed ones are
// enabled when the menu shows, and their lists go to the inputs by the dialog's "Add To List".
TEST(NeuralNetLibraryMenu, ItemsOfDialogsNotInstalledAreDisabled)
{
    testsupport::OwnProgramFolder home;
    const ResultsPanelOfTheTest panel;
    MenuWorld s;
    const EventBatchDialogTable kept = EventBatchDialogs();
    const CriteriaIteratorRoutine keptIterator = CriteriaIteratorHook();
    // Both hooks are emptied before the window is made, so its menu is built with no such dialog
    // installed, whatever other tests or start-up code had set.
    EventBatchDialogs() = {};
    CriteriaIteratorHook() = {};
    {
        TWWQV_NN w;
        ASSERT_NE(w.QV_NN_Window1->findChild<QToolButton*>(QStringLiteral("SpeedButton26")), nullptr);
        ASSERT_NE(w.QV_NN_Window1->findChild<QMenu*>(QStringLiteral("PopupMenu3")), nullptr);
        for (const char* name :
             {"AddFAMmodelmanually1", "PtolemyAspectsModel1", "Astrology1", "ermsandFaces1"}) {
            SCOPED_TRACE(name);
            ASSERT_NE(Action(w, name), nullptr);
            EXPECT_FALSE(Action(w, name)->isEnabled());
        }
        for (const char* name : {"StandardModelLibrary1", "ModelfromClipboard1", "AddDynamicModel1",
                                 "PlanetsOrb81", "Moon1", "Autoregression1", "PriceBarProportions1",
                                 "Astrologyaddoneevent1", "Clear2", "SaveprojectionlineAFTERLBConly1"}) {
            SCOPED_TRACE(name);
            ASSERT_NE(Action(w, name), nullptr);
            EXPECT_TRUE(Action(w, name)->isEnabled());
        }
    }
    // Installed: without "Add To List" the terms replace the inputs, with it they are added; the
    // iterator's list replaces them.
    std::int32_t addToList = 0;
    // Stands in for the terms dialog: it adds the Moon at 0, 90, 180 and 270 degrees and reports
    // addToList as the state of the box. The variable is captured by reference, so the test can
    // change the answer between two triggers.
    EventBatchDialogs().ExecuteTermsAdvDialog = [&addToList](TFindDynamic*, TEvList& Events, bool,
                                                             std::int32_t& Add) {
        EXPECT_EQ(Add, 0) << "the box shown";
        Events.AddBodyDegreeEvents(FamMoon(), 0, 90);
        Add = addToList;
        return true;
    };
    CriteriaIteratorHook() = [](const QFont&, TEvList& List, TFindDynamic*, bool, bool, TIterRequest*,
                                const TByteSet&) {
        List.AddBodyDegreeEvents(FamMoon(), 0, 180);
        return true;
    };
    {
        TWWQV_NN w;
        w.Connect(&s.series, &s.profile, &s.view, nullptr, nullptr);
        auto* menu = w.QV_NN_Window1->findChild<QMenu*>(QStringLiteral("PopupMenu3"));
        // The signal is sent by hand, so the items are enabled as for a shown menu without a popup
        // opening.
        emit menu->aboutToShow();
        const TNNPanelModel& m = w.QV_NN_Window1->Model;
        Action(w, "PlanetsOrb81")->trigger();
        // 225 events and the plain numeric one: five bodies at 360 / 8 = 45 angles each. The large
        // count makes the replacement by the next item plain to see.
        EXPECT_EQ(m.InputEvents.Count(), 226);
        ASSERT_TRUE(Action(w, "ermsandFaces1")->isEnabled());
        Action(w, "ermsandFaces1")->trigger();
        EXPECT_EQ(m.InputEvents.Count(), 5) << "four Moon angles and the plain numeric event";
        addToList = 1;
        Action(w, "ermsandFaces1")->trigger();
        // Adding keeps the five inputs and appends the four Moon angles, 5 + 4 = 9; no second
        // plain numeric event comes with them.
        EXPECT_EQ(m.InputEvents.Count(), 9);
        ASSERT_TRUE(Action(w, "Astrology1")->isEnabled());
        // addToList is still 1 here, yet the count falls from 9 to 3: the iterator's list replaces
        // the inputs whatever the terms dialog last answered.
        Action(w, "Astrology1")->trigger();
        EXPECT_EQ(m.InputEvents.Count(), 3) << "two Moon angles and the plain numeric event";
    }
    // Put back after the window's scope has closed. The terms lambda refers to the local
    // addToList, so it must not stay installed beyond this test.
    EventBatchDialogs() = kept;
    CriteriaIteratorHook() = keptIterator;
}

TEST(NeuralNetLibraryMenu, FixedSetsAndAMissingModelFile)
{
    testsupport::OwnProgramFolder home;
    const ResultsPanelOfTheTest panel;
    MenuWorld s;
    TWWQV_NN w;
    w.Connect(&s.series, &s.profile, &s.view, nullptr, nullptr);
    TNNPanelModel& m = w.QV_NN_Window1->Model;
    Action(w, "MoonOrb601")->trigger();
    // A step of 60 degrees gives six Moon angles, and the plain numeric event makes seven.
    EXPECT_EQ(m.InputEvents.Count(), 7);
    Action(w, "PlanetsOrb82")->trigger(); // phase planets, orb 8: 8 x 45
    EXPECT_EQ(m.InputEvents.Count(), 7 + 360);
    std::vector<std::string> shown;
    // The sink writes into the local vector, so the previous one is put back right after the one
    // trigger that is to report something.
    UserMessageSink previous = SetUserMessageSink([&](const std::string& Text) { shown.push_back(Text); });
    Action(w, "Planets1")->trigger();
    SetUserMessageSink(std::move(previous));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], "Can not find file " + ProgramFolder("Lib") + "stand_graded_speed.hyp");
    EXPECT_EQ(m.InputEvents.Count(), 367);
    // This item removes the plain numeric event too and leaves nothing, whereas the window's
    // ClearInputs keeps that event.
    Action(w, "Clear2")->trigger();
    EXPECT_EQ(m.InputEvents.Count(), 0);
}

TEST(NeuralNetLibraryMenu, TheExportAfterTheLBCHasOnePointPerMomentFromTheLBCOn)
{
    testsupport::OwnProgramFolder home;
    const ResultsPanelOfTheTest panel;
    MenuWorld s;
    TWWQV_NN w;
    w.Connect(&s.series, &s.profile, &s.view, nullptr, nullptr);
    TTQV_NN_Window& p = *w.QV_NN_Window1;
    TOutputDefinition d;
    d.FullName = "close";
    ASSERT_TRUE(p.Model.AddOutput(d));
    w.ClearInputs();
    p.RefreshOutputs();
    s.profile.SetLBC(s.series.TimeSet.Bar(40)->Time);
    // Set after ClearInputs, which turns the flag off. The only input left is the plain numeric
    // event, which needs no astro records.
    p.Model.EventsCalculated = true;
    // Starts at -1, so a dialog that never opened can't be mistaken for one that opened with no
    // points.
    int points = -1;
    double first = 0;
    std::string header;
    {
        platform::DialogScript script;
        // Runs while the save dialog is open: it notes the points and the header, then answers
        // Cancel, as only the dialog's contents matter here.
        script.AnswerModal([&](QWidget& window) {
            auto& form = dynamic_cast<TDD_SaveTimeSeries&>(window);
            points = form.Points.Count();
            first = points > 0 ? form.Points.GetItem(0).X : 0;
            header = platform::FromUnicode(form.HeaderPanel->text());
            return platform::mrCancel;
        });
        Action(w, "SaveprojectionlineAFTERLBConly1")->trigger();
        EXPECT_EQ(script.Remaining(), 0u);
    }
    const TOrvuDoubleList& axis = p.Model.TimeAxis;
    int expected = 0;
    // Counts the expected points anew from the model: moments at or after the LBC that have a net
    // value other than 1e10. The bound on Count comes before GetItem, since the line may be
    // shorter than the time axis.
    for (int i = 0; i < axis.Count(); ++i)
        if (axis.GetItem(i) >= s.profile.GetLBC() && p.Model.NNLine[0].Count() > i &&
            p.Model.NNLine[0].GetItem(i) != 1e10)
            ++expected;
    EXPECT_GT(expected, 0);
    EXPECT_EQ(points, expected);
    EXPECT_EQ(first, s.profile.GetLBC()) << "the moment of the LBC itself is written";
    EXPECT_EQ(header, "NN Model: close");
}

TEST(NeuralNetLibraryMenu, CyclesDroppedOnTheCriteriaReplaceTheInputsAndTrain)
{
    testsupport::OwnProgramFolder home;
    const ResultsPanelOfTheTest panel;
    MenuWorld s;
    const NNLibraryHooks kept = NNLibrary();
    QMimeData analyzer, other;
    // The two data objects are both empty and are told apart by address alone, so only the one
    // named analyzer is accepted.
    NNLibrary().AcceptsCycleDrop = [&](const QMimeData* Data) { return Data == &analyzer; };
    int sent = 0;
    // Plays the sender's part: it counts the call and puts the Moon at 0, 120 and 240 degrees on
    // the events clipboard, where the drop picks the events up.
    NNLibrary().SendSelectedCycles = [&](const QMimeData*) {
        ++sent;
        TEvList cycles;
        cycles.AddBodyDegreeEvents(FamMoon(), 0, 120);
        EventsClipboardCopy(cycles);
    };
    TWWQV_NN w;
    w.Connect(&s.series, &s.profile, &s.view, nullptr, nullptr);
    ASSERT_NE(w.QV_NN_Window1->findChild<QGroupBox*>(QStringLiteral("StaticText2")), nullptr);
    TNNPanelModel& m = w.QV_NN_Window1->Model;
    TOutputDefinition d;
    d.FullName = "close";
    ASSERT_TRUE(m.AddOutput(d));
    s.profile.SetLBC(s.series.TimeSet.Bar(40)->Time);
    // Five bodies at four angles and the plain numeric event give 21 inputs, a count the dropped
    // cycles can't produce.
    AddFamModel(m, FamPlanets(), 0, 90, true);

    EXPECT_FALSE(DropCyclesOnCriteria(w, &other)) << "other drag data";
    m.TrainingRunning = true;
    EXPECT_FALSE(DropCyclesOnCriteria(w, &analyzer)) << "refused while training";
    m.TrainingRunning = false;
    // Both refusals came before the send hook was called, so neither the clipboard nor the 21
    // inputs changed.
    EXPECT_EQ(sent, 0);
    EXPECT_EQ(m.InputEvents.Count(), 21);

    EXPECT_TRUE(DropCyclesOnCriteria(w, &analyzer));
    EXPECT_EQ(sent, 1);
    EXPECT_EQ(m.InputEvents.Count(), 4) << "three Moon angles and the plain numeric event";
    // The clipboard is shared by the whole program and ClearInputs reads it, so events left here
    // would turn up as inputs in a later test.
    EventsClipboardClear();
    NNLibrary() = kept;
}
