// Fields of the plain CSV files the table generators read: comma-separated, no quoting, "." as the
// decimal point; a carriage return before the line end is dropped.
#pragma once

#include <cstdlib>
#include <string>
#include <vector>

namespace tools {

inline std::vector<std::string> SplitComma(const std::string& line)
{
    std::vector<std::string> parts;
    std::string cur;
    for (char c : line) {
        if (c == ',') {
            parts.push_back(cur);
            cur.clear();
        } else if (c != '\r') {
            cur += c;
        }
    }
    parts.push_back(cur);
    return parts;
}

// True when the whole field is a decimal integer; its value in v.
inline bool ReadInteger(const std::string& s, long& v)
{
    char* end = nullptr;
    v = std::strtol(s.c_str(), &end, 10);
    return !s.empty() && *end == '\0';
}

// True when the whole field is a number.
inline bool IsNumber(const std::string& s)
{
    char* end = nullptr;
    std::strtod(s.c_str(), &end);
    return !s.empty() && *end == '\0';
}

} // namespace tools
