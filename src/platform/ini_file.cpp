/*
 * Keeps a settings text as sections of raw lines, with hash maps from folded names to positions,
 * and turns it back into text on demand. Loading puts in the preamble section first, then Parse
 * adds the rest and builds the maps. Reads go through FindSection and FindKey and cut the value
 * out of the stored line; the integer and boolean writers rest on WriteString, which edits or
 * inserts a line and sets modified_. UpdateFile, which the destructor also calls, serializes and
 * saves. As the maps hold positions, code that moves sections or lines must bring them up to date.
 */
#include "platform/ini_file.hpp"

#include "platform/ansi_case.hpp"
#include "platform/atomic_save.hpp"
#include "platform/file_error.hpp"
#include "platform/path_resolver.hpp"

#include <cstdint>
#include <fstream>
#include <iostream>
#include <iterator>
#include <stdexcept>
#include <system_error>
#include <unordered_set>

namespace fs = std::filesystem;

namespace platform {
namespace {

constexpr std::uintmax_t kMaxFileSize = 64u * 1024u * 1024u;
constexpr std::string_view kBom = "\xEF\xBB\xBF";

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r';
}

// The result is a view into the caller's text, valid only as long as that text; a text of blanks
// alone gives an empty view.
std::string_view Trim(std::string_view s)
{
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

// Stored names and looked-up names must both pass through here, or the map lookups miss: " Width "
// and "width" meet only in this form.
std::string Fold(std::string_view name)
{
    name = Trim(name);
    return LowerCaseAnsi(name);
}

// The section name of a header line ("[Name]", blanks allowed around), or false.
bool HeaderName(std::string_view line, std::string_view& name)
{
    const std::string_view t = Trim(line);
    if (t.empty() || t.front() != '[') return false;
    // The first "]" ends the name and the rest of the line is ignored for it, so "[A] x" opens
    // section "A"; the stored header keeps the whole line.
    const std::size_t close = t.find(']');
    if (close == std::string_view::npos) return false;
    name = t.substr(1, close - 1);
    return true;
}

// The key of a key line, or false for comments, blank lines and lines without "=".
bool KeyName(std::string_view line, std::string_view& key)
{
    const std::string_view t = Trim(line);
    if (t.empty() || t.front() == ';') return false;
    const std::size_t eq = line.find('=');
    if (eq == std::string_view::npos) return false;
    key = Trim(line.substr(0, eq));
    // A line such as "=5" has no name before the sign, so it is kept as a plain line and cannot be
    // looked up.
    return !key.empty();
}

// Leaves value untouched when it returns false. A sign alone, a blank between sign and digits, or
// any trailing character makes the text no number.
bool ParseInteger(std::string_view text, int& value)
{
    text = Trim(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return false;
    // A bare "0x" is too short for this branch and fails below at the "x".
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        text.remove_prefix(2);
        // Eight digits fill the 32 bits exactly, so the multiplication by 16 below cannot lose a
        // digit.
        if (text.size() > 8) return false;
        std::uint32_t bits = 0;
        for (char c : text) {
            int digit;
            if (c >= '0' && c <= '9')
                digit = c - '0';
            else if (c >= 'a' && c <= 'f')
                digit = c - 'a' + 10;
            else if (c >= 'A' && c <= 'F')
                digit = c - 'A' + 10;
            else
                return false;
            bits = bits * 16 + static_cast<std::uint32_t>(digit);
        }
        // Negation is done on the unsigned value, where wrapping is defined: "-0x10" becomes
        // 0xFFFFFFF0 and is returned as -16.
        if (negative) bits = 0u - bits;
        value = static_cast<std::int32_t>(bits);
        return true;
    }
    std::int64_t magnitude = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        magnitude = magnitude * 10 + (c - '0');
        // Checked after each digit, so a long run of digits stops before the 64-bit sum can
        // overflow. The bound is one above the largest int because "-2147483648" is valid; the
        // same digits without the minus are refused after the sign is applied.
        if (magnitude > 2147483648LL) return false;
    }
    if (negative) magnitude = -magnitude;
    if (magnitude > 2147483647LL) return false;
    value = static_cast<int>(magnitude);
    return true;
}

// Refuses names that would read back differently: "a]b" would be written as "[a]b]" and load as
// section "a".
void CheckSectionName(std::string_view section)
{
    if (Trim(section).empty() || section.find_first_of("[]\r\n") != std::string_view::npos)
        throw std::invalid_argument("A settings section cannot be named \"" + std::string(section) + "\"");
}

// A key must come back from KeyName as it went in. "a=b" would load as key "a", a leading ";"
// would make the line a comment, and "[a]" would make it a section header.
void CheckKeyName(std::string_view key)
{
    if (Trim(key).empty() || key.find_first_of("=\r\n") != std::string_view::npos ||
        Trim(key).front() == ';' || Trim(key).front() == '[')
        throw std::invalid_argument("A settings key cannot be named \"" + std::string(key) + "\"");
}

} // namespace

IniFile::IniFile(fs::path fileName) : fileName_(ResolveFileName(fileName))
{
    Load();
}

// fileName_ stays empty, which is what makes UpdateFile return early even when modified_ is set.
IniFile::IniFile(InMemory, std::string_view text)
{
    sections_.clear();
    Section preamble;
    preamble.preamble = true;
    sections_.push_back(std::move(preamble));
    Parse(text);
}

fs::path IniFile::ResolveFileName(const fs::path& fileName)
{
    return fileName.is_absolute() ? fileName : ResolveInProgramFolder(fileName.string()).path;
}

IniFile::~IniFile()
{
    // An exception leaving a destructor would end the program, so it is caught here. After a
    // successful UpdateFile or a TextToSave with no later change there is nothing left to do.
    if (!modified_) return;
    try {
        UpdateFile();
    } catch (const std::exception& e) {
        std::cerr << "quorvane: settings not saved: " << e.what() << '\n';
    }
}

void IniFile::Load()
{
    // Parse appends to sections_.back(), so the preamble section must exist before it runs. On the
    // early returns below it is the only section, and reads then give their defaults.
    sections_.clear();
    Section preamble;
    preamble.preamble = true;
    sections_.push_back(std::move(preamble));

    std::error_code ec;
    const fs::file_status status = fs::status(fileName_, ec);
    if (!fs::exists(status)) return; // a new file
    if (!fs::is_regular_file(status)) {
        loadError_ = "Cannot read \"" + fileName_.string() + "\": it is not a file";
        return;
    }
    // The size is checked before the content is taken into memory.
    const std::uintmax_t size = fs::file_size(fileName_, ec);
    if (ec || size > kMaxFileSize) {
        loadError_ = "Cannot read \"" + fileName_.string() + "\": it is too large for a settings file";
        return;
    }
    std::ifstream in(fileName_, std::ios::binary);
    if (!in) {
        loadError_ = "Cannot read \"" + fileName_.string() + "\"";
        return;
    }
    const std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        loadError_ = "Cannot read \"" + fileName_.string() + "\"";
        return;
    }
    Parse(data);
}

void IniFile::Parse(std::string_view data)
{
    // The mark is taken off so that a header on the first line still begins with "[" and is
    // recognized; bom_ makes Serialize put it back.
    if (data.substr(0, kBom.size()) == kBom) {
        bom_ = true;
        data.remove_prefix(kBom.size());
    }
    // An empty text counts as ending with a line break, so lines later added to it are closed with
    // one.
    finalNewline_ = data.empty() || data.back() == '\n' || data.back() == '\r';

    bool styleSeen = false;
    std::size_t pos = 0;
    while (pos < data.size()) {
        // A line ends at CR LF, LF or a lone CR, and keeps the ending it had.
        std::size_t end = data.find_first_of("\r\n", pos);
        std::size_t next = end;
        if (end == std::string_view::npos)
            end = next = data.size();
        else if (data[end] == '\r' && end + 1 < data.size() && data[end + 1] == '\n')
            next = end + 2;
        else
            next = end + 1;
        const std::string_view line = data.substr(pos, end - pos);
        std::string ending(data.substr(end, next - end));
        if (!styleSeen && !ending.empty()) {
            eol_ = ending;
            styleSeen = true;
        }
        pos = next;

        std::string_view name;
        if (HeaderName(line, name)) {
            Section section;
            section.header = std::string(line);
            section.headerEol = std::move(ending);
            section.foldedName = Fold(name);
            sections_.push_back(std::move(section));
            continue;
        }
        Line entry;
        entry.text = std::string(line);
        entry.eol = std::move(ending);
        std::string_view key;
        // Lines before the first header get no folded key, so a "key=value" there is kept but
        // never found.
        if (!sections_.back().preamble && KeyName(line, key)) entry.foldedKey = Fold(key);
        sections_.back().lines.push_back(std::move(entry));
    }
    // Indexing waits until all sections and lines are in place, as the maps store their final
    // positions.
    for (std::size_t i = 0; i < sections_.size(); ++i)
        IndexSection(i);
    RebuildSectionIndex();
}

void IniFile::IndexSection(std::size_t index)
{
    Section& section = sections_[index];
    section.keys.clear();
    for (std::size_t i = 0; i < section.lines.size(); ++i)
        if (!section.lines[i].foldedKey.empty())
            section.keys.emplace(section.lines[i].foldedKey, i); // keeps the first of duplicates
}

// Needed whenever sections are removed, since later ones move down. emplace ignores a name already
// present, so the first of duplicates wins. The preamble is left out because its empty name would
// otherwise answer for a section headed "[]".
void IniFile::RebuildSectionIndex()
{
    sectionIndex_.clear();
    for (std::size_t i = 0; i < sections_.size(); ++i)
        if (!sections_[i].preamble) sectionIndex_.emplace(sections_[i].foldedName, i);
}

const IniFile::Section* IniFile::FindSection(std::string_view section) const
{
    const auto it = sectionIndex_.find(Fold(section));
    return it == sectionIndex_.end() ? nullptr : &sections_[it->second];
}

// The pointer leads into sections_ and holds only until the next change. Counting happens here, so
// reading one key twice counts twice, and a value that fails to parse as a number still counts;
// WriteString searches the map itself and does not count.
const IniFile::Line* IniFile::FindKey(std::string_view section, std::string_view key) const
{
    const Section* s = FindSection(section);
    if (s == nullptr) return nullptr;
    const auto it = s->keys.find(Fold(key));
    if (it == s->keys.end()) return nullptr;
    if (counting_ && s->foldedName == countedSection_) ++found_;
    return &s->lines[it->second];
}

void IniFile::CountFoundKeys(std::string_view section) const
{
    counting_ = true;
    countedSection_ = Fold(section);
    found_ = 0;
}

void IniFile::StopCountingFoundKeys() const
{
    counting_ = false;
}

std::string IniFile::ReadString(std::string_view section, std::string_view key,
                                std::string_view defaultValue) const
{
    const Line* line = FindKey(section, key);
    if (line == nullptr) return std::string(defaultValue);
    return line->text.substr(line->text.find('=') + 1);
}

void IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value)
{
    // Both checks come before any change, so a refused name leaves the settings as they were.
    CheckSectionName(section);
    CheckKeyName(key);
    std::string safeValue(value);
    // A line break would split the value into a second line on the next load. Each character is
    // replaced singly, so CR LF becomes two blanks.
    for (char& c : safeValue)
        if (c == '\r' || c == '\n') c = ' ';

    // A position is kept instead of a reference, because push_back may move the sections; the
    // reference is taken only afterwards.
    std::size_t sectionNo;
    const std::string foldedSection = Fold(section);
    if (const auto it = sectionIndex_.find(foldedSection); it != sectionIndex_.end()) {
        sectionNo = it->second;
    } else {
        Section added;
        added.header.reserve(section.size() + 2); // built by appending: GCC 12 warns about "[" + string
        added.header += '[';
        added.header.append(section);
        added.header += ']';
        added.foldedName = foldedSection;
        sections_.push_back(std::move(added));
        sectionNo = sections_.size() - 1;
        sectionIndex_.emplace(foldedSection, sectionNo);
    }
    Section& s = sections_[sectionNo];
    const std::string foldedKey = Fold(key);
    if (const auto it = s.keys.find(foldedKey); it != s.keys.end()) {
        std::string& text = s.lines[it->second].text;
        // The text up to and including the first "=" keeps its spelling and blanks: writing "5" to
        // "Color = 3" gives "Color =5". An identical result does not set modified_, so it causes
        // no save.
        std::string updated = text.substr(0, text.find('=') + 1) + safeValue;
        if (updated != text) {
            text = std::move(updated);
            modified_ = true;
        }
        return;
    }
    // After the last non-blank line of the section, so blank lines before the next header stay there.
    std::size_t at = s.lines.size();
    while (at > 0 && Trim(s.lines[at - 1].text).empty())
        --at;
    s.lines.insert(s.lines.begin() + static_cast<std::ptrdiff_t>(at),
                   Line{std::string(key) + "=" + safeValue, foldedKey, {}});
    s.keys.emplace(foldedKey, at); // only blank lines follow, so no key's index moves
    modified_ = true;
}

int IniFile::ReadInteger(std::string_view section, std::string_view key, int defaultValue) const
{
    const Line* line = FindKey(section, key);
    if (line == nullptr) return defaultValue;
    int value = 0;
    const std::string_view text(line->text);
    return ParseInteger(text.substr(text.find('=') + 1), value) ? value : defaultValue;
}

void IniFile::WriteInteger(std::string_view section, std::string_view key, int value)
{
    WriteString(section, key, std::to_string(value));
}

bool IniFile::ReadBool(std::string_view section, std::string_view key, bool defaultValue) const
{
    return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

void IniFile::WriteBool(std::string_view section, std::string_view key, bool value)
{
    WriteString(section, key, value ? "1" : "0");
}

void IniFile::EraseSection(std::string_view section)
{
    EraseSections({std::string(section)});
}

void IniFile::EraseSections(const std::vector<std::string>& sections)
{
    std::unordered_set<std::string> folded;
    for (const std::string& name : sections)
        folded.insert(Fold(name));
    const std::size_t before = sections_.size();
    // All sections of a name go together; if only the first went, a later duplicate would take its
    // place in the index. The preamble test protects the leading lines when the list holds an
    // empty name.
    std::erase_if(sections_,
                  [&](const Section& s) { return !s.preamble && folded.count(s.foldedName) != 0; });
    if (sections_.size() != before) {
        RebuildSectionIndex();
        modified_ = true;
    }
}

std::vector<std::string> IniFile::ReadAll() const
{
    std::vector<std::string> all;
    for (const Section& section : sections_) {
        if (!section.preamble) all.push_back(section.header);
        for (const Line& line : section.lines)
            all.push_back(line.text);
    }
    return all;
}

std::string IniFile::Text() const
{
    return Serialize();
}

std::vector<std::string> IniFile::ReadSections() const
{
    std::vector<std::string> names;
    for (std::size_t i = 0; i < sections_.size(); ++i) {
        const Section& s = sections_[i];
        if (s.preamble) continue;
        const auto it = sectionIndex_.find(s.foldedName);
        if (it == sectionIndex_.end() || it->second != i) continue; // a later duplicate
        std::string_view name;
        HeaderName(s.header, name);
        names.emplace_back(Trim(name));
    }
    return names;
}

std::vector<std::string> IniFile::ReadSection(std::string_view section) const
{
    std::vector<std::string> keys;
    const Section* s = FindSection(section);
    if (s == nullptr) return keys;
    for (std::size_t i = 0; i < s->lines.size(); ++i) {
        const Line& line = s->lines[i];
        if (line.foldedKey.empty()) continue;
        const auto it = s->keys.find(line.foldedKey);
        // Only the line the index points to is listed, so a repeated key appears once, at the
        // place from which it is read.
        if (it == s->keys.end() || it->second != i) continue;
        std::string_view key;
        KeyName(line.text, key);
        keys.emplace_back(key);
    }
    return keys;
}

std::string IniFile::Serialize() const
{
    std::string data;
    if (bom_) data.append(kBom);
    // Each line's ending is written when the next line follows (or, for the last, when the file
    // ended with one); an added line, or a last line that no longer is, takes the file's style.
    const std::string* pending = nullptr;
    // Example: "[S]", LF, "a=1" without a final break, then "b=2" added. The line "a=1" has no
    // ending of its own, so it takes eol_ once "b=2" follows, and the text still ends without a
    // break.
    auto put = [&](const std::string& text, const std::string& eol) {
        if (pending != nullptr) {
            data.append(*pending);
            // A lone CR before a blank line that ends in LF would read back as one CR LF and the
            // blank line would be gone: the CR gains its LF.
            const std::string& own = eol.empty() ? eol_ : eol;
            if (*pending == "\r" && text.empty() && !own.empty() && own.front() == '\n') data += '\n';
        }
        data.append(text);
        pending = eol.empty() ? &eol_ : &eol;
    };
    for (const Section& section : sections_) {
        if (!section.preamble) put(section.header, section.headerEol);
        for (const Line& line : section.lines)
            put(line.text, line.eol);
    }
    if (pending != nullptr && finalNewline_) data.append(*pending);
    return data;
}

void IniFile::UpdateFile()
{
    // The empty name is tested before loadError_, and modified_ is cleared only after the save
    // returns, so a failed save can be tried again.
    if (!modified_ || fileName_.empty()) return;
    if (!loadError_.empty()) throw FileError(loadError_ + ", so the changed settings are not saved over it");
    SaveFileAtomically(fileName_, Serialize());
    modified_ = false;
}

std::string IniFile::TextToSave()
{
    if (!loadError_.empty()) throw FileError(loadError_ + ", so the changed settings are not saved over it");
    // The caller now holds the only pending copy: if its own save fails, neither UpdateFile nor
    // the destructor will write these changes unless something is modified again.
    modified_ = false;
    return Serialize();
}

} // namespace platform
