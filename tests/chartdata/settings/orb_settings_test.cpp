// The Orbs dialog's rules: cell texts and their reading, the byte of an orb, the rows added and taken
// away, the snapshot, and the glyph pickers' rules and snapshot.
#include "core/settings/aspect_settings.hpp"
#include "settings_fixture.hpp"

namespace settingstest {
namespace {

using namespace qv;
using OrbRules = SettingsTest;

// Texts carry the degree sign as the single byte \xB0. Reading takes a decimal comma and drops
// blanks inside the number, so "\t1 2.5" is 12.5, while a second separator, as in "1,5,5", makes
// the text unreadable.
TEST(OrbCells, TextsAndTheirReading)
{
    EXPECT_EQ(OrbCellText(2), " 2.0\xB0");
    EXPECT_EQ(OrbCellText(20), "20.0\xB0");
    // A natal orb of -1 is shown as two asterisks, a text that OrbCellNumber refuses as a number
    // in the cases below.
    EXPECT_EQ(NatalOrbCellText(-1), "**");
    EXPECT_EQ(NatalOrbCellText(0.1), " 0.1\xB0");
    const struct
    {
        const char* text;
        bool number;
        double value;
    } cases[] = {{"3,5\xB0", true, 3.5}, {" 2.0\xB0", true, 2.0}, {"abc", false, 0},
                 {"**", false, 0},       {"", false, 0},          {"\t1 2.5", true, 12.5},
                 {"1,5,5", false, 0},    {"-3", true, -3.0},      {"26.0\xB0", true, 26.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        double v = 0;
        EXPECT_EQ(OrbCellNumber(c.text, v), c.number);
        // The value is compared for readable texts alone; what v holds after a refusal is not
        // fixed by this test.
        if (c.number) EXPECT_DOUBLE_EQ(v, c.value);
    }
    EXPECT_EQ(OrbCellNumberText(" 3,5\xB0 "), "3.5");
}

TEST(OrbCells, TheByteOfAnOrb)
{
    // An orb is kept as tenths of a degree in one byte, so 2.0 gives 20 and 25.5 gives the highest
    // value, 255.
    EXPECT_EQ(OrbByte(2.0), 20);
    EXPECT_EQ(OrbByte(0.25), 2); // halves to even
    // 3.5 tenths goes up to the even 4, just as 2.5 tenths goes down to the even 2.
    EXPECT_EQ(OrbByte(0.35), 4);
    EXPECT_EQ(OrbByte(25.5), 255);
    EXPECT_EQ(OrbByte(26.0), 255); // kept at the byte's limit, not wrapped to 0.4
    EXPECT_EQ(OrbByte(1000), 255);
    EXPECT_EQ(OrbByte(-3), 0);
    EXPECT_TRUE(SelectableOrb(20));
    EXPECT_TRUE(SelectableOrb(0));
    EXPECT_FALSE(SelectableOrb(25));
    EXPECT_FALSE(SelectableOrb(-0.5));
}

// Two numberings meet here: AspectTable and the orb rows count from 0, AspectShortNames and
// AspectGlyphs from 1. The 25th aspect is therefore row 24 in the first two and entry 25 in the
// others.
TEST_F(OrbRules, AddAndDeleteUserAspects)
{
    OrbTableRows working = OrbTable;
    // The fixture starts with the program's 24 aspects, so there is no user aspect to take away
    // yet.
    EXPECT_FALSE(DeleteLastUserAspect());
    GlyphRecord record = AspectGlyphRecords[24];
    record.Glyph = "\xC9\xD0";
    ASSERT_TRUE(AddUserAspect(working, 33.5, 1.25, "Thirty-three", record));
    EXPECT_EQ(AspectsInUse, 25);
    EXPECT_EQ(AspectTable[24].Angle, 33.5);
    EXPECT_EQ(AspectTable[24].Name, "Thirty-thr");
    EXPECT_EQ(AspectShortNames[25], "Thi");
    EXPECT_EQ(AspectGlyphs[25], "\xC9\xD0");
    // 1.25 degrees is 12.5 tenths, which rounds to the even 12. Columns 0 and 39 are the two ends
    // of the row, so the byte has to reach the whole width.
    EXPECT_EQ(working[24][0], 12);
    EXPECT_EQ(working[24][39], 12);
    EXPECT_EQ(OrbTable[24][0], 20); // the program's table waits for Apply
    ASSERT_TRUE(DeleteLastUserAspect());
    EXPECT_EQ(AspectsInUse, 24);
    EXPECT_EQ(AspectTable[24].Name, "Thirty-thr"); // the row keeps its data

    EXPECT_TRUE(CanAddAspect(81));
    EXPECT_FALSE(CanAddAspect(82));
    EXPECT_FALSE(CanDeleteAspect(24));
    EXPECT_TRUE(CanDeleteAspect(25));
    // At 82 aspects an add is refused, and the refusal must leave the count as it was.
    AspectsInUse = 82;
    EXPECT_FALSE(AddUserAspect(working, 1, 1, "x", record));
    EXPECT_EQ(AspectsInUse, 82);
}

TEST_F(OrbRules, TheSnapshotGivesEverythingBack)
{
    const OrbSettingsSnapshot before = TakeOrbSettingsSnapshot();
    OrbTableRows working = OrbTable;
    // An add changes the count, the table row, the short name and the glyph together, so the
    // snapshot has to hold them together too.
    ASSERT_TRUE(AddUserAspect(working, 12, 3, "New", AspectGlyphRecords[24]));
    OrbTable[0][0] = 99;
    Natal_OrbV[0][0] = 5;
    Synastry_OrbV[1][4] = 6;
    DeclinationOrb = 2;
    // This is the bitset's own reset, which clears the bits. The 0x3E expected afterwards has bits
    // 1 to 5 set.
    NatalAspectSelection.reset();
    RestoreOrbSettingsSnapshot(before);
    EXPECT_EQ(AspectsInUse, 24);
    EXPECT_EQ(AspectTable[24].Name, "  \xB0");
    EXPECT_EQ(AspectShortNames[25], "  \xB0");
    EXPECT_EQ(OrbTable[0][0], 20);
    EXPECT_EQ(Natal_OrbV[0][0], -1);
    EXPECT_EQ(Synastry_OrbV[1][4], 2);
    EXPECT_DOUBLE_EQ(DeclinationOrb, 1.0 / 6.0);
    EXPECT_EQ(NatalAspectSelection, std::bitset<256>(0x3E));
}

TEST_F(OrbRules, GlyphPicksAndTheirSnapshot)
{
    std::string glyph = "A";
    for (int i = 0; i < 20; ++i)
        AppendGlyphCharacter(glyph, 'B');
    // A glyph stops growing at 12 characters: the "A" and 11 of the 20 appended.
    EXPECT_EQ(glyph, "ABBBBBBBBBBB");
    ReplaceGlyphCharacter(glyph, 197);
    EXPECT_EQ(glyph, "\xC5");

    // An index of -1 falls back to the first record.
    EXPECT_EQ(&GlyphRecordAt(GlyphPage::Objects, -1), &BodyGlyphRecords[0]);
    EXPECT_EQ(&GlyphRecordAt(GlyphPage::Objects, 39), &BodyGlyphRecords[39]);
    EXPECT_EQ(&GlyphRecordAt(GlyphPage::Aspects, -1), &AspectGlyphRecords[0]);
    EXPECT_EQ(&GlyphRecordAt(GlyphPage::Aspects, 23), &AspectGlyphRecords[23]);
    EXPECT_EQ(&GlyphRecordAt(GlyphPage::Aspects, 30), &AspectGlyphRecords[0]); // beyond the count
    EXPECT_EQ(&GlyphStringAt(GlyphPage::Aspects, 2), &AspectGlyphs[3]);
    EXPECT_EQ(&GlyphRecordAt(GlyphPage::Zodiac, 11), &SignGlyphRecords[11]);
    EXPECT_EQ(&GlyphStringAt(GlyphPage::Zodiac, 11), &SignGlyphs[12]);

    const GlyphSettingsSnapshot before = TakeGlyphSettingsSnapshot();
    // Records and string tables are changed separately here, so a snapshot holding just one of the
    // two would fail below.
    BodyGlyphRecords[3].Color = 1;
    SignGlyphRecords[0].Style = 3;
    AspectGlyphRecords[2].Glyph = "X";
    BodyGlyphs[3] = "Y";
    SignGlyphs[1] = "Z";
    AspectGlyphs[3] = "X";
    RestoreGlyphSettingsSnapshot(before);
    EXPECT_EQ(BodyGlyphRecords[3].Color, DefaultBodyGlyphRecord(3).Color);
    EXPECT_EQ(SignGlyphRecords[0].Style, 0);
    EXPECT_EQ(AspectGlyphRecords[2].Glyph, "\xCD");
    EXPECT_EQ(BodyGlyphs[3], "c");
    EXPECT_EQ(SignGlyphs[1], "\xA5");
    EXPECT_EQ(AspectGlyphs[3], "\xCD");
}

TEST_F(OrbRules, TheProgramsGlyphRecords)
{
    const GlyphRecord sun = DefaultBodyGlyphRecord(0);
    EXPECT_EQ(sun.Glyph, "[");
    EXPECT_EQ(sun.Size, 34);
    EXPECT_EQ(sun.Style, 0);
    EXPECT_EQ(sun.Color, 0x0090FFu); // orange
    EXPECT_EQ(DefaultBodyGlyphRecord(1).Color, 0xA00000u);
    EXPECT_EQ(DefaultBodyGlyphRecord(32).Size, 31);
    EXPECT_EQ(DefaultBodyGlyphRecord(36).Color, 0x800080u);
    EXPECT_EQ(DefaultBodyGlyphRecord(37).Color, 0u);
    // Defaults of signs and aspects are asked for by numbers from 1, those of bodies from 0.
    const GlyphRecord aries = DefaultSignGlyphRecord(1);
    EXPECT_EQ(aries.Size, 20);
    EXPECT_EQ(aries.Color, 145u);
    const GlyphRecord conjunction = DefaultAspectGlyphRecord(1);
    EXPECT_EQ(conjunction.Size, 20);
    EXPECT_EQ(conjunction.Style, GlyphBold);
    EXPECT_EQ(conjunction.Color, 0xFFu);
    EXPECT_EQ(DefaultAspectGlyphRecord(24).Glyph, "\xDE"); // 22.5 keeps a glyph of its own
    EXPECT_EQ(DefaultAspectGlyphRecord(9).Color, 0x80u);
    EXPECT_EQ(DefaultAspectGlyphRecord(21).Color, 0x808000u);
    EXPECT_EQ(DefaultAspectGlyphRecord(14).Color, 0u);
    // Number 60 lies beyond the 24 program aspects and gets the glyph shared by user aspects.
    const GlyphRecord user = DefaultAspectGlyphRecord(60);
    EXPECT_EQ(user.Glyph, "\xC9");
    EXPECT_EQ(user.Size, 20);
    EXPECT_EQ(user.Style, GlyphBold);
    EXPECT_EQ(user.Color, 0xFFu);
    RefreshGlyphTables(); // as after the fonts file is read
    for (int j = 1; j <= 12; ++j)
        EXPECT_EQ(HouseGlyphs[j], BodyGlyphs[17 + j]);
}

} // namespace
} // namespace settingstest
