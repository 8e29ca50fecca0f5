/*
 * Checks the glyph tables and the texts built from them: glyph records as text, sets of bodies,
 * aspects, signs and houses, chart position lines and fixed names. Data runs from the editable
 * glyph records through RefreshGlyphTables into the tables that the text functions read, so a test
 * that edits a record must refresh before it looks at a text. Records, tables and AspectsInUse are
 * global, and the fixture puts them back around each test.
 */
#include "core/aspects/aspects.hpp"
#include "core/astronames/astro_names.hpp"
#include "core/base/empty_value.hpp"
#include "core/glyphs/glyph_tables.hpp"
#include "core/glyphs/glyph_texts.hpp"
#include "core/settings/aspect_settings.hpp"

#include <gtest/gtest.h>

namespace qv {
namespace {

// Gives each test the default glyph records, whatever an earlier test did to them.
class GlyphTextsTest : public ::testing::Test
{
protected:
    void SetUp() override { ResetGlyphRecords(); }
    void TearDown() override
    {
        ResetGlyphRecords();
        // BodySets lowers this to 3. Restoring it here works even when an assertion has ended that
        // test early.
        AspectsInUse = 24;
    }
};

TEST_F(GlyphTextsTest, TablesFollowTheRecords)
{
    // Bodies count from 0, while signs, aspects and houses count from 1.
    EXPECT_EQ(BodyGlyphs[0], "\x5B"); // the Sun's code of the symbol font
    EXPECT_EQ(SignGlyphs[1], "\xA5");
    EXPECT_EQ(AspectGlyphs[1], "\xC9");
    // House h copies the glyph of body 17 + h, so house 1 takes body 18 and house 12 takes body
    // 29.
    for (int h = 1; h <= 12; ++h)
        EXPECT_EQ(HouseGlyphs[h], BodyGlyphs[17 + h]) << h;
    EXPECT_EQ(AspectGlyphs[25], "\xC9"); // the user's rows start as the conjunction
    // The sign records start with their colours by element: fire, earth, air, water.
    const std::uint32_t elementColours[4] = {145, 0, 0x800000, 0x8000};
    // The sign records count from 0, unlike SignGlyphs, so record 0 belongs to SignGlyphs[1]. The
    // elements repeat every four signs: records 0, 4 and 8 share the fire colour.
    for (int sign = 0; sign < 12; ++sign)
        EXPECT_EQ(SignGlyphRecords[sign].Color, elementColours[sign % 4]) << sign;

    BodyGlyphRecords[18].Glyph = "ASCENDANT-LONG"; // 14 characters: the table keeps 12
    SignGlyphRecords[0].Glyph = "AR";
    // A leftover value that the refresh must wipe: afterwards each entry is expected to be
    // EmptyValue.
    GlyphSharedValues[3] = 5;
    EXPECT_EQ(SignGlyphs[1], "\xA5"); // nothing changes until the refresh
    RefreshGlyphTables();
    EXPECT_EQ(BodyGlyphs[18], "ASCENDANT-LO");
    // The house table is copied from the shortened body glyph, so a change to body 18 reaches
    // house 1 in the same refresh.
    EXPECT_EQ(HouseGlyphs[1], "ASCENDANT-LO");
    EXPECT_EQ(SignGlyphs[1], "AR");
    for (double v : GlyphSharedValues)
        EXPECT_EQ(v, EmptyValue);
}

TEST_F(GlyphTextsTest, GlyphRecordText)
{
    GlyphRecord r;
    r.Glyph = "Q";
    r.Size = 14;
    r.Color = 255;
    r.Style = GlyphBold | GlyphItalic;
    const std::string text = GlyphRecordToText(r);
    // \x01 separates the items and \x02 a name from its value; the style marks follow the colour,
    // each after another \x02. The literals are split because F, f and digits would be read as
    // part of the hex escape before them.
    EXPECT_EQ(text, "F_Ch\x02Q\x01"
                    "F_Size\x02"
                    "14\x01"
                    "F_Color\x02"
                    "255\x02"
                    "fsBold\x02"
                    "fsItalic");

    // Differs from r in glyph, size, style and font, so a field wrongly taken from the default
    // would show.
    GlyphRecord def;
    def.Glyph = "D";
    def.Size = 9;
    def.Style = GlyphBold;
    def.FontName = "Arial";
    const GlyphRecord back = GlyphRecordFromText(text, def);
    EXPECT_EQ(back.Glyph, "Q");
    EXPECT_EQ(back.Size, 14);
    EXPECT_EQ(back.Color, 255u);
    EXPECT_EQ(back.Style, GlyphBold | GlyphItalic); // the style survives the round trip
    // The text carries no font name, and the result has this one rather than the default's Arial.
    EXPECT_EQ(back.FontName, "OrvuFont");

    // Marks as items of their own; the style is cleared first.
    const GlyphRecord italic = GlyphRecordFromText("F_Ch\x02Z\x01\x02"
                                                   "fsItalic",
                                                   def);
    EXPECT_EQ(italic.Style, GlyphItalic);
    // The text names no size, so the default's 9 stays.
    EXPECT_EQ(italic.Size, 9);
    // An empty text keeps the default (its style too); an empty glyph takes the default's.
    const GlyphRecord empty = GlyphRecordFromText("", def);
    EXPECT_EQ(empty.Glyph, "D");
    EXPECT_EQ(empty.Style, GlyphBold);
    EXPECT_EQ(GlyphRecordFromText("F_Ch\x02\x01"
                                  "F_Size\x02"
                                  "11",
                                  def)
                  .Glyph,
              "D");
    // Damaged numbers leave the fields as they were; a system colour reads as its 32-bit pattern.
    const GlyphRecord bad = GlyphRecordFromText("F_Size\x02"
                                                "99999\x01"
                                                "F_Color\x02"
                                                "red",
                                                def);
    EXPECT_EQ(bad.Size, 9);
    EXPECT_EQ(bad.Color, 0u);
    // -16777201 is -16777216 + 15, that is 0xFF000000 + 0x0F as an unsigned pattern.
    EXPECT_EQ(GlyphRecordFromText("F_Color\x02-16777201", def).Color, 0xFF00000Fu);
    // Sixteen characters go in and twelve are kept, the same limit as in the glyph tables.
    EXPECT_EQ(GlyphRecordFromText("F_Ch\x02"
                                  "ABCDEFGHIJKLMNOP",
                                  def)
                  .Glyph,
              "ABCDEFGHIJKL");
}

TEST_F(GlyphTextsTest, BodySets)
{
    TByteSet planets;
    // Slots 0 to 9 together form the group that is written as one word.
    for (int s = 0; s <= 9; ++s)
        planets.set(s);
    EXPECT_EQ(BodySetToText(planets, BodySetBodies), "PLANETS");
    TByteSet more = planets;
    more.set(10);
    // The group name comes first and the bodies outside it follow as glyphs.
    EXPECT_EQ(BodySetToText(more, BodySetBodies), "PLANETS AND " + BodyGlyphs[10]);
    EXPECT_TRUE(more.test(0)); // the caller's set is left as it was
    // The set holds no order, so the glyphs come out by ascending slot, not as listed here.
    EXPECT_EQ(BodySetToText(MakeByteSet({4, 0, 30}), BodySetBodies),
              BodyGlyphs[0] + BodyGlyphs[4] + BodyGlyphs[30]);
    EXPECT_EQ(BodySetToText(MakeByteSet({0, 1, 2}), BodySetBodies),
              BodyGlyphs[0] + BodyGlyphs[1] + BodyGlyphs[2]);
    EXPECT_EQ(BodySetToText(TByteSet{}, BodySetBodies), "");

    // Slot 30 lies beyond the 24 aspects in use and is left out.
    EXPECT_EQ(BodySetToText(MakeByteSet({1, 3, 24, 30}), BodySetAspects),
              AspectGlyphs[1] + AspectGlyphs[3] + AspectGlyphs[24]);
    AspectsInUse = 3;
    // The limit is inclusive: with 3 in use, aspect 3 is still written and 24 is dropped.
    EXPECT_EQ(BodySetToText(MakeByteSet({1, 3, 24}), BodySetAspects), AspectGlyphs[1] + AspectGlyphs[3]);

    struct Group
    {
        std::initializer_list<int> signs;
        const char* text;
    };
    // A name is given for a set that matches its group exactly; part of a group, such as signs 1
    // and 5, is written as glyphs.
    const Group groups[] = {
        {{1, 5, 9}, "FIRE SIGNS"},
        {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, "ALL ZOD"},
        {{4, 8, 12}, "WATER SIGNS"},
        {{3, 6, 9, 12}, "MUTABLE SIGNS"},
        {{1, 2, 3, 10, 11, 12}, "EASTER HEMISPHERE"},
        {{1, 2, 3, 4, 5, 6}, "LOWER HEMISPHERE"},
        {{2, 4, 6, 8, 10, 12}, "NIGHT(NOCTURNAL) SIGNS"},
    };
    for (const Group& g : groups)
        EXPECT_EQ(BodySetToText(MakeByteSet(g.signs), BodySetSigns), g.text);
    EXPECT_EQ(BodySetToText(MakeByteSet({1, 5}), BodySetSigns), SignGlyphs[1] + SignGlyphs[5]);
    // 13 is no sign and gets no glyph, yet its presence keeps 1, 5 and 9 from being read as the
    // fire signs.
    EXPECT_EQ(BodySetToText(MakeByteSet({1, 5, 9, 13}), BodySetSigns),
              SignGlyphs[1] + SignGlyphs[5] + SignGlyphs[9]);

    EXPECT_EQ(BodySetToText(MakeByteSet({1, 10}), BodySetHouses), HouseGlyphs[1] + HouseGlyphs[10]);
    // 4 is not one of the known kinds of set, so the text is empty.
    EXPECT_EQ(BodySetToText(MakeByteSet({1}), 4), "");
}

TEST_F(GlyphTextsTest, ChartPositionLines)
{
    ChartDoubles40 lon = EmptyDoubles40();
    ChartDoubles15 speed = EmptyDoubles15();
    ChartFlagWords flags{};
    lon[0] = 10;
    lon[5] = 100.5;
    lon[18] = 200;
    // Slot 20 has a longitude but no flag set below, so it must not produce a line.
    lon[20] = 15;
    flags[0] = flags[5] = flags[18] = 1;
    speed[0] = 1;
    speed[5] = -0.1;
    std::vector<std::string> lines = {"old"};
    ChartPositionsToStrings(lon, speed, flags, true, 1, lines);
    // Three flagged slots give three lines, and the "old" entry is gone.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], BodyGlyphs[0] + "-10\xB0 " + SignGlyphs[1] + " ");
    // 100.5 is 10 degrees 30 minutes of the fourth sign, and the negative speed adds the "#".
    EXPECT_EQ(lines[1], BodyGlyphs[5] +
                            "-10\xB0"
                            "30' " +
                            SignGlyphs[4] + " #");
    // Slot 18 is past the 15 speeds and gets a blank in place of a mark.
    EXPECT_EQ(lines[2], BodyGlyphs[18] + "-20\xB0 " + SignGlyphs[7] + " ");
    ChartPositionsToStrings(lon, speed, flags, false, 1, lines);
    // With the flag argument false, the same negative speed leaves a blank instead of "#".
    EXPECT_EQ(lines[1], BodyGlyphs[5] +
                            "-10\xB0"
                            "30' " +
                            SignGlyphs[4] + " ");
    // A long glyph is cut together with its "-" at 13 characters.
    BodyGlyphRecords[0].Glyph = "ABCDEFGHIJKL";
    RefreshGlyphTables();
    ChartPositionsToStrings(lon, std::span<const double>(), flags, true, 4, lines);
    // Twelve letters and the "-" make exactly 13, so the "-" survives; style 4 then writes the
    // entered degree, 11 for 10.
    EXPECT_EQ(lines[0], "ABCDEFGHIJKL-11" + SignGlyphs[1] + " ");
    EXPECT_EQ(lines[1].back(), ' '); // no speeds: no mark
}

TEST_F(GlyphTextsTest, NamesAndPlainText)
{
    std::string t = "unchanged";
    RelationName(3, t);
    EXPECT_EQ(t, "Doughter");
    // An unknown number leaves the string untouched, so the previous name is still there.
    RelationName(5, t);
    EXPECT_EQ(t, "Doughter");
    CoordKindName(10, t);
    EXPECT_EQ(t, "Helio Lat");
    CoordKindName(-1, t);
    EXPECT_EQ(t, "Helio Lat");
    EXPECT_STREQ(BodyNames[20], "3- H");
    EXPECT_STREQ(SignAbbreviations[4], "Canc");

    // Capitals, digits, blanks and marks such as ! and / pass, but a colon does not, nor does a
    // letter outside ASCII such as \xC0. An empty text passes because it has no character to
    // refuse.
    EXPECT_TRUE(IsPlainUpperText("ABC 123!/"));
    EXPECT_TRUE(IsPlainUpperText(""));
    EXPECT_FALSE(IsPlainUpperText("Abc"));
    EXPECT_FALSE(IsPlainUpperText("A:B"));
    EXPECT_FALSE(IsPlainUpperChar('\xC0'));
}

} // namespace
} // namespace qv
