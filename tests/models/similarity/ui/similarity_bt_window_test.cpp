/*
 * Runs the back test of the similarity finder through its real widgets and checks the report
 * window it opens. The fixture builds a finder on a 300-bar history with short parameter lists;
 * Run presses the back-test button, which returns after the run has ended, and hands back the
 * report. To act in the middle of a run, a test queues a zero-delay timer first, and the run's own
 * event processing fires it. File dialogs and messages are answered by a script. FillPercent skips
 * the run and puts known counts into the statistics, so that texts and colours can be foretold.
 */
#include "../similarity_fixture.hpp"
#include "app/view/viewed_interval.hpp"
#include "core/base/empty_value.hpp"
#include "core/geometry/rect.hpp"
#include "core/random/random.hpp"
#include "core/settings/bar_count.hpp"
#include "core/ui/controls/control_feedback.hpp"
#include "models/similarity/ui/periods/similarity_window.hpp"
#include "models/similarity/ui/periodsbt/similarity_bt_window.hpp"
#include "platform/code_page.hpp"
#include "platform/ui/dialogs.hpp"
#include "support/paint_test_support.hpp"
#include "support/program_folders.hpp"
#include "support/setting_guard.hpp"
#include "support/window_test_support.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace {

using namespace qv;

std::string ReadAll(const std::filesystem::path& File)
{
    std::ifstream in(File, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Copies the texts in storage order, so a snapshot outlives later refreshes and two grids compare
// as whole vectors.
std::vector<std::string> GridTexts(const TMM_Similarity_BT& W)
{
    std::vector<std::string> t;
    for (const TBTGridCell& c : W.Grid.Cells)
        t.push_back(c.Text);
    return t;
}

class SimilarityBackTestWindowTest : public ::testing::Test
{
protected:
    testsupport::SettingGuard<std::int32_t> capacity_{BarCapacity};
    testsupport::ScratchFolder home_;
    // Must stay below home_: members are built in declaration order, and this one reads the
    // folder's path.
    testsupport::ScopedEnv env_{"QUORVANE_HOME", home_.path().c_str()};
    std::unique_ptr<TTime_Set> history_;
    TViewedInterval view_;
    TMM_Simalarity1* finder = nullptr;

    void SetUp() override
    {
        SetRandSeed(1);
        history_ = similaritytest::MakeHistory(similaritytest::Wander(300, 31));
        // The finder keeps plain pointers to history_ and view_, so both must outlive it; both are
        // set before show().
        finder = new TMM_Simalarity1;
        finder->History = history_.get();
        finder->View = &view_;
        finder->CreateServicePanel(nullptr);
        finder->show();
        // Two orders, three forecasts and two committee sizes: 2 x 3 x 2 = 12 combinations, few
        // enough for a quick run.
        finder->Edit1->setText("10 20");
        finder->Edit2->setText("5 10 15");
        finder->Edit3->setText("3 5");
        finder->BackTestSeed = 11;
    }
    void TearDown() override
    {
        // A report that has already closed and deleted itself left a null QPointer, and deleting
        // null does nothing. Reports still alive are removed here, ahead of the finder.
        for (QPointer<TMM_Similarity_BT> r : reports_)
            delete r.data();
        delete finder;
        SetRandSeed(0);
    }
    std::vector<QPointer<TMM_Similarity_BT>> reports_;
    // Gives the finished report, or null when the lists were refused and no earlier run had left a
    // report.
    TMM_Similarity_BT* Run()
    {
        finder->BitBtn5Click();
        reports_.emplace_back(finder->BackTestReport);
        return finder->BackTestReport;
    }
};

// A report of one committee size, orders 10, 20, 30 and forecasts 5, 15, each cell's counts given.
void FillPercent(TMM_Similarity_BT& W, const std::vector<std::pair<int, int>>& Counts)
{
    // Setup and RecomputeStatistics come first because Statistics is indexed right below and must
    // already have its cells; the counts then overwrite whatever they hold.
    W.Report.Setup({3}, {10, 20, 30}, {5, 15});
    W.Report.RecomputeStatistics({});
    std::size_t k = 0;
    // Counts runs by order first, then by forecast, so k = 2 * o + f: the fourth pair (k = 3) is
    // order 20, forecast 15. Six pairs are needed, since a shorter vector would be read past its
    // end.
    for (int o = 0; o < 3; ++o)
        for (int f = 0; f < 2; ++f, ++k) {
            auto& st =
                W.Report
                    .Statistics[static_cast<std::size_t>(W.Report.CellIndex(BTCloseDirection, 0, 0, o, f))];
            st.PositiveCount = Counts[k].first;
            st.NegativeCount = Counts[k].second;
        }
    // A window that has had no run has no committee size to choose. The check keeps a second call
    // from adding the entry twice.
    if (W.ComboBox4->count() == 0) W.ComboBox4->addItem("3");
    W.RefreshReport();
}

} // namespace

TEST_F(SimilarityBackTestWindowTest, ListsWithAWordTheFinderCannotUseRunNothingAndSayWhich)
{
    std::vector<std::string> messages;
    SetControlErrorBoxHandler([&](const std::string& m) { messages.push_back(m); });
    struct Case
    {
        QLineEdit* Edit;
        const char* Typed;
        const char* Message;
    };
    // One message is expected per case, for the first bad word: "abc 0 -5" holds three unusable
    // words, yet just 'abc' is named. An empty box counts as a word that is no number.
    const Case cases[] = {
        {finder->Edit1, "abc 0 -5", "'abc' is no valid numeric input."},
        {finder->Edit1, "10 0 -5", "Value must be between 3 and 10000"},
        {finder->Edit2, "5 0", "Value must be between 1 and 100000"},
        {finder->Edit3, "3 1", "Value must be between 2 and 100"},
        {finder->Edit3, "", "'' is no valid numeric input."},
        {finder->Edit4, "2 300", "Value must be between 0 and 255"},
    };
    for (const Case& c : cases) {
        // Put back at the end of the turn, so the next case has a single faulty box and its
        // message can't come from this one.
        const QString kept = c.Edit->text();
        messages.clear();
        c.Edit->setText(QString::fromLatin1(c.Typed));
        EXPECT_EQ(Run(), nullptr) << c.Typed;
        EXPECT_EQ(messages, std::vector<std::string>{c.Message}) << c.Typed;
        EXPECT_EQ(c.Edit->text(), QString::fromLatin1(c.Typed)) << "the box keeps what was typed";
        c.Edit->setText(kept);
    }
    // The handler refers to the local vector, so it has to go before that vector does.
    SetControlErrorBoxHandler({});
}

TEST_F(SimilarityBackTestWindowTest, RunFillsTheReportAndRestoresTheFinder)
{
    EXPECT_EQ(finder->SpinEdit6->value(), 50);
    EXPECT_EQ(finder->SpinEdit4->value(), 3);
    // The run goes through orders 10 and 20 and sizes 3 and 5; these values are kept to prove that
    // the spin boxes come back to the user's own.
    const int order = finder->SpinEdit1->value(), committee = finder->SpinEdit3->value();
    bool drewBackTesting = false;
    // While the run goes on: the chart says "Back Testing", the report refuses to close.
    bool closedDuringRun = true;
    // Queued before Run, this fires inside it. The locals captured by reference are still alive
    // then, because Run returns to this function later.
    QTimer::singleShot(0, [&] {
        painttest::Picture p(200, 60);
        finder->DrawOnChart(p.c(), TRect{0, 0, 200, 60}, TRect{0, 0, 200, 60}, true, true, 1);
        p.Finish();
        drewBackTesting = p.Ink(TRect{0, 0, 200, 60}) > 0 && finder->BackTestRunning;
        auto* report = finder->BackTestReport.data();
        // A refused close leaves the window visible, which is what the flag records.
        report->close();
        closedDuringRun = !report->isVisible();
        EXPECT_TRUE(report->BitBtn2->isVisible());
        EXPECT_FALSE(report->SpeedButton2->isVisible());
    });
    TMM_Similarity_BT* report = Run();
    ASSERT_NE(report, nullptr);
    EXPECT_TRUE(drewBackTesting);
    EXPECT_FALSE(closedDuringRun);
    EXPECT_FALSE(finder->BackTestRunning);
    EXPECT_FALSE(finder->BitBtn6->isVisible());
    EXPECT_EQ(finder->SpinEdit1->value(), order);
    EXPECT_EQ(finder->SpinEdit3->value(), committee);
    EXPECT_GT(finder->Model.Matches.Count(), 0);
    // The model ends on the history's last bar, 300, and not on the last border that was tested.
    EXPECT_EQ(finder->Model.LastSearchedBar, history_->Count());
    EXPECT_EQ(platform::FromUnicode(report->windowTitle()), SimilarityBTCaption);
    EXPECT_TRUE(report->isVisible());
    EXPECT_TRUE(report->SpeedButton1->isVisible());
    EXPECT_TRUE(report->SpeedButton2->isVisible());
    EXPECT_FALSE(report->BitBtn2->isVisible());
    const int tested = report->Report.LBCTimes.Count();
    EXPECT_GT(tested, 50);
    // The list has one row for each tested border.
    EXPECT_EQ(report->ListBox1->count(), tested);
    EXPECT_EQ(platform::FromUnicode(report->Panel2->text()).substr(0, 3), "SZ=");
    EXPECT_EQ(report->ComboBox4->count(), 2);
    EXPECT_EQ(report->ComboBox4->currentText(), "3");
    // Orders 10, 20 by forecasts 5, 10, 15; "Order > Horizon" blanks order 10 / forecast 15.
    ASSERT_EQ(report->StringGrid1->columnCount(), 3);
    // Three columns are a heading and two orders; four rows are a heading and three forecasts.
    // QTableWidget::item takes the row first, so item(3, 1) is forecast 15 at order 10.
    ASSERT_EQ(report->StringGrid1->rowCount(), 4);
    EXPECT_EQ(report->StringGrid1->item(3, 1)->text(), "***");
    EXPECT_TRUE(report->StringGrid1->item(1, 1)->text().contains("% (+"));
    // The same seed, the same report.
    const std::string first = report->Report.Encode();
    // BackTestSeed is still 11, so equal bytes show that the first run left nothing behind that
    // changes the second.
    TMM_Similarity_BT* second = Run();
    ASSERT_NE(second, report);
    EXPECT_EQ(second->Report.Encode(), first);
    // After the run the report closes.
    QPointer<TMM_Similarity_BT> gone(second);
    second->close();
    QCoreApplication::processEvents();
    // Outside a running event loop processEvents does not carry out deferred deletions, so they
    // are flushed by name; without this the pointer would still be set.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(gone.isNull());
}

TEST_F(SimilarityBackTestWindowTest, BreakOnTheReportStopsAfterTheCurrentBorder)
{
    QTimer::singleShot(0, [&] { finder->BackTestReport->BitBtn2->click(); });
    TMM_Similarity_BT* report = Run();
    ASSERT_NE(report, nullptr);
    EXPECT_GE(report->ListBox1->count(), 1);
    // A full run of the same lists tests more than 50 borders, so two rows at most prove an early
    // stop.
    EXPECT_LE(report->ListBox1->count(), 2);
    EXPECT_TRUE(report->SpeedButton2->isVisible());
    // And "Break" on the Finder.
    QTimer::singleShot(0, [&] { finder->BitBtn6->click(); });
    report = Run();
    EXPECT_LE(report->ListBox1->count(), 2);
}

TEST_F(SimilarityBackTestWindowTest, SavingAndLoadingTheReport)
{
    TMM_Similarity_BT* report = Run();
    ASSERT_NE(report, nullptr);
    const auto folder = home_ / "BT";
    platform::DialogScript script;
    // The answer ends in .txt on purpose: the report has to be saved under its own extension
    // instead.
    script.AnswerFile(platform::DialogKind::SaveFile, (folder / "run.txt").string());
    report->SpeedButton2Click();
    const auto file = folder / "run.similarity_bt";
    ASSERT_TRUE(std::filesystem::exists(file));
    const std::string bytes = ReadAll(file);
    EXPECT_EQ(bytes, report->Report.Encode());

    // A truncated copy is refused with its name; the report keeps what it showed.
    const auto broken = folder / "broken.similarity_bt";
    // The temporary stream is destroyed at the end of this statement, so the shortened file is
    // complete on disk before it is opened.
    std::ofstream(broken, std::ios::binary) << bytes.substr(0, bytes.size() - 3);
    // Moves off the first size, so a failed load that reset the chooser would show up as different
    // grid texts.
    report->ComboBox4->setCurrentIndex(1);
    const auto shown = GridTexts(*report);
    script.AnswerFile(platform::DialogKind::OpenFile, broken.string());
    script.AnswerMessage(platform::mrOk, broken.string());
    report->SpeedButton1Click();
    // Nothing left in the script means that both the file dialog and the refusal really appeared.
    EXPECT_EQ(script.Remaining(), 0u);
    EXPECT_EQ(GridTexts(*report), shown);
    EXPECT_EQ(report->Report.Encode(), bytes);

    // A good file refills the chooser and the grid from its statistics; the "LBC" page stays.
    TMM_Similarity_BT fresh;
    fresh.ListBox1->addItem("kept");
    script.AnswerFile(platform::DialogKind::OpenFile, file.string());
    fresh.SpeedButton1Click();
    EXPECT_EQ(fresh.ComboBox4->count(), 2);
    EXPECT_EQ(fresh.ComboBox4->currentIndex(), 0);
    EXPECT_EQ(fresh.ListBox1->count(), 1);
    // Back to the first size, which the fresh window shows after loading; otherwise the two grids
    // would differ by size.
    report->ComboBox4->setCurrentIndex(0);
    EXPECT_EQ(GridTexts(fresh), GridTexts(*report));
    EXPECT_EQ(fresh.Report.Encode(), bytes);
}

TEST_F(SimilarityBackTestWindowTest, TheGridsColoursAndTexts)
{
    TMM_Similarity_BT w;
    // With this box checked, order 10 / forecast 15 would read "***" instead of its percentage.
    w.CheckBox1->setChecked(false);
    // Best 90 % (order 10 / forecast 5), worst 10 % (order 30 / forecast 5).
    FillPercent(w, {{9, 1}, {6, 4}, {5, 5}, {4, 6}, {1, 9}, {6, 5}});
    EXPECT_EQ(w.StringGrid1->item(1, 1)->text(), "90.00% (+9/-1)");
    // Takes the column first, the reverse of item(row, column): paint(3, 1) is order 30 at
    // forecast 5, with counts 1 and 9, so 1 / 10 = 10 %.
    const auto paint = [&](int Col, int Row) {
        auto p = std::make_unique<painttest::Picture>(132, 24);
        w.StringGrid1DrawCell(p->c(), Col, Row, TRect{0, 0, 132, 24});
        p->Finish();
        return p;
    };
    const auto best = paint(1, 1);
    EXPECT_EQ(best->At(0, 0), 0x0000FFu);                           // red frame
    EXPECT_EQ(best->At(3, 3), 0xEFEEFFu);                           // pink
    EXPECT_GT(best->CountColor(TRect{1, 1, 131, 23}, 0x0000FF), 0); // red text
    const auto worst = paint(3, 1);
    // TColor keeps red in its low byte, so 0xFF0000 is blue: the worst cell gets the blue frame
    // and text.
    EXPECT_EQ(worst->At(0, 0), 0xFF0000u);
    EXPECT_EQ(worst->At(3, 3), 0xFFEEEEu);
    EXPECT_GT(worst->CountColor(TRect{1, 1, 131, 23}, 0xFF0000), 0);
    // Every cell at 50: no marks, black text on white.
    FillPercent(w, {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}});
    // When all six cells are equal, none is best or worst, so neither colour may appear.
    const auto even = paint(2, 2);
    EXPECT_EQ(even->At(0, 0), platform::clWhite);
    EXPECT_EQ(even->CountColor(TRect{0, 0, 132, 24}, 0x0000FF), 0);
    EXPECT_EQ(even->CountColor(TRect{0, 0, 132, 24}, 0xFF0000), 0);
    EXPECT_GT(even->CountColor(TRect{0, 0, 132, 24}, platform::clBlack), 0);
    // A "***" cell is grey; the view box shows only for "Correlation".
    w.CheckBox1->setChecked(true);
    w.RefreshReport();
    EXPECT_EQ(w.StringGrid1->item(2, 1)->text(), "***");
    EXPECT_EQ(paint(1, 2)->At(3, 3), 0xEFEEEEu);
    // A child of a hidden window reports isVisible() as false, so without this the next check
    // would pass whatever the box's state.
    w.show();
    EXPECT_FALSE(w.ComboBox3->isVisible());
    w.ComboBox2->setCurrentIndex(BTCorrelation);
    EXPECT_TRUE(w.ComboBox3->isVisible());
}
