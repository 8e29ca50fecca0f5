// The number reader of the price lines reads without copying; it must accept, refuse and convert
// exactly as the reader it replaced, which built a normalised copy of every text. That reader is
// kept here as the reference.
#include "core/text/number_text.hpp"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace {

using namespace qv;

namespace reference {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

std::string_view TrimRightBlanks(std::string_view s)
{
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    return s;
}

int ValFloat(std::string_view s, double& out)
{
    std::size_t i = 0;
    const std::size_t n = s.size();
    while (i < n && s[i] == ' ')
        ++i;
    std::string norm;
    if (i < n && (s[i] == '+' || s[i] == '-')) {
        if (s[i] == '-') norm += '-';
        ++i;
    }
    std::size_t mantissaDigits = 0;
    while (i < n && IsDigit(s[i])) {
        norm += s[i++];
        ++mantissaDigits;
    }
    if (i < n && s[i] == '.') {
        norm += s[i++];
        while (i < n && IsDigit(s[i])) {
            norm += s[i++];
            ++mantissaDigits;
        }
    }
    if (mantissaDigits == 0) return static_cast<int>(i) + 1;
    if (i < n && (s[i] == 'e' || s[i] == 'E')) {
        norm += 'e';
        ++i;
        if (i < n && (s[i] == '+' || s[i] == '-')) {
            if (s[i] == '-') norm += '-';
            ++i;
        }
        std::size_t expDigits = 0;
        while (i < n && IsDigit(s[i])) {
            norm += s[i++];
            ++expDigits;
        }
        if (expDigits == 0) return static_cast<int>(i) + 1;
    }
    if (i < n) return static_cast<int>(i) + 1;
    double v = 0;
    auto res = std::from_chars(norm.data(), norm.data() + norm.size(), v);
    if (res.ec == std::errc::result_out_of_range) {
        if (norm.find("e-") == std::string::npos) return static_cast<int>(n) + 1;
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

bool TextToFloatPoint(std::string_view text, double& value)
{
    std::string t = ReplacedFirstChar(text, ',', '.');
    double v = 0;
    int code = ValFloat(TrimRightBlanks(t), v);
    value = code == 0 ? v : code;
    return code == 0;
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

} // namespace reference

// Both readers on one text: the same answer, the same bits of the value (or the same bad position).
void ExpectSameReading(const std::string& text)
{
    double now = -7, before = -7;
    const bool ok = TextToFloatPoint(text, now);
    ASSERT_EQ(ok, reference::TextToFloatPoint(text, before)) << "'" << text << "'";
    EXPECT_EQ(std::bit_cast<std::uint64_t>(now), std::bit_cast<std::uint64_t>(before)) << "'" << text << "'";
    double okNow = -7;
    EXPECT_EQ(TextToFloatOk(text, okNow), ok) << "'" << text << "'";
    EXPECT_EQ(std::bit_cast<std::uint64_t>(okNow), std::bit_cast<std::uint64_t>(ok ? before : -7.0));
    double tryNow = -7, tryBefore = -7;
    EXPECT_EQ(TextToFloatTry(text, tryNow, 3), reference::TextToFloatTry(text, tryBefore, 3))
        << "'" << text << "'";
    EXPECT_EQ(std::bit_cast<std::uint64_t>(tryNow), std::bit_cast<std::uint64_t>(tryBefore))
        << "'" << text << "'";
}

TEST(NumberReading, TrickyTextsReadAsBefore)
{
    const char* texts[] = {
        // exponents, also beyond a double's range and below its smallest value
        "2.5E30",
        "2.5e30",
        "1E100",
        "1e+100",
        "1E-100",
        "2.5E3",
        "1e308",
        "1.8e308",
        "1e309",
        "1e-320",
        "4.9e-324",
        "1e-400",
        "1e-99999",
        "1e99999",
        "0e999999",
        "1E",
        "1E+",
        "1e-",
        "E5",
        ".e5",
        "5.e3",
        "1e5.5",
        "1e5e5",
        "1E0005",
        // blanks before and after, tabs (which are no blanks to the reader)
        " 1.5",
        "   1.5   ",
        "1.5 ",
        "\t1.5",
        "1.5\t",
        "1 .5",
        "1. 5",
        " ",
        "",
        "   ",
        // signs
        "-1.5",
        "+1.5",
        "-0",
        "+0",
        "-0.0",
        "--5",
        "+-5",
        "-+5",
        "++5",
        "-",
        "+",
        "- 5",
        "1-",
        "1e+-5",
        "-.5",
        "+.5",
        "-5.",
        ".",
        "-.",
        // many digits
        "123456789012345678901234567890",
        "0.1234567890123456789012345678901234567890",
        "9007199254740993",
        "9007199254740993.0000000000000000001",
        "0.30000000000000004441",
        "000000000000000000000000000001.5",
        "100.12345678901234",
        "2.2250738585072011e-308",
        "2.2250738585072012e-308",
        "1.7976931348623157e308",
        "1.7976931348623159e308",
        // decimal comma: only the first comma of the text is a point
        "3,5",
        "-3,5",
        "+3,5",
        ",5",
        "5,",
        "3,5,5",
        "3.5,5",
        "3,5.5",
        ",",
        ",,5",
        " 3,5 ",
        "1,5e3",
        "1e3,5",
        "1,234.5",
        "1,5E-3",
        // garbage
        "abc",
        "x1",
        "1x",
        "0x10",
        "$10",
        "nan",
        "NaN",
        "inf",
        "-inf",
        "infinity",
        "1.5f",
        "1_000",
        "1 000",
        "\"1.5\"",
        "1.5;",
        "١",
        "1.5\xA0",
    };
    for (const char* text : texts)
        ExpectSameReading(text);
    // The exponents the compact number texts are written with read back as the values written.
    const std::pair<const char*, double> written[] = {
        {"2.5E30", 2.5e30}, {"1E100", 1e100}, {"1E93", 1e93}, {"-1.25E-7", -1.25e-7}, {"1E-100", 1e-100}};
    for (const auto& [text, value] : written) {
        double v = 0;
        ASSERT_TRUE(TextToFloatOk(text, v)) << text;
        EXPECT_EQ(v, value) << text;
    }
    // A text longer than any the price lines hold, with its point a comma.
    ExpectSameReading(std::string(300, '1') + "," + std::string(40, '7'));
    ExpectSameReading("-" + std::string(100, '0') + "," + std::string(200, '9') + "e-150");
}

TEST(NumberReading, RandomTextsAndWrittenNumbersReadAsBefore)
{
    // Texts drawn from the characters a number is made of, and a few others.
    const std::string alphabet = "0123456789..,,ee E+-  x";
    std::mt19937 rng(79);
    for (int k = 0; k < 200000; ++k) {
        std::string text(rng() % 10, ' ');
        for (char& c : text)
            c = alphabet[rng() % alphabet.size()];
        ExpectSameReading(text);
        if (::testing::Test::HasFailure()) return;
    }
    // Numbers as the program and others write them, over the whole range of doubles.
    std::uniform_real_distribution<double> mantissa(-10, 10);
    std::uniform_int_distribution<int> exponent(-330, 310);
    for (int k = 0; k < 20000; ++k) {
        const double v = mantissa(rng) * std::pow(10.0, exponent(rng));
        char buffer[400];
        std::vector<std::string> texts = {ShortestNumberText(v), FloatToCompactText(k % 2 == 0, v),
                                          FloatToShortText(v)};
        for (const char* format : {"%.17g", "%g", "%E", "%12.2f", "%.3e"}) {
            std::snprintf(buffer, sizeof buffer, format, v);
            texts.emplace_back(buffer);
        }
        for (std::string text : texts) {
            ExpectSameReading(text);
            const auto point = text.find('.');
            if (point != std::string::npos) text[point] = ',';
            ExpectSameReading(text);
        }
        if (::testing::Test::HasFailure()) return;
    }
}

} // namespace
