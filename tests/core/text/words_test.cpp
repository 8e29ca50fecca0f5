/*
 * Counts, extracts and locates words separated by a set of delimiters, first on a short text and
 * then on one longer than 255 characters, where the Ansi and Long variants still find what the
 * short ones lose.
 */
#include "core/text/words.hpp"

#include <gtest/gtest.h>

namespace {

using namespace qv;

TEST(Words, CountsExtractsAndLocatesWords)
{
    const CharSet delims = MakeCharSet(" ,");
    const std::string s = "  one, two  three ";
    EXPECT_EQ(WordCount(s, delims), 3);
    EXPECT_EQ(ExtractWord(1, s, delims), "one");
    EXPECT_EQ(ExtractWord(2, s, delims), "two");
    EXPECT_EQ(ExtractWord(3, s, delims), "three");
    EXPECT_EQ(ExtractWord(4, s, delims), "");
    EXPECT_EQ(ExtractWord(0, s, delims), "");
    EXPECT_EQ(ExtractWord(3, "a b", delims), "");
    // Positions count from 1, as word numbers do, and a missing word gives 0. A run of delimiters
    // counts as one gap.
    EXPECT_EQ(WordPosition(1, s, delims), 3);
    EXPECT_EQ(WordPosition(2, s, delims), 8);
    EXPECT_EQ(WordPosition(4, s, delims), 0);
    EXPECT_EQ(WordCount(" ,, ", delims), 0);
    EXPECT_EQ(WordCount("", delims), 0);
    EXPECT_EQ(WordCount("word", CharSet()), 1);
}

TEST(Words, LongTwinsSeeBeyondTheShortStringCapacity)
{
    const CharSet delims = MakeCharSet(" ");
    const std::string s = std::string(260, 'x') + " tail";
    // The cut at 255 falls inside the run of 260 letters, so the second word is gone before
    // counting starts.
    EXPECT_EQ(WordCount(s, delims), 1);
    EXPECT_EQ(WordCountAnsi(s, delims), 2);
    EXPECT_EQ(WordCountLong(s, delims), 2);
    EXPECT_EQ(ExtractWord(1, s, delims).size(), 255u);
    EXPECT_EQ(ExtractWord(2, s, delims), "");
    EXPECT_EQ(ExtractWordAnsi(2, s, delims), "tail");
    EXPECT_EQ(ExtractWordLong(2, s, delims), "tail");
}

} // namespace
