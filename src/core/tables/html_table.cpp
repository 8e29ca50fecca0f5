/*
 * Turns string grids and memo lines into HTML tables, as a fragment on a stream, a whole page in a
 * string or a saved file. The save functions build the page text first, the page functions put the
 * head in front when the font is a symbol font, and the grid and memo writers wrap one table in a
 * font paragraph. Grid cells go through the sized writer, which interprets colour codes; memo
 * lines go through the plain one, which only escapes. Nothing is kept between calls.
 */
#include "core/tables/html_table.hpp"

#include "platform/atomic_save.hpp"
#include "platform/canvas/canvas.hpp"

#include <algorithm>
#include <sstream>

namespace qv {

namespace {

// The CR LF is written out explicitly, so the stream must not translate line ends: a text-mode
// file on Windows would turn the LF into another CR LF.
void Line(std::ostream& file, std::string_view text)
{
    file << text << "\r\n";
}

// A column without a stored width counts as 0, so its cell is still written, 1 wide.
int ItemOr0(const TOrvuIntegerList& list, int index)
{
    return index >= 0 && index < list.Count() ? list.GetItem(index) : 0;
}

// Works on one source character at a time, so the "&" of an entity just added is not escaped
// again.
void AppendEscaped(std::string& out, char c)
{
    switch (c) {
    case '&':
        out += "&amp;";
        break;
    case '<':
        out += "&lt;";
        break;
    case '>':
        out += "&gt;";
        break;
    case '"':
        out += "&quot;";
        break;
    default:
        out += c;
    }
}

void WriteSizedTable(const TArray2String& cells, int colCount, int rowCount,
                     const TOrvuIntegerList& colWidths, std::ostream& file, int headerCols, int headerRows,
                     std::string_view attributes)
{
    // Widths 40 and 60 with two columns give a total of 102 and cells of 41 and 61.
    const long long total = colWidths.Sum() + colCount;
    Line(file, "<table border=\"1\" cellspacing=\"1\" width=\"" + std::to_string(total) + "\">");
    for (int r = 0; r < rowCount; ++r) {
        Line(file, "<tr>");
        for (int c = 0; c < colCount; ++c) {
            const bool shaded = c < headerCols || r < headerRows;
            std::string cell =
                "<td width=\"" + std::to_string(static_cast<long long>(ItemOr0(colWidths, c)) + 1) + "\"";
            // The attribute text goes in raw, directly behind the closing quote of the width, so
            // it has to bring its own leading blank.
            if (shaded) cell += attributes;
            cell += ">" + CodesToHtml(CellText(cells, c, r)) + "</td>";
            Line(file, cell);
        }
        Line(file, "</tr>");
    }
    Line(file, "</table>");
}

void ParagraphOpening(std::ostream& file, std::string_view fontName)
{
    Line(file, "<p><font face=\"" + HtmlEscape(fontName) + "\">");
}

} // namespace

std::string HtmlEscape(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        AppendEscaped(out, c);
    return out;
}

// Codes 1 and 2 only open a tag and nothing is closed at the end, so a coloured run needs its own
// code 0: code 2, "up", code 0 gives "<font color=red>up</font>".
std::string CodesToHtml(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        // Where char is signed, characters above 127 would be negative without this cast and would
        // fail the test against 32.
        const auto c = static_cast<unsigned char>(ch);
        if (c == 0)
            out += "</font>";
        else if (c == 1)
            out += "<font color=blue>";
        else if (c == 2)
            out += "<font color=red>";
        else if (c >= 32)
            AppendEscaped(out, ch);
    }
    return out;
}

void WriteUserDefinedHtmlHead(std::ostream& file)
{
    Line(file, "<HTML><HEAD><META http-equiv=Content-Type content=\"text/html; "
               "charset=x-user-defined\"></HEAD><BODY>");
}

void WriteHtmlTablePlain(const TArray2String& cells, int colCount, int rowCount, std::ostream& file)
{
    Line(file, "<table border=\"1\" cellspacing=\"1\">");
    for (int r = 0; r < rowCount; ++r) {
        Line(file, "<tr>");
        for (int c = 0; c < colCount; ++c)
            Line(file, "<td>" + HtmlEscape(CellText(cells, c, r)) + "</td>");
        Line(file, "</tr>");
    }
    Line(file, "</table>");
}

void WriteHtmlTable(const TArray2String& cells, int colCount, int rowCount, std::ostream& file,
                    const TOrvuIntegerList& colWidths)
{
    WriteSizedTable(cells, colCount, rowCount, colWidths, file, 0, 0, {});
}

void WriteHtmlTableShaded(const TArray2String& cells, int colCount, int rowCount,
                          const TOrvuIntegerList& colWidths, std::ostream& file, int headerCols,
                          int headerRows, std::string_view attributes)
{
    WriteSizedTable(cells, colCount, rowCount, colWidths, file, headerCols, headerRows, attributes);
}

void WriteGridAsHtml(const HtmlGridSource& grid, std::ostream& file)
{
    ParagraphOpening(file, grid.fontName);
    WriteHtmlTable(grid.cells, grid.colCount, grid.rowCount, file, grid.colWidths);
    Line(file, "</p>");
}

void WriteGridAsHtmlShaded(const HtmlGridSource& grid, std::ostream& file, int headerCols, int headerRows,
                           std::string_view attributes, int maxCols, int maxRows)
{
    // Only -1 means all; other negative limits become 0. A limit above the grid's size adds empty
    // cells, since CellText answers for missing ones.
    const int cols = maxCols == -1 ? grid.colCount : std::max(maxCols, 0);
    const int rows = maxRows == -1 ? grid.rowCount : std::max(maxRows, 0);
    ParagraphOpening(file, grid.fontName);
    // The total width still sums the widths of every grid column.
    WriteHtmlTableShaded(grid.cells, cols, rows, grid.colWidths, file, headerCols, headerRows, attributes);
    Line(file, "</p>");
}

void WriteMemoAsHtml(const HtmlMemoSource& memo, std::ostream& file)
{
    ParagraphOpening(file, memo.fontName);
    // The lines become the single column of a grid, so the row index is the line index.
    TArray2String cells(1, memo.lines);
    WriteHtmlTablePlain(cells, 1, static_cast<int>(memo.lines.size()), file);
    Line(file, "</p>");
}

std::string GridHtmlPage(const HtmlGridSource& grid)
{
    std::ostringstream out;
    if (platform::IsSymbolFontName(grid.fontName)) WriteUserDefinedHtmlHead(out);
    WriteGridAsHtml(grid, out);
    return out.str();
}

std::string MemoHtmlPage(const HtmlMemoSource& memo)
{
    std::ostringstream out;
    if (platform::IsSymbolFontName(memo.fontName)) WriteUserDefinedHtmlHead(out);
    WriteMemoAsHtml(memo, out);
    return out.str();
}

void SaveGridAsHtml(const HtmlGridSource& grid, const std::filesystem::path& fileName)
{
    platform::SaveFileAtomically(fileName, GridHtmlPage(grid));
}

void SaveMemoAsHtml(const HtmlMemoSource& memo, const std::filesystem::path& fileName)
{
    platform::SaveFileAtomically(fileName, MemoHtmlPage(memo));
}

} // namespace qv
