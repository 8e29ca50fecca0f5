#include "core/glyphs/formula_texts.hpp"
#include "core/glyphs/glyph_tables.hpp"
#include "core/positionformulas/position_formulas.hpp"

#include <gtest/gtest.h>

namespace qv {
namespace {

std::string Codes(std::initializer_list<int> codes)
{
    std::string s;
    for (int c : codes)
        s += static_cast<char>(c);
    return s;
}

class FormulaTextsTest : public ::testing::Test
{
protected:
    void SetUp() override { ResetGlyphRecords(); }
    void TearDown() override { ResetGlyphRecords(); }
};

TEST_F(FormulaTextsTest, CodeCharacters)
{
    struct Case
    {
        int code;
        const char* text;
    };
    const Case cases[] = {
        {'7', "7"},         {91, "Sun "},                       // body glyphs
        {155, "MC "},       {239, "11- H "},   {165, "Aries "}, // sign glyph
        {198, "Pisces "},   {205, " 90\xB0 "},                  // aspect glyph: the aspect table's name
        {230, "Antis "},    {'@', ""},         {'?', ""},        {'$', "$"}, {'<', "nat "}, {'=', "p "},
        {'#', "Rx "},       {254, "* "},       {244, " "},       {245, " "}, {247, "->"},   {246, " in "},
        {'!', "!"},         {200, "<->"},      {101, "Cupido "}, // Uranian points
        {189, "Poseidon "}, {'K', "K"},                          // anything else gives itself
    };
    for (const Case& c : cases)
        EXPECT_EQ(CodeCharToText(static_cast<char>(c.code)), c.text) << c.code;

    // A digit stays a digit even when a glyph uses it; capitals are never read as body glyphs.
    BodyGlyphRecords[4].Glyph = "5";
    BodyGlyphRecords[5].Glyph = "J";
    SignGlyphRecords[2].Glyph = "J";
    RefreshGlyphTables();
    EXPECT_EQ(CodeCharToText('5'), "5");
    EXPECT_EQ(CodeCharToText('J'), "Gemini ");
    // Names are cut: "Eclipse Next" and a blank fit in 15.
    EXPECT_EQ(CodeCharToText(static_cast<char>(248)), "Eclipse Next ");
}

TEST_F(FormulaTextsTest, HouseGlyphsWhenTheyDifferFromTheBodies)
{
    // House glyphs are copies of the cusp glyphs; a house glyph set apart reads as "H<n>".
    HouseGlyphs[3] = "\xF5";
    EXPECT_EQ(CodeCharToText('\xF5'), "H3 ");
    HouseGlyphs[12] = "\xF6";
    EXPECT_EQ(CodeCharToText('\xF6'), "H12 ");
}

TEST_F(FormulaTextsTest, Formulas)
{
    std::string text;
    FormulaToText(Codes({91, '#', 247, 165, '3'}), text);
    EXPECT_EQ(text, "Sun Rx ->Aries 3");
    FormulaToText("", text);
    EXPECT_EQ(text, "");
    FormulaToText(std::string(300, '\x5B'), text);
    EXPECT_EQ(text.size(), 255u);

    PositionFormulaToText(PictureFormula, text);
    EXPECT_EQ(text, BodyGlyphs[0] + "+" + BodyGlyphs[1] + "-" + BodyGlyphs[2]);
    PositionFormulaToText(Codes({0, 250, 254, '1', '2', '.', '3', 254}), text);
    EXPECT_EQ(text, BodyGlyphs[0] + "+12.3");
    PositionFormulaToText(Codes({4, 251, 253, '1', 251, '5', 253}), text);
    EXPECT_EQ(text, BodyGlyphs[4] + "-1-5 PERIOD");
    // Inside the markers codes are digits, not bodies.
    PositionFormulaToText(Codes({254, 3, 254}), text);
    EXPECT_EQ(text, "\x03");

    BodyCodeGlyph(250, text);
    EXPECT_EQ(text, "+");
    BodyCodeGlyph(251, text);
    EXPECT_EQ(text, "-");
    BodyCodeGlyph(39, text);
    EXPECT_EQ(text, BodyGlyphs[39]);
    BodyCodeGlyph(40, text);
    EXPECT_EQ(text, "");
}

} // namespace
} // namespace qv
