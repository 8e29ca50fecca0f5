// The chart options files: groups 0, 1 and 2 round-trip, the colour file of group 25, body sets and
// flag arrays, keys kept when absent, and the start-up order with the trader options.
#include "astro/chart/chart_options.hpp"
#include "core/dignities/dignities.hpp"
#include "core/settings/astro_settings.hpp"
#include "core/settings/chart_view_settings.hpp"
#include "options_fixture.hpp"

namespace optionstest {
namespace {

using ChartOptionsFile = OptionsTest;

const qv::TByteSet kMainGroups = qv::MakeByteSet({0, 1, 2});

TEST_F(ChartOptionsFile, GroupsZeroToTwoRoundTripEverySetting)
{
    const qv::OptionTable table = qv::ChartOptionsTable(kMainGroups, natal_, second_);
    auto assign = [&](int salt) {
        int n = salt;
        for (const qv::OptionRow& row : table) {
            ++n;
            switch (row.Type) {
            case qv::OptionType::Integer:
                row.Set(std::int64_t{2000 + n});
                break;
            case qv::OptionType::Byte:
                row.Set(std::int64_t{n % 13});
                break;
            case qv::OptionType::Boolean:
                row.Set((n % 2) == 0);
                break;
            case qv::OptionType::Double:
                row.Set(n * 0.5 - 3.0);
                break;
            case qv::OptionType::Text:
                row.Set("folder " + std::to_string(n));
                break;
            case qv::OptionType::ByteSet:
                row.Set(qv::MakeByteSet({n % 10, 20 + n % 7}));
                break;
            case qv::OptionType::Flags: {
                qv::ChartFlagWords flags{};
                for (std::size_t k = 0; k < flags.size(); ++k)
                    flags[k] = static_cast<std::uint16_t>((k + static_cast<std::size_t>(n)) % 10);
                row.Set(flags);
                break;
            }
            }
        }
    };
    assign(0);
    std::vector<qv::OptionValue> saved;
    for (const qv::OptionRow& row : table)
        saved.push_back(row.Get());
    ASSERT_TRUE(qv::SaveColorOptions(qv::ChartOptionsFileName, kMainGroups, natal_, second_));
    assign(1);
    qv::LoadColorOptions(qv::ChartOptionsFileName, kMainGroups, natal_, second_);
    for (std::size_t i = 0; i < table.size(); ++i)
        EXPECT_EQ(table[i].Get(), saved[i]) << table[i].Section << "/" << table[i].Key;

    // Both flag arrays, as they stand in the charts.
    EXPECT_EQ(std::get<qv::ChartFlagWords>(table[table.size() - 2].Get()), natal_.BodyOn);
    EXPECT_NE(natal_.BodyOn, second_.BodyOn);
    const std::string mask = FileValue(Home() / qv::ChartOptionsFileName, "AST2_MASKA");
    EXPECT_EQ(std::count(mask.begin(), mask.end(), ','), 40);
    EXPECT_TRUE(messages_.empty());
}

TEST_F(ChartOptionsFile, SetsAndFlagsInTheirFileForms)
{
    qv::SignExaltations[2].reset(); // Gemini: none
    natal_.BodyOn.fill(0);
    natal_.BodyOn[0] = 1;
    natal_.BodyOn[39] = 9;
    ASSERT_TRUE(qv::SaveColorOptions(qv::ChartOptionsFileName, kMainGroups, natal_, second_));
    const fs::path file = Home() / qv::ChartOptionsFileName;
    EXPECT_EQ(FileValue(file, "Array_Of_Exalt_Zodiak3"), "*");
    EXPECT_EQ(FileValue(file, "Array_Of_Exalt_Zodiak4"), "5,8,");
    EXPECT_EQ(FileValue(file, "Array_Of_Dominant_Zodiak_Single8"), "9");
    EXPECT_EQ(
        FileValue(file, "AST1_MASKA"), "1," + [] {
            std::string s;
            for (int k = 1; k < 39; ++k)
                s += "0,";
            return s;
        }() + "9,");
    EXPECT_EQ(FileValue(file, "DeclinationOrbis"), "0.1666666667");

    qv::SignExaltations[2] = qv::MakeByteSet({4});
    natal_.BodyOn.fill(1);
    qv::LoadColorOptions(qv::ChartOptionsFileName, kMainGroups, natal_, second_);
    EXPECT_TRUE(qv::SignExaltations[2].none());
    EXPECT_EQ(natal_.BodyOn[0], 1);
    EXPECT_EQ(natal_.BodyOn[20], 0);
    EXPECT_EQ(natal_.BodyOn[39], 9);
    // The dignities follow the tables.
    EXPECT_EQ(qv::DignitySet(3, qv::DignityExaltation), qv::TByteSet());

    // A short flag list replaces only its first entries; words that are no number keep theirs.
    testsupport::WriteBytes(file, "[AST1]\nAST1_MASKA=9,x,0\n[CALCULATION]\nArray_Of_Rules_Zodiak1=\n");
    natal_.BodyOn.fill(1);
    qv::SignRulers[0] = qv::MakeByteSet({4});
    qv::LoadColorOptions(qv::ChartOptionsFileName, kMainGroups, natal_, second_);
    EXPECT_EQ(natal_.BodyOn[0], 9);
    EXPECT_EQ(natal_.BodyOn[1], 1);
    EXPECT_EQ(natal_.BodyOn[2], 0);
    EXPECT_EQ(natal_.BodyOn[3], 1);
    EXPECT_EQ(qv::SignRulers[0], qv::MakeByteSet({4})); // an empty value gives the present set
}

TEST_F(ChartOptionsFile, TheColourFileChangesOnlyTheColours)
{
    qv::ColorsColor_SkyColor = 0x010203;
    qv::ColorsColor_ZodiacColor[3] = 0x0A0B0C;
    ASSERT_TRUE(qv::SaveColorOptions(qv::WheelColorsFileName, qv::MakeByteSet({25, 4}), natal_, second_));
    const fs::path file = Home() / qv::WheelColorsFileName;
    EXPECT_EQ(FileKeys(file),
              (std::vector<std::string>{"ColorsColor_SkyColor", "ColorsColor_Circle", "ColorsColor_Deg_Metka",
                                        "ColorsColor_PLanets_Metka_Chart1",
                                        "ColorsColor_PLanets_Metka_Chart2", "Color_Second_Wheel_Filler",
                                        "ColorsColor_ZodiacColor1", "ColorsColor_ZodiacColor2",
                                        "ColorsColor_ZodiacColor3", "ColorsColor_ZodiacColor4"}));
    EXPECT_EQ(FileLines(file).front(), "[ZODIAC]");

    // Read with groups 0, 1 and 2: the colours change, the rest of group 0 does not.
    qv::ColorsColor_SkyColor = 0xFFFFFF;
    qv::ColorsColor_ZodiacColor[3] = 0;
    qv::Left_Right_Circle = false;
    qv::Natal_OrbV[1][4] = 7.5;
    qv::LoadColorOptions(qv::WheelColorsFileName, kMainGroups, natal_, second_);
    EXPECT_EQ(qv::ColorsColor_SkyColor, 0x010203u);
    EXPECT_EQ(qv::ColorsColor_ZodiacColor[3], 0x0A0B0Cu);
    EXPECT_FALSE(qv::Left_Right_Circle);
    EXPECT_DOUBLE_EQ(qv::Natal_OrbV[1][4], 7.5);

    // Other keys of a file stay when it is written; a group without keys does nothing.
    testsupport::WriteBytes(file, "[ZODIAC]\nMine=1\n");
    ASSERT_TRUE(qv::SaveColorOptions(qv::WheelColorsFileName, qv::MakeByteSet({25, 4}), natal_, second_));
    EXPECT_EQ(FileValue(file, "Mine"), "1");
    EXPECT_TRUE(qv::ChartOptionsTable(qv::MakeByteSet({3, 4, 26, 255}), natal_, second_).empty());
}

TEST_F(ChartOptionsFile, MissingKeysKeepTheSettings)
{
    qv::HouseSystemSetting = 7;
    qv::ChartOptions.Swess_Path = "/my/ephe";
    qv::DefaultPlace = "Chicago";
    testsupport::WriteBytes(Home() / qv::ChartOptionsFileName, "[CALCULATION]\nHelio_Cusps=2\n");
    qv::LoadColorOptions(qv::ChartOptionsFileName, kMainGroups, natal_, second_);
    EXPECT_EQ(qv::HouseSystemSetting, 7);
    EXPECT_EQ(qv::ChartOptions.Swess_Path, "/my/ephe");
    EXPECT_EQ(qv::DefaultPlace, "Chicago");
    EXPECT_EQ(qv::ChartOptions.Helio_Cusps, 2);
    // No file at all.
    qv::LoadColorOptions("Missing.ini", kMainGroups, natal_, second_);
    EXPECT_EQ(qv::HouseSystemSetting, 7);
}

// The start-up: the chart options, the house system made 0 before the first chart, then the trader
// options at the main window's first showing. Settings both files hold are one setting.
TEST_F(ChartOptionsFile, StartOrderWithTheTraderOptions)
{
    testsupport::WriteBytes(Home() / qv::ChartOptionsFileName,
                            "[CALCULATION]\nHouse_System=5\nUse_V_Light=0\n");
    qv::LoadColorOptions(qv::ChartOptionsFileName, kMainGroups, natal_, second_);
    EXPECT_EQ(qv::HouseSystemSetting, 5);
    qv::HouseSystemSetting = 0;
    Load(); // no ini1b: the shared keys keep their values
    EXPECT_EQ(qv::HouseSystemSetting, 0);
    EXPECT_FALSE(qv::ChartOptions.Use_V_Light);

    // Both files are written with the one value.
    qv::HouseSystemSetting = 3;
    qv::ChartOptions.Swess_Path = "/opt/ephe with a long name/" + std::string(120, 'e');
    ASSERT_TRUE(Save());
    ASSERT_TRUE(qv::SaveColorOptions(qv::ChartOptionsFileName, kMainGroups, natal_, second_));
    EXPECT_EQ(FileValue(Ini1b(), "House_System"), "3");
    EXPECT_EQ(FileValue(Home() / qv::ChartOptionsFileName, "House_System"), "3");
    EXPECT_EQ(FileValue(Ini1b(), "Swess_Path"), qv::ChartOptions.Swess_Path);
    EXPECT_EQ(FileValue(Home() / qv::ChartOptionsFileName, "Swess_Path"), qv::ChartOptions.Swess_Path);
}

} // namespace
} // namespace optionstest
