/*
 * Drives the Simple Models window by setting its controls, calling its click handlers directly and
 * reading back the widgets, the model and painted pixels. The fixture gives each test a new window
 * tied to a table of twelve closes and a view over them. Tests that calculate first hand an event
 * list and an equation to SetEventsAndFormula, where L1 and L2 stand for the listed events by
 * position. Handlers that open a dialog are answered from a script, so the answer must be queued
 * before the click. The last two tests carry a model through records, files and the worksheet
 * registry into further windows.
 */
#include "app/ui/predictor/serve_panel.hpp"
#include "app/view/viewed_interval.hpp"
#include "app/worksheet/worksheet_records.hpp"
#include "core/formula/formula_evaluator.hpp"
#include "core/settings/trader_settings.hpp"
#include "core/ui/dialogs/line_style_dialog.hpp"
#include "eventcalc/support/marked_table.hpp"
#include "eventsui/simplemodels/simple_models_opener.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/form_classes.hpp"
#include "platform/ui/window_messages.hpp"
#include "support/paint_test_support.hpp"
#include "support/setting_guard.hpp"
#include "support/window_test_support.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

using namespace qv;
using gridtest::Ingress;

// Differs from a plain Ingress(SlotMars) only in _CM, which is 0 here. The opener test counts on
// that difference to tell which of two listed events was taken.
TEventDef MarsInTaurus()
{
    TEventDef d = Ingress(SlotMars);
    d._CM = 0;
    return d;
}

// Events keep the order given, so the first becomes L1 in an equation and the second L2.
TEventsList ListOf(std::initializer_list<TEventDef> Events, const std::string& Name = {})
{
    TEventsList list;
    list.UserName = Name;
    for (const TEventDef& d : Events)
        list.AddEvent(d, false);
    return list;
}

// The window holds plain pointers to the table and the view, which are members here. TearDown
// deletes the window before the members are destroyed, so those pointers stay valid for as long as
// the window lives.
class SimpleModelsWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Formula variables live outside the window, so they are cleared on both sides of a test.
        // Otherwise an L1 or L3 left by one test could be known to the evaluator in the next.
        FormulaClearVariables();
        window = new TMM_ZUR1;
        // The serve panel has to exist before the test bodies run, since they reach through
        // window->ServePanel to its header, colour and "Separate Panel" button.
        window->ShowServePanel();
        window->Series = &*table;
        // Bars count from 1, so 1 to BarCount() puts the whole table in view.
        view.ViewFirstIdx = 1;
        view.ViewLastIdx = table->BarCount();
        window->View = &view;
    }
    void TearDown() override
    {
        delete window;
        FormulaClearVariables();
    }
    // Closes that follow Mars in Taurus (bars 7..12) except the last.
    gridtest::PricedMarkedTable table{{1, 1, 1, 1, 1, 1, 5, 5, 5, 5, 5, 0}, SlotMars, 6};
    TViewedInterval view;
    TMM_ZUR1* window = nullptr;
    // Lives as long as the test, so answers can be queued at any point and Remaining() and Seen()
    // cover all the dialogs of that test.
    platform::DialogScript script;
};

TEST_F(SimpleModelsWindowTest, TheControlsCarryTheirNamesAndDefaults)
{
    // Looked up by object name rather than through members, which proves that the names themselves
    // are set. A missing one is printed by the streamed name.
    for (const char* name :
         {"Panel1",    "InfoShape",    "SpeedButton1", "SpeedButton2", "SpeedButton5", "BitBtn1",
          "BitBtn2",   "SpeedButton3", "PageControl1", "ListBox1",     "VEdit1",       "ComboBox1",
          "CheckBox1", "TrackBar1",    "TrackBar2",    "ComboBox2",    "SpinEdit2",    "SpeedButton4",
          "SpinEdit1", "BitBtnNatal",  "Panel2",       "ProgressBar1", "PopupMenu1"})
        EXPECT_NE(window->findChild<QObject*>(name), nullptr) << name;
    EXPECT_EQ(window->ListofEvents1->objectName(), "ListofEvents1");
    EXPECT_EQ(window->ListofEvents1->text(), "List of Events");
    EXPECT_EQ(window->windowTitle(), "Simple Models");
    EXPECT_EQ(window->BitBtn1->text(), "Calculate");
    EXPECT_EQ(window->BitBtn2->text(), "Break");
    EXPECT_TRUE(window->BitBtn2->isHidden());
    EXPECT_TRUE(window->ProgressBar1->isHidden());
    EXPECT_EQ(window->VEdit1->toPlainText(), "L1");
    EXPECT_EQ(window->SpeedButton5->toolTip(), "Download list");
    EXPECT_EQ(window->ComboBox1->currentIndex(), 0);
    EXPECT_EQ(window->ComboBox2->currentIndex(), 1);
    EXPECT_EQ(window->TrackBar1->value(), 70);
    EXPECT_EQ(window->TrackBar2->value(), 100);
    EXPECT_EQ(window->SpinEdit2->minimum(), 300);
    EXPECT_EQ(window->SpinEdit1->maximum(), 100);
    ASSERT_EQ(window->PageControl1->count(), 4);
    EXPECT_EQ(window->PageControl1->tabText(2), "Opt.");
    EXPECT_EQ(window->KeepOpen, 1);
    EXPECT_TRUE(window->windowFlags() & Qt::WindowStaysOnTopHint);
    // The two checks fix the slider's direction and offset: opacity is (305 - value) / 255. The
    // default 70 gives 235/255 and the far end 255 gives 50/255, so the window never fades out
    // completely. The tolerance is wider than one step of 1/255.
    EXPECT_NEAR(window->windowOpacity(), 235.0 / 255.0, 0.01);
    window->TrackBar1->setValue(255);
    EXPECT_NEAR(window->windowOpacity(), 50.0 / 255.0, 0.01);
    EXPECT_TRUE(window->IsInSeparatePanel()); // "Separate Panel" starts down
}

TEST_F(SimpleModelsWindowTest, TheRangeChoiceShowsTheBarCountOnlyForItsThirdItem)
{
    // Starts at 2 because the box already stands on 1, and Qt signals an index change only when
    // the index really changes. Coming back to 2 at the end shows that the bar count reappears
    // after being hidden.
    for (int item : {2, 0, 1, 2}) {
        window->ComboBox2->setCurrentIndex(item);
        EXPECT_EQ(window->SpinEdit2->isHidden(), item != 2) << item;
    }
}

TEST_F(SimpleModelsWindowTest, CalculateShowsBreakAndTheProgressWhileItRuns)
{
    const TEventsList list = ListOf({MarsInTaurus(), Ingress(SlotMars)});
    window->SetEventsAndFormula(&list, "L1+L2");
    EXPECT_EQ(window->ListBox1->count(), 2);
    int seenRunning = 0;
    // Counts the progress steps at which Break and the bar are showing and Calculate is not. The
    // slot runs inside BitBtn1Click, the only time this state can be seen, because the buttons are
    // back to normal when the call returns. isHidden() asks for the widget's own flag, so the
    // check does not depend on the window being on screen.
    QObject::connect(window->ProgressBar1, &QProgressBar::valueChanged, window, [&] {
        seenRunning +=
            !window->BitBtn2->isHidden() && !window->ProgressBar1->isHidden() && window->BitBtn1->isHidden();
    });
    window->BitBtn1Click();
    EXPECT_GT(seenRunning, 0);
    EXPECT_TRUE(window->Model.Calculated);
    EXPECT_TRUE(window->BitBtn2->isHidden());
    EXPECT_TRUE(window->ProgressBar1->isHidden());
    EXPECT_FALSE(window->BitBtn1->isHidden());

    // An equation naming a third event stops with the evaluator's message and an empty caption.
    window->VEdit1->setPlainText("L1+\nL3");
    script.AnswerMessage(platform::mrOk, "Error in logical equation !\r\nunknown identifier \"L3\"");
    window->BitBtn1Click();
    // Nothing left in the script means the message really appeared. Without this check a silent
    // failure would pass as well.
    EXPECT_EQ(script.Remaining(), 0u);
    ASSERT_EQ(script.Seen().size(), 1u);
    EXPECT_EQ(script.Seen()[0].caption, "");
    // The earlier successful run must not survive the failed one: Calculated goes back to false,
    // although the new formula text is already stored in the model.
    EXPECT_FALSE(window->Model.Calculated);
    EXPECT_EQ(window->Model.Formula, "L1+L3"); // the lines joined without separator
}

// SpeedButton3Click correlates the events with the target, puts the resulting equation in place of
// the typed "L2" and calculates again. With a largest lag of 0 the events must keep the lag they
// had.
TEST_F(SimpleModelsWindowTest, MaxLagZeroTakesTheCorrelationEquationAndRecalculates)
{
    const TEventsList list = ListOf({MarsInTaurus(), gridtest::NumericSeries(0)});
    window->SetEventsAndFormula(&list, "L2");
    window->ComboBox2->setCurrentIndex(0); // all bars
    window->Target = TIndicatorDescriptor{};
    window->Target.Kind = 0;
    window->Target.ValueKind = 3; // the Close
    window->SpinEdit1->setValue(0);
    window->SpeedButton3Click();
    EXPECT_TRUE(window->Model.Calculated);
    // Stops the test on an empty equation, since the two comparisons below would then pass with
    // empty strings on both sides.
    ASSERT_FALSE(window->Model.CorrelationEquation.empty());
    EXPECT_EQ(window->Model.Formula, window->Model.CorrelationEquation);
    EXPECT_EQ(window->VEdit1->toPlainText().toStdString(), window->Model.CorrelationEquation);
    EXPECT_EQ(window->Model.Events.Event(0)._Lag, 0); // no lag was tried
    // The equation's curve is now the weighted first event.
    const float w = static_cast<float>(window->Model.Correlations[0]);
    // Index 8 falls in the stretch where Mars is marked, so the event counts as 1 there and the
    // curve shows the bare weight, w * 1. The weight is narrowed to float first because the curve
    // values are compared as floats.
    EXPECT_FLOAT_EQ(window->Model.Curves[SimpleModelResultCurve].Values[8], w);
}

TEST_F(SimpleModelsWindowTest, TheLineStyleDialogAppliesOnOkAndChangesNothingOnCancel)
{
    window->SetLineColor(0x0000FF);
    window->SetCaption("Before");
    script.AnswerModal([](QWidget& w) {
        // The cast to a reference throws if some other dialog opens, so each answer also checks
        // which window the button brought up.
        auto& d = dynamic_cast<TDD_Line_Style&>(w);
        d.SpinEdit1->setValue(7);
        d.Edit1->setText("Cancelled");
        // The fields are changed before cancelling, so the checks below show that the edits are
        // dropped and not merely that nothing was edited.
        return int(platform::mrCancel);
    });
    window->SpeedButton1Click();
    EXPECT_EQ(window->LineColor, 0x0000FFu);
    EXPECT_EQ(window->LineWidth, 1);
    EXPECT_EQ(window->windowTitle(), "Before");
    EXPECT_EQ(window->PanelColor, 0xFFFFFFu);

    script.AnswerModal([](QWidget& w) {
        auto& d = dynamic_cast<TDD_Line_Style&>(w);
        EXPECT_FALSE(d.BackgroundPanel->isHidden());                  // the panel colour is edited too
        // Palette cells are 12 pixels wide and high, and the extra 3 lands inside the cell instead
        // of on its edge. Column 7, row 7 is therefore clicked at (87, 87), and the first cell at
        // (3, 3).
        d.LinePalette->ClickAt(QPoint(7 * 12 + 3, 7 * 12 + 3));       // white
        d.BackgroundPalette->ClickAt(QPoint(0 * 12 + 3, 0 * 12 + 3)); // the first cell
        d.SpinEdit1->setValue(3);
        d.Edit1->setText("New caption");
        return int(platform::mrOk);
    });
    window->SpeedButton1Click();
    EXPECT_EQ(window->LineColor, 0xFFFFFFu);
    // One line colour feeds three places: the window's own field, the serve panel and the
    // InfoShape brush. The caption likewise goes to both the window title and the panel header.
    EXPECT_EQ(window->ServePanel->Color, 0xFFFFFFu);
    EXPECT_EQ(window->InfoShape->BrushColor, 0xFFFFFFu);
    EXPECT_NE(window->PanelColor, 0xFFFFFFu);
    EXPECT_EQ(window->LineWidth, 3);
    EXPECT_EQ(window->windowTitle(), "New caption");
    EXPECT_EQ(window->ServePanel->Header->text(), "New caption");
}

TEST_F(SimpleModelsWindowTest, CancellingTheModelFileLoadsNothingAndEmptiesTheCaption)
{
    const TEventsList list = ListOf({MarsInTaurus()});
    window->SetEventsAndFormula(&list, "L1");
    script.AnswerModal([](QWidget&) { return int(platform::mrCancel); });
    window->SpeedButton2Click();
    // Cancelling keeps the loaded event but still clears the caption, in the window title and in
    // the panel header alike.
    EXPECT_EQ(window->Model.Events.Count(), 1);
    EXPECT_EQ(window->windowTitle(), "");
    EXPECT_EQ(window->ServePanel->Header->text(), "");
}

TEST_F(SimpleModelsWindowTest, ANewHistoryClearsTheCalculationSoNothingIsDrawn)
{
    const TEventsList list = ListOf({MarsInTaurus()});
    window->SetEventsAndFormula(&list, "L1");
    // With the separate panel off the curve is drawn straight onto the chart without a panel
    // background, so a pixel that is not white can only come from the curve.
    window->ServePanel->SeparateButton->setChecked(false);
    const auto painted = [&] {
        painttest::Picture p(120, 60);
        window->DrawOnChart(p.c(), TRect{0, 0, 120, 60}, TRect{0, 0, 120, 60}, true, false, 1);
        // Ends the painting before the image is read. The same step is needed wherever a Picture
        // is examined.
        p.canvas.reset();
        return testsupport::PixelsUnlike(p.image, p.image.rect(), qRgb(255, 255, 255));
    };
    EXPECT_EQ(painted(), 0); // not calculated yet
    window->BitBtn1Click();
    EXPECT_GT(painted(), 0);
    // Sent directly to the window as the notice that the price data is gone. The model must drop
    // its calculated state, or the next paint would show a curve for the old history.
    window->Perform(platform::WM_DATA_RELEASED, 0, 0);
    EXPECT_FALSE(window->Model.Calculated);
    EXPECT_EQ(painted(), 0);
}

TEST_F(SimpleModelsWindowTest, TheSeparatePanelCarriesThePanelColourAndTheModelsName)
{
    const TEventsList list = ListOf({MarsInTaurus()}, "Upper^Lower");
    window->SetEventsAndFormula(&list, "L1");
    window->Model.Events.UserName = "Upper^Lower";
    window->BitBtn1Click();
    window->PanelColor = platform::RGBColor(200, 230, 255);
    const QRgb panel = qRgb(200, 230, 255);
    // The picture is 260 wide, so the panel from 60 to 200 leaves a margin of 60 pixels on each
    // side. The name can go into either margin, depending on the setting.
    const TRect R{60, 10, 200, 90};
    for (int side : {0, 1}) {
        // The side of the price scale is a program-wide setting. The guard puts the old value back
        // after each pass, so later tests do not inherit it.
        testsupport::SettingGuard<std::int32_t> guard(Screen_Proportions_Digits_Position);
        Screen_Proportions_Digits_Position = side;
        painttest::Picture p(260, 100);
        window->DrawOnChart(p.c(), R, TRect{0, 10, 60, 90}, true, false, 1);
        p.canvas.reset();
        EXPECT_EQ(p.image.pixel(R.Left + 1, R.Top + 20), panel) << side;
        EXPECT_EQ(p.image.pixel(R.Left + 30, R.Bottom - 2), panel) << side; // the event is off there
        // The words stand outside the panel, on the price-scale side, at its top and bottom.
        const QRect left(0, R.Top, R.Left, R.Bottom - R.Top),
            right(R.Right, R.Top, 260 - R.Right, R.Bottom - R.Top);
        const QRect words = side == 0 ? left : right, other = side == 0 ? right : left;
        // Half the panel height is 40. The blank strip checked below runs from y = 26 for 20
        // pixels, between the upper word in the top 14 rows and the lower one in the bottom 14.
        const int h = (R.Bottom - R.Top) / 2;
        EXPECT_GT(testsupport::PixelsUnlike(p.image, QRect(words.x(), R.Top, words.width(), 14),
                                            qRgb(255, 255, 255)),
                  0);
        EXPECT_GT(testsupport::PixelsUnlike(p.image, QRect(words.x(), R.Bottom - 14, words.width(), 14),
                                            qRgb(255, 255, 255)),
                  0);
        EXPECT_EQ(testsupport::PixelsUnlike(p.image, QRect(words.x(), R.Top + 16, words.width(), h - 20),
                                            qRgb(255, 255, 255)),
                  0);
        EXPECT_EQ(testsupport::PixelsUnlike(p.image, other, qRgb(255, 255, 255)), 0) << side;
    }
    // The styles: "Colored Style" -1 and "Simple Line" 2 in the separate panel, always 2 on the chart.
    window->ComboBox1->setCurrentIndex(0);
    EXPECT_EQ(window->CurveStyle(), -1);
    window->ComboBox1->setCurrentIndex(1);
    EXPECT_EQ(window->CurveStyle(), 2);
    // Back to the item that gave -1, so the 2 that follows must come from leaving the separate
    // panel and not from the combo box.
    window->ComboBox1->setCurrentIndex(0);
    window->ServePanel->SeparateButton->setChecked(false);
    EXPECT_EQ(window->CurveStyle(), 2);
}

TEST_F(SimpleModelsWindowTest, TheWorksheetRecordsAndTheFilesRestoreTheModel)
{
    TEventsList list = ListOf({MarsInTaurus(), Ingress(SlotMars, 2)}, "Mars^Taurus");
    window->SetEventsAndFormula(&list, "L1 + L2*2");
    window->Model.Events.UserName = "Mars^Taurus";
    // The settings from here on differ from a new window's defaults, such as 170 against 100 on
    // TrackBar2 and the separate panel off instead of on. A window that restored nothing could not
    // pass the check.
    window->SetLineColor(0x00A300);
    window->PanelColor = 0x203040;
    window->ComboBox1->setCurrentIndex(1);
    window->CheckBox1->setChecked(true);
    window->TrackBar2->setValue(170);
    window->ServePanel->SeparateButton->setChecked(false);
    window->SetCaption("Mars\r\nmodel");
    window->Model.Natal.Year = 1999;
    window->Model.Natal.ChartName = "Natal chart";

    // Shared by both ways of restoring, so records and files must bring back the same state. The
    // carriage return and the line feed in the caption each become a space, hence the two spaces
    // in "Mars  model".
    const auto check = [](const TMM_ZUR1& w) {
        EXPECT_EQ(w.Model.Events.Count(), 2);
        EXPECT_EQ(w.Model.Events.Event(1)._Lag, 2);
        EXPECT_EQ(w.Model.Events.UserName, "Mars^Taurus");
        EXPECT_EQ(w.Model.Formula, "L1 + L2*2");
        EXPECT_EQ(w.VEdit1->toPlainText(), "L1 + L2*2");
        EXPECT_EQ(w.ListBox1->count(), 2);
        EXPECT_EQ(w.LineColor, 0x00A300u);
        EXPECT_EQ(w.InfoShape->BrushColor, 0x00A300u);
        EXPECT_EQ(w.PanelColor, 0x203040u);
        EXPECT_EQ(w.ComboBox1->currentIndex(), 1);
        EXPECT_TRUE(w.CheckBox1->isChecked());
        EXPECT_EQ(w.TrackBar2->value(), 170);
        EXPECT_FALSE(w.IsInSeparatePanel());
        EXPECT_EQ(w.windowTitle(), "Mars  model");
        EXPECT_EQ(w.ServePanel->Header->text(), "Mars  model");
        EXPECT_EQ(w.Model.Natal.Year, 1999);
        EXPECT_EQ(w.Model.Natal.ChartName, "Natal chart");
        EXPECT_TRUE(w.Model.Calculated); // loading calculates
    };

    const SimpleModelRecords records = SaveSimpleModels(*window);
    {
        TMM_ZUR1 other;
        other.ShowServePanel();
        // The series must be set before loading, because loading also calculates and needs the
        // prices.
        other.Series = &*table;
        LoadSimpleModels(other, records);
        check(other);
    }
    const auto folder = std::filesystem::temp_directory_path() / "quorvane_simple_models_test";
    std::filesystem::create_directories(folder);
    const std::string events = (folder / "model.lmd").string(), options = (folder / "model.opt").string();
    // The first file takes the events and the equation, the second the options. The plain window
    // below shows the split by loading the first alone.
    window->SaveModel(events, options);
    TMM_ZUR1 other;
    other.ShowServePanel();
    other.Series = &*table;
    other.LoadModel(events, options);
    check(other);
    // Without an options file only the events and the equation come.
    TMM_ZUR1 plain;
    plain.ShowServePanel();
    plain.Series = &*table;
    plain.LoadModel(events, "");
    EXPECT_EQ(plain.Model.Formula, "L1 + L2*2");
    EXPECT_EQ(plain.TrackBar2->value(), 100);
    // An empty events file name does nothing.
    plain.LoadModel("", options);
    // The options file exists and holds 170, so the unchanged 100 shows that the options are not
    // read either when the events name is empty.
    EXPECT_EQ(plain.TrackBar2->value(), 100);
    std::filesystem::remove_all(folder);
}

TEST_F(SimpleModelsWindowTest, TheOpenerRegistersTheClassAndOpensAsTheEditorAsks)
{
    // Registers the class with program-wide tables, which is why the test unregisters all three
    // entries at the end.
    InstallSimpleModelsWindow();
    EXPECT_TRUE(platform::FormClassRegistered(SimpleModelsClass));
    EXPECT_TRUE(ModelKindCanOpen(SimpleModelsClass));

    const TEventsList list = ListOf({MarsInTaurus(), Ingress(SlotMars)});
    ModelWindowLinks links;
    links.Series = &*table;
    links.View = &view;
    // Index 1 takes the second event alone. It becomes the only event of the new model, so its
    // equation is "L1", and its _CM of 1 tells it from the first event, which has 0.
    TMM_ZUR1* single = OpenSimpleModelsWindow(links, &list, "L1+L2", 1, 0x808000);
    ASSERT_NE(single, nullptr);
    EXPECT_EQ(single->Tag, 1);
    EXPECT_EQ(single->LineColor, 0x808000u);
    ASSERT_EQ(single->Model.Events.Count(), 1);
    EXPECT_EQ(single->Model.Events.Event(0)._CM, 1);
    EXPECT_EQ(single->Model.Formula, "L1");
    EXPECT_TRUE(single->Model.Calculated);
    EXPECT_EQ(single->Model.DrawnCurve(), 0);

    // Index -1 takes the whole list with the equation as given. No colour is passed here, so the
    // window must find one that is not 0 itself.
    TMM_ZUR1* whole = OpenSimpleModelsWindow(links, &list, "L1+L2", -1);
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(whole->Model.Events.Count(), 2);
    EXPECT_EQ(whole->Model.Formula, "L1+L2");
    EXPECT_NE(whole->LineColor, 0u);
    EXPECT_TRUE(whole->Model.Calculated);
    // The close-all request leaves them open.
    platform::BroadcastToForms(platform::WM_MODEL_WINDOWS, platform::MODEL_WINDOWS_CLOSE_ALL, 0);
    EXPECT_EQ(whole->Tag, 1);

    // The worksheet kind writes every open window, in creation order, and reopens one from its files.
    const WorksheetModelKind* kind = FindWorksheetModelKind("SIMPLE_ZUR_");
    ASSERT_NE(kind, nullptr);
    std::vector<WorksheetWindowWriter> writers = kind->Windows();
    // Asserted rather than expected, because writers[2] is used below. Creation order makes that
    // entry the window called whole.
    ASSERT_EQ(writers.size(), 3u); // the fixture's window, then the two opened
    const auto folder = std::filesystem::temp_directory_path() / "quorvane_simple_models_sheet";
    std::filesystem::create_directories(folder);
    const WorksheetFiles files = {(folder / "Temp.$$$").string(), (folder / "Temp1.$$$").string()};
    whole->TrackBar2->setValue(150);
    writers[2](files);
    // The worksheet opener receives only file names, so the series and the view come from this
    // source. The lambda refers to the local links and is therefore removed again before the test
    // ends.
    SimpleModelsContextSource() = [&] { return SimpleModelsContext{links, nullptr, {}}; };
    WorksheetOpening opening;
    const std::size_t before = platform::ApplicationForms().size();
    kind->Open(files, opening);
    // Exactly one form is added, and new forms go to the end of the list, so back() is the
    // reopened window.
    ASSERT_EQ(platform::ApplicationForms().size(), before + 1);
    auto* reopened = dynamic_cast<TMM_ZUR1*>(platform::ApplicationForms().back());
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->Model.Events.Count(), 2);
    EXPECT_EQ(reopened->Model.Formula, "L1+L2");
    EXPECT_EQ(reopened->TrackBar2->value(), 150);
    EXPECT_EQ(reopened->LineColor, whole->LineColor);
    EXPECT_TRUE(reopened->Model.Calculated);
    SimpleModelsContextSource() = nullptr;
    std::filesystem::remove_all(folder);
    // The test deletes the three windows it caused to open, while the fixture's own window is left
    // to TearDown.
    delete reopened;
    delete single;
    delete whole;
    UnregisterModelKind(SimpleModelsClass);
    UnregisterWorksheetModelKind("SIMPLE_ZUR_");
    platform::UnregisterFormClass(SimpleModelsClass);
}

} // namespace
