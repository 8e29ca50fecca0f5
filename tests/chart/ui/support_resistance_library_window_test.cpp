// "Add Support/Resistance Lines" over a library of the test's own program folder.
#include "chart/ui/tool/support_resistance_library_window.hpp"
#include "platform/ui/dialogs.hpp"
#include "support/program_folders.hpp"
#include "support/window_test_support.hpp"

#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace qv;
using Lines = std::vector<std::string>;

namespace {

// The library file is written only when a test calls WriteLibrary, so a test can also run the
// window without it.
class SupportResistanceLibrary : public ::testing::Test
{
protected:
    void SetUp() override { testsupport::Application(); }
    testsupport::OwnProgramFolder home_;

    void WriteLibrary()
    {
        // A line that starts with "//" is a heading. The others hold three fields split by "@":
        // the second is the text listed and the third is the level handed back, so "S@Support
        // 2@L-2" shows "Support 2" and gives "L-2".
        testsupport::WriteBytes(home_.Folder() / "Lib" / "QV_SR_Library.rs_lib",
                                "// Pivots\r\nS@Support 2@L-2\r\nP@Pivot@HLC\r\nR@Resistance 2@H+2\r\n");
    }
};

} // namespace

TEST_F(SupportResistanceLibrary, ChecksComeBackInListOrderAndHeadingsNever)
{
    WriteLibrary();
    // The old entry is there to show that OK replaces the list instead of adding to it.
    Lines levels{"old"};
    platform::DialogScript script;
    script.AnswerModal([](QWidget& window) {
        auto& w = dynamic_cast<TWW_Primitive_Add_SR&>(window);
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Add Support/Resistance Lines"));
        EXPECT_EQ(w.CheckListBox1->count(), 4);
        QListWidgetItem* heading = w.CheckListBox1->item(0);
        EXPECT_EQ(heading->text(), QStringLiteral("// Pivots"));
        EXPECT_FALSE(heading->flags() & Qt::ItemIsUserCheckable);
        EXPECT_FALSE(heading->flags() & Qt::ItemIsEnabled);
        EXPECT_EQ(heading->foreground().color(), QColor(255, 0, 0));
        EXPECT_EQ(heading->background().color(), QColor(192, 192, 192));
        EXPECT_TRUE(heading->font().bold());
        EXPECT_EQ(w.CheckListBox1->item(1)->text(), QStringLiteral("Support 2"));
        EXPECT_EQ(w.CheckListBox1->item(1)->foreground().color(), QColor(0, 0, 255));
        // Item flags hold back the user, not code, so the heading does become checked here; the
        // result must leave it out all the same.
        heading->setCheckState(Qt::Checked);
        // Row 3 is checked before row 1, so a result in the order of checking would be "H+2",
        // "L-2" and fail.
        w.CheckListBox1->item(3)->setCheckState(Qt::Checked);
        w.CheckListBox1->item(1)->setCheckState(Qt::Checked);
        w.BitBtn1->click();
        return w.ModalResult();
    });
    ChooseSupportResistanceLevels(levels);
    EXPECT_EQ(levels, (Lines{"L-2", "H+2"}));
}

TEST_F(SupportResistanceLibrary, CancelLeavesTheListAndAMissingFileGivesNothing)
{
    WriteLibrary();
    Lines levels{"old"};
    platform::DialogScript script;
    script.AnswerModal([](QWidget& window) {
        auto& w = dynamic_cast<TWW_Primitive_Add_SR&>(window);
        w.CheckListBox1->item(1)->setCheckState(Qt::Checked);
        w.BitBtn2->click();
        return w.ModalResult();
    });
    ChooseSupportResistanceLevels(levels);
    EXPECT_EQ(levels, (Lines{"old"}));

    // Without the file the window still opens, with no rows. The list still holds "old" from the
    // cancelled run, so finding it empty afterwards shows that OK stores an empty choice too.
    std::filesystem::remove(home_.Folder() / "Lib" / "QV_SR_Library.rs_lib");
    script.AnswerModal([](QWidget& window) {
        auto& w = dynamic_cast<TWW_Primitive_Add_SR&>(window);
        EXPECT_EQ(w.CheckListBox1->count(), 0);
        w.BitBtn1->click();
        return w.ModalResult();
    });
    ChooseSupportResistanceLevels(levels);
    EXPECT_TRUE(levels.empty());
}
