/*
 * Holds the choice of library and turns packed dates, times and result codes into text or numbers.
 * One process-wide pointer, set by SetMetaStockLibrary, decides what MetaStockLibraryInUse
 * returns; while it is null, a single shared built-in reader answers. The conversions keep no
 * state.
 */
#include "prices/feeds/metastock_library.hpp"

#include "prices/feeds/metastock_directory.hpp"

#include <cstdio>

namespace qv {

namespace {

MetaStockLibrary*& InstalledLibrary()
{
    static MetaStockLibrary* library = nullptr;
    return library;
}

} // namespace

MetaStockLibrary& MetaStockLibraryInUse()
{
    static MetaStockDirectoryReader reader;
    // The pointer is looked up at each call, so a reference taken earlier still names the library
    // of that time.
    return InstalledLibrary() != nullptr ? *InstalledLibrary() : reader;
}

void SetMetaStockLibrary(MetaStockLibrary* Library)
{
    InstalledLibrary() = Library;
}

std::string MsflErrorText(MetaStockLibrary& Library, int Code)
{
    if (Code == MsflSuccess) return {};
    return std::to_string(Code) + " " + Library.MSFL1_GetErrorMessage(Code);
}

std::string MetaStockDateToText(std::int32_t Date)
{
    if (Date <= 0) return "N/A";
    int year = 0, month = 0, day = 0;
    MsflDateToYMD(Date, year, month, day);
    char text[32];
    std::snprintf(text, sizeof text, "%d/%02d/%02d", year, month, day);
    return text;
}

std::string MetaStockTimeToText(std::int32_t Time)
{
    char text[48];
    // 1430015 splits into 14, 30 and 15, giving "14:30:015".
    std::snprintf(text, sizeof text, "%02d:%02d:%03d", Time / 100000, Time % 100000 / 1000, Time % 1000);
    return text;
}

void MsflDateToYMD(std::int32_t Date, int& Year, int& Month, int& Day)
{
    Year = Date / 10000;
    Month = Date % 10000 / 100;
    Day = Date % 100;
}

double MsflTimeToHours(std::int32_t Time)
{
    // Only the hours use integer division: 930000 gives 9 + 30 / 60.0 = 9.5.
    return Time / 100000 + (Time % 100000 / 1000) / 60.0 + (Time % 1000) / 3600.0;
}

} // namespace qv
