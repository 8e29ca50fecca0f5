#pragma once
// The Charting Tool's own files: single-byte line lists without a header, written with CR LF.
//  - the harmonics history "Ini\2D_Stack.ini" (newest first, no limit, a line is never removed);
//  - support/resistance level lists ".sr" ("//" anywhere and empty lines are comments);
//  - cycle patterns ".c_p" (every line, empty ones too);
//  - the 2D distances "2D_Harmonic_Angles.lst" (packed D.MMSS numbers, read-only).
// Saves replace the file atomically and throw platform::FileError when they fail.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

inline constexpr const char* HarmonicsStackFileName = "2D_Stack.ini";
inline constexpr const char* HarmonicAnglesFileName = "2D_Harmonic_Angles.lst";
inline constexpr const char* LevelsFilter = "Support Resistance Levels|*.sr";
inline constexpr const char* CyclesPatternFilter = "Cycles Pattern|*.c_p";

// The lines of a file (CR LF, LF or CR ended); empty when it cannot be read.
std::vector<std::string> ReadLineList(const std::filesystem::path& File);
// Every line followed by CR LF, replacing the file atomically.
void WriteLineList(const std::filesystem::path& File, const std::vector<std::string>& Lines);

// The harmonics history of the program folder's "Ini" folder (empty without the file).
std::filesystem::path HarmonicsStackPath();
std::vector<std::string> ReadHarmonicsStack(const std::filesystem::path& File);
// Puts Text first unless a line equals it without regard to letter case; true when it was added.
// An empty text is never added.
bool PushHarmonics(std::vector<std::string>& Stack, const std::string& Text);

// The level lines of an ".sr" file: a line that is empty or holds "//" is skipped.
std::vector<std::string> ReadLevelFile(const std::filesystem::path& File);
// Writes the lines under Name with its extension forced to ".sr"; gives the name written.
std::string SaveLevelFile(const std::string& Name, const std::vector<std::string>& Lines);
// Every line of a ".c_p" file, empty ones included.
std::vector<std::string> ReadCyclePatternFile(const std::filesystem::path& File);
// Writes the lines under Name with its extension forced to ".c_p"; gives the name written.
std::string SaveCyclePatternFile(const std::string& Name, const std::vector<std::string>& Lines);
// The cycle-pattern memo as the figure stores it: each line followed by "@".
std::string CyclePatternText(const std::vector<std::string>& Lines);

// The 2D distances in decimal degrees: each line cut to 100 characters, a line holding "/*" or not
// reading as a number skipped, the number a packed D.MMSS value. Empty without the file.
std::vector<double> ReadHarmonicAngles(const std::filesystem::path& File);

// --- the support/resistance library "Lib\QV_SR_Library.rs_lib" (read-only) ---
inline constexpr const char* SupportResistanceLibraryFileName = "QV_SR_Library.rs_lib";
// One line of the library: a "//" line is a heading (its whole text, never returned); any other line
// shows its second "@"-separated field and returns its third. The colour (0x00BBGGRR) follows the
// line's type marker: "P@" teal, "S@" blue, "R@" red, "E@" green, else black.
struct TLibraryLine
{
    std::string Text;
    std::string Expression;
    bool Heading = false;
    std::int32_t Color = 0;
};
std::filesystem::path SupportResistanceLibraryPath();
TLibraryLine LibraryLine(const std::string& Line);

} // namespace qv
