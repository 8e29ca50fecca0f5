// The chart-kinds file: which sections are accepted, the keys' defaults, the computed body mask, the
// names and their cuts, the numbering of the list, and files that are missing or damaged.
#include "eventcalc/chartkinds/chart_kind_list.hpp"
#include "events/definition/event_text.hpp"
#include "support/program_folders.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace qv;

// The text is parsed from memory, so the section tests depend on no file or folder.
TSpecIniFile IniOf(const std::string& Text)
{
    return TSpecIniFile(platform::IniFile::InMemory{}, Text);
}

// The section "[S]" with the keys given, loaded into a kind numbered 1.
bool Loads(const std::string& Keys, TScan& Scan)
{
    const TSpecIniFile ini = IniOf("[S]\n" + Keys);
    return Scan.LoadFromIni(ini, "S");
}

// Lists the slots that are on in ascending order, so a mask compares directly with a short list
// and a failure prints slot numbers.
std::vector<int> MaskSlots(const TScan& Scan)
{
    std::vector<int> slots;
    for (int s = 0; s < ChartSlotCount; ++s)
        if (Scan.Mask()[static_cast<std::size_t>(s)] != 0) slots.push_back(s);
    return slots;
}

// Name and CuspFromObj are left out on purpose of the cases that add or omit them; the closing
// newline lets further keys be appended directly.
const std::string Ratio =
    "Kind=0\nTimeConv=SIMPLE_RATIO\nAdditionalR=365.25\nAdditionalI=0\nTransitCoordFrom=0\n";

TEST(ChartKindSection, AcceptsOrRejectsByItsKeys)
{
    struct Case
    {
        const char* what;
        std::string keys;
        bool accepted;
    };
    // A rejected case mostly differs from an accepted one by a single key, so a failure points at
    // the rule for that key. CuspFromObj shows the difference between a value and a gap: -1 is
    // accepted, while -1000 is refused just as a missing key is. MPBeginHouse is required with
    // MPKind 1 but not with MPKind 0.
    const std::vector<Case> cases = {
        {"Name only (no Kind)", "Name=P\n", false},
        {"Kind without a name", "Kind=7\n", false},
        {"empty Name", "Name=\nKind=7\n", false},
        {"Kind 0, TimeConv in small letters",
         "Name=P\nKind=0\nTimeConv=simple_ratio\nAdditionalR=365.25\n"
         "AdditionalI=0\nTransitCoordFrom=0\nCuspFromObj=-1\n",
         true},
        {"Kind 0, TimeConv mixed case",
         "Name=P\nKind=0\nTimeConv=Analitic_Progression\nAdditionalR=1\n"
         "AdditionalI=0\nTransitCoordFrom=0\nCuspFromObj=-1\n",
         true},
        {"Kind 0, TimeConv of another name",
         "Name=P\nKind=0\nTimeConv=RATIO\nAdditionalR=1\nAdditionalI=0\n"
         "TransitCoordFrom=0\nCuspFromObj=-1\n",
         false},
        {"Kind 0 without CuspFromObj", "Name=P\n" + Ratio, false},
        {"Kind 0, CuspFromObj -1000", "Name=P\n" + Ratio + "CuspFromObj=-1000\n", false},
        {"Kind 0 without AdditionalR",
         "Name=P\nKind=0\nTimeConv=SIMPLE_RATIO\nAdditionalI=0\nTransitCoordFrom=0\n"
         "CuspFromObj=-1\n",
         false},
        {"Kind 0, AdditionalI no number",
         "Name=P\nKind=0\nTimeConv=SIMPLE_RATIO\nAdditionalR=1\nAdditionalI=x\n"
         "TransitCoordFrom=0\nCuspFromObj=-1\n",
         false},
        {"Kind 1", "Name=D\nKind=1\nDegrPerYear=1\nRefProection=0\n", true},
        {"Kind 1 without RefProection", "Name=D\nKind=1\nDegrPerYear=1\n", false},
        {"Kind 2",
         "Name=A\nKind=2\nTimeConv=ANALITIC_DIRECTION\nAdditionalR=0\nAdditionalI=0\nPlanetsArc=0\n", true},
        {"Kind 2 without PlanetsArc",
         "Name=A\nKind=2\nTimeConv=ANALITIC_DIRECTION\nAdditionalR=0\nAdditionalI=0\n", false},
        {"Kind 3, MPKind 0, no MPBeginHouse",
         "Name=M\nKind=3\nMPKind=0\nMPBeginPoint=350\nMPDegrPerYear=30\n", true},
        {"Kind 3, MPKind 1, no MPBeginHouse", "Name=M\nKind=3\nMPKind=1\nMPBeginPoint=0\nMPDegrPerYear=30\n",
         false},
        {"Kind 3, MPKind 1 with MPBeginHouse",
         "Name=M\nKind=3\nMPKind=1\nMPBeginPoint=0\nMPBeginHouse=10\n"
         "MPDegrPerYear=30\n",
         true},
        {"Kind 3 without MPDegrPerYear", "Name=M\nKind=3\nMPKind=0\nMPBeginPoint=350\n", false},
        {"Kind 7 with a name", "Name=Other\nKind=7\n", true},
    };
    for (const Case& c : cases) {
        // A fresh kind for each case keeps the keys of an earlier load from making a later section
        // look complete.
        TScan scan(1);
        EXPECT_EQ(Loads(c.keys, scan), c.accepted) << c.what;
    }
}

TEST(ChartKindSection, KeysTakeTheirDefaults)
{
    // The number 4 comes from the constructor and appears nowhere in the keys, so ScanNumber below
    // can't have taken it from the section.
    TScan scan(4);
    ASSERT_TRUE(Loads("Name=Other\nKind=7\nScan_Orb=2.5\nScan_Orb_1_10=3\n", scan));
    EXPECT_EQ(scan.Identifier, "S");
    EXPECT_TRUE(scan.Use);
    EXPECT_EQ(scan.SupportChart, 0);
    EXPECT_EQ(scan.SupportChartUsesLocalChart, 0);
    // Scan_Orb gives the general value and Scan_Orb_1_10 replaces one cell of it. The key's two
    // numbers are the array indexes as they stand, so [1][10] becomes 3 and its neighbour [1][9]
    // keeps 2.5.
    EXPECT_EQ(scan.Scan_Orbs[0][0], 2.5);
    EXPECT_EQ(scan.Scan_Orbs[1][9], 2.5);
    EXPECT_EQ(scan.Scan_Orbs[1][10], 3);
    EXPECT_EQ(scan.Scan_Aspects, MakeByteSet({1, 2, 3, 4, 5}));
    EXPECT_EQ(scan.Scan_Situation, MakeByteSet({1}));
    // A kind that computes nothing of its own still has Uranus, Neptune and Pluto in its mask.
    EXPECT_EQ(MaskSlots(scan), (std::vector<int>{7, 8, 9}));
    std::string text;
    scan.ScanName(text);
    EXPECT_EQ(text, "Other");
    scan.ScanText(text);
    EXPECT_EQ(text, "Other");
    EXPECT_EQ(scan.ScanNumber(), 4);
    EXPECT_FALSE(scan.ScanTest());

    TScan backwards(1);
    ASSERT_TRUE(Loads("Name=B\nKind=0\nTimeConv=SIMPLE_RATIO\nAdditionalR=-365.25\nAdditionalI=0\n"
                      "TransitCoordFrom=0\nCuspFromObj=-1\nUse=0\nScan_Aspects=1,4\n",
                      backwards));
    // With a negative AdditionalR ScanTest answers true, where the kind above answered false.
    EXPECT_TRUE(backwards.ScanTest());
    EXPECT_FALSE(backwards.Use);
    // A list in the file replaces the default set instead of adding to it: 2, 3 and 5 are gone.
    EXPECT_EQ(backwards.Scan_Aspects, MakeByteSet({1, 4}));
}

TEST(ChartKindSection, ComputesTheBodyMaskWhenTheFileGivesNone)
{
    const std::string direction = "Kind=0\nTimeConv=ANALITIC_DIRECTION\nAdditionalR=0\nAdditionalI=0\n"
                                  "TransitCoordFrom=0\nCuspFromObj=-1\n";
    // The expected masks are built from three groups: slots 7 to 9, the remaining planets 0 to 6,
    // and the angle slots 18 and 27.
    const std::vector<int> outer = {7, 8, 9}, outerAngles = {7, 8, 9, 18, 27},
                           planets = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9},
                           planetsAngles = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 18, 27};
    struct Case
    {
        const char* what;
        std::string keys;
        std::vector<int> mask;
    };
    // The ratio alone changes the mask: 365.25 leaves just slots 7 to 9, while -10 brings in all
    // ten planets. Directing the cusps adds 18 and 27. A Scan_Maska of 1,0,1 turns on slots 0 and
    // 2, and 7 to 9 are still added although the list stops before them. The moving point ignores
    // the key and keeps slot 0 alone, without 7 to 9.
    const std::vector<Case> cases = {
        {"simple ratio 365.25, no cusp body", Ratio + "CuspFromObj=-1\n", outer},
        {"simple ratio 365.25, cusps by the Sun", Ratio + "CuspFromObj=0\n", outerAngles},
        {"simple ratio 365.25, cusps a degree a year", Ratio + "CuspFromObj=1000000\n", outerAngles},
        {"simple ratio 10",
         "Kind=0\nTimeConv=SIMPLE_RATIO\nAdditionalR=-10\nAdditionalI=0\nTransitCoordFrom=0\nCuspFromObj=-"
         "1\n",
         planets},
        {"analytic direction", direction, outerAngles},
        {"degrees a year", "Kind=1\nDegrPerYear=1\nRefProection=0\n", planetsAngles},
        {"arc of a body", "Kind=2\nTimeConv=SIMPLE_RATIO\nAdditionalR=365.25\nAdditionalI=0\nPlanetsArc=0\n",
         planetsAngles},
        {"moving point, whatever Scan_Maska says",
         "Kind=3\nMPKind=0\nMPBeginPoint=0\nMPDegrPerYear=1\n"
         "Scan_Maska=0,1,1,1\n",
         {0}},
        {"Scan_Maska given in part", Ratio + "CuspFromObj=-1\nScan_Maska=1,0,1\n", {0, 2, 7, 8, 9}},
    };
    for (const Case& c : cases) {
        TScan scan(1);
        ASSERT_TRUE(Loads("Name=N\n" + c.keys, scan)) << c.what;
        EXPECT_EQ(MaskSlots(scan), c.mask) << c.what;
        // The next positions carry their own copy of the mask; the two must agree after loading,
        // or a later step would cover other bodies than the current one.
        EXPECT_EQ(scan.NextPositions.BodyOn, scan.Mask()) << c.what;
    }
}

TEST(ChartKindSection, NamesAreCutToTheirFields)
{
    // Seventy letters exceed each of the limits checked here, so every length below is a cut.
    // Break_Name and ZUR_Name are not in the section and are filled from Name.
    const std::string long70(70, 'n');
    TScan scan(1);
    ASSERT_TRUE(Loads("Name=" + long70 + "\nKind=7\n", scan));
    EXPECT_EQ(scan.Name, std::string(59, 'n'));
    EXPECT_EQ(scan.Break_Name, std::string(20, 'n'));
    EXPECT_EQ(scan.ZUR_Name, std::string(20, 'n'));
    EXPECT_EQ(scan.ShortName(), std::string(14, 'n'));

    TScan named(1);
    ASSERT_TRUE(
        Loads("Name=Secondary progression\nBreak_Name=Sec. progression\nZUR_Name=Progressed chart\nKind=7\n",
              named));
    EXPECT_EQ(named.Break_Name, "Sec. progression");
    EXPECT_EQ(named.ZUR_Name, "Progressed chart");
    // The short name is taken from ZUR_Name, not Name: the first 14 of the 16 characters of
    // "Progressed chart".
    EXPECT_EQ(named.ShortName(), "Progressed cha");
}

class ChartKindList : public ::testing::Test
{
protected:
    // The chart kinds are program-wide and would outlast the test. TearDown also runs after a
    // failed ASSERT has left the test body early, so the next test starts with no list.
    void TearDown() override { SetProgramChartKinds(nullptr); }
};

TEST_F(ChartKindList, KeepsTheFileOrderAndNumbersByTheSection)
{
    TScanList list;
    // [Second] has no Kind and is rejected, yet it still uses up number 2. The list therefore
    // holds two items, at indexes 0 and 1, numbered 1 and 3; an index can't be turned into a
    // Number by adding 1.
    list.LoadFromIni(IniOf("[First]\nName=One\nZUR_Name=Short one\nKind=7\n"
                           "[Second]\nName=Two\n"
                           "[Third]\nName=Three\nKind=1\nDegrPerYear=1\nRefProection=0\n"));
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.GetItem(0).Identifier, "First");
    EXPECT_EQ(list.GetItem(0).Number, 1);
    EXPECT_EQ(list.GetItem(1).Identifier, "Third");
    EXPECT_EQ(list.GetItem(1).Number, 3);
    // The first short name comes from ZUR_Name; the third section has none, so its Name serves.
    EXPECT_EQ(list.ShortNames(), (std::vector<std::string>{"Short one", "Three"}));

    // The event texts name the program-wide list's kinds, from 1.
    auto program = std::make_unique<TScanList>();
    program->LoadFromIni(IniOf("[A]\nName=Directed chart of the year\nKind=7\n"));
    // Ownership passes to the program-wide holder, and the local pointer is empty from here on.
    SetProgramChartKinds(std::move(program));
    // The name is cut to 14 characters as in ShortName. A number past the end, or no list at all,
    // gives an empty text instead of failing.
    EXPECT_EQ(ChartKindName(1), "Directed chart");
    EXPECT_EQ(ChartKindName(2), "");
    SetProgramChartKinds(nullptr);
    EXPECT_EQ(ChartKindName(1), "");
}

TEST_F(ChartKindList, AMissingFileGivesAnEmptyListAndADamagedOneItsReadableSections)
{
    const testsupport::ScratchFolder folder;
    TScanList list;
    // The list is filled first so that the load of the absent file has something to clear; a count
    // of 1 afterwards would mean that old kinds survive a failed load.
    list.LoadFromIni(IniOf("[A]\nName=A\nKind=7\n"));
    list.LoadFromFile(folder / "Orvundel.scn");
    EXPECT_EQ(list.Count(), 0);
    EXPECT_TRUE(list.ShortNames().empty());

    // Cut in the middle of the second section's Kind key, with binary bytes after the first.
    std::string damaged = "[A]\r\nName=A\r\nKind=7\r\n";
    // The length 8 must be given and must match the bytes: the text begins with a zero byte, at
    // which a string built without a length would end at once.
    damaged += std::string("\0\xff\xfe[\x01=\x02\n", 8);
    // The cut leaves "Ki" where the Kind key should be, so [B] is refused for the missing key
    // while [A], read before the damage, stays.
    damaged += "[B]\nName=B\nKi";
    testsupport::WriteBytes(folder / "damaged.scn", damaged);
    list.LoadFromFile(folder / "damaged.scn");
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.GetItem(0).Name, "A");

    std::string binary;
    // Since 131 is odd, each run of 256 steps yields every byte value once, brackets, line ends
    // and zero included. The 4096 bytes are 16 such runs, the same on every run of the test.
    for (int i = 0; i < 4096; ++i)
        binary += static_cast<char>((i * 131 + 7) % 256);
    testsupport::WriteBytes(folder / "binary.scn", binary);
    list.LoadFromFile(folder / "binary.scn");
    EXPECT_EQ(list.Count(), 0);
}

TEST_F(ChartKindList, TheProgramLoaderReadsTheFileOfTheProgramFolder)
{
    // The file has to be in place before the loader runs, as the loader takes no path and looks in
    // the program folder, here the test home.
    testsupport::WriteBytes(testsupport::TestHome() / "Orvundel.scn", "[P]\nName=Progressions\nKind=7\n");
    // This holds only while earlier tests leave no program-wide list behind, which the fixture's
    // TearDown sees to.
    EXPECT_EQ(ProgramChartKinds(), nullptr);
    TScanList& list = LoadProgramChartKinds();
    EXPECT_EQ(ProgramChartKinds(), &list);
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(ChartKindName(1), "Progressions");
    // With the file gone the second load must empty the list but keep the object, so references
    // taken from the first load still point to the live list. It also leaves the shared test home
    // without the file.
    std::filesystem::remove(testsupport::TestHome() / "Orvundel.scn");
    EXPECT_EQ(&LoadProgramChartKinds(), &list); // loaded again into the same list
    EXPECT_EQ(list.Count(), 0);
}

} // namespace
