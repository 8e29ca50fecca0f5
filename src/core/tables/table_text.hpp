#pragma once
// The text of an exported table: the lines of a memo or the cells of a string grid, as the table
// export window writes them to a text file, the clipboard or the printer.
//
// Grid rows pad every cell to its column's widest text plus two blanks, or, with tabulation, plus
// one blank and a tab. File and printer lines indent the rows (not the title) by nine blanks; the
// clipboard text does not. Rows, grids and memos (once fixed buffers of 20,001, 600,001 and 90,001 bytes, and
// 51 measured columns) are growing strings: a table of any size is written whole.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

// Cells of a grid indexed [column][row]; a missing cell reads as empty.
using TArray2String = std::vector<std::vector<std::string>>;

// The indent of rows (grid) and lines (memo, printer only) in file and printer output.
inline constexpr std::string_view TableLineIndent = "         ";

// The cell text at [column][row], empty when the grid has no such cell.
const std::string& CellText(const TArray2String& cells, int column, int row);

// Widths of the columns 0..colCount-1: the longest cell text of each over the rows 0..rowCount-1
// (cells count at most 255 characters).
std::vector<int> GridColumnWidths(const TArray2String& cells, int colCount, int rowCount);

// The title of a grid export: "NULL" counts as empty; in the symbol font the title is upper-cased and
// dropped unless IsPlainUpperText accepts it.
std::string GridExportTitle(std::string_view title, bool symbolFont);

// One row's text: each cell (cut to 255 characters) padded to width + 2, or with tabulation to
// width + 1 and followed by a tab; with the DOS character set every padded cell is converted.
std::string GridRowText(const TArray2String& cells, const std::vector<int>& widths, int row, bool tabulation,
                        bool dosCharset);

// The title line as written: converted for DOS like a cell.
std::string GridTitleLine(std::string_view title, bool dosCharset);

// File and printer lines of a grid export: the title line, then every row indented by nine blanks.
std::vector<std::string> GridExportLines(const TArray2String& cells, int colCount, int rowCount,
                                         std::string_view title, bool tabulation, bool dosCharset);

// Clipboard text of a grid export: the title line and CR LF, then each row and CR LF; a blank as
// the very first character becomes ".".
std::string GridClipboardText(const TArray2String& cells, int colCount, int rowCount, std::string_view title,
                              bool tabulation, bool dosCharset);

// The title of a memo export: "NULL" counts as empty; cut to 255 characters.
std::string MemoExportHeader(std::string_view title);

// The preview (and so the written lines) of a memo export. symbolFont: the source memo is in the
// symbol font (the "Text Format" box is offered); textFormat: that box is ticked; readable turns a
// symbol-font line (cut to 255 characters) into readable text.
std::vector<std::string> MemoPreviewLines(std::string_view header, const std::vector<std::string>& source,
                                          bool symbolFont, bool textFormat,
                                          const std::function<std::string(std::string_view)>& readable);

// The font of that preview: the source's font, except the main window's font for a readable
// symbol-font table.
std::string MemoPreviewFontName(std::string_view sourceFont, std::string_view mainFont, bool symbolFont,
                                bool textFormat);

// One memo line as written: with the DOS character set cut to 255 characters and converted to code
// page 866 (WinToDosText).
std::string MemoExportLine(std::string_view line, bool dosCharset);

// Every line followed by CR LF, as one text.
std::string LinesToCrLfText(const std::vector<std::string>& lines);

// The text of the font reminder shown before a symbol-font table is written.
inline constexpr std::string_view SymbolFontReminder = "Attention!\n Use ORVUFONT font to browse this table!";

} // namespace qv
