// The Options dialog's record: the read-outs of the bar capacity, the e-Signal minutes, the eclipse
// kinds, which changes call for a new astro series, the feature set, the access flag, and the capacity
// file.
#include "app/options/options_dialog_values.hpp"
#include "astro/chart/chart_options.hpp"
#include "core/settings/astro_settings.hpp"
#include "core/settings/price_settings.hpp"
#include "core/settings/run_options.hpp"
#include "platform/file_error.hpp"
#include "prices/series/time_set.hpp"
#include "support/program_folders.hpp"
#include "support/setting_guard.hpp"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>

namespace {

using qv::TOptionsDialogValues;

// Every value the record reaches is put back afterwards.
class OptionsValues : public ::testing::Test
{
protected:
    // The body runs before the members are destroyed, so the saved record is stored first and the
    // guards write their own values last. A value that storing changes, such as a house system of
    // -1 becoming 0, therefore still ends as the guard found it.
    ~OptionsValues() override { qv::StoreOptionsValues(saved_); }

    // Taken while the fixture is constructed, before the test body can change a setting.
    TOptionsDialogValues saved_ = qv::ProgramOptionsValues();
    testsupport::SettingGuard<qv::TChartOptions> chart_{qv::ChartOptions};
    testsupport::SettingGuard<std::uint8_t> house_{qv::HouseSystemSetting};
    testsupport::SettingGuard<std::int32_t> sidereal_{qv::AyanamsaSystem};
    // The last test switches this flag through ApplyFuzzyId, not through the record, so it has a
    // guard of its own.
    testsupport::SettingGuard<bool> access_{qv::FuzzyAccessFlag};
};

TEST_F(OptionsValues, CapacityReadOutsAndRestartMessageUseTheCompactForm)
{
    // The compact form keeps one decimal: "1.0" and "950.0" where a person would write 1 and 950.
    EXPECT_EQ(qv::BarCapacityMillionsText(1'000'000), "1.0M");
    // The memory figure grows with the bars: 1,000,000 bars give 950.0.
    EXPECT_EQ(qv::BarCapacityMemoryText(1'000'000), "1000000 bars use 950.0 Mb RAM");
    // One decimal is the least shown, not a rounding to one: 250,000 bars keep both digits of
    // 0.25.
    EXPECT_EQ(qv::BarCapacityMillionsText(250'000), "0.25M");
    // This message counts in thousands of bars, not millions: 1,000,000 / 1,000 gives "1000.0".
    EXPECT_EQ(qv::BarCapacityRestartMessage(1'000'000),
              "You have to restart the program to activate 1000.0 bars version!");
}

TEST_F(OptionsValues, StoringHoldsTimesInMinutesAndNeverAnEmptySetOfEclipseKinds)
{
    // Starting from the present record keeps every field not named below at its current value when
    // the record is stored.
    TOptionsDialogValues v = qv::ProgramOptionsValues();
    v.TimeMinHours = 9.5;
    v.TimeMaxHours = 16.0;
    v.EclipseKinds = 0;
    v.HouseSystem = -1;  // none chosen: the first
    v.SiderealMode = -1; // none chosen: the old one
    // Set after the record was read, so a 7 found later can only mean that storing -1 left the
    // setting alone.
    qv::AyanamsaSystem = 7;
    qv::StoreOptionsValues(v);
    // The record holds hours and the settings hold minutes: 9.5 * 60 = 570 and 16.0 * 60 = 960.
    EXPECT_EQ(qv::EsignalSpecificTimeMin, 570);
    EXPECT_EQ(qv::EsignalSpecificTimeMax, 960);
    EXPECT_EQ(qv::ChartOptions.Eclipse_Kinds, qv::EclipseKindTotal);
    EXPECT_EQ(qv::HouseSystemSetting, 0);
    EXPECT_EQ(qv::AyanamsaSystem, 7);

    // Read afresh from the settings, so the checks cover the way back from minutes to hours as
    // well.
    const TOptionsDialogValues back = qv::ProgramOptionsValues();
    EXPECT_DOUBLE_EQ(back.TimeMinHours, 9.5);
    EXPECT_DOUBLE_EQ(back.TimeMaxHours, 16.0);
    // A time between whole minutes is rounded to the nearest.
    EXPECT_EQ(qv::HoursToMinutes(9.5 + 0.6 / 60), 571);
}

TEST_F(OptionsValues, OnlyAstronomicalSettingsCallForANewAstroSeries)
{
    // This record equals what the program holds. It is the base for both tables of changes, and by
    // itself it must not ask for a new series.
    const TOptionsDialogValues present = qv::ProgramOptionsValues();
    EXPECT_FALSE(qv::OptionsChangeAstroSeries(present));

    using Change = std::function<void(TOptionsDialogValues&)>;
    // Most entries derive the new value from the present one, so they differ whatever the setting
    // was: 1 - x swaps 0 and 1, and (x + 1) % 13 steps on and wraps from 12 to 0.
    const std::pair<const char*, Change> astro[] = {
        {"eclipse search", [](TOptionsDialogValues& v) { v.EclipseSearch = 1 - v.EclipseSearch; }},
        {"house system", [](TOptionsDialogValues& v) { v.HouseSystem = (v.HouseSystem + 1) % 13; }},
        {"parallax", [](TOptionsDialogValues& v) { v.Parallax = !v.Parallax; }},
        {"aberration", [](TOptionsDialogValues& v) { v.Aberration = !v.Aberration; }},
        {"moon node", [](TOptionsDialogValues& v) { v.MoonNode = 1 - v.MoonNode; }},
        {"sidereal", [](TOptionsDialogValues& v) { v.SiderealMode = (v.SiderealMode + 1) % 18; }},
        {"glyphs", [](TOptionsDialogValues& v) { v.ChineseWindows = !v.ChineseWindows; }},
        {"coverage", [](TOptionsDialogValues& v) { v.MinCoverage += 5; }},
        {"kinds", [](TOptionsDialogValues& v) { v.EclipseKinds = 2; }},
    };
    for (const auto& [name, change] : astro) {
        // Each pass starts from a fresh copy, so a result belongs to one change alone and not to
        // those before it.
        TOptionsDialogValues v = present;
        change(v);
        EXPECT_TRUE(qv::OptionsChangeAstroSeries(v)) << name;
    }
    // These must leave the series as it is. A -1 in a choice field means that nothing was chosen,
    // so it does not count as a difference from the present setting.
    const std::pair<const char*, Change> other[] = {
        {"noise", [](TOptionsDialogValues& v) { v.Noise[0] += 1; }},
        {"refraction", [](TOptionsDialogValues& v) { v.Refraction = !v.Refraction; }},
        {"capacity", [](TOptionsDialogValues& v) { v.BarCapacity += 10'000; }},
        {"no sidereal mode chosen", [](TOptionsDialogValues& v) { v.SiderealMode = -1; }},
        {"no eclipse search chosen", [](TOptionsDialogValues& v) { v.EclipseSearch = -1; }},
    };
    for (const auto& [name, change] : other) {
        TOptionsDialogValues v = present;
        change(v);
        EXPECT_FALSE(qv::OptionsChangeAstroSeries(v)) << name;
    }
    // No eclipse kind chosen is "Total": no change when that is what the program holds.
    qv::ChartOptions.Eclipse_Kinds = qv::EclipseKindTotal;
    // Read after the setting was made "Total", so the 0 below is compared with that kind and not
    // with whatever an earlier step left.
    TOptionsDialogValues none = qv::ProgramOptionsValues();
    none.EclipseKinds = 0;
    EXPECT_FALSE(qv::OptionsChangeAstroSeries(none));
}

TEST_F(OptionsValues, FeatureSetsAndTheAccessFlag)
{
    // Bit n stands for feature n. With astro bits 0 to 4 are set; without it bits 1 and 4 drop
    // out, which leaves 1 + 4 + 8 = 13.
    EXPECT_EQ(qv::FeatureSetForAstro(true), 0b11111u);
    EXPECT_EQ(qv::FeatureSetForAstro(false), 0b01101u); // {0, 2, 3}
    qv::ApplyFuzzyId("");
    EXPECT_FALSE(qv::FuzzyAccessFlag);
    qv::ApplyFuzzyId("anything");
    EXPECT_TRUE(qv::FuzzyAccessFlag);
    // The first call may have met a flag that was already false. Only this one, after the flag was
    // set, shows that an empty text clears it.
    qv::ApplyFuzzyId("");
    EXPECT_FALSE(qv::FuzzyAccessFlag);
}

TEST(BarCapacityFile, WrittenCapacityIsReadAtTheNextStartAndAFailureKeepsTheOldFile)
{
    // The capacity file is written into a program folder of the test's own, so the real one is not
    // touched.
    testsupport::OwnProgramFolder home;
    qv::WriteBarCapacityFile(1'000'000);
    // The file is the plain decimal number and one CR LF, compared byte for byte.
    EXPECT_EQ(testsupport::ReadBytes(home.Folder() / qv::BarCapacityFileName), "1000000\r\n");
    // Starts at 0 so that the 1,000,000 checked below must come from the file.
    std::int32_t capacity = 0;
    ASSERT_TRUE(qv::ReadBarCapacityFile(capacity));
    EXPECT_EQ(capacity, 1'000'000);

    // A folder in the file's place cannot be replaced.
    std::filesystem::remove(home.Folder() / qv::BarCapacityFileName);
    // A file cannot be renamed over a directory, whatever rights the user has, so this failure
    // does not depend on permissions.
    std::filesystem::create_directory(home.Folder() / qv::BarCapacityFileName);
    // The failure reaches the caller as an exception, and what stood at the path before is still
    // there afterwards.
    EXPECT_THROW(qv::WriteBarCapacityFile(500'000), platform::FileError);
    EXPECT_TRUE(std::filesystem::is_directory(home.Folder() / qv::BarCapacityFileName));
}

} // namespace
