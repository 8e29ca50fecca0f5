/*
 * Puts items into the program's one events clipboard, tells the windows with a broadcast, and then
 * calls the clipboard window's button and menu handlers directly. What they did is read back from
 * the list box, the stage's events list and editor, and the messages recorded by the main form.
 * The window rebuilds its lines on the broadcast, so a test that changes the clipboard itself has
 * to send it before reading them. Questions, file choices and modal windows are answered by a
 * DialogScript, which has to exist while the handler runs. The last test needs no window and
 * paints single lines onto a picture.
 */
#include "core/base/empty_value.hpp"
#include "core/ui/dialogs/table_export_window.hpp"
#include "events/definition/event_text.hpp"
#include "eventsui/clipboard/clipboard_models.hpp"
#include "eventsui/clipboard/clipboard_window.hpp"
#include "eventsui/clipboard/hand_over_probe.hpp"
#include "platform/ui/dialogs.hpp"
#include "support/paint_test_support.hpp"
#include "support/window_test_support.hpp"

#include <QLabel>
#include <QListWidget>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace qv;
using handover::StateEvent;

class ClipboardWindow : public testing::Test
{
protected:
    // Clipboard items of these weights, the window's lines rebuilt with the weights shown or not.
    void Items(const std::vector<double>& weights, int shown)
    {
        // The lag is the item's index, so a test can tell by _Lag which clipboard item arrived in
        // the events list. Items are appended: a second call without a Clear adds to those already
        // there.
        for (std::size_t i = 0; i < weights.size(); ++i)
            EventsClipboard().AddEvent(StateEvent(static_cast<int>(i)), "", weights[i], 1e10, 1e10, 2.7);
        platform::BroadcastToForms(EventsClipboardChangedMessage, 1, shown);
    }
    void SelectAll()
    {
        // selectAll alone sets no current row, and the "Simple Model" handler does nothing without
        // one.
        window_.ListBox1->setCurrentRow(0);
        window_.ListBox1->selectAll();
    }

    // The order of these members matters. The stage empties the clipboard and becomes the main
    // form before the window is built, and the window is destroyed first, while the stage's editor
    // link is still installed.
    testsupport::OwnProgramFolder home_;
    handover::Stage stage_;
    TWWQV_Clipboard window_;
};

TEST_F(ClipboardWindow, LinesAndStatusFollowTheClipboard)
{
    EXPECT_EQ(window_.StatusPanel->text().toStdString(), "0  events");
    EXPECT_EQ(window_.ListBox1->count(), 0);

    Items({EmptyValue, 1e16, 2.5}, 1);
    EXPECT_EQ(window_.WeightsFlag, 1);
    EXPECT_EQ(window_.StatusPanel->text().toStdString(), "3  events");
    const std::vector<std::string> lines = window_.Lines();
    ASSERT_EQ(lines.size(), 3u);
    // The empty value has its number in front, 1e16 and more nothing.
    const std::string text0 = EventText(EventsClipboard().Item(0).Event, true, "MAXORB");
    // Guards the subtractions below: the sizes are unsigned, so a line shorter than its text would
    // wrap round to a huge start position.
    ASSERT_GT(lines[0].size(), text0.size());
    EXPECT_EQ(lines[0].substr(lines[0].size() - text0.size()), text0);
    // std::stod stops at the blanks after the number, so the width of the gap does not matter
    // here.
    EXPECT_EQ(std::stod(lines[0].substr(0, lines[0].size() - text0.size())), EmptyValue);
    EXPECT_EQ(lines[1], EventText(EventsClipboard().Item(1).Event, true, "MAXORB"));
    EXPECT_EQ(lines[2].substr(0, 5), "2.5  ");

    // Without weights the lines are the texts alone; the selected line stays selected.
    window_.ListBox1->setCurrentRow(2);
    // The last argument is the weights flag: 0 rebuilds the same three lines without their
    // prefixes.
    platform::BroadcastToForms(EventsClipboardChangedMessage, 0, 0);
    EXPECT_EQ(window_.Lines()[2], EventText(EventsClipboard().Item(2).Event, true, "MAXORB"));
    EXPECT_EQ(window_.ListBox1->currentRow(), 2);
}

TEST_F(ClipboardWindow, EditsKeepTheWeightsShownAndTellEveryWindow)
{
    Items({1, 2, 3}, 1);
    // Items has already sent one clipboard message, which would otherwise be counted with the one
    // the deletion sends.
    stage_.Main.Messages.clear();
    window_.BitBtn4Click(); // no focused line: nothing
    EXPECT_EQ(EventsClipboard().Count(), 3);

    window_.ListBox1->setCurrentRow(1);
    window_.BitBtn4Click();
    ASSERT_EQ(EventsClipboard().Count(), 2);
    // Weight 3 in second place shows that the middle item went, not the last one.
    EXPECT_EQ(EventsClipboard().Item(1).Weight, 3);
    const auto sent = stage_.Main.Of(EventsClipboardChangedMessage);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].W, 0);
    // The deletion passes the current weights flag on. With 0 here the window would drop its
    // prefixes when its own message comes back to it.
    EXPECT_EQ(sent[0].L, 1);
    EXPECT_EQ(window_.WeightsFlag, 1);
    EXPECT_EQ(window_.Lines()[1].substr(0, 5), "3.0  ");

    // "0 deg.": every item instantaneous, the weights no longer shown.
    window_.BitBtn3Click();
    EXPECT_EQ(EventsClipboard().Item(0).Event._CM, 1);
    EXPECT_EQ(EventsClipboard().Item(1).Event._CM, 1);
    EXPECT_EQ(window_.WeightsFlag, 0);

    window_.BitBtn2Click();
    EXPECT_EQ(EventsClipboard().Count(), 0);
    EXPECT_EQ(window_.StatusPanel->text().toStdString(), "0  events");
}

TEST_F(ClipboardWindow, SimpleModelHandsTheWeightedFormulaToTheEditor)
{
    Items({2, -1, 1}, 1);
    window_.SpeedButton1Click(); // no focused line: nothing
    EXPECT_TRUE(stage_.Main.Of(platform::WM_EVENT_TEST_REFRESH).empty());

    SelectAll();
    // This event does not come from a hand-over, so the list counts as the user's model and the
    // question names its one event.
    stage_.List.AddEvent(StateEvent(99), false);
    {
        platform::DialogScript script;
        script.AnswerYesNo(true, EventsModelReplacementQuestion(1)); // the user's model is replaced
        window_.SpeedButton1Click();
    }
    // The weights are written as percents of 3, the sum of the positive ones (2 + 1): 2/3 gives
    // 66.7 and 1/3 gives 33.3, each with the sign of its weight.
    EXPECT_EQ(stage_.Editor.FormulaText(), "+66.7*L1-33.3*L2+33.3*L3");
    EXPECT_EQ(stage_.Editor.FormulaBox(), "+66.7*L1-33.3*L2+33.3*L3");
    // Three events, not four: the user's event was replaced, not added to. Lags 0 to 2 in order
    // keep L1 to L3 pointing at the events they were written for.
    ASSERT_EQ(stage_.List.Count(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(stage_.List.Event(i)._Lag, i);
    ASSERT_TRUE(stage_.Editor.Shown.has_value());
    EXPECT_EQ(stage_.Editor.Shown->_CM, 0);
    const auto refresh = stage_.Main.Of(platform::WM_EVENT_TEST_REFRESH);
    ASSERT_EQ(refresh.size(), 1u);
    EXPECT_EQ(refresh[0].W, 0);
    EXPECT_FALSE(stage_.Main.Of(platform::WM_EVENTS_MODEL_CHANGED).empty());
    // The colour is set on the clipboard's own item, here the one with weight -1.
    EXPECT_EQ(EventsClipboard().Item(1).Event._C, SimpleModelMinusColor);

    // Only weights 1e10 selected: the editor is left with an empty model and nothing is handed over.
    stage_.Main.Messages.clear();
    // Without this the three weighted items would still be there and be selected too. No script is
    // needed for the click below, since the list now holds what the window itself handed over.
    EventsClipboard().Clear();
    Items({EmptyValue}, 1);
    SelectAll();
    window_.SpeedButton1Click();
    EXPECT_EQ(stage_.List.Count(), 0);
    EXPECT_EQ(stage_.Editor.FormulaText(), "L1");
    EXPECT_TRUE(stage_.Main.Of(platform::WM_EVENT_TEST_REFRESH).empty());
}

TEST_F(ClipboardWindow, DoubleClickLoadsTheEventAsItStands)
{
    Items({1, 1}, 0);
    window_.ListBox1->setCurrentRow(1);
    window_.ListBox1DblClick();
    ASSERT_EQ(stage_.List.Count(), 1);
    // Lag 1 is the second line's event. It is called L1 in the formula because it is the only one
    // in the new model.
    EXPECT_EQ(stage_.List.Event(0)._Lag, 1);
    EXPECT_EQ(stage_.List.Event(0)._CM, 0);
    EXPECT_EQ(stage_.Editor.FormulaText(), "L1");
    ASSERT_EQ(stage_.Main.Of(platform::WM_EVENT_TEST_REFRESH).size(), 1u);
    EXPECT_EQ(stage_.Main.Of(platform::WM_EVENT_TEST_REFRESH)[0].W, 0);
}

TEST_F(ClipboardWindow, LoadingOverTheUsersModelAsksFirst)
{
    stage_.List.AddEvent(StateEvent(40), false);
    Items({1, -1}, 1);
    window_.ListBox1->setCurrentRow(1);
    {
        platform::DialogScript script;
        // One answer for each of the two handlers. Remaining() being 0 afterwards proves that both
        // of them asked.
        script.AnswerYesNo(false, EventsModelReplacementQuestion(1));
        script.AnswerYesNo(false, EventsModelReplacementQuestion(1));
        window_.ListBox1DblClick();  // No: the model stays
        window_.SpeedButton1Click(); // "Simple Model" as well
        EXPECT_EQ(script.Remaining(), 0u);
    }
    ASSERT_EQ(stage_.List.Count(), 1);
    EXPECT_EQ(stage_.List.Event(0)._Lag, 40);
    {
        platform::DialogScript script;
        script.AnswerYesNo(true, EventsModelReplacementQuestion(1));
        window_.ListBox1DblClick();
        EXPECT_EQ(script.Remaining(), 0u);
    }
    ASSERT_EQ(stage_.List.Count(), 1);
    EXPECT_EQ(stage_.List.Event(0)._Lag, 1);
}

TEST_F(ClipboardWindow, SavesAsModelFileAndAsText)
{
    Items({1.5, -2}, 1);
    // The name is picked with .txt on purpose: the file has to appear as picked.hyp, with the
    // ending replaced.
    const std::filesystem::path chosen = home_.Folder() / "Lib" / "picked.txt";
    std::filesystem::create_directories(chosen.parent_path());
    {
        platform::DialogScript script;
        script.AnswerFile(platform::DialogKind::SaveFile, chosen.string());
        window_.SaveasHYPmodel1Click();
    }
    const std::filesystem::path saved = home_.Folder() / "Lib" / "picked.hyp";
    ASSERT_TRUE(std::filesystem::exists(saved));
    TEvList back;
    ASSERT_EQ(back.LoadFromFile(saved.string(), "", 0), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(EventText(back.Item(i).Event), EventText(EventsClipboard().Item(i).Event));
        EXPECT_EQ(back.Item(i).Weight, EventsClipboard().Item(i).Weight);
    }

    // Cancelled: nothing written.
    {
        platform::DialogScript script;
        script.AnswerFile(platform::DialogKind::SaveFile, std::nullopt);
        window_.SaveasHYPmodel1Click();
    }

    // Declared outside the block because the lambda fills it while the script lives and it is
    // compared after the script is gone.
    std::vector<std::string> exported;
    {
        platform::DialogScript script;
        script.AnswerModal([&](QWidget& w) {
            // The lines are copied while the table is open. A modal window of another type would
            // leave the list empty and fail the comparison.
            if (auto* table = dynamic_cast<TWW_TabInf*>(&w)) exported = table->SourceLines;
            return static_cast<int>(platform::mrCancel);
        });
        window_.Saveastext1Click();
    }
    EXPECT_EQ(exported, window_.Lines());
    EXPECT_EQ(exported[0].substr(0, 5), "1.5  ");
}

TEST_F(ClipboardWindow, ListShowsEachLineInItsEventsColour)
{
    EventsClipboard().AddEvent(StateEvent(0, 0, 0x008000), "", 1, 1e10, 1e10, 2.7);
    EventsClipboard().AddEvent(StateEvent(1, 0, 0xFF0000), "", 1, 1e10, 1e10, 2.7);
    platform::BroadcastToForms(EventsClipboardChangedMessage, 1, 0);
    // setSelected marks the line without making it the current one.
    window_.ListBox1->item(1)->setSelected(true);
    const QImage image = testsupport::RenderWindow(window_, "events_clipboard_window");
    // visualItemRect counts from the list's viewport, the picture from the window's corner, hence
    // the shift.
    const QRect first = window_.ListBox1->visualItemRect(window_.ListBox1->item(0))
                            .translated(window_.ListBox1->viewport()->mapTo(&window_, QPoint(0, 0)));
    // Takes both lines to be equally high and to follow each other without a gap.
    const QRect second = first.translated(0, first.height());
    // The mask drops the alpha byte, so just red, green and blue are compared. TColor keeps red in
    // its lowest byte and QRgb blue, so the event's 0xFF0000 is looked for as qRgb(0, 0, 255).
    auto count = [&](const QRect& r, QRgb colour) {
        int n = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                if ((image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF)) ++n;
        return n;
    };
    // Green text on the plain first line, blue text on the selected second line's $FFDAE2.
    EXPECT_GT(count(first, qRgb(0, 128, 0)), 5);
    EXPECT_EQ(count(first, qRgb(226, 218, 255)), 0);
    EXPECT_GT(count(second, qRgb(226, 218, 255)), second.width() * second.height() / 2);
    EXPECT_GT(count(second, qRgb(0, 0, 255)), 5);
    EXPECT_EQ(count(second, qRgb(0, 128, 0)), 0);
}

TEST(DrawClipboardLine, BackgroundTextColourAndFocusTriangle)
{
    using painttest::Picture;
    const platform::TColor green = 0x008000;
    struct Case
    {
        bool selected, focused;
        platform::TColor background;
    };
    // The third case is focused but not selected and still expects the selected background.
    for (const Case c : {Case{false, false, platform::clWhite}, Case{true, false, ClipboardSelectedColor},
                         Case{false, true, ClipboardSelectedColor}}) {
        Picture p(200, 20);
        p.c().brush.Color = platform::clWhite;
        DrawClipboardLine(p.c(), {0, 2, 200, 18}, "MARS IN TAURUS", green, c.selected, c.focused);
        p.Finish();
        EXPECT_EQ(p.At(150, 3), c.background);
        // Right and bottom lie outside the rectangle, so (199, 17) is its last pixel: the
        // background has to reach the corner.
        EXPECT_EQ(p.At(199, 17), c.background);
        // The text from Left + 5 in the event's colour.
        EXPECT_GT(p.CountColor({5, 2, 200, 18}, green), 10);
        EXPECT_EQ(p.CountColor({0, 2, 4, 18}, green), 0);
        // The red triangle only on the focused line: its tip at (Left + 4, middle).
        EXPECT_EQ(p.At(1, 10) == platform::clRed, c.focused);
        // The triangle's base runs down the left edge from 2 to 18. One row below the top it is
        // about half a pixel wide (4 * 1/8), so x = 0 is red there and x = 3 is not.
        EXPECT_EQ(p.At(0, 3) == platform::clRed, c.focused);
        EXPECT_NE(p.At(3, 3), platform::clRed);
        // The two rows above the line's top stay blank: the drawing keeps to its rectangle.
        EXPECT_EQ(p.Ink({0, 0, 200, 2}), 0);
    }
    // The selected colour is $FFDAE2: red 226, green 218, blue 255.
    EXPECT_EQ(platform::RedOf(ClipboardSelectedColor), 226);
    EXPECT_EQ(platform::GreenOf(ClipboardSelectedColor), 218);
}

} // namespace
