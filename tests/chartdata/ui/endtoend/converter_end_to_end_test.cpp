// The chart converter end to end, offscreen: "First Trade Date" opens the chart data dialog, its
// "Convertor" turns a Quick Chart file into a chart data base, the new base shows in the dialog's
// file list, and its chart becomes the natal chart.
#include "app/ui/mainwindow/main_window.hpp"
#include "chartdata/ui/chartdialog/chart_data_dialog.hpp"
#include "chartdata/ui/converter/chart_converter_window.hpp"
#include "core/chart/chart_records.hpp"
#include "platform/ui/dialogs.hpp"
#include "support/program_folders.hpp"
#include "support/program_session.hpp"

#include <QAction>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

using namespace qv;
namespace fs = std::filesystem;

void ConverterSession(TForm1& Form, const fs::path& Folder)
{
    Form.Timer1Timer();
    auto* menuItem = Form.findChild<QAction*>(QStringLiteral("FirstTradeData1"));
    ASSERT_NE(menuItem, nullptr);
    platform::DialogScript script;
    script.AnswerModal([&](QWidget& window) {
        auto& d = dynamic_cast<TDATA_DLG&>(window);
        d.SetFolder(Folder);
        d.BitBtn12->click(); // "Convertor"
        const auto found = d.FileListBox1->findItems(QStringLiteral("charts.KVR"), Qt::MatchExactly);
        EXPECT_EQ(found.size(), 1);
        if (found.isEmpty()) return int(platform::mrCancel);
        d.FileListBox1->setCurrentItem(found.front());
        d.FileListBox1Click();
        EXPECT_EQ(d.ListBox1->count(), 2);
        d.ListBox1->setCurrentRow(1);
        d.Timer1Timer(); // the dialog's tick enables "Export Record"
        EXPECT_TRUE(d.BitBtn1->isEnabled());
        d.BitBtn1->click(); // the record into the fields
        d.OKBtn->click();
        return d.ModalResult();
    });
    script.AnswerModal([&](QWidget& window) {
        auto& w = dynamic_cast<TFormSolarFireConvert&>(window);
        w.SetFolder(Folder);
        w.ComboBox1->setCurrentIndex(FormatQuickChart);
        EXPECT_TRUE(w.SelectFile("charts.qck"));
        EXPECT_EQ(w.ListBox1->count(), 2);
        w.ListBox1->setCurrentRow(1);
        w.BitBtn4->click(); // a transit date on the second chart
        w.Timer1Timer();
        EXPECT_TRUE(w.BitBtn1->isEnabled());
        w.BitBtn1->click();
        return int(platform::mrCancel);
    });
    script.AnswerFile(platform::DialogKind::SaveFile, (Folder / "charts.txt").string());
    menuItem->trigger();
    EXPECT_EQ(script.Remaining(), 0u);
    EXPECT_TRUE(script.Failures().empty());

    const TChartRecord& natal = ChartRecords[0];
    // The Quick Chart name keeps its blanks; the transit date follows the "|".
    EXPECT_EQ(natal.ChartName.substr(0, 24), "Second one             |");
    EXPECT_EQ(natal.Year, 1975);
    EXPECT_EQ(natal.Month, 7);
    EXPECT_EQ(natal.Day, 4);
}

} // namespace

TEST(ConverterEndToEnd, AQuickChartFileBecomesADataBaseAndItsChartTheNatalChart)
{
    if (testsupport::RunInOwnProcess()) return;
    testsupport::ScratchFolder folder;
    // Two Quick Chart lines in their fixed columns.
    testsupport::WriteBytes(
        folder / "charts.qck",
        "First one              Mar 15  1990 5:30:00 PM      5:00 73W59'00  40N43'22\r\n"
        "Second one             Jul  4  197510:15:00 AM      5:00 73W59'00  40N43'22\r\n");
    testsupport::RunProgramWith([&](TForm1& Form) { ConverterSession(Form, folder.path()); });
}
