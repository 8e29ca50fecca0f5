// Finding charts end to end, offscreen: in the running program the chart data dialog's "Find in files"
// finds a chart in a data base of a subfolder and the dialog takes it for chart 0; its "DB" lists the
// charts picked from the standard data base; "Import Chart" stands among the program's windows.
#include "app/ui/mainwindow/main_window.hpp"
#include "astro/chartbase/chart_base_file.hpp"
#include "chartdata/standarddb/standard_db.hpp"
#include "chartdata/ui/chartdialog/chart_data_dialog.hpp"
#include "chartdata/ui/findrecord/find_record_dialog.hpp"
#include "chartdata/ui/standarddb/standard_db_window.hpp"
#include "core/chart/chart_records.hpp"
#include "platform/program_folder.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/form_classes.hpp"
#include "support/program_folders.hpp"
#include "support/program_session.hpp"

#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

using namespace qv;
namespace fs = std::filesystem;

// Writes small chart data bases into the program folder and drives the chart data dialog through a
// file search and through the standard data base. Chart fills a record from a name and a year and
// keeps the other fields fixed, so records differ in these two only. The session writes its files
// before it triggers the menu item, answers the inner dialogs from within the outer answer, and
// compares the collected rows after the dialog has closed. The chart confirmed with OK ends in
// ChartRecords[0].
TChartBaseRecord Chart(const std::string& Name, int Year)
{
    TChartBaseRecord r;
    r.Year = static_cast<std::int16_t>(Year);
    r.Month = 6;
    r.Day = 21;
    r.Time = 12.00;
    r.Latitude = 51.30;
    r.Longitude = -0.07;
    r.Name = Name;
    return r;
}

void FindChartsSession(TForm1& Form)
{
    const fs::path home = platform::ProgramFolder();
    fs::create_directories(home / "Bases" / "People");
    TChartBaseFile file;
    // Smithson is in row 1, so the later check of the row shows that the search chose the chart
    // and did not just take the first one. No other name contains "smith", which keeps the count
    // at one file.
    ASSERT_TRUE(ChartBaseWrite(file, {Chart("Adams", 1950), Chart("Smithson", 1985)},
                               (home / "Bases" / "People" / "friends.KVR").string()));
    ASSERT_TRUE(ChartBaseWrite(file, {Chart("Jones", 1970)}, (home / "Bases" / "other.wdd").string()));
    std::string standard;
    for (const char* category : {"MU,Musician", "WS,Scientist"}) {
        // The first letter of the category picks the name: 'M' gives Bach, 'W' gives Curie. The
        // scrambled records are joined without anything between them.
        const ChartBaseBytes bytes =
            ScrambleKvrRecord(Chart(category[0] == 'M' ? "Bach" : "Curie", 1900), category, 9, 2);
        standard.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }
    testsupport::WriteBytes(home / StandardDbFileName, standard);

    platform::Form* import = platform::FindFormOfClass("TTT_Import");
    ASSERT_NE(import, nullptr);
    EXPECT_EQ(import->windowTitle().toStdString(), "Import Chart");
    EXPECT_FALSE(import->isVisible());

    auto* menuItem = Form.findChild<QAction*>(QStringLiteral("FirstTradeData1"));
    ASSERT_NE(menuItem, nullptr);
    Form.Timer1Timer();
    platform::DialogScript script;
    std::vector<std::string> standardRows;
    script.AnswerModal([&](QWidget& window) {
        auto& d = dynamic_cast<TDATA_DLG&>(window);
        EXPECT_TRUE(d.BitBtn9->isEnabled());
        platform::DialogScript inner;
        inner.AnswerModal([&](QWidget& findWindow) {
            auto& f = dynamic_cast<TD_FindRecord&>(findWindow);
            f.SetFolder((home / "Bases").string());
            f.Scan();
            platform::DialogScript count;
            // The count message appears during the click on BitBtn3, so its answer must be waiting
            // by then.
            count.AnswerMessage(platform::mrOk, "1 files found");
            f.Edit1->setText(QStringLiteral("smith"));
            f.BitBtn3->click();
            f.BitBtn1->click();
            return f.ModalResult();
        });
        d.BitBtn6->click();
        EXPECT_EQ(d.ChosenFile, "friends.KVR");
        EXPECT_EQ(d.ListBox1->currentRow(), 1);
        EXPECT_EQ(d.focusWidget(), d.ListBox1);
        d.BitBtn1->click(); // "<<": the chart into the fields
        EXPECT_EQ(d.NameEdit->text().toStdString(), "Smithson");

        // The first answer has been used up, so the same script can serve the second dialog.
        inner.AnswerModal([](QWidget& dbWindow) {
            auto& w = dynamic_cast<TWW_Standard_DB&>(dbWindow);
            w.BitBtn3->click(); // "Select All"
            // The timer's handler is called directly, so the test does not wait for the timer to
            // fire.
            w.Timer1Timer();
            w.BitBtn6->click();
            return w.ModalResult();
        });
        d.BitBtn9->click();
        for (int i = 0; i < d.ListBox1->count(); ++i)
            standardRows.push_back(d.ListBox1->item(i)->text().toStdString());
        // The fields still hold Smithson from the "<<" click; listing the standard charts has not
        // replaced them, and OK takes the fields.
        d.OKBtn->click();
        return d.ModalResult();
    });
    menuItem->trigger();
    EXPECT_EQ(script.Remaining(), 0u);
    EXPECT_EQ(standardRows, (std::vector<std::string>{"Bach@MU,Musician", "Curie@WS,Scientist"}));
    EXPECT_EQ(ChartRecords[0].ChartName, "Smithson");
    EXPECT_EQ(ChartRecords[0].Year, 1985);
}

} // namespace

TEST(FindChartsEndToEnd, FindInFilesTakesAChartAndDbListsTheStandardCharts)
{
    if (testsupport::RunInOwnProcess()) return;
    testsupport::RunProgramWith(FindChartsSession);
}
