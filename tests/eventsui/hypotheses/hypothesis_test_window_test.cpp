/*
 * Works the hypothesis test window through its buttons and handlers: a run, the filter, a break,
 * editing, opening, info charts and saving. The fixture prepares a folder, a table and a
 * hypothesis file, then shows the window; a run fills in the figures of the list's items and marks
 * the list as tested. The probe records what the window broadcasts, so tests can also check that
 * an action stays silent. The editor hooks and the file name are shared by the whole program and
 * outlive a window, so hooks set by a test must be taken out again.
 */
#include "core/ui/forms/flicker_free_paint_box.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "eventcalc/support/marked_table.hpp"
#include "events/hypotheses/hypothesis_list.hpp"
#include "events/models/ev_list.hpp"
#include "eventsui/editorlink/criteria_iterator_hook.hpp"
#include "eventsui/editorlink/events_editor_link.hpp"
#include "eventsui/hypotheses/hypothesis_test_window.hpp"
#include "eventsui/hypotheses/mars_hypotheses.hpp"
#include "eventsui/hypotheses/read_hypothesis_files.hpp"
#include "platform/ui/form.hpp"
#include "support/window_test_support.hpp"

#include <QCheckBox>
#include <QGroupBox>
#include <QImage>
#include <QInputDialog>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QToolButton>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace qv;
using gridtest::MarkedTable;

// Records the hypothesis window's messages.
class Probe : public platform::Form
{
public:
    std::vector<int> Messages;
    // Counts one kind of message, for tests in which other kinds arrive in between.
    int CountOf(int message) const
    {
        return static_cast<int>(std::count(Messages.begin(), Messages.end(), message));
    }

protected:
    void OnMessage(int message, ::platform::WParam, ::platform::LParam) override
    {
        // A range check: it needs the message numbers to stay adjacent, with the closed message
        // lowest and the finished message highest.
        if (message >= HypothesisWindowClosedMessage && message <= HypothesisTestFinishedMessage)
            Messages.push_back(message);
    }
};

using hyptest::MarsIn;

// Twenty daily bars, prices up to bar 20, intervals over bars 11..20; the current hypothesis file
// holds Count hypotheses cycling through Taurus, Aries and Gemini.
class HypothesisWindow : public testing::Test
{
protected:
    explicit HypothesisWindow(int Count = 3) : table_(20)
    {
        hyptest::PrepareMarsHypotheses(table_, home_, Count);
        window_.Series = &*table_;
        window_.show();
        QApplication::processEvents();
    }
    // The hooks may hold lambdas that refer to a test's local variables, so they are removed
    // before the next test. A run still going is broken off while the window and its table exist.
    ~HypothesisWindow() override
    {
        HypothesisEditor() = {};
        SetEditEventsModelRoutine(nullptr);
        window_.OnBetweenHypotheses = nullptr;
        if (!window_.Idle()) window_.BitBtn10Click();
    }
    THypothesisList& List() { return *window_.List(); }

    testsupport::OwnProgramFolder home_;
    MarkedTable table_;
    platform::DialogScript script_;
    Probe probe_;
    // Declared last and so destroyed first, while the table its Series points into is still there.
    TDD_Find window_;
};

TEST_F(HypothesisWindow, ARunSetsTheFiguresAndListsTheFlaggedHypotheses)
{
    ASSERT_EQ(List().Count(), 3);
    // Bars 11..20 lie in the intervals, so half of the 20 bars are marked; the ratios below are
    // measured against that half.
    EXPECT_EQ(window_.MarkedBars(), 10);
    EXPECT_EQ(window_.PriceBars(), 20);
    window_.BitBtn7->click();
    EXPECT_TRUE(window_.Done());
    EXPECT_TRUE(window_.Tested());
    EXPECT_TRUE(window_.Idle());
    EXPECT_EQ(List().Item(0).Total, 10);
    EXPECT_EQ(List().Item(0).Inside, 10);
    // All 10 occurrences lie inside where half the bars are marked: (10 / 10) / (10 / 20) = 2.
    EXPECT_DOUBLE_EQ(List().Item(0).Ratio, 2.0);
    EXPECT_EQ(List().Item(0).Flags, HypothesisSpecial);
    // Aries has 0 of 10 inside, yet its ratio is the neutral 1, the same as for Gemini, which has
    // no occurrence at all.
    EXPECT_EQ(List().Item(1).Ratio, 1.0); // only outside
    EXPECT_EQ(List().Item(2).Total, 0);   // never
    ASSERT_EQ(window_.ListBox3->count(), 1);
    // The entry's text is the index of the flagged hypothesis in the list.
    EXPECT_EQ(window_.ListBox3->item(0)->text().toStdString(), "0");
    EXPECT_EQ(probe_.Messages, std::vector<int>{HypothesisTestFinishedMessage});
    // Every hypothesis names Mars (slot 4): the mean of |1 - ratio| is (1 + 0 + 0) / 3.
    EXPECT_DOUBLE_EQ(window_.BodyStatistic()[SlotMars], 1.0 / 3);
    // No hypothesis names the body of slot 0, so it has no mean, which is kept apart from a mean
    // of 0.
    EXPECT_EQ(window_.BodyStatistic()[0], EmptyValue);

    // The filter: strength 1.2, at least 1 occurrence; Taurus passes by ratio and flag.
    EXPECT_EQ(window_.Label9->text().toStdString(), "1/3");
    EXPECT_EQ(window_.Label7->text().toStdString(), "Events Strength= 20.00%");
    // 11 is more than Taurus's total of 10, so it now fails on its count.
    window_.TrackBar2->setValue(11);
    EXPECT_EQ(window_.Label8->text().toStdString(), "Frequency of Occurrence=11");
    EXPECT_EQ(window_.Label9->text().toStdString(), "1/3"); // the flag lets it pass
    window_.BitBtn11->click();
    EXPECT_EQ(List().Item(0).Marked, 1);
    EXPECT_EQ(List().Item(1).Marked, 0);
    EXPECT_EQ(probe_.Messages.size(), 1u); // "Select" sends nothing

    window_.BitBtn13->click(); // "Del Unselected"
    ASSERT_EQ(List().Count(), 1);
    EXPECT_EQ(window_.ListBox1->count(), 1);
    // Deleting others leaves the figures of the remaining hypothesis alone, and the list still
    // counts as tested.
    EXPECT_EQ(List().Item(0).Inside, 10);
    EXPECT_TRUE(window_.Tested());
    EXPECT_EQ(probe_.CountOf(HypothesisListChangedMessage), 1);
    window_.ListBox1->item(0)->setSelected(true);
    window_.SpeedButton2->click();
    EXPECT_EQ(List().Item(0).Marked, 0);
    EXPECT_EQ(List().Item(0).Ratio, 2.0);
    window_.ListBox1DblClick(0);
    EXPECT_EQ(List().Item(0).Marked, 1);
    // SpeedButton2 and the double click together add just one message to the one sent by the
    // deletion.
    EXPECT_EQ(probe_.CountOf(HypothesisListChangedMessage), 2);
}

TEST_F(HypothesisWindow, BreakStopsBetweenHypothesesAndClosingWaitsForIt)
{
    // 77 is a value the run would overwrite, since Gemini's own total is 0; finding it later
    // proves that the third hypothesis was not reached.
    List().Item(2).Total = 77; // figures of an earlier run stay
    // With blocks of one hypothesis the run pauses after each, so the hook below gets its turn
    // before the third.
    window_.BlockItems = 1;
    window_.OnBetweenHypotheses = [this](int k) {
        if (k != 2) return;
        // The answer has to be waiting before close() is called, as the window refuses with a
        // message box while a run is going.
        script_.AnswerMessage(platform::mrOk, "You should press \"Break\" before colse!");
        window_.close();
        EXPECT_TRUE(window_.isVisible());
        // Pressed from inside the run, the button just asks for the stop; the run ends after the
        // hook returns.
        window_.BitBtn10->click();
    };
    window_.BitBtn7->click();
    EXPECT_FALSE(window_.Done());
    EXPECT_TRUE(window_.Idle());
    EXPECT_EQ(List().Item(0).Total, 10);
    EXPECT_EQ(List().Item(2).Total, 77);
    EXPECT_EQ(window_.ListBox3->count(), 0);
    // A broken run announces no finish and fills no list of flagged hypotheses.
    EXPECT_EQ(probe_.CountOf(HypothesisTestFinishedMessage), 0);
    window_.close();
    EXPECT_FALSE(window_.isVisible());
    // Two attempts to close give one message: the refused one sends nothing.
    EXPECT_EQ(probe_.CountOf(HypothesisWindowClosedMessage), 1);
}

class TwelveHypotheses : public HypothesisWindow
{
protected:
    TwelveHypotheses() : HypothesisWindow(12) {}
};

TEST_F(TwelveHypotheses, TheCaptionCountsTheHypothesesOnce)
{
    window_.Timer1Timer();
    // The second tick must replace the count in the caption, not append another.
    window_.Timer1Timer();
    EXPECT_EQ(window_.windowTitle().toStdString(), "Hypothesis  Test(12)");
    // isVisibleTo asks for the group's own state, whether or not the window itself is on the
    // screen.
    EXPECT_FALSE(window_.GroupBox1->isVisibleTo(&window_));
    window_.BitBtn7Click();
    window_.Timer1Timer();
    EXPECT_TRUE(window_.GroupBox1->isVisibleTo(&window_));
    window_.ListBox1->setCurrentRow(0);
    // Deletes the current row, so the next tick counts 11.
    window_.BitBtn4Click();
    window_.Timer1Timer();
    EXPECT_EQ(window_.windowTitle().toStdString(), "Hypothesis  Test(11)");
    EXPECT_TRUE(window_.Done()); // deleting keeps the figures
}

TEST_F(HypothesisWindow, EditingThroughTheEditorHooks)
{
    // Without an editor nothing happens.
    window_.ListBox1->setCurrentRow(1);
    for (QPushButton* b : {window_.BitBtn6, window_.BitBtn3, window_.BitBtn8, window_.BitBtn14})
        b->click();
    EXPECT_EQ(List().Count(), 3);
    EXPECT_TRUE(probe_.Messages.empty());

    // Run first, so that the check of Tested() below can show that the insertion undoes it.
    window_.BitBtn7Click();
    std::vector<std::string> names;
    HypothesisEditor().ActiveEvent = [] { return std::optional<TEventDef>(MarsIn(3).Event); };
    // Stands in for the model editor: it notes the name it was offered and returns true to accept
    // the event.
    SetEditEventsModelRoutine([&](TEventDef&, std::string& name, int nameMax, bool createNew) {
        names.push_back(name);
        EXPECT_EQ(nameMax, 255);
        EXPECT_FALSE(createNew);
        return true;
    });
    window_.BitBtn3->click(); // inserted before the selected row
    ASSERT_EQ(List().Count(), 4);
    // The new event takes index 1, and Aries, which was there, moves to 2.
    EXPECT_EQ(List().Item(1).Event.ZodiacPosition.P3, MakeByteSet({3}));
    EXPECT_EQ(List().Item(2).Event.ZodiacPosition.P3, MakeByteSet({1}));
    // The inserted hypothesis has no figures yet, so the list as a whole no longer counts as
    // tested.
    EXPECT_FALSE(window_.Tested());
    EXPECT_EQ(names, std::vector<std::string>{"name"});
    CriteriaIteratorHook() = [](const QFont&, TEvList& events, TFindDynamic*, bool, bool, TIterRequest*,
                                const TByteSet& kinds) {
        EXPECT_TRUE(kinds.none());
        for (int k = 0; k < 2; ++k)
            events.AddEvent(MarsIn(1).Event, "", 1, 1e10, 1e10, 2.7);
        return true;
    };
    window_.BitBtn14->click();
    // The fixture's destructor does not reset this hook, so it is done here.
    CriteriaIteratorHook() = nullptr;
    // Four after the insertion plus the two events the hook added.
    EXPECT_EQ(List().Count(), 6);
    EXPECT_EQ(window_.ListBox1->count(), 6);
    EXPECT_EQ(probe_.CountOf(HypothesisListChangedMessage), 3); // one per hypothesis taken
}

TEST_F(HypothesisWindow, OpeningAppendsTheChosenFilesAndClearsTheFigures)
{
    {
        // Written and closed in its own block, so the window can get these hypotheses from the
        // file alone.
        THypothesisList extra;
        extra.Add(MarsIn(1));
        extra.Add(MarsIn(3));
        ASSERT_TRUE(extra.SaveToFile((home_.Folder() / "DYN" / "extra.HYP").string(), "Extra"));
    }
    window_.BitBtn7Click();
    // The last index is shared between openings of the dialog; 0 clears what an earlier test may
    // have left.
    ReadHypothesisFilesLastIndex = 0;
    script_.AnswerModal([](QWidget& w) {
        auto& files = dynamic_cast<TSS_S15&>(w);
        files.ListBox1->setCurrentRow(1); // "Extra (extra.HYP)", after "Mars (Orvundel.hyp)"
        files.ListBox1DblClick();
        files.BitBtn3->click();
        return platform::mrOk;
    });
    window_.BitBtn1->click();
    EXPECT_EQ(HypothesisFileName, "extra.HYP");
    // The two are appended to the three already there, so the file's second hypothesis ends up at
    // index 4.
    ASSERT_EQ(List().Count(), 5);
    EXPECT_EQ(window_.ListBox1->count(), 5);
    EXPECT_EQ(List().Item(4).Event.ZodiacPosition.P3, MakeByteSet({3}));
    // Hypotheses without figures have joined, so the old results no longer hold and the flagged
    // list is emptied.
    EXPECT_FALSE(window_.Tested());
    EXPECT_EQ(window_.ListBox3->count(), 0);
    EXPECT_EQ(probe_.CountOf(HypothesisListChangedMessage), 1);
}

TEST_F(HypothesisWindow, InfoChartsListTheRunsOrOccurrencesOfTheSelectedHypothesis)
{
    window_.BitBtn7Click();
    window_.CheckBox1->click(); // "Show Info Charts"
    EXPECT_TRUE(window_.Panel3->isVisibleTo(&window_));
    window_.ListBox1->setCurrentRow(0); // Taurus: one run that lasts to bar N gives no line
    window_.BuildInfoCharts();
    EXPECT_EQ(window_.ListBox2->count(), 0);
    window_.ListBox1->setCurrentRow(1); // Aries: bars 1..10
    window_.BuildInfoCharts();
    ASSERT_EQ(window_.ListBox2->count(), 1);
    EXPECT_NE(window_.ListBox2->item(0)->text().indexOf(QStringLiteral(" - ")), -1);
    // The average level is what chance would give: 10 points with half of the bars marked make 5.
    EXPECT_EQ(window_.Label4->text().toStdString(),
              "There are 0 from 10 points into marked intervals (average level 5 points).");

    // The chart draws the run and the history's closes over it; the statistic page's bars stand for
    // the bodies with a mean (Mars).
    auto inked = [](QWidget* box) {
        // The size is set before grabbing, since grab renders the widget as it is at that moment,
        // hidden or not.
        box->resize(300, 120);
        const QImage image = box->grab().toImage();
        int dark = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qGray(image.pixel(x, y)) < 60) ++dark;
        return dark;
    };
    auto& history = table_->TimeSet;
    for (int b = 1; b <= 20; ++b) {
        auto* bar = history.NewBar();
        bar->Time = table_->TOfIndex(b);
        // All values start empty; the first four slots then get the same price, 101 for bar 1 up
        // to 120 for bar 20.
        bar->Values.fill(EmptyValue);
        for (int slot = 0; slot < 4; ++slot)
            bar->Values[static_cast<std::size_t>(slot)] = 100.0 + b;
    }
    history.Loaded = 1;
    // The time bounds and ranges are derived from the bars, so they are worked out after the last
    // bar is added.
    history.CalcTimeBounds();
    history.CalcRanges();
    EXPECT_GT(inked(window_.PaintBox2), 0);
    EXPECT_GT(inked(window_.PaintBox1), 0);

    // Replaced directly in the list, so the row has to be selected and the charts rebuilt before
    // the change shows.
    List().Item(2).Event = gridtest::Ingress(SlotMars); // an instant event: its one occurrence
    window_.ListBox1->setCurrentRow(2);
    window_.BuildInfoCharts();
    EXPECT_EQ(window_.ListBox2->count(), 1);

    window_.CheckBox1->click();
    EXPECT_FALSE(window_.Panel3->isVisibleTo(&window_));
}

TEST_F(HypothesisWindow, SavingStoresTheTypedDescriptionOnOneLine)
{
    // Both answers are queued before the click, because saving opens the file dialog and the
    // description dialog one after the other.
    script_.AnswerFile(platform::DialogKind::SaveFile, (home_.Folder() / "DYN" / "mine.txt").string());
    script_.AnswerModal([](QWidget& w) {
        dynamic_cast<QInputDialog&>(w).setTextValue(QStringLiteral("Two\nlines"));
        return platform::mrOk;
    });
    window_.BitBtn5->click();
    // The ending chosen in the dialog is replaced: mine.txt is stored as mine.HYP.
    EXPECT_EQ(HypothesisFileName, "mine.HYP");
    const std::string file = (home_.Folder() / "DYN" / "mine.HYP").string();
    // The line break typed into the description becomes a space, so the header reads back whole.
    EXPECT_EQ(THypothesisList::ReadHeader(file), "Two lines");
    THypothesisList back;
    back.LoadFromFile(file, false);
    // All three hypotheses are saved, although no test was run.
    EXPECT_EQ(back.Count(), 3);
}

} // namespace
