// The Charting Tool's files: the harmonics history, level lists, cycle patterns and 2D distances.
#include "chart/tool/tool_files.hpp"
#include "support/program_folders.hpp"
#include "support/source_dir.hpp"

#include <gtest/gtest.h>

using namespace qv;
using testsupport::ReadBytes;
using testsupport::ScratchFolder;
using testsupport::WriteBytes;
using Lines = std::vector<std::string>;

TEST(ChartingToolFiles, HarmonicsHistoryTakesANewTextFirstAndNoCaseTwin)
{
    Lines stack{"1 2 3", "Fib 5"};
    // The comparison ignores letter case. A text that is already there is not moved to the front
    // either, as the unchanged order below shows.
    EXPECT_FALSE(PushHarmonics(stack, "FIB 5"));
    EXPECT_FALSE(PushHarmonics(stack, ""));
    EXPECT_EQ(stack, (Lines{"1 2 3", "Fib 5"}));
    EXPECT_TRUE(PushHarmonics(stack, "2 4"));
    EXPECT_EQ(stack, (Lines{"2 4", "1 2 3", "Fib 5"}));

    ScratchFolder dir;
    EXPECT_TRUE(ReadHarmonicsStack(dir / "2D_Stack.ini").empty());
    WriteLineList(dir / "2D_Stack.ini", stack);
    // The last line ends in a line break too, and reading the file back does not turn that into an
    // extra empty entry.
    EXPECT_EQ(ReadBytes(dir / "2D_Stack.ini"), "2 4\r\n1 2 3\r\nFib 5\r\n");
    EXPECT_EQ(ReadHarmonicsStack(dir / "2D_Stack.ini"), stack);
}

TEST(ChartingToolFiles, LevelFilesSkipCommentsAndForceTheirExtension)
{
    ScratchFolder dir;
    // Two slashes anywhere drop the whole line, so "x // later" does not leave an "x" behind.
    WriteBytes(dir / "a.sr", "HLC:Teal\r\n// pivots\r\n\r\nx // later\r\n");
    EXPECT_EQ(ReadLevelFile(dir / "a.sr"), (Lines{"HLC:Teal"}));
    EXPECT_TRUE(ReadLevelFile(dir / "missing.sr").empty());

    // The given extension is replaced, not added to, so the caller must go by the returned path
    // and not by the one it passed.
    const std::string written = SaveLevelFile((dir / "levels.txt").string(), {"HLC:Teal", "2*HLC-H:Blue"});
    EXPECT_EQ(written, (dir / "levels.sr").string());
    EXPECT_FALSE(std::filesystem::exists(dir / "levels.txt"));
    EXPECT_EQ(ReadBytes(dir / "levels.sr"), "HLC:Teal\r\n2*HLC-H:Blue\r\n");
}

TEST(ChartingToolFiles, CyclePatternsKeepEmptyLines)
{
    ScratchFolder dir;
    // Plain line feeds are read as well, while saving writes a carriage return before each of
    // them.
    WriteBytes(dir / "p.c_p", "1 2\n\n3\n");
    const Lines lines = ReadCyclePatternFile(dir / "p.c_p");
    EXPECT_EQ(lines, (Lines{"1 2", "", "3"}));
    // An @ closes each line, so the empty line in the middle shows as two in a row.
    EXPECT_EQ(CyclePatternText(lines), "1 2@@3@");
    EXPECT_EQ(SaveCyclePatternFile((dir / "q").string(), lines), (dir / "q.c_p").string());
    EXPECT_EQ(ReadBytes(dir / "q.c_p"), "1 2\r\n\r\n3\r\n");
}

TEST(ChartingToolFiles, HarmonicAnglesArePackedDegreesMinutesSeconds)
{
    ScratchFolder dir;
    // 30.1530 is 30 degrees, 15 minutes and 30 seconds. The remark gives no value although it
    // holds a 45, and the comma in the last line counts as the decimal mark.
    WriteBytes(dir / "2D_Harmonic_Angles.lst", "30.1530\r\n/* a remark 45 */\r\nnot a number\r\n12,3000\r\n");
    const std::vector<double> angles = ReadHarmonicAngles(dir / "2D_Harmonic_Angles.lst");
    ASSERT_EQ(angles.size(), 2u);
    EXPECT_NEAR(angles[0], 30 + 15 / 60.0 + 30 / 3600.0, 1e-9);
    // The same angle as a plain decimal shows that 30.1530 was not taken at face value.
    EXPECT_NEAR(angles[0], 30.2583, 1e-4);
    EXPECT_NEAR(angles[1], 12.5, 1e-9);
    EXPECT_TRUE(ReadHarmonicAngles(dir / "none.lst").empty());
}

TEST(ChartingToolFiles, LibraryLinesShowTheirNameAndReturnTheirLevel)
{
    const TLibraryLine heading = LibraryLine("// Floor pivots");
    EXPECT_TRUE(heading.Heading);
    EXPECT_EQ(heading.Text, "// Floor pivots");
    EXPECT_EQ(heading.Expression, "");
    struct Case
    {
        const char* Line;
        const char* Text;
        const char* Expression;
        std::int32_t Color;
    };
    // Empty fields between two @ are skipped, so the R line still gives a name and a level. The S,
    // R and E lines get blue, red and green with no colour in their level, and X gets 0. Case is
    // spelled out in the first entry because bare braces alone give the loop no type.
    for (const Case& c : {Case{"S@Support 2@L-2", "Support 2", "L-2", 0xFF0000},
                          {"R@@Resistance@@H+2", "Resistance", "H+2", 0x0000FF},
                          {"P@Pivot@HLC:Teal", "Pivot", "HLC:Teal", 0x808000},
                          {"E@Ext@H*2", "Ext", "H*2", 0x008000},
                          {"X@Other@C", "Other", "C", 0},
                          {"", "", "", 0}}) {
        const TLibraryLine l = LibraryLine(c.Line);
        EXPECT_FALSE(l.Heading) << c.Line;
        EXPECT_EQ(l.Text, c.Text) << c.Line;
        EXPECT_EQ(l.Expression, c.Expression) << c.Line;
        EXPECT_EQ(l.Color, c.Color) << c.Line;
    }
}

TEST(ChartingToolFiles, TheShippedLibraryReads)
{
    const Lines lines =
        ReadLineList(std::filesystem::path(QUORVANE_SOURCE_DIR) / "resources/Lib/QV_SR_Library.rs_lib");
    // The test stops here when too few lines were read; otherwise the loop below would have little
    // or nothing to check.
    ASSERT_GT(lines.size(), 10u);
    int headings = 0;
    for (const std::string& l : lines) {
        const TLibraryLine item = LibraryLine(l);
        if (item.Heading) {
            ++headings;
            // A heading has no expression, so the checks for items do not apply to it.
            continue;
        }
        EXPECT_FALSE(item.Text.empty()) << l;
        EXPECT_FALSE(item.Expression.empty()) << l;
        EXPECT_NE(item.Color, 0) << l;
    }
    // The count is tied to the library file: adding or removing a heading there means changing
    // this number.
    EXPECT_EQ(headings, 5);
}
