/*
 * Checks the conversion between single-byte text and QString for Windows-1252 and Windows-1251, in
 * both directions. Known pairs fix the meaning of single bytes, and a run over all 256 values
 * shows that encoding undoes decoding. The reverse can lose data, since a character that the page
 * lacks turns into a question mark. The tests share no state and need no order.
 */
#include "platform/code_page.hpp"

#include <gtest/gtest.h>

using platform::CodePage;
using platform::FromUnicode;
using platform::ToUnicode;

namespace {

struct CharCase
{
    CodePage page;
    unsigned char byte;
    char16_t unicode;
};

TEST(CodePage, KnownCharactersBothWays)
{
    const CharCase cases[] = {
        {CodePage::Windows1252, 0xE9, u'é'},
        {CodePage::Windows1252, 0x80, u'€'},
        {CodePage::Windows1252, 0x9F, u'Ÿ'},
        {CodePage::Windows1252, 0x8A, u'Š'},
        {CodePage::Windows1252, 0xB0, u'°'},
        {CodePage::Windows1252, 0x81, u'\u0081'}, // undefined in 1252: kept as the C1 control
        {CodePage::Windows1252, 0x41, u'A'},
        {CodePage::Windows1251, 0xC6, u'Ж'},
        {CodePage::Windows1251, 0xA8, u'Ё'},
        {CodePage::Windows1251, 0xB8, u'ё'},
        {CodePage::Windows1251, 0xB9, u'№'},
        {CodePage::Windows1251, 0x88, u'€'},
        {CodePage::Windows1251, 0xFF, u'я'},
        {CodePage::Windows1251, 0xC0, u'А'},
    };
    for (const CharCase& c : cases) {
        const std::string bytes(1, static_cast<char>(c.byte));
        const QString text = ToUnicode(bytes, c.page);
        // A fatal check, because at(0) below needs a character to read.
        ASSERT_EQ(text.size(), 1);
        EXPECT_EQ(text.at(0).unicode(), c.unicode) << "byte " << int(c.byte);
        EXPECT_EQ(FromUnicode(text, c.page), bytes) << "byte " << int(c.byte);
    }
}

TEST(CodePage, EveryByteSurvivesTheRoundTrip)
{
    std::string all;
    for (int b = 0; b < 256; ++b)
        all.push_back(static_cast<char>(b));
    for (CodePage page : {CodePage::Windows1252, CodePage::Windows1251}) {
        const QString text = ToUnicode(all, page);
        // One UTF-16 unit per byte, so undefined bytes are neither dropped nor merged.
        EXPECT_EQ(text.size(), 256);
        EXPECT_EQ(FromUnicode(text, page), all);
    }
}

TEST(CodePage, CharactersThePageCannotHoldBecomeQuestionMarks)
{
    EXPECT_EQ(FromUnicode(QString::fromUtf8("Жé"), CodePage::Windows1252), "?\xE9");
    // The same text loses its other half here: 1251 has Ж at 0xC6 but no é.
    EXPECT_EQ(FromUnicode(QString::fromUtf8("Жé"), CodePage::Windows1251), "\xC6?");
    EXPECT_EQ(FromUnicode(QString::fromUtf8("a中b"), CodePage::Windows1252), "a?b");
    // A character outside the BMP is one "?", not one per UTF-16 unit.
    EXPECT_EQ(FromUnicode(QString::fromUtf8("x\xF0\x9F\x98\x80y"), CodePage::Windows1252), "x?y");
}

TEST(CodePage, MixedTexts)
{
    // Without a page argument the bytes are read as 1252: 0x80 is € and 0xE9 is é.
    EXPECT_EQ(ToUnicode("Prix: 5\x80, caf\xE9"), QString::fromUtf8("Prix: 5€, café"));
    EXPECT_EQ(ToUnicode("\xCC\xE0\xF0\xF1", CodePage::Windows1251), QString::fromUtf8("Марс"));
    EXPECT_EQ(FromUnicode(QString::fromUtf8("Марс"), CodePage::Windows1251), "\xCC\xE0\xF0\xF1");
    // The explicit length carries the NUL into the string; the bare literal would end after "a".
    EXPECT_EQ(ToUnicode(std::string("a\0b", 3)).size(), 3);
    EXPECT_TRUE(ToUnicode("").isEmpty());
}

} // namespace
