// The value encodings of the settings files: doubles, arrays, byte sets, string lists, erasing.
#include "core/settings/settings_file.hpp"
#include "support/program_folders.hpp"

#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using testsupport::ScratchFolder;
using testsupport::WriteBytes;

using qv::TByteSet;
using qv::TSpecIniFile;

namespace {

class SpecIniFileTest : public ::testing::Test
{
protected:
    std::filesystem::path File() const { return folder_ / "Settings.ini"; }
    std::string Raw(std::string_view key)
    {
        TSpecIniFile ini(File());
        return ini.ReadString("S", key, "<absent>");
    }
    ScratchFolder folder_;
};

TEST_F(SpecIniFileTest, DoublesHaveTenDecimalsAndNoBlanks)
{
    {
        TSpecIniFile ini(File());
        ini.WriteDouble("S", "a", 1.5);
        ini.WriteDouble("S", "b", -0.25);
        ini.WriteDouble("S", "c", 12345678.125);
        ini.UpdateFile();
    }
    EXPECT_EQ(Raw("a"), "1.5000000000");
    EXPECT_EQ(Raw("b"), "-0.2500000000");
    EXPECT_EQ(Raw("c"), "12345678.1250000000");
    TSpecIniFile ini(File());
    EXPECT_DOUBLE_EQ(ini.ReadDouble("S", "b", 9), -0.25);
}

TEST_F(SpecIniFileTest, ReadDoubleTakesACommaAndFallsBackToTheDefault)
{
    TSpecIniFile ini(File());
    ini.WriteString("S", "comma", "1,5");
    ini.WriteString("S", "blanks", "2.25   ");
    ini.WriteString("S", "word", "abc");
    ini.WriteString("S", "empty", "");
    EXPECT_DOUBLE_EQ(ini.ReadDouble("S", "comma", 0), 1.5);
    EXPECT_DOUBLE_EQ(ini.ReadDouble("S", "blanks", 0), 2.25);
    EXPECT_DOUBLE_EQ(ini.ReadDouble("S", "word", 7), 7);
    EXPECT_DOUBLE_EQ(ini.ReadDouble("S", "empty", 7), 7);
    EXPECT_DOUBLE_EQ(ini.ReadDouble("S", "absent", 7), 7);

    // Values that are no numbers are written as some text, and read back as the default.
    ini.WriteDouble("S", "nan", std::nan(""));
    ini.WriteDouble("S", "inf", HUGE_VAL);
    EXPECT_DOUBLE_EQ(ini.ReadDouble("S", "nan", 3), 3);
    EXPECT_DOUBLE_EQ(ini.ReadDouble("S", "inf", 3), 3);
}

TEST_F(SpecIniFileTest, IntegerArraysEndWithAComma)
{
    {
        TSpecIniFile ini(File());
        ini.WriteIntegerArray("S", "one", {5});
        ini.WriteIntegerArray("S", "three", {1, -2, 3});
        ini.WriteIntegerArray("S", "none", {});
        ini.WriteWordArray("S", "words", {0, 65535});
        ini.WriteByteArray("S", "bytes", {7, 255});
        ini.UpdateFile();
    }
    EXPECT_EQ(Raw("one"), "5,");
    EXPECT_EQ(Raw("three"), "1,-2,3,");
    EXPECT_EQ(Raw("none"), "");
    EXPECT_EQ(Raw("words"), "0,65535,");
    EXPECT_EQ(Raw("bytes"), "7,255,");

    TSpecIniFile ini(File());
    std::vector<std::uint16_t> words;
    ini.ReadWordArray("S", "words", words, {1, 1, 1});
    EXPECT_EQ(words, (std::vector<std::uint16_t>{0, 65535, 1}));
    std::vector<std::uint8_t> bytes;
    ini.ReadByteArray("S", "bytes", bytes, {0, 0});
    EXPECT_EQ(bytes, (std::vector<std::uint8_t>{7, 255}));
}

TEST_F(SpecIniFileTest, IntegerArrayReading)
{
    struct Case
    {
        const char* stored; // nullptr: no key
        std::vector<std::int32_t> defaults;
        std::vector<std::int32_t> expected;
    };
    const Case cases[] = {
        {"5", {0}, {5}},
        {"5,", {0}, {5}},
        {"7,,x", {1, 2, 3}, {7, 2, 3}},     // runs of separators are one; x keeps its default
        {"4;5", {1}, {1}},                  // ";" is no separator here: one unreadable word
        {"1,2,3,4", {0, 0}, {1, 2}},        // words beyond the array are ignored
        {" ,8\t9 ,", {0, 0, 0}, {8, 9, 0}}, // blanks and control characters separate too
        {"0x10,$F", {0, 0}, {16, 15}},      // hexadecimal as the integer reading takes it
        {nullptr, {4, 5}, {4, 5}},
        {"", {4, 5}, {4, 5}},
    };
    TSpecIniFile ini(File());
    for (const Case& c : cases) {
        ini.EraseSection("S");
        if (c.stored) ini.WriteString("S", "k", c.stored);
        std::vector<std::int32_t> values{99};
        ini.ReadIntegerArray("S", "k", values, c.defaults);
        EXPECT_EQ(values, c.expected) << (c.stored ? c.stored : "(absent)");
    }
}

TEST_F(SpecIniFileTest, LongArraysAreReadToTheirEnd)
{
    // The counter of words never wraps: element 300 comes from word 301, not element 44.
    std::vector<std::int32_t> written(400);
    for (int i = 0; i < 400; ++i)
        written[i] = i * 3;
    TSpecIniFile ini(File());
    ini.WriteIntegerArray("S", "long", written);
    std::vector<std::int32_t> read;
    ini.ReadIntegerArray("S", "long", read, std::vector<std::int32_t>(400, -1));
    EXPECT_EQ(read, written);
}

TEST_F(SpecIniFileTest, FloatArraysUseSemicolonsAndThePoint)
{
    {
        TSpecIniFile ini(File());
        ini.WriteFloatArray("S", "f", {1.5, 2, 0.25, -1e-7, 1e20, 0.1});
        ini.UpdateFile();
    }
    EXPECT_EQ(Raw("f"), "1.5;2;0.25;-1E-7;1E20;0.1;");
    TSpecIniFile ini(File());
    std::vector<double> values;
    ini.ReadFloatArray("S", "f", values, {0, 0, 0, 0, 0, 0, 9});
    EXPECT_EQ(values, (std::vector<double>{1.5, 2, 0.25, -1e-7, 1e20, 0.1, 9}));

    // A comma is no separator and no decimal point here: "1,5" is one word that is no number.
    ini.WriteString("S", "g", "1,5;x;3");
    ini.ReadFloatArray("S", "g", values, {7, 8, 9});
    EXPECT_EQ(values, (std::vector<double>{7, 8, 3}));
}

TEST_F(SpecIniFileTest, ByteSets)
{
    {
        TSpecIniFile ini(File());
        ini.WriteByteSet("S", "members", qv::MakeByteSet({12, 3, 7}));
        ini.WriteByteSet("S", "empty", TByteSet());
        ini.WriteByteSet("S", "top", qv::MakeByteSet({0, 255}));
        ini.UpdateFile();
    }
    EXPECT_EQ(Raw("members"), "3,7,12,");
    EXPECT_EQ(Raw("empty"), "*");
    EXPECT_EQ(Raw("top"), "0,255,");

    TSpecIniFile ini(File());
    const TByteSet fallback = qv::MakeByteSet({99});
    TByteSet s;
    ini.ReadByteSet("S", "members", s, fallback);
    EXPECT_EQ(s, qv::MakeByteSet({3, 7, 12}));
    ini.ReadByteSet("S", "empty", s, fallback);
    EXPECT_TRUE(s.none()) << "\"*\" is the empty set, not the default";
    ini.ReadByteSet("S", "top", s, fallback);
    EXPECT_EQ(s, qv::MakeByteSet({0})) << "member 255 never comes back";
    ini.ReadByteSet("S", "absent", s, fallback);
    EXPECT_EQ(s, fallback);
    ini.WriteString("S", "wide", "300,2,");
    ini.ReadByteSet("S", "wide", s, fallback);
    EXPECT_EQ(s, qv::MakeByteSet({2, 44}));
    ini.WriteString("S", "junk", "x,-1,511,5");
    ini.ReadByteSet("S", "junk", s, fallback);
    EXPECT_EQ(s, qv::MakeByteSet({5}));
}

TEST_F(SpecIniFileTest, StringLists)
{
    {
        TSpecIniFile ini(File());
        ini.WriteStrings("S", "abc", {"a", "b", "c"}, '|');
        ini.WriteStrings("S", "none", {}, '|');
        ini.UpdateFile();
    }
    EXPECT_EQ(Raw("abc"), "|a|b|c");
    EXPECT_EQ(Raw("none"), "");
    TSpecIniFile ini(File());
    std::vector<std::string> items{"old"};
    ini.ReadStrings("S", "abc", items, '|');
    EXPECT_EQ(items, (std::vector<std::string>{"a", "b", "c"}));
    ini.WriteString("S", "gaps", "|a||b");
    ini.ReadStrings("S", "gaps", items, '|');
    EXPECT_EQ(items, (std::vector<std::string>{"a", "b"}));
    ini.ReadStrings("S", "absent", items, '|');
    EXPECT_TRUE(items.empty());
}

TEST_F(SpecIniFileTest, UserTextsCannotStartAKeyOrASection)
{
    {
        TSpecIniFile ini(File());
        ini.WriteUserText("S", "name", "Sun\r\n[Other]\nkey=1\t\x01\x7f\xe9");
        ini.UpdateFile();
    }
    EXPECT_EQ(Raw("name"), "Sun  [Other] key=1   \xe9");
    TSpecIniFile ini(File());
    EXPECT_EQ(ini.ReadString("Other", "key", "<absent>"), "<absent>");
}

TEST_F(SpecIniFileTest, ErasingSections)
{
    WriteBytes(File(), "[CONTROLS]\na=1\n[Model1]\nb=2\n[model2]\nc=3\n[Other]\nd=[x]\n");
    {
        TSpecIniFile ini(File());
        ini.EraseSectionsWithPrefix("Model");
        EXPECT_EQ(ini.ReadString("Model1", "b", "-"), "-");
        EXPECT_EQ(ini.ReadString("model2", "c", "-"), "3") << "the prefix compares with case";
        EXPECT_EQ(ini.ReadString("CONTROLS", "a", "-"), "1");
        // A key line holding both brackets names the section "d=x", which does not exist.
        ini.EraseAllSections();
        EXPECT_TRUE(ini.ReadAll().empty());
    }
    TSpecIniFile ini(File());
    ini.WriteString("A", "k", "v");
    ini.WriteString("B", "k", "v");
    ini.EraseSectionsWithPrefix("");
    EXPECT_EQ(ini.ReadString("A", "k", "-"), "-");
    EXPECT_EQ(ini.ReadString("B", "k", "-"), "-");
}

// 30,000 sections (it took 51 s when every erased name rebuilt the section index).
TEST_F(SpecIniFileTest, ErasingManySections)
{
    std::string text = "; kept\n";
    for (int i = 0; i < 30000; ++i)
        text += "[Run" + std::to_string(i) + "]\nk=" + std::to_string(i) + "\n[Keep" + std::to_string(i) +
                "]\nk=1\n";
    WriteBytes(File(), text);
    TSpecIniFile ini(File());
    ini.EraseSectionsWithPrefix("Run");
    EXPECT_EQ(ini.ReadString("Run0", "k", "-"), "-");
    EXPECT_EQ(ini.ReadString("run29999", "k", "-"), "-");
    EXPECT_EQ(ini.ReadString("Keep29999", "k", "-"), "1");
    EXPECT_EQ(ini.ReadAll().size(), 1u + 2 * 30000);
    ini.EraseAllSections();
    EXPECT_EQ(ini.ReadAll(), (std::vector<std::string>{"; kept"}));
}

} // namespace
