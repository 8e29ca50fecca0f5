#pragma once
// A spreadsheet of text cells, written with Debian's libxlsxwriter into a file beside the target and
// then put in its place, so that a failed write leaves the old file.
#include <filesystem>
#include <string>
#include <vector>

namespace qv {

// Columns[c][r] is the cell of column c and row r, in the program's single-byte text; the columns
// whose entry of SymbolColumns is true are set in the symbol font. False with Error on a failure.
bool WriteTextWorkbook(const std::vector<std::vector<std::string>>& Columns,
                       const std::vector<bool>& SymbolColumns, const std::filesystem::path& File,
                       std::string& Error);

} // namespace qv
