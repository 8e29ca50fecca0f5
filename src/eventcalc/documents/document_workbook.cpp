/*
 * Splits the rows into two parallel columns, moments and event texts, and hands them to
 * WriteTextWorkbook, whose result and error text go back to the caller unchanged.
 */
#include "eventcalc/documents/document_workbook.hpp"

#include "core/spreadsheet/text_workbook.hpp"

namespace qv {

bool WriteDocumentWorkbook(const std::vector<DocumentWorkbookRow>& Rows, bool Glyphs,
                           const std::filesystem::path& File, std::string& Error)
{
    std::vector<std::vector<std::string>> columns(2);
    for (const DocumentWorkbookRow& r : Rows) {
        columns[0].push_back(r.Moment);
        columns[1].push_back(r.Event);
    }
    return WriteTextWorkbook(columns, {false, Glyphs}, File, Error);
}

} // namespace qv
