// A figure as one settings section: the stored forms, the kind groups, the values of absent keys,
// and a damaged ratio table that loses nothing else.
#include "chart/figures/primitive.hpp"
#include "core/settings/settings_file.hpp"
#include "prices/series/series_fixture.hpp"
#include "support/program_folders.hpp"

#include <gtest/gtest.h>

using namespace seriestest;
using qv::TPrimitive;

namespace {

class FigureStorage : public ::testing::Test
{
protected:
    // The folder is declared before the series, so it is in place when the series and the figures
    // are made and goes only after them.
    testsupport::OwnProgramFolder home_;
    std::unique_ptr<qv::TTime_Set> series_ = Series(Day);

    std::unique_ptr<TPrimitive> Make(int Kind, int SubKind = 0)
    {
        return TPrimitive::Create(Kind, 0, *series_, SubKind);
    }
    // The result is the text of a file with the single section P. Comparing two such texts
    // compares every key the figure stores, without naming the fields one by one.
    static std::string Section(const TPrimitive& F)
    {
        qv::TSpecIniFile ini(qv::TSpecIniFile::InMemory{}, "");
        F.SaveToIni(ini, "P");
        return ini.Text();
    }
};

} // namespace

TEST_F(FigureStorage, StoredForms)
{
    auto f = Make(0);
    f->price_max = 123.25;
    qv::TSpecIniFile ini(qv::TSpecIniFile::InMemory{}, "");
    f->SaveToIni(ini, "Primitive0");
    // The count is for a kind without a group of its own; kinds such as 22 or 26 add their keys to
    // these.
    EXPECT_EQ(ini.ReadSection("Primitive0").size(), 106u) << "the keys of every kind";
    EXPECT_EQ(ini.ReadSection("Primitive0").front(), "Use");
    EXPECT_EQ(ini.ReadSection("Primitive0").back(), "Counter_Distance_Price");
    // A line style is stored as colour, background, pen style and width, parted by \x01. The
    // literal is broken after each \x01 because a hex escape would take the digits that follow
    // into itself.
    EXPECT_EQ(ini.ReadString("Primitive0", "Trend_Line", ""), "8388608\x01"
                                                              "65535\x01"
                                                              "1\x01"
                                                              "1");
    // The first point was never placed. Its unset marker is written out as a number like any other
    // price, with ten decimals.
    EXPECT_EQ(ini.ReadString("Primitive0", "price_min", ""), "10000000000.0000000000");
    EXPECT_EQ(ini.ReadString("Primitive0", "price_max", ""), "123.2500000000");
    const std::string ratios = ini.ReadString("Primitive0", "FibRatios", "");
    // A ratio record has seven fields parted by \x01, the first of them the value with seven
    // decimals, and ends with \x02.
    EXPECT_EQ(ratios.substr(0, ratios.find('\x02')), "38.2000000\x01"
                                                     "1\x01"
                                                     "16711680\x01"
                                                     "65535\x01"
                                                     "1\x01"
                                                     "0\x01"
                                                     "0");
    // The last record is ended by \x02 as well, so the marks count the records.
    EXPECT_EQ(std::count(ratios.begin(), ratios.end(), '\x02'), 142);
    EXPECT_EQ(ini.ReadString("Primitive0", "Text_Style", ""), "0,");
    // A typed text loses its control characters.
    f->Text_Text = "a\tb\nc";
    // Saving again into the same section replaces the earlier values. A line break left in the
    // text would cut the entry in two, as each key takes one line.
    f->SaveToIni(ini, "Primitive0");
    EXPECT_EQ(ini.ReadString("Primitive0", "Text_Text", ""), "a b c");
    // The kind groups.
    struct Group
    {
        int kind, sub;
        const char* key;
    };
    for (const Group& g : {Group{22, 0, "PlLines_PlusMinus"},
                           {24, 0, "PlLines1_H"},
                           {16, 0, "Primitive1617_Val5"},
                           {25, 0, "ScriptFN"},
                           {26, 0, "Spiral_Direction"},
                           {11, 0, "Cycle_Overtones"}}) {
        const std::string all = Section(*Make(g.kind, g.sub));
        EXPECT_NE(all.find(std::string(g.key) + "="), std::string::npos) << g.kind;
        // The key must also be missing from a trend line's section, which shows that it belongs to
        // the group and not to the common keys. The equals sign keeps a longer key with the same
        // beginning from matching.
        EXPECT_EQ(Section(*Make(0)).find(std::string(g.key) + "="), std::string::npos) << g.kind;
    }
}

TEST_F(FigureStorage, EachKindComesBackWhole)
{
    for (const auto& [kind, sub] : {std::pair{0, 0},
                                    {2, 2},
                                    {8, 0},
                                    {11, 2},
                                    {13, 3},
                                    {16, 1},
                                    {22, 1},
                                    {24, 0},
                                    {25, 0},
                                    {26, 0},
                                    {23, 9}}) {
        auto f = Make(kind, sub);
        f->price_min = 1.25;
        f->t_min = 0.0123456789;
        f->price_max = 2;
        f->t_max = 0.5;
        f->ClickProceessed = f->ClickCount;
        f->Locked = true;
        f->Trend_Line = {1, 2, 3, 4};
        // The value uses all seven decimals a ratio is stored with, so it can come back exactly.
        f->FibRatios[5].Value = 12.3456789;
        f->FibRatios[5].Extra = 2;
        f->Fib_AZ = "38.2,61.8,255";
        f->Gan_Fan_Lines1 = "1x1 Red;50%";
        f->Text_Style.reset();
        f->Cycle_Overtones.set(3);
        if (kind == 13) f->Pl_Time_Lines_Steps = "10 20";
        f->Primitive1617_Val3 = 9;
        // An emptied set needs a stored form of its own, since a blank value is read as the
        // default of all ten bodies.
        f->PlLines_Obj.reset();
        f->PlLines_Color[9] = 77;
        f->PlLines1_H = "2 3";
        f->Spiral_Cycles = 4;
        f->Counter_Scale = 2.5;
        const std::string written = Section(*f);
        // The reader starts as a trend line, so the kind must come from the section, and with it
        // the keys of that kind's group.
        auto g = Make(0);
        qv::TSpecIniFile ini(qv::TSpecIniFile::InMemory{}, written);
        g->LoadFromIni(ini, "P", true);
        EXPECT_EQ(Section(*g), written) << kind << "/" << sub;
        EXPECT_EQ(FigureKindNumber(g->Kind), kind);
        // Equal texts would not reveal a digit already lost in the first save, so the value itself
        // is compared too.
        EXPECT_EQ(g->FibRatios[5].Value, 12.3456789);
    }
    // The planetary steps are read only for the planetary steps figure.
    auto steps = Make(13, 0);
    steps->Pl_Time_Lines_Steps = "10 20";
    auto reader = Make(0);
    qv::TSpecIniFile ini(qv::TSpecIniFile::InMemory{}, Section(*steps));
    reader->LoadFromIni(ini, "P", true);
    EXPECT_EQ(reader->Pl_Time_Lines_Steps, "15 30 45 60 75 90");
}

TEST_F(FigureStorage, AbsentKeysAndDamagedValues)
{
    // The fields start with values that are not their defaults, which tells a field that was reset
    // from one that was left alone.
    auto f = Make(22, 0);
    f->Parallel_Lines_Kind = 1;
    f->Counter_Obj2 = 7;
    f->Text_VerticalAlignment = 2;
    f->PlLines_Obj.reset();
    f->Trend_Line.Color = 5;
    qv::TSpecIniFile ini(qv::TSpecIniFile::InMemory{}, "[P]\nKind=22\nCounter_Obj=3\nTrend_Line=9\x01x\x01"
                                                       "2\nPitchfork_Kind=abc\nPlLines_Obj=\n");
    f->Pitchfork_Kind = 4;
    f->LoadFromIni(ini, "P", true);
    EXPECT_EQ(f->Parallel_Lines_Kind, 0);
    // An absent second body takes the value of Counter_Obj from the section, 3, and not the 7 the
    // figure had.
    EXPECT_EQ(f->Counter_Obj2, 3) << "the first body read";
    EXPECT_EQ(f->Text_VerticalAlignment, 0);
    EXPECT_EQ(f->PlLines_Obj, qv::TByteSet(0x3FF)) << "bodies 0 to 9";
    // The fields of a line style are read one by one: 9 and 2 are taken although the word between
    // them can't be read.
    EXPECT_EQ(f->Trend_Line.Color, 9);
    EXPECT_EQ(f->Trend_Line.Background, 65535) << "a word that is no number keeps its field";
    EXPECT_EQ(f->Trend_Line.PenStyle, 2);
    // An unreadable value differs from an absent key: Parallel_Lines_Kind, which is absent, went
    // back to 0, while this field keeps its 4.
    EXPECT_EQ(f->Pitchfork_Kind, 4) << "no number: the value it had";
    // "*" is the empty set.
    qv::TSpecIniFile empty(qv::TSpecIniFile::InMemory{}, "[P]\nKind=22\nPlLines_Obj=*\n");
    f->LoadFromIni(empty, "P", true);
    EXPECT_TRUE(f->PlLines_Obj.none());

    // A ratio table whose second record is damaged: that record keeps its built-in values, the first
    // is read, fewer than 142 records leave the rest built in, and every key after it is read.
    auto fib = Make(2);
    fib->FibRatios[7].Value = 1;
    // The third field of the second record is no number. The last \x02 is followed by the line end
    // and another key, which shows whether reading goes on after the damage.
    qv::TSpecIniFile damaged(qv::TSpecIniFile::InMemory{}, "[P]\nKind=2\nFibRatios=11\x01"
                                                           "0\x01"
                                                           "1\x01"
                                                           "2\x01"
                                                           "3\x01"
                                                           "4\x01"
                                                           "1\x02"
                                                           "22\x01"
                                                           "1\x01"
                                                           "x\x01"
                                                           "0\x01"
                                                           "1\x01"
                                                           "0\x01"
                                                           "0\x02\n"
                                                           "Gan_Fan_Lines1=2x1\n");
    fib->LoadFromIni(damaged, "P", true);
    EXPECT_EQ(fib->FibRatios[0].Value, 11);
    EXPECT_EQ(fib->FibRatios[0].Visible, 0);
    EXPECT_EQ(fib->FibRatios[0].PenWidth, 3);
    // A ratio record is taken whole or not at all: its value 22 could be read but is dropped with
    // the rest, unlike the separate fields of a line style.
    EXPECT_EQ(fib->FibRatios[1].Value, 50) << "the built-in record";
    // Reading the ratios first puts back the whole built-in table, so the 1 set above is gone
    // although the section has no eighth record.
    EXPECT_EQ(fib->FibRatios[7].Value, 200) << "the built-in table, not the figure's";
    EXPECT_EQ(fib->Gan_Fan_Lines1, "2x1");
    // Without ReadRatios the table stays.
    fib->FibRatios[7].Value = 1;
    // The same section is read again, and only the flag differs.
    fib->LoadFromIni(damaged, "P", false);
    EXPECT_EQ(fib->FibRatios[7].Value, 1);
}
