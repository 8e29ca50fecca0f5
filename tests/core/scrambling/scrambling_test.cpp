/*
 * Scrambles every byte value and checks that unscrambling restores the text.
 */
#include "core/scrambling/scrambling.hpp"

#include <gtest/gtest.h>
#include <string>

namespace {

using namespace qv;

TEST(ScramblingTest, UnscrambleUndoesScrambleForEveryByteAndKeepsLineBreaks)
{
    std::string all;
    for (int c = 0; c < 256; ++c)
        all += static_cast<char>(c);
    all += all;
    const std::string scrambled = ScrambleText(all);
    EXPECT_NE(scrambled, all);
    EXPECT_EQ(UnscrambleText(scrambled), all);
    for (std::size_t i = 0; i < all.size(); ++i) {
        // Bytes below 32 must stay below 32 and no other byte may become one, or the scrambled
        // text would gain or lose line breaks.
        const bool control = static_cast<unsigned char>(all[i]) < 32;
        EXPECT_EQ(control, static_cast<unsigned char>(scrambled[i]) < 32) << i;
    }
    EXPECT_EQ(ScrambleText("a\r\nb").substr(1, 2), "\r\n");
}

} // namespace
