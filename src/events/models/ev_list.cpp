/*
 * Keeps an events model, a list of event definitions with weights, orbs and group settings, and
 * moves it between memory, INI files and text. Items enter through MakeItem, whether added by a
 * caller, copied from another model or read from a section, so they share the same starting
 * fields. Saving builds the complete file text in FileText and then writes it in one step; loading
 * gathers its items in a local list before it touches the model. Both run under one busy flag,
 * because they hand control to pending events while they work. ModelLines and ModelToText get
 * their text by saving to a temporary file and reading it back.
 */
#include "events/models/ev_list.hpp"

#include "core/base/empty_value.hpp"
#include "core/geometry/pixel_mapping.hpp"
#include "core/programpaths/read_only_file.hpp"
#include "core/settings/settings_file.hpp"
#include "events/definition/event_ini.hpp"
#include "events/lists/event_equality.hpp"
#include "events/models/events_clipboard.hpp"
#include "events/models/model_services.hpp"
#include "events/models/protected_model.hpp"
#include "platform/ansi_case.hpp"
#include "platform/atomic_save.hpp"
#include "platform/private_temp_file.hpp"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace qv {

namespace fs = std::filesystem;

namespace {

// LoadFromFile reads and FileText writes the options under these same constants; changing a
// spelling makes files already saved fall back to the defaults for that value.
constexpr std::string_view HeaderKey = "HEADER";
constexpr std::string_view NumberingKey = "NObjMod";
constexpr std::string_view ProtectedKey = "ProtectedModel";
constexpr std::string_view StyleKey = "STYLE";
constexpr std::string_view CycTypeKey = "CycType";
constexpr std::string_view CountKey = "COUNT";
constexpr std::string_view MinRangeKey = "MinRange";
constexpr std::string_view MaxRangeKey = "MaxRange";
constexpr std::string_view UserI1Key = "UserI1";
constexpr std::string_view UserI2Key = "UserI2";
constexpr std::string_view CountGroupsKey = "Zuvo_CountGroups";
constexpr std::string_view GroupHeadersKey = "Zuvo_Headers";
constexpr std::string_view GroupWeightsKey = "Zuvo_Weights";
constexpr std::string_view GroupUseWeightsKey = "Zuvo_UseWeights";
constexpr std::string_view GroupWeightsMinKey = "Zuvo_WeightsMin";
constexpr std::string_view GroupWeightsMaxKey = "Zuvo_WeightsMax";
constexpr std::string_view VersionKey = "VERSION_ZUR_FILE";
constexpr std::string_view FormulaKey = "FORMULA";
// Stands in when FORMULA is missing and also when it is present but empty.
constexpr std::string_view DefaultFormula = "L1";

// Accepts both kinds of slash: "models\a/b.ini" gives "b.ini". A name without a slash comes back
// whole, one ending in a slash gives an empty string.
std::string FileNameWithoutFolder(std::string_view Name)
{
    const std::size_t slash = Name.find_last_of("/\\");
    return std::string(slash == std::string_view::npos ? Name : Name.substr(slash + 1));
}

TEvListItem MakeItem(const TEventDef& Def, std::string_view Name, double Weight, double Orb, double Shift,
                     double Sharpness)
{
    TEvListItem item;
    item.Event = Def;
    // Overwrites whatever the definition carried, as do the fixed Tag1 and Tag2 below, so copying
    // an item through here resets these three.
    item.Event.UVL1 = 1;
    item.Name = std::string(Name);
    item.Weight = Weight;
    item.Orb = Orb;
    item.Shift = Shift;
    item.Sharpness = Sharpness;
    item.Tag1 = 100;
    item.Tag2 = 0;
    return item;
}

// The event of the section as an item (a weight of 1e10 becomes 1, sharpness 2.7); false when the
// section does not read as an event.
bool ReadEventItem(const TSpecIniFile& Ini, const std::string& Section, int Numbering, TEvListItem& Item)
{
    TEventDef d = EventReadDefaults(Ini, Section);
    // Starting from EmptyValue lets the weight be recognised as not given and replaced by 1 below.
    // An orb or shift that EventRead does not set goes into the item as EmptyValue.
    double weight = EmptyValue, orb = EmptyValue, shift = EmptyValue;
    std::string name;
    if (!EventRead(d, weight, Ini, Section, name, orb, shift, Numbering)) return false;
    Item = MakeItem(d, name, IsEmptyValue(weight) ? 1 : weight, orb, shift, DefaultItemSharpness);
    return true;
}

// The error code turns a failed disk query into false, and the catch does the same for a name that
// cannot be resolved, so callers need no handling of their own.
bool FileExists(const std::string& Name)
{
    try {
        std::error_code ec;
        return fs::exists(platform::IniFile::ResolveFileName(Name), ec);
    } catch (const std::exception&) {
        return false;
    }
}

// The lines of a text file as a string list reads them: ended by CR LF, LF or a lone CR.
std::vector<std::string> TextLines(std::string_view Text)
{
    // "a\r\nb\rc" gives the three lines a, b and c. A line end at the very end of the text adds no
    // empty line after it, while "\n\n" gives two empty lines.
    std::vector<std::string> lines;
    std::size_t pos = 0;
    while (pos < Text.size()) {
        // Without a further line end the search returns npos, which the minimum turns into the end
        // of the text, so an unterminated last line is kept.
        const std::size_t end = std::min(Text.find_first_of("\r\n", pos), Text.size());
        lines.emplace_back(Text.substr(pos, end - pos));
        pos = end;
        if (pos < Text.size())
            pos += (Text[pos] == '\r' && pos + 1 < Text.size() && Text[pos + 1] == '\n') ? 2 : 1;
    }
    return lines;
}

} // namespace

// Marks the model busy for one file operation.
class TEvList::FileGuard
{
public:
    // The destructor clears the flag on every way out, early returns and exceptions included.
    // Guards must not be nested on one model: the inner one would clear the flag while the outer
    // operation is still running.
    explicit FileGuard(TEvList& Model) : model_(Model) { model_.fileOperation_ = true; }
    ~FileGuard() { model_.fileOperation_ = false; }
    FileGuard(const FileGuard&) = delete;
    FileGuard& operator=(const FileGuard&) = delete;

private:
    TEvList& model_;
};

TEvList::TEvList()
{
    SetDefaultGroups();
}

// Formula, the ranges, Style, CycType, Zuvo_CountGroups and FileName keep their values; a caller
// wanting the single standard group calls SetDefaultGroups afterwards.
void TEvList::Clear()
{
    items_.clear();
    Header.clear();
    Zuvo_Headers.clear();
    Zuvo_Weights.clear();
    Zuvo_UseWeights.clear();
    Zuvo_WeightsMin.clear();
    Zuvo_WeightsMax.clear();
    Protected = false;
}

// Each item has its own heap allocation, so pointers got from Item or ItemPtr stay valid while the
// list grows and end with the deletion of that item. Equal events are accepted; ContainsEvent is
// the check for them.
void TEvList::AddEvent(const TEventDef& Def, std::string_view Name, double Weight, double Orb, double Shift,
                       double Sharpness)
{
    items_.push_back(std::make_unique<TEvListItem>(MakeItem(Def, Name, Weight, Orb, Shift, Sharpness)));
}

// The copy is stored with an empty name; AppendList is the way that keeps names.
void TEvList::AddItem(const TEvListItem& Item)
{
    AddEvent(Item.Event, "", Item.Weight, Item.Orb, Item.Shift, Item.Sharpness);
}

const TEvListItem& TEvList::Item(int I) const
{
    if (I < 0 || I >= Count())
        throw std::out_of_range("Events model index out of bounds (" + std::to_string(I) + ")");
    return *items_[static_cast<std::size_t>(I)];
}

// Fills the caller's copy and also returns the stored item. A bad index throws from Item before
// the copy is touched.
const TEvListItem* TEvList::GetItem(int I, TEvListItem& Item) const
{
    const TEvListItem& stored = this->Item(I);
    Item = stored;
    return &stored;
}

TEvListItem* TEvList::ItemPtr(int I)
{
    // The cast is valid because the items are created as non-const objects; it reuses the range
    // check of Item, including its exception.
    return const_cast<TEvListItem*>(&Item(I));
}

// Compares definitions alone, so an event held under another name or weight still counts as
// contained. The scan is linear in the number of items.
bool TEvList::ContainsEvent(const TEventDef& Def) const
{
    return std::any_of(items_.begin(), items_.end(), [&](const std::unique_ptr<TEvListItem>& item) {
        return EventsEqual(Def, item->Event);
    });
}

// Later items move down by one index. An index out of range is ignored here, whereas Item throws.
void TEvList::DeleteItem(int I)
{
    if (I < 0 || I >= Count()) return;
    items_.erase(items_.begin() + I);
}

void TEvList::DeleteItems(const std::vector<std::int32_t>& Indices)
{
    // Marking first lets the indices come in any order, repeated or out of range, since nothing
    // shifts while they are read: {3, 1, 3} on five items removes 1 and 3 and keeps 0, 2 and 4.
    std::vector<bool> doomed(items_.size(), false);
    for (const std::int32_t i : Indices)
        if (i >= 0 && i < Count()) doomed[static_cast<std::size_t>(i)] = true;
    std::size_t k = 0;
    std::erase_if(items_, [&](const std::unique_ptr<TEvListItem>&) { return doomed[k++]; });
}

void TEvList::Assign(const TEvList& Source)
{
    // Without this test, assigning a model to itself would clear the very items to be copied.
    if (&Source == this) return;
    Clear();
    AppendList(Source);
    Header = Source.Header;
    Formula = Source.Formula;
    Protected = Source.Protected;
    MinRange = Source.MinRange;
    MaxRange = Source.MaxRange;
    UserI1 = Source.UserI1;
    UserI2 = Source.UserI2;
    Zuvo_CountGroups = Source.Zuvo_CountGroups;
    Zuvo_Headers = Source.Zuvo_Headers;
    Zuvo_Weights = Source.Zuvo_Weights;
    Zuvo_UseWeights = Source.Zuvo_UseWeights;
    Zuvo_WeightsMin = Source.Zuvo_WeightsMin;
    Zuvo_WeightsMax = Source.Zuvo_WeightsMax;
}

void TEvList::AppendList(const TEvList& Source)
{
    // The count is fixed before the loop, as a model appended to itself would otherwise grow ahead
    // of i without end. The reference s survives growth of the vector because it refers to the
    // separately allocated item.
    const int n = Source.Count(); // the source may be this model
    for (int i = 0; i < n; ++i) {
        const TEvListItem& s = *Source.items_[static_cast<std::size_t>(i)];
        AddEvent(s.Event, s.Name, s.Weight, s.Orb, s.Shift, s.Sharpness);
    }
    Protected = Protected || Source.Protected;
}

void TEvList::SetDefaultGroups()
{
    Zuvo_CountGroups = 1;
    Zuvo_Headers = "All Events";
    Zuvo_Weights = "1;";
    Zuvo_UseWeights = "1;";
    Zuvo_WeightsMin = "-10;";
    Zuvo_WeightsMax = "10;";
    // With a single group left, index 0 is the one that fits, so items from a former grouping are
    // moved to it.
    for (const std::unique_ptr<TEvListItem>& item : items_)
        item->Event.GrInd = 0;
}

// Adds to the items already held; callers wanting just the file's events call Clear first. Returns
// 0 without changing the model when it is busy or the file is missing or cannot be read.
int TEvList::LoadFromFile(const std::string& Name, std::string_view Prefix, std::uint8_t Limit)
{
    // The flag is tested before the guard is built, since a guard made by a refused call would
    // release the flag of the operation still running.
    if (fileOperation_ || !FileExists(Name)) return 0;
    FileGuard guard(*this);
    EventsModelServices& services = ModelServices();

    // The file, or for the protected form its text unscrambled in memory.
    std::unique_ptr<TSpecIniFile> ini;
    const bool protectedFile = IsProtectedModelName(Name);
    try {
        if (protectedFile) {
            // The same function scrambles on saving and unscrambles here, so it must remain its
            // own inverse.
            ini = std::make_unique<TSpecIniFile>(platform::IniFile::InMemory{},
                                                 ScrambleModelBytes(ReadModelFileBytes(Name)));
        } else {
            ini = std::make_unique<TSpecIniFile>(Name);
            if (!ini->LoadError().empty()) return 0;
        }
    } catch (const std::exception&) {
        return 0;
    }

    const std::string options = std::string(Prefix) + std::string(ModelOptionsSection);
    const std::string optionsUpper = platform::UpperCaseAnsi(options);
    std::string formula = ini->ReadString(options, FormulaKey, "");
    if (formula.empty()) formula = DefaultFormula;
    // A missing key keeps the model's present protection, and a file with a protected name sets it
    // whatever the key says.
    const bool isProtected = ini->ReadBool(options, ProtectedKey, Protected) || protectedFile;
    const int numbering = ini->ReadInteger(options, NumberingKey, 0);

    const std::vector<std::string> sections = ini->ReadSections();
    const int total = static_cast<int>(sections.size());
    // Limit counts sections looked at, not events found: with Limit 5, an options section among
    // the first five leaves room for at most four events. Zero means no limit.
    const int n = (Limit != 0 && Limit < total) ? Limit : total;
    const bool showProgress = n > ModelProgressThreshold && services.HasProgressPicture();

    std::vector<TEvListItem> read;
    int shownPercent = -1;
    for (int k = 0; k < n; ++k) {
        const std::string& section = sections[static_cast<std::size_t>(k)];
        // The options section is recognised in any letter case, while the prefix test below is
        // case-sensitive. An empty prefix lets through the sections of every prefix.
        const bool isOptions = platform::UpperCaseAnsi(section) == optionsUpper;
        const bool ofPrefix = Prefix.empty() || std::string_view(section).substr(0, Prefix.size()) == Prefix;
        TEvListItem item;
        if (!isOptions && ofPrefix && ReadEventItem(*ini, section, numbering, item))
            read.push_back(std::move(item));
        if (showProgress) {
            const int percent = ValueToPixel(0, 100, 0, n - 1, k);
            // Redrawing on a changed percentage alone keeps a long file from repainting for each
            // section. Events handled here can still see the old model, as the new items wait in
            // the local list.
            if (percent != shownPercent) {
                shownPercent = percent;
                services.SetProgress(percent);
                services.ProcessPendingEvents();
            }
        }
    }
    if (showProgress) services.HideProgress();

    std::string header = ini->ReadString(options, HeaderKey, "");
    if (header.empty()) header = FileNameWithoutFolder(Name);

    // Everything read: the model changes at once.
    FileName = Name;
    Formula = std::move(formula);
    Protected = isProtected;
    for (TEvListItem& item : read)
        items_.push_back(std::make_unique<TEvListItem>(std::move(item)));
    Header = std::move(header);
    Style = ini->ReadInteger(options, StyleKey, 0);
    CycType = ini->ReadInteger(options, CycTypeKey, 1);
    MinRange = ini->ReadDouble(options, MinRangeKey, 0);
    MaxRange = ini->ReadDouble(options, MaxRangeKey, 1);
    // UserI1 and UserI2 keep the model's values when the file lacks them, unlike the neighbouring
    // settings, which fall back to fixed defaults.
    UserI1 = ini->ReadInteger(options, UserI1Key, UserI1);
    UserI2 = ini->ReadInteger(options, UserI2Key, UserI2);
    // A file without group settings leaves zero groups and empty lists, not the standard group of
    // SetDefaultGroups.
    Zuvo_CountGroups = ini->ReadInteger(options, CountGroupsKey, 0);
    Zuvo_Headers = ini->ReadString(options, GroupHeadersKey, "");
    Zuvo_Weights = ini->ReadString(options, GroupWeightsKey, "");
    Zuvo_UseWeights = ini->ReadString(options, GroupUseWeightsKey, "");
    Zuvo_WeightsMin = ini->ReadString(options, GroupWeightsMinKey, "");
    Zuvo_WeightsMax = ini->ReadString(options, GroupWeightsMaxKey, "");
    // The number of sections less one, whatever was skipped: 41 sections with Limit 10 return 40,
    // though at most 10 items were added.
    return total - 1;
}

// Appends the events and sets FileName but leaves header, formula, ranges and groups alone. The
// result is 0 whether or not events were added.
int TEvList::LoadEventSections(const std::string& Name)
{
    if (fileOperation_ || !FileExists(Name)) return 0;
    FileGuard guard(*this);
    std::unique_ptr<TSpecIniFile> ini;
    try {
        ini = std::make_unique<TSpecIniFile>(Name);
    } catch (const std::exception&) {
        return 0;
    }
    FileName = Name;
    const int numbering = ini->ReadInteger(ModelOptionsSection, NumberingKey, 0);
    for (const std::string& section : ini->ReadSections()) {
        TEvListItem item;
        if (section != ModelOptionsSection && ReadEventItem(*ini, section, numbering, item))
            items_.push_back(std::make_unique<TEvListItem>(std::move(item)));
    }
    return 0;
}

// A busy model returns false silently; a read-only file or a failure while building or writing the
// text also shows a message.
bool TEvList::SaveToFile(const std::string& Name, std::string_view Prefix)
{
    if (fileOperation_) return false;
    FileGuard guard(*this);
    EventsModelServices& services = ModelServices();
    const bool handOver = IsEventsClipboardHandOverFile(Name);
    if (handOver) {
        services.ShowClipboardNotice();
        services.ProcessPendingEvents();
    }
    auto endNotice = [&] {
        if (!handOver) return;
        services.HideClipboardNotice();
        services.ProcessPendingEvents();
    };
    if (FileIsReadOnlyOnDisk(Name)) {
        services.ShowMessage(ReadOnlyFileMessage(Name));
        if (handOver) services.HideClipboardNotice();
        return false;
    }

    try {
        // The text is complete before the target is touched, so an exception while building it
        // leaves the existing file as it was.
        const std::string text = FileText(Name, Prefix);
        if (IsProtectedModelName(Name)) services.ProcessPendingEvents();
        platform::SaveFileAtomically(platform::IniFile::ResolveFileName(Name), text); // whole, atomically
    } catch (const std::exception& e) {
        services.ShowMessage(e.what());
        endNotice();
        return false;
    }
    endNotice();
    return true;
}

std::string TEvList::FileText(const std::string& Name, std::string_view Prefix,
                              const std::function<void(TSpecIniFile&)>& More) const
{
    // A protected file is rewritten from its text unscrambled in memory, so the sections of other
    // prefixes stay in it as in a plain file.
    const bool protectedFile = IsProtectedModelName(Name);
    std::unique_ptr<TSpecIniFile> ini;
    if (protectedFile)
        ini = std::make_unique<TSpecIniFile>(platform::IniFile::InMemory{},
                                             FileExists(Name) ? ScrambleModelBytes(ReadModelFileBytes(Name))
                                                              : std::string());
    else
        ini = std::make_unique<TSpecIniFile>(Name);

    // Old sections go first: saving three events over five would otherwise leave Event3 and Event4
    // behind, and loading would bring them back, since it goes by sections and does not read
    // COUNT.
    if (Prefix.empty())
        ini->EraseAllSections();
    else
        ini->EraseSectionsWithPrefix(Prefix);
    const std::string options = std::string(Prefix) + std::string(ModelOptionsSection);
    ini->WriteUserText(options, HeaderKey, Header);
    ini->WriteInteger(options, NumberingKey, 0);
    ini->WriteBool(options, ProtectedKey, Protected);
    ini->WriteInteger(options, StyleKey, Style);
    ini->WriteInteger(options, CycTypeKey, CycType);
    ini->WriteInteger(options, CountKey, Count());
    ini->WriteDouble(options, MinRangeKey, MinRange);
    ini->WriteDouble(options, MaxRangeKey, MaxRange);
    ini->WriteInteger(options, UserI1Key, UserI1);
    ini->WriteInteger(options, UserI2Key, UserI2);
    ini->WriteInteger(options, CountGroupsKey, Zuvo_CountGroups);
    ini->WriteUserText(options, GroupHeadersKey, Zuvo_Headers);
    ini->WriteUserText(options, GroupWeightsKey, Zuvo_Weights);
    ini->WriteUserText(options, GroupUseWeightsKey, Zuvo_UseWeights);
    ini->WriteUserText(options, GroupWeightsMinKey, Zuvo_WeightsMin);
    ini->WriteUserText(options, GroupWeightsMaxKey, Zuvo_WeightsMax);
    ini->WriteInteger(options, VersionKey, ModelFileVersion);
    ini->WriteUserText(options, FormulaKey, Formula);
    for (int i = 0; i < Count(); ++i) {
        const TEvListItem& item = *items_[static_cast<std::size_t>(i)];
        // Sections are numbered from 0 in list order, after the prefix: "AEvent0", "AEvent1" for
        // prefix "A". Sharpness is not passed on; a reloaded item gets DefaultItemSharpness.
        EventWrite(item.Event, *ini, std::string(Prefix) + "Event" + std::to_string(i), item.Weight,
                   item.Name, item.Orb, item.Shift);
    }
    // Runs after the erasing and the model's own sections, so what the callback writes stays and
    // becomes part of the same text.
    if (More) More(*ini);
    if (protectedFile) return ScrambleModelBytes(ini->Text());
    return ini->TextToSave();
}

// Going through SaveToFile makes the lines match a saved file. They are empty when saving fails,
// which includes a call during another file operation on this model.
void TEvList::ModelLines(std::vector<std::string>& Lines, std::string_view Prefix)
{
    Lines.clear();
    try {
        const platform::PrivateTempFile file("Temp10");
        if (!SaveToFile(file.Path().string(), Prefix)) return;
        Lines = TextLines(ReadModelFileBytes(file.Path().string()));
    } catch (const std::exception&) {
        Lines.clear();
    }
}

void TEvList::ModelToText(std::string_view Prefix, std::string& Text)
{
    std::vector<std::string> lines;
    ModelLines(lines, Prefix);
    Text.clear();
    for (const std::string& line : lines) {
        Text += line;
        // The separator follows each line, the last one too: lines a and b give a, \x01, b, \x01.
        Text += '\x01';
    }
}

} // namespace qv
