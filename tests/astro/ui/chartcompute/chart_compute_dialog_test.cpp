// A window's chart beyond the polar circle: the computation reports that the high-latitude choice is
// needed, the House System dialog asks, and the chart is computed again with the system chosen.
#include "astro/basics/houses.hpp"
#include "astro/ui/chartcompute/chart_compute_dialog.hpp"
#include "core/settings/astro_settings.hpp"
#include "core/settings/house_system.hpp"
#include "core/text/dms.hpp"
#include "core/ui/dialogs/house_system_dialog.hpp"
#include "support/setting_guard.hpp"
#include "support/window_test_support.hpp"

#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

using namespace qv;

// Checks how ChartComputeWithDialog joins the chart computation to the House System dialog. A
// script plays the user, and the resulting longitudes are compared with those of a plain
// ChartCompute run under the system that should apply. The house system lives both in a
// program-wide setting and in the options passed to the call, so a test that changes one has to
// mind the other.
class ChartDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        testsupport::Application();
        SetHouseSystemSetting(HousePlacidus);
        HighLatitudeHouseSetting = 0;
        options = ProgramChartComputeOptions();
        // Swiss Ephemeris is off in both fields. Expected copies these options, so both sides of a
        // comparison are computed the same way.
        options.Chart.Swiss_Ephem_Loaded = false;
        options.Chart.Use_Swiss_Ephem_Status = 0;
    }

    testsupport::SettingGuard<std::uint8_t> system_{HouseSystemSetting};
    testsupport::SettingGuard<std::uint8_t> high_{HighLatitudeHouseSetting};
    ChartComputeOptions options;

    static TChartRecord PolarChart(double latitude)
    {
        TChartRecord c;
        c.T = 1.2;
        c.Latitude = DecimalToDms(latitude);
        c.Longitude = DecimalToDms(20);
        // Houses count from 1 to 12; CuspSlot turns the number into the index within BodyOn.
        for (int h = 1; h <= 12; ++h)
            c.BodyOn[CuspSlot(h)] = 1;
        return c;
    }
    // The cusps the options give for the chart.
    TChartRecord Expected(double latitude, int system)
    {
        // Works on a copy, so the system asked for here doesn't leak into the options of the
        // running test.
        ChartComputeOptions o = options;
        o.Houses.System = static_cast<std::uint8_t>(system);
        TChartRecord c = PolarChart(latitude);
        // EXPECT rather than ASSERT, because ASSERT can't be used in a function that returns a
        // value.
        EXPECT_TRUE(ChartCompute(c, 1, o));
        return c;
    }
};

TEST_F(ChartDialogTest, ChoiceConfirmedComputesAgainWithIt)
{
    for (double latitude : {70.0, -70.0}) {
        // Counted afresh for each latitude: exactly one question is expected in either hemisphere.
        int asked = 0;
        platform::DialogScript script;
        script.AnswerModal([&](QWidget& w) {
            ++asked;
            auto& dialog = dynamic_cast<TDD_AfterPolar&>(w);
            dialog.ListBox1->setCurrentRow(5); // "MORINUS"
            dialog.BitBtn1->click();
            return dialog.ModalResult();
        });
        // Confirming the dialog leaves the setting at Morinus, so without this reset the pass for
        // -70 wouldn't start from Placidus.
        SetHouseSystemSetting(HousePlacidus);
        options.Houses.System = HousePlacidus;
        TChartRecord c = PolarChart(latitude);
        const ChartComputeResult r = ChartComputeWithDialog(c, 1, 0, options);
        EXPECT_TRUE(r.Ok);
        // The flag describes the second computation; the need reported by the first is settled by
        // the choice.
        EXPECT_FALSE(r.HighLatitudeChoiceNeeded) << latitude;
        EXPECT_EQ(asked, 1) << latitude;
        EXPECT_EQ(HouseSystemSetting, HouseMorinus);
        EXPECT_EQ(c.Lon, Expected(latitude, HouseMorinus).Lon) << latitude;
    }
}

TEST_F(ChartDialogTest, CancelKeepsTheChartOfTheChosenSystem)
{
    platform::DialogScript script;
    script.AnswerModal([](QWidget& w) {
        auto& dialog = dynamic_cast<TDD_AfterPolar&>(w);
        dialog.BitBtn2->click();
        return dialog.ModalResult();
    });
    TChartRecord c = PolarChart(72);
    const ChartComputeResult r = ChartComputeWithDialog(c, 1, 1, options);
    EXPECT_TRUE(r.Ok);
    // Ok alone doesn't mean the question was settled: after Cancel the chart is complete, yet the
    // flag stays set.
    EXPECT_TRUE(r.HighLatitudeChoiceNeeded);
    EXPECT_EQ(HouseSystemSetting, HousePlacidus);
    EXPECT_EQ(c.Lon, Expected(72, HousePlacidus).Lon);
}

// No question where none is needed: below the polar circles, in systems 5 to 11, or with the
// high-latitude setting 1 or 2 (an unscripted dialog would fail the test).
TEST_F(ChartDialogTest, NoDialogWhereNoChoiceIsNeeded)
{
    struct Case
    {
        // The polar circles lie near 66.6 degrees, so 60 and -66 fall just short of them, while 75
        // and -75 are beyond and depend on the other two fields.
        double latitude;
        int system, high;
    } cases[] = {{60, HousePlacidus, 0},
                 {-66, HouseKoch, 0},
                 {75, HouseEqualAsc, 0},
                 {75, HousePlacidus, 1},
                 {-75, HouseRegiomontanus, 2}};
    for (const Case& k : cases) {
        // Only the options change; the program-wide settings stay at Placidus and 0 from SetUp.
        // The casts are needed because braces refuse to narrow an int.
        options.Houses = HouseOptions{static_cast<std::uint8_t>(k.system), static_cast<std::uint8_t>(k.high)};
        TChartRecord c = PolarChart(k.latitude);
        const ChartComputeResult r = ChartComputeWithDialog(c, 1, 0, options);
        EXPECT_TRUE(r.Ok);
        EXPECT_FALSE(r.HighLatitudeChoiceNeeded) << k.latitude << " " << k.system;
    }
}

} // namespace
