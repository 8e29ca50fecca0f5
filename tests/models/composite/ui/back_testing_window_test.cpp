// "Back Testing": the settings and their file, the run over the LBCs after the present one, the LBC
// put back and announced on every way out, the table saved as HTML, and a window closed mid-run.
#include "composite_window_fixture.hpp"
#include "core/programpaths/program_paths.hpp"
#include "core/settings/trader_settings.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "models/common/ui/transparency/transparency_window.hpp"
#include "models/composite/ui/back_testing_window.hpp"
#include "models/composite/ui/composite_box_window.hpp"
#include "platform/ui/window_messages.hpp"
#include "support/program_folders.hpp"
#include "support/setting_guard.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTableWidget>
#include <filesystem>
#include <functional>

namespace {

// Hears the broadcasts.
class Listener : public platform::Form
{
public:
    // Message and wParam pairs in order of arrival.
    std::vector<std::pair<int, int>> Heard;
    // Optional hook, run inside the broadcast itself, so a test can look at the program's state or
    // act on it in the middle of a run.
    std::function<void(int, int)> On;

protected:
    void OnMessage(int message, platform::WParam wParam, platform::LParam) override
    {
        // Recorded before the hook runs, so the message is in the list even when the hook sets off
        // further ones.
        Heard.emplace_back(message, wParam);
        if (On) On(message, wParam);
    }
};

class BackTestingWindowTest : public CompositeWindowTest
{
protected:
    TSS_S22NNN_SumNew3& BoxWithTwoTerms()
    {
        // 230 price bars follow the LBC.
        profile->SetLBC(grid->TimeSet.Bar(130)->Time);
        // The LBC is set before the window opens, so both terms are made with the same LBC.
        TSS_S22_NewNew& w = Open();
        w.SpeedButton4Click(false);
        // Another first body is chosen between the two additions, so the Box gets two different
        // terms and not one term twice.
        w.ComboBox1->setCurrentIndex(3);
        w.TermControlChanged();
        w.SpeedButton4Click(false);
        w.Box->show();
        return *w.Box;
    }
    // Queues the answer to the next modal dialog, so it must be called before the click that opens
    // that dialog. The lambda runs after this function has returned: N and the pointer are
    // captured by value, and the text pointed to must still exist then, as a string literal does.
    void Settings(int N, const char* Lines)
    {
        script.AnswerModal([N, Lines](QWidget& D) {
            auto& bt = dynamic_cast<TSS_S22NNN_SumNew_BT&>(D);
            bt.SpinEdit1->setValue(N);
            bt.Memo1->setPlainText(Lines);
            // Called by hand so that the dialog takes in the new entries without waiting for its
            // timer.
            bt.Timer1Timer();
            bt.BitBtn1->click();
            return bt.ModalResult();
        });
    }
    // Counts the view-changed broadcasts, which tell the windows about an LBC that was set or put
    // back.
    int LbcMessages(const Listener& L) const
    {
        int n = 0;
        for (const auto& [m, w] : L.Heard)
            n += m == platform::WM_MODEL_WINDOWS && w == platform::MODEL_WINDOWS_VIEW_CHANGED;
        return n;
    }
    // A new fixture object is built for each test, so each has its own folder and settings saved
    // by one test do not become another's defaults.
    const testsupport::OwnProgramFolder folder;
};

TEST_F(BackTestingWindowTest, TheRunTriesTheLBCsAfterThePresentOneAndPutsItBack)
{
    TSS_S22NNN_SumNew3& box = BoxWithTwoTerms();
    const double lbc = profile->GetLBC();
    const int L = profile->FindLastBarBeforeLBC();
    Listener listener;
    std::vector<double> lbcs;
    // Reads the LBC while the broadcast is going on; after the run just the restored value would
    // be left to see.
    listener.On = [&](int m, int w) {
        if (m == platform::WM_MODEL_WINDOWS && w == platform::MODEL_WINDOWS_VIEW_CHANGED)
            lbcs.push_back(profile->GetLBC());
    };
    std::string available;
    script.AnswerModal([&](QWidget& D) {
        auto& bt = dynamic_cast<TSS_S22NNN_SumNew_BT&>(D);
        bt.SpinEdit1->setValue(50);
        bt.Memo1->setPlainText("100\n300\n1000");
        bt.Timer1Timer();
        // Copied out while the dialog is open, since the text is checked after the dialog has
        // finished.
        available = bt.Panel3->text().toStdString();
        bt.BitBtn1->click();
        return bt.ModalResult();
    });
    box.BitBtn15Click();
    // 230 bars hold four whole steps of 50; the remaining 30 do not make a fifth.
    EXPECT_EQ(available, "230 bars availale; 4 shifts");
    ASSERT_TRUE(BackTestingWindow);
    const auto& table = BackTestingWindow->Table;
    // Three rows although four shifts fit: the start at L + 150 would need bar L + 250 for the
    // shortest horizon of 100, and the bars end at 230.
    ASSERT_EQ(table.Moments.size(), 3u);
    EXPECT_EQ(table.Moments[0], grid->TimeSet.Bar(L)->Time);
    EXPECT_EQ(table.Moments[1], grid->TimeSet.Bar(L + 50)->Time);
    EXPECT_EQ(table.Moments[2], grid->TimeSet.Bar(L + 100)->Time);
    // Three LBCs and the restore told every window; the LBC is back.
    ASSERT_EQ(lbcs.size(), 4u);
    EXPECT_EQ(lbcs.back(), lbc);
    EXPECT_EQ(profile->GetLBC(), lbc);
    const QTableWidget* grid1 = BackTestingWindow->StringGrid1;
    // One column of labels and two for each of the three horizons, so the horizon of 1000 starts
    // at column 5.
    EXPECT_EQ(grid1->columnCount(), 7);
    // Three rows stand above the three LBCs, which puts the first LBC in row 3.
    EXPECT_EQ(grid1->rowCount(), 6);
    EXPECT_EQ(grid1->item(0, 0)->text().toStdString(), "LBC/Interval");
    EXPECT_NE(grid1->item(3, 1)->text().toStdString(), "***") << "100 bars fit after the first LBC";
    EXPECT_EQ(grid1->item(3, 5)->text().toStdString(), "***") << "1000 bars do not";
    // The button that starts the run can be used again once the run is over.
    EXPECT_TRUE(box.BitBtn15->isEnabled());
    // The table as an HTML file.
    const auto file = folder.Folder() / "bt.txt";
    EXPECT_TRUE(BackTestingWindow->SaveTable(file.string()));
    const std::string html = testsupport::ReadBytes(folder.Folder() / "bt.htm");
    EXPECT_NE(html.find("<table"), std::string::npos);
    EXPECT_NE(html.find("LBC/Interval"), std::string::npos);
    // The settings are kept when the window goes.
    delete BackTestingWindow.data();
    // A new dialog has nothing but the stored settings to fill itself from, so this checks what
    // was saved and not what old widgets still hold.
    TSS_S22NNN_SumNew_BT again;
    EXPECT_EQ(again.SpinEdit1->value(), 50);
    EXPECT_EQ(again.MemoLines(), (std::vector<std::string>{"100", "300", "1000"}));
}

TEST_F(BackTestingWindowTest, CancelStillRestoresTheLBCAndTellsTheWindows)
{
    TSS_S22NNN_SumNew3& box = BoxWithTwoTerms();
    const double lbc = profile->GetLBC();
    Listener listener;
    script.AnswerModal([](QWidget& D) {
        dynamic_cast<TSS_S22NNN_SumNew_BT&>(D).BitBtn2->click();
        return platform::mrCancel;
    });
    box.BitBtn15Click();
    EXPECT_EQ(profile->GetLBC(), lbc);
    // No shift was tried, so the single message is the one sent when the LBC is put back.
    EXPECT_EQ(LbcMessages(listener), 1);
    int repaints = 0;
    for (const auto& [m, w] : listener.Heard)
        repaints += m == platform::WM_REPAINT_CHARTS;
    EXPECT_EQ(repaints, 1);
    // The table window is not created for a cancelled run.
    EXPECT_FALSE(BackTestingWindow);
}

TEST_F(BackTestingWindowTest, WithoutAFileTheHorizonsAreTheThreeDefaultsAndBadLinesAreSkipped)
{
    {
        TSS_S22NNN_SumNew_BT bt;
        EXPECT_EQ(bt.MemoLines(), (std::vector<std::string>{"100", "300", "1000"}));
        EXPECT_EQ(bt.SpinEdit1->value(), 50);
        // The dialog is destroyed at the end of this block and its text is kept. The dialog opened
        // from the Box below starts with these lines, including the one that is no number.
        bt.Memo1->setPlainText("100\nabc\n");
    }
    TSS_S22NNN_SumNew3& box = BoxWithTwoTerms();
    script.AnswerModal([](QWidget& D) {
        auto& bt = dynamic_cast<TSS_S22NNN_SumNew_BT&>(D);
        EXPECT_EQ(bt.MemoLines(), (std::vector<std::string>{"100", "abc"})) << "an empty piece is dropped";
        bt.BitBtn1->click();
        return bt.ModalResult();
    });
    box.BitBtn15Click();
    ASSERT_TRUE(BackTestingWindow);
    // One column of labels and two for the horizon 100; the line "abc" adds none.
    EXPECT_EQ(BackTestingWindow->StringGrid1->columnCount(), 3);
    // The pointer is global, so a window left open would still be there for the next test.
    delete BackTestingWindow.data();
}

// The table's "Transparency" button opens the program's transparency window, whose settings the
// back-testing window then takes.
TEST_F(BackTestingWindowTest, TheTransparencyButtonOpensTheTransparencyWindow)
{
    // The guards put both global settings back even when an ASSERT leaves the test early.
    const testsupport::SettingGuard<bool> use(QV_AlphaBlendValue_Use);
    const testsupport::SettingGuard<std::uint8_t> value(QV_AlphaBlendValue);
    QV_AlphaBlendValue_Use = false;
    TSS_S22NNN_SumNew3& box = BoxWithTwoTerms();
    Settings(50, "100");
    box.BitBtn15Click();
    ASSERT_TRUE(BackTestingWindow);
    // Removes a window left from before, so the one found after the click was opened by the click.
    // Deleting a null pointer does nothing.
    delete WWQV_Transparent.data();
    BackTestingWindow->BitBtn6->click();
    ASSERT_TRUE(WWQV_Transparent);
    EXPECT_TRUE(WWQV_Transparent->isVisible());
    EXPECT_EQ(WWQV_Transparent->windowTitle(), "Transparency");
    WWQV_Transparent->ScrollBar2->setValue(100);
    EXPECT_DOUBLE_EQ(BackTestingWindow->windowOpacity(), 1.0); // "Use" is off
    WWQV_Transparent->CheckBox9->click();
    // Ticking "Use" applies the value already chosen with the scroll bar: 100 of 255 is about
    // 0.39. The tolerance leaves room for rounding of the opacity.
    EXPECT_NEAR(BackTestingWindow->windowOpacity(), 100 / 255.0, 0.01);
    // A second press shows the same window.
    const QPointer<TWWQV_Transparent> first = WWQV_Transparent;
    BackTestingWindow->BitBtn6->click();
    EXPECT_EQ(WWQV_Transparent.data(), first.data());
    delete WWQV_Transparent.data();
    delete BackTestingWindow.data();
}

TEST_F(BackTestingWindowTest, AWindowClosedDuringTheRunHidesAndGoesWhenTheRunEnds)
{
    TSS_S22NNN_SumNew3& box = BoxWithTwoTerms();
    Listener listener;
    bool hiddenDuringRun = false;
    bool refused = false;
    listener.On = [&](int m, int w) {
        // The broadcast is also sent outside the run, so the hook acts only while the Box reports
        // a long action.
        if (m != platform::WM_MODEL_WINDOWS || w != platform::MODEL_WINDOWS_VIEW_CHANGED ||
            !box.LongActionRunning())
            return;
        if (BackTestingWindow && BackTestingWindow->isVisible()) {
            BackTestingWindow->close();
            // Closing must hide the window and leave the object alive, because the run is still
            // using it. The pointer is tested first in case the object is gone.
            hiddenDuringRun = BackTestingWindow && BackTestingWindow->isHidden();
        }
        // The composite window cannot close while the Box back-tests.
        refused = !window->close();
    };
    Settings(50, "100");
    box.BitBtn15Click();
    EXPECT_TRUE(hiddenDuringRun);
    // Qt holds back deletions asked for with deleteLater until events are handled. Sending them
    // here makes the window go before the check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(BackTestingWindow);
    EXPECT_TRUE(refused);
    EXPECT_TRUE(window) << "the composite window stayed";
    // The hook refers to local flags that are destroyed before the listener is, so it is cleared
    // while they still exist.
    listener.On = nullptr;
}

} // namespace
