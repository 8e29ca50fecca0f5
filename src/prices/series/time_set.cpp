/*
 * Keeps a price history's bars in a 1-based table and maintains the chain of Prev and Next links
 * through it. The members that change the table first call BarsChanged to drop the block
 * summaries, then repair the links whose neighbours changed, mostly through Relink. The two adders
 * take a bar from NewBar, fill it in place and withdraw it with DropLastBar when the input does
 * not read. Loaders can instead hand over finished bars through TakeBars and AppendBars. The rest
 * sets up a new series from the program's defaults, reads and writes the capacity file, and frees
 * chart figures.
 */
#include "prices/series/time_set.hpp"

#include "core/notify/form_messages.hpp"
#include "core/notify/work_monitor.hpp"
#include "core/parallel/parallel_parts.hpp"
#include "core/settings/bar_count.hpp"
#include "core/settings/settings_records.hpp"
#include "core/text/char_set.hpp"
#include "core/text/number_text.hpp"
#include "core/text/numbers.hpp"
#include "core/text/short_text.hpp"
#include "core/text/words.hpp"
#include "core/time/julian_time.hpp"
#include "core/time/ts_data.hpp"
#include "platform/atomic_save.hpp"
#include "platform/file_error.hpp"
#include "platform/path_resolver.hpp"
#include "prices/series/date_time_words.hpp"

#include <algorithm>
#include <exception>
#include <fstream>

namespace qv {

namespace {

// A static inside the function is built on the first call, so a factory can be connected even
// while other globals are still being initialised.
TPrimitiveFactory& FactoryHook()
{
    static TPrimitiveFactory factory;
    return factory;
}

void SendFiguresRemoved()
{
    SendToAllForms(FiguresRemovedMessage, 0, 0);
}

} // namespace

TSlotTable<TIndicatorDescriptor> MakeDefaultSlotIndicators()
{
    TSlotTable<TIndicatorDescriptor> t{};
    for (int k = 0; k <= 5; ++k) {
        t[static_cast<std::size_t>(k)].Kind = 0;
        t[static_cast<std::size_t>(k)].ValueKind = k;
    }
    t[6].Kind = 8;
    t[6].RsiPeriod = 14;
    return t;
}

void SetPrimitiveFactory(TPrimitiveFactory Factory)
{
    FactoryHook() = std::move(Factory);
}

std::unique_ptr<TPrimitiveAbstract> CreatePrimitive(int Kind, TTime_Set& Series)
{
    // The caller owns the new figure; it is not entered in Figures here. Without a connected
    // factory the answer is null, so the result needs a test.
    return FactoryHook() ? FactoryHook()(Kind, Series) : nullptr;
}

bool ReadBarCapacityFile(std::int32_t& Capacity)
{
    std::string line;
    try {
        const auto resolved = platform::ResolveInProgramFolder(BarCapacityFileName);
        if (!resolved.exists) return false;
        std::ifstream in(resolved.path, std::ios::binary);
        if (!in || !std::getline(in, line)) return false;
    } catch (const platform::FileError&) {
        return false; // no program folder: the capacity stays
    }
    // Capacity is written only after the whole line has been converted, so a failure on the way
    // leaves the caller's value alone. The file is opened in binary, which leaves the carriage
    // return on the line, hence the trimming. A line of 200 gives 1000.
    std::int32_t value = 0;
    if (!TextToIntOk(TrimShort(line), value)) return false;
    Capacity = std::clamp(value, MinBarCapacityFromFile, MaxBarCapacity);
    return true;
}

void WriteBarCapacityFile(std::int32_t Capacity)
{
    // The number is written as given, and BarCapacity in memory does not change; the limits are
    // applied when the file is read.
    const auto resolved = platform::ResolveInProgramFolder(BarCapacityFileName);
    platform::SaveFileAtomically(resolved.path, std::to_string(Capacity) + "\r\n");
}

TTime_Set::TTime_Set(std::int32_t MaxBars, double BarPeriod_) : BarPeriod(BarPeriod_)
{
    // With -1 a missing or unreadable file leaves BarCapacity as it was. Any other value replaces
    // the program-wide number, so it also affects series made later.
    if (MaxBars == -1)
        ReadBarCapacityFile(BarCapacity);
    else
        BarCapacity = std::clamp(MaxBars, 1, MaxBarCapacity);
    // The series keeps its own copy, so a later change of BarCapacity does not alter how many bars
    // this one accepts. It is limited again because BarCapacity is a shared variable that may hold
    // any number.
    capacity_ = std::clamp(BarCapacity, 1, MaxBarCapacity);

    OwnTimeZone.Assign(ProgramTimeZone);
    TradeTime = ProgramTradeTime;
    // Entry 0 is a null placeholder that makes bar i sit at bars_[i]. Count() is the size less 1,
    // so the table must not lose this entry while the series is in use.
    bars_.resize(1);
    ClearPriceSourceInfo(DataFeeding);

    SlotNames = {"Open", "High", "Low", "Close", "Volume", "Open Int", "RSI(14)"};
    Indicators = DefaultSlotIndicators;
    IndicatorsBackup = Indicators;
    SlotStyle = DefaultSlotStyle;
    SlotColor = DefaultSlotColor;
    SlotColor2 = DefaultSlotColor2;
    SlotWidth = DefaultSlotWidth;
    SlotPanel.fill(1);
    ShownSlots = DefaultShownSlots;
    // The backups start equal to the settings, so restoring before anything was saved gives the
    // defaults.
    SlotStyleBackup = SlotStyle;
    SlotColorBackup = SlotColor;
    SlotColor2Backup = SlotColor2;
    SlotWidthBackup = SlotWidth;
    SlotPanelBackup = SlotPanel;
}

std::int64_t TTime_Set::MemorySize() const
{
    // Factors are widened to 64 bits before multiplying, since millions of bars at a few hundred
    // bytes each pass the 32-bit range. Figures and texts are not counted.
    return static_cast<std::int64_t>(sizeof(TTime_Set)) +
           static_cast<std::int64_t>(Count()) * static_cast<std::int64_t>(sizeof(TSingle_Time_Set)) +
           static_cast<std::int64_t>(bars_.size() * sizeof(bars_[0])) +
           static_cast<std::int64_t>(BarTimes.Count()) * static_cast<std::int64_t>(sizeof(double)) +
           static_cast<std::int64_t>(TimeSegments.Count() + SegmentNos.size() + GapNos.size()) *
               static_cast<std::int64_t>(sizeof(std::int32_t));
}

TTime_Set::~TTime_Set()
{
    bars_.clear();
    ClearPrimitives();
}

bool TTime_Set::IsLongerThanTwoDays() const
{
    return BarPeriod > 2.0 * OneDayJC;
}

bool TTime_Set::BarLocalDate(int Index, int& Year, int& Month, int& Day, double& Time) const
{
    if (Count() == 0) return false;
    const TSingle_Time_Set* bar = Bar(std::clamp(Index, 1, Count()));
    // The offset is in hours and the moment in Julian centuries, so an offset of -5 shifts the
    // moment back by 5/24 of OneDayJC.
    const double local = bar->Time + TimeZone().OffsetAtT(bar->Time, DefaultOffset) * OneDayJC / 24.0;
    double packed = 0;
    CalendarFromJulian(Year, Month, Day, local, Time, packed);
    return true;
}

int TTime_Set::MaxIntradayPosition() const
{
    if (!IsIntraday() || Count() == 0) return 0;
    int best = 0, run = 0, year = 0, month = 0, day = 0;
    for (int i = 1; i <= Count(); ++i) {
        int y = 0, m = 0, d = 0;
        double t = 0;
        BarLocalDate(i, y, m, d, t);
        // Three bars on one day and two on the next give runs 0, 1, 2, 0, 1 and the answer 2. A
        // day that came back later in unsorted bars would start again from 0.
        run = i > 1 && y == year && m == month && d == day ? run + 1 : 0;
        best = std::max(best, run);
        year = y;
        month = m;
        day = d;
    }
    return best;
}

TSingle_Time_Set* TTime_Set::NewBar()
{
    BarsChanged();
    if (Count() >= capacity_) return nullptr;
    bars_.push_back(std::make_unique<TSingle_Time_Set>());
    // Two positions need new links: the former last bar, whose Next was null, and the new one. For
    // the first bar the range starts at 0, which Relink raises to 1.
    Relink(Count() - 1, Count());
    return bars_.back().get();
}

void TTime_Set::DropLastBar()
{
    BarsChanged();
    if (Count() == 0) return;
    bars_.pop_back();
    // The bar now last still points at the one just freed, so its Next has to be cleared.
    if (Count() > 0) bars_.back()->Next = nullptr;
}

void TTime_Set::Relink(int From, int To)
{
    // Callers may pass positions just outside the table, such as 0 from DeleteBar(1); limiting
    // them here saves each caller its own test. An emptied table leaves To below From and nothing
    // to link.
    From = std::max(From, 1);
    To = std::min(To, Count());
    const int n = Count();
    // Each bar's own links, a long run in parts.
    ForEachInParts(From, To, 16384, [&](int i) {
        TSingle_Time_Set* b = bars_[static_cast<std::size_t>(i)].get();
        b->Prev = i > 1 ? bars_[static_cast<std::size_t>(i - 1)].get() : nullptr;
        b->Next = i < n ? bars_[static_cast<std::size_t>(i + 1)].get() : nullptr;
    });
}

int TTime_Set::AddBarFromDataRecord(const TSData& Record)
{
    TSingle_Time_Set* bar = NewBar();
    if (!bar) return SeriesFull;
    try {
        // The bar is already in the table while it is being read, so a refusal or an exception
        // must take it out again before returning.
        if (!bar->LoadFromDataRecord(Record, TimeZone(), DefaultTimeOfDay)) {
            DropLastBar();
            return BarNotRead;
        }
    } catch (const std::exception&) {
        DropLastBar();
        return BarReadError;
    }
    const double o = bar->Open();
    // One bar with differing prices clears the flag, and later bars do not set it again here.
    if (o != bar->High() || o != bar->Low() || o != bar->Close()) CloseOnly = 0;
    return BarAdded;
}

int TTime_Set::AddBarFromQuoteLine(std::string_view Line, const T_TZ& Zone, int TimeLayout, int DateLayout,
                                   double DefaultTime)
{
    TSingle_Time_Set* bar = NewBar();
    if (!bar) return SeriesFull;
    try {
        // Time and slots are emptied before reading, so a line with fewer price words leaves its
        // remaining slots empty.
        bar->Time = EmptyValue;
        bar->Values.fill(EmptyValue);
        static const CharSet pointWords = CharRangeSet(0, 31) | MakeCharSet(" ,");
        static const CharSet commaWords = CharRangeSet(0, 31) | MakeCharSet(" ");
        // In decimal-comma mode "5,25" has to stay one word; otherwise it splits into 5 and 25,
        // two separate prices.
        const CharSet& delims = TextOptions().DecimalComma != 0 ? commaWords : pointWords;
        const std::string dateWord = ExtractWordLong(1, Line, delims);
        const std::string timeWord = ExtractWordLong(2, Line, delims);
        double moment = 0;
        if (!ParseDateTimeText(dateWord, timeWord, Zone, DefaultTime, DateLayout, TimeLayout, moment)) {
            DropLastBar();
            return BarNotRead;
        }
        bar->Time = moment;
        // Only layouts 3 and 4 have a time word of their own. For date, time, 5, 6, 4, 5 in layout
        // 3 the prices start at word 3, so slot 0 gets 5 and slot 1 gets 6; without a time word
        // they start at word 2.
        const int firstField = TimeLayout == 3 || TimeLayout == 4 ? 3 : 2;
        for (int k = 0; k < ValueSlotCount; ++k) {
            const std::string word = ExtractWordLong(firstField + k, Line, delims);
            if (word.empty()) continue;
            double v = 0;
            if (!TextToFloatOk(word, v)) {
                DropLastBar();
                return BarNotRead;
            }
            bar->Values[static_cast<std::size_t>(k)] = v;
        }
        // When missing prices were filled in, the shown slots are reduced to slot 3, the Close.
        if (bar->FillMissingFromOpen()) ShownSlots = MakeByteSet({3});
    } catch (const std::exception&) {
        DropLastBar();
        return BarReadError;
    }
    // A bar with the same moment as its predecessor stays. As a dropped bar gives the same answer
    // as a kept one, a caller that needs to know must compare Count().
    if (bar->Prev && bar->Time < bar->Prev->Time) DropLastBar();
    return BarAdded;
}

void TTime_Set::KeepLastBars(int N, int& Removed)
{
    BarsChanged();
    Removed = 0;
    if (N >= Count()) return;
    // Ten bars with N 3 give r 7, so bars 1..7 go. N of 0 or less is limited to removing all of
    // them.
    const int r = std::clamp(Count() - N, 1, Count());
    bars_.erase(bars_.begin() + 1, bars_.begin() + 1 + r);
    // The surviving bars keep their neighbours, so only the new first bar needs repair: its Prev
    // pointed at a freed bar.
    Relink(1, 1);
    Removed = r;
}

void TTime_Set::DeleteBar(int Index)
{
    BarsChanged();
    if (Index < 1 || Index > Count()) return;
    bars_.erase(bars_.begin() + Index);
    // Removing bar 4 of 6 moves bar 5 to position 4; only positions 3 and 4 have a new neighbour.
    Relink(Index - 1, Index);
}

void TTime_Set::SortByTime(const WorkMonitor* Monitor)
{
    BarsChanged();
    const int n = Count();
    if (n <= 1) return;
    const bool report = Monitor && n >= 1001;
    if (report) Monitor->Progress(0.0);
    // The runs between bars with an empty moment, each ordered on its own.
    auto later = [](const std::unique_ptr<TSingle_Time_Set>& a, const std::unique_ptr<TSingle_Time_Set>& b) {
        return a->Time < b->Time;
    };
    int start = 1;
    while (start <= n) {
        // Bars without a moment act as fences. Sorting them along would send them to the end,
        // since the empty value is larger than any real moment: moments 3, 1, empty, 2 become 1,
        // 3, empty, 2.
        while (start <= n && IsEmptyValue(bars_[static_cast<std::size_t>(start)]->Time))
            ++start;
        int end = start;
        while (end <= n && !IsEmptyValue(bars_[static_cast<std::size_t>(end)]->Time))
            ++end;
        if (end - start > 1) std::stable_sort(bars_.begin() + start, bars_.begin() + end, later);
        if (report) Monitor->Progress(static_cast<double>(end - 1) / n);
        start = end;
    }
    // The sort moves only the owning pointers, so bar addresses stay valid, but any bar may have
    // new neighbours and the whole chain is linked again.
    Relink(1, n);
    if (report) Monitor->Progress(1.0);
}

void TTime_Set::ClearBars()
{
    BarsChanged();
    // Shrinking to 1 frees the bars and keeps the placeholder. Slot names, indicators and display
    // settings stay as they are.
    bars_.resize(1);
    Loaded = 0;
    SourceFile.clear();
    SourceName.clear();
    ExcludedDoubleRecords = 0;
    BarTimes.Clear();
    TimeSegments.Clear();
    ClearPrimitives();
}

void TTime_Set::TakeBars(std::vector<std::unique_ptr<TSingle_Time_Set>> Bars)
{
    BarsChanged();
    bars_.resize(1);
    // BarsOrdered compares this number with Count(), so a new set of equal size would pass as
    // ordered on the strength of the old one; -1 prevents that. The figures stay, unlike in
    // ClearBars.
    orderedBars_ = -1;
    AppendBars(std::move(Bars));
}

void TTime_Set::AppendBars(std::vector<std::unique_ptr<TSingle_Time_Set>> Bars)
{
    BarsChanged();
    const int first = Count() + 1;
    // With a capacity of 1000 and 990 bars present, the first 10 of 20 handed over are kept and
    // the other 10 freed. Null entries are skipped only after this cut, so they use up room as
    // well.
    const std::size_t room = static_cast<std::size_t>(capacity_ - Count());
    if (Bars.size() > room) Bars.resize(room);
    bars_.reserve(bars_.size() + Bars.size());
    for (auto& bar : Bars)
        if (bar) bars_.push_back(std::move(bar));
    orderedBars_ = -1;
    // Starts one position early because the former last bar needs its Next set to the first added
    // bar.
    Relink(first - 1, Count());
}

void TTime_Set::ClearPrimitives()
{
    Figures.clear();
    SendFiguresRemoved();
}

void TTime_Set::DeletePrimitive(const TPrimitiveAbstract* Figure)
{
    // Figures are matched by address. The erase frees the object, so the caller's pointer must not
    // be used afterwards, and the message goes out once the list no longer holds it.
    const auto it =
        std::find_if(Figures.begin(), Figures.end(), [Figure](const auto& f) { return f.get() == Figure; });
    if (it != Figures.end()) Figures.erase(it);
    SendFiguresRemoved();
}

} // namespace qv
