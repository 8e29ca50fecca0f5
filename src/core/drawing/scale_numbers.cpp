/*
 * Turns a double into label text by letting snprintf round it and then rewriting the result. The
 * general text picks fixed or exponent notation from the exponent snprintf reports, and the
 * one-digit text rebuilds the exponent part; it hands infinities and NaN to the general one, so
 * both spell them alike.
 */
#include "core/drawing/scale_numbers.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace qv {

namespace {

// Drops trailing zeros of the fraction and a needless point.
std::string TrimFraction(std::string s)
{
    // Without a point the zeros belong to the integer: 100000000000000 must keep them.
    if (s.find('.') == std::string::npos) return s;
    while (!s.empty() && s.back() == '0')
        s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

} // namespace

std::string GeneralNumberText(double Value)
{
    if (std::isnan(Value)) return "NAN";
    if (std::isinf(Value)) return Value > 0 ? "INF" : "-INF";
    // Catches negative zero too, which would otherwise come out as "-0".
    if (Value == 0) return "0";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.14e", Value);
    // The exponent after rounding to 15 significant digits decides the notation.
    const int exponent = std::atoi(std::strchr(buf, 'e') + 1);
    if (exponent >= -5 && exponent < 15) {
        // Keeps 15 significant digits: 0.1 + 0.2 has exponent -1, so 15 decimals give
        // 0.300000000000000, trimmed to 0.3.
        const int decimals = std::max(0, 14 - exponent);
        std::snprintf(buf, sizeof buf, "%.*f", decimals, Value);
        return TrimFraction(buf);
    }
    std::snprintf(buf, sizeof buf, "%.14e", Value);
    std::string s(buf);
    const std::size_t e = s.find('e');
    std::string mantissa = TrimFraction(s.substr(0, e));
    const int exp = std::atoi(s.c_str() + e + 1);
    return mantissa + "E" + (exp < 0 ? "-" : "") + std::to_string(std::abs(exp));
}

std::string ScientificOneDigitText(double Value)
{
    if (!std::isfinite(Value)) return GeneralNumberText(Value);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.0e", Value); // one significant digit: "2e+05"
    std::string s(buf);
    const std::size_t e = s.find('e');
    const int exp = std::atoi(s.c_str() + e + 1);
    char expText[16];
    std::snprintf(expText, sizeof expText, "%c%03d", exp < 0 ? '-' : '+', std::abs(exp));
    std::string text = s.substr(0, e) + "E" + expText;
    if (text.size() < 6) text.insert(0, 6 - text.size(), ' ');
    return text;
}

} // namespace qv
