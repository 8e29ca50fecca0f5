/*
 * Saves a worksheet as one container of named records and supplies the steps that take such a
 * container apart again. For saving, the price data, view settings, model windows and strategy
 * curves are added in turn to a container in memory, which goes to the disk as the last step. For
 * opening, CheckWorksheet fills the container first, and the readers after it work on that same
 * object. Model windows know nothing of the container: they write and read plain working files,
 * which are copied into records and back here. Kinds of window and the strategy curve reader come
 * from registrations made elsewhere, and whatever has none is skipped.
 */
#include "app/worksheet/worksheet_file.hpp"

#include "app/strategy/strategy_table.hpp"
#include "astro/atlas/exchange_location.hpp"
#include "core/base/empty_value.hpp"
#include "core/chart/chart_records.hpp"
#include "core/multifile/multi_file.hpp"
#include "core/objectbases/drawing_object_base.hpp"
#include "core/parallel/parallel_parts.hpp"
#include "core/programpaths/program_paths.hpp"
#include "core/settings/price_settings.hpp"
#include "core/settings/settings_file.hpp"
#include "core/text/dms.hpp"
#include "core/text/file_names.hpp"
#include "core/text/number_text.hpp"
#include "core/time/julian_time.hpp"
#include "core/time/time_zone.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "platform/ansi_case.hpp"
#include "prices/series/time_set.hpp"
#include "prices/worksheet/task_file.hpp"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <memory>
#include <system_error>
#include <vector>

namespace qv {

namespace {

constexpr const char* Options = "OPTIONS";
constexpr const char* ViewSection = "VIEW";

// An ini held in memory, so settings can be turned into a text record and back without a file.
// Without text it starts empty, ready for writing.
TSpecIniFile MemoryIni(std::string_view Text = {})
{
    return TSpecIniFile(platform::IniFile::InMemory{}, Text);
}

// Undoes the split of a text record into lines. A null list gives an empty text; an ini made from
// it has no keys, so each read from it returns the default passed in.
std::string JoinedLines(const TMultiFile::TStringList* Lines)
{
    std::string text;
    if (Lines)
        for (const std::string& line : *Lines) {
            text += line;
            text += "\r\n";
        }
    return text;
}

// The error_code overload reports a missing or unreachable path as false instead of throwing. A
// folder of that name does not count as a file.
bool FileExists(const std::string& Name)
{
    std::error_code ec;
    return std::filesystem::is_regular_file(Name, ec);
}

void Show(const std::function<void(const std::string&)>& Step, const std::string& Text)
{
    if (Step) Step(Text);
}

bool StartsWith(const std::string& Name, std::string_view Prefix)
{
    return Name.size() >= Prefix.size() && std::string_view(Name).substr(0, Prefix.size()) == Prefix;
}

// Whether a record of that name holds a binary file as hexadecimal text.
bool IsHexRecord(const std::string& Name)
{
    // The natal record's name is matched without regard to case, the model and strategy prefixes
    // below with regard to it.
    if (platform::SameTextAnsi(Name, TaskRecordNatal)) return true;
    for (const WorksheetModelKindInfo& kind : WorksheetModelKinds())
        for (const WorksheetRecordPart& part : kind.Parts)
            if (part.Hex && StartsWith(Name, part.Prefix)) return true;
    return StartsWith(Name, WorksheetStrategyPrefix);
}

// The keys must stay as ReadRealTimeViewRecord reads them; a key renamed on one side would make
// the reader fall back to its current value.
void AddRealTimeView(TMultiFile& Container, const RealTimeViewSettings& V)
{
    TSpecIniFile ini = MemoryIni();
    ini.WriteInteger(Options, "SpinEdit1", V.Interval);
    ini.WriteBool(Options, "CheckBox_LBC_Last_Bar", V.LbcOnLastBar);
    ini.WriteBool(Options, "CheckBox1", V.AutoScale);
    ini.WriteInteger(Options, "SpinEdit2", V.LeftMargin);
    ini.WriteInteger(Options, "SpinEdit3", V.RightMargin);
    Container.AddTextRecord(WorksheetRecordRealTimeView, ini.Text());
}

// Choices go under OPTIONS and the viewed range under VIEW, with the same keys that
// ReadUseObjectsRecord looks up.
void AddUseObjects(TMultiFile& Container, const WorksheetObjectsInUse& O, const TViewedInterval& V)
{
    TSpecIniFile ini = MemoryIni();
    ini.WriteBool(Options, "B1", O.Asteroids);
    ini.WriteBool(Options, "B2", O.EclipsePoints);
    ini.WriteBool(Options, "B3", O.PlanetaryHours);
    ini.WriteBool(Options, "B4", O.LunarDays);
    ini.WriteInteger(ViewSection, "I1", V.ViewFirstIdx);
    ini.WriteInteger(ViewSection, "I2", V.ViewLastIdx);
    // The moments read back exactly (ten decimals of a century would move them off their bars).
    ini.WriteString(ViewSection, "I3", ShortestNumberText(V.ViewTMin));
    ini.WriteString(ViewSection, "I4", ShortestNumberText(V.ViewTMax));
    ini.WriteInteger(ViewSection, "I5", V.ViewFirstBar);
    ini.WriteInteger(ViewSection, "I6", V.ViewLastBar);
    Container.AddTextRecord(WorksheetRecordUseObjects, ini.Text());
}

// One group of records for every window of every registered kind, numbered as they are written.
void AddModelRecords(TMultiFile& Container, const WorksheetSaveRequest& Request)
{
    // One working folder serves all windows in turn. FilesOf deletes what the previous window left
    // there, so a file found after the writer has run was written by this window.
    const WorksheetWorkFiles work;
    int number = 0; // WorksheetRecordNumber
    for (const WorksheetModelKindInfo& info : WorksheetModelKinds()) {
        const WorksheetModelKind* kind = FindWorksheetModelKind(info.Prefix());
        // A kind that is not registered, or has no Windows function, uses up no number.
        if (!kind || !kind->Windows) continue;
        for (const WorksheetWindowWriter& write : kind->Windows()) {
            if (info.WriteText) Show(Request.Step, info.WriteText);
            const WorksheetFiles files = work.FilesOf(info);
            write(files);
            const std::vector<std::string> names = WorksheetRecordNames(info, number);
            for (std::size_t p = 0; p < files.size(); ++p) {
                // A file the writer did not make leaves its record out, and the names of the other
                // parts are unaffected because names and files share the index p.
                if (!FileExists(files[p])) continue;
                const std::string data = ReadWholeFile(files[p]);
                if (info.Parts[p].Hex)
                    Container.AddBinaryRecord(names[p], data);
                else
                    Container.AddTextRecord(names[p], data);
            }
            // Raised once per window and not per record. With one composite window followed by one
            // neural net, the records are COMPOSITE_TERMS_0 and COMPOSITE_OPTIONS_0, then
            // NN_TERMS_NN1_1, NN_TERMS_NN2_1 and NN_TERMS_NN3_1.
            ++number;
        }
    }
}

// Two numbers are in play: k counts the curves for the step text, while the record is named after
// the slot. Curves in slots 2 and 5 are shown as #1 and #2 but stored as QV_STRATEGY_2 and
// QV_STRATEGY_5. Empty slots and elements that are no curves are passed over, and a null table
// writes nothing.
void AddStrategies(TMultiFile& Container, const WorksheetSaveRequest& Request)
{
    if (!Request.Strategies) return;
    int k = 0;
    for (int slot = 1; slot <= StrategySlotCount; ++slot) {
        const TStrategyElement* element = Request.Strategies->Element(slot);
        if (!element || !element->IsCurveElement()) continue;
        ++k;
        Show(Request.Step, "Writing Strategy #" + std::to_string(k));
        std::vector<std::uint8_t> stream;
        element->SaveToStream(stream);
        Container.AddBinaryRecord(
            WorksheetStrategyPrefix + std::to_string(slot),
            std::string_view(reinterpret_cast<const char*>(stream.data()), stream.size()));
    }
}

} // namespace

// Returns a reference to the one function object, so installing a reader means assigning to the
// result. Until then it is empty, which LoadWorksheetStrategies tests before calling it.
StrategyCurveReader& WorksheetStrategyCurveReader()
{
    static StrategyCurveReader reader;
    return reader;
}

std::string CannotSaveWorksheetMessage(const std::string& FileName)
{
    return "Cannot save worksheet into file" + FileName +
           " !\r\nPlease correct the file name and save it once again.";
}

// Request.Series must not be null, as it is dereferenced at once. The order of the calls is the
// order of the records in the file, and readers that pair neighbouring records depend on it.
// Exceptions derived from std::exception from any step, the window writers included, end up as the
// returned text.
std::string WriteWorksheet(const WorksheetSaveRequest& Request)
{
    try {
        TMultiFile container;
        AddTaskRecords(*Request.Series, container, Request.ViewTime, Request.WithNatal, Request.Lbc);
        AddRealTimeView(container, Request.RealTimeView);
        AddUseObjects(container, Request.Objects, Request.View);
        AddModelRecords(container, Request);
        AddStrategies(container, Request);
        Show(Request.Step, "Finalizing...");
        container.SaveToFile(Request.FileName);
        return {};
    } catch (const std::exception& e) {
        return e.what();
    }
}

// The extension is set first, then the folder is decided by looking for either kind of slash.
// "May" becomes May.wqv in the Work folder, while "old/May" becomes "old/May.wqv" and keeps its
// own folder.
std::string WorksheetFileName(const std::string& Name)
{
    const std::string name = ChangeFileExt(Name, WorksheetExtension);
    if (name.find_first_of("/\\") == std::string::npos)
        return ProgramPath(std::string(WorksheetFolder) + "\\" + name).string();
    return name;
}

// Turns the exception of a failed path lookup into an empty string, so callers test for empty
// instead of catching.
std::string ProgramFolderOnDisk(const char* Folder)
{
    try {
        return ProgramPath(ProgramFolder(Folder)).string();
    } catch (const std::exception&) {
        return {};
    }
}

// On success the container stays filled and is what the later steps read. The tests run in
// sequence and the first failure decides the message: loading, presence of the price data,
// hexadecimal records, then a readable bar.
std::string CheckWorksheet(const std::string& FileName, TMultiFile& Container)
{
    const std::string opening = "The worksheet \"" + FileName + "\" cannot be opened: ";
    try {
        Container.LoadFromFile(FileName);
    } catch (const std::exception& e) {
        return opening + e.what();
    }
    const auto* data = Container.RecordLines(TaskRecordData);
    if (!data)
        return opening + "it holds no price history (no \"" + std::string(TaskRecordData) + "\" record).";
    // Index and Records run in parallel: entry i of one names entry i of the other.
    for (std::size_t i = 0; i < Container.Index.size(); ++i) {
        const auto& lines = Container.Records[i];
        // Just the first line is tested, because the decoders of strategy and model records take
        // just that line. A record without lines passes here and decodes to no bytes.
        if (IsHexRecord(Container.Index[i]) && !lines.empty() && !HoldsOnlyHexDigits(lines.front()))
            return opening + "its record \"" + Container.Index[i] +
                   "\" holds characters that are not hexadecimal digits.";
    }
    if (!TaskDataHoldsHistory(*data))
        return opening + "its price history (\"" + std::string(TaskRecordData) +
               "\") holds no bar that reads.";
    return {};
}

bool ReadRealTimeViewRecord(const TMultiFile& Container, RealTimeViewSettings& V)
{
    const auto* lines = Container.RecordLines(WorksheetRecordRealTimeView);
    if (!lines) return false;
    const TSpecIniFile ini = MemoryIni(JoinedLines(lines));
    // The current value is the default for a missing key, and the result is then limited, so a
    // stored number out of range is moved to the nearest bound: a left margin of 0 becomes 1, an
    // interval of 20000 becomes 10000.
    V.Interval = std::clamp(ini.ReadInteger(Options, "SpinEdit1", V.Interval), 0, 10000);
    V.LbcOnLastBar = ini.ReadBool(Options, "CheckBox_LBC_Last_Bar", V.LbcOnLastBar);
    V.AutoScale = ini.ReadBool(Options, "CheckBox1", V.AutoScale);
    V.LeftMargin = std::clamp(ini.ReadInteger(Options, "SpinEdit2", V.LeftMargin), 1, 10000);
    V.RightMargin = std::clamp(ini.ReadInteger(Options, "SpinEdit3", V.RightMargin), 1, 10000);
    return true;
}

// Series must already hold the worksheet's data, since the limits below come from its bar count,
// its first and last moment and its bar times.
void ReadUseObjectsRecord(const TMultiFile& Container, const TFindDynamic& Series, WorksheetObjectsInUse& O,
                          TViewedInterval& V)
{
    const TSpecIniFile ini = MemoryIni(JoinedLines(Container.RecordLines(WorksheetRecordUseObjects)));
    O.Asteroids = ini.ReadBool(Options, "B1", O.Asteroids);
    O.EclipsePoints = ini.ReadBool(Options, "B2", O.EclipsePoints);
    O.PlanetaryHours = ini.ReadBool(Options, "B3", O.PlanetaryHours);
    O.LunarDays = ini.ReadBool(Options, "B4", O.LunarDays);
    // At least 1 even for a series without bars, because std::clamp requires that its lower bound
    // does not exceed the upper one.
    const int n = std::max(1, Series.BarCount());
    V.ViewFirstIdx = std::clamp(ini.ReadInteger(ViewSection, "I1", V.ViewFirstIdx), 1, n);
    V.ViewLastIdx = std::clamp(ini.ReadInteger(ViewSection, "I2", V.ViewLastIdx), 1, n);
    // The two ends are sorted for the same reason: the clamps hold whichever of TMin and TMax is
    // the larger.
    const double lo = std::min(Series.TMin, Series.TMax), hi = std::max(Series.TMin, Series.TMax);
    V.ViewTMin = std::clamp(ini.ReadDouble(ViewSection, "I3", Series.TMin), lo, hi);
    V.ViewTMax = std::clamp(ini.ReadDouble(ViewSection, "I4", Series.TMax), lo, hi);
    const TTime_Set& history = Series.TimeSet;
    const int lastEntry = LastViewBar(history);
    V.ViewFirstBar = std::clamp(ini.ReadInteger(ViewSection, "I5", V.ViewFirstBar), 1, lastEntry);
    V.ViewLastBar = std::clamp(ini.ReadInteger(ViewSection, "I6", V.ViewLastBar), 1, lastEntry);
    // Two different moments with a single bar do not describe the same range, so the bars are
    // derived from the moments, which have been limited by now. This also covers a record that has
    // I3 and I4 but lacks I5 and I6 while the current view has equal bars.
    if (V.ViewTMin != V.ViewTMax && V.ViewFirstBar == V.ViewLastBar) {
        V.ViewFirstBar = history.NearestTimeIndex(0, V.ViewTMin);
        V.ViewLastBar = history.NearestTimeIndex(0, V.ViewTMax);
    }
}

// Works in two passes around the dialog: first each bar's exchange time under the old zone
// history, then the new moment from that time. For example, a bar at 14:30 with an old offset of
// -5 hours stands at 9:30 exchange time; if the new offset is -4 hours, its moment becomes 13:30.
bool MoveHistoryToExchangeZone(TTime_Set& Series)
{
    // Bar times are in Julian centuries and the offsets in hours, so this factor is one hour
    // expressed in centuries.
    constexpr double DayPerHour = OneDayJC / 24.0;
    const T_TZ& old = Series.TimeZone();
    const int count = Series.Count();
    // Bars are numbered from 1 and this vector from 0, hence the i - 1 here and in the second
    // pass. It must be filled before the series' zone history is replaced.
    std::vector<double> local(static_cast<std::size_t>(count));
    for (int i = 1; i <= count; ++i) {
        const double t = Series.Bar(i)->Time;
        local[static_cast<std::size_t>(i - 1)] = t + old.OffsetAtT(t, Series.DefaultOffset) * DayPerHour;
    }
    TExchangeLocation location{Series.DefaultTimeOfDay, DefaultExchangeOffset, Series.Latitude,
                               Series.Longitude};
    // The dialog edits a copy, so a cancelled dialog leaves the series' own zone history as it
    // was.
    T_TZ zone;
    zone.Assign(old);
    if (!EditExchangeLocation(location, zone, true)) return false;
    Series.DefaultTimeOfDay = location.TradingStart;
    Series.OwnTimeZone.Assign(zone);
    Series.Latitude = location.Latitude;
    Series.Longitude = location.Longitude;
    TChartRecord& chart = ChartRecords[EventChartIndex];
    chart.Latitude = location.Latitude;
    chart.Longitude = location.Longitude;
    chart.Zone = DecimalToDms(DefaultExchangeOffset);
    for (int i = 1; i <= count; ++i) {
        // The bar's time on the right-hand side is still the old moment, which is used to look up
        // the new offset; the assignment then replaces it.
        TSingle_Time_Set* bar = Series.Bar(i);
        bar->Time = local[static_cast<std::size_t>(i - 1)] -
                    zone.OffsetAtT(bar->Time, Series.DefaultOffset) * DayPerHour;
    }
    // The bars have moved, so bounds computed from their earlier times no longer hold.
    Series.CalcTimeBounds();
    return true;
}

// Figures are anchored by bar number, so they must follow when the front of the history is cut.
// Keeping 300 of 1000 bars removes 700, and an anchor on bar 750 then belongs on bar 50. When
// nothing was removed, neither the figures nor the history check are touched.
int KeepWorksheetLastBars(TTime_Set& History, int N)
{
    int removed = 0;
    History.KeepLastBars(N, removed);
    if (removed > 0) {
        for (const auto& figure : History.Figures)
            if (figure) figure->ShiftBars(removed);
        History.CheckPriceHistory();
    }
    return removed;
}

void OpenWorksheetModels(const TMultiFile& Container, WorksheetOpening& Opening)
{
    // Each window's records go to working files of their own, all written at once (decoding the
    // networks' bytes and flushing them to the disk take most of the time); the windows are then
    // opened in the reading order, and a window whose files could not be written stops the opening
    // there, as when each window's files are written just before it is opened.
    struct Window
    {
        const WorksheetRecordGroup* Group = nullptr;
        const WorksheetModelKind* Kind = nullptr;
        std::unique_ptr<WorksheetWorkFiles> Work;
        WorksheetFiles Files;
        std::exception_ptr Failure;
    };
    // Must outlive the windows vector, whose entries point into it.
    const std::vector<WorksheetRecordGroup> groups = FindWorksheetModelRecords(Container);
    std::vector<Window> windows;
    for (const WorksheetRecordGroup& group : groups) {
        const WorksheetModelKind* kind = FindWorksheetModelKind(group.Kind->Prefix());
        // Groups of a kind that nobody registered, or that cannot be opened, are dropped before a
        // working folder is made for them.
        if (!kind || !kind->Open) continue;
        Window& window = windows.emplace_back();
        window.Group = &group;
        window.Kind = kind;
        // Every window needs a folder of its own here: the file names inside are the same for
        // windows of one kind, and the parts below write at the same time.
        window.Work = std::make_unique<WorksheetWorkFiles>();
        window.Files = window.Work->FilesOf(*group.Kind);
    }
    // Each part touches just its own Window entry and reads the container, so the parts share no
    // data they change. The loop after this call relies on all of them having finished.
    RunParts(static_cast<int>(windows.size()), [&](int w) {
        Window& window = windows[static_cast<std::size_t>(w)];
        const WorksheetRecordGroup& group = *window.Group;
        try {
            for (std::size_t p = 0; p < window.Files.size(); ++p)
                if (group.Records[p] >= 0)
                    WriteRecordFile(window.Files[p],
                                    Container.Records[static_cast<std::size_t>(group.Records[p])],
                                    group.Kind->Parts[p].Hex);
        } catch (...) {
            // Kept rather than thrown, so that the failure surfaces when this window's turn comes
            // and the windows before it are still opened.
            window.Failure = std::current_exception();
        }
    });
    for (Window& window : windows) {
        if (window.Failure) std::rethrow_exception(window.Failure);
        if (window.Group->Kind->ReadText) Show(Opening.Step, window.Group->Kind->ReadText);
        window.Kind->Open(window.Files, Opening);
        // Removes the folder window by window instead of holding all of them until the end. If an
        // exception leaves the loop, the remaining folders go when the vector is destroyed.
        window.Work.reset(); // the window has read its files
    }
}

// The slot number in a record's name is not used: a curve saved as QV_STRATEGY_5 lands in the
// first free slot. Records are taken in container order, and one that cannot be used does not stop
// those after it.
int LoadWorksheetStrategies(const TMultiFile& Container, TStrategyTable& Table,
                            const std::function<void(const std::string&)>& Step)
{
    const StrategyCurveReader& read = WorksheetStrategyCurveReader();
    int k = 0;
    std::string bytes;
    for (std::size_t i = 0; i < Container.Index.size(); ++i) {
        if (!StartsWith(Container.Index[i], WorksheetStrategyPrefix)) continue;
        // k counts the curves taken so far, so after a skipped record the next one is announced
        // under the same number.
        Show(Step, "Downloading Strategy #" + std::to_string(k + 1));
        const auto& lines = Container.Records[i];
        if (!BytesOfHex(lines.empty() ? std::string_view() : std::string_view(lines.front()), bytes))
            continue;
        // Looked up anew for every record, because the element placed in the previous round has
        // filled a slot.
        const int slot = Table.FindFreeSlot();
        if (slot < 0 || !read) continue;
        std::unique_ptr<TStrategyElement> element = read(bytes);
        // A null element means the reader made nothing of the bytes; the slot stays free for the
        // next record.
        if (!element) continue;
        Table.SetElement(slot, std::move(element));
        ++Table.Count;
        ++k;
    }
    return k;
}

} // namespace qv
