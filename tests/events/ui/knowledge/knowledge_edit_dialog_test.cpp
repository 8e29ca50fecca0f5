// The "Event's Information" dialog, answered by the test script, and the services that reach it.
#include "core/ui/forms/flicker_free_paint_box.hpp"
#include "events/definition/default_event_defs.hpp"
#include "events/evaluation/knowledge.hpp"
#include "events/ui/knowledge/knowledge_edit_dialog.hpp"
#include "support/window_test_support.hpp"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>
#include <string>

namespace {

using namespace qv;

// Each test queues answers in a DialogScript, which works the modal dialog in place of a user, and
// then checks the values that come back to the caller. The dialog is reached directly, through
// EditKnowledgeInfo, or through TKnowledge::Create by way of the installed services. Those
// services are shared by the whole program, so SetUp installs them for each test and TearDown
// takes them out again. An answer must be queued before the call that opens its window, because
// that call does not return until the window is done.
class KnowledgeEditDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        testsupport::Application();
        InstallKnowledgeServices();
    }
    void TearDown() override { SetKnowledgeServices(nullptr); }
};

TEST_F(KnowledgeEditDialogTest, OpensAtTheFirstStatusAndGivesTheChoiceAndTheNote)
{
    platform::DialogScript script;
    script.AnswerModal([](QWidget& w) {
        auto& dialog = dynamic_cast<TDD_KnEd&>(w);
        EXPECT_EQ(dialog.windowTitle(), "Event's Information");
        EXPECT_EQ(dialog.Label1->text(), "Status");
        EXPECT_EQ(dialog.GroupBox1->title(), "Brief Information");
        EXPECT_EQ(dialog.GroupBox2->title(), "Event");
        EXPECT_EQ(dialog.Panel2->text(), "CONJUNCTION ABC");
        EXPECT_EQ(dialog.ComboBox1->count(), 5);
        EXPECT_EQ(dialog.ComboBox1->itemText(0), "Strong Down Factor");
        EXPECT_EQ(dialog.ComboBox1->itemText(4), "Strong Up Factor");
        EXPECT_EQ(dialog.ComboBox1->currentIndex(), 0); // whatever status was passed
        // The entries run from -2 to 2, so the status is the entry's index less 2: entry 4 gives
        // 2, and entry 0 gives -2.
        dialog.ComboBox1->setCurrentIndex(4);
        dialog.Memo1->setPlainText(QString("Rises after\nthe conjunction\n") + QString(300, 'x'));
        dialog.BitBtn1->click();
        // The clicked button decides the modal result, which the answer hands back as the outcome
        // of the modal run.
        return dialog.ModalResult();
    });
    std::int32_t status = 1;
    std::string note = "old";
    EXPECT_TRUE(EditKnowledgeInfo(status, note, "CONJUNCTION ABC"));
    EXPECT_EQ(status, 2);
    // Each line break becomes one space, which makes 28 characters of words. With the 300 x's that
    // is 328, cut to 255, so 227 x's are left.
    EXPECT_EQ(note, ("Rises after the conjunction " + std::string(300, 'x')).substr(0, 255));
    EXPECT_EQ(script.Remaining(), 0u);
}

TEST_F(KnowledgeEditDialogTest, CancelAndOkWithoutAChoice)
{
    platform::DialogScript script;
    script.AnswerModal([](QWidget& w) {
        auto& dialog = dynamic_cast<TDD_KnEd&>(w);
        dialog.ComboBox1->setCurrentIndex(4);
        dialog.Memo1->setPlainText("ignored");
        dialog.BitBtn2->click();
        return dialog.ModalResult();
    });
    // Answers are used in the order they were queued: this one serves the second call, where OK is
    // pressed with no entry selected.
    script.AnswerModal([](QWidget& w) {
        auto& dialog = dynamic_cast<TDD_KnEd&>(w);
        dialog.ComboBox1->setCurrentIndex(-1);
        dialog.BitBtn1->click();
        return dialog.ModalResult();
    });
    std::int32_t status = 2;
    std::string note = "old";
    EXPECT_FALSE(ShowKnowledgeEditDialog(status, note, "x"));
    EXPECT_EQ(status, 2);
    // Cancel keeps the status but still empties the note, so a caller that needs the old text must
    // hold its own copy.
    EXPECT_EQ(note, "");
    EXPECT_TRUE(ShowKnowledgeEditDialog(status, note, "x"));
    EXPECT_EQ(status, 2); // nothing chosen: kept
    EXPECT_EQ(note, "");
}

TEST_F(KnowledgeEditDialogTest, TheGlyphBoxShowsTheChosenStatusColour)
{
    TDD_KnEd dialog;
    dialog.show();
    // The colours follow the sign of the status: blue for -2 and -1, yellow for 0, red for 1 and
    // 2.
    const platform::TColor expected[] = {platform::clBlue, platform::clBlue, platform::clYellow,
                                         platform::clRed, platform::clRed};
    for (int entry = 0; entry < 5; ++entry) {
        dialog.ComboBox1->setCurrentIndex(entry);
        const QImage picture = dialog.PaintBox1->RenderPicture();
        ASSERT_FALSE(picture.isNull());
        EXPECT_EQ(platform::FromQColor(picture.pixelColor(1, 1)), expected[entry]) << entry;
        // Sampling near the opposite corner as well shows that the colour fills the box and not
        // just its top left.
        EXPECT_EQ(platform::FromQColor(picture.pixelColor(picture.width() - 2, picture.height() - 2)),
                  expected[entry])
            << entry;
    }
    dialog.ComboBox1->setCurrentIndex(-1);
    const QImage blank = dialog.PaintBox1->RenderPicture();
    EXPECT_EQ(platform::FromQColor(blank.pixelColor(1, 1)), platform::clWhite);
}

TEST_F(KnowledgeEditDialogTest, ItemsAndMessagesReachTheWindows)
{
    platform::DialogScript script;
    script.AnswerModal([](QWidget& w) {
        auto& dialog = dynamic_cast<TDD_KnEd&>(w);
        EXPECT_FALSE(dialog.Panel2->text().isEmpty());
        dialog.ComboBox1->setCurrentIndex(0);
        dialog.Memo1->setPlainText("falls");
        dialog.BitBtn1->click();
        return dialog.ModalResult();
    });
    // Only the end of the text is given here, while the message shown below also names the file.
    script.AnswerMessage(platform::mrOk, "is read only!");
    bool accepted = false;
    const auto item = TKnowledge::Create(DefaultEventDefs()[EventKind::Aspect], accepted);
    EXPECT_TRUE(accepted);
    // Entry 0 was chosen in the dialog that Create opened, and 0 less 2 is -2.
    EXPECT_EQ(item->Status, -2);
    EXPECT_EQ(item->Info, "falls");
    KnowledgeWindowServices().ShowMessage("The file x.KNW is read only!");
    EXPECT_EQ(script.Remaining(), 0u);
}

} // namespace
