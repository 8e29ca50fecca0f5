/*
 * Keeps the list of securities for a portfolio run and moves it to and from a settings file.
 * Saving writes the count and a numbered section for each item, valid or not; loading starts from
 * the sections that exist, keeps those whose index lies below the count, and drops items without a
 * security or script. The two directions must agree on key names and on the section name, which
 * both take from one function. The text helpers at the end cut file names out of list entries and
 * paths.
 */
#include "app/portfolio/portfolio_definitions.hpp"

#include "core/settings/settings_file.hpp"
#include "platform/ansi_case.hpp"
#include "prices/descriptor/descriptor_settings.hpp"
#include "prices/descriptor/indicator_captions.hpp"

#include <algorithm>

namespace qv {

namespace {

constexpr const char* OptionsSection = "QV_OPTIONS1";
constexpr const char* CountKey = "PORTFOLIO_COUNT_ITEMS";

// Counts bytes, and shorter text passes unchanged. The constructor and the reader both use it, but
// a direct assignment to Security or Name bypasses it.
std::string Cut(std::string_view Text)
{
    return std::string(Text.substr(0, PortfolioShortTextCapacity));
}

} // namespace

// Takes the default descriptor as it stands at this moment; items already made do not follow later
// changes of it.
TPortfolioOneSecurity::TPortfolioOneSecurity() : Target(DefaultRpoDescriptor) {}

TPortfolioOneSecurity::TPortfolioOneSecurity(std::string_view Security_, std::string_view Name_,
                                             std::string_view Header_, const TIndicatorDescriptor& Target_,
                                             std::string_view Style_, std::string_view Script_)
    : Security(Cut(Security_)), Script(Script_), Style(Style_), Target(Target_), Header(Header_),
      Name(Cut(Name_))
{
}

// An empty style leaves its place empty between two separators, so the script and caption keep
// their positions in the text.
std::string TPortfolioOneSecurity::GetText() const
{
    std::string caption;
    IndicatorShortCaption(Target, caption);
    return PortfolioEntryFile(Security) + " ; " + Script + " ; " + Style + " ; " + caption;
}

// Changes only the settings object; SavePortfolioDefinitions calls UpdateFile once, after the last
// item.
void TPortfolioOneSecurity::WriteToIni(TSpecIniFile& Ini, std::string_view Section) const
{
    Ini.WriteUserText(Section, "QV_Security", Security);
    Ini.WriteUserText(Section, "QV_Solution", Script);
    Ini.WriteUserText(Section, "QV_Style", Style);
    Ini.WriteUserText(Section, "QV_Header", Header);
    Ini.WriteUserText(Section, "QV_Name", Name);
    WriteIndicatorDescriptor(Ini, Section, Target);
}

bool TPortfolioOneSecurity::ReadFromIni(const TSpecIniFile& Ini, std::string_view Section)
{
    Security = Cut(Ini.ReadString(Section, "QV_Security", ""));
    Script = Ini.ReadString(Section, "QV_Solution", "");
    Style = Ini.ReadString(Section, "QV_Style", "");
    Header = Ini.ReadString(Section, "QV_Header", "");
    Name = Cut(Ini.ReadString(Section, "QV_Name", ""));
    // Reset first, so a target key missing from the section falls back to the default and not to
    // what this object held before.
    Target = DefaultRpoDescriptor;
    ReadIndicatorDescriptor(Ini, Section, Target);
    return Valid();
}

std::string PortfolioItemSection(int Index)
{
    return "PORTFOLIO_ITEM_" + std::to_string(Index);
}

void SavePortfolioDefinitions(const TPortfolioDefinitions& Items, const std::string& FileName)
{
    TSpecIniFile ini(FileName);
    // The count is what retires old sections: saving 2 items over a file that held 5 leaves
    // sections 2 to 4 in place, and the loader passes over them.
    ini.WriteInteger(OptionsSection, CountKey, static_cast<int>(Items.size()));
    for (std::size_t i = 0; i < Items.size(); ++i)
        Items[i].WriteToIni(ini, PortfolioItemSection(static_cast<int>(i)));
    ini.UpdateFile();
}

void LoadPortfolioDefinitions(TPortfolioDefinitions& Items, const std::string& FileName)
{
    // Cleared before the file is looked at, so no earlier item survives a file that yields
    // nothing.
    FreePortfolioDefinitions(Items);
    const TSpecIniFile ini(FileName);
    const int count = ini.ReadInteger(OptionsSection, CountKey, 0);
    // The item sections below the count, in index order (a damaged count costs no time: only the
    // sections the file holds are looked at).
    std::vector<int> indexes;
    const std::string prefix = "PORTFOLIO_ITEM_";
    for (const std::string& name : ini.ReadSections()) {
        // At least one and at most ten characters may follow the prefix. Ten digits hold any int
        // and keep std::stoll from overflowing.
        if (name.size() <= prefix.size() || name.size() > prefix.size() + 10) continue;
        if (!platform::SameTextAnsi(name.substr(0, prefix.size()), prefix)) continue;
        const std::string digits = name.substr(prefix.size());
        // Refuses signs and blanks, which std::stoll would accept.
        if (digits.find_first_not_of("0123456789") != std::string::npos) continue;
        const long long i = std::stoll(digits);
        // The count is tested first, so the cast to int cannot lose digits. Rebuilding the name
        // refuses leading zeros: "PORTFOLIO_ITEM_007" gives index 7, whose section is
        // "PORTFOLIO_ITEM_7", so it is skipped.
        if (i < count && PortfolioItemSection(static_cast<int>(i)) == prefix + digits)
            indexes.push_back(static_cast<int>(i));
    }
    // Sorting the numbers puts item 10 after item 9, whatever the order in the file. Prefixes are
    // compared without regard to case, so two sections can give one index; unique needs the sorted
    // order to remove the repeat.
    std::sort(indexes.begin(), indexes.end());
    indexes.erase(std::unique(indexes.begin(), indexes.end()), indexes.end());
    for (const int i : indexes) {
        TPortfolioOneSecurity item;
        // Invalid items are skipped, so a position in Items can be lower than the index of its
        // section.
        if (item.ReadFromIni(ini, PortfolioItemSection(i))) Items.push_back(std::move(item));
    }
}

std::string PortfolioEntryFile(std::string_view Entry)
{
    // Without a "*" find gives npos and the whole entry is the name; "eur.dat*Euro" gives
    // "eur.dat".
    return std::string(Entry.substr(0, Entry.find('*')));
}

std::string PortfolioFileNamePart(std::string_view Name)
{
    // ":" counts as a separator, so "C:eur.htm" gives "eur.htm". A name ending in a separator
    // gives an empty text.
    const std::size_t k = Name.find_last_of("\\/:");
    return std::string(k == std::string_view::npos ? Name : Name.substr(k + 1));
}

} // namespace qv
