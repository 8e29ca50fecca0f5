#pragma once
// The events document's spreadsheet: a workbook (libxlsxwriter) of one sheet whose row i holds the
// i-th sorted moment with its weekday (column A) and its event text (column B, in the symbol font
// when the document shows glyphs).
#include "eventcalc/documents/event_document.hpp"

#include <filesystem>
#include <string>
#include <vector>

namespace qv {

// Writes Rows to File, replacing it only once the new workbook is complete; false with Error set when
// it cannot be written.
bool WriteDocumentWorkbook(const std::vector<DocumentWorkbookRow>& Rows, bool Glyphs,
                           const std::filesystem::path& File, std::string& Error);

} // namespace qv
