/*
 * Builds the sheet under the target's name plus ".part"; a clean close leads to the rename, while
 * a failed close or rename removes that file and returns the error's text.
 */
#include "core/spreadsheet/text_workbook.hpp"

#include "platform/code_page.hpp"

#include <system_error>
#include <xlsxwriter.h>

namespace qv {

bool WriteTextWorkbook(const std::vector<std::vector<std::string>>& Columns,
                       const std::vector<bool>& SymbolColumns, const std::filesystem::path& File,
                       std::string& Error)
{
    std::error_code ec;
    if (File.has_parent_path()) std::filesystem::create_directories(File.parent_path(), ec);
    std::filesystem::path temporary = File;
    temporary += ".part";
    lxw_workbook* book = workbook_new(temporary.string().c_str());
    if (!book) {
        Error = "Cannot create " + File.string();
        return false;
    }
    lxw_worksheet* sheet = workbook_add_worksheet(book, nullptr);
    lxw_format* symbol = nullptr;
    // One format is made at the first true entry and shared by the symbol columns.
    for (bool s : SymbolColumns)
        if (s && !symbol) {
            symbol = workbook_add_format(book);
            format_set_font_name(symbol, "OrvuFont");
        }
    for (std::size_t c = 0; c < Columns.size(); ++c) {
        // SymbolColumns may be shorter than Columns; a column past its end gets the null format,
        // the library's default look.
        lxw_format* format = c < SymbolColumns.size() && SymbolColumns[c] ? symbol : nullptr;
        for (std::size_t r = 0; r < Columns[c].size(); ++r) {
            const std::string utf8 = platform::ToUnicode(Columns[c][r]).toUtf8().toStdString();
            worksheet_write_string(sheet, static_cast<lxw_row_t>(r), static_cast<lxw_col_t>(c), utf8.c_str(),
                                   format);
        }
    }
    // The close writes the file and frees book with its sheet and formats, even on failure, so
    // none of them may be used afterwards.
    const lxw_error result = workbook_close(book);
    if (result != LXW_NO_ERROR) {
        Error = std::string(lxw_strerror(result));
        std::filesystem::remove(temporary, ec);
        return false;
    }
    std::filesystem::rename(temporary, File, ec);
    if (ec) {
        // The text is taken before the removal overwrites ec.
        Error = ec.message();
        std::filesystem::remove(temporary, ec);
        return false;
    }
    return true;
}

} // namespace qv
