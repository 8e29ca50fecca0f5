// "Rulers/Detriments/Terms/Faces" and "Aspects Model": the windows over a caller's events model, their
// settings files, and the two entries of the Bradley "Edit Model" add menu that open them.
#include "core/chart/object_set_selector.hpp"
#include "core/ui/controls/num_inp.hpp"
#include "core/ui/controls/sexagesimal_edit.hpp"
#include "core/ui/forms/progress_window.hpp"
#include "eventcalc/shared/event_batch_dialogs.hpp"
#include "eventcalc/support/marked_table.hpp"
#include "events/evaluation/event_helpers.hpp"
#include "events/models/ev_list.hpp"
#include "models/astromodels/bradley/bradley_model.hpp"
#include "models/astromodels/generators/aspects_model.hpp"
#include "models/astromodels/ui/bradleyedit/bradley_edit_window.hpp"
#include "models/astromodels/ui/ptolemy/ptolemy_window.hpp"
#include "models/astromodels/ui/terms/terms_window.hpp"
#include "platform/ui/dialogs.hpp"
#include "support/program_folders.hpp"
#include "support/window_test_support.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

using namespace qv;

// The bar period the tests give to a table that is to count as daily; with it the windows below
// keep CheckBox12 disabled.
constexpr double DailyBar = 1.0 / 36525.0;

// Keeps the program-wide sets and hooks a test changes.
struct ProgramState
{
    // The members are copies, not references, so later changes to the program's sets and hooks do
    // not reach them.
    ProgramState()
        : objects(AspectsModelObjectSet()), aspects(AspectsModelAspectSet()), batches(EventBatchDialogs()),
          selector(SelectObjectSetHook())
    {
    }
    // Writes the copies back through the references the functions return. As a destructor it also
    // runs when an ASSERT leaves the test early.
    ~ProgramState()
    {
        AspectsModelObjectSet() = objects;
        AspectsModelAspectSet() = aspects;
        EventBatchDialogs() = batches;
        SelectObjectSetHook() = selector;
    }
    TByteSet objects, aspects;
    EventBatchDialogTable batches;
    SelectObjectSetFunction selector;
};

TEST(TermsWindow, WithoutSettingsTheDesignDefaultsAppendTheDailyBatch)
{
    // A program folder of its own means that no settings file is found, so the window starts from
    // its design defaults.
    testsupport::OwnProgramFolder folder;
    gridtest::MarkedTable table(30);
    table->TimeSet.BarPeriod = DailyBar;
    TEvList list;
    list.Clear();
    // -1 means that the caller offers no choice of adding to the list: the box stays hidden and
    // the value comes back unchanged.
    std::int32_t add = -1;
    platform::DialogScript script;
    script.AnswerModal([](QWidget& W) {
        auto& w = dynamic_cast<TWWEv_TermsA&>(W);
        EXPECT_EQ(w.windowTitle().toStdString(), "Rulers/Detriments/Terms/Faces");
        EXPECT_EQ(w.TransitObjects, ByteSetRange(0, 6));
        EXPECT_EQ(w.Harmonics, MakeByteSet({1}));
        EXPECT_EQ(w.BitBtn4->text().toStdString(), "1;");
        EXPECT_FALSE(w.CheckBox1->isVisible()) << "add-to-list -1 hides the box";
        EXPECT_FALSE(w.CheckBox12->isEnabled());
        EXPECT_FALSE(w.CheckBox12->isChecked());
        EXPECT_FALSE(w.BitBtn3->isEnabled()) << "no object-set dialog installed";
        EXPECT_TRUE(w.CheckBox10->isChecked());
        EXPECT_FALSE(w.CheckBox18->isChecked());
        EXPECT_EQ(w.ComboBox1->currentText().toStdString(), "Own rulership");
        // BitBtn1 accepts in this window and BitBtn2 cancels; in the "Aspects Model" window the
        // buttons are numbered differently.
        w.BitBtn1->click();
        return w.ModalResult();
    });
    EXPECT_TRUE(ExecuteTermsAdvDialog(&*table, list, false, add));
    EXPECT_EQ(add, -1);
    EXPECT_EQ(list.Count(), 141);
    // The settings file did not exist before the call, so it was written by the window.
    EXPECT_TRUE(std::filesystem::exists(folder.Folder() / TermsSettingsFile));
}

TEST(TermsWindow, SettingsAreSavedOnCancelAndInMundoIsNeverStored)
{
    testsupport::OwnProgramFolder folder;
    TEvList list;
    list.Clear();
    // Any start value but -1 would not do for hiding: with 0 the add-to-list box is shown and its
    // state is returned here.
    std::int32_t add = 0;
    {
        platform::DialogScript script;
        script.AnswerModal([](QWidget& W) {
            auto& w = dynamic_cast<TWWEv_TermsA&>(W);
            EXPECT_TRUE(w.CheckBox1->isVisible());
            EXPECT_TRUE(w.CheckBox12->isEnabled()) << "an intraday series";
            w.CheckBox12->setChecked(true);
            w.CheckBox11->setChecked(true);
            w.ComboBox2->setCurrentIndex(2);
            w.CheckBox1->setChecked(true);
            // The sets are assigned directly, past the buttons that normally change them, so
            // RefreshCaptions has to be called to bring the button text up to date.
            w.TransitObjects = MakeByteSet({7, 8});
            w.Harmonics = MakeByteSet({1, 2, 4});
            w.RefreshCaptions();
            EXPECT_EQ(w.BitBtn4->text().toStdString(), "1;2;4;");
            w.BitBtn2->click();
            return w.ModalResult();
        });
        EXPECT_FALSE(ExecuteTermsAdvDialog(nullptr, list, true, add));
    }
    // Cancel keeps the events out of the list, yet the state of the add-to-list box is still
    // handed back as 1.
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(add, 1);
    const std::string saved = testsupport::ReadBytes(folder.Folder() / TermsSettingsFile);
    EXPECT_NE(saved.find("PLANTES=7,8,"), std::string::npos) << saved;
    EXPECT_NE(saved.find("HARMONICS=1,2,4,"), std::string::npos);
    // The In Mundo box was checked above, so its name would be in the file if it were stored.
    EXPECT_EQ(saved.find("CheckBox12"), std::string::npos);
    // The equals sign matters: without it the search would also match the names CheckBox10 and
    // CheckBox11.
    EXPECT_EQ(saved.find("CheckBox1="), std::string::npos);
    {
        platform::DialogScript script;
        // A second window reads the file just written: the sets, CheckBox11 and the combo box
        // return, while the two boxes that are not stored start unchecked.
        script.AnswerModal([](QWidget& W) {
            auto& w = dynamic_cast<TWWEv_TermsA&>(W);
            EXPECT_EQ(w.TransitObjects, MakeByteSet({7, 8}));
            EXPECT_EQ(w.BitBtn4->text().toStdString(), "1;2;4;");
            EXPECT_TRUE(w.CheckBox11->isChecked());
            EXPECT_EQ(w.ComboBox2->currentIndex(), 2);
            EXPECT_FALSE(w.CheckBox12->isChecked());
            EXPECT_FALSE(w.CheckBox1->isChecked());
            w.BitBtn2->click();
            return w.ModalResult();
        });
        EXPECT_FALSE(ExecuteTermsAdvDialog(nullptr, list, true, add));
    }
    // The caller's 1 does not check the box when the window opens, so cancelling untouched brings
    // back 0.
    EXPECT_EQ(add, 0);
}

TEST(TermsWindow, TheObjectButtonOffersTheSeriesBodies)
{
    testsupport::OwnProgramFolder folder;
    ProgramState keep;
    TByteSet offered;
    // The hook has to be installed before the window is made, as the object button is enabled only
    // with a hook. It refers to a local variable, so it must not outlast the test; ProgramState
    // puts the former one back.
    SelectObjectSetHook() = [&](TByteSet& Set, const TByteSet& Reference, std::string_view, int Kind,
                                int Most) {
        offered = Reference;
        EXPECT_EQ(Kind, 0);
        EXPECT_EQ(Most, 200);
        // Returning true with a changed set stands for OK in the selector, and the window must
        // then take over the new set.
        Set = MakeByteSet({0});
        return true;
    };
    TWWEv_TermsA w;
    w.show();
    ASSERT_TRUE(w.BitBtn3->isEnabled());
    w.BitBtn3->click();
    // The selector is offered objects 0 to 9, a wider choice than the 0 to 6 the window starts
    // with.
    EXPECT_EQ(offered, ByteSetRange(0, 9));
    EXPECT_EQ(w.TransitObjects, MakeByteSet({0}));
}

// Accepts the "Aspects Model" window, where OK is BitBtn2 and Cancel is BitBtn3. The result is 0
// if the window refused its input and stayed open.
int PressOk(QWidget& W)
{
    auto& w = dynamic_cast<TDD_Ptolemy&>(W);
    w.BitBtn2->click();
    return w.ModalResult();
}

TEST(PtolemyWindow, TheDefaultsAppend360EventsAndTheSettingsCarryOver)
{
    testsupport::OwnProgramFolder folder;
    // The window loads and changes the program-wide object and aspect sets, so they are kept for
    // the length of the test.
    ProgramState keep;
    TEvList list;
    list.Clear();
    {
        platform::DialogScript script;
        script.AnswerModal([](QWidget& W) {
            auto& w = dynamic_cast<TDD_Ptolemy&>(W);
            EXPECT_EQ(w.windowTitle().toStdString(), "Aspects Model");
            // The two groups exclude each other: GroupBox2 shows at the default of ComboBox2 and
            // GroupBox1 after switching it to 1.
            EXPECT_TRUE(w.GroupBox2->isVisible());
            EXPECT_FALSE(w.GroupBox1->isVisible());
            EXPECT_DOUBLE_EQ(w.HEditMask1->RealValue(), 15);
            EXPECT_DOUBLE_EQ(w.HEditMask2->RealValue(), 60);
            EXPECT_EQ(w.ComboBox1->currentIndex(), 1);
            EXPECT_EQ(w.Edit1->text().toStdString(), "0");
            EXPECT_FALSE(w.BitBtn1->isEnabled());
            return PressOk(W);
        });
        EXPECT_TRUE(ExecutePtolemyDialog(list));
    }
    // An assertion, because the next line reads item 0 and must not do so on an empty list.
    ASSERT_EQ(list.Count(), 360);
    // The first event carries the 15 of HEditMask1 as its orb, not the 60 of HEditMask2.
    EXPECT_EQ(list.Item(0).Event.Aspect.A6, 15.0);

    const std::string saved = testsupport::ReadBytes(folder.Folder() / PtolemySettingsFile);
    // Object 1 is not in the default set, so the list goes from 0 straight to 2.
    EXPECT_NE(saved.find("ObjSet=0,2,3,4,5,6,7,8,9,"), std::string::npos) << saved;
    EXPECT_NE(saved.find("AspSet=1,2,3,4,5,"), std::string::npos);
    EXPECT_NE(saved.find("ORB=15.0000000000"), std::string::npos);
    EXPECT_NE(saved.find("ORBMOON=60.0000000000"), std::string::npos);
    EXPECT_NE(saved.find("[OPTION]"), std::string::npos);

    // The orb mode and the sets come back from the file.
    {
        TDD_Ptolemy w;
        // Changed after the window is made, because its constructor loads the sets from the file
        // and would overwrite them. No button is pressed: the settings are written when the window
        // is destroyed at the end of the block.
        AspectsModelObjectSet() = MakeByteSet({0, 1});
        w.ComboBox2->setCurrentIndex(1);
        w.CheckBox2->setChecked(true);
    }
    // A different set is put in first, so finding 0 and 1 again proves that they came from the
    // file.
    AspectsModelObjectSet() = MakeByteSet({5});
    TDD_Ptolemy again;
    EXPECT_EQ(AspectsModelObjectSet(), MakeByteSet({0, 1}));
    EXPECT_EQ(again.ComboBox2->currentIndex(), 1);
    // This window is never shown, so isVisible would be false for both groups; isVisibleTo tells
    // whether they would show along with it.
    EXPECT_TRUE(again.GroupBox1->isVisibleTo(&again));
    EXPECT_FALSE(again.GroupBox2->isVisibleTo(&again));
    EXPECT_TRUE(again.CheckBox2->isChecked());
}

TEST(PtolemyWindow, ALagThatIsNoWholeNumberIsNamedAndNothingIsAdded)
{
    testsupport::OwnProgramFolder folder;
    ProgramState keep;
    TEvList list;
    list.Clear();
    platform::DialogScript script;
    script.AnswerModal([&script](QWidget& W) {
        auto& w = dynamic_cast<TDD_Ptolemy&>(W);
        // The last entry is a digit 1 followed by a capital letter O. Blanks and semicolons both
        // separate lags, so "0 5;10" is three of them.
        w.Edit1->setText("0 5;1O");
        w.BitBtn2->click();
        // A modal result of 0 means that the click did not end the dialog, so the text can be
        // corrected in the same window.
        EXPECT_EQ(w.ModalResult(), 0) << "the window stays open";
        w.Edit1->setText("0 5;10");
        return PressOk(W);
    });
    // The message comes up during the click inside the modal answer, so its reply must be queued
    // before the dialog is run.
    script.AnswerMessage(platform::mrOk, "'1O'");
    EXPECT_TRUE(ExecutePtolemyDialog(list));
    EXPECT_EQ(script.Remaining(), 0u);
    // Each of the lags 0, 5 and 10 adds a full batch of 360, one after another, so items 360 and
    // 720 are the first with lags 5 and 10.
    ASSERT_EQ(list.Count(), 3 * 360);
    EXPECT_EQ(list.Item(360).Event._Lag, 5);
    EXPECT_EQ(list.Item(720).Event._Lag, 10);
}

TEST(PtolemyWindow, ATypedLongevityOutOfItsRangeIsRefusedBeforeAnythingIsAdded)
{
    testsupport::OwnProgramFolder folder;
    ProgramState keep;
    TEvList list;
    list.Clear();
    platform::DialogScript script;
    script.AnswerModal([&list](QWidget& W) {
        auto& w = dynamic_cast<TDD_Ptolemy&>(W);
        // ComboBox2 is left at its default here, so the longevity is checked even while its group
        // is not the one shown.
        w.NumInp1->setText("5000"); // the longevity of the planets takes at most 1000 days
        w.BitBtn2->click();
        EXPECT_EQ(w.ModalResult(), 0) << "the window stays open";
        // Looked at while the window is still open: the check has to come before the first event
        // is added, or the second OK would add events twice.
        EXPECT_EQ(list.Count(), 0);
        w.NumInp1->setText("20");
        return PressOk(W);
    });
    script.AnswerMessage(platform::mrOk, "Value must be between");
    EXPECT_TRUE(ExecutePtolemyDialog(list));
    EXPECT_EQ(script.Remaining(), 0u);
    EXPECT_EQ(list.Count(), 360) << "added once";
}

TEST(PtolemyWindow, CancelInTheLongevityProgressLeavesTheListUnchanged)
{
    testsupport::OwnProgramFolder folder;
    ProgramState keep;
    TEvList list;
    list.Clear();
    platform::DialogScript script;
    script.AnswerModal([](QWidget& W) {
        auto& w = dynamic_cast<TDD_Ptolemy&>(W);
        // Entry 1 switches to the longevity mode, whose samples are drawn under a progress window.
        // The timer set below can fire only once events are processed, which is after PressOk has
        // started the work.
        w.ComboBox2->setCurrentIndex(1);
        // The progress window's Cancel, pressed while the samples are drawn.
        QTimer::singleShot(0, [] { TT_Progr().Button1Click(); });
        return PressOk(W);
    });
    // Cancelling the progress makes the whole dialog return false, and no part of the batch may
    // stay in the list.
    EXPECT_FALSE(ExecutePtolemyDialog(list));
    EXPECT_EQ(list.Count(), 0);
}

TEST(BradleyEditBatches, TheTwoMenuEntriesAddTheDialogsEventsToTheTerm)
{
    testsupport::OwnProgramFolder folder;
    ProgramState keep;
    gridtest::MarkedTable table(30);
    table->TimeSet.BarPeriod = DailyBar;
    TBradleyTEvList model(&*table);
    model.ResetGroups();
    model.AddGroup("Term 1");
    // Declared after the model and the table it points to, so it is destroyed before them.
    TWBradley_New_Edit edit;
    edit.Model = &model;
    edit.Series = &*table;
    // An empty table has neither dialog, and both menu entries must then be disabled. The entries
    // do not follow the table by themselves, hence RefreshBatchEntries after each change.
    EventBatchDialogs() = EventBatchDialogTable{};
    edit.RefreshBatchEntries();
    EXPECT_FALSE(edit.AspectsModel1->isEnabled());
    EXPECT_FALSE(edit.RulersModel1->isEnabled());

    EventBatchDialogs().ExecutePtolemyDialog = ExecutePtolemyDialog;
    EventBatchDialogs().ExecuteTermsAdvDialog = ExecuteTermsAdvDialog;
    edit.show();
    edit.ShowModel();
    edit.RefreshBatchEntries();
    ASSERT_TRUE(edit.AspectsModel1->isEnabled());
    ASSERT_TRUE(edit.RulersModel1->isEnabled());
    {
        platform::DialogScript script;
        script.AnswerModal(PressOk);
        // The trigger returns once the dialog is closed, so the script and the count of events can
        // be checked right after it.
        edit.AspectsModel1->trigger();
        EXPECT_EQ(script.Remaining(), 0u);
    }
    ASSERT_EQ(model.Events.Count(), 360);
    {
        platform::DialogScript script;
        script.AnswerModal([](QWidget& W) {
            auto& w = dynamic_cast<TWWEv_TermsA&>(W);
            // The menu entry opens the window without the add-to-list choice, since the events go
            // to the selected term.
            EXPECT_FALSE(w.CheckBox1->isVisible());
            EXPECT_FALSE(w.CheckBox12->isEnabled()) << "daily bars";
            w.BitBtn1->click();
            return w.ModalResult();
        });
        edit.RulersModel1->trigger();
        EXPECT_EQ(script.Remaining(), 0u);
    }
    // The same 360 and 141 events as when the dialogs are run directly, the second batch added
    // behind the first.
    ASSERT_EQ(model.Events.Count(), 360 + 141);
    const TEvListItem& last = model.Events.Item(model.Events.Count() - 1);
    // The last event comes from the second batch; it must carry the index of the selected term and
    // the weight BradleyEventWeight gives it.
    EXPECT_EQ(last.Event.GrInd, edit.SelectedTerm());
    EXPECT_EQ(last.Weight, BradleyEventWeight(last.Event));
    {
        // Cancel adds nothing.
        platform::DialogScript script;
        script.AnswerModal([](QWidget& W) {
            auto& w = dynamic_cast<TDD_Ptolemy&>(W);
            // BitBtn3 is Cancel here; BitBtn2, which cancels the terms window, would accept.
            w.BitBtn3->click();
            return w.ModalResult();
        });
        edit.AspectsModel1->trigger();
    }
    EXPECT_EQ(model.Events.Count(), 360 + 141);
}

} // namespace
