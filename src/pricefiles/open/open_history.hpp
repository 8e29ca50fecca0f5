#pragma once
// The Open File manager's two history lists and what the folder pages decide without widgets.
//
// An entry is text with fields separated by "*": a folder entry is folder "*" page, a file entry
// name "*" folder "*" page, the name being a text file's full path (page 0), the CSI list's line
// (page 1) or a MetaStock symbol (page 2), the page a decimal integer. The folder history is kept in
// "Ini/OpenDir.ini", the file history in "Ini/OpenDirF.ini" of the program folder: one entry a line,
// the most recent first, at most 15.
#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

inline constexpr std::size_t HistoryCapacity = 15;
inline constexpr const char* FolderHistoryFile = "OpenDir.ini";
inline constexpr const char* FileHistoryFile = "OpenDirF.ini";

// The pages of the manager.
inline constexpr int TextPage = 0, CsiPage = 1, MetaStockPage = 2;

std::string FolderHistoryEntry(const std::string& Folder, int Page);
std::string FileHistoryEntry(const std::string& Name, const std::string& Folder, int Page);
// Field Index (0-based) of an entry; empty when it has fewer fields.
std::string HistoryEntryField(std::string_view Entry, int Index);
// Field Index as a page number: -1 when it is not a decimal integer (or missing).
int HistoryEntryPage(std::string_view Entry, int Index);

// Puts Entry at the top of List: moved there when it is in the list, else inserted, the last entry
// dropped when the list then holds more than HistoryCapacity.
void PutOnTopOfHistory(std::vector<std::string>& List, const std::string& Entry);

// The history file of that name in the program folder's "Ini" folder.
std::filesystem::path HistoryFilePath(const char* Name);
// Its lines (end-of-line characters removed, empty lines skipped), at most HistoryCapacity; none when
// the file is missing or cannot be read.
std::vector<std::string> ReadHistoryFile(const std::filesystem::path& File);
// Replaces the file with the entries, one a line (atomically); false when it could not be written.
bool WriteHistoryFile(const std::filesystem::path& File, const std::vector<std::string>& Entries);

// Where a history list item's text starts: 1 pixel from the item's left edge when it fits the
// item's width less 3 pixels, else so that it ends 3 pixels before the right edge (the end of a long
// path stays in view).
int HistoryItemTextLeft(int ItemLeft, int ItemWidth, int TextWidth);

// After a folder change: the page that becomes active when exactly two of the three pages are
// empty (the remaining one), else Current.
int PageAfterFolderChange(const std::array<bool, 3>& Empty, int Current);

// The first item from From on that begins with Typed, both in upper case; -1 when none.
int FirstItemBeginningWith(const std::vector<std::string>& Items, std::string_view Typed,
                           std::size_t From = 0);

} // namespace qv
