#include "core/text/number_text.hpp"

#include "core/base/short_string.hpp"
#include "core/text/short_text.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <system_error>

namespace qv {

namespace {

constexpr int MaxDigits = 18; // digits of the extended-precision decimal conversion

// The value's first 18 significant decimal digits and its decimal exponent: |v| = 0.d1d2...d18 x 10^exp.
struct DecimalDigits
{
    std::string digits; // 18 characters '0'..'9'
    int exponent = 0;
};

DecimalDigits ToDecimal(double v)
{
    DecimalDigits r;
    if (v == 0) {
        r.digits.assign(MaxDigits, '0');
        return r;
    }
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*e", MaxDigits - 1, std::fabs(v)); // d.ddd...e+XX
    std::string_view t(buf);
    r.digits.reserve(MaxDigits);
    r.digits.push_back(t[0]);
    std::size_t i = 2;
    for (; i < t.size() && t[i] != 'e'; ++i)
        r.digits.push_back(t[i]);
    int e = 0;
    std::from_chars(t.data() + i + 1 + (t[i + 1] == '+' ? 1 : 0), t.data() + t.size(), e);
    r.exponent = e + 1;
    return r;
}

// Scientific text in the manner of the general format: "5E18", "1.25E-7".
std::string GeneralExponentText(double v)
{
    DecimalDigits d = ToDecimal(v);
    std::string digits = d.digits;
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    std::string out = v < 0 ? "-" : "";
    out += digits[0];
    if (digits.size() > 1) {
        out += '.';
        out.append(digits, 1, std::string::npos);
    }
    out += 'E';
    out += std::to_string(d.exponent - 1);
    return out;
}

// Format('%.<decimals>f', v) without a width.
std::string FixedText(double v, int decimals)
{
    if (std::isnan(v)) return "NAN";
    if (std::isinf(v)) return v < 0 ? "-INF" : "INF";
    if (decimals > MaxDigits) decimals = MaxDigits;
    if (decimals < 0) decimals = 0;
    DecimalDigits d = ToDecimal(v);
    if (v != 0 && d.exponent > MaxDigits) return GeneralExponentText(v);

    // Keep the digits up to the last decimal and round half away from zero at the next one.
    int keep = d.exponent + decimals;
    std::string digits;
    int exponent = d.exponent;
    if (keep < 0) {
        digits.clear();
    } else if (keep >= MaxDigits) {
        digits = d.digits;
    } else {
        digits = d.digits.substr(0, static_cast<std::size_t>(keep));
        if (d.digits[static_cast<std::size_t>(keep)] >= '5') {
            int i = keep - 1;
            while (i >= 0 && digits[static_cast<std::size_t>(i)] == '9')
                digits[static_cast<std::size_t>(i--)] = '0';
            if (i >= 0) {
                ++digits[static_cast<std::size_t>(i)];
            } else {
                digits.insert(digits.begin(), '1');
                ++exponent;
            }
        }
    }
    bool allZero = digits.find_first_not_of('0') == std::string::npos;

    // Digit k (0-based) of `digits` stands at decimal position exponent - 1 - k.
    auto digitAt = [&](int pos) -> char { // pos: power of ten
        int k = exponent - 1 - pos;
        if (k < 0 || k >= static_cast<int>(digits.size())) return '0';
        return digits[static_cast<std::size_t>(k)];
    };
    std::string out;
    if (v < 0 && !allZero) out += '-';
    if (exponent <= 0 || allZero) {
        out += '0';
    } else {
        for (int pos = exponent - 1; pos >= 0; --pos)
            out += digitAt(pos);
    }
    if (decimals > 0) {
        out += '.';
        for (int pos = -1; pos >= -decimals; --pos)
            out += allZero ? '0' : digitAt(pos);
    }
    return out;
}

std::string FormatF(int width, int decimals, double v)
{
    std::string t = FixedText(v, decimals);
    if (static_cast<int>(t.size()) < width) t.insert(0, static_cast<std::size_t>(width) - t.size(), ' ');
    return t;
}

std::string_view TrimRightBlanks(std::string_view s)
{
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    return s;
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Delphi's Val for integers. Returns 0 on success, else the 1-based position of the first bad
// character (one past the end when the text ends too early).
int ValInt(std::string_view s, std::int32_t& out)
{
    std::size_t i = 0;
    const std::size_t n = s.size();
    while (i < n && s[i] == ' ')
        ++i;
    bool negative = false;
    if (i < n && (s[i] == '+' || s[i] == '-')) {
        negative = s[i] == '-';
        ++i;
    }
    bool hex = false;
    if (i < n && s[i] == '$') {
        hex = true;
        ++i;
    } else if (i + 1 < n && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
        hex = true;
        i += 2;
    }
    if (i >= n) return static_cast<int>(i) + 1;
    std::int64_t v = 0;
    const std::int64_t limit = hex ? 0xFFFFFFFFLL : (negative ? 2147483648LL : 2147483647LL);
    for (; i < n; ++i) {
        int digit;
        char c = s[i];
        if (IsDigit(c))
            digit = c - '0';
        else if (hex && c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else if (hex && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else
            return static_cast<int>(i) + 1;
        v = v * (hex ? 16 : 10) + digit;
        if (v > limit) return static_cast<int>(i) + 1;
    }
    if (hex) {
        auto u = static_cast<std::uint32_t>(v);
        std::int32_t r = static_cast<std::int32_t>(u);
        out = negative ? static_cast<std::int32_t>(0u - u) : r;
    } else {
        out = static_cast<std::int32_t>(negative ? -v : v);
    }
    return 0;
}

// Delphi's Val for reals: leading blanks, a sign, digits with an optional point, an optional
// exponent. Returns 0 on success, else the 1-based position of the first bad character. With
// CommaIsPoint a "," stands for the point as well (the first comma of the text is the only one that
// can stand where the point goes). The characters are checked here and the number is converted
// from the text as it stands (a "+" before the digits left out), without a copy, unless the point
// is a comma.
int ValFloat(std::string_view s, double& out, bool CommaIsPoint = false)
{
    std::size_t i = 0;
    const std::size_t n = s.size();
    while (i < n && s[i] == ' ')
        ++i;
    std::size_t numberAt = i; // where the converted text begins: a minus stays, a plus does not
    if (i < n && (s[i] == '+' || s[i] == '-')) {
        if (s[i] == '+') numberAt = i + 1;
        ++i;
    }
    std::size_t mantissaDigits = 0;
    while (i < n && IsDigit(s[i])) {
        ++i;
        ++mantissaDigits;
    }
    std::size_t commaAt = std::string_view::npos;
    if (i < n && (s[i] == '.' || (CommaIsPoint && s[i] == ','))) {
        if (s[i] == ',') commaAt = i;
        ++i;
        while (i < n && IsDigit(s[i])) {
            ++i;
            ++mantissaDigits;
        }
    }
    if (mantissaDigits == 0) return static_cast<int>(i) + 1;
    bool negativeExponent = false;
    if (i < n && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < n && (s[i] == '+' || s[i] == '-')) {
            negativeExponent = s[i] == '-';
            ++i;
        }
        std::size_t expDigits = 0;
        while (i < n && IsDigit(s[i])) {
            ++i;
            ++expDigits;
        }
        if (expDigits == 0) return static_cast<int>(i) + 1;
    }
    if (i < n) return static_cast<int>(i) + 1;
    std::string_view number = s.substr(numberAt);
    char buffer[64];
    std::string longCopy;
    if (commaAt != std::string_view::npos) {
        char* copy = buffer;
        if (number.size() > sizeof buffer) {
            longCopy.assign(number);
            copy = longCopy.data();
        } else {
            std::copy(number.begin(), number.end(), buffer);
        }
        copy[commaAt - numberAt] = '.';
        number = std::string_view(copy, number.size());
    }
    double v = 0;
    auto res = std::from_chars(number.data(), number.data() + number.size(), v);
    if (res.ec == std::errc::result_out_of_range) {
        // An exponent too large for a double: reported at the end of the text; a too small one is 0.
        if (!negativeExponent) return static_cast<int>(n) + 1;
        v = 0;
    } else if (res.ec != std::errc()) {
        return 1;
    }
    if (!std::isfinite(v)) return static_cast<int>(n) + 1;
    out = v;
    return 0;
}

std::string ReplacedFirstChar(std::string_view s, char from, char to)
{
    std::string t(s);
    auto p = t.find(from);
    if (p != std::string::npos) t[p] = to;
    return t;
}

} // namespace

std::string ByteToHex(std::uint8_t b)
{
    static const char digits[] = "0123456789ABCDEF";
    return std::string{digits[b >> 4], digits[b & 15]};
}

std::string IntToShortText(std::int64_t v)
{
    return std::to_string(v);
}

std::string FloatToFixedText(std::uint8_t width, std::uint8_t decimals, double value)
{
    return CutToCapacity(FormatF(width, decimals, value));
}

std::string FormatFloatText(std::string_view format, double value)
{
    int width = 0, decimals = 2;
    std::size_t i = 0;
    auto digits = [&](int& n) {
        const std::size_t from = i;
        int v = 0;
        while (i < format.size() && format[i] >= '0' && format[i] <= '9' && i - from < 3)
            v = v * 10 + (format[i++] - '0');
        if (i > from) n = v;
    };
    bool parsed = false;
    if (!format.empty() && format[0] == '%') {
        ++i;
        digits(width);
        if (i < format.size() && format[i] == '.') {
            ++i;
            decimals = 0;
            digits(decimals);
        }
        parsed = i + 1 == format.size() && (format[i] == 'f' || format[i] == 'F');
    }
    if (!parsed) width = 0, decimals = 2;
    return FloatToFixedText(static_cast<std::uint8_t>(std::min(width, 255)),
                            static_cast<std::uint8_t>(std::min(decimals, 255)), value);
}

std::string FloatToTwoDecimalsText(double value)
{
    if (value == 0) return "0.0";
    return TrimShort(FormatF(8, 2, value));
}

std::string FloatToScaledText(double value)
{
    const double a = std::fabs(value);
    const char* letter = nullptr;
    double scaled = value;
    if (a >= 500 && a < 500000) {
        scaled = value * 0.001;
        letter = "K";
    } else if (a >= 500000 && a < 5e8) {
        scaled = value * 1e-6;
        letter = "M";
    } else if (a >= 5e8 && a < 5e18) {
        scaled = value * 1e-9;
        letter = "B";
    }
    if (letter) return TrimShort(FormatF(12, 3, scaled)) + letter;
    return TrimShort(FormatF(9, 4, value));
}

std::string FloatToCompactText(bool wide, double value)
{
    if (value == 0) return "0.0";
    const double a = std::fabs(value);
    int width, decimals;
    if (a < 0.0001) {
        width = wide ? 17 : 12;
        decimals = wide ? 15 : 10;
    } else if (a < 1) {
        width = wide ? 17 : 8;
        decimals = wide ? 11 : 6;
    } else if (a < 1000) {
        width = wide ? 17 : 9;
        decimals = wide ? 10 : 5;
    } else {
        width = wide ? 19 : 15;
        decimals = wide ? 10 : 5;
    }
    std::string t = RemoveBlanks(FormatF(width, decimals, value));
    auto point = t.find('.');
    // Only the decimals lose their zeros: the exponent of a scientific text keeps its digits.
    if (point != std::string::npos && t.find('E') == std::string::npos) {
        while (t.size() - point - 1 >= 2 && t.back() == '0')
            t.pop_back();
    }
    return t;
}

std::string FloatToShortText(double value)
{
    const double a = std::fabs(value);
    std::string t;
    if (a < 0.1)
        t = FormatF(8, 5, value);
    else if (a < 10)
        t = FormatF(8, 4, value);
    else
        t = FormatF(12, 2, value);
    t = TrimShort(t);
    auto comma = t.find(',');
    if (comma != std::string::npos) t[comma] = '.';
    return t;
}

bool TextToIntOk(std::string_view text, std::int32_t& value)
{
    std::int32_t v = 0;
    int code = ValInt(TrimRightBlanks(text), v);
    value = code == 0 ? v : code;
    return code == 0;
}

std::string ShortestNumberText(double value)
{
    char buffer[400];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    if (result.ec != std::errc()) return std::to_string(value);
    if (result.ptr - buffer > ShortestNumberTextLength)
        result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    return std::string(buffer, result.ptr);
}

bool TextToFloatPoint(std::string_view text, double& value)
{
    double v = 0;
    int code = ValFloat(TrimRightBlanks(text), v, true);
    value = code == 0 ? v : code;
    return code == 0;
}

bool TextToFloatOk(std::string_view text, double& value)
{
    double v = 0;
    if (!TextToFloatPoint(text, v)) return false;
    value = v;
    return true;
}

bool TextToFloatTry(std::string_view text, double& value, double defaultValue)
{
    double v = 0;
    if (ValFloat(TrimRightBlanks(text), v) == 0) {
        value = v;
        return true;
    }
    std::string t = text.find('.') != std::string_view::npos ? ReplacedFirstChar(text, '.', ',')
                                                             : ReplacedFirstChar(text, ',', '.');
    if (ValFloat(TrimRightBlanks(t), v) == 0) {
        value = v;
        return true;
    }
    value = defaultValue;
    return false;
}

double TextToFloatDef(std::string_view text, double defaultValue)
{
    double v = defaultValue;
    TextToFloatTry(text, v, defaultValue);
    return v;
}

std::string NonEmptyText(std::string_view text)
{
    return text.empty() ? std::string(" ") : std::string(text);
}

std::string OrdinalSuffix(std::int64_t n)
{
    switch (n) {
    case 1:
        return "st";
    case 2:
        return "nd";
    case 3:
        return "rd";
    default:
        return "th";
    }
}

} // namespace qv
