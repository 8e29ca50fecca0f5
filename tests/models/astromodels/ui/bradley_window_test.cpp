/*
 * Drives the Bradley window on a generated bar table and checks what it shows, draws, saves and
 * passes on. The window tests build a WindowOnTable, and where a curve is needed they put a group
 * and an event into the window's Model and call BitBtn1Click, after which Model->Computed and the
 * Barometer values can be read. Modal dialogs are answered by a DialogScript that has to be filled
 * before the click that opens them. LevelMark and the strategy table are shared by the whole
 * program, so the tests that change them put them back or empty them.
 */
#include "app/lbc/predictor_profile.hpp"
#include "app/strategy/strategy_table.hpp"
#include "core/base/empty_value.hpp"
#include "core/settings/trader_settings.hpp"
#include "core/ui/dialogs/line_style_dialog.hpp"
#include "core/ui/forms/flicker_free_paint_box.hpp"
#include "eventcalc/levelmark/level_mark.hpp"
#include "eventcalc/support/marked_table.hpp"
#include "eventsui/strategy/strategy_dialogs.hpp"
#include "models/astromodels/ui/bbread/bb_read_window.hpp"
#include "models/astromodels/ui/bradley/bradley_window.hpp"
#include "platform/canvas/canvas.hpp"
#include "platform/ui/dialogs.hpp"
#include "prices/ui/indicator_dialog_base.hpp"
#include "support/program_folders.hpp"
#include "support/window_test_support.hpp"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QImage>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTableWidget>
#include <QToolButton>
#include <gtest/gtest.h>
#include <vector>

namespace {

using namespace qv;

TEST(BradleyWindow, TermPanelWeightsAndTheirText)
{
    QWidget parent;
    TTermPanel1 panel(&parent, 0, TermPanelColors[0], "Fast", -10.0, 10.0);
    int changes = 0;
    panel.OnChange = [&](bool) { ++changes; };
    panel.SetParam(2.5, true);
    EXPECT_EQ(changes, 0); // setting fires no handler
    // The slider runs over the range in 1000 steps: 2.5 in -10..10 gives (2.5 + 10) / 20 * 1000 =
    // 625.
    EXPECT_EQ(panel.TrackBar->value(), 625);
    EXPECT_EQ(panel.ValueLabel->text().toStdString(), "2.500");
    panel.TrackBar->setValue(500);
    // Moving the slider itself does report, once per change, unlike SetParam above.
    EXPECT_EQ(changes, 1);
    double weight = 1;
    bool on = false;
    panel.GetParam(weight, on);
    // Slider position 500 is the middle of -10..10, so the weight read back is exactly 0 and can
    // be compared without a tolerance.
    EXPECT_EQ(weight, 0.0);
    EXPECT_TRUE(on);
    panel.UpdateInfo();
    EXPECT_EQ(panel.ValueLabel->text().toStdString(), "0.000");
    // Colours are held as blue, green, red from the high byte down, so 0xFF0000 is blue and
    // 0x0000FF is red. A weight of exactly 0 is blue, and 0.01 is already red.
    EXPECT_EQ(TermWeightColor(0.0), 0xFF0000u);  // blue
    EXPECT_EQ(TermWeightColor(0.01), 0x0000FFu); // red
    EXPECT_EQ(TermWeightText(-1234.5678), "-1234.568");
    // An empty range puts the slider at 0.
    TTermPanel1 flat(&parent, 1, TermPanelColors[1], "", 1.0, 1.0);
    flat.SetParam(0.0, true);
    EXPECT_EQ(flat.TrackBar->value(), 0);
    // Entries 1 and 9 both give red: 9 is the grid's own red, which therefore has no different
    // partner.
    EXPECT_EQ(BradleyPartnerColor(1), 0x0000FFu);
    EXPECT_EQ(BradleyPartnerColor(9), 0x0000FFu); // the grid's red itself
}

// A shown window over N generated bars. The folder is declared first, so it is in place before the
// table and the window are made and goes away last.
struct WindowOnTable
{
    explicit WindowOnTable(int N) : table(N)
    {
        window = new TBradley_New_QV;
        window->Series = &*table;
        // Red is set here so that a test can find the barometer line in the picture by its pixel
        // colour.
        window->ApplyLineColor(0x0000FF);
        window->show();
    }
    // The destructor body runs before the members are destroyed, so the window goes while the
    // table its Series points to still exists.
    ~WindowOnTable() { delete window; }
    testsupport::OwnProgramFolder folder;
    gridtest::MarkedTable table;
    TBradley_New_QV* window = nullptr;
};

TEST(BradleyWindow, EveryToolBarButtonShowsAndNoneCoversAnother)
{
    WindowOnTable t(200);
    TBradley_New_QV& w = *t.window;
    w.resize(720, 520);
    // The new size reaches the layout through the event loop; without this the positions read
    // below could still be those of the old size.
    QApplication::processEvents();
    EXPECT_EQ(w.SpeedButton1->text(), "Open");
    EXPECT_EQ(w.SpeedButton2->text(), "Edit");
    const std::vector<QWidget*> bar = {
        w.SpeedButton1,     w.SpeedButton2,    w.SpeedButton3,       w.SpeedButton13,   w.BitBtn1,
        w.CheckBoxDerive,   w.CheckBoxInverse, w.CheckBoxTurnPoints, w.CheckBoxZones,   w.SpinEdit7,
        w.BitBtn2,          w.SpeedButton5,    w.SpeedButton6,       w.SpeedButton8,    w.SpeedButton7,
        w.SpeedButton9,     w.SpeedButton11,   w.SpeedButton10,      w.SpeedButtonExel, w.SpeedButton4,
        w.SpeedButtonColor, w.SpeedButton12};
    std::vector<QRect> places;
    for (QWidget* b : bar) {
        EXPECT_TRUE(b->isVisible()) << b->objectName().toStdString();
        // The position is mapped into window coordinates, because widgets with different parents
        // could not be compared by their own geometry.
        const QRect r(b->mapTo(&w, QPoint(0, 0)), b->size());
        EXPECT_TRUE(w.rect().contains(r)) << b->objectName().toStdString();
        // One rectangle is stored per widget in the order of the list, so places[k] belongs to
        // bar[k] and the message can name both widgets.
        for (std::size_t k = 0; k < places.size(); ++k)
            EXPECT_FALSE(places[k].intersects(r))
                << b->objectName().toStdString() << " covers " << bar[k]->objectName().toStdString();
        // Stored after the comparison, as otherwise the widget would be found to cover itself.
        places.push_back(r);
    }
    // "Edit" is there once the first showing has made the Edit Model window.
    w.Timer1Timer();
    EXPECT_TRUE(w.SpeedButton2->isEnabled());
    EXPECT_TRUE(w.SpeedButton1->isEnabled());
}

TEST(BradleyWindow, NavigationKeepsAtLeastFiveBars)
{
    WindowOnTable t(200);
    TBradley_New_QV& w = *t.window;
    EXPECT_EQ(w.FirstBar, 1);
    EXPECT_EQ(w.LastBar, 200);
    EXPECT_FALSE(w.BitBtn1->isEnabled()); // no events
    w.FirstBar = 50;
    w.LastBar = 58;
    w.SpeedButton9Click(); // the step rounds to 0
    EXPECT_EQ(w.FirstBar, 50);
    EXPECT_EQ(w.LastBar, 58);
    // Widening still moves each end by one bar on this short range, 50..58 to 49..59, although the
    // shift above came to nothing.
    w.SpeedButton7Click();
    EXPECT_EQ(w.FirstBar, 49);
    EXPECT_EQ(w.LastBar, 59);
    // Later at the end of the series shortens the range; one leaving fewer than 5 bars is dropped.
    w.FirstBar = 190;
    w.LastBar = 200;
    // The start moves from 190 to 191, while the end is already the last of the 200 bars and is
    // held there.
    w.SpeedButton10Click();
    EXPECT_EQ(w.FirstBar, 191);
    EXPECT_EQ(w.LastBar, 200);
    w.FirstBar = 196;
    w.LastBar = 200;
    // 196..200 is exactly five bars; a start of 197 would leave four, so the range must stay as it
    // is.
    w.SpeedButton10Click();
    EXPECT_EQ(w.FirstBar, 196);
    // Goes back to the whole series from whatever range is shown.
    w.SpeedButton8Click();
    EXPECT_EQ(w.FirstBar, 1);
    EXPECT_EQ(w.LastBar, 200);
}

TEST(BradleyWindow, CalculatesDrawsAndRefusesToCloseWhileBusy)
{
    WindowOnTable t(120);
    TBradley_New_QV& w = *t.window;
    TEventDef sine = gridtest::NumericSeries(4, 0, 20);
    w.Model->TermCount = 0;
    w.Model->ResetGroups();
    w.Model->AddGroup("Cycle");
    w.Model->Events.AddEvent(sine, "", 1.0, EmptyValue, EmptyValue, DefaultItemSharpness);
    w.BuildTermPanels();
    ASSERT_EQ(w.TermPanels.size(), 1u);
    // The timer handler brings the buttons up to date with the model, so "Calculate" becomes
    // available now that there is an event.
    w.Timer1Timer();
    EXPECT_TRUE(w.BitBtn1->isEnabled());
    w.BitBtn1Click();
    ASSERT_TRUE(w.Model->Computed);
    EXPECT_NE(w.Model->Barometer.GetItem(60), EmptyValue);
    // The paint box gets a fixed size first, so the number of line pixels counted below does not
    // depend on the window's layout.
    w.PaintBox1->resize(400, 300);
    const QImage picture = w.PaintBox1->RenderPicture();
    int red = 0;
    // Counts the pixels in the pure red given to the line by WindowOnTable; more than 50 of them
    // show that a curve was drawn.
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            red += picture.pixel(x, y) == qRgb(255, 0, 0);
    EXPECT_GT(red, 50);

    // The slider reshapes the barometer at once: at weight 0 every bar is 0.
    TTermPanel1& panel = *w.TermPanels[0];
    panel.TrackBar->setValue(500);
    EXPECT_EQ(w.Model->Weights.GetItem(0), 0.0);
    EXPECT_EQ(w.Model->Barometer.GetItem(60), 0.0);
    // Inverted negates the line.
    panel.TrackBar->setValue(1000);
    // The slider was moved to its top end first: at weight 0 the bar would be 0 and negating it
    // would prove nothing.
    const double up = w.Model->Barometer.GetItem(60);
    w.CheckBoxInverse->setChecked(true);
    EXPECT_EQ(w.Model->Barometer.GetItem(60), -up);

    // The flag is set by hand in place of a running calculation. A QCloseEvent starts out
    // accepted, so the check below passes just when the window itself has refused it.
    w.Busy = true;
    QCloseEvent refused;
    QCoreApplication::sendEvent(&w, &refused);
    EXPECT_FALSE(refused.isAccepted());
    w.Busy = false;
}

// The mouse on the own chart: a drag marks the dragged bars, a click the moment under it; in zoom mode
// the band becomes the shown range.
TEST(BradleyWindow, MouseMarksLevelsAndZooms)
{
    // With 101 bars there are 100 steps over 500 pixels, so one bar is 5 pixels wide and bar = 1 +
    // x / 5.
    WindowOnTable t(101);
    TBradley_New_QV& w = *t.window;
    w.Model->AddGroup("Cycle");
    w.Model->Events.AddEvent(gridtest::NumericSeries(4, 0, 20), "", 1.0, EmptyValue, EmptyValue,
                             DefaultItemSharpness);
    w.BitBtn1Click();
    w.PaintBox1->resize(500, 300);
    w.PaintBox1->RenderPicture(); // lays out the barometer panel: x 0..500 over bars 1..101
    // LevelMark belongs to the whole program; it is copied here and put back at the end of the
    // test.
    const TLevelMark kept = LevelMark;
    w.ChartMouseDown(100, 50, false);
    w.ChartMouseMove(200, 50, false); // the whole range cannot pan
    w.ChartMouseUp(200, 50);
    EXPECT_EQ(w.FirstBar, 1);
    // x 100 is bar 1 + 100 / 5 = 21 and x 200 is bar 41. A drag marks a stretch of bars and leaves
    // Value empty.
    EXPECT_EQ(LevelMark.First, 21);
    EXPECT_EQ(LevelMark.Last, 41);
    EXPECT_EQ(LevelMark.Value, EmptyValue);
    w.ChartMouseDown(300, 50, false);
    // Two pixels of movement still count as a click: both 300 and 302 fall on bar 61, so a single
    // moment is marked instead of a range.
    w.ChartMouseUp(302, 50);
    EXPECT_EQ(LevelMark.Index, 61);
    EXPECT_DOUBLE_EQ(LevelMark.Value, t.table->TOfIndex(61));
    // The cursor moment still comes from the last mouse move, at x 200, since pressing and
    // releasing the button does not change it.
    EXPECT_DOUBLE_EQ(ChartCursorMoment, t.table->TOfIndex(41));

    w.SpeedButton6->setChecked(true);
    // The band is drawn from right to left on purpose of order: x 250 is bar 51 and x 50 is bar
    // 11, and the range must still come out as 11..51.
    w.ChartMouseDown(250, 50, false);
    w.ChartMouseMove(50, 80, false);
    EXPECT_TRUE(w.RubberBand);
    w.ChartMouseUp(50, 80);
    EXPECT_EQ(w.FirstBar, 11);
    EXPECT_EQ(w.LastBar, 51);
    EXPECT_FALSE(w.RubberBand);
    // Panning keeps the length of the range.
    w.SpeedButton5->setChecked(true);
    // The mouse handlers use the layout of the last drawing, so the picture is made again for
    // 11..51. Now 40 steps fill 500 pixels, 12.5 pixels for each bar.
    w.PaintBox1->RenderPicture();
    w.ChartMouseDown(250, 50, false);
    w.ChartMouseMove(150, 50, false);
    // 100 pixels to the left are 100 / 12.5 = 8 bars, which takes 11..51 to 19..59.
    EXPECT_EQ(w.FirstBar, 19);
    EXPECT_EQ(w.LastBar, 59);
    w.ChartMouseUp(150, 50);
    LevelMark = kept;
}

TEST(BradleyWindow, LineStyleTakesTheWidthAndTheCaption)
{
    WindowOnTable t(30);
    TBradley_New_QV& w = *t.window;
    platform::DialogScript script;
    // The answer runs inside SpeedButtonColorClick, while the dialog is open. The cast to a
    // reference throws if some other window was opened.
    script.AnswerModal([](QWidget& W) {
        auto& d = dynamic_cast<TDD_Line_Style&>(W);
        d.SpinEdit1->setValue(5);
        d.Edit1->setText(QStringLiteral("Weekly Bradley"));
        d.BitBtn1->click();
        return d.ModalResult();
    });
    w.SpeedButtonColorClick();
    // Nothing left in the script shows that the dialog really came up; otherwise the answer would
    // still be waiting.
    EXPECT_EQ(script.Remaining(), 0u);
    EXPECT_EQ(w.SpinEdit1->value(), 5);
    EXPECT_EQ(w.windowTitle().toStdString(), "Weekly Bradley");
    EXPECT_EQ(w.ColorGrid1->currentRow(), 9); // red stays the grid's entry
}

// "Save As" of a mode-4 model asks for a description and stores the custom header; "Open" lists the
// file through the reader and opens it as mode 5 with the description as its name.
TEST(BradleyWindow, SaveAsACustomModelAndOpenItAgain)
{
    WindowOnTable t(60);
    TBradley_New_QV& w = *t.window;
    w.Model->AddGroup("Moon");
    w.Model->Events.AddEvent(gridtest::NumericSeries(4, 0, 10), "", 1.0, EmptyValue, EmptyValue,
                             DefaultItemSharpness);
    w.Model->Mode = 4;
    const std::filesystem::path dyn = t.folder.Folder() / "Dyn";
    // The folder is made beforehand, as the file chosen below is to be written into it.
    std::filesystem::create_directories(dyn);
    {
        platform::DialogScript script;
        // The description is asked for before the file name, and the answers are queued in that
        // order.
        script.AnswerModal([](QWidget& W) {
            auto& d = dynamic_cast<QInputDialog&>(W);
            EXPECT_EQ(d.windowTitle().toStdString(), "Input Model Description");
            d.setTextValue(QStringLiteral("Moon aspects"));
            return static_cast<int>(platform::mrOk);
        });
        // The name is given with ".txt" on purpose: saving replaces the ending, and the file
        // looked for below is "moon.brd".
        script.AnswerFile(platform::DialogKind::SaveFile, (dyn / "moon.txt").string());
        w.SpeedButton13Click();
        EXPECT_EQ(script.Remaining(), 0u);
    }
    ASSERT_TRUE(std::filesystem::exists(dyn / "moon.brd"));
    {
        platform::DialogScript script;
        script.AnswerModal([](QWidget& W) {
            auto& r = dynamic_cast<TMM_BB_Read&>(W);
            EXPECT_EQ(r.windowTitle().toStdString(), "Select the Bradley Style Model");
            // "moon.brd" is the one name listed, so row 0 is certain to be the model just saved.
            EXPECT_EQ(r.Names, std::vector<std::string>{"moon.brd"});
            r.StringGrid1->selectRow(0);
            r.BitBtn1Click();
            return r.ModalResult();
        });
        w.SpeedButton1Click();
        EXPECT_EQ(script.Remaining(), 0u);
    }
    EXPECT_EQ(w.Model->Mode, 5);
    EXPECT_EQ(w.ModelName, "Moon aspects");
    EXPECT_EQ(w.windowTitle().toStdString(), "Bradley Barometer: Moon aspects");
    EXPECT_TRUE(w.Model->Computed);
    // The term panels are built anew from the file, one for its single group.
    ASSERT_EQ(w.TermPanels.size(), 1u);
}

// A model file whose count of terms is far beyond what it describes is refused with a message; the
// open model and its term panels stay.
TEST(BradleyWindow, ADamagedModelFileLeavesTheOpenModel)
{
    WindowOnTable t(20);
    TBradley_New_QV& w = *t.window;
    w.Model->AddGroup("Moon");
    w.Model->AddGroup("Sun");
    w.BuildTermPanels();
    const std::filesystem::path file = t.folder.Folder() / "damaged.brd";
    // The count is the largest signed 32-bit value, so making room for that many terms before
    // checking it against the headers would fail.
    testsupport::WriteBytes(file, "[OPTIONS]\r\nZuvo_CountGroups=2147483647\r\nZuvo_Headers=a@\r\n");
    {
        platform::DialogScript script;
        // The message has to contain the refused count, so the user can see which value was wrong.
        script.AnswerMessage(platform::mrOk, "2147483647");
        EXPECT_FALSE(w.OpenModelFile(file.string()));
        EXPECT_EQ(script.Remaining(), 0u);
    }
    EXPECT_EQ(w.Model->TermCount, 2);
    // Neither the count nor the headers of the file may reach the open model, even though the file
    // could be opened and partly read.
    EXPECT_EQ(w.Model->Headers, (std::vector<std::string>{"Moon", "Sun"}));
    EXPECT_EQ(w.TermPanels.size(), 2u);
}

// "Send to strategy": the shown barometer scaled onto 0..1 under the dialog's name, colour and width,
// and with "ROC" its speed in the paler colour as "... Derive"; a full table takes nothing.
TEST(BradleyWindow, SendsTheBarometerAndItsSpeedToTheStrategy)
{
    // The slots are shared by the whole program; they are emptied so that the curves sent below
    // land in slots 1 and 2.
    FreeAllStrategyElements();
    WindowOnTable t(400);
    TBradley_New_QV& w = *t.window;
    w.Model->AddGroup("Cycle");
    w.Model->Events.AddEvent(gridtest::NumericSeries(4, 0, 20), "", 1.0, EmptyValue, EmptyValue,
                             DefaultItemSharpness);
    w.SpinEdit7->setValue(100); // bars 300..400 only
    w.BitBtn1Click();
    ASSERT_TRUE(w.Model->Computed);
    w.CheckBoxDerive->setChecked(true);
    {
        platform::DialogScript script;
        script.AnswerModal([](QWidget& W) {
            auto& d = dynamic_cast<TSS_S31&>(W);
            EXPECT_EQ(d.Edit1->text().toStdString(), "Bradley");
            d.Edit1->setText(QStringLiteral("Weekly"));
            d.ColorGrid1->setCurrentRow(12); // blue
            d.SpinEdit1->setValue(3);
            d.BitBtn1Click();
            return d.ModalResult();
        });
        w.SpeedButton4Click();
        EXPECT_EQ(script.Remaining(), 0u);
    }
    // The cast gives null for an empty slot as well as for an element that is no curve, so the
    // assertions below cover both.
    auto* barometer = dynamic_cast<TCurveElement*>(ProgramStrategyTable().Element(1));
    auto* speed = dynamic_cast<TCurveElement*>(ProgramStrategyTable().Element(2));
    ASSERT_NE(barometer, nullptr);
    ASSERT_NE(speed, nullptr);
    EXPECT_EQ(barometer->Name, "Weekly");
    EXPECT_EQ(barometer->Color, 0xFF0000u);
    EXPECT_EQ(barometer->Width, 3);
    EXPECT_EQ(speed->Name, "Weekly Derive");
    EXPECT_EQ(speed->Color, PalerStrategyColour(0xFF0000u));
    EXPECT_EQ(speed->Width, 3);
    // Both limits start far outside the scaled values, so the first filled bar sets them; if no
    // bar were filled, the checks after the loop would fail.
    double lo = 1e22, hi = -1e22;
    for (int i = 1; i <= 400; ++i) {
        const double v = barometer->ValueAtBar(i);
        // Bars before the shown part must be empty. Bar 299 is tested neither way, as it lies at
        // the edge of the 300..400 range.
        if (i < 299) EXPECT_EQ(v, EmptyValue) << i;
        if (IsEmptyValue(v)) continue;
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    EXPECT_NEAR(lo, 0.0, 1e-6);
    EXPECT_NEAR(hi, 1.0, 1e-6);
    EXPECT_EQ(ProgramStrategyTable().Count, 2);

    // The committee's hand-over takes no dialog; a full table takes nothing.
    EXPECT_TRUE(w.SendBarometerToStrategy("Bradley Basis=1 (1 bars)", 0x0000FF, 2));
    EXPECT_EQ(ProgramStrategyTable().Element(3)->Name, "Bradley Basis=1 (1 bars)");
    // Slots 1 to 3 are taken by now, so plain elements in the rest leave no room for another
    // curve.
    for (int s = 4; s <= StrategySlotCount; ++s)
        ProgramStrategyTable().SetElement(s, std::make_unique<TStrategyElement>());
    EXPECT_FALSE(w.SendBarometerToStrategy("more", 0, 1));
    platform::DialogScript none;
    w.SpeedButton4Click(); // no dialog opens
    EXPECT_EQ(none.Remaining(), 0u);
    FreeAllStrategyElements();
}

// The forecast area after the LBC is filled from the LBC's x position to the right edge, the whole
// plot when the LBC lies at or before the first shown bar.
TEST(BradleyWindow, OwnChartFillsTheForecastAreaAfterTheLbc)
{
    WindowOnTable t(101);
    TBradley_New_QV& w = *t.window;
    TPredictorProfile profile(&*t.table);
    w.Profile = &profile;
    for (int k = 0; k < 3; ++k) // the area needs a price series of more than 2 bars
        t.table->TimeSet.NewBar();
    w.Model->AddGroup("Cycle");
    w.Model->Events.AddEvent(gridtest::NumericSeries(4, 0, 20), "", 1.0, EmptyValue, EmptyValue,
                             DefaultItemSharpness);
    w.BitBtn1Click();
    w.PaintBox1->resize(500, 300);
    // The low byte of the colour is red and the high byte blue, the reverse of the order in QRgb,
    // so the bytes are taken apart one by one.
    const QRgb forecast =
        qRgb(QV_TestingColor & 0xFF, (QV_TestingColor >> 8) & 0xFF, (QV_TestingColor >> 16) & 0xFF);
    // Looks along one pixel row at half the height of the picture and counts the forecast colour
    // from x0 up to, but not including, x1.
    const auto countForecast = [&](const QImage& picture, int x0, int x1) {
        int n = 0;
        for (int x = x0; x < x1; ++x)
            n += picture.pixel(x, 150) == forecast;
        return n;
    };
    QImage picture = w.PaintBox1->RenderPicture();
    EXPECT_EQ(countForecast(picture, 0, 500), 0); // no LBC
    // Bar 61 lies 60 of 100 steps along the 500 pixels, which gives x 300.
    profile.SetLBC(t.table->TOfIndex(61));        // x = 300
    picture = w.PaintBox1->RenderPicture();
    // Ten pixels on either side of x 300 are left out, so the exact edge does not matter. Of the
    // 190 pixels on the right more than 150 must match, which leaves room for lines drawn over the
    // area.
    EXPECT_EQ(countForecast(picture, 0, 290), 0);
    EXPECT_GT(countForecast(picture, 310, 500), 150);
    // The range now starts at bar 70, after the LBC at bar 61, so the area has to begin at the
    // left edge.
    w.FirstBar = 70;
    w.LastBar = 101;
    picture = w.PaintBox1->RenderPicture();
    EXPECT_GT(countForecast(picture, 0, 300), 250);
}

} // namespace
