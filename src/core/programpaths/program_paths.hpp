// The program folder as the engine names it, and the standard names kept for other units.
//
// ProgramFolder gives the program folder's text (platform::ProgramFolder(), in Windows-1252) with a
// final "\", followed by a sub-folder and "\": "<home>\TIME_SET\". Names built on it the Windows way
// ("<home>\Ini\QV_Composite_8.ini") become files on the disk through ProgramPath, which resolves the
// part after the program folder case-insensitively inside it (platform::ResolveName).
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace qv {

// Standard sub-folder and file names.
inline constexpr const char* kFmtFolder = "FMT\\";
inline constexpr const char* kFiltersFolder = "FILTERS\\";
inline constexpr const char* kEphemFolder = "EPHEM";
inline constexpr const char* kAstroKnowledgeFolder = "AstroKnowlDB\\";
inline constexpr const char* kOrvundelFmt = "Orvundel.fmt";
inline constexpr const char* kMeExe = "me.exe";

// Program folder + sub-folder + "\" (the sub-folder may be empty: the program folder itself).
// Throws platform::FileError when the program folder is unknown.
std::string ProgramFolder(std::string_view subFolder = {});

// The file on the disk for a program name: a name inside the program folder (as ProgramFolder
// builds it, or relative to it) resolves case-insensitively inside it; any other absolute name is
// taken as it stands, with "\" read as "/". Throws platform::FileError for a name that would leave
// the program folder ("..").
std::filesystem::path ProgramPath(std::string_view name);

} // namespace qv
