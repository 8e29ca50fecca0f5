// The results panel alone: the toggle without a window toggle does nothing, with one it flips it and
// runs its action while the twin mirrors it; "Correlations Info" shows and hides the table; the
// caption keeps 66 characters; the tracking lines after ResetCursorLines; the slots; filling the host.
#include "core/ui/forms/flicker_free_paint_box.hpp"
#include "models/neural/ui/resultspanel/results_panel.hpp"
#include "support/window_test_support.hpp"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace qv;

TEST(ResultsPanel, TheToggleWithoutAWindowToggleDoesNothing)
{
    TQV_NN_InfoWindow panel;
    // With no window toggle to follow, the click must leave the button up. The handler is then
    // called directly too, which checks it without the button's own click handling.
    panel.SpeedButton9->click();
    EXPECT_FALSE(panel.SpeedButton9->isChecked());
    panel.SpeedButton9Click();
    EXPECT_FALSE(panel.SpeedButton9->isChecked());
}

// The panel over the main chart says how to hide it: on its header, both plots and the toggle.
TEST(ResultsPanel, SaysHowToHideIt)
{
    TQV_NN_InfoWindow panel;
    // The list names its element type because the four pointers have different classes, from which
    // no common type could be deduced.
    for (const QWidget* w : std::initializer_list<const QWidget*>{panel.Panel1, panel.PaintBox1,
                                                                  panel.PaintBox2, panel.SpeedButton9})
        EXPECT_NE(w->toolTip().indexOf(QStringLiteral("Disable Neural Net Results Panel")), -1)
            << w->objectName().toStdString();
}

TEST(ResultsPanel, TheToggleFlipsTheWindowsToggleRunsItsActionAndTheTwinMirrorsIt)
{
    TQV_NN_InfoWindow panel;
    QToolButton windowToggle;
    windowToggle.setCheckable(true);
    // The window's toggle starts down, the opposite of a new panel's toggle, so copying the state
    // on attaching can be seen.
    windowToggle.setChecked(true);
    int actions = 0;
    panel.AttachWindowToggle(&windowToggle, [&] { ++actions; });
    EXPECT_TRUE(panel.SpeedButton9->isChecked()) << "copied when attached";
    // One click on the twin has to flip the window's toggle, run the action exactly once and bring
    // the twin to the new state.
    panel.SpeedButton9->click();
    EXPECT_FALSE(windowToggle.isChecked());
    EXPECT_FALSE(panel.SpeedButton9->isChecked());
    EXPECT_EQ(actions, 1);
    // Changing the window's toggle from code updates the twin but must not run the action, so the
    // count stays at 1.
    windowToggle.setChecked(true);
    EXPECT_TRUE(panel.SpeedButton9->isChecked()) << "the twin mirrors the window's toggle";
    EXPECT_EQ(actions, 1);
}

TEST(ResultsPanel, CorrelationsInfoCaptionAndTable)
{
    QWidget host;
    host.resize(500, 300);
    // The host owns the panel as its parent and deletes it.
    auto* panel = new TQV_NN_InfoWindow(&host);
    // The host has to be on screen first, since isVisible is false for any child of a hidden
    // window.
    host.show();
    EXPECT_EQ(panel->objectName(), "QV_NN_InfoWindow1");
    EXPECT_FALSE(panel->GroupBox1->isVisible()) << "hidden at first";
    EXPECT_EQ(panel->StringGrid1->columnCount(), 2);
    EXPECT_EQ(panel->StringGrid1->columnWidth(0), 120);
    panel->SpeedButton1->click();
    EXPECT_TRUE(panel->GroupBox1->isVisible());
    panel->SpeedButton1->click();
    EXPECT_FALSE(panel->GroupBox1->isVisible());

    // The superscript two arrives as the single Latin-1 byte B2, which is not valid UTF-8 on its
    // own. The table must show it as U+00B2.
    panel->ShowCorrelations({{"NN close", "0.812"}, {"LIN close", "r=0.700  R\xB2=0.4900"}},
                            "Correlation (99 points)", 238, 80);
    ASSERT_EQ(panel->StringGrid1->rowCount(), 2);
    EXPECT_EQ(panel->StringGrid1->item(0, 0)->text(), "NN close");
    EXPECT_EQ(panel->StringGrid1->item(1, 1)->text(), QString::fromUtf8("r=0.700  R\u00B2=0.4900"));
    EXPECT_EQ(panel->GroupBox1->title(), "Correlation (99 points)");
    EXPECT_EQ(panel->StringGrid1->columnWidth(1), 80);

    // Of these 74 characters the first 66 stay behind the fixed prefix, and "tail" is lost
    // altogether.
    panel->SetCaption(std::string(70, 'N') + "tail");
    EXPECT_EQ(panel->Panel1->text().toStdString(), " Results Panel: " + std::string(66, 'N'));
    EXPECT_EQ(panel->Panel2->text(), "....");
    EXPECT_EQ(panel->geometry(), host.rect()) << "fills its host";
    host.resize(640, 480);
    // The panel follows its host's new size once the pending events have been handled.
    QApplication::processEvents();
    EXPECT_EQ(panel->geometry(), host.rect());
}

TEST(ResultsPanel, AfterResetCursorLinesTheFirstLineOnlyDraws)
{
    TQV_NN_InfoWindow panel;
    panel.PaintBox1->resize(200, 50);
    // The result tells whether an earlier line was removed. The first call only draws at 40; the
    // second removes that line and draws at 60.
    EXPECT_FALSE(panel.MoveCursorLine(0, 40)) << "nothing drawn before";
    EXPECT_TRUE(panel.MoveCursorLine(0, 60)) << "the line at 40 goes";
    panel.ResetCursorLines();
    EXPECT_EQ(panel.CursorLineX[0], TQV_NN_InfoWindow::NoTrackingLine);
    // The reset has forgotten the line at 60, so this call has nothing to remove and returns false
    // again.
    EXPECT_FALSE(panel.MoveCursorLine(0, 80));
    EXPECT_FALSE(panel.MoveCursorLine(1, 10)) << "the lower plot keeps its own line";
    // The line is drawn over the painter's picture at its position only.
    panel.PaintUpper = [](platform::Canvas& c, const TRect& r) {
        // A plain white picture makes the tracking line stand out: x = 80 must differ from white
        // and x = 60 must not.
        c.brush.Color = platform::clWhite;
        c.FillRect(r.Left, r.Top, r.Right, r.Bottom);
    };
    const QImage picture = panel.PaintBox1->RenderPicture();
    EXPECT_NE(picture.pixelColor(80, 20), QColor(Qt::white));
    EXPECT_EQ(picture.pixelColor(60, 20), QColor(Qt::white)) << "the old line is gone";
}

TEST(ResultsPanel, TheSlotsRunInTheOrderOfTheViewCommands)
{
    TQV_NN_InfoWindow panel;
    std::vector<int> ran;
    // Each slot copies its number. A reference to the loop variable would dangle by the time the
    // slots run.
    for (int i = 0; i < 4; ++i)
        panel.ViewSlots[static_cast<std::size_t>(i)] = [&ran, i] { ran.push_back(i); };
    // There are slots 0 to 3 only; 7 and -1 lie outside and must be ignored without calling
    // anything.
    for (int i : {2, 0, 3, 1, 7, -1})
        panel.RunViewSlot(i);
    EXPECT_EQ(ran, (std::vector<int>{2, 0, 3, 1}));
}
