// The trader options files: keys and their order, the natal zone, the trade time and holidays, byte
// keys, read-only files, the mark colour's key, and damaged files.
#include "astro/chart/chart_options.hpp"
#include "core/programpaths/program_paths.hpp"
#include "core/settings/astro_settings.hpp"
#include "core/settings/backtest_settings.hpp"
#include "core/settings/price_settings.hpp"
#include "core/settings/settings_records.hpp"
#include "core/settings/trader_settings.hpp"
#include "core/settings/view_settings.hpp"
#include "options_fixture.hpp"

#include <algorithm>
#include <sys/stat.h>

namespace optionstest {
namespace {

// The whole vector is compared with the keys read from a saved file, so a key added, dropped or
// moved in the table has to change here at the same place. Both the first-run test and the test of
// typed texts rely on it.
const std::vector<std::string> kTraderCoordKeys = {"TIME_ZONE",
                                                   "TIME_ZONE_NATAL",
                                                   "LATITUDE_NATAL",
                                                   "LONGITUDE_NATAL",
                                                   "PLACE_NATAL",
                                                   "LATITUDE_STOCK",
                                                   "LONGITUDE_STOCK",
                                                   "PLACE_STOCK",
                                                   "DrawTimeGrid",
                                                   "DrawTimeGrid_Style",
                                                   "DrawTimeGrid_Color",
                                                   "Time_Scale_Dencity1",
                                                   "Use_CrossHair",
                                                   "STOCK_DIRECTORY",
                                                   "STOCK_PAGE_INDEX",
                                                   "STOCK_StrGridEquitiesRow",
                                                   "Trade_Time",
                                                   "Gap_Holidays",
                                                   "CurrentSiderialMode",
                                                   "Chinese_Window",
                                                   "GraphStyle_Width",
                                                   "StockColor",
                                                   "Use_Active_Cursor",
                                                   "Use_Design_Hints",
                                                   "Primitive_Metka_Radius",
                                                   "Japanese_Density",
                                                   "ZUR_In_Main_Window",
                                                   "ZUR_Result_Color",
                                                   "Mouse_Speed_Screen1",
                                                   "Mouse_Speed_Cursor",
                                                   "Prolong_Last_Price_Bar",
                                                   "Prolong_Last_Price_Bar_Width",
                                                   "Display_Count_Down",
                                                   "Screen_Proportions_TextColor",
                                                   "Expand_MaxV_For_Close",
                                                   "Expand_MinV_For_Close",
                                                   "LBC_View_Left_Margin_For_MinV_MaxV",
                                                   "ResultColor",
                                                   "Screen_Proportions_Left_Digits",
                                                   "Screen_Proportions_Time_HRect_FontSize",
                                                   "Screen_Proportions_Digits_Position",
                                                   "Screen_Heights_Chart",
                                                   "Screen_Heights_Volume",
                                                   "Screen_Heights_Indicator",
                                                   "Screen_Heights_SS",
                                                   "Screen_Heights_Solutions",
                                                   "View_Focus_Center",
                                                   "QV_Fuzzy_Membership_Function",
                                                   "QV_Update_Spectrum_When_LBC_Changed",
                                                   "QV_Use_Fast_Ephemeris"};

// Keys 51..113, the mark colour under its one key and the back-up step written too.
const std::vector<std::string> kIni1bKeys = {"TIME_STYLE",
                                             "MILITARY_TIME",
                                             "FONT_NAME",
                                             "FONT_SIZE",
                                             "FONT_STYLE",
                                             "PREDICT_SPAN",
                                             "DownloadWithoutTZDialog",
                                             "DrawStyle",
                                             "LearningColorRed",
                                             "LearningColorGreen",
                                             "TestColorBlue",
                                             "TestColorGreen",
                                             "VerifyingIntervalDensity",
                                             "LearningColor_Blue",
                                             "TestColor_Red",
                                             "QV_LearningColor",
                                             "QV_TestingColor",
                                             "QV_Screen_BkGroundColor",
                                             "AngleScale_Incline",
                                             "Time_Scale_Weekend_Color",
                                             "LoadAutomaticallyCreateDetrOsc",
                                             "LoadAutomaticallyCreateDetrOscWin1",
                                             "LoadAutomaticallyCreateDetrOscWin2",
                                             "LoadAutomaticallyCreateDetrOscWin3",
                                             "Use_Swiss_Ephem_Status",
                                             "Swess_Path",
                                             "House_System",
                                             "Paralaks_Detect",
                                             "Use_V_Light",
                                             "Mean_Moon_Node",
                                             "Planetary_Hours_Algorithm",
                                             "Rising_Algorithm_Use_Refraction",
                                             "Effic_Test_Value_Kind1",
                                             "GetInvolvedPrices_TBeg",
                                             "GetInvolvedPrices_TEnd",
                                             "GetInvolvedPrices_TBeg_Index",
                                             "GetInvolvedPrices_TEnd_Index",
                                             "GraphBarColorPlus",
                                             "GraphBarColorMinus",
                                             "Exclude_Weekends_In_NN",
                                             "UseForVerify",
                                             "QV_Users_Level",
                                             "QV_Use_Astronomy",
                                             "ZUR_SupOptimiztion_For_Wavelets",
                                             "BT_BackUp_After_N_Steps",
                                             "BT_Image_W",
                                             "BT_Image_H",
                                             "BT_Image_Q",
                                             "BT_Strictly_Style",
                                             "Volume_Rect_Part",
                                             "DETRENDED_ZIGZAG_BASIS",
                                             "QV_AlphaBlendValue_Use",
                                             "QV_AlphaBlendValue",
                                             "Spectrum_FastSolutionModel",
                                             "High_Low_LookUp_D",
                                             "Primitive_Metka_Color",
                                             "Primitive_D_Selected",
                                             "Primitive_Fib_Ellipse_Adjust_To",
                                             "QV_Vertical_Scale_Step",
                                             "QV_Charting_Tools_MultiSelection",
                                             "QV_LBC_Draw_Style",
                                             "QV_Critical_X_Cycles_For_Angle_Presentation",
                                             "QV_Set_LBC_On_Last_Bar_When_Download"};

// The ten keys of section COLOR; a settings file keeps the keys of a section together.
const std::vector<std::string> kColorKeys = {
    "LearningColorRed",         "LearningColorGreen",     "TestColorBlue", "TestColorGreen",
    "VerifyingIntervalDensity", "LearningColor_Blue",     "TestColor_Red", "QV_LearningColor",
    "QV_TestingColor",          "QV_Screen_BkGroundColor"};

// The keys of ini1b as the file holds them: section OPTIONS, then section COLOR, each in table order.
std::vector<std::string> Ini1bFileKeys()
{
    // Keys outside section COLOR are copied in their order first, then the ten colour keys are
    // appended. LearningColorRed, for example, stands between DrawStyle and LearningColorGreen in
    // the table list, but in the file it follows QV_Set_LBC_On_Last_Bar_When_Download, so of 63
    // keys the first 53 belong to OPTIONS and the last 10 to COLOR.
    std::vector<std::string> keys;
    for (const std::string& key : kIni1bKeys)
        if (std::find(kColorKeys.begin(), kColorKeys.end(), key) == kColorKeys.end()) keys.push_back(key);
    keys.insert(keys.end(), kColorKeys.begin(), kColorKeys.end());
    return keys;
}

using TraderOptions = OptionsTest;

// Loads before it saves, so that what is written are the values a start leaves in memory. The
// vectors are compared whole, which checks the order of the keys as well as their presence.
TEST_F(TraderOptions, FirstRunWritesBothFilesInTableOrderAndNoRpoFile)
{
    Load();
    ASSERT_TRUE(Save());
    EXPECT_EQ(FileKeys(TraderCoord()), kTraderCoordKeys);
    // Checks the list in this test itself: keys 51 to 113 make 113 - 51 + 1 = 63. A key lost from
    // the list is then reported as such, before the longer comparison with the file.
    ASSERT_EQ(kIni1bKeys.size(), 63u);
    EXPECT_EQ(FileKeys(Ini1b()), Ini1bFileKeys());
    // Saving covers two files; the RPO file is read by Load but must not appear because of Save.
    EXPECT_FALSE(fs::exists(Home() / "RPO.ini"));
    // Doubles are written with ten digits after the point, so the text has to match to the last
    // zero.
    EXPECT_EQ(FileValue(TraderCoord(), "TIME_ZONE"), "-5.0000000000");
    EXPECT_EQ(FileValue(TraderCoord(), "LATITUDE_NATAL"), "40.4251000000");
    // The sections of ini1b as the table groups them.
    const std::vector<std::string> lines = FileLines(Ini1b());
    // Collects the header lines in file order; the test for an empty line comes first because
    // front() needs at least one character. Since the colour keys lie in the middle of the table,
    // writing them in plain table order would open OPTIONS twice, and this list would show three
    // headers.
    std::vector<std::string> sections;
    for (const std::string& line : lines)
        if (!line.empty() && line.front() == '[') sections.push_back(line);
    EXPECT_EQ(sections, (std::vector<std::string>{"[OPTIONS]", "[COLOR]"}));
    EXPECT_TRUE(messages_.empty());
}

// Each setting first gets a value that differs from its fixed default, so the two groups can be
// told apart after Load: the blend value goes from 90 to 150, while the density of 140 stays.
TEST_F(TraderOptions, DefaultsOfAFirstRun)
{
    // Keys with fixed defaults go back to them; the others keep what the program holds.
    qv::TextOptions().DateOrder = 1;
    qv::TextOptions().AmPmDisplay = 1;
    qv::QV_AlphaBlendValue = 90;
    qv::QV_Charting_Tools_MultiSelection = false;
    qv::HouseSystemSetting = 4;
    qv::ChartOptions.Use_V_Light = true;
    // An item is month;day followed by @, so this marks one day. Load has to clear it, which the
    // empty text below shows.
    qv::HolidaysFromText("1;1@");
    qv::Japanese_Density = 140;
    Load();
    EXPECT_EQ(qv::TextOptions().DateOrder, 0);
    EXPECT_EQ(qv::TextOptions().AmPmDisplay, 0);
    EXPECT_EQ(qv::QV_AlphaBlendValue, 150);
    EXPECT_TRUE(qv::QV_Charting_Tools_MultiSelection);
    EXPECT_EQ(qv::HolidaysToText(), "");
    EXPECT_EQ(qv::HouseSystemSetting, 4);
    EXPECT_TRUE(qv::ChartOptions.Use_V_Light);
    EXPECT_EQ(qv::Japanese_Density, 140);
    // The RPO defaults: method 1, field 3, the detrended oscillator's windows.
    EXPECT_EQ(qv::DefaultRpoDescriptor.RpoMethod, 1);
    EXPECT_EQ(qv::DefaultRpoDescriptor.RpoField, 3);
    // The expected windows are taken from the oscillator's settings and not spelled out as
    // numbers, so these two checks keep holding when the defaults of those settings change.
    EXPECT_EQ(qv::DefaultRpoDescriptor.RpoWin1, qv::LoadAutomaticallyCreateDetrOscWin1);
    EXPECT_EQ(qv::DefaultRpoDescriptor.RpoWin3, qv::LoadAutomaticallyCreateDetrOscWin3);
}

// In the chart the digits after the point are minutes, in the file they are a fraction of an hour.
// 5.30 is 5 hours 30 minutes, and 30 / 60 gives 5.5 in the file; -3.75 in the file is 3 hours 45
// minutes west of zero and comes back as -3.45.
TEST_F(TraderOptions, NatalZoneIsDecimalInTheFileAndPackedInTheChart)
{
    natal_.Zone = 5.30;
    ASSERT_TRUE(Save());
    EXPECT_EQ(FileValue(TraderCoord(), "TIME_ZONE_NATAL"), "5.5000000000");

    // The negative case shows that the minutes are converted with the sign kept. The order of the
    // pairs matters: the second leaves -3.45 in the chart, and a check after the loop expects to
    // find it there.
    for (const auto& [text, packed] : {std::pair{"5.5", 5.30}, std::pair{"-3.75", -3.45}}) {
        testsupport::WriteBytes(TraderCoord(), std::string("[OPTIONS]\nTIME_ZONE_NATAL=") + text + "\n");
        // Cleared before each load, so a zone that was not read cannot pass with the value of the
        // pass before.
        natal_.Zone = 0;
        Load();
        EXPECT_NEAR(natal_.Zone, packed, 1e-12) << text;
    }
    // This file has no zone key, a place name of 100 characters and a single coordinate of the
    // exchange, so one load shows a kept value, a shortened one and a replaced one.
    testsupport::WriteBytes(TraderCoord(),
                            "[OPTIONS]\nPLACE_NATAL=" + std::string(100, 'x') + "\nLATITUDE_STOCK=51.3\n");
    Load();
    // Still the value from the last pass of the loop above, as the file just loaded says nothing
    // about the zone.
    EXPECT_NEAR(natal_.Zone, -3.45, 1e-12);
    // A longer name is cut, not refused: of the 100 characters the first 78 are kept.
    EXPECT_EQ(natal_.PlaceName, std::string(78, 'x'));
    EXPECT_DOUBLE_EQ(exchange_.Latitude, 51.3);
    // Keys the file lacks keep the charts' values.
    EXPECT_DOUBLE_EQ(natal_.Latitude, 40.4251);
}

// Follows one pattern throughout: set, save, overwrite in memory, load, compare. Without the
// overwriting, a load that did nothing would pass as well.
TEST_F(TraderOptions, TradeTimeAndHolidaysRoundTripWhole)
{
    qv::HolidaysFromText("1;1@12;25@");
    qv::ProgramTradeTime.Kind = 1;
    qv::ProgramTradeTime.OpenHour = 8.25;
    ASSERT_TRUE(Save());
    EXPECT_EQ(FileValue(TraderCoord(), "Gap_Holidays"), "1;1@12;25@");
    // From here on the file is the sole source of the holidays and the trade time checked below.
    qv::HolidaysFromText("");
    qv::ProgramTradeTime = qv::DefaultTradeTime;
    Load();
    EXPECT_EQ(qv::HolidaysToText(), "1;1@12;25@");
    EXPECT_EQ(qv::ProgramTradeTime.Kind, 1);
    EXPECT_DOUBLE_EQ(qv::ProgramTradeTime.OpenHour, 8.25);

    // Items outside the months and days mark nothing; a full table is written and read whole.
    testsupport::WriteBytes(TraderCoord(), "[OPTIONS]\nGap_Holidays=13;1@2;32@3;4@\n");
    Load();
    // There is no month 13 and no day 32, so the first two items are skipped and reading goes on
    // to the third; a bad item does not end the list.
    EXPECT_EQ(qv::HolidaysToText(), "3;4@");
    // Builds 12 * 31 = 372 items, with days such as 2;31 that no calendar has, because the table
    // takes days 1 to 31 for every month. The months and days ascend, which is the order the text
    // is given back in, so the two strings can be compared directly.
    std::string all;
    for (int m = 1; m <= 12; ++m)
        for (int d = 1; d <= 31; ++d)
            all += std::to_string(m) + ";" + std::to_string(d) + "@";
    qv::HolidaysFromText(all);
    ASSERT_TRUE(Save());
    qv::HolidaysFromText("");
    Load();
    EXPECT_EQ(qv::HolidaysToText(), all);
    // The text has 1845 characters. The check makes sure that the round trip above really used one
    // longer than a length held in a single byte could describe.
    EXPECT_GT(all.size(), 255u);
    // A missing trade time leaves the record as it is.
    testsupport::WriteBytes(TraderCoord(), "[OPTIONS]\n");
    Load();
    EXPECT_EQ(qv::ProgramTradeTime.Kind, 1);
}

// Numbers too large or negative are not refused but reduced modulo 256: 300 - 256 is 44, -1
// becomes 255, and 0x1FF, read as hexadecimal 511, leaves 255 too. A text that is no number leaves
// the setting alone.
TEST_F(TraderOptions, ByteKeysKeepTheLowByteOfWhatIsRead)
{
    struct Case
    {
        const char* text;
        int expected;
    } cases[] = {{"300", 44}, {"-1", 255}, {"0x1FF", 255}, {"7", 7}, {"seven", 7}};
    for (const Case& c : cases) {
        // Set anew for each case, so that "seven" has a known value to keep and does not inherit
        // 255 from an earlier case.
        qv::GraphStyle_Width = 7;
        testsupport::WriteBytes(TraderCoord(), std::string("[OPTIONS]\nGraphStyle_Width=") + c.text + "\n");
        Load();
        EXPECT_EQ(qv::GraphStyle_Width, c.expected) << c.text;
    }
    // A house system outside 0..12 is refused.
    qv::HouseSystemSetting = 2;
    // 13 is the first value above the range and would fit in a byte, so reducing it as for the
    // other byte keys would let it through; the setting needs a range check of its own.
    testsupport::WriteBytes(Ini1b(), "[OPTIONS]\nHouse_System=13\n");
    Load();
    EXPECT_EQ(qv::HouseSystemSetting, 2);
}

// Both numbers are beyond 255, so a margin stored in or read through one byte would come back
// changed: 300 as 44, 3000 as 184.
TEST_F(TraderOptions, ThePriceMarginsAreWholePercentagesUnderTheirKeys)
{
    // The guards are set up before the first assignment, while the two settings still hold their
    // earlier values.
    testsupport::SettingGuard<std::int32_t> top(qv::Expand_MaxV_For_Close), bottom(qv::Expand_MinV_For_Close);
    qv::Expand_MaxV_For_Close = 300; // "Top" 300 stays 300 (a byte would make it 44)
    qv::Expand_MinV_For_Close = 3000;
    ASSERT_TRUE(Save());
    // Zero is neither of the saved values, so each margin has to come from the file.
    qv::Expand_MaxV_For_Close = qv::Expand_MinV_For_Close = 0;
    Load();
    EXPECT_EQ(qv::Expand_MaxV_For_Close, 300);
    EXPECT_EQ(qv::Expand_MinV_For_Close, 3000);
}

// The two files are saved independently: a failure on the first is reported and makes the result
// false, but the second is still written. The mode is set back to 0644 before the checks, which
// also lets the second half of the test write TraderCoord again.
TEST_F(TraderOptions, AReadOnlyTraderCoordIsKeptAndIni1bStillSaved)
{
    testsupport::WriteBytes(TraderCoord(), "[OPTIONS]\nTIME_ZONE=3\n");
    ::chmod(TraderCoord().c_str(), 0444);
    qv::PREDICT_SPAN = 321;
    // False means that at least one file was not saved, not that nothing was saved; PREDICT_SPAN
    // has reached ini1b all the same.
    EXPECT_FALSE(Save());
    ::chmod(TraderCoord().c_str(), 0644);
    EXPECT_EQ(testsupport::ReadBytes(TraderCoord()), "[OPTIONS]\nTIME_ZONE=3\n");
    EXPECT_EQ(FileValue(Ini1b(), "PREDICT_SPAN"), "321");
    // Has to be an ASSERT, as the next line indexes the first message. One message is expected,
    // for the one file that was refused.
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(messages_[0], "The file " + qv::ProgramFolder() + "TraderCoord_v0.ini is read only!");

    // A read-only ini1b is reported too and left as it was.
    messages_.clear();
    ::chmod(Ini1b().c_str(), 0444);
    // Taken after the first half saved 321 here, so a write that got through with 999 would change
    // these bytes.
    const std::string before = testsupport::ReadBytes(Ini1b());
    qv::PREDICT_SPAN = 999;
    EXPECT_FALSE(Save());
    ::chmod(Ini1b().c_str(), 0644);
    EXPECT_EQ(testsupport::ReadBytes(Ini1b()), before);
    // The list was cleared above and TraderCoord is writable again, so this single message can be
    // about ini1b alone.
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_NE(messages_[0].find("Quorvane_ini1b_0.ini is read only!"), std::string::npos);
}

// The colour has a current key, Primitive_Metka_Color, and an older one ending in 1. Saving writes
// the current key alone, while loading accepts either.
TEST_F(TraderOptions, MarkColourIsReadBackAndOldFilesStillRead)
{
    qv::Primitive_Metka_Color = 0x123456;
    qv::BackTestOptions().BackupAfterSteps = 12;
    ASSERT_TRUE(Save());
    // The colour goes into the file as a decimal number, here 1193046.
    EXPECT_EQ(FileValue(Ini1b(), "Primitive_Metka_Color"), std::to_string(0x123456));
    // FileValue gives the text <absent> for a key that the file does not hold, which is different
    // from a key with an empty value.
    EXPECT_EQ(FileValue(Ini1b(), "Primitive_Metka_Color1"), "<absent>");
    qv::Primitive_Metka_Color = 0;
    qv::BackTestOptions().BackupAfterSteps = 0;
    Load();
    EXPECT_EQ(qv::Primitive_Metka_Color, 0x123456u);
    EXPECT_EQ(qv::BackTestOptions().BackupAfterSteps, 12);

    // An older file: only the old key. Both keys: the new one holds.
    testsupport::WriteBytes(Ini1b(), "[OPTIONS]\nPrimitive_Metka_Color1=255\n");
    Load();
    EXPECT_EQ(qv::Primitive_Metka_Color, 255u);
    // The older key stands first in this file, so a reader that took the first match would give
    // 255 and not 65280.
    testsupport::WriteBytes(Ini1b(), "[OPTIONS]\nPrimitive_Metka_Color1=255\nPrimitive_Metka_Color=65280\n");
    Load();
    EXPECT_EQ(qv::Primitive_Metka_Color, 65280u);
}

// The same foreign content is put into both files to show two ways of saving. TraderCoord is
// updated in place, so unknown keys and sections survive; ini1b is emptied first and ends up with
// its own keys alone.
TEST_F(TraderOptions, EraseThenWriteDropsForeignKeysOfIni1bOnly)
{
    testsupport::WriteBytes(TraderCoord(), "[OPTIONS]\nMine=1\n[OTHER]\nx=2\n");
    testsupport::WriteBytes(Ini1b(), "[OPTIONS]\nMine=1\n[OTHER]\nx=2\n");
    ASSERT_TRUE(Save());
    EXPECT_EQ(FileValue(TraderCoord(), "Mine"), "1");
    EXPECT_EQ(FileValue(TraderCoord(), "x"), "2");
    // Equality of the whole list shows that both Mine and the x of section OTHER are gone, and
    // that the order is that of a first save.
    EXPECT_EQ(FileKeys(Ini1b()), Ini1bFileKeys());
}

// An ini file is read line by line, so a line break inside a value would start a new line and
// could bring in a key or a section. Each control character is written as one space, which keeps
// the text on its line.
TEST_F(TraderOptions, TypedTextsCannotMakeKeys)
{
    // Written unchanged, this would put a second TIME_ZONE line into the file. Three control
    // characters become three spaces: two after Paris, for the carriage return and the line feed,
    // and one before TIME_ZONE.
    natal_.PlaceName = "Paris\r\n[OPTIONS]\nTIME_ZONE=9";
    // Control characters other than line breaks are replaced in the same way, so these two end as
    // two spaces.
    qv::STOCK_DIRECTORY = std::string("/data\x01\x1f");
    ASSERT_TRUE(Save());
    EXPECT_EQ(FileKeys(TraderCoord()), kTraderCoordKeys);
    EXPECT_EQ(FileValue(TraderCoord(), "PLACE_NATAL"), "Paris  [OPTIONS] TIME_ZONE=9");
    EXPECT_EQ(FileValue(TraderCoord(), "STOCK_DIRECTORY"), "/data  ");
    // The zone is still the program's own value and not the 9 from the place name.
    EXPECT_EQ(FileValue(TraderCoord(), "TIME_ZONE"), "-5.0000000000");
}

// Damages each of the three files in a different way: one holds no readable text, one breaks off
// within a key, one breaks off after an equals sign. What was complete before the break still has
// to be read.
TEST_F(TraderOptions, DamagedFilesGiveDefaultsAndNoCrash)
{
    // 37 is odd, so the sequence runs through all 256 byte values before it repeats, and 4096
    // bytes hold each of them 16 times, zero bytes, line breaks and brackets included.
    std::string binary;
    for (int i = 0; i < 4096; ++i)
        binary += static_cast<char>((i * 37 + 11) % 256);
    testsupport::WriteBytes(TraderCoord(), binary);
    testsupport::WriteBytes(Ini1b(), "[OPTIONS]\nPREDICT_SPAN=7\nFONT_SI");
    testsupport::WriteBytes(Home() / "RPO.ini", "[RPO]\nN_I_0_Smooth_Method=2\nN_I_0_Smooth_Win1_Relative=");
    // Chosen to differ from the file's 7, so that reading the complete line shows, while the font
    // size of 8 has to outlast the broken one.
    qv::PREDICT_SPAN = 500;
    qv::MainWindowFont.Size = 8;
    Load();
    EXPECT_DOUBLE_EQ(qv::DefaultExchangeOffset, -5.0);
    EXPECT_EQ(qv::PREDICT_SPAN, 7);
    EXPECT_EQ(qv::MainWindowFont.Size, 8);
    EXPECT_EQ(qv::DefaultRpoDescriptor.RpoMethod, 2);
    // The key is there but its value is empty, which counts as missing: the window falls back to
    // the oscillator's setting, although the method from the line before is taken as 2.
    EXPECT_EQ(qv::DefaultRpoDescriptor.RpoWin1, qv::LoadAutomaticallyCreateDetrOscWin1);
}

// Every setting of the two written files comes back as it was saved.
TEST_F(TraderOptions, EverySettingRoundTrips)
{
    // The rows read and write the live settings through Get and Set, the first table those of the
    // two charts passed to it. The same tables serve for setting, saving the expected values and
    // comparing, so a new row is covered without a change here.
    const std::vector<qv::OptionTable> tables = {qv::TraderCoordTable(natal_, exchange_),
                                                 qv::TraderIni1bFirstTable(*series_),
                                                 qv::TraderIni1bSecondTable()};
    // Gives each row a value made from its running number, so that two keys mixed up in a file
    // would show. Calling it with salt 0 and then 1 moves each number by one, which changes the
    // value of each type handled: integers go up by one, booleans flip.
    auto assign = [&](int salt) {
        int n = salt;
        for (const qv::OptionTable& table : tables)
            for (const qv::OptionRow& row : table) {
                ++n;
                switch (row.Type) {
                case qv::OptionType::Integer:
                    row.Set(std::int64_t{1000 + n});
                    break;
                case qv::OptionType::Byte:
                    // The remainder lies in 0..12, which fits the house system's range; a larger
                    // number would be refused on loading and the round trip would fail.
                    row.Set(std::int64_t{n % 13});
                    break;
                case qv::OptionType::Boolean:
                    row.Set((n % 2) == 0);
                    break;
                case qv::OptionType::Double:
                    row.Set(n + 0.25);
                    break;
                case qv::OptionType::Text:
                    row.Set("text " + std::to_string(n));
                    break;
                // Rows of the remaining types are left alone here. The holidays and the trade time
                // are set by hand after each call instead.
                default:
                    break;
                }
            }
    };
    // Puts the values of all tables into one flat list, row after row, so that two lists taken at
    // different times match index by index.
    auto snapshot = [&] {
        std::vector<qv::OptionValue> values;
        for (const qv::OptionTable& table : tables)
            for (const qv::OptionRow& row : table)
                values.push_back(row.Get());
        return values;
    };
    assign(0);
    qv::HolidaysFromText("2;14@7;4@");
    qv::ProgramTradeTime.Kind = 2;
    // Taken after the holidays and the trade time are set, as the list must describe the state
    // that Save is about to write.
    const std::vector<qv::OptionValue> saved = snapshot();
    ASSERT_TRUE(Save());
    // Overwrites the settings with different values, so a key that is missing from the file or not
    // read back leaves a visible difference.
    assign(1);
    qv::HolidaysFromText("");
    qv::ProgramTradeTime = qv::DefaultTradeTime;
    Load();
    const std::vector<qv::OptionValue> loaded = snapshot();
    // The loop below uses one index for both lists, so a difference in length has to stop the test
    // first.
    ASSERT_EQ(loaded.size(), saved.size());
    // Runs alongside the nested loops and must advance once per row in either branch, or the later
    // rows are compared with the wrong values.
    std::size_t i = 0;
    for (const qv::OptionTable& table : tables)
        for (const qv::OptionRow& row : table) {
            // A double passes through text with ten digits after the point and can lose up to
            // 5e-11 there, which the tolerance allows for; the other types have to come back
            // exactly.
            if (row.Type == qv::OptionType::Double)
                EXPECT_NEAR(std::get<double>(loaded[i]), std::get<double>(saved[i]), 1e-9) << row.Key;
            else
                EXPECT_EQ(loaded[i], saved[i]) << row.Key;
            ++i;
        }
}

} // namespace
} // namespace optionstest
