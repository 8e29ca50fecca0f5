/*
 * Checks the window that builds a solution script from models and the window that previews
 * existing scripts before a run. Both work on a program folder made for the test, where scripts
 * live under Solutions. The tests set the fields, call the click handlers directly and call
 * Timer1Timer before looking at the OK button, since the timer decides whether it is enabled. The
 * analysis style is a program-wide value that the first window shares with the rest of the
 * program, so its fixture resets it around each test.
 */
#include "app/outlook/outlook_scripts.hpp"
#include "app/style/analysis_style.hpp"
#include "app/ui/solutions/scenario_preview_window.hpp"
#include "app/ui/solutions/solution_maker_window.hpp"
#include "core/settings/settings_file.hpp"
#include "platform/ui/dialogs.hpp"
#include "support/program_folders.hpp"
#include "support/window_test_support.hpp"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTextBrowser>

namespace qv {
namespace {

namespace fs = std::filesystem;

class SolutionMaker : public ::testing::Test
{
protected:
    void SetUp() override { ResetStyle(CurrentAnalysisStyle); }
    void TearDown() override { ResetStyle(CurrentAnalysisStyle); }
    testsupport::OwnProgramFolder home;
};

// The index of the open page becomes the model's Kind: the first model is added on page 1 and the
// second on page 0.
TEST_F(SolutionMaker, OkOnlyWithModelsAndTheModelsTakeThePageAndFields)
{
    TWWQV_Make_QV window;
    window.Timer1Timer();
    EXPECT_FALSE(window.BitBtnOK->isEnabled());

    window.PageControl1->setCurrentIndex(1);
    window.ListBoxLibrary->addItem("FAM:Sun 30");
    window.SpinHiddenUnits->setValue(12);
    window.EditHeader->setText("Cycles");
    window.AddModelClick();
    window.PageControl1->setCurrentIndex(0);
    window.AddModelClick();
    window.Timer1Timer();
    EXPECT_TRUE(window.BitBtnOK->isEnabled());
    ASSERT_EQ(window.Models.size(), 2u);
    EXPECT_EQ(window.Models[0].Kind, 1);
    EXPECT_EQ(window.Models[0].Lines, std::vector<std::string>{"FAM:Sun 30"});
    EXPECT_EQ(window.Models[0].HiddenUnits, 12);
    EXPECT_EQ(window.Models[0].Header, "Cycles");
    // The second model has no lines, although the library list was filled before the first was
    // added.
    EXPECT_TRUE(window.Models[1].Lines.empty());
    EXPECT_EQ(window.ListBoxModels->item(0)->text(), "Model FAM:Sun 30;");

    // Row and index in Models go together: with row 0 deleted, the model of Kind 0 is the one
    // left.
    window.ListBoxModels->setCurrentRow(0);
    window.ModelDeleteClick();
    ASSERT_EQ(window.Models.size(), 1u);
    EXPECT_EQ(window.Models[0].Kind, 0);
    window.ModelClearClick();
    window.Timer1Timer();
    EXPECT_FALSE(window.BitBtnOK->isEnabled());
    // The model library and FAM dialogs do not exist here.
    EXPECT_FALSE(window.ButtonAddFam->isEnabled());
    EXPECT_FALSE(window.ButtonAddLibrary->isEnabled());
}

TEST_F(SolutionMaker, OkWritesTheScriptIntoSolutionsAndClosing)
{
    testsupport::ScratchFolder elsewhere;
    // The window frees itself when it closes, so it lives on the heap and is watched through a
    // QPointer; a window on the stack would be destroyed twice.
    QPointer<TWWQV_Make_QV> window = new TWWQV_Make_QV;
    window->show();
    window->Memo1->setPlainText("line1\nline2");
    window->AddModelClick();
    platform::DialogScript dialogs;
    // Only the name "plan" is taken from the answer: the script goes to Solutions as plan.qv, not
    // to the chosen folder or under .txt.
    dialogs.AnswerFile(platform::DialogKind::SaveFile, (elsewhere / "plan.txt").string());
    window->OKClick();
    // Handles the events still pending after OKClick, ahead of the check that the window is gone.
    QApplication::processEvents();
    const std::string text = testsupport::ReadBytes(home.Folder() / "Solutions" / "plan.qv");
    // Searching from position 0 for a result of 0 means "starts with". Each memo line is followed
    // by a space, so "line1\nline2" becomes "line1 line2 ", with the space at the end.
    EXPECT_EQ(text.rfind("VARY_TARGET\r\nHTML_Info@line1 line2 \r\nUSE_QV_STYLE:", 0), 0u) << text;
    EXPECT_TRUE(window.isNull()); // closed and freed
}

TEST_F(SolutionMaker, TheStyleComesBackWhenTheWindowGoes)
{
    const std::string before = CurrentAnalysisStyle.Name;
    {
        TWWQV_Make_QV window;
        // The edit comes after the window opened: the model takes the style as it is when added,
        // while the end of the window brings back the style from before.
        CurrentAnalysisStyle.Name = "edited meanwhile";
        window.AddModelClick();
        EXPECT_EQ(window.Models[0].Style.Name, "edited meanwhile");
    }
    EXPECT_EQ(CurrentAnalysisStyle.Name, before);
}

class ScenarioPreview : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The window member is already constructed when SetUp runs, so the scripts have to be on
        // disk before show() for the list to hold them.
        const fs::path s = home.Folder() / "Solutions";
        testsupport::WriteBytes(s / "a.qv", "RunMacro@X\r\n");
        testsupport::WriteBytes(s / "b.qv", "VARIANT_MENU:A@B@C\r\nVARY_TARGET\r\nVARIANT_MULTISELECTION\r\n"
                                            "HTML_Info@<b>mail: a EMAIL_ADD_REPLACEMENT b</b>\r\n");
        testsupport::WriteBytes(s / "c.qv", "VARIANT_MENU:X@Y\r\nVARIANT_MULTISELECTION\r\n");
        testsupport::WriteBytes(s / "Doc" / "c.htm", "<p>described</p>");
        // The byte 2 ends the style's name; the list shows just "Trend" with the file name in
        // brackets.
        testsupport::WriteBytes(s / "s.qvo", "Trend\x02rest\r\n");
        window.show();
    }
    void Select(int Row)
    {
        window.ListBoxScripts->setCurrentRow(Row);
        window.ShowScriptInfo();
    }
    // Declared before the window, the folder is there when the window is constructed and goes only
    // after it.
    testsupport::OwnProgramFolder home;
    TWWQV_Q_Solutions_Preview window;
};

TEST_F(ScenarioPreview, VariantsTargetAndDescriptionOfTheSelectedScript)
{
    ASSERT_EQ(window.ListBoxScripts->count(), 3);
    EXPECT_EQ(window.CheckListStyles->item(0)->text(), "Trend (s.qvo)");

    // A script without a variant menu still gets one entry, and counts as variant 0.
    Select(0);
    EXPECT_TRUE(window.PanelVariant->isHidden());
    EXPECT_EQ(window.ComboVariants->count(), 1);
    EXPECT_EQ(window.SelectedVariant(), 0);
    EXPECT_EQ(window.SelectedVariantSet(), MakeByteSet({0}));
    EXPECT_TRUE(window.GroupBoxTarget->isHidden());

    Select(1);
    EXPECT_FALSE(window.PanelVariant->isHidden());
    EXPECT_EQ(window.ComboVariants->count(), 3);
    EXPECT_EQ(window.ComboVariants->currentIndex(), 0);
    EXPECT_FALSE(window.CheckListVariants->isHidden());
    // All three variants are ticked to begin with, so the set is full before the user touches the
    // list.
    EXPECT_EQ(window.SelectedVariantSet(), MakeByteSet({0, 1, 2}));
    EXPECT_FALSE(window.GroupBoxTarget->isHidden());
    // The placeholder becomes "@", and the bold tags do not show in the plain text.
    EXPECT_EQ(window.WebBrowser1->toPlainText(), "mail: a @ b");

    Select(2);
    // This script asks for multiple selection too, but it has two variants and no target line, and
    // the list stays hidden.
    EXPECT_TRUE(window.CheckListVariants->isHidden());
    EXPECT_EQ(window.WebBrowser1->toPlainText().trimmed(), "described");
}

TEST_F(ScenarioPreview, OkNeedsFiveBarsAfterTheLbcForEveryShift)
{
    window.BarsAfterLbc = 40;
    window.Timer1Timer();
    EXPECT_FALSE(window.BitBtnOK->isEnabled()); // no script selected
    Select(0);
    // Five bars for each shift: 8 needs 40, exactly what there is, while 9 would need 45.
    window.SpinShift->setValue(8);
    window.Timer1Timer();
    EXPECT_TRUE(window.BitBtnOK->isEnabled());
    window.SpinShift->setValue(9);
    window.Timer1Timer();
    EXPECT_FALSE(window.BitBtnOK->isEnabled());
}

TEST_F(ScenarioPreview, OkWritesTheTargetOnlyWhileItShows)
{
    const fs::path target = home.Folder() / "Solutions" / "Target.out";
    // The first script has no VARY_TARGET line, so its target group is hidden and OK ends the
    // dialog without writing Target.out.
    Select(0);
    window.OKClick();
    EXPECT_FALSE(fs::exists(target));
    EXPECT_EQ(window.ModalResult(), platform::mrOk);

    Select(1);
    window.OKClick();
    const TSpecIniFile ini{target};
    EXPECT_EQ(ini.ReadInteger("OPTIONS", "Count", 0), 1);
    EXPECT_EQ(ini.ReadInteger("OUTPUT0", "Kind", 0), 4);
    // The expected path borrows its folder from the result itself, so only the file name is
    // checked.
    EXPECT_EQ(window.SelectedScriptFile(),
              (fs::path(window.SelectedScriptFile()).parent_path() / "b.qv").string());
}

} // namespace
} // namespace qv
