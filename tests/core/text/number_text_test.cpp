/*
 * Turns numbers into the various text forms and reads texts back, mostly through tables of inputs
 * and expected results. The writers differ in how they choose the number of decimals, and two of
 * them are also checked by reading their output back to the same double. The readers differ in
 * what they leave behind on failure: the position of the first bad character, an untouched
 * variable or a default value.
 */
#include "core/text/number_text.hpp"

#include <climits>
#include <cmath>
#include <gtest/gtest.h>

namespace {

using namespace qv;

TEST(NumberText, FixedTextFollowsDelphiFormat)
{
    struct Case
    {
        int width, decimals;
        double v;
        const char* text;
    };
    // Rounding works on the exact value of the double: 0.125 is a true half and goes up to 0.13,
    // while 1.005 is stored slightly too low and gives 1.00. The width only pads on the left and
    // never cuts.
    const Case cases[] = {
        {8, 2, 3.14159, "    3.14"},
        {8, 2, -3.14159, "   -3.14"},
        {0, 2, 2.5, "2.50"},
        {0, 0, 2.5, "3"}, // half away from zero, unlike Round
        {0, 0, -2.5, "-3"},
        {0, 2, 0.125, "0.13"},
        {0, 2, 1.005, "1.00"}, // the double lies below 1.005
        {0, 3, 0.0005, "0.001"},
        {0, 1, 0.04, "0.0"},
        {6, 2, -0.001, "  0.00"}, // no minus sign on a value that rounds to zero
        {0, 4, 99.99999, "100.0000"},
        {5, 1, 123456.78, "123456.8"}, // wider than the field
        {0, 2, 1e17, "100000000000000000.00"},
        {9, 4, 5e18, "     5E18"}, // more than 18 digits before the point: scientific form
        {0, 2, std::nan(""), "NAN"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(
            FloatToFixedText(static_cast<std::uint8_t>(c.width), static_cast<std::uint8_t>(c.decimals), c.v),
            c.text)
            << c.v;
}

TEST(NumberText, FormatTextTakesWidthAndDecimalsOfTheFormat)
{
    struct Case
    {
        const char* format;
        double v;
        const char* text;
    };
    // A format without decimals gets two, so "%6f" pads "1.50" to six characters. A format that
    // does not fit the pattern is dropped as a whole: "%8.2fx" loses its width too and gives a
    // plain "1.50".
    for (const Case c : {Case{"%8.5f", 0.0123456, " 0.01235"}, Case{"%12.2f", 100, "      100.00"},
                         Case{"%8.4f", -2.5, " -2.5000"}, Case{"%.3f", 1.5, "1.500"},
                         Case{"%6f", 1.5, "  1.50"}, Case{"%f", 1.234, "1.23"}, Case{"%d", 1.5, "1.50"},
                         Case{"", 1.5, "1.50"}, Case{"%8.2fx", 1.5, "1.50"}})
        EXPECT_EQ(FormatFloatText(c.format, c.v), c.text) << c.format;
}

TEST(NumberText, TwoDecimalsAndShortTexts)
{
    // Exact zero has a short form of its own; a value that merely rounds to zero keeps both
    // decimals, as -0.001 shows.
    EXPECT_EQ(FloatToTwoDecimalsText(0.0), "0.0");
    EXPECT_EQ(FloatToTwoDecimalsText(3.14159), "3.14");
    EXPECT_EQ(FloatToTwoDecimalsText(-0.001), "0.00");
    EXPECT_EQ(FloatToTwoDecimalsText(1234567.891), "1234567.89");

    struct Case
    {
        double v;
        const char* text;
    };
    // The size of the value sets the decimals: five for 0.05, four for 0.123456 and two from 10
    // on. The choice is made before rounding, so 9.99999 still gets four and becomes "10.0000",
    // while 10.0 becomes "10.00".
    const Case cases[] = {
        {0.05, "0.05000"},    {-0.05, "-0.05000"}, {0.123456, "0.1235"},
        {9.99999, "10.0000"}, {10.0, "10.00"},     {12345.678, "12345.68"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FloatToShortText(c.v), c.text) << c.v;
}

TEST(NumberText, ScaledTextPicksTheLetterByMagnitude)
{
    struct Case
    {
        double v;
        const char* text;
    };
    // Each letter takes over at half its unit: 500 is already "0.500K" and 500000 is "0.500M". The
    // sign plays no part in the choice. Values with a letter have three decimals, those without
    // have four.
    const Case cases[] = {
        {1500, "1.500K"},     {499.5, "499.5000"},   {-1500, "-1.500K"},   {500, "0.500K"},
        {499999, "499.999K"}, {500000, "0.500M"},    {-2.5e7, "-25.000M"}, {2.5e9, "2.500B"},
        {0, "0.0000"},        {12.34567, "12.3457"}, {-0.5, "-0.5000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FloatToScaledText(c.v), c.text) << c.v;
}

TEST(NumberText, CompactTextKeepsOneDigitAfterThePoint)
{
    struct Case
    {
        bool wide;
        double v;
        const char* text;
    };
    // Trailing zeros go, but one digit stays after the point, so 3 becomes "3.0". The wide form
    // keeps more digits: a third has eleven decimals there, while the narrow form cuts 0.1234567
    // to six.
    const Case cases[] = {
        {false, 0.0, "0.0"},
        {true, 0.0, "0.0"},
        {false, 0.000012345, "0.000012345"},
        {false, 12.5, "12.5"},
        {false, 3, "3.0"},
        {false, -3, "-3.0"},
        {false, 0.5, "0.5"},
        {false, 0.1234567, "0.123457"},
        {false, 123.456789, "123.45679"},
        {false, 1234.5678, "1234.5678"},
        {false, 1e-20, "0.0"},
        {true, 12.5, "12.5"},
        {true, 1.0 / 3, "0.33333333333"},
        {true, 2.0 / 3, "0.66666666667"},
        {true, 0.000012345, "0.000012345"},
        {true, -98765.4321, "-98765.4321"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FloatToCompactText(c.wide, c.v), c.text) << c.v << " wide " << c.wide;
}

TEST(NumberText, WrittenNumbersReadBackAsThemselves)
{
    // Values beyond the fixed-point range are written with an exponent, which must keep its digits.
    for (double v : {2.5e30, 1e100, -1e100, 1.7976931348623157e308, 1e19})
        for (bool wide : {false, true}) {
            // Trimming zeros must stop at the exponent: taken off the whole text, they would turn
            // E30 into E3 and E100 into E1, and the value read back would be far too small.
            const std::string text = FloatToCompactText(wide, v);
            double back = 0;
            ASSERT_TRUE(TextToFloatOk(text, back)) << text;
            EXPECT_EQ(back, v) << text;
        }
    // Nineteen characters stand before the exponent, and the comparison covers all that follows
    // them.
    EXPECT_EQ(FloatToCompactText(false, 2.5e30).substr(19), "E30");

    // The shortest text stays short enough for a line of prices and reads back exactly.
    for (double v : {1e93, -1e93, 1e45, 1.7976931348623157e308, 1e-300, -1.2345678901234567e-30, 15.375, 1e-7,
                     1e10, 123456789012345678.0}) {
        const std::string text = ShortestNumberText(v);
        // The bound is the longest case in exponent form: a sign, 17 digits, a point and five
        // characters such as "e-308".
        EXPECT_LE(text.size(), 24u) << text;
        double back = 0;
        ASSERT_TRUE(TextToFloatOk(text, back)) << text;
        EXPECT_EQ(back, v) << text;
    }
    EXPECT_EQ(ShortestNumberText(1e93), "1e+93");
    // Shortest refers to the digits, not to the notation: 1e10 is written out in full although
    // "1e+10" has fewer characters.
    EXPECT_EQ(ShortestNumberText(1e10), "10000000000");
}

TEST(NumberText, TextToIntReportsTheFirstBadPosition)
{
    struct Case
    {
        const char* text;
        std::int32_t value;
        bool ok;
    };
    // On failure the value holds a position counted from 1: in " 5 6" the blank after the 5 is
    // character 3. A text that ends too early gives the place just past its end, so "" gives 1 and
    // "-" gives 2. For 2147483648 it is the tenth digit, the one that leaves the 32-bit range.
    const Case cases[] = {
        {"42", 42, true},  {"  -17  ", -17, true},    {"+7", 7, true},
        {"$1F", 31, true}, {"0x1F", 31, true},        {"-2147483648", INT_MIN, true},
        {"12a", 3, false}, {" 5 6", 3, false},        {"", 1, false},
        {"-", 2, false},   {"2147483648", 10, false},
    };
    for (const auto& c : cases) {
        std::int32_t v = -999;
        EXPECT_EQ(TextToIntOk(c.text, v), c.ok) << c.text;
        EXPECT_EQ(v, c.value) << c.text;
    }
}

TEST(NumberText, TextToFloatPointTakesACommaAndReportsTheBadPosition)
{
    struct Case
    {
        const char* text;
        double value;
        bool ok;
    };
    // In "3,5,5" the second comma is character 4. A value too large for a double is reported one
    // past the end, so the five characters of "1e999" give 6.
    const Case cases[] = {
        {"3,5", 3.5, true}, {"3.5  ", 3.5, true}, {" 1e3", 1000, true}, {"-.5", -0.5, true},
        {"2.", 2, true},    {"3,5,5", 4, false}, // only the first comma becomes a point
        {"abc", 1, false},  {"", 1, false},       {"1e", 3, false},     {"1e999", 6, false},
        {"nan", 1, false},
    };
    for (const auto& c : cases) {
        double v = -999;
        EXPECT_EQ(TextToFloatPoint(c.text, v), c.ok) << c.text;
        EXPECT_DOUBLE_EQ(v, c.value) << c.text;
    }
    double v = -999;
    EXPECT_FALSE(TextToFloatOk("x1", v));
    EXPECT_EQ(v, -999); // untouched on failure
    EXPECT_TRUE(TextToFloatOk("2,25", v));
    EXPECT_EQ(v, 2.25);
}

TEST(NumberText, TextToFloatTryAcceptsADecimalCommaElseGivesTheDefault)
{
    struct Case
    {
        const char* text;
        double value;
        bool ok;
    };
    // The point form is tried first, and a comma counts as the point only if the text has no
    // point. That is why "1,5.2" fails both ways and gives the default 7.
    const Case cases[] = {
        {"3,5", 3.5, true},    {"3.5", 3.5, true}, {"  2.25 ", 2.25, true}, {"-0,25", -0.25, true},
        {"1e-3", 0.001, true}, {"abc", 7, false},  {"1,5.2", 7, false},     {"", 7, false},
    };
    for (const auto& c : cases) {
        double v = -999;
        EXPECT_EQ(TextToFloatTry(c.text, v, 7), c.ok) << c.text;
        EXPECT_DOUBLE_EQ(v, c.value) << c.text;
        // The short form returns the same value but cannot tell a failure from a text that really
        // holds the default.
        EXPECT_DOUBLE_EQ(TextToFloatDef(c.text, 7), c.value) << c.text;
    }
}

TEST(NumberText, SmallConversions)
{
    EXPECT_EQ(ByteToHex(0), "00");
    EXPECT_EQ(ByteToHex(10), "0A");
    EXPECT_EQ(ByteToHex(255), "FF");
    EXPECT_EQ(IntToShortText(-42), "-42");
    EXPECT_EQ(IntToShortText(0), "0");
    EXPECT_EQ(NonEmptyText(""), " ");
    EXPECT_EQ(NonEmptyText("ab"), "ab");

    struct Case
    {
        int n;
        const char* suffix;
    };
    const Case cases[] = {{1, "st"},  {2, "nd"},  {3, "rd"},  {4, "th"}, {11, "th"}, {12, "th"},
                          {13, "th"}, {21, "th"}, {22, "th"}, {0, "th"}, {-1, "th"}, {101, "th"}};
    for (const auto& c : cases)
        EXPECT_EQ(OrdinalSuffix(c.n), c.suffix) << c.n;
}

} // namespace
