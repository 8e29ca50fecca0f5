/*
 * Keeps a list's events in one vector and turns them into an INI document and back. Saving to a
 * file and rendering as text both go through WriteIni, and both ways of reading go through
 * ReadIni, so file and text share one layout. The readers fill local variables first and move them
 * into the list only when the read is through, so a failed read leaves the list as it stood.
 * Palette colours depend on the slot, so changes that shift or add slots can end in AssignColors.
 */
#include "events/lists/events_list.hpp"

#include "core/base/empty_value.hpp"
#include "core/base/short_string.hpp"
#include "core/settings/settings_file.hpp"
#include "events/definition/event_ini.hpp"
#include "events/definition/event_text.hpp"

#include <exception>
#include <memory>

namespace qv {

namespace {

constexpr std::string_view UserNameKey = "USERNAME";
constexpr std::string_view NumberingKey = "NObjModel";
constexpr std::string_view FormulaKey = "FORMULA";
constexpr std::string_view VersionKey = "VERSION_ZUR_FILE";
constexpr std::string_view CountKey = "COUNT";
constexpr std::string_view DefaultFormula = "L1";

// The file opened for reading; null when it exists but cannot be read (or its name is refused).
std::unique_ptr<TSpecIniFile> OpenForReading(const std::string& name)
{
    // A constructor that throws and a load that reports an error both end as null, the one failure
    // ReadFile has to test.
    try {
        auto ini = std::make_unique<TSpecIniFile>(name);
        if (!ini->LoadError().empty()) return nullptr;
        return ini;
    } catch (const std::exception&) {
        return nullptr;
    }
}

} // namespace

// Red is the low byte of the value: 0x808000 has blue 0x80 and green 0x80, hence teal.
std::uint32_t EventGroupColor(std::int32_t VVal1)
{
    switch (VVal1) {
    case 1:
        return 0x0000FF; // red
    case 2:
        return 0xFF0000; // blue
    case 3:
        return 0x808000; // teal
    default:
        return 0;
    }
}

// The two layouts number differently: slot 4 is section "L5" in version 1 and "Event4" in version
// 2.
std::string ZurEventSection(int Version, int I)
{
    if (Version == 1) return "L" + std::to_string(I + 1);
    if (Version == 2) return "Event" + std::to_string(I);
    return {};
}

void TEventsList::GetEvent(int I, TEventDef& Def) const
{
    if (I >= 0 && I < Count()) Def = events_[static_cast<std::size_t>(I)];
}

bool TEventsList::SetEvent(int I, const TEventDef& Def)
{
    if (I < 0 || I >= Count()) return false;
    events_[static_cast<std::size_t>(I)] = Def;
    return true;
}

bool TEventsList::AddEvent(const TEventDef& Def, bool Recolor)
{
    bool stored = false;
    if (Count() < EventsListCapacity) {
        TEventDef d = Def;
        d.VVal1 = d.VVal2 = d.VVal3 = d.VVal4 = d.VVal5 = d.VVal6 = d.VVal7 = 0;
        events_.push_back(d);
        stored = true;
    }
    if (Recolor) AssignColors();
    return stored;
}

bool TEventsList::AddEventCopy(const TEventDef& Def)
{
    bool stored = false;
    if (Count() < EventsListCapacity) {
        events_.push_back(Def);
        stored = true;
    }
    AssignColors();
    return stored;
}

void TEventsList::DeleteEvent(int I, bool Recolor)
{
    if (I < 0 || I >= Count()) return;
    // The later events slide down, so a caller that deletes several slots by index has to go from
    // the highest to the lowest.
    events_.erase(events_.begin() + I);
    if (Recolor) AssignColors();
}

void TEventsList::Clear()
{
    events_.clear();
}

// Overwrites group colours too, so those last only until the next recolouring. Slot 7 takes entry
// 7 mod 6 = 1, blue.
void TEventsList::AssignColors()
{
    for (std::size_t i = 0; i < events_.size(); ++i)
        events_[i]._C = EventPalette[i % EventPalette.size()];
}

void TEventsList::AssignGroupColors()
{
    // The palette goes first so that an event whose mark has left 1..3 loses its old group colour.
    AssignColors();
    for (TEventDef& d : events_)
        if (d.VVal1 >= 1 && d.VVal1 <= 3) d._C = EventGroupColor(d.VVal1);
}

void TEventsList::FillStrings(std::vector<std::string>& Lines, bool ClearFirst) const
{
    if (ClearFirst) Lines.clear();
    for (std::size_t i = 0; i < events_.size(); ++i)
        Lines.push_back("L" + std::to_string(i + 1) + "   " + EventText(events_[i], true));
}

bool TEventsList::HasInstantEvent() const
{
    for (const TEventDef& d : events_)
        if (d._CM == 1) return true;
    return false;
}

void TEventsList::WriteIni(TSpecIniFile& Ini, const std::string& Formula) const
{
    // ReadIni tries every slot's section and never looks at COUNT. Without the erasing, saving 3
    // events over a file of 10 would bring Event3..Event9 back at the next read.
    Ini.EraseAllSections();
    Ini.WriteUserText(ZurOptionsSection, UserNameKey, UserName);
    Ini.WriteInteger(ZurOptionsSection, NumberingKey, 0);
    Ini.WriteUserText(ZurOptionsSection, FormulaKey, Formula);
    Ini.WriteInteger(ZurOptionsSection, VersionKey, ZurFileVersion);
    Ini.WriteInteger(ZurOptionsSection, CountKey, Count());
    for (int i = 0; i < Count(); ++i)
        EventWrite(events_[static_cast<std::size_t>(i)], Ini, ZurEventSection(ZurFileVersion, i), 1.0,
                   "L" + std::to_string(i + 1), EmptyValue, EmptyValue);
}

bool TEventsList::SaveToFile(const std::string& Name, const std::string& Formula)
{
    FileName = Name;
    try {
        TSpecIniFile ini(Name);
        WriteIni(ini, Formula);
        ini.UpdateFile(); // the whole file at once, atomically
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

std::string TEventsList::ZurText(const std::string& Formula) const
{
    // Works in memory under an empty name, so neither the disk nor FileName is touched.
    TSpecIniFile ini(platform::IniFile::InMemory{}, "");
    WriteIni(ini, Formula);
    return ini.Text();
}

void TEventsList::ZurTextRead(std::string_view Text, std::string& Formula)
{
    const TSpecIniFile ini(platform::IniFile::InMemory{}, Text);
    std::string userName, formula;
    std::vector<TEventDef> events;
    bool emptyFormula = false;
    // Read into locals, so an exception on the way leaves the list and the caller's Formula as
    // they were.
    ReadIni(ini, userName, formula, events, emptyFormula);
    ReadNotice = emptyFormula ? EmptyFormulaNotice("") : std::string();
    UserName = std::move(userName);
    Formula = std::move(formula);
    events_ = std::move(events);
}

void TEventsList::ReadIni(const TSpecIniFile& Ini, std::string& UserName, std::string& Formula,
                          std::vector<TEventDef>& Events, bool& EmptyFormula)
{
    UserName = CutToCapacity(Ini.ReadString(ZurOptionsSection, UserNameKey, ""), EventsListNameCapacity);
    Formula = Ini.ReadString(ZurOptionsSection, FormulaKey, DefaultFormula);
    // An absent key has already become "L1" here, so only a key that is present but empty or blank
    // sets the flag.
    EmptyFormula = Formula.find_first_not_of(' ') == std::string::npos;
    const int numbering = Ini.ReadInteger(ZurOptionsSection, NumberingKey, 0);
    const int version = Ini.ReadInteger(ZurOptionsSection, VersionKey, 1);
    Events.clear();
    // Events is already empty at this point, while the name and the formula have been read:
    // another version yields those two and no events.
    if (version != 1 && version != 2) return;
    // The formula is not renumbered when a gap closes: with sections Event0 and Event2 only, the
    // second lands in slot 1 and the formula reaches it as L2, not L3.
    for (int i = 0; i < EventsListCapacity; ++i) {
        const std::string section = ZurEventSection(version, i);
        TEventDef d = EventReadDefaults(Ini, section);
        // EventRead needs places for these values, but the list does not keep them; they start
        // afresh for each section.
        double weight = EmptyValue, orbProp = EmptyValue, orbShift = EmptyValue;
        std::string header;
        if (EventRead(d, weight, Ini, section, header, orbProp, orbShift, numbering)) Events.push_back(d);
    }
}

bool TEventsList::ReadFile(const std::string& Name, std::string& UserName, std::string& Formula,
                           std::vector<TEventDef>& Events, std::string& Notice)
{
    const std::unique_ptr<TSpecIniFile> ini = OpenForReading(Name);
    // The output parameters are untouched up to here, which lets both callers simply return false.
    if (!ini) return false;
    bool emptyFormula = false;
    ReadIni(*ini, UserName, Formula, Events, emptyFormula);
    Notice = emptyFormula ? EmptyFormulaNotice(Name) : std::string();
    return true;
}

std::string TEventsList::EmptyFormulaNotice(std::string_view Name)
{
    std::string text = "The events list";
    if (!Name.empty()) {
        text = "The events model file \"";
        text += Name;
        text += "\"";
    }
    return text + " has an empty FORMULA: its events are read without a formula.";
}

bool TEventsList::ZurFileRead(const std::string& Name, std::string& Formula)
{
    std::string userName, formula, notice;
    std::vector<TEventDef> events;
    if (!ReadFile(Name, userName, formula, events, notice)) return false;
    // Replaced only after a successful read; a failed one leaves the notice of the read before it.
    ReadNotice = std::move(notice);
    FileName = Name;
    UserName = std::move(userName);
    Formula = std::move(formula);
    events_ = std::move(events);
    return true;
}

bool TEventsList::ZurFileAppend(const std::string& Name, std::string& Formula)
{
    std::string userName, formula, notice;
    std::vector<TEventDef> events;
    if (!ReadFile(Name, userName, formula, events, notice)) return false;
    ReadNotice = std::move(notice);
    UserName = std::move(userName);
    Formula = std::move(formula);
    // AddEvent's result is ignored: with 300 events held and 5 in the file, the first is stored
    // and four are dropped. It also zeroes VVal1..VVal7 of what it stores.
    for (const TEventDef& d : events)
        AddEvent(d, true);
    return true;
}

} // namespace qv
