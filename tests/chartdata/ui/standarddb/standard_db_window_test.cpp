// "Data Base", the standard chart data base's window, driven as a user drives it, and the chart data
// dialog's "DB".
#include "../../standarddb/standard_db_fixture.hpp"
#include "chartdata/standarddb/standard_db.hpp"
#include "chartdata/ui/chartdialog/chart_data_dialog.hpp"
#include "chartdata/ui/standarddb/standard_db_window.hpp"
#include "platform/ui/dialogs.hpp"
#include "support/window_test_support.hpp"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

using namespace qv;

// Ticks the one row whose text equals the argument. A missing or repeated text fails the ASSERT,
// which returns from this helper only: front() is not reached on an empty result, but the calling
// test runs on.
void Check(QListWidget* list, const std::string& text)
{
    const auto found = list->findItems(QString::fromStdString(text), Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << text;
    found.front()->setCheckState(Qt::Checked);
}

// Row numbers come out zero-based and ascending, so a test can compare them with a plain literal
// list.
std::vector<int> CheckedRows(const TWW_Standard_DB& w)
{
    std::vector<int> rows;
    for (int i = 0; i < w.CheckListBox1->count(); ++i)
        if (w.CheckListBox1->item(i)->checkState() == Qt::Checked) rows.push_back(i);
    return rows;
}

class StandardDbWindowTest : public ::testing::Test
{
protected:
    // Qt needs its application object before the first widget is constructed, so this runs ahead
    // of each test body.
    void SetUp() override { testsupport::Application(); }
    testsupport::OwnProgramFolder home;
};

TEST_F(StandardDbWindowTest, CriteriaAllNoneInverseAndTheStatus)
{
    testsupport::WriteStandardDb(home.Folder() / StandardDbFileName);
    TWW_Standard_DB w;
    w.LoadCharts();
    ASSERT_EQ(w.CheckListBox1->count(), 10);
    EXPECT_EQ(w.CheckListBox1->item(0)->text().toStdString(), "Bach@MU,Musician");
    EXPECT_EQ(w.CheckListBox2->count(), 20);
    EXPECT_EQ(w.Panels[0]->text().toStdString(), "10 charts");
    EXPECT_EQ(w.Panels[1]->text().toStdString(), "0 selected");
    // The handler is called directly, so the test need not wait for the event loop before it reads
    // the enabled state of BitBtn6.
    w.Timer1Timer();
    EXPECT_FALSE(w.BitBtn6->isEnabled());

    w.BitBtn1->click(); // no category checked
    EXPECT_TRUE(CheckedRows(w).empty());
    EXPECT_EQ(w.Panels[2]->text().toStdString(), "0 charts selected by criteria");

    Check(w.CheckListBox2, "MU,Musician"); // "Lower" is "MU,musician": no match
    w.BitBtn1->click();
    EXPECT_EQ(CheckedRows(w), (std::vector<int>{0, 4, 9}));
    EXPECT_EQ(w.Panels[2]->text().toStdString(), "3 charts selected by criteria");
    EXPECT_EQ(w.Panels[1]->text().toStdString(), "3 selected");
    w.Timer1Timer();
    EXPECT_TRUE(w.BitBtn6->isEnabled());

    w.BitBtn5->click(); // Inverse
    // The complement of rows 0, 4 and 9 among ten rows; the criteria message is cleared as well.
    EXPECT_EQ(CheckedRows(w), (std::vector<int>{1, 2, 3, 5, 6, 7, 8}));
    EXPECT_EQ(w.Panels[1]->text().toStdString(), "7 selected");
    EXPECT_TRUE(w.Panels[2]->text().isEmpty());
    w.BitBtn2->click(); // no musician left to uncheck
    // The message counts the charts that match, not those that change: rows 0, 4 and 9 were
    // already unchecked, so seven stay checked.
    EXPECT_EQ(w.Panels[2]->text().toStdString(), "3 charts unselected by criteria");
    EXPECT_EQ(CheckedRows(w).size(), 7u);
    Check(w.CheckListBox2, "MI,Military man");
    w.BitBtn2->click();
    // Both categories are ticked by now. Of rows 1, 2, 3, 5, 6, 7 and 8, the military men at 1 and
    // 8 drop out.
    EXPECT_EQ(CheckedRows(w), (std::vector<int>{2, 3, 5, 6, 7}));
    w.BitBtn4->click();
    EXPECT_EQ(w.Panels[1]->text().toStdString(), "0 selected");
    w.BitBtn3->click();
    EXPECT_EQ(w.Panels[1]->text().toStdString(), "10 selected");
    // One row unchecked by hand updates the count.
    w.CheckListBox1->item(3)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(w.Panels[1]->text().toStdString(), "9 selected");
}

TEST_F(StandardDbWindowTest, GetSelectedChartsCancelAndTheChartDataDialogsDb)
{
    TChartDataDialogOptions options;
    options.ShowDataBase = true;
    {
        TDATA_DLG data(options);
        EXPECT_FALSE(data.BitBtn9->isEnabled()); // no standard data base
        std::vector<TChartBaseRecord> list;
        SelectStandardCharts(list); // opens nothing
        EXPECT_TRUE(list.empty());
    }
    testsupport::WriteStandardDb(home.Folder() / StandardDbFileName, true); // with a partial record

    platform::DialogScript script;
    // Scripts the answer to a modal window, so it has to be called before the step that opens one.
    // The inner lambda takes ok by value because it runs after pick has returned.
    const auto pick = [&](bool ok) {
        script.AnswerModal([ok](QWidget& window) {
            auto& w = static_cast<TWW_Standard_DB&>(window);
            // Still ten rows, as without the partial record, so that record is not listed.
            EXPECT_EQ(w.CheckListBox1->count(), 10);
            Check(w.CheckListBox2, "MI,Military man");
            Check(w.CheckListBox2, "WS,Scientist");
            w.BitBtn1->click();
            // click() does nothing on a disabled button, so the handler that enables BitBtn6 has
            // to run after the criteria have checked some rows.
            w.Timer1Timer();
            (ok ? w.BitBtn6 : w.BitBtn7)->click();
            return w.ModalResult();
        });
    };
    // A record already in the list shows that a cancelled selection leaves it alone and an
    // accepted one appends after it.
    std::vector<TChartBaseRecord> list(1);
    list[0].Name = "Already there";
    pick(false);
    SelectStandardCharts(list);
    EXPECT_EQ(list.size(), 1u);
    pick(true);
    SelectStandardCharts(list);
    std::vector<std::string> names;
    for (const auto& r : list)
        names.push_back(r.Name);
    // The picks follow the row order of the window, not the order of the ticked categories: Curie
    // stands between the two military men.
    EXPECT_EQ(names, (std::vector<std::string>{"Already there", "Caesar@MI,Military man",
                                               "Curie@WS,Scientist", "Napoleon@MI,Military man"}));
    EXPECT_EQ(list[2].Year, 1906);
    EXPECT_EQ(list[2].Day, 7);

    // "DB" in the chart data dialog lists the charts picked.
    TDATA_DLG data(options);
    // This dialog is built after the file was written; the one built before it had the button
    // disabled with the same options.
    ASSERT_TRUE(data.BitBtn9->isEnabled());
    pick(true);
    data.BitBtn9->click();
    ASSERT_EQ(data.ListBox1->count(), 3);
    EXPECT_EQ(data.ListBox1->item(0)->text().toStdString(), "Caesar@MI,Military man");
    // Cancel leaves the list as it was.
    pick(false);
    data.BitBtn9->click();
    EXPECT_EQ(data.ListBox1->count(), 3);
}

} // namespace
