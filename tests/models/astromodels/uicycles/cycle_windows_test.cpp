/*
 * Drives the cycle analyzer, its cycle chart window and the model editor from test code, then
 * checks lists, shared marks, clipboards and rendered pixels. An analyzer test saves a two-event
 * model to a file and opens it through the window, which calculates the history that the lists,
 * the curve and the chart window then show. An editor test passes a three-event model to a modal
 * editor, which works on a copy until the dialog is accepted. Modal dialogs are answered by a
 * DialogScript, so the script and its answers must exist before the click or call that opens the
 * dialog.
 */
#include "core/base/empty_value.hpp"
#include "core/glyphs/formula_texts.hpp"
#include "core/glyphs/glyph_tables.hpp"
#include "core/time/julian_time.hpp"
#include "core/ui/controls/num_inp.hpp"
#include "core/ui/forms/flicker_free_paint_box.hpp"
#include "eventcalc/levelmark/level_mark.hpp"
#include "eventcalc/support/grid_fixture.hpp"
#include "events/definition/event_text.hpp"
#include "events/models/events_clipboard.hpp"
#include "eventsui/editorlink/events_editor_link.hpp"
#include "models/astromodels/ui/cycles/cycle_windows.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/shell_services.hpp"
#include "support/program_folders.hpp"
#include "support/window_test_support.hpp"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

using namespace qv;
using gridtest::Day;
using gridtest::Grid;

// Starts from a default TEventDef and sets the kind and a few parameters, so every other field
// keeps its default. Bodies and signs travel as byte sets, in which order and duplicates in the
// braces make no difference.
TEventDef InSigns(std::initializer_list<int> Bodies, std::initializer_list<int> Signs)
{
    TEventDef d;
    d._T = EventKind::ZodiacPosition;
    d._CM = 0;
    d.ZodiacPosition.P0 = 1;
    d.ZodiacPosition.P1 = MakeByteSet(Bodies);
    d.ZodiacPosition.P3 = MakeByteSet(Signs);
    return d;
}

void Press(QWidget* W, QEvent::Type Type, int X, int Y)
{
    const QPointF p(X, Y);
    // Follows Qt's convention for mouse events: a move names no button as its cause but reports
    // the left one as held, while a release names the left button and reports none as held. A
    // handler that tests buttons() during the move would otherwise see no drag.
    QMouseEvent e(Type, p, W->mapToGlobal(p), Type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                  Type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    // sendEvent delivers synchronously, so the event can live on the stack and the handlers have
    // finished when Press returns.
    QApplication::sendEvent(W, &e);
}

// Presses at X1, then moves to and releases at X2 on the same row. The distance between the two
// decides how the window takes it: in the tests below 4 pixels still count as a click and 5 as a
// drag.
void Click(QWidget* W, int X1, int X2, int Y = 40)
{
    Press(W, QEvent::MouseButtonPress, X1, Y);
    Press(W, QEvent::MouseMove, X2, Y);
    Press(W, QEvent::MouseButtonRelease, X2, Y);
}

// An analyzer over 90 daily bars from 2001-01-01 with a new-moon model of two events.
class Analyzer : public ::testing::Test
{
protected:
    Analyzer() : grid(90)
    {
        grid->TMin = JulianCenturies1900(2001, 1, 1, 0);
        // 90 daily bars have 89 gaps between them, so the last bar lies 89 days after the first.
        grid->TMax = grid->TMin + 89 * Day;
        grid->Allocate(90, 0);
        grid->InitOptions(false, false);
        grid->TableComputed = true;
        window = new TCIR_WW;
        window->Series = &*grid;
        window->resize(900, 520);
        window->show();
    }
    ~Analyzer() override
    {
        // The pointer is null when a test has closed the window itself; otherwise it is closed
        // here, and the events this posts are run while the grid it points to still exists.
        if (window) window->close();
        QApplication::processEvents();
    }
    // A model file of the type with the two events, opened through the top "Open Model".
    void OpenModel(int Type)
    {
        // The two events carry weights of opposite sign, 2.0 and -1.5, in this order; the
        // clipboard test relies on item 1 being the negative one.
        TCir_History model(nullptr);
        model.CycleType = Type;
        model.Events.push_back({InSigns({SlotSun}, {10, 11}), 2.0});
        model.Events.push_back({InSigns({SlotMoon}, {1, 2, 3, 4, 5, 6}), -1.5});
        const std::string file = (home.Folder() / "m.CYC").string();
        // A failed ASSERT in this helper returns from OpenModel alone; the calling test goes on,
        // so its later failures may merely follow from this one.
        ASSERT_TRUE(model.SaveToFile(file));
        // Must be in scope before the click, since the button opens the file dialog and gets its
        // answer from the script within the same call.
        platform::DialogScript script;
        script.AnswerFile(platform::DialogKind::OpenFile, file);
        window->BitBtn6->click();
        ASSERT_TRUE(window->History->Calculated);
    }
    testsupport::OwnProgramFolder home;
    Grid grid;
    TCIR_WW* window = nullptr;
};

TEST_F(Analyzer, AFileOfMoonPhasesSelectsItsTypeAndRecalculateWaitsForAnother)
{
    EXPECT_FALSE(window->Panel2->isVisible());
    OpenModel(3);
    EXPECT_EQ(window->ComboBox1->currentText().toStdString(), "We are analyzing the charts for moon phases");
    EXPECT_TRUE(window->Panel2->isVisible());
    EXPECT_FALSE(window->BitBtn1->isVisible());
    EXPECT_FALSE(window->BitBtn6->isVisible());
    // The timer handler is called directly, so the button's state is brought up to date at once
    // and doesn't depend on how much time has passed. With type 3 both calculated and selected
    // there is nothing to recalculate.
    window->Timer1Timer();
    EXPECT_FALSE(window->BitBtn7->isEnabled());
    // Entry 1 differs from the calculated type 3, which enables the button at the next tick; after
    // the click the history has type 1 and the button is off again.
    window->ComboBox1->setCurrentIndex(1);
    window->Timer1Timer();
    ASSERT_TRUE(window->BitBtn7->isEnabled());
    window->BitBtn7->click();
    EXPECT_EQ(window->History->CycleType, 1);
    EXPECT_FALSE(window->BitBtn7->isEnabled());
    EXPECT_EQ(window->ListBox1->count(), static_cast<int>(window->History->Charts.size()));
    // The combo box entry and CycleTypeText spell the verb differently, so each string is compared
    // by itself. A type without a text, here 9, gives an empty string.
    EXPECT_EQ(TCIR_WW::CycleTypeText(3), "We are analysing the charts for moon phases");
    EXPECT_EQ(TCIR_WW::CycleTypeText(9), "");
}

// A click selects the chart in force and its "SUM " line is the curve there; a drag of 5 pixels marks
// the bars between its ends.
TEST_F(Analyzer, AClickListsTheChartInForceAndADragMarksTheBars)
{
    OpenModel(1);
    QWidget* box = window->PaintBox1;
    const int x = box->width() / 2;
    // Release is 4 pixels from the press, and the expectations below use x + 4: the position of
    // the release decides the chart, not that of the press.
    Click(box, x, x + 4);
    const int bar = window->BarAtX(x + 4);
    const int chart = window->History->ChartIndexAtT(window->MomentAtX(x + 4));
    EXPECT_EQ(window->ListBox1->currentRow(), chart);
    ASSERT_GE(window->ListBox2->count(), 1);
    // The sum is the last row of ListBox2, after whatever event rows come before it, hence count()
    // - 1.
    const std::string sum = window->ListBox2->item(window->ListBox2->count() - 1)->text().toStdString();
    EXPECT_EQ(sum, "SUM " + CycleWeightText(window->History->Curve[static_cast<std::size_t>(bar)]));
    // Ties the two lookups together: the chart found from the moment under the mouse must be the
    // one BarCharts stores for the bar under it.
    EXPECT_EQ(window->History->BarCharts[static_cast<std::size_t>(bar)], chart);
    EXPECT_EQ(LevelMark.Index, window->Series->IndexOfTClamped(window->MomentAtX(x + 4)));

    // Drags leftwards on purpose. First must still be the smaller bar, so the ends are put in
    // order and don't follow the direction of the mouse.
    Click(box, x, x - 5);
    const int a = window->BarAtX(x - 5), b = window->BarAtX(x);
    EXPECT_EQ(LevelMark.First, a);
    EXPECT_EQ(LevelMark.Last, b);
    EXPECT_LT(a, b);
    // A marked range replaces the single marked bar that the click before it had set, which -1
    // shows.
    EXPECT_EQ(LevelMark.Index, -1);
}

// The curve as line segments: one that crosses zero is black, one above zero a shade of red.
TEST_F(Analyzer, ASegmentCrossingZeroIsBlack)
{
    OpenModel(1);
    TCir_History& h = *window->History;
    // Bars count from 1 here, so element 0 is left as calculated. Bars 1 to 45 become +1 and the
    // rest -1, which leaves a single crossing, between 45 and 46.
    for (std::size_t i = 1; i < h.Curve.size(); ++i)
        h.Curve[i] = i <= 45 ? 1.0f : -1.0f;
    // The curve was overwritten directly, so its extremes have to be set to match. With -1 and 1
    // zero falls exactly halfway down the model's area.
    h.CurveMinimum = -1;
    h.CurveMaximum = 1;
    window->CheckBox2->setChecked(false);
    const QImage picture = window->PaintBox1->RenderPicture();
    // The curve takes the upper 80 percent of the picture, so its zero line is at half of this
    // height and not at half of the picture.
    const int height = picture.height() * 80 / 100;
    // Bars 45 and 46 meet in the middle of the box, the line from the top to the bottom of the model.
    const double step = static_cast<double>(picture.width() - 1) / 89;
    // Bar 1 is at the left edge, so bar 45 lies 44 steps and bar 46 45 steps to the right, and the
    // crossing is at 44.5. In a picture 891 pixels wide a step is 10 pixels and the crossing is at
    // column 445.
    const int crossing = static_cast<int>(44.5 * step);
    const QRgb middle = picture.pixel(crossing, height / 2);
    EXPECT_EQ(qRed(middle), 0);
    EXPECT_EQ(qGreen(middle), 0);
    EXPECT_EQ(qBlue(middle), 0);
    // Above zero at the curve's maximum: red along the top of the model.
    int red = 0;
    // Looks at four rows of one column on the flat +1 stretch, so the test doesn't depend on the
    // exact row in which the line at the maximum is drawn.
    for (int y = 0; y < 4; ++y)
        red += picture.pixel(static_cast<int>(10 * step), y) == qRgb(255, 0, 0);
    EXPECT_GT(red, 0);
}

TEST_F(Analyzer, TheClipboardButtonCopiesTheWeightedEvents)
{
    OpenModel(1);
    platform::ShellScript shell;
    window->BitBtn8->click();
    // One click fills two clipboards: the program's own, which holds events with their weights,
    // and the text one, which the shell script captures.
    EXPECT_EQ(EventsClipboard().Count(), 2);
    EXPECT_EQ(EventsClipboard().Item(1).Weight, -1.5);
    EXPECT_NE(shell.clipboard.find("  W:2.00"), std::string::npos) << shell.clipboard;
    EXPECT_NE(shell.clipboard.find("  W:-1.50"), std::string::npos);
    // The text names the bodies; the list draws their glyphs.
    std::string names;
    FormulaToText(EventText(window->History->Events[0].Definition, true, EventOrbWord), names);
    // rfind with position 0 can match at the very start alone, so this is a prefix test: the text
    // begins with the first event's names followed by its weight.
    EXPECT_EQ(shell.clipboard.rfind(names + "  W:", 0), 0u) << shell.clipboard;
    EXPECT_EQ(shell.clipboard.find(BodyGlyphs[SlotSun]), std::string::npos) << shell.clipboard;
}

// The Cycle Chart wheel draws the selected chart's bodies, and nothing once the analyzer has closed.
TEST_F(Analyzer, TheCycleChartWindowForgetsTheHistoryWhenTheAnalyzerCloses)
{
    OpenModel(1);
    window->ListBox1->setCurrentRow(2);
    window->BitBtn5->click();
    // The chart window is a separate one that outlives the analyzer, so this pointer can still be
    // used after the analyzer has closed.
    TCIR_Chart* chart = ProgramCycleChartWindow();
    ASSERT_TRUE(chart->isVisible());
    EXPECT_TRUE(chart->HasChart);
    EXPECT_GT(chart->ListBox1->count(), 2);
    const QImage wheel = chart->YES->RenderPicture();
    EXPECT_GT(testsupport::PixelsUnlike(wheel, wheel.rect(), qRgb(255, 255, 255)), 2000);
    // With the chart window open, a new selection in the analyzer's list must reach the shared
    // CycleChartSelected.
    window->ListBox1->setCurrentRow(3);
    EXPECT_EQ(CycleChartSelected, 3);

    window->close();
    // Cleared so that the fixture's destructor doesn't close the window a second time.
    window = nullptr;
    QApplication::processEvents();
    EXPECT_FALSE(chart->isVisible());
    // The history belongs to the closed analyzer, so the chart has to drop its pointer; painting
    // without a history must then leave each pixel white.
    EXPECT_EQ(chart->History, nullptr);
    const QImage empty = chart->YES->RenderPicture();
    EXPECT_EQ(testsupport::PixelsUnlike(empty, empty.rect(), qRgb(255, 255, 255)), 0);
}

class Editor : public ::testing::Test
{
protected:
    Editor()
    {
        // Weights 1, 2 and 3 all differ from one another and from the values the tests set, so a
        // row that was changed, or wrongly left alone, shows up.
        model.Events.push_back({InSigns({SlotSun}, {1}), 1.0});
        model.Events.push_back({InSigns({SlotMoon}, {2}), 2.0});
        model.Events.push_back({InSigns({SlotMars}, {3}), 3.0});
    }
    testsupport::OwnProgramFolder home;
    TCir_History model{nullptr};
};

TEST_F(Editor, TheWeightButtonSetsEverySelectedRowAndCancelKeepsTheModel)
{
    platform::DialogScript script;
    // The lambda plays the user: it runs while the modal editor is open, and its return value ends
    // the dialog. It isn't run here but inside ExecuteCycleModelEditor.
    script.AnswerModal([](QWidget& W) {
        auto& e = dynamic_cast<TCIR_EditW&>(W);
        EXPECT_EQ(e.ListBox1->count(), 3);
        // Rows are numbered from 1, so the item at index 1 starts with "2".
        EXPECT_EQ(e.ListBox1->item(1)->text().toStdString().substr(0, 3), "2  ");
        for (int i = 0; i < 3; ++i)
            e.ListBox1->item(i)->setSelected(true);
        e.NumInp1->SetValue(-4.25L);
        e.SpeedButton1->click();
        for (const TCirEvent& ev : e.Working)
            EXPECT_EQ(ev.Weight, -4.25);
        e.BitBtn4->click(); // "Del" on the current row
        EXPECT_EQ(e.Working.size(), 2u);
        e.BitBtn7->click();
        return e.ModalResult();
    });
    // Both the new weights and the deletion were made in Working, so after Cancel the model still
    // has three events and its first weight of 1.0.
    EXPECT_FALSE(ExecuteCycleModelEditor(model, QFont()));
    ASSERT_EQ(model.Events.size(), 3u);
    EXPECT_EQ(model.Events[0].Weight, 1.0);

    script.AnswerModal([](QWidget& W) {
        auto& e = dynamic_cast<TCIR_EditW&>(W);
        for (int i = 0; i < 3; ++i)
            e.ListBox1->item(i)->setSelected(true);
        // A typed weight out of its range is refused with the number boxes' message; nothing is set.
        e.NumInp1->setText("5000");
        e.SpeedButton1->click();
        for (const TCirEvent& ev : e.Working)
            EXPECT_NE(ev.Weight, 5000.0);
        // Replaces the refused text with a valid number. The rows are still selected, so the
        // second press sets all three.
        e.NumInp1->SetValue(7L);
        e.SpeedButton1->click();
        e.BitBtn6->click();
        return e.ModalResult();
    });
    // Queued after the lambda but before the editor runs, which is in time, because the message
    // appears during the lambda's first press of the weight button. The zero from Remaining() then
    // proves that it was shown.
    script.AnswerMessage(platform::mrOk, "Value must be between -1000 and 1000");
    EXPECT_TRUE(ExecuteCycleModelEditor(model, QFont()));
    EXPECT_EQ(script.Remaining(), 0u);
    ASSERT_EQ(model.Events.size(), 3u);
    for (const TCirEvent& ev : model.Events)
        EXPECT_EQ(ev.Weight, 7.0);
}

// "New" edits the template (the default event of kind 2) and appends it with weight 1; the edited
// template stays for the next "New". "Edit" changes the current row's event in place.
TEST_F(Editor, NewAndEditGoThroughTheEventsModelEditor)
{
    int calls = 0;
    std::vector<std::uint8_t> kinds;
    // Stands in for the events editor: it accepts each call and writes the call's number into
    // _Lag, so the value found later tells which call made an event. First "New" gives 1, the
    // second 2 and "Edit" 3.
    SetEditEventsModelRoutine([&](TEventDef& Def, std::string&, int, bool) {
        ++calls;
        kinds.push_back(Def._T);
        Def._Lag = static_cast<std::int8_t>(calls);
        return true;
    });
    platform::DialogScript script;
    script.AnswerModal([](QWidget& W) {
        auto& e = dynamic_cast<TCIR_EditW&>(W);
        e.BitBtn3->click(); // "New"
        EXPECT_EQ(e.Working.size(), 4u);
        EXPECT_EQ(e.Working.back().Weight, 1.0);
        EXPECT_EQ(e.Working.back().Definition._Lag, 1);
        e.BitBtn3->click();
        // The second "New" edited the template itself, so it carries the number of that call.
        EXPECT_EQ(e.Template._Lag, 2);
        e.ListBox1->setCurrentRow(0);
        e.BitBtn1->click(); // "Edit"
        EXPECT_EQ(e.Working[0].Definition._Lag, 3);
        e.BitBtn6->click();
        return e.ModalResult();
    });
    EXPECT_TRUE(ExecuteCycleModelEditor(model, QFont()));
    // The routine holds references to this test's local variables and must be removed before they
    // go. Checks before this point are EXPECTs, which don't return early and skip it.
    SetEditEventsModelRoutine(nullptr);
    ASSERT_EQ(kinds.size(), 3u);
    EXPECT_EQ(kinds[0], EventKind::Aspect);
    ASSERT_EQ(model.Events.size(), 5u);
    EXPECT_EQ(model.Events[0].Definition._Lag, 3);
}

} // namespace
