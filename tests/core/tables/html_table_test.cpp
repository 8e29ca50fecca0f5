#include "core/tables/html_table.hpp"
#include "platform/file_error.hpp"
#include "support/program_folders.hpp"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace {

qv::HtmlGridSource Grid(qv::TArray2String cells, std::vector<int> widths, int rows)
{
    qv::HtmlGridSource g;
    g.fontName = "Arial";
    g.colCount = static_cast<int>(cells.size());
    g.rowCount = rows;
    g.cells = std::move(cells);
    for (int w : widths)
        g.colWidths.Add(w);
    return g;
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t at; (at = text.find("\r\n", start)) != std::string::npos; start = at + 2)
        lines.push_back(text.substr(start, at - start));
    EXPECT_EQ(start, text.size()) << "every line ends in CR LF";
    return lines;
}

TEST(HtmlTable, SizedGridWidths)
{
    const auto page = qv::GridHtmlPage(Grid({{"a"}, {"b"}}, {64, 100}, 1));
    EXPECT_EQ(Lines(page), (std::vector<std::string>{
                               "<p><font face=\"Arial\">",
                               "<table border=\"1\" cellspacing=\"1\" width=\"166\">",
                               "<tr>",
                               "<td width=\"65\">a</td>",
                               "<td width=\"101\">b</td>",
                               "</tr>",
                               "</table>",
                               "</p>",
                           }));
}

TEST(HtmlTable, ColourCodesInSizedTablesRawInPlainOnes)
{
    EXPECT_EQ(qv::CodesToHtml(std::string("\x01Mars\x00!\x02x\x05", 9)),
              "<font color=blue>Mars</font>!<font color=red>x");
    qv::HtmlMemoSource memo{"Courier", {std::string("\x01word\x00", 6)}};
    const auto lines = Lines(qv::MemoHtmlPage(memo));
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[0], "<p><font face=\"Courier\">");
    EXPECT_EQ(lines[1], "<table border=\"1\" cellspacing=\"1\">");
    EXPECT_EQ(lines[3], std::string("<td>\x01word\x00</td>", 15));
}

TEST(HtmlTable, CellsAndFontNamesAreEscaped)
{
    auto g = Grid({{"<b>&\"x\""}}, {10}, 1);
    g.fontName = "A\"><script>";
    const auto lines = Lines(qv::GridHtmlPage(g));
    EXPECT_EQ(lines[0], "<p><font face=\"A&quot;&gt;&lt;script&gt;\">");
    EXPECT_EQ(lines[3], "<td width=\"11\">&lt;b&gt;&amp;&quot;x&quot;</td>");
    qv::HtmlMemoSource memo{"Arial", {"1 < 2"}};
    EXPECT_EQ(Lines(qv::MemoHtmlPage(memo))[3], "<td>1 &lt; 2</td>");
}

TEST(HtmlTable, SymbolFontHeadAndEmptyGrid)
{
    qv::HtmlMemoSource memo{"OrvuFont", {"a"}};
    const auto lines = Lines(qv::MemoHtmlPage(memo));
    EXPECT_EQ(lines[0],
              "<HTML><HEAD><META http-equiv=Content-Type content=\"text/html; charset=x-user-defined\">"
              "</HEAD><BODY>");
    EXPECT_EQ(lines[1], "<p><font face=\"OrvuFont\">");
    memo.fontName = "orvufont";
    EXPECT_EQ(Lines(qv::MemoHtmlPage(memo))[0].rfind("<HTML>", 0), 0u);

    const auto empty = Lines(qv::GridHtmlPage(Grid({{}, {}}, {5, 7}, 0)));
    EXPECT_EQ(empty, (std::vector<std::string>{"<p><font face=\"Arial\">",
                                               "<table border=\"1\" cellspacing=\"1\" width=\"14\">",
                                               "</table>", "</p>"}));
}

TEST(HtmlTable, ShadedHeaderLimitedRows)
{
    qv::TArray2String cells(2);
    for (int r = 0; r < 8; ++r) {
        cells[0].push_back("a" + std::to_string(r));
        cells[1].push_back("b" + std::to_string(r));
    }
    const auto g = Grid(cells, {10, 20}, 8);
    std::ostringstream out;
    qv::WriteGridAsHtmlShaded(g, out, 1, 3, " bgcolor=\"#CCFFCC\"", -1, 5);
    const auto lines = Lines(out.str());
    int rows = 0, shaded = 0, plain = 0;
    for (const auto& l : lines) {
        rows += l == "<tr>";
        shaded += l.find("bgcolor") != std::string::npos;
        plain += l.rfind("<td width=", 0) == 0 && l.find("bgcolor") == std::string::npos;
    }
    EXPECT_EQ(rows, 5);
    EXPECT_EQ(shaded, 3 * 2 + 2);
    EXPECT_EQ(plain, 2);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "<td width=\"11\" bgcolor=\"#CCFFCC\">a4</td>"),
              lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "<td width=\"21\">b4</td>"), lines.end());
    // The total width sums every grid column even when fewer columns are written.
    std::ostringstream one;
    qv::WriteGridAsHtmlShaded(g, one, 0, 0, "", 1, 1);
    EXPECT_NE(one.str().find("width=\"31\""), std::string::npos);
}

TEST(HtmlTable, SaveWritesTheFileAndReportsAnUnwritableOne)
{
    const auto dir = testsupport::FreshFolder("html_table_test");
    const auto file = dir / "grid.htm";
    qv::SaveGridAsHtml(Grid({{"x"}}, {3}, 1), file);
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), qv::GridHtmlPage(Grid({{"x"}}, {3}, 1)));
    std::filesystem::remove_all(dir);

    std::filesystem::create_directories(dir / "a_folder.htm");
    EXPECT_THROW(qv::SaveMemoAsHtml({"Arial", {"x"}}, dir / "a_folder.htm"), platform::FileError);
    std::filesystem::remove_all(dir);
}

} // namespace
