#pragma once
// Counts read from files. A file that says how many items follow (a "Count=" key, a count field of
// a record) is held to what it really holds: the items' sections or keys in a settings file, the
// lines of a text, the records a binary file has room for. A count above that is damage, never an allocation,
// so a file of a few bytes cannot ask for gigabytes or for a loop of two billion steps. Readers read at most
// the bounded count, take memory only for items read, and answer a damaged count with DamagedCountMessage
// while what they had loaded stays.
#include <functional>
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

// The items a count can describe in a file that keeps them one to a section, item i in section
// SectionName(i): the run of such sections from item 0 on that the file holds, each with a key in it
// (at most Declared are looked for, and never more than the file has sections). A section of many
// blank or empty items is no item.
int FileItemSections(const platform::IniFile& Ini, long long Declared,
                     const std::function<std::string(int)>& SectionName);
// The same for items kept one to a key of Section, item i under the key KeyName(i).
int FileItemKeys(const platform::IniFile& Ini, std::string_view Section, long long Declared,
                 const std::function<std::string(int)>& KeyName);

// While it lives, reads of the settings file count the keys they find in one item's section:
// Found() tells whether the section held any key the item's reader asked for. An item whose section
// holds none of its keys is a phantom (damage), never an item of defaults.
class TItemKeysRead
{
public:
    TItemKeysRead(const platform::IniFile& Ini, std::string_view Section);
    ~TItemKeysRead();
    TItemKeysRead(const TItemKeysRead&) = delete;
    TItemKeysRead& operator=(const TItemKeysRead&) = delete;
    bool Found() const;

private:
    const platform::IniFile& ini_;
};

// "The file "F" is damaged: its Count is 2147483647, but it holds only 3 sections; what was loaded
// stays as it was." What names the key ("Count", "[SUP] COUNT"), Unit what the file holds, Outcome
// what the reader does about it.
std::string DamagedCountMessage(std::string_view FileName, std::string_view What, long long Declared,
                                long long Available, std::string_view Unit = "sections",
                                std::string_view Outcome = "what was loaded stays as it was");

// "The file "F" is damaged: its section [Term3] holds none of the keys of a term; what was loaded
// stays as it was."
std::string DamagedItemMessage(std::string_view FileName, std::string_view Section, std::string_view Item,
                               std::string_view Outcome = "what was loaded stays as it was");

} // namespace qv
