#pragma once
// HTML tables of string grids and memos: a paragraph with the control's font face and a bordered
// table, one cell per grid cell or memo line, one tag group per line, every line ending in CR LF.
// A symbol-font page starts with a head that keeps the browser from translating its codes.
//
// Cell texts and font names are escaped ("&", "<", ">", '"' become entities), so a cell cannot
// break the page; the colour codes of a cell text become font-colour tags (CodesToHtml).
#include "core/lists/integer_list.hpp"
#include "core/tables/table_text.hpp"

#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

// "&", "<", ">" and '"' as entities; every other character unchanged.
std::string HtmlEscape(std::string_view text);

// Code 0 becomes "</font>", 1 "<font color=blue>", 2 "<font color=red>"; other codes below 32 are
// dropped; the rest is copied (escaped).
std::string CodesToHtml(std::string_view text);

void WriteUserDefinedHtmlHead(std::ostream& file);
// A plain table; cell texts unchanged (escaped, colour codes kept raw).
void WriteHtmlTablePlain(const TArray2String& cells, int colCount, int rowCount, std::ostream& file);
// A sized table: total width = the sum of ColWidths + ColCount, each cell ColWidths[c] + 1 wide, texts
// through CodesToHtml.
void WriteHtmlTable(const TArray2String& cells, int colCount, int rowCount, std::ostream& file,
                    const TOrvuIntegerList& colWidths);
// The same with Attributes written into every cell of a column < headerCols or a row < headerRows.
// The total width sums all items of colWidths.
void WriteHtmlTableShaded(const TArray2String& cells, int colCount, int rowCount,
                          const TOrvuIntegerList& colWidths, std::ostream& file, int headerCols,
                          int headerRows, std::string_view attributes);

// What the writers need of a string grid.
struct HtmlGridSource
{
    std::string fontName;
    TArray2String cells; // [column][row]
    int colCount = 0;
    int rowCount = 0;
    TOrvuIntegerList colWidths; // pixels, one per column
};

// What they need of a memo.
struct HtmlMemoSource
{
    std::string fontName;
    std::vector<std::string> lines;
};

void WriteGridAsHtml(const HtmlGridSource& grid, std::ostream& file);
// maxCols, maxRows: -1 = all.
void WriteGridAsHtmlShaded(const HtmlGridSource& grid, std::ostream& file, int headerCols, int headerRows,
                           std::string_view attributes, int maxCols, int maxRows);
void WriteMemoAsHtml(const HtmlMemoSource& memo, std::ostream& file);

// The whole page as text (head for the symbol font, then the grid or memo).
std::string GridHtmlPage(const HtmlGridSource& grid);
std::string MemoHtmlPage(const HtmlMemoSource& memo);

// Create or replace the file with the page (atomically); platform::FileError when it cannot be written.
void SaveGridAsHtml(const HtmlGridSource& grid, const std::filesystem::path& fileName);
void SaveMemoAsHtml(const HtmlMemoSource& memo, const std::filesystem::path& fileName);

} // namespace qv
