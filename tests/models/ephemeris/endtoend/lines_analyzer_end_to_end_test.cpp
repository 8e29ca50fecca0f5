// The planetary lines analyzer in a whole program run, offscreen: a price history opened, "Planetary
// Lines Analyzer" of the Tools menu, a line defined and added twice, a copy switched off in "Edit
// Planetary Lines", the lines handed to the trader's strategy, and the window closed.
#include "app/strategy/strategy_table.hpp"
#include "app/ui/mainwindow/commands/command_map.hpp"
#include "app/ui/predictor/predictor_form.hpp"
#include "core/ui/windowservices/window_services.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "eventsui/strategy/strategy_dialogs.hpp"
#include "models/ephemeris/ui/linesanalyzer/lines_analyzer_window.hpp"
#include "models/ephemeris/ui/linesedit/lines_edit_window.hpp"
#include "models/ephemeris/ui/linespredictor/lines_predictor_window.hpp"
#include "models/ephemeris/ui/picture/picture_window.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/form.hpp"
#include "platform/ui/form_classes.hpp"
#include "support/daily_price_file.hpp"
#include "support/program_folders.hpp"
#include "support/program_session.hpp"
#include "support/setting_guard.hpp"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <vector>

namespace {

using namespace qv;
namespace fs = std::filesystem;

// Drives three tool windows of the running program through their own widgets: the lines analyzer,
// the lines predictor and the picture window. Each session writes a made-up price history, opens
// it in the main form, triggers a menu action and finds the new window among the open forms. The
// window must then work on the series owned by the main form's session. Modal dialogs are answered
// by a script queued before the click that opens them. Each session ends by closing the window and
// flushing Qt's deferred deletions, so the final lookup returns null.
void WritePriceFile(const fs::path& File, int Count)
{
    // The wave runs between 80 and 120 and repeats about every 94 bars (2 pi times 15), so 300
    // bars hold a little over three full swings.
    testsupport::WriteDailyPriceFile(File, QDate(2023, 1, 2), Count,
                                     [](int i) { return 100 + 20 * std::sin(i / 15.0); });
}

// Returns the first analyzer among the open forms, or null when there is none; the session relies
// on the null to see that the closed window is gone.
TSS_S37_Tit* Analyzer()
{
    for (platform::Form* f : platform::AllForms())
        if (auto* w = dynamic_cast<TSS_S37_Tit*>(f)) return w;
    return nullptr;
}

void Session(TForm1& Form)
{
    const fs::path data = testsupport::FreshFolder("lines_data");
    WritePriceFile(data / "prices.txt", 300);
    testsupport::OpenPriceHistory(Form, data.string(), "prices.txt", 30);
    // More bars than the 300 asked of the price file are required, so the series must reach past
    // the prices themselves.
    ASSERT_GT(Form.Session.FindDynamic->BarCount(), 300);

    auto* item = Form.findChild<QAction*>(QStringLiteral("PlanetaryLines1"));
    ASSERT_TRUE(item);
    EXPECT_EQ(CaptionAsRead(item->text().toStdString()), "Planetary Lines Analyzer");
    ASSERT_TRUE(item->isEnabled());
    item->trigger();
    TSS_S37_Tit* w = Analyzer();
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->font(), MainWindowQFont());
    EXPECT_EQ(w->Series, Form.Session.FindDynamic.get());
    ASSERT_GT(w->ComboBox1->count(), 2);

    // The Sun against the transit Mars, harmonic 2, added twice. Before "Calculate" the bar table
    // holds no positions: "Add" says so and adds nothing; after it the analyzer computes the line again.
    w->ComboBox1->setCurrentIndex(0);
    w->ComboBox2->setCurrentIndex(4);
    w->SpinEdit1->setValue(2);
    {
        // The answer is queued before the click because the message is modal and the click returns
        // only once it is answered. An empty script afterwards proves that the message did appear.
        platform::DialogScript early;
        early.AnswerMessage(platform::mrOk, "the planetary positions are not calculated yet");
        w->BitBtn1->click();
        EXPECT_EQ(early.Remaining(), 0u);
    }
    EXPECT_EQ(w->LineList().Count(), 0);
    // This is the main form's button, not the analyzer's button of the same name, which adds a
    // line.
    Form.BitBtn1->click(); // "Calculate": the bar table
    ASSERT_TRUE(Form.Session.FindDynamic->TableComputed);
    // The timer handler is called directly, so the test does not wait for a tick before it goes
    // on.
    w->Timer1Timer();
    // Two clicks with unchanged settings must give two entries: equal lines are kept, not merged,
    // and only their colours tell them apart.
    w->BitBtn1->click();
    w->BitBtn1->click();
    w->Timer1Timer(); // "Edit" is enabled with lines in the list
    ASSERT_EQ(w->LineList().Count(), 2);
    EXPECT_EQ(w->CheckListBox1->count(), 2);
    auto* line = dynamic_cast<TPlanetsLine*>(w->LineList().Line(0));
    ASSERT_TRUE(line);
    EXPECT_EQ(line->Body1, 0);
    EXPECT_EQ(line->Body2, 4);
    EXPECT_EQ(line->Harmonic, 2);
    EXPECT_EQ(line->Colour(), platform::RGBColor(255, 0, 0));
    EXPECT_EQ(w->LineList().Line(1)->Colour(), platform::RGBColor(0, 0, 255));

    // "Edit": the second line deleted, copy 0 of the first switched off.
    platform::DialogScript script;
    // The callback runs inside the click on "Edit" further down, while the dialog is open.
    script.AnswerModal([](QWidget& window) {
        auto& edit = dynamic_cast<TS_S37Edit&>(window);
        EXPECT_EQ(edit.ListBox1->count(), 2);
        // The selection decides what the button deletes, so row 1 is chosen first. Row 0 is chosen
        // afterwards, so that the copies shown for switching belong to the line that stays.
        edit.ListBox1->setCurrentRow(1);
        edit.BitBtn1->click();
        edit.ListBox1->setCurrentRow(0);
        edit.CheckListBox1->setCurrentRow(0);
        edit.CheckListBox1->item(0)->setCheckState(Qt::Unchecked);
        return platform::mrOk;
    });
    w->BitBtn2->click();
    ASSERT_EQ(w->LineList().Count(), 1);
    EXPECT_EQ(w->CheckListBox1->count(), 1);
    // Read through the pointer taken before the dialog: the edit has to reach the analyzer's own
    // line object.
    EXPECT_FALSE(BitSet4096Contains(line->EnabledCopies, 0));

    // The strategy button shows with the trader's strategy window of the program.
    EXPECT_TRUE(platform::FindFormOfClass("TSS_Strat"));
    // The expectation above records a failure but does not stop the session; this condition then
    // skips the strategy part and still lets the window close properly.
    if (platform::FindFormOfClass("TSS_Strat")) {
        EXPECT_FALSE(w->BitBtn3->isHidden());
        script.AnswerModal([](QWidget& window) {
            auto& dialog = dynamic_cast<TSS_S31&>(window);
            EXPECT_EQ(dialog.Edit1->text(), "Planets Lines");
            return platform::mrOk;
        });
        // The count is compared with its value before the click, so entries already in the table
        // do not matter.
        const int before = ProgramStrategyTable().Count;
        w->BitBtn3->click();
        EXPECT_EQ(ProgramStrategyTable().Count, before + 1);
    }
    EXPECT_EQ(script.Remaining(), 0u);

    w->close();
    // Carries out pending deletions at once instead of waiting for the event loop, so the lookup
    // below does not meet a window that is closed but not yet destroyed.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Analyzer(), nullptr);
}

TEST(LinesAnalyzerEndToEnd, ToolsMenuOpensTheAnalyzerAndItsLinesGoToTheStrategy)
{
    // When this returns true the body is not run in this process. The program folder is made
    // before the program starts and outlives its run.
    if (testsupport::RunInOwnProcess()) return;
    testsupport::OwnProgramFolder folder;
    testsupport::RunProgramWith(Session);
}

} // namespace

namespace {

// Unlike the analyzer's lookup, this skips a window that is already closing, even if it is still
// among the open forms.
TMM_Lines_Tit* Predictor()
{
    for (platform::Form* f : platform::AllForms())
        if (auto* w = dynamic_cast<TMM_Lines_Tit*>(f); w && !w->Closing) return w;
    return nullptr;
}

void PredictorSession(TForm1& Form)
{
    const fs::path data = testsupport::FreshFolder("predictor_data");
    WritePriceFile(data / "prices.txt", 300);
    testsupport::OpenPriceHistory(Form, data.string(), "prices.txt", 30);
    // The bar table is computed before the window opens, because the line built below takes its
    // positions from the same series.
    Form.BitBtn1->click(); // "Calculate": the bar table
    ASSERT_TRUE(Form.Session.FindDynamic->TableComputed);
    auto* item = Form.findChild<QAction*>(QStringLiteral("PlanetaryLinesOptmizer1"));
    ASSERT_TRUE(item);
    EXPECT_EQ(CaptionAsRead(item->text().toStdString()), "Planetary Lines Predictor");
    ASSERT_TRUE(item->isEnabled());
    item->trigger();
    TMM_Lines_Tit* w = Predictor();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->Tag, 1);
    EXPECT_EQ(w->Series, Form.Session.FindDynamic.get());
    ASSERT_TRUE(w->ServePanel);
    EXPECT_TRUE(w->MainView);
    EXPECT_EQ(w->LastBar, Form.Session.FindDynamic->BarCount());

    // Points on a known line, the search, and the line on the main chart past the last price bar.
    const TLineSearchSettings s = w->ReadSettings();
    // The reference line uses the price limits read from the window. The three points are taken
    // from one of its copies, so at least one line is known to pass through all of them.
    TPlanetsLine line(Form.Session.FindDynamic.get());
    line.Calculate(1, 0, s.PriceLow, s.PriceHigh, 1, 4, 0, 0, 1, 0, 1.0, 0, 1, 4, nullptr);
    for (int bar : {50, 150, 250})
        w->ActivePoints.push_back({bar, 0, line.CopyValue(bar, line.FirstCopy + 1)});
    // The search is narrowed to bodies 0 and 4 and harmonic 1, in place of whatever sets the
    // window opened with.
    w->TransitSet = MakeByteSet({0, 4});
    w->Harmonics = MakeByteSet({1});
    w->SpinEdit2->setValue(3);
    w->Timer1Timer();
    platform::DialogScript script;
    // Only a part of the message is given, so the numbers in it may vary.
    script.AnswerMessage(platform::mrOk, "of them are important");
    w->BitBtn2->click();
    EXPECT_EQ(script.Remaining(), 0u);
    EXPECT_GT(w->ResultLines.Count(), 0);

    w->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Predictor(), nullptr);
}

TEST(LinesPredictorEndToEnd, ToolsMenuOpensThePredictorAsAModelWindowAndItSearches)
{
    if (testsupport::RunInOwnProcess()) return;
    testsupport::OwnProgramFolder folder;
    testsupport::RunProgramWith(PredictorSession);
}

} // namespace

namespace {

TSS_Pl_Pict10A* PictureWindow()
{
    for (platform::Form* f : platform::AllForms())
        if (auto* w = dynamic_cast<TSS_Pl_Pict10A*>(f); w && !w->Closing) return w;
    return nullptr;
}

void PictureSession(TForm1& Form)
{
    const fs::path data = testsupport::FreshFolder("picture_data");
    WritePriceFile(data / "prices.txt", 300);
    testsupport::OpenPriceHistory(Form, data.string(), "prices.txt", 30);
    auto* item = Form.findChild<QAction*>(QStringLiteral("PlanetaryPicture1"));
    ASSERT_TRUE(item);
    EXPECT_EQ(CaptionAsRead(item->text().toStdString()), "Planetary Picture Time");
    ASSERT_TRUE(item->isEnabled());
    item->trigger();
    TSS_Pl_Pict10A* w = PictureWindow();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->Tag, 1);
    EXPECT_EQ(w->Series, Form.Session.FindDynamic.get());
    ASSERT_TRUE(w->ServePanel);
    ASSERT_TRUE(w->View);
    // Body 5 is the one that moves in the position source set up by the test; the other bodies
    // stand still at one value.
    w->BodyButtons[5]->click();
    w->BitBtn1->click();
    EXPECT_FALSE(w->Picture.Samples.empty());
    EXPECT_EQ(ActiveMouseModel, w) << "OK hands the chart's mouse to the window (1374 with 3)";
    w->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(PictureWindow(), nullptr);
    // The window was deleted just above, so a pointer left here would refer to a destroyed object;
    // closing has to clear it.
    EXPECT_FALSE(ActiveMouseModel);
}

TEST(PictureEndToEnd, ToolsMenuOpensThePictureWindowWhichTakesTheChartsMouse)
{
    if (testsupport::RunInOwnProcess()) return;
    testsupport::OwnProgramFolder folder;
    // Saves the program's position source before it is replaced and puts it back when the test
    // ends, after the program run that uses the replacement.
    testsupport::SettingGuard<PicturePositionsFactory> source(PicturePositionsSource());
    // The factory ignores its arguments and returns a function of body and time. Body 5 moves
    // evenly, so T = 0.1 gives 300, and the samples do not depend on a real ephemeris.
    PicturePositionsSource() = [](int, double, double) {
        return [](int Body, double T) { return Body == 5 ? T * 3000.0 : 1e10; };
    };
    testsupport::RunProgramWith(PictureSession);
}

} // namespace
