// The Composite Box's sum chart in its window: every showing shows all bars, the buttons zoom and
// scroll, and the four mouse tools mark the level mark, zoom, set the '$' interval or both.
#include "app/strategy/strategy_table.hpp"
#include "composite_window_fixture.hpp"
#include "core/ui/controls/check_list_box.hpp"
#include "core/ui/forms/flicker_free_paint_box.hpp"
#include "eventcalc/levelmark/level_mark.hpp"
#include "events/models/events_clipboard.hpp"
#include "eventsui/strategy/strategy_dialogs.hpp"
#include "models/composite/painting/box_painting.hpp"
#include "models/composite/ui/composite_box_window.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/form.hpp"
#include "platform/ui/window_messages.hpp"
#include "support/program_folders.hpp"

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <algorithm>
#include <filesystem>

namespace {

using namespace qv;

// Notes the numbers of the broadcasts a test sets off, in order of arrival, so that both their
// count and their sequence can be checked. The wParam is dropped.
class Listener : public platform::Form
{
public:
    std::vector<int> Messages;
    int Count(int Message) const
    {
        return static_cast<int>(std::count(Messages.begin(), Messages.end(), Message));
    }

protected:
    void OnMessage(int message, platform::WParam, platform::LParam) override { Messages.push_back(message); }
};

class BoxChartTest : public CompositeWindowTest
{
protected:
    // Opens the composite window and its Box with the chart part showing at a fixed size. The
    // level mark is saved on the way, before a test can change it.
    TSS_S22NNN_SumNew3& OpenBox()
    {
        TSS_S22_NewNew& w = Open();
        mark = LevelMark;
        w.BitBtn1->click(); // "Sum"
        TSS_S22NNN_SumNew3& box = *w.Box;
        // The Box starts in compact mode with its diagrams hidden; the chart has to be showing for
        // its width to be of use.
        box.SpeedButton14->click(); // the chart part
        box.resize(900, 600);
        // Lets Qt carry out the layout. The tests turn pixels into bars by the width of the paint
        // box, which must have settled by then.
        QApplication::processEvents();
        return box;
    }
    // Puts back the global level mark. A test that does not call OpenBox has to fill mark itself,
    // or an unset mark would be written back here.
    void TearDown() override
    {
        LevelMark = mark;
        CompositeWindowTest::TearDown();
    }
    static TRect Client(const TSS_S22NNN_SumNew3& b)
    {
        return TRect{0, 0, b.PaintBox1->width(), b.PaintBox1->height()};
    }
    // Asks the program's own mapping for the bar under a pixel, so the expected bars follow the
    // actual width and the bars shown at that moment.
    static int BarAt(const TSS_S22NNN_SumNew3& b, int X)
    {
        return composite::SumChartBarAt(b.Box, Client(b), X);
    }
    // Calls the mouse handlers directly: press, one move to the middle, release. X2 may be left of
    // X1, which is a drag from right to left.
    static void Drag(TSS_S22NNN_SumNew3& b, int X1, int X2)
    {
        b.PaintBox1MouseDown(X1, 10);
        b.PaintBox1MouseMove((X1 + X2) / 2, 20);
        b.PaintBox1MouseUp(X2, 30);
    }
    TLevelMark mark;
};

TEST_F(BoxChartTest, TheButtonsZoomAndScrollTheShownBarsAndTheChartIsPainted)
{
    TSS_S22NNN_SumNew3& box = OpenBox();
    EXPECT_EQ(box.Box.ViewFirstBar, 1);
    EXPECT_EQ(box.Box.ViewLastBar, N);
    EXPECT_DOUBLE_EQ(box.Box.ViewLastT, grid->TMax);
    box.SpeedButton9->click(); // zoom in: [399 x 0.06] = 24
    // 399 x 0.06 is 23.94, rounded to 24, and both ends move inwards by it: 1 becomes 25 and 400
    // becomes 376.
    EXPECT_EQ(box.Box.ViewFirstBar, 25);
    EXPECT_EQ(box.Box.ViewLastBar, N - 24);
    EXPECT_DOUBLE_EQ(box.Box.ViewFirstT, grid->TOfIndex(25));
    box.SpeedButton10->click(); // forward: [351 x 0.06] = 21
    // 351 x 0.06 is 21.06, rounded to 21, and both ends move the same way, so the number of bars
    // shown stays: 25 to 376 becomes 46 to 397.
    EXPECT_EQ(box.Box.ViewFirstBar, 46);
    EXPECT_EQ(box.Box.ViewLastBar, N - 3);
    box.SpeedButton11->click();
    box.SpeedButton7->click();
    box.SpeedButton8->click();
    EXPECT_EQ(box.Box.ViewFirstBar, 1);
    EXPECT_EQ(box.Box.ViewLastBar, N);
    const QImage chart = box.PaintBox1->RenderPicture();
    EXPECT_NE(chart.pixel(2, 2), chart.pixel(chart.width() - 2, 2)); // the LBC's tints
}

TEST_F(BoxChartTest, TheLevelMarkToolSetsAPointOnAClickAndAnIntervalOnADrag)
{
    TSS_S22NNN_SumNew3& box = OpenBox();
    Listener listener;
    box.SpeedButton5->click();
    const int x = box.PaintBox1->width() / 3, x2 = box.PaintBox1->width() * 2 / 3;
    box.PaintBox1MouseDown(x, 10);
    box.PaintBox1MouseUp(x + 4, 10); // under 5 pixels: a click
    // The moment belongs to the point of release, 4 pixels right of the press.
    const double moment = composite::SumChartMomentAt(box.Box, Client(box), x + 4);
    EXPECT_DOUBLE_EQ(LevelMark.Value, moment);
    EXPECT_EQ(LevelMark.Index, grid->ScaleIndexOfT(moment));
    EXPECT_EQ(listener.Count(platform::WM_LEVEL_MARK_CHANGED), 1);
    // A point mark is announced by its own message alone; the drag below also asks for a repaint.
    EXPECT_EQ(listener.Count(platform::WM_REPAINT_CHARTS), 0);
    // Emptied so that the order checked below comes from the drag alone.
    listener.Messages.clear();

    Drag(box, x2, x); // right to left
    // An interval clears the point fields, Index to -1 and Value to empty, so the two forms of the
    // mark are not set together.
    EXPECT_EQ(LevelMark.Index, -1);
    EXPECT_EQ(LevelMark.Value, EmptyValue);
    // The drag began at the right end, so the ends have to be put in order before they are stored.
    EXPECT_EQ(LevelMark.First, BarAt(box, x));
    EXPECT_EQ(LevelMark.Last, BarAt(box, x2));
    const auto& told = listener.Messages;
    // Gives the position of the first such message, or the size of the list when it was not sent.
    const auto at = [&](int m) { return std::find(told.begin(), told.end(), m) - told.begin(); };
    // Without this check a missing repaint would count as coming last, and the order below would
    // pass for the wrong reason.
    ASSERT_LT(at(platform::WM_REPAINT_CHARTS), static_cast<long>(told.size()));
    EXPECT_LT(at(platform::WM_LEVEL_MARK_CHANGED), at(platform::WM_REPAINT_CHARTS));
    EXPECT_EQ(box.Box.ViewFirstBar, 1); // no zoom with this tool
    EXPECT_EQ(box.Box.ViewLastBar, N);
}

TEST_F(BoxChartTest, ZoomAndDollarToolsTakeTheDraggedBarsButNotTwoOrFewer)
{
    TSS_S22NNN_SumNew3& box = OpenBox();
    const TLevelMark before = LevelMark;
    const int w = box.PaintBox1->width();
    // A click with the zoom tool only repaints.
    box.PaintBox1MouseDown(w / 2, 10);
    box.PaintBox1MouseUp(w / 2, 12);
    // No tool button has been pressed yet, so this is the tool the Box starts with. A press and
    // release at the same X leaves the view whole.
    EXPECT_EQ(box.Box.ViewFirstBar, 1);
    EXPECT_EQ(box.Box.ViewLastBar, N);
    EXPECT_EQ(LevelMark.Value, before.Value);
    EXPECT_EQ(box.Box.DragAnchorX, -1000);

    // "$": the '$' interval, the view stays; with the item "$" the correlation is taken on it.
    box.SpeedButton2->click();
    box.ComboBox1->setCurrentIndex(5);
    // Given another value after the combo box is set, so the 5 found below can only come from the
    // drag.
    box.Box.IntervalKind = 3;
    Drag(box, w / 4, w / 2);
    EXPECT_EQ(box.Box.IntervalKind, 5);
    EXPECT_EQ(box.Box.TradeFirstBar, BarAt(box, w / 4));
    EXPECT_EQ(box.Box.TradeLastBar, BarAt(box, w / 2));
    // This tool moves the '$' interval and leaves the zoom alone.
    EXPECT_EQ(box.Box.ViewLastBar, N);

    // Zoom and "$": both.
    box.SpeedButton1->click();
    // Worked out before the drag, because the drag changes the view and the same pixels then stand
    // for other bars.
    const int a = BarAt(box, w / 3), b = BarAt(box, w * 2 / 3);
    Drag(box, w * 2 / 3, w / 3);
    EXPECT_EQ(box.Box.ViewFirstBar, a);
    EXPECT_EQ(box.Box.ViewLastBar, b);
    EXPECT_EQ(box.Box.TradeFirstBar, a);
    EXPECT_EQ(box.Box.TradeLastBar, b);
    EXPECT_DOUBLE_EQ(box.Box.ViewFirstT, grid->TOfIndex(a));

    // A band over one bar's step: nothing changes.
    const int x = box.PaintBox1->width() / 2;
    // Widens the band pixel by pixel and stops just before its ends would lie two bars apart. The
    // band therefore touches two bars at most, which is too few for the tool.
    int x2 = x;
    while (BarAt(box, x2 + 1) - BarAt(box, x) <= 1)
        ++x2;
    Drag(box, x, x2);
    // Both the view and the '$' interval keep the values from the drag before.
    EXPECT_EQ(box.Box.ViewFirstBar, a);
    EXPECT_EQ(box.Box.ViewLastBar, b);
    EXPECT_EQ(box.Box.TradeFirstBar, a);
}

} // namespace

namespace {

TEST_F(BoxChartTest, TheCurrentLinesTermIsDrawnAndDescribed)
{
    TSS_S22_NewNew& w = Open();
    // OpenBox is not used here, so the mark is saved by hand for TearDown.
    mark = LevelMark;
    w.SpeedButton4->click(); // "Add ONE Term"
    ASSERT_NE(w.Box, nullptr);
    TSS_S22NNN_SumNew3& box = *w.Box;
    box.SpeedButton14->click();
    box.resize(900, 600);
    QApplication::processEvents();
    // A marker text: if painting without a current line wrote a caption, the marker would be gone.
    box.Panel7->setText("kept");
    box.CheckListBox1->setCurrentRow(-1);
    box.PaintBox2->RenderPicture();
    EXPECT_EQ(box.Panel7->text(), "kept"); // no line current: blank, the caption stays
    box.CheckListBox1->setCurrentRow(0);
    const QImage diagram = box.PaintBox2->RenderPicture();
    // Painting the diagram is also what sets the caption, so the text is read after RenderPicture.
    EXPECT_EQ(box.Panel7->text().toStdString(), composite::TermDescription(*box.Box.Terms[0]));
    EXPECT_TRUE(box.Panel7->text().startsWith("Index: "));
    EXPECT_EQ(diagram.pixelColor(diagram.width() / 2, 1), QColor(255, 255, 0)); // the title strip
}

} // namespace

namespace {

TEST_F(BoxChartTest, TheReportGoesWhereTheDialogSaysAndCancelWritesNothing)
{
    TSS_S22NNN_SumNew3& box = OpenBox();
    testsupport::ScratchFolder dir;
    {
        platform::DialogScript script;
        // An empty answer stands for a cancelled file dialog.
        script.AnswerFile(platform::DialogKind::SaveFile, std::nullopt);
        box.SpeedButton3Click();
    }
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
    {
        platform::DialogScript script;
        script.AnswerFile(platform::DialogKind::SaveFile, (dir / "Box 1.html").string());
        box.SpeedButton3Click();
    }
    EXPECT_TRUE(std::filesystem::exists(dir / "Box 1.htm")); // the extension replaced
    // The picture's name is made from the report's: "Box 1.htm" in small letters without the space
    // and the dot, then "_sum.jpg".
    EXPECT_TRUE(std::filesystem::exists(dir / "box1htm_sum.jpg"));
}

} // namespace

namespace {

// Keeps the wParam beside the message number, since the clipboard check below depends on both.
class MessageLog : public platform::Form
{
public:
    std::vector<std::pair<int, platform::WParam>> Seen;

protected:
    void OnMessage(int message, platform::WParam w, platform::LParam) override
    {
        Seen.emplace_back(message, w);
    }
};

TEST_F(BoxChartTest, TheExportsGoToTheEventsClipboardAndTheStrategy)
{
    TSS_S22_NewNew& w = Open();
    mark = LevelMark;
    w.SpeedButton4->click(); // "Add ONE Term"
    ASSERT_NE(w.Box, nullptr);
    TSS_S22NNN_SumNew3& box = *w.Box;
    // The term's settings are fixed directly, so the number of exported events checked below does
    // not depend on what the window had chosen.
    box.Box.Terms[0]->SmoothingOrb = 30;
    box.Box.Terms[0]->VHarmonic = 1;
    box.Box.Terms[0]->Zod = 0;
    {
        MessageLog log;
        box.BitBtn13->click();
        EXPECT_EQ(EventsClipboard().Count(), 12);
        ASSERT_FALSE(log.Seen.empty());
        EXPECT_EQ(log.Seen.back(), std::make_pair(EventsClipboardChangedMessage, platform::WParam{1}));
        // Being last is not enough: the notice must also have been sent exactly once for the whole
        // export, not once for each event.
        EXPECT_EQ(std::count(log.Seen.begin(), log.Seen.end(),
                             std::make_pair(EventsClipboardChangedMessage, platform::WParam{1})),
                  1);
    }
    // The events clipboard is shared by the whole program and is emptied for the tests that
    // follow.
    EventsClipboardClear();

    // Starts from an emptied table, so the new element can be found from the first free slot.
    FreeAllStrategyElements();
    const int before = ProgramStrategyTable().Count;
    {
        platform::DialogScript script;
        script.AnswerModal([](QWidget&) { return platform::mrCancel; });
        box.SpeedButton4->click();
    }
    EXPECT_EQ(ProgramStrategyTable().Count, before);
    {
        platform::DialogScript script;
        script.AnswerModal([](QWidget& d) {
            // The name is longer than an element keeps: 130 letters go in and the first 120 are
            // stored.
            static_cast<TSS_S31&>(d).Edit1->setText(QString(130, 'n'));
            return platform::mrOk;
        });
        box.SpeedButton4->click();
    }
    ASSERT_EQ(ProgramStrategyTable().Count, before + 1);
    // After one addition to the emptied table the new element stands just before the first free
    // slot.
    const TStrategyElement* e = ProgramStrategyTable().Element(FindFreeStrategySlot() - 1);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->Name, std::string(120, 'n'));
    FreeAllStrategyElements();
}

} // namespace
