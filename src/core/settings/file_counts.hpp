#pragma once
// Counts read from files. A file that says how many items follow (a "Count=" key, a count field of
// a record) is held to what it really holds: the sections of a settings file, the lines of a text,
// the records a binary file has room for. A count above that is damage, never an allocation, so a
// file of a few bytes cannot ask for gigabytes or for a loop of two billion steps. Readers read at
// most the bounded count, take memory only for items read, and answer a damaged count with
// DamagedCountMessage while what they had loaded stays.
#include <string>
#include <string_view>

namespace platform {
class IniFile;
}

namespace qv {

struct TFileCount
{
    int Count = 0;        // the items to read: the declared count in 0 .. Available
    bool Damaged = false; // the file declares more items than it holds
};

// A count Declared by a file against the Available items it holds. A negative count reads as none
// (files have always been read so); a count above Available is Damaged and reads Available items.
TFileCount BoundFileCount(long long Declared, long long Available);

// The sections a settings file holds (each name once): the most items any count of its sections
// can describe.
int FileSectionCount(const platform::IniFile& Ini);

// "The file "F" is damaged: its Count is 2147483647, but it holds only 3 sections; what was loaded
// stays as it was." What names the key ("Count", "[SUP] COUNT"), Unit what the file holds, Outcome
// what the reader does about it.
std::string DamagedCountMessage(std::string_view FileName, std::string_view What, long long Declared,
                                long long Available, std::string_view Unit = "sections",
                                std::string_view Outcome = "what was loaded stays as it was");

} // namespace qv
