#pragma once
// The portfolio: the program-wide list of securities that the portfolio runs step through, one
// line per security (the name of its price file), kept from program start to exit in the program
// folder's "Portfolio.pdl", one item a line.
#include <filesystem>
#include <string>
#include <vector>

namespace qv {

inline constexpr const char* PortfolioFileName = "Portfolio.pdl";

class TPortfolio
{
public:
    // The security lines, in list order; readers and editors use them directly.
    std::vector<std::string> Items;

    // The first item equal to Text, letters compared without regard to case; -1 when none.
    int IndexOf(const std::string& Text) const;
    // Items := the file's lines (ended by CR LF, LF or CR). False, with Items as they were, when the
    // file cannot be read; a missing file gives no items.
    bool LoadFromFile(const std::filesystem::path& File);
    // The items, each ended by CR LF, written in place of the file at once (an empty list gives an
    // empty file). False, with the file as it was, when it cannot be written.
    bool SaveToFile(const std::filesystem::path& File) const;
};

// The program's portfolio.
inline TPortfolio ProgramPortfolio;

// At program start: the list from the program folder's "Portfolio.pdl" when that exists. A file that
// is there but cannot be read is reported and left alone at exit.
void LoadProgramPortfolio();
// At program exit: the list to "Portfolio.pdl" (made or replaced); false when it cannot be written
// (reported) or the file was not read at start.
bool SaveProgramPortfolio();

} // namespace qv
