/*
 * Keeps a block of astro records for an evenly spaced grid of moments, converts between moments
 * and bar numbers, and finds the price bars of a period. Allocate drives the table: AcquireTable
 * finds storage, InitialiseRecords fills it, and the bar counts are set last, so that a shortage
 * of memory or a break still ends in a grid whose records are all fresh. The conversions read
 * TMin, TMax and the global bar count at each call and share ClockShift, which keeps both
 * directions on one clock. Allocate leaves TMin and TMax alone, so they must be set to match the
 * grid before moments are converted.
 */
#include "eventcalc/series/find_dynamic.hpp"

#include "core/base/delphi_math.hpp"
#include "core/bodies/body_sets.hpp"
#include "core/notify/user_messages.hpp"
#include "core/notify/work_monitor.hpp"
#include "core/parallel/parallel_parts.hpp"
#include "core/settings/bar_count.hpp"
#include "core/settings/involved_price_rules.hpp"
#include "core/settings/price_settings.hpp"
#include "core/text/number_text.hpp"
#include "core/time/julian_time.hpp"
#include "core/time/time_zone.hpp"
#include "platform/system_memory.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace qv {

namespace {

// 100 records before bar 1, 102 after bar N, and bar 0 itself: 203, which is also the whole table
// when N is 0.
constexpr int TableSlack = BarsBeforeGrid + BarsAfterGrid + 1; // records beyond bars 1..N
// The fewest records a part of the table's initialisation takes.
constexpr int MinInitialisePart = 32'768;

void* DefaultMemory(std::size_t Bytes)
{
    return std::malloc(Bytes);
}

// Shared by all series objects and read when a new block is needed; changing it leaves the tables
// already acquired as they are.
BarTableMemorySource gMemorySource = &DefaultMemory;

// Body slots of the flags.
constexpr int EclipseSlot = 15, EclipseNextSlot = 16, NewMoonSlot = 17, FirstCuspSlot = 18, LastCuspSlot = 29;
constexpr int NorthNodeSlot = 30, WhiteMoonSlot = 32, BlackMoonSlot = 33, PictureSlot = 34;
constexpr int FortuneSlot = 35, SaturnPartSlot = 36, EpSlot = 38, VxSlot = 39;
constexpr int FirstAsteroidSlot = 10, LastAsteroidSlot = 14, LastBodySlot = 14;

// The bar of a moment by an inclusion mode; Keep when the mode is none of -1, 0, 1.
int BarOfMoment(const TTime_Set& Series, int Mode, double T, int Keep)
{
    switch (Mode) {
    case -1:
        return Series.IndexOfTime(1, T);
    case 0:
        return Series.IndexOfTime(0, T);
    case 1:
        // Can give a bar past the end of the history; BarRangeOfBars refuses such a bar.
        return Series.IndexOfTime(1, T) + 1;
    default:
        return Keep;
    }
}

} // namespace

double PriceOfKind(const TSingle_Time_Set& Bar, int Code)
{
    switch (Code) {
    case 1:
        return Bar.Open();
    case 2:
        return Bar.High();
    case 3:
        return Bar.Low();
    default:
        return Bar.Close();
    }
}

void SetBarTableMemorySource(BarTableMemorySource Source)
{
    gMemorySource = Source ? Source : &DefaultMemory;
}

TFindDynamic::TFindDynamic()
    : TimeSet(-1, OneDayJC), Curves(EventsWeightCurveCount),
      reserve_(std::make_unique<TBarAstroRecord[]>(TableSlack))
{
    base_ = reserve_.get() + BarsBeforeGrid;
    Allocate(GlobalBarCount, K);
    // Must follow Allocate: fresh records give bar 0 the weight 1.0, and this call puts the -1.0
    // marker there.
    SetBarWeights(1.0);
    TableComputed = false;
    FormulaComputed = false;
}

TFindDynamic::~TFindDynamic()
{
    ReleaseTable();
}

// Falls back to the reserve, so base_ never points at freed memory. Records are trivially copyable
// and need no destructor calls. tableBars_ is not touched; the caller has to bring it back in
// step.
void TFindDynamic::ReleaseTable()
{
    std::free(block_);
    block_ = nullptr;
    blockBytes_ = 0;
    base_ = reserve_.get() + BarsBeforeGrid;
}

// Gives raw storage only: a new block holds no records until InitialiseRecords has run. After a
// failure the old block is gone too and base_ is on the reserve.
bool TFindDynamic::AcquireTable(int NewN)
{
    if (NewN == 0) {
        ReleaseTable();
        return true;
    }
    const std::size_t bytes = (static_cast<std::size_t>(NewN) + TableSlack) * sizeof(TBarAstroRecord);
    // A grid of the table's own size (a history opened again) keeps its block: its records are
    // made afresh all the same, without the block given back and its pages taken again.
    if (block_ && blockBytes_ == bytes) return true;
    void* memory = gMemorySource(bytes);
    if (!memory) {
        // No room beside the old table: without it there may be.
        ReleaseTable();
        memory = gMemorySource(bytes);
        if (!memory) return false;
    }
    // Both paths meet here. After a first-try success this frees the old block; after the second
    // try there is nothing left to free and the call is harmless.
    ReleaseTable();
    block_ = static_cast<TBarAstroRecord*>(memory);
    blockBytes_ = bytes;
    base_ = block_ + BarsBeforeGrid;
    return true;
}

int TFindDynamic::InitialiseRecords(int Last, int NewN, const WorkMonitor* Monitor)
{
    TBarAstroRecord fresh;
    InitBarAstroRecord(fresh);
    // Counts bars -100 .. Last; for Last = N + 102 that is N + 203, exactly what AcquireTable
    // sized the block for.
    const int records = Last + 1 + BarsBeforeGrid;
    if (!Monitor && records >= 2 * MinInitialisePart) {
        // Nobody hears the progress: the parts write their slices of a large table side by side (the
        // first writes to new memory are most of the time).
        const int parts = std::min(ParallelPartsAvailable(), records / MinInitialisePart);
        // Each part ends where the next begins, so no record is missed or written twice: 100,000
        // records in 3 parts split at 33,333 and 66,666, each shifted down by 100 to give a bar
        // number. The product is taken in 64 bits because records times part can exceed an int on
        // the largest grids.
        RunParts(parts, [&](int part) {
            const int from =
                -BarsBeforeGrid + static_cast<int>(static_cast<std::int64_t>(records) * part / parts);
            const int to =
                -BarsBeforeGrid + static_cast<int>(static_cast<std::int64_t>(records) * (part + 1) / parts);
            for (int b = from; b < to; ++b)
                new (&base_[b]) TBarAstroRecord(fresh);
        });
        return Last + 1;
    }
    for (int b = -BarsBeforeGrid; b <= Last; ++b) {
        new (&base_[b]) TBarAstroRecord(fresh);
        // The first report comes at bar -100, which is why the percentage below is held at 0 or
        // more.
        if (!Monitor || b % 50 != 0) continue;
        const std::int64_t percent =
            static_cast<std::int64_t>(b) * 100 / (static_cast<std::int64_t>(NewN) + 2);
        Monitor->Progress(static_cast<double>(std::max<std::int64_t>(percent, 0)) / 100.0);
        if (b % 500 == 0) Monitor->Text("Use " + IntToShortText(platform::MemoryLoadPercent()) + "% memory");
        // Asked after record b is written, so the returned bar is itself fresh; Allocate counts on
        // that when it cuts the grid.
        if (Monitor->BreakRequested()) return b;
    }
    return Last + 1;
}

bool TFindDynamic::Allocate(int NewN, int BlockCount, const WorkMonitor* Monitor)
{
    // Interval bounds are bar numbers of the old grid and mean nothing on the new one.
    Intervals.clear();
    NewN = std::clamp(NewN, 0, MaxGridBars);
    const int previous = tableBars_;
    bool complete = true;
    if (!AcquireTable(NewN)) {
        ShowUserMessage("Out of memory !");
        complete = false;
        // The failed attempt has already released the old block, so even the previous size must be
        // acquired again and can fail as well.
        NewN = previous > 0 && AcquireTable(previous) ? previous : 0;
        if (NewN == 0) AcquireTable(0);
        // Without a monitor the fallback table is filled to its end and cannot be cut by a break.
        Monitor = nullptr;
    }
    const int last = NewN + BarsAfterGrid;
    const int stoppedAt = InitialiseRecords(last, NewN, Monitor);
    if (stoppedAt <= last) {
        // Records -100 .. stoppedAt are fresh: the grid is cut to what they cover.
        complete = false;
        // Keeps 102 fresh records after the last bar: a break at bar 500 leaves 398 bars, whose
        // table ends at 398 + 102 = 500. A break at bar 50 leaves none.
        NewN = std::max(0, stoppedAt - BarsAfterGrid);
        // The records written so far lie in the block now given back; the reserve needs its own
        // fresh ones.
        if (NewN == 0) {
            AcquireTable(0);
            InitialiseRecords(BarsAfterGrid, 0, nullptr);
        }
        TimeSet.ClearBars();
    }
    tableBars_ = NewN;
    GlobalBarCount = NewN;
    K = BlockCount;
    memoryEstimate_ = TimeSet.MemorySize() + (static_cast<std::int64_t>(NewN) + 3) *
                                                 (static_cast<std::int64_t>(sizeof(TBarAstroRecord)) +
                                                  static_cast<std::int64_t>(BarExtraBlockBytes) * K);
    TableComputed = false;
    return complete;
}

// --- moments and bar indices ---

bool TFindDynamic::FollowsExchangeClock() const
{
    // The test n > 1 has to stand before the division by n - 1.
    const int n = GlobalBarCount;
    return TimeZoneMode == 0 && n > 1 && !TimeSet.OwnTimeZone.Periods.empty() &&
           (TMax - TMin) / (n - 1) >= OneDayJC / 2;
}

// Offsets are in hours, hence the division by 24. The shift is 0 at TMin; where the offset has
// gone from -5 to -4 it is plus one hour.
double TFindDynamic::ClockShift(double T) const
{
    if (!FollowsExchangeClock()) return 0.0;
    const T_TZ& zone = TimeSet.OwnTimeZone;
    const double h = TimeSet.DefaultOffset;
    return (zone.OffsetAtT(T, h) - zone.OffsetAtT(TMin, h)) * OneDayJC / 24.0;
}

// Shifting both the moment and the span makes TMin give 0 and TMax give 1, whatever offset changes
// lie between.
double TFindDynamic::SpanFraction(double T) const
{
    const double span = TMax - TMin + ClockShift(TMax);
    return span == 0 ? 0.0 : (T - TMin + ClockShift(T)) / span;
}

double TFindDynamic::TOfIndex(int i) const
{
    const int n = GlobalBarCount;
    if (n <= 1) return TMin;
    // The grid's moment on the exchange's clock, counted from TMin's local moment...
    const double onClock = TMin + (TMax - TMin + ClockShift(TMax)) * (static_cast<double>(i) - 1.0) /
                                      (static_cast<double>(n) - 1.0);
    if (!FollowsExchangeClock()) return onClock;
    // ... back to universal time by the offset in force at that local moment.
    const T_TZ& zone = TimeSet.OwnTimeZone;
    // For a first bar at 14:30 UT with offset -5, a later bar has onClock 14:30 and local 09:30.
    // If the offset there is -4, the result is 14:30 less one hour, 13:30 UT.
    const double h = TimeSet.DefaultOffset;
    const double first = zone.OffsetAtT(TMin, h);
    const double local = onClock + first * OneDayJC / 24.0;
    return onClock - (zone.OffsetAtLocalT(local, h) - first) * OneDayJC / 24.0;
}

int TFindDynamic::IndexOfT(double T) const
{
    // Written as a negated range so that a moment that is not a number also gives -1.
    if (!(T >= TMin && T <= TMax)) return -1;
    // Splits the span into N equal cells, whereas ScaleIndexOfT looks for the nearest grid moment.
    // With N = 10 and a fraction of 0.9 this gives bar 10, the other Round(8.1) + 1 = 9.
    const double v = std::trunc(SpanFraction(T) * GlobalBarCount) + 1;
    return v > GlobalBarCount ? -1 : static_cast<int>(v);
}

int TFindDynamic::IndexOfTClamped(double T) const
{
    const double v = std::trunc(SpanFraction(T) * GlobalBarCount) + 1;
    // Compared as a double before any cast, since a far-off moment may not fit an int. An empty
    // grid gives bar 1, so callers must not take the result as proof that the bar exists.
    if (v >= GlobalBarCount) return std::max(GlobalBarCount, 1);
    return v >= 1 ? static_cast<int>(v) : 1; // also a moment that is not a number
}

int TFindDynamic::ScaleIndexOfT(double T) const
{
    if (GlobalBarCount < 1 || !(T >= TMin && T <= TMax)) return -1;
    return static_cast<int>(Round(SpanFraction(T) * (GlobalBarCount - 1))) + 1;
}

double TFindDynamic::GridStep() const
{
    return GlobalBarCount > 1 ? (TMax - TMin) / (GlobalBarCount - 1) : TimeSet.BarPeriod;
}

// --- intervals ---

bool TFindDynamic::IsInIntervals(int BarIndex) const
{
    return std::any_of(Intervals.begin(), Intervals.end(), [BarIndex](const TBarInterval& k) {
        return k.First <= BarIndex && BarIndex <= k.Last;
    });
}

bool TFindDynamic::IsTInIntervals(double T) const
{
    // Keeps the -1 that ScaleIndexOfT gives for an outside moment from being looked up as a bar
    // number.
    if (!(T >= TMin && T <= TMax)) return false;
    return IsInIntervals(ScaleIndexOfT(T));
}

std::vector<std::uint8_t> TFindDynamic::GetIntervalMask() const
{
    const int n = std::max(GlobalBarCount, 0);
    std::vector<std::uint8_t> mask(static_cast<std::size_t>(n), 0);
    // Intervals is a public list, so its bounds are limited to 1..N before they index the mask;
    // overlapping intervals simply set the same entries.
    for (const TBarInterval& k : Intervals)
        for (int b = std::max(k.First, 1); b <= std::min(k.Last, n); ++b)
            mask[static_cast<std::size_t>(b - 1)] = 1;
    return mask;
}

void TFindDynamic::SetIntervalsFromMask(const std::vector<std::uint8_t>& Mask)
{
    Intervals.clear();
    const int n = GlobalBarCount;
    bool inRun = false;
    TBarInterval run;
    // Clears inRun even when the list is full, so later runs are still followed but dropped.
    auto close = [&](int last) {
        run.Last = last;
        if (Intervals.size() < static_cast<std::size_t>(MaxBarIntervals)) Intervals.push_back(run);
        inRun = false;
    };
    // With six bars and the mask 0 1 2 1 0 1, bar 2 opens a run, the 2 continues it, and the 0 at
    // bar 5 closes it as 2..4; bar 6 opens and closes 6..6. A 2 outside a run opens nothing.
    for (int b = 1; b <= n; ++b) {
        const std::size_t at = static_cast<std::size_t>(b - 1);
        const std::uint8_t m = at < Mask.size() ? Mask[at] : 0;
        if (m == 1 && !inRun) {
            run.First = b;
            inRun = true;
            if (b == n) close(n); // a run that starts at the last bar ends there
        } else if (m != 0 && b < n) {
            // the run goes on
        } else if (inRun) {
            close(m != 0 ? b : b - 1);
        }
    }
}

// --- body flags ---

void TFindDynamic::InitOptions(bool KeepAsteroids, bool WithEclipses)
{
    BodyFlags.fill(0);
    TBodySet all;
    BodySetAll(all);
    for (int b = 0; b <= LastBodySlot; ++b)
        if (all.test(static_cast<std::size_t>(b))) BodyFlags[static_cast<std::size_t>(b)] = 1;
    for (int b : {NorthNodeSlot, WhiteMoonSlot, BlackMoonSlot, NewMoonSlot, PictureSlot})
        BodyFlags[static_cast<std::size_t>(b)] = 1;
    if (WithEclipses) BodyFlags[EclipseSlot] = BodyFlags[EclipseNextSlot] = 1;
    // Reads the loaded history, so the flags have to be set again after a history of another kind
    // is loaded.
    if (TimeSet.IsIntraday()) {
        for (int b = FirstCuspSlot; b <= LastCuspSlot; ++b)
            BodyFlags[static_cast<std::size_t>(b)] = 1;
        for (int b : {FortuneSlot, SaturnPartSlot, EpSlot, VxSlot})
            BodyFlags[static_cast<std::size_t>(b)] = 1;
    }
    // Has to come last, because the first loop may have switched these slots on.
    if (!KeepAsteroids)
        for (int b = FirstAsteroidSlot; b <= LastAsteroidSlot; ++b)
            BodyFlags[static_cast<std::size_t>(b)] = 0;
}

void TFindDynamic::GetBodySet(TByteSet& Set) const
{
    Set.reset();
    for (std::size_t b = 0; b < BodyFlags.size(); ++b)
        if (BodyFlags[b] == 1) Set.set(b);
}

// --- bar weights and the price range of a period ---

void TFindDynamic::SetBarWeights(double W)
{
    Bar(0).Weight = -1.0;
    // The program's bar count can be changed outside Allocate; the smaller of the two keeps the
    // writes inside the table.
    const int n = std::min(GlobalBarCount, tableBars_);
    ForEachInParts(1, n, MinInitialisePart, [&](int i) { Bar(i).Weight = W; });
}

bool TFindDynamic::BarRangeOfPeriod(const InvolvedPriceRules& Rules, int& BeginBar, int& EndBar,
                                    int PriceKind, double& EndPrice, double& BeginPrice, double TEnd,
                                    double TBegin) const
{
    const InvolvedPriceRules& rules = Rules;
    const int count = TimeSet.Count();
    // The incoming EndBar serves as the fallback for other modes, so the caller must set it
    // beforehand, and BeginBar likewise.
    EndBar = InvolvedBarOfMoment(rules, true, TEnd, EndBar);
    if (EndBar > count || EndBar < 1) return false;
    BeginBar = InvolvedBarOfMoment(rules, false, TBegin, BeginBar);
    return BarRangeOfBars(rules, BeginBar, EndBar, PriceKind, EndPrice, BeginPrice);
}

int TFindDynamic::InvolvedBarOfMoment(const InvolvedPriceRules& Rules, bool End, double T, int Keep) const
{
    return BarOfMoment(TimeSet, End ? Rules.TEnd : Rules.TBeg, T, Keep);
}

// BeginBar, EndPrice and BeginPrice may have changed even when the answer is false, so they are
// meaningful only after true.
bool TFindDynamic::BarRangeOfBars(const InvolvedPriceRules& Rules, int& BeginBar, int EndBar, int PriceKind,
                                  double& EndPrice, double& BeginPrice) const
{
    const int count = TimeSet.Count();
    if (EndBar > count || EndBar < 1) return false;
    if (BeginBar > count || BeginBar <= 1) return false;

    const int beginKind = PriceKind != -1 ? PriceKind : Rules.TBegIndex;
    const int endKind = PriceKind != -1 ? PriceKind : Rules.TEndIndex;
    EndPrice = PriceOfKind(*TimeSet.Bar(EndBar), endKind);
    // With closes 10, 12, 11, 11, 11 on bars 1..5, BeginBar 4 and EndBar 5, bars 4 and 3 equal the
    // end price and are passed over; bar 2 with 12 stops the walk. Reaching bar 1 ends the loop
    // but gives false, even if its price differs.
    for (;; --BeginBar) {
        BeginPrice = PriceOfKind(*TimeSet.Bar(BeginBar), beginKind);
        if ((BeginPrice != EndPrice && !IsEmptyValue(BeginPrice)) || BeginBar == 1) break;
    }
    return BeginBar >= 2 && BeginBar != EndBar && !IsEmptyValue(BeginPrice) && !IsEmptyValue(EndPrice);
}

} // namespace qv
