/*
 * Converts between a list of text lines and a fixed 70-byte, zero-terminated note, in both
 * directions, with a carriage return closing each line.
 */
#include "core/namenote/name_note.hpp"

#include <algorithm>
#include <cstring>

namespace qv {

void NoteToStrings(const NameNoteRecord& record, std::vector<std::string>& lines, std::string& name,
                   std::size_t nameCapacity)
{
    lines.clear();
    // The note ends at its zero byte, or after its 70 bytes when a damaged record has none.
    const char* begin = record.Note.data();
    const char* end = std::find(begin, begin + record.Note.size(), '\0');
    std::string line;
    for (const char* p = begin; p != end; ++p) {
        if (*p == '\r') {
            lines.push_back(line);
            line.clear();
        } else {
            line += *p;
        }
    }
    // Text after the last carriage return becomes a line only when there is some, so "ab" plus a
    // carriage return gives one line, not two.
    if (!line.empty()) lines.push_back(line);
    name = record.Name.substr(0, std::min({nameCapacity, kNoteNameCapacity, record.Name.size()}));
}

void StringsToNote(const std::vector<std::string>& lines, std::string_view name, NameNoteRecord& record)
{
    std::string text;
    for (const std::string& l : lines)
        text += l + '\r';
    // Leaves the last byte zero as terminator. A single 69-character line loses its carriage
    // return here, yet NoteToStrings still returns it whole.
    if (text.size() > kNoteTextBytes - 1) text.resize(kNoteTextBytes - 1);
    record.Note.fill('\0');
    std::memcpy(record.Note.data(), text.data(), text.size());
    record.Name = std::string(name.substr(0, std::min(name.size(), kNoteNameCapacity)));
}

} // namespace qv
