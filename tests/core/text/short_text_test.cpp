/*
 * Pads, trims, cuts and replaces in short texts, where many functions hold at most 255 characters.
 * Functions with an Ansi twin are run on the same long input or the same table, which shows where
 * the twin goes on past that limit. UpperCaseAscii has no such limit although it has no twin here.
 */
#include "core/text/short_text.hpp"

#include <gtest/gtest.h>

namespace {

using namespace qv;

TEST(ShortText, PaddingAndReplication)
{
    EXPECT_EQ(ReplicateChar('x', 3), "xxx");
    EXPECT_EQ(ReplicateChar('x', 0), "");
    EXPECT_EQ(ReplicateChar('x', 300).size(), 255u);
    EXPECT_EQ(PadRightWith("ab", '.', 4), "ab..");
    EXPECT_EQ(PadRightWith("abcde", '.', 4), "abcde");
    EXPECT_EQ(PadRightSpaces("ab", 3), "ab ");
    EXPECT_EQ(PadLeftWith("5", '0', 2), "05");
    EXPECT_EQ(PadLeftWith("12", '0', 2), "12");
    EXPECT_EQ(PadLeftWith("123", '0', 2), "123");
}

TEST(ShortText, TrimsControlCharactersAndBlanks)
{
    const std::string s = "\t a b \r\n";
    EXPECT_EQ(TrimShort(s), "a b");
    EXPECT_EQ(TrimLeftShort(s), "a b \r\n");
    EXPECT_EQ(TrimRightShort(s), "\t a b");
    // Codes below the blank are trimmed like the blank itself, so nothing is left.
    EXPECT_EQ(TrimShort(" \x01\x1f "), "");
    EXPECT_EQ(TrimShort("\xa0x\xa0"), "\xa0x\xa0"); // code 160 is no blank
}

TEST(ShortText, RemovesCharactersAndCutsLongInput)
{
    EXPECT_EQ(RemoveBlanks(" a b  c "), "abc");
    EXPECT_EQ(RemoveChar("a,b,c", ','), "abc");
    EXPECT_EQ(RemoveChars("a1b2c3", CharRangeSet('0', '9')), "abc");
    // The comma is character 300. The short form cuts the text to 255 first and never meets it,
    // while the twin removes it and keeps all 299 letters.
    const std::string long300 = std::string(299, 'x') + ",";
    EXPECT_EQ(RemoveChar(long300, ',').size(), 255u); // cut before the comma is reached
    EXPECT_EQ(RemoveCharAnsi(long300, ','), std::string(299, 'x'));
    EXPECT_EQ(RemoveCharsAnsi(long300, MakeCharSet(",x")), "");
}

TEST(ShortText, UpperCaseAsciiLeavesOtherBytes)
{
    // Symbol-font glyph codes and accented letters keep their bytes.
    EXPECT_EQ(UpperCaseAscii("h-l \xF4 (low) \xE9z"), "H-L \xF4 (LOW) \xE9Z");
    EXPECT_EQ(UpperCaseAscii(std::string(300, 'a')), std::string(300, 'A'));
}

TEST(ShortText, CutsAndShortens)
{
    EXPECT_EQ(LeftChars("abcdef", 2), "ab");
    EXPECT_EQ(LeftChars("abc", 5), "abc");
    // The two dots count towards the limit: at 5, three letters remain. A text that just fits is
    // left whole.
    EXPECT_EQ(ShortenWithDots("ABCDEFG", 5), "ABC..");
    EXPECT_EQ(ShortenWithDots("ABCDEFG", 7), "ABCDEFG");
    EXPECT_EQ(ShortenWithDots("ABCDEFG", 6), "ABCD..");
    EXPECT_EQ(DropLastChar("abc", 10), "ab");
    // The result has one character less than the text, but no more than the limit: six letters
    // would leave five, and the limit makes it three.
    EXPECT_EQ(DropLastChar("abcdef", 3), "abc");
    EXPECT_EQ(DropLastChar("", 5), "");
}

TEST(ShortText, ReplacesFirstAndAll)
{
    EXPECT_EQ(ReplaceFirst("a", "b", "aaa"), "baa");
    EXPECT_EQ(ReplaceFirst("", "x", "abc"), "abc");
    EXPECT_EQ(ReplaceFirst("z", "x", "abc"), "abc");
    EXPECT_EQ(ReplaceFirstAnsi("\\", "/", "a\\b\\c"), "a/b\\c");

    struct Case
    {
        const char* oldText;
        const char* newText;
        const char* s;
        const char* result;
    };
    // In the third row "abbb" shrinks to "abb", "ab" and then "a". Starting over like this would
    // never end when the replacement holds the searched text, so such a replacement is made in a
    // single pass.
    const Case cases[] = {
        {" ", "", "a b c", "abc"},
        {",", ".", "1,5,7", "1.5.7"},
        {"ab", "a", "abbb", "a"}, // repeated from the start: each step makes a new "ab"
        {"ab", "ba", "aab", "baa"},
        {"a", "aa", "aa", "aaaa"}, // replacement holds the searched text: once per occurrence
        {"", "x", "abc", "abc"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReplaceAll(c.oldText, c.newText, c.s), c.result) << c.s;
        EXPECT_EQ(ReplaceAllAnsi(c.oldText, c.newText, c.s), c.result) << c.s;
    }
    // The full result would have 400 characters and is cut at 255.
    EXPECT_EQ(ReplaceAll("a", "bb", std::string(200, 'a')), std::string(255, 'b'));
    std::string longText;
    for (int i = 0; i < 300; ++i)
        longText += "ab,";
    const std::string replaced = ReplaceAllAnsi(",", ";", longText);
    EXPECT_EQ(replaced.size(), 900u);
    EXPECT_EQ(replaced.find(','), std::string::npos);
}

TEST(ShortText, AddBackslash)
{
    EXPECT_EQ(AddBackslash(""), "");
    // A bare drive stays as it is: with a backslash it would name the root, not the current folder
    // of that drive.
    EXPECT_EQ(AddBackslash("C:"), "C:");
    EXPECT_EQ(AddBackslash("C:\\data"), "C:\\data\\");
    EXPECT_EQ(AddBackslash("C:\\data\\"), "C:\\data\\");
}

} // namespace
