/*
 * Edits glyph strings and maps a dialog page and list position to the global glyph tables.
 * PageIndex settles the position once for both accessors, which return references into the live
 * tables, so a write through them takes effect at once. A snapshot taken beforehand is what makes
 * such edits reversible.
 */
#include "chartdata/settings/glyph_settings.hpp"

#include "core/aspects/aspects.hpp"

#include <algorithm>

namespace qv {

namespace {

// A position outside the page's list, such as -1, falls back to 0, so the accessors have an
// element to refer to. For aspects the limit is the rows in use, not the table size.
std::size_t PageIndex(GlyphPage Page, int Position)
{
    switch (Page) {
    case GlyphPage::Objects:
        return static_cast<std::size_t>(Position >= 0 && Position < BodyGlyphCount ? Position : 0);
    case GlyphPage::Aspects: {
        const int rows = std::max(1, AspectKindsInUse());
        return static_cast<std::size_t>(Position >= 0 && Position < rows ? Position : 0);
    }
    case GlyphPage::Zodiac:
        return static_cast<std::size_t>(Position >= 0 && Position < SignGlyphCount ? Position : 0);
    }
    return 0;
}

} // namespace

void AppendGlyphCharacter(std::string& Glyph, unsigned char Character)
{
    if (Glyph.size() < GlyphCapacity) Glyph += static_cast<char>(Character);
}

void ReplaceGlyphCharacter(std::string& Glyph, unsigned char Character)
{
    Glyph = std::string(1, static_cast<char>(Character));
}

GlyphRecord& GlyphRecordAt(GlyphPage Page, int Position)
{
    const std::size_t i = PageIndex(Page, Position);
    switch (Page) {
    case GlyphPage::Aspects:
        return AspectGlyphRecords[i];
    case GlyphPage::Zodiac:
        return SignGlyphRecords[i];
    default:
        return BodyGlyphRecords[i];
    }
}

std::string& GlyphStringAt(GlyphPage Page, int Position)
{
    const std::size_t i = PageIndex(Page, Position);
    switch (Page) {
    case GlyphPage::Aspects:
        // Aspect and sign strings are numbered from 1 while their records start at 0: position 4
        // is record 4 but string 5. Bodies use the same index in both.
        return AspectGlyphs[i + 1];
    case GlyphPage::Zodiac:
        return SignGlyphs[i + 1];
    default:
        return BodyGlyphs[i];
    }
}

GlyphSettingsSnapshot TakeGlyphSettingsSnapshot()
{
    return {BodyGlyphRecords, SignGlyphRecords, AspectGlyphRecords, BodyGlyphs, SignGlyphs, AspectGlyphs};
}

void RestoreGlyphSettingsSnapshot(const GlyphSettingsSnapshot& Snapshot)
{
    // Records and strings are separate copies of the glyphs, so both sets go back together or they
    // would disagree.
    BodyGlyphRecords = Snapshot.Bodies;
    SignGlyphRecords = Snapshot.Signs;
    AspectGlyphRecords = Snapshot.Aspects;
    BodyGlyphs = Snapshot.BodyStrings;
    SignGlyphs = Snapshot.SignStrings;
    AspectGlyphs = Snapshot.AspectStrings;
}

} // namespace qv
