// "Price Bar Proportions (HLOC)": the defaults and their count, the CO formula, the separation list,
// the grade buttons, the X key, the events of OK and the settings of OK and Cancel.
#include "core/programpaths/program_paths.hpp"
#include "core/settings/run_options.hpp"
#include "events/definition/event_def.hpp"
#include "events/models/ev_list.hpp"
#include "eventsui/editor/changes/fuzzy_grade_dialog.hpp"
#include "models/neural/ui/generators/price_bar_dialog.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/long_work.hpp"
#include "support/application.hpp"
#include "support/program_folders.hpp"
#include "support/setting_guard.hpp"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStyleOptionViewItem>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>

using namespace qv;

namespace {

// Both tests call this after their OwnProgramFolder, because the path comes from ProgramPath. With
// the file gone, the next dialog built starts from its defaults; remove just returns false when
// there is no file yet.
void FreshSettings()
{
    const std::filesystem::path ini = ProgramPath("Ini\\Defaul_Inputs.ini");
    std::filesystem::remove(ini);
    // Only the file is removed above, so the folder is made here for the dialog to write its
    // settings into.
    std::filesystem::create_directories(ini.parent_path());
}

// Runs the dialog as a user would: the script answers the modal window, Edit changes its controls,
// and then OK or Cancel is clicked. The answer has to be in place before the last line, since
// GeneratePriceBarInputs does not return until the window has been answered.
int RunDialog(TEvList& List, const std::function<void(TSS_S50_AddPrice1_QV&)>& Edit, bool Ok)
{
    platform::DialogScript script;
    script.AnswerModal([&](QWidget& window) {
        // A cast to a reference throws if some other window comes up, so the test fails instead of
        // editing the wrong one.
        auto& w = dynamic_cast<TSS_S50_AddPrice1_QV&>(window);
        Edit(w);
        (Ok ? w.ButtonOk : w.ButtonCancel)->click();
        // Read after the click, because the click is what sets the result.
        return w.ModalResult();
    });
    // The number of events added, which is 0 after Cancel.
    return GeneratePriceBarInputs(List);
}

TEST(PriceBarDialog, DefaultsCountsAndControls)
{
    testsupport::Application();
    testsupport::OwnProgramFolder home;
    FreshSettings();
    testsupport::SettingGuard<std::int32_t> kind(BarBodyProportionKind);
    // Set before the window is built, since the CO formula is checked straight after construction;
    // the guard puts the old value back at the end.
    BarBodyProportionKind = 1;
    TSS_S50_AddPrice1_QV w;
    EXPECT_EQ(w.windowTitle(), "Price Bar Proportions (HLOC)");
    EXPECT_TRUE(w.MemoCO->toPlainText().contains("(Close-Open)/Close"));
    EXPECT_EQ(w.ComboAlgorithm->currentText(), "Bar= 3 Words: (HL) + (CO) + (OL)");
    EXPECT_EQ(w.EditMask->text(), QString(38, '1'));
    EXPECT_EQ(w.LabelCount->text(), "240 Events");
    // The label shows 8 while the signature below shows Horizon=7 for the same defaults, so the
    // two texts are one apart.
    EXPECT_EQ(w.LabelHorizon->text(), "Prediction Horizon = 8 price bars");
    EXPECT_EQ(w.LabelCOLower->text(), "-3");
    EXPECT_EQ(w.EditSignature->text(),
              "Price Bar:: Horizon=7;  Model: (HL) + (CO) + (OL)  [Order=15 Grades: HL=4 CO=3 OL=3]");
    // isHidden is asked because isVisible is false for each child of a window that was never
    // shown.
    EXPECT_TRUE(w.EditSignature->isHidden());
    EXPECT_TRUE(w.CheckListSeparated->isHidden());
    // Separation multiplies the count by 24: 240 x 24 = 5760.
    w.ComboSeparation->setCurrentIndex(2);
    EXPECT_FALSE(w.CheckListSeparated->isHidden());
    EXPECT_EQ(w.LabelCount->text(), "5760 Events"); // 16 x 24 x 15, as the dialog counts
    // The separation choice is still 2 here, so it is the algorithm alone that hides the list
    // again.
    w.ComboAlgorithm->setCurrentIndex(3);
    EXPECT_TRUE(w.CheckListSeparated->isHidden());
    {
        // The list writes the three words of "Bar= 3 Words" in red, blue and green.
        QImage item(260, 20, QImage::Format_RGB32);
        // A new QImage holds undefined pixels, which could otherwise be counted as coloured ones.
        item.fill(Qt::white);
        QPainter painter(&item);
        QStyleOptionViewItem option;
        option.rect = QRect(0, 0, 260, 20);
        option.palette = w.palette();
        // Calling the delegate directly paints the row without opening the drop-down.
        w.ComboAlgorithm->view()->itemDelegate()->paint(&painter, option,
                                                        w.ComboAlgorithm->model()->index(4, 0));
        painter.end();
        int red = 0, blue = 0, green = 0;
        for (int y = 0; y < item.height(); ++y)
            for (int x = 0; x < item.width(); ++x) {
                const QRgb c = item.pixel(x, y);
                // Each comparison adds 0 or 1. Smoothed glyph edges have mixed colours and don't
                // match, so the checks ask for at least one pure pixel.
                red += c == qRgb(255, 0, 0);
                blue += c == qRgb(0, 0, 255);
                green += c == qRgb(0, 128, 0);
            }
        EXPECT_GT(red, 0);
        EXPECT_GT(blue, 0);
        EXPECT_GT(green, 0);
    }

    // The grade button opens the fuzzification grade dialog.
    {
        platform::DialogScript script;
        script.AnswerModal([](QWidget& window) {
            auto& g = dynamic_cast<TDFuzzy_Grade&>(window);
            g.SpinEdit1->setValue(7);
            g.BitBtnOk->click();
            return g.ModalResult();
        });
        // The click returns after the nested dialog has been answered, so the new grade can be
        // read right away.
        w.ButtonGradeHL->click();
    }
    EXPECT_EQ(w.SpinGradeHL->value(), 7);
    // The X key asks long work to stop.
    platform::ClearBreakFlag();
    QKeyEvent x(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    // sendEvent delivers the key before it returns. The flag was cleared first, so a request left
    // from earlier cannot pass the check, and it is cleared afterwards so that none reaches later
    // tests.
    QApplication::sendEvent(&w, &x);
    EXPECT_TRUE(platform::BreakRequested());
    platform::ClearBreakFlag();
}

TEST(PriceBarDialog, OkAddsTheWordsAndSettingsComeBack)
{
    testsupport::Application();
    testsupport::OwnProgramFolder home;
    FreshSettings();
    TEvList list;
    // With order 2 the expected count is (5 x 24 + 7 + 4) x 2 = 131 x 2 = 262, the figure the list
    // must still hold after the cancelled run below.
    EXPECT_EQ(RunDialog(
                  list,
                  [](TSS_S50_AddPrice1_QV& w) {
                      w.ComboSeparation->setCurrentIndex(2);
                      w.CheckListSeparated->item(1)->setCheckState(Qt::Unchecked);
                      w.CheckListSeparated->item(2)->setCheckState(Qt::Unchecked);
                      w.SpinOrder->setValue(2);
                  },
                  true),
              (5 * 24 + 7 + 4) * 2);
    EXPECT_EQ(list.Item(0).Event._T, EventKind::PriceBarShape);
    EXPECT_EQ(list.Item(0).Event.PriceBarShape.PRICE9, 1);
    EXPECT_EQ(list.Item(5).Event.PriceBarShape.PRICE9, -1);
    // A new window reads what OK has just written.
    TSS_S50_AddPrice1_QV again;
    EXPECT_EQ(again.SpinOrder->value(), 2);
    EXPECT_EQ(RunDialog(
                  list,
                  [](TSS_S50_AddPrice1_QV& w) {
                      w.SpinGradeOL->setValue(9);
                      // Three characters instead of 38: the mask comes back as typed, without
                      // padding.
                      w.EditMask->setText(QStringLiteral("101"));
                  },
                  false),
              0);
    // Cancel left the events alone, although the window built next shows that it did store the
    // edited settings.
    EXPECT_EQ(list.Count(), 262);
    TSS_S50_AddPrice1_QV third;
    EXPECT_EQ(third.SpinGradeOL->value(), 9);
    EXPECT_EQ(third.EditMask->text(), "101");
}

} // namespace
