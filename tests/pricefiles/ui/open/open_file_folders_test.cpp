// The Open File window's folders and history lists offscreen: the pages a folder change fills and
// activates, the search boxes, the history lists through loads and through the window's life, the
// entries that open a source, the CSI and MetaStock loads, the securities grid's colours, the
// library's failures and the portfolio run's activation routine.
#include "core/binary/mbf_single.hpp"
#include "core/settings/price_settings.hpp"
#include "core/settings/trader_settings.hpp"
#include "core/time/julian_time.hpp"
#include "platform/canvas/canvas.hpp"
#include "pricefiles/open/open_history.hpp"
#include "pricefiles/ui/open/open_file_window.hpp"
#include "prices/feeds/scripted_metastock_library.hpp"
#include "prices/series/time_set.hpp"
#include "support/metastock_fixture.hpp"
#include "support/program_folders.hpp"
#include "support/setting_guard.hpp"
#include "support/window_test_support.hpp"

#include <QAbstractItemDelegate>
#include <QComboBox>
#include <QFileSystemModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QThread>
#include <QTreeView>
#include <cstdio>
#include <gtest/gtest.h>

namespace {

using testsupport::SettingGuard;

constexpr double Day = qv::OneDayJC;

std::string DailyLines(int Count)
{
    std::string text;
    for (int i = 0; i < Count; ++i) {
        char line[64];
        std::snprintf(line, sizeof line, "03/%02d/1990 1 2 0.5 %d.5 100\r\n", i + 1, i + 1);
        text += line;
    }
    return text;
}

// A CSI folder: QMASTER with one security and its data file of twelve daily bars.
void WriteCsiFolder(const std::filesystem::path& Folder)
{
    std::string master(64, ' ');
    master[0] = 63;
    master.replace(4, 8, "SOYBEANS");
    master.replace(25, 2, "AB");
    master.replace(27, 2, "CD");
    master[52] = '0';
    testsupport::WriteBytes(Folder / "QMASTER", master);
    auto mbf = [](double v) {
        std::uint8_t b[4];
        qv::RealToMbf(v, b);
        return std::string(reinterpret_cast<const char*>(b), 4);
    };
    std::string data(32, '\0');
    data.replace(4, 4, mbf(12));
    for (int d = 3; d <= 14; ++d) {
        std::string r(32, '\0');
        r.replace(0, 4, mbf(1000100 + d)); // 2000-01-03 ..
        for (std::size_t at : {5u, 7u, 9u, 11u}) {
            r[at] = static_cast<char>(100 + d);
            r[at + 1] = 0;
        }
        data += r;
    }
    testsupport::WriteBytes(Folder / "F001.DTA", data);
}

testsupport::MetaStockSecurity MetaStockSecurity(int FileNumber, const std::string& Symbol,
                                                 const std::string& Name)
{
    testsupport::MetaStockSecurity s;
    s.FileNumber = FileNumber;
    s.Symbol = Symbol;
    s.Name = Name;
    for (int d = 1; d <= 20; ++d) {
        testsupport::MetaStockRecord r;
        r.Date = 20240100 + d;
        r.Open = 10 + d;
        r.High = 12 + d;
        r.Low = 9 + d;
        r.Close = 11 + d;
        r.Volume = 1000;
        s.Records.push_back(r);
    }
    return s;
}

class OpenFileFolders : public ::testing::Test
{
protected:
    testsupport::OwnProgramFolder home_;
    SettingGuard<std::string> folder_{qv::STOCK_DIRECTORY};
    SettingGuard<std::int32_t> page_{qv::STOCK_PAGE_INDEX};
    SettingGuard<std::int32_t> horizon_{qv::PREDICT_SPAN};
    SettingGuard<bool> zoneAuto_{qv::DownloadWithoutTZDialog};
    SettingGuard<std::string> lastFile_{qv::OpenFileLastFileName};
    SettingGuard<bool> closeRequest_{qv::OpenDialogCloseRequest};
    SettingGuard<std::uint8_t> zoneMode_{qv::TimeZoneMode};
    SettingGuard<double> offset_{qv::DefaultExchangeOffset};
    testsupport::ScratchFolder data_; // text files
    testsupport::ScratchFolder ms_;   // a MetaStock directory only
    testsupport::ScratchFolder csi_;  // text files and CSI data
    std::unique_ptr<qv::TTime_Set> series_;
    qv::TCalcRange range_;

    void SetUp() override
    {
        testsupport::Application();
        qv::InstallOpenFileManager();
        qv::DownloadWithoutTZDialog = true;
        qv::TimeZoneMode = 1;
        qv::DefaultExchangeOffset = 0;
        qv::STOCK_DIRECTORY = data_.path().string();
        qv::STOCK_PAGE_INDEX = 0;
        qv::OpenFileLastFileName.clear();
        qv::PREDICT_SPAN = 5;
        testsupport::WriteBytes(data_ / "prices.asc", DailyLines(12));
        testsupport::WriteBytes(data_ / "MSFT.txt", DailyLines(12));
        testsupport::WriteBytes(data_ / "amsx.txt", DailyLines(12));
        testsupport::WriteBytes(data_ / "msx.TXT", DailyLines(12));
        testsupport::WriteMetaStockDirectory(
            ms_.path(), {MetaStockSecurity(1, "AAA", "ALPHA"), MetaStockSecurity(2, "BBB", "BETA")});
        testsupport::WriteBytes(csi_ / "notes.txt", DailyLines(3));
        WriteCsiFolder(csi_.path());
        series_ = std::make_unique<qv::TTime_Set>(100000, Day);
        series_->OwnTimeZone.Periods.clear();
        series_->DefaultOffset = 0;
        series_->TradeTime = qv::DefaultTradeTime;
    }
    void TearDown() override
    {
        qv::SetMetaStockLibrary(nullptr);
        qv::SetOpenPriceFileRunners(nullptr, nullptr);
        qv::OpenDialogActivationHook = nullptr;
    }

    std::unique_ptr<qv::TFF_Open> Shown()
    {
        auto w = std::make_unique<qv::TFF_Open>();
        qv::SetUpOpenPriceFileWindow(*w, "", range_, *series_, {});
        w->show();
        QApplication::processEvents();
        return w;
    }
    static std::vector<std::string> Items(const QComboBox* box)
    {
        std::vector<std::string> items;
        for (int i = 0; i < box->count(); ++i)
            items.push_back(box->itemText(i).toStdString());
        return items;
    }
    static void LoadText(qv::TFF_Open& w, const std::string& Name)
    {
        ASSERT_TRUE(w.SelectFile(Name));
        w.FileListBox1Click();
        w.BitBtn1Click();
        ASSERT_TRUE(w.Loaded) << Name;
    }
};

TEST_F(OpenFileFolders, AFolderChangeFillsThePagesAndActivatesTheOnlyOneNotEmpty)
{
    auto w = Shown();
    for (const char* name : {"ComboBox5", "ComboBox6", "StrGridEquities", "DirectoryTree", "ListBoxCsi"})
        EXPECT_NE(w->findChild<QWidget*>(name), nullptr) << name;
    EXPECT_EQ(w->PageControl1->currentIndex(), 0);
    EXPECT_EQ(w->PageEmpty, (std::array<bool, 3>{false, true, true}));

    w->SetFolder(ms_.path().string()); // only a MetaStock directory
    EXPECT_EQ(w->PageControl1->currentIndex(), 2);
    EXPECT_EQ(w->PageEmpty, (std::array<bool, 3>{true, true, false}));
    ASSERT_EQ(w->StrGridEquities->rowCount(), 3);
    EXPECT_EQ(w->StrGridEquities->item(0, 0)->text().toStdString(), "Security");
    EXPECT_EQ(w->StrGridEquities->item(1, 0)->text().toStdString(), "ALPHA");
    EXPECT_EQ(w->StrGridEquities->item(2, 2)->text().toStdString(), "Daily");
    EXPECT_EQ(w->StrGridEquities->item(2, 3)->text().toStdString(), "2024/01/01");
    EXPECT_TRUE(w->StrGridEquities->isColumnHidden(10));
    EXPECT_EQ(w->MetaStockStatus[0]->text().toStdString(), "Securities :2");
    EXPECT_TRUE(w->StrGridEquities->isEnabled());

    w->SetFolder(csi_.path().string()); // text files and CSI data: the page stays
    EXPECT_EQ(w->PageControl1->currentIndex(), 2);
    EXPECT_EQ(w->PageEmpty, (std::array<bool, 3>{false, false, true}));
    ASSERT_EQ(w->ListBoxCsi->count(), 1);
    EXPECT_EQ(w->ListBoxCsi->item(0)->text().toStdString(), "SOYBEANS             AB/CD");
    // No MetaStock directory here: the header alone and the grid disabled.
    EXPECT_EQ(w->StrGridEquities->rowCount(), 1);
    EXPECT_FALSE(w->StrGridEquities->isEnabled());
    EXPECT_EQ(w->MetaStockStatus[0]->text().toStdString(), "Error for open directory");

    // A click on a CSI security chooses the daily bar.
    w->ComboBox2->setCurrentIndex(3);
    w->ListBoxCsi->setCurrentRow(0);
    w->ListBoxCsiClick();
    EXPECT_EQ(w->ComboBox2->currentIndex(), 18);
}

TEST_F(OpenFileFolders, SearchBoxesSelectTheFirstNameBeginningWithTheTextInAnyCase)
{
    auto w = Shown();
    w->EditSearchText->setText("ms");
    w->EditSearchTextChange();
    EXPECT_EQ(w->SelectedFileName(), "MSFT.txt");
    w->EditSearchText->setText("msx");
    w->EditSearchTextChange();
    EXPECT_EQ(w->SelectedFileName(), "msx.TXT");

    w->SetFolder(ms_.path().string());
    w->EditSearchMetaStock->setText("be");
    w->EditSearchMetaStockChange();
    EXPECT_EQ(w->StrGridEquities->currentRow(), 2);
    w->EditSearchMetaStock->setText("zz"); // nothing begins so: the selection stays
    w->EditSearchMetaStockChange();
    EXPECT_EQ(w->StrGridEquities->currentRow(), 2);
}

TEST_F(OpenFileFolders, LoadsFillTheHistoriesWhichTheNextWindowReadsBack)
{
    const std::string folder = data_.path().string();
    {
        auto w = Shown();
        LoadText(*w, "prices.asc");
        LoadText(*w, "MSFT.txt");
        LoadText(*w, "prices.asc"); // the same file again: one entry, at the top
        EXPECT_EQ(Items(w->ComboBox6),
                  (std::vector<std::string>{(data_ / "prices.asc").string() + "*" + folder + "*0",
                                            (data_ / "MSFT.txt").string() + "*" + folder + "*0"}));
        EXPECT_EQ(Items(w->ComboBox5), (std::vector<std::string>{folder + "*0"}));
        EXPECT_EQ(w->ComboBox6->currentIndex(), 0);

        w->SetFolder(ms_.path().string());
        w->StrGridEquities->setCurrentCell(2, 0);
        w->BitBtn1Click();
        EXPECT_TRUE(w->Loaded);
        EXPECT_EQ(series_->Count(), 20);
        EXPECT_EQ(w->ComboBox2->currentIndex(), 18); // the step of the records: one day
        EXPECT_EQ(w->MetaStockStatus[2]->text().toStdString(), "20 read");
        EXPECT_EQ(Items(w->ComboBox6).front(), "BETA*" + ms_.path().string() + "*2");
        EXPECT_EQ(Items(w->ComboBox5).front(), ms_.path().string() + "*2");
    }
    const std::string files = testsupport::ReadBytes(home_.Folder() / "Ini" / "OpenDirF.ini");
    EXPECT_EQ(files.substr(0, files.find('\n') + 1), "BETA*" + ms_.path().string() + "*2\r\n");
    auto again = Shown();
    ASSERT_EQ(again->ComboBox6->count(), 3);
    EXPECT_EQ(again->ComboBox6->currentText().toStdString(), "BETA*" + ms_.path().string() + "*2");
    EXPECT_EQ(again->ComboBox5->count(), 2);
}

// The boxes show the user's form of an entry (its folder or file name), while their items, the
// history files and the entries that open a source keep the stored form.
TEST_F(OpenFileFolders, HistoryBoxesShowTheFolderOrFileNotTheEntry)
{
    auto w = Shown();
    w->AddToHistory("fixtures", "fixtures", 0);
    ASSERT_EQ(w->FolderHistory().front(), "fixtures*0");
    ASSERT_EQ(w->FileHistory().front(), "fixtures*fixtures*0");
    for (QComboBox* box : {w->ComboBox5, w->ComboBox6}) {
        auto closed = [&](const QString& text) {
            auto* plain = new QComboBox(w.get());
            plain->addItem(text);
            plain->resize(box->size());
            const QImage image = plain->grab().toImage();
            delete plain;
            return image;
        };
        const QImage shown = box->grab().toImage();
        EXPECT_EQ(shown, closed(QStringLiteral("fixtures"))) << box->objectName().toStdString();
        EXPECT_NE(shown, closed(box->currentText())) << box->objectName().toStdString();
    }
    EXPECT_EQ(w->ComboBox5->currentText().toStdString(), "fixtures*0");
}

// The folder box shows the folder the list shows: its entry when it has one, else its path as the
// box's empty text; the file box no file of another folder.
TEST_F(OpenFileFolders, TheHistoryBoxesFollowTheFolderListed)
{
    testsupport::ScratchFolder other;
    testsupport::WriteBytes(other / "other.txt", DailyLines(12));
    {
        auto first = Shown();
        LoadText(*first, "prices.asc");
        first->SetFolder(other.path().string());
        LoadText(*first, "other.txt"); // other and its file on top of the histories
    }
    qv::STOCK_DIRECTORY = data_.path().string(); // the list opens on data_, as at a new start
    qv::OpenFileLastFileName.clear();
    auto w = Shown();
    ASSERT_EQ(Items(w->ComboBox5).size(), 2u);
    EXPECT_EQ(qv::HistoryEntryField(w->ComboBox5->currentText().toStdString(), 0), data_.path().string());
    EXPECT_EQ(qv::HistoryEntryField(w->ComboBox6->currentText().toStdString(), 1), data_.path().string());
    // The file the file box shows is the list's choice, its layout found, Load ready.
    EXPECT_EQ(w->SelectedFileName(), "prices.asc");
    EXPECT_TRUE(w->Detection.Found);

    // A folder the history does not hold: no entry, its path shown instead, and no file.
    w->SetFolder(ms_.path().string());
    EXPECT_EQ(w->ComboBox5->currentIndex(), -1);
    EXPECT_EQ(w->ComboBox5->placeholderText().toStdString(), ms_.path().string());
    EXPECT_EQ(w->ComboBox6->currentIndex(), -1);
    w->SetFolder(other.path().string());
    EXPECT_EQ(qv::HistoryEntryField(w->ComboBox5->currentText().toStdString(), 0), other.path().string());
    EXPECT_EQ(qv::HistoryEntryField(w->ComboBox6->currentText().toStdString(), 0),
              (other / "other.txt").string());
}

// Up and down move through the folders, left goes to the parent, right into the first child, Enter
// goes to the folder under the cursor (and presses no button of the window).
TEST_F(OpenFileFolders, TheFolderTreeWorksWithTheKeyboard)
{
    testsupport::ScratchFolder root;
    std::filesystem::create_directory(root / "alpha");
    std::filesystem::create_directory(root / "beta");
    testsupport::WriteBytes(root / "beta" / "beta.txt", DailyLines(12));
    auto w = Shown();
    QFileSystemModel& model = *w->DirectoryModel;
    const QModelIndex parent = model.index(QString::fromStdString(root.path().string()));
    ASSERT_TRUE(parent.isValid());
    // The model lists a folder in the background; the test waits for it, not for a time.
    for (int round = 0; model.rowCount(parent) < 2 && round < 1000; ++round) {
        if (model.canFetchMore(parent)) model.fetchMore(parent);
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    ASSERT_EQ(model.rowCount(parent), 2);
    // The model sorts its rows when it likes; sorted now, alpha stays above beta.
    model.sort(0, Qt::AscendingOrder);
    QApplication::processEvents();
    // Folders are compared by path: the model may sort its rows again while it lists their parents.
    auto folderOf = [&](const QModelIndex& index) { return model.filePath(index).toStdString(); };
    auto cursor = [&] { return folderOf(w->DirectoryTree->currentIndex()); };
    auto inRoot = [&](const std::string& folder) {
        return std::filesystem::equivalent(std::filesystem::path(folder).parent_path(), root.path());
    };
    auto key = [&](int k) {
        QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier);
        QApplication::sendEvent(w->DirectoryTree, &press);
        QKeyEvent release(QEvent::KeyRelease, k, Qt::NoModifier);
        QApplication::sendEvent(w->DirectoryTree, &release);
    };
    const std::string first = folderOf(model.index(0, 0, parent));
    w->SetFolder(first);
    EXPECT_EQ(cursor(), first);
    w->DirectoryTree->setFocus();

    key(Qt::Key_Down); // the cursor moves to the other folder; the folder stays until Enter
    const std::string second = cursor();
    EXPECT_TRUE(inRoot(second) && second != first) << second;
    EXPECT_EQ(w->CurrentFolder(), first);
    key(Qt::Key_Return);
    EXPECT_EQ(w->CurrentFolder(), second);
    EXPECT_EQ(w->LabelFolder->text().toStdString(), second);
    EXPECT_EQ(w->FileListBox1->count(), second.ends_with("beta") ? 1 : 0);
    EXPECT_FALSE(w->Loaded);

    key(Qt::Key_Left); // a closed folder: to its parent
    key(Qt::Key_Enter);
    EXPECT_TRUE(std::filesystem::equivalent(w->CurrentFolder(), root.path()));
    key(Qt::Key_Right); // an open folder: to its first child
    key(Qt::Key_Return);
    const std::string child = w->CurrentFolder();
    EXPECT_TRUE(inRoot(child)) << child;
    key(Qt::Key_Up); // back to the parent, shown by the cursor only
    EXPECT_TRUE(std::filesystem::equivalent(cursor(), root.path())) << cursor();
    EXPECT_EQ(w->CurrentFolder(), child);
}

TEST_F(OpenFileFolders, HistoryEntriesOpenTheirSource)
{
    auto w = Shown();
    EXPECT_FALSE(w->OpenHistoryEntry("x*" + ms_.path().string() + "*two", true)); // no page number
    EXPECT_EQ(w->CurrentFolder(), data_.path().string());

    // A CSI entry opens the CSI page and selects or loads nothing.
    EXPECT_TRUE(w->OpenHistoryEntry("SOYBEANS             AB/CD*" + csi_.path().string() + "*1", true));
    EXPECT_EQ(w->PageControl1->currentIndex(), 1);
    EXPECT_EQ(w->ListBoxCsi->currentItem(), nullptr);
    EXPECT_FALSE(w->Loaded);
    EXPECT_EQ(series_->Count(), 0);

    // A MetaStock entry selects its row (without LoadIt nothing is read).
    EXPECT_TRUE(w->OpenHistoryEntry("BETA*" + ms_.path().string() + "*2", false));
    EXPECT_EQ(w->PageControl1->currentIndex(), 2);
    EXPECT_EQ(w->StrGridEquities->currentRow(), 2);
    EXPECT_EQ(series_->Count(), 0);
    // A symbol that is gone leaves the selection.
    EXPECT_TRUE(w->OpenHistoryEntry("GAMMA*" + ms_.path().string() + "*2", false));
    EXPECT_EQ(w->StrGridEquities->currentRow(), 2);

    // A text entry with LoadIt selects, detects and loads the file.
    EXPECT_TRUE(
        w->OpenHistoryEntry((data_ / "prices.asc").string() + "*" + data_.path().string() + "*0", true));
    EXPECT_EQ(w->PageControl1->currentIndex(), 0);
    EXPECT_EQ(w->SelectedFileName(), "prices.asc");
    EXPECT_TRUE(w->Detection.Found);
    EXPECT_TRUE(w->Loaded);
    EXPECT_EQ(series_->Count(), 12);

    // A folder entry goes to its folder and page; one without a page number does nothing.
    w->ApplyFolderEntry(csi_.path().string() + "*1");
    EXPECT_EQ(w->CurrentFolder(), csi_.path().string());
    EXPECT_EQ(w->PageControl1->currentIndex(), 1);
    w->ApplyFolderEntry(ms_.path().string() + "*x");
    EXPECT_EQ(w->CurrentFolder(), csi_.path().string());
}

TEST_F(OpenFileFolders, ACsiSecurityLoadsAndAMissingDataFileIsNamed)
{
    auto w = Shown();
    w->SetFolder(csi_.path().string());
    w->PageControl1->setCurrentIndex(1);
    w->ListBoxCsi->setCurrentRow(0);
    w->BitBtn1Click();
    EXPECT_TRUE(w->Loaded);
    EXPECT_EQ(series_->Count(), 12);
    EXPECT_EQ(w->windowTitle().toStdString(), "Time Set file : F001.DTA (SCI Format)");
    EXPECT_EQ(Items(w->ComboBox6).front(), "SOYBEANS             AB/CD*" + csi_.path().string() + "*1");

    std::filesystem::remove(csi_ / "F001.DTA");
    platform::DialogScript script;
    script.AnswerMessage(platform::mrOk, "File F001.DTA does not exist !");
    w->BitBtn1Click();
    EXPECT_FALSE(w->Loaded);
    EXPECT_EQ(series_->Count(), 12); // what was loaded stays
    EXPECT_EQ(script.Remaining(), 0u);
}

TEST_F(OpenFileFolders, TheSelectedRowTakesItsColoursAndTheRedTriangle)
{
    auto w = Shown();
    w->resize(1400, 800);
    w->SetFolder(ms_.path().string());
    for (int col = 0; col < 10; ++col) // every column in view
        w->StrGridEquities->setColumnWidth(col, 50);
    w->StrGridEquities->setCurrentCell(1, 3);
    QApplication::processEvents();
    const QImage image =
        w->StrGridEquities->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    auto colour = [&](int row, int col, int dx, int dy) {
        const QRect r = w->StrGridEquities->visualRect(w->StrGridEquities->model()->index(row, col));
        return platform::FromQColor(image.pixelColor(r.left() + dx, r.top() + dy));
    };
    auto inside = [&](int row, int col) {
        const QRect r = w->StrGridEquities->visualRect(w->StrGridEquities->model()->index(row, col));
        return colour(row, col, r.width() - 3, r.height() - 3);
    };
    const std::array<platform::TColor, 10> selected{0x6FFFFF, 0xA2FFE0, 0xA2D2FF, 0xA2E3E4, 0xFFA3C7,
                                                    0x71FFFF, 0x6FFFFF, 0x6FFFFF, 0xA2FFE0, 0xA2D2FF};
    const std::array<platform::TColor, 10> other{0xD1D1D2, 0xFFFED4, 0xFFDDFF, 0xC7FFFF, 0xFFD1D1,
                                                 0xDCDDFF, 0xD1D1D2, 0xD1D1D2, 0xFFFED4, 0xFFDDFF};
    for (int col = 0; col < 10; ++col) {
        EXPECT_EQ(inside(0, col), 0xD1D2D2u) << col;
        EXPECT_EQ(inside(1, col), selected[static_cast<std::size_t>(col)]) << col;
        EXPECT_EQ(inside(2, col), other[static_cast<std::size_t>(col)]) << col;
    }
    const QRect cell = w->StrGridEquities->visualRect(w->StrGridEquities->model()->index(1, 0));
    const int mid = cell.height() / 2;
    EXPECT_EQ(colour(1, 0, 1, mid), platform::clRed); // the triangle's point reaches 4 pixels in
    EXPECT_EQ(colour(1, 0, 3, mid), platform::clRed);
    EXPECT_EQ(colour(1, 0, 3, 1), 0x6FFFFFu);         // its edges run back to the corners
    EXPECT_NE(colour(2, 0, 1, mid), platform::clRed); // other rows have none
}

TEST_F(OpenFileFolders, TheLibrarysFailuresDisableTheGrid)
{
    qv::ScriptedMetaStockLibrary library;
    library.InitializeResult = qv::MsflNotInitialized;
    qv::SetMetaStockLibrary(&library);
    {
        platform::DialogScript script;
        script.AnswerMessage(platform::mrOk, "1 scripted error 1");
        auto w = Shown();
        EXPECT_EQ(w->MetaStockStatus[1]->text().toStdString(), "Not active");
        EXPECT_FALSE(w->StrGridEquities->isEnabled());
        w->SetFolder(ms_.path().string()); // the library is not asked again
        EXPECT_EQ(w->StrGridEquities->rowCount(), 1);
        EXPECT_EQ(script.Remaining(), 0u);
    }
    EXPECT_EQ(std::count(library.Calls.begin(), library.Calls.end(), "OpenDirectory"), 0);
    EXPECT_EQ(std::count(library.Calls.begin(), library.Calls.end(), "Shutdown"), 0);

    // A directory with no securities: the header alone.
    library.Calls.clear();
    library.InitializeResult = qv::MsflSuccess;
    {
        auto w = Shown();
        w->SetFolder(ms_.path().string());
        EXPECT_EQ(w->MetaStockStatus[0]->text().toStdString(), "Securities :0");
        EXPECT_EQ(w->StrGridEquities->rowCount(), 1);
        EXPECT_TRUE(w->StrGridEquities->isEnabled());
    }
    EXPECT_EQ(library.Calls.back(), "Shutdown");
}

TEST_F(OpenFileFolders, PortfolioRunOpensItsEntryLoadsItAndTheNextTickCloses)
{
    qv::OpenDialogActivationHook =
        qv::PortfolioOpenHook((data_ / "MSFT.txt").string() + "*" + data_.path().string() + "*0", 9);
    platform::DialogScript script;
    int result = 0;
    script.AnswerModal([&](QWidget& window) {
        auto& w = static_cast<qv::TFF_Open&>(window);
        w.Activated();
        EXPECT_TRUE(w.Loaded);
        EXPECT_EQ(w.SpinEdit1Bars->value(), 9);
        EXPECT_TRUE(qv::OpenDialogCloseRequest);
        w.TimerCounterTimer();
        result = w.ModalResult();
        return result;
    });
    qv::TCalcRange range;
    EXPECT_TRUE(qv::ExecuteOpenPriceFile("", range, *series_));
    EXPECT_EQ(result, platform::mrCancel);
    EXPECT_EQ(series_->Count(), 12);
}

TEST_F(OpenFileFolders, HistoryListsDrawTheEndOfALongPath)
{
    auto w = Shown();
    const std::string longPath = "/" + std::string(200, 'a') + "/END.TXT";
    w->AddToHistory(longPath, "/x", 0);
    QImage image(200, 20, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        QStyleOptionViewItem option;
        option.rect = QRect(0, 0, 200, 20);
        option.palette.setColor(QPalette::Base, Qt::white);
        option.palette.setColor(QPalette::Text, Qt::black);
        option.font = w->font();
        w->ComboBox6->itemDelegate()->paint(&painter, option, w->ComboBox6->model()->index(0, 0));
    }
    auto ink = [&](int from, int to) {
        return testsupport::PixelsUnlike(image, QRect(from, 0, to - from, 20), qRgb(255, 255, 255));
    };
    EXPECT_GT(ink(150, 197), 0); // the end is drawn
    EXPECT_EQ(ink(197, 200), 0); // 3 pixels before the right edge
}

} // namespace
