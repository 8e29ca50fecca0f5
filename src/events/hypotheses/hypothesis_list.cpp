#include "events/hypotheses/hypothesis_list.hpp"

#include "core/base/empty_value.hpp"
#include "core/programpaths/program_paths.hpp"
#include "core/settings/settings_file.hpp"
#include "events/definition/event_ini.hpp"

#include <cmath>
#include <cstdio>
#include <exception>
#include <memory>

namespace qv {

namespace {

constexpr std::string_view OptionsSection = "OPTIONS";
constexpr std::string_view HeaderKey = "HEADER";
constexpr std::size_t HeaderCapacity = 255;

// The file opened for reading; null when its name is refused or it cannot be read.
std::unique_ptr<TSpecIniFile> OpenForReading(const std::string& name)
{
    try {
        auto ini = std::make_unique<TSpecIniFile>(ProgramPath(name));
        if (!ini->LoadError().empty()) return nullptr;
        return ini;
    } catch (const std::exception&) {
        return nullptr;
    }
}

bool ReadSection(const TSpecIniFile& ini, int j, TEventDef& event)
{
    const std::string section = HypothesisSection(j);
    TEventDef d = EventReadDefaults(ini, section);
    double weight = EmptyValue, orbProp = EmptyValue, orbShift = EmptyValue;
    std::string name;
    if (!EventRead(d, weight, ini, section, name, orbProp, orbShift, 0)) return false;
    event = d;
    return true;
}

} // namespace

std::string HypothesisSection(int I)
{
    return "Event" + std::to_string(I);
}

int HypothesisRatioSign(const THypothesisItem& Item)
{
    return Item.Ratio < 1 && Item.Ratio != 0 ? -1 : 1;
}

std::string RatioPercentText(double Ratio)
{
    double r = Ratio;
    if (r < 1) r = r != 0 && std::isfinite(1 / r) ? 1 / r : 1;
    char text[64];
    std::snprintf(text, sizeof text, "%6.2f%%", (r - 1) * 100);
    return std::string(text).substr(0, 255);
}

bool THypothesisList::Add(const THypothesisItem& Item)
{
    return Insert(Count(), Item);
}

bool THypothesisList::Insert(int Index, const THypothesisItem& Item)
{
    if (Full() || Index < 0 || Index > Count()) return false;
    items_.insert(items_.begin() + Index, Item);
    return true;
}

void THypothesisList::Delete(int Index)
{
    if (Index >= 0 && Index < Count()) items_.erase(items_.begin() + Index);
}

int THypothesisList::LoadFromFile(const std::string& FileName, bool Append)
{
    if (!Append) Clear();
    const std::unique_ptr<TSpecIniFile> ini = OpenForReading(FileName);
    if (!ini) return 0;
    int leftOut = 0;
    TEventDef event;
    for (int j = 0; ReadSection(*ini, j, event); ++j) {
        if (Full()) {
            ++leftOut;
            continue;
        }
        THypothesisItem item;
        item.Event = event;
        items_.push_back(item);
    }
    return leftOut;
}

bool THypothesisList::SaveToFile(const std::string& FileName, std::string_view Header) const
{
    try {
        TSpecIniFile ini(ProgramPath(FileName));
        std::vector<std::string> sections;
        for (int j = 0; j <= HypothesisCapacity; ++j)
            sections.push_back(HypothesisSection(j));
        ini.EraseSections(sections);
        ini.WriteUserText(OptionsSection, HeaderKey, Header);
        for (int i = 0; i < Count(); ++i) {
            const std::string section = HypothesisSection(i);
            EventWrite(Item(i).Event, ini, section, HypothesisRatioSign(Item(i)), section, EmptyValue,
                       EmptyValue);
        }
        ini.UpdateFile();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

std::string THypothesisList::ReadHeader(const std::string& FileName)
{
    const std::unique_ptr<TSpecIniFile> ini = OpenForReading(FileName);
    std::string header = ini ? ini->ReadString(OptionsSection, HeaderKey, DefaultHypothesisHeader)
                             : std::string(DefaultHypothesisHeader);
    if (header.size() > HeaderCapacity) header.resize(HeaderCapacity);
    return header;
}

std::vector<TEventDef> THypothesisList::ReadEvents(const std::string& FileName, int Last)
{
    std::vector<TEventDef> events;
    const std::unique_ptr<TSpecIniFile> ini = OpenForReading(FileName);
    if (!ini) return events;
    TEventDef event;
    for (int i = 0; i <= Last; ++i)
        if (ReadSection(*ini, i, event)) events.push_back(event);
    return events;
}

} // namespace qv
