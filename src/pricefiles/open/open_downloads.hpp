#pragma once
// What the Open File manager's download menus do without the window: the download files in the
// price-data folder ("Clipboard.txt", "IB_File.txt"), writing a source's text into one, and the
// preview's logarithm button.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

class TTime_Set;

inline constexpr const char* ClipboardDownloadFile = "Clipboard.txt";
inline constexpr const char* IbDownloadFile = "IB_File.txt";

// The file Name in the program's "TIME_SET" folder. Throws platform::FileError when the program
// folder is unknown.
std::filesystem::path DownloadFilePath(std::string_view Name);

// Writes the lines as a price text file, every tab replaced by two blanks and every line cut to 255
// characters (the folder is made when missing; the file is replaced atomically). False, with the
// file as it was, when it cannot be written.
bool WriteDownloadFile(const std::filesystem::path& File, const std::vector<std::string>& Lines);

// Open, High, Low and Close of every bar become their decimal logarithm (0 for a value that has
// none: zero or negative; a missing price, the empty value, stays missing); Volume and Open Interest stay.
// The history is checked afterwards, also when there are no bars.
void LogarithmPrices(TTime_Set& Series);

} // namespace qv
