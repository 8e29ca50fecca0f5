// The change-condition frame, the 'Fuzzification Grade' dialog and the combination count of the
// price-bar page.
#include "core/ui/controls/num_inp.hpp"
#include "events/editor/editor_pages.hpp"
#include "eventsui/editor/changes/change_frame.hpp"
#include "eventsui/editor/changes/fuzzy_grade_dialog.hpp"
#include "eventsui/editor/events_model_editor.hpp"
#include "platform/code_page.hpp"
#include "platform/ui/dialogs.hpp"
#include "support/program_folders.hpp"
#include "support/window_test_support.hpp"

#include <QAbstractItemView>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QSpinBox>
#include <QStyleOptionViewItem>
#include <gtest/gtest.h>
#include <memory>

namespace {

using namespace qv;

TChangeCondition Condition(std::uint8_t Mode, double Value, int Grade, int Of)
{
    TChangeCondition c;
    c.Mode = Mode, c.Value = Value, c.Grade = Grade, c.MaxGrade = Of;
    return c;
}

class ChangeFrame : public ::testing::Test
{
protected:
    ChangeFrame() { testsupport::Application(); }
    ~ChangeFrame() override { platform::DestroyApplicationForms(); }
    std::unique_ptr<TFFr_Changes> Frame(bool ShowSign, bool KeepNonActive, const char* Plus,
                                        const char* Minus)
    {
        auto frame = std::make_unique<TFFr_Changes>();
        frame->DoWhenFormCreate(-1, nullptr, ShowSign, KeepNonActive, Plus, Minus);
        return frame;
    }
};

TEST_F(ChangeFrame, PercentWithASignShowsTheSizeAndTheSide)
{
    auto frame = Frame(true, false, "Higher", "Lower");
    EXPECT_EQ(frame->ComboBox1->count(), 3); // no "Non Active"
    frame->SetCondition(Condition(1, -2.5, 0, 0));
    EXPECT_EQ(static_cast<double>(frame->NumInp1->Value()), 2.5);
    EXPECT_EQ(frame->ComboBox2->currentText(), QStringLiteral("Lower"));
    EXPECT_EQ(frame->Label1->text(), QStringLiteral("%"));
    EXPECT_TRUE(frame->Panel1->isHidden());
    TChangeCondition c = Condition(0, 0, 7, 9);
    frame->GetCondition(c);
    EXPECT_EQ(c.Mode, 1);
    EXPECT_EQ(c.Value, -2.5);
    EXPECT_EQ(c.Grade, 7); // not used by the mode: kept
    EXPECT_EQ(c.MaxGrade, 9);
}

TEST_F(ChangeFrame, GradesWithoutSignAndTheirNames)
{
    auto frame = Frame(false, true, "", "");
    frame->SetCondition(Condition(2, 1, -3, 5));
    EXPECT_EQ(frame->ComboBox3->currentIndex(), 3);
    QStringList names;
    for (int i = 0; i < frame->ComboBox3->count(); ++i)
        names << frame->ComboBox3->itemText(i);
    EXPECT_EQ(names, QStringList({"No Changes", "Lowest", "Low", "Medium", "High", "Highest"}));
    TChangeCondition c;
    frame->GetCondition(c);
    EXPECT_EQ(c.Grade, 3);
    EXPECT_EQ(c.MaxGrade, 5);

    frame->SetCondition(Condition(2, 1, 1, 12));
    QStringList percents;
    for (int i = 0; i < frame->ComboBox3->count(); ++i)
        percents << frame->ComboBox3->itemText(i);
    EXPECT_EQ(percents, QStringList({"No Changes", "8%", "17%", "25%", "33%", "42%", "50%", "58%", "67%",
                                     "75%", "83%", "92%", "100%"}));

    // The value itself is no mode of the frame: reading keeps the condition.
    frame->SetCondition(Condition(ChangeValueItself, 0.5, 2, 4));
    TChangeCondition kept = Condition(ChangeValueItself, 0.5, 2, 4);
    frame->GetCondition(kept);
    EXPECT_EQ(kept.Mode, ChangeValueItself);
    EXPECT_EQ(kept.Value, 0.5);
}

TEST_F(ChangeFrame, TheGradeDialogStopsAtItsMaximum)
{
    platform::DialogScript script;
    script.AnswerModal([](QWidget& w) {
        auto& d = dynamic_cast<TDFuzzy_Grade&>(w);
        EXPECT_EQ(d.ListBox1->count(), 2);
        d.SpinEdit1->setValue(15);
        EXPECT_EQ(d.Count, 10);
        EXPECT_EQ(d.ListBox1->count(), 10);
        return platform::mrOk;
    });
    int n = 2;
    EXPECT_TRUE(EditFuzzificationGrade(n, 10));
    EXPECT_EQ(n, 10);
    script.AnswerModal([](QWidget& w) {
        dynamic_cast<TDFuzzy_Grade&>(w).SpinEdit1->setValue(4);
        return platform::mrCancel;
    });
    EXPECT_FALSE(EditFuzzificationGrade(n, 10));
    EXPECT_EQ(n, 10);

    // The frame's button keeps the grade row, or falls on the last one.
    auto frame = Frame(false, true, "", "");
    frame->SetCondition(Condition(2, 1, 4, 5));
    script.AnswerModal([](QWidget& w) {
        dynamic_cast<TDFuzzy_Grade&>(w).SpinEdit1->setValue(3);
        return platform::mrOk;
    });
    frame->BitBtn3Click();
    EXPECT_EQ(frame->SpinEdit2->value(), 3);
    EXPECT_EQ(frame->ComboBox3->currentIndex(), 3);
}

// The sign list's rows: a blue arrow down in a light blue box for the minus side, a red arrow up in
// a light red box for the plus side.
TEST_F(ChangeFrame, SignRowsDrawTheirArrows)
{
    auto frame = Frame(true, false, "Higher", "Lower");
    for (int row = 0; row < 2; ++row) {
        QImage image(80, 20, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            QStyleOptionViewItem option;
            option.rect = QRect(0, 0, 80, 20);
            option.state = QStyle::State_Enabled;
            frame->ComboBox2->itemDelegate()->paint(&painter, option,
                                                    frame->ComboBox2->model()->index(row, 0));
        }
        const QColor box = row == 0 ? QColor(0x8E, 0xC3, 0xFF) : QColor(0xFF, 0xC3, 0xC1);
        const QColor arrow = row == 0 ? QColor(0, 0, 255) : QColor(255, 0, 0);
        // Away from the arrow's head, which stands at its far end.
        EXPECT_EQ(image.pixelColor(1, row == 0 ? 3 : 17), box) << row;
        EXPECT_EQ(image.pixelColor(5, 10), arrow) << row;
        EXPECT_EQ(image.pixelColor(40, 1), QColor(Qt::white)) << row;
    }
}

TEST_F(ChangeFrame, ThePriceBarPageCountsItsCombinations)
{
    testsupport::OwnProgramFolder home;
    auto* editor = new TWW_EdEv;
    auto* panel = editor->Control<QLabel>("Panel17");
    ASSERT_NE(panel, nullptr);
    // The defaults: 5 grades (first frame), 3 grades with a sign plus 1, 3 grades plus 1.
    EXPECT_EQ(panel->text(), QStringLiteral("140 combinations"));
    // A mode change counts again at once: points give 2.
    auto* lowOpen = editor->Control<TFFr_Changes>("Fr_PriceEv_PrBarStruct_LowOpen");
    lowOpen->ComboBox1->setCurrentIndex(ChangeInPoints);
    lowOpen->ComboBox1Change();
    EXPECT_EQ(panel->text(), QStringLiteral("70 combinations"));
    // "Non Active" counts 1 and hides the frame's picture.
    lowOpen->ComboBox1->setCurrentIndex(ChangeNotUsed);
    lowOpen->ComboBox1Change();
    EXPECT_EQ(panel->text(), QStringLiteral("35 combinations"));
    EXPECT_TRUE(editor->Control<QLabel>("Image7")->isHidden());
    EditorPageEvents() = InitialEditorPageEvents();
}

} // namespace
