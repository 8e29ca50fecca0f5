/*
 * Reads a series' remembered source again, either as a whole or just its newest part.
 * ReloadFromFile picks the reader by source kind and passes all lines of a text file to the append
 * or the fresh load. RefreshFromSource holds the series busy, scans a text file from its newest
 * line until it meets the last known bar, and lets ApplyNewestBars write the result; a MetaStock
 * security goes through the same reader as in a reload. Both build their text settings with
 * ReadSettingsOf, so a line is understood alike in each.
 */
#include "astro/atlas/atlas.hpp"
#include "core/notify/work_monitor.hpp"
#include "prices/files/price_file_services.hpp"
#include "prices/files/text_price_file.hpp"
#include "prices/series/time_set.hpp"
#include "prices/sources/file_line_scan.hpp"
#include "prices/sources/newest_bars.hpp"
#include "prices/sources/price_sources.hpp"

#include <algorithm>
#include <cmath>
#include <exception>
#include <system_error>
#include <utility>

namespace qv {

namespace {

constexpr int ReadAttempts = 5;
constexpr int PumpsAfterFailedRead = 500;
// The last moment of an empty series.
constexpr double NoLastBar = -100'000'000.0;

// The bars of the text file from its newest line back to the last known bar, oldest first; Match the
// one within the tolerance of Last (-1: none). False when the file could not be read.
bool CollectNewestLines(TTime_Set& Series, const std::filesystem::path& File,
                        const TDataFeed_Info_FromFile& Source, double Last, double Tolerance, double UpTo,
                        std::vector<TNewestBar>& Bars, std::ptrdiff_t& Match)
{
    const TTextReadSettings settings = ReadSettingsOf(Source, nullptr);
    // Cleared on entry because a retry passes the same list, which may hold bars from a scan that
    // failed halfway.
    Bars.clear();
    Match = -1;
    bool within = false;
    std::string line;
    // A file in ascending order is scanned from its end and a descending one from its start, so
    // the bars arrive newest first in both cases.
    const bool read = ScanFileLines(File, !settings.Reverse, [&](const std::string& Raw) {
        if (SkippedPriceLine(Raw)) return LineScan::Next;
        PreparePriceLine(Raw, line);
        const auto bar = Series.NewBarFromLine(line, settings.ColumnMap, settings.Layout, 0);
        // A line that gives no bar, such as a heading, is passed over and does not end the scan.
        if (!bar) return LineScan::Next;
        const double t = bar->Time;
        within = std::fabs(t - Last) <= Tolerance;
        // With Last at 100 and a tolerance of 0.02, a bar at 99.99 is still collected as the
        // repeat of the last bar, while one at 99.9 is not; both stop the scan.
        if ((t >= Last && (IsEmptyValue(UpTo) || t <= UpTo)) || within) {
            TNewestBar b;
            b.Time = t;
            for (std::size_t k = 0; k < b.Values.size(); ++k)
                b.Values[k] = bar->Values[k];
            Bars.push_back(b);
        }
        return t < Last || within ? LineScan::Stop : LineScan::Next;
    });
    if (!read) return false;
    std::reverse(Bars.begin(), Bars.end());
    // The scan stops at the first bar within the tolerance, so that bar was collected last and
    // stands in front after the reversal; no other index needs a look.
    if (!Bars.empty() && std::fabs(Bars.front().Time - Last) <= Tolerance) Match = 0;
    return true;
}

} // namespace

TTextReadSettings ReadSettingsOf(const TDataFeed_Info_FromFile& Source, const WorkMonitor* Progress)
{
    TTextReadSettings s;
    s.Layout.DateLayout = Source.DateLayout;
    s.Layout.TimeLayout = static_cast<std::uint8_t>(Source.TimeLayout);
    s.Layout.PrefixKind = static_cast<std::uint8_t>(Source.PrefixFormat);
    s.Layout.CenturyFix = Source.TwoDigitYears;
    s.ColumnMap = Source.ColumnOrder;
    s.DropRepeated = Source.ExcludeDoubleRecords;
    s.Reverse = Source.Descending != 0;
    s.Monitor = Progress;
    return s;
}

int ReloadFromFile(TTime_Set& Series, const TDataFeed_Info& Source, const WorkMonitor* Progress, bool Append,
                   double UpTo, std::string* Message)
{
    const TDataFeed_Info_FromFile& from = Source.FromFile;
    if (from.SourceKind == PriceSourceMetaStock)
        return ReadMetaStockSecurity(Series, Source, Append, UpTo, Message) == 0 ? 0 : ReloadNotRead;
    if (from.SourceKind != PriceSourceText) return ReloadNoReader;

    const std::filesystem::path file = PriceSourceFilePath(from);
    TTextLines lines;
    try {
        if (!ReadFileLines(file, lines)) return TextLoadNoFile;
    } catch (const std::exception&) {
        return TextLoadNoFile;
    }
    // Reading a large file can take a while, so waiting events run before the lines are worked
    // through.
    FileServices().ProcessPendingEvents();
    const TTextReadSettings settings = ReadSettingsOf(from, Progress);
    // An append to an empty series has no last bar to follow and becomes a fresh load. UpTo is
    // passed on only in the append.
    if (Append && Series.Count() > 0)
        return AppendTextLines(Series, file.string(), &lines, settings, -1, UpTo);
    int lineCount = 0;
    std::string lastLine;
    return LoadTextLines(Series, file.string(), &lines, settings, lineCount, lastLine);
}

int RefreshFromSource(TTime_Set& Series, const TDataFeed_Info& Source, double UpTo)
{
    if (Series.Busy != 0) return 0;
    const SeriesBusyGuard busy(Series);
    const TDataFeed_Info_FromFile& from = Source.FromFile;
    int changes = 0;
    if (from.SourceKind == PriceSourceText) {
        const std::filesystem::path file = PriceSourceFilePath(from);
        std::error_code ec;
        if (!std::filesystem::exists(file, ec)) return 0;
        // With no bars every moment lies after this value, so the scan runs through the whole file
        // and all its bars up to UpTo are candidates.
        const double last = Series.Count() > 0 ? std::as_const(Series).Bar(Series.Count())->Time : NoLastBar;
        const double tolerance = Series.BarPeriod / 50.0;
        try {
            std::vector<TNewestBar> bars;
            std::ptrdiff_t match = -1;
            bool read = false;
            // After a failed read the program's events are run 500 times before the next try.
            for (int attempt = 0; attempt < ReadAttempts && !read; ++attempt) {
                read = CollectNewestLines(Series, file, from, last, tolerance, UpTo, bars, match);
                if (!read)
                    for (int k = 0; k < PumpsAfterFailedRead; ++k)
                        FileServices().ProcessPendingEvents();
            }
            if (!read) return 0;
            changes = ApplyNewestBars(Series, bars, match, UpTo);
        } catch (const std::exception&) {
            return 0;
        }
    } else if (from.SourceKind == PriceSourceMetaStock) {
        // The reader reports no number of bars, so it is taken from the count before and after. It
        // also checks the history itself, hence the return ahead of the check below.
        const int before = Series.Count();
        if (ReadMetaStockSecurity(Series, Source, true, UpTo) != 0) return 0;
        return Series.Count() - before;
    }
    if (changes > 0) Series.CheckPriceHistory();
    return changes;
}

} // namespace qv
