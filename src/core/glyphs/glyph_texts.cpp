/*
 * Builds display strings by joining glyphs from the shared tables of glyph_tables.hpp, for a
 * chart's positions and for sets of bodies, aspects, signs or houses. The tables must be filled
 * beforehand, and a text already built does not follow a later refresh. The two character tests at
 * the end are independent of the tables.
 */
#include "core/glyphs/glyph_texts.hpp"

#include "core/aspects/aspects.hpp"
#include "core/astronames/astro_names.hpp"
#include "core/base/empty_value.hpp"
#include "core/base/short_string.hpp"
#include "core/glyphs/angle_texts.hpp"
#include "core/glyphs/glyph_tables.hpp"

namespace qv {

void ChartPositionsToStrings(const ChartDoubles40& Longitudes, std::span<const double> Speeds,
                             const ChartFlagWords& Flags, bool RetrogradeMark, int ZodiacStyle,
                             std::vector<std::string>& Lines)
{
    Lines.clear();
    for (int slot = 0; slot < ChartSlotCount; ++slot) {
        // Skipped slots leave no blank line, so a line's index is not its slot: with only slots 0
        // and 3 flagged, Lines[1] is slot 3.
        if (Flags[slot] == 0) continue;
        // 13 is GlyphCapacity plus one, so the "-" survives behind a glyph of full length.
        std::string line = CutToCapacity(BodyGlyphs[slot] + "-", 13);
        line += ZodiacPositionToText(ZodiacStyle, Longitudes[slot]);
        line += " ";
        // The size test guards the index below; a short Speeds merely costs the later slots their
        // mark.
        if (RetrogradeMark && slot <= 14 && static_cast<std::size_t>(slot) < Speeds.size()) {
            const double speed = Speeds[static_cast<std::size_t>(slot)];
            if (!IsEmptyValue(speed) && speed < 0) line += "#";
        }
        Lines.push_back(CutToCapacity(line));
    }
}

void BodySetToText(const TByteSet& Set, int Mode, std::string& Text)
{
    Text.clear();
    switch (Mode) {
    case BodySetBodies: {
        // Works on a copy, so that the ten bodies covered by the word can be taken out and are not
        // listed again as glyphs. Slots 0..9 and 12 give "PLANETS AND " and the glyph of slot 12;
        // if slot 9 is missing, the others appear as single glyphs.
        TByteSet rest = Set;
        bool planets = true;
        for (int s = 0; s <= 9; ++s)
            planets = planets && rest.test(static_cast<std::size_t>(s));
        if (planets) {
            for (int s = 0; s <= 9; ++s)
                rest.reset(static_cast<std::size_t>(s));
            Text = rest.none() ? "PLANETS" : "PLANETS AND ";
        }
        for (int s = 0; s < ChartSlotCount; ++s)
            if (rest.test(static_cast<std::size_t>(s))) Text += BodyGlyphs[s];
        break;
    }
    case BodySetAspects: {
        // Read at every call, so set members above the current count are left out.
        const int n = AspectKindsInUse();
        for (int k = 1; k <= n; ++k)
            if (Set.test(static_cast<std::size_t>(k))) Text += AspectGlyphs[k];
        break;
    }
    case BodySetSigns:
        for (const SignGroup& g : SignGroups()) {
            // Only an exact match counts: a group plus one more sign is listed glyph by glyph.
            if (g.Signs == Set) {
                Text = g.Text;
                return;
            }
        }
        for (int s = 1; s <= 12; ++s)
            if (Set.test(static_cast<std::size_t>(s))) Text += SignGlyphs[s];
        break;
    case BodySetHouses:
        for (int h = 1; h <= 12; ++h)
            if (Set.test(static_cast<std::size_t>(h))) Text += HouseGlyphs[h];
        break;
    default:
        break;
    }
    Text = CutToCapacity(Text);
}

std::string BodySetToText(const TByteSet& Set, int Mode)
{
    std::string text;
    BodySetToText(Set, Mode, text);
    return text;
}

bool IsPlainUpperChar(char C)
{
    // Codes above 127 fail whether char is signed or not, being either negative or greater than
    // 'Z'. The characters ':' to '@' fail too.
    return C == ' ' || (C >= '!' && C <= '/') || (C >= '0' && C <= '9') || (C >= 'A' && C <= 'Z');
}

bool IsPlainUpperText(const std::string& Text)
{
    for (char c : Text)
        if (!IsPlainUpperChar(c)) return false;
    return true;
}

} // namespace qv
