/*
 * Lays out string grids and memos as text for files, the printer, the clipboard and the preview. A
 * grid is measured first: GridColumnWidths gives one width per column, and GridRowText pads the
 * cells of a row to those widths, which is what lines the columns up. GridExportLines and
 * GridClipboardText both follow that path and differ in indent and line ends. Memo lines are not
 * padded; they have separate preview and export steps. The functions keep no state between calls
 * and leave their input unchanged.
 */
#include "core/tables/table_text.hpp"

#include "core/glyphs/glyph_texts.hpp"
#include "core/text/dos_text.hpp"
#include "core/text/short_text.hpp"

#include <algorithm>

namespace qv {

namespace {

constexpr std::size_t ShortCapacity = 255;

// Returns a view into the argument, not a copy, so the text behind it must outlive the result.
std::string_view Cut255(std::string_view s)
{
    return s.substr(0, std::min(s.size(), ShortCapacity));
}

// Blanks appended up to n characters; a cell of 255 characters still gets its two blanks, which a
// short string's padding would cut.
std::string PadRight(std::string_view s, int n)
{
    std::string r(s);
    if (static_cast<int>(r.size()) < n) r.append(static_cast<std::size_t>(n) - r.size(), ' ');
    return r;
}

} // namespace

static std::string WinToDos(std::string_view s)
{
    std::string out;
    WinToDosText(std::string(s), out);
    return out;
}

// Returns a reference into the grid, or to one shared empty string that lasts until the program
// ends. Callers here cut views straight from it, so returning a string by value would leave those
// views dangling.
const std::string& CellText(const TArray2String& cells, int column, int row)
{
    static const std::string empty;
    if (column < 0 || row < 0 || static_cast<std::size_t>(column) >= cells.size()) return empty;
    const auto& col = cells[static_cast<std::size_t>(column)];
    if (static_cast<std::size_t>(row) >= col.size()) return empty;
    return col[static_cast<std::size_t>(row)];
}

std::vector<int> GridColumnWidths(const TArray2String& cells, int colCount, int rowCount)
{
    // A negative column count gives no widths, and a column without cells gets width 0.
    std::vector<int> widths(static_cast<std::size_t>(std::max(colCount, 0)), 0);
    for (int c = 0; c < colCount; ++c)
        for (int r = 0; r < rowCount; ++r)
            widths[static_cast<std::size_t>(c)] = std::max(
                widths[static_cast<std::size_t>(c)], static_cast<int>(Cut255(CellText(cells, c, r)).size()));
    return widths;
}

std::string GridExportTitle(std::string_view title, bool symbolFont)
{
    // The match with "NULL" is exact and comes before the upper-casing, so "null" passes as an
    // ordinary title.
    std::string t = title == "NULL" ? std::string() : std::string(title);
    if (symbolFont) {
        t = UpperCaseAscii(t);
        if (!IsPlainUpperText(t)) t.clear();
    }
    return t;
}

std::string GridRowText(const TArray2String& cells, const std::vector<int>& widths, int row, bool tabulation,
                        bool dosCharset)
{
    std::string text;
    // The width list, not the grid, decides how many cells a row has; a missing cell comes out as
    // blanks, so later columns stay in place.
    for (std::size_t c = 0; c < widths.size(); ++c) {
        const std::string_view cell = Cut255(CellText(cells, static_cast<int>(c), row));
        std::string padded;
        if (tabulation) {
            // With width 5 the cell "abc" becomes 6 characters and a tab here, and 7 characters in
            // the other branch.
            padded = PadRight(cell, widths[c] + 1);
            padded += '\t';
        } else {
            padded = PadRight(cell, widths[c] + 2);
        }
        text += dosCharset ? WinToDos(padded) : padded; // a cell of 255 keeps its padding
    }
    return text;
}

std::string GridTitleLine(std::string_view title, bool dosCharset)
{
    return dosCharset ? WinToDos(title) : std::string(title);
}

std::vector<std::string> GridExportLines(const TArray2String& cells, int colCount, int rowCount,
                                         std::string_view title, bool tabulation, bool dosCharset)
{
    const auto widths = GridColumnWidths(cells, colCount, rowCount);
    std::vector<std::string> lines;
    lines.reserve(static_cast<std::size_t>(std::max(rowCount, 0)) + 1);
    lines.push_back(GridTitleLine(title, dosCharset));
    for (int r = 0; r < rowCount; ++r)
        lines.push_back(std::string(TableLineIndent) + GridRowText(cells, widths, r, tabulation, dosCharset));
    return lines;
}

std::string GridClipboardText(const TArray2String& cells, int colCount, int rowCount, std::string_view title,
                              bool tabulation, bool dosCharset)
{
    const auto widths = GridColumnWidths(cells, colCount, rowCount);
    std::string text = GridTitleLine(title, dosCharset) + "\r\n";
    for (int r = 0; r < rowCount; ++r)
        text += GridRowText(cells, widths, r, tabulation, dosCharset) + "\r\n";
    // Only the first character of the whole text is examined, so blanks that open a later row
    // stay.
    if (!text.empty() && text[0] == ' ') text[0] = '.';
    return text;
}

std::string MemoExportHeader(std::string_view title)
{
    return title == "NULL" ? std::string() : std::string(Cut255(title));
}

std::vector<std::string> MemoPreviewLines(std::string_view header, const std::vector<std::string>& source,
                                          bool symbolFont, bool textFormat,
                                          const std::function<std::string(std::string_view)>& readable)
{
    std::vector<std::string> lines;
    // A symbol-font memo without text format is returned as it is, without the header, so the
    // result is one line shorter than in the other cases.
    if (symbolFont && !textFormat) return source;
    lines.reserve(source.size() + 1);
    lines.emplace_back(header);
    for (const auto& line : source) {
        // When no readable function is given, a symbol-font line is still cut but not translated.
        if (symbolFont)
            lines.push_back(readable ? readable(Cut255(line)) : std::string(Cut255(line)));
        else
            lines.push_back(line);
    }
    return lines;
}

std::string MemoPreviewFontName(std::string_view sourceFont, std::string_view mainFont, bool symbolFont,
                                bool textFormat)
{
    return std::string(symbolFont && textFormat ? mainFont : sourceFont);
}

// Only the DOS path cuts: a line of 300 characters comes out whole when it is not converted.
std::string MemoExportLine(std::string_view line, bool dosCharset)
{
    return dosCharset ? WinToDos(Cut255(line)) : std::string(line);
}

// The last line gets its CR LF too, and an empty list gives an empty text.
std::string LinesToCrLfText(const std::vector<std::string>& lines)
{
    std::string text;
    for (const auto& line : lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

} // namespace qv
