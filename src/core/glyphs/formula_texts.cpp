/*
 * Turns coded characters into readable text in two ways. CodeCharToText spells one code as a name
 * by searching several tables in a fixed order, where the first match wins, and FormulaToText
 * strings these names together. PositionFormulaToText reads a different coding: it writes body
 * glyphs through BodyCodeGlyph and copies the characters of constants between markers. Both loops
 * stop once the text reaches ShortStringCapacity, as the rest would be cut off.
 */
#include "core/glyphs/formula_texts.hpp"

#include "core/aspects/aspects.hpp"
#include "core/astronames/astro_names.hpp"
#include "core/base/short_string.hpp"
#include "core/glyphs/glyph_tables.hpp"
#include "core/positionformulas/position_formulas.hpp"

namespace qv {

namespace {

// Table entries that are empty or longer than one character match no code.
bool IsGlyph(const std::string& Glyph, char Code)
{
    return Glyph.size() == 1 && Glyph[0] == Code;
}

} // namespace

void CodeCharToText(char Code, std::string& Text)
{
    // Where char is signed, codes above 127 are negative; the unsigned copy lets them match case
    // labels such as 254.
    const auto c = static_cast<unsigned char>(Code);
    if (Code >= '0' && Code <= '9') {
        Text = std::string(1, Code);
        return;
    }
    // Capital letters skip the body table, so a letter that also occurs there is looked up among
    // the signs and later tables.
    if (!(Code >= 'A' && Code <= 'Z')) {
        for (int slot = 0; slot < BodyGlyphCount; ++slot) {
            if (IsGlyph(BodyGlyphs[slot], Code)) {
                // The blank is added before the cut, so a name that fills the limit loses it.
                Text = CutToCapacity(std::string(BodyNames[slot]) + " ", 15);
                return;
            }
        }
    }
    for (int s = 1; s <= SignGlyphCount; ++s) {
        if (IsGlyph(SignGlyphs[s], Code)) {
            Text = CutToCapacity(std::string(SignNames[s]) + " ", 13);
            return;
        }
    }
    for (int k = 1; k <= AspectGlyphCount; ++k) {
        if (IsGlyph(AspectGlyphs[k], Code)) {
            Text = CutToCapacity(AspectOfKind(k).Name + " ", 11);
            return;
        }
    }
    // Placed before the house table and the final fallback, so these two codes give an empty text
    // and not themselves.
    if (Code == '@' || Code == '?') {
        Text.clear();
        return;
    }
    for (int h = 1; h <= 12; ++h) {
        if (IsGlyph(HouseGlyphs[h], Code)) {
            Text = CutToCapacity(std::string(HouseNames[h]) + " ", 4);
            return;
        }
    }
    switch (c) {
    case '$':
        Text = "$";
        return;
    case '<':
        Text = "nat ";
        return;
    case '=':
        Text = "p ";
        return;
    case '#':
        Text = "Rx ";
        return;
    case 254:
        Text = "* ";
        return;
    case 244:
    case 245:
        Text = " ";
        return;
    case 247:
        Text = "->";
        return;
    case 246:
        Text = " in ";
        return;
    case '!':
        Text = "!";
        return;
    case 200:
        Text = "<->";
        return;
    default:
        break;
    }
    // Searched last: a code that also has a fixed text above keeps that text.
    for (const UranianPoint& u : UranianPoints) {
        if (u.Code == c) {
            Text = std::string(u.Name) + " ";
            return;
        }
    }
    // An unknown code stands for itself, so nothing in a formula vanishes unnoticed.
    Text = std::string(1, Code);
}

std::string CodeCharToText(char Code)
{
    std::string text;
    CodeCharToText(Code, text);
    return text;
}

void FormulaToText(const std::string& Formula, std::string& Text)
{
    std::string all;
    for (char c : Formula) {
        all += CodeCharToText(c);
        if (all.size() >= ShortStringCapacity) break;
    }
    Text = CutToCapacity(all);
}

void BodyCodeGlyph(unsigned char Code, std::string& Text)
{
    // The operators are tested before the table, so they win even if their codes lie below
    // BodyGlyphCount.
    if (Code == FormulaPlus)
        Text = "+";
    else if (Code == FormulaMinus)
        Text = "-";
    else if (Code < BodyGlyphCount)
        Text = BodyGlyphs[Code];
    else
        Text.clear();
}

void PositionFormulaToText(const std::string& Formula, std::string& Text)
{
    std::string all;
    // True between two markers, where characters are literal text of a constant and not body
    // codes.
    bool inside = false;
    for (char ch : Formula) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == FormulaConstantMarker) {
            inside = !inside;
        } else if (c == FormulaRateMarker) {
            // Both markers flip the same flag, but only a closing rate marker adds the word: rate
            // marker, 1.5, rate marker gives "1.5 PERIOD".
            inside = !inside;
            if (!inside) all += " PERIOD";
        } else if (!inside) {
            std::string glyph;
            BodyCodeGlyph(c, glyph);
            // A code without a glyph adds nothing.
            all += glyph;
        } else if (c == FormulaPlus) {
            all += "+";
        } else if (c == FormulaMinus) {
            all += "-";
        } else {
            all += ch;
        }
        if (all.size() >= ShortStringCapacity) break;
    }
    Text = CutToCapacity(all);
}

} // namespace qv
