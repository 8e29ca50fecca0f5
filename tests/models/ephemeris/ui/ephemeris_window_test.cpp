// The ephemeris window offscreen: opened by its main command over the chart kinds of the program
// folder, its defaults and status line, a calculation and its table, the inputs that clear the series,
// the page rule, the exports and closing during a calculation.
#include "app/ui/registry/main_commands.hpp"
#include "astro/chart/chart_compute.hpp"
#include "astro/chart/chart_options.hpp"
#include "core/chart/chart_data_editor.hpp"
#include "core/chart/chart_records.hpp"
#include "core/chart/object_set_selector.hpp"
#include "core/geometry/pixel_mapping.hpp"
#include "core/glyphs/glyph_texts.hpp"
#include "core/pictures/picture_settings.hpp"
#include "core/ui/dialogs/picture_dialog.hpp"
#include "core/ui/forms/flicker_free_paint_box.hpp"
#include "models/ephemeris/ephem/ephemeris_vertical.hpp"
#include "models/ephemeris/ui/ephemeris/ephemeris_window.hpp"
#include "models/ephemeris/ui/install/ephemeris_services.hpp"
#include "platform/code_page.hpp"
#include "platform/program_folder.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/printing.hpp"
#include "platform/ui/shell_services.hpp"
#include "support/program_folders.hpp"
#include "support/setting_guard.hpp"
#include "support/window_test_support.hpp"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPageLayout>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <filesystem>
#include <gtest/gtest.h>
#include <regex>
#include <string>

namespace {

using namespace qv;

// Each test starts from a window that SetUp opened through the main command, over one natal chart,
// one event chart and one chart kind. The fields are constructed before SetUp runs, so the program
// folder exists when the kinds file is written and the options are held before SetUp changes them.
// TearDown runs before the fields are destroyed, so the window goes first, while its folder is
// still there.
class EphemerisWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ChartOptions.Use_Swiss_Ephem_Status = 0;
        ChartOptions.Swiss_Ephem_Loaded = false;
        // The kinds file has to be in place before the command opens the window: its one section
        // supplies the name "Transits", which the first test expects to find selected in
        // ComboTechniques.
        testsupport::WriteBytes(
            folder_.Folder() / ChartKindsFileName,
            "[TRANSITS]\r\nName=Transits\r\nKind=0\r\nTimeConv=SIMPLE_RATIO\r\nAdditionalR=1\r\n"
            "AdditionalI=0\r\nTransitCoordFrom=0\r\nCuspFromObj=-1\r\n");
        // The chart records are global and outlive a test, so the slot is reset to a default
        // record before it is filled. What an earlier test left there, such as a name or an edited
        // year, cannot leak in.
        TChartRecord& natal = ChartRecords[0];
        natal = TChartRecord();
        natal.Year = 1984, natal.Month = 7, natal.Day = 3, natal.Time = 12.0, natal.Zone = -5;
        natal.Latitude = 40.4246, natal.Longitude = -74.0022;
        natal.BodyOn.fill(1);
        ASSERT_TRUE(ChartCompute(natal, 0, ProgramChartComputeOptions()));
        // The event chart is copied after the calculation and so starts as a full copy of the
        // natal record, with its place, hour and zone. Then only the date is replaced, by 1 April
        // 2024.
        ChartRecords[EventChartIndex] = natal;
        ChartRecords[EventChartIndex].Year = 2024, ChartRecords[EventChartIndex].Month = 4;
        ChartRecords[EventChartIndex].Day = 1;
        InstallEphemerisServices();
        ASSERT_TRUE(RunMainCommand("Ephemeris1Click"));
        // The command reports success but does not hand back the window, so it is looked up by
        // type among the open forms. The loop does not stop at a match: if two such windows were
        // open, the last one would win. TearDown therefore has to get rid of the window
        // completely.
        for (platform::Form* f : platform::AllForms())
            if (auto* w = dynamic_cast<TWW_EphemN*>(f)) window_ = w;
        ASSERT_TRUE(window_);
    }
    void TearDown() override
    {
        // The pointer is null here when a test has closed the window itself, as the last
        // calculation test does. Otherwise the window is closed and its deferred deletion is
        // carried out at once, since no event loop runs between tests and a leftover window could
        // be found by the next SetUp.
        if (window_) {
            window_->close();
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }

    // Declared first and so destroyed last, after the options have been put back and the window is
    // gone.
    testsupport::OwnProgramFolder folder_;
    testsupport::SettingGuard<TChartOptions> options_{ChartOptions};
    // A QPointer turns null when the window is deleted, which lets TearDown and the closing test
    // tell a living window from a deleted one.
    QPointer<TWW_EphemN> window_;
};

TEST_F(EphemerisWindowTest, OpensWithItsDefaultsAndCalculatesTheTable)
{
    TWW_EphemN& w = *window_;
    EXPECT_EQ(w.windowTitle(), "Ephemeris");
    EXPECT_EQ(w.SpinLines->value(), 500);
    EXPECT_EQ(w.ComboStep->currentText(), "1 d");
    EXPECT_EQ(w.ComboZodiac->currentText(), "Geo");
    EXPECT_EQ(w.ComboFormat->currentIndex(), 1);
    EXPECT_EQ(w.ComboTechniques->currentText(), "Transits");
    EXPECT_EQ(w.SpinHour->value(), 12);
    // rfind with position 0 can match only at the very start, so a result of 0 means "begins with
    // Noon ". A plain find would also accept the word further along.
    EXPECT_EQ(w.StatusText().rfind("Noon ", 0), 0u);
    EXPECT_NE(w.StatusText().find("TMin="), std::string::npos);
    EXPECT_NE(w.StatusText().find("500 points"), std::string::npos);
    EXPECT_FALSE(w.StringGrid1->isVisible());

    // The status line follows the input at once; no calculation is needed for the new number of
    // points to show.
    w.SpinLines->setValue(100);
    EXPECT_NE(w.StatusText().find("100 points"), std::string::npos);
    w.BitBtn3->click();
    ASSERT_TRUE(w.Computed());
    EXPECT_EQ(w.Series().N, 100);
    EXPECT_TRUE(w.StringGrid1->isVisible());
    // One heading row and 100 moments make 101 rows; the DATE column and ten bodies make 11
    // columns. The test that picks two bodies gets 3 columns by the same sum.
    EXPECT_EQ(w.StringGrid1->model()->rowCount(), 101);
    EXPECT_EQ(w.StringGrid1->model()->columnCount(), 11);
    EXPECT_EQ(w.Table().CellText(0, 0), "DATE");
    EXPECT_EQ(w.ComboTransitRef->itemText(0), "ITSELF");
    EXPECT_EQ(w.ComboTransitRef->count(), 11);

    // "Nat" refills while the series exists; any input then clears it and "Nat" no longer refills.
    w.CheckNat->setChecked(true);
    // The heading row is joined by a second fixed row that carries the natal positions. It appears
    // without another calculation because the series is still there to refill the table from.
    EXPECT_EQ(w.Table().FixedRows(), 2);
    EXPECT_EQ(w.Table().CellText(0, 1), "NATAL");
    w.SpinH->setValue(2);
    EXPECT_FALSE(w.Computed());
    w.CheckNat->setChecked(false);
    // With the series gone there is nothing to refill from, so the table keeps the two fixed rows
    // it had although the box is now unchecked.
    EXPECT_EQ(w.Table().FixedRows(), 2);
}

TEST_F(EphemerisWindowTest, TMinEditsChartFiveAndMovesTheSpan)
{
    TWW_EphemN& w = *window_;
    // The editor hook is global. The function set below captures local variables by reference and
    // must not outlive this test, so the guard puts the former editor back on leaving, even after
    // a failed ASSERT.
    testsupport::SettingGuard<ChartDataEditorFunction> hook{ChartDataEditor()};
    int number = 0;
    std::string title;
    TChartDataDialogOptions seen;
    // Takes the place of the chart dialog: it notes what it was called with, changes one field and
    // returns true as if the user had confirmed. The year 2030 can then be followed into the
    // settings and the status line.
    ChartDataEditor() = [&](TChartRecord& Chart, int Number, const std::string& Title,
                            const TChartDataDialogOptions& Options) {
        number = Number, title = Title, seen = Options;
        Chart.Year = 2030;
        return true;
    };
    // A series is calculated first, because the later check that the edit cleared it would
    // otherwise hold from the start and prove nothing.
    w.BitBtn3->click();
    ASSERT_TRUE(w.Computed());
    w.BitBtn2->click();
    // The dialog numbers the charts from 1 while the array counts from 0, so chart 5 is
    // ChartRecords[4].
    EXPECT_EQ(number, 5);
    EXPECT_EQ(title, "TMin");
    EXPECT_EQ(ChartRecords[4].ChartName, "TMin");
    EXPECT_FALSE(seen.ShowDataBase);
    EXPECT_FALSE(seen.MailButton);
    EXPECT_FALSE(seen.PersonPanel);
    EXPECT_TRUE(seen.ComputerLocation);
    EXPECT_FALSE(seen.DateOnly);
    EXPECT_EQ(w.Settings().Origin.year, 2030);
    EXPECT_FALSE(w.Computed());
    EXPECT_NE(w.StatusText().find("2030"), std::string::npos);
}

TEST_F(EphemerisWindowTest, TheSetButtonsPickBodiesAndClearTheSeries)
{
    TWW_EphemN& w = *window_;
    testsupport::SettingGuard<SelectObjectSetFunction> hook{SelectObjectSetHook()};
    std::vector<int> greatest;
    // Answers for the Objects dialog and picks bodies 0 and 1. The expectations inside it run at
    // both button clicks, while the greatest body numbers are collected because they differ
    // between the two.
    SelectObjectSetHook() = [&](TByteSet& Set, const TByteSet& Reference, std::string_view Caption, int Kind,
                                int Greatest) {
        EXPECT_EQ(Reference.count(), 40u);
        EXPECT_EQ(Caption, "");
        EXPECT_EQ(Kind, 0);
        greatest.push_back(Greatest);
        Set = MakeByteSet({0, 1});
        return true;
    };
    // SetUp opened the window before this test installed its hook, so the enabling has to be
    // worked out once more by hand; without this call the buttons would reflect the state at
    // opening.
    w.FormShow(); // the set buttons are enabled while the Objects dialog is installed
    ASSERT_TRUE(w.BitBtn1->isEnabled());
    w.BitBtn3->click();
    ASSERT_TRUE(w.Computed());
    w.BitBtn1->click();
    EXPECT_FALSE(w.Computed());
    w.BitBtn7->click();
    // The order of the clicks shows here: BitBtn1 allows bodies up to 200, BitBtn7 up to 250.
    EXPECT_EQ(greatest, (std::vector<int>{200, 250}));
    EXPECT_EQ(w.Settings().Transit, MakeByteSet({0, 1}));
    EXPECT_EQ(w.BitBtn1->text(), QString::fromUcs4(U"\u2609\u263D")); // the Sun's and the Moon's glyphs
    w.BitBtn3->click();
    // The DATE column and the two chosen bodies.
    EXPECT_EQ(w.Table().ColCount(), 3);
}

TEST_F(EphemerisWindowTest, RetrogradeCellsAreSilver)
{
    TWW_EphemN& w = *window_;
    w.SpinLines->setValue(100);
    w.BitBtn3->click();
    ASSERT_TRUE(w.Computed());
    // Mercury (column 2) turns retrograde on the first day of the series.
    ASSERT_NE(w.Table().CellText(2, 1).find('#'), std::string::npos);
    // Both text checks are ASSERTs because the colours below mean something only if one cell
    // carries the retrograde mark '#' and its neighbour in the same row does not.
    ASSERT_EQ(w.Table().CellText(1, 1).find('#'), std::string::npos);
    w.resize(1200, 700);
    const QImage picture = testsupport::RenderWindow(w, "ephemeris_table");
    // Samples the background near the lower right corner of a cell, a few pixels inside the border
    // and away from most of the text. visualRect is relative to the grid's viewport while the
    // picture shows the whole window, so the point is mapped from one to the other first.
    const auto cellColour = [&](int Col, int Row) {
        const QRect r = w.StringGrid1->visualRect(w.StringGrid1->model()->index(Row, Col));
        const QPoint p = w.StringGrid1->viewport()->mapTo(&w, QPoint(r.right() - 3, r.bottom() - 2));
        return picture.pixelColor(p);
    };
    EXPECT_EQ(cellColour(2, 1), QColor(192, 192, 192));
    EXPECT_EQ(cellColour(1, 1), QColor(255, 255, 255));
}

TEST_F(EphemerisWindowTest, PathAndHarmonicsRefuseThePages)
{
    TWW_EphemN& w = *window_;
    w.CheckPath->setChecked(true);
    {
        // The message appears inside setCurrentIndex, so its answer has to be queued before the
        // page is changed. Nothing remaining afterwards proves that the message was really shown.
        // The braces end the script before the page change that must succeed without a message.
        platform::DialogScript script;
        script.AnswerMessage(platform::mrOk, EphemerisPageMessage);
        w.PageControl->setCurrentIndex(1);
        EXPECT_EQ(script.Remaining(), 0u);
    }
    EXPECT_EQ(w.PageControl->currentIndex(), 0);
    w.CheckPath->setChecked(false);
    w.PageControl->setCurrentIndex(1);
    EXPECT_EQ(w.PageControl->currentIndex(), 1);
    // The second refusal starts from page 1, to show that the window goes back to the page it was
    // on and not simply to the first. A harmonic of 3 blocks the change and a harmonic of 1 lifts
    // the block.
    w.SpinH->setValue(3);
    {
        platform::DialogScript script;
        script.AnswerMessage(platform::mrOk, EphemerisPageMessage);
        w.PageControl->setCurrentIndex(2);
    }
    EXPECT_EQ(w.PageControl->currentIndex(), 1);
    w.SpinH->setValue(1);
    w.PageControl->setCurrentIndex(2);
    EXPECT_EQ(w.PageControl->currentIndex(), 2);
}

TEST_F(EphemerisWindowTest, TheExportsWriteTheGrid)
{
    TWW_EphemN& w = *window_;
    w.SpinLines->setValue(100);
    w.BitBtn3->click();
    ASSERT_TRUE(w.Computed());
    {
        platform::DialogScript script;
        std::string title;
        // Runs while the export dialog is open: it reads the proposed title and cancels, so
        // nothing is written in this step. If the dialog never opened, the title would stay empty
        // and the check below would fail.
        script.AnswerModal([&title](QWidget& d) {
            if (auto* edit = d.findChild<QLineEdit*>(QStringLiteral("Edit2")))
                title = edit->text().toStdString();
            return platform::mrCancel;
        });
        w.ButtonTable->click();
        EXPECT_EQ(title, "EPHEMERIS");
    }
    {
        testsupport::ScratchFolder scratch;
        const std::string file = (scratch / "ephem.htm").string();
        // The export asks twice, first in its own dialog and then for the file name, and the
        // answers are queued to match.
        platform::DialogScript script;
        script.AnswerModal([](QWidget& d) {
            // Saved only, not opened in a browser.
            if (auto* list = d.findChild<QListWidget*>(QStringLiteral("ListBox1"))) list->setCurrentRow(0);
            return platform::mrOk;
        });
        script.AnswerFile(platform::DialogKind::SaveFile, file);
        w.ButtonHtml->click();
        const std::string page = testsupport::ReadBytes(file);
        EXPECT_NE(page.find("DATE"), std::string::npos);
        // Besides the heading, the text of the fifth moment's DATE cell must occur in the page, so
        // an export of the headings alone would not pass.
        EXPECT_NE(page.find(w.Table().CellText(0, 5)), std::string::npos);
    }
    {
        // The workbook of the program folder, opened with the desktop; without a spreadsheet program
        // the window says so.
        platform::ShellScript shell;
        w.ButtonSpreadsheet->click();
        const auto file = platform::ProgramFolder() / EphemerisWorkbookName;
        // An ASSERT, because the next line reads the first element and would go out of bounds on
        // an empty list.
        ASSERT_EQ(shell.opened.size(), 1u);
        EXPECT_EQ(shell.opened[0], file.string());
        // A workbook in the zipped XML format is a ZIP archive, and such a file starts with the
        // letters PK.
        EXPECT_EQ(testsupport::ReadBytes(file).substr(0, 2), "PK");
        // The same click again, now with the desktop refusing to open the file; this time the user
        // must get the message.
        shell.openSucceeds = false;
        platform::DialogScript script;
        script.AnswerMessage(platform::mrOk, SpreadsheetNotAvailableText);
        w.ButtonSpreadsheet->click();
        EXPECT_EQ(script.Remaining(), 0u);
    }
}

TEST_F(EphemerisWindowTest, BreakLeavesNoSeriesAndClosingDuringACalculationEndsItFirst)
{
    TWW_EphemN& w = *window_;
    w.SpinLines->setValue(3000);
    // A zero timer fires when events are next processed, and that happens inside the calculation
    // started on the next line. The click therefore lands in the middle of it. The large number of
    // lines leaves the calculation time to be interrupted.
    QTimer::singleShot(0, &w, [&w] { w.BitBtn6->click(); });
    w.BitBtn3->click();
    EXPECT_FALSE(w.Computed());
    EXPECT_TRUE(w.Series().Empty());

    // Closing from inside the calculation must not delete the window while its own method is still
    // on the call stack. The deletion stays pending until the posted events are sent two lines
    // below. After that w refers to a deleted object, so the check uses the QPointer.
    QTimer::singleShot(0, &w, [&w] { w.close(); });
    w.BitBtn3->click();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window_.isNull());
}

// Counts the pixels that are not opaque white. pixel() includes the alpha value, so a transparent
// pixel counts as well.
int NonWhite(const QImage& Image)
{
    int n = 0;
    for (int y = 0; y < Image.height(); ++y)
        for (int x = 0; x < Image.width(); ++x)
            if (Image.pixel(x, y) != qRgb(255, 255, 255)) ++n;
    return n;
}

// The window shown at a size of its own with a series of the default 500 days.
TWW_EphemN& Calculated(TWW_EphemN& w)
{
    // The size is fixed and the events are processed so that the layout has settled before tests
    // read viewport and box sizes. A failed calculation is reported with EXPECT, since ASSERT
    // returns without a value and cannot be used in a function that returns a reference.
    w.resize(1100, 760);
    w.show();
    QApplication::processEvents();
    w.BitBtn3->click();
    EXPECT_TRUE(w.Computed());
    return w;
}

TEST_F(EphemerisWindowTest, TheVerticalPageFollowsItsBoxReadsOutAndStepsTheCursor)
{
    TWW_EphemN& w = Calculated(*window_);
    w.PageControl->setCurrentIndex(1);
    QApplication::processEvents();
    // The timer's work is called directly instead of waiting for it to fire, so the test does not
    // depend on timing. Afterwards the cursor stands on the first moment of the series.
    w.Timer1Timer();
    EXPECT_DOUBLE_EQ(w.CursorMoment(), w.Series().T1);
    EXPECT_FALSE(w.SpinProportions->isEnabled());
    const QSize view = w.ScrollBox1->viewport()->size();
    EXPECT_EQ(w.PaintBox1->size(), view);

    // Without "Stretch", "Proportions" 10 makes the box ten times as high as wide; the scroll box
    // scrolls it.
    w.CheckStretch->setChecked(false);
    EXPECT_TRUE(w.SpinProportions->isEnabled());
    w.SpinProportions->setValue(10);
    // The box is 24 pixels narrower than the view. With a view 824 wide, for example, it would be
    // 800 wide and 8000 high.
    EXPECT_EQ(w.PaintBox1->width(), view.width() - 24);
    EXPECT_EQ(w.PaintBox1->height(), 10 * w.PaintBox1->width());
    const QImage tall = w.PaintBox1->RenderPicture();
    EXPECT_GT(NonWhite(tall), 1000);
    w.CheckStretch->setChecked(true);
    w.Timer1Timer();
    EXPECT_EQ(w.PaintBox1->size(), w.ScrollBox1->viewport()->size());

    // The read-out under the mouse, and the cursor following the held left button.
    const TRect plot = VerticalDiagramLayout(TRect{0, 0, w.PaintBox1->width(), w.PaintBox1->height()}).Plot;
    const int y = (plot.Top + plot.Bottom) / 2;
    // The last argument says whether the left button is held. Without it the read-out is filled
    // but the cursor stays on T1; with it, at the same point, the cursor jumps to the moment
    // belonging to y.
    w.PaintBox1MouseMove(plot.Left + 10, y, false);
    EXPECT_FALSE(w.LabelReadout->text().isEmpty());
    EXPECT_TRUE(w.PanelReadout->text().contains(QStringLiteral("  ")));
    EXPECT_DOUBLE_EQ(w.CursorMoment(), w.Series().T1);
    w.PaintBox1MouseMove(plot.Left + 10, y, true);
    EXPECT_NEAR(w.CursorMoment(), VerticalMomentAt(w.Series(), plot, y), 1e-12);

    // The spin button: from an empty cursor up lands on T2.
    w.SpinLines->setValue(550);
    w.BitBtn3->click();
    w.SpinUp->click();
    EXPECT_EQ(w.CursorMoment(), EphemerisNoCursor) << "one step before T1";
    w.SpinUp->click();
    EXPECT_DOUBLE_EQ(w.CursorMoment(), w.Series().T2);
    w.SpinDown->click();
    EXPECT_EQ(w.CursorMoment(), EphemerisNoCursor);
    w.SpinDown->click();
    EXPECT_DOUBLE_EQ(w.CursorMoment(), w.Series().T1);

    // An input that clears the series leaves the diagram white.
    w.SpinH->setValue(2);
    EXPECT_EQ(NonWhite(w.PaintBox1->RenderPicture()), 0);
    EXPECT_EQ(NonWhite(w.PaintBoxLegend->RenderPicture()), 0);
}

TEST_F(EphemerisWindowTest, TheHorizontalPageZoomsDragsAndListsTheContactsUnderTheMouse)
{
    TWW_EphemN& w = Calculated(*window_);
    EXPECT_FALSE(w.CheckTransitTransit->isChecked());
    EXPECT_FALSE(w.CheckPrice->isEnabled()) << "no price history linked";
    w.PageControl->setCurrentIndex(2);
    w.Timer1Timer();
    EXPECT_FALSE(w.PanelZoom->isHidden());
    EXPECT_FALSE(w.ZoomButtons[0]->isEnabled());
    EXPECT_TRUE(w.ZoomButtons[2]->isEnabled());
    w.ZoomButtons[2]->click();
    // Both ends move inwards by 30 rows: 1 + 30 = 31 and 500 - 30 = 470. The button enabling
    // follows only with the timer call below.
    EXPECT_EQ(w.VisibleFrom(), 31);
    EXPECT_EQ(w.VisibleTo(), 470);
    w.Timer1Timer();
    EXPECT_TRUE(w.ZoomButtons[0]->isEnabled());
    EXPECT_TRUE(w.ZoomButtons[3]->isEnabled());
    w.ZoomButtons[0]->click();
    EXPECT_EQ(w.VisibleTo(), 500);

    // Paint, then hover over the first contact on the diagram.
    (void)w.PaintBox2->RenderPicture();
    // Read after the picture was rendered, since painting is what gives the plot its rectangle and
    // the contacts their places.
    const TRect plot = w.HorizontalPlot();
    ASSERT_GT(plot.Right, plot.Left);
    const TEphemAspInfo* mark = nullptr;
    // Takes the first contact that has both a place on the diagram and an aspect; the others have
    // no point the mouse could be moved to.
    for (const TEphemAspInfo& a : w.Aspects())
        if (a.X != EphemerisOffDiagram && a.Aspect != EphemerisNoAspect) {
            mark = &a;
            break;
        }
    ASSERT_TRUE(mark);
    // The counter separates a list that was built anew from one that merely looks the same. The
    // first hover must raise it by one; a move of 40 pixels straight down must leave it alone.
    const int rebuilds = w.HoverRebuilds();
    w.PaintBox2MouseMove(mark->X, mark->Y);
    ASSERT_GE(w.ListBoxContacts->count(), 1);
    const std::string first = platform::FromUnicode(w.ListBoxContacts->item(0)->text());
    EXPECT_NE(first.find(" NAT  "), std::string::npos) << first;
    EXPECT_EQ(w.HoverRebuilds(), rebuilds + 1);
    w.PaintBox2MouseMove(mark->X, mark->Y + 40);
    EXPECT_EQ(w.HoverRebuilds(), rebuilds + 1) << "x unchanged: the list stays";
    EXPECT_GE(w.ListBoxContacts->count(), 1);

    // Dragging right to left zooms to the rows under the two corners.
    const int x1 = plot.Left + (plot.Right - plot.Left) / 4, x2 = plot.Left + (plot.Right - plot.Left) / 2;
    // The drag begins at the middle of the plot and ends at a quarter of it, so the two ends must
    // be put in order by the window.
    w.PaintBox2MouseDown(x2, 50);
    w.PaintBox2MouseMove(x1, 80);
    w.PaintBox2MouseUp(x1, 80);
    // Here the function maps the other way, from the plot's pixels to the rows 1 to 500. A quarter
    // of the width gives a row near 126 and half of it a row near 250.
    EXPECT_EQ(w.VisibleFrom(), ValueToPixel(1, 500, plot.Left, plot.Right, x1));
    EXPECT_EQ(w.VisibleTo(), ValueToPixel(1, 500, plot.Left, plot.Right, x2));
}

TEST_F(EphemerisWindowTest, PicturesGoToEveryFormatTheClipboardAndALandscapePrinter)
{
    TWW_EphemN& w = Calculated(*window_);
    w.PageControl->setCurrentIndex(2);
    const std::filesystem::path folder = testsupport::FreshFolder("ephemeris_pictures");
    const TRect size{0, 0, 640, 420};
    // The first argument chooses the target (0 a file, 1 the clipboard, 2 the printer) and the
    // second the file format (0 BMP, 1 JPEG, 2 GIF). The returned image is the reference for the
    // comparisons that follow.
    const QImage bmp = w.WritePicture(0, 0, (folder / "e.bmp").string(), size, "Natal");
    ASSERT_EQ(bmp.size(), QSize(640, 420));
    EXPECT_GT(NonWhite(bmp), 1000);
    // BMP loses nothing, so the file must match exactly. It is converted first because images in
    // different pixel formats would not compare as equal.
    EXPECT_EQ(QImage((folder / "e.bmp").string().c_str()).convertToFormat(QImage::Format_RGB32), bmp);
    w.WritePicture(0, 1, (folder / "e.jpg").string(), size, "Natal");
    w.WritePicture(0, 2, (folder / "e.gif").string(), size, "Natal");
    for (const char* name : {"e.jpg", "e.gif"}) {
        const QImage other((folder / name).string().c_str());
        ASSERT_EQ(other.size(), bmp.size()) << name;
        // Lossy or reduced to 256 colours: near the same colours where the picture is plain.
        for (const QPoint at : {QPoint(2, 200), QPoint(320, 5), QPoint(630, 410)}) {
            const QColor a = other.pixelColor(at), b = bmp.pixelColor(at);
            EXPECT_NEAR(a.red(), b.red(), 12) << name;
            EXPECT_NEAR(a.green(), b.green(), 12) << name;
            EXPECT_NEAR(a.blue(), b.blue(), 12) << name;
        }
    }
    w.WritePicture(1, 0, "", size, "Natal");
    EXPECT_EQ(QApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32), bmp);
    // Sizes out of range are brought to the nearest permitted one: 5000 wide becomes 2000 and a
    // height of 0 becomes 1.
    EXPECT_EQ(w.WritePicture(0, 0, (folder / "big.bmp").string(), TRect{0, 0, 5000, 0}, "Natal").size(),
              QSize(2000, 1));

    // The printer (a PDF here) prints landscape and gets its orientation back.
    QPrinter& printer = platform::ProgramPrinter();
    // The printer object is shared by the program. Starting from portrait makes a missing
    // restoration visible, because the picture itself is printed in landscape.
    printer.setPageOrientation(QPageLayout::Portrait);
    const std::filesystem::path pdf = folder / "e.pdf";
    platform::SetPrinterOutputFile(pdf.string());
    w.WritePicture(2, 0, "", TRect{}, "Natal");
    platform::SetPrinterOutputFile("");
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Portrait);
    const std::string bytes = testsupport::ReadBytes(pdf);
    std::smatch box;
    // The page size is read from the PDF itself: MediaBox gives width and height, and a width
    // greater than the height means landscape. The orientation of the printer object would not
    // tell, as it has been put back by now.
    ASSERT_TRUE(std::regex_search(bytes, box, std::regex(R"(/MediaBox \[0 0 ([0-9.]+) ([0-9.]+)\])")));
    EXPECT_GT(std::stod(box[1]), std::stod(box[2]));

    // The print button asks the picture dialog with the natal chart's name.
    const testsupport::SettingGuard<std::string> file(Pictures().PictureFileName);
    Pictures().PictureFileName = (folder / "asked.bmp").string();
    platform::DialogScript script;
    // The cast to a reference throws if some other dialog opens, so the script cannot answer the
    // wrong one. RadioButton1 sends the picture to the file named above, whose existence is
    // checked at the end.
    script.AnswerModal([&w](QWidget& d) {
        auto& p = dynamic_cast<TDD_Picture&>(d);
        EXPECT_EQ(platform::FromUnicode(p.HeaderEdit->text()), w.Series().NatalChart.ChartName);
        p.RadioButton1->setChecked(true);
        return int(platform::mrOk);
    });
    w.SpeedButtonPrint->click();
    EXPECT_TRUE(std::filesystem::exists(folder / "asked.bmp"));
}

} // namespace
