/*
 * Keeps short most-recent-first lists as star-separated text lines, and makes small list and page
 * choices for the window as plain functions on values. Entries are built by the two entry
 * functions, moved up by PutOnTopOfHistory, and stored and restored by the file functions. Nothing
 * is shared between calls, so the caller must write a list back after changing it.
 */
#include "pricefiles/open/open_history.hpp"

#include "core/programpaths/program_paths.hpp"
#include "platform/atomic_save.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <fstream>

namespace qv {

std::string FolderHistoryEntry(const std::string& Folder, int Page)
{
    return Folder + "*" + std::to_string(Page);
}

std::string FileHistoryEntry(const std::string& Name, const std::string& Folder, int Page)
{
    return Name + "*" + Folder + "*" + std::to_string(Page);
}

std::string HistoryEntryField(std::string_view Entry, int Index)
{
    std::size_t start = 0;
    // Each pass steps over one star: in "a*b*2", Index 2 moves start to 2 and then 4, which leaves
    // "2".
    for (int i = 0; i < Index; ++i) {
        const std::size_t star = Entry.find('*', start);
        if (star == std::string_view::npos) return {};
        start = star + 1;
    }
    const std::size_t end = Entry.find('*', start);
    return std::string(Entry.substr(start, end == std::string_view::npos ? end : end - start));
}

int HistoryEntryPage(std::string_view Entry, int Index)
{
    const std::string field = HistoryEntryField(Entry, Index);
    int page = 0;
    const char* first = field.data();
    const char* last = first + field.size();
    // std::from_chars accepts a minus sign but no plus sign, so a leading plus is skipped by hand.
    if (first != last && *first == '+') ++first;
    const auto [ptr, ec] = std::from_chars(first, last, page);
    // The whole field must be used up: "2" gives 2, while "2x" stops before the x and gives -1.
    if (field.empty() || ec != std::errc() || ptr != last) return -1;
    return page;
}

void PutOnTopOfHistory(std::vector<std::string>& List, const std::string& Entry)
{
    const auto found = std::find(List.begin(), List.end(), Entry);
    if (found != List.end()) {
        // The rotation moves the entry to the front and the ones before it down by one, keeping
        // their order; the size does not change, so no trimming is needed.
        std::rotate(List.begin(), found, found + 1);
        return;
    }
    List.insert(List.begin(), Entry);
    if (List.size() > HistoryCapacity) List.resize(HistoryCapacity);
}

std::filesystem::path HistoryFilePath(const char* Name)
{
    return ProgramPath(ProgramFolder("Ini") + Name);
}

std::vector<std::string> ReadHistoryFile(const std::filesystem::path& File)
{
    std::vector<std::string> entries;
    std::ifstream in(File, std::ios::binary);
    std::string line;
    // Empty lines do not count towards the capacity. A file that cannot be opened fails the first
    // read and gives an empty list.
    while (entries.size() < HistoryCapacity && std::getline(in, line)) {
        while (!line.empty() && (line.back() == '\r' || line.back() == '\n'))
            line.pop_back();
        if (!line.empty()) entries.push_back(line);
    }
    return entries;
}

bool WriteHistoryFile(const std::filesystem::path& File, const std::vector<std::string>& Entries)
{
    std::string text;
    for (const std::string& e : Entries)
        text += e + "\r\n";
    try {
        platform::SaveFileAtomically(File, text);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

int HistoryItemTextLeft(int ItemLeft, int ItemWidth, int TextWidth)
{
    // In an item 100 wide at 0, a text of 97 starts at 1; one of 150 starts at -53 and ends at 97.
    if (TextWidth <= ItemWidth - 3) return ItemLeft + 1;
    return ItemLeft + ItemWidth - 3 - TextWidth;
}

int PageAfterFolderChange(const std::array<bool, 3>& Empty, int Current)
{
    const int empty = static_cast<int>(std::count(Empty.begin(), Empty.end(), true));
    if (empty != 2) return Current;
    return static_cast<int>(std::find(Empty.begin(), Empty.end(), false) - Empty.begin());
}

int FirstItemBeginningWith(const std::vector<std::string>& Items, std::string_view Typed, std::size_t From)
{
    // std::toupper needs a value in the unsigned char range; a plain negative char would be
    // undefined behaviour.
    auto upper = [](unsigned char c) { return static_cast<char>(std::toupper(c)); };
    for (std::size_t i = From; i < Items.size(); ++i) {
        const std::string& item = Items[i];
        if (item.size() < Typed.size()) continue;
        bool match = true;
        for (std::size_t k = 0; k < Typed.size() && match; ++k)
            match = upper(static_cast<unsigned char>(item[k])) == upper(static_cast<unsigned char>(Typed[k]));
        if (match) return static_cast<int>(i);
    }
    return -1;
}

} // namespace qv
