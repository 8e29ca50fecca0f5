/*
 * Turns the trade report's panes into coloured paragraphs in up to three editors. WriteTradeReport
 * asks the trade list only for the panes that have an editor, then WriteReportPane writes each
 * one.
 */
#include "models/neural/ui/report/report_panes.hpp"

#include "platform/canvas/canvas.hpp"
#include "platform/code_page.hpp"

#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextEdit>

namespace qv {

void WriteReportPane(QTextEdit* Edit, const TReportPane& Pane)
{
    if (!Edit) return;
    Edit->clear();
    QTextCursor cursor(Edit->document());
    for (std::size_t i = 0; i < Pane.size(); ++i) {
        const TReportLine& line = Pane[i];
        QTextCharFormat format;
        format.setForeground(platform::ToQColor(static_cast<platform::TColor>(line.Colour)));
        format.setFontWeight(line.Bold ? QFont::Bold : QFont::Normal);
        // A cleared document already holds one empty paragraph, so a new one is started only from
        // the second line on; otherwise the pane would open with a blank line.
        if (i > 0) cursor.insertBlock();
        cursor.insertText(platform::U(line.Text), format);
    }
}

void WriteTradeReport(const TBSS& Trades, QTextEdit* Summary, QTextEdit* History, QTextEdit* Forecast)
{
    TReportPane summary, history, forecast;
    // A null pointer tells ReportText that this pane is not wanted.
    Trades.ReportText(Summary ? &summary : nullptr, History ? &history : nullptr,
                      Forecast ? &forecast : nullptr);
    WriteReportPane(Summary, summary);
    WriteReportPane(History, history);
    WriteReportPane(Forecast, forecast);
}

} // namespace qv
