#pragma once
// A pane of the trade report (TBSS::ReportText) in a rich-text editor: one paragraph per line in
// its colour and weight.
#include "models/neural/signals/bss.hpp"

class QTextEdit;

namespace qv {

// Empties the editor, then writes the pane's lines; a null editor is skipped.
void WriteReportPane(QTextEdit* Edit, const TReportPane& Pane);
// The three panes of a trade list at once (each editor may be null).
void WriteTradeReport(const TBSS& Trades, QTextEdit* Summary, QTextEdit* History, QTextEdit* Forecast);

} // namespace qv
