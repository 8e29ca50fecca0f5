#pragma once
// The spreadsheet export of the ephemeris table: a workbook (libxlsxwriter) with one sheet holding the
// grid's cells, glyph codes turned into body names, column A in the symbol font.
#include <filesystem>
#include <string>
#include <vector>

namespace qv {

// The grid's cells [column][row] as the sheet holds them: FormulaToText of each.
std::vector<std::vector<std::string>>
EphemerisWorkbookCells(const std::vector<std::vector<std::string>>& Cells);

// Writes the workbook of Cells ([column][row], single-byte texts) to File, replacing it only once the
// new one is complete; false with Error set when it cannot be written.
bool WriteEphemerisWorkbook(const std::vector<std::vector<std::string>>& Cells,
                            const std::filesystem::path& File, std::string& Error);

} // namespace qv
