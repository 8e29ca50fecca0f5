#pragma once
// The Open File manager's MetaStock page without its widgets: the securities grid's rows and texts,
// the listing of a directory and the reading of one security's price records through the MetaStock
// file library (prices/feeds/metastock_library.hpp).
#include "core/time/ts_data.hpp"
#include "prices/feeds/metastock_library.hpp"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace qv {

inline constexpr int MetaStockGridColumns = 11;
using TMetaStockGridRow = std::array<std::string, MetaStockGridColumns>;

// The header row and the column widths (column 10, the security's identifier, is hidden).
inline constexpr std::array<const char*, MetaStockGridColumns> MetaStockGridCaptions{
    "Security",  "Symbol",     "Periodicity", "First Date", "Last Date", "First Time",
    "Last Time", "Start Time", "End Time",    "Collection", ""};
inline constexpr std::array<int, MetaStockGridColumns> MetaStockGridWidths{142, 68,  100, 100, 100, 100,
                                                                           100, 100, 100, 100, 0};

// Status texts of the page.
inline constexpr const char* MetaStockNotActive = "Not active";
inline constexpr const char* MetaStockReadingSecurities = "Reading Securities ...";
inline constexpr const char* MetaStockOpenError = "Error for open directory";
inline constexpr const char* MetaStockReadyText = "Ready";
inline constexpr const char* MetaStockReadingPrices = "Reading Price Information";

// "Daily", "Weekly", "Monthly", "Intradaily" + "-tick" (interval 0) or "-" interval "min"; "N/A".
std::string MetaStockPeriodicityText(char Periodicity, std::uint16_t Interval);
// The grid row of a security: name, symbol, periodicity, first and last date, first and last
// time, start and end of the trading hours, collection date, identifier in decimal.
TMetaStockGridRow MetaStockGridRowOf(const TMsflSecurityInfo& Info);

struct TMetaStockListing
{
    bool Opened = false;                 // the directory was opened (the grid is enabled)
    std::vector<TMetaStockGridRow> Rows; // the securities read, up to a walk error
    int WalkError = MsflSuccess;         // the walk's error code (its message is shown), 0 none
    std::string Status;                  // panel 0 after the listing ("Ready" or the open error)
    std::string CountText;               // "Securities :" and the count, when opened
};

// Lists the securities of Folder: closes the directory DirectoryNumber when one is open, opens Folder
// (DirectoryNumber set, or MsflNoDirectory when it cannot be opened) and walks its security records
// from the first until the library reports the last one (6) or an error.
TMetaStockListing ListMetaStockDirectory(MetaStockLibrary& Library, std::uint8_t& DirectoryNumber,
                                         const std::string& Folder);

struct TMetaStockPrices
{
    TSDataList Records;        // in time order, repeats dropped, the zero times of daily data emptied
    std::int32_t Count = 0;    // the count the library gives
    std::int32_t Read = 0;     // the records the library gave
    std::int32_t Excluded = 0; // the records dropped as double records (their prices repeat)
};

// Reads the security's price records: locks it (type 128), ReadMsflPriceRecords, unlocks it, then
// ClearDailyTimes.
TMetaStockPrices ReadMetaStockSecurityRecords(MetaStockLibrary& Library, std::int32_t Security);

// The bar step of records (Julian centuries): the mean of the smallest 90 % of the distances between
// neighbouring moments, of the first 1001 records; the empty value for fewer than two records.
double MetaStockBarStep(const TSDataList& Records);

} // namespace qv
