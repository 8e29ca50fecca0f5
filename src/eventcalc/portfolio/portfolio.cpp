/*
 * Loads the portfolio list from its text file at program start and writes it back at exit. One
 * flag ties the two steps together: a load that fails sets it, and the later save then writes
 * nothing, so an unread file is not replaced by a list that lacks its lines. Loading has to come
 * before saving, because the flag starts out false.
 */
#include "eventcalc/portfolio/portfolio.hpp"

#include "core/notify/user_messages.hpp"
#include "core/programpaths/program_paths.hpp"
#include "platform/ansi_case.hpp"
#include "platform/atomic_save.hpp"
#include "platform/file_error.hpp"

#include <fstream>
#include <iterator>
#include <system_error>

namespace qv {

namespace {

// Set when the file at start could not be read: the exit must not replace it.
bool gKeepFile = false;

} // namespace

int TPortfolio::IndexOf(const std::string& Text) const
{
    const std::string key = platform::UpperCaseAnsi(Text);
    for (std::size_t i = 0; i < Items.size(); ++i)
        if (platform::UpperCaseAnsi(Items[i]) == key) return static_cast<int>(i);
    return -1;
}

bool TPortfolio::LoadFromFile(const std::filesystem::path& File)
{
    std::error_code ec;
    if (!std::filesystem::exists(File, ec)) {
        // A failed query also answers false, and only ec tells it from a missing file, which
        // counts as success and empties the list.
        if (ec) return false;
        Items.clear();
        return true;
    }
    if (!std::filesystem::is_regular_file(File, ec)) return false;
    std::string text;
    try {
        std::ifstream in(File, std::ios::binary);
        if (!in) return false;
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (in.bad()) return false;
    } catch (const std::exception&) {
        return false; // a read error
    }
    std::vector<std::string> lines;
    std::size_t start = 0;
    // "A", CR LF, LF, "B" gives three items: "A", an empty one and "B". A line end closing the
    // text adds no further item, so saved items without line breaks of their own read back
    // unchanged.
    while (start < text.size()) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        if (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ++end;
        start = end + 1;
    }
    Items = std::move(lines);
    return true;
}

bool TPortfolio::SaveToFile(const std::filesystem::path& File) const
{
    std::string text;
    for (const std::string& item : Items)
        text += item + "\r\n";
    try {
        platform::SaveFileAtomically(File, text);
        return true;
    } catch (const platform::FileError&) {
        return false;
    }
}

void LoadProgramPortfolio()
{
    gKeepFile = false;
    try {
        const std::string name = ProgramFolder() + PortfolioFileName;
        if (!ProgramPortfolio.LoadFromFile(ProgramPath(name))) {
            gKeepFile = true;
            ShowUserMessage("The file " + name + " cannot be read!");
        }
    } catch (const platform::FileError& e) {
        // A path that cannot be formed counts as an unread file too.
        gKeepFile = true;
        ShowUserMessage(e.what());
    }
}

bool SaveProgramPortfolio()
{
    // No message here, since the failed load has already shown one.
    if (gKeepFile) return false;
    try {
        const std::string name = ProgramFolder() + PortfolioFileName;
        if (ProgramPortfolio.SaveToFile(ProgramPath(name))) return true;
        ShowUserMessage("The file " + name + " cannot be written!");
    } catch (const platform::FileError& e) {
        ShowUserMessage(e.what());
    }
    return false;
}

} // namespace qv
