/*
 * Sends texts through both conversions, then the bytes C0 to FF out and back, to show that letters
 * survive the round trip.
 */
#include "core/text/dos_text.hpp"

#include <gtest/gtest.h>
#include <string>

namespace qv {
namespace {

TEST(DosText, CodePages866And1251GoThereAndBack)
{
    std::string out;
    DosToWinText(std::string("A\x80\xAF\xB5\xDF\xE0\xEF\xF0\xF1\xF4\xF8\xFD\xFF"), out);
    // Bytes B5 and DF have no counterpart and come out as blanks.
    EXPECT_EQ(out, std::string("A\xC0\xEF  \xF0\xFF\xA1\xBF\x22\xB0\xA4\x20"));
    WinToDosText(std::string("z\xC0\xEF\xF0\xFF\xA1\xA4\xAB\xB0\xB7\xBB\xBF\x85\xA8"), out);
    EXPECT_EQ(out, std::string("z\x80\xAF\xE0\xEF\xF0\xFD\xF2\xF8\xF9\xF3\xF1  "));
    // Every letter goes there and back.
    std::string letters, back;
    for (int c = 0xC0; c <= 0xFF; ++c)
        letters += static_cast<char>(c);
    WinToDosText(letters, out);
    DosToWinText(out, back);
    EXPECT_EQ(back, letters);
}

} // namespace
} // namespace qv
