// "View": the grid over a series, its headings and rows, and values typed into its cells.
#include "core/time/julian_time.hpp"
#include "pricefiles/ui/entry/bar_view_window.hpp"
#include "prices/series/time_set.hpp"
#include "support/window_test_support.hpp"

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <memory>

namespace {

// The tests open the "View" window on a series of daily bars and check the grid through its Qt
// model, then type into a cell through the real editor. The series is owned by the test and the
// window only gets a pointer to it, so it must outlive the modal run. Grid rows count from 0 and
// bars from 1, so row 1 shows bar 2. Column 0 is the date, which puts value slot k in column k +
// 1. In bar i, counted from 0, the four price slots all hold 100 + i.
std::unique_ptr<qv::TTime_Set> Bars(int Count)
{
    auto s = std::make_unique<qv::TTime_Set>(1'000'000, qv::OneDayJC);
    s->SlotNames = {"Open", "High", "Low", "Close", "Volume", "OpenInt"};
    for (int i = 0; i < Count; ++i) {
        auto* b = s->NewBar();
        b->Time = qv::JulianCenturies1900(2000, 1, 3, 16) + i * qv::OneDayJC;
        // Volume and OpenInt are left empty, which is what the grid test needs for its "****"
        // cell.
        b->Values.fill(qv::EmptyValue);
        for (std::size_t k = 0; k < 4; ++k)
            b->Values[k] = 100 + i;
    }
    s->CalcRanges();
    return s;
}

// Shows the window on the series through the dialogs script and hands it to `check`.
void ShowView(qv::TTime_Set& Series, const std::function<void(qv::TFF_Vew&)>& check)
{
    platform::DialogScript script;
    // Queued before RunModal, which blocks until the window is closed. The value returned here is
    // the one RunModal gives back.
    script.AnswerModal([&](QWidget& w) {
        auto& window = dynamic_cast<qv::TFF_Vew&>(w);
        check(window);
        return platform::mrOk;
    });
    qv::TFF_Vew window;
    // The series has to be set before the window is shown.
    window.Series = &Series;
    EXPECT_EQ(platform::RunModal(window), platform::mrOk);
    // Zero remaining answers prove that the callback really ran; otherwise its checks could be
    // skipped unnoticed.
    EXPECT_EQ(script.Remaining(), 0u);
}

TEST(ViewWindow, ShowsAtMost35000RowsUnderTheHeadings)
{
    // 5,000 bars more than the grid shows, so the limit decides the row count and not the series.
    auto s = Bars(40'000);
    // Bar 2 gets a volume while bar 1 keeps none, so one column holds both a number and an empty
    // value: rows 1 and 0 of column 5.
    s->Bar(2)->Values[4] = 1500;
    ShowView(*s, [](qv::TFF_Vew& w) {
        EXPECT_EQ(w.windowTitle(), QStringLiteral("View"));
        ASSERT_EQ(w.findChild<QTableView*>(QStringLiteral("StringGrid1")), w.StringGrid1);
        const QAbstractItemModel* m = w.StringGrid1->model();
        EXPECT_EQ(m->rowCount(), 35'000);
        ASSERT_EQ(m->columnCount(), 7);
        EXPECT_EQ(m->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Date"));
        EXPECT_EQ(m->headerData(4, Qt::Horizontal).toString(), QStringLiteral("Close"));
        EXPECT_EQ(m->headerData(6, Qt::Horizontal).toString(), QStringLiteral("OpenInt"));
        EXPECT_EQ(w.StringGrid1->horizontalHeader()->sectionSize(0), 155);
        EXPECT_EQ(w.StringGrid1->horizontalHeader()->sectionSize(1), 76);
        // The number is trimmed because only its digits and two decimals matter here, not any
        // padding.
        EXPECT_EQ(m->index(1, 4).data().toString().trimmed(), QStringLiteral("101.00"));
        EXPECT_EQ(m->index(0, 5).data().toString(), QStringLiteral("****")) << "an empty value";
        EXPECT_EQ(m->index(1, 5).data().toString().trimmed(), QStringLiteral("1500.00"));
        EXPECT_FALSE(m->flags(m->index(0, 0)) & Qt::ItemIsEditable) << "the moments are fixed";
        EXPECT_TRUE(m->flags(m->index(0, 1)) & Qt::ItemIsEditable);
    });

    // Without bars the headings must still be there, as they come from the header and not from a
    // row.
    auto empty = Bars(0);
    ShowView(*empty, [](qv::TFF_Vew& w) {
        EXPECT_EQ(w.StringGrid1->model()->rowCount(), 0) << "the heading row alone";
        EXPECT_EQ(w.StringGrid1->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Open"));
    });
}

TEST(ViewWindow, TypedNumbersGoIntoTheBarAtOnce)
{
    auto s = Bars(3);
    ShowView(*s, [&](qv::TFF_Vew& w) {
        QTableView* grid = w.StringGrid1;
        // Row 1, column 2 is the high of bar 2, which starts as 101.
        const QModelIndex high = grid->model()->index(1, 2);
        grid->setCurrentIndex(high);
        grid->edit(high);
        // The line edit exists only while a cell is being edited, so it is looked up after edit()
        // has opened it.
        auto* editor = grid->findChild<QLineEdit*>();
        ASSERT_NE(editor, nullptr);
        // With the old text selected, the first key replaces it instead of adding to it.
        editor->selectAll();
        // The keys arrive one by one, and no Return follows before the check, so the value can
        // only have been stored by the typing itself.
        QTest::keyClicks(editor, "1,5");
        EXPECT_EQ(s->Bar(2)->High(), 1.5) << "stored while the cell is still being edited";
        EXPECT_EQ(editor->text(), QStringLiteral("1,5")) << "the typed text stays as typed";
        QTest::keyClicks(editor, "x");
        EXPECT_EQ(s->Bar(2)->High(), 1.5) << "a text that is no number leaves the value";
        // Return ends the editing with "1,5x" in the cell. Text and value now differ: the cell
        // keeps the text while the bar keeps 1.5, the last number that could be read.
        QTest::keyClick(editor, Qt::Key_Return);
        EXPECT_EQ(grid->model()->index(1, 2).data().toString(), QStringLiteral("1,5x"))
            << "the cell keeps the text";
        EXPECT_EQ(s->Bar(2)->High(), 1.5);
        // All four prices of the bar were 101, so a value written to the wrong slot would show
        // here.
        EXPECT_EQ(s->Bar(2)->Low(), 101) << "the other cells are untouched";
    });
}

} // namespace
