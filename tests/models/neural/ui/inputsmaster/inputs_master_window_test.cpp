// "Neural Net Criteria Master (NN Inputs)": the list and its tail, the protected list, the
// visibility rules, the sub-dialogs and hooks, files and the text copy, and what OK gives the model.
#include "core/lists/byte_set.hpp"
#include "core/programpaths/program_paths.hpp"
#include "core/settings/run_options.hpp"
#include "eventcalc/shared/event_batch_dialogs.hpp"
#include "events/definition/event_predicates.hpp"
#include "events/lists/event_equality.hpp"
#include "events/models/ev_list.hpp"
#include "eventsui/editorlink/criteria_iterator_hook.hpp"
#include "models/neural/inputs/inputs.hpp"
#include "models/neural/inputs/simple_input.hpp"
#include "models/neural/ui/generators/natural_cycles_dialog.hpp"
#include "models/neural/ui/generators/standard_library_dialog.hpp"
#include "models/neural/ui/inputsmaster/inputs_master_window.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/shell_services.hpp"
#include "support/application.hpp"
#include "support/program_folders.hpp"
#include "support/setting_guard.hpp"

#include <QGroupBox>
#include <QInputDialog>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

using namespace qv;

namespace {

// The common starting list of these tests: a step of 90 gives four events, and the counts below
// build on that number.
void FourAngles(TEvList& List)
{
    List.AddBodyDegreeEvents(MakeByteSet({0}), 0, 90);
}

// The count is tested first, so Item(0) is not read from an empty list.
bool OnlyPlainNumeric(const TEvList& List)
{
    return List.Count() == 1 && IsPlainNumericEvent(List.Item(0).Event);
}

// Creates the folder but not the file, so a test can still check whether the file exists. The test
// needs its own program folder first.
std::filesystem::path LibFile(const char* Name)
{
    const std::filesystem::path lib = ProgramPath("Lib");
    std::filesystem::create_directories(lib);
    return lib / Name;
}

// Saves the window's list through the save menu's routine with the header box answered by Header
// (nothing: cancelled).
void Save(TTQV_NN_Inputs& w, bool ProtectedFile, const std::string& Name, std::optional<std::string> Header)
{
    // SaveAs asks for a file and for a header, so both answers are prepared before it is called.
    platform::DialogScript script;
    script.AnswerFile(platform::DialogKind::SaveFile, Name);
    script.AnswerModal([&](QWidget& box) {
        auto& input = dynamic_cast<QInputDialog&>(box);
        EXPECT_EQ(input.windowTitle(), "Type Model Header");
        EXPECT_EQ(input.labelText(), "Header");
        // An absent header cancels the box, which is not the same as typing an empty text and
        // pressing OK.
        if (!Header) return int(platform::mrCancel);
        input.setTextValue(QString::fromStdString(*Header));
        return int(platform::mrOk);
    });
    w.SaveAs(ProtectedFile);
}

// Goes through the window's own open routine, so the tail that adds the plain numeric event runs
// too. LoadFromFile alone, as used further down, does not add it.
void Open(TTQV_NN_Inputs& w, const std::string& Name)
{
    platform::DialogScript script;
    script.AnswerFile(platform::DialogKind::OpenFile, Name);
    w.OpenClick();
}

} // namespace

TEST(InputsMaster, DeleteAllThenOkGivesThePlainNumericEventAndANewInputSet)
{
    testsupport::Application();
    testsupport::OwnProgramFolder home;
    // Each mode starts with a new model and with no input set.
    for (const int mode : {0, 2}) {
        TEvList model;
        FourAngles(model);
        // Set so that the checks can see Delete All clear it.
        model.Protected = true;
        std::unique_ptr<TInputs> inputs;
        platform::DialogScript script;
        script.AnswerModal([](QWidget& window) {
            auto& w = dynamic_cast<TTQV_NN_Inputs&>(window);
            EXPECT_EQ(w.windowTitle(), "Neural Net Criteria Master (NN Inputs)");
            EXPECT_EQ(w.ListEvents->count(), 4);
            // Delete All leaves an empty list; the plain numeric event that the model ends up with
            // is added on the way out through OK.
            w.SpeedButton4->click();
            EXPECT_EQ(w.Inputs.Count(), 0);
            EXPECT_FALSE(w.Inputs.Protected);
            w.BitBtn1->click();
            return w.ModalResult();
        });
        ASSERT_TRUE(ExecuteInputsMaster(model, inputs, mode, nullptr, nullptr));
        EXPECT_TRUE(OnlyPlainNumeric(model));
        EXPECT_FALSE(model.Protected);
        // The pointer went in empty, so the input set was created by OK.
        ASSERT_TRUE(inputs);
        EXPECT_EQ(inputs->Count(), 1);
        // The flag passed to InputStorageClass is true for mode 0 and false for mode 2, so the two
        // runs cover both of its values.
        EXPECT_EQ(inputs->ItemAt(0).StorageClass(), InputStorageClass(model.Item(0).Event, mode != 2));
    }
}

TEST(InputsMaster, OkSetsTheOrbFieldsAndCancelChangesNothing)
{
    testsupport::Application();
    testsupport::OwnProgramFolder home;
    TEvList model;
    FourAngles(model);
    std::unique_ptr<TInputs> inputs;
    {
        platform::DialogScript script;
        script.AnswerModal([](QWidget& window) {
            auto& w = dynamic_cast<TTQV_NN_Inputs&>(window);
            // Deletes one line before cancelling. The model still has four events afterwards,
            // because the window edits its own list and hands it over on OK.
            w.ListEvents->item(0)->setSelected(true);
            w.SpeedButton3->click();
            w.BitBtn2->click();
            return w.ModalResult();
        });
        EXPECT_FALSE(ExecuteInputsMaster(model, inputs, 0, nullptr, nullptr));
    }
    EXPECT_EQ(model.Count(), 4);
    // Cancel creates no input set either.
    EXPECT_FALSE(inputs);

    // Repeats on a copy what OK must do: first the plain numeric event, then the orb fields, so
    // that the added event gets its fields as well.
    TEvList expected;
    expected.Assign(model);
    expected.EnsurePlainNumericEvent();
    expected.SetOrbFields(1);
    platform::DialogScript script;
    script.AnswerModal([](QWidget& window) {
        auto& w = dynamic_cast<TTQV_NN_Inputs&>(window);
        w.BitBtn1->click();
        return w.ModalResult();
    });
    ASSERT_TRUE(ExecuteInputsMaster(model, inputs, 1, nullptr, nullptr));
    // Four events and the plain numeric one. The ASSERT keeps the loop below from reading past a
    // shorter list.
    ASSERT_EQ(model.Count(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(model.Item(i).Orb, expected.Item(i).Orb) << i;
        EXPECT_EQ(model.Item(i).Shift, expected.Item(i).Shift) << i;
    }
    // If the orb fields had been left alone in both lists, the comparison above would still pass;
    // this check rules that out.
    EXPECT_NE(model.Item(0).Orb, 1e10);
    EXPECT_EQ(inputs->Count(), 5);
}

TEST(InputsMaster, DeleteRemovesTheSelectedLinesAndTheTimerFollowsTheList)
{
    testsupport::Application();
    TTQV_NN_Inputs w;
    // Changes the list behind the window's back, so RefillList has to bring the lines and buttons
    // into step.
    FourAngles(w.Inputs);
    w.RefillList();
    EXPECT_FALSE(w.SpeedButton3->isEnabled());
    EXPECT_TRUE(w.SpeedButton2->isEnabled());
    w.ListEvents->item(1)->setSelected(true);
    w.ListEvents->item(3)->setSelected(true);
    // Called directly, so the test does not have to wait for the timer before the buttons follow
    // the selection.
    w.RefreshControls();
    EXPECT_TRUE(w.SpeedButton3->isEnabled());
    w.DeleteClick();
    ASSERT_EQ(w.Inputs.Count(), 3); // two left and the plain numeric event
    EXPECT_TRUE(IsPlainNumericEvent(w.Inputs.Item(2).Event));
    EXPECT_EQ(w.ListEvents->count(), 3);
    EXPECT_EQ(w.LabelCount->text(), "3");
    // Unlike Delete, this does not add the plain numeric event, so the list stays empty and the
    // buttons that need events go off.
    w.DeleteAllClick();
    EXPECT_FALSE(w.SpeedButton4->isEnabled());
    EXPECT_FALSE(w.SpeedButton2->isEnabled());
    EXPECT_EQ(w.ListEvents->count(), 0);
}

TEST(InputsMaster, ProtectedFileKeepsSaveDisabledUntilDeleteAll)
{
    testsupport::Application();
    testsupport::OwnProgramFolder home;
    TTQV_NN_Inputs w;
    FourAngles(w.Inputs);
    // Whatever extension the dialog gives, the protected form's is written; the flag is put back.
    const std::filesystem::path chosen = LibFile("secret.txt");
    // The chosen name ends in .txt, but the file written is secret.HPP and nothing appears under
    // the chosen name.
    Save(w, true, chosen.string(), "Secret model");
    // The flag is set just for the writing; the window's own list stays unprotected.
    EXPECT_FALSE(w.Inputs.Protected);
    const std::filesystem::path written = LibFile("secret.HPP");
    ASSERT_TRUE(std::filesystem::exists(written));
    EXPECT_FALSE(std::filesystem::exists(chosen));

    TTQV_NN_Inputs reader;
    Open(reader, written.string());
    EXPECT_TRUE(reader.Inputs.Protected);
    EXPECT_EQ(reader.Inputs.Count(), 5); // the file's four and the plain numeric event
    // Lines of a protected list are masked, so the event texts cannot be read in the window.
    EXPECT_EQ(reader.ListEvents->item(0)->text(), "******");
    EXPECT_FALSE(reader.SpeedButton2->isEnabled());
    // Removing all the events is what lifts the protection. The list is then empty, and Save stays
    // off until there is an event again.
    reader.DeleteAllClick();
    EXPECT_FALSE(reader.Inputs.Protected);
    reader.FromClipboardClick(); // an empty clipboard: the tail still runs
    // The tail has added the plain numeric event, so there is something to save and no protection
    // in the way.
    EXPECT_TRUE(reader.SpeedButton2->isEnabled());
}

TEST(InputsMaster, CancelledHeaderSavesAnEmptyOneAndEmptyFilesLeaveThePlainEvent)
{
    testsupport::Application();
    testsupport::OwnProgramFolder home;
    TTQV_NN_Inputs w;
    FourAngles(w.Inputs);
    // An earlier header that must not reach the file when the box is cancelled.
    w.Inputs.Header = "Old header";
    // Cancelling the header box does not cancel the save; the file is written with an empty
    // header.
    Save(w, false, LibFile("plain.hyp").string(), std::nullopt);
    const std::filesystem::path written = LibFile("plain.HYP");
    ASSERT_TRUE(std::filesystem::exists(written));
    TEvList back;
    back.LoadFromFile(written.string(), "", 0);
    // Four and not five: saving does not add the plain numeric event to the list.
    EXPECT_EQ(back.Count(), 4);
    EXPECT_EQ(back.Header, "plain.HYP"); // an empty header reads as the file's name

    // Two rules at once: a name without an extension gets .HYP, and the tab typed in the header is
    // dropped.
    Save(w, false, LibFile("named").string(), std::string("Typed\theader"));
    TEvList named;
    named.LoadFromFile(LibFile("named.HYP").string(), "", 0);
    EXPECT_EQ(named.Header, "Typedheader");

    const std::filesystem::path empty = LibFile("empty.hyp");
    // The temporary stream closes at the end of this statement, so the empty file is on disk
    // before it is opened.
    std::ofstream(empty) << "";
    // The window still holds its four events here; opening replaces them, even with nothing.
    Open(w, empty.string());
    EXPECT_TRUE(OnlyPlainNumeric(w.Inputs));
}

TEST(InputsMaster, VisibilityFollowsTheFeatureSetAndTheAccessFlag)
{
    testsupport::Application();
    // Both settings are global, so the guards restore them for the tests that follow.
    testsupport::SettingGuard features(ProgramFeatureSet);
    testsupport::SettingGuard access(FuzzyAccessFlag);
    ProgramFeatureSet = FeatureSetWithoutAstronomy;
    FuzzyAccessFlag = false;
    TTQV_NN_Inputs w;
    // isVisible is true only for children of a shown window, so the checks need this call.
    w.show();
    EXPECT_FALSE(w.GroupAstrology->isVisible());
    EXPECT_FALSE(w.SpeedButton7->isVisible());
    EXPECT_FALSE(w.BitBtn7->isVisible());
    EXPECT_FALSE(w.BitBtn6->isVisible());
    EXPECT_TRUE(w.BitBtn5->isVisible());
    EXPECT_TRUE(w.SpeedButton13->isVisible());
    EXPECT_TRUE(w.GroupPriceRelated->isVisible());
    EXPECT_TRUE(w.SpeedButton14->isVisible());
    EXPECT_FALSE(w.BitBtn4->isEnabled());
    // The astrology rule was decided at creation; the access flag at each showing.
    ProgramFeatureSet = FeatureSetWithAstronomy;
    FuzzyAccessFlag = true;
    // Showing a window that is already visible raises no new show event, so it is hidden first.
    w.hide();
    w.show();
    EXPECT_FALSE(w.GroupAstrology->isVisible());
    EXPECT_TRUE(w.BitBtn6->isVisible());
    // Built after the feature set was changed, so this window has the astrology group that the
    // older one still lacks.
    TTQV_NN_Inputs astro;
    astro.show();
    EXPECT_TRUE(astro.GroupAstrology->isVisible());
    EXPECT_TRUE(astro.BitBtn7->isVisible());
}

TEST(InputsMaster, IteratorEventsAppendWithTheStandardValuesAndRepeat)
{
    testsupport::Application();
    // The hook is global; the guard puts the previous one back when the test ends.
    testsupport::SettingGuard hook(CriteriaIteratorHook());
    std::vector<TByteSet> kinds;
    std::vector<int> copies;
    CriteriaIteratorHook() = [&](const QFont&, TEvList& Result, TFindDynamic*, bool, bool,
                                 TIterRequest* Request, const TByteSet& Kinds) {
        kinds.push_back(Kinds);
        // -1 marks a call without a request, so it cannot be confused with a number of copies.
        copies.push_back(Request ? Request->Copies : -1);
        TEvList made;
        made.AddBodyDegreeEvents(MakeByteSet({1}), 0, 180);
        TEvListItem item = made.Item(0);
        // Weight, orb and name are set away from the standard values, so the checks below show
        // that the window resets them.
        item.Weight = 5;
        item.Orb = 3;
        item.Name = "named";
        Result.AddItem(item);
        return true;
    };
    TTQV_NN_Inputs w;
    w.IteratorClick(false);
    w.IteratorClick(true);
    // The first call adds its event and the plain numeric one. The second adds just its event,
    // behind the plain one, so the order is event, plain, event.
    ASSERT_EQ(w.Inputs.Count(), 3);
    EXPECT_TRUE(IsPlainNumericEvent(w.Inputs.Item(1).Event));
    for (const int i : {0, 2}) {
        const TEvListItem& item = w.Inputs.Item(i);
        EXPECT_EQ(item.Name, "");
        EXPECT_EQ(item.Weight, 1.0);
        EXPECT_EQ(item.Orb, 1e10);
        EXPECT_EQ(item.Shift, 1e10);
        EXPECT_EQ(item.Sharpness, 2.7);
    }
    EXPECT_TRUE(EventsEqual(w.Inputs.Item(0).Event, w.Inputs.Item(2).Event));
    ASSERT_EQ(kinds.size(), 2u);
    // The click's argument decides the kinds offered: false passes an empty set, true the set with
    // 8.
    EXPECT_TRUE(kinds[0].none());
    EXPECT_EQ(kinds[1], MakeByteSet({8}));
    EXPECT_EQ(copies, (std::vector<int>{1, 1}));
}

TEST(InputsMaster, FamHookMarksTheListProtectedAndMissingHooksDisableTheirButtons)
{
    testsupport::Application();
    {
        // No hooks are installed yet, so both buttons are off. A second window is built below,
        // once the hooks are in place.
        TTQV_NN_Inputs w;
        EXPECT_FALSE(w.SpeedButton7->isEnabled());
        EXPECT_FALSE(w.SpeedButton13->isEnabled());
    }
    testsupport::SettingGuard hooks(InputsMaster());
    testsupport::SettingGuard batch(EventBatchDialogs());
    int mode = 0;
    // Reports the value it receives in AddToList and plays a dialog that adds four events and
    // protects the list.
    EventBatchDialogs().ExecuteFAMDialog = [&](TFindDynamic*, TPredictorProfile*, TEvList& Model,
                                               std::int32_t& AddToList, std::vector<std::string>*) {
        mode = AddToList;
        FourAngles(Model);
        Model.Protected = true;
        return true;
    };
    // Captured by reference, so the same hook can first report a cancel and then an OK. It adds
    // its event in both cases.
    bool extractOk = false;
    InputsMaster().ExtractSpectrumCycles = [&](TFindDynamic*, TPredictorProfile*, TEvList& Cycles) {
        TEvList made;
        made.AddBodyDegreeEvents(MakeByteSet({2}), 0, 180);
        TEvListItem item = made.Item(0);
        item.Weight = 4;
        Cycles.AddItem(item);
        return extractOk;
    };
    TTQV_NN_Inputs w;
    EXPECT_TRUE(w.SpeedButton7->isEnabled());
    EXPECT_TRUE(w.SpeedButton13->isEnabled());
    w.SpectrumClick(); // cancelled: no tail
    // The hook added an event before it returned false, yet nothing of it arrives here.
    EXPECT_EQ(w.Inputs.Count(), 0);
    extractOk = true;
    w.SpectrumClick();
    // The cycle and the plain numeric event.
    ASSERT_EQ(w.Inputs.Count(), 2);
    EXPECT_EQ(w.Inputs.Item(0).Weight, 4); // taken over whole
    w.FAMClick();
    EXPECT_EQ(mode, -1);
    // 2 + 4 = 6: the plain numeric event is already there and is not added twice.
    EXPECT_EQ(w.Inputs.Count(), 6);
    EXPECT_TRUE(w.Inputs.Protected);
    // There are events to save, so it is the protection set by the hook that disables the button.
    EXPECT_FALSE(w.SpeedButton2->isEnabled());
}

TEST(InputsMaster, CancelledSubDialogsRunTheTailExceptTheLibrary)
{
    testsupport::Application();
    testsupport::OwnProgramFolder home;
    auto cancel = [](QWidget& window) {
        // A cast to a pointer gives null for other windows, so this answer also fits a window that
        // is not a Form.
        if (auto* form = dynamic_cast<platform::Form*>(&window)) form->SetModalResult(platform::mrCancel);
        return int(platform::mrCancel);
    };
    TTQV_NN_Inputs w;
    {
        platform::DialogScript script;
        script.AnswerModal(cancel);
        w.LibraryClick();
    }
    // After a cancelled library even the plain numeric event is not added, so the list stays
    // empty.
    EXPECT_EQ(w.Inputs.Count(), 0);
    {
        platform::DialogScript script;
        script.AnswerModal(cancel);
        // Here the tail runs although the dialog was cancelled.
        w.NaturalCyclesClick();
    }
    EXPECT_TRUE(OnlyPlainNumeric(w.Inputs));
    // The natural cycles' OK goes through the generators' own routine.
    platform::DialogScript script;
    script.AnswerModal([](QWidget& window) {
        auto& d = dynamic_cast<TQV_NN_Inputs_Sesonal&>(window);
        d.ButtonOk->click();
        return d.ModalResult();
    });
    w.NaturalCyclesClick();
    // The plain numeric event was there already, so more than one means that OK added cycles.
    EXPECT_GT(w.Inputs.Count(), 1);
    EXPECT_EQ(w.ListEvents->count(), w.Inputs.Count());
}

TEST(InputsMaster, CopyAsTextPutsTheWholeModelOnTheClipboard)
{
    testsupport::Application();
    // Takes the clipboard writes, so the test can count them and read the text.
    platform::ShellScript shell;
    TTQV_NN_Inputs w;
    TEvList made;
    made.AddBodyDegreeEvents(MakeByteSet({0}), 0, 90);
    // 15000 times four events gives 60000, enough for a text of more than five million characters.
    for (int i = 0; i < 15000; ++i)
        w.Inputs.AppendList(made);
    ASSERT_EQ(w.Inputs.Count(), 60000);
    std::string expected;
    w.Inputs.ModelToText("", expected);
    ASSERT_GT(expected.size(), 5000000u);
    w.CopyAsTextClick();
    // One write with the whole text, not one for each part.
    EXPECT_EQ(shell.clipboardWrites, 1);
    EXPECT_EQ(shell.clipboard, expected);
    // Copying leaves the list as it was and does not add the plain numeric event.
    EXPECT_EQ(w.Inputs.Count(), 60000);
}
