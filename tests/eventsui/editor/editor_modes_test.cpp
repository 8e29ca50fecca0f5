// The editor in its two modes: one definition edited for another window (EditEventsModel), and the
// main window's events model with its list commands, model files, kinds and caption.
#include "core/settings/run_options.hpp"
#include "core/settings/settings_file.hpp"
#include "core/ui/controls/check_list_box.hpp"
#include "core/ui/controls/num_inp.hpp"
#include "core/ui/controls/sexagesimal_edit.hpp"
#include "events/editor/editor_pages.hpp"
#include "events/lists/events_list.hpp"
#include "events/ui/models/read_model_window.hpp"
#include "eventsui/editor/events_model_editor.hpp"
#include "eventsui/editorlink/events_editor_link.hpp"
#include "platform/code_page.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/form_classes.hpp"
#include "platform/ui/window_messages.hpp"
#include "support/program_folders.hpp"
#include "support/window_test_support.hpp"

#include <QGroupBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

using namespace qv;
namespace fs = std::filesystem;

// Stands in for the main window: it counts what it is sent and broadcast.
class MainStandIn : public platform::Form
{
public:
    int Changes = 0;

protected:
    void OnMessage(int message, platform::WParam, platform::LParam) override
    {
        // The comparison counts as 1 or 0, so messages other than the model change leave the
        // number alone.
        Changes += message == platform::WM_EVENTS_MODEL_CHANGED;
    }
};

class EditorModes : public ::testing::Test
{
protected:
    EditorModes()
    {
        testsupport::Application();
        // The class has to be registered before the editor can be created by its class name below;
        // otherwise the editor pointer would be null in every test.
        RegisterEventsModelEditor();
        main = new MainStandIn;
        editor = dynamic_cast<TWW_EdEv*>(platform::CreateFormOfClass(EventsModelEditorClass));
    }
    ~EditorModes() override
    {
        // The bound editor holds the address of the events member, so the forms are destroyed
        // here, before the members go. The routine and the page definitions are global and are put
        // back for the next test.
        platform::DestroyApplicationForms();
        SetEditEventsModelRoutine(nullptr);
        EditorPageEvents() = InitialEditorPageEvents();
    }
    // Passes the address of the fixture's own list. This puts the editor into list mode; without
    // it, it has no list to add to.
    void Bind() { editor->BindEventsModel(&events, nullptr, nullptr, nullptr); }
    TEventDef OfKind(int Kind)
    {
        TEventDef d = InitialEditorPageEvents()[static_cast<std::size_t>(Kind)];
        // Sets the kind explicitly, so the definition names its page whatever the initial table
        // holds.
        d._T = static_cast<std::uint8_t>(Kind);
        return d;
    }
    // Add Event with the page of Kind active.
    void AddOf(int Kind)
    {
        // The page comes first, because Add Event takes the definition of whichever page is
        // active.
        editor->SetActivePage(Kind);
        editor->BitBtn1Click();
    }

    // Declared ahead of the other members and built before the constructor body runs, so the
    // folder is in place when the editor is created, and it goes last.
    testsupport::OwnProgramFolder home;
    MainStandIn* main = nullptr;
    TWW_EdEv* editor = nullptr;
    TEventsList events;
};

TEST_F(EditorModes, RefusedKindsShowNothing)
{
    platform::DialogScript script;
    for (int kind : {22, 27, 28}) {
        TEventDef d = OfKind(kind);
        std::string name = "x";
        EXPECT_FALSE(EditEventsModel(d, name, 255, false)) << kind;
    }
    // A false result alone could also mean Cancel; the empty list proves that no window was
    // opened.
    EXPECT_TRUE(script.Seen().empty());
}

TEST_F(EditorModes, OkReturnsTheActivePagesDefinitionAndTheNameCut)
{
    TEventDef d = OfKind(2);
    std::string name = "Twelve chars";
    platform::DialogScript script;
    script.AnswerModal([](QWidget& w) {
        auto& e = dynamic_cast<TWW_EdEv&>(w);
        EXPECT_EQ(e.GetActivePage(), 2);
        EXPECT_TRUE(e.Panel2->isHidden());
        EXPECT_EQ(e.Edit2->text(), QStringLiteral("Twelve chars"));
        // The user turns to the "Speed" page and changes its upper speed.
        e.SetActivePage(5);
        // The page's upper speed is the V5 field of the result, which is how the change is
        // recognised after OK.
        e.Control<THEditMask>("Vel1_HEditMask_VelMax")->SetValue(3);
        e.BitBtn6->click();
        return e.ModalResult();
    });
    // The limit of 10 cuts the 12 characters of "Twelve chars" to "Twelve cha". The returned kind
    // is 5 although 2 was passed in, since OK takes the page active at that moment.
    ASSERT_TRUE(EditEventsModel(d, name, 10, false));
    EXPECT_EQ(d._T, 5);
    EXPECT_EQ(d.SpeedRange.V5, 3);
    EXPECT_EQ(d.SpeedRange.V2, MakeByteSet({2}));
    EXPECT_EQ(name, "Twelve cha");
    // The standing window stays in single-definition mode with no list.
    EXPECT_EQ(editor->EventsList, nullptr);
}

TEST_F(EditorModes, CancelKeepsTheDefinitionAndTheName)
{
    TEventDef d = OfKind(4);
    // A value set by the test itself, so that a definition reset to its initial state would also
    // be noticed.
    d.PositionRange.C4 = 7;
    const TEventDef before = d;
    std::string name = "kept";
    platform::DialogScript script;
    script.AnswerModal([](QWidget& w) {
        auto& e = dynamic_cast<TWW_EdEv&>(w);
        e.Control<THEditMask>("Cord_HEditMask_AngleMin")->SetValue(1);
        e.Edit2->setText(QStringLiteral("changed"));
        e.BitBtn7->click();
        return e.ModalResult();
    });
    EXPECT_FALSE(EditEventsModel(d, name, 255, false));
    // Compares the whole definition byte by byte, so a change in a field this test does not name
    // is caught too.
    EXPECT_EQ(std::memcmp(&d, &before, sizeof d), 0);
    EXPECT_EQ(name, "kept");
}

TEST_F(EditorModes, ANewWindowServesOneCallAndLeavesTheStandingOne)
{
    // Page 0 differs from the edited kind 9, so a call that used the standing window by mistake
    // would show in its active page.
    editor->SetActivePage(0);
    TEventDef d = OfKind(9);
    std::string name;
    QWidget* shown = nullptr;
    const int forms = static_cast<int>(platform::AllForms().size());
    platform::DialogScript script;
    script.AnswerModal([&](QWidget& w) {
        // Only the address is kept for a comparison. The pointer must not be followed later,
        // because the window is gone once the call returns.
        shown = &w;
        return platform::mrOk;
    });
    EXPECT_TRUE(EditEventsModel(d, name, 255, true));
    EXPECT_NE(shown, static_cast<QWidget*>(editor));
    // The same number of forms as before means that the extra window was destroyed and not just
    // hidden.
    EXPECT_EQ(static_cast<int>(platform::AllForms().size()), forms);
    EXPECT_EQ(d._T, 9);
    EXPECT_EQ(editor->GetActivePage(), 0);
    // The link must lead to the standing editor again, not to the window that has just been
    // destroyed.
    EXPECT_EQ(&EventsEditor(), static_cast<EventsEditorLink*>(editor));
}

TEST_F(EditorModes, TheDefaultEventOpensTheListModeOnly)
{
    Bind();
    editor->SetActivePage(9);
    editor->BitBtnSaveDefaultClick();
    const TSpecIniFile ini(home.Folder() / "Ini" / "QV_EdEv.ini");
    // The fallback -1 tells a stored 0 from a missing entry.
    EXPECT_EQ(ini.ReadInteger("OPTIONS", "NObjModel", -1), 0);
    EXPECT_EQ(ini.ReadString("EVENTS", "_T", ""), "9");
    // List mode: shown, the editor opens on the default event's page.
    editor->SetActivePage(0);
    editor->show();
    EXPECT_EQ(editor->GetActivePage(), 9);
    editor->hide();
    // Single-definition mode ignores the file.
    TEventDef d = OfKind(2);
    std::string name;
    platform::DialogScript script;
    script.AnswerModal([](QWidget& w) {
        EXPECT_EQ(dynamic_cast<TWW_EdEv&>(w).GetActivePage(), 2);
        return platform::mrCancel;
    });
    EditEventsModel(d, name, 255, false);
    // The page check sits inside the answer, so it counts only if the answer was used up.
    EXPECT_EQ(script.Remaining(), 0u);
}

TEST_F(EditorModes, AddDeleteAndReplaceKeepTheListRowsAndTell1343)
{
    Bind();
    // A made-up name that is never opened. It is set again before each kind of change to see that
    // the change unties the list from its file.
    events.FileName = "tied.lmd";
    AddOf(2);
    EXPECT_TRUE(events.FileName.empty());
    AddOf(4);
    AddOf(0);
    ASSERT_EQ(events.Count(), 3);
    EXPECT_EQ(editor->ComboBox1->currentRow(), 2);
    EXPECT_EQ(events.Event(1)._T, 4);
    EXPECT_EQ(events.Event(1).UVL1, 1);
    // One message for each of the three added events; later checks count from a stored number
    // instead.
    EXPECT_EQ(main->Changes, 3);

    // Replace keeps the row's colour, whatever the page shows.
    const std::uint32_t colour = events.Event(1)._C;
    // Gives the page a colour different from the row's, so that a replace which took over the
    // page's colour would fail below.
    EditorPageEvents()[5]._C = 0x123456;
    editor->ComboBox1->setCurrentRow(1);
    events.FileName = "tied.lmd";
    editor->SetActivePage(5);
    editor->BitBtn3Click();
    EXPECT_TRUE(events.FileName.empty());
    EXPECT_EQ(events.Event(1)._T, 5);
    EXPECT_EQ(events.Event(1)._C, colour);
    EXPECT_EQ(editor->ComboBox1->currentRow(), 1);

    // "Events Color": the chosen colour goes to the page's definition and the row's event.
    {
        platform::DialogScript script;
        script.AnswerColor(0x00FF00u);
        const int told = main->Changes;
        editor->BitBtn24Click();
        EXPECT_EQ(events.Event(1)._C, 0x00FF00u);
        EXPECT_EQ(EditorPageEvents()[5]._C, 0x00FF00u);
        EXPECT_EQ(main->Changes, told + 1);
        // No colour stands for a cancelled colour dialog, after which the row keeps the one chosen
        // before.
        script.AnswerColor(std::nullopt);
        editor->BitBtn24Click();
        EXPECT_EQ(events.Event(1)._C, 0x00FF00u);
    }

    // Deleting the last row selects the new last row; the only row leaves none and the pages stay.
    editor->ComboBox1->setCurrentRow(2);
    events.FileName = "tied.lmd";
    editor->BitBtn2Click();
    EXPECT_TRUE(events.FileName.empty());
    EXPECT_EQ(editor->ComboBox1->currentRow(), 1);
    editor->ComboBox1->setCurrentRow(0);
    editor->BitBtn2Click();
    // Taken just before the last row is deleted, since only this step must leave the pages
    // untouched.
    const TEventDef page5 = EditorPageEvents()[5];
    editor->BitBtn2Click();
    EXPECT_EQ(events.Count(), 0);
    EXPECT_EQ(editor->ComboBox1->currentRow(), -1);
    EXPECT_EQ(std::memcmp(&EditorPageEvents()[5], &page5, sizeof page5), 0);
    // Without a row Delete only tells.
    const int told = main->Changes;
    editor->BitBtn2Click();
    EXPECT_EQ(main->Changes, told + 1);

    // A full list takes no more, and still tells.
    for (int i = 0; i < EventsListCapacity; ++i)
        events.AddEvent(OfKind(2), false);
    editor->BitBtn1Click();
    EXPECT_EQ(events.Count(), EventsListCapacity);
    EXPECT_EQ(main->Changes, told + 2);
    events.FileName = "tied.lmd";
    editor->BitBtnClearClick();
    EXPECT_EQ(events.Count(), 0);
    EXPECT_TRUE(events.FileName.empty());
    // Clearing also resets the formula to the default "L1", not to an empty text.
    EXPECT_EQ(editor->Formula, "L1");
}

TEST_F(EditorModes, CaptionHintFontAndKindList)
{
    Bind();
    editor->show();
    // The path has 8 + 120 + 4 = 132 characters and the caption's lead-in 26, so the 100 character
    // limit leaves room for 74 of the path. The tool tip carries it in full.
    events.FileName = "/models/" + std::string(120, 'm') + ".LMD";
    editor->Timer1Timer();
    const std::string caption = platform::FromUnicode(editor->windowTitle());
    EXPECT_EQ(caption.size(), 100u);
    EXPECT_EQ(caption.rfind("Events Model Editor File: /models/mmm", 0), 0u);
    EXPECT_EQ(platform::FromUnicode(editor->BitBtnSave->toolTip()), "Save File: " + events.FileName);
    events.FileName.clear();
    // Caption and tool tip follow the file name in the timer handler, which is called directly
    // instead of waiting for it.
    editor->Timer1Timer();
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("Events Model Editor"));

    editor->SpinEdit1->setValue(13);
    EXPECT_FALSE(editor->ComboBox1->font().bold());
    // 14 is the first size that turns the list bold; 13 is the last that does not.
    editor->SpinEdit1->setValue(14);
    EXPECT_TRUE(editor->ComboBox1->font().bold());

    // "Astrology" unticked: the active astrology page stays listed, the others go.
    const auto listed = [&](int Kind) {
        for (int r = 0; r < editor->ComboBox2->count(); ++r)
            if (editor->ComboBox2->item(r)->data(Qt::UserRole).toInt() == Kind) return true;
        return false;
    };
    editor->SetActivePage(2);
    editor->CheckListBox2->SetChecked(1, false);
    editor->RefreshKindList();
    // Kinds 2 and 0 both go with the unticked group, and only the active one may stay. Kind 4
    // belongs elsewhere and is not affected.
    EXPECT_TRUE(listed(2));
    EXPECT_FALSE(listed(0));
    EXPECT_TRUE(listed(4));
    EXPECT_EQ(editor->ComboBox2->currentItem()->text(), QStringLiteral("Aspects"));
    for (int kind : {22, 28, 36, 38})
        EXPECT_FALSE(listed(kind)) << kind;
    // An unlisted page that is active puts the selection on the row listed before it.
    editor->CheckListBox2->SetChecked(1, true);
    editor->SetActivePage(36);
    editor->RefreshKindList();
    EXPECT_FALSE(listed(36));
    EXPECT_EQ(editor->ComboBox2->currentItem()->text(), QStringLiteral("Price Bar Prop."));
    // Choosing a row turns to its page.
    editor->ComboBox2->setCurrentRow(0);
    // Selecting a row in code is not a click, so the click handler is called as well. It finds the
    // page through the number stored with the row.
    editor->ComboBox2Click();
    EXPECT_EQ(editor->GetActivePage(), editor->ComboBox2->item(0)->data(Qt::UserRole).toInt());
}

TEST_F(EditorModes, SaveAsWritesTheModelFileAndReadModelBringsItBack)
{
    Bind();
    AddOf(2);
    AddOf(14);
    // The line break disappears on saving with nothing put in its place, so "or" and "l2" run
    // together as "orl2". Reading the file back also turns the formula into capitals.
    editor->VEdit1->setPlainText(QStringLiteral("l1 or\nl2"));
    const fs::path dyn = home.Folder() / "DYN";
    platform::DialogScript script;
    // The chosen extension is replaced, not kept or extended: "x.txt" is written as "x.LMD".
    script.AnswerFile(platform::DialogKind::SaveFile, (dyn / "x.txt").string());
    script.AnswerModal([](QWidget& w) {
        auto& input = dynamic_cast<QInputDialog&>(w);
        EXPECT_EQ(input.labelText(), QStringLiteral("Model Name"));
        // 300 characters are typed and 250 reach the file, so the name is cut without refusing the
        // save.
        input.setTextValue(QString(300, QLatin1Char('n')));
        return platform::mrOk;
    });
    editor->BitBtn22Click();
    EXPECT_EQ(script.Remaining(), 0u);
    const fs::path file = dyn / "x.LMD";
    ASSERT_TRUE(fs::exists(file));
    EXPECT_EQ(events.FileName, file.string());
    const TSpecIniFile ini(file);
    EXPECT_EQ(ini.ReadString("OPTIONS", "USERNAME", ""), std::string(250, 'n'));
    EXPECT_EQ(ini.ReadString("OPTIONS", "FORMULA", ""), "l1 orl2");

    // "Read Model" into an emptied model: the same events and formula.
    const TEventsList saved = events;
    editor->BitBtnClearClick();
    EXPECT_TRUE(editor->LoadEventsModelFile(file.string()));
    ASSERT_EQ(events.Count(), 2);
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(std::memcmp(&events.Event(i), &saved.Event(i), sizeof(TEventDef)), 0) << i;
    EXPECT_EQ(editor->Formula, "L1 ORL2");
    // Reading a model selects its first event and turns to that event's page, here kind 2.
    EXPECT_EQ(editor->ComboBox1->currentRow(), 0);
    EXPECT_EQ(editor->GetActivePage(), 2);

    // A model without events keeps the pages and selects no row.
    TEventsList empty;
    ASSERT_TRUE(empty.SaveToFile((dyn / "none.LMD").string(), "L1"));
    editor->SetActivePage(7);
    // A value set by the test, so that a load which reset the page would be noticed.
    EditorPageEvents()[7].PlanetaryPhase.F0 = 4;
    EXPECT_TRUE(editor->LoadEventsModelFile((dyn / "none.LMD").string()));
    EXPECT_EQ(events.Count(), 0);
    EXPECT_EQ(editor->ComboBox1->currentRow(), -1);
    EXPECT_EQ(editor->GetActivePage(), 7);
    EXPECT_EQ(EditorPageEvents()[7].PlanetaryPhase.F0, 4);

    // A file that cannot be read changes nothing.
    ASSERT_TRUE(editor->LoadEventsModelFile(file.string()));
    script.AnswerMessage(platform::mrOk, "cannot be read");
    // Passes the folder itself, a path that exists but cannot be read as a model file.
    EXPECT_FALSE(editor->LoadEventsModelFile(dyn.string()));
    EXPECT_EQ(events.Count(), 2);
    EXPECT_EQ(editor->ComboBox1->count(), 2);
}

TEST_F(EditorModes, AddModelAppendsAFilesEventsAndSingleModeShowsItsFirst)
{
    TEventsList file;
    file.AddEvent(OfKind(14), true);
    file.AddEvent(OfKind(3), true);
    const std::string name = (home.Folder() / "two.LMD").string();
    ASSERT_TRUE(file.SaveToFile(name, "L1*L2"));
    Bind();
    AddOf(2);
    editor->VEdit1->setPlainText(QStringLiteral("L1"));
    const int told = main->Changes;
    platform::DialogScript script;
    script.AnswerModal([&](QWidget& w) {
        // Stands in for picking a file: the window's Result is set directly and OK confirms it.
        dynamic_cast<TDD_GetHypFile&>(w).Result = name;
        return platform::mrOk;
    });
    editor->BitBtn25Click();
    // One event of its own plus two from the file. The file's events come after the existing one,
    // so its first, kind 14, is at index 1.
    ASSERT_EQ(events.Count(), 3);
    EXPECT_EQ(events.Event(1)._T, 14);
    EXPECT_EQ(editor->ComboBox1->count(), 3);
    EXPECT_EQ(editor->VEdit1->toPlainText(), QStringLiteral("L1")); // the file's formula is not taken
    // One message for the whole file, not one for each event appended.
    EXPECT_EQ(main->Changes, told + 1);

    // Without a list (single-definition mode) a model file only shows its first event.
    editor->EnterSingleMode("");
    // Emptied by hand, so that the count of 0 below proves the load adds no rows in this mode.
    editor->ComboBox1->clear();
    editor->SetActivePage(0);
    EXPECT_TRUE(editor->LoadEventsModelFile(name));
    EXPECT_EQ(editor->GetActivePage(), 14);
    EXPECT_EQ(editor->ComboBox1->count(), 0);
    // The list bound earlier still has its three events, so the load in single mode did not reach
    // it.
    EXPECT_EQ(events.Count(), 3);
}

TEST_F(EditorModes, SaveWritesTheTiedFileAndAsksForOneOtherwise)
{
    Bind();
    AddOf(2);
    const fs::path dyn = home.Folder() / "DYN";
    platform::DialogScript script;
    // A name without an extension gets one: "first" is saved as "first.LMD".
    script.AnswerFile(platform::DialogKind::SaveFile, (dyn / "first").string());
    editor->BitBtnSaveClick();
    EXPECT_TRUE(fs::exists(dyn / "first.LMD"));
    // Tied to the file now: no question.
    editor->VEdit1->setPlainText(QStringLiteral("L1"));
    // No answer is scripted for this save. It has to write to the file the first save tied the
    // list to, without opening a dialog.
    editor->BitBtnSaveClick();
    EXPECT_EQ(script.Remaining(), 0u);
    // After Add the list asks again.
    AddOf(0);
    script.AnswerFile(platform::DialogKind::SaveFile, std::nullopt);
    editor->BitBtnSaveClick();
    // The answer was a cancelled dialog, so the only sign that the editor asked again is that this
    // answer has been used.
    EXPECT_EQ(script.Remaining(), 0u);
}

TEST_F(EditorModes, WithoutAstronomyTheAstroGroupsAreUntickedAndTheViewHidden)
{
    Bind();
    // The feature set is global and the editor applies it when it is shown. It is therefore
    // changed just around show() and put back at once; the checks below read what the window has
    // kept from that moment.
    const unsigned features = ProgramFeatureSet;
    ProgramFeatureSet = FeatureSetWithoutAstronomy;
    editor->SetActivePage(34);
    editor->show();
    ProgramFeatureSet = features;
    EXPECT_FALSE(editor->CheckListBox2->Checked(0));
    EXPECT_FALSE(editor->CheckListBox2->Checked(1));
    EXPECT_TRUE(editor->CheckListBox2->Checked(4));
    EXPECT_TRUE(editor->GroupBox3->isHidden());
    // Only the astronomy pages lose their tab: page 2 is hidden while page 30 stays.
    EXPECT_FALSE(editor->PageControl_1A->isTabVisible(2));
    EXPECT_TRUE(editor->PageControl_1A->isTabVisible(30));
    editor->hide();
    // Showing the window again applies the full feature set, so the hidden group has to come back.
    editor->show();
    EXPECT_FALSE(editor->GroupBox3->isHidden());
}

TEST_F(EditorModes, ANumberTypedIntoAPageIsRefusedBeforeTheEventIsAddedOrReplaced)
{
    Bind();
    // The 'Age' years: letters are refused with the number inputs' message, a decimal comma reads.
    editor->SetActivePage(29);
    auto* years = editor->Control<QLineEdit>("MaskEdit_TrsTime_T1");
    // Stops the test if the control is not found, because the pointer is used from here on.
    ASSERT_NE(years, nullptr);
    {
        platform::DialogScript script;
        script.AnswerMessage(platform::mrOk, "'abc' is no valid numeric input.");
        years->setText(QStringLiteral("abc"));
        editor->BitBtn1Click(); // "Add Event": refused, nothing added
        EXPECT_EQ(script.Remaining(), 0u);
    }
    EXPECT_EQ(events.Count(), 0);
    // The comma is read as the decimal sign, so the event gets 12.5 and not 12 or 125.
    years->setText(QStringLiteral("12,5"));
    editor->BitBtn1Click();
    ASSERT_EQ(events.Count(), 1);
    EXPECT_DOUBLE_EQ(events.Event(0).TransitDataAge.TST2, 12.5);
    {
        platform::DialogScript script;
        // An empty field is refused like letters are; it does not count as 0.
        script.AnswerMessage(platform::mrOk, "'' is no valid numeric input.");
        years->setText(QString());
        // Replace needs a selected row. Selecting it in code does not reload the page, so the
        // emptied field is still there to be refused.
        editor->ComboBox1->setCurrentRow(0);
        editor->BitBtn3Click(); // "Replace Event": refused, the event stays
        EXPECT_EQ(script.Remaining(), 0u);
    }
    EXPECT_DOUBLE_EQ(events.Event(0).TransitDataAge.TST2, 12.5);

    // A number box out of its range ('Angle Diff./Orbit' curvature): refused the same way.
    editor->SetActivePage(31);
    {
        platform::DialogScript script;
        script.AnswerMessage(platform::mrOk, "Value must be between");
        // 1e13 is a readable number, so this reaches the range check and not the check for valid
        // input.
        editor->Control<TNumInp>("NumInp1")->setText(QStringLiteral("1e13"));
        editor->BitBtn1Click();
        EXPECT_EQ(script.Remaining(), 0u);
    }
    // Still the one event added with 12.5; the refused Add left no half-made entry.
    EXPECT_EQ(events.Count(), 1);
}

// Uses no fixture, since the function only looks at the text of a path and needs neither a window
// nor a file.
TEST(FormulaLibraryModel, IsNamedByItsFolderInAnyCaseAndSeparator)
{
    // Both parts must match, whatever the case and the separator: the folder events_lib and a file
    // name beginning with "form^". The third path has the folder but lacks the "^", and the fourth
    // has neither, so both are rejected.
    EXPECT_TRUE(IsFormulaLibraryModel("C:\\QV\\Events_Lib\\Form^1.lmd"));
    EXPECT_TRUE(IsFormulaLibraryModel("/home/u/quorvane/events_lib/FORM^moon.LMD"));
    EXPECT_FALSE(IsFormulaLibraryModel("/home/u/quorvane/events_lib/form1.lmd"));
    EXPECT_FALSE(IsFormulaLibraryModel("/home/u/DYN/x.LMD"));
}

} // namespace
