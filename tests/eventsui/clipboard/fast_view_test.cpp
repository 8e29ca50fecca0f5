/*
 * Drives the fast view window, whose four pages offer stored models, hypothesis files, the
 * clipboard's events and the criteria iterator's events. The page shown decides where BitBtn1Click
 * (one entry) and BitBtn3Click (all events) take their events from, so most tests set the page
 * first. The events go to the stage's list, the formula to its editor, and a refresh message to
 * the main form, with CheckBox1 giving the message's W. Files and clipboard items are prepared
 * before Open, because the tests read the filled lists right after it.
 */
#include "core/lists/byte_set.hpp"
#include "events/lists/events_list.hpp"
#include "events/models/ev_list.hpp"
#include "eventsui/clipboard/fast_view_window.hpp"
#include "eventsui/clipboard/hand_over_probe.hpp"
#include "platform/ui/dialogs.hpp"
#include "support/program_folders.hpp"
#include "support/window_test_support.hpp"

#include <QCheckBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace qv;
using handover::StateEvent;

// The window is opened by the test, not with the fixture, so that folders, files and clipboard can
// be set up first. It is held by a QPointer because closing the window deletes it: the pointer
// then turns null and the destructor has nothing left to delete. Otherwise the destructor deletes
// it while the stage still stands.
class FastView : public testing::Test
{
protected:
    // Clipboard items with these group marks (weight 1), announced as a copy.
    void Clipboard(const std::vector<std::int32_t>& marks)
    {
        for (std::size_t i = 0; i < marks.size(); ++i)
            EventsClipboard().AddEvent(StateEvent(static_cast<int>(i), marks[i]), "", 1, 1e10, 1e10, 2.7);
        platform::BroadcastToForms(EventsClipboardChangedMessage, 1, 0);
    }
    TSS_FastView& Open()
    {
        window_ = OpenFastView();
        QApplication::processEvents();
        return *window_;
    }
    std::vector<handover::Message> Refreshes() const
    {
        // Gives all refreshes since the stage was built or its messages were cleared, so the
        // number grows from click to click within a test.
        return stage_.Main.Of(platform::WM_EVENT_TEST_REFRESH);
    }
    ~FastView() override
    {
        if (window_) delete window_.data();
    }

    testsupport::OwnProgramFolder home_;
    handover::Stage stage_;
    QPointer<TSS_FastView> window_;
};

TEST_F(FastView, AllEventsOnTheClipboardJoinsTheMarkedEvents)
{
    Clipboard({1, 2, 0, 1});
    TSS_FastView& w = Open();
    ASSERT_EQ(w.ListBox4->count(), 4);
    w.PageControl1->setCurrentWidget(w.TabSheet3);
    w.CheckBox1->setChecked(false);
    w.BitBtn3Click();
    // Mark 1 gives a plus, 2 a minus, and 0 leaves the event out of the formula. The unmarked
    // third event is still handed over, so the fourth keeps its number L4.
    EXPECT_EQ(stage_.Editor.FormulaText(), "L1-L2+L4");
    ASSERT_EQ(stage_.List.Count(), 4);
    EXPECT_EQ(stage_.List.Event(3)._Lag, 3);
    ASSERT_TRUE(stage_.Editor.Shown.has_value());
    EXPECT_EQ(stage_.Editor.Shown->_CM, 0);
    ASSERT_EQ(Refreshes().size(), 1u);
    EXPECT_EQ(Refreshes()[0].W, 0);

    // Ticked: the efficiency test is asked for, the events are still taken as they are.
    w.CheckBox1->setChecked(true);
    w.BitBtn3Click();
    ASSERT_EQ(Refreshes().size(), 2u);
    EXPECT_EQ(Refreshes()[1].W, 1);
    // The tick changes just the message here. With "One Event" it also makes the event
    // instantaneous, as the next test shows.
    EXPECT_EQ(stage_.Editor.Shown->_CM, 0);
    EXPECT_EQ(stage_.List.Event(0)._CM, 0);
}

TEST_F(FastView, OneEventWithAndWithoutTheEfficiencyTest)
{
    Clipboard({0, 0});
    TSS_FastView& w = Open();
    w.PageControl1->setCurrentWidget(w.TabSheet3);
    w.BitBtn1Click(); // no line selected: nothing
    EXPECT_TRUE(Refreshes().empty());

    w.ListBox4->setCurrentRow(1);
    // Set explicitly, so that the test does not depend on the box's state at opening.
    w.CheckBox1->setChecked(false);
    w.BitBtn1Click();
    ASSERT_EQ(stage_.List.Count(), 1);
    EXPECT_EQ(stage_.List.Event(0)._Lag, 1);
    EXPECT_EQ(stage_.List.Event(0)._CM, 0);
    EXPECT_EQ(stage_.Editor.FormulaText(), "L1");
    ASSERT_EQ(Refreshes().size(), 1u);
    EXPECT_EQ(Refreshes()[0].W, 0);
    EXPECT_EQ(Refreshes()[0].L, 0);

    w.CheckBox1->setChecked(true);
    w.BitBtn1Click();
    // The click replaced the event from the one before, now in its instantaneous form, and without
    // a question because the window had put it there itself.
    EXPECT_EQ(stage_.List.Event(0)._CM, 1);
    EXPECT_EQ(stage_.Editor.Shown->_CM, 1);
    EXPECT_EQ(Refreshes().back().W, 1);
    // The clipboard itself is not changed.
    EXPECT_EQ(EventsClipboard().Item(1).Event._CM, 0);
}

TEST_F(FastView, ReplacingAModelTheUserPutTogetherAsksFirst)
{
    // The user's model of two events; the clipboard offers two more.
    stage_.List.AddEvent(StateEvent(40), false);
    stage_.List.AddEvent(StateEvent(41), false);
    Clipboard({1, 1});
    TSS_FastView& w = Open();
    w.PageControl1->setCurrentWidget(w.TabSheet3);
    w.CheckBox1->setChecked(false);
    w.ListBox4->setCurrentRow(0);
    {
        platform::DialogScript script;
        // The 2 is the number of events in the list about to be replaced, not of those on offer.
        // Each button uses up one answer.
        script.AnswerYesNo(false, EventsModelReplacementQuestion(2));
        script.AnswerYesNo(false, EventsModelReplacementQuestion(2));
        w.BitBtn1Click(); // "One Event", No: the model stays
        w.BitBtn3Click(); // "All Events" is no different
        EXPECT_EQ(script.Remaining(), 0u);
    }
    ASSERT_EQ(stage_.List.Count(), 2);
    EXPECT_EQ(stage_.List.Event(0)._Lag, 40);
    EXPECT_EQ(stage_.List.Event(1)._Lag, 41);
    // A refused question stops the whole hand-over: no refresh is sent either.
    EXPECT_TRUE(Refreshes().empty());

    {
        platform::DialogScript script;
        script.AnswerYesNo(true, EventsModelReplacementQuestion(2));
        w.BitBtn1Click();
        EXPECT_EQ(script.Remaining(), 0u);
    }
    ASSERT_EQ(stage_.List.Count(), 1);
    EXPECT_EQ(stage_.List.Event(0)._Lag, 0);

    // Browsing on: what the window handed over is replaced without a question.
    {
        platform::DialogScript script; // no answer: a question would fail the test
        w.ListBox4->setCurrentRow(1);
        w.BitBtn1Click();
        w.BitBtn3Click();
    }
    EXPECT_EQ(stage_.List.Count(), 2);

    // An event the user adds makes the model the user's again.
    stage_.List.AddEvent(StateEvent(42), false);
    {
        platform::DialogScript script;
        // Three events: the two just handed over and the one added by hand.
        script.AnswerYesNo(false, EventsModelReplacementQuestion(3));
        w.BitBtn3Click();
        EXPECT_EQ(script.Remaining(), 0u);
    }
    EXPECT_EQ(stage_.List.Count(), 3);
}

TEST_F(FastView, EmptySourcesLoadNothing)
{
    stage_.List.AddEvent(StateEvent(7), false);
    TSS_FastView& w = Open();
    // With nothing to take, both buttons have to return before they ask or replace anything. The
    // list holds a user's event and no script is there to answer a question.
    for (QWidget* page : {w.TabSheet1, w.TabSheet2, w.TabSheet3, w.TabSheet4}) {
        w.PageControl1->setCurrentWidget(page);
        w.BitBtn3Click();
        w.BitBtn1Click();
    }
    // A missing file leaves the page's events empty.
    w.ListBox2->addItem(QStringLiteral("missing.HYP"));
    // Choosing a row is what makes the window read the file.
    w.ListBox2->setCurrentRow(0);
    w.PageControl1->setCurrentWidget(w.TabSheet2);
    w.BitBtn3Click();
    EXPECT_EQ(w.HypothesisEvents()->Count(), 0);
    EXPECT_TRUE(Refreshes().empty());
    ASSERT_EQ(stage_.List.Count(), 1);
    EXPECT_EQ(stage_.List.Event(0)._Lag, 7);
}

TEST_F(FastView, ModelsAndHypothesisFilesOfTheProgramFolders)
{
    const std::filesystem::path dyn = home_.Folder() / "DYN", lib = home_.Folder() / "Lib";
    std::filesystem::create_directories(dyn);
    std::filesystem::create_directories(lib);
    TEventsList model;
    model.AddEvent(StateEvent(10), false);
    model.AddEvent(StateEvent(11), false);
    // The formula is stored with the events and is expected back in the editor's box below.
    ASSERT_TRUE(model.SaveToFile((dyn / "Two.LMD").string(), "L1 and L2"));
    TEvList hyp;
    for (int lag : {20, 21, 22})
        hyp.AddEvent(StateEvent(lag), "", 1, 1e10, 1e10, 2.7);
    ASSERT_TRUE(hyp.SaveToFile((lib / "Three.hyp").string(), ""));
    // A file with another ending in the same folder, which the list of models has to pass over.
    testsupport::WriteBytes(dyn / "notes.txt", "x");

    TSS_FastView& w = Open();
    ASSERT_EQ(w.ListBox1->count(), 1);
    EXPECT_EQ(w.ListBox1->item(0)->text().toStdString(), "Two.LMD");
    ASSERT_EQ(w.ListBox2->count(), 1);

    // A stored model: its events and its formula into the box, unrefreshed.
    w.CheckBox1->setChecked(false);
    w.ListBox1->setCurrentRow(0);
    // No page is chosen first, as the window opens on the stored models. On this page "One Event"
    // takes the whole model, here two events.
    w.BitBtn1Click();
    EXPECT_EQ(stage_.List.Count(), 2);
    EXPECT_EQ(stage_.Editor.FormulaBox(), "L1 and L2");
    // The editor's event list is refilled once for the hand-over, not once per event.
    EXPECT_EQ(stage_.Editor.Listings, 1);
    // Lag 10 belongs to the model's first event, the one the editor is shown.
    EXPECT_EQ(stage_.Editor.Shown->_Lag, 10);

    // A hypothesis file: its events listed, all of them taken with "L1".
    w.PageControl1->setCurrentWidget(w.TabSheet2);
    w.ListBox2->setCurrentRow(0);
    ASSERT_EQ(w.ListBox3->count(), 3);
    w.BitBtn3Click();
    ASSERT_EQ(stage_.List.Count(), 3);
    EXPECT_EQ(stage_.List.Event(2)._Lag, 22);
    // A hypothesis file's events are not joined by their marks: the formula is L1 although three
    // events are loaded.
    EXPECT_EQ(stage_.Editor.FormulaText(), "L1");
    w.ListBox3->setCurrentRow(1);
    w.BitBtn1Click();
    ASSERT_EQ(stage_.List.Count(), 1);
    // Row 1 of the lags 20, 21 and 22.
    EXPECT_EQ(stage_.List.Event(0)._Lag, 21);
}

TEST_F(FastView, OpensWithoutItsFoldersAndShowsTheInfoLines)
{
    testsupport::WriteBytes(home_.Folder() / FastViewInfoFileName, "first\r\nsecond\r\n");
    Clipboard({0, 0, 0});
    TSS_FastView& w = Open();
    EXPECT_EQ(w.ListBox1->count(), 0);
    EXPECT_EQ(w.ListBox2->count(), 0);
    // The line break at the end of the file does not count as a third, empty line.
    ASSERT_EQ(w.InfoLines()->size(), 2u);
    w.ListBox4->setCurrentRow(1);
    // The info line is found by the row's number, and its carriage return is gone.
    EXPECT_EQ(w.Memo1->toPlainText().toStdString(), "second");
    w.ListBox4->setCurrentRow(2); // no info line: the box keeps what it shows
    EXPECT_EQ(w.Memo1->toPlainText().toStdString(), "second");
}

TEST_F(FastView, DeletingTurnsTheWeightsOffAndAClosedWindowIsGone)
{
    Clipboard({0, 0, 0});
    TSS_FastView& w = Open();
    // Called directly instead of waiting for the timer. It enables the delete button by whether a
    // line is selected.
    w.Timer1Timer();
    EXPECT_FALSE(w.BitBtn4->isEnabled());
    w.ListBox4->setCurrentRow(0);
    w.Timer1Timer();
    EXPECT_TRUE(w.BitBtn4->isEnabled());
    // Drops the message sent by the fixture's Clipboard, so that the deletion's own one is counted
    // alone.
    stage_.Main.Messages.clear();
    w.BitBtn4Click();
    EXPECT_EQ(EventsClipboard().Count(), 2);
    const auto sent = stage_.Main.Of(EventsClipboardChangedMessage);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].W, 0);
    EXPECT_EQ(sent[0].L, 0);
    EXPECT_EQ(w.ListBox4->count(), 2); // the page follows 1410

    // "Make Culminations" on the clipboard itself.
    w.BitBtn5Click();
    // Unlike "One Event", which alters a copy, this changes the clipboard's item itself.
    EXPECT_EQ(EventsClipboard().Item(0).Event._CM, 1);

    w.close();
    // Closing just queues the deletion. No event loop runs here to carry it out, so the queued
    // deletes are sent by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window_.isNull());
    platform::BroadcastToForms(EventsClipboardChangedMessage, 0, 0); // nobody left to touch freed lists
}

TEST_F(FastView, ManuallyTakesTheCriteriaIteratorsEvents)
{
    TSS_FastView& w = Open();
    // Produced is still empty, so the stage's hook adds no events and returns false.
    w.SpeedButton1Click(); // not available: nothing
    EXPECT_EQ(w.ListBox5->count(), 0);
    stage_.Editor.Produced = {StateEvent(30), StateEvent(31)};
    w.SpeedButton1Click();
    ASSERT_EQ(w.ListBox5->count(), 2);
    w.PageControl1->setCurrentWidget(w.TabSheet4);
    w.CheckBox1->setChecked(false);
    w.ListBox5->setCurrentRow(1);
    w.BitBtn1Click();
    ASSERT_EQ(stage_.List.Count(), 1);
    // Lag 31 is the second event produced: it went from the hook to the page's list and from there
    // to the events list.
    EXPECT_EQ(stage_.List.Event(0)._Lag, 31);
}

} // namespace
