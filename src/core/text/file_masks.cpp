#include "core/text/file_masks.hpp"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace qv {
namespace {

char Fold(char c)
{
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

// One pattern against the whole name: the greedy walk with one remembered star.
bool MatchesPattern(std::string_view Name, std::string_view Pattern)
{
    std::size_t n = 0, p = 0, starP = std::string_view::npos, starN = 0;
    while (n < Name.size()) {
        if (p < Pattern.size() && (Pattern[p] == '?' || Fold(Pattern[p]) == Fold(Name[n]))) {
            ++n;
            ++p;
        } else if (p < Pattern.size() && Pattern[p] == '*') {
            starP = p++;
            starN = n;
        } else if (starP != std::string_view::npos) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < Pattern.size() && Pattern[p] == '*')
        ++p;
    return p == Pattern.size();
}

} // namespace

bool MatchesFileMask(std::string_view Name, std::string_view Mask)
{
    std::size_t start = 0;
    while (start <= Mask.size()) {
        const std::size_t end = std::min(Mask.find(';', start), Mask.size());
        std::string_view pattern = Mask.substr(start, end - start);
        while (!pattern.empty() && pattern.front() == ' ')
            pattern.remove_prefix(1);
        while (!pattern.empty() && pattern.back() == ' ')
            pattern.remove_suffix(1);
        if (!pattern.empty() && MatchesPattern(Name, pattern)) return true;
        start = end + 1;
    }
    return false;
}

std::vector<std::string> ListMaskedFiles(const std::string& Folder, std::string_view Mask)
{
    std::vector<std::string> names;
    std::error_code ec;
    std::filesystem::directory_iterator it(Folder, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        if (!it->is_regular_file(typeError)) continue;
        const std::string name = it->path().filename().string();
        if (MatchesFileMask(name, Mask)) names.push_back(name);
    }
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                            [](char x, char y) { return Fold(x) < Fold(y); });
    });
    return names;
}

} // namespace qv
