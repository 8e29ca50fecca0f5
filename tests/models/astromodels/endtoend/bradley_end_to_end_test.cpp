// The Bradley Barometer in a whole program run, offscreen: message 1404 with WParam 100 opens a window
// named "Harmonic Box" over the events clipboard. With an empty clipboard it has nothing to calculate;
// with a cycle event it opens one term "All Events" of weight 1, calculates, and the barometer stands
// on the main chart (time and bar axis) and in the window's own chart. Another WParam opens nothing.
#include "app/lbc/predictor_profile.hpp"
#include "app/strategy/strategy_table.hpp"
#include "app/ui/mainwindow/main_window.hpp"
#include "app/ui/predictor/serve_panel.hpp"
#include "core/base/empty_value.hpp"
#include "core/ui/dialogs/stock_index_frame.hpp"
#include "core/ui/forms/flicker_free_paint_box.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "events/definition/event_text.hpp"
#include "events/models/events_clipboard.hpp"
#include "eventsui/strategy/strategy_dialogs.hpp"
#include "models/astromodels/ui/bbread/bb_read_window.hpp"
#include "models/astromodels/ui/bradley/bradley_window.hpp"
#include "models/astromodels/ui/bradleyedit/bradley_edit_window.hpp"
#include "platform/canvas/canvas.hpp"
#include "platform/canvas/symbol_glyphs.hpp"
#include "platform/pending_events.hpp"
#include "platform/program_folder.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/form_classes.hpp"
#include "platform/ui/window_messages.hpp"
#include "prices/ui/indicator_dialog_base.hpp"
#include "support/daily_price_file.hpp"
#include "support/program_folders.hpp"
#include "support/program_session.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFontMetrics>
#include <QGroupBox>
#include <QImage>
#include <QInputDialog>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QToolButton>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace qv;

void WritePriceFile(const fs::path& File, int Count)
{
    // The price swings between 90 and 110 and repeats after 2 * pi * 7, about 44 rows. The fitting
    // session uses a sine of length 44 to match this wave.
    testsupport::WriteDailyPriceFile(File, QDate(2023, 1, 2), Count,
                                     [](int i) { return 100 + 10 * std::sin(i / 7.0); });
}

// Finds the open barometer windows by their type among the program's forms. A window that is
// already closing is left out, as it can still be in the list. The pointers own nothing and must
// not be used once their window is closed and the pending events have run.
std::vector<TBradley_New_QV*> Barometers()
{
    std::vector<TBradley_New_QV*> found;
    for (platform::Form* f : platform::ApplicationForms())
        if (auto* w = dynamic_cast<TBradley_New_QV*>(f); w && !w->Closing) found.push_back(w);
    return found;
}

// Pixels of Colour in the main chart's price area.
int ChartPixels(TForm1& Form, platform::TColor Colour)
{
    // The chart is drawn through its own paint handler into an image of the same size, so nothing
    // has to appear on a screen.
    QImage image(Form.PaintBoxM->width(), Form.PaintBoxM->height(), QImage::Format_RGB32);
    {
        // The inner block ends the canvas before the pixels are read, so that no painter is still
        // open on the image.
        platform::Canvas canvas(&image);
        Form.PaintBoxMPaint(Form.PaintBoxM, canvas);
    }
    const TRect r = Form.Session.ChartRect;
    int count = 0;
    for (int px = r.Left; px < r.Right; ++px)
        for (int py = r.Top; py < r.Bottom; ++py) {
            const QRgb c = image.pixel(px, py);
            // Qt's colour parts are put together again as a platform colour, because the two may
            // order the channels differently. The match is exact, so blended edge pixels do not
            // count.
            count += platform::RGBColor(qRed(c), qGreen(c), qBlue(c)) == Colour;
        }
    return count;
}

// The pixels the window's barometer adds to the main chart in the axis mode (0 time, 1 bars): the
// chart with the line shown against the same chart with it hidden.
int BarometerPixels(TForm1& Form, TBradley_New_QV& W, int Axis)
{
    // The colour comes from the window's current line colour, so a test that wants another colour
    // has to choose it before calling this.
    const platform::TColor colour = W.ColorGrid1->Color(W.LineColor);
    W.ServePanel->SeparateButton->setChecked(false);
    Form.ComboBoxViewTime->setCurrentIndex(Axis);
    // The handler is called directly after the index is set, so the axis mode is applied even if
    // the index was already the wanted one.
    Form.ComboBoxViewTimeChange();
    EXPECT_EQ(Form.Session.View.AxisMode, Axis);
    // Hiding first gives a base count that takes out other things drawn in the same colour: 12
    // pixels hidden and 90 shown give 78. The line is left shown and the axis mode stays changed
    // afterwards.
    W.ServePanel->ShowBox->setChecked(false);
    const int hidden = ChartPixels(Form, colour);
    W.ServePanel->ShowBox->setChecked(true);
    return ChartPixels(Form, colour) - hidden;
}

// Counts over the whole picture and subtracts no base count, so anything else drawn in that colour
// is included.
int PicturePixels(const QImage& Picture, platform::TColor Colour)
{
    int count = 0;
    for (int y = 0; y < Picture.height(); ++y)
        for (int x = 0; x < Picture.width(); ++x) {
            const QRgb c = Picture.pixel(x, y);
            count += platform::RGBColor(qRed(c), qGreen(c), qBlue(c)) == Colour;
        }
    return count;
}

// Runs inside the started program. A failed ASSERT leaves this function at once, so the later
// steps never work with a window or model that is not there.
void Session(TForm1& Form)
{
    const fs::path data = testsupport::FreshFolder("bradley_data");
    WritePriceFile(data / "prices.txt", 150);
    testsupport::OpenPriceHistory(Form, data.string(), "prices.txt", 30);
    ASSERT_GT(Form.Session.FindDynamic->BarCount(), 100);

    // The clipboard is shared by the whole program, so it is emptied before the case that depends
    // on it being empty.
    EventsClipboardClear();
    Form.Perform(platform::WM_OPEN_BRADLEY, 5, 0);
    // Pending events run before the check, so a window that opened late would be noticed too.
    platform::ProcessPendingEvents();
    EXPECT_TRUE(Barometers().empty());

    Form.Perform(platform::WM_OPEN_BRADLEY, 100, 0);
    ASSERT_EQ(Barometers().size(), 1u);
    TBradley_New_QV& empty = *Barometers().front();
    EXPECT_EQ(empty.windowTitle().toStdString(), BradleyClipboardModelName);
    EXPECT_EQ(empty.ModelName, BradleyClipboardModelName);
    EXPECT_EQ(empty.Model->Events.Count(), 0);
    // The timer's handler sets the enabled state of the buttons. Calling it directly avoids
    // waiting for the timer to fire.
    empty.Timer1Timer();
    EXPECT_FALSE(empty.BitBtn1->isEnabled());
    EXPECT_FALSE(empty.Model->Computed);
    empty.close();
    // Closing is completed by the pending events; the reference empty must not be used from here
    // on.
    platform::ProcessPendingEvents();
    EXPECT_TRUE(Barometers().empty());

    // A 20-day cycle in the clipboard.
    TEvList model;
    TEventDef sine;
    sine._T = EventKind::NumericSeries;
    sine.NumericSeries.NEV1 = 4;
    // The length of the cycle: 20.
    sine.NumericSeries.NEV3 = 20;
    model.AddEvent(sine, "", 1.0, EmptyValue, EmptyValue, DefaultItemSharpness);
    ASSERT_TRUE(EventsClipboardCopy(model));
    // This time the window is opened through the menu command instead of the message, so both ways
    // in are covered.
    ASSERT_TRUE(Form.RunCommand("BradleyBarometer1Click")); // "Tools" - "Bradley Barometer"
    ASSERT_EQ(Barometers().size(), 1u);
    TBradley_New_QV& w = *Barometers().front();
    EXPECT_EQ(w.windowTitle().toStdString(), BradleyClipboardModelName);
    ASSERT_EQ(w.Model->TermCount, 1);
    EXPECT_EQ(w.Model->Headers[0], "All Events");
    EXPECT_EQ(w.Model->Weights.GetItem(0), 1.0);
    ASSERT_TRUE(w.Model->Computed);
    const int n = w.Model->BarCount();
    // Bars count from 1, so n is the last bar; the barometer has to reach it and not stop earlier.
    EXPECT_NE(w.Model->Barometer.GetItem(n), EmptyValue);
    ASSERT_EQ(w.TermPanels.size(), 1u);

    // On the main chart, against the same chart with the window's line hidden.
    EXPECT_GT(BarometerPixels(Form, w, 0), 30) << "time axis";
    EXPECT_GT(BarometerPixels(Form, w, 1), 30) << "bar axis";
    const platform::TColor colour = w.ColorGrid1->Color(w.LineColor);

    // In the window's own chart.
    w.PaintBox1->resize(500, 300);
    // The picture is rendered at the size just given to the paint box, so the count does not
    // depend on the window's layout.
    EXPECT_GT(PicturePixels(w.PaintBox1->RenderPicture(), colour), 50);
    w.close();
    platform::ProcessPendingEvents();
}

TEST(AstroModelsEndToEnd, BradleyBarometerFromTheEventsClipboard)
{
    // If this returns true the test ends here; the session runs in the call where it returns
    // false. The clipboard, the strategy table and the open forms belong to the whole program, so
    // sessions should not share a process.
    if (testsupport::RunInOwnProcess()) return;
    testsupport::RunProgramWith(Session);
}

// The trader edits the model in "Edit Model" (a typed weight, a new term), calculates again, fits the
// weights to the Close in the "Target" group and sends the barometer to the strategy.
void EditAndFitSession(TForm1& Form)
{
    // Each session uses a data folder of its own name, so the price files do not mix.
    const fs::path data = testsupport::FreshFolder("bradley_fit_data");
    WritePriceFile(data / "prices.txt", 150);
    testsupport::OpenPriceHistory(Form, data.string(), "prices.txt", 30);
    ASSERT_NE(Form.Session.LbcProfile, nullptr);
    // The position is given as the time of bar 120, and the index is recalculated afterwards
    // because it has to follow the new time.
    Form.Session.LbcProfile->SetLBC(Form.Session.FindDynamic->TimeSet.Bar(120)->Time);
    Form.Session.LbcProfile->RecalcLBCIndex();

    TEvList model;
    TEventDef sine;
    sine._T = EventKind::NumericSeries;
    sine.NumericSeries.NEV1 = 4;
    sine.NumericSeries.NEV3 = 44;
    model.AddEvent(sine, "", 1.0, EmptyValue, EmptyValue, DefaultItemSharpness);
    // Left at its defaults the series is a constant 1, which makes the effect of its weight easy
    // to work out below.
    TEventDef constant;
    constant._T = EventKind::NumericSeries;
    model.AddEvent(constant, "", 1.0, EmptyValue, EmptyValue, DefaultItemSharpness);
    ASSERT_TRUE(EventsClipboardCopy(model));
    ASSERT_TRUE(Form.RunCommand("BradleyBarometer1Click"));
    ASSERT_EQ(Barometers().size(), 1u);
    TBradley_New_QV& w = *Barometers().front();
    ASSERT_TRUE(w.Model->Computed);
    // A bar near the end, read before the weight is edited so that the change can be measured.
    const int bar = w.Model->BarCount() - 5;
    const double before = w.Model->Barometer.GetItem(bar);

    // "Edit": the term's events in the grid; a typed weight recalculates the barometer.
    w.Timer1Timer();
    ASSERT_TRUE(w.SpeedButton2->isEnabled());
    w.SpeedButton2->click();
    TWBradley_New_Edit& edit = *w.EditWindow;
    ASSERT_TRUE(edit.isVisible());
    EXPECT_EQ(edit.ComboBox1->currentText().toStdString(), "All Events");
    // One row for each event, the sine in row 0 and the constant in row 1.
    ASSERT_EQ(edit.StringGrid1->rowCount(), 2);
    edit.StringGrid1->item(1, 2)->setText(QStringLiteral("3"));
    // Leaves the edited cell, as a trader would after typing, before the model is read.
    edit.StringGrid1->setCurrentCell(0, 1);
    EXPECT_EQ(w.Model->Events.Item(1).Weight, 3.0);
    // The constant is 1 at the bar, so raising its weight from 1 to 3 adds exactly 2. The value is
    // already new here, without a press of the calculate button.
    EXPECT_DOUBLE_EQ(w.Model->Barometer.GetItem(bar), before + 2.0);
    {
        // The answer has to be prepared before the click, because the click does not return until
        // the modal dialog is closed.
        platform::DialogScript script;
        script.AnswerModal([](QWidget& W) {
            // The cast to a reference throws if some other dialog appears, so a wrong dialog
            // cannot be answered by mistake.
            dynamic_cast<QInputDialog&>(W).setTextValue(QStringLiteral("Slow"));
            return static_cast<int>(platform::mrOk);
        });
        edit.SpeedButton2->click();
    }
    EXPECT_EQ(w.TermPanels.size(), 2u);
    // Unlike a typed weight, a new term leaves the model uncalculated until the button is pressed.
    EXPECT_FALSE(w.Model->Computed);
    edit.SpeedButton1->click(); // "Close" hides it
    EXPECT_FALSE(edit.isVisible());
    w.BitBtn1->click();
    ASSERT_TRUE(w.Model->Computed);

    // "Target": the weights fitted to the Close.
    w.Timer1Timer();
    ASSERT_TRUE(w.SpeedButton12->isEnabled());
    w.SpeedButton12->click();
    ASSERT_TRUE(w.TargetGroup->isVisible());
    // Kind 0 with ValueKind 3 selects the Close as the series that the weights are fitted to.
    TIndicatorDescriptor close;
    close.Kind = 0;
    close.ValueKind = 3;
    w.Frame_Stock_Index1->SetStockIndex(close);
    w.SpinEdit5->setValue(2);
    w.BitBtnOpt->click();
    // The fit is finished when the click returns, so the title can be checked without waiting.
    EXPECT_EQ(w.TargetGroup->title().toStdString(), "Optimization, Finished");
    EXPECT_FALSE(w.Label7->text().isEmpty());
    EXPECT_TRUE(w.Button1->isVisible());
    w.BitBtn3->click(); // "Hide"
    EXPECT_FALSE(w.TargetGroup->isVisible());

    // "Send to strategy".
    FreeAllStrategyElements();
    {
        platform::DialogScript script;
        script.AnswerModal([](QWidget& W) {
            auto& d = dynamic_cast<TSS_S31&>(W);
            d.BitBtn1Click();
            // The dialog's own result is handed back, so the script ends it just as its button
            // did.
            return d.ModalResult();
        });
        w.SpeedButton4->click();
    }
    ASSERT_NE(ProgramStrategyTable().Element(1), nullptr);
    EXPECT_EQ(ProgramStrategyTable().Element(1)->Name, "Bradley");
    // The strategy table outlives the window, so the element is removed before the session ends.
    FreeAllStrategyElements();
    w.close();
    platform::ProcessPendingEvents();
    EXPECT_TRUE(Barometers().empty());
}

TEST(AstroModelsEndToEnd, BradleyModelEditedFittedAndSentToTheStrategy)
{
    if (testsupport::RunInOwnProcess()) return;
    testsupport::RunProgramWith(EditAndFitSession);
}

// "Edit Model" - "Add Rulers/Detriments/Terms/Faces Model" and "Tarnsit-Transit Aspects Model": the
// program's dialogs add their batches to the selected term, and the model is calculated again.
void EventBatchSession(TForm1& Form)
{
    const fs::path data = testsupport::FreshFolder("bradley_batch_data");
    WritePriceFile(data / "prices.txt", 150);
    testsupport::OpenPriceHistory(Form, data.string(), "prices.txt", 30);
    TEvList model;
    // A single constant event starts the model, which is the 1 in the event counts below.
    TEventDef constant;
    constant._T = EventKind::NumericSeries;
    model.AddEvent(constant, "", 1.0, EmptyValue, EmptyValue, DefaultItemSharpness);
    ASSERT_TRUE(EventsClipboardCopy(model));
    ASSERT_TRUE(Form.RunCommand("BradleyBarometer1Click"));
    ASSERT_EQ(Barometers().size(), 1u);
    TBradley_New_QV& w = *Barometers().front();
    ASSERT_TRUE(w.Model->Computed);
    w.Timer1Timer();
    w.SpeedButton2->click();
    TWBradley_New_Edit& edit = *w.EditWindow;
    ASSERT_TRUE(edit.isVisible());
    // Brings the enabled state of the batch entries up to date before it is checked.
    edit.RefreshBatchEntries();
    ASSERT_TRUE(edit.RulersModel1->isEnabled());
    ASSERT_TRUE(edit.AspectsModel1->isEnabled());
    {
        platform::DialogScript script;
        script.AnswerModal([](QWidget& W) {
            EXPECT_EQ(W.windowTitle().toStdString(), "Rulers/Detriments/Terms/Faces");
            auto* in_mundo = W.findChild<QCheckBox*>("CheckBox12");
            // The pointer is tested first, so a missing check box fails the expectation instead of
            // crashing. The box is expected to be disabled because the bars are daily.
            EXPECT_TRUE(in_mundo && !in_mundo->isEnabled()) << "daily bars";
            W.findChild<QPushButton*>("BitBtn1")->click();
            return static_cast<int>(platform::mrOk);
        });
        edit.RulersModel1->trigger();
        // Nothing left in the script proves that the dialog really opened and was answered.
        EXPECT_EQ(script.Remaining(), 0u);
    }
    // The first batch adds 141 events to the one already there.
    ASSERT_EQ(w.Model->Events.Count(), 1 + 141);
    // A batch leaves the model uncalculated, as a new term does.
    EXPECT_FALSE(w.Model->Computed);
    {
        platform::DialogScript script;
        // This answer captures the session's variables by reference, because it looks at the
        // barometer window while the dialog is still open.
        script.AnswerModal([&](QWidget& W) {
            EXPECT_EQ(W.windowTitle().toStdString(), "Aspects Model");
            // While the dialog runs the barometer's buttons wait.
            w.Timer1Timer();
            EXPECT_FALSE(w.SpeedButton3->isEnabled());
            W.findChild<QPushButton*>("BitBtn2")->click();
            return static_cast<int>(platform::mrOk);
        });
        edit.AspectsModel1->trigger();
        EXPECT_EQ(script.Remaining(), 0u);
    }
    // The aspects come on top of the earlier events: 1 + 141 + 360 = 502.
    ASSERT_EQ(w.Model->Events.Count(), 1 + 141 + 360);
    EXPECT_EQ(edit.StringGrid1->rowCount(), w.Model->Events.Count());
    // ... and come back once it is done.
    w.Timer1Timer();
    for (QWidget* b : std::initializer_list<QWidget*>{w.SpeedButton1, w.SpeedButton2, w.SpeedButton3,
                                                      w.SpeedButton13, w.BitBtn2})
        EXPECT_EQ(b->isEnabled(), b != w.SpeedButton1) << b->objectName().toStdString(); // Open: Edit shows
    // The events' glyphs through the program's symbol path: the Sun of the aspects, not "[".
    const QFontMetrics metrics(edit.StringGrid1->font());
    // Rows count from 0: row 0 is the constant, rows 1 to 141 the rulers batch, and row 142 the
    // first aspect.
    const QString aspect = edit.StringGrid1->item(1 + 141, 1)->text();
    // ShownEvents turns a grid row into the event's index in the model; the two need not be equal
    // when the grid shows a selected term.
    EXPECT_EQ(aspect, platform::SymbolText(EventText(w.Model->Events.Item(edit.ShownEvents[1 + 141]).Event,
                                                     true, EventOrbWord),
                                           &metrics));
    EXPECT_FALSE(aspect.contains(QLatin1Char('['))) << aspect.toStdString();
    edit.SpeedButton1->click();
    w.BitBtn1->click();
    EXPECT_TRUE(w.Model->Computed);
    w.close();
    platform::ProcessPendingEvents();
}

TEST(AstroModelsEndToEnd, EventBatchesAddedThroughEditModel)
{
    if (testsupport::RunInOwnProcess()) return;
    testsupport::RunProgramWith(EventBatchSession);
}

// A model built from nothing: "Open" and its "Create New" ask for the first term in "Edit Model",
// the aspects model fills it, the barometer is calculated onto the main chart, "Save As" writes it to
// "Dyn", and "Open" in a new window chooses it again.
void BuildSaveAndOpenSession(TForm1& Form)
{
    const fs::path data = testsupport::FreshFolder("bradley_build_data");
    WritePriceFile(data / "prices.txt", 150);
    testsupport::OpenPriceHistory(Form, data.string(), "prices.txt", 30);
    Form.BitBtn1->click(); // "Calculate": the sky of every bar
    platform::ProcessPendingEvents();
    // An empty clipboard makes the window open without events, so the model really starts from
    // nothing.
    EventsClipboardClear();
    ASSERT_TRUE(Form.RunCommand("BradleyBarometer1Click"));
    ASSERT_EQ(Barometers().size(), 1u);
    TBradley_New_QV& w = *Barometers().front();
    w.Timer1Timer();
    EXPECT_FALSE(w.BitBtn1->isEnabled()) << "nothing to calculate";
    ASSERT_TRUE(w.SpeedButton1->isEnabled());
    {
        // The two answers are used in the order given: first the model list, then the prompt for
        // the term's name that "Create New" brings up.
        platform::DialogScript script;
        script.AnswerModal([](QWidget& W) {
            auto& read = dynamic_cast<TMM_BB_Read&>(W);
            EXPECT_EQ(read.windowTitle().toStdString(), "Select the Bradley Style Model");
            read.BitBtn2Click(); // "Create New"
            return read.ModalResult();
        });
        script.AnswerModal([](QWidget& W) {
            dynamic_cast<QInputDialog&>(W).setTextValue(QStringLiteral("Aspects"));
            return static_cast<int>(platform::mrOk);
        });
        w.SpeedButton1->click();
        EXPECT_EQ(script.Remaining(), 0u);
    }
    TWBradley_New_Edit& edit = *w.EditWindow;
    ASSERT_TRUE(edit.isVisible());
    // One term was named but the count is 2, so a check must not take a fresh model to have a
    // single term.
    ASSERT_EQ(w.Model->TermCount, 2);
    EXPECT_EQ(edit.ComboBox1->currentText().toStdString(), "Aspects");
    {
        platform::DialogScript script;
        script.AnswerModal([](QWidget& W) {
            W.findChild<QPushButton*>("BitBtn2")->click();
            return static_cast<int>(platform::mrOk);
        });
        edit.AspectsModel1->trigger();
    }
    // A loose lower bound, since the exact size of the batch is checked in the batch session.
    ASSERT_GT(w.Model->Events.Count(), 100);
    edit.SpeedButton1->click();
    // The buttons were last updated while the model was empty, so they are refreshed before the
    // calculate button is checked.
    w.Timer1Timer();
    ASSERT_TRUE(w.BitBtn1->isEnabled());
    w.BitBtn1->click();
    ASSERT_TRUE(w.Model->Computed);
    // Must come before the pixel count, which reads the colour from this grid.
    w.ColorGrid1->setCurrentRow(13); // fuchsia, a colour of nothing else on the chart
    EXPECT_GT(BarometerPixels(Form, w, 0), 30) << "the barometer on the main chart";

    const fs::path file = platform::ProgramFolder() / "Dyn" / "aspects.brd";
    // The folder is made beforehand, so that the save does not depend on it existing.
    fs::create_directories(file.parent_path());
    {
        platform::DialogScript script;
        // Answers the file dialog with the full path, so no real dialog has to be operated.
        script.AnswerFile(platform::DialogKind::SaveFile, file.string());
        w.Timer1Timer();
        ASSERT_TRUE(w.SpeedButton13->isEnabled());
        w.SpeedButton13->click();
        EXPECT_EQ(script.Remaining(), 0u);
    }
    ASSERT_TRUE(fs::exists(file));
    // Kept in a variable because the window and its model are gone after the close below.
    const int events = w.Model->Events.Count();
    w.close();
    platform::ProcessPendingEvents();

    ASSERT_TRUE(Form.RunCommand("BradleyBarometer1Click"));
    ASSERT_EQ(Barometers().size(), 1u);
    TBradley_New_QV& again = *Barometers().front();
    {
        platform::DialogScript script;
        script.AnswerModal([](QWidget& W) {
            auto& read = dynamic_cast<TMM_BB_Read&>(W);
            // The list must hold exactly the file just saved, which works because the program
            // folder belongs to this test.
            EXPECT_EQ(read.Names, std::vector<std::string>{"aspects.brd"});
            // The row is selected before the button is pressed, since the press takes the selected
            // model.
            read.StringGrid1->selectRow(0);
            read.BitBtn1Click();
            return read.ModalResult();
        });
        again.Timer1Timer();
        again.SpeedButton1->click();
        EXPECT_EQ(script.Remaining(), 0u);
    }
    EXPECT_EQ(again.Model->Events.Count(), events);
    EXPECT_EQ(again.Model->TermCount, 2);
    // Opening a saved model also calculates it; the calculate button was not pressed here.
    EXPECT_TRUE(again.Model->Computed);
    again.close();
    platform::ProcessPendingEvents();
}

TEST(AstroModelsEndToEnd, ANewBradleyModelIsBuiltSavedAndOpenedAgain)
{
    if (testsupport::RunInOwnProcess()) return;
    // Declared before the program starts, so the folder outlasts the session that saves into it
    // and reads from it. It gives "Dyn" a place without models from elsewhere.
    testsupport::OwnProgramFolder folder;
    testsupport::RunProgramWith(BuildSaveAndOpenSession);
}

} // namespace
