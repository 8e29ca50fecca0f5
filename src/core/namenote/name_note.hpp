// The name and note kept with a chart data-base entry.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

inline constexpr std::size_t kNoteNameCapacity = 70;
inline constexpr std::size_t kNoteTextBytes = 70; // zero-terminated: at most 69 characters

struct NameNoteRecord
{
    std::string Name;                        // at most 70 characters
    std::array<char, kNoteTextBytes> Note{}; // lines separated by a carriage return (13), zero-terminated
};

// The list becomes the note's lines (split at carriage returns); the name is copied out, cut at
// `nameCapacity`.
void NoteToStrings(const NameNoteRecord& record, std::vector<std::string>& lines, std::string& name,
                   std::size_t nameCapacity);

// The lines joined with a carriage return after each, cut at 69 characters, and the name (at most
// 70 characters) go into the record.
void StringsToNote(const std::vector<std::string>& lines, std::string_view name, NameNoteRecord& record);

} // namespace qv
