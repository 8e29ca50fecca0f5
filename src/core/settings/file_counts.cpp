/*
 * Checks how many items a file claims against how many it holds, and words the messages for a file
 * that fails. The two item counters probe a settings file name by name, from item 0 up to the
 * first gap, and yield a number that BoundFileCount can take as its Available. A guard object
 * brackets the reading of one item, so its reader must ask Found() before the guard dies.
 */
#include "core/settings/file_counts.hpp"

#include "platform/ansi_case.hpp"
#include "platform/ini_file.hpp"

#include <algorithm>
#include <limits>
#include <unordered_set>
#include <vector>

namespace qv {

TFileCount BoundFileCount(long long Declared, long long Available)
{
    // Clamped first, so that the upper bound below is never under 0 and the cast to int cannot
    // overflow. Declared 5 with Available -1 gives Count 0 and Damaged true.
    const long long available = std::clamp<long long>(Available, 0, std::numeric_limits<int>::max());
    TFileCount result;
    result.Damaged = Declared > available;
    result.Count = static_cast<int>(std::clamp<long long>(Declared, 0, available));
    return result;
}

int FileItemSections(const platform::IniFile& Ini, long long Declared,
                     const std::function<std::string(int)>& SectionName)
{
    // A negative Declared makes this bound negative, so the loop never starts and the answer is 0.
    const long long most = std::min<long long>(Declared, static_cast<long long>(Ini.ReadSections().size()));
    int run = 0;
    while (run < most && !Ini.ReadSection(SectionName(run)).empty())
        ++run;
    return run;
}

int FileItemKeys(const platform::IniFile& Ini, std::string_view Section, long long Declared,
                 const std::function<std::string(int)>& KeyName)
{
    const std::vector<std::string> keys = Ini.ReadSection(Section);
    std::unordered_set<std::string> present;
    // Stored and asked names are both upper-cased, so case does not matter.
    for (const std::string& k : keys)
        present.insert(platform::UpperCaseAnsi(k));
    const long long most = std::min<long long>(Declared, static_cast<long long>(keys.size()));
    int run = 0;
    while (run < most && present.count(platform::UpperCaseAnsi(KeyName(run))) != 0)
        ++run;
    return run;
}

TItemKeysRead::TItemKeysRead(const platform::IniFile& Ini, std::string_view Section) : ini_(Ini)
{
    // The tally lives in the IniFile, which must therefore outlive this object.
    ini_.CountFoundKeys(Section);
}

TItemKeysRead::~TItemKeysRead()
{
    ini_.StopCountingFoundKeys();
}

bool TItemKeysRead::Found() const
{
    return ini_.FoundKeys() > 0;
}

std::string DamagedCountMessage(std::string_view FileName, std::string_view What, long long Declared,
                                long long Available, std::string_view Unit, std::string_view Outcome)
{
    std::string text = "The file \"";
    text += FileName;
    text += "\" is damaged: its ";
    text += What;
    text += " is " + std::to_string(Declared) + ", but it holds only " + std::to_string(Available) + " ";
    text += Unit;
    text += "; ";
    text += Outcome;
    text += ".";
    return text;
}

std::string DamagedItemMessage(std::string_view FileName, std::string_view Section, std::string_view Item,
                               std::string_view Outcome)
{
    std::string text = "The file \"";
    text += FileName;
    text += "\" is damaged: its section [";
    text += Section;
    text += "] holds none of the keys of ";
    text += Item;
    text += "; ";
    text += Outcome;
    text += ".";
    return text;
}

} // namespace qv
