/*
 * Keeps a list of items, each made of one or more events with a note and a status, and moves it
 * between memory and a settings file. Each item writes and reads its own section, while the base
 * numbers the sections, bounds the counts found in a file and takes the file's items over only
 * after all of them were read. To find the active items, the base has each item fill a shared bar
 * array through the series source and looks for data in it. Messages and the note dialog go
 * through one replaceable services object, so the same code runs without windows.
 */
#include "events/evaluation/knowledge.hpp"

#include "core/base/empty_value.hpp"
#include "core/base/short_string.hpp"
#include "core/notify/form_messages.hpp"
#include "core/programpaths/program_paths.hpp"
#include "core/programpaths/read_only_file.hpp"
#include "core/settings/file_counts.hpp"
#include "core/text/file_names.hpp"
#include "events/definition/event_ini.hpp"
#include "events/definition/event_text.hpp"

#include <algorithm>
#include <exception>

namespace qv {

namespace {

// These names are the file format: with a changed one, the values in existing files are no longer
// found and the defaults are read instead.
constexpr std::string_view OptionsSection = "OPTIONS";
constexpr std::string_view CountKey = "COUNT";
constexpr std::string_view StockKey = "STOCK";
constexpr std::string_view NumberingKey = "NObjMod";
constexpr std::string_view KindKey = "Know_T";
constexpr std::string_view InfoKey = "Know_Info";
constexpr std::string_view StatusKey = "Know_Status";
constexpr std::string_view EventCountKey = "Know_L_Count";
constexpr std::string_view FormulaKey = "Know_Formula";

KnowledgeServices* gInstalled = nullptr;

std::string ItemSection(int I)
{
    return "ITEM-" + std::to_string(I);
}

// J counts from 1, because the first event is in the item's own section: "ITEM-2_ADDIT_1" holds
// the second event of the third item.
std::string AdditionalSection(const std::string& Section, int J)
{
    return Section + "_ADDIT_" + std::to_string(J);
}

void WriteEvent(const TEventDef& Def, TSpecIniFile& Ini, const std::string& Section)
{
    EventWrite(Def, Ini, Section, 1.0, "", EmptyValue, EmptyValue);
}

// The section's event; the defaults of its kind where it does not read.
TEventDef ReadEvent(const TSpecIniFile& Ini, const std::string& Section, int NObjMod)
{
    TEventDef def = EventReadDefaults(Ini, Section);
    // EventRead works on a copy, so a read that fails halfway leaves nothing in the defaults that
    // are returned then.
    TEventDef read = def;
    double weight = 1.0, orbProp = EmptyValue, orbShift = EmptyValue;
    std::string name;
    return EventRead(read, weight, Ini, Section, name, orbProp, orbShift, NObjMod) ? read : def;
}

} // namespace

KnowledgeServices& KnowledgeWindowServices()
{
    // The fallback lives until the program ends, so the returned reference stays valid when
    // nothing is installed.
    static KnowledgeServices none;
    return gInstalled != nullptr ? *gInstalled : none;
}

void SetKnowledgeServices(KnowledgeServices* Services)
{
    gInstalled = Services;
}

bool KnowledgeEditDialog(std::int32_t& Status, std::string& Note, std::string_view Caption)
{
    Note.clear();
    return KnowledgeWindowServices().EditInfo(Status, Note, Caption);
}

// ---- TKnowledge

std::unique_ptr<TKnowledge> TKnowledge::CreateEmpty()
{
    return std::make_unique<TKnowledge>();
}

std::unique_ptr<TKnowledge> TKnowledge::Create(const TEventDef& Def, bool& Accepted)
{
    auto item = CreateEmpty();
    std::string note;
    std::int32_t status = item->Status;
    // The text and status are taken over even after a cancel, so the caller has to look at
    // Accepted before adding the item to a base.
    Accepted = KnowledgeEditDialog(status, note, EventText(Def, true, "MAXORB"));
    item->Status = status;
    // An empty note leaves Info without a value, and WriteToIni then writes no note key.
    if (!note.empty()) item->Info = CutToCapacity(note, KnowledgeNoteCapacity);
    item->Events.push_back(Def);
    return item;
}

std::unique_ptr<TKnowledge> TKnowledge::CreateWithInfo(const TEventDef& Def, std::string_view Note,
                                                       std::int32_t Status)
{
    auto item = CreateEmpty();
    item->Status = Status;
    if (!Note.empty()) item->Info = CutToCapacity(Note, KnowledgeNoteCapacity);
    item->Events.push_back(Def);
    return item;
}

void TKnowledge::Clear()
{
    Events.clear();
    Formula.reset();
    Info.reset();
}

void TKnowledge::ComputeSeries(KnowledgeSeriesSource& Series, int FirstBar, TDArray& Target,
                               int LastBar) const
{
    // Target is left untouched for other kinds, and by the source for an empty event list, so the
    // caller has to fill it beforehand.
    if (Kind == 0) {
        std::vector<TEventDef> one;
        if (!Events.empty()) one.push_back(Events.front());
        Series.FormulaSeriesToArray(one, "L1", FirstBar, LastBar, false, false, Target);
    } else if (Kind == 1) {
        Series.FormulaSeriesToArray(Events, Formula.value_or(""), FirstBar, LastBar, false, false, Target);
    }
}

void TKnowledge::WriteToIni(TSpecIniFile& Ini, const std::string& Section) const
{
    Ini.WriteInteger(Section, KindKey, Kind);
    if (Info) Ini.WriteUserText(Section, InfoKey, *Info);
    // Kind and status are written before the return for an empty event list, so the section of
    // such an item still holds keys when ReadFile looks for them.
    Ini.WriteInteger(Section, StatusKey, Status);
    if (Events.empty()) return;
    if (Kind == 0) {
        WriteEvent(Events.front(), Ini, Section);
    } else if (Kind == 1) {
        WriteEvent(Events.front(), Ini, Section);
        // The count includes the event in the item's own section: three events give 3 here and the
        // additional sections 1 and 2.
        Ini.WriteInteger(Section, EventCountKey, static_cast<int>(Events.size()));
        Ini.WriteUserText(Section, FormulaKey, Formula.value_or(""));
        for (std::size_t j = 1; j < Events.size(); ++j)
            WriteEvent(Events[j], Ini, AdditionalSection(Section, static_cast<int>(j)));
    }
}

void TKnowledge::ReadFromIni(const TSpecIniFile& Ini, const std::string& Section, int NObjMod)
{
    Clear();
    // A missing kind gives -1, which matches neither branch below and leaves the item without
    // events.
    Kind = Ini.ReadInteger(Section, KindKey, -1);
    // The default is a blank, so Info has a value after every read, even when the file has no
    // note.
    Info = Ini.ReadString(Section, InfoKey, " ");
    Status = Ini.ReadInteger(Section, StatusKey, 0);
    if (Kind == 0) {
        Events.push_back(ReadEvent(Ini, Section, NObjMod));
    } else if (Kind == 1) {
        // The bound adds 1 for the item's own event: a count of 5 with only the additional
        // sections 1 and 2 present gives 1 + 2 = 3 events.
        int count = Ini.ReadInteger(Section, EventCountKey, 0);
        // The item's own event and the run of its additional sections that hold keys.
        if (count > 1)
            count = BoundFileCount(
                        count, 1 + FileItemSections(Ini, count - 1,
                                                    [&](int j) { return AdditionalSection(Section, j + 1); }))
                        .Count;
        Formula = Ini.ReadString(Section, FormulaKey, "");
        // This event is read whatever the count says, so a count of 0 or 1 still gives one event.
        Events.push_back(ReadEvent(Ini, Section, NObjMod));
        for (int j = 1; j < count; ++j)
            Events.push_back(ReadEvent(Ini, AdditionalSection(Section, j), NObjMod));
    }
}

void TKnowledge::GetSummary(TKnowledgeSummary& Summary) const
{
    std::string text;
    if (Kind == 0) {
        if (!Events.empty())
            text = CutToCapacity(EventText(Events.front(), true, "MAXORB"), KnowledgeSummaryCapacity);
    } else if (Kind == 1) {
        text = CutToCapacity(Formula.value_or(""), KnowledgeSummaryCapacity);
        for (const TEventDef& d : Events)
            text = CutToCapacity(text + "@" + EventText(d, true, "MAXORB"), KnowledgeSummaryCapacity);
    }
    Summary.Text = std::move(text);
    Summary.Status = Status;
    // The pointer leads into the item itself, so the summary must not be used after the item is
    // changed or deleted.
    Summary.Info = Info ? &*Info : nullptr;
}

// ---- TKnowledgeDB

TKnowledgeDB::TKnowledgeDB(KnowledgeSeriesSource* Dynamic) : Dynamic(Dynamic)
{
    try {
        FileName = ProgramFolder("DYN\\") + std::string(DefaultKnowledgeFile);
    } catch (const std::exception&) {
        FileName = "DYN\\" + std::string(DefaultKnowledgeFile);
    }
}

void TKnowledgeDB::Add(std::unique_ptr<TKnowledge> Item)
{
    // A null item changes nothing and sends no message; later code can thus dereference every
    // element of items_.
    if (!Item) return;
    items_.push_back(std::move(Item));
    Changed = true;
    // Sent after the append, so a window that reacts to it already finds the new item.
    SendToAllForms(KnowledgeChangedMessage, 0, 0);
}

void TKnowledgeDB::Delete(int Index)
{
    if (Index < 0 || Index >= Count()) return;
    // The items behind it move down by one, so indices collected earlier, for example by
    // FindActive, no longer fit.
    items_.erase(items_.begin() + Index);
    Changed = true;
}

void TKnowledgeDB::Clear()
{
    items_.clear();
    Changed = true;
}

bool TKnowledgeDB::Open(const std::string& Name)
{
    // The file is read into locals, so a failed read leaves the items, Stock, Changed and FileName
    // as they were.
    std::vector<std::unique_ptr<TKnowledge>> items;
    std::string stock;
    if (!ReadFile(Name, items, stock)) return false;
    items_ = std::move(items);
    Stock = std::move(stock);
    Changed = false;
    FileName = Name;
    return true;
}

bool TKnowledgeDB::LoadFromFile(const std::string& Name)
{
    std::vector<std::unique_ptr<TKnowledge>> items;
    std::string stock;
    if (!ReadFile(Name, items, stock)) return false;
    for (auto& item : items)
        items_.push_back(std::move(item));
    // The file's stock replaces the present one although the items are only appended.
    Stock = std::move(stock);
    Changed = true;
    return true;
}

bool TKnowledgeDB::ReadFile(const std::string& Name, std::vector<std::unique_ptr<TKnowledge>>& Items,
                            std::string& FileStock)
{
    std::unique_ptr<TSpecIniFile> ini;
    try {
        ini = std::make_unique<TSpecIniFile>(ProgramPath(Name));
        // A load error is turned into the same null pointer as an exception, so one message below
        // serves both.
        if (!ini->LoadError().empty()) ini.reset();
    } catch (const std::exception&) {
        ini.reset();
    }
    if (!ini) {
        KnowledgeWindowServices().ShowMessage("The file " + Name + " cannot be read!");
        return false;
    }
    FileStock = CutToCapacity(ini->ReadString(OptionsSection, StockKey, ""), KnowledgeStockCapacity);
    // A damaged count reads no more items than the file holds sections of items; an item's section
    // that holds none of its keys is damage.
    const int declared = ini->ReadInteger(OptionsSection, CountKey, 0);
    // With COUNT 50 and only ITEM-0 to ITEM-2 holding keys, three items are read.
    const int count = BoundFileCount(declared, FileItemSections(*ini, declared, ItemSection)).Count;
    const int numbering = ini->ReadInteger(OptionsSection, NumberingKey, 0);
    std::vector<std::unique_ptr<TKnowledge>> read;
    for (int i = 0; i < count; ++i) {
        auto item = TKnowledge::CreateEmpty();
        // Has to be created before the item is read and asked afterwards, since it tells whether
        // that read found any key.
        const TItemKeysRead keys(*ini, ItemSection(i));
        item->ReadFromIni(*ini, ItemSection(i), numbering);
        if (!keys.Found()) {
            KnowledgeWindowServices().ShowMessage(
                DamagedItemMessage(Name, ItemSection(i), "a knowledge item"));
            // One damaged item refuses the whole file; the items read so far are dropped and Items
            // is still untouched.
            return false;
        }
        read.push_back(std::move(item));
    }
    for (auto& item : read)
        Items.push_back(std::move(item));
    return true;
}

bool TKnowledgeDB::SaveToFile(const std::string& Name)
{
    FileName = ChangeFileExt(Name, KnowledgeFileExtension);
    if (FileIsReadOnlyOnDisk(FileName)) {
        KnowledgeWindowServices().ShowMessage(ReadOnlyFileMessage(FileName));
        return false;
    }
    try {
        TSpecIniFile ini(ProgramPath(FileName));
        // Without this, a base that shrank from five items to three would leave ITEM-3 and ITEM-4
        // in the file.
        ini.EraseAllSections();
        ini.WriteInteger(OptionsSection, CountKey, Count());
        ini.WriteUserText(OptionsSection, StockKey, Stock);
        ini.WriteInteger(OptionsSection, NumberingKey, 0);
        for (int i = 0; i < Count(); ++i)
            items_[static_cast<std::size_t>(i)]->WriteToIni(ini, ItemSection(i));
        ini.UpdateFile(); // the whole file at once, atomically
        return true;
    } catch (const std::exception&) {
        // Only the result tells of a failure here; no message is shown, unlike for a read-only
        // file.
        return false;
    }
}

void TKnowledgeDB::FindActive(int FirstBar, int LastBar, const WorkMonitor* Progress,
                              std::vector<std::string>& Indices)
{
    Indices.clear();
    if (Dynamic == nullptr) return;
    // Bars -5 to 500 over a table of 300 bars become 1 to 300.
    const int last = std::min(LastBar, Dynamic->BarCount());
    const int first = std::max(FirstBar, 1);
    // Ten bars give no progress reports, eleven do; the sum is done in 64 bits so that extreme bar
    // numbers cannot overflow.
    const bool showProgress = Progress != nullptr && static_cast<long long>(last) - first + 1 > 10;
    const int count = Count();
    TDArray series(first, last);
    for (int i = 0; i < count; ++i) {
        // One array serves all items, and ComputeSeries may write nothing, so without the reset an
        // item could be reported for its predecessor's values.
        series.Fill(0);
        items_[static_cast<std::size_t>(i)]->ComputeSeries(*Dynamic, first, series, last);
        if (series.HasData(first, last)) Indices.push_back(std::to_string(i));
        // The integer division gives whole percents: with three items the reports are 0.0, 0.33
        // and 0.66, so 1.0 is never reached.
        if (showProgress) Progress->Progress((i * 100 / count) / 100.0);
    }
}

std::string KnowledgeChangedQuestion(const std::string& FileName)
{
    return "The Knoweledge DB file " + FileName + " was changed. Do your want save it ?";
}

} // namespace qv
