// "Find Record" driven as a user drives it, over a small tree of chart data bases, and the chart data
// dialog's "Find in files".
#include "astro/chartbase/chart_base_file.hpp"
#include "chartdata/findrecord/find_record.hpp"
#include "chartdata/ui/chartdialog/chart_data_dialog.hpp"
#include "chartdata/ui/findrecord/find_record_dialog.hpp"
#include "core/ui/controls/path_label.hpp"
#include "platform/ui/dialogs.hpp"
#include "support/program_folders.hpp"
#include "support/window_test_support.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using namespace qv;
namespace fs = std::filesystem;

// Builds a small tree of chart data bases and drives the find dialog over it: alone, through
// FindRecordDialog, and from the chart data dialog. WriteBase gives all records the same date, so
// the charts of a file differ by name only. A test sets the folder, scans, searches and reads the
// two lists: ListBox1 holds the files, ListBox2 the charts of the chosen file. The search reports
// its count in a message, whose answer must be queued before the search button is clicked.
void WriteBase(const fs::path& File, const std::vector<std::string>& Names)
{
    std::vector<TChartBaseRecord> records;
    for (const std::string& n : Names) {
        TChartBaseRecord r;
        r.Year = 1975;
        r.Month = 7;
        r.Day = 4;
        r.Name = n;
        records.push_back(r);
    }
    fs::create_directories(File.parent_path());
    TChartBaseFile f;
    // A failed ASSERT leaves only this function; the caller goes on with the file missing.
    ASSERT_TRUE(ChartBaseWrite(f, records, File.string()));
}

// Each test gets a fresh tree in root: a.WDD with two charts, sub/b.kvr with four and
// sub/deeper/c.KVR with one. The program folder is a separate one, home, so the charts are found
// only after SetFolder has pointed the dialog at root.
class FindRecordDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        testsupport::Application();
        WriteBase(root / "a.WDD", {"Jones", "Brown"});
        WriteBase(root / "sub" / "b.kvr", {"Adams", "Smith", "Smithers", "Blacksmith"});
        WriteBase(root / "sub" / "deeper" / "c.KVR", {"Miller"});
        // The link leads from sub back to the root. A scan that followed it would meet the same
        // files again, and the list would no longer match the three expected ones.
        fs::create_directory_symlink(root.path(), root / "sub" / "loop");
    }

    // Cuts the scratch folder off the listed paths, so that <root>/sub/b.kvr becomes "sub/b.kvr"
    // and the expected lists do not depend on where that folder lies.
    std::vector<std::string> Files(const TD_FindRecord& d) const
    {
        std::vector<std::string> out;
        for (int i = 0; i < d.ListBox1->count(); ++i)
            out.push_back(
                fs::path(d.ListBox1->item(i)->text().toStdString()).lexically_relative(root.path()));
        return out;
    }

    // Sets the mode, the text and the case option each time, so that no search inherits them from
    // the one before. Count is the number of files with a hit, not of charts: "mit" is in three
    // charts of b.kvr, and the message says 1.
    void Find(TD_FindRecord& d, const char* Text, int Mode, bool CaseSensitive, const std::string& Count)
    {
        d.ComboBox1->setCurrentIndex(Mode);
        d.Edit1->setText(QString::fromLatin1(Text));
        d.CheckBox1->setChecked(CaseSensitive);
        platform::DialogScript script;
        script.AnswerMessage(platform::mrOk, Count + " files found");
        d.BitBtn3->click();
    }

    testsupport::OwnProgramFolder home;
    testsupport::ScratchFolder root;
};

TEST_F(FindRecordDialogTest, ScanFindNextAndTheRedCircle)
{
    TD_FindRecord d;
    d.show(); // showing scans the program folder
    d.SetFolder(root.path().string());
    d.Scan();
    const std::vector<std::string> expected = {"a.WDD", "sub/b.kvr", "sub/deeper/c.KVR"};
    EXPECT_EQ(Files(d), expected);
    EXPECT_EQ(d.FolderLabel->Path().toStdString(), root.path().string());

    // "SM" at the beginning: only without case sensitivity.
    Find(d, "SM", FindBeginningWith, true, "0");
    EXPECT_EQ(d.ListBox1->currentRow(), -1); // no hit: no selection changed
    Find(d, "SM", FindBeginningWith, false, "1");
    EXPECT_EQ(d.ListBox1->currentRow(), 1);
    EXPECT_EQ(d.ListBox2->currentRow(), 1); // Smith, the first match
    EXPECT_TRUE(d.BitBtn1->isEnabled());
    // Containing "mit": Smith, Smithers, Blacksmith; "Next" steps and stays at the last.
    Find(d, "mit", FindContaining, false, "1");
    EXPECT_EQ(d.ListBox2->currentRow(), 1);
    d.SpeedButton1->click();
    EXPECT_EQ(d.ListBox2->currentRow(), 2);
    d.SpeedButton1->click();
    EXPECT_EQ(d.ListBox2->currentRow(), 3);
    d.SpeedButton1->click();
    EXPECT_EQ(d.ListBox2->currentRow(), 3);

    // The hit file has a red circle of the row's height at the left edge; the others none.
    d.resize(600, 420);
    const QImage picture = testsupport::RenderWindow(d, "find_record_hits");
    const auto redAt = [&](int row) {
        const QRect r = d.ListBox1->visualItemRect(d.ListBox1->item(row));
        // The circle is as wide as the row is high, so its centre lies half a row height from the
        // left and from the top: in a row of 20 pixels at (10, 10). mapTo turns this into window
        // coordinates, which the picture uses.
        const QPoint centre =
            d.ListBox1->viewport()->mapTo(&d, r.topLeft() + QPoint(r.height() / 2, r.height() / 2));
        const QRgb p = picture.pixel(centre);
        // Limits instead of one exact red allow for small differences in drawing; a white
        // background fails on green and blue.
        return qRed(p) > 200 && qGreen(p) < 60 && qBlue(p) < 60;
    };
    EXPECT_TRUE(redAt(1));
    EXPECT_FALSE(redAt(0));
    EXPECT_FALSE(redAt(2));

    // Scanning again lists the same files once and keeps the chosen one; the scan on activation keeps
    // the marks of the files listed again, a scan of its own empties them.
    d.Scan(true);
    EXPECT_EQ(Files(d), expected);
    EXPECT_EQ(d.ListBox1->currentRow(), 1);
    EXPECT_EQ(d.Hits.size(), 1u);
    d.Scan();
    EXPECT_EQ(Files(d), expected);
    EXPECT_EQ(d.ListBox1->currentRow(), 1);
    EXPECT_TRUE(d.Hits.empty());

    // A search that finds nothing changes no selection.
    Find(d, "Nobody", FindContaining, false, "0");
    EXPECT_EQ(d.ListBox1->currentRow(), 1);
    // Row 3, Blacksmith, is where "Next" stopped; the choice has outlasted both scans and this
    // search.
    EXPECT_EQ(d.ListBox2->currentRow(), 3);
}

TEST_F(FindRecordDialogTest, OkReturnsTheChartAndCancelDuringAScanReturnsFalse)
{
    platform::DialogScript script;
    script.AnswerModal([&](QWidget& w) {
        auto& d = static_cast<TD_FindRecord&>(w);
        d.SetFolder(root.path().string());
        d.Scan();
        platform::DialogScript inner;
        inner.AnswerMessage(platform::mrOk, "1 files found");
        d.ComboBox1->setCurrentIndex(FindContaining);
        // Only Smithers, row 2 of b.kvr, contains "ers".
        d.Edit1->setText(QStringLiteral("ers"));
        d.BitBtn3->click();
        d.BitBtn1->click();
        return d.ModalResult();
    });
    char drive = ' ';
    // Marker values that no search here would return, so an output that was written can be told
    // from one left alone.
    std::string folder = "untouched", file = "untouched";
    int row = -1;
    ASSERT_TRUE(FindRecordDialog(QFont(), drive, folder, row, 255, file, 255));
    // The folder comes back with a closing slash and without the file name.
    EXPECT_EQ(folder, (root / "sub").string() + "/");
    EXPECT_EQ(file, "b.kvr");
    EXPECT_EQ(row, 2);
    EXPECT_EQ(drive, '/');
    // The capacities cut the texts.
    script.AnswerModal([&](QWidget& w) {
        auto& d = static_cast<TD_FindRecord&>(w);
        d.SetFolder(root.path().string());
        d.Scan();
        d.ListBox1->setCurrentRow(1);
        // The click handler is called directly so that ListBox2 holds the charts of b.kvr before a
        // row is chosen in it.
        d.ListBox1Click();
        d.ListBox2->setCurrentRow(0);
        d.BitBtn1->click();
        return d.ModalResult();
    });
    // The first number limits the file name and the last one the folder: 3 cuts "b.kvr" to "b.k",
    // and 4 leaves the first four characters of the folder.
    ASSERT_TRUE(FindRecordDialog(QFont(), drive, folder, row, 3, file, 4));
    EXPECT_EQ(file, "b.k");
    EXPECT_EQ(folder, (root / "sub").string().substr(0, 4));
    EXPECT_EQ(row, 0);

    // Cancel clicked while the scan runs: the scan ends at the next folder, the outputs stay.
    folder = file = "untouched";
    row = 7;
    std::size_t listed = 0;
    script.AnswerModal([&](QWidget& w) {
        auto& d = static_cast<TD_FindRecord&>(w);
        d.SetFolder(root.path().string());
        // A timer of 0 fires once events are processed. Nothing else here lets events run before
        // Scan, so the click arrives during the scan, which has to handle events while it works.
        QTimer::singleShot(0, d.BitBtn2, [&d] { d.BitBtn2->click(); });
        d.Scan();
        // Taken while the dialog is still open, as its list is out of reach after the call.
        listed = static_cast<std::size_t>(d.ListBox1->count());
        return d.ModalResult();
    });
    EXPECT_FALSE(FindRecordDialog(QFont(), drive, folder, row, 255, file, 255));
    EXPECT_EQ(listed, 1u); // the first folder's file only
    EXPECT_EQ(folder, "untouched");
    EXPECT_EQ(file, "untouched");
    EXPECT_EQ(row, 7);
}

TEST_F(FindRecordDialogTest, FindInFilesSelectsTheChartInTheChartDataDialog)
{
    TChartDataDialogOptions options;
    options.ShowDataBase = true;
    TDATA_DLG data(options);
    data.SetFolder(home.Folder());
    ASSERT_TRUE(data.BitBtn6->isEnabled());
    platform::DialogScript script;
    script.AnswerModal([&](QWidget& w) {
        auto& d = static_cast<TD_FindRecord&>(w);
        d.SetFolder(root.path().string());
        d.Scan();
        platform::DialogScript inner;
        inner.AnswerMessage(platform::mrOk, "1 files found");
        // The mode is left as the dialog sets it. "mil" begins Miller and occurs in no other name,
        // so searching at the beginning or anywhere gives the same single hit.
        d.Edit1->setText(QStringLiteral("mil"));
        d.BitBtn3->click();
        d.BitBtn1->click();
        return d.ModalResult();
    });
    data.BitBtn6->click();
    EXPECT_EQ(data.Folder, root / "sub" / "deeper");
    EXPECT_EQ(data.ChosenFile, "c.KVR");
    EXPECT_EQ(data.ListBox1->currentRow(), 0);
    EXPECT_EQ(data.ListBox1->currentItem()->text().toStdString(), "Miller");
}

// A data base in a folder deeper than 255 characters: the chart data dialog takes the folder whole.
TEST_F(FindRecordDialogTest, FindInFilesTakesAChartFromAFolderDeeperThan255Characters)
{
    const fs::path deep = root / std::string(120, 'f') / std::string(120, 'g') / "bases";
    WriteBase(deep / "d.KVR", {"Young", "Zorn"});
    // The part below the scratch folder has 120 + 120 + 5 characters and three slashes, 248 in
    // all, so root must add at least 8. This line makes sure that it does.
    ASSERT_GT(deep.string().size(), 255u);
    TChartDataDialogOptions options;
    options.ShowDataBase = true;
    TDATA_DLG data(options);
    platform::DialogScript script;
    script.AnswerModal([&](QWidget& w) {
        auto& d = static_cast<TD_FindRecord&>(w);
        d.SetFolder(deep.string());
        d.Scan();
        platform::DialogScript inner;
        inner.AnswerMessage(platform::mrOk, "1 files found");
        // Zorn is the second chart, so the row has to come through as well as the folder and the
        // file.
        d.Edit1->setText(QStringLiteral("zo"));
        d.BitBtn3->click();
        d.BitBtn1->click();
        return d.ModalResult();
    });
    data.BitBtn6->click();
    EXPECT_EQ(script.Remaining(), 0u);
    // A folder cut to the capacity of 255 used in the direct calls above would not compare equal
    // here.
    EXPECT_EQ(data.Folder, deep);
    EXPECT_EQ(data.ChosenFile, "d.KVR");
    EXPECT_EQ(data.ListBox1->currentItem()->text().toStdString(), "Zorn");
}

} // namespace
