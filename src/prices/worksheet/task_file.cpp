/*
 * Saves a price series with its settings, indicators, drawn figures and optional natal chart as
 * named records of one container file, and loads them back. Settings, indicators and figures are
 * written as INI text, and the same functions serve both the records and separate files. Options
 * pass through TTaskOptions, which gives the defaults for reading and the copy for undoing. A load
 * first reads the zone, trade time, options and natal record aside, then puts the first three in
 * force to read the history, and takes them back if that fails. Indicators and figures follow once
 * the bars are in place.
 */
#include "prices/worksheet/task_file.hpp"

#include "core/binary/little_endian.hpp"
#include "core/chart/chart_place.hpp"
#include "core/chart/chart_records.hpp"
#include "core/multifile/multi_file.hpp"
#include "core/notify/work_monitor.hpp"
#include "core/settings/file_counts.hpp"
#include "core/settings/price_settings.hpp"
#include "core/settings/settings_file.hpp"
#include "core/stockindex/indicator_descriptor.hpp"
#include "core/text/number_text.hpp"
#include "platform/atomic_save.hpp"
#include "platform/file_error.hpp"
#include "prices/descriptor/descriptor_settings.hpp"
#include "prices/files/price_file_services.hpp"
#include "prices/files/text_price_file.hpp"
#include "prices/indicators/indicator_calc.hpp"
#include "prices/series/temp_array.hpp"
#include "prices/series/time_set.hpp"
#include "prices/series/trade_time_guess.hpp"
#include "prices/worksheet/natal_record.hpp"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <stdexcept>
#include <vector>

namespace qv {

namespace {

constexpr const char* OptionsSection = "OPTIONS";
constexpr const char* ProfileSection = "QV_INDEX_PROFILE";
// In a worksheet the figures have a record of their own, so this section is kept apart from that
// of OptionsSection.
constexpr const char* FiguresSection = "Options";

// Everything the options record holds, program-wide values included.
struct TTaskOptions
{
    // A field added to this struct must also be handled in CurrentOptions, ApplyOptions,
    // ReadOptions and WriteOptions; otherwise it is lost on saving or not put back after a failed
    // load.
    double DefaultTime = 9.5;
    double ChartLatitude = 0, ChartLongitude = 0; // the event chart's place
    double Latitude = 0, Longitude = 0;           // the series' place
    double TimeTick = 0;
    double Offset = 0;
    double LbcBorder = 0;
    std::uint8_t ViewTime = 0;
    std::string LoadedFile, LoadedName;
    TDataFeed_Info DataFeeding;
    std::string TaskFile;
    std::uint8_t DoAutoUpdate = 0;
    std::int32_t Horizon = 1000;
    std::uint8_t SetLbcOnLastBar = 1;
    std::string RunScenario;
    TSlotTable<std::int32_t> SlotPanel{};
    bool EsignalUseSpecificTime = false;
    std::int32_t EsignalTimeMin = 570, EsignalTimeMax = 960;
};

// Gathers the options from three places: the series, the event chart's record and the program-wide
// eSignal values. The result serves as the defaults for ReadOptions and as the state that a failed
// load returns to.
TTaskOptions CurrentOptions(const TTime_Set& s)
{
    TTaskOptions o;
    const TChartRecord& chart = ChartRecords[EventChartIndex];
    o.DefaultTime = s.DefaultTimeOfDay;
    o.ChartLatitude = chart.Latitude;
    o.ChartLongitude = chart.Longitude;
    o.Latitude = s.Latitude;
    o.Longitude = s.Longitude;
    o.TimeTick = s.BarPeriod;
    o.Offset = s.DefaultOffset;
    o.LbcBorder = s.LbcBorder;
    o.ViewTime = s.ViewTime;
    o.LoadedFile = s.SourceFile;
    o.LoadedName = s.SourceName;
    o.DataFeeding = s.DataFeeding;
    o.TaskFile = s.TaskFile;
    o.DoAutoUpdate = s.DoAutoUpdate;
    o.Horizon = s.Horizon;
    o.SetLbcOnLastBar = s.SetLbcOnLastBar;
    o.RunScenario = s.RunScenario;
    o.SlotPanel = s.SlotPanel;
    o.EsignalUseSpecificTime = EsignalUseSpecificTime;
    o.EsignalTimeMin = EsignalSpecificTimeMin;
    o.EsignalTimeMax = EsignalSpecificTimeMax;
    return o;
}

// The mirror of CurrentOptions. Undoing a load relies on both covering the same fields. It changes
// the event chart and the eSignal values as well as the series, so it reaches beyond the series
// passed in.
void ApplyOptions(TTime_Set& s, const TTaskOptions& o)
{
    TChartRecord& chart = ChartRecords[EventChartIndex];
    s.DefaultTimeOfDay = o.DefaultTime;
    chart.Latitude = o.ChartLatitude;
    chart.Longitude = o.ChartLongitude;
    s.Latitude = o.Latitude;
    s.Longitude = o.Longitude;
    s.BarPeriod = o.TimeTick;
    s.DefaultOffset = o.Offset;
    s.LbcBorder = o.LbcBorder;
    s.ViewTime = o.ViewTime;
    s.SourceFile = o.LoadedFile;
    s.SourceName = o.LoadedName;
    s.DataFeeding = o.DataFeeding;
    s.TaskFile = o.TaskFile;
    s.DoAutoUpdate = o.DoAutoUpdate;
    s.Horizon = o.Horizon;
    s.SetLbcOnLastBar = o.SetLbcOnLastBar;
    s.RunScenario = o.RunScenario;
    s.SlotPanel = o.SlotPanel;
    EsignalUseSpecificTime = o.EsignalUseSpecificTime;
    EsignalSpecificTimeMin = o.EsignalTimeMin;
    EsignalSpecificTimeMax = o.EsignalTimeMax;
}

// The keys in the record's order; each absent key keeps the value it had (DLatitude and DLongitude
// also go to the series, whose default is the value just read), except the eSignal window and the
// scenario, which take their defaults.
void ReadOptions(const TSpecIniFile& ini, TTaskOptions& o)
{
    const char* S = OptionsSection;
    o.DefaultTime = ini.ReadDouble(S, "DefaultTime", o.DefaultTime);
    o.ChartLatitude = ini.ReadDouble(S, "DLatitude", o.ChartLatitude);
    // The default is the chart's latitude, not the series' own. With the chart at 40, the series
    // at 50 and no key, both end at 40; with a key of 45 both take 45.
    o.Latitude = ini.ReadDouble(S, "DLatitude", o.ChartLatitude);
    o.ChartLongitude = ini.ReadDouble(S, "DLongitude", o.ChartLongitude);
    o.Longitude = ini.ReadDouble(S, "DLongitude", o.ChartLongitude);
    o.TimeTick = ini.ReadDouble(S, "TimeTick", o.TimeTick);
    o.Offset = ini.ReadDouble(S, "TDGr", o.Offset);
    o.LbcBorder = ini.ReadDouble(S, "QV_Worksheet_LBC_Border", o.LbcBorder);
    o.ViewTime = static_cast<std::uint8_t>(ini.ReadInteger(S, "QV_Worksheet_ViewTime", o.ViewTime));
    o.LoadedFile = ini.ReadString(S, "LoadedFile", o.LoadedFile);
    o.LoadedName = ini.ReadString(S, "LoadedFile1", o.LoadedName);
    // The present feed is turned into text to serve as the default, so an absent key parses back
    // the feed that was already set.
    const std::string feed = ini.ReadString(S, "DATAFEEDING", PriceSourceInfoToText(o.DataFeeding));
    PriceSourceInfoFromText(o.DataFeeding, feed);
    o.TaskFile = ini.ReadString(S, "TASK_FILE", o.TaskFile);
    o.DoAutoUpdate = ini.ReadBool(S, "TSK_DoAutoUpdate", o.DoAutoUpdate != 0) ? 1 : 0;
    o.Horizon = ini.ReadInteger(S, "TSK_Horizon", o.Horizon);
    o.SetLbcOnLastBar = ini.ReadBool(S, "TSK_Set_LBC_On_Last_Bar", o.SetLbcOnLastBar != 0) ? 1 : 0;
    o.RunScenario = ini.ReadString(S, "TSK_Run_Solution", "");
    std::vector<std::int32_t> panels;
    ini.ReadIntegerArray(S, "N_I_Index_In_Panel", panels,
                         std::vector<std::int32_t>(o.SlotPanel.begin(), o.SlotPanel.end()));
    // Bounded by both sizes: surplus numbers are ignored, and slots beyond the end of a shorter
    // list keep their panel.
    for (std::size_t k = 0; k < o.SlotPanel.size() && k < panels.size(); ++k)
        o.SlotPanel[k] = panels[k];
    o.EsignalUseSpecificTime = ini.ReadBool(S, "QV_eSignal_Use_specific_Time", false);
    o.EsignalTimeMin = ini.ReadInteger(S, "QV_eSignal_Use_specific_Time_TMin", 570);
    o.EsignalTimeMax = ini.ReadInteger(S, "QV_eSignal_Use_specific_Time_TMax", 960);
}

void WriteOptions(TSpecIniFile& ini, const TTaskOptions& o)
{
    const char* S = OptionsSection;
    ini.WriteDouble(S, "DefaultTime", o.DefaultTime);
    // One pair of keys holds the place, and it is the series' place that is written; ReadOptions
    // gives it to the event chart as well.
    ini.WriteDouble(S, "DLatitude", o.Latitude);
    ini.WriteDouble(S, "DLongitude", o.Longitude);
    // The bar period in Julian centuries needs more than ten decimals (a minute is 1.9e-8).
    ini.WriteString(S, "TimeTick", ShortestNumberText(o.TimeTick));
    ini.WriteDouble(S, "TDGr", o.Offset);
    // The LBC moment must read back exactly: ten decimals of a century move it off its bar.
    ini.WriteString(S, "QV_Worksheet_LBC_Border", ShortestNumberText(o.LbcBorder));
    ini.WriteInteger(S, "QV_Worksheet_ViewTime", o.ViewTime);
    ini.WriteString(S, "LoadedFile", o.LoadedFile);
    ini.WriteString(S, "LoadedFile1", o.LoadedName);
    ini.WriteString(S, "DATAFEEDING", PriceSourceInfoToText(o.DataFeeding));
    ini.WriteString(S, "TASK_FILE", o.TaskFile);
    ini.WriteBool(S, "TSK_DoAutoUpdate", o.DoAutoUpdate != 0);
    ini.WriteInteger(S, "TSK_Horizon", o.Horizon);
    ini.WriteBool(S, "TSK_Set_LBC_On_Last_Bar", o.SetLbcOnLastBar != 0);
    ini.WriteString(S, "TSK_Run_Solution", o.RunScenario);
    ini.WriteIntegerArray(S, "N_I_Index_In_Panel",
                          std::vector<std::int32_t>(o.SlotPanel.begin(), o.SlotPanel.end()));
    ini.WriteBool(S, "QV_eSignal_Use_specific_Time", o.EsignalUseSpecificTime);
    ini.WriteInteger(S, "QV_eSignal_Use_specific_Time_TMin", o.EsignalTimeMin);
    ini.WriteInteger(S, "QV_eSignal_Use_specific_Time_TMax", o.EsignalTimeMax);
}

template <class T> std::vector<T> AsVector(const TSlotTable<T>& table)
{
    return std::vector<T>(table.begin(), table.end());
}

template <class T> void ReadSlotTable(const TSpecIniFile& ini, const char* key, TSlotTable<T>& table)
{
    std::vector<T> values;
    // Chooses the reader by the element size. With if constexpr the other branch is not
    // instantiated, so each call needs to compile just for its own element type. The table's
    // present values are passed as the default.
    if constexpr (sizeof(T) == 1)
        ini.ReadByteArray(ProfileSection, key, values, AsVector(table));
    else
        ini.ReadIntegerArray(ProfileSection, key, values, AsVector(table));
    // The table has a fixed size, so a list of another length changes the slots that both have and
    // leaves the rest.
    for (std::size_t k = 0; k < table.size() && k < values.size(); ++k)
        table[k] = values[k];
}

std::string SlotSection(int Slot)
{
    // Slot 7 is kept in section "INDEX7". Saving and loading both take the name from here.
    return "INDEX" + std::to_string(Slot);
}

// A settings text held in memory, for a record.
TSpecIniFile MemoryIni(std::string_view Text = {})
{
    return TSpecIniFile(platform::IniFile::InMemory{}, Text);
}

// Turns the lines of a record back into one text for MemoryIni, with a line end after every line,
// the last included.
std::string JoinedLines(const TMultiFile::TStringList& Lines)
{
    std::string text;
    for (const std::string& line : Lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

void ShowStatus(const WorkMonitor* Status, std::string_view Text)
{
    // Status may be null. Pending events are processed either way, so each status step of a load
    // is also a point where other event code can run.
    if (Status) Status->Text(std::string(Text));
    FileServices().ProcessPendingEvents();
}

// The message of a worksheet that cannot be opened; TaskFileRefused.
int Refused(const std::string& FileName, const WorkMonitor* Status, const std::string& Why)
{
    // Shows the reason, clears the status text and returns the code, so that a caller can leave
    // with a single return statement.
    FileServices().ShowMessage("The worksheet \"" + FileName + "\" cannot be opened: " + Why);
    ShowStatus(Status, "");
    return TaskFileRefused;
}

// Every part of a worksheet read aside, before any of it is taken.
struct TReadWorksheet
{
    T_TZ Zone;
    TTradeTime TradeTime;
    TTaskOptions Options;
    // Points into the container and is not owned, so the container must outlive this struct.
    const TMultiFile::TStringList* Data = nullptr;
    // NatalPlace and NatalName hold something to use when this is true.
    bool HasNatal = false;
    DateTimePlaceRecord NatalPlace;
    std::string NatalName;
};

} // namespace

void SaveTaskOptions(const TTime_Set& Series, TSpecIniFile& Ini)
{
    WriteOptions(Ini, CurrentOptions(Series));
}

void LoadTaskOptions(TTime_Set& Series, const TSpecIniFile& Ini)
{
    // Starts from the present values, because ReadOptions falls back on them for most absent keys.
    TTaskOptions options = CurrentOptions(Series);
    ReadOptions(Ini, options);
    ApplyOptions(Series, options);
    // Runs after ApplyOptions, since the panel numbers have just been replaced by those of the
    // text.
    Series.CompactPanels();
}

void SaveTaskOptions(const TTime_Set& Series, const std::string& FileName)
{
    TSpecIniFile ini(FileName);
    SaveTaskOptions(Series, ini);
    // The file versions finish with UpdateFile; the worksheet records take the content from Text()
    // instead.
    ini.UpdateFile();
}

void LoadTaskOptions(TTime_Set& Series, const std::string& FileName)
{
    const TSpecIniFile ini(FileName);
    LoadTaskOptions(Series, ini);
}

void SaveIndicatorProfile(const TTime_Set& Series, TSpecIniFile& Ini)
{
    // Erased before the check of Loaded, so an unloaded series leaves an empty profile, and
    // sections of slots that have since been emptied do not remain.
    Ini.EraseAllSections();
    if (Series.Loaded == 0) return;
    // An empty name marks a free slot, which gets no section. Named slots below 7 are written too,
    // though LoadIndicatorProfile reads descriptors from "INDEX7" on.
    for (int slot = 0; slot < ValueSlotCount; ++slot)
        if (!Series.SlotNames[static_cast<std::size_t>(slot)].empty())
            WriteIndicatorDescriptor(Ini, SlotSection(slot),
                                     Series.Indicators[static_cast<std::size_t>(slot)]);
    Ini.WriteByteArray(ProfileSection, "SCALE", AsVector(Series.SlotStyle));
    Ini.WriteIntegerArray(ProfileSection, "N_I_NormalColors", AsVector(Series.SlotColor));
    Ini.WriteIntegerArray(ProfileSection, "N_I_SelectColors", AsVector(Series.SlotColor2));
    Ini.WriteByteArray(ProfileSection, "N_I_Width", AsVector(Series.SlotWidth));
    // Which slots the chart draws (the ticks of the main window's view), so that a reopened
    // worksheet shows what was shown.
    Ini.WriteByteSet(ProfileSection, "N_I_Shown", Series.ShownSlots);
}

void LoadIndicatorProfile(TTime_Set& Series, const TSpecIniFile& Ini)
{
    // Frees the slots from 7 on and puts the standard RSI into slot 6, so the loop below begins
    // with no names left from earlier indicators.
    ResetIndicators(Series);
    // Each indicator goes back into the slot it was saved from: a slot without one (or whose
    // indicator cannot be computed) is held by a placeholder name meanwhile, so that the next
    // indicator does not move down into it.
    std::vector<int> held;
    // With sections for 7 and 9 but none for 8, slot 7 is filled, slot 8 gets the name " ", and
    // the indicator of section 9 then finds 9 as the next free slot. The slots must be visited in
    // ascending order for this to work.
    for (int slot = 7; slot < ValueSlotCount; ++slot) {
        TIndicatorDescriptor descriptor; // empty unless the section names one
        ReadIndicatorDescriptor(Ini, SlotSection(slot), descriptor);
        // With no array passed, the result goes into a slot of the series; ComputeIndicatorSlot
        // passes an array to choose the slot itself.
        CalcIndicator(Series, descriptor, nullptr);
        auto& name = Series.SlotNames[static_cast<std::size_t>(slot)];
        if (name.empty()) {
            name = " ";
            held.push_back(slot);
        }
    }
    // Emptied after the whole loop; freeing a slot earlier would let a later indicator take it.
    for (int slot : held)
        Series.EmptySlot(slot);
    // Read after the indicators are computed, so that the saved looks win over what the computing
    // set; an absent key keeps the latter.
    ReadSlotTable(Ini, "SCALE", Series.SlotStyle);
    ReadSlotTable(Ini, "N_I_NormalColors", Series.SlotColor);
    ReadSlotTable(Ini, "N_I_SelectColors", Series.SlotColor2);
    ReadSlotTable(Ini, "N_I_Width", Series.SlotWidth);
    // A profile written before the shown slots were kept leaves them as the computing set them.
    TByteSet shown;
    Ini.ReadByteSet(ProfileSection, "N_I_Shown", shown, Series.ShownSlots);
    // Slots 0..6 take the saved flag in every case, later ones when they hold an indicator. A slot
    // whose indicator could not be computed is therefore not marked as shown by an old flag.
    for (int slot = 0; slot < ValueSlotCount; ++slot)
        if (slot < 7 || !Series.SlotNames[static_cast<std::size_t>(slot)].empty())
            Series.ShownSlots[static_cast<std::size_t>(slot)] = shown[static_cast<std::size_t>(slot)];
    // Comes last, when the values and scale styles of all slots are settled.
    Series.CalcRanges();
}

void SaveIndicatorProfile(const TTime_Set& Series, const std::string& FileName)
{
    TSpecIniFile ini(FileName);
    SaveIndicatorProfile(Series, ini);
    ini.UpdateFile();
}

void LoadIndicatorProfile(TTime_Set& Series, const std::string& FileName)
{
    std::error_code ec;
    // A missing file leaves the indicators as they are, without the reset that an empty profile
    // would cause. The error_code form of exists reports a failure without throwing.
    if (!std::filesystem::exists(TSpecIniFile::ResolveFileName(FileName), ec)) return;
    const TSpecIniFile ini(FileName);
    LoadIndicatorProfile(Series, ini);
}

void SaveFigureList(const TTime_Set& Series, TSpecIniFile& Ini)
{
    Ini.WriteInteger(FiguresSection, "PrimitivesCount", static_cast<int>(Series.Figures.size()));
    // Sections are numbered from 0 without gaps and must match the names FigureSection makes for
    // reading.
    for (std::size_t i = 0; i < Series.Figures.size(); ++i)
        Series.Figures[i]->SaveToIni(Ini, "Primitive" + std::to_string(i));
}

namespace {

std::string FigureSection(int I)
{
    return "Primitive" + std::to_string(I);
}

// The first Count figures of the file, made for Series; at a section that holds none of a figure's
// keys the reading stops with the damage message (the figures before it read).
std::string ReadFigures(TTime_Set& Series, const TSpecIniFile& Ini, int Count,
                        std::vector<std::unique_ptr<TPrimitiveAbstract>>& Figures)
{
    for (int i = 0; i < Count; ++i) {
        std::unique_ptr<TPrimitiveAbstract> figure = CreatePrimitive(0, Series);
        // A figure that could not be created is skipped while the section number goes on, so
        // Figures may end up shorter than Count.
        if (!figure) continue;
        // Must be made before LoadFromIni, because it tells by the keys read since then whether
        // the section held any.
        const TItemKeysRead keys(Ini, FigureSection(i));
        figure->LoadFromIni(Ini, FigureSection(i), true);
        // Leaves before the figure is added: the unfinished one is destroyed here, and those
        // already in Figures stay with the caller.
        if (!keys.Found()) return DamagedItemMessage(Ini.FileName().string(), FigureSection(i), "a figure");
        Figures.push_back(std::move(figure));
    }
    // An empty text means that no damaged section was met.
    return {};
}

} // namespace

void LoadFigureList(TTime_Set& Series, const TSpecIniFile& Ini, bool ClearFirst)
{
    // This version is the tolerant one, used for worksheets: the old figures go first, and
    // whatever reads before a damaged section is kept.
    if (ClearFirst) Series.ClearPrimitives();
    // A damaged count reads no more figures than the file holds figure sections; the figures read
    // stop before a section that holds none of a figure's keys.
    const int declared = Ini.ReadInteger(FiguresSection, "PrimitivesCount", 0);
    // If the text declares 10 figures but holds sections for 4, at most 4 are read.
    const int count = BoundFileCount(declared, FileItemSections(Ini, declared, FigureSection)).Count;
    std::vector<std::unique_ptr<TPrimitiveAbstract>> read;
    // The returned damage message is dropped on purpose of the rule above: the figures in read are
    // taken regardless.
    ReadFigures(Series, Ini, count, read);
    for (auto& figure : read)
        Series.Figures.push_back(std::move(figure));
}

void SaveFigureList(const TTime_Set& Series, const std::string& FileName)
{
    TSpecIniFile ini(FileName);
    SaveFigureList(Series, ini);
    ini.UpdateFile();
}

void LoadFigureList(TTime_Set& Series, const std::string& FileName, bool ClearFirst)
{
    const TSpecIniFile ini(FileName);
    const int declared = ini.ReadInteger(FiguresSection, "PrimitivesCount", 0);
    const int figures = FileItemSections(ini, declared, FigureSection);
    // Unlike the version for an open INI, this one throws on a wrong count or a damaged section,
    // and does so before Series is touched.
    if (BoundFileCount(declared, figures).Damaged)
        throw std::runtime_error(
            DamagedCountMessage(FileName, "PrimitivesCount", declared, figures, "figures"));
    std::vector<std::unique_ptr<TPrimitiveAbstract>> read;
    const std::string damage = ReadFigures(Series, ini, BoundFileCount(declared, figures).Count, read);
    if (!damage.empty()) throw std::runtime_error(damage);
    // Reached when every figure has been read, so a failed load keeps the figures the series had.
    if (ClearFirst) Series.ClearPrimitives();
    for (auto& figure : read)
        Series.Figures.push_back(std::move(figure));
}

void ResetIndicators(TTime_Set& Series)
{
    EmptyIndicatorSlots(Series);
    // The name is what tells a free slot from a used one in this file, so it has to be empty here.
    for (int slot = 7; slot < ValueSlotCount; ++slot)
        Series.SlotNames[static_cast<std::size_t>(slot)].clear();
    TIndicatorDescriptor rsi;
    rsi.Kind = 8;
    rsi.RsiPeriod = 14;
    // The descriptor and the name are set even if the calculation then fails; ComputeIndicatorSlot
    // stores nothing but the values.
    Series.Indicators[6] = rsi;
    Series.SlotNames[6] = "RSI(14)";
    ComputeIndicatorSlot(Series, 6, rsi);
}

void ComputeIndicatorSlot(TTime_Set& Series, int Slot, const TIndicatorDescriptor& Descriptor)
{
    TTempArray values(Series.Count());
    // A result of -1 means that the indicator could not be computed, and the slot then keeps the
    // values it had. The values are collected in a temporary array, one place for each bar.
    if (CalcIndicator(Series, Descriptor, &values) != -1) values.StoreToSlot(Series, Slot);
}

void AddTaskRecords(TTime_Set& Series, TMultiFile& Container, std::uint8_t ViewTime, bool WithNatal,
                    double LbcBorder)
{
    // Stored in the series first, because SaveTaskOptions reads both values from there. They stay
    // changed in the series even when the saving fails later.
    Series.LbcBorder = LbcBorder;
    Series.ViewTime = ViewTime;
    FileServices().ProcessPendingEvents();
    Container.AddTextRecord(TaskRecordTimeZone, Series.TimeZone().Text());
    Container.AddRecord(TaskRecordTradeTime, {TradeTimeToText(Series.TradeTime)});
    TSpecIniFile options = MemoryIni();
    SaveTaskOptions(Series, options);
    Container.AddTextRecord(TaskRecordOptions, options.Text());
    FileServices().ProcessPendingEvents();
    Container.AddRecord(TaskRecordData, PriceFileLines(Series, 0, false, true));
    FileServices().ProcessPendingEvents();
    TSpecIniFile profile = MemoryIni();
    // For a series that is not loaded this record holds an empty profile.
    SaveIndicatorProfile(Series, profile);
    Container.AddTextRecord(TaskRecordIndicators, profile.Text());
    TSpecIniFile figures = MemoryIni();
    SaveFigureList(Series, figures);
    Container.AddTextRecord(TaskRecordPrimitives, figures.Text());
    if (WithNatal) {
        DateTimePlaceRecord place;
        std::string name;
        // The natal record comes from chart 0, whereas the options use the chart at
        // EventChartIndex.
        GetChartPlace(ChartRecords[0], place, name);
        const TNatalRecordBytes bytes = EncodeNatalRecord(place, name);
        Container.AddBinaryRecord(
            TaskRecordNatal, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    }
}

int SaveTaskFile(TTime_Set& Series, const std::string& FileName, std::uint8_t ViewTime, bool WithNatal,
                 double LbcBorder)
{
    // Covers both the building of the records and the writing, so an exception from either ends in
    // the message and TaskFileNotSaved.
    try {
        TMultiFile container;
        AddTaskRecords(Series, container, ViewTime, WithNatal, LbcBorder);
        container.SaveToFile(FileName);
        return TaskFileSaved;
    } catch (const std::exception& e) {
        FileServices().ShowMessage("The worksheet \"" + FileName + "\" was not saved: " + e.what());
        return TaskFileNotSaved;
    }
}

int LoadTaskFile(TTime_Set& Series, const std::string& FileName, const WorkMonitor* Status, bool PricesOnly,
                 const WorkMonitor* Progress)
{
    SeriesBusyGuard busy(Series);
    ShowStatus(Status, "Downloading Parameters");
    std::error_code ec;
    // A missing file gives its own code and no message; a file that is there but does not read is
    // refused with one.
    if (FileName.empty() || !std::filesystem::is_regular_file(FileName, ec)) return TaskFileMissing;
    auto refuse = [&](const std::string& Why) { return Refused(FileName, Status, Why); };

    TMultiFile container;
    try {
        container.LoadFromFile(FileName);
    } catch (const std::exception& e) {
        return refuse(e.what());
    }
    // The container lives until this call returns, which keeps the record lines used inside it
    // valid.
    return LoadTaskFile(Series, container, FileName, Status, PricesOnly, Progress);
}

int LoadTaskFile(TTime_Set& Series, const TMultiFile& container, const std::string& FileName,
                 const WorkMonitor* Status, bool PricesOnly, const WorkMonitor* Progress)
{
    SeriesBusyGuard busy(Series);
    auto refuse = [&](const std::string& Why) { return Refused(FileName, Status, Why); };
    TReadWorksheet read;
    // Looked up before anything else: without price lines there is nothing to load, and the series
    // is still unchanged at this point.
    read.Data = container.RecordLines(TaskRecordData);
    if (!read.Data)
        return refuse("it holds no price history (no \"" + std::string(TaskRecordData) + "\" record).");
    if (!TaskDataHoldsHistory(*read.Data))
        return refuse("its price history (\"" + std::string(TaskRecordData) + "\") holds no bar that reads.");

    try {
        ShowStatus(Status, "Downloading Time Zones");
        // Begins as a copy of the series' own zone, so a worksheet without a zone record keeps
        // that zone. The trade time below works the same way.
        read.Zone.Assign(Series.OwnTimeZone);
        if (const auto* lines = container.RecordLines(TaskRecordTimeZone)) read.Zone.LoadFromLines(*lines);
        ShowStatus(Status, "Downloading Trade Time");
        read.TradeTime = Series.TradeTime;
        if (const auto* lines = container.RecordLines(TaskRecordTradeTime); lines && !lines->empty())
            TradeTimeFromText(read.TradeTime, lines->front());
        ShowStatus(Status, "Downloading Settings");
        read.Options = CurrentOptions(Series);
        const auto* optionLines = container.RecordLines(TaskRecordOptions);
        // Without an options record an empty text is read: most options keep their values, but the
        // eSignal window returns to off, 570 and 960, and the scenario becomes empty.
        ReadOptions(MemoryIni(optionLines ? JoinedLines(*optionLines) : std::string()), read.Options);
        // With PricesOnly the natal record is not looked at, so damage in it does not stop the
        // prices from loading. A worksheet without the record is accepted too; one whose record
        // does not decode is refused.
        if (!PricesOnly) {
            std::string bytes;
            if (container.RecordBytes(TaskRecordNatal, bytes)) {
                if (!DecodeNatalRecord(bytes, read.NatalPlace, read.NatalName))
                    return refuse("its natal chart record is damaged.");
                read.HasNatal = true;
            }
        }
    } catch (const std::exception& e) {
        return refuse(e.what());
    }

    // The history: read with the worksheet's zone and options in force, which are taken back when it
    // does not read.
    const TTaskOptions oldOptions = CurrentOptions(Series);
    T_TZ oldZone;
    oldZone.Assign(Series.OwnTimeZone);
    const TTradeTime oldTradeTime = Series.TradeTime;
    // Puts back the options, the zone and the trade time, the three things changed ahead of the
    // reading. Anything else set before LoadFromTextFile must be added here.
    auto restore = [&] {
        ApplyOptions(Series, oldOptions);
        Series.OwnTimeZone.Assign(oldZone);
        Series.TradeTime = oldTradeTime;
    };
    ShowStatus(Status, "Downloading price history");
    // Set to an error at the start, and again by the catch, so an exception and a failing return
    // code take the same way out below.
    int code = TextLoadError;
    try {
        Series.OwnTimeZone.Assign(read.Zone);
        Series.TradeTime = read.TradeTime;
        ApplyOptions(Series, read.Options);
        code = LoadFromTextFile(Series, FileName, read.Data, false, -1, 0, TaskDataDateLayout, false,
                                Progress, EmptyValue);
    } catch (const std::exception&) {
        code = TextLoadError;
    }
    if (code != TextLoadDone) {
        restore();
        return refuse("its price history does not read (code " + std::to_string(code) + ").");
    }
    Series.CompactPanels();
    // The source the history came from, as the worksheet remembers it.
    Series.SourceFile = read.Options.LoadedFile;
    // Set once more after the reading, which was given the worksheet's own file name.
    Series.SourceName = read.Options.LoadedName;
    Series.Loaded = 1;
    // Needed here for PricesOnly, where LoadIndicatorProfile and its own range calculation do not
    // run.
    Series.CalcRanges();

    // From here on the new history stays: restore is not called any more.
    if (!PricesOnly) {
        ShowStatus(Status, "Downloading Indicators");
        // Without this record the indicator slots are left as they stand after the history was
        // read.
        if (const auto* lines = container.RecordLines(TaskRecordIndicators))
            LoadIndicatorProfile(Series, MemoryIni(JoinedLines(*lines)));
        ShowStatus(Status, "Downloading Charting Tools");
        const auto* figureLines = container.RecordLines(TaskRecordPrimitives);
        // Here a missing record counts as an empty list: the count is 0 and the series' former
        // figures are cleared.
        LoadFigureList(Series, MemoryIni(figureLines ? JoinedLines(*figureLines) : std::string()), true);
        if (read.HasNatal) {
            ShowStatus(Status, "Downloading Natal Chart");
            SetChartPlace(ChartRecords[0], read.NatalPlace, read.NatalName);
        }
    }
    MarkCustomTradeTime(Series);
    ShowStatus(Status, "");
    return TaskFileLoaded;
}

bool TaskDataHoldsHistory(const std::vector<std::string>& Lines)
{
    // Must use the same date layout as the LoadFromTextFile call above, or lines could pass this
    // test and then fail to load.
    return PriceLinesHoldABar(Lines, TaskDataDateLayout, 0);
}

void SaveCloseSeries(const TTime_Set& Series, const std::string& FileName)
{
    // Each bar takes 16 bytes, the time and then the close as little-endian doubles, with no
    // header. Three bars make 48 bytes, and a series without bars gives an empty file.
    std::string bytes(static_cast<std::size_t>(Series.Count()) * 16, '\0');
    auto* out = reinterpret_cast<std::uint8_t*>(bytes.data());
    // Bars are numbered from 1 to Count(), both included.
    for (int i = 1; i <= Series.Count(); ++i) {
        PutDoubleLE(Series.Bar(i)->Time, out);
        PutDoubleLE(Series.Bar(i)->Close(), out + 8);
        out += 16;
    }
    platform::SaveFileAtomically(FileName, bytes);
}

} // namespace qv
