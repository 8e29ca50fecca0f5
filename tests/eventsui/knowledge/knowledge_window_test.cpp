/*
 * Checks the knowledge window over a base of scripted items and a ten-bar daily grid. A moved
 * level mark is broadcast as a message; the window turns it into a range of bars, has the base
 * compute its items over that range, and shows the ones that hold, with the dates in its caption.
 * Other tests call the editing and file commands with scripted dialogs, or draw grid cells into
 * images and examine the pixels. The mark, the editor link and the services are global, so the
 * fixture's destructor resets them.
 */
#include "core/time/date_time_text.hpp"
#include "core/time/julian_time.hpp"
#include "eventcalc/levelmark/level_mark.hpp"
#include "eventcalc/support/grid_fixture.hpp"
#include "events/evaluation/knowledge.hpp"
#include "events/ui/knowledge/knowledge_edit_dialog.hpp"
#include "eventsui/editorlink/events_editor_link.hpp"
#include "eventsui/knowledge/knowledge_window.hpp"
#include "platform/ui/window_messages.hpp"
#include "support/lent_program_session.hpp"
#include "support/paint_test_support.hpp"
#include "support/window_test_support.hpp"

#include <QAction>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace qv;
using gridtest::Day;
using gridtest::T0;

constexpr int N = 10;

// The series of an item holds (value 1) exactly at the bar its first event's lag names; the bar
// ranges asked for are recorded.
class ScriptedSeries : public KnowledgeSeriesSource
{
public:
    // Requests are recorded even when they set no value, so tests can check how many computations
    // ran as well as their bounds.
    std::vector<std::pair<int, int>> Calls;
    int BarCount() const override { return N; }
    void FormulaSeriesToArray(const std::vector<TEventDef>& Events, const std::string&, int FirstBar,
                              int LastBar, bool, bool, TDArray& Out) override
    {
        Calls.emplace_back(FirstBar, LastBar);
        // An item without events, or one whose bar lies outside the range asked for, leaves Out as
        // it came.
        if (!Events.empty() && Events[0]._Lag >= FirstBar && Events[0]._Lag <= LastBar)
            Out.SetValue(Events[0]._Lag, 1);
    }
};

// Mars in Taurus, told apart by the lag.
TEventDef HoldsAt(int Bar)
{
    TEventDef d;
    d._Lag = Bar;
    d.ZodiacPosition.P0 = 1;
    d.ZodiacPosition.P1 = MakeByteSet({4});
    d.ZodiacPosition.P3 = MakeByteSet({2});
    return d;
}

std::unique_ptr<TKnowledge> FormulaItem(int Bar)
{
    auto item = TKnowledge::CreateEmpty();
    item->Kind = 1;
    item->Formula = "L1";
    // The scripted series ignores the formula text, so this item also holds through the lag of its
    // event.
    item->Events = {HoldsAt(Bar)};
    item->Info = "formula";
    return item;
}

std::string DateOf(int Bar)
{
    // Bars count from 1: bar 1 is T0 itself and bar 3 is T0 plus two days.
    return FormatDateTimeText(1, false, T0 + (Bar - 1) * Day, 0);
}

// Stands in for the program's EditEventsModel.
class EditorStandIn : public EventsEditorLink
{
public:
    int Edits = 0;
    bool Confirm = false;
    // Changes the event and the name even when Confirm is false, so a window that passed its
    // stored item instead of a copy would be caught. The call arrives through the routine that the
    // fixture installs.
    bool Edit(TEventDef& Event, std::string& Name, int MaxNameLength, bool CreateNew)
    {
        ++Edits;
        EXPECT_EQ(MaxNameLength, 120);
        EXPECT_FALSE(CreateNew);
        Event._Lag = 5;
        Name = "edited";
        return Confirm;
    }
};

class KnowledgeWindow : public testing::Test
{
protected:
    KnowledgeWindow() : grid_(N), base_(&series_), savedMark_(LevelMark)
    {
        grid_->TMin = T0;
        // N bars have N - 1 steps between them, so bar 10 lies nine days after T0.
        grid_->TMax = T0 + (N - 1) * Day;
        // Items 0 and 2 hold at bar 3 and item 1 at bar 8; the tests below count on these indices
        // and bars.
        base_.Add(TKnowledge::CreateWithInfo(HoldsAt(3), "three", 1));
        base_.Add(TKnowledge::CreateWithInfo(HoldsAt(8), "", -2));
        base_.Add(FormulaItem(3));
        // Adding items counts as a change, so the flag is cleared to let a later change be traced
        // to the command being tested.
        base_.Changed = false;
        dyn_ = home_.Folder() / "DYN";
        std::filesystem::create_directories(dyn_);
        base_.FileName = (dyn_ / "Base.KNW").string();
        SetLevelMark(LevelMark, 5, 0, T0);
        window_.Knowledge = &base_;
        window_.Series = &*grid_;
        SetEventsEditorLink(&editor_);
        SetEditEventsModelRoutine(
            [this](TEventDef& E, std::string& N, int M, bool C) { return editor_.Edit(E, N, M, C); });
        KnowledgeEfficiencyTest() = [this](const TEventDef& Event, TFindDynamic* Series, platform::Form&) {
            tested_ = Event;
            EXPECT_EQ(Series, &*grid_);
        };
    }
    // The routines installed by the constructor capture this fixture, so they are removed before
    // its members are destroyed.
    ~KnowledgeWindow() override
    {
        LevelMark = savedMark_;
        SetEventsEditorLink(nullptr);
        SetEditEventsModelRoutine(nullptr);
        KnowledgeEfficiencyTest() = nullptr;
        SetKnowledgeServices(nullptr);
    }
    void Show()
    {
        window_.show();
        QApplication::processEvents();
    }
    void Mark(int Index, double Value, int First = 0, int Last = 0, int Span = 1)
    {
        // The order matters: the spin box comes first and the recorded calls are cleared last, so
        // that Calls holds just what the broadcast causes. First and Last follow SetLevelMark so
        // that it cannot overwrite them.
        window_.SpinEdit1->setValue(Span);
        SetLevelMark(LevelMark, Index, 0, Value);
        LevelMark.First = First;
        LevelMark.Last = Last;
        series_.Calls.clear();
        platform::BroadcastToForms(platform::WM_LEVEL_MARK_CHANGED, 0, 0);
    }
    void Pick(int Row)
    {
        // Setting the current cell in code is not a mouse click, so the click handler is called by
        // hand.
        window_.DrawGrid1->setCurrentCell(Row, 0);
        window_.DrawGrid1Click();
    }
    std::string Caption() const { return window_.windowTitle().toStdString(); }

    testsupport::OwnProgramFolder home_;
    gridtest::Grid grid_;
    ScriptedSeries series_;
    TKnowledgeDB base_;
    TLevelMark savedMark_;
    std::filesystem::path dyn_;
    EditorStandIn editor_;
    std::optional<TEventDef> tested_;
    // Declared last and therefore destroyed first, while the base and the grid it points to still
    // exist.
    TWW_Knowl window_;
};

TEST_F(KnowledgeWindow, BarWindowAroundTheLevelMark)
{
    Show();
    struct Case
    {
        int index;
        double value;
        int first, last, span;
        int from, to;           // the bar window
        int askedFrom, askedTo; // what the knowledge base computes over
        std::vector<std::string> shown;
    };
    // Without a bar range the window is the index plus and minus the span, cut to 1..10. Index 1
    // with span 5 gives -4..6, cut to 1..6, which contains bar 3 but not bar 8. Index 9 gives
    // 4..14, cut to 4..10, which contains only bar 8.
    const Case cases[] = {
        {1, T0, 0, 0, 5, 1, 6, 1, 6, {"0", "2"}},
        {5, T0, 0, 0, 0, 5, 5, 5, 5, {}},
        {9, T0, 0, 0, 5, 4, 10, 4, 10, {"1"}},
        // A bar range: its bars as they stand, outside 1..N too; the base keeps to 1..N.
        {0, EmptyValue, -3, 14, 1, -3, 14, 1, 10, {"0", "1", "2"}},
        {0, EmptyValue, 8, 8, 1, 8, 8, 8, 8, {"1"}},
    };
    for (const Case& c : cases) {
        Mark(c.index, c.value, c.first, c.last, c.span);
        EXPECT_EQ(window_.Bars.From, c.from) << c.index;
        EXPECT_EQ(window_.Bars.To, c.to) << c.index;
        // One computation for each of the three items; the assertion also guards the access to
        // Calls[0].
        ASSERT_EQ(series_.Calls.size(), 3u);
        EXPECT_EQ(series_.Calls[0], std::make_pair(c.askedFrom, c.askedTo));
        EXPECT_EQ(window_.ShownItems, c.shown);
        // When nothing holds, the grid keeps a blank row under the header, so it never has fewer
        // than two rows here.
        EXPECT_EQ(window_.DrawGrid1->rowCount(), c.shown.empty() ? 2 : static_cast<int>(c.shown.size()) + 1);
        const std::string dates = c.from == c.to ? DateOf(c.from) : DateOf(c.from) + " - " + DateOf(c.to);
        EXPECT_EQ(Caption(), "Knowledge DB " + dates);
    }
}

// The caption's date is the bar's moment on New York's clock, summer time included, on a daily grid
// (09:30 local every day) and an hourly one (evenly spaced in universal time).
TEST_F(KnowledgeWindow, TheCaptionDatesABarInTheExchangesTimeInForce)
{
    Show();
    const auto ut = [](int Month, int Day, double Hour) {
        return JulianCenturies1900(2003, Month, Day, Hour);
    };
    struct Case
    {
        const char* What;
        double First, Step; // the grid's first moment (UT) and step
        int Bars, Bar;
        int Month, Day;
        double LocalHour;
    };
    // In winter 14.5 UT less 5 hours is 9.5, and bar 14 is 13 days after 2 January. Bar 253 is 252
    // days on, 11 September; a fixed 14.5 UT less 4 hours would give 10.5 there, so the expected
    // 9.5 needs the clock change taken into account. The hourly grid has no such shift: bar 7 is
    // 13.5 + 6 - 4 = 15.5.
    const Case cases[] = {
        {"daily, winter", ut(1, 2, 14.5), Day, 364, 14, 1, 15, 9.5},
        {"daily, summer", ut(1, 2, 14.5), Day, 364, 253, 9, 11, 9.5},
        {"hourly, summer", ut(9, 11, 13.5), Day / 24, 7, 1, 9, 11, 9.5},
        {"hourly, summer, later", ut(9, 11, 13.5), Day / 24, 7, 7, 9, 11, 15.5},
    };
    for (const Case& c : cases) {
        gridtest::Grid grid(c.Bars);
        // New York is 5 hours behind from 27 October 2002, 4 hours from 6 April 2003 and 5 again
        // from 26 October, so 11 September falls in summer time.
        grid->TimeSet.OwnTimeZone.LoadFromLines(
            {"Place=New York", "5.0,10,27,2002,1", "4.0,4,6,2003,3", "5.0,10,26,2003,1"});
        grid->TimeSet.DefaultOffset = -5;
        grid->TMin = c.First;
        grid->TMax = c.First + (c.Bars - 1) * c.Step;
        window_.Series = &*grid;
        // Span 0 narrows the window to one bar, which gives the caption a single date.
        Mark(c.Bar, grid->TOfIndex(c.Bar), 0, 0, 0);
        EXPECT_EQ(Caption(),
                  "Knowledge DB " + FormatDateTimeText(1, false, ut(c.Month, c.Day, c.LocalHour), 0))
            << c.What;
    }
    // Each grid of the loop lives for one pass, so the window is pointed back at the fixture's
    // grid.
    window_.Series = &*grid_;
}

TEST_F(KnowledgeWindow, PickingRowsAndTheEfficiencyTest)
{
    Show();
    Mark(5, T0, 0, 0, 0); // nothing holds at bar 5
    EXPECT_EQ(window_.DrawGrid1->rowCount(), 2);
    // The old text is there to show that picking the blank row really clears the memo.
    window_.Memo1->setPlainText(QStringLiteral("old"));
    Pick(1);
    EXPECT_TRUE(window_.Memo1->toPlainText().isEmpty());
    window_.BitBtn1Click();
    EXPECT_FALSE(tested_.has_value());

    Mark(3, T0, 0, 0, 0); // items 0 and 2 hold
    Pick(1);
    EXPECT_EQ(window_.Memo1->toPlainText().toStdString(), "three");
    window_.BitBtn1Click();
    ASSERT_TRUE(tested_.has_value());
    EXPECT_EQ(tested_->_Lag, 3);
    // Emptied so that a value found after the next click could come only from that click.
    tested_.reset();
    // Grid row 2 is the second shown item, which is item 2 of the base, because item 1 does not
    // hold at bar 3.
    Pick(2); // the formula item: its information, no efficiency test
    EXPECT_EQ(window_.Memo1->toPlainText().toStdString(), "formula");
    window_.BitBtn1Click();
    EXPECT_FALSE(tested_.has_value());
    Pick(0); // the header
    EXPECT_TRUE(window_.Memo1->toPlainText().isEmpty());
}

TEST_F(KnowledgeWindow, HiddenOrWithoutSeries)
{
    // Hidden: the mark is not followed, the editor's list is.
    Mark(3, T0);
    EXPECT_TRUE(series_.Calls.empty());
    base_.Add(TKnowledge::CreateWithInfo(HoldsAt(1), "", 0));
    platform::BroadcastToForms(KnowledgeChangedMessage, 0, 0);
    EXPECT_EQ(window_.ListBox1->count(), 4);
    EXPECT_TRUE(series_.Calls.empty());

    // Without an astro series object no date is computed; the items are still found.
    window_.Series = nullptr;
    testsupport::LentProgramSession none;
    Show();
    const std::string before = Caption();
    Mark(3, T0, 0, 0, 0);
    EXPECT_EQ(Caption(), before);
    // The item added above holds at bar 1, so it is missing from this list for bar 3.
    EXPECT_EQ(window_.ShownItems, (std::vector<std::string>{"0", "2"}));
}

TEST_F(KnowledgeWindow, EditorPageCommands)
{
    Show();
    EXPECT_EQ(window_.PageControl1->currentWidget(), window_.TabSheet1);
    EXPECT_FALSE(window_.Edit1->menuAction()->isEnabled());
    window_.PageControl1->setCurrentWidget(window_.TabSheet2);
    // The Edit menu is enabled on the second page and disabled on the other two.
    EXPECT_TRUE(window_.Edit1->menuAction()->isEnabled());
    window_.PageControl1->setCurrentWidget(window_.TabSheet3);
    EXPECT_FALSE(window_.Edit1->menuAction()->isEnabled());
    ASSERT_EQ(window_.ListBox1->count(), 3);

    // A formula item is not edited; an event item takes the edited event and name when confirmed.
    window_.ListBox1->setCurrentRow(2);
    window_.EditItem1Click();
    EXPECT_EQ(editor_.Edits, 0);
    window_.ListBox1->setCurrentRow(0);
    window_.EditItem1Click();
    EXPECT_EQ(editor_.Edits, 1);
    // The editor has already written a new lag and name, but without confirmation neither the item
    // nor the changed flag may be touched.
    EXPECT_EQ(base_.GetItem(0).Info, "three");
    EXPECT_FALSE(base_.Changed);
    editor_.Confirm = true;
    window_.EditItem1Click();
    EXPECT_EQ(base_.GetItem(0).Info, "edited");
    EXPECT_EQ(base_.GetItem(0).Events[0]._Lag, 5);
    EXPECT_TRUE(base_.Changed);

    window_.ListBox1->setCurrentRow(1);
    window_.Delete1Click();
    ASSERT_EQ(base_.Count(), 2);
    EXPECT_EQ(window_.ListBox1->count(), 2);
    // The formula item moves up from index 2 to 1 when the item before it is deleted.
    EXPECT_EQ(base_.GetItem(1).Kind, 1);
    window_.Clear1Click();
    EXPECT_EQ(base_.Count(), 0);
    EXPECT_EQ(window_.ListBox1->count(), 0);
}

TEST_F(KnowledgeWindow, KnowledgeFiles)
{
    InstallKnowledgeServices();
    Show();
    // A file with one item, another with two.
    {
        TKnowledgeDB other(&series_);
        other.Add(TKnowledge::CreateWithInfo(HoldsAt(2), "old one", 0));
        ASSERT_TRUE(other.SaveToFile((dyn_ / "Old.KNW").string()));
        // The same base is saved twice: Old.KNW receives one item, two.knw both.
        other.Add(TKnowledge::CreateWithInfo(HoldsAt(4), "old two", 0));
        ASSERT_TRUE(other.SaveToFile((dyn_ / "two.knw").string()));
    }
    const std::string old = (dyn_ / "Old.KNW").string();

    // "New" onto an existing file: No asks for a name again, Yes empties the base and names it.
    {
        platform::DialogScript script;
        // The answers are used in this order. Old.txt and Old both lead to Old.KNW: the extension
        // is replaced or added before the window looks for an existing file.
        script.AnswerFile(platform::DialogKind::SaveFile, (dyn_ / "Old.txt").string())
            .AnswerMessage(platform::mrNo, "File " + old + " already exist. Do your want delete it ?")
            .AnswerFile(platform::DialogKind::SaveFile, (dyn_ / "Old").string())
            .AnswerMessage(platform::mrYes, "already exist");
        window_.New1Click();
    }
    EXPECT_EQ(base_.Count(), 0);
    EXPECT_EQ(base_.FileName, old);
    EXPECT_EQ(window_.ListBox1->count(), 0);
    {
        TKnowledgeDB check(&series_);
        ASSERT_TRUE(check.Open(old));
        EXPECT_EQ(check.Count(), 1); // not deleted
    }

    // "Open" of a changed base asks first; Yes saves it; the file's items replace the base's, and
    // the base takes the name as chosen.
    base_.Add(TKnowledge::CreateWithInfo(HoldsAt(9), "new", 2));
    {
        platform::DialogScript script;
        // The item added above marks the base as changed, which is why this question comes before
        // the file dialog.
        script
            .AnswerMessage(platform::mrYes,
                           "The Knoweledge DB file " + old + " was changed. Do your want save it ?")
            .AnswerFile(platform::DialogKind::OpenFile, (dyn_ / "two.knw").string());
        window_.Open1Click();
    }
    {
        TKnowledgeDB check(&series_);
        ASSERT_TRUE(check.Open(old));
        // Saving replaced the file's former content, so "old one" is gone and "new" is the single
        // item.
        ASSERT_EQ(check.Count(), 1);
        EXPECT_EQ(check.GetItem(0).Info, "new");
    }
    ASSERT_EQ(base_.Count(), 2);
    EXPECT_EQ(base_.FileName, (dyn_ / "two.knw").string());
    EXPECT_EQ(window_.ListBox1->count(), 2);

    // "Append": the file's items after the base's; the base keeps its name.
    {
        platform::DialogScript script;
        // Appending needs just the file name; no question about saving is expected.
        script.AnswerFile(platform::DialogKind::OpenFile, old);
        window_.Append1Click();
    }
    ASSERT_EQ(base_.Count(), 3);
    EXPECT_EQ(base_.GetItem(2).Info, "new");
    EXPECT_EQ(base_.FileName, (dyn_ / "two.knw").string());

    // "Save As ..." onto a read-only file: the question, then the refusal; the file is unchanged.
    const std::filesystem::path ro = dyn_ / "Locked.KNW";
    testsupport::WriteBytes(ro, "[OPTIONS]\r\nCOUNT=0\r\n");
    // Takes away write permission, so the save has to fail after the overwrite question was
    // answered with Yes.
    std::filesystem::permissions(ro, std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
    {
        platform::DialogScript script;
        script.AnswerFile(platform::DialogKind::SaveFile, (dyn_ / "Locked.knw").string())
            .AnswerMessage(platform::mrYes, "already exist")
            .AnswerMessage(platform::mrOk, "is read only!");
        window_.SaveAs1Click();
    }
    EXPECT_EQ(testsupport::ReadBytes(ro), "[OPTIONS]\r\nCOUNT=0\r\n");
    std::filesystem::permissions(ro, std::filesystem::perms::owner_all);

    // Cancelled dialogs change nothing.
    base_.Changed = false;
    {
        platform::DialogScript script;
        // The changed flag was cleared above because Open would otherwise ask about saving first,
        // and this script has no answer for that.
        script.AnswerFile(platform::DialogKind::OpenFile, std::nullopt)
            .AnswerFile(platform::DialogKind::SaveFile, std::nullopt);
        window_.Open1Click();
        window_.New1Click();
    }
    EXPECT_EQ(base_.Count(), 3);
}

// The box around the dark (text) pixels of the image.
TRect DarkBox(const QImage& image)
{
    // The box starts inside out, so an image without dark pixels ends with Right below Left, which
    // the callers' assertions catch. Right and Bottom lie one past the last dark pixel, so Right -
    // Left is the width.
    TRect box{image.width(), image.height(), -1, -1};
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // All three channels must be low. The blue, yellow and red fills each have a bright
            // channel, so they are not taken for text.
            if (c.red() < 90 && c.green() < 90 && c.blue() < 90) {
                box.Left = std::min(box.Left, x);
                box.Top = std::min(box.Top, y);
                box.Right = std::max(box.Right, x + 1);
                box.Bottom = std::max(box.Bottom, y + 1);
            }
        }
    return box;
}

TEST_F(KnowledgeWindow, DrawsTheHeaderDescriptionsAndStatuses)
{
    using painttest::Picture;
    base_.Clear();
    // One item for each status from -2 to 2, all holding at bar 4, so that a single mark shows the
    // five of them in order.
    for (int status = -2; status <= 2; ++status)
        base_.Add(TKnowledge::CreateWithInfo(HoldsAt(4), "", status));
    Show();
    Mark(4, T0, 0, 0, 0);
    ASSERT_EQ(window_.ShownItems.size(), 5u);
    const TRect cell{0, 0, 120, 24};

    // The header row: "Event" and "Influence" centred; "Influence" is the wider text.
    int widths[2] = {0, 0};
    for (int col : {0, 1}) {
        // The picture is exactly one cell, 120 by 24, so centred text must lie around 60 and 12;
        // the tolerances allow for the shapes of the letters.
        Picture p(cell.Right, cell.Bottom);
        window_.DrawGrid1DrawCell(p.c(), col, 0, cell);
        const TRect text = DarkBox(p.Finish());
        ASSERT_GT(text.Right, text.Left) << col;
        EXPECT_NEAR((text.Left + text.Right) / 2.0, 60, 2) << col;
        EXPECT_NEAR((text.Top + text.Bottom) / 2.0, 12, 3) << col;
        widths[col] = text.Right - text.Left;
    }
    EXPECT_GT(widths[1], widths[0]);

    // The influence column: blue for -2 and -1, yellow for 0, red for 1 and 2, the glyphs centred.
    const platform::TColor fills[] = {platform::clBlue, platform::clBlue, platform::clYellow, platform::clRed,
                                      platform::clRed};
    // Grid row r shows status r - 3: row 1 is -2, row 3 is 0 and row 5 is 2.
    for (int row = 1; row <= 5; ++row) {
        Picture p(cell.Right, cell.Bottom);
        window_.DrawGrid1DrawCell(p.c(), 1, row, cell);
        p.Finish();
        // Two opposite corners are sampled to show that the colour fills the whole cell, well away
        // from the centred glyphs.
        EXPECT_EQ(p.At(1, 1), fills[row - 1]) << row;
        EXPECT_EQ(p.At(118, 22), fills[row - 1]) << row;
        const TRect glyphs = DarkBox(p.image);
        ASSERT_GT(glyphs.Right, glyphs.Left) << row;
        EXPECT_NEAR((glyphs.Left + glyphs.Right) / 2.0, 60, 2) << row;
    }
    // The event column shows the description; rows past the shown items stay empty.
    Picture text(cell.Right, cell.Bottom);
    window_.DrawGrid1DrawCell(text.c(), 0, 1, cell);
    const TRect description = DarkBox(text.Finish());
    ASSERT_GT(description.Right, description.Left);
    EXPECT_NEAR((description.Left + description.Right) / 2.0, 60, 2);
    Picture empty(cell.Right, cell.Bottom);
    // Five items fill rows 1 to 5, so row 6 is the first without an item and must leave no ink.
    window_.DrawGrid1DrawCell(empty.c(), 1, 6, cell);
    empty.Finish();
    EXPECT_EQ(empty.Ink(cell), 0);
}

} // namespace
