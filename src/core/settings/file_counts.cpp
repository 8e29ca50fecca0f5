#include "core/settings/file_counts.hpp"

#include "platform/ini_file.hpp"

#include <algorithm>
#include <limits>

namespace qv {

TFileCount BoundFileCount(long long Declared, long long Available)
{
    const long long available = std::clamp<long long>(Available, 0, std::numeric_limits<int>::max());
    TFileCount result;
    result.Damaged = Declared > available;
    result.Count = static_cast<int>(std::clamp<long long>(Declared, 0, available));
    return result;
}

int FileSectionCount(const platform::IniFile& Ini)
{
    return static_cast<int>(Ini.ReadSections().size());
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

} // namespace qv
