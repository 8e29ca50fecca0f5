#pragma once
// What the HTML table writers read of a string grid and of a memo, and the save routines on the
// controls themselves.
#include "core/tables/html_table.hpp"

#include <filesystem>

class QPlainTextEdit;
class QTableWidget;

namespace qv {

// Font name, cells and column widths in pixels of the grid.
HtmlGridSource HtmlGridSourceOf(const QTableWidget& grid);
// Font name and lines of the memo.
HtmlMemoSource HtmlMemoSourceOf(const QPlainTextEdit& memo);

void SaveGridAsHtml(const QTableWidget& grid, const std::filesystem::path& fileName);
void SaveMemoAsHtml(const QPlainTextEdit& memo, const std::filesystem::path& fileName);

} // namespace qv
