#pragma once
// Reading a text file's lines one at a time, from its last line back to its first or from its first
// on, so that a scan that stops early reads only the part of the file it needs. Lines end at LF with
// a CR before it removed; a last line without LF counts, a final LF starts no further line (the lines
// a whole-file read gives).
#include <filesystem>
#include <functional>
#include <string>

namespace qv {

// What the visitor answers: go on with the next line or stop.
enum class LineScan { Next, Stop };

// Calls Visit for each line, backwards (last line first) or forwards, until it answers Stop. False
// when the file cannot be opened or read (the lines visited so far were visited).
bool ScanFileLines(const std::filesystem::path& File, bool Backwards,
                   const std::function<LineScan(const std::string& Line)>& Visit);

} // namespace qv
