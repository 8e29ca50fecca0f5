// The start-up before the windows and the write-back after them, on a program folder of the test's own.
#include "app/startup/current_chart.hpp"
#include "app/startup/main_window_files.hpp"
#include "app/startup/planetary_picture_file.hpp"
#include "app/startup/startup_fixture.hpp"
#include "app/startup/startup_sequence.hpp"
#include "app/startup/startup_services.hpp"
#include "app/startup/work_areas.hpp"
#include "astro/chart/chart_compute.hpp"
#include "core/chart/chart_records.hpp"
#include "core/positionformulas/position_formulas.hpp"
#include "core/settings/aspect_settings.hpp"
#include "core/settings/astro_settings.hpp"
#include "core/settings/chart_view_settings.hpp"
#include "core/settings/settings_file.hpp"
#include "platform/local_clock.hpp"
#include "support/program_folders.hpp"

#include <ctime>
#include <gtest/gtest.h>
#include <optional>

namespace {

namespace fs = std::filesystem;
using optionstest::FileLines;
using optionstest::FileValue;

const platform::LocalClockTime Now{2024, 3, 1, 15, 30, 20, 0};

// While it lives, the process's zone is Zone (a POSIX zone text); then the zone it had.
class ProcessZone
{
public:
    explicit ProcessZone(const char* Zone)
    {
        env_.emplace("TZ", Zone);
        tzset();
    }
    ~ProcessZone()
    {
        env_.reset();
        tzset();
    }
    ProcessZone(const ProcessZone&) = delete;
    ProcessZone& operator=(const ProcessZone&) = delete;

private:
    std::optional<testsupport::ScopedEnv> env_;
};

// Julian centuries from JD 2415020.0 of a day of March 2024 (JD 2460370.5 is 1 March 0h) and an hour.
double March2024(int Day, double Hours)
{
    return (2460370.5 + (Day - 1) + Hours / 24 - 2415020.0) / 36525;
}

class StartupTest : public startuptest::StartupTestBase
{
protected:
    // "WIN_MAC.ini" keeps the system and font files in the configuration folder.
    fs::path SystemFolder() const { return ConfigFolder(); }
};

TEST_F(StartupTest, FirstStartOnAnEmptyFolderSetsTheThreeChartsAtTheClocksMoment)
{
    const ProcessZone utc("UTC0");
    qv::PictureFormula = std::string{'\x00', '\xFA', '\x01', '\xFB', '\x02'};
    qv::HouseSystemSetting = 4;
    qv::StartupOptionsAndCharts(Now);

    const qv::TChartRecord& c0 = qv::ChartRecords[0];
    EXPECT_EQ(c0.ChartName, "No Name 1");
    EXPECT_EQ(c0.Year, 2024);
    EXPECT_EQ(c0.Month, 3);
    EXPECT_EQ(c0.Day, 1);
    // The clock reads 15:30:20 in a computer set to universal time: 10:30:20 in New York.
    EXPECT_NEAR(c0.Time, 10.3020, 1e-9);
    EXPECT_DOUBLE_EQ(c0.Zone, -5.0);
    EXPECT_DOUBLE_EQ(c0.Latitude, 40.4251);
    EXPECT_DOUBLE_EQ(c0.Longitude, -74.0023);
    EXPECT_EQ(c0.PlaceName, "New York");
    EXPECT_NEAR(c0.T, March2024(1, 15 + 30 / 60.0 + 20 / 3600.0), 1e-10);
    EXPECT_LT(c0.Lon[qv::SlotSun], 1e9); // computed

    const qv::TChartRecord& c1 = qv::ChartRecords[1];
    const qv::TChartRecord& c2 = qv::ChartRecords[qv::EventChartIndex];
    EXPECT_EQ(c1.ChartName, "No Name 2");
    EXPECT_EQ(c2.ChartName, "Event-1");
    for (const qv::TChartRecord* c : {&c1, &c2}) {
        EXPECT_DOUBLE_EQ(c->T, c0.T) << c->ChartName;
        EXPECT_EQ(c->PlaceName, "New York") << c->ChartName;
        EXPECT_DOUBLE_EQ(c->Lon[qv::SlotMoon], c0.Lon[qv::SlotMoon]) << c->ChartName;
    }

    EXPECT_EQ(qv::PictureFormula, (std::string{'\x00', '\xFA', '\x01', '\xFB', '\x02'}));
    EXPECT_EQ(qv::HouseSystemSetting, 0);
    // Sun..Pluto and Asc, MC and the North Node in aspects; the other cusps computed only; Chiron..Vesta off.
    for (int slot = 0; slot < qv::ChartSlotCount; ++slot) {
        int expected = 0;
        if (slot <= qv::SlotPluto || slot == qv::SlotAsc || slot == qv::CuspSlot(10) ||
            slot == qv::SlotNorthNode)
            expected = 1;
        else if (slot >= qv::SlotAsc && slot < qv::SlotNorthNode)
            expected = 9;
        EXPECT_EQ(c0.BodyOn[slot], expected) << slot;
    }
    // The aspects between charts 0 and 1 (the same moment: every body conjunct itself) fill the first table.
    const qv::ProgramWorkAreas* areas = qv::WorkAreas();
    ASSERT_NE(areas, nullptr);
    EXPECT_GE(areas->AspectTables[0].Count, 10);
    EXPECT_EQ(areas->AspectTables[1].Count, 0);
    EXPECT_DOUBLE_EQ(areas->ChartTables.SecondLon[qv::SlotSun], c1.Lon[qv::SlotSun]);
    for (const auto& row : qv::OrbTable)
        for (std::uint8_t b : row)
            ASSERT_EQ(b, 20);
}

// "Now" is the clock's universal time, whatever zone the computer keeps, shown in New York's zone.
TEST_F(StartupTest, TheNowChartIsTheClocksUniversalTimeShownInNewYorksZone)
{
    const struct
    {
        const char* Zone;
        platform::LocalClockTime Clock;
        double HoursUT; // on 1 March 2024
        int Day;        // in New York
        double NewYork; // H.MMSS
    } cases[] = {
        {"UTC0", {2024, 3, 1, 15, 30, 20, 0}, 15 + 30 / 60.0 + 20 / 3600.0, 1, 10.3020},
        {"JST-9", {2024, 3, 1, 15, 30, 20, 0}, 6 + 30 / 60.0 + 20 / 3600.0, 1, 1.3020},
        {"JST-9", {2024, 3, 1, 3, 0, 0, 0}, -6, 29, 13.0}, // 29 February in New York
        {"EST5EDT,M3.2.0,M11.1.0", {2024, 3, 1, 15, 30, 20, 0}, 20 + 30 / 60.0 + 20 / 3600.0, 1, 15.3020},
        // A reading that carries its zone: 10:00 at UTC+2 whatever the process's zone.
        {"JST-9", {2024, 3, 1, 10, 0, 0, 0, 7200}, 8, 1, 3.0},
    };
    for (const auto& c : cases) {
        const ProcessZone zone(c.Zone);
        qv::SetChartToNewYorkNow(c.Clock);
        qv::TChartRecord& c0 = qv::ChartRecords[0];
        EXPECT_EQ(c0.Day, c.Day) << c.Zone;
        EXPECT_NEAR(c0.Time, c.NewYork, 1e-9) << c.Zone;
        EXPECT_DOUBLE_EQ(c0.Zone, -5.0);
        ASSERT_TRUE(qv::ChartCompute(c0, 0, qv::ProgramChartComputeOptions()).Ok);
        EXPECT_NEAR(c0.T, March2024(1, c.HoursUT), 1e-10) << c.Zone;
    }
}

TEST_F(StartupTest, AsteroidFlagsOfChartZeroAreOffAfterEveryStart)
{
    qv::ChartRecords[0].BodyOn.fill(1);
    ASSERT_TRUE(qv::SaveColorOptions(qv::ChartOptionsFileName, qv::MakeByteSet({0, 1, 2}),
                                     qv::ChartRecords[0], qv::ChartRecords[1]));
    ASSERT_NE(FileValue(Home() / qv::ChartOptionsFileName, "AST1_MASKA"), "<absent>");
    qv::StartupOptionsAndCharts(Now);
    for (int slot = qv::SlotChiron; slot <= qv::SlotVesta; ++slot)
        EXPECT_EQ(qv::ChartRecords[0].BodyOn[slot], 0) << slot;
    // The file's other flags hold: the cusps were written as 1.
    EXPECT_EQ(qv::ChartRecords[0].BodyOn[qv::CuspSlot(2)], 1);
}

TEST_F(StartupTest, ExitWritesTheFilesInOrderAndASecondStartReadsThemBack)
{
    std::vector<std::string> calls;
    qv::StartupServices& services = qv::ProgramStartupServices();
    services.SaveOrbsFile = [&](const std::string& name) {
        calls.push_back("orbs " + name);
        // After the chart options, before the wheel colours.
        EXPECT_TRUE(fs::exists(Home() / qv::ChartOptionsFileName));
        EXPECT_FALSE(fs::exists(Home() / qv::WheelColorsFileName));
        EXPECT_NE(qv::WorkAreas(), nullptr);
    };
    services.SaveNNAdvancedOptions = [&] {
        calls.push_back("nn");
        EXPECT_TRUE(fs::exists(Home() / qv::WheelColorsFileName));
        EXPECT_TRUE(fs::exists(Home() / qv::WinMacFileName));
        EXPECT_TRUE(fs::exists(SystemFolder() / qv::SystemOptionsFileName));
        EXPECT_TRUE(fs::exists(SystemFolder() / qv::FontOptionsFileName));
        EXPECT_FALSE(fs::exists(Home() / qv::PlanetaryPictureFileName));
        EXPECT_EQ(qv::WorkAreas(), nullptr);
    };
    services.LoadOrbsFile = [&](const std::string& name) { calls.push_back("load orbs " + name); };

    qv::StartupOptionsAndCharts(Now);
    qv::PictureFormula =
        std::string{'\x03', '\xFA', '\x0A', '\xFB', '\x0D'}; // slots 10 and 13: LF and CR bytes
    qv::TimeStyle = 3;                                       // group 0
    qv::Aspects_Order = 2;                                   // group 1
    qv::DefaultLat = 51.5;                                   // group 2
    qv::ColorsColor_SkyColor = 0x123456;                     // group 25
    qv::ShutdownWriteBack();
    EXPECT_EQ(calls, (std::vector<std::string>{"load orbs Orvundel_39.or3", "orbs Orvundel_39.or3", "nn"}));

    // The wheel-colour file holds the ZODIAC colours and nothing else.
    std::vector<std::string> sections;
    for (const std::string& line : FileLines(Home() / qv::WheelColorsFileName))
        if (!line.empty() && line.front() == '[') sections.push_back(line);
    EXPECT_EQ(sections, std::vector<std::string>{"[ZODIAC]"});
    EXPECT_EQ(FileValue(Home() / qv::WheelColorsFileName, "TimeStyle"), "<absent>");
    EXPECT_EQ(testsupport::ReadBytes(Home() / qv::PlanetaryPictureFileName),
              std::string("\x03\xFA\x0A\xFB\x0D\r\n", 7));

    qv::PictureFormula = "";
    qv::TimeStyle = 0;
    qv::Aspects_Order = 0;
    qv::DefaultLat = 0;
    qv::ColorsColor_SkyColor = 0;
    qv::StartupOptionsAndCharts(Now);
    EXPECT_EQ(qv::PictureFormula, std::string("\x03\xFA\x0A\xFB\x0D", 5));
    EXPECT_EQ(qv::TimeStyle, 3);
    EXPECT_EQ(qv::Aspects_Order, 2);
    EXPECT_DOUBLE_EQ(qv::DefaultLat, 51.5);
    EXPECT_EQ(qv::ColorsColor_SkyColor, 0x123456u);
}

TEST(PlanetaryPictureFile, TextGivesTheBytesBeforeOneFinalLineEndAndAtMostFifty)
{
    const struct
    {
        std::string text, formula;
    } cases[] = {
        {std::string("\x00\xFA\x01\r\n", 5), std::string("\x00\xFA\x01", 3)},
        {std::string("\x00\xFA\x01\n", 4), std::string("\x00\xFA\x01", 3)},
        {std::string("\x00\x0D\x0A\r\n", 5), std::string("\x00\x0D\x0A", 3)}, // slots 13 and 10 survive
        {"", ""},
        {std::string(60, '\x02'), std::string(50, '\x02')},
    };
    for (const auto& c : cases)
        EXPECT_EQ(qv::PlanetaryPictureFromFileText(c.text), c.formula) << c.text.size();
}

TEST_F(StartupTest, ADamagedOrMissingPictureFileKeepsTheFormula)
{
    const std::string builtIn{'\x00', '\xFA', '\x01', '\xFB', '\x02'};
    qv::PictureFormula = builtIn;
    EXPECT_FALSE(qv::LoadPlanetaryPictureFile());
    EXPECT_EQ(qv::PictureFormula, builtIn);
    // A folder where the file should be cannot be read or replaced; both are ignored.
    fs::create_directories(Home() / qv::PlanetaryPictureFileName);
    EXPECT_FALSE(qv::LoadPlanetaryPictureFile());
    EXPECT_FALSE(qv::SavePlanetaryPictureFile());
    EXPECT_EQ(qv::PictureFormula, builtIn);
}

TEST_F(StartupTest, CurrentChartTakesTheAspectsOfChartZeroWithItselfAndKeepsItsFlags)
{
    qv::StartupOptionsAndCharts(Now);
    const qv::ChartFlagWords before = qv::ChartRecords[0].BodyOn;
    qv::RecomputeCurrentChart();
    EXPECT_EQ(qv::ChartRecords[0].BodyOn, before);
    const qv::AspectList& table = qv::WorkAreas()->AspectTables[0];
    // A chart with itself has no body in aspect to itself, and the bodies left out stay out.
    for (int e = 0; e < table.Count; ++e) {
        const qv::AspectListItem& item = table.Items[static_cast<std::size_t>(e)];
        EXPECT_NE(item.FirstBody, item.SecondBody);
        EXPECT_EQ(before[item.FirstBody], 1) << int(item.FirstBody);
        EXPECT_EQ(before[item.SecondBody], 1) << int(item.SecondBody);
    }
    // The daily motion of a body left out of the aspects was computed too.
    EXPECT_LT(std::fabs(qv::ChartRecords[0].Lon[qv::SlotChiron]), 400.0);
}

TEST_F(StartupTest, PanelLayoutAndLastWorksheetFilesReadBackAndDefaultWhenMissing)
{
    qv::PanelLayout present;
    present.PricePointer = true;
    present.Width = 900;
    present.Left = 7;
    present.MainPanel = present.AdditionalPanel = present.SolutionPanel = false;
    const qv::PanelLayout missing = qv::ReadPanelLayout(present);
    EXPECT_TRUE(missing.MainPanel && missing.AdditionalPanel && missing.SolutionPanel);
    EXPECT_TRUE(missing.PricePointer);
    EXPECT_EQ(missing.Width, 900);
    EXPECT_EQ(missing.Left, 7);
    EXPECT_EQ(qv::ReadLastWorksheetName(), "QV3.QV");

    qv::PanelLayout written{false, true, false, true, true, 1000, 700, 11, 12, 2};
    ASSERT_TRUE(qv::WritePanelLayout(written));
    const qv::PanelLayout back = qv::ReadPanelLayout(present);
    EXPECT_EQ(std::tie(back.MainPanel, back.AdditionalPanel, back.SolutionPanel, back.PricePointer,
                       back.DataPointer),
              std::make_tuple(false, true, false, true, true));
    EXPECT_EQ(std::tie(back.Width, back.Height, back.Left, back.Top, back.WindowState),
              std::make_tuple(1000, 700, 11, 12, 2));
    EXPECT_EQ(optionstest::FileKeys(Home() / qv::PanelLayoutFileName),
              (std::vector<std::string>{"View1", "View2", "View3", "View4", "View6", "View7", "View8",
                                        "View9", "View10", "View12"}));

    ASSERT_TRUE(qv::WriteLastWorksheetName("Work\\Gold.QV"));
    EXPECT_EQ(qv::ReadLastWorksheetName(), "Work\\Gold.QV");
    EXPECT_TRUE(fs::exists(Home() / "Ini" / "QV.ini"));
}

} // namespace
