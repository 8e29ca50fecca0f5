// The records, the asteroid check and the force table of the Customize Objects dialog, and a ".cust"
// file written and read back.
#include "astro/bodyvalues/fixed_star_catalogue.hpp"
#include "astro/bodyvalues/fixed_stars.hpp"
#include "chartdata/customobjects/custom_objects.hpp"
#include "core/glyphs/glyph_tables.hpp"
#include "core/settings/settings_file.hpp"
#include "core/time/julian_time.hpp"
#include "events/userobjects/user_object_fields.hpp"
#include "events/userobjects/user_object_storage.hpp"
#include "events/userobjects/user_objects.hpp"
#include "support/program_folders.hpp"

#include <cstdio>
#include <gtest/gtest.h>

namespace {

using namespace qv;
using testsupport::ScratchFolder;

// The name source stands in for the ephemeris: asteroid n is asked for as body 10000 + n, and an
// answer with "not found" drops that line and sets Unknown while the other lines are still added.
TEST(CustomObjects, AsteroidsTheEphemerisDoesNotKnowAreLeftOut)
{
    TUserObjectList list;
    TNewObjectRecord record;
    const BodyNameSource names = [](int Body) {
        return Body == 10000 + 7 ? std::string("7: not found") : "Body " + std::to_string(Body);
    };
    const auto r =
        AddAsteroidLines(list, record, {"Ceres@1@x@4.6@C", "Iris@7@x@3.7@I", "Pallas@2@@bad@P"}, names);
    EXPECT_EQ(r.Added, 2);
    EXPECT_TRUE(r.Unknown);
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Item(0).Description().Text1, "Ceres");
    EXPECT_EQ(list.Item(0).Description().Text2, "CERES");
    // The fourth field of a line is the period in tropical years; the span is the same time in
    // Julian centuries of 36525 days.
    EXPECT_NEAR(ObjectSpan(list.Item(0).Description()), 4.6 * TropicalYearDays / 36525, 1e-12);
    EXPECT_EQ(AsteroidNumber(list.Item(1).Description()), 2);
    // The period "bad" is no number, so the asteroid is kept with a period of 4 years.
    EXPECT_NEAR(ObjectSpan(list.Item(1).Description()), 4 * TropicalYearDays / 36525, 1e-12);
    EXPECT_NE(list.Item(0).Slot, list.Item(1).Slot);
    // Two places are taken and 38 are left, so the list holds 40 objects.
    EXPECT_EQ(FreeUserObjectPlaces(list), 38);
}

TEST(CustomObjects, EachKindFillsItsNameCodeAndGlyph)
{
    // One record serves all the fills below, so each fill has to overwrite whatever the kind
    // before it left in the fields that are checked.
    TNewObjectRecord r;
    EXPECT_EQ(FillNibiruRecord(r), "N");
    EXPECT_EQ(r.Text1, "Nibiru");
    EXPECT_EQ(r.Text2, "NIBIRU");
    EXPECT_NEAR(ObjectSpan(r), 34.99925, 1e-5);
    // The stored number is negative, -9951, because readers add 10000 to it to get the body; this
    // way an object that is no numbered asteroid reaches body 49 through the same sum.
    EXPECT_EQ(AsteroidNumber(r) + 10000, 49);

    EXPECT_EQ(FillTurningPointRecord(r, 4, TurningDirectToRetro, TurningForward),
              BodyGlyphRecords[4].Glyph + " TP");
    EXPECT_EQ(r.Text1, "Mars TP D->R F");
    EXPECT_EQ(r.Text2, "TP");
    EXPECT_EQ(StationBlock(r).Body, 4);
    // With either direction allowed, the direction part is left out of the name altogether, and
    // only the B for backward remains.
    FillTurningPointRecord(r, 5, TurningEither, TurningBackward);
    EXPECT_EQ(r.Text1, "Jupiter TP B");

    FillFixedPointRecord(r, 5, 15);
    // Signs count from 1 here: sign 5 at 15 degrees is (5 - 1) * 30 + 15 = 135. Counting from 0
    // would give 165.
    EXPECT_DOUBLE_EQ(FixedPointLongitude(r), 135);
    auto fixed = MakeCustomObject(r);
    ASSERT_NE(fixed, nullptr);
    // The static cast checks nothing at run time; it relies on MakeCustomObject choosing the class
    // by the kind the fill has put in the record.
    EXPECT_DOUBLE_EQ(static_cast<TFixPoint&>(*fixed).Value(), 135);

    TByteSet bodies;
    bodies.set(0);
    bodies.set(1);
    // The last argument picks the force: 0 gives the gravitation code "RG", and 1 gives "RT", as
    // the glyph test below shows.
    EXPECT_EQ(FillResultantRecord(r, bodies, 0), "RG");
    EXPECT_EQ(r.Text2, "RESULTANT GRAVITATION");
    EXPECT_EQ(r.Bodies, bodies);

    EXPECT_EQ(FillUranianRecord(r, 1), std::string(1, static_cast<char>(104)));
    EXPECT_EQ(r.Text1, "Hades");
    EXPECT_EQ(r.Text2, "Had");
    EXPECT_EQ(UranianIndex(r), 1);

    FillNodeRecord(r, 0, 2);
    EXPECT_EQ(r.Text1, "Sun/Earth Perihelion");
    EXPECT_EQ(r.Text2, "NODE");
    FillMidpointRecord(r, 0, 1);
    EXPECT_EQ(r.Text1, "Sun/Moon");
    EXPECT_EQ(r.Text2, "MIDPOINT");
}

TEST(CustomObjects, EveryFillGivesTheRecordTheTemplateGlyphWithItsText)
{
    TNewObjectRecord r;
    // Size and colour are set to odd values first, so the checks prove that a fill resets the
    // whole glyph to the template and does not just replace its text.
    r.Glyph.Size = 7;
    r.Glyph.Color = 0x123456;
    const std::string nibiru = FillNibiruRecord(r);
    EXPECT_EQ(r.Glyph.Glyph, nibiru);
    EXPECT_EQ(r.Glyph.Size, 20);
    EXPECT_EQ(r.Glyph.Color, 0u);
    EXPECT_EQ(r.Glyph.FontName, GlyphFontName);
    const std::string tp = FillTurningPointRecord(r, 4, TurningDirectToRetro, TurningForward);
    EXPECT_EQ(r.Glyph.Glyph, tp);
    // The glyph text comes from the fifth field and is cut to 12 characters, both in the returned
    // code and in the record.
    EXPECT_EQ(FillAsteroidRecord(r, "Ceres@1@0.2@4.6@CERES-THE-GREAT"), "CERES-THE-GR");
    EXPECT_EQ(r.Glyph.Glyph, "CERES-THE-GR");

    // The object keeps it, and copies it back out.
    FillResultantRecord(r, TByteSet{}, 1);
    auto object = MakeCustomObject(r);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->Description().Glyph.Glyph, "RT");
    // This is a copy, so changing it leaves the object alone until SetGlyph hands it back.
    GlyphRecord edited = object->Description().Glyph;
    edited.Glyph = "XYZ";
    edited.Color = 0xFF;
    object->SetGlyph(edited);
    TNewObjectRecord out;
    NewObjectToRecord(*object, out);
    EXPECT_EQ(out.Glyph.Glyph, "XYZ");
    EXPECT_EQ(out.Glyph.Color, 0xFFu);
}

TEST(CustomObjects, StarsComeFromTheListUsersPickFrom)
{
    // The contact table's stars lead the list in their order; every line is name and designation.
    for (int i = 0; i < FixedStarCount; ++i)
        EXPECT_STREQ(FixedStarCatalogue[static_cast<std::size_t>(i)].Name,
                     FixedStarTable[static_cast<std::size_t>(i)].Name);
    EXPECT_EQ(FixedStarDisplayName(0), "Aldebaran  ( alTau )");
    // An index one past the last star gives an empty text and does not read beyond the catalogue.
    EXPECT_EQ(FixedStarDisplayName(FixedStarCatalogueCount), "");

    TNewObjectRecord r;
    // Three lengths of the same name are in use: the code has five capitals, Text2 has three
    // letters and Text3 the full name. Text4 holds the designation, by which the object later
    // looks the star up.
    EXPECT_EQ(FillStarRecord(r, 5), "SIRIU");
    EXPECT_EQ(r.Text1, "Sirius");
    EXPECT_EQ(r.Text2, "Sir");
    EXPECT_EQ(r.Text3, "Sirius");
    EXPECT_EQ(r.Text4, "alCMa");
    EXPECT_EQ(ObjectKind(r), UserObjectStar);
    EXPECT_DOUBLE_EQ(ObjectValue(r), -1.46);
    EXPECT_EQ(StarIndex(r), 5);
    // The span is a fixed number of days turned into Julian centuries, about 2298 of them.
    EXPECT_NEAR(ObjectSpan(r), 83'950'000 / 36525.0, 1e-9);

    // The object finds its star by the designation: Aldebaran's longitude for 2000.
    FillStarRecord(r, 0);
    auto star = MakeCustomObject(r);
    ASSERT_NE(star, nullptr);
    EXPECT_EQ(static_cast<TNewStar&>(*star).StarName(), ",alTau");
    // The slot is the index at which the object writes its longitude, so it must be set before
    // ComputePositions runs.
    star->Slot = 33;
    PositionsRecord p;
    star->ComputePositions(nullptr, p, JulianCenturies1900(2000, 1, 1, 0));
    EXPECT_NEAR(p.Lon[33], 69.79, 0.05);
}

TEST(CustomObjects, ForceTableComparesWithTheSunOrTheEarth)
{
    std::array<double, 10> geo = {0.98, 0.0025, 1.2, 0.7, 1.5, 5.2, 9.5, 19.0, 30.0, 39.0};
    // Row 0 holds the headings, so body i stands in row i + 1: Jupiter, body 5, is in row 6.
    // Gravity is mass over distance squared, divided by the same term for the reference body.
    const ForceTable g = MakeForceTable(false, geo);
    EXPECT_EQ(g[0][1], " Gravity from (Sun=1)");
    EXPECT_EQ(g[1][0], "Sun");
    // The reference body gets a bare "1"; the number format used for the other rows would pad it
    // to five places.
    EXPECT_EQ(g[1][1], "  1");
    char expected[32];
    std::snprintf(expected, sizeof expected, "  %5.3g",
                  (BodyMassesInSuns[5] / (5.2 * 5.2)) / (1.0 / (0.98 * 0.98)));
    EXPECT_EQ(g[6][1], expected);

    // Seen from the Sun, the first row becomes the Earth, at the same 0.98 that separates the two,
    // and its mass replaces the Sun's as the unit. The Moon's row shows asterisks in place of
    // numbers.
    const ForceTable h = MakeForceTable(true, geo);
    EXPECT_EQ(h[0][2], " Tidal from (Earth=1)");
    EXPECT_EQ(h[1][0], "Earth");
    EXPECT_EQ(h[2][1], "  ***");
    EXPECT_EQ(h[2][2], "  ***");
    std::snprintf(expected, sizeof expected, "  %5.3g",
                  (BodyMassesInSuns[5] / (5.2 * 5.2)) / (EarthMassInSuns / (0.98 * 0.98)));
    EXPECT_EQ(h[6][1], expected);
}

// One object of each of eight kinds goes through the file. A kind whose class name or fields are
// not both written and read would show up as a smaller count or a different class.
TEST(CustomObjects, CustFileGivesEveryKindBack)
{
    TUserObjectList list;
    TNewObjectRecord r;
    FillNibiruRecord(r);
    ASSERT_TRUE(RegisterCustomObject(list, MakeCustomObject(r)));
    FillUranianRecord(r, 3);
    ASSERT_TRUE(RegisterCustomObject(list, MakeCustomObject(r)));
    FillTurningPointRecord(r, 4, TurningDirectToRetro, TurningForward);
    ASSERT_TRUE(RegisterCustomObject(list, MakeCustomObject(r)));
    FillNodeRecord(r, 3, 1);
    ASSERT_TRUE(RegisterCustomObject(list, MakeCustomObject(r)));
    FillMidpointRecord(r, 2, 6);
    ASSERT_TRUE(RegisterCustomObject(list, MakeCustomObject(r)));
    FillFixedPointRecord(r, 5, 15);
    ASSERT_TRUE(RegisterCustomObject(list, MakeCustomObject(r)));
    FillStarRecord(r, 12);
    ASSERT_TRUE(RegisterCustomObject(list, MakeCustomObject(r)));
    TByteSet bodies;
    bodies.set(0);
    bodies.set(9);
    FillResultantRecord(r, bodies, 1);
    ASSERT_TRUE(RegisterCustomObject(list, MakeCustomObject(r)));

    ScratchFolder dir;
    const auto file = dir / "objects.cust";
    {
        // The inner block ends the writer's life before the same path is opened for reading, and
        // UpdateFile has put the text on disk by then.
        TSpecIniFile ini(file);
        SaveUserObjects(list, ini);
        ini.UpdateFile();
    }
    TUserObjectList back;
    TSpecIniFile ini(file);
    EXPECT_TRUE(LoadUserObjects(back, ini).empty());
    ASSERT_EQ(back.Count(), list.Count());
    for (int i = 0; i < list.Count(); ++i) {
        EXPECT_EQ(UserObjectClassName(back.Item(i)), UserObjectClassName(list.Item(i)));
        EXPECT_EQ(back.Item(i).Description().Text1, list.Item(i).Description().Text1);
        // Slots come back as saved and are not handed out anew, so whatever refers to an object by
        // its slot still finds it.
        EXPECT_EQ(back.Item(i).Slot, list.Item(i).Slot);
        const GlyphRecord& a = back.Item(i).Description().Glyph;
        const GlyphRecord& b = list.Item(i).Description().Glyph;
        EXPECT_EQ(a.Glyph, b.Glyph) << i;
        EXPECT_EQ(a.Size, b.Size);
        EXPECT_EQ(a.Style, b.Style);
        EXPECT_EQ(a.Color, b.Color);
    }
}

TEST(CustomObjects, GlyphsOfAnyBytesAndStylesSurviveTheFileAndOldFilesReadWithTheTemplate)
{
    TUserObjectList list;
    TNewObjectRecord r;
    FillUranianRecord(r, 7);
    auto object = MakeCustomObject(r);
    GlyphRecord g;
    // These bytes include the characters that separate keys, start comments and open sections in
    // an ini file, so the glyph cannot be written there as plain text.
    g.Glyph = std::string("\xFF=;[a", 5);
    g.Size = 14;
    g.Style = GlyphBold | GlyphItalic;
    // The highest 32-bit value shows that the colour is read as unsigned; a signed 32-bit reading
    // would not hold it.
    g.Color = 0xFFFFFFFFu;
    object->SetGlyph(g);
    // The object is moved into the list, so the later checks compare with the glyph kept in g.
    ASSERT_TRUE(RegisterCustomObject(list, std::move(object)));
    TSpecIniFile ini(platform::IniFile::InMemory{}, "");
    SaveUserObjects(list, ini);
    // The second reader starts from the text of the first, which makes this a full round trip
    // without touching the disk.
    TSpecIniFile reread(platform::IniFile::InMemory{}, ini.Text());
    TUserObjectList back;
    LoadUserObjects(back, reread);
    ASSERT_EQ(back.Count(), 1);
    const GlyphRecord& a = back.Item(0).Description().Glyph;
    EXPECT_EQ(a.Glyph, g.Glyph);
    EXPECT_EQ(a.Size, 14);
    EXPECT_EQ(a.Style, GlyphBold | GlyphItalic);
    EXPECT_EQ(a.Color, 0xFFFFFFFFu);

    // A file of the time before glyphs, and one with a glyph that does not read: every object loads.
    TSpecIniFile old(platform::IniFile::InMemory{},
                     "[USER_OBJECT_1]\nSlot=3\nClass=TNewUranianPlanet\nName=Zeus\nCode=Zeu\nUranian=2\n"
                     "[USER_OBJECT_2]\nSlot=4\nClass=TNewUranianPlanet\nName=Hades\nCode=Had\nUranian=1\n"
                     "Glyph=300,x\nGlyphSize=-2\nGlyphColor=abc\n");
    TUserObjectList oldBack;
    // Unreadable glyph values are not reported: the result is empty, as for a file that reads
    // without trouble.
    EXPECT_TRUE(LoadUserObjects(oldBack, old).empty());
    ASSERT_EQ(oldBack.Count(), 2);
    for (int i = 0; i < 2; ++i) {
        const GlyphRecord& t = oldBack.Item(i).Description().Glyph;
        // The fallback is the template's "A" and not the glyph of the kind: Hades gets "A" here,
        // whereas FillUranianRecord would give it character 104. Size -2 and colour "abc" likewise
        // give way to 20 and 0.
        EXPECT_EQ(t.Glyph, "A");
        EXPECT_EQ(t.Size, 20);
        EXPECT_EQ(t.Color, 0u);
    }
}

} // namespace
