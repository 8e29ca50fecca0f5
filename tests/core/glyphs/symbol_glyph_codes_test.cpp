// Every glyph code of the program's own glyph records is drawn by the symbol-glyph table as a
// character or a short name, never as the bare Windows-1252 character of its byte.
#include "core/glyphs/glyph_tables.hpp"
#include "platform/canvas/symbol_glyphs.hpp"

#include <gtest/gtest.h>
#include <string>

namespace {

void ExpectDrawnByTheTable(const std::string& glyph, const std::string& what)
{
    for (char c : glyph) {
        const unsigned char code = static_cast<unsigned char>(c);
        const platform::SymbolGlyph g = platform::SymbolGlyphOf(code);
        EXPECT_TRUE(g.text != nullptr || g.shortName != nullptr) << what << ": code " << int(code);
    }
}

TEST(SymbolGlyphCodesTest, TheDefaultRecordsOfBodiesSignsAndAspectsAreAllInTheTable)
{
    for (int slot = 0; slot < qv::BodyGlyphCount; ++slot)
        ExpectDrawnByTheTable(qv::DefaultBodyGlyphRecord(slot).Glyph, "body " + std::to_string(slot));
    for (int sign = 1; sign <= qv::SignGlyphCount; ++sign)
        ExpectDrawnByTheTable(qv::DefaultSignGlyphRecord(sign).Glyph, "sign " + std::to_string(sign));
    for (int kind = 1; kind <= 24; ++kind) {
        const std::string glyph = qv::DefaultAspectGlyphRecord(kind).Glyph;
        EXPECT_FALSE(glyph.empty()) << "aspect " << kind;
        ExpectDrawnByTheTable(glyph, "aspect " + std::to_string(kind));
    }
    EXPECT_EQ(qv::DefaultAspectGlyphRecord(24).Glyph, std::string(1, char(222)));
}

} // namespace
