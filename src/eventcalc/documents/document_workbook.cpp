#include "eventcalc/documents/document_workbook.hpp"

#include "platform/code_page.hpp"

#include <system_error>
#include <xlsxwriter.h>

namespace qv {

namespace {

std::string Utf8(const std::string& Text)
{
    return platform::ToUnicode(Text).toUtf8().toStdString();
}

} // namespace

bool WriteDocumentWorkbook(const std::vector<DocumentWorkbookRow>& Rows, bool Glyphs,
                           const std::filesystem::path& File, std::string& Error)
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
    if (Glyphs) {
        symbol = workbook_add_format(book);
        format_set_font_name(symbol, "OrvuFont");
    }
    for (std::size_t r = 0; r < Rows.size(); ++r) {
        const auto row = static_cast<lxw_row_t>(r);
        worksheet_write_string(sheet, row, 0, Utf8(Rows[r].Moment).c_str(), nullptr);
        worksheet_write_string(sheet, row, 1, Utf8(Rows[r].Event).c_str(), symbol);
    }
    const lxw_error result = workbook_close(book);
    if (result != LXW_NO_ERROR) {
        Error = std::string(lxw_strerror(result));
        std::filesystem::remove(temporary, ec);
        return false;
    }
    std::filesystem::rename(temporary, File, ec);
    if (ec) {
        Error = ec.message();
        std::filesystem::remove(temporary, ec);
        return false;
    }
    return true;
}

} // namespace qv
