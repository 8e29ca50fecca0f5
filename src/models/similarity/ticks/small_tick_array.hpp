#pragma once
// The close series of a second instrument (or a stored copy of the loaded history) that the
// similarity and intermarket tools compare with the main price history: one item per bar with its
// time and Close, a class tag per item, a name and a bar-step label. It is kept as a pair of files
// (".pt1" settings, ".pt2" 16-byte records) and filled from its own pair, a price file or data-feed
// symbol, or a worksheet (LoadFromSource).
//
// The windowed correlation scans over the series live with the search that uses them
// (models/similarity/periods).
#include "prices/pricesource/price_source_info.hpp"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

class TTime_Set;
struct WorkMonitor;

// One item, also the record of the ".pt2" file: Time then Value, each an 8-byte little-endian double.
struct TTickItem
{
    double Time = 0;  // Julian centuries; the bar time plus the zone offset in force when filled from a
                      // price source or a worksheet
    double Value = 0; // the bar's Close
};

inline constexpr std::size_t TickRecordSize = 16;
inline constexpr std::size_t TickTimeTickCapacity = 10;
inline constexpr std::size_t TickNameCapacity = 50;
inline constexpr const char* DefaultTimeTick = "1D";

class TSmallTickArray
{
public:
    TSmallTickArray() = default;
    virtual ~TSmallTickArray() = default;

    std::vector<TTickItem> Items;
    std::vector<std::int16_t> Classes;
    std::vector<double> Times; // each item's bar time as the source history stores it
    std::int32_t Count = 0;
    std::string TimeTick = DefaultTimeTick; // at most 10 characters
    std::string Name;                       // at most 50 characters

    // Count 0 and the three arrays emptied; TimeTick and Name stay.
    void Clear();
    std::int32_t GetCount() const { return Count; }
    // Classes sized to Count, every entry Class.
    void SetClasses(std::int16_t Class);
    // The pair of files for FileName with the extensions ".pt1" and ".pt2" (a relative name is a
    // program name, resolved inside the program folder). Errors are swallowed: the save leaves the old
    // files, the load keeps what it read. A Count1 above the records of the ".pt2" file reads the
    // records it holds, says so in Message, and takes no memory for the rest.
    void SaveToFiles(const std::string& FileName) const;
    void LoadFromFiles(const std::string& FileName, std::string* Message = nullptr);
};

// The ".pt2" records of Items, and the items that Bytes holds (a partial record at the end is left).
std::string EncodeTickRecords(const std::vector<TTickItem>& Items);
std::vector<TTickItem> DecodeTickRecords(std::string_view Bytes);

// Where a series comes from.
struct TTickSource
{
    // -1 none; 0 the ".pt1"/".pt2" pair FileName; 1 the price file or data-feed symbol of PriceSource;
    // 2 the worksheet FileName.
    std::int32_t Kind = -1;
    std::string FileName;
    TDataFeed_Info PriceSource;

    bool operator==(const TTickSource&) const = default;
};

// Kind, the character of code 3, PriceSourceInfoToText, code 3, FileName.
std::string TickSourceToText(const TTickSource& Source);
// Split at code 3: a first word that is no integer gives Kind -1.
TTickSource TickSourceFromText(std::string_view Text);

// What a worksheet source whose history records a data-feed symbol needs: the user's consent, asked
// naming the symbol, and the download into the history. No question (nothing asked), no consent, no
// download, or a download that gives nothing: the worksheet's own bars stay.
struct TTickFeedServices
{
    std::function<bool(const std::string& Symbol)> AgreeToDownload;
    std::function<bool(TTime_Set& History, const TDataFeed_Info& Source)> Download;
};

// The name a file gives a series: its name without folder up to its first ".", at most 50 characters.
std::string TickNameOfFile(const std::string& FileName);

// Fills Target from Source. History and LeaveOut serve no source kind here (callers pass none and 0).
// Status gets the readers' progress texts; Folder is where a missing text price file is looked for;
// Refreshed tells whether a worksheet's history was re-read from its file or feed; KeepLast keeps that
// many newest bars of a worksheet (-1 all). Classes stay empty after kinds 1 and 2. When the series
// stays empty, Why (when given) says why: the reader's message for the file, or that it holds no bars.
void LoadFromSource(const TTickSource& Source, TTime_Set* History, int LeaveOut, TSmallTickArray& Target,
                    const WorkMonitor* Status, const std::string& Folder, bool& Refreshed, int KeepLast,
                    const TTickFeedServices* Feed = nullptr, std::string* Why = nullptr);

// Items and Times from bars 1..Count of History: Time = bar time + zone offset in force / 24 days,
// Value = Close, Times = the bar time. TimeTick "1D"; Name is left.
void FillTicksFromHistory(const TTime_Set& History, TSmallTickArray& Target);

} // namespace qv
