// The trade report's panes in rich-text editors: each line a paragraph in its colour and weight.
#include "models/neural/ui/report/report_panes.hpp"
#include "prices/series/series_fixture.hpp"
#include "prices/series/time_set.hpp"
#include "support/paint_test_support.hpp"

#include <QTextBlock>
#include <QTextEdit>
#include <gtest/gtest.h>

using namespace seriestest;

namespace {

TEST(TradeReportPanes, LinesKeepTheirColourAndWeight)
{
    painttest::EnsureGuiApp();
    QTextEdit edit;
    // The old text shows that writing replaces the pane's content and does not append to it.
    edit.setPlainText("left over");
    qv::WriteReportPane(&edit, {{"No trades", qv::ReportRed, true}, {"Buy 1 Jan", qv::ReportGreen, false}});
    EXPECT_EQ(edit.toPlainText(), "No trades\nBuy 1 Jan");
    const QTextBlock first = edit.document()->firstBlock();
    // Colour and weight belong to the characters, so they are read from the first text fragment of
    // each paragraph.
    const QTextCharFormat f1 = first.begin().fragment().charFormat();
    EXPECT_EQ(f1.foreground().color(), QColor(255, 0, 0));
    EXPECT_EQ(f1.fontWeight(), QFont::Bold);
    const QTextCharFormat f2 = first.next().begin().fragment().charFormat();
    EXPECT_EQ(f2.foreground().color(), QColor(0, 128, 0));
    EXPECT_EQ(f2.fontWeight(), QFont::Normal);
    // A missing editor is allowed; the call has to return without writing.
    qv::WriteReportPane(nullptr, {{"x", 0, false}});

    // A trade list without judged trades: "No trades" and empty transaction panes.
    auto history = Series(Day);
    // One bar and an axis with the same single moment leave no trade to judge.
    AddBar(*history, At(2020, 1, 1), 10, 11, 9, 10);
    qv::TOrvuDoubleList axis;
    axis.Add(At(2020, 1, 1));
    const qv::TBSS trades(*history, axis);
    QTextEdit summary, past, future;
    past.setPlainText("old");
    // The pane for the past must lose its old text even though there is nothing to list, and the
    // last pane may be null.
    qv::WriteTradeReport(trades, &summary, &past, nullptr);
    EXPECT_EQ(summary.toPlainText(), "No trades");
    EXPECT_EQ(past.toPlainText(), "");
}

} // namespace
