/*
 * Drives the MetaStock file library for the Open File manager: it lists a directory's securities
 * as rows of text, reads one security's prices and estimates the spacing of its bars. The caller
 * owns the library and the directory number, which ListMetaStockDirectory updates so that the next
 * listing can close what this one opened.
 */
#include "pricefiles/vendors/metastock_page.hpp"

#include "core/base/empty_value.hpp"
#include "core/lists/double_list.hpp"
#include "prices/feeds/metastock_records.hpp"

#include <algorithm>
#include <cmath>

namespace qv {

std::string MetaStockPeriodicityText(char Periodicity, std::uint16_t Interval)
{
    // The codes are case-sensitive, and Interval counts only for 'I': 5 gives "Intradaily-5min".
    switch (Periodicity) {
    case 'D':
        return "Daily";
    case 'W':
        return "Weekly";
    case 'M':
        return "Monthly";
    case 'I':
        return Interval == 0 ? "Intradaily-tick" : "Intradaily-" + std::to_string(Interval) + "min";
    default:
        return "N/A";
    }
}

TMetaStockGridRow MetaStockGridRowOf(const TMsflSecurityInfo& Info)
{
    // The order has to match MetaStockGridCaptions and MetaStockGridWidths; the handle goes last,
    // into the hidden column.
    return {Info.Name,
            Info.Symbol,
            MetaStockPeriodicityText(Info.Periodicity, Info.Interval),
            MsflDateText(Info.FirstDate),
            MsflDateText(Info.LastDate),
            MsflTimeText(Info.FirstTime),
            MsflTimeText(Info.LastTime),
            MsflTimeText(Info.StartTime),
            MsflTimeText(Info.EndTime),
            MsflDateText(Info.CollectionDate),
            std::to_string(Info.Handle)};
}

TMetaStockListing ListMetaStockDirectory(MetaStockLibrary& Library, std::uint8_t& DirectoryNumber,
                                         const std::string& Folder)
{
    TMetaStockListing listing;
    if (DirectoryNumber != MsflNoDirectory) Library.MSFL1_CloseDirectory(DirectoryNumber);
    // Reset before the open, so that a failure leaves the caller without a stale number.
    DirectoryNumber = MsflNoDirectory;
    std::uint8_t number = MsflNoDirectory;
    const std::string folder = Folder.substr(0, MsflMaxDirectoryLength);
    if (Library.MSFL1_OpenDirectory(folder, number, 0) != MsflSuccess) {
        // A failed open may still have handed out a number, which is released here.
        if (number != MsflNoDirectory) Library.MSFL1_CloseDirectory(number);
        listing.Status = MetaStockOpenError;
        return listing;
    }
    DirectoryNumber = number;
    listing.Opened = true;
    std::int32_t count = 0;
    Library.MSFL1_GetSecurityCount(number, count);
    listing.CountText = "Securities :" + std::to_string(count);
    if (count > 0) {
        TMsflSecurityInfo info;
        int result = Library.MSFL1_GetFirstSecurityInfo(number, info);
        while (true) {
            if (result != MsflSuccess && result != MsflLastSecurity) {
                // The rows gathered so far stay in the listing, and Status still becomes "Ready";
                // WalkError alone tells of the failure.
                listing.WalkError = result;
                break;
            }
            listing.Rows.push_back(MetaStockGridRowOf(info));
            // The last-security code arrives with a filled record, so its row is added before the
            // walk ends.
            if (result == MsflLastSecurity) break;
            result = Library.MSFL1_GetNextSecurityInfo(info.Handle, info);
        }
    }
    listing.Status = MetaStockReadyText;
    return listing;
}

TMetaStockPrices ReadMetaStockSecurityRecords(MetaStockLibrary& Library, std::int32_t Security)
{
    TMetaStockPrices prices;
    // The read lock is held just for the library reads; clearing the times works on the list in
    // memory.
    Library.MSFL1_LockSecurity(Security, MsflReadLock);
    ReadMsflPriceRecords(Library, Security, prices.Records, &prices.Count, &prices.Read, &prices.Excluded);
    Library.MSFL1_UnlockSecurity(Security);
    ClearDailyTimes(prices.Records);
    return prices;
}

double MetaStockBarStep(const TSDataList& Records)
{
    if (Records.size() < 2) return EmptyValue;
    TOrvuDoubleList steps;
    // 5000 records give 1000 steps, taken from records 0 to 1000.
    const std::size_t last = std::min<std::size_t>(Records.size() - 1, 1000);
    for (std::size_t i = 1; i <= last; ++i)
        steps.Add(std::fabs(Records[i].Moment - Records[i - 1].Moment));
    // Leaving out the largest tenth keeps a few long gaps from stretching the step.
    return steps.TrimmedMeanAbs(10);
}

} // namespace qv
