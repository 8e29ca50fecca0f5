/*
 * Copies the font name and contents of a grid or memo into plain structs and passes those to the
 * HTML writers, which therefore need not touch the controls.
 */
#include "core/ui/dialogs/html_sources.hpp"

#include "core/ui/dialogs/table_export_window.hpp"
#include "platform/code_page.hpp"

#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTextBlock>

namespace qv {

HtmlGridSource HtmlGridSourceOf(const QTableWidget& grid)
{
    HtmlGridSource source;
    source.fontName = platform::FromUnicode(grid.font().family());
    source.cells = GridCells(grid);
    source.colCount = grid.columnCount();
    source.rowCount = grid.rowCount();
    for (int c = 0; c < grid.columnCount(); ++c)
        source.colWidths.Add(grid.columnWidth(c));
    return source;
}

HtmlMemoSource HtmlMemoSourceOf(const QPlainTextEdit& memo)
{
    HtmlMemoSource source;
    source.fontName = platform::FromUnicode(memo.font().family());
    // An empty text document still holds one block, so without this test an empty memo would give
    // one blank line instead of none.
    if (!memo.document()->isEmpty())
        for (QTextBlock b = memo.document()->begin(); b.isValid(); b = b.next())
            source.lines.push_back(platform::FromUnicode(b.text()));
    return source;
}

void SaveGridAsHtml(const QTableWidget& grid, const std::filesystem::path& fileName)
{
    // Picks the overload that takes the struct, so this is no recursion.
    SaveGridAsHtml(HtmlGridSourceOf(grid), fileName);
}

void SaveMemoAsHtml(const QPlainTextEdit& memo, const std::filesystem::path& fileName)
{
    SaveMemoAsHtml(HtmlMemoSourceOf(memo), fileName);
}

} // namespace qv
