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
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class Canvas;
}

namespace qv {

class TSData;
struct WorkMonitor;

// Two neighbouring bars more than GapFactor mean bar spacings apart, or a moment farther than that
// from its nearest bar, lie across a gap: the bar search and the interpolation never bridge it.
inline constexpr double GapFactor = 1.5;

// Capacity limits: a series holds 1..10,000,000 bars; the capacity file gives at least 1000.
inline constexpr std::int32_t MaxBarCapacity = 10'000'000;
inline constexpr std::int32_t MinBarCapacityFromFile = 1000;
// The most characters of a slot's name.
inline constexpr std::size_t SlotNameCapacity = 50;
// The program folder's file whose first line is the capacity.
inline constexpr const char* BarCapacityFileName = "Max_Bars_In_Quorvane.info";

// What the adders answer.
inline constexpr int BarAdded = 0;
inline constexpr int BarNotRead = 1;
inline constexpr int SeriesFull = 2;
inline constexpr int BarReadError = 3;

// The notices of the history check and of the loads.
inline constexpr const char* HighBelowLowWarning = "The price history has bars with a High below the Low!";
// "N double records excluded" ("1 double record excluded"): N bars whose four prices repeat the bar
// before were left out.
std::string DoubleRecordsNotice(int Excluded);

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

// Indicator slots may be removed (the windows that load a worksheet or an analysis file switch it
// off while they load).
inline bool IndicatorEditingEnabled = true;

// Switches IndicatorEditingEnabled off for its life and back on at its end, however the work ends
// (the windows that show the price-file dialog for a series of their own keep it off meanwhile).
class IndicatorEditingPause
{
public:
    IndicatorEditingPause() { IndicatorEditingEnabled = false; }
    ~IndicatorEditingPause() { IndicatorEditingEnabled = true; }
    IndicatorEditingPause(const IndicatorEditingPause&) = delete;
    IndicatorEditingPause& operator=(const IndicatorEditingPause&) = delete;
};

// A clickable line of a panel's slot legend.
struct TActive_Rect
{
    std::int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
    std::int32_t Slot = 0;
};

// One figure offered by the figure choice, with its display name.
struct TFigureCandidate
{
    std::string Name;
    TPrimitiveAbstract* Figure = nullptr;
};
// The figure choice: given several figures with their display names, the index of the one the user
// takes, -1 when the choice is cancelled (the choice may show the figures one by one meanwhile). The
// chart figures' windows connect the choice window; until then no figure is taken.
using TFigureChooser = std::function<int(const std::vector<TFigureCandidate>& Candidates)>;
void SetFigureChooser(TFigureChooser Chooser);
int ChooseFigure(const std::vector<TFigureCandidate>& Candidates);

// Statistics of the bars of a period (the price-level keywords): the highest High, lowest Low (both
// empty without bars), Open of the earliest and Close of the latest bar, the averages of the four
// (0 where not kept) and the number of bars.
struct TPeriodStats
{
    double High = EmptyValue;
    double Low = EmptyValue;
    double FirstOpen = EmptyValue;
    double LastClose = EmptyValue;
    double AvgHigh = 0, AvgLow = 0, AvgOpen = 0, AvgClose = 0;
    int Count = 0;
};

// The suffix of a zone offset in hours: " GMT" for 0, else two blanks, the magnitude (a whole number
// as such, else at width 8 with 4 decimals) and " E" or " W"; at most Capacity characters.
std::string ZoneOffsetSuffix(double Offset, std::size_t Capacity);

// V lowered by M without reaching or crossing 0: V - M when it keeps V's sign, else the same with
// M / 2, M / 4 and M / 8; 0 when none does (so 0 stays 0).
double LowerWithoutCrossingZero(double V, double M);

// The jump from close A to the next close B in per cent of their mean, (B - A) 100 / ((A + B) / 2);
// 0 when either is 0 or empty or their sum is 0.
double CloseJumpPercent(double A, double B);

// The capacity the file's first line sets (limited to 1000..10,000,000); false, with Capacity
// untouched, when the file is missing or cannot be read or its line is not an integer.
bool ReadBarCapacityFile(std::int32_t& Capacity);
// Writes Capacity in decimal as the file's only line (the next start reads it), through the atomic
// save; throws platform::FileError when the file cannot be written (the old one then stays).
void WriteBarCapacityFile(std::int32_t Capacity);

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
    // Bar 1..Count; none outside. The writable form is the writers' one: it drops the block
    // summaries of the visible ranges (see BarsChanged), so readers, and above all the painters,
    // take the const form.
    TSingle_Time_Set* Bar(int Index)
    {
        BarsChanged();
        return Index >= 1 && Index <= Count() ? bars_[Index].get() : nullptr;
    }
    const TSingle_Time_Set* Bar(int Index) const
    {
        return Index >= 1 && Index <= Count() ? bars_[Index].get() : nullptr;
    }
    // CalcRangesInPeriod keeps, for blocks of RangeBlockBars bars, each slot's range over the block,
    // and WindowStats, for blocks of StatsBlockBars bars in time order, their highest High and lowest
    // Low, so that repeated calls over unchanged bars read only the bars at the ends of the period.
    // They are dropped by every member that changes the bar table or writes slot values, by the
    // writable Bar, by CalcRanges and CalcTimeBounds, and by BarsChanged: a writer that keeps a bar
    // pointer (from Bar or NewBar, or a bar's Prev and Next links) and may write through it after
    // CalcRangesInPeriod or WindowStats has run calls BarsChanged when it is done.
    void BarsChanged()
    {
        rangeBlocksHeld_ = false;
        statsBlocksHeld_ = false;
    }
    // Whether block summaries are held (the tests' view of the above).
    bool HoldsRangeBlocks() const { return rangeBlocksHeld_; }
    bool HoldsStatsBlocks() const
    {
        const std::lock_guard<std::mutex> lock(statsBlocksLock_);
        return statsBlocksHeld_;
    }
    static constexpr int RangeBlockBars = 1024;
    static constexpr int StatsBlockBars = 64;
    // The zone in use: TimeZoneOverride when set, else the series' own copy OwnTimeZone.
    const T_TZ& TimeZone() const { return TimeZoneOverride ? *TimeZoneOverride : OwnTimeZone; }
    // BarPeriod at most IntradayBarPeriodLimit.
    bool IsIntraday() const { return BarPeriod <= IntradayBarPeriodLimit; }
    bool IsLongerThanTwoDays() const;
    // The exchange's local date and decimal hour of bar Index (limited to 1..Count); false, with
    // nothing set, for an empty series.
    bool BarLocalDate(int Index, int& Year, int& Month, int& Day, double& Time) const;
    // The largest number of earlier bars of the same local day over all bars (bars in time order);
    // 0 for a series that is not intraday and for an empty one.
    int MaxIntradayPosition() const;
    // Count * 4.
    std::int32_t BarRefBytes() const { return Count() * 4; }
    // The memory the history holds, in bytes: the series, its bars and its bar-time tables.
    std::int64_t MemorySize() const;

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
    // Frees every bar and figure (FiguresRemovedMessage): Loaded 0, no source, Count 0, no excluded
    // double records, BarTimes and TimeSegments empty.
    void ClearBars();
    // The loaders' hand-over of bars read aside (a load is taken only when it succeeds): TakeBars
    // frees the bars and puts these in their place, AppendBars adds them after the last bar; both
    // keep the given order, link the bars and take at most the capacity (the rest is freed).
    void TakeBars(std::vector<std::unique_ptr<TSingle_Time_Set>> Bars);
    void AppendBars(std::vector<std::unique_ptr<TSingle_Time_Set>> Bars);

    // --- time bounds, sessions and bar positions ---
    // Moments are Julian centuries since 1900.0 (universal time); D below is one day.
    // FirstTime and LastTime (the earliest and latest bar moment, empty without bars), MeanBarSpacing
    // (the mean distance of neighbouring moments, D when there is no pair), and the segment and
    // gap-group number of every bar (SegmentNos, GapNos and each bar's SegmentNo). A new segment (a
    // session or trading day) starts after a pause above 0.4 D in intraday data (BarPeriod below
    // 0.9 D), above 1.5 BarPeriod otherwise; a new gap group after a pause above 10 (intraday) or 7
    // bar periods, never when the mean spacing exceeds 25 D. Bars without a moment get 0. Called
    // after a history is loaded, merged or cut; the bar searches below rely on it as on the order of
    // the moments it found (until it runs again or the bar count changes).
    void CalcTimeBounds();
    // The gap-segment number of bar Bar: 1 for the first bar, one more at each bar that starts a new
    // segment (as CalcTimeBounds found them); 0 for positions after the last bar (and before the
    // first).
    std::int32_t SegmentNumber(int Bar) const
    {
        return Bar >= 1 && Bar <= Count() ? SegmentNoOf(Bar) + 1 : 0;
    }
    // BarTimes := 1e10, the moments of the bars that have one, then the future slots of the forecast
    // area: a step of BarPeriod after another from the last bar up to TEnd (a slot at TEnd included),
    // all of them (Exclude_Weekends_In_NN 0), those in trading time by TradeTime and the local time
    // of the series' own zone (1), or none (other values). TimeSegments: -1, each bar's segment,
    // then each slot's, raised by one after every stretch of slots left out.
    void BuildTimeList(double TEnd);
    // Whether moment T, in the local time of the series' own zone (or of Zone), is trading time by
    // TradeTime (hours checked for intraday bars, weekends trading for bars longer than two days).
    bool IsTradingMoment(double T) const { return IsTradingMomentBy(OwnTimeZone, T); }
    bool IsTradingMomentBy(const T_TZ& Zone, double T) const;
    // The end of a horizon of Steps trading steps after From, the moment a forecast grid runs to:
    // From taken to the second, then From + k Step for k = 1, 2, ... (each step taken whole, never
    // summed) until Steps of them are trading moments by Zone (their local moments taken to the
    // second), MaxSteps steps were taken or a moment passes Limit; that last moment. From to the
    // second when Steps or MaxSteps is below 1.
    double TradingStepsEnd(const T_TZ& Zone, double From, double Step, int Steps, long long MaxSteps,
                           double Limit) const;
    void BuildBarTimes(double TEnd) { BuildTimeList(TEnd); }
    // An index of BarTimes for T (1 when the list is empty). Mode 0: the nearest entry, the first on a
    // tie. Mode 1: the entry at or before T (1 before the first, the last entry after it). Other
    // modes: 1.
    int NearestTimeIndex(int Mode, double T) const;
    // The fractional position of T in BarTimes, straight between its neighbouring entries; before the
    // first entry it goes on with the first spacing, after the last it stays at the last index.
    double TimeToPosition(double T) const;
    // The moment at position P, straight between the entries around it; positions below 1 and from
    // the last index on give 1e10, except that with Extend a position within the last entry gives
    // its moment.
    double PositionToTime(bool Extend, double P) const;
    // Index1 = Index2 = the index j of List (a list of moments such as BarTimes) with
    // List[j - 1] < T <= List[j], searched outwards from an estimate in growing windows; -1 when
    // there is none or List has fewer than 4 entries. Period is not used.
    void LocateTimeSlot(const TOrvuDoubleList& List, int& Index1, int& Index2, double Period, double T) const;
    // The moment at pixel column X of a position layout whose columns Left..Right show positions
    // I1..I2 of BarTimes; Ratio := the length of the slot under X in bar periods (1e10 when BarPeriod
    // is 0). 0 (a column without a bar; Ratio unchanged) when the list is empty or X lies at or
    // beyond its last entry.
    double PixelToTimeByIndex(int Left, int Right, double& Ratio, double I1, double I2, int X) const;
    // The number of bars directly before bar Index in its segment; -1 outside 1..Count or when the
    // bar's segment number is 0 (every bar of the first segment).
    int BarsEarlierInSegment(int Index) const;
    // The largest BarsEarlierInSegment over the bars; 0 for an empty series.
    int MaxSegmentPosition() const;

    // --- value ranges, bar search and read-outs ---
    // The whole-history range of every slot (SlotMin, SlotMax: 0 and 0 without bars, +1e22 and -1e22
    // with one bar); named slots of one scale group 1..100 share their group's range; group 100 is 0..100;
    // the range before margins goes to SlotMinNoMargin/SlotMaxNoMargin; group 1 then gets the
    // margins Expand_MaxV_For_Close / Expand_MinV_For_Close (per cent of the range, halved). Also
    // links every bar to its neighbours.
    void CalcRanges();
    // The visible range (VisibleMin, VisibleMax) of every slot over the bars with TStart <= moment
    // <= TEnd that are not later than TimeLimit (10000.0: no limit); groups as above but without the
    // fixed 0..100. WithMargins also covers LBC_View_Left_Margin_For_MinV_MaxV bars before the first
    // bar of the period and adds the group-1 margins. Ordered bars are read through the block
    // summaries (see BarsChanged), built where missing; the result is the one of a plain pass.
    void CalcRangesInPeriod(bool WithMargins, double TStart, double TEnd, double TimeLimit);
    // The whole-history range of the Close when PriceBarsShown, else of the first shown slot; 0 and 0
    // when no slot is shown.
    void GetPriceRange(double& Min, double& Max) const;
    // The printf format of the slot's values by its whole-history range d: "%8.5f" below 0.1,
    // "%8.4f" below 10, "%12.2f" from 10 up.
    std::string SlotFormat(int Slot) const;
    // The bar at T, or -1: the nearer of the two bars around T, when T is practically on it (the
    // product of its distances to both below MeanBarSpacing^2 / 1000) or the two lie in one segment
    // no more than GapFactor mean spacings apart and T within that of the nearer (on a tie the
    // earlier when T lies before the estimated bar, else the later); -1 when either bar's Close is
    // -1. A moment outside the bars gives -1, or with Clamp 1 the first or last bar.
    int FindBarByTime(int Clamp, double T) const;
    // Bar 1..Count for T, always (1 for an empty series): mode 1 the bar at or before T, other
    // modes the nearest bar.
    int IndexOfTime(int Mode, double T) const;
    // The first bar whose moment is at or after T, and the first after T (Count + 1 when none); the
    // bars' moments never decrease.
    int FirstIndexAtOrAfter(double T) const;
    int FirstIndexAfter(double T) const;
    // The slot's value at T straight between the two bars around it, 1e10 where FindBarByTime's
    // gap rules find no bar, when T lies outside the bars or a value is empty.
    double InterpolateAtTime(int Slot, double T) const;
    // The slot's value at bar IndexOfTime(Mode, T); 1e10 for an empty series.
    double ValueAtTime(int Slot, int Mode, double T) const;
    // With i := IndexOfTime(Mode, T) + Offset in 1..Count: i itself (Kind -2), the bar's moment (-1)
    // or its slot value (0..15); else 1e10.
    double ValueAtTimeEx(int Kind, int Mode, int Offset, double T) const;
    // T in exchange time (the own zone for ZoneSource 0, TimeZone() otherwise): date and time to the
    // minute (FormatKind 0) or second (1) when Full or the bars are at most half a day long, else
    // the date; then the weekday (Weekday) and the zone (ShowZone: " GMT", or two blanks, the offset
    // and " E" or " W").
    std::string DateTimeText(int ZoneSource, bool Full, double T, bool Weekday, bool ShowZone,
                             int FormatKind) const;

    // --- maintenance and period statistics ---
    // A bar lies in the period TA..TB (either order) when (t - TA)(t - TB) <= 0.
    int CountBarsInPeriod(double TA, double TB) const;
    // Bars of the period with Close above (Up) and below (Down) their Open.
    void CountUpDownBars(int& Up, int& Down, double TA, double TB) const;
    // The chance of a rise and of a fall over Lag bars, in per cent: random bars b in First..Last
    // (clamped to 1..Count), b = First + r (Last - First) rounded with r from the program's
    // generator, each compared with b + Lag when both lie in First..Last and their Slot values are
    // present and differ. Stops at 3 (Last - First) such samples or 1,000,000 draws; 0 and 0 without
    // a sample.
    void RandomUpDownRates(int First, int Last, int Slot, int Lag, double& PercentUp,
                           double& PercentDown) const;
    // The Volume of the period's bars.
    void SumVolumeInPeriod(double& Sum, double TA, double TB) const;
    // The same three over the bars between T1 and T2 (either order, both ends included), found by
    // bisection on the bars' moments when they are in order: the number of bars; those with Close
    // above and below Open; the sum of the present volumes. 0 for an empty series.
    int CountBarsBetween(double T1, double T2) const;
    void CountUpDownBarsBetween(double T1, double T2, int& Up, int& Down) const;
    double SumVolumeBetween(double T1, double T2) const;
    // Keeps the bars from the one at or just before TStart to the one at or just before TEnd (to the
    // last bar when none is later than TEnd); a cut that would leave fewer than three bars does
    // nothing. ExtractTimeRange and DeleteTimeRange are other names of the same cut.
    void CropToPeriod(double TStart, double TEnd);
    void ExtractTimeRange(double TStart, double TEnd) { CropToPeriod(TStart, TEnd); }
    void DeleteTimeRange(double TMin, double TMax) { CropToPeriod(TMin, TMax); }
    // Keeps bars I1..I2 (limited to 1..Count; nothing when I2 < I1) as bars 1.., frees the others
    // and checks the shortened history (CheckPriceHistory).
    void KeepBarRange(int I1, int I2);
    // Aligns TA..TB to steps of Step: from bar 1 of a loaded series both bounds move to whole steps
    // from its moment; without one TB becomes TA plus the whole number of steps. False (the bounds of
    // a loaded series still moved) when the period holds fewer than 2 or more than MaxSteps steps.
    bool SnapPeriodToGrid(double& TA, double& TB, int MaxSteps, double Step) const;
    // A bar read from Line by the caller's layout and columns with the series' DefaultTimeOfDay;
    // not added to the series; none when the line does not read.
    std::unique_ptr<TSingle_Time_Set> NewBarFromLine(std::string_view Line, const TColumnMap& ColumnMap,
                                                     const TQuoteLineLayout& Layout, int DayBeginHour);
    // The slot's values V become V[i] - V[i - Lag] (empty for i <= Lag or an empty value), its
    // scale its own (SlotStyle 0) and its name "Derive(" name "," Lag ")" (at most 50 characters).
    void DeriveSlot(int Slot, int Lag);

    // --- derived values and the history check ---
    // The pass that ends every load: time bounds, slot ranges, every bar's derived values with the
    // volatility, and Messages: for each pair of neighbouring bars whose Close changes by a factor
    // above 10, "The downloaded price history is possible corruped!", up to three bars before the
    // jump (date and Close), "While", up to three bars after it; then, when bars have a High below
    // their Low (columns read in the wrong order), "The price history has bars with a High below the
    // Low!" and the first of them (date, High and Low), with their number when there are more.
    void CheckPriceHistory();
    // After a load's check: the number of bars the double-records rule left out (ExcludedDoubleRecords)
    // and, when there are any, the notice DoubleRecordsNotice first in Messages.
    void ReportExcludedDoubleRecords(int Excluded);
    // Every bar's derived values: the links, TrVolatility, VolumeRatio, MacdHistPct, PlusDI, MinusDI
    // and Adx, StochD and StochSlowD, RelVolume, RelOpenInt and PayoffIndex, CloseEma; entry 14 of
    // the value-kind names; VolatilityList of the bar returns 1 - previous Close / Close and, with
    // WithVolatility, each bar's Volatility: its return's signed place in the five-bin distribution
    // (bin number less 1 plus the place inside the bin, negative for falls). What cannot be
    // computed is empty.
    void ComputeDerivedValues(bool WithVolatility);
    // True when neighbouring Closes C1, C2 differ by |C2 - C1| 100 / ((C1 + C2) / 2) >= Percent (a
    // pair with a zero or empty Close counts as no change).
    bool HasLargeCloseJumps(std::uint8_t Percent) const;

    // --- slot setup, legend and figures ---
    // The 16 descriptors and the per-slot scale, colours, widths and panels into their backups, and
    // back (the shown slots and the names are not part of it).
    void SaveSlotSetup();
    void RestoreSlotSetup();
    // Slot Slot (0..15) becomes free: no name, the empty descriptor, not shown (its values stay and
    // are never read).
    void EmptySlot(int Slot);
    // Slot Slot (0..15, else nothing) gets every bar's value of kind Kind (GetValue) and the kind's
    // name (at most SlotNameCapacity characters); its descriptor, scale and shown state stay.
    void FillSlotFromValueKind(int Slot, int Kind);
    // While IndicatorEditingEnabled: empties indicator slot Slot (7..15; a lower slot is kept) and
    // closes one gap among 7..15: the first empty slot below a named one changes places with it (names,
    // descriptors, scale, colour, width, the bars' values and ranges), the named one shown there.
    void RemoveIndicator(int Slot);
    // Bit k for each slot k of the panel that is shown, has a descriptor and is not on the price scale.
    std::uint16_t SlotsInPanel(int Panel) const;
    // The shown slots with a descriptor whose IndicatorInOwnPanel equals OwnPanel.
    TByteSet SlotsByPanelFlag(bool OwnPanel) const;
    bool HasShownOwnPanelIndicator() const;
    // Numbers the panels of the slots of SlotsInPanel without gaps up to 10: from panel 2 on, a panel
    // whose predecessor has no slot moves down with every later panel.
    void CompactPanels();
    // The legend of Panel (not 0) in Rect: one line a slot of SlotsInPanel in its colour, its short
    // caption at most 14 characters; ActiveRects, when given, gets the clickable line of each.
    void DrawSlotLegend(platform::Canvas& Canvas, const TRect& Rect, std::vector<TActive_Rect>* ActiveRects,
                        int Panel) const;
    // The figure at the point (X, Y) of a chart rectangle showing T1..T2 (in TimeUnit: 0 moments, 1
    // bar numbers) and the figures' prices P1..P2 (every shown figure's distance is measured and kept
    // in its Hit_Distance, a hidden one is not picked): the one figure within the pick tolerance, or
    // the one chosen among several (ChooseFigure); its point under the mouse is grabbed. None when
    // none is taken.
    TPrimitiveAbstract* PrimitiveAt(const TRect& Rect, int X, int Y, int TimeUnit, double T1, double T2,
                                    double P1, double P2);
    // The least-squares weights (Order P, 1..400) that predict the value kind's next value from the P
    // before it, fitted on bars FromBar..ToBar with one equation row per phase of the window; false
    // when the system is singular (also with fewer than P + 1 bars).
    bool FitPhasePredictor(int FromBar, int ToBar, std::vector<double>& Weights, int Kind, int Order) const;

    // --- price levels of formulas ---
    // Clears the formula evaluator's variables and defines the price-level keywords for bar BarIndex
    // and the window T1..T2; a keyword without a value stays undefined.
    void SetPriceLevelVariables(int BarIndex, std::string_view FormulaText, double T1, double T2) const;
    // The bars with T1 <= moment <= T2 (either order); the averages only WithAverages (else 0). Over
    // bars in time order the extremes come from the block summaries (see BarsChanged), the same
    // values a pass over every bar gives; the averages read every bar of the window.
    TPeriodStats WindowStats(double T1, double T2, bool WithAverages = true) const;
    // The bars 1..BarIndex of the local day DaysBack days before the reference date; up to 10 tries,
    // each from the last, until a day has bars.
    TPeriodStats DayStats(int BarIndex, int DaysBack, int Year, int Month, int Day) const;
    // The week of bar BarIndex up to it (WeeksBack 0) or the week before (1), walking back to the week
    // boundary; bar 1 is never counted and the averages stay 0.
    TPeriodStats WeekStats(int BarIndex, int WeeksBack) const;
    // The bars 1..BarIndex of the local calendar month MonthsBack months before Year/Month.
    TPeriodStats MonthStats(int BarIndex, int MonthsBack, int Year, int Month) const;

    // --- read-outs, extremes and inversion helpers ---
    // The text of moment T in the series' own zone (ZoneChoice 0) or the effective one: the date (a
    // daily series with DateOnlyForDaily) or date and time to the minute, the weekday, the offset
    // suffix (WithOffset) and in front the zone's name (WithZoneName).
    std::string DateTimeTextFull(int ZoneChoice, bool WithWeekday, bool WithZoneName, bool DateOnlyForDaily,
                                 bool WithOffset, double T) const;
    // Around the bar nearest T (Radius bars each side): the lowest Low or the highest High, whichever
    // is nearer Price (the High on a tie), as Index and Value; false when neither exists.
    bool NearestExtremeBar(int Radius, int& Index, double& Value, double Price, double T) const;
    // The Close and moment of the bar nearest T, replaced by the lowest Low (Kind 0) or highest High
    // (1) within Radius bars and its bar's moment.
    void ExtremeBarNear(int Kind, int Radius, double& Value, double& Moment, double T) const;
    // From random pairs of bars Lag apart within From..To whose slot values differ: the per cent of
    // pairs whose later value is higher (Up) and lower (Down); 0 and 0 without such pairs. The draws
    // come from the program's generator.
    void RandomMoveRates(int From, int To, double& UpPercent, double& DownPercent, int Lag, int Slot) const;
    // The whole-history and visible ranges into their backups, and back.
    void SaveRanges();
    void RestoreRanges();
    // The exponential average 2 / (Period + 1) of the slot's present values over bars
    // 1..min(Bars, Count), from 0.
    double SlotEma(int Slot, int Bars, int Period) const;

    // --- figures ---
    // Frees every figure and sends FiguresRemovedMessage.
    void ClearPrimitives();
    // Frees the figure when it is one of this series' figures, then sends FiguresRemovedMessage
    // (also when it was not found).
    void DeletePrimitive(const TPrimitiveAbstract* Figure);

    // --- the series' settings and tables ---
    double DefaultTimeOfDay = 9.5; // decimal hours given to bars whose source has no time
    // Flags[2]: 1 when the trade-time kind guessed from the bars of the last worksheet read differs
    // from the kind of TradeTime.
    std::array<std::uint8_t, 3> Flags{};
    TDataFeed_Info DataFeeding;
    // What the Data Feeding window keeps in the series: the feed file's path, the caption with its
    // "RT ON " / "RT OFF " prefix (at most 50 characters), the real-time flag and the source-ready flag.
    std::string FeedSourceFile;
    std::string FeedCaption;
    std::uint8_t FeedRealTime = 0;
    std::uint8_t FeedSourceReady = 0;
    std::string TaskFile;
    std::uint8_t DoAutoUpdate = 0;
    std::int32_t Horizon = 1000; // forecast horizon in bars
    std::uint8_t SetLbcOnLastBar = 1;
    std::string RunScenario;
    // 0: the loaders keep one bar a moment (the first read).
    std::uint8_t KeepDuplicateTimes = 0;
    // The bars the last load left out because their Open, High, Low and Close repeat the bar before
    // ("Exclude double records").
    int ExcludedDoubleRecords = 0;
    // The busy flag: set while a load from text or a refresh works on the series, so that another
    // one gives up instead of working on the bars at the same time.
    std::uint8_t Busy = 0;
    // Set while the main window computes the astro series over this history ("Calculate").
    std::uint8_t Calculating = 0;
    TSlotTable<std::string> SlotNames; // at most 50 characters; a slot is free while its name is empty
    TSlotTable<TIndicatorDescriptor> Indicators;
    TSlotTable<TIndicatorDescriptor> IndicatorsBackup;
    // Bar moments for bar positions and their segment numbers: BuildTimeList fills both, and the
    // position searches rely on the order it measured, so they change only through it.
    TOrvuDoubleList BarTimes;
    TOrvuIntegerList TimeSegments;
    // Whether BarTimes (1..) is in ascending order as BuildTimeList measured it.
    bool BarTimesOrdered() const { return orderedBarTimes_ == BarTimes.Count() && BarTimes.Count() > 1; }
    std::uint8_t CloseOnly = 1; // 1 while every bar added has Open = High = Low = Close
    // Segment and gap-group number of each bar, index 1..Count (CalcTimeBounds sizes and fills them).
    std::vector<std::int32_t> SegmentNos;
    std::vector<std::int32_t> GapNos;
    std::uint8_t BarStyle = 2; // 0 close line, 1 open-high-low-close bars, 2 candles, 3 by direction
    // Per slot: the whole-history range with margins and before them, the visible range, and the
    // saved visible range.
    TSlotTable<double> SlotMin{}, SlotMax{}, SlotMinNoMargin{}, SlotMaxNoMargin{};
    TSlotTable<double> VisibleMin{}, VisibleMax{};
    TSlotTable<double> VisibleMinBackup{}, VisibleMaxBackup{};
    TSlotTable<double> SlotMinBackup{}, SlotMaxBackup{}; // the saved whole-history range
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
    // The series' string list: the warnings of the last history check (CheckPriceHistory), which the
    // loaders' callers show.
    std::vector<std::string> Messages;

private:
    // The segment number of bar I (0 outside the table).
    std::int32_t SegmentNoOf(int I) const
    {
        return I >= 1 && static_cast<std::size_t>(I) < SegmentNos.size()
                   ? SegmentNos[static_cast<std::size_t>(I)]
                   : 0;
    }
    // Whether the bars' moments (1..Count, all present) and BarTimes (1..) (BarTimesOrdered) are in
    // order as they were when last measured; the searches then bisect instead of walking.
    bool BarsOrdered() const { return orderedBars_ == Count() && Count() > 0; }
    // The bars First..Last between T1 and T2 (either order), Last < First when none; the bars in
    // order are bisected, others walked (Walk true: test each bar of 1..Count instead).
    void BarsBetween(double T1, double T2, int& First, int& Last, bool& Walk) const;
    // The pair of bars (A, A + 1) around T by the walk from the estimate E: downwards when Down,
    // else upwards; false when there is none.
    bool PairAround(double T, int E, bool Down, int& A) const;
    // Steps a walk from an estimate takes before an ordered list is bisected instead.
    static constexpr int ShortWalk = 32;

    // The visible-range pass over bars From..To - 1 of ordered bars, whole blocks taken from their
    // summaries (built where missing).
    void WidenByBlocks(int From, int To, TSlotTable<double>& Min, TSlotTable<double>& Max);

    // Block b covers bars b StatsBlockBars + 1 .. (b + 1) StatsBlockBars of ordered bars (whole
    // blocks only): its highest High and lowest Low, High NaN until made.
    struct TStatsBlock
    {
        double High, Low;
    };
    // The block summaries, blocks First..Last - 1 made where missing (under the lock).
    const std::vector<TStatsBlock>& StatsBlocks(int First, int Last) const;
    // High and Low widened by the ordered bars From..To - 1 by WindowStats' rule (of equal values
    // the earlier stays, a NaN price never wins).
    void WidenExtremes(int From, int To, double& High, double& Low) const;

    // Frees the newest bar.
    void DropLastBar();
    void Relink(int From, int To);

    std::int32_t capacity_ = 0;
    int orderedBars_ = -1;
    int orderedBarTimes_ = -1;
    std::vector<std::unique_ptr<TSingle_Time_Set>> bars_; // entry 0 unused
    // Block b covers bars b RangeBlockBars + 1 .. (b + 1) RangeBlockBars (whole blocks only): its
    // slots' ranges from the open bounds, Ready once worked out. Valid while rangeBlocksHeld_.
    struct TRangeBlock
    {
        TSlotTable<double> Min, Max;
        bool Ready = false;
    };
    std::vector<TRangeBlock> rangeBlocks_;
    bool rangeBlocksHeld_ = false;
    // Valid while statsBlocksHeld_; the readers (WindowStats) make them under the lock.
    mutable std::vector<TStatsBlock> statsBlocks_;
    mutable bool statsBlocksHeld_ = false;
    mutable std::mutex statsBlocksLock_;
};

} // namespace qv
