// "Import Chart" over a .WDD and a .TSJ fixture, driven as a user drives it.
#include "astro/chartbase/chart_base_file.hpp"
#include "astro/chartbase/tsj_record.hpp"
#include "chartdata/ui/chartimport/chart_import_window.hpp"
#include "chartdata/ui/install/chart_data_services.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/form_classes.hpp"
#include "support/window_test_support.hpp"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace {

using namespace qv;
namespace fs = std::filesystem;

TChartBaseRecord Chart(const std::string& Name, int Day)
{
    TChartBaseRecord r;
    r.Year = 1960;
    r.Month = 8;
    r.Day = static_cast<std::int16_t>(Day);
    r.Time = 14.30;
    r.Zone = 1;
    r.Place = "Wien";
    r.Latitude = 48.12;
    r.Longitude = 16.22;
    r.Name = Name;
    return r;
}

class ChartImportTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        testsupport::Application();
        std::string wdd;
        for (int i = 0; i < 3; ++i) {
            const auto bytes = ChartRecordToWdd(Chart("Wdd " + std::to_string(i), 10 + i));
            wdd.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        }
        wdd.append(50, 'x'); // a partial last record
        testsupport::WriteBytes(home.Folder() / "orvundel.wdd", wdd);
        std::string tsj;
        for (int i = 0; i < 2; ++i) {
            const auto bytes =
                ChartRecordToTsj(Chart("Tsj " + std::to_string(i), 20 + i), ProgramChartComputeOptions());
            tsj.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        }
        testsupport::WriteBytes(home.Folder() / "Veskor.tsj", tsj);
        testsupport::WriteBytes(home.Folder() / "empty.wdd", "");
    }

    static std::vector<std::string> Names(const TTT_Import& w)
    {
        std::vector<std::string> out;
        for (int i = 0; i < w.ListBox1->count(); ++i)
            out.push_back(w.ListBox1->item(i)->text().toStdString());
        return out;
    }

    testsupport::OwnProgramFolder home;
};

TEST_F(ChartImportTest, NamesInFileOrderAndTheRecordOfALine)
{
    TTT_Import w;
    // The default names are found in the program folder without regard to case.
    EXPECT_EQ(w.Edit1->text().toStdString(), (home.Folder() / "orvundel.wdd").string());
    EXPECT_FALSE(w.BitBtn3->isEnabled());
    w.BitBtn1->click();
    EXPECT_EQ(Names(w), (std::vector<std::string>{"Wdd 0", "Wdd 1", "Wdd 2"}));
    EXPECT_TRUE(w.BitBtn3->isEnabled());
    w.ListBox1->setCurrentRow(2);
    w.PickChart();
    EXPECT_EQ(w.PickedFlag, 1);
    EXPECT_EQ(w.PickedRecord, ChartRecordToWdd(Chart("Wdd 2", 12)));

    // The second kind: a .TSJ record in the .WDD layout, the place empty.
    w.RadioButtonLumbrelFile->click();
    EXPECT_EQ(w.Edit1->text().toStdString(), (home.Folder() / "Veskor.tsj").string());
    w.BitBtn1->click();
    EXPECT_EQ(Names(w), (std::vector<std::string>{"Tsj 0", "Tsj 1"}));
    w.ListBox1->setCurrentRow(1);
    w.PickChart();
    const TChartBaseRecord picked = WddToChartRecord(w.PickedRecord.data());
    EXPECT_EQ(picked.Name, "Tsj 1");
    EXPECT_EQ(picked.Day, 21);
    EXPECT_EQ(picked.Year, 1960);
    EXPECT_TRUE(picked.Place.empty());
    EXPECT_NEAR(picked.Latitude, 48.12, 1e-9);
    EXPECT_NEAR(picked.Longitude, 16.22, 1e-9);
    EXPECT_NEAR(picked.Zone, 1, 1e-9);
    EXPECT_NEAR(picked.Time, 14.30, 1e-9);

    // Switching the kind after "Open" keeps the loaded file.
    w.RadioButtonOrvuFile->click();
    EXPECT_EQ(w.Edit1->text().toStdString(), (home.Folder() / "orvundel.wdd").string());
    w.ListBox1->setCurrentRow(0);
    w.PickChart();
    EXPECT_EQ(WddToChartRecord(w.PickedRecord.data()).Name, "Tsj 0");
}

TEST_F(ChartImportTest, ClosingPickingAndLoadingFiles)
{
    TTT_Import w;
    platform::DialogScript script;
    // A double click picks and closes with the cancel result, the flag set.
    script.AnswerModal([](QWidget& window) {
        auto& d = static_cast<TTT_Import&>(window);
        d.BitBtn1->click();
        d.ListBox1->setCurrentRow(1);
        emit d.ListBox1->itemDoubleClicked(d.ListBox1->item(1));
        return d.ModalResult();
    });
    EXPECT_EQ(platform::RunModal(w), platform::mrCancel);
    EXPECT_EQ(w.PickedFlag, 1);
    EXPECT_EQ(WddToChartRecord(w.PickedRecord.data()).Name, "Wdd 1");
    // "Load Chart (Event)" with nothing selected closes with OK; showing cleared the flag.
    script.AnswerModal([](QWidget& window) {
        auto& d = static_cast<TTT_Import&>(window);
        EXPECT_EQ(d.ListBox1->count(), 3); // the list stays between showings
        d.ListBox1->setCurrentRow(-1);
        d.BitBtn3->click();
        return d.ModalResult();
    });
    EXPECT_EQ(platform::RunModal(w), platform::mrOk);
    EXPECT_EQ(w.PickedFlag, 0);

    // A name typed without extension gets ".wdd", also for the second kind; choosing a file clears
    // the flag.
    w.PickedFlag = 1;
    w.RadioButtonLumbrelFile->click();
    script.AnswerFile(platform::DialogKind::OpenFile, (home.Folder() / "typed").string());
    w.BitBtn2->click();
    EXPECT_EQ(w.Edit1->text().toStdString(), (home.Folder() / "typed.wdd").string());
    EXPECT_EQ(w.FileNames[ImportWdd], (home.Folder() / "orvundel.wdd").string());
    EXPECT_EQ(w.PickedFlag, 0);
    // The file is missing: a message, the list empty, nothing picked.
    script.AnswerMessage(platform::mrOk, "Cannot read the file " + (home.Folder() / "typed.wdd").string());
    w.BitBtn1->click();
    EXPECT_EQ(w.ListBox1->count(), 0);
    w.PickChart();
    EXPECT_EQ(w.PickedFlag, 0);

    // An empty file: an empty list, "Load Chart (Event)" enabled, nothing picked.
    w.RadioButtonOrvuFile->click();
    script.AnswerFile(platform::DialogKind::OpenFile, (home.Folder() / "empty.wdd").string());
    w.BitBtn2->click();
    w.BitBtn1->click();
    EXPECT_EQ(w.ListBox1->count(), 0);
    EXPECT_TRUE(w.BitBtn3->isEnabled());
    w.PickChart();
    EXPECT_EQ(w.PickedFlag, 0);
}

TEST_F(ChartImportTest, TheInstallRegistersTheStandingWindow)
{
    InstallChartDataServices();
    ASSERT_TRUE(platform::FormClassRegistered("TTT_Import"));
    platform::Form* window = platform::CreateFormOfClass("TTT_Import");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle().toStdString(), "Import Chart");
    EXPECT_FALSE(window->isVisible());
    delete window;
}

} // namespace
