// The program's INI settings files (the base of the settings-file class of the core library).
//
// A file is read once, when the object is made, and kept in memory line by line, so everything the
// program does not touch stays as it was: the order of sections, keys, comment lines (";"), blank
// lines and lines without "=" (kept, never taken as keys), the spelling of names, each line's ending
// as read (CR LF, LF or a lone CR; a line added takes the file's first ending, LF in a file without
// one) and whether the last line has one. Section and key names are compared without regard to
// case (ASCII and the Western European letters of Windows-1252) and without the blanks around them.
// A value is the text after the first "=" of its line, exactly as it stands. Where a section or key
// occurs twice, the first one is used. Texts are the engine's single-byte strings, written as bytes.
//
// When it writes: changes stay in memory until UpdateFile(), which saves the whole file atomically
// (platform::SaveFileAtomically) if anything changed and throws platform::FileError when that fails.
// The destructor calls it for changes not yet saved; as a destructor cannot throw, a failure there
// is reported on stderr only, so callers that must know call UpdateFile() themselves.
//
// A file that exists but cannot be read (no permission, a folder, larger than 64 MiB) is treated as
// empty for reading, and is never overwritten: UpdateFile() then throws instead of writing, so the
// file is not lost. A damaged file (truncated, binary bytes) is read as far as it makes sense;
// nothing in it makes the reader fail.
//
// A settings text can also be held in memory only (IniFile(InMemory, text)): it is read from the
// given text, changed in memory and given back whole by Text(); nothing is ever written to a disk
// for it (the protected model files are unscrambled and scrambled this way).
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform {

class IniFile
{
public:
    // An absolute file name is used as it stands. A relative one is a name of the program
    // ("Ini\\QV_Composite_8.ini", Windows-1252 text) and is resolved inside the program folder
    // (platform::ResolveInProgramFolder); a name that would leave the folder throws
    // platform::FileError. The current folder is never used.
    explicit IniFile(std::filesystem::path fileName);
    struct InMemory
    {
    };
    // A text held in memory only: FileName() is empty, UpdateFile() and the destructor write nothing.
    IniFile(InMemory, std::string_view text);
    virtual ~IniFile();

    // Where a file name of the constructor lies on the disk (the rule above). Throws
    // platform::FileError for a relative name that would leave the program folder.
    static std::filesystem::path ResolveFileName(const std::filesystem::path& fileName);

    IniFile(const IniFile&) = delete;
    IniFile& operator=(const IniFile&) = delete;

    const std::filesystem::path& FileName() const { return fileName_; }

    // The value text after "=", or `defaultValue` when the key is absent.
    std::string ReadString(std::string_view section, std::string_view key,
                           std::string_view defaultValue) const;
    // Sets the value, adding the section (at the end of the file) and the key (after the last
    // non-blank line of its section) when they are absent. Line breaks in the value become blanks.
    // A section name with "[", "]" or a line break, or a key that is empty or holds "=" or a line
    // break, cannot be stored: std::invalid_argument.
    void WriteString(std::string_view section, std::string_view key, std::string_view value);

    // Decimal text (blanks around it allowed, an optional sign); a value that begins with "0x" is
    // hexadecimal (at most 8 digits, read as a 32-bit pattern: "0xFFFFFFFF" is -1). Text that is not
    // a number, or a decimal number out of the 32-bit range, gives `defaultValue`.
    int ReadInteger(std::string_view section, std::string_view key, int defaultValue) const;
    void WriteInteger(std::string_view section, std::string_view key, int value);

    // The integer read with the default 0 or 1; any non-zero number is true. Written as "0" or "1".
    bool ReadBool(std::string_view section, std::string_view key, bool defaultValue) const;
    void WriteBool(std::string_view section, std::string_view key, bool value);

    // Removes every section of this name with all its lines; an absent section is no error.
    void EraseSection(std::string_view section);
    // The same for every name of the list, in one pass over the file whatever the number of names.
    void EraseSections(const std::vector<std::string>& sections);

    // Every line of the file as it now stands (changes included), section headers and comments too,
    // without line endings.
    std::vector<std::string> ReadAll() const;
    // The whole file as it now stands, exactly as UpdateFile() would save it.
    std::string Text() const;

    // The names of the sections in file order, as they are spelled (without the blanks around them);
    // a name that occurs twice is listed once, where it first occurs (the section that is read).
    std::vector<std::string> ReadSections() const;
    // The key names of the section in their order, each once (the first spelling); empty for an
    // absent section.
    std::vector<std::string> ReadSection(std::string_view section) const;

    // Saves the changes, if any, atomically. Throws platform::FileError on failure; the changes then
    // stay pending and the file on the disk is unchanged.
    void UpdateFile();

    // The whole file as UpdateFile() would save it, for a caller that saves it itself together with
    // other files (platform::SaveFileSetAtomically): the changes then count as saved, and the
    // destructor writes nothing. Throws platform::FileError, as UpdateFile() would, for a file that
    // exists but could not be read.
    std::string TextToSave();

    bool Modified() const { return modified_; }

    // Counting the keys that reads find in one section, so that the reader of one item of a file
    // learns whether the item's section held any of the keys it reads: CountFoundKeys starts over at
    // 0 for the section (reads of other sections and reads that find nothing do not count),
    // FoundKeys tells, StopCountingFoundKeys ends it.
    void CountFoundKeys(std::string_view section) const;
    std::size_t FoundKeys() const { return found_; }
    void StopCountingFoundKeys() const;
    // Why an existing file could not be read (empty when it was read or did not exist).
    const std::string& LoadError() const { return loadError_; }

private:
    struct Line
    {
        std::string text;
        std::string foldedKey; // empty for lines that are not key lines
        std::string eol;       // the ending as read; empty for an added line (the file's style)
    };
    struct Section
    {
        std::string header;     // the header line as it stands; empty for the lines before the first header
        std::string headerEol;  // its ending, as for a line
        std::string foldedName; // the compared name
        bool preamble = false;  // the lines before the first header belong to no section
        std::vector<Line> lines;
        std::unordered_map<std::string, std::size_t> keys; // folded key -> first line holding it
    };

    void Load();
    void Parse(std::string_view data);
    void IndexSection(std::size_t index);
    void RebuildSectionIndex();
    const Section* FindSection(std::string_view section) const;
    const Line* FindKey(std::string_view section, std::string_view key) const;
    std::string Serialize() const;

    std::filesystem::path fileName_;
    std::vector<Section> sections_;
    std::unordered_map<std::string, std::size_t> sectionIndex_; // folded name -> first section
    std::string eol_ = "\n"; // the first ending of the file, for added lines; LF when there is none
    bool finalNewline_ = true;
    bool bom_ = false;
    bool modified_ = false;
    std::string loadError_;
    mutable bool counting_ = false;
    mutable std::string countedSection_; // folded
    mutable std::size_t found_ = 0;
};

} // namespace platform
