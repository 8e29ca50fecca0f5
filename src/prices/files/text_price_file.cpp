/*
 * Turns lines of price text into the bars of a series and writes a series back as such lines. The
 * fresh load reads its lines in parallel blocks, stages the bars in time order and hands them to
 * the series after the last line; the update reads line by line, stages its bars behind the last
 * old one and appends them. Both mark the series busy, clear its stop flag before the first line
 * and then watch it. The writer chooses a header by whether times are needed, and that header sets
 * the time layout when the text is read again.
 */
#include "prices/files/text_price_file.hpp"

#include "astro/atlas/atlas.hpp"
#include "astro/atlas/exchange_location.hpp"
#include "core/chart/chart_records.hpp"
#include "core/notify/work_monitor.hpp"
#include "core/parallel/parallel_parts.hpp"
#include "core/settings/price_settings.hpp"
#include "core/text/dms.hpp"
#include "core/text/file_names.hpp"
#include "core/text/number_text.hpp"
#include "core/time/julian_time.hpp"
#include "core/time/time_zone.hpp"
#include "core/time/trade_time.hpp"
#include "platform/atomic_save.hpp"
#include "prices/files/price_file_services.hpp"
#include "prices/priceline/price_line_parser.hpp"
#include "prices/series/time_set.hpp"

#include <algorithm>
#include <cmath>
#include <exception>
#include <iterator>
#include <map>
#include <memory>
#include <utility>

namespace qv {

namespace {

using TBarPtr = std::unique_ptr<TSingle_Time_Set>;

// What adding one bar gave.
enum class AddResult { Added, NotRead, Full, Error };

// A longer line is cut at this length rather than refused, so whatever stands past it does not
// reach the parser.
constexpr std::size_t LineCapacity = 255;

// An exact comparison of the four prices; time, volume and open interest play no part, so two bars
// of different days can count as the same.
bool SamePrices(const TSingle_Time_Set& A, const TSingle_Time_Set& B)
{
    return A.Open() == B.Open() && A.High() == B.High() && A.Low() == B.Low() && A.Close() == B.Close();
}

// T is universal time. The zone offset is in hours and OneDayJC / 24.0 turns it into the unit of
// T, so an offset of -5 puts the local moment five hours earlier before the calendar date is
// taken.
bool OutsideTrading(const TTime_Set& Series, double T)
{
    const double local = T + Series.TimeZone().OffsetAtT(T, Series.DefaultOffset) * OneDayJC / 24.0;
    int year = 0, month = 0, day = 0;
    double hour = 0, packed = 0;
    CalendarFromJulian(year, month, day, local, hour, packed);
    return IsNonTradingTime(&Series.TradeTime, year, month, day, hour, T, true, false);
}

// The bars a loop reads aside, in time order: a new bar goes after every bar not later than it,
// which is where moving it back swap by swap would leave it. Before, when given, is the bar that
// stands before the first of them in the series (the update's last old bar). Bars that come in time
// order (nearly every file) are only appended to a list; the first bar earlier than the last one moves
// them into a tree ordered by time, which then takes the rest.
class TStagedBars
{
public:
    // The bar is borrowed, so it has to stay alive while lines are staged; the update adds to the
    // series only after its last Insert.
    explicit TStagedBars(const TSingle_Time_Set* Before = nullptr) : before_(Before) {}

    // One of the two containers is empty at a time, so the sum is the number of bars kept so far.
    // The loops compare it with the capacity and with MaxNewBars.
    std::size_t Size() const { return inOrder_.size() + tree_.size(); }
    // The bars the double-records rule left out.
    int Excluded() const { return excluded_; }

    // Inserts the bar in time order, unless KeepDuplicates is off and a bar of its moment is there
    // already (the first read stays). With DropRepeated it is dropped again when its prices equal
    // those of the bar it comes after (counted in Excluded). False when the bar was not kept.
    bool Insert(TBarPtr Bar, bool DropRepeated, bool KeepDuplicates)
    {
        const double t = Bar->Time;
        // Times 10, 11, 11, 12 all stay in the list. A following 9 moves them to the tree, and
        // from then on every bar goes there, even one later than all the others.
        if (tree_.empty() && (inOrder_.empty() || inOrder_.back()->Time <= t)) {
            const TSingle_Time_Set* last = inOrder_.empty() ? nullptr : inOrder_.back().get();
            // In an ordered list an equal moment can only stand at the end, so the last bar is
            // enough to look at. The old bar is checked too, as the first staged bar may share its
            // moment.
            if (!KeepDuplicates && ((last && last->Time == t) || (before_ && before_->Time == t)))
                return false;
            // The comparison is with the last bar kept, not the last line read: prices A, A, A, B
            // leave A and B and count two as excluded.
            const TSingle_Time_Set* neighbour = last ? last : before_;
            if (DropRepeated && neighbour && SamePrices(*Bar, *neighbour)) {
                ++excluded_;
                return false;
            }
            inOrder_.push_back(std::move(Bar));
            return true;
        }
        if (tree_.empty()) {
            // The keys come in ascending order, so the end hint makes each insertion cheap and
            // keeps bars of equal time in the order they were read.
            for (TBarPtr& bar : inOrder_) {
                const double key = bar->Time;
                tree_.emplace_hint(tree_.end(), key, std::move(bar));
            }
            inOrder_.clear();
        }
        if (!KeepDuplicates && (tree_.count(t) > 0 || (before_ && before_->Time == t))) return false;
        // Both hints place the bar behind those of equal time: with keys 10, 12, 12, 15 a new 12
        // goes just before 15.
        const auto hint =
            tree_.empty() || std::prev(tree_.end())->first <= t ? tree_.end() : tree_.upper_bound(t);
        const auto at = tree_.emplace_hint(hint, t, std::move(Bar));
        // The bar is inserted first because its place in the tree is what tells its predecessor.
        // Just that predecessor is compared; the bar that now follows is left as it is.
        if (DropRepeated) {
            const TSingle_Time_Set* neighbour = at == tree_.begin() ? before_ : std::prev(at)->second.get();
            if (neighbour && SamePrices(*at->second, *neighbour)) {
                tree_.erase(at);
                ++excluded_;
                return false;
            }
        }
        return true;
    }

    std::vector<TBarPtr> Take()
    {
        // Taking the bars empties the stage but leaves the excluded count, which LoadTextLines
        // reads afterwards.
        std::vector<TBarPtr> out = std::move(inOrder_);
        inOrder_.clear();
        out.reserve(out.size() + tree_.size());
        for (auto& entry : tree_)
            out.push_back(std::move(entry.second));
        tree_.clear();
        return out;
    }

private:
    const TSingle_Time_Set* before_ = nullptr;
    std::vector<TBarPtr> inOrder_;
    std::multimap<double, TBarPtr> tree_;
    int excluded_ = 0;
};

// A bar read from the line (into Bar when it is given one); NotRead or Error when it cannot be.
AddResult ReadBar(const TTime_Set& Series, const std::string& Line, const TTextReadSettings& Settings,
                  TBarPtr& Bar, bool& CloseMissing)
{
    // An exception becomes a result here, so it is handled when the loop reaches that line and
    // does not escape from a parallel part. Bar is left null unless the result is Added, so a
    // half-filled bar cannot be used.
    try {
        if (!Bar) Bar = std::make_unique<TSingle_Time_Set>();
        bool closeMissing = false;
        if (!Bar->LoadFromQuoteLine(Series.TimeZone(), Line, Settings.ColumnMap, Settings.Layout,
                                    Series.DefaultTimeOfDay, Settings.DayBeginHour, closeMissing)) {
            Bar.reset();
            return AddResult::NotRead;
        }
        CloseMissing = CloseMissing || closeMissing;
        return AddResult::Added;
    } catch (const std::exception&) {
        Bar.reset();
        return AddResult::Error;
    }
}

// A line read ahead of the loop that takes it: whether the loop skips it, and else what reading it
// gave.
struct TReadLine
{
    // To be tested before the other fields: the records are reused from block to block, and Result
    // of a skipped line still holds what an earlier block left there.
    bool Skipped = false;
    AddResult Result = AddResult::NotRead;
    bool CloseMissing = false;
    TBarPtr Bar;
};

// The lines a fresh load reads ahead at a time.
constexpr std::size_t ReadAheadLines = 1 << 16;

// Lines From..To - 1 of the loop (LineAt giving them in its order) read into bars, in parts at once.
// Reading a line depends on nothing but the line and the settings, so the loop takes the bars that
// reading them one by one would give.
template <class LineAt>
void ReadLinesAhead(const TTime_Set& Series, const TTextReadSettings& Settings, const LineAt& lineAt,
                    std::size_t From, std::size_t To, std::vector<TReadLine>& Out)
{
    constexpr std::size_t LinesPerPart = 4096;
    const std::size_t n = To - From;
    Out.resize(n);
    // 14000 lines give 14000 / 4096 = 3 parts when that many are available; fewer than 4096 lines
    // still give one.
    const auto parts = static_cast<int>(
        std::clamp<std::size_t>(n / LinesPerPart, 1, static_cast<std::size_t>(ParallelPartsAvailable())));
    // Each part begins where the one before ends, so no line is missed or read twice: 14000 lines
    // in 3 parts are 0 to 4666, 4666 to 9333 and 9333 to 14000, the end not included.
    auto partBounds = [&](int p) {
        const auto part = static_cast<std::size_t>(p);
        return std::pair{n * part / static_cast<std::size_t>(parts),
                         n * (part + 1) / static_cast<std::size_t>(parts)};
    };
    // Which lines are skipped, in parts; the bars are then made here, in the loop's thread (as one by
    // one), and only read into in parts.
    RunParts(parts, [&](int p) {
        const auto [begin, end] = partBounds(p);
        for (std::size_t k = begin; k < end; ++k) {
            // Cleared by hand because ReadBar can raise this flag but does not lower it, and the
            // record may come from an earlier block.
            Out[k].CloseMissing = false;
            Out[k].Skipped = SkippedPriceLine(lineAt(From + k));
        }
    });
    for (std::size_t k = 0; k < n; ++k)
        Out[k].Bar = Out[k].Skipped ? nullptr : std::make_unique<TSingle_Time_Set>();
    RunParts(parts, [&](int p) {
        const auto [begin, end] = partBounds(p);
        // Each part has its own buffer, since parts running at once must not share one; the lines
        // within a part reuse its memory.
        std::string line;
        for (std::size_t k = begin; k < end; ++k) {
            TReadLine& read = Out[k];
            if (read.Skipped) continue;
            PreparePriceLine(lineAt(From + k), line);
            read.Result = ReadBar(Series, line, Settings, read.Bar, read.CloseMissing);
        }
    });
}

// The lines of the list, or of the file Name when there is none; false when it cannot be read.
const TTextLines* LinesToRead(const TTextLines* Lines, const std::string& Name, TTextLines& Own)
{
    // A given list is used even when it is empty; the file is read only for a null pointer. The
    // result may point into Own, so Own must live as long as the lines are used.
    if (Lines) return Lines;
    try {
        if (!ReadFileLines(Name, Own)) return nullptr;
    } catch (const std::exception&) {
        return nullptr;
    }
    return &Own;
}

// Text of a price: the shortest that reads back as the same number.
void AppendNumber(std::string& Line, double Value)
{
    Line += ',';
    Line += ShortestNumberText(Value);
}

std::string TwoDigits(int Value)
{
    std::string text = std::to_string(Value);
    return text.size() < 2 ? "0" + text : text;
}

} // namespace

SeriesBusyGuard::SeriesBusyGuard(TTime_Set& Series) : series_(Series), was_(Series.Busy)
{
    Series.Busy = 1;
}

SeriesBusyGuard::~SeriesBusyGuard()
{
    // Putting back the former value rather than 0 lets guards nest: an inner one leaves the flag
    // set for the outer.
    series_.Busy = was_;
}

void EmptyIndicatorSlots(TTime_Set& Series)
{
    for (int slot = ValueSlotCount - 1; slot >= 7; --slot)
        Series.EmptySlot(slot);
}

// The marks are looked for anywhere in the line, so a price line with a \"//\" note at its end is
// passed over as well. The two header lines drop out by the same rule.
bool SkippedPriceLine(const std::string& Line)
{
    return Line.empty() || Line.find("{$") != std::string::npos || Line.find("//") != std::string::npos ||
           Line.find("<!") != std::string::npos;
}

void PreparePriceLine(const std::string& Raw, std::string& Line)
{
    Line.assign(Raw, 0, std::min(Raw.size(), LineCapacity));
    // Where char is signed, a byte such as 0xE9 is negative and without the cast would count as
    // below 32 and be blanked.
    for (char& c : Line)
        if (static_cast<unsigned char>(c) < 32 && c != '\t') c = ' ';
}

// The values are copied on construction, so the object has to be made before AskExchangePlace
// runs. The offset and the event chart do not belong to the series, and a failed load would
// otherwise leave them changed for the rest of the program.
PlaceUndo::PlaceUndo(TTime_Set& Series)
    : series_(Series), timeOfDay_(Series.DefaultTimeOfDay), offset_(DefaultExchangeOffset),
      chart_(ChartRecords[EventChartIndex])
{
    // The series' own zone and not TimeZone(), because OwnTimeZone is what AskExchangePlace
    // writes.
    zone_.Assign(Series.OwnTimeZone);
}

void PlaceUndo::Restore()
{
    series_.DefaultTimeOfDay = timeOfDay_;
    DefaultExchangeOffset = offset_;
    // The three fields AskExchangePlace sets are put back one by one; the rest of the record stays
    // as it is at this moment.
    TChartRecord& chart = ChartRecords[EventChartIndex];
    chart.Latitude = chart_.Latitude;
    chart.Longitude = chart_.Longitude;
    chart.Zone = chart_.Zone;
    series_.OwnTimeZone.Assign(zone_);
}

bool AskExchangePlace(TTime_Set& Series, bool TradingStartEnabled, bool GoOnWhenCancelled)
{
    TChartRecord& chart = ChartRecords[EventChartIndex];
    // The window is given local objects to edit, so a cancelled load can return before anything of
    // the series or the chart is written.
    TExchangeLocation location{Series.DefaultTimeOfDay, DefaultExchangeOffset, chart.Latitude,
                               chart.Longitude};
    T_TZ zone;
    zone.Assign(Series.TimeZone());
    const bool ok = EditExchangeLocation(location, zone, TradingStartEnabled);
    if (!ok && !GoOnWhenCancelled) return false;
    Series.DefaultTimeOfDay = location.TradingStart;
    DefaultExchangeOffset = location.TimeZone;
    chart.Latitude = location.Latitude;
    chart.Longitude = location.Longitude;
    // Has to follow the assignment of DefaultExchangeOffset above, or the chart would get the old
    // offset.
    chart.Zone = DecimalToDms(DefaultExchangeOffset);
    if (ok && !Series.TimeZoneOverride) Series.OwnTimeZone.Assign(zone);
    return true;
}

int LoadTextLines(TTime_Set& Series, const std::string& Name, const TTextLines* Lines,
                  const TTextReadSettings& Settings, int& LineCount, std::string& LastLine)
{
    SeriesBusyGuard busy(Series);
    LineCount = 0;
    LastLine.clear();
    ReadProgress progress(Settings.Monitor);
    PlaceUndo undo(Series);
    // The failing exits all pass through here, because the place window may have changed settings
    // before the first line was read.
    auto fail = [&](int Code) {
        undo.Restore();
        progress.Hide();
        return Code;
    };
    try {
        // Comes before any reading, since the bars are read with the zone and time of day chosen
        // here. Time layout 0 means lines without a time, the case in which the trading start
        // matters.
        if (Settings.AskPlace &&
            !AskExchangePlace(Series, Settings.Layout.TimeLayout == 0, Settings.GoOnWhenPlaceCancelled))
            return fail(TextLoadCancelled);
        // The third byte is the stop flag; a stop left over from an earlier load would otherwise
        // end this one at its first counted line.
        Series.States = {1, 1, 0};

        TTextLines own;
        const TTextLines* lines = LinesToRead(Lines, Name, own);
        if (!lines) return fail(TextLoadNoFile);
        const std::size_t count = lines->size();
        auto lineAt = [&](std::size_t i) -> const std::string& {
            return (*lines)[Settings.Reverse ? count - 1 - i : i];
        };
        std::size_t first = 0;
        // With 1000 lines and LastLines 99 reading starts at 1000 - 1 - 99 = 900 and takes 100
        // lines; a larger LastLines is held at 0. The index is in reading order, so with Reverse
        // these are the lines at the top of the file.
        if (Settings.LastLines >= 0 && count > 0)
            first = static_cast<std::size_t>(
                std::clamp<long long>(static_cast<long long>(count) - 1 - Settings.LastLines, 0,
                                      static_cast<long long>(count) - 1));

        TStagedBars staged;
        const std::size_t capacity = static_cast<std::size_t>(Series.Capacity());
        bool ignoreAll = false, closeOnly = true, closeMissing = false;
        std::vector<TReadLine> ahead;
        std::size_t aheadFrom = first, aheadTo = first;
        for (std::size_t i = first; i < count; ++i) {
            if (i == aheadTo) {
                aheadFrom = i;
                aheadTo = std::min(count, i + ReadAheadLines);
                ReadLinesAhead(Series, Settings, lineAt, aheadFrom, aheadTo, ahead);
            }
            TReadLine& read = ahead[i - aheadFrom];
            if (read.Skipped) continue;
            const std::string& raw = lineAt(i);
            // Set before the result is looked at, so that after a failure the caller holds the
            // line at which the load ended. It is the raw text, control characters included.
            LastLine.assign(raw, 0, std::min(raw.size(), LineCapacity));
            ++LineCount;
            // Every 100th counted line the label, and the stop request (the series' stop flag).
            if (LineCount % 100 == 0 &&
                progress.Report("Line " + std::to_string(LineCount), double(i + 1) / double(count)))
                Series.States[2] = 1;

            // The first counted line may be a row of column titles, so none of the results below
            // ends the load on it.
            const bool firstLine = LineCount == 1;
            TBarPtr bar;
            AddResult result = AddResult::Full;
            // Fullness is judged before the line's own result: once the stage holds the capacity,
            // a further line that is not skipped counts as Full whatever it contains.
            if (staged.Size() < capacity) {
                result = read.Result;
                bar = std::move(read.Bar);
                if (result == AddResult::Added) closeMissing = closeMissing || read.CloseMissing;
            }
            if (result == AddResult::NotRead) {
                // The last line is meant in reading order. With Reverse it is the first of the
                // file, so column titles there pass without a dialog.
                if (!firstLine && i != count - 1 && !ignoreAll) {
                    // The dialog names the line as the file numbers it, skipped lines included.
                    const int fileLine = static_cast<int>(Settings.Reverse ? count - i : i + 1);
                    const int choice = FileServices().LineErrorChoice(LastLine, fileLine);
                    if (choice == LineErrorIgnoreAll)
                        ignoreAll = true;
                    else if (choice != LineErrorIgnore)
                        return fail(TextLoadBadLine);
                }
            } else if (result == AddResult::Full) {
                if (!firstLine) return fail(TextLoadFull);
            } else if (result == AddResult::Error) {
                if (!firstLine) return fail(TextLoadAddError);
            } else {
                try {
                    if (!Settings.SkipNonTrading || !OutsideTrading(Series, bar->Time)) {
                        // Worked out before the bar is moved into the stage, after which bar is
                        // null. The series stops being close-only just for bars that are kept.
                        const bool sameOpen = bar->Open() == bar->High() && bar->Open() == bar->Low() &&
                                              bar->Open() == bar->Close();
                        if (staged.Insert(std::move(bar), Settings.DropRepeated,
                                          Series.KeepDuplicateTimes != 0) &&
                            !sameOpen)
                            closeOnly = false;
                    }
                } catch (const std::exception&) {
                    if (!firstLine) return fail(TextLoadAddError);
                }
            }
            // The bars are still held aside at this point, so a stop costs nothing but the work
            // done.
            if (Series.States[2] != 0) return fail(TextLoadStopped);
        }

        // The old bars are given up here, after every line has been dealt with. A list without one
        // readable bar also arrives here if no line ended the load, and closeOnly is then still
        // true.
        Series.ClearBars();
        Series.TakeBars(staged.Take());
        Series.CloseOnly = closeOnly ? 1 : 0;
        // Slot 3 is Close, counting Open, High and Low from 0. A single line that raised the flag
        // decides this for the whole series.
        if (closeMissing) Series.ShownSlots = MakeByteSet({3});
        Series.Loaded = 1;
        Series.SourceFile = Name;
        Series.SourceName = ExtractFileName(Name);
        EmptyIndicatorSlots(Series);
        Series.CheckPriceHistory();
        Series.ReportExcludedDoubleRecords(staged.Excluded());
        progress.Hide();
        return TextLoadDone;
    } catch (const std::exception&) {
        return fail(TextLoadError);
    }
}

int AppendTextLines(TTime_Set& Series, const std::string& Name, const TTextLines* Lines,
                    const TTextReadSettings& Settings, int MaxNewBars, double UpTo, int* BadLineNumber,
                    std::string* BadLine)
{
    SeriesBusyGuard busy(Series);
    ReadProgress progress(Settings.Monitor);
    try {
        Series.States = {1, 1, 0};
        TTextLines own;
        const TTextLines* lines = LinesToRead(Lines, Name, own);
        if (!lines) return TextLoadNoFile;
        const std::size_t count = lines->size();
        const int oldCount = Series.Count();
        // Bars are numbered from 1, so the count is also the number of the last bar.
        const TSingle_Time_Set* oldLast = Series.Bar(oldCount);
        // The newest moment of the history (the last bar's when the bounds were never measured).
        double lastTime = Series.LastTime;
        // With neither bound nor bar, -1e300 lies below any real moment and no bar is turned away
        // as too old.
        if (IsEmptyValue(lastTime)) lastTime = oldLast ? oldLast->Time : -1e300;
        const std::size_t room = static_cast<std::size_t>(Series.Capacity() - oldCount);

        TStagedBars staged(oldLast);
        int code = TextLoadDone;
        int lineCount = 0;
        bool closeMissing = false;
        std::string line;
        for (std::size_t i = 0; i < count; ++i) {
            // Bars kept are counted, not lines read, so doubles and old bars do not use up the
            // limit. Reaching it is a normal end with TextLoadDone; with 0 no line is read.
            if (MaxNewBars >= 0 && staged.Size() >= static_cast<std::size_t>(MaxNewBars)) break;
            const std::string& raw = (*lines)[Settings.Reverse ? count - 1 - i : i];
            // Narrower than SkippedPriceLine: \"//\" further along the line, \"{$\" and \"<!\" do
            // not skip it here, and such a line goes to the parser.
            if (raw.compare(0, 2, "//") == 0) continue;
            PreparePriceLine(raw, line);
            ++lineCount;
            if (lineCount % 200 == 0 &&
                progress.Report("Line-" + std::to_string(lineCount), double(i + 1) / double(count)))
                Series.States[2] = 1;
            // Tested after the count, so empty lines are part of BadLineNumber: a header, a bar,
            // an empty line and then a bad one report 3. An empty line at the top also uses up the
            // allowance for the first line.
            if (line.empty()) continue;

            const bool firstLine = lineCount == 1;
            TBarPtr bar;
            const AddResult result =
                staged.Size() >= room ? AddResult::Full : ReadBar(Series, line, Settings, bar, closeMissing);
            if (result == AddResult::NotRead) {
                if (!firstLine && i != count - 1) {
                    // Leaves the loop instead of returning, so that the bars staged so far are
                    // still appended below while code carries the reason.
                    code = TextLoadBadLine;
                    if (BadLineNumber) *BadLineNumber = lineCount;
                    if (BadLine) BadLine->assign(raw, 0, std::min(raw.size(), BadLineCapacity));
                    break;
                }
            } else if (result == AddResult::Full) {
                if (!firstLine) {
                    code = TextLoadFull;
                    break;
                }
            } else if (result == AddResult::Error) {
                if (!firstLine) {
                    code = TextLoadAddError;
                    break;
                }
            } else if (bar->Time >= lastTime && (IsEmptyValue(UpTo) || bar->Time <= UpTo) &&
                       (!Settings.SkipNonTrading || !OutsideTrading(Series, bar->Time))) {
                // A bar at exactly the last old moment passes the test above; Insert then refuses
                // it against the old bar, or keeps it when the series keeps equal moments.
                staged.Insert(std::move(bar), Settings.DropRepeated, Series.KeepDuplicateTimes != 0);
            }
            // Unlike the breaks above this returns at once, and the staged bars are destroyed with
            // the stage.
            if (Series.States[2] != 0) {
                progress.Hide();
                return TextLoadStopped;
            }
        }

        // A normal end records the source name even when no bar was new. A failure before the
        // first new bar leaves bars, slots and source name alone.
        if (code == TextLoadDone || staged.Size() > 0) {
            const int excluded = staged.Excluded();
            Series.AppendBars(staged.Take());
            if (closeMissing) Series.ShownSlots = MakeByteSet({3});
            Series.Loaded = 1;
            Series.SourceFile += " + " + Name;
            EmptyIndicatorSlots(Series);
            Series.CheckPriceHistory();
            Series.ReportExcludedDoubleRecords(excluded);
        }
        progress.Hide();
        return code;
    } catch (const std::exception&) {
        progress.Hide();
        return TextLoadError;
    }
}

bool HasPriceFileHeader(const TTextLines& Lines)
{
    // The whole first line has to equal a header. With a trailing blank it is ordinary text, and
    // LoadFromTextFile then applies the double-records rule.
    return !Lines.empty() && (Lines.front() == IntradayHeader || Lines.front() == NonIntradayHeader);
}

int HeaderTimeLayout(const TTextLines& Lines, int DefaultTimeLayout)
{
    if (Lines.empty()) return DefaultTimeLayout;
    if (Lines.front() == NonIntradayHeader) return 0;
    if (Lines.front() == IntradayHeader) return 3;
    return DefaultTimeLayout;
}

bool PriceLinesHoldABar(const TTextLines& Lines, int DateLayout, int DefaultTimeLayout)
{
    // Layout and columns repeat those LoadFromTextFile uses; a change made in one place alone
    // would let this answer differ from what the load does.
    TQuoteLineLayout layout;
    layout.DateLayout = DateLayout;
    layout.TimeLayout = HeaderTimeLayout(Lines, DefaultTimeLayout);
    layout.PrefixKind = 0;
    layout.CenturyFix = true;
    const TColumnMap columns{1, 2, 3, 4, 5, 6, 7};
    // The bar is thrown away and just its reading counts, so a default zone and a time of day of
    // 9.5 hours are enough.
    const T_TZ zone;
    std::string line;
    for (const std::string& raw : Lines) {
        if (SkippedPriceLine(raw)) continue;
        PreparePriceLine(raw, line);
        try {
            TSingle_Time_Set bar;
            bool closeMissing = false;
            if (bar.LoadFromQuoteLine(zone, line, columns, layout, 9.5, 0, closeMissing)) return true;
        } catch (const std::exception&) {
            // not a bar: the next line
        }
    }
    return false;
}

int LoadFromTextFile(TTime_Set& Series, const std::string& FileName, const TTextLines* Lines, bool AskPlace,
                     int MaxNewBars, int DefaultTimeLayout, int DateLayout, bool Append,
                     const WorkMonitor* Progress, double UpTo)
{
    TTextLines own;
    // Read here because the header must be known before the settings are made. The loops get the
    // list itself and do not open the file again.
    const TTextLines* lines = LinesToRead(Lines, FileName, own);
    if (!lines) return TextLoadNoFile;

    TTextReadSettings settings;
    settings.Layout.DateLayout = DateLayout;
    settings.Layout.TimeLayout = HeaderTimeLayout(*lines, DefaultTimeLayout);
    settings.Layout.PrefixKind = 0;
    settings.Layout.CenturyFix = true;
    // The program's own files (they begin with the header) come back whole; the double-records rule
    // is for text from elsewhere.
    settings.DropRepeated = !HasPriceFileHeader(*lines);
    settings.Monitor = Progress;
    // Runs before either loop sets the busy flag, so what handles these events does not yet see
    // this load at work. The number of bars is looked at afterwards.
    for (int k = 0; k < 3; ++k)
        FileServices().ProcessPendingEvents();

    // An update of a series without bars becomes a fresh load of all lines, in which MaxNewBars
    // and UpTo have no part.
    if (Append && Series.Count() > 0)
        return AppendTextLines(Series, FileName, lines, settings, MaxNewBars, UpTo);
    settings.AskPlace = AskPlace;
    int lineCount = 0;
    std::string lastLine;
    return LoadTextLines(Series, FileName, lines, settings, lineCount, lastLine);
}

TTextLines PriceFileLines(const TTime_Set& Series, double HourShift, bool WithIndicators, bool WithHeader)
{
    TTextLines lines;
    lines.reserve(static_cast<std::size_t>(Series.Count()) + 1);
    // The local date and second of the day of every bar.
    std::vector<CalendarSecond> moments(static_cast<std::size_t>(Series.Count()));
    // Without times a line reads back at the series' time of day: the times are written for an
    // intraday period and whenever a bar's time is another.
    const long long defaultSeconds = std::llround(Series.DefaultTimeOfDay * 3600.0);
    // Settled over all bars before the first line is written, because the header comes first and
    // the lines share one form. With a default of 9.5 hours, 34200 seconds, one daily bar at
    // 16:00, 57600 seconds, puts times on every line.
    bool intraday = Series.BarPeriod <= TextFileIntradayLimit;
    for (int i = 1; i <= Series.Count(); ++i) {
        const double shifted = Series.Bar(i)->Time + HourShift * OneDayJC / 24.0;
        // The offset is looked up at the shifted moment, so a shift across a clock change uses the
        // offset in force on the far side.
        const double local =
            shifted + Series.TimeZone().OffsetAtT(shifted, Series.DefaultOffset) * OneDayJC / 24.0;
        const CalendarSecond& m = moments[static_cast<std::size_t>(i - 1)] = CalendarSecondOf(local);
        if (m.Second != defaultSeconds) intraday = true;
    }
    if (WithHeader) lines.emplace_back(intraday ? IntradayHeader : NonIntradayHeader);
    std::string line;
    for (int i = 1; i <= Series.Count(); ++i) {
        const TSingle_Time_Set& bar = *Series.Bar(i);
        const CalendarSecond& m = moments[static_cast<std::size_t>(i - 1)];
        const long long seconds = m.Second;
        line = TwoDigits(m.Month) + "/" + TwoDigits(m.Day) + "/" + std::to_string(m.Year);
        if (intraday) {
            // 34200 seconds give 34200 / 3600 = 9 hours and 570 % 60 = 30 minutes, written
            // 09:30:00. The m below is the minute and hides the calendar moment of that name
            // inside this block.
            const int h = static_cast<int>(seconds / 3600);
            const int m = static_cast<int>(seconds / 60 % 60);
            const int s = static_cast<int>(seconds % 60);
            line += "   " + TwoDigits(h) + ":" + TwoDigits(m) + ":" + TwoDigits(s);
        }
        for (int slot = 0; slot <= 3; ++slot)
            AppendNumber(line, bar.Values[static_cast<std::size_t>(slot)]);
        const double volume = bar.Values[4];
        const double openInterest = bar.Values[5];
        // Columns are told apart by position, so open interest without a volume needs the empty
        // volume written in front of it.
        if (!IsEmptyValue(volume) || !IsEmptyValue(openInterest)) AppendNumber(line, volume);
        if (!IsEmptyValue(openInterest)) AppendNumber(line, openInterest);
        if (WithIndicators)
            for (int slot = 6; slot < ValueSlotCount; ++slot) {
                const auto k = static_cast<std::size_t>(slot);
                if (!Series.SlotNames[k].empty() && !IsEmptyValue(bar.Values[k]))
                    AppendNumber(line, bar.Values[k]);
            }
        lines.push_back(line);
    }
    return lines;
}

void SaveToTextFile(const TTime_Set& Series, const std::string& FileName, double HourShift,
                    bool WithIndicators, bool WithHeader)
{
    const TTextLines lines = PriceFileLines(Series, HourShift, WithIndicators, WithHeader);
    // The 2 stands for CR LF, which makes size the exact length and lets the text grow without
    // being moved.
    std::size_t size = 0;
    for (const std::string& line : lines)
        size += line.size() + 2;
    std::string text;
    text.reserve(size);
    for (const std::string& line : lines) {
        text += line;
        text += "\r\n";
    }
    // A failure throws, so the events below are processed only when the file has been written.
    platform::SaveFileAtomically(FileName, text);
    FileServices().ProcessPendingEvents();
}

bool ParsePriceLineForPreview(std::string_view Line, const T_TZ& TimeZone, int DateLayout, int TimeLayout,
                              std::uint8_t PrefixKind, bool CenturyFix, double DefaultTimeOfDay,
                              double& Moment, std::string* ErrorText)
{
    // Set before parsing, so a line that does not read cannot leave an earlier moment with the
    // caller.
    Moment = EmptyValue;
    std::int32_t year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    std::string rest;
    if (!ParsePriceLine(Line, DateLayout, TimeLayout, PrefixKind, CenturyFix, year, month, day, hour, minute,
                        second, rest, ErrorText))
        return false;
    const double timeOfDay = TimeLayout != 0 ? hour + minute / 60.0 + second / 3600.0 : DefaultTimeOfDay;
    // The reverse of the step in PriceFileLines: the offset is subtracted to get from local to
    // universal time. 09:30:00 is 9.5 hours, and at an offset of -5 it becomes 14.5.
    Moment = JulianCenturies1900(year, month, day, timeOfDay) -
             TimeZone.OffsetAtDate(year, month, day, timeOfDay, DefaultExchangeOffset) * OneDayJC / 24.0;
    return true;
}

} // namespace qv
