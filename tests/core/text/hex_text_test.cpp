/*
 * Writes byte strings as lines of hexadecimal items between a begin and an end marker, and reads
 * them back from those lines. The writer's output is checked for layout and then fed to the
 * reader, while hand-made lines show what the reader accepts and refuses. The reader reports
 * success and hands the bytes over through a string argument.
 */
#include "core/text/hex_text.hpp"

#include <gtest/gtest.h>

namespace {

using namespace qv;
using Lines = std::vector<std::string>;

TEST(HexText, RoundTripOfEveryByteValue)
{
    std::string bytes;
    for (int i = 0; i < 256; ++i)
        bytes += static_cast<char>(i);
    // The explicit length keeps the zero bytes; without it the literal would end at its first one.
    bytes += std::string("\0\xff\0", 3);
    // The line put in beforehand must vanish, as the first line is later expected to be the begin
    // marker.
    Lines lines{"old content"};
    StringToHexLines(bytes, lines, "palette");
    ASSERT_GT(lines.size(), 1u);
    EXPECT_EQ(lines.front().rfind("*PALETTE_BEGINS*00#01#", 0), 0u);
    EXPECT_EQ(lines.back().substr(lines.back().size() - 14), "*PALETTE_ENDS*");
    // The last line is left out because it may be short. An item takes three characters, so a line
    // still open at 49 ends at 52.
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        EXPECT_GE(lines[i].size(), 50u);
        EXPECT_LE(lines[i].size(), 52u);
    }
    for (const char* name : {"palette", "PALETTE", "Palette"}) {
        std::string back = "x";
        EXPECT_TRUE(HexLinesToString(lines, back, name));
        EXPECT_EQ(back, bytes);
    }
}

TEST(HexText, LineLayout)
{
    Lines lines;
    StringToHexLines("AB", lines, "x");
    EXPECT_EQ(lines, Lines{"*X_BEGINS*41#42#*X_ENDS*"});

    StringToHexLines(std::string(14, '\0'), lines, "x"); // 10 + 14 x 3 = 52 characters: the line is full
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].size(), 52u);
    EXPECT_EQ(lines[1], "*X_ENDS*");

    // The markers take 26 and 24 characters here and share a line of 50. One more letter in the
    // name makes 52, and the end marker moves to its own line.
    StringToHexLines("", lines, std::string(17, 'n'));
    EXPECT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].size(), 50u);
    StringToHexLines("", lines, std::string(18, 'n'));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "*NNNNNNNNNNNNNNNNNN_BEGINS*");
    EXPECT_EQ(lines[1], "*NNNNNNNNNNNNNNNNNN_ENDS*");
    std::string back = "x";
    EXPECT_TRUE(HexLinesToString(lines, back, std::string(18, 'n')));
    EXPECT_EQ(back, "");
}

TEST(HexText, ReadsAcrossLinesAndAmongOtherLines)
{
    std::string s;
    // The item 41 is split between two lines, so a line end must not end an item.
    EXPECT_TRUE(HexLinesToString({"junk", "*X_BEGINS*4", "1#A#*X_ENDS*", "more"}, s, "x"));
    EXPECT_EQ(s, "A\n"); // "A" is one digit, read as "0A"
}

TEST(HexText, DamagedBlocksGiveAnEmptyResult)
{
    const Lines damaged[] = {
        {"*X_BEGINS*41#42#"},          // no end marker
        {"41#42#*X_ENDS*"},            // no begin marker
        {"*X_ENDS**X_BEGINS*41#"},     // end before begin
        {"*X_BEGINS*41#42#*X_EN"},     // cut inside the end marker
        {"*X_BEGINS*4G#*X_ENDS*"},     // bad digit
        {"*X_BEGINS*4a#*X_ENDS*"},     // lower-case digit
        {"*X_BEGINS*414#*X_ENDS*"},    // three digits
        {"*X_BEGINS*41##42#*X_ENDS*"}, // empty item
        {"*Y_BEGINS*41#*Y_ENDS*"},     // another block
        {},
    };
    for (const auto& lines : damaged) {
        // The earlier content shows that a failed read clears the result instead of leaving it
        // alone.
        std::string s = "previous";
        EXPECT_FALSE(HexLinesToString(lines, s, "x")) << (lines.empty() ? "" : lines[0]);
        EXPECT_EQ(s, "");
    }
}

TEST(HexText, DigitValues)
{
    struct Case
    {
        char c;
        int v;
    };
    const Case cases[] = {{'0', 0},  {'9', 9},  {'A', 10}, {'F', 15},
                          {'a', -1}, {'G', -1}, {'#', -1}, {'\0', -1}};
    for (const auto& c : cases)
        EXPECT_EQ(HexDigitValue(c.c), c.v) << c.c;
}

} // namespace
