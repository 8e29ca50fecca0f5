#pragma once
// The price history of one security: an ordered, 1-based table of bars with the names and
// indicator descriptors of its 16 value slots, the display settings of each slot, the exchange's
// time zone, trade time and place, the bar period, the chart figures drawn on it and the tables that
// the painters and models derive from it.
//
// Capacity: one program-wide number (BarCapacity) limits every series; a series takes the value in
// force when it is made. It is only a limit: the bar table grows with the bars in use (about 300
// bytes a bar). Each bar lives at a fixed address, so moving entries of the table never moves a bar;
// every change of the table (adding, deleting, keeping the last bars, sorting) keeps each bar's Prev
// and Next pointing at its neighbours in the table.
#include "core/base/empty_value.hpp"
#include "core/lists/byte_set.hpp"
#include "core/lists/distributed_list.hpp"
#include "core/lists/double_list.hpp"
#include "core/lists/integer_list.hpp"
#include "core/objectbases/drawing_object_base.hpp"
#include "core/stockindex/indicator_descriptor.hpp"
#include "core/time/time_zone.hpp"
#include "core/time/trade_time.hpp"
#include "prices/pricesource/price_source_info.hpp"
#include "prices/series/single_time_set.hpp"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

class TSData;
struct WorkMonitor;

// Capacity limits: a series holds 1..10,000,000 bars; the capacity file gives at least 1000.
inline constexpr std::int32_t MaxBarCapacity = 10'000'000;
inline constexpr std::int32_t MinBarCapacityFromFile = 1000;
// The program folder's file whose first line is the capacity.
inline constexpr const char* BarCapacityFileName = "Max_Bars_In_Quorvane.info";

// What the adders answer.
inline constexpr int BarAdded = 0;
inline constexpr int BarNotRead = 1;
inline constexpr int SeriesFull = 2;
inline constexpr int BarReadError = 3;

// Sent to every form when chart figures of a series were removed (WParam and LParam 0).
inline constexpr int FiguresRemovedMessage = 1420;

// The largest bar period of intraday data: a hair under 0.2125 day (just under 5.1 hours).
inline constexpr double IntradayBarPeriodLimit = 5.817932922375e-06;

template <class T> using TSlotTable = std::array<T, ValueSlotCount>;

// The program's default slot setup, which every new series copies: the descriptors (slots 0..5 the
// market fields as value kinds, slot 6 the relative strength index over 14 bars, the rest empty),
// scale groups (1 for the price slots 0..3, 100 for slot 6), colours, selected colours, line widths
// and the shown slots (none).
TSlotTable<TIndicatorDescriptor> MakeDefaultSlotIndicators();
inline TSlotTable<TIndicatorDescriptor> DefaultSlotIndicators = MakeDefaultSlotIndicators();
inline TSlotTable<std::uint8_t> DefaultSlotStyle = {1, 1, 1, 1, 0, 0, 100, 0, 0, 0, 0, 0, 0, 0, 0, 0};
inline TSlotTable<std::int32_t> DefaultSlotColor = {32768,   255,      16711680, 0,   255, 16711680,
                                                    8421376, 255,      16711680, 128, 255, 16711680,
                                                    255,     16711935, 32896,    128};
inline TSlotTable<std::int32_t> DefaultSlotColor2 = {0,        0, 0, 0, 0, 0, 8421376, 255,
                                                     16711680, 0, 0, 0, 0, 0, 0,       0};
inline TSlotTable<std::uint8_t> DefaultSlotWidth = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
inline TByteSet DefaultShownSlots;

class TTime_Set;

// Makes a chart figure of a kind, with the kind's defaults, belonging to a series. The chart
// figures' library connects its own; until then there is none and CreatePrimitive gives none.
using TPrimitiveFactory = std::function<std::unique_ptr<TPrimitiveAbstract>(int Kind, TTime_Set& Series)>;
void SetPrimitiveFactory(TPrimitiveFactory Factory);
std::unique_ptr<TPrimitiveAbstract> CreatePrimitive(int Kind, TTime_Set& Series);

// The capacity the file's first line sets (limited to 1000..10,000,000); false, with Capacity
// untouched, when the file is missing or cannot be read or its line is not an integer.
bool ReadBarCapacityFile(std::int32_t& Capacity);

class TTime_Set
{
public:
    // MaxBars -1: the capacity file, when it exists, sets the program-wide capacity; any other
    // value sets it to MaxBars limited to 1..10,000,000. The series takes the capacity then in force.
    TTime_Set(std::int32_t MaxBars, double BarPeriod);
    // Frees the bars and the figures (which sends FiguresRemovedMessage).
    ~TTime_Set();
    TTime_Set(const TTime_Set&) = delete;
    TTime_Set& operator=(const TTime_Set&) = delete;

    // --- reading ---
    int Count() const { return static_cast<int>(bars_.size()) - 1; }
    // The most bars this series holds.
    std::int32_t Capacity() const { return capacity_; }
    // Bar 1..Count; none outside.
    TSingle_Time_Set* Bar(int Index) { return Index >= 1 && Index <= Count() ? bars_[Index].get() : nullptr; }
    const TSingle_Time_Set* Bar(int Index) const
    {
        return Index >= 1 && Index <= Count() ? bars_[Index].get() : nullptr;
    }
    // The zone in use: TimeZoneOverride when set, else the series' own copy OwnTimeZone.
    const T_TZ& TimeZone() const { return TimeZoneOverride ? *TimeZoneOverride : OwnTimeZone; }
    // BarPeriod at most IntradayBarPeriodLimit.
    bool IsIntraday() const { return BarPeriod <= IntradayBarPeriodLimit; }
    bool IsLongerThanTwoDays() const;
    // The exchange's local date and decimal hour of bar Index (limited to 1..Count); false, with
    // nothing set, for an empty series.
    bool BarLocalDate(int Index, int& Year, int& Month, int& Day, double& Time) const;
    // Count * 4.
    std::int32_t BarRefBytes() const { return Count() * 4; }

    // --- changing the bars ---
    // A new bar (as TSingle_Time_Set's constructor makes it) at Count + 1, linked to the bar before
    // it; none when the series is full.
    TSingle_Time_Set* NewBar();
    // BarAdded; BarNotRead when the record is refused; SeriesFull; BarReadError when reading it
    // failed.
    int AddBarFromDataRecord(const TSData& Record);
    // Reads a line of this series' own form: date word, time word (layouts 3 and 4), then up to 16
    // price words for slots 0..15, split at control characters, blanks and "," (not "," in the
    // decimal-comma mode, where a word's first "," is its decimal point). A bar earlier than the bar
    // before it is dropped and still answers BarAdded. BarNotRead for a date, time or price that
    // does not read.
    int AddBarFromQuoteLine(std::string_view Line, const T_TZ& TimeZone, int TimeLayout, int DateLayout,
                            double DefaultTimeOfDay);
    // Keeps the N newest bars (none removed when N >= Count); Removed: the number removed.
    void KeepLastBars(int N, int& Removed);
    // Frees bar Index (1..Count, else nothing) and moves the later bars down.
    void DeleteBar(int Index);
    // Orders the bars by moment, the equal ones keeping their order; a bar with an empty moment
    // stays where it is and no bar crosses it (each run between such bars is ordered on its own).
    // From 1001 bars on the monitor, when given, hears the progress.
    void SortByTime(const WorkMonitor* Monitor = nullptr);
    // Frees every bar and figure (FiguresRemovedMessage): Loaded 0, no source, Count 0, BarTimes and
    // TimeSegments empty.
    void ClearBars();

    // --- figures ---
    // Frees every figure and sends FiguresRemovedMessage.
    void ClearPrimitives();
    // Frees the figure when it is one of this series' figures, then sends FiguresRemovedMessage
    // (also when it was not found).
    void DeletePrimitive(const TPrimitiveAbstract* Figure);

    // --- the series' settings and tables ---
    double DefaultTimeOfDay = 9.5; // decimal hours given to bars whose source has no time
    std::array<std::uint8_t, 3> Flags{};
    TDataFeed_Info DataFeeding;
    std::string TaskFile;
    std::uint8_t DoAutoUpdate = 0;
    std::int32_t Horizon = 1000; // forecast horizon in bars
    std::uint8_t SetLbcOnLastBar = 1;
    std::string RunScenario;
    // 0: the quote-line loaders drop a bar whose moment equals the bar before.
    std::uint8_t KeepDuplicateTimes = 0;
    std::uint8_t CountFlag = 0;
    TSlotTable<std::string> SlotNames; // at most 50 characters; a slot is free while its name is empty
    TSlotTable<TIndicatorDescriptor> Indicators;
    TSlotTable<TIndicatorDescriptor> IndicatorsBackup;
    TOrvuDoubleList BarTimes;      // bar moments for bar positions
    TOrvuIntegerList TimeSegments; // segment numbers beside BarTimes
    std::uint8_t CloseOnly = 1;    // 1 while every bar added has Open = High = Low = Close
    // Segment and gap-group number of each bar, index 1..; their filler sizes them.
    std::vector<std::int32_t> SegmentNos;
    std::vector<std::int32_t> GapNos;
    std::uint8_t BarStyle = 2; // 0 close line, 1 open-high-low-close bars, 2 candles, 3 by direction
    // Per slot: the whole-history range with margins and before them, the visible range, and the
    // saved visible range.
    TSlotTable<double> SlotMin{}, SlotMax{}, SlotMinNoMargin{}, SlotMaxNoMargin{};
    TSlotTable<double> VisibleMin{}, VisibleMax{};
    TSlotTable<double> VisibleMinBackup{}, VisibleMaxBackup{};
    double FirstTime = EmptyValue;
    double LastTime = EmptyValue;
    std::uint8_t Loaded = 0;
    std::string SourceFile; // path of the source file
    std::string SourceName; // its file name
    std::array<std::uint8_t, 3> States{1, 1, 0};
    double MeanBarSpacing = 0;
    TOrvuDoubleDistributedListCentral VolatilityList;
    double BarPeriod = 0;                   // nominal bar period, Julian centuries
    double DefaultOffset = 0;               // hours, where the zone history has no entry
    T_TZ OwnTimeZone;                       // a copy of the program's exchange zone at creation
    const T_TZ* TimeZoneOverride = nullptr; // not owned
    TTradeTime TradeTime;
    double Latitude = 40.4251;
    double Longitude = -74.0023;
    std::vector<std::unique_ptr<TPrimitiveAbstract>> Figures;
    TByteSet ShownSlots;
    TSlotTable<std::uint8_t> SlotStyle{};
    TSlotTable<std::int32_t> SlotColor{};
    TSlotTable<std::int32_t> SlotColor2{};
    TSlotTable<std::uint8_t> SlotWidth{};
    TSlotTable<std::int32_t> SlotPanel{};
    TSlotTable<std::uint8_t> SlotStyleBackup{};
    TSlotTable<std::int32_t> SlotColorBackup{};
    TSlotTable<std::int32_t> SlotColor2Backup{};
    TSlotTable<std::uint8_t> SlotWidthBackup{};
    TSlotTable<std::int32_t> SlotPanelBackup{};
    double LbcBorder = 0;
    std::uint8_t ViewTime = 0;
    std::vector<std::string> Strings; // kept for the worksheet

private:
    // Frees the newest bar.
    void DropLastBar();
    void Relink(int From, int To);

    std::int32_t capacity_ = 0;
    std::vector<std::unique_ptr<TSingle_Time_Set>> bars_; // entry 0 unused
};

} // namespace qv
