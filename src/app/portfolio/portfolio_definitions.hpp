#pragma once
// Portfolio definitions: for each security of a portfolio run, the price file to load (a reference
// line of the Open File manager, an entry of the program's portfolio list), the scenario script and
// analysis style applied to it (file names in the folder "Solutions"), the series the scenario's
// networks forecast, and how the security is titled in the report.
//
// A definitions file (".qv_portfolio") is a settings file: section "QV_OPTIONS1" key
// "PORTFOLIO_COUNT_ITEMS", then one section "PORTFOLIO_ITEM_<i>" per item with the keys
// "QV_Security", "QV_Solution", "QV_Style", "QV_Header", "QV_Name" and the target's keys. Writing
// does not clear the file: sections of indexes at and above the count stay and are not read.
#include "core/stockindex/indicator_descriptor.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace qv {

class TSpecIniFile;

inline constexpr const char* PortfolioDefinitionsExtension = ".qv_portfolio";
inline constexpr const char* PortfolioDefinitionsFilter = "Portfolio Info|*.qv_portfolio";
inline constexpr std::size_t PortfolioShortTextCapacity = 255;

class TPortfolioOneSecurity
{
public:
    std::string Security; // at most 255 characters; its first "*"-separated field names the file
    std::string Script;
    std::string Style; // may be empty
    TIndicatorDescriptor Target;
    std::string Header; // the comment printed under the name
    std::string Name;   // at most 255 characters

    // Empty texts and the program's default indicator as target.
    TPortfolioOneSecurity();
    // Copies the six values (security and name cut to 255 characters).
    TPortfolioOneSecurity(std::string_view Security, std::string_view Name, std::string_view Header,
                          const TIndicatorDescriptor& Target, std::string_view Style,
                          std::string_view Script);

    // Security and script are both given.
    bool Valid() const { return !Security.empty() && !Script.empty(); }
    // The file of the security, script, style and the target's short caption, joined by " ; ".
    std::string GetText() const;
    void WriteToIni(TSpecIniFile& Ini, std::string_view Section) const;
    // Reads the five texts (security and name cut to 255 characters) and the target over the
    // program's default indicator; true when the item is valid.
    bool ReadFromIni(const TSpecIniFile& Ini, std::string_view Section);
};

using TPortfolioDefinitions = std::vector<TPortfolioOneSecurity>;

// "PORTFOLIO_ITEM_" + Index.
std::string PortfolioItemSection(int Index);
// Writes the count and the items into the file (kept otherwise) and saves it atomically; throws
// platform::FileError when it cannot be written.
void SavePortfolioDefinitions(const TPortfolioDefinitions& Items, const std::string& FileName);
// Items := the valid items of the file, in file order (a missing file or count gives none).
void LoadPortfolioDefinitions(TPortfolioDefinitions& Items, const std::string& FileName);
// The whole-list release of the owner.
inline void FreePortfolioDefinitions(TPortfolioDefinitions& Items)
{
    Items.clear();
}

// The first "*"-separated field of a portfolio-list entry (the price file's name).
std::string PortfolioEntryFile(std::string_view Entry);
// The part of a file name after its last "\", "/" or ":".
std::string PortfolioFileNamePart(std::string_view Name);

} // namespace qv
