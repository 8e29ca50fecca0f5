/*
 * Checks that case folding of single-byte text follows the Windows-1252 letter pairs in both
 * directions, leaves bytes without a pair alone, and that the comparison built on the same idea
 * ignores case but no other difference.
 */
#include "platform/ansi_case.hpp"

#include <gtest/gtest.h>

namespace {

TEST(AnsiCase, FoldsAsciiAndWindows1252LetterPairs)
{
    struct Case
    {
        unsigned char lower, upper;
    };
    const Case pairs[] = {{'a', 'A'},
                          {'z', 'Z'},
                          {0xE9, 0xC9} /* é É */,
                          {0xFE, 0xDE} /* þ Þ */,
                          {0x9A, 0x8A} /* š Š */,
                          {0x9C, 0x8C} /* œ Œ */,
                          {0x9E, 0x8E},
                          {0xFF, 0x9F} /* ÿ Ÿ */};
    for (const auto& p : pairs) {
        // char may be signed, in which case 0xC9 would come back negative and not equal the
        // expected value; the cast compares plain byte values.
        EXPECT_EQ(static_cast<unsigned char>(platform::UpperCaseAnsi(char(p.lower))), p.upper)
            << int(p.lower);
        EXPECT_EQ(static_cast<unsigned char>(platform::LowerCaseAnsi(char(p.upper))), p.lower)
            << int(p.upper);
    }
    // Signs without a case pair stay: the multiplication and division signs, ß, digits.
    for (int c : {0xD7, 0xF7, 0xDF, int('1'), int('['), 0x80})
        EXPECT_EQ(platform::UpperCaseAnsi(platform::LowerCaseAnsi(char(c))), char(c)) << int(c);
}

TEST(AnsiCase, SameTextIgnoresCaseOnly)
{
    EXPECT_TRUE(platform::SameTextAnsi("Task File:TZ", "TASK FILE:tz"));
    EXPECT_TRUE(platform::SameTextAnsi("\xC9t\xE9", "\xE9T\xC9"));
    EXPECT_FALSE(platform::SameTextAnsi("abc", "abd"));
    // A text that is only the beginning of the other is not the same.
    EXPECT_FALSE(platform::SameTextAnsi("abc", "abcd"));
    EXPECT_EQ(platform::UpperCaseAnsi("Mars 1\xE9"), "MARS 1\xC9");
}

} // namespace
