// The main window's panel and view commands: the side panel's on and off, "Minimize", "Inverse
// Diagram", the quick indicators, the chart as a picture (files, printer, cancel) and as text, and
// the side panel's page selector.
#include "app/mainchart/main_chart.hpp"
#include "app/ui/predictor/predictor_form.hpp"
#include "app/ui/predictor/released_model_window.hpp"
#include "app/ui/registry/main_window_services.hpp"
#include "app/ui/registry/window_hooks.hpp"
#include "core/chart/chart_data_editor.hpp"
#include "core/pictures/picture_banners.hpp"
#include "core/pictures/picture_settings.hpp"
#include "core/settings/view_settings.hpp"
#include "core/ui/dialogs/picture_dialog.hpp"
#include "core/ui/forms/flicker_free_paint_box.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "main_window_fixture.hpp"
#include "platform/canvas/canvas.hpp"
#include "platform/ui/printing.hpp"
#include "platform/ui/window_messages.hpp"
#include "support/program_folders.hpp"
#include "support/setting_guard.hpp"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QRadioButton>
#include <QTabWidget>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace {

using platform::DialogScript;

// Records the broadcasts of one message number.
class TListener : public platform::Form
{
public:
    // Only this one message number is collected, so a test that watches two broadcasts creates two
    // listeners and can count each separately.
    explicit TListener(int Message) : message_(Message) {}
    // The wParams in order of arrival. Tests use the size as the number of broadcasts and the
    // contents as the state each one carried.
    std::vector<platform::WParam> Seen;

protected:
    void OnMessage(int message, platform::WParam wParam, platform::LParam) override
    {
        if (message == message_) Seen.push_back(wParam);
    }

private:
    int message_;
};

class ViewCommandsTest : public mainwindowtest::MainWindowFixture
{
protected:
    // The guard is bound to the global minimized flag before a test body runs, because the
    // "Minimize" test writes that flag for the whole program.
    ViewCommandsTest() : minimized_(qv::MainWindowMinimized) {}

    // Daily bars from the grid's first moment, Close 100 + day.
    void History(qv::TForm1& form, int Days)
    {
        qv::TTime_Set& s = form.Session.FindDynamic->TimeSet;
        // Times count in units of 36525 days, so 1/36525 is one day. The same step separates the
        // bars below, which keeps the period and the real spacing equal.
        s.BarPeriod = 1.0 / 36525.0;
        for (int k = 0; k < Days; ++k) {
            auto* b = s.NewBar();
            b->Time = form.Session.FindDynamic->TMin + k / 36525.0;
            // Every slot starts as "no value". Only the four price slots are then filled, so the
            // indicator slots from 7 up stay empty until a test fills them.
            b->Values.fill(qv::EmptyValue);
            // All four price slots of a bar get the same number, which repeats every seven bars:
            // day 0 gives 100, day 6 gives 106, day 7 gives 100 again.
            for (int slot = 0; slot < 4; ++slot)
                b->Values[static_cast<std::size_t>(slot)] = 100.0 + k % 7;
        }
        // The derived data is computed once, after the last bar is in, so that the bounds, the
        // ranges and the time list cover the whole series. Bars added later would need these calls
        // again.
        s.CalcTimeBounds();
        s.CalcRanges();
        s.BuildTimeList(form.Session.FindDynamic->TMax);
    }

    testsupport::SettingGuard<std::uint8_t> minimized_;
};

TEST_F(ViewCommandsTest, SolutionsPanelOffShrinksTheTopBarAndOnRestoresTheStoredHeight)
{
    qv::TForm1& form = Shown();
    // A precondition: the later checks for 36 prove a restored height only if the stored height is
    // 36 at the start.
    ASSERT_EQ(form.MainPanelHeight, 36);
    form.SolutionPanel1->trigger(); // unticked
    // With the solutions panel off, the bar is capped at 34, two less than the stored height, and
    // Panel2 is hidden with it.
    EXPECT_EQ(form.Panel3->maximumHeight(), 34);
    EXPECT_TRUE(form.Panel2->isHidden());
    // Triggered twice, this switch ends where it began. It is worked while the solutions panel is
    // off, to show that a round trip in between does not lose the stored height.
    form.MainPanael1->trigger();
    form.MainPanael1->trigger();
    form.SolutionPanel1->trigger();
    // The minimum is checked and not a fixed height: the bar must be at least 36 but may grow when
    // its buttons need a second row.
    EXPECT_EQ(form.Panel3->minimumHeight(), 36) << "the stored height back, and room for a second row";
    // The real height is known only after the layout has run, which happens while pending events
    // are handled.
    QApplication::processEvents();
    EXPECT_EQ(form.Panel3->height(), 36) << "one row while its buttons fit";
    EXPECT_FALSE(form.Panel2->isHidden());
    EXPECT_FALSE(form.Panel3->isHidden());
}

TEST_F(ViewCommandsTest, MinimizeBroadcastsItsStateBothWays)
{
    qv::TForm1& form = Shown();
    auto* listener = new TListener(platform::WM_MAIN_WINDOW_MINIMIZED);
    form.MinimizeMaximize1Click();
    EXPECT_EQ(qv::MainWindowMinimized, 1);
    QApplication::processEvents();
    form.MinimizeMaximize1Click();
    EXPECT_EQ(qv::MainWindowMinimized, 0);
    // The broadcast carries the opposite of the flag: the first click sets the flag to 1 and sends
    // 0, the second sets it to 0 and sends 1.
    EXPECT_EQ(listener->Seen, (std::vector<platform::WParam>{0, 1}));
}

TEST_F(ViewCommandsTest, AxisBoxSetsTheAxisAndRepaintsEveryChart)
{
    qv::TForm1& form = Shown();
    auto* listener = new TListener(platform::WM_REPAINT_CHARTS);
    // The combo box signals only a real change of index. Going 0 to 1 and back to 0 therefore
    // gives exactly two repaints, which holds only if the box starts at 0.
    form.ComboBoxViewTime->setCurrentIndex(1);
    EXPECT_EQ(form.Session.View.AxisMode, 1);
    form.ComboBoxViewTime->setCurrentIndex(0);
    EXPECT_EQ(form.Session.View.AxisMode, 0);
    EXPECT_EQ(listener->Seen.size(), 2u);
}

TEST_F(ViewCommandsTest, InverseDiagramFlipsTheFormulaCurveOnlyOnceCalculated)
{
    qv::TForm1& form = Shown();
    // A reference into the session, so the checks below see what the command does to the stored
    // curve. The copy taken next stays untouched for comparison.
    std::vector<float>& curve = form.Session.FindDynamic->Curves[qv::FormulaResultCurve].Values;
    curve = {0.0f, 1.5f, -2.0f};
    const std::vector<float> original = curve;
    form.SpeedButtonFlipClick(); // nothing calculated: only the repaint
    EXPECT_EQ(curve, original);
    // The flip is tried again with both marks of a finished calculation set: the computed table
    // and the count of calculated events.
    form.Session.FindDynamic->TableComputed = true;
    form.Session.EventsCalculated = 1;
    form.SpeedButtonFlipClick();
    EXPECT_EQ(curve, (std::vector<float>{0.0f, -1.5f, 2.0f}));
    // Negating a float loses nothing, so a second flip must give back exactly the first values,
    // and plain equality is enough.
    form.SpeedButtonFlipClick();
    EXPECT_EQ(curve, original);
}

TEST_F(ViewCommandsTest, QuickIndicatorWithoutAFreeSlotSaysTooManyIndexAndStillBroadcasts)
{
    qv::TForm1& form = Shown();
    History(form, 30);
    // Names in slots 7 to 15 mark all nine as used, so the search for a free one must fail.
    for (int slot = 7; slot <= 15; ++slot)
        form.Session.FindDynamic->TimeSet.SlotNames[static_cast<std::size_t>(slot)] = "taken";
    auto* indicators = new TListener(platform::WM_INDICATORS_CHANGED);
    auto* repaints = new TListener(platform::WM_REPAINT_CHARTS);
    DialogScript script;
    script.AnswerMessage(platform::mrOk, "Too Many Index");
    form.SpeedButton24Click();
    // Zero remaining answers proves that the message really appeared; without this check a silent
    // refusal would pass.
    EXPECT_EQ(script.Remaining(), 0u);
    // Both broadcasts are still expected once each, although no indicator was added.
    EXPECT_EQ(indicators->Seen.size(), 1u);
    EXPECT_EQ(repaints->Seen.size(), 1u);
}

// Answers the picture dialog with a destination, a format and a header.
void AnswerPicture(DialogScript& Script, int Destination, int Format, const char* Header)
{
    // The values are captured by copy because the answer runs later, when the command opens its
    // dialog and this function has long returned.
    Script.AnswerModal([=](QWidget& w) {
        // A cast to a reference throws if some other dialog opens, so a wrong window fails the
        // test at once.
        auto& d = dynamic_cast<qv::TDD_Picture&>(w);
        // Destination is an index into these buttons. The tests here use 0 for files and 2 for the
        // printer.
        QRadioButton* to[] = {d.RadioButton1, d.RadioButton2, d.RadioButton3};
        to[Destination]->setChecked(true);
        d.FormatList->setCurrentIndex(Format);
        d.HeaderEdit->setText(QString::fromLatin1(Header));
        return int(platform::mrOk);
    });
}

TEST_F(ViewCommandsTest, PictureFilesReadBackWithTheChartsColours)
{
    qv::TForm1& form = Shown();
    History(form, 40);
    testsupport::ScratchFolder dir;
    const struct
    {
        int Format;
        const char* Written;
        // The allowed difference per colour channel. BMP must match exactly; JPG and GIF change
        // colours when they are written, so they get 40.
        int Tolerance;
    } cases[] = {{0, "chart.bmp", 0}, {1, "chart.jpg", 40}, {2, "chart.gif", 40}};
    for (const auto& c : cases) {
        // The picture settings are global and keep the last answers, so each format starts from
        // fresh ones.
        qv::Pictures() = {};
        // The name the dialog last had ends with ".jpg"; BMP still writes ".bmp".
        qv::Pictures().PictureFileName = (dir.path() / "chart.jpg").string();
        std::filesystem::remove(dir.path() / "chart.jpg");
        {
            // The script lives only for this one command, so its answers cannot reach a later
            // pass.
            DialogScript script;
            AnswerPicture(script, 0, c.Format, "Quorvane");
            form.SpeedButton33Click();
            EXPECT_EQ(script.Remaining(), 0u);
        }
        const auto file = dir.path() / c.Written;
        ASSERT_TRUE(std::filesystem::exists(file)) << c.Written;
        // The remembered name ended in ".jpg", so this also proves that BMP changed the ending and
        // did not write a second file under the old name.
        if (c.Format == 0) {
            EXPECT_FALSE(std::filesystem::exists(dir.path() / "chart.jpg"));
        }
        const QImage read(QString::fromStdString(file.string()));
        ASSERT_FALSE(read.isNull()) << c.Written;
        // The same picture painted here: the header, then the chart below it.
        QImage expected(read.width(), read.height(), QImage::Format_RGB32);
        {
            // The inner scope ends the canvas before the pixels of the image are read.
            platform::Canvas canvas(&expected);
            // Filled by the header call with the area left under the header; the chart is then
            // painted into it. The two calls cannot be swapped.
            qv::TRect body{};
            qv::DrawPictureHeader(canvas, qv::TRect{0, 0, read.width(), read.height()}, "Quorvane", body);
            form.PaintChartPicture(canvas, body);
        }
        // A grid of 7 by 7 inner points, at eighths of the width and height. For a width of 800
        // the columns are 100, 200 and so on to 700, so the outer edges are never sampled.
        for (int px = 1; px < 8; ++px)
            for (int py = 1; py < 8; ++py) {
                const int x = read.width() * px / 8, y = read.height() * py / 8;
                const QColor a = read.pixelColor(x, y), e = expected.pixelColor(x, y);
                // The three channel differences are added up, hence the limit of three times the
                // tolerance: 0 for BMP, 120 for the other two.
                EXPECT_LE(std::abs(a.red() - e.red()) + std::abs(a.green() - e.green()) +
                              std::abs(a.blue() - e.blue()),
                          3 * c.Tolerance)
                    << c.Written << " at " << x << "," << y;
            }
        std::filesystem::remove(file);
    }
}

TEST_F(ViewCommandsTest, WhileTheResultsPanelShowsThePictureIsItsChart)
{
    qv::TForm1& form = Shown();
    History(form, 40);
    testsupport::ScratchFolder dir;
    // The hook below hands out the address of this widget, so it must outlive the command. Its
    // unusual size makes it recognisable in the file.
    QWidget plot;
    plot.resize(120, 80);
    qv::MainWindowServices().ResultsPanelShown = [] { return true; };
    // Both parameters are outputs: the hook names the widget that gives the picture its size and
    // supplies the painter that fills it. Returning true says that a picture is available.
    qv::MainWindowServices().ResultsPanelPicture = [&](QWidget*& Source,
                                                       qv::MainWindowServiceHooks::Painter& Paint) {
        Source = &plot;
        Paint = [](platform::Canvas& canvas, const qv::TRect& r) {
            canvas.brush.Color = platform::clLime;
            canvas.FillRect(r.Left, r.Top, r.Right, r.Bottom);
        };
        return true;
    };
    qv::Pictures() = {};
    qv::Pictures().PictureFileName = (dir.path() / "panel.bmp").string();
    {
        DialogScript script;
        script.AnswerModal([](QWidget& w) {
            auto& d = dynamic_cast<qv::TDD_Picture&>(w);
            d.RadioButton1->setChecked(true);
            d.FormatList->setCurrentIndex(0);
            // Without a header the whole picture belongs to the panel, so the size and the centre
            // pixel can be checked directly.
            d.HeaderEdit->clear();
            return int(platform::mrOk);
        });
        form.SpeedButton33Click();
        EXPECT_EQ(script.Remaining(), 0u);
    }
    // The hooks refer to local objects of this test. They are cleared before the ASSERT below,
    // which could otherwise leave the test with them still installed.
    qv::ClearMainWindowHooks();
    const QImage read(QString::fromStdString((dir.path() / "panel.bmp").string()));
    ASSERT_FALSE(read.isNull());
    EXPECT_EQ(read.size(), QSize(120, 80)) << "the plot's size";
    // clLime and Qt::green are the same pure green, so the centre of the picture shows that the
    // hook's painter was used and not the chart's.
    EXPECT_EQ(read.pixelColor(60, 40), QColor(Qt::green)) << "the panel's painter";
}

TEST_F(ViewCommandsTest, PictureToThePrinterGivesOnePageAndCancelWritesNothing)
{
    qv::TForm1& form = Shown();
    History(form, 40);
    testsupport::ScratchFolder dir;
    const auto pdf = dir.path() / "chart.pdf";
    // Printing is redirected into a PDF file, so the result can be examined without a printer.
    platform::SetPrinterOutputFile(pdf.string());
    {
        DialogScript script;
        AnswerPicture(script, 2, 0, "Printed");
        form.SpeedButton33Click();
        EXPECT_EQ(script.Remaining(), 0u);
    }
    platform::SetPrinterOutputFile("");
    ASSERT_TRUE(std::filesystem::exists(pdf));
    std::ifstream in(pdf, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const std::string s = text.str();
    int pages = 0;
    // The search text also matches the page tree node "/Type /Pages", which is one character
    // longer. Comparing 12 characters leaves those out: a file with one "/Pages" and one "/Page"
    // counts as 1.
    for (auto k = s.find("/Type /Page"); k != std::string::npos; k = s.find("/Type /Page", k + 1))
        if (s.compare(k, 12, "/Type /Pages") != 0) ++pages;
    EXPECT_EQ(pages, 1);
    EXPECT_TRUE(form.PaintBoxM->isVisible());

    qv::Pictures() = {};
    qv::Pictures().PictureFileName = (dir.path() / "cancelled.bmp").string();
    {
        DialogScript script;
        // Nothing is set in the dialog; the name given above is the one that must not appear on
        // disk.
        script.AnswerModal([](QWidget&) { return int(platform::mrCancel); });
        form.SpeedButton33Click();
    }
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "cancelled.bmp"));
}

TEST_F(ViewCommandsTest, ChartAsTextHasTheIndicatorsAndNoBarKindLine)
{
    qv::TForm1& form = Shown();
    History(form, 5);
    qv::TTime_Set& s = form.Session.FindDynamic->TimeSet;
    s.SlotNames[7] = "Average";
    // Bars are numbered from 1 to Count(), not from 0. Each gets the same indicator value, so
    // every line of the text can be searched for it.
    for (int k = 1; k <= s.Count(); ++k)
        s.Bar(k)->Values[7] = 42.5;
    testsupport::ScratchFolder dir;
    const auto file = dir.path() / "chart.txt";
    {
        DialogScript script;
        script.AnswerFile(platform::DialogKind::SaveFile, file.string());
        form.SaveChartasText1Click();
    }
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    // Five bars must give five lines, so no heading or bar kind line has been added.
    ASSERT_EQ(lines.size(), 5u);
    // Searching backwards from position 0 tests only the start of the line, so npos means that it
    // does not begin with "//".
    EXPECT_EQ(lines.front().rfind("//", 0), std::string::npos);
    for (const std::string& line : lines)
        EXPECT_NE(line.find("42.5"), std::string::npos) << line;

    // Cancelled: nothing written.
    std::filesystem::remove(file);
    {
        DialogScript script;
        // An answer without a file name stands for a cancelled file dialog.
        script.AnswerFile(platform::DialogKind::SaveFile, std::nullopt);
        form.SaveChartasText1Click();
    }
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(ViewCommandsTest, PageSelectorShowsThePagesAndTheSwitchSkipsPortfolio)
{
    qv::TForm1& form = Shown();
    EXPECT_EQ(form.ListView1->currentRow(), 0); // chosen at the first showing
    form.ListView1->setCurrentRow(1);           // "ZUR"
    EXPECT_EQ(form.PageControl1->currentWidget(), form.TabSheet2);
    // The command switches between the first two pages and moves the selector with them: from the
    // second page to the first, then back to row 1.
    form.RunCommand("SolutionsULEswith1Click");
    EXPECT_EQ(form.PageControl1->currentWidget(), form.TabSheet1);
    form.RunCommand("SolutionsULEswith1Click");
    EXPECT_EQ(form.ListView1->currentRow(), 1);
    // The program changes the page itself: the selector follows.
    form.PageControl1->setCurrentIndex(0);
    EXPECT_EQ(form.ListView1->currentRow(), 0);
    // "Portfolio" chosen: the switch does nothing.
    form.ListView1->setCurrentRow(2);
    // The current page is remembered and compared, so the test does not depend on which page
    // "Portfolio" shows.
    const int page = form.PageControl1->currentIndex();
    form.RunCommand("SolutionsULEswith1Click");
    EXPECT_EQ(form.ListView1->currentRow(), 2);
    EXPECT_EQ(form.PageControl1->currentIndex(), page);
}

TEST_F(ViewCommandsTest, FirstTradeDateRecomputesOnlyAfterAConfirmedDialog)
{
    qv::TForm1& form = Shown();
    std::vector<std::pair<int, std::string>> asked;
    bool confirm = false;
    // The editor is replaced by one that records the question and returns confirm. It captures by
    // reference, so changing confirm later changes the next answer.
    qv::ChartDataEditor() = [&](qv::TChartRecord&, int Number, const std::string& Title,
                                const qv::TChartDataDialogOptions&) {
        asked.emplace_back(Number, Title);
        return confirm;
    };
    form.Session.FindDynamic->TableComputed = true;
    form.SpeedButton4Click(); // cancelled
    EXPECT_TRUE(form.Session.FindDynamic->TableComputed);
    confirm = true;
    form.SpeedButton4Click();
    EXPECT_FALSE(form.Session.FindDynamic->TableComputed); // the events must be computed again
    // The question came both times, the cancelled one included, for chart 1 under the title
    // "Natal".
    EXPECT_EQ(asked, (std::vector<std::pair<int, std::string>>{{1, "Natal"}, {1, "Natal"}}));
    // The replacement refers to local variables, so it must be removed before they go out of
    // scope.
    qv::ChartDataEditor() = nullptr;
}

TEST_F(ViewCommandsTest, FirstTradeDateAsksBeforeAnyModelWindowCloses)
{
    qv::TForm1& form = Shown();
    int edits = 0;
    qv::ChartDataEditor() = [&](qv::TChartRecord&, int, const std::string&,
                                const qv::TChartDataDialogOptions&) {
        ++edits;
        return true;
    };
    // The guarded pointer becomes null when the window is deleted, so the test can tell a deleted
    // window from a hidden one without touching freed memory.
    QPointer<predictortest::TReleasedModelWindow> model =
        new predictortest::TReleasedModelWindow("Planetary Picture Time");
    model->show();
    {
        platform::DialogScript script;
        // The expected text ends with the window's title, so the user is told which windows would
        // close.
        script.AnswerMessage(platform::mrNo,
                             "Do you want to close strategies?\r\n"
                             "All model windows will close and their unsaved results "
                             "(trained nets included) will be lost:\r\n  Planetary Picture Time");
        form.SpeedButton4Click();
        EXPECT_EQ(script.Remaining(), 0u);
    }
    // After "No" the editor must not have opened at all: the question about the windows comes
    // before the edit.
    EXPECT_EQ(edits, 0);
    ASSERT_TRUE(model);
    EXPECT_TRUE(model->isVisible()) << "No keeps it";
    {
        platform::DialogScript script;
        script.AnswerMessage(platform::mrYes, "Do you want to close strategies?");
        form.SpeedButton4Click();
        EXPECT_EQ(script.Remaining(), 0u);
    }
    EXPECT_EQ(edits, 1);
    // Closing may delete the window or only hide it; both count as closed.
    EXPECT_TRUE(!model || !model->isVisible());
    // Deleting a null pointer does nothing, so this is right in both cases.
    delete model.data();
    qv::ChartDataEditor() = nullptr;
}

} // namespace
