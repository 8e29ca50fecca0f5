// The system options files: the folder "This_Is_Mac" chooses, the drive letter and the data-base keys,
// the glyph records and tables, the user objects' hooks, and saves that fail.
#include "core/glyphs/glyph_tables.hpp"
#include "core/objectbases/user_object_base.hpp"
#include "core/settings/event_options.hpp"
#include "core/settings/system_settings.hpp"
#include "core/settings/view_settings.hpp"
#include "options_fixture.hpp"
#include "platform/file_error.hpp"

#include <csignal>
#include <sys/resource.h>

namespace optionstest {
namespace {

using SystemOptions = OptionsTest;

// The two folders get different scale values, 120 and 90, so each later read shows which folder it
// came from.
TEST_F(SystemOptions, TheFolderFollowsThisIsMac)
{
    qv::This_Is_Mac = true;
    qv::ControlScalePercent = 120;
    ASSERT_TRUE(qv::SaveSystemOptions());
    // WIN_MAC.ini stays in the program folder under both settings, because it has to be found
    // before the other folder is known.
    EXPECT_EQ(FileValue(Home() / "WIN_MAC.ini", "This_Is_Mac"), "1");
    EXPECT_EQ(FileValue(Home() / "Orvu_System1_39V5.ini", "Scale_Font_To"), "120");
    EXPECT_TRUE(fs::exists(Home() / "Orvu_Font_V10_39AV5.ini"));
    // Nothing may be created in the configuration folder while the program folder is in use.
    EXPECT_FALSE(fs::exists(ConfigFolder()));

    qv::This_Is_Mac = false;
    qv::ControlScalePercent = 90;
    ASSERT_TRUE(qv::SaveSystemOptions());
    EXPECT_EQ(FileValue(Home() / "WIN_MAC.ini", "This_Is_Mac"), "0");
    EXPECT_EQ(FileValue(ConfigFolder() / "Orvu_System1_39V5.ini", "Scale_Font_To"), "90");
    EXPECT_TRUE(fs::exists(ConfigFolder() / "Orvu_Font_V10_39AV5.ini"));
    // The earlier file keeps its 120 after the second save; the last read of this test depends on
    // it.
    EXPECT_EQ(FileValue(Home() / "Orvu_System1_39V5.ini", "Scale_Font_To"), "120");

    // Reading takes the folder from WIN_MAC.ini first.
    qv::ControlScalePercent = 100;
    // Memory now disagrees with the file, which holds 0. The load must follow the file and take
    // the 90 from the configuration folder.
    qv::This_Is_Mac = true;
    qv::LoadSystemOptions();
    EXPECT_FALSE(qv::This_Is_Mac);
    EXPECT_EQ(qv::ControlScalePercent, 90);
    // Changing only this file sends the next load back to the program folder, where 120 still
    // stands.
    testsupport::WriteBytes(Home() / "WIN_MAC.ini", "[OPTIONS]\nThis_Is_Mac=1\n");
    qv::LoadSystemOptions();
    EXPECT_EQ(qv::ControlScalePercent, 120);
    EXPECT_TRUE(messages_.empty());
}

TEST_F(SystemOptions, DriveLetterAndDataBaseKeys)
{
    qv::This_Is_Mac = true;
    const fs::path file = Home() / "Orvu_System1_39V5.ini";
    // Loading takes This_Is_Mac from the file, so setting the variable alone would not keep the
    // reads in the program folder.
    testsupport::WriteBytes(Home() / "WIN_MAC.ini", "[OPTIONS]\nThis_Is_Mac=1\n");
    // Exactly one character is taken as the letter. Two characters or an empty value give a blank,
    // and a missing key keeps the present 'q'.
    struct Case
    {
        const char* drive;
        char expected;
    } cases[] = {{"D_Data_SaveDrive=d\n", 'd'},
                 {"D_Data_SaveDrive=ab\n", ' '},
                 {"D_Data_SaveDrive=\n", ' '},
                 {"", 'q'}};
    for (const Case& c : cases) {
        // Set again on every pass, so a value left by the case before cannot pass for a result.
        qv::D_Data_SaveDrive = 'q';
        qv::D_Data_SaveDirectory = "/before";
        qv::D_Data_ListBox1ItemIndex = 4;
        qv::Location_Place = "Before";
        testsupport::WriteBytes(file, std::string("[OPTIONS]\n") + c.drive);
        qv::LoadSystemOptions();
        EXPECT_EQ(qv::D_Data_SaveDrive, c.expected) << c.drive;
        // These go back to empty and 0; the other keys keep the present values.
        EXPECT_EQ(qv::D_Data_SaveDirectory, "");
        EXPECT_EQ(qv::D_Data_ListBox1ItemIndex, 0);
        EXPECT_EQ(qv::Location_Place, "Before");
    }
    qv::D_Data_SaveDrive = 'e';
    qv::OrbFigureKind = 3;
    qv::Location_Lat = -33.5212;
    ASSERT_TRUE(qv::SaveSystemOptions());
    // The whole key list is compared, so a key added, dropped, renamed or moved fails here. The
    // spellings are part of the file's form.
    EXPECT_EQ(FileKeys(file), (std::vector<std::string>{
                                  "Scale_Font_To", "D_Data_SaveDrive", "D_Data_SaveDirectory",
                                  "D_Data_SaveFileN", "D_Data_ListBox1ItemIndex", "OrbFifure_Kind",
                                  "OrbFifure_DefaultExpCoof", "OrbFigure_ForExpEqZero", "Location_DGreen",
                                  "Location_Lat", "Location_Long", "Location_Place"}));
    EXPECT_EQ(FileValue(file, "D_Data_SaveDrive"), "e");
    // Doubles are written with ten decimals, so 2.7 becomes 2.7000000000.
    EXPECT_EQ(FileValue(file, "OrbFifure_DefaultExpCoof"), "2.7000000000");
    EXPECT_EQ(FileValue(file, "Location_Lat"), "-33.5212000000");
    // The orb figure's kind is held to 0..5.
    testsupport::WriteBytes(file, "[OPTIONS]\nOrbFifure_Kind=9\n");
    // The 9 in the file is above the range and is brought down to 5, rather than refused in favour
    // of the 3 set before.
    qv::LoadSystemOptions();
    EXPECT_EQ(qv::OrbFigureKind, 5);
}

TEST_F(SystemOptions, GlyphRecordsRoundTripAndFillTheTables)
{
    qv::This_Is_Mac = true;
    // A copy with four fields changed. The font name stays as it was and is checked after the
    // load.
    qv::GlyphRecord sun = qv::BodyGlyphRecords[0];
    sun.Glyph = "Q";
    sun.Size = 17;
    sun.Color = 0x00AA00;
    sun.Style = qv::GlyphBold | qv::GlyphItalic;
    qv::BodyGlyphRecords[0] = sun;
    // Body record 27 also feeds entry 10 of the house glyphs, and its three characters show that a
    // glyph may be longer than one.
    qv::BodyGlyphRecords[27].Glyph = "MC!";
    qv::BodyGlyphRecords[27].Style = qv::GlyphItalic;
    qv::SignGlyphRecords[11].Glyph = "P";
    qv::AspectGlyphRecords[23].Glyph = "Z";
    ASSERT_TRUE(qv::SaveSystemOptions());
    const fs::path file = Home() / "Orvu_Font_V10_39AV5.ini";
    const std::vector<std::string> keys = FileKeys(file);
    // 40 bodies, 12 signs and 24 aspects make 76 keys, so the signs start at position 40 and the
    // aspects at 52. Body keys count from 0, the other two from 1.
    ASSERT_EQ(keys.size(), 40u + 12u + 24u);
    EXPECT_EQ(keys[0], "ObjectFonts0");
    EXPECT_EQ(keys[39], "ObjectFonts39");
    EXPECT_EQ(keys[40], "ZodiacFonts1");
    EXPECT_EQ(keys[52], "AspectFonts1");
    EXPECT_EQ(keys.back(), "AspectFonts24");

    // Puts other records in place of the changed ones; the assertion after it makes sure that a
    // later "Q" can only come from the file.
    qv::ResetGlyphRecords();
    ASSERT_NE(qv::BodyGlyphRecords[0].Glyph, "Q");
    qv::LoadSystemOptions();
    const qv::GlyphRecord& back = qv::BodyGlyphRecords[0];
    EXPECT_EQ(back.Glyph, "Q");
    EXPECT_EQ(back.Size, 17);
    EXPECT_EQ(back.Color, 0x00AA00u);
    EXPECT_EQ(back.Style, qv::GlyphBold | qv::GlyphItalic);
    EXPECT_EQ(back.FontName, "OrvuFont");
    EXPECT_EQ(qv::BodyGlyphRecords[27].Style, qv::GlyphItalic);
    // Loading also refills the glyph tables that are made from the records. The sign and aspect
    // tables count from 1, so record 11 is entry 12 and record 23 is entry 24.
    EXPECT_EQ(qv::BodyGlyphs[0], "Q");
    EXPECT_EQ(qv::HouseGlyphs[10], "MC!");
    EXPECT_EQ(qv::SignGlyphs[12], "P");
    EXPECT_EQ(qv::AspectGlyphs[24], "Z");

    // A key the file lacks leaves its record.
    testsupport::WriteBytes(file, "[ZODIAC]\nZodiacFonts1=\n");
    // The records were not reset before this load, so those without a key must still hold what the
    // previous load gave them.
    qv::LoadSystemOptions();
    EXPECT_EQ(qv::BodyGlyphRecords[0].Glyph, "Q");
    EXPECT_EQ(qv::SignGlyphRecords[11].Glyph, "P");
}

TEST_F(SystemOptions, EraseThenWriteAndTheUserObjectsHooks)
{
    qv::This_Is_Mac = true;
    // A system save starts from an empty file: both the key added by hand and the whole extra
    // section must be gone afterwards.
    testsupport::WriteBytes(Home() / "Orvu_System1_39V5.ini", "[OPTIONS]\nByHand=1\n[MORE]\nx=1\n");
    testsupport::WriteBytes(Home() / "Orvu_Font_V10_39AV5.ini", "[ZODIAC]\nByHand=1\n");
    std::vector<std::string> calls;
    // The hooks work on the ini file that is being saved or loaded, so the count written by one
    // comes back through the file to the other.
    qv::SetNewObjectsStorage(
        [&](qv::TSpecIniFile& ini) { calls.push_back("load " + ini.ReadString("OBJECTS", "Count", "none")); },
        [&](qv::TSpecIniFile& ini) {
            calls.push_back("save");
            ini.WriteInteger("OBJECTS", "Count", 2);
        });
    ASSERT_TRUE(qv::SaveSystemOptions());
    qv::LoadSystemOptions();
    // The hooks capture the local list by reference, so they must be removed before it goes out of
    // scope.
    qv::SetNewObjectsStorage(nullptr, nullptr);
    // "load 2" shows that the written count was read back; without the key the hook would have
    // recorded "load none".
    EXPECT_EQ(calls, (std::vector<std::string>{"save", "load 2"}));
    EXPECT_EQ(FileValue(Home() / "Orvu_System1_39V5.ini", "ByHand"), "<absent>");
    EXPECT_EQ(FileValue(Home() / "Orvu_System1_39V5.ini", "x"), "<absent>");
    EXPECT_EQ(FileValue(Home() / "Orvu_Font_V10_39AV5.ini", "ByHand"), "<absent>");
}

// A write that fails (the file-size limit holds for root too) is reported, and the old file stays whole
// with no temporary file beside it; the small files before it are written.
TEST_F(SystemOptions, AFailedSaveIsReportedAndKeepsTheOldFile)
{
    qv::This_Is_Mac = true;
    const fs::path fonts = Home() / "Orvu_Font_V10_39AV5.ini";
    testsupport::WriteBytes(fonts, "[ZODIAC]\nObjectFonts0=old\n");
    qv::ControlScalePercent = 110;

    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    // Passing the size limit raises SIGXFSZ, which ends the process by default. With the signal
    // ignored, the write fails with an error that the program can report.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    // The small files fit into 1024 bytes and the font file with its 76 records does not. Only the
    // soft limit is lowered, so it can be raised again without special rights.
    small.rlim_cur = 1024;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // The result is kept and checked later, because the limit holds for the whole process and
    // could also cut off test output that goes to a file.
    const bool saved = qv::SaveSystemOptions();
    ::setrlimit(RLIMIT_FSIZE, &old);
    // Put back only after the limit is lifted, so no write in between can raise the signal with
    // its default effect.
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(saved);
    EXPECT_EQ(testsupport::ReadBytes(fonts), "[ZODIAC]\nObjectFonts0=old\n");
    // The system file is written before the font file, so it already holds the new 110 when the
    // save fails.
    EXPECT_EQ(FileValue(Home() / "Orvu_System1_39V5.ini", "Scale_Font_To"), "110");
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_NE(messages_[0].find("Orvu_Font_V10_39AV5.ini"), std::string::npos) << messages_[0];
    // The exact listing would also show a temporary file left beside the old one.
    EXPECT_EQ(testsupport::Listing(Home()),
              (std::vector<std::string>{"Orvu_Font_V10_39AV5.ini", "Orvu_System1_39V5.ini", "WIN_MAC.ini"}));
}

TEST_F(SystemOptions, DamagedFilesGiveDefaultsAndNoCrash)
{
    qv::This_Is_Mac = true;
    std::string binary;
    // 101 is odd, so the bytes run through all 256 values, zero and line ends included, before
    // they repeat. The first are 7, 108, 209 and 54.
    for (int i = 0; i < 3000; ++i)
        binary += static_cast<char>((i * 101 + 7) % 256);
    // There is no line end after the value, yet it must still be read as 1, or the load would look
    // for the damaged files in the other folder.
    testsupport::WriteBytes(Home() / "WIN_MAC.ini", "[OPTIONS]\nThis_Is_Mac=1");
    testsupport::WriteBytes(Home() / "Orvu_System1_39V5.ini", binary);
    testsupport::WriteBytes(Home() / "Orvu_Font_V10_39AV5.ini", "[ZODIAC]\nObjectFonts0=\x01\x02\x02\x01");
    // Copied before the load, because the damaged record must leave the present glyph in place.
    const qv::GlyphRecord before = qv::BodyGlyphRecords[0];
    qv::LoadSystemOptions();
    EXPECT_TRUE(qv::This_Is_Mac);
    EXPECT_DOUBLE_EQ(qv::OrbFigureCoef, 2.7);
    EXPECT_EQ(qv::BodyGlyphRecords[0].Glyph, before.Glyph);
}

} // namespace
} // namespace optionstest
