/*
 * Keeps a series of time and value pairs, stores it as two files and fills it from one of three
 * kinds of source. The .pt1 file is an ini text with the count, time tick and name, and the .pt2
 * file holds the binary records. LoadFromSource clears the target, then either reads such a pair
 * directly or loads a price history and passes it through FillTicksFromHistory. TickSourceToText
 * and TickSourceFromText turn the description of a source into one string and back.
 */
#include "models/similarity/ticks/small_tick_array.hpp"

#include "core/base/empty_value.hpp"
#include "core/base/short_string.hpp"
#include "core/binary/little_endian.hpp"
#include "core/settings/bar_count.hpp"
#include "core/settings/file_counts.hpp"
#include "core/settings/settings_file.hpp"
#include "core/time/julian_time.hpp"
#include "platform/atomic_save.hpp"
#include "platform/pending_events.hpp"
#include "pricefiles/open/open_file_engine.hpp"
#include "prices/files/text_price_file.hpp"
#include "prices/series/single_time_set.hpp"
#include "prices/series/time_set.hpp"
#include "prices/sources/price_sources.hpp"
#include "prices/worksheet/task_file.hpp"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace qv {

namespace {

constexpr const char* Section = "OPTIONS";
constexpr char SourceSeparator = '\3';

// Both files of a pair come from one name: whatever extension FileName has is replaced, so
// "wheat.dat" leads to "wheat.pt1" and "wheat.pt2".
std::filesystem::path PairFile(const std::string& FileName, const char* Extension)
{
    std::filesystem::path p = platform::IniFile::ResolveFileName(FileName);
    p.replace_extension(Extension);
    return p;
}

} // namespace

// TimeTick and Name keep their values; the loaders set them afterwards.
void TSmallTickArray::Clear()
{
    Count = 0;
    Items.clear();
    Classes.clear();
    Times.clear();
}

// Gives the first Count items the same class, replacing earlier ones. A negative Count is taken as
// 0.
void TSmallTickArray::SetClasses(std::int16_t Class)
{
    Classes.assign(static_cast<std::size_t>(std::max(0, Count)), Class);
}

// Each record has the time at byte 0 and the value at byte 8, both little-endian whatever the
// machine. DecodeTickRecords relies on the same layout, so the two must change together.
std::string EncodeTickRecords(const std::vector<TTickItem>& Items)
{
    std::string bytes(Items.size() * TickRecordSize, '\0');
    auto* out = reinterpret_cast<std::uint8_t*>(bytes.data());
    for (const TTickItem& item : Items) {
        PutDoubleLE(item.Time, out);
        PutDoubleLE(item.Value, out + 8);
        out += TickRecordSize;
    }
    return bytes;
}

// The integer division drops an incomplete record at the end: two whole records and part of a
// third give two items.
std::vector<TTickItem> DecodeTickRecords(std::string_view Bytes)
{
    std::vector<TTickItem> items(Bytes.size() / TickRecordSize);
    const auto* in = reinterpret_cast<const std::uint8_t*>(Bytes.data());
    for (TTickItem& item : items) {
        item.Time = GetDoubleLE(in);
        item.Value = GetDoubleLE(in + 8);
        in += TickRecordSize;
    }
    return items;
}

// Classes and Times are not stored; LoadFromFiles rebuilds them.
void TSmallTickArray::SaveToFiles(const std::string& FileName) const
{
    try {
        {
            TSpecIniFile ini(PairFile(FileName, ".pt1"));
            ini.WriteInteger(Section, "Count1", Count);
            ini.WriteString(Section, "TimeTick", TimeTick);
            ini.WriteString(Section, "Name", Name);
            ini.UpdateFile();
        }
        platform::ProcessPendingEvents();
        // Items may be longer than Count, and only the first Count of them belong to the series.
        std::vector<TTickItem> items(Items.begin(),
                                     Items.begin() + std::min<std::size_t>(Items.size(), Count));
        platform::SaveFileAtomically(PairFile(FileName, ".pt2"), EncodeTickRecords(items));
    } catch (const std::exception&) {
        // A file that cannot be written abandons the save; the old files stay.
    }
}

void TSmallTickArray::LoadFromFiles(const std::string& FileName, std::string* Message)
{
    // Clearing first means that each early return below leaves an empty series, not the previous
    // one.
    Clear();
    if (Message) Message->clear();
    try {
        const TSpecIniFile ini(PairFile(FileName, ".pt1"));
        const int declared = std::max(0, ini.ReadInteger(Section, "Count1", 0));
        TimeTick = CutToCapacity(ini.ReadString(Section, "TimeTick", DefaultTimeTick), TickTimeTickCapacity);
        Name = CutToCapacity(ini.ReadString(Section, "Name", ""), TickNameCapacity);
        platform::ProcessPendingEvents();
        if (declared == 0) return;
        const std::filesystem::path records = PairFile(FileName, ".pt2");
        std::ifstream in(records, std::ios::binary);
        if (!in) return;
        // At most the declared records; a shorter file gives the records it holds, and memory is
        // taken for those only.
        std::error_code error;
        const std::uintmax_t size = std::filesystem::file_size(records, error);
        // A size that cannot be read counts as no records. If 500 are declared and the file has
        // room for 320, 320 are read and Message tells of the difference.
        const TFileCount bounded =
            BoundFileCount(declared, error ? 0 : static_cast<long long>(size / TickRecordSize));
        if (bounded.Damaged && Message)
            *Message = DamagedCountMessage(PairFile(FileName, ".pt1").string(), "Count1", declared,
                                           bounded.Count, "records in " + records.filename().string(),
                                           "the records it holds are read");
        std::string bytes(static_cast<std::size_t>(bounded.Count) * TickRecordSize, '\0');
        in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Cuts the buffer to the bytes really read; otherwise its zero-filled rest would decode as
        // extra ticks with time 0 and value 0.
        bytes.resize(static_cast<std::size_t>(std::max<std::streamsize>(0, in.gcount())));
        Items = DecodeTickRecords(bytes);
        // Count comes from the decoded records, not from the declared number, so it agrees with
        // Items, Classes and Times.
        Count = static_cast<std::int32_t>(Items.size());
        Classes.assign(Items.size(), 1);
        Times.resize(Items.size());
        for (std::size_t i = 0; i < Items.size(); ++i)
            Times[i] = Items[i].Time;
    } catch (const std::exception&) {
        // A name outside the program folder: nothing is read.
    }
}

std::string TickSourceToText(const TTickSource& Source)
{
    return std::to_string(Source.Kind) + SourceSeparator + PriceSourceInfoToText(Source.PriceSource) +
           SourceSeparator + Source.FileName;
}

// Missing fields keep their defaults, and words after the third are ignored. The loop adds a word
// before it tests for the end, so even an empty text gives one word and words[0] exists.
TTickSource TickSourceFromText(std::string_view Text)
{
    std::vector<std::string_view> words;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = Text.find(SourceSeparator, start);
        words.push_back(
            Text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) break;
        start = at + 1;
    }
    TTickSource source;
    std::string_view kind = words[0];
    while (!kind.empty() && kind.front() == ' ')
        kind.remove_prefix(1);
    while (!kind.empty() && kind.back() == ' ')
        kind.remove_suffix(1);
    std::int32_t value = -1;
    const auto [end, error] = std::from_chars(kind.data(), kind.data() + kind.size(), value);
    // from_chars stops at the first character that is no digit, so the end is checked too: " 2 "
    // gives 2 after trimming, while "2x" gives -1. LoadFromSource answers -1 with its closing
    // message.
    source.Kind = error == std::errc() && end == kind.data() + kind.size() && !kind.empty() ? value : -1;
    if (words.size() > 1) PriceSourceInfoFromText(source.PriceSource, words[1]);
    if (words.size() > 2) source.FileName = std::string(words[2]);
    return source;
}

// Cuts at the first dot, not the last: "data/wheat.day.txt" becomes "wheat". Either slash ends the
// folder part, and a name without a dot is kept whole up to the capacity.
std::string TickNameOfFile(const std::string& FileName)
{
    std::string name = FileName;
    const std::size_t slash = name.find_last_of("/\\");
    if (slash != std::string::npos) name = name.substr(slash + 1);
    return CutToCapacity(name.substr(0, name.find('.')), TickNameCapacity);
}

// Bars count from 1 and items from 0, hence Bar(i + 1). Classes is left as it is.
void FillTicksFromHistory(const TTime_Set& History, TSmallTickArray& Target)
{
    const int n = History.Count();
    Target.Count = n;
    Target.TimeTick = DefaultTimeTick;
    Target.Items.resize(static_cast<std::size_t>(n));
    Target.Times.resize(static_cast<std::size_t>(n));
    const T_TZ& zone = History.TimeZone();
    for (int i = 0; i < n; ++i) {
        const TSingle_Time_Set* bar = History.Bar(i + 1);
        const double offset = zone.OffsetAtT(bar->Time, History.DefaultOffset);
        // Bar times run in Julian centuries of 36525 days and the zone offset is in hours, so an
        // offset of 2 adds 2 / 24 / 36525, about 0.00000228. Items gets the shifted time, Times
        // the unshifted one.
        Target.Items[static_cast<std::size_t>(i)] = {bar->Time + offset / 24.0 / 36525.0, bar->Close()};
        Target.Times[static_cast<std::size_t>(i)] = bar->Time;
    }
}

void LoadFromSource(const TTickSource& Source, TTime_Set*, int, TSmallTickArray& Target,
                    const WorkMonitor* Status, const std::string& Folder, bool& Refreshed, int KeepLast,
                    const TTickFeedServices* Feed, std::string* Why)
{
    Target.Clear();
    Refreshed = false;
    std::string why;
    // Shared ending of the branches: a target with items clears Why, an empty one reports the
    // reason gathered in why or, failing that, a general sentence. It captures why by reference,
    // so reasons set later are seen.
    const auto finish = [&](const std::string& File) {
        if (Why)
            *Why = Target.Items.empty() ? (why.empty() ? "The file " + File + " holds no price bars" : why)
                                        : std::string();
    };
    if (Source.Kind == 0) {
        Target.LoadFromFiles(Source.FileName, &why);
        const std::filesystem::path pair = PairFile(Source.FileName, ".pt1");
        std::error_code ec;
        // A missing .pt1 file replaces any message from LoadFromFiles.
        if (!std::filesystem::exists(pair, ec)) why = "File " + pair.string() + " not found";
        finish(pair.string());
        return;
    }
    if (Source.Kind == 1) {
        // A copy, because the folder and file name may be redirected below while Source stays
        // unchanged.
        TDataFeed_Info price = Source.PriceSource;
        if (price.FromFile.SourceKind == PriceSourceText) {
            std::error_code ec;
            const std::filesystem::path stored = PriceSourceFilePath(price.FromFile);
            const std::filesystem::path bare = std::filesystem::path(price.FromFile.FileName).filename();
            const std::filesystem::path there = std::filesystem::path(Folder) / bare;
            // The stored path wins whenever it exists. Only if it is gone, and a file of the same
            // bare name lies in Folder, is that one read instead.
            if (!std::filesystem::exists(stored, ec) && !Folder.empty() &&
                std::filesystem::exists(there, ec)) {
                price.FromFile.Folder = Folder;
                price.FromFile.FileName = bare.string();
            }
        }
        TTime_Set history(std::max(1, BarCapacity), OneDayJC);
        std::string message;
        const int code = ReloadFromFile(history, price, Status, false, EmptyValue, &message);
        const std::string file = price.FromFile.SourceKind == PriceSourceText
                                     ? PriceSourceFilePath(price.FromFile).string()
                                     : price.FromFile.FileName;
        if (code == ReloadNoReader)
            why = "This kind of price source cannot be read here";
        else if (code == ReloadNotRead)
            why = message;
        else if (code != TextLoadDone)
            why = LoadResultMessage(code, file, history.Capacity())
                      .value_or("The file " + file + " was not read");
        // Bars from an incomplete read must not become ticks. Emptying the history also leaves
        // Target.Items empty, which makes finish pass on the reason.
        if (code != TextLoadDone) history.ClearBars();
        FillTicksFromHistory(history, Target);
        Target.Name = price.FromFile.SourceKind == PriceSourceMetaStock
                          ? CutToCapacity(price.FromFile.FileName, TickNameCapacity)
                          : TickNameOfFile(price.FromFile.FileName);
        finish(file);
        return;
    }
    if (Source.Kind == 2) {
        TTime_Set history(std::max(1, BarCapacity), OneDayJC);
        const int loaded = LoadTaskFile(history, Source.FileName, Status, true, nullptr);
        if (loaded != TaskFileLoaded) {
            if (loaded == TaskFileMissing) why = "File " + Source.FileName + " not found";
            // A refused worksheet has shown its own message.
            if (Why) *Why = loaded == TaskFileMissing ? why : std::string();
            return;
        }
        // Taken as a copy before the reload, which works on the same history that holds this
        // description.
        const TDataFeed_Info recorded = history.DataFeeding;
        if (recorded.Kind == 1 && !PriceSourceIsEmpty(recorded)) {
            ReloadFromFile(history, recorded, nullptr, true, 10000.0);
            Refreshed = true;
        } else if (recorded.Kind == 2 && !PriceSourceIsEmpty(recorded)) {
            // The feed is asked only with the user's consent; otherwise the worksheet's bars stay.
            if (Feed && Feed->AgreeToDownload && Feed->AgreeToDownload(recorded.Symbol) && Feed->Download &&
                Feed->Download(history, recorded))
                Refreshed = true;
        }
        // Trimmed after the refresh, so the bars it brought in count among the last KeepLast. -1
        // keeps all of them.
        if (KeepLast != -1) {
            int removed = 0;
            history.KeepLastBars(KeepLast, removed);
        }
        FillTicksFromHistory(history, Target);
        Target.Name = TickNameOfFile(Source.FileName);
        finish(Source.FileName);
        return;
    }
    // Reached for a Kind other than 0, 1 or 2, with Target already cleared.
    if (Why) *Why = "The instrument names no source";
}

} // namespace qv
