#pragma once
// The event list: up to 301 event definitions that a logical formula names L1..L301 (L1 is slot 0),
// with the list's name. Editors, the simple models, the efficiency test, the events document and the
// events clipboard window keep their events in one. The list is stored in an event-list (ZUR) file,
// an INI file whose section OPTIONS carries the name and the formula and whose other sections hold one
// event each; the formula is not part of the list: its owner passes it in and gets it back.
//
// The occupied slots are always 0..Count()-1: adding fills the next slot, deleting moves the later
// events down, and reading a file whose event sections have gaps closes them up in file order.
#include "events/definition/event_def.hpp"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

class TSpecIniFile;

inline constexpr int EventsListCapacity = 301;
inline constexpr std::size_t EventsListNameCapacity = 250;

// Colours 0x00BBGGRR of the list's events, by slot index mod 6: red, blue, green, fuchsia, olive,
// maroon.
inline constexpr std::array<std::uint32_t, 6> EventPalette = {0x0000FF, 0xFF0000, 0x008000,
                                                              0xFF00FF, 0x008080, 0x000080};
// The colour of an event's group mark VVal1: 1 red, 2 blue, 3 teal; 0 for the other marks (the event
// keeps its palette colour).
std::uint32_t EventGroupColor(std::int32_t VVal1);

// Keys and section names of the event-list file.
inline constexpr std::string_view ZurOptionsSection = "OPTIONS";
inline constexpr int ZurFileVersion = 2; // the version written
// The section of slot I in a file of the version: "L" + (I + 1) in version 1, "Event" + I in version 2,
// empty for other versions (which hold no events the readers take).
std::string ZurEventSection(int Version, int I);

class TEventsList
{
public:
    std::string UserName; // the list's name ("Model Name"), at most 250 characters
    std::string FileName; // the file last written by SaveToFile or read by ZurFileRead
    // What the last successful read has to tell about its file, for the window to show: a FORMULA key
    // that is present but empty (or blank) gives the empty formula it says, and this notice. Empty
    // otherwise.
    std::string ReadNotice;

    // Number of events held.
    int Count() const { return static_cast<int>(events_.size()); }
    // Copies the event of slot I into Def; leaves Def as it was when the slot is empty.
    void GetEvent(int I, TEventDef& Def) const;
    // The event of slot I, which must be occupied (0 <= I < Count()).
    const TEventDef& Event(int I) const { return events_[static_cast<std::size_t>(I)]; }
    // Overwrites the event of slot I; false (and nothing changes) when the slot is empty.
    bool SetEvent(int I, const TEventDef& Def);

    // Stores a copy in the next free slot with VVal1..VVal7 set to 0; false when all 301 slots are
    // taken. With Recolor the palette colours are assigned afterwards, also when nothing was stored.
    bool AddEvent(const TEventDef& Def, bool Recolor);
    // The same, keeping VVal1..VVal7; the palette colours are always assigned afterwards.
    bool AddEventCopy(const TEventDef& Def);
    // Removes the event of slot I, moving the later events one slot down, then with Recolor assigns
    // the palette colours. An index outside the occupied slots does nothing.
    void DeleteEvent(int I, bool Recolor);
    void Clear();

    // The event of slot i takes EventPalette[i mod 6].
    void AssignColors();
    // AssignColors, then every event whose VVal1 is 1, 2 or 3 takes its group colour.
    void AssignGroupColors();
    void SetDefaultColors() { AssignGroupColors(); }

    // With ClearFirst the lines are cleared; then one line per event: "L" + (i + 1) + three blanks +
    // the event's description (orb shown).
    void FillStrings(std::vector<std::string>& Lines, bool ClearFirst) const;
    // True when one of the events is instantaneous (`_CM` 1).
    bool HasInstantEvent() const;

    // Writes the event-list file: every section of an existing file is erased, then OPTIONS (USERNAME,
    // NObjModel 0, FORMULA, VERSION_ZUR_FILE 2, COUNT) and one section "Event" + i per event, with the
    // header "L" + (i + 1), weight 1 and no orb proportion or shift. The name and the formula are
    // written with control characters as blanks. The file is replaced atomically; false when it cannot
    // be written (the file on the disk is then unchanged). FileName takes the name in every case.
    bool SaveToFile(const std::string& Name, const std::string& Formula);
    // Replaces the list by the events of the file and gives its formula ("L1" when absent). The event
    // sections are chosen by VERSION_ZUR_FILE (1 when absent; other versions hold no events); a section
    // that does not read as an event is skipped and the events keep their file order. A missing file
    // gives an empty list, an empty name and "L1", and true. A file that exists but cannot be read
    // gives false and changes nothing.
    bool ZurFileRead(const std::string& Name, std::string& Formula);
    // Appends the events of the file (sections chosen by its version as in ZurFileRead) with AddEvent
    // and recolouring: events beyond the 301st are dropped. The list's name and the formula are taken
    // from the file; FileName is not changed. False, with nothing changed, when the file exists but
    // cannot be read.
    bool ZurFileAppend(const std::string& Name, std::string& Formula);
    // The event-list file's text as SaveToFile writes it (a worksheet keeps it as one of its records).
    std::string ZurText(const std::string& Formula) const;
    // ZurFileRead from such a text; FileName is not changed. An empty text gives an empty list, an
    // empty name and "L1".
    void ZurTextRead(std::string_view Text, std::string& Formula);

    // Classifies the logical formula over the events L1..L(Count): 0 it can hold only at the moments
    // of the instantaneous events, 1 it can hold over intervals (also whenever it uses FILTER or
    // RANGE), 2 the list is empty or the formula does not evaluate. Message is empty unless the
    // formula was rejected by the evaluator (unknown identifier, unbalanced parentheses). Binds entries
    // 1..Count of the formula evaluator's variable table to trial values and clears every other entry
    // named "L" + digits, so no name left from a longer list can be used.
    std::uint8_t CheckFormula(const std::string& Formula, std::string& Message) const;

private:
    // Reads the file's events (sections by the file's version) into a new list; false when the file
    // exists but cannot be read.
    static bool ReadFile(const std::string& Name, std::string& UserName, std::string& Formula,
                         std::vector<TEventDef>& Events, std::string& Notice);
    static void ReadIni(const TSpecIniFile& Ini, std::string& UserName, std::string& Formula,
                        std::vector<TEventDef>& Events, bool& EmptyFormula);
    static std::string EmptyFormulaNotice(std::string_view Name);
    void WriteIni(TSpecIniFile& Ini, const std::string& Formula) const;

    std::vector<TEventDef> events_; // slots 0..Count()-1
};

} // namespace qv
