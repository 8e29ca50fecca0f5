#include "core/tables/table_text.hpp"

#include <gtest/gtest.h>

namespace {

using qv::TArray2String;

TEST(GridExportText, ColumnIsWidestCellPlusTwoBlanks)
{
    const TArray2String cells = {{"ab", "c"}};
    const auto lines = qv::GridExportLines(cells, 1, 2, "T", false, false);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "T"); // the title is not indented
    EXPECT_EQ(lines[1], "         ab  ");
    EXPECT_EQ(lines[2], "         c   ");
}

TEST(GridExportText, TabulationPadsOneBlankAndATab)
{
    const TArray2String cells = {{"ab", "c"}, {"x", "yyy"}};
    const auto w = qv::GridColumnWidths(cells, 2, 2);
    EXPECT_EQ(w, (std::vector<int>{2, 3}));
    EXPECT_EQ(qv::GridRowText(cells, w, 0, true, false), "ab \tx   \t");
    EXPECT_EQ(qv::GridRowText(cells, w, 1, false, false), "c   yyy  ");
}

TEST(GridExportText, ClipboardHasNoIndentAndALeadingBlankBecomesADot)
{
    const TArray2String cells = {{"a", "bb"}};
    EXPECT_EQ(qv::GridClipboardText(cells, 1, 2, " Title", false, false), ".Title\r\na   \r\nbb  \r\n");
    // An empty title: the first row's text is then after CR LF; only the very first character counts.
    EXPECT_EQ(qv::GridClipboardText(cells, 1, 2, "", false, false), "\r\na   \r\nbb  \r\n");
}

TEST(GridExportText, MissingCellsReadAsEmptyAndLongCellsKeepTheirPadding)
{
    const TArray2String ragged = {{"a"}, {}};
    const auto w = qv::GridColumnWidths(ragged, 3, 2);
    EXPECT_EQ(w, (std::vector<int>{1, 0, 0}));
    EXPECT_EQ(qv::GridRowText(ragged, w, 1, false, false), "       ");

    const TArray2String wide = {{std::string(300, 'x')}, {"y"}};
    const auto w2 = qv::GridColumnWidths(wide, 2, 1);
    EXPECT_EQ(w2[0], 255);
    const std::string row = qv::GridRowText(wide, w2, 0, true, true);
    EXPECT_EQ(row, std::string(255, 'x') + " \ty \t"); // DOS conversion does not cut the separator
}

TEST(GridExportText, Titles)
{
    struct Case
    {
        const char* title;
        bool symbol;
        const char* expected;
    };
    const Case cases[] = {
        {"NULL", false, ""},
        {"Aspects of Mars", false, "Aspects of Mars"},
        {"aspects 1-2", true, "ASPECTS 1-2"},
        {"Mars: trine", true, ""}, // ":" is outside the plain upper-case text
    };
    for (const auto& c : cases)
        EXPECT_EQ(qv::GridExportTitle(c.title, c.symbol), c.expected) << c.title;
}

TEST(DosText, CyrillicLettersAndCut)
{
    // "\xC0\xFF" (А, я in 1251) become 0x80 and 0xEF in 866; 0x85 (outside the table) a blank.
    EXPECT_EQ(qv::MemoExportLine("A\xC0\xFF\x85\xB0", true), std::string("A\x80\xEF \xF8"));
    EXPECT_EQ(qv::MemoExportLine("A\xC0", false), "A\xC0");
    EXPECT_EQ(qv::GridTitleLine("\xC0", true), "\x80");
    EXPECT_EQ(qv::MemoExportLine(std::string(300, 'a'), true).size(), 255u);
    EXPECT_EQ(qv::MemoExportLine(std::string(300, 'a'), false).size(), 300u);
}

TEST(MemoExportText, PreviewByFontAndTextFormat)
{
    const std::vector<std::string> src = {"\x41\x42", "C"};
    const auto readable = [](std::string_view s) { return "<" + std::string(s) + ">"; };
    EXPECT_EQ(qv::MemoPreviewLines("Head", src, false, true, readable),
              (std::vector<std::string>{"Head", "AB", "C"}));
    EXPECT_EQ(qv::MemoPreviewLines("Head", src, true, true, readable),
              (std::vector<std::string>{"Head", "<AB>", "<C>"}));
    EXPECT_EQ(qv::MemoPreviewLines("Head", src, true, false, readable), src);
    EXPECT_EQ(qv::MemoPreviewFontName("OrvuFont", "Arial", true, true), "Arial");
    EXPECT_EQ(qv::MemoPreviewFontName("OrvuFont", "Arial", true, false), "OrvuFont");
    EXPECT_EQ(qv::MemoExportHeader("NULL"), "");
    EXPECT_EQ(qv::LinesToCrLfText({"a", "b"}), "a\r\nb\r\n");
    EXPECT_EQ(qv::LinesToCrLfText({}), "");
}

} // namespace
