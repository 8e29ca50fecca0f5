// The events model on the main window: "Calculate" of the events page, "Read Model" through the
// editor, the messages that recalculate (1343, 1421), clear (1426), adopt the events clipboard (1378)
// and open "Simple Models" windows (1428).
#include "app/eventsmodel/events_model_editor_link.hpp"
#include "app/startup/startup_fixture.hpp"
#include "app/startup/startup_sequence.hpp"
#include "app/ui/mainwindow/main_window.hpp"
#include "app/ui/predictor/predictor_form.hpp"
#include "app/ui/registry/window_hooks.hpp"
#include "core/settings/bar_count.hpp"
#include "core/settings/trader_settings.hpp"
#include "core/ui/forms/flicker_free_paint_box.hpp"
#include "core/ui/forms/orvu_font_form.hpp"
#include "core/ui/forms/progress_window.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "events/lists/events_list.hpp"
#include "events/models/events_clipboard.hpp"
#include "events/ui/models/read_model_window.hpp"
#include "eventsui/editor/events_model_editor.hpp"
#include "platform/canvas/symbol_glyphs.hpp"
#include "platform/code_page.hpp"
#include "platform/ui/form_classes.hpp"
#include "platform/ui/window_messages.hpp"
#include "support/main_window_session.hpp"
#include "support/paint_test_support.hpp"
#include "support/setting_guard.hpp"
#include "support/window_test_support.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPainter>
#include <QStyleOptionViewItem>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace {

const platform::LocalClockTime Now{2024, 3, 1, 15, 30, 20, 0};

// Kind 30, subtype 0: a graded event of value 1 at every bar.
qv::TEventDef Constant()
{
    qv::TEventDef d;
    d._T = 30;
    return d;
}

class MainWindowEventsTest : public startuptest::StartupTestBase
{
protected:
    MainWindowEventsTest() : progress_(qv::ProgressDisplayEnabled)
    {
        testsupport::Application();
        qv::StartupOptionsAndCharts(Now);
        qv::ProgressDisplayEnabled = false;
        qv::RegisterEventsModelEditor();
        form = testsupport::NewMainWindow();
        form->show();
        QApplication::processEvents();
        form->BitBtn1Click(); // the bar table over the 300 grid bars
    }
    ~MainWindowEventsTest() override
    {
        delete form;
        qv::ClearMainWindowHooks();
        platform::DestroyApplicationForms();
        platform::UnregisterFormClass(qv::EventsModelEditorClass);
    }
    std::string ModelFile(int Events, const std::string& Formula)
    {
        qv::TEventsList list;
        for (int i = 0; i < Events; ++i)
            list.AddEvent(Constant(), true);
        const std::string name = (folder / "model.lmd").string();
        EXPECT_TRUE(list.SaveToFile(name, Formula));
        return name;
    }
    void ReadModel(int Events, const std::string& Formula)
    {
        const std::string file = ModelFile(Events, Formula);
        platform::DialogScript script;
        script.AnswerModal([file](QWidget& w) {
            static_cast<qv::TDD_GetHypFile&>(w).Result = file;
            return platform::mrOk;
        });
        form->ModelfromULElibraryandCalculate1Click();
    }

    testsupport::SettingGuard<bool> progress_;
    testsupport::ScratchFolder folder;
    qv::TForm1* form = nullptr;
};

TEST_F(MainWindowEventsTest, CalculateWithoutEventsSaysTheItemsAreNotDefined)
{
    platform::DialogScript script;
    script.AnswerMessage(platform::mrOk, "The logical items are not defined !");
    form->BitBtn7Click();
    EXPECT_EQ(form->Session.EventsCalculated, 0);
    EXPECT_EQ(form->Session.EventsViewMode, 0);
}

TEST_F(MainWindowEventsTest, ReadModelAndCalculateFillsTheCurvesAndTheBoxes)
{
    ReadModel(2, "L1+L2");
    EXPECT_EQ(form->PageControl1->currentWidget(), form->TabSheet2);
    ASSERT_EQ(form->Session.EventsList->Count(), 2);
    EXPECT_EQ(form->Edit1->text(), QStringLiteral("L1+L2"));
    ASSERT_EQ(form->ComboBox4->count(), 3); // the formula, then the events
    EXPECT_EQ(form->ComboBox4->itemText(0), QStringLiteral("L1+L2"));
    EXPECT_EQ(form->ComboBox2->count(), 2);
    EXPECT_EQ(form->Session.EventsCalculated, 1);
    EXPECT_EQ(form->Session.EventsViewMode, 2);
    EXPECT_TRUE(form->CheckBox3->isEnabled());
    EXPECT_FALSE(form->Session.EventItemCaptions[0].empty());
    EXPECT_TRUE(form->Session.EventItemCaptions[2].empty());
    const qv::TFindDynamic& fd = *form->Session.FindDynamic;
    EXPECT_EQ(fd.Curves[0].Values[150], 1.0f);
    EXPECT_EQ(fd.Curves[qv::FormulaResultCurve].Values[150], 2.0f);

    // A change of the model (1343) leaves it uncalculated; 1421 calculates it again.
    platform::BroadcastToForms(platform::WM_EVENTS_MODEL_CHANGED, 0, 0);
    EXPECT_EQ(form->Session.EventsCalculated, 0);
    form->Perform(platform::WM_CALCULATE_EVENTS, 0, 0);
    EXPECT_EQ(form->Session.EventsCalculated, 1);

    // 1426 empties the model through the editor: the formula "L1", nothing calculated.
    form->Perform(platform::WM_CLEAR_EVENTS_MODEL, 0, 0);
    EXPECT_EQ(form->Session.EventsList->Count(), 0);
    EXPECT_EQ(form->Edit1->text(), QStringLiteral("L1"));
    EXPECT_EQ(form->Session.EventsCalculated, 0);
}

TEST_F(MainWindowEventsTest, AWorksheetKeepsTheCalculatedModelAndReadsItBack)
{
    EXPECT_FALSE(form->EventsModelOnMainChart());
    ReadModel(2, "L1*L2");
    ASSERT_TRUE(form->EventsModelOnMainChart());
    const std::string file = (folder / "worksheet_part.lmd").string();
    ASSERT_TRUE(form->SaveEventsModelFile(file));
    EXPECT_EQ(form->Session.EventsList->FileName, (folder / "model.lmd").string());
    form->Perform(platform::WM_CLEAR_EVENTS_MODEL, 0, 0);
    ASSERT_EQ(form->Session.EventsList->Count(), 0);
    form->OpenEventsModelFile(file);
    EXPECT_EQ(form->Session.EventsList->Count(), 2);
    EXPECT_EQ(form->Edit1->text(), QStringLiteral("L1*L2"));
    EXPECT_EQ(form->Session.EventsCalculated, 1);
    // The worksheet's part is a working file, gone once the worksheet is open: the model names no file.
    EXPECT_EQ(form->Session.EventsList->FileName, "");
}

TEST_F(MainWindowEventsTest, SimpleModelsWindowsGetTheFormulaOrOneEvent)
{
    ReadModel(3, "L1*L2");
    struct Opened
    {
        int Index;
        std::string Formula;
        platform::TColor Colour;
    };
    std::vector<Opened> opened;
    auto* window = new platform::Form;
    qv::ProgramWindowHooks().OpenSimpleModelsWindow =
        [&](qv::TAnalysisSession&, qv::TMainWindowView&, const qv::TEventsList& Events, int Index,
            const std::string& Formula, platform::TColor Colour) -> platform::Form* {
        EXPECT_EQ(&Events, form->Session.EventsList.get());
        opened.push_back({Index, Formula, Colour});
        return window;
    };
    form->Perform(platform::WM_OPEN_SIMPLE_MODEL, 2, 0x123456);
    form->Perform(platform::WM_OPEN_SIMPLE_MODEL, -1, 0);
    form->Perform(platform::WM_OPEN_SIMPLE_MODEL, 3, 0); // no event L4: nothing
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0].Index, 2);
    EXPECT_EQ(opened[0].Formula, "L1");
    EXPECT_EQ(opened[0].Colour, 0x123456u);
    EXPECT_EQ(opened[1].Index, -1);
    EXPECT_EQ(opened[1].Formula, "L1*L2");
    EXPECT_EQ(opened[1].Colour, qv::LeastUsedPredictorColor());
}

TEST_F(MainWindowEventsTest, AdoptingTheEventsClipboardBuildsTheFormulaAndCalculates)
{
    qv::TEvList clipboard;
    for (int mark : {1, 2, 1}) {
        qv::TEvListItem item;
        item.Event = Constant();
        item.Event.VVal1 = mark;
        clipboard.AddItem(item);
    }
    ASSERT_TRUE(qv::EventsClipboardCopy(clipboard));
    form->PageControl1->setCurrentWidget(form->TabSheet1);
    form->Perform(platform::WM_ADOPT_EVENTS_CLIPBOARD, 0, 0);
    EXPECT_EQ(form->Session.EventsList->Count(), 3);
    EXPECT_EQ(form->Session.EventsList->Event(1).VVal1, 2); // the full definitions
    EXPECT_EQ(form->Edit1->text(), QStringLiteral("L1-L2+L3"));
    EXPECT_EQ(form->Session.EventsCalculated, 1);
    EXPECT_EQ(form->Session.FindDynamic->Curves[qv::FormulaResultCurve].Values[10], 1.0f);
    EXPECT_EQ(form->PageControl1->currentWidget(), form->TabSheet2);
    qv::EventsClipboardClear();
}

TEST_F(MainWindowEventsTest, ThePaintBoxShowsTheCurveOnTheChartAndTheEventsPageOffIt)
{
    testsupport::SettingGuard<std::int32_t> zur(qv::ZUR_In_Main_Window);
    testsupport::SettingGuard<std::uint32_t> colour(qv::ZUR_Result_Color);
    qv::ZUR_In_Main_Window = 1;
    qv::ZUR_Result_Color = 0x808000;
    // A loaded daily history over the grid, and one event: a 20-day sine (kind 30, subtype 4).
    qv::TFindDynamic& fd = *form->Session.FindDynamic;
    qv::TTime_Set& s = fd.TimeSet;
    const double day = 1.0 / 36525.0;
    s.BarPeriod = day;
    for (int k = 0; k < 200; ++k) {
        auto* b = s.NewBar();
        b->Time = fd.TMin + k * day;
        b->Values.fill(qv::EmptyValue);
        for (int slot = 0; slot < 4; ++slot)
            b->Values[static_cast<std::size_t>(slot)] = 100.0 + k % 7;
    }
    s.CalcTimeBounds();
    s.CalcRanges();
    s.BuildTimeList(fd.TMax);
    s.Loaded = 1;
    form->BitBtn1Click(); // with the history: "Price Chart" enabled
    ASSERT_TRUE(form->CheckBox2->isEnabled());
    form->Session.View.ViewFirstIdx = 1;
    form->Session.View.ViewLastIdx = qv::GlobalBarCount;
    form->Session.View.ViewTMin = fd.TMin;
    form->Session.View.ViewTMax = fd.TMax;
    qv::TEventDef sine;
    sine._T = 30;
    sine.NumericSeries.NEV1 = 4;
    sine.NumericSeries.NEV3 = 20;
    form->Session.EventsList->AddEvent(sine, true);
    qv::TEventsModelEditorLink* editor = form->PrepareEventsModelEditor();
    ASSERT_NE(editor, nullptr);
    editor->SetFormula("L1");
    editor->RefreshFormula();
    form->BitBtn7Click();
    ASSERT_EQ(form->Session.EventsCalculated, 1);

    const int w = form->PaintBoxM->width(), h = form->PaintBoxM->height();
    auto paint = [&] {
        auto picture = std::make_unique<painttest::Picture>(w, h);
        form->PaintBoxMPaint(form->PaintBoxM, picture->c());
        picture->Finish();
        return picture;
    };
    form->PageControl1->setCurrentWidget(form->TabSheet1);
    const auto chart = paint();
    EXPECT_GT(chart->CountColor(form->Session.ChartRect, 0x808000), 0); // event L1's curve in the price panel
    form->PageControl1->setCurrentWidget(form->TabSheet2);
    const auto page = paint();
    // For a person who wants to look at it, in the test's program folder.
    page->image.save(QString::fromStdString((testsupport::TestHome() / "events_page.png").string()));
    // The events page: the summary row (the price chart's rectangle) with the curve in the result
    // colour, and event L1's strip below it in its own colour.
    const qv::TRect row = form->Session.ChartRect;
    EXPECT_GT(page->CountColor(row, 0x808000), 0);
    EXPECT_GT(page->CountColor({row.Left, row.Bottom + 2, row.Right, h}, 0x0000FF), 0); // L1 in red
}

// The event boxes of the page hold the events' texts, whose glyph codes ("[", "\xC9", "_" for Sun,
// conjunction, Moon) are drawn as the symbol font's glyphs, as the strip of the page draws them:
// closed and in their lists, the boxes look like the program's glyph boxes, not like plain ones.
TEST_F(MainWindowEventsTest, EventBoxesDrawTheGlyphsOfTheirTexts)
{
    ReadModel(2, "L1+L2");
    const std::string glyphs = "L1   [ \xC9 _";
    EXPECT_EQ(platform::SymbolText(glyphs), QString::fromUtf8("L1   \u2609 \u260C \u263D"));
    for (QComboBox* box : {form->ComboBox2, form->ComboBox4}) {
        box->addItem(platform::ToUnicode(glyphs));
        box->setCurrentIndex(box->count() - 1);
        QWidget* page = box->parentWidget();
        // The same box made as the glyph lists are made, and a plain one.
        auto* glyphHolder = new QWidget(page);
        auto* plainHolder = new QWidget(page);
        QComboBox* reference = nullptr;
        QComboBox* plain = nullptr;
        QFont symbolFont(QString::fromLatin1(platform::kSymbolFontName));
        symbolFont.setBold(box == form->ComboBox4);
        for (QComboBox** made : {&reference, &plain}) {
            *made = new QComboBox(made == &reference ? glyphHolder : plainHolder);
            (*made)->setFont(symbolFont);
            (*made)->addItem(box->currentText());
            (*made)->resize(box->size());
        }
        qv::PrepareGlyphControls(*glyphHolder);
        const QImage shown = box->grab().toImage();
        EXPECT_EQ(shown, reference->grab().toImage()) << box->objectName().toStdString();
        EXPECT_NE(shown, plain->grab().toImage()) << box->objectName().toStdString();
        // An item of the open list.
        auto item = [](QComboBox* b) {
            QImage image(240, 18, QImage::Format_RGB32);
            image.fill(Qt::white);
            QPainter painter(&image);
            QStyleOptionViewItem option;
            option.rect = image.rect();
            option.font = b->font();
            b->itemDelegate()->paint(&painter, option, b->model()->index(b->currentIndex(), 0));
            return image;
        };
        EXPECT_EQ(item(box), item(reference)) << box->objectName().toStdString();
        // The box still holds the engine's text, which the painting of the page reads.
        EXPECT_EQ(platform::FromUnicode(box->currentText()), glyphs);
    }
}

} // namespace
