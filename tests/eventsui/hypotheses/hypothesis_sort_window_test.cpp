/*
 * Drives the sort window together with a real test window over a table of twenty bars. The test
 * window computes the figures in its list; the sort window selects from that same list by the
 * levels in HypothesisSortSettings, fills its grid and writes the prediction into the bars'
 * weights. Mouse actions on the prediction picture set LevelMark and are broadcast to other forms,
 * which the probe records. HypothesisSortSettings, LevelMark and ChartCursorMoment are shared by
 * the whole program, so tests reset what they depend on.
 */
#include "core/geometry/interpolation.hpp"
#include "core/geometry/pixel_mapping.hpp"
#include "eventcalc/levelmark/level_mark.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "eventcalc/support/marked_table.hpp"
#include "events/hypotheses/hypothesis_list.hpp"
#include "eventsui/hypotheses/hypothesis_sort_window.hpp"
#include "eventsui/hypotheses/hypothesis_test_window.hpp"
#include "eventsui/hypotheses/mars_hypotheses.hpp"
#include "eventsui/hypotheses/read_hypothesis_files.hpp"
#include "eventsui/hypotheses/save_prediction_file.hpp"
#include "platform/ui/form.hpp"
#include "platform/ui/form_classes.hpp"
#include "platform/ui/window_messages.hpp"
#include "support/window_test_support.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRubberBand>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QTableWidget>
#include <QToolButton>
#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace qv;
using gridtest::MarkedTable;

// Records the sort window's broadcasts and the cursor moment at each 1351.
class Probe : public platform::Form
{
public:
    std::vector<int> Messages;
    std::vector<double> Moments;

protected:
    void OnMessage(int message, ::platform::WParam, ::platform::LParam) override
    {
        // The moment travels in a shared variable and not in the message, so it is read while the
        // message is being handled, before a later one can change it.
        if (message == platform::WM_CURSOR_MOMENT) Moments.push_back(ChartCursorMoment);
        if (message == platform::WM_CURSOR_MOMENT || message == platform::WM_LEVEL_MARK_CHANGED)
            Messages.push_back(message);
    }
};

using hyptest::MarsIn;

// A cell without an item reads as an empty string, so an expected "" does not tell a blank cell
// from a missing one.
std::string Cell(const QTableWidget& grid, int row, int column)
{
    const QTableWidgetItem* item = grid.item(row, column);
    return item ? item->text().toStdString() : std::string();
}

// Twenty daily bars, intervals over bars 11..20, a test window whose hypothesis file holds Taurus,
// Aries and Gemini (ratios 2, 1, 1 and totals 10, 10, 0 after a test), and the sort window over it.
class SortWindow : public testing::Test
{
protected:
    // The settings guard is built before the body runs, so it is given the settings as they were
    // before the reset below.
    explicit SortWindow(int Count = 3) : table_(20), settings_(HypothesisSortSettings)
    {
        HypothesisSortSettings = {};
        // Table, folder and hypothesis file are ready before the test window gets its series and
        // is shown.
        hyptest::PrepareMarsHypotheses(table_, home_, Count);
        test_.Series = &*table_;
        test_.show();
        QApplication::processEvents();
    }
    // The run is finished when BitBtn7Click returns. A failing ASSERT leaves just this helper; the
    // calling test goes on with its own checks.
    void RunTestAndShow()
    {
        test_.BitBtn7Click();
        ASSERT_TRUE(test_.Done());
        sort_.show();
        QApplication::processEvents();
    }
    // Both windows work on this one list, so a change made through the sort window can be checked
    // here.
    THypothesisList& List() { return *test_.List(); }
    void Mouse(QEvent::Type type, int x, Qt::MouseButtons buttons)
    {
        // Qt expects a move to name no button as its cause; the buttons held down are passed
        // separately, and a release passes none.
        QMouseEvent event(type, QPointF(x, 10), QPointF(x, 10),
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, Qt::NoModifier);
        // sendEvent delivers at once, so the event may live on the stack and the effects can be
        // checked straight after.
        QApplication::sendEvent(sort_.PaintBox2, &event);
    }

    testsupport::OwnProgramFolder home_;
    MarkedTable table_;
    testsupport::SettingGuard<THypothesisSortSettings> settings_;
    platform::DialogScript script_;
    TDD_Find test_;
    // Members are destroyed in reverse order: the sort window goes before the test window it
    // points to, and that one goes before the table its Series points into.
    TDD_Find2 sort_{nullptr, &test_};
    Probe probe_;
};

TEST_F(SortWindow, ShowingSelectsFillsTheGridAndSetsTheControls)
{
    RunTestAndShow();
    EXPECT_EQ(sort_.Selection(), std::vector<int>{0});
    EXPECT_EQ(sort_.Label4->text().toStdString(), "use 33.33% hypothesis (1 from 3)");
    EXPECT_EQ(List().Item(0).SortSelected, 1);
    // The track bars count hundredths of a level: 1.30 stands at 130, and 1 / 1.3 = 0.769 is
    // rounded to 77 for display.
    EXPECT_EQ(sort_.TrackBar1->value(), 130);
    EXPECT_EQ(sort_.TrackBar2->value(), 77);
    EXPECT_EQ(sort_.Label2->text().toStdString(), "Up=1.30");
    EXPECT_EQ(sort_.Label3->text().toStdString(), "Down=0.77");
    EXPECT_DOUBLE_EQ(HypothesisSortSettings.DownLevel, 1 / 1.3); // the track bar does not round it
    // Least occurrences (20 div 3) div 4 = 1, the range up to the largest Total.
    EXPECT_EQ(HypothesisSortSettings.LeastOccurrences, 1);
    EXPECT_EQ(sort_.ScrollBar3->maximum(), 10);
    EXPECT_EQ(sort_.ScrollBar3->value(), 1);
    EXPECT_EQ(sort_.ComboBox1->currentText().toStdString(), "Multiply");
    EXPECT_EQ(sort_.ComboBox2->currentText().toStdString(), "Color Style");
    // A weight of -1 in bar 0 goes with a prediction that is not calculated; recalculating sets it
    // to 1.
    EXPECT_EQ(table_->Bar(0).Weight, -1.0);
    EXPECT_FALSE(sort_.SpeedButton1->isVisibleTo(&sort_));

    ASSERT_EQ(sort_.StringGrid1->rowCount(), 4);
    EXPECT_EQ(Cell(*sort_.StringGrid1, 0, 1), " CORR");
    EXPECT_EQ(Cell(*sort_.StringGrid1, 0, 3), " HYPOTHESIS");
    EXPECT_EQ(Cell(*sort_.StringGrid1, 1, 1), "   2.000");
    EXPECT_EQ(Cell(*sort_.StringGrid1, 1, 2), " 10");
    EXPECT_EQ(Cell(*sort_.StringGrid1, 3, 2), " 0");
    EXPECT_NE(Cell(*sort_.StringGrid1, 1, 0), Cell(*sort_.StringGrid1, 2, 0)); // marked, not marked
    // The bins are 0.1 wide: the ratio 2 falls into bin 20, and the two ratios of 1 into bin 10.
    EXPECT_EQ(sort_.Histogram().Counts[20], 1);
    EXPECT_EQ(sort_.Histogram().Counts[10], 2);

    // The settings' controls: the down level at -1 selects nothing by a low ratio; "Show only
    // Selected" lists the selected with an empty mark column.
    sort_.TrackBar2->setValue(-1);
    EXPECT_DOUBLE_EQ(HypothesisSortSettings.DownLevel, -0.01);
    EXPECT_EQ(sort_.Label3->text().toStdString(), "Down=-0.01");
    // The up level is inclusive, so Aries with exactly 1 joins Taurus. Gemini has the same ratio
    // but a total of 0, below the least occurrences of 1.
    sort_.TrackBar1->setValue(100); // ratios of 1 now pass the up level
    EXPECT_EQ(sort_.Label4->text().toStdString(), "use 66.67% hypothesis (2 from 3)");
    // This limit is inclusive too: totals of 10 still pass at 10.
    sort_.ScrollBar3->setValue(10);
    EXPECT_EQ(sort_.Label5->text().toStdString(), "Min Occurence=10");
    EXPECT_EQ(sort_.Selection(), (std::vector<int>{0, 1}));
    sort_.CheckBox1->setChecked(true);
    ASSERT_EQ(sort_.StringGrid1->rowCount(), 3);
    EXPECT_EQ(Cell(*sort_.StringGrid1, 2, 1), "   1.000");
    EXPECT_EQ(Cell(*sort_.StringGrid1, 2, 0), "");

    // The settings are kept when the window is shown again (the least occurrences reset).
    sort_.close();
    sort_.show();
    EXPECT_EQ(sort_.TrackBar1->value(), 100);
    // The check box starts unchecked again, unlike the levels.
    EXPECT_FALSE(sort_.CheckBox1->isChecked());
    EXPECT_EQ(HypothesisSortSettings.LeastOccurrences, 1);
}

class EmptySortWindow : public SortWindow
{
protected:
    // Google Test builds fixtures without arguments, so another hypothesis count needs a class of
    // its own.
    EmptySortWindow() : SortWindow(0) {}
};

TEST_F(EmptySortWindow, AnEmptyListReadsNoneOfNone)
{
    sort_.show();
    // With no hypotheses the share is written as 0.00 instead of dividing by zero.
    EXPECT_EQ(sort_.Label4->text().toStdString(), "use 0.00% hypothesis (0 from 0)");
    EXPECT_EQ(HypothesisSortSettings.LeastOccurrences, 1);
    // There is no largest total here, and the range still reaches the least occurrences of 1.
    EXPECT_EQ(sort_.ScrollBar3->maximum(), 1);
    EXPECT_EQ(sort_.StringGrid1->rowCount(), 1);
}

TEST_F(SortWindow, MessagesFromTheTestWindow)
{
    // Hidden, the window ignores them.
    test_.BitBtn7Click();
    // The grid has not even its heading row before the window is first shown, so 0 rows proves
    // that the message was ignored.
    sort_.Perform(HypothesisListChangedMessage, 0, 0);
    EXPECT_EQ(sort_.StringGrid1->rowCount(), 0);

    sort_.show();
    // Set by hand so that the check after the new run below can see the weight go back to -1.
    table_->Bar(0).Weight = 1.0;
    test_.BitBtn9Click(); // the list cleared: 1346 without a finished test
    EXPECT_EQ(sort_.StringGrid1->rowCount(), 1);
    EXPECT_FALSE(sort_.Panel3->isEnabled());
    EXPECT_FALSE(sort_.GroupBox1->isEnabled());

    test_.close(); // 1345
    test_.show();
    // Closing the test window hides the sort window, and showing the test window again does not
    // bring it back.
    EXPECT_FALSE(sort_.isVisible());
    sort_.show();
    // The list was cleared above, but the test window has since been closed and shown again, and
    // it holds three hypotheses once more.
    test_.BitBtn7Click(); // 1347
    EXPECT_TRUE(sort_.Panel3->isEnabled());
    EXPECT_TRUE(sort_.GroupBox1->isEnabled());
    EXPECT_EQ(table_->Bar(0).Weight, -1.0);
    EXPECT_EQ(sort_.StringGrid1->rowCount(), 4);
    EXPECT_EQ(sort_.Label4->text().toStdString(), "use 33.33% hypothesis (1 from 3)");

    // The buttons follow the timer and not the messages. Calling the handler directly saves
    // waiting for a tick, and another call is needed after the list is cleared.
    sort_.Timer1Timer();
    EXPECT_TRUE(sort_.BitBtn4->isEnabled());
    test_.BitBtn9Click();
    sort_.Timer1Timer();
    for (QPushButton* b : {sort_.BitBtn4, sort_.BitBtn6, sort_.BitBtn7})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
}

TEST_F(SortWindow, InverseMarksAndDeletingGoBackToTheTestWindow)
{
    RunTestAndShow();
    table_->Bar(0).Weight = 1.0;
    sort_.BitBtn7->click(); // "Inverse": 2 becomes 0.5, still selected by the down level
    EXPECT_DOUBLE_EQ(List().Item(0).Ratio, 0.5);
    EXPECT_DOUBLE_EQ(List().Item(1).Ratio, 1.0);
    EXPECT_EQ(Cell(*sort_.StringGrid1, 1, 1), "   0.500");
    EXPECT_EQ(sort_.Selection(), std::vector<int>{0});
    // Changed ratios make the old prediction worthless, so the weight set to 1 above is back at
    // -1.
    EXPECT_EQ(table_->Bar(0).Weight, -1.0);

    sort_.BitBtn8->click(); // "Select essential events"
    EXPECT_EQ(List().Item(0).Marked, 1);
    EXPECT_EQ(List().Item(1).Marked, 0);

    sort_.BitBtn3->click(); // "Delete Unselected"
    ASSERT_EQ(List().Count(), 1);
    // The test window's own list boxes must shrink along with the shared list.
    EXPECT_EQ(test_.ListBox1->count(), 1);
    EXPECT_EQ(test_.ListBox3->count(), 1); // Taurus stays special
    // Deleting also switches on "Show only Selected"; the grid then has its heading and one row.
    EXPECT_TRUE(sort_.CheckBox1->isChecked());
    EXPECT_EQ(sort_.StringGrid1->rowCount(), 2);
    EXPECT_EQ(sort_.Label4->text().toStdString(), "use 100.00% hypothesis (1 from 1)");
}

TEST_F(SortWindow, RecalculatingDrawsThePredictionAndTheMouseSetsTheLevelMark)
{
    RunTestAndShow();
    sort_.ComboBox1->setCurrentIndex(1); // "Summ"
    sort_.BitBtn4->click();
    EXPECT_EQ(sort_.Algorithm(), 1);
    EXPECT_EQ(table_->Bar(0).Weight, 1.0);
    // "Summ" adds logarithms of ratios. Bar 15 lies in Taurus, the one selected hypothesis, and
    // gets log 2; bar 5 lies outside it and keeps the neutral 0.
    EXPECT_DOUBLE_EQ(table_->Bar(15).Weight, std::log(2.0));
    EXPECT_EQ(table_->Bar(5).Weight, 0.0);
    ASSERT_TRUE(sort_.PictureDrawn());
    const int h = sort_.Picture().height();
    // The picture's width is its height times the XY setting: 3 at first, then 2 once the spin
    // box's value is applied by BitBtn5.
    EXPECT_EQ(sort_.Picture().width(), 3 * h);
    EXPECT_EQ(sort_.PaintBox2->width(), 3 * h);
    sort_.SpinEdit1->setValue(2);
    sort_.BitBtn5->click();
    EXPECT_EQ(HypothesisSortSettings.XY, 2);
    EXPECT_EQ(sort_.Picture().width(), 2 * h);
    // A size that cannot be had keeps the picture.
    EXPECT_FALSE(sort_.ResizePicture(1 << 30, 1 << 20));
    EXPECT_EQ(sort_.Picture().width(), 2 * h);

    // Taken after the resize, because both conversions below depend on the width the box has now.
    const int w = sort_.PaintBox2->width();
    const auto barAt = [&](int x) { return ValueToPixel(1, 20, 0, w, x); };
    const auto momentAt = [&](int x) {
        return static_cast<double>(LinearInterp(table_->TMin, table_->TMax, 0, w, x));
    };
    const struct
    {
        int press, release;
        int first, last, index;
        // A press and release 4 pixels apart count as a click and mark one moment; 80 pixels make
        // a drag that marks a range of bars.
        bool click;
    } cases[] = {
        {40, 120, barAt(40), barAt(120), -1, false},
        {120, 40, barAt(40), barAt(120), -1, false}, // reversed
        {-30, w + 50, 1, 20, -1, false},             // limited to 1..N
        {60, 64, 0, 0, table_->IndexOfT(momentAt(64)), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.press << " -> " << c.release);
        // Recorder and mark are emptied for each case, so nothing from the case before can satisfy
        // the checks.
        probe_.Messages.clear();
        probe_.Moments.clear();
        LevelMark = {};
        Mouse(QEvent::MouseButtonPress, c.press, Qt::LeftButton);
        Mouse(QEvent::MouseMove, c.release, Qt::LeftButton);
        if (!c.click) {
            EXPECT_TRUE(sort_.DragFrame()->isVisible());
        }
        Mouse(QEvent::MouseButtonRelease, c.release, Qt::NoButton);
        EXPECT_FALSE(sort_.DragFrame()->isVisible());
        // Exactly one message of each kind, the cursor moment first.
        EXPECT_EQ(probe_.Messages,
                  (std::vector<int>{platform::WM_CURSOR_MOMENT, platform::WM_LEVEL_MARK_CHANGED}));
        ASSERT_EQ(probe_.Moments.size(), 1u);
        // The moment belongs to the release point, also when that lies 50 pixels beyond the box,
        // while the marked bars stay within 1..20.
        EXPECT_DOUBLE_EQ(probe_.Moments[0], momentAt(c.release));
        EXPECT_FALSE(sort_.Label8->text().isEmpty());
        if (c.click) {
            EXPECT_DOUBLE_EQ(LevelMark.Value, momentAt(c.release));
            EXPECT_EQ(LevelMark.Index, c.index);
        } else {
            // A mark holds either a moment or a range: after a drag the moment's value is empty
            // and its index is -1.
            EXPECT_EQ(LevelMark.Value, EmptyValue);
            EXPECT_EQ(LevelMark.Index, -1);
            EXPECT_EQ(LevelMark.First, c.first);
            EXPECT_EQ(LevelMark.Last, c.last);
        }
    }
}

TEST_F(SortWindow, APredictionFileOfTheSelectionReadsBackInTheTestWindow)
{
    RunTestAndShow();
    // The answer is queued before the click, because the modal dialog keeps the click from
    // returning until it is closed.
    script_.AnswerModal([](QWidget& w) {
        auto& dialog = dynamic_cast<TSS_S20&>(w);
        dialog.Edit1->setText(QStringLiteral("Taurus"));
        dialog.Edit2->setText(QStringLiteral("Mars in Taurus"));
        dialog.Memo1->setPlainText(QStringLiteral("strong"));
        dialog.BitBtn1->click();
        return dialog.ModalResult();
    });
    sort_.BitBtn6->click();
    // Edit1 gives the file's name and Edit2 its description; the memo goes into a file of the same
    // name ending in INF.
    const std::string file = (home_.Folder() / "DYN" / "Taurus.PRD").string();
    EXPECT_EQ(THypothesisList::ReadHeader(file), "Mars in Taurus");
    THypothesisList back;
    back.LoadFromFile(file, false);
    // One of the three hypotheses is stored, the selected Taurus, whose sign set is {2}.
    ASSERT_EQ(back.Count(), 1);
    EXPECT_EQ(back.Item(0).Event.ZodiacPosition.P3, MakeByteSet({2}));
    EXPECT_EQ(testsupport::ReadBytes(home_.Folder() / "DYN" / "Taurus.INF"), "strong\r\n");

    // The test window's "Open" lists it by its description and reads it.
    script_.AnswerModal([](QWidget& w) {
        auto& files = dynamic_cast<TSS_S15&>(w);
        const auto found = files.ListBox1->findItems(QStringLiteral("Mars in Taurus"), Qt::MatchExactly);
        EXPECT_EQ(found.size(), 1);
        // An ASSERT cannot be used in a lambda that returns a value, so the missing entry is
        // handled by hand and the dialog still gets closed.
        if (!found.empty()) files.ListBox1->setCurrentItem(found[0]);
        files.ListBox1DblClick();
        files.BitBtn3->click();
        return platform::mrOk;
    });
    test_.BitBtn1->click();
    // Opening appends: the three hypotheses already listed plus the one from the prediction file.
    EXPECT_EQ(List().Count(), 4);
}

TEST_F(SortWindow, TheTestWindowsSortButtonShowsTheRegisteredSortWindow)
{
    // The button needs the window classes to be registered. The registration is program-wide, so
    // both are removed again at the end.
    RegisterHypothesisWindows();
    test_.SortButton->click();
    platform::Form* shown = platform::FindFormOfClass("TDD_Find2");
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->isVisible());
    platform::UnregisterFormClass("TDD_Find");
    platform::UnregisterFormClass("TDD_Find2");
}

} // namespace
