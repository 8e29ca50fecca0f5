// Events in settings files: the section of every kind, old body numberings, rulership-condition and
// wave texts, damaged values.
#include "events/definition/default_event_defs.hpp"
#include "events/definition/event_ini.hpp"
#include "events/lists/event_equality.hpp"
#include "support/program_folders.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace qv;
using testsupport::ScratchFolder;
using testsupport::WriteBytes;

// The key lines of one non-default event of every kind, keys in writing order, values as the writer
// gives them. Every value differs from its key's default and from the other keys' values.
std::string AsteroidLine()
{
    // Four entries stand in the literal, so the loop starts at 4 and the line lists the full
    // AsteroidListSize. A value at position 69 shows that entries far down the list are kept as
    // well.
    std::string line = "ATA2=5,6,7,12,";
    for (int i = 4; i < AsteroidListSize; ++i)
        line += i == 69 ? "1001," : "0,";
    return line + "\n";
}

// The items are time base, period, coordinate, four weights mixed with the function's neighbours
// in file order, then the terms; \x01 ends an item and \x02 separates the numbers inside a term.
std::string WaveLine()
{
    // The literal is split after an escape wherever a digit follows, because a hex escape takes in
    // all hex digits after it: \x01 and 2 written together would be one character, \x012. A minus
    // sign ends the escape, so 3\x01-2 needs no split.
    std::string line = "UWAVE=1\x01"
                       "12.5\x01"
                       "3\x01-2\x01"
                       "1\x01"
                       "3\x01"
                       "0\x01"
                       "4\x01"
                       "5\x01"
                       "6\x01"
                       "0\x01"
                       "2\x01"
                       "0.5\x02-1.25\x02"
                       "2.0\x01";
    // The writer puts out all terms, including untouched ones, so the expected text needs the
    // neutral term 0, 0, 1 for each one after the first.
    for (int i = 1; i < WaveTermCount; ++i)
        line += "0.0\x02"
                "0.0\x02"
                "1.0\x01";
    return line + "\n";
}

// The position in the list is the kind number, so a new kind must be added at its own index. Kinds
// 28 and 38 have no keys of their own and stay as empty strings to keep the later ones in place.
// The number formats matter, because the text is compared with the written file: ten decimals for
// plain doubles, a comma after each set member.
std::vector<std::string> KindLines()
{
    return {
        /* 0 */ "P0=1\nP1=0,3,\nP2=2,11,\nP3=1,12,\nP4=8\nP5=1\nP6=2\n",
        /* 1 */ "V0=1\nV1=2,4,\nV2=0,2,\nV3=1,\nV4=0,1,\nV5=5\n",
        /* 2 */
        "A0=1\nA1=0,1,\nA11=*3,*16,*26,*101,*150,*202,*215,\nA2=1,4,\nA3=1\nA4=5,6,\n"
        "A44=*12,*24,*36,*100,*151,*200,*210,\nA5=1,\nA6=3.5000000000\nV7=2\nA8=1\nA9=3\nA55=1\nA57=2\n",
        /* 3 */
        "M0=1\nM1=0,\nM2=1,2,\nM3=3,\nM4=1\nM5=4,5,\nM6=2.2500000000\nM7=3\nM8=2\nM9=1\n",
        /* 4 */ "C0=1\nC1=7,\nC2=3,4,\nC3=1\nC4=10.5000000000\nC5=20.7500000000\n",
        /* 5 */ "V1=1\nV2=8,\nV3=2\nV4=0.1000000000\nV5=1.2500000000\nV6=1\n",
        /* 6 */ "D1=1\nD2=3\nD3=4,9,\nD4=1\nD5=-0.5000000000\nD6=0.7500000000\nD7=0\n",
        /* 7 */ "F0=2\nF1=1\nF2=1,5,\nF3=2,\n",
        /* 8 */
        "AN1=1\nAN2=0,1,\nAN3=1\nAN4=2,3,\nAN5=45.0000000000\nAN6=2.5000000000\nAN61=1\nAN7=4\nAN8=0,\n",
        /* 9 */ "O1=1\nO2=3,\nO3=0,5,\nO4=0.5000000000\n",
        /* 10 */ "F1=1\nF2=0,4,\nF2A=*5,*101,*150,*201,\nF3=1\nF4=6,\nF5=1,10,\nF6=3.0000000000\nF7=1\n",
        /* 11 */ "LR1=1\nLR2=2,\nLR3=1\nLR4=4\nLR5=1\nLR6=8.0000000000\n",
        /* 12 */ "BT1=1\nBT2=5,\nBT3=1\nBT4=2\nBT5=3\nBT6=10.0000000000\nBT7=4\n",
        /* 13 */ "CT0=3\nCT1=1\nCT2=1,2,\nCT3=1\nCT4=5\nCT5=1\nCT6=90.0000000000\nCT7=2\n",
        /* 14 */ "DAY1=3\nDAY2=1,7,\nDAY3=15,31,\nDAY4=2,12,\nDAY5=605\nDAY6=630\nDAY7=0,9,\n",
        /* 15 */ "VC0=0\nVC1=1,\nVC2=6,\n",
        /* 16 */
        "PT1=1\nPT2=2\nPT3=3\nPT35=4\nPT4=1\nPT5=3\nPT6=5\nPT65=6\nPT100=15.5000000000\nPT7=1,2,\nPT8=9,\n"
        "PT9=1\nPT10=2.0000000000\nPT11=2\nPT12=8\n",
        /* 17 */ "FPB1=1\nFPB2=2\nFPB3=3\n",
        /* 18 */ "IPL1=1\nIPL2=5\nIPL3=1\nIPL4=1\nIPL5=3,9,\n",
        /* 19 */ "ZR1=1\nZR2=4\nZR3=6\n",
        /* 20 */ "HR1=1\nHR2=3\nHR3=11\n",
        /* 21 */
        "RS1=1\nRS1A=1\nRS2=7\nRS3=4\nRS4=1,5,\nRS5=2,8,\nRS6=1\nRS7=9\nRS8=1,3,\nRS9=6.0000000000\nRS10=2\n",
        /* 22 */ "MM1=1\nMM2=7\nMM3=SuMoMe\nMM4=1.2500000000\nMM5=3\n",
        /* 23 */
        "IS1=1\nIS2=2\nIS3=0,1,2,\nIS4=3\nIS5=10.0000000000\nIS6=10000000000.0000000000\nIS7=1\n",
        /* 24 */ "PD1=1\nPD2=1\nPD3=3\nPD4=4,5,\n",
        /* 25 */ "MA1=1\nMA2=2\nMA3=0,2,\nMA3A=3,4,\nMA4=*7,*100,*150,*200,\nMA5=2,\n",
        /* 26 */ "ATA1=1\n" + AsteroidLine() + "ATA3=1,2,\nATA4=1\nATA5=0,9,\nATA6=1.5000000000\nATA7=2\n",
        /* 27 */
        "ZA1=1\nZA2=0,\nZA3=*1,*100,*150,*200,\nZA4=1\nZA5=1,\nZA6=*14,*100,*151,*200,\nZA7=1\nZA8=1\n"
        "ZA9=0,11,\n",
        /* 28 */ "",
        /* 29 */ "TST1=2\nTST2=1.5000000000\nTST3=3.0000000000\n",
        /* 30 */
        "NEV1=5\nNEV2=1\nNEV3=-12.5000000000\nNEV4=0.2500000000\nNEV5=3\nNEV6=4\nNEV7=5\nNEV8=6\n"
        "NEV9=0.7500000000\n",
        /* 31 */
        "NUMANGL1=1\nNUMANGL2=2\nNUMANGL3=3\nNUMANGL4=1\nNUMANGL5=2\nNUMANGL6=23\nNUMANGL7=3\n"
        "NUMANGL8=2.0000000000\nNUMANGL9=-5.0000000000\n",
        /* 32 */ "PL_HOURS1=0,6,\nPL_HOURS2=1\nPL_HOURS3=14\n",
        /* 33 */ "METR1=1\nMETR11=1\nMETR2=3\nMETR3=4\nMETR4=2.0000000000\nMETR5=0\n",
        /* 34 */ "PRICE0=3\nPRICE2=5\nPRICE3=1;2.5;3;5\nPRICE5=7\n",
        /* 35 */
        "PRICE1=2\nPRICE3=0;-1.5;1;2\nPRICE5=2;0.0;-2;5\nPRICE7=1;0.25;1;3\nPRICE8=3\nPRICE9=10\nPRICE10=4\n",
        /* 36 */
        "PRICE1=-11\nPRICE2=-12\nPRICE3=13\nPRICE4=-14\nPRICE5=15\nPRICE6=200\nPRICE7=7\nPRICE8=1\n"
        "PRICE_1_1=-1\nPRICE_1_2=2\nPRICE_1_3=-3\nPRICE_1_4=4\nPRICE_1_5=-5\nPRICE_1_6=6\nPRICE_1_7=-7\n"
        "PRICE_1_8=8\nPRICE_1_9=-9\nPRICE_1_10=10\n",
        /* 37 */ "PR_M0=1\nPR_M1=5\nPR_M2=0,3,\n",
        /* 38 */ "",
        /* 39 */ "IMPORTANT_T1=4\nIMPORTANT_T2=2.5000000000\n",
        /* 40 */
        "INTERACT_1=-20.0000000000\nINTERACT_2=0.5000000000\nINTERACT_3=3.0000000000\nINTERACT_4=1\n",
        /* 41 */ WaveLine(),
        /* 42 */ "U_R_1=1\nU_R_2=2\nU_R_3=3\nU_R_4=11\nU_R_5=0,1,\nU_R_6=2\nU_R_7=4\n",
        /* 43 */ "I_1=18\nI_2=2.0000000000\nI_3=0,5,\nI_4=2\n",
        /* 44 */
        "W_1=3\nW_2=1\nW_3=20.0000000000\nW_4=0.5000000000\nW_5=100.0000000000\nW_6=2\n",
        /* 45 */ "C_1=0,1,2,\nC_2=4\nC_3=1,3,\nC_4=1\nC_5=2.0000000000\nC_6=1\nC_7=2\n",
        /* 46 */ "S_1=2\nS_2=0,\nS_3=3\nS_4=1,2,\nS_5=1.5000000000\nS_6=1,4,\nS_7=4\nS_8=2\nS_9=3\n",
        /* 47 */ "U_1=1,\nU_2=0,\nU_3=0.5000000000\n",
        /* 48 */
        "F_1=GDP.fnd\nF_2=-3.0000000000\nF_3=1.0000000000\nF_4=500.0000000000\nF_5=2\nF_6=1\nF_7=1\n",
        /* 49 */ "ST_1=0,1,\nST_2=2\nST_3=15.0000000000\nST_4=30.0000000000\nST_5=10\nST_6=5\n",
        /* 50 */ "PAR_1=2\nPAR_2=1\n",
        /* 51 */ "DZ_1=2,\nDZ_2=3,\nDZ_3=1\nDZ_4=1\nDZ_5=2\nDZ_6=1,2,\nDZ_7=3,\n",
    };
}

// The common lines of the fixture event of a kind: every value away from its default.
std::string CommonLines(int kind)
{
    // Several values depend on the kind, so a section mixed up with another one shows. Kind 2 gets
    // _Lag=-3, _C=1056818 (0x102030 + 2, in decimal), VVal7=9 and GrInd=12. _COF is 75 because a
    // value of 100 would not be written, and UVL1 is 0 because its key defaults to 1.
    const std::string k = std::to_string(kind);
    return "_H=Event " + k + "\n_Lag=-" + std::to_string(kind + 1) +
           "\n_CM=1\n_C=" + std::to_string(0x102030 + kind) + "\n_T=" + k +
           "\n_COF=75\nVVal1=1\nVVal2=2\nVVal3=3\nVVal4=4\nVVal5=5\nVVal6=6\nVVal7=" +
           std::to_string(kind + 7) + "\nUVL1=0\nGrInd=" + std::to_string(kind + 10) +
           "\nProbab=0.2500000000\nWEIGHT=1.5000000000\nOrb_Prop=0.5000000000\nOrb_Shift=-2.0000000000\n";
}

std::string Section(int kind)
{
    return "Event" + std::to_string(kind);
}

// The lines of one section as the file holds them, without its header.
std::vector<std::string> SectionLines(const TSpecIniFile& ini, const std::string& section)
{
    // Works on the raw lines instead of asking for keys, so the order of the keys and any surplus
    // key take part in the comparison.
    std::vector<std::string> lines;
    bool inside = false;
    for (const std::string& line : ini.ReadAll()) {
        if (!line.empty() && line.front() == '[') {
            // Any header decides anew: the wanted one opens the section, another one closes it.
            inside = line == "[" + section + "]";
            continue;
        }
        if (inside && !line.empty()) lines.push_back(line);
    }
    return lines;
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    // Takes what stands before each line break; text after the last break would be dropped, so the
    // input has to end with one. An empty text gives no lines, which suits the kinds without keys.
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    return lines;
}

// Gathers all outputs of EventRead, so a test can check a read without declaring a variable for
// each.
struct ReadResult
{
    bool Ok = false;
    TEventDef Def;
    double Weight = 0, OrbProp = 0, OrbShift = 0;
    std::string Name;
};

// Two steps in a fixed order: the definition is first set to the defaults for the section's kind,
// then read over. The order matters because EventRead keeps the passed value of some fields when
// their key is absent. nObjMod picks the body numbering of the file; 0 takes the numbers as they
// are.
ReadResult ReadFresh(const TSpecIniFile& ini, std::string_view section, int nObjMod = 0)
{
    ReadResult r;
    r.Def = EventReadDefaults(ini, section);
    r.Ok = EventRead(r.Def, r.Weight, ini, section, r.Name, r.OrbProp, r.OrbShift, nObjMod);
    return r;
}

// Works with two files in a scratch folder: one is written as text and read by the code under
// test, the other is written by the code under test and then inspected.
class EventIniTest : public ::testing::Test
{
protected:
    // A settings file holding one section of the given lines.
    TSpecIniFile& FileWith(const std::string& lines, const std::string& section = "E")
    {
        // Each call overwrites the same file and replaces the reader, so a reference from an
        // earlier call is no longer valid and must not be used after the next one.
        WriteBytes(folder_ / "In.ini", "[" + section + "]\n" + lines);
        in_ = std::make_unique<TSpecIniFile>(folder_ / "In.ini");
        return *in_;
    }
    TSpecIniFile& Out()
    {
        // Created on first use and then kept, so sections written in one test add up in the same
        // file.
        if (!out_) out_ = std::make_unique<TSpecIniFile>(folder_ / "Out.ini");
        return *out_;
    }
    std::string Raw(std::string_view key, std::string_view section = "S")
    {
        // The fallback text tells a key that is missing from one with an empty value.
        return Out().ReadString(section, key, "<absent>");
    }

    // Declared before the two files, so it is destroyed after them.
    ScratchFolder folder_;
    std::unique_ptr<TSpecIniFile> in_;
    std::unique_ptr<TSpecIniFile> out_;
};

TEST_F(EventIniTest, AnEventOfEveryKindRoundTripsKeyForKeyInTheTablesOrder)
{
    const std::vector<std::string> kinds = KindLines();
    // Stops here if a kind was added without its lines; the loop below would otherwise index past
    // the end of the list.
    ASSERT_EQ(kinds.size(), static_cast<std::size_t>(EventKindCount));
    std::string file;
    // All kinds go into one file, so reading a section also shows that its neighbours do not leak
    // into it.
    for (int k = 0; k < EventKindCount; ++k)
        file += "[" + Section(k) + "]\n" + CommonLines(k) + kinds[static_cast<std::size_t>(k)];
    WriteBytes(folder_ / "Fixture.ini", file);
    TSpecIniFile fixture(folder_ / "Fixture.ini");

    for (int k = 0; k < EventKindCount; ++k) {
        SCOPED_TRACE("kind " + std::to_string(k));
        const ReadResult first = ReadFresh(fixture, Section(k));
        // The read has to succeed before anything else is worth comparing; the trace above names
        // the kind when it does not.
        ASSERT_TRUE(first.Ok);
        EXPECT_EQ(first.Name, "Event " + std::to_string(k));
        EXPECT_EQ(first.Def._T, k);
        EXPECT_EQ(first.Def._Lag, -k - 1);
        EXPECT_EQ(first.Def._C, static_cast<std::uint32_t>(0x102030 + k));
        EXPECT_EQ(first.Def._COF, 75);
        EXPECT_EQ(first.Def.VVal7, k + 7);
        EXPECT_EQ(first.Def.UVL1, 0);
        EXPECT_EQ(first.Def.GrInd, k + 10);
        EXPECT_EQ(first.Weight, 1.5);
        EXPECT_EQ(first.OrbProp, 0.5);
        EXPECT_EQ(first.OrbShift, -2.0);

        // The event is written under the same section name in the second file, which makes the
        // lines of both directly comparable.
        EventWrite(first.Def, Out(), Section(k), first.Weight, first.Name, first.OrbProp, first.OrbShift);
        // Every key written, in the order of the table, with the value it was read from.
        EXPECT_EQ(SectionLines(Out(), Section(k)),
                  Lines(CommonLines(k) + kinds[static_cast<std::size_t>(k)]));

        // Reading the written section again closes the circle. Equal text alone would not show
        // that the reader rebuilds an equal event from it.
        const ReadResult second = ReadFresh(Out(), Section(k));
        ASSERT_TRUE(second.Ok);
        EXPECT_TRUE(EventsEqual(first.Def, second.Def));
    }
}

// A round trip cannot notice two keys swapped in both reader and writer, so here single fields are
// compared with the values given in the text.
TEST_F(EventIniTest, FieldsReadAreTheFieldsNamedByTheirKeys)
{
    TSpecIniFile& ini = FileWith(CommonLines(2) + KindLines()[2]);
    TEventDef d = ReadFresh(ini, "E").Def;
    EXPECT_EQ(d.Aspect.A1, MakeByteSet({0, 1}));
    EXPECT_EQ(d.Aspect.A4, MakeByteSet({5, 6}));
    // The codes of A11 map by number: *3 is sign 3, *16 is house 16 - 12 = 4, and *26 is ruled
    // house 26 - 24 = 2.
    EXPECT_TRUE(d.Aspect.A11.Signs.test(3) && d.Aspect.A11.Houses.test(4) &&
                d.Aspect.A11.RuledHouses.test(2));
    // *101 gives HouseChart 1, *202 gives MotionRule 2 and *215 sets NotRuler.
    EXPECT_EQ(d.Aspect.A11.HouseChart, 1);
    EXPECT_EQ(d.Aspect.A11.MotionRule, 2);
    EXPECT_EQ(d.Aspect.A11.NotRuler, 1);
    // A44 differs from A11 here: *151 sets RulerChart and *210 sets Combine.
    EXPECT_EQ(d.Aspect.A44.RulerChart, 1);
    EXPECT_EQ(d.Aspect.A44.Combine, 1);
    EXPECT_EQ(d.Aspect.A5, MakeSmallSet({1}));
    EXPECT_EQ(d.Aspect.A6, 3.5);
    EXPECT_EQ(d.Aspect.A57, 2);

    // The kinds whose keys are written in another order than their fields.
    d = ReadFresh(FileWith(CommonLines(18) + KindLines()[18]), "E").Def;
    EXPECT_EQ(d.Interception.IPL2, 5);
    EXPECT_EQ(d.Interception.IPL4, 1);
    EXPECT_EQ(d.Interception.IPL5, MakeByteSet({3, 9}));
    d = ReadFresh(FileWith(CommonLines(32) + KindLines()[32]), "E").Def;
    EXPECT_EQ(d.PlanetaryHour.PL_HOURS1, MakeByteSet({0, 6}));
    EXPECT_EQ(d.PlanetaryHour.PL_HOURS3, 14);
    d = ReadFresh(FileWith(CommonLines(34) + KindLines()[34]), "E").Def;
    // The condition is one value with four words, 1;2.5;3;5, in the order mode, value, grade,
    // maximum.
    EXPECT_EQ(d.PriceMove.PRICE3.Mode, 1);
    EXPECT_EQ(d.PriceMove.PRICE3.Value, 2.5);
    EXPECT_EQ(d.PriceMove.PRICE3.MaxGrade, 5);
    EXPECT_EQ(d.PriceMove.PRICE5, 7);
    d = ReadFresh(FileWith(CommonLines(48) + KindLines()[48]), "E").Def;
    EXPECT_EQ(d.Fundamental.F_1.Str(), "GDP.fnd");
    EXPECT_EQ(d.Fundamental.F_6, 1);
    EXPECT_EQ(d.Fundamental.F_4, 500);
    d = ReadFresh(FileWith(CommonLines(51) + KindLines()[51]), "E").Def;
    EXPECT_EQ(d.DoublePosition.DZ_5, 2);
    EXPECT_EQ(d.DoublePosition.DZ_7, MakeByteSet({3}));

    d = ReadFresh(FileWith(CommonLines(36) + KindLines()[36]), "E").Def;
    EXPECT_EQ(d.PricePattern.PRICE1, -11);
    // 200 must come back as a positive number, so PRICE6 cannot be a signed byte.
    EXPECT_EQ(d.PricePattern.PRICE6, 200);
    EXPECT_EQ(d.PricePattern.PRICE8, 1);
    EXPECT_EQ(d.PricePattern.PRICE_1[0], -1);
    EXPECT_EQ(d.PricePattern.PRICE_1[9], 10);

    d = ReadFresh(FileWith(CommonLines(41) + KindLines()[41]), "E").Def;
    const TWaveDef& w = d.Wave.UWAVE;
    EXPECT_EQ(w.TimeBase, 1);
    EXPECT_EQ(w.Period, 12.5);
    EXPECT_EQ(w.Coordinate, 3);
    // The text lists the weights as -2, 1, 3, 0 and then the bodies as 4, 5, 6, 0, each group in
    // one run.
    EXPECT_EQ(w.Weights, (std::array<std::int8_t, 4>{-2, 1, 3, 0}));
    EXPECT_EQ(w.Bodies, (std::array<std::uint8_t, 4>{4, 5, 6, 0}));
    EXPECT_EQ(w.WaveFunction, 2);
    EXPECT_EQ(w.Terms[0].A, 0.5f);
    EXPECT_EQ(w.Terms[0].B, -1.25f);
    EXPECT_EQ(w.Terms[0].K, 2.0f);
    // The last of the twelve terms is still the neutral one, so the changed first term did not
    // shift the others.
    EXPECT_EQ(w.Terms[11].K, 1.0f);
}

TEST_F(EventIniTest, EmptySetsAndClearedConditionsOfAnAspect)
{
    // Starts from the aspect defaults, whose sets have members, and then empties them one by one.
    TEventDef d = DefaultEventDefs()[EventKind::Aspect];
    d.Aspect.A1.reset();
    d.Aspect.A2.reset();
    d.Aspect.A4.reset();
    d.Aspect.A5 = 0;
    ClearRulerCondition(d.Aspect.A11);
    ClearRulerCondition(d.Aspect.A44);
    EventWrite(d, Out(), "S", 2, "Empty", EmptyValue, EmptyValue);
    // A lone star stands for an empty set. An empty value would not do: for a set key with a
    // non-empty default it brings that default back, as SetValues shows.
    for (const char* key : {"A1", "A2", "A4", "A5"})
        EXPECT_EQ(Raw(key), "*") << key;
    // A cleared condition still writes its three base codes, one each for house chart, ruler chart
    // and motion rule, all with choice 0.
    EXPECT_EQ(Raw("A11"), "*100,*150,*200,");
    EXPECT_EQ(Raw("A44"), "*100,*150,*200,");

    const ReadResult r = ReadFresh(Out(), "S");
    ASSERT_TRUE(r.Ok);
    EXPECT_TRUE(EventsEqual(d, r.Def));
    // The equality above could pass on two equal non-empty sets, so emptiness is checked by
    // itself.
    EXPECT_TRUE(r.Def.Aspect.A1.none() && r.Def.Aspect.A2.none() && r.Def.Aspect.A4.none());
    EXPECT_EQ(r.Def.Aspect.A5, 0);
}

TEST_F(EventIniTest, KeysLeftOutAndTheGroupIndexRange)
{
    TEventDef d;
    d._T = EventKind::Parallax;
    d._COF = 100;
    // The first value past the accepted range, which ends at 49999.
    d.GrInd = 50000;
    EventWrite(d, Out(), "S", EmptyValue, "E", EmptyValue, EmptyValue);
    // Values that equal "nothing set" are left out: 100 for _COF and EmptyValue for the three
    // others. GrInd is different, it is written even when it is out of range, as 0.
    for (const char* key : {"_COF", "WEIGHT", "Orb_Prop", "Orb_Shift"})
        EXPECT_EQ(Raw(key), "<absent>") << key;
    EXPECT_EQ(Raw("GrInd"), "0");
    ReadResult r = ReadFresh(Out(), "S");
    ASSERT_TRUE(r.Ok);
    EXPECT_EQ(r.Def._COF, 100);
    // An absent weight reads as EmptyValue and not as 0, so "no weight" and "weight 0" stay apart.
    EXPECT_EQ(r.Weight, EmptyValue);
    EXPECT_EQ(r.OrbProp, EmptyValue);
    EXPECT_EQ(r.OrbShift, EmptyValue);
    EXPECT_EQ(r.Def.GrInd, 0);

    // Field is the value in the definition, Written the text expected in the file. Both ends are
    // probed: 49999 passes and 50001 becomes 0, as does -4.
    struct Case
    {
        std::int32_t Field;
        const char* Written;
    };
    for (const Case& c :
         {Case{49999, "49999"}, Case{1, "1"}, Case{0, "0"}, Case{-4, "0"}, Case{50001, "0"}}) {
        d.GrInd = c.Field;
        EventWrite(d, Out(), "S", 1, "E", EmptyValue, EmptyValue);
        EXPECT_EQ(Raw("GrInd"), c.Written) << c.Field;
    }
    // Values out of range in a file become 0 as well.
    for (const char* text : {"50000", "-7", "99999999"}) {
        // Written straight to the file, past the writer's own limit, so that the reader's check is
        // the one under test.
        Out().WriteString("S", "GrInd", text);
        EXPECT_EQ(ReadFresh(Out(), "S").Def.GrInd, 0) << text;
    }
    Out().WriteString("S", "GrInd", "49999");
    EXPECT_EQ(ReadFresh(Out(), "S").Def.GrInd, 49999);
}

// The name key decides whether an event exists. Without it the read fails, whatever else the
// section holds.
TEST_F(EventIniTest, AbsentNamesMeanAbsentEvents)
{
    TEventDef d = DefaultEventDefs()[EventKind::Aspect];
    double weight = 7, orbProp = 8, orbShift = 9;
    std::string name = "before";
    // A section with a kind, a weight and a parameter, but no _H.
    TSpecIniFile& ini = FileWith("_T=2\nWEIGHT=1.0000000000\nA0=0\n");
    EXPECT_FALSE(EventRead(d, weight, ini, "E", name, orbProp, orbShift, 0));
    EXPECT_EQ(name, AbsentEventName);
    EXPECT_FALSE(EventRead(d, weight, ini, "NoSuchSection", name, orbProp, orbShift, 0));
    EXPECT_EQ(name, "The string absent");
    // The weight of 7 and A0 = 1 were passed in and stay, although the section has WEIGHT=1 and
    // A0=0. Of the caller's values checked here only the name changes.
    EXPECT_EQ(weight, 7);
    EXPECT_EQ(d.Aspect.A0, 1);

    // An event of that very name reads as missing.
    EventWrite(DefaultEventDefs()[EventKind::Aspect], Out(), "S", 1, "The string absent", 1, 1);
    // The marker and a real name cannot be told apart, so this text is not usable as an event
    // name.
    EXPECT_FALSE(ReadFresh(Out(), "S").Ok);
    // An empty name is a name.
    EventWrite(DefaultEventDefs()[EventKind::Aspect], Out(), "S", 1, "", 1, 1);
    EXPECT_TRUE(ReadFresh(Out(), "S").Ok);
}

TEST_F(EventIniTest, NamesAreWrittenWithControlCharactersAsBlanks)
{
    TEventDef d;
    d._T = EventKind::Calendar;
    // The line breaks would otherwise end the _H line, and what follows would be read as a header
    // and a key. Each control character becomes one blank: \r\n gives two, and the final tab and
    // \x01 give two more.
    EventWrite(d, Out(), "S", 1, "Mars\r\n[Evil]\nWEIGHT=5\t\x01", EmptyValue, EmptyValue);
    EXPECT_EQ(Raw("_H"), "Mars  [Evil] WEIGHT=5  ");
    // The weight passed to the writer, not the 5 inside the name.
    EXPECT_EQ(Raw("WEIGHT"), "1.0000000000");
    EXPECT_EQ(Out().ReadString("Evil", "WEIGHT", "<absent>"), "<absent>");
}

TEST_F(EventIniTest, OlderNumberingsRenumberBodies)
{
    // Mode 1: 1 stays, 20 has no counterpart, 40 becomes 20.
    TSpecIniFile& ini = FileWith("_H=Z\n_T=0\nP1=1,20,40,\n");
    ReadResult r = ReadFresh(ini, "E", 1);
    ASSERT_TRUE(r.Ok);
    // 20 is dropped as an old number without a counterpart, and the 20 in the result comes from
    // 40.
    EXPECT_EQ(r.Def.ZodiacPosition.P1, MakeByteSet({1, 20}));
    EXPECT_EQ(ReadFresh(ini, "E", 0).Def.ZodiacPosition.P1, MakeByteSet({1, 20, 40}));
    // Mode 2: 15..54 have no counterpart, 55..59 become 15..19.
    EXPECT_EQ(ReadFresh(FileWith("_H=Z\n_T=0\nP1=3,30,56,\n"), "E", 2).Def.ZodiacPosition.P1,
              MakeByteSet({3, 16}));

    // D2 holds a single body, not a set. A set can lose a member and still be usable, but a single
    // body without a counterpart leaves the event without meaning, so the read fails.
    struct Case
    {
        int Mode;
        int D2;
        bool Ok;
        int Read;
    };
    // In mode 1, 40 becomes 20 and 14 stays, while 20 is rejected. In mode 2, 57 becomes 17 and 40
    // is rejected. Modes 0, 3 and -1 take the number as it is.
    for (const Case& c :
         {Case{1, 40, true, 20}, Case{1, 14, true, 14}, Case{1, 20, false, 0}, Case{2, 57, true, 17},
          Case{2, 40, false, 0}, Case{0, 20, true, 20}, Case{3, 20, true, 20}, Case{-1, 20, true, 20}}) {
        SCOPED_TRACE("mode " + std::to_string(c.Mode) + ", D2 " + std::to_string(c.D2));
        TSpecIniFile& six = FileWith("_H=S\n_T=6\nWEIGHT=2.0000000000\nD1=1\nD2=" + std::to_string(c.D2) +
                                     "\nD3=1,40,\nD7=1\n");
        TEventDef d = EventReadDefaults(six, "E");
        // A copy from before the read, to compare the whole parameter area after a rejection.
        const TEventDef before = d;
        double weight = 5, orbProp = 5, orbShift = 5;
        std::string name;
        EXPECT_EQ(EventRead(d, weight, six, "E", name, orbProp, orbShift, c.Mode), c.Ok);
        // The name is handed out even when the event is rejected, so a caller can still say which
        // event it was.
        EXPECT_EQ(name, "S");
        if (c.Ok) {
            EXPECT_EQ(d.SpeedDifference.D2, c.Read);
            EXPECT_EQ(weight, 2);
        } else {
            // A rejected event changes nothing of the caller's.
            EXPECT_EQ(d.Params, before.Params);
            // The section has D1=1, so a 0 here shows that keys read before the bad D2 were not
            // passed on.
            EXPECT_EQ(d.SpeedDifference.D1, 0);
            EXPECT_EQ(weight, 5);
        }
    }
}

TEST_F(EventIniTest, PicturesAndInterceptionsHaveRejectionsOfTheirOwn)
{
    EXPECT_FALSE(ReadFresh(FileWith("_H=P\n_T=16\nPT1=0\nPT8=20,30,\n"), "E", 1).Ok);
    EXPECT_TRUE(ReadFresh(FileWith("_H=P\n_T=16\nPT1=0\nPT8=20,40,\n"), "E", 1).Ok);
    // An empty body set is rejected without any renumbering too.
    EXPECT_FALSE(ReadFresh(FileWith("_H=P\n_T=16\nPT8=*\n"), "E", 0).Ok);
    EXPECT_FALSE(ReadFresh(FileWith("_H=P\n_T=16\n"), "E", 0).Ok); // the default has no body either
    // A kept PT8 of {255} is no body.
    {
        // The section has no PT8, so the set placed in the definition is kept and takes part in
        // the check.
        TSpecIniFile& ini = FileWith("_H=P\n_T=16\n");
        TEventDef d = EventReadDefaults(ini, "E");
        d.PictureAspect.PT8 = MakeByteSet({255});
        double w, p, s;
        std::string name;
        EXPECT_FALSE(EventRead(d, w, ini, "E", name, p, s, 0));
        // A real body beside 255 makes the same event acceptable.
        d.PictureAspect.PT8 = MakeByteSet({2, 255});
        EXPECT_TRUE(EventRead(d, w, ini, "E", name, p, s, 0));
    }
    // A picture body without a counterpart rejects the event like any single body.
    EXPECT_FALSE(ReadFresh(FileWith("_H=P\n_T=16\nPT35=30\nPT8=1,\n"), "E", 1).Ok);

    // With IPL4=0 a single body without a counterpart rejects the event. With IPL4=1 the event is
    // accepted and IPL2 becomes 255, while the set IPL5 is read as usual.
    EXPECT_FALSE(ReadFresh(FileWith("_H=I\n_T=18\nIPL2=20\nIPL4=0\n"), "E", 1).Ok);
    ReadResult r = ReadFresh(FileWith("_H=I\n_T=18\nIPL2=20\nIPL4=1\nIPL5=4,\n"), "E", 1);
    ASSERT_TRUE(r.Ok);
    EXPECT_EQ(r.Def.Interception.IPL2, 255);
    EXPECT_EQ(r.Def.Interception.IPL5, MakeByteSet({4}));
    r = ReadFresh(FileWith("_H=I\n_T=18\nIPL2=40\nIPL4=0\n"), "E", 1);
    ASSERT_TRUE(r.Ok);
    // A body that has a counterpart is renumbered as elsewhere, 40 to 20.
    EXPECT_EQ(r.Def.Interception.IPL2, 20);
}

// No wave key gives the complete default wave. This differs from a wave text that breaks off,
// whose missing weights and bodies read as 0.
TEST_F(EventIniTest, AWaveSectionWithoutItsWaveReadsTheDefaultWave)
{
    const ReadResult r = ReadFresh(FileWith("_H=W\n_T=41\n"), "E");
    ASSERT_TRUE(r.Ok);
    const TWaveDef& w = r.Def.Wave.UWAVE;
    EXPECT_EQ(w.TimeBase, 0);
    EXPECT_EQ(w.Period, 30);
    EXPECT_EQ(w.WaveFunction, 0);
    EXPECT_EQ(w.Coordinate, 0);
    EXPECT_EQ(w.Weights, (std::array<std::int8_t, 4>{-1, 1, 0, 0}));
    EXPECT_EQ(w.Bodies, (std::array<std::uint8_t, 4>{1, 0, 0, 0}));
    for (const TWaveTerm& t : w.Terms)
        EXPECT_TRUE(t.A == 0 && t.B == 0 && t.K == 1);
}

TEST(WaveText, ItemsAndTermsWithTheirSeparators)
{
    TWaveDef w = DefaultWaveDef();
    w.TimeBase = 2;
    // Small enough that common number formatting would switch to an exponent; the text must show
    // it in plain decimals.
    w.Period = 0.000012345;
    // Both ends of a signed byte, followed by 255 as the top of an unsigned one for the bodies.
    w.Weights = {-128, 127, 0, 1};
    w.Bodies = {255, 39, 0, 2};
    w.WaveFunction = -3;
    w.Terms[3] = {1.5f, -0.125f, 3};
    const std::string text = WaveDefToText(w);
    const std::string header = std::string("2\x01"
                                           "0.000012345\x01"
                                           "0\x01-128\x01"
                                           "127\x01"
                                           "0\x01"
                                           "1\x01"
                                           "255\x01"
                                           "39\x01"
                                           "0\x01"
                                           "2\x01-3\x01");
    EXPECT_EQ(text.substr(0, header.size()), header);
    // Twelve header items and twelve terms, each closed by the item mark.
    EXPECT_EQ(std::count(text.begin(), text.end(), WaveItemEnd), 24);
    // Inside a term the mark stands between the numbers but not after the last one.
    EXPECT_EQ(WaveTermToText(w.Terms[3]), "1.5\x02-0.125\x02"
                                          "3.0");
    const TWaveDef back = WaveDefFromText(text);
    // Comparing the texts covers each written item at once, and the checks after it confirm that
    // the numbers themselves arrive.
    EXPECT_EQ(WaveDefToText(back), text);
    EXPECT_EQ(back.Weights[0], -128);
    EXPECT_EQ(back.Bodies[0], 255);
    EXPECT_EQ(back.Terms[3].B, -0.125f);
}

TEST(WaveText, MissingAndDamagedWordsGiveTheirDefaults)
{
    // Time base and period only: everything else is the default of its field.
    TWaveDef w = WaveDefFromText("3\x01"
                                 "7.5");
    EXPECT_EQ(w.TimeBase, 3);
    EXPECT_EQ(w.Period, 7.5);
    EXPECT_EQ(w.Coordinate, 0);
    // Missing weights and bodies read as 0, unlike the default wave with its weights -1, 1 and
    // body 1.
    EXPECT_EQ(w.Weights, (std::array<std::int8_t, 4>{}));
    EXPECT_EQ(w.Bodies, (std::array<std::uint8_t, 4>{}));
    EXPECT_EQ(w.Terms[0].K, 1);

    // The words are x, y, an empty one, 300 and -2. A bad word takes the default of its own field
    // and does not shift the words after it.
    w = WaveDefFromText("x\x01y\x01\x01"
                        "300\x01-2\x01");
    EXPECT_EQ(w.TimeBase, 0);
    EXPECT_EQ(w.Period, 30);
    EXPECT_EQ(w.Coordinate, 0);
    EXPECT_EQ(w.Weights[0], 44); // low 8 bits of 300
    EXPECT_EQ(w.Weights[1], -2);
    EXPECT_EQ(WaveDefFromText("").Period, 30);

    // A, B and K are read by position and default to 0, 0 and 1, each on its own. A comma works as
    // a decimal sign, so "1,5" is 1.5. 1e300 is a valid double but too large for a float, and it
    // reads as the default 0 instead of infinity.
    struct Case
    {
        const char* Text;
        float A, B, K;
    };
    for (const Case& c : {Case{"", 0, 0, 1}, Case{"2", 2, 0, 1}, Case{"2\x02", 2, 0, 1},
                          Case{"\x02\x02"
                               "5",
                               0, 0, 5},
                          Case{"a\x02"
                               "1,5\x02z",
                               0, 1.5f, 1},
                          Case{"1e300\x02-1e300\x02"
                               "4",
                               0, 0, 4}}) {
        const TWaveTerm t = WaveTermFromText(c.Text);
        EXPECT_EQ(t.A, c.A) << c.Text;
        EXPECT_EQ(t.B, c.B) << c.Text;
        EXPECT_EQ(t.K, c.K) << c.Text;
    }
}

TEST(RulerConditionText, CodesOfTheConditionBothWays)
{
    // Codes 1..12 are signs, 13..24 houses and 25..36 ruled houses, so *13 is house 1 and must
    // leave sign 1 alone.
    TRulerCondition c = RulerConditionFromText("*13,");
    EXPECT_TRUE(c.Houses.test(1));
    EXPECT_FALSE(c.Signs.test(1));
    EXPECT_EQ(c.Houses.count(), 1u);

    c = RulerConditionFromText("*100,*150,*200,*210,*215,");
    EXPECT_EQ(c.Combine, 1);
    EXPECT_EQ(c.NotRuler, 1);
    c = RulerConditionFromText("*1,*2,");
    EXPECT_EQ(c.Signs, TRulerSet().set(1).set(2));
    // OR-ing the five fields checks in one step that sign codes leave them at 0.
    EXPECT_EQ(c.HouseChart | c.RulerChart | c.MotionRule | c.Combine | c.NotRuler, 0);
    // The first chart code present counts.
    c = RulerConditionFromText("*149,*103,*101,*152,*202,*201,");
    // The lowest code wins, not the one listed first: 101 beats 149 and 103 and gives 1, 201 beats
    // 202 and gives 1. For the ruler chart 152 stands alone and gives 2.
    EXPECT_EQ(c.HouseChart, 1);
    EXPECT_EQ(c.RulerChart, 2);
    EXPECT_EQ(c.MotionRule, 1);

    TRulerCondition full;
    // The sets are filled from 1 to 12; index 0 is not a sign or house that the text can express.
    for (int n = 1; n <= 12; ++n) {
        full.Signs.set(static_cast<std::size_t>(n));
        full.Houses.set(static_cast<std::size_t>(n));
        full.RuledHouses.set(static_cast<std::size_t>(n));
    }
    full.Signs.set(0);   // not written
    full.Houses.set(40); // not written
    full.HouseChart = 1;
    full.RulerChart = 1;
    full.MotionRule = 2;
    full.Combine = 1;
    full.NotRuler = 1;
    const std::string text = RulerConditionToText(full);
    std::string expected;
    // The codes come out in ascending order, whatever the order of the assignments above.
    for (int code = 1; code <= 36; ++code)
        expected += "*" + std::to_string(code) + ",";
    expected += "*101,*151,*202,*210,*215,";
    EXPECT_EQ(text, expected);
    const TRulerCondition back = RulerConditionFromText(text);
    EXPECT_EQ(back.Signs.count(), 12u);
    EXPECT_FALSE(back.Houses.test(40));
    // The two members that are not written are removed from the original, so that whole sets can
    // be compared.
    full.Signs.reset(0);
    full.Houses.reset(40);
    EXPECT_EQ(back.Signs, full.Signs);
    EXPECT_EQ(back.Houses, full.Houses);
    EXPECT_EQ(back.RuledHouses, full.RuledHouses);
    EXPECT_EQ(back.HouseChart, 1);
    EXPECT_EQ(back.RulerChart, 1);
    EXPECT_EQ(back.MotionRule, 2);
    EXPECT_EQ(back.Combine, 1);
    EXPECT_EQ(back.NotRuler, 1);

    // An empty text is the cleared condition; Combine and NotRuler other than 1 are not written.
    TRulerCondition odd;
    odd.Combine = 2;
    odd.NotRuler = 3;
    EXPECT_EQ(RulerConditionToText(odd), "*100,*150,*200,");
    const TRulerCondition cleared = RulerConditionFromText("");
    EXPECT_FALSE(RulerConditionIsActive(cleared));
    EXPECT_EQ(cleared.HouseChart | cleared.Combine, 0);
}

TEST(SmallSets, MembersWithinTheirWidth)
{
    // The second argument is the number of bits that count. 0b1010'0100 has bits 2, 5 and 7, and a
    // width of 3 leaves bit 2.
    EXPECT_EQ(ByteSetToMemberSet(0b111, 3), MakeByteSet({0, 1, 2}));
    EXPECT_EQ(ByteSetToMemberSet(0b111, 2), MakeByteSet({0, 1}));
    EXPECT_EQ(ByteSetToMemberSet(0b1010'0100, 3), MakeByteSet({2}));
    // The way back drops members at or above the width: of 0, 2, 5 and 200, width 3 keeps 0 and 2,
    // giving 0b101.
    EXPECT_EQ(MemberSetToByteSet(MakeByteSet({0, 2, 5, 200}), 3), 0b101);
    EXPECT_EQ(MemberSetToByteSet(MakeByteSet({0, 2, 5, 200}), 2), 0b1);
    EXPECT_EQ(MemberSetToByteSet(TByteSet(), 3), 0);
}

TEST_F(EventIniTest, SetValues)
{
    // An empty value acts like a missing key and gives the default, while a star gives the empty
    // set. Commas, blanks and tabs all separate members. An unreadable word and the number 255 are
    // skipped without spoiling the rest.
    struct Case
    {
        const char* Value; // nullptr: no key
        TByteSet F3;       // kind 7's F3, default {1, 2, 3}
    };
    const Case cases[] = {
        {"5,3,", MakeByteSet({3, 5})},      {"*", TByteSet()},
        {"", MakeByteSet({1, 2, 3})},       {nullptr, MakeByteSet({1, 2, 3})},
        {"4 6\t7", MakeByteSet({4, 6, 7})}, {"255,254,", MakeByteSet({254})},
        {"x,2,", MakeByteSet({2})},
    };
    for (const Case& c : cases) {
        // Without a value the whole line is left out, so "no key" and "empty value" are tested as
        // separate cases.
        const std::string line = c.Value ? std::string("F3=") + c.Value + "\n" : std::string();
        const ReadResult r = ReadFresh(FileWith("_H=F\n_T=7\n" + line), "E");
        ASSERT_TRUE(r.Ok);
        EXPECT_EQ(r.Def.PlanetaryPhase.F3, c.F3) << (c.Value ? c.Value : "absent");
    }

    // A member above 254 is written and comes back as nothing.
    TEventDef d = DefaultEventDefs()[EventKind::PlanetaryPhase];
    // Writing and reading are not symmetric here: the writer puts out 255, the reader drops it.
    d.PlanetaryPhase.F2 = MakeByteSet({3, 255});
    EventWrite(d, Out(), "S", 1, "F", EmptyValue, EmptyValue);
    EXPECT_EQ(Raw("F2"), "3,255,");
    EXPECT_EQ(ReadFresh(Out(), "S").Def.PlanetaryPhase.F2, MakeByteSet({3}));

    // Small sets keep their width: kind 1's V2 holds 0..2, V3 and V4 0..1.
    const ReadResult m = ReadFresh(FileWith("_H=M\n_T=1\nV2=0,1,2,5,\nV3=0,1,2,\nV4=1,2,\n"), "E");
    // Members past the width are dropped and do not wrap around: the 5 in V2 and the 2 in V3 and
    // V4 leave no trace.
    EXPECT_EQ(m.Def.Motion.V2, 0b111);
    EXPECT_EQ(m.Def.Motion.V3, 0b11);
    EXPECT_EQ(m.Def.Motion.V4, 0b10);
}

TEST_F(EventIniTest, DamagedValuesGiveDefaultsOrKeepThePassedFields)
{
    // Text where numbers belong: the defaults of the table.
    ReadResult r = ReadFresh(FileWith("_H=A\n_T=2\n_Lag=x\n_COF=abc\nUVL1=no\nProbab=?\nWEIGHT=heavy\n"
                                      "A0=one\nA6=wide\nA9=\nA2=a,b,\nA11=garbage\nA57=0x10\nA3=300\n"),
                             "E");
    ASSERT_TRUE(r.Ok);
    EXPECT_EQ(r.Def._Lag, 0);
    EXPECT_EQ(r.Def._COF, 100);
    EXPECT_EQ(r.Def.UVL1, 1);
    EXPECT_EQ(r.Def.Probab, 0);
    EXPECT_EQ(r.Weight, EmptyValue);
    EXPECT_EQ(r.Def.Aspect.A0, 0);
    // The key has a default of its own. The definition passed in held 4 from the default table,
    // yet unreadable text gives 1.0.
    EXPECT_EQ(r.Def.Aspect.A6, 1.0);
    EXPECT_EQ(r.Def.Aspect.A9, 1);
    EXPECT_TRUE(r.Def.Aspect.A2.none());
    EXPECT_FALSE(RulerConditionIsActive(r.Def.Aspect.A11));
    EXPECT_EQ(r.Def.Aspect.A57, 16); // hexadecimal
    // 300 - 256 = 44: a number too large for the field is not rejected or limited.
    EXPECT_EQ(r.Def.Aspect.A3, 44);  // a byte keeps the low 8 bits
    // Absent keys of the kind: their defaults, whatever the definition passed.
    EXPECT_EQ(r.Def.Aspect.A1, TByteSet());
    // The defaults passed in had members 0 and 1 here, but for this kind an absent key overwrites
    // them with the empty set.
    EXPECT_EQ(r.Def.Aspect.A5, 0);

    // Kept fields stay as passed when their keys are absent or unreadable.
    TSpecIniFile& ini = FileWith("_H=R\n_T=21\nRS2=seven\nRS9=x\nRS4=\n");
    // House rulers belong to the kinds that keep what is passed: RS2 and RS9 are unreadable, RS4
    // has an empty value, and RS3 has no key at all.
    TEventDef d = EventReadDefaults(ini, "E");
    d.HouseRuler.RS2 = 5;
    d.HouseRuler.RS3 = 6;
    d.HouseRuler.RS4 = MakeByteSet({2});
    d.HouseRuler.RS9 = 3.5;
    double w, p, s;
    std::string name;
    ASSERT_TRUE(EventRead(d, w, ini, "E", name, p, s, 0));
    EXPECT_EQ(d.HouseRuler.RS2, 5);
    EXPECT_EQ(d.HouseRuler.RS3, 6);
    EXPECT_EQ(d.HouseRuler.RS4, MakeByteSet({2}));
    EXPECT_EQ(d.HouseRuler.RS9, 3.5);

    // An asteroid list replaces as many entries as it lists; bad pieces keep theirs.
    TSpecIniFile& ast = FileWith("_H=T\n_T=26\nATA2=7,x,9,\n");
    d = EventReadDefaults(ast, "E");
    // Filled with a value the text does not contain, so kept entries can be told from replaced
    // ones.
    d.AsteroidAspect.ATA2.fill(3);
    ASSERT_TRUE(EventRead(d, w, ast, "E", name, p, s, 0));
    EXPECT_EQ(d.AsteroidAspect.ATA2[0], 7);
    // The unreadable piece still takes up its position: entry 1 keeps the 3, and 9 goes to entry
    // 2.
    EXPECT_EQ(d.AsteroidAspect.ATA2[1], 3);
    EXPECT_EQ(d.AsteroidAspect.ATA2[2], 9);
    EXPECT_EQ(d.AsteroidAspect.ATA2[69], 3);

    // Texts are cut to their field; a truncated section reads what it has.
    r = ReadFresh(FileWith("_H=T\n_T=22\nMM3=ABCDEFGHIJKLMNOPQRST\n"), "E");
    ASSERT_TRUE(r.Ok);
    EXPECT_EQ(r.Def.Term.MM3.Str(), "ABCDEFGHIJKLMNO");
    // The file ends inside a condition and without a line break; the last line still has to be
    // read.
    WriteBytes(folder_ / "Cut.ini", "[E]\n_H=Cut\n_T=35\nPRICE1=4\nPRICE3=1;2");
    TSpecIniFile cut(folder_ / "Cut.ini");
    r = ReadFresh(cut, "E");
    ASSERT_TRUE(r.Ok);
    EXPECT_EQ(r.Def.PriceBarShape.PRICE1, 4);
    EXPECT_EQ(r.Def.PriceBarShape.PRICE3.Mode, 1);
    EXPECT_EQ(r.Def.PriceBarShape.PRICE3.Value, 2);
    EXPECT_EQ(r.Def.PriceBarShape.PRICE3.Grade, 1); // the missing words' defaults
    // PRICE5 has no key at all and gets the condition defaults as a whole.
    EXPECT_EQ(r.Def.PriceBarShape.PRICE5.MaxGrade, 2);
    EXPECT_EQ(r.Def.PriceBarShape.PRICE8, -1);

    // Sections without a kind are kind 0; kinds without keys and kinds above 51 read only the common keys.
    r = ReadFresh(FileWith("_H=N\nP0=1\n"), "E");
    ASSERT_TRUE(r.Ok);
    EXPECT_EQ(r.Def._T, 0);
    EXPECT_EQ(r.Def.ZodiacPosition.P0, 1);
    // 28 and 38 are valid kinds without keys, 52 and 255 lie beyond the table. The P0 key belongs
    // to kind 0 and must not be taken up by any of them.
    for (int kind : {28, 38, 52, 255}) {
        r = ReadFresh(FileWith("_H=N\n_T=" + std::to_string(kind) + "\nVVal2=4\nP0=1\n"), "E");
        ASSERT_TRUE(r.Ok);
        EXPECT_EQ(r.Def._T, kind);
        EXPECT_EQ(r.Def.VVal2, 4);
        // The whole area must still be zero, which also rules out defaults borrowed from a
        // neighbouring kind.
        EXPECT_EQ(r.Def.Params, TEventDef().Params);
    }
}

TEST_F(EventIniTest, FreshDefaultsKeepEventsFromInheritingEachOthersValues)
{
    // The text continues with a second section of the same kind that leaves out ZR2 and ZR3.
    TSpecIniFile& ini = FileWith("_H=First\n_T=19\nZR1=1\nZR2=4\nZR3=6\n"
                                 "[Second]\n_H=Second\n_T=19\nZR1=0\n");
    double w, p, s;
    std::string name;
    TEventDef working = EventReadDefaults(ini, "E");
    ASSERT_TRUE(EventRead(working, w, ini, "E", name, p, s, 0));
    // The kept keys take the values passed in: a reused definition hands them on...
    ASSERT_TRUE(EventRead(working, w, ini, "Second", name, p, s, 0));
    // The 4 comes from the first section, because the second one has no ZR2 to replace it.
    EXPECT_EQ(working.ZodiacReception.ZR2, 4);
    // ...a fresh copy of the kind's defaults does not.
    const ReadResult second = ReadFresh(ini, "Second");
    ASSERT_TRUE(second.Ok);
    // The reason to call EventReadDefaults before each EventRead when one definition is used in a
    // loop.
    EXPECT_EQ(second.Def.ZodiacReception.ZR2, 0);
    EXPECT_EQ(second.Def.ZodiacReception.ZR3, 0);
}

TEST_F(EventIniTest, DefaultsForASection)
{
    TSpecIniFile& ini = FileWith("_T=51\n[Big]\n_T=200\n[Aspect]\n_T=2\n[None]\nX=1\n");
    const TEventDef d51 = EventReadDefaults(ini, "E");
    // The table entry at 51 carries kind 50, so the kind in the result has to come from the
    // section itself.
    EXPECT_EQ(d51._T, 51);
    EXPECT_EQ(d51.Params, DefaultEventDefs()[51].Params);
    // A kind past the table keeps its number but gets empty parameters, so no entry outside the
    // table is used.
    EXPECT_EQ(EventReadDefaults(ini, "Big")._T, 200);
    EXPECT_EQ(EventReadDefaults(ini, "Big").Params, TEventDef().Params);
    EXPECT_EQ(EventReadDefaults(ini, "Aspect").Aspect.A6, 4);
    // Without a _T key the section counts as kind 0, the same rule EventRead follows.
    EXPECT_EQ(EventReadDefaults(ini, "None")._T, 0);
}

} // namespace
