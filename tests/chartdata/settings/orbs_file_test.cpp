// The orbs and aspects file: what a read gives for the files a user may have, what a write leaves in
// the file, a write read back, and the aspect list of a chart following the orbs read.
#include "astro/aspects/aspect_list.hpp"
#include "chartdata/settings/orbs_file.hpp"
#include "core/settings/aspect_settings.hpp"
#include "settings_fixture.hpp"
#include "support/program_folders.hpp"

#include <algorithm>
#include <cmath>

namespace settingstest {
namespace {

using namespace qv;
using OrbsFile = SettingsTest;

// A file of the text given, read over the program values.
TEST_F(OrbsFile, ReadingTheFilesAUserMayHave)
{
    // Taken while the fixture's program values are in force, this is what row 26 must still show
    // when a file raises the count to 26 but has no keys for that row.
    const GlyphRecord row26 = AspectGlyphRecords[25];
    struct Case
    {
        const char* name;
        std::string text;
        // A plain function pointer takes lambdas without captures only, so the saved record is
        // handed in as a parameter.
        void (*check)(const GlyphRecord& Row26);
    } cases[] = {
        {"no file", "",
         [](const GlyphRecord&) {
             // A missing file is no error: the values set before the read stay as they are.
             EXPECT_EQ(AspectsInUse, 24);
             for (const auto& row : OrbTable)
                 for (std::uint8_t b : row)
                     ASSERT_EQ(b, 20);
             EXPECT_DOUBLE_EQ(DeclinationOrb, 1.0 / 6.0);
             EXPECT_EQ(Natal_OrbV[0][0], -1.0);
         }},
        {"count only", "[OPTIONS]\nMaxNumAspects=24\n",
         [](const GlyphRecord&) {
             EXPECT_EQ(AspectsInUse, 24);
             EXPECT_EQ(AspectTable[23].Name, "22.5\xB0");
             EXPECT_EQ(AspectTable[23].Angle, 22.5);
             EXPECT_EQ(AspectTable[13].Angle, 51.428571);
             EXPECT_EQ(OrbTable[23][39], 20);
         }},
        {"count 26, keys of row 25 only",
         "[OPTIONS]\nMaxNumAspects=26\n[ADDITIONAL]\nADD_ORB25=7,5\nADD_NAME25=Septile and more\n"
         "ADD_CH25=\xE1\xE2\nADD_COLOR25=255\n",
         [](const GlyphRecord& Row26) {
             // Keys count from 1, so ADD_ORB25 belongs to row 24. Despite its name it holds the
             // aspect's angle, and its decimal comma is accepted: "7,5" gives 7.5.
             EXPECT_EQ(AspectsInUse, 26);
             EXPECT_EQ(AspectTable[24].Angle, 7.5);
             EXPECT_EQ(AspectTable[24].Name, "Septile an"); // cut at 10
             EXPECT_EQ(AspectShortNames[25], "Sep");
             EXPECT_EQ(AspectGlyphRecords[24].Glyph, "\xE1\xE2");
             EXPECT_EQ(AspectGlyphs[25], "\xE1\xE2");
             EXPECT_EQ(AspectGlyphRecords[24].Color, 255u);
             // A row inside the count but without keys gets angle 0 and an empty name, while its
             // glyph, color and orb bytes keep their earlier values.
             EXPECT_EQ(AspectTable[25].Angle, 0.0);
             EXPECT_EQ(AspectTable[25].Name, "");
             EXPECT_EQ(AspectShortNames[26], "");
             EXPECT_EQ(AspectGlyphRecords[25].Glyph, Row26.Glyph);
             EXPECT_EQ(AspectGlyphRecords[25].Color, Row26.Color);
             EXPECT_EQ(OrbTable[25][0], 20);
         }},
        {"a short vector", "[GEO_ASPECTS]\nASPVector_3=1,2,3,4,5\n",
         [](const GlyphRecord&) {
             // ASPVector_3 fills row 2 from the left. Its five numbers replace columns 0 to 4, and
             // the other 35 columns keep the byte 20.
             for (int b = 0; b < 5; ++b)
                 EXPECT_EQ(OrbTable[2][b], b + 1);
             for (int b = 5; b < 40; ++b)
                 ASSERT_EQ(OrbTable[2][b], 20);
             EXPECT_EQ(OrbTable[1][0], 20);
         }},
        {"columns 5 to 10 are not read",
         "[Natal_OrbV]\nN_0_4=3\nN_0_5=9\nN_1_10=9\n[Synastry_OrbV]\nS_1_0=4\nS_1_7=9\n",
         [](const GlyphRecord&) {
             // Of the 11 columns in memory the file supplies 0 to 4. The 9 given for column 5 is
             // passed over, and the fixture's 2.0 remains.
             EXPECT_EQ(Natal_OrbV[0][4], 3.0);
             EXPECT_EQ(Natal_OrbV[0][5], 2.0);
             EXPECT_EQ(Natal_OrbV[1][10], 1.0);
             EXPECT_EQ(Synastry_OrbV[1][0], 4.0);
             EXPECT_EQ(Synastry_OrbV[1][7], 2.0);
         }},
        {"a count of 200 reads as 84", "[OPTIONS]\nMaxNumAspects=200\n[GEO_ASPECTS]\nASPVector_84=7\n",
         [](const GlyphRecord&) {
             // The count is limited before the vectors are read, so ASPVector_84 still lands in
             // the last row reached, 83.
             EXPECT_EQ(AspectsInUse, 84);
             EXPECT_EQ(OrbTable[83][0], 7);
         }},
        {"a negative count reads as 0", "[OPTIONS]\nMaxNumAspects=-5\n",
         [](const GlyphRecord&) { EXPECT_EQ(AspectsInUse, 0); }},
        {"a long glyph and unreadable numbers",
         "[OPTIONS]\nMaxNumAspects=25\n[ADDITIONAL]\nADD_ORB25=abc\nADD_CH25=ABCDEFGHIJKLMNOP\n"
         "ADD_COLOR25=red\n[GEO_ASPECTS]\nDeclinationOrbis=x\nASPVector_1=5,x,7\n",
         [](const GlyphRecord&) {
             // Unreadable values differ in effect: a bad angle becomes 0, while a bad color,
             // declination orb or vector entry leaves the earlier value.
             EXPECT_EQ(AspectTable[24].Angle, 0.0);
             EXPECT_EQ(AspectGlyphRecords[24].Glyph, "ABCDEFGHIJKL");
             EXPECT_EQ(AspectGlyphRecords[24].Color, DefaultAspectGlyphRecord(25).Color);
             EXPECT_DOUBLE_EQ(DeclinationOrb, 1.0 / 6.0);
             EXPECT_EQ(OrbTable[0][0], 5);
             // The unreadable second entry keeps its place in the list, so 7 goes to column 2 and
             // does not move up to column 1.
             EXPECT_EQ(OrbTable[0][1], 20);
             EXPECT_EQ(OrbTable[0][2], 7);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The settings are globals, so each case has to start from program values again or it
        // would see what the one before it read.
        ResetOrbSettings();
        const std::string file = FilePath(std::string("case.or3"));
        // The cases share one file name. Without this removal a case with empty text, which writes
        // no file, could read a file left behind.
        std::filesystem::remove(file);
        if (!c.text.empty()) testsupport::WriteBytes(file, c.text);
        LoadOrbsFile(file);
        c.check(row26);
    }
    // None of the cases may show a message, not even those with unreadable numbers.
    EXPECT_TRUE(messages_.empty());
}

TEST_F(OrbsFile, AWriteAndAReadGiveEveryValueBack)
{
    AspectsInUse = 26;
    AspectTable[24] = {"Quintile+", 73.25, 1, 1.0};
    AspectTable[25] = {"Xy", 11.0, 1, 1.0};
    AspectGlyphRecords[24].Glyph = "\xC9\xCA";
    AspectGlyphRecords[24].Color = 0x123456;
    // The pattern gives neighbouring cells different bytes and runs past 127 and over the wrap: a
    // = 25, b = 39 is 292, stored as 36. A swapped row or column, or a signed byte, would show.
    for (int a = 0; a < 26; ++a)
        for (int b = 0; b < 40; ++b)
            OrbTable[a][b] = static_cast<std::uint8_t>((a * 7 + b * 3) % 256);
    Natal_OrbV[1][3] = 4.75;
    Synastry_OrbV[0][0] = 0.125;
    DeclinationOrb = 0.3;
    Natal_OrbV[0][6] = 9; // not in the file
    // Taken before the settings are reset, this copy is what the orb rows are compared with after
    // the read.
    const OrbSettingsSnapshot written = TakeOrbSettingsSnapshot();
    const std::string file = FilePath("round.OR3");
    ASSERT_TRUE(SaveOrbsFile(file));

    // Without this reset the comparisons would pass even if the read did nothing.
    ResetOrbSettings();
    LoadOrbsFile(file);
    EXPECT_EQ(AspectsInUse, 26);
    EXPECT_EQ(AspectTable[24].Name, "Quintile+");
    EXPECT_EQ(AspectTable[24].Angle, 73.25);
    EXPECT_EQ(AspectTable[25].Name, "Xy");
    // The test never sets this short name: the read derives it from the first three characters of
    // the name.
    EXPECT_EQ(AspectShortNames[25], "Qui");
    EXPECT_EQ(AspectGlyphRecords[24].Glyph, "\xC9\xCA");
    EXPECT_EQ(AspectGlyphRecords[24].Color, 0x123456u);
    EXPECT_EQ(OrbTable, written.Vectors);
    EXPECT_EQ(Natal_OrbV[1][3], 4.75);
    EXPECT_EQ(Synastry_OrbV[0][0], 0.125);
    EXPECT_DOUBLE_EQ(DeclinationOrb, 0.3);
    // The 9 set in column 6 is not written, so the value of the reset shows here.
    EXPECT_EQ(Natal_OrbV[0][6], 2.0);

    // The keys in the writer's order.
    const std::vector<std::string> lines = testsupport::ReadLines(file);
    std::vector<std::string> keys;
    // A section line has no "=", so find gives npos and substr keeps the whole line.
    for (const std::string& line : lines)
        keys.push_back(line.substr(0, line.find('=')));
    const std::vector<std::string> head = {"[OPTIONS]",  "MaxNumAspects", "[ADDITIONAL]", "ADD_ORB25",
                                           "ADD_NAME25", "ADD_CH25",      "ADD_COLOR25",  "ADD_ORB26"};
    ASSERT_GE(keys.size(), head.size());
    EXPECT_EQ(std::vector<std::string>(keys.begin(), keys.begin() + 8), head);
    // The declination orb is written last, into the vectors' section.
    const auto vector26 = std::find(keys.begin(), keys.end(), "ASPVector_26");
    // This must stop the test on failure, because the next line looks at the element after the one
    // found.
    ASSERT_NE(vector26, keys.end());
    EXPECT_EQ(*(vector26 + 1), "DeclinationOrbis");
    EXPECT_EQ(keys.back(), "S_1_4");
    EXPECT_EQ(std::count(keys.begin(), keys.end(), "N_1_4"), 1);
    EXPECT_EQ(std::count(keys.begin(), keys.end(), "N_1_5"), 0);
    EXPECT_EQ(std::count(keys.begin(), keys.end(), "ASPVector_26"), 1);

    // A write with 24 aspects leaves the rows the larger count wrote.
    AspectsInUse = 24;
    // Writing updates the file in place: the keys of aspects 25 and 26 stay although the count is
    // now 24.
    ASSERT_TRUE(SaveOrbsFile(file));
    const std::string text = testsupport::ReadBytes(file);
    EXPECT_NE(text.find("MaxNumAspects=24"), std::string::npos);
    EXPECT_NE(text.find("ADD_NAME26=Xy"), std::string::npos);
    EXPECT_NE(text.find("ASPVector_26="), std::string::npos);
    EXPECT_TRUE(messages_.empty());
}

TEST_F(OrbsFile, ANameWithLineBreaksStaysOneValue)
{
    AspectsInUse = 25;
    // Written as it is, the break would split the value over two lines of the file. It comes back
    // as one blank.
    AspectTable[24].Name = "a\nMaxNum";
    const std::string file = FilePath("names.or3");
    ASSERT_TRUE(SaveOrbsFile(file));
    ResetOrbSettings();
    LoadOrbsFile(file);
    EXPECT_EQ(AspectsInUse, 25);
    EXPECT_EQ(AspectTable[24].Name, "a MaxNum");
}

TEST_F(OrbsFile, AnUnwritableFileIsReportedAndKept)
{
    // A folder of that name cannot be opened as a file, which makes the save fail in a repeatable
    // way.
    const std::filesystem::path folder = folder_.Folder() / "blocked.or3";
    std::filesystem::create_directories(folder); // a folder where the file should be
    EXPECT_FALSE(SaveOrbsFile(folder.string()));
    EXPECT_FALSE(messages_.empty());
    EXPECT_TRUE(std::filesystem::is_directory(folder));
}

TEST_F(OrbsFile, OrbOfTwoBodiesIsTheMeanOfTheirBytes)
{
    // A Sun-Moon square 1.9 degrees from exact.
    TChartRecord chart;
    chart.BodyOn.fill(0);
    chart.BodyOn[SlotSun] = chart.BodyOn[SlotMoon] = 1;
    chart.Lon[SlotSun] = 10;
    chart.Lon[SlotMoon] = 101.9;
    // The declinations are 20 degrees apart, far beyond the declination orb of 1/6 degree, which
    // leaves the square as the one aspect expected.
    chart.Dec[SlotSun] = 0;
    chart.Dec[SlotMoon] = 20;
    AspectList list;
    BuildChartAspectList(chart, list);
    // The distance is 91.9 degrees. With the bytes 20 and 20 the mean is 20, an orb of 2.0
    // degrees, which admits 1.9.
    ASSERT_EQ(list.Count, 1);
    EXPECT_EQ(list.Items[0].Aspect, 3);

    const std::string file = FilePath("square.or3");
    testsupport::WriteBytes(file, "[GEO_ASPECTS]\nASPVector_3=10,10\n");
    LoadOrbsFile(file);
    BuildChartAspectList(chart, list);
    // The mean of 10 and 10 is an orb of 1.0 degree, too narrow for 1.9.
    EXPECT_EQ(list.Count, 0);

    // Bytes 10 and 30 give 2 degrees again.
    testsupport::WriteBytes(file, "[GEO_ASPECTS]\nASPVector_3=10,30\n");
    LoadOrbsFile(file);
    BuildChartAspectList(chart, list);
    EXPECT_EQ(list.Count, 1);
}

} // namespace
} // namespace settingstest
