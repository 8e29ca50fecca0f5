// The RTF of simple documents: the colour table, bold runs, escapes and paragraphs.
#include "core/text/rtf_writer.hpp"

#include <gtest/gtest.h>

using namespace qv;

TEST(RtfWriter, ColoursBoldRunsAndEscapes)
{
    // Colours hold red in the lowest byte, so 0x0000FF is pure red. The empty paragraph is a blank
    // line.
    const std::vector<TRtfParagraph> doc = {
        {{" Profit Profile (initial $100.00):", 0x0000FF, true}},
        {{"Total Loss=", 0x0000FF, false}, {" {a\\b} caf\xe9", 0x000000, false}},
        {},
    };
    const std::string rtf = RtfDocument(doc);
    EXPECT_EQ(rtf.rfind("{\\rtf1\\ansi\\ansicpg1252", 0), 0u);
    // The table opens with an empty entry 0, so the first colour used is number 1; red is used
    // twice but listed once.
    EXPECT_NE(rtf.find("{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green0\\blue0;}"), std::string::npos);
    // The first blank after \b only ends the control word; the second belongs to the text.
    EXPECT_NE(rtf.find("{\\cf1\\b  Profit Profile (initial $100.00):}\\par"), std::string::npos);
    EXPECT_NE(rtf.find("{\\cf1 Total Loss=}{\\cf2  \\{a\\\\b\\} caf\\'e9}\\par"), std::string::npos);
    EXPECT_EQ(rtf.substr(rtf.size() - 3), "}\r\n");
    // Braces balance.
    int depth = 0;
    for (std::size_t i = 0; i < rtf.size(); ++i) {
        // Skips the escaped character, so that \{ and \} do not count as braces.
        if (rtf[i] == '\\') {
            ++i;
            continue;
        }
        depth += rtf[i] == '{' ? 1 : (rtf[i] == '}' ? -1 : 0);
        ASSERT_GE(depth, 0);
    }
    EXPECT_EQ(depth, 0);
}
