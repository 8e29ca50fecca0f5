#include "core/text/float_format.hpp"

#include "core/text/number_text.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace qv {

namespace {

// Mantissa digits and decimal exponent of Value rounded to Precision significant digits.
void Scientific(double Value, int Precision, std::string& Mantissa, int& Exponent)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*e", Precision - 1, Value);
    std::string s = buf;
    const std::size_t e = s.find('e');
    Mantissa = s.substr(0, e);
    Exponent = std::atoi(s.c_str() + e + 1);
}

std::string StripZeros(std::string s)
{
    if (s.find('.') == std::string::npos) return s;
    while (!s.empty() && s.back() == '0')
        s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

std::string ExponentText(int Exponent, int MinDigits, bool PlusSign)
{
    std::string digits = std::to_string(std::abs(Exponent));
    while (static_cast<int>(digits.size()) < MinDigits)
        digits.insert(digits.begin(), '0');
    if (Exponent < 0) return "E-" + digits;
    return (PlusSign ? "E+" : "E") + digits;
}

std::string WithThousands(const std::string& Fixed)
{
    std::size_t start = Fixed.empty() || Fixed[0] != '-' ? 0 : 1;
    std::size_t end = Fixed.find('.');
    if (end == std::string::npos) end = Fixed.size();
    std::string out = Fixed.substr(0, start);
    const std::string whole = Fixed.substr(start, end - start);
    for (std::size_t i = 0; i < whole.size(); ++i) {
        if (i > 0 && (whole.size() - i) % 3 == 0) out += ',';
        out += whole[i];
    }
    return out + Fixed.substr(end);
}

std::string FixedText(double Value, int Digits)
{
    std::string s = FloatToFixedText(0, static_cast<std::uint8_t>(std::clamp(Digits, 0, 18)), Value);
    s.erase(0, s.find_first_not_of(' '));
    return s;
}

} // namespace

std::string FloatToStrF(double Value, TNumericType Format, int Precision, int Digits)
{
    if (std::isnan(Value)) return "NAN";
    if (std::isinf(Value)) return Value > 0 ? "INF" : "-INF";
    Precision = std::clamp(Precision, 1, 15);
    std::string mantissa;
    int exponent = 0;
    Scientific(Value, Precision, mantissa, exponent);
    switch (Format) {
    case ntGeneral: {
        if (Value == 0) return "0";
        if (exponent + 1 <= Precision && std::fabs(Value) >= 1e-5) {
            char buf[400];
            std::snprintf(buf, sizeof buf, "%.*f", std::max(0, Precision - 1 - exponent), Value);
            std::string s = StripZeros(buf);
            return s == "-0" ? "0" : s;
        }
        return StripZeros(mantissa) + ExponentText(exponent, std::clamp(Digits, 0, 4), false);
    }
    case ntExponent:
        return mantissa + ExponentText(exponent, std::clamp(Digits, 0, 4), true);
    case ntFixed:
    case ntNumber:
    case ntCurrency: {
        if (Value != 0 && exponent + 1 > Precision) return mantissa + ExponentText(exponent, 0, true);
        std::string fixed = FixedText(Value, Digits);
        if (Format == ntFixed) return fixed;
        fixed = WithThousands(fixed);
        if (Format == ntNumber) return fixed;
        if (!fixed.empty() && fixed[0] == '-') return "-$" + fixed.substr(1);
        return "$" + fixed;
    }
    }
    return mantissa;
}

} // namespace qv
