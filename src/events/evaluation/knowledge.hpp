#pragma once
// The knowledge base: events, or logical formulas over events, that the user marked as meaningful for
// the market at hand, each with a short note and a status saying which way the market tends to move
// when it occurs. One program-wide base lives from the main window's first showing to the end of the
// run; the events editor and the find window add items, the knowledge window lists, deletes, finds
// the active items and loads and saves other files.
//
// The knowledge file (".KNW", default "DYN\Default.knw"), a settings file:
//   [OPTIONS]  COUNT (items), STOCK, NObjMod (written 0; the body numbering of the events read)
//   [ITEM-i]   Know_T (kind), Know_Info (the note, only when there is one), Know_Status, then for
//              kind 0 the item's event; for kind 1 its first event, Know_L_Count, Know_Formula
//   [ITEM-i_ADDIT_j]  event j + 1 of a kind-1 item (j = 1 .. count - 1)
// Events are written with an empty name, weight 1.0 and no orb proportion or shift; notes and
// formulas with their control characters as blanks.
#include "astro/darray/d_array.hpp"
#include "core/notify/work_monitor.hpp"
#include "core/settings/settings_file.hpp"
#include "events/definition/event_def.hpp"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

// Sent to every window when an item is added (zeros as parameters).
inline constexpr int KnowledgeChangedMessage = 1364;

// The status names, for the values -2 .. 2 in this order.
inline constexpr std::array<const char*, 5> KnowledgeStatusNames = {
    "Strong Down Factor", "Down Factor", "Attention", "Up Factor", "Strong Up Factor"};

inline constexpr std::size_t KnowledgeNoteCapacity = 255;
inline constexpr std::size_t KnowledgeStockCapacity = 100;
inline constexpr std::size_t KnowledgeSummaryCapacity = 100;
inline constexpr std::string_view KnowledgeFileExtension = ".KNW";
inline constexpr std::string_view DefaultKnowledgeFile = "Default.knw";

// What the knowledge base needs of the astro series object: the bars of its table and the series
// of a logical formula (variables L1..Ln, the events in order) over events between two bars, into a
// bar array. The astro series object implements it.
class KnowledgeSeriesSource
{
public:
    virtual ~KnowledgeSeriesSource() = default;
    // The bars of the series object's table, numbered from 1.
    virtual int BarCount() const = 0;
    // Out[FirstBar..LastBar] := the formula's value at each bar (0 where it fails); nothing for an
    // empty event list. ShowProgress opens the shared progress window, ShowErrors reports a formula
    // that does not parse.
    virtual void FormulaSeriesToArray(const std::vector<TEventDef>& Events, const std::string& Formula,
                                      int FirstBar, int LastBar, bool ShowProgress, bool ShowErrors,
                                      TDArray& Out) = 0;
};

// What the knowledge base needs of the windows: a message box and the "Event's Information" dialog.
// The window layer installs them when the program starts (events/ui/knowledge); until then, and in
// headless use, a message goes nowhere and the dialog is cancelled.
class KnowledgeServices
{
public:
    virtual ~KnowledgeServices() = default;
    virtual void ShowMessage(std::string_view /*Text*/) {}
    // The dialog: shows Caption (an event's description), lets the user choose a status and type a
    // note; on OK sets Status and Note and gives true.
    virtual bool EditInfo(std::int32_t& /*Status*/, std::string& /*Note*/, std::string_view /*Caption*/)
    {
        return false;
    }
};

// The installed services, or the default ones.
KnowledgeServices& KnowledgeWindowServices();
// Installs the services (nullptr: the default ones again). The caller keeps them alive.
void SetKnowledgeServices(KnowledgeServices* Services);

// The "Event's Information" dialog through the installed services. Note is cleared first; on OK
// Status becomes the chosen status (-2 .. 2) and Note the typed note (at most 255 characters).
bool KnowledgeEditDialog(std::int32_t& Status, std::string& Note, std::string_view Caption);
inline bool EditKnowledgeInfo(std::int32_t& Status, std::string& Note, std::string_view Caption)
{
    return KnowledgeEditDialog(Status, Note, Caption);
}

// How the knowledge window shows an item.
struct TKnowledgeSummary
{
    std::string Text; // at most 100 characters
    std::int32_t Status = 0;
    const std::string* Info = nullptr; // the item's note, nullptr when it has none
};

// One item.
class TKnowledge
{
public:
    std::int32_t Status = 0;         // -2 Strong Down Factor .. 2 Strong Up Factor
    std::optional<std::string> Info; // the note ("Brief Information")
    std::int32_t Kind = 0;           // 0 one event, 1 a logical formula over events; -1 from a file: neither
    std::optional<std::string> Formula; // kind 1: the formula over L1..Ln
    std::vector<TEventDef> Events;      // kind 0: exactly one; kind 1: the formula's events, Ln the n-th

    // Every field none or 0, no events.
    static std::unique_ptr<TKnowledge> CreateEmpty();
    // Shows the dialog with the event's description; the item (kind 0, a copy of the event, the
    // status chosen, a non-empty note) is made whether or not the user accepted, which Accepted says.
    static std::unique_ptr<TKnowledge> Create(const TEventDef& Def, bool& Accepted);
    // The same without the dialog.
    static std::unique_ptr<TKnowledge> CreateWithInfo(const TEventDef& Def, std::string_view Note,
                                                      std::int32_t Status);

    // Drops the events, the formula and the note; Kind and Status stay.
    void Clear();

    // Kind 0: the series of the formula "L1" over its event; kind 1: its formula over its events;
    // into Target between the two bars. Other kinds compute nothing.
    void ComputeSeries(KnowledgeSeriesSource& Series, int FirstBar, TDArray& Target, int LastBar) const;

    void WriteToIni(TSpecIniFile& Ini, const std::string& Section) const;
    // Replaces the item's fields by the section's (NObjMod: the file's body numbering). Every event
    // that the file lists is taken, with the defaults of its kind where its keys do not read, so that
    // a formula's L1..Ln keep their events. A damaged count reads no more events than the run of the
    // item's additional sections that hold keys.
    void ReadFromIni(const TSpecIniFile& Ini, const std::string& Section, int NObjMod);

    // Kind 0: the event's description; kind 1: the formula, then "@" and the description of each
    // event; cut to 100 characters after every step.
    void GetSummary(TKnowledgeSummary& Summary) const;
};

// The base.
class TKnowledgeDB
{
public:
    // No items, not changed, FileName "<program folder>\DYN\Default.knw". Dynamic may be nullptr
    // (then FindActive finds nothing).
    explicit TKnowledgeDB(KnowledgeSeriesSource* Dynamic);
    TKnowledgeDB(const TKnowledgeDB&) = delete;
    TKnowledgeDB& operator=(const TKnowledgeDB&) = delete;

    std::string Stock;                        // the security the base belongs to, at most 100 characters
    KnowledgeSeriesSource* Dynamic = nullptr; // not owned
    bool Changed = false;                     // set by every change, cleared only by Open
    std::string FileName;                     // the file last opened or saved

    int Count() const { return static_cast<int>(items_.size()); }
    TKnowledge& GetItem(int Index) { return *items_.at(static_cast<std::size_t>(Index)); }
    const TKnowledge& GetItem(int Index) const { return *items_.at(static_cast<std::size_t>(Index)); }
    void GetSummary(int Index, TKnowledgeSummary& Summary) const { GetItem(Index).GetSummary(Summary); }

    // Appends the item, sets Changed and sends KnowledgeChangedMessage to every window.
    void Add(std::unique_ptr<TKnowledge> Item);
    // Removes item Index (0 <= Index < Count) and sets Changed; other indices change nothing.
    void Delete(int Index);
    // Removes every item; sets Changed.
    void Clear();

    // Replaces the items by the file's, then Changed false and FileName the name. Load opens
    // FileName. A missing file opens as an empty base.
    bool Open(const std::string& Name);
    bool Load() { return Open(FileName); }
    // Appends the file's items (a missing file adds none) and sets Changed. The body numbering of
    // the file's events is its "NObjMod"; FileName stays.
    // Both take the file's STOCK. A file that exists but cannot be read is refused with "The file
    // <name> cannot be read!": the base stays as it was and the result is false.
    bool LoadFromFile(const std::string& Name);

    // FileName becomes the name with the extension ".KNW". A read-only file is refused with "The
    // file <name> is read only!" and nothing is written; otherwise the file's sections are erased
    // and the base is written, the whole file at once. Changed stays as it is. False when nothing
    // was written. Save saves to FileName.
    bool SaveToFile(const std::string& Name);
    bool Save() { return SaveToFile(FileName); }

    // Empties Indices, then adds (as decimal text) the index of every item whose series has a value
    // other than 0 and 1e10 between the bars, the last bar limited to the bars of the series object
    // and the first to at least 1. When that range holds more than 10 bars, Progress is told after
    // each item (item index x 100 / count, percent as a fraction); the caller's progress bar shows
    // from the first report and is hidden when the search returns.
    void FindActive(int FirstBar, int LastBar, const WorkMonitor* Progress,
                    std::vector<std::string>& Indices);

    // The names other units use for the same operations (same arguments).
    bool SaveAs(const std::string& Name) { return SaveToFile(Name); }
    void GetDescription(int Index, TKnowledgeSummary& Summary) const { GetSummary(Index, Summary); }
    void SelectItems(int FirstBar, int LastBar, const WorkMonitor* Progress,
                     std::vector<std::string>& Indices)
    {
        FindActive(FirstBar, LastBar, Progress, Indices);
    }

private:
    static bool ReadFile(const std::string& Name, std::vector<std::unique_ptr<TKnowledge>>& Items,
                         std::string& FileStock);

    std::vector<std::unique_ptr<TKnowledge>> items_;
};

// "The Knoweledge DB file " + name + " was changed. Do your want save it ?"
std::string KnowledgeChangedQuestion(const std::string& FileName);

} // namespace qv
