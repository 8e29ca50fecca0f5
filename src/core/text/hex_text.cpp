#include "core/text/hex_text.hpp"

#include "core/text/number_text.hpp"

#include <cctype>

namespace qv {

namespace {

constexpr std::size_t LineLength = 50;

std::string UpperName(std::string_view name)
{
    std::string out;
    for (char c : name)
        out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// "*" + NAME + suffix, built by appending (GCC 12 warns about "*" + string at -O3).
std::string Marker(std::string_view name, std::string_view suffix)
{
    std::string marker(1, '*');
    marker += UpperName(name);
    marker += suffix;
    return marker;
}

std::string BeginMarker(std::string_view name)
{
    return Marker(name, "_BEGINS*");
}
std::string EndMarker(std::string_view name)
{
    return Marker(name, "_ENDS*");
}

} // namespace

int HexDigitValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

void StringToHexLines(std::string_view s, std::vector<std::string>& lines, std::string_view name)
{
    lines.clear();
    const std::string endMarker = EndMarker(name);
    std::string line = BeginMarker(name);
    for (char c : s) {
        line += ByteToHex(static_cast<std::uint8_t>(c));
        line += '#';
        if (line.size() >= LineLength) {
            lines.push_back(line);
            line.clear();
        }
    }
    // The end marker goes on a line of its own when it does not fit (an empty line is not written).
    if (line.size() + endMarker.size() > LineLength && !line.empty()) {
        lines.push_back(line);
        line.clear();
    }
    line += endMarker;
    lines.push_back(line);
}

bool HexLinesToString(const std::vector<std::string>& lines, std::string& s, std::string_view name)
{
    s.clear();
    std::string all;
    for (const auto& l : lines)
        all += l;
    const std::string beginMarker = BeginMarker(name);
    const std::string endMarker = EndMarker(name);
    const auto b = all.find(beginMarker);
    if (b == std::string::npos) return false;
    const auto from = b + beginMarker.size();
    const auto e = all.find(endMarker, from);
    if (e == std::string::npos) return false;
    std::string_view body = std::string_view(all).substr(from, e - from);

    std::string out;
    out.reserve(body.size() / 3);
    while (!body.empty()) {
        auto hash = body.find('#');
        std::string_view item = body.substr(0, hash);
        body.remove_prefix(hash == std::string_view::npos ? body.size() : hash + 1);
        char hi = '0', lo;
        if (item.size() == 1) {
            lo = item[0];
        } else if (item.size() == 2) {
            hi = item[0];
            lo = item[1];
        } else {
            return false;
        }
        int h = HexDigitValue(hi), l = HexDigitValue(lo);
        if (h < 0 || l < 0) return false;
        out += static_cast<char>(h * 16 + l);
    }
    s = std::move(out);
    return true;
}

} // namespace qv
