// The rulership presets, the ".rlsh" files and the main-ruler choice.
#include "app/options/rulership.hpp"
#include "core/settings/settings_file.hpp"
#include "support/program_folders.hpp"

#include <gtest/gtest.h>

namespace {

using qv::TRulershipTables;

// The values are the body numbers used in the sets and in the files: Mars is 4 there, and "5,8,"
// is Jupiter and Neptune.
enum : int { Sun, Moon, Mercury, Venus, Mars, Jupiter, Saturn, Uranus, Neptune, Pluto };

// Compares the presets sign by sign in both directions: the listed signs must differ and all the
// others must agree, so a stray change in either preset fails.
TEST(Rulership, ModernIsTheProgramsOwnTablesAndClassicalDiffersOnlyWhereTheOuterPlanetsCount)
{
    const TRulershipTables& modern = qv::ModernRulerships();
    EXPECT_EQ(modern.Rulers, qv::BuiltInSignRulers());
    EXPECT_EQ(modern.Exaltations, qv::BuiltInSignExaltations());
    EXPECT_EQ(modern.Detriments, qv::BuiltInSignDetriments());
    EXPECT_EQ(modern.Falls, qv::BuiltInSignFalls());
    EXPECT_EQ(modern.MainRulers, qv::BuiltInSignMainRulers());

    const TRulershipTables& classical = qv::ClassicalRulerships();
    for (std::size_t s = 0; s < 12; ++s) {
        // Signs count from 1 and the tables from 0, so sign 8 is entry 7.
        const int sign = int(s) + 1;
        const bool rulerDiffers = sign == 8 || sign == 11 || sign == 12;
        const bool exaltationDiffers = sign == 4 || sign == 5 || sign == 11;
        // The flag is compared with the result of !=, so a sign that should differ but does not
        // fails as well.
        EXPECT_EQ(classical.Rulers[s] != modern.Rulers[s], rulerDiffers) << sign;
        EXPECT_EQ(classical.MainRulers[s] != modern.MainRulers[s], rulerDiffers) << sign;
        EXPECT_EQ(classical.Exaltations[s] != modern.Exaltations[s], exaltationDiffers) << sign;
        EXPECT_EQ(classical.Detriments[s], modern.Detriments[s]) << sign;
        EXPECT_EQ(classical.Falls[s], modern.Falls[s]) << sign;
        // Each preset's main ruler is the one member of its rulers.
        EXPECT_EQ(classical.Rulers[s], qv::MakeByteSet({classical.MainRulers[s]})) << sign;
        EXPECT_EQ(modern.Rulers[s], qv::MakeByteSet({modern.MainRulers[s]})) << sign;
    }
    // Entries 7, 10 and 11 are signs 8, 11 and 12, the three whose rulers were expected to differ
    // above.
    EXPECT_EQ(classical.MainRulers[7], Mars);
    EXPECT_EQ(classical.MainRulers[10], Saturn);
    EXPECT_EQ(classical.MainRulers[11], Jupiter);
    // Likewise entries 3, 4 and 10 are signs 4, 5 and 11, the three with another exaltation.
    EXPECT_EQ(classical.Exaltations[3], qv::MakeByteSet({Jupiter}));
    EXPECT_EQ(classical.Exaltations[4], qv::MakeByteSet({Mars}));
    EXPECT_EQ(classical.Exaltations[10], qv::MakeByteSet({Mercury}));
}

TEST(Rulership, FilesWriteSixtyKeysInOrderAndTheEmptySetAsStar)
{
    testsupport::ScratchFolder folder;
    const auto file = folder / "a.rlsh";
    {
        // The inner block ends the writer before the file is read back as bytes.
        qv::TSpecIniFile ini(file);
        qv::WriteRulershipFile(ini, qv::ModernRulerships());
        ini.UpdateFile();
    }
    const std::string text = testsupport::ReadBytes(file);
    // Searching backwards from position 0 can match only there, so the section heading must open
    // the file.
    EXPECT_EQ(text.rfind("[RRULERSHIP]", 0), 0u);
    // Sign 1's five keys first; Gemini's exaltation is empty.
    const auto rules1 = text.find("Array_Of_Rules_Zodiak1=4,");
    // The positions are compared below to prove the order. A set is written with a comma after
    // each member, the single main ruler without one.
    const auto exalt1 = text.find("Array_Of_Exalt_Zodiak1=0,");
    const auto detriment1 = text.find("Array_Of_Isgnanie_Zodiak1=3,");
    const auto fall1 = text.find("Array_Of_Depression_Zodiak1=6,");
    const auto main1 = text.find("Array_Of_Dominant_Zodiak_Single1=4");
    const auto rules2 = text.find("Array_Of_Rules_Zodiak2=");
    // npos is the largest size, so a key missing from the middle of the chain would fail the
    // comparison that follows it.
    ASSERT_NE(rules1, std::string::npos);
    EXPECT_LT(rules1, exalt1);
    EXPECT_LT(exalt1, detriment1);
    EXPECT_LT(detriment1, fall1);
    EXPECT_LT(fall1, main1);
    EXPECT_LT(main1, rules2);
    EXPECT_NE(text.find("Array_Of_Exalt_Zodiak3=*"), std::string::npos);
    EXPECT_NE(text.find("Array_Of_Exalt_Zodiak4=5,8,"), std::string::npos);

    // Read back over other tables: the same, the empty set included.
    TRulershipTables read = qv::ClassicalRulerships();
    // Gemini's exaltation is empty in both presets. Without a member put in here, reading the star
    // would leave nothing to see.
    read.Exaltations[2] = qv::MakeByteSet({Sun});
    qv::ReadRulershipFile(qv::TSpecIniFile(file), read);
    // Rulers, main rulers and exaltations differed before the read, so equality shows that the
    // file replaced them.
    EXPECT_EQ(read, qv::ModernRulerships());
    EXPECT_TRUE(read.Exaltations[2].none());
}

TEST(Rulership, APartialFileChangesOnlyItsKeys)
{
    testsupport::ScratchFolder folder;
    const auto file = folder / "part.rlsh";
    // Three keys only: two for sign 3 and one for sign 12. The star clears a set, while a key that
    // is not in the file leaves its entry alone.
    testsupport::WriteBytes(file, "[RRULERSHIP]\r\nArray_Of_Rules_Zodiak3=5,6,\r\n"
                                  "Array_Of_Dominant_Zodiak_Single3=6\r\nArray_Of_Depression_Zodiak12=*\r\n");
    TRulershipTables tables = qv::ClassicalRulerships();
    qv::ReadRulershipFile(qv::TSpecIniFile(file), tables);
    // Built from a fresh preset with just the three changes, entries 2, 2 and 11, so the
    // comparison also covers every entry the file does not name.
    TRulershipTables expected = qv::ClassicalRulerships();
    expected.Rulers[2] = qv::MakeByteSet({Jupiter, Saturn});
    expected.MainRulers[2] = Saturn;
    expected.Falls[11].reset();
    EXPECT_EQ(tables, expected);
}

TEST(Rulership, FileNamesTakeTheRulershipExtension)
{
    // Only the last extension is replaced, so "my.rules.ini" keeps its first dot, and a name
    // without an extension gets one added.
    const std::pair<const char*, const char*> cases[] = {
        {"/tmp/rules.txt", "/tmp/rules.rlsh"},
        {"/tmp/rules", "/tmp/rules.rlsh"},
        {"/tmp/rules.rlsh", "/tmp/rules.rlsh"},
        {"/tmp/my.rules.ini", "/tmp/my.rules.rlsh"},
    };
    for (const auto& [chosen, stored] : cases)
        EXPECT_EQ(qv::RulershipFileNameFor(chosen), stored) << chosen;
}

TEST(Rulership, TheMainRulerIsTakenOnlyFromOneOfferedBody)
{
    struct Case
    {
        qv::TByteSet Selection;
        bool Taken;
    };
    // One offered body is taken. No body, two bodies, or body 10, which lies just past Pluto, are
    // refused.
    const Case cases[] = {
        {qv::MakeByteSet({Venus}), true},      {qv::MakeByteSet({Pluto}), true},
        {qv::MakeByteSet({}), false},          {qv::MakeByteSet({Venus, Mars}), false},
        {qv::MakeByteSet({Pluto + 1}), false},
    };
    // The offered bodies are 0 to 9, both ends included.
    EXPECT_EQ(qv::RulershipReferenceSet(), qv::ByteSetRange(Sun, Pluto));
    for (const Case& c : cases) {
        // No case selects the Moon, so a ruler that is still the Moon shows that a refused
        // selection wrote nothing.
        std::uint8_t ruler = Moon;
        EXPECT_EQ(qv::MainRulerFromSelection(c.Selection, ruler), c.Taken) << c.Selection.count();
        EXPECT_EQ(ruler, c.Taken ? qv::FirstSetMember(c.Selection) : Moon);
    }
}

} // namespace
