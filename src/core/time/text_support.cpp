/*
 * Converts angles and hours between decimal and packed D.MMSS form, and trims, formats and
 * strictly reads short texts. The conversions keep no state; they round to four decimals and hold
 * the sign apart, so negative values mirror positive ones. The number readers strip blanks, demand
 * that the whole text fits, and write their result only on success, so a caller's default survives
 * a bad text.
 */
#include "core/time/text_support.hpp"

#include "core/base/delphi_math.hpp"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace qv::time_detail {

// Works in whole ten-thousandths: 12.3045 gives n = 123045, d = 12, m = 30 and s = 45, hence 12 +
// 30/60 + 45/3600 = 12.5125.
double UnpackDms(double value)
{
    const double n = static_cast<double>(Round(value * 10000));
    const double sign = n < 0 ? -1.0 : 1.0;
    const double a = std::fabs(n) / 10000;
    // Rounding before trunc matters because a fraction such as 0.3 may be held slightly low, and
    // 29.999999 would truncate to 29 minutes.
    const double m = std::trunc(static_cast<double>(Round(Frac(a) * 100 * 10000)) / 10000);
    const double d = std::trunc(a);
    const double s = static_cast<double>(Round(std::fabs(n) - d * 10000 - m * 100));
    return sign * (d + m / 60 + s / 3600);
}

double PackDms(double value)
{
    const double sign = value < 0 ? -1.0 : 1.0;
    const double a = static_cast<double>(Round(std::fabs(value) * 10000)) / 10000;
    const double m = std::trunc(static_cast<double>(Round(Frac(a) * 60 * 10000)) / 10000);
    const double d = std::trunc(a);
    // The seconds are the rest after whole degrees and minutes and may round to 60: 0.9999 gives m
    // = 59 and s = 60, packed as 0.596, which UnpackDms reads back as 1.
    const double s = static_cast<double>(Round(3600 * a - 3600 * d - 60 * m));
    return sign * (d + m / 100 + s / 10000);
}

void SplitPackedDms(int& D, int& M, int& S, double value)
{
    const long long n = Round(value * 10000);
    const long long sign = n < 0 ? -1 : 1;
    const long long a = n < 0 ? -n : n;
    const long long degrees = a / 10000;
    const long long mmss = a - degrees * 10000;
    long long m = mmss / 100;
    long long s = a - degrees * 10000 - m * 100;
    if (s == 100) {
        ++m;
        s = 0;
    }
    D = static_cast<int>(degrees * sign);
    M = static_cast<int>(m);
    S = static_cast<int>(s);
}

std::string FixedText(int width, int decimals, double value)
{
    // The largest double prints 309 digits before the point, so sign, point and 88 decimals still
    // fit; snprintf cuts anything longer.
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%*.*f", width, decimals, value);
    return buffer;
}

std::string IntText(long long value)
{
    return std::to_string(value);
}

std::string TrimLeft(std::string_view s)
{
    // The cast keeps bytes from 128 up, which are negative where char is signed, from counting as
    // blanks.
    std::size_t i = 0;
    while (i < s.size() && static_cast<unsigned char>(s[i]) < 33) ++i;
    return std::string(s.substr(i));
}

std::string Trim(std::string_view s)
{
    std::size_t b = 0, e = s.size();
    while (b < e && static_cast<unsigned char>(s[b]) < 33) ++b;
    while (e > b && static_cast<unsigned char>(s[e - 1]) < 33) --e;
    return std::string(s.substr(b, e - b));
}

std::string UpperCase(std::string_view s)
{
    std::string r(s);
    for (char& c : r)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return r;
}

namespace {

std::string_view StripBlanks(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

bool ReadInteger(std::string_view text, int& value)
{
    std::string_view s = StripBlanks(text);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty() || s.front() == '+') return false;
    int v = 0;
    // from_chars takes no leading "+", hence its removal above. It stops at the first foreign
    // character, so "12a" fails on the end test and an overflowing number on ec.
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size()) return false;
    value = v;
    return true;
}

bool ReadNumber(std::string_view text, double& value)
{
    std::string_view s = StripBlanks(text);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    // Check the form before handing it on, so that only plain decimal numbers are accepted.
    std::size_t i = 0, digits = 0;
    if (i < s.size() && s[i] == '-') ++i;
    while (i < s.size() && IsDigit(s[i])) ++i, ++digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && IsDigit(s[i])) ++i, ++digits;
    }
    // Digits on both sides of the point count together: "5." and ".5" pass, "." does not.
    if (digits == 0) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        std::size_t expDigits = 0;
        while (i < s.size() && IsDigit(s[i])) ++i, ++expDigits;
        if (expDigits == 0) return false;
    }
    if (i != s.size()) return false;
    double v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return false;
    value = v;
    return true;
}

} // namespace qv::time_detail
