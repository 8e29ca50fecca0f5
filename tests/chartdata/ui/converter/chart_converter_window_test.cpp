// "Kvralen Convertor" driven as a user drives it: a file clicked, the charts and the errors shown,
// the transit date set, the lists written, and the chart data dialog's "Convertor" button.
#include "chartdata/ui/chartdialog/chart_data_dialog.hpp"
#include "chartdata/ui/converter/chart_converter_window.hpp"
#include "platform/code_page.hpp"
#include "platform/ui/dialogs.hpp"
#include "support/program_folders.hpp"
#include "support/window_test_support.hpp"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

using namespace qv;
namespace fs = std::filesystem;
using platform::DialogKind;

// Two charts, one per CRLF line, with fields split by semicolons. The literals break after each
// \xB0 because a hex escape swallows every hex digit that follows: joined up, \xB045 would be read
// as one escape instead of a degree sign and 45. The second name carries a bar and a date of its
// own, which the transit date test relies on.
const char* const GoodZet = "Anna; 15.3.1990 ; 17:30:15; -05:00; New York; 40\xB0"
                            "45'30\"N; 73\xB0"
                            "59'00\"W\r\n"
                            "Old|1.1.2001; 1.1.2000; 12:00; 01:00; Paris; 48\xB0"
                            "50'00\"N; 02\xB0"
                            "20'00\"E\r\n";

// Converts through platform::FromUnicode rather than toStdString, so the texts compare as code
// page bytes like the literals above, not as UTF-8.
std::vector<std::string> Items(const QListWidget* List)
{
    std::vector<std::string> out;
    for (int i = 0; i < List->count(); ++i)
        out.push_back(platform::FromUnicode(List->item(i)->text()));
    return out;
}

class ChartConverterTest : public ::testing::Test
{
protected:
    // Runs anew for each test, so a test may delete or overwrite these files freely. The
    // application comes first because no widget can be built without it. The mixed case of the
    // extensions is deliberate: the file lists must find both good.zbs and bad.ZBS.
    void SetUp() override
    {
        testsupport::Application();
        testsupport::WriteBytes(dir / "good.zbs", GoodZet);
        testsupport::WriteBytes(dir / "bad.ZBS", "only a name\r\nNo year; 1.1; 12:00; 0; X; 1N1; 1E1\r\n");
        testsupport::WriteBytes(dir / "other.asc", "header\r\n");
        fs::create_directory(dir / "sub");
    }

    // Built before the test body creates a window, whose starting folder is expected to be this
    // one. The charts lie in the separate scratch folder, hence the SetFolder calls.
    testsupport::OwnProgramFolder home;
    testsupport::ScratchFolder dir;
};

TEST_F(ChartConverterTest, ReadingShowsTheChartsTheErrorsAndTheCount)
{
    TFormSolarFireConvert w;
    EXPECT_EQ(w.windowTitle().toStdString(), "Kvralen Convertor");
    ASSERT_EQ(w.ComboBox1->count(), 9);
    EXPECT_EQ(w.ComboBox1->itemText(4).toStdString(), "Quick Chart Format  (*.qck)");
    EXPECT_EQ(w.Folder, fs::weakly_canonical(home.Folder())); // the program folder, not the process's
    w.SetFolder(dir.path());
    EXPECT_EQ(Items(w.FileListBox1), std::vector<std::string>{"other.asc"}); // the first format's mask
    EXPECT_EQ(Items(w.DirectoryListBox1), (std::vector<std::string>{"..", "sub"}));
    w.ComboBox1->setCurrentIndex(FormatZet);
    EXPECT_EQ(w.FormatIndex, FormatZet);
    EXPECT_EQ(Items(w.FileListBox1), (std::vector<std::string>{"bad.ZBS", "good.zbs"})); // any case

    // Neither line makes a chart: the first has no fields and the second has the date 1.1 without
    // a year. Both must turn up unchanged in the error list.
    ASSERT_TRUE(w.SelectFile("bad.ZBS"));
    EXPECT_TRUE(w.ListBox1->count() == 0);
    // isHidden reads the box's own flag. isVisible would be false here in either case, since the
    // window itself is never shown.
    EXPECT_FALSE(w.GroupBox2->isHidden());
    EXPECT_EQ(Items(w.ListBox2),
              (std::vector<std::string>{"only a name", "No year; 1.1; 12:00; 0; X; 1N1; 1E1"}));
    EXPECT_EQ(w.StatusBar1->text().toStdString(), "0 records");
    // Called directly because no event loop runs here to fire the timer; the button states are
    // checked only after it.
    w.Timer1Timer(); // the 300 ms tick
    EXPECT_FALSE(w.BitBtn1->isEnabled());
    EXPECT_FALSE(w.BitBtn2->isEnabled());
    EXPECT_FALSE(w.BitBtn3->isEnabled());

    ASSERT_TRUE(w.SelectFile("good.zbs"));
    EXPECT_EQ(Items(w.ListBox1), (std::vector<std::string>{"Anna", "Old|1.1.2001"}));
    EXPECT_TRUE(w.GroupBox2->isHidden());
    EXPECT_EQ(w.StatusBar1->text().toStdString(), "2 records");
    w.Timer1Timer();
    EXPECT_TRUE(w.BitBtn1->isEnabled());

    // Another format keeps the lists.
    w.ComboBox1->setCurrentIndex(FormatKvr);
    EXPECT_EQ(w.ListBox1->count(), 2);

    // A file that cannot be read: the message, both lists empty.
    w.ComboBox1->setCurrentIndex(FormatZet);
    // Deleted only after the switch back to FormatZet has listed it. SelectFile therefore still
    // finds the entry, and it is the reading that fails.
    fs::remove(dir / "good.zbs");
    platform::DialogScript script;
    script.AnswerMessage(platform::mrOk, "Cannot read the file " + (dir / "good.zbs").string());
    ASSERT_TRUE(w.SelectFile("good.zbs"));
    EXPECT_EQ(w.ListBox1->count(), 0);
    EXPECT_EQ(w.StatusBar1->text().toStdString(), "0 records");
    EXPECT_EQ(script.Remaining(), 0u);
}

TEST_F(ChartConverterTest, TheTransitDateReplacesWhatFollowsTheFirstBar)
{
    TFormSolarFireConvert w;
    w.SetFolder(dir.path());
    w.ComboBox1->setCurrentIndex(FormatZet);
    ASSERT_TRUE(w.SelectFile("good.zbs"));
    w.BitBtn4->click(); // nothing selected: nothing happens
    EXPECT_EQ(w.Lists.Charts[0].Name, "Anna");
    w.ListBox1->setCurrentRow(0);
    // Two dates are set in turn to show that the second replaces the first: "Anna" gets 1.4.2024,
    // then ends as "Anna|9.12.2025", not with two bars. Day and month carry no leading zero.
    w.DateTimePicker1->setDate(QDate(2024, 4, 1));
    w.BitBtn4->click();
    w.DateTimePicker1->setDate(QDate(2025, 12, 9));
    w.BitBtn4->click();
    EXPECT_EQ(w.Lists.Charts[0].Name, "Anna|9.12.2025");
    EXPECT_EQ(w.ListBox1->item(0)->text().toStdString(), "Anna|9.12.2025");
    // Here the bar came from the file: "Old|1.1.2001" keeps "Old" and takes the new date.
    w.ListBox1->setCurrentRow(1);
    w.BitBtn4->click();
    EXPECT_EQ(w.Lists.Charts[1].Name, "Old|9.12.2025");
}

TEST_F(ChartConverterTest, TheWritersForceTheirExtensionAndAskAboutThatFile)
{
    TFormSolarFireConvert w;
    w.SetFolder(dir.path());
    w.ComboBox1->setCurrentIndex(FormatZet);
    ASSERT_TRUE(w.SelectFile("good.zbs"));
    platform::DialogScript script;

    // Zet: whatever name is typed, a .ZBS file; its name is asked about before it is replaced.
    script.AnswerFile(DialogKind::SaveFile, (dir / "typed.txt").string());
    w.BitBtn2->click();
    ASSERT_TRUE(fs::exists(dir / "typed.ZBS"));
    EXPECT_FALSE(fs::exists(dir / "typed.txt"));
    const std::string first = testsupport::ReadBytes(dir / "typed.ZBS");
    // Marker text: any write made despite the answer "no" would destroy it.
    testsupport::WriteBytes(dir / "typed.ZBS", "keep me");
    // No typed.zet exists, so the question can only come from checking the name after its
    // extension was forced.
    script.AnswerFile(DialogKind::SaveFile, (dir / "typed.zet").string())
        .AnswerYesNo(false, (dir / "typed.ZBS").string() + " already exists.");
    w.BitBtn2->click();
    EXPECT_EQ(testsupport::ReadBytes(dir / "typed.ZBS"), "keep me");
    script.AnswerFile(DialogKind::SaveFile, (dir / "typed").string())
        .AnswerYesNo(true, "typed.ZBS already exists.");
    w.BitBtn2->click();
    // The lists have not changed since the first save, so the replaced file must match it byte for
    // byte.
    EXPECT_EQ(testsupport::ReadBytes(dir / "typed.ZBS"), first);
    // The proposed names: the clicked file with the writer's extension in its folder; the ASC dialog
    // keeps its last.
    const auto proposed = [&](const platform::DialogRecord& r) {
        // If the text is already an absolute path, the / operator drops the folder, so both ways
        // of proposing a name compare alike.
        return (fs::path(r.folder) / r.text).string();
    };
    ASSERT_GE(script.Seen().size(), 1u);
    // The first dialog seen, opened when only good.zbs had been clicked.
    EXPECT_EQ(proposed(script.Seen().front()), (dir / "good.ZBS").string());

    script.AnswerFile(DialogKind::SaveFile, (dir / "out.kvr").string());
    w.BitBtn1->click();
    EXPECT_TRUE(fs::exists(dir / "out.KVR"));
    // Still derived from the clicked file, not from the typed.ZBS saved before.
    EXPECT_EQ(proposed(script.Seen().back()), (dir / "good.KVR").string());

    script.AnswerFile(DialogKind::SaveFile, (dir / "list").string());
    w.BitBtn3->click();
    EXPECT_EQ(script.Seen().back().text, ""); // no name yet: the folder browsed
    EXPECT_EQ(script.Seen().back().folder, dir.path().string());
    ASSERT_TRUE(fs::exists(dir / "list.ASC"));
    w.ComboBox1->setCurrentIndex(FormatSolarFireAsc);
    EXPECT_EQ(Items(w.FileListBox1), (std::vector<std::string>{"list.ASC", "other.asc"}));
    script.AnswerFile(DialogKind::SaveFile, std::nullopt); // cancelled: nothing written
    w.BitBtn3->click();
    // The name comes from the earlier save as "list", with its extension added.
    EXPECT_EQ(proposed(script.Seen().back()), (dir / "list.ASC").string());
    EXPECT_EQ(script.Remaining(), 0u);
    EXPECT_TRUE(script.Failures().empty());

    // Read back: the same two charts.
    ASSERT_TRUE(w.SelectFile("list.ASC"));
    EXPECT_EQ(Items(w.ListBox1), (std::vector<std::string>{"Anna", "Old|1.1.2001"}));
}

// A save whose charts do not all come back as they were says which and why; values no line can hold
// are refused with the chart named.
TEST_F(ChartConverterTest, TheSaveSaysWhichChartsReadBackOtherwise)
{
    // The zone has 45 seconds, which the written line loses. The message gives it as
    // hours.minutes: 5.3000 is 5 hours 30 minutes. The file is written all the same.
    testsupport::WriteBytes(dir / "seconds.zbs", "Zoned; 1.1.2000; 12:00; 05:30:45; Delhi; 28\xB0"
                                                 "36'00\"N; 77\xB0"
                                                 "12'00\"E\r\n");
    TFormSolarFireConvert w;
    w.SetFolder(dir.path());
    w.ComboBox1->setCurrentIndex(FormatZet);
    ASSERT_TRUE(w.SelectFile("seconds.zbs"));
    platform::DialogScript script;
    script.AnswerFile(DialogKind::SaveFile, (dir / "again").string());
    script.AnswerMessage(platform::mrOk, "again.ZBS is written; 1 chart reads back otherwise:\n"
                                         "Zoned: the time zone becomes 5.3000");
    w.BitBtn2->click();
    EXPECT_EQ(script.Remaining(), 0u);

    // Set directly in the loaded list. The refusal comes after the file name is chosen but leaves
    // no file behind.
    w.Lists.Charts[0].Place.time = -15.30;
    script.AnswerFile(DialogKind::SaveFile, (dir / "negative").string());
    script.AnswerMessage(platform::mrOk, "The chart Zoned cannot be written: the time of day -15.3000");
    w.BitBtn2->click();
    EXPECT_EQ(script.Remaining(), 0u);
    EXPECT_FALSE(fs::exists(dir / "negative.ZBS"));
}

TEST_F(ChartConverterTest, AKvrWrittenHereAppearsInTheChartDataDialog)
{
    TDATA_DLG dialog(TChartDataDialogOptions{});
    dialog.SetFolder(dir.path());
    ASSERT_TRUE(dialog.BitBtn12->isEnabled());
    // Checked beforehand, so that finding the name at the end proves the list was read again.
    EXPECT_TRUE(dialog.FileListBox1->findItems(QStringLiteral("good.KVR"), Qt::MatchExactly).isEmpty());
    platform::DialogScript script;
    // Runs inside the click on BitBtn12 below, while the converter is open; the file answer queued
    // after it is used up by the save in here.
    script.AnswerModal([&](QWidget& window) {
        auto& w = dynamic_cast<TFormSolarFireConvert&>(window);
        EXPECT_EQ(w.font(), dialog.font());
        w.SetFolder(dir.path());
        w.ComboBox1->setCurrentIndex(FormatZet);
        // EXPECT rather than ASSERT, because ASSERT_TRUE returns without a value and this lambda
        // must return a result.
        EXPECT_TRUE(w.SelectFile("good.zbs"));
        w.BitBtn1->click();
        // Closing with cancel must still refresh the dialog's file list.
        return platform::mrCancel;
    });
    script.AnswerFile(DialogKind::SaveFile, (dir / "good.KVR").string());
    dialog.BitBtn12->click();
    EXPECT_EQ(script.Remaining(), 0u);
    EXPECT_FALSE(dialog.FileListBox1->findItems(QStringLiteral("good.KVR"), Qt::MatchExactly).isEmpty());
}

} // namespace
