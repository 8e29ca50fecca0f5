/*
 * Looks up colours by name or number, and checks small number helpers for clamping, adding with a
 * marker for missing values, ordering and swapping. Several helpers change their arguments in
 * place, so the tests look at the variables afterwards.
 */
#include "core/base/empty_value.hpp"
#include "core/text/colors.hpp"
#include "core/text/numbers.hpp"

#include <gtest/gtest.h>

namespace {

using namespace qv;

TEST(Colors, NamesAndNumbers)
{
    struct Case
    {
        const char* text;
        Color color;
    };
    // Case and blanks are ignored, even a blank inside a name. Unknown names and an empty text
    // give the default passed in. Blue is the high byte, so $FF0000 is blue.
    const Case cases[] = {
        {"RED", 0x0000FF},    {"blue", 0xFF0000},    {"Green", 0x008000},  {"LIME", 0x00FF00},
        {"BLACK", 0x000000},  {"WHITE", 0xFFFFFF},   {"GRAY", 0x808080},   {"PURPLE", 0x800080},
        {"SILVER", 0xC0C0C0}, {"YELLOW", 0x00FFFF},  {"AQUA", 0xFFFF00},   {"TEAL", 0x808000},
        {"OLIVE", 0x008080},  {"MAROON", 0x000080},  {" navy ", 0x800000}, {"fuch sia", 0xFF00FF},
        {"255", 255},         {"$FF0000", 0xFF0000}, {"orange", 0x123456}, {"", 0x123456},
        {"GREY", 0x123456},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TextToColor(c.text, 0x123456), c.color) << c.text;
}

TEST(Values, ClampsApplyTheLowerBoundFirst)
{
    struct Case
    {
        int lo, hi, v, result;
    };
    // With crossed bounds the upper one wins: for 10 and 0, the value 5 is raised to 10 and then
    // lowered to 0.
    const Case cases[] = {{0, 10, -5, 0}, {0, 10, 15, 10}, {0, 10, 5, 5}, {10, 0, 5, 0}, {10, 0, 20, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(ClampInt(c.lo, c.hi, c.v), c.result);
        EXPECT_EQ(ClampDouble(c.lo, c.hi, c.v), c.result);
    }
    EXPECT_EQ(ClampDouble(0.5, 1.5, 1.25), 1.25);
}

TEST(Values, AddSkippingEmpty)
{
    struct Case
    {
        double acc, v, result;
    };
    const Case cases[] = {
        {1, EmptyValue, 1}, {EmptyValue, 2, 2}, {1, 2, 3}, {EmptyValue, EmptyValue, EmptyValue}};
    for (const auto& c : cases) {
        double acc = c.acc;
        // The sum is both returned and stored in the first argument, which stays empty only if
        // both values are.
        EXPECT_EQ(AddSkippingEmpty(acc, c.v), c.result);
        EXPECT_EQ(acc, c.result);
    }
}

TEST(Values, OrderAndSwap)
{
    double a = 2, b = 1;
    OrderDoubles(a, b);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    OrderDoubles(a, b);
    EXPECT_EQ(a, 1);

    char x[5] = "abcd", y[5] = "wxyz";
    // Only three bytes change places; the fourth letter and the terminator stay.
    SwapMem(x, y, 3);
    EXPECT_STREQ(x, "wxyd");
    EXPECT_STREQ(y, "abcz");
}

} // namespace
