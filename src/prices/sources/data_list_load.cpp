/*
 * Turns a list of price records into the bars of a series, either replacing its bars or adding
 * newer ones, and reads such a list for one security through the MetaStock library. The MetaStock
 * path opens a session and a directory, finds the symbol, reads its records under a lock and
 * closes everything again before it passes the records to the list loader. The loader gathers and
 * orders the bars apart from the series, so the series keeps its old bars until the new ones are
 * complete.
 */
#include "core/notify/work_monitor.hpp"
#include "core/text/file_names.hpp"
#include "prices/feeds/metastock_records.hpp"
#include "prices/files/price_file_services.hpp"
#include "prices/files/text_price_file.hpp"
#include "prices/series/time_set.hpp"
#include "prices/sources/price_sources.hpp"

#include <algorithm>
#include <exception>
#include <memory>
#include <vector>

namespace qv {

namespace {

// Records between two progress reports: a list of 450 records reports at 0, 200 and 400.
constexpr int ProgressEvery = 200;

// The symbol without blanks and zero characters, as the MetaStock loader compares symbols.
std::string BareSymbol(std::string_view Symbol)
{
    // Blanks go wherever they stand, not just at the ends, so "AB C" and "ABC" compare as equal.
    std::string bare;
    for (const char c : Symbol)
        if (c != ' ' && c != '\0') bare += c;
    return bare;
}

} // namespace

// An absolute file name wins over the folder; with an empty folder a relative name stays relative.
std::filesystem::path PriceSourceFilePath(const TDataFeed_Info_FromFile& Source)
{
    const std::filesystem::path name(Source.FileName);
    if (name.is_absolute() || Source.Folder.empty()) return name;
    return std::filesystem::path(Source.Folder) / name;
}

int LoadFromDataList(TTime_Set& Series, const TSDataList& List, const WorkMonitor* Progress, bool Append,
                     double UpTo, bool AskPlace, const std::string& FileName, int ExcludedDoubleRecords)
{
    const SeriesBusyGuard busy(Series);
    PlaceUndo undo(Series);
    ReadProgress progress(Progress);
    // The first record alone decides this for the whole list, and an empty list counts as carrying
    // no times.
    const bool carriesNoTimes = List.empty() || IsEmptyValue(List.front().Time);
    if (AskPlace && !AskExchangePlace(Series, carriesNoTimes, false)) {
        progress.Hide();
        return TextLoadCancelled;
    }
    try {
        const bool appending = Append && Series.Count() > 0;
        const TSingle_Time_Set* lastBar = appending ? Series.Bar(Series.Count()) : nullptr;
        // A replacing load may fill the whole capacity, since the old bars go; with capacity 1000
        // and 990 bars present, an append has room for 10.
        const std::size_t room = static_cast<std::size_t>(Series.Capacity() - (Append ? Series.Count() : 0));
        std::vector<std::unique_ptr<TSingle_Time_Set>> bars;
        bars.reserve(std::min(List.size(), room));
        bool ordered = true;
        for (std::size_t i = 0; i < List.size(); ++i) {
            if (i % ProgressEvery == 0) progress.Report("Line-" + std::to_string(i));
            if (bars.size() >= room) continue; // beyond the capacity: dropped
            auto bar = std::make_unique<TSingle_Time_Set>();
            try {
                // A record that gives no bar, or throws, is passed over without ending the load,
                // and takes up no room.
                if (!bar->LoadFromDataRecord(List[i], Series.TimeZone(), Series.DefaultTimeOfDay)) continue;
            } catch (const std::exception&) {
                continue;
            }
            // The limit is inclusive: a bar exactly at UpTo stays. An empty UpTo sets no limit.
            if (!IsEmptyValue(UpTo) && bar->Time > UpTo) continue;
            // Appended bars must be strictly later than the last one present, even where the
            // series keeps equal moments.
            if (lastBar && bar->Time <= lastBar->Time) continue;
            if (!bars.empty() && bar->Time < bars.back()->Time) ordered = false;
            bars.push_back(std::move(bar));
        }
        // The readers' records in the file's order: the bars go to the series in time order, with
        // one bar a moment (the first read) unless the series keeps equal moments.
        if (!ordered)
            std::stable_sort(bars.begin(), bars.end(),
                             [](const auto& A, const auto& B) { return A->Time < B->Time; });
        // Removing duplicates compares neighbours, so it needs the time order made above. Times
        // read as 5, 3, 5 become 3, 5, 5 and then 3, 5, where the stable sort makes the remaining
        // 5 the one read first.
        if (Series.KeepDuplicateTimes == 0)
            bars.erase(std::unique(bars.begin(), bars.end(),
                                   [](const auto& A, const auto& B) { return A->Time == B->Time; }),
                       bars.end());
        bool closeOnly = true;
        for (const auto& bar : bars) {
            const double o = bar->Open();
            if (o != bar->High() || o != bar->Low() || o != bar->Close()) closeOnly = false;
        }

        if (Append) {
            Series.AppendBars(std::move(bars));
            // An append can clear the mark but not set it, because the older bars may have real
            // ranges even if the new ones don't.
            if (!closeOnly) Series.CloseOnly = 0;
        } else {
            Series.Loaded = 0;
            Series.SourceFile.clear();
            Series.SourceName.clear();
            Series.States[0] = 1;
            Series.ClearBars();
            Series.States[1] = 1;
            Series.States[2] = 0;
            Series.TakeBars(std::move(bars));
            Series.CloseOnly = closeOnly ? 1 : 0;
            // Set only once the new bars are in place; it is 0 while they are being exchanged.
            Series.Loaded = 1;
            Series.SourceFile = FileName;
            Series.SourceName = ExtractFileName(FileName);
            EmptyIndicatorSlots(Series);
            // An append skips this check and the report below; ReadMetaStockSecurity makes both
            // calls itself after appending.
            Series.CheckPriceHistory();
            Series.ReportExcludedDoubleRecords(ExcludedDoubleRecords);
        }
    } catch (const std::exception&) {
        undo.Restore();
        progress.Hide();
        throw;
    }
    progress.Hide();
    return 0;
}

// Returns the library's code, or MsflSymbolNotFound. The series is touched only on success, and
// Message is written only on failure and when it is not null.
int ReadMetaStockSecurity(TTime_Set& Series, const TDataFeed_Info& Source, bool Append, double UpTo,
                          std::string* Message)
{
    MetaStockLibrary& library = MetaStockLibraryInUse();
    FileServices().ProcessPendingEvents();
    int code = library.MSFL1_Initialize(MsflApplicationName, MsflUserName, MsflInterfaceVersion);
    if (code == MsflSuccess) {
        library.MSFL1_CloseDirectory(MsflNoDirectory);
        std::uint8_t directory = MsflNoDirectory;
        code = library.MSFL1_OpenDirectory(Source.FromFile.Folder, directory, 0);
        TSDataList records;
        std::int32_t excluded = 0;
        if (code == MsflSuccess) {
            const std::string wanted = BareSymbol(Source.FromFile.FileName);
            std::int32_t count = 0;
            library.MSFL1_GetSecurityCount(directory, count);
            TMsflSecurityInfo info;
            int walk = library.MSFL1_GetFirstSecurityInfo(directory, info);
            bool found = false;
            // MsflLastSecurity still comes with an entry to compare, so the loop accepts it and
            // stops after that comparison.
            while (walk == MsflSuccess || walk == MsflLastSecurity) {
                if (BareSymbol(info.Symbol) == wanted) {
                    found = true;
                    break;
                }
                if (walk == MsflLastSecurity) break;
                walk = library.MSFL1_GetNextSecurityInfo(info.Handle, info);
            }
            if (found) {
                code = library.MSFL1_LockSecurity(info.Handle, MsflReadLock);
                if (code == MsflSuccess) {
                    // This code is the one reported: the results of unlocking, closing and
                    // shutting down are not stored, so they can't hide a failed read.
                    code = ReadMsflPriceRecords(library, info.Handle, records, nullptr, nullptr, &excluded);
                    library.MSFL1_UnlockSecurity(info.Handle);
                }
            } else {
                // A walk that reached its end means the symbol is absent; any other status is an
                // error of the walk itself and is returned as it is.
                const bool walked =
                    walk == MsflSuccess || walk == MsflLastSecurity || walk == MsflNoMoreSecurities;
                code = walked ? MsflSymbolNotFound : walk;
            }
            library.MSFL1_CloseDirectory(directory);
            FileServices().ProcessPendingEvents();
        }
        library.MSFL1_Shutdown();
        FileServices().ProcessPendingEvents();
        if (code == MsflSuccess) {
            ClearDailyTimes(records);
            // The symbol names the source, up to a zero character (which ends a text).
            const std::string& symbol = Source.FromFile.FileName;
            // The session is already shut down here, so an exception from the load leaves no
            // directory open. With AskPlace false the load can't return TextLoadCancelled, so its
            // result is not needed.
            LoadFromDataList(Series, records, nullptr, Append, UpTo, false,
                             symbol.substr(0, symbol.find('\0')), excluded);
            if (Append) {
                Series.CheckPriceHistory();
                Series.ReportExcludedDoubleRecords(excluded);
            }
        }
    }
    if (code != MsflSuccess && Message) *Message = MsflErrorText(library, code);
    return code;
}

void ShowMsflError(int Code)
{
    if (Code == MsflSuccess) return;
    FileServices().ShowMessage(MsflErrorText(MetaStockLibraryInUse(), Code));
}

} // namespace qv
