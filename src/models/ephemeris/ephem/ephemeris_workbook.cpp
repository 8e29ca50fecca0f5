/*
 * Runs each cell through FormulaToText into a new table of the same [column][row] shape and hands
 * that to WriteTextWorkbook, whose result and Error text reach the caller unchanged.
 */
#include "models/ephemeris/ephem/ephemeris_workbook.hpp"

#include "core/glyphs/formula_texts.hpp"
#include "core/spreadsheet/text_workbook.hpp"

namespace qv {

std::vector<std::vector<std::string>>
EphemerisWorkbookCells(const std::vector<std::vector<std::string>>& Cells)
{
    std::vector<std::vector<std::string>> out(Cells.size());
    for (std::size_t c = 0; c < Cells.size(); ++c) {
        // Columns may differ in length, so each reserves for its own rows.
        out[c].reserve(Cells[c].size());
        for (const std::string& cell : Cells[c]) {
            std::string text;
            FormulaToText(cell, text);
            out[c].push_back(std::move(text));
        }
    }
    return out;
}

bool WriteEphemerisWorkbook(const std::vector<std::vector<std::string>>& Cells,
                            const std::filesystem::path& File, std::string& Error)
{
    return WriteTextWorkbook(EphemerisWorkbookCells(Cells), {true}, File, Error);
}

} // namespace qv
