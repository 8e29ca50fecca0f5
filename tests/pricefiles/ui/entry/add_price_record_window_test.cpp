// "Add Price Record": the controls, adding, deleting, saving and leaving, the colours of the
// last-bars list and the preview chart.
#include "core/settings/price_settings.hpp"
#include "core/settings/settings_records.hpp"
#include "core/time/julian_time.hpp"
#include "platform/canvas/canvas.hpp"
#include "pricefiles/entry/add_price_preview.hpp"
#include "pricefiles/ui/entry/add_price_record_window.hpp"
#include "prices/series/time_set.hpp"
#include "support/setting_guard.hpp"
#include "support/window_test_support.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <memory>
#include <unistd.h>

namespace {

// The tests drive the "Add Price Record" window and its preview painter over daily bars built in
// memory, and read the results back from the series, the widgets, the disk or the pixels. Window
// tests pass a callback through the modal script, which runs it while the dialog is open and then
// cancels. Changes made inside the callback reach the series at once, so they are checked there
// despite the cancel. DayFirst must be alive before a window is built, because the expected texts
// have the day first, a 24-hour clock and no exchange offset. Its guards are members, so they take
// hold of the settings before the constructor body overwrites them.
struct DayFirst
{
    testsupport::SettingGuard<std::uint8_t> order{qv::TextOptions().DateOrder};
    testsupport::SettingGuard<std::uint8_t> ampm{qv::TextOptions().AmPmDisplay};
    testsupport::SettingGuard<double> exchange{qv::DefaultExchangeOffset};
    DayFirst()
    {
        qv::TextOptions().DateOrder = 0, qv::TextOptions().AmPmDisplay = 0, qv::DefaultExchangeOffset = 0;
    }
};

// Bar i, counted from 0, is dated 5 January 2004 16:00 plus i days, weekends included. Its values
// rise by one a day, so each close occurs once: 101 for the first bar, 120 for the twentieth.
// Readers use Bar(1) for the first bar.
std::unique_ptr<qv::TTime_Set> Bars(int Count)
{
    auto s = std::make_unique<qv::TTime_Set>(1'000'000, qv::OneDayJC);
    s->OwnTimeZone.Periods.clear();
    s->DefaultOffset = 0;
    s->Loaded = 1;
    s->SlotNames = {"Open", "High", "Low", "Close", "Volume", "OpenInt"};
    for (int i = 0; i < Count; ++i) {
        auto* b = s->NewBar();
        b->Time = qv::JulianCenturies1900(2004, 1, 5, 16) + i * qv::OneDayJC;
        // Every slot starts empty, so OpenInt, which gets no value below, stays empty in all bars.
        b->Values.fill(qv::EmptyValue);
        b->Values[0] = 100 + i;
        b->Values[1] = 105 + i;
        b->Values[2] = 95 + i;
        b->Values[3] = 101 + i;
        b->Values[4] = 1000 + 10 * i;
    }
    // The bounds and ranges are worked out from the stored bars, so both calls come after the last
    // value is set.
    s->CalcTimeBounds();
    s->CalcRanges();
    return s;
}

// Opens the window modally and runs the check inside it. The script is the caller's, so the check
// can queue further answers for the messages and file dialogs that its own clicks bring up.
void ShowAdd(qv::TAddPriceHistory History, const std::function<void(qv::TFF_Add&)>& check,
             platform::DialogScript& script)
{
    // The answer is queued before the window opens, because the call below does not return until
    // the dialog has closed. The cast to a reference throws if another kind of window appears.
    script.AnswerModal([&](QWidget& w) {
        check(dynamic_cast<qv::TFF_Add&>(w));
        return platform::mrCancel;
    });
    // The script closes the dialog with mrCancel, which the function reports as false.
    EXPECT_FALSE(qv::ExecuteAddPriceRecord(History));
}

TEST(AddPriceRecordWindow, ControlsAddDeleteSaveAndExit)
{
    const DayFirst dates;
    auto s = Bars(20);
    const double tmax = qv::JulianCenturies1900(2005, 1, 1, 0);
    // The process number in the name keeps test processes that run side by side out of each
    // other's folder.
    const auto dir = std::filesystem::temp_directory_path() / ("qv_addwin_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    platform::DialogScript script;
    ShowAdd(
        {*s, 0, tmax},
        [&](qv::TFF_Add& w) {
            for (const char* name :
                 {"SpinEdit1", "StringGrid1", "PaintBox1", "StringGrid2", "BitBtn1",           "BitBtn5",
                  "BitBtn2",   "BitBtn3",     "BitBtn4",   "BitBtn7",     "DirectoryListBox1", "FileListBox1",
                  "Panel3",    "Panel14",     "Panel15",   "ComboBox1",   "ComboBox3",         "ComboBox4",
                  "CheckBox1", "CheckBox2",   "SpinEdit2"})
                EXPECT_NE(w.findChild<QObject*>(name), nullptr) << name;
            EXPECT_FALSE(w.SpinEdit2->isVisibleTo(&w)) << "the day-change hour is hidden";
            // One heading row and the last 15 of the 20 bars.
            EXPECT_EQ(w.StringGrid1->rowCount(), 16);
            EXPECT_EQ(w.StringGrid1->item(0, 4)->text(), "Close");
            EXPECT_EQ(w.StringGrid2->item(0, 0)->text(), "Date DD/MM/YYYY");
            // The entry row is filled in with the day after the last bar: 5 January plus 19 days
            // is the 24th, so the 25th is offered.
            EXPECT_EQ(w.StringGrid2->item(1, 0)->text(), "25.01.2004  16:00");
            EXPECT_EQ(w.LabelCount->text(), "20  Records");
            EXPECT_EQ(w.LabelTo->text(), "to 01.01.2005  00:00");
            EXPECT_EQ(w.ComboBox4->count(), 5);

            // Column 0 holds the date, so column 4 is the close. The decimal comma is accepted and
            // stored as 130.5.
            w.StringGrid2->item(1, 4)->setText("130,5");
            w.BitBtn1->click();
            EXPECT_EQ(s->Count(), 21);
            EXPECT_EQ(s->Bar(21)->Close(), 130.5);
            EXPECT_EQ(w.StringGrid2->item(1, 0)->text(), "26.01.2004  16:00") << "the next bar's date";
            EXPECT_EQ(w.LabelCount->text(), "21  Records");

            // The last record is now 25 January, so this date would break the rising order of the
            // bars. The answer is queued before the click because the message blocks until it is
            // answered.
            w.StringGrid2->item(1, 0)->setText("01.01.2004  16:00");
            script.AnswerMessage(platform::mrOk, "earlier than the last record");
            w.BitBtn1->click();

            // The button's state is refreshed by the timer handler, so it is called directly here
            // instead of waiting for a tick.
            w.Timer1Timer();
            EXPECT_FALSE(w.BitBtn5->isEnabled()) << "no row selected";
            const int before = s->Count();
            // Grid row 1 shows the oldest of the 15 listed bars. With 21 bars that is bar 21 - 14
            // = 7, whose close is 107.
            const double closeOfRow1 = s->Bar(before - 14)->Close();
            w.StringGrid1->selectRow(1);
            w.Timer1Timer();
            EXPECT_TRUE(w.BitBtn5->isEnabled());
            w.BitBtn5->click();
            EXPECT_EQ(s->Count(), before - 1);
            // Closes are unique in this series, so the absence of 107 proves that the selected bar
            // went and not a neighbour. The count alone would not show that.
            for (int i = 1; i <= s->Count(); ++i)
                EXPECT_NE(s->Bar(i)->Close(), closeOfRow1);

            // The name is given with .txt, yet the file is expected with the extension .ASC.
            script.AnswerFile(platform::DialogKind::SaveFile, (dir / "history.txt").string());
            w.BitBtn3->click();
            EXPECT_TRUE(std::filesystem::exists(dir / "history.ASC"));

            // history.ASC is a regular file, so a path that uses it as a folder cannot be opened.
            // This forces the write error without changing any permissions.
            script.AnswerFile(platform::DialogKind::SaveFile, (dir / "history.ASC" / "x.txt").string());
            script.AnswerMessage(platform::mrOk, "Error in writing file");
            w.BitBtn3->click();
            EXPECT_TRUE(std::filesystem::is_regular_file(dir / "history.ASC")) << "the old file stays";
        },
        script);
    EXPECT_EQ(script.Remaining(), 0u) << "every scripted dialog came";
    EXPECT_TRUE(script.Failures().empty());
    std::filesystem::remove_all(dir);
}

TEST(AddPriceRecordWindow, ImportPageMarksAndAppends)
{
    const DayFirst dates;
    auto s = Bars(2);
    const auto dir = std::filesystem::temp_directory_path() / ("qv_addimp_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    {
        // The inner block closes the stream, so all ten lines are on disk before the window reads
        // them. They run from 7 to 16 January, directly after the two bars of the series.
        std::ofstream lines(dir / "new.txt");
        for (int day = 7; day <= 16; ++day)
            lines << (day < 10 ? "0" : "") << day << ".01.2004 1 2 1 1.5\n";
    }
    // The temporary stream is closed at the end of the statement. One line is too little for the
    // format to be recognised.
    std::ofstream(dir / "short.txt") << "07.01.2004 1 2 1 1.5\n";
    {
        std::ofstream prefixed(dir / "prefixed.txt");
        std::ofstream descending(dir / "descending.txt");
        for (int day = 7; day <= 16; ++day) {
            prefixed << "XYZ," << (day < 10 ? "0" : "") << day << ".01.2004 1 2 1 1.5\n";
            // The days become 7, 8, 9, 10, 9, 12 and so on, which gives exactly one step back in
            // an otherwise rising file.
            const int d = day == 11 ? 9 : day; // one line dated before the line above it
            descending << (d < 10 ? "0" : "") << d << ".02.2004 1 2 1 1.5\n";
        }
    }
    platform::DialogScript script;
    ShowAdd(
        {*s, 0, 2},
        [&](qv::TFF_Add& w) {
            w.SetFolder(dir.string());
            ASSERT_TRUE(w.SelectFile("short.txt"));
            // A variant other than the first is set, so that a reset after the failed detection
            // would show.
            w.ComboBox4->setCurrentIndex(2);
            w.FileListBox1Click();
            EXPECT_EQ(w.Panel3->text(), "Unknown Format !");
            EXPECT_EQ(w.ComboBox4->currentIndex(), 2) << "the prefix variant chosen before";

            ASSERT_TRUE(w.SelectFile("prefixed.txt"));
            // Back to the first variant before each file, so that the index found afterwards comes
            // from this file and not from the one before.
            w.ComboBox4->setCurrentIndex(0);
            w.FileListBox1Click();
            EXPECT_EQ(w.ComboBox4->currentIndex(), 1) << "readable only as smth,####";

            ASSERT_TRUE(w.SelectFile("descending.txt"));
            w.ComboBox4->setCurrentIndex(0);
            w.FileListBox1Click();
            // The two combo boxes hold the pair that was chosen, and their indexes address its
            // cell in the detection table.
            EXPECT_TRUE(w.Detection.Cell(w.ComboBox1->currentIndex(), w.ComboBox3->currentIndex()).Descending)
                << "one drop marks the file as read from its end";

            ASSERT_TRUE(w.SelectFile("new.txt"));
            w.ComboBox4->setCurrentIndex(0);
            w.FileListBox1Click();
            EXPECT_EQ(w.Panel3->text(), "Preview");
            EXPECT_TRUE(w.Detection.ChosenPairPassed());
            w.CheckBox1->setChecked(false);
            w.BitBtn4->click();
            // Two bars plus ten imported lines. The grid then has 13 rows, the heading and all 12
            // bars, as there are fewer than 15.
            EXPECT_EQ(s->Count(), 12);
            EXPECT_EQ(w.LabelCount->text(), "12  Records");
            EXPECT_EQ(w.StringGrid1->rowCount(), 13);
        },
        script);
    EXPECT_TRUE(script.Failures().empty());
    std::filesystem::remove_all(dir);
}

TEST(AddPriceRecordWindow, LastBarsColoursAndTheSelectedRowsTriangle)
{
    const DayFirst dates;
    auto s = Bars(20);
    // The window is built and shown without a modal loop, because the test needs nothing but its
    // painted picture.
    qv::TFF_Add w({*s, 0, 2});
    w.resize(778, 502);
    w.show();
    QApplication::processEvents();
    w.StringGrid1->selectRow(2);
    // Selecting a row may scroll the list. Back at the top, rows 0 to 2 are inside the grabbed
    // viewport.
    w.StringGrid1->scrollToTop();
    QApplication::processEvents();
    // Events are processed before the grab so that the selection is already painted. In the RGB32
    // format pixels can be compared directly with qRgb values.
    const QImage grid = w.StringGrid1->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // Reads a pixel at an offset from the cell's upper left corner. The small offsets used below
    // stay near the edge, away from the text.
    auto cellPixel = [&](int row, int column, int dx, int dy) {
        const QRect r = w.StringGrid1->visualRect(w.StringGrid1->model()->index(row, column));
        return grid.pixel(r.left() + dx, r.top() + dy);
    };
    EXPECT_EQ(cellPixel(0, 1, 2, 2), qRgb(210, 209, 209)) << "the heading row";
    EXPECT_EQ(cellPixel(1, 1, 2, 2), qRgb(212, 254, 255));
    EXPECT_EQ(cellPixel(1, 2, 2, 2), qRgb(255, 221, 255));
    EXPECT_EQ(cellPixel(2, 1, 2, 2), qRgb(224, 255, 162)) << "the selected row";
    EXPECT_EQ(cellPixel(2, 3, 2, 2), qRgb(228, 227, 162));
    EXPECT_EQ(cellPixel(2, 4, 2, 2), qRgb(199, 163, 255));
    const QRect first = w.StringGrid1->visualRect(w.StringGrid1->model()->index(2, 0));
    EXPECT_EQ(cellPixel(2, 0, 1, first.height() / 2), qRgb(255, 0, 0)) << "the triangle at mid height";
    EXPECT_EQ(cellPixel(1, 0, 1, first.height() / 2), qRgb(210, 209, 209)) << "no triangle elsewhere";
}

TEST(AddPriceRecordPreview, VolumeBandBlackAndRedLines)
{
    const DayFirst dates;
    for (bool volume : {false, true}) {
        auto s = Bars(20);
        // Slots 3 and 4 are Close and Volume in the order of SlotNames, so the second pass adds
        // the volume to the close.
        s->ShownSlots = volume ? qv::MakeByteSet({3, 4}) : qv::MakeByteSet({3});
        qv::TAddPriceHistory h{*s, 0, 2};
        QImage image(190, 200, QImage::Format_RGB32);
        // The grey start makes unpainted areas visible: a pixel counts as background only if the
        // painter made it white.
        image.fill(Qt::gray);
        {
            // The painter ends with this block, before the image is read.
            QPainter painter(&image);
            platform::Canvas canvas(&painter);
            qv::PaintAddPreview(canvas, 190, 200, h, 15);
        }
        // Of the 200 pixels of height, the lowest 50 belong to the time axis. With volume its band
        // takes rows 100 to 150, so the prices end at 100 instead of 150.
        const int priceBottom = volume ? 100 : 150;
        EXPECT_EQ(image.pixel(95, 10), qRgb(255, 0, 0)) << "the red middle line";
        EXPECT_EQ(image.pixel(3, priceBottom), qRgb(0, 0, 0)) << "the black line under the prices";
        EXPECT_EQ(image.pixel(3, 3), qRgb(255, 255, 255));
        if (volume) {
            // The rectangle covers rows 102 to 147 and columns 0 to 89. It therefore misses the
            // black lines and the red one at column 95, which would otherwise pass for a volume
            // line.
            EXPECT_GT(testsupport::PixelsUnlike(image, QRect(0, 102, 90, 46), qRgb(255, 255, 255)), 0)
                << "the volume line";
        }
        EXPECT_GT(testsupport::PixelsUnlike(image, QRect(0, 152, 90, 46), qRgb(255, 255, 255)), 0)
            << "the time axis";
        EXPECT_GT(testsupport::PixelsUnlike(image, QRect(0, 0, 90, priceBottom - 1), qRgb(255, 255, 255)), 0)
            << "the bars";
    }
    auto empty = Bars(5);
    // The five bars remain in the series, so the flag alone must keep the preview blank.
    empty->Loaded = 0;
    qv::TAddPriceHistory h{*empty, 0, 2};
    QImage image(50, 50, QImage::Format_RGB32);
    image.fill(Qt::gray);
    {
        QPainter painter(&image);
        platform::Canvas canvas(&painter);
        qv::PaintAddPreview(canvas, 50, 50, h, 15);
    }
    EXPECT_EQ(testsupport::PixelsUnlike(image, image.rect(), qRgb(255, 255, 255), 0), 0)
        << "white alone before a history is loaded";
}

} // namespace
