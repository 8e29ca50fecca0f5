#pragma once
// Parts of file names as the program writes them: folders separated by "\" or "/".
#include <string>
#include <string_view>

namespace qv {

// The name after its last "\" or "/" (the whole name when it has none).
std::string ExtractFileName(std::string_view FileName);

// The name without its folder, cut before its first ".": "C:\Data\cpi.fnd" gives "cpi".
std::string FileBaseName(std::string_view FileName);

// The name with the extension of its last part (from that part's last ".") replaced by Extension
// (given with its "."); a name without an extension gets Extension added: "x.txt" gives "x.KNW".
std::string ChangeFileExt(std::string_view FileName, std::string_view Extension);

} // namespace qv
