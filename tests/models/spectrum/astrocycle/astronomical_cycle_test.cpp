/*
 * Drives the astronomical cycle window without showing it: the fixture joins it to a series and a
 * profile, selects bodies and coordinates in its combo boxes and calls its handlers directly. The
 * tests then read the buttons, the status text and the lists. The status depends on how many
 * cycles of the chosen pair fit before the LBC, so Choose sets the LBC as a multiple of the pair's
 * period before it calls the handler.
 */
#include "app/lbc/predictor_profile.hpp"
#include "core/bodies/body_cycles.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "models/spectrum/ui/astrocycle/astronomical_cycle_window.hpp"
#include "support/application.hpp"
#include "support/program_folders.hpp"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

using namespace qv;

// Looks a body up by its item data, since its position in the list need not equal its number. A
// result of -1 means that the list does not hold the body.
int ItemOfBody(QComboBox& Box, int Body)
{
    for (int i = 0; i < Box.count(); ++i)
        if (Box.itemData(i).toInt() == Body) return i;
    return -1;
}

class AstronomicalCycleTest : public ::testing::Test
{
protected:
    // The application must exist before any widget is constructed, and members are constructed in
    // the order of declaration, so this one has to stay first.
    bool app_ = (testsupport::Application(), true);
    testsupport::OwnProgramFolder home_;
    TFindDynamic series_;
    // The profile gets the address of series_, which must therefore be declared before it.
    // Destruction runs in reverse, so the window goes first, then the profile, then the series.
    TPredictorProfile profile_{&series_};
    TWWQV_Annual window_;

    void SetUp() override
    {
        series_.InitOptions(false, false);
        window_.AstroSeries = &series_;
        window_.PredictorProfile = &profile_;
        // With TMin at 0 the LBC itself is the length of the history, which lets Choose set the
        // number of cycles by a single product.
        profile_.TMin = 0;
        window_.FormShow();
    }
    // The Sun and the Moon in "Geo", with Cycles of their period before the LBC.
    void Choose(double Cycles)
    {
        window_.ComboBox1->setCurrentIndex(ItemOfBody(*window_.ComboBox1, 0));
        window_.ComboBox2->setCurrentIndex(ItemOfBody(*window_.ComboBox2, 1));
        window_.ComboBox5->setCurrentIndex(0);
        profile_.LBC = Cycles * SynodicPeriod(0, 1, 0);
        window_.ComboBox2Click();
    }
};

TEST_F(AstronomicalCycleTest, StatusRulesByTheCyclesBeforeTheLbc)
{
    // An index of -1 would clear the selection in Choose, so both bodies are required to be
    // present first.
    ASSERT_GE(ItemOfBody(*window_.ComboBox1, 0), 0);
    ASSERT_GE(ItemOfBody(*window_.ComboBox2, 1), 0);
    const struct
    {
        double Cycles;
        bool Single, Committee;
        std::string Status;
    } cases[] = {
        {1.2, false, false, "Max Period=1.20 cycles not sufficient data!"},
        {3.0, true, false, "Max Period=3.00 cycles"},
        {4.0, true, false, "Max Period=4.00 cycles"},
        {4.5, true, true, "Max Period=4.50 cycles"},
    };
    for (const auto& c : cases) {
        Choose(c.Cycles);
        EXPECT_EQ(window_.BitBtn1->isEnabled(), c.Single) << c.Cycles;
        EXPECT_EQ(window_.BitBtn3->isEnabled(), c.Committee) << c.Cycles;
        EXPECT_EQ(window_.Panel1->text().toStdString(), c.Status);
    }
    // A pair without a synodic period (the Sun in heliocentric coordinates): nothing available.
    window_.ComboBox5->setCurrentIndex(2);
    window_.ComboBox2Click();
    // 1e10 is the value that marks a selection without a period.
    EXPECT_EQ(window_.SynodicPeriodOfSelection(), 1e10);
    EXPECT_FALSE(window_.BitBtn1->isEnabled());
    EXPECT_FALSE(window_.BitBtn3->isEnabled());
    EXPECT_EQ(window_.Panel1->text().toStdString(), "Non Available");
}

TEST_F(AstronomicalCycleTest, ListsHoldOnlyTheSeriesBodiesAndIntradayStartsInMundo)
{
    // Chiron (10) is left out without asteroids.
    EXPECT_EQ(ItemOfBody(*window_.ComboBox1, 10), -1);
    EXPECT_EQ(ItemOfBody(*window_.ComboBox2, 10), -1);
    // The bodies show their glyphs: the Sun's circle and the Moon's crescent.
    EXPECT_EQ(window_.ComboBox1->itemText(ItemOfBody(*window_.ComboBox1, 0)), QString(QChar(0x2609)));
    EXPECT_EQ(window_.ComboBox2->itemText(ItemOfBody(*window_.ComboBox2, 1)), QString(QChar(0x263D)));
    EXPECT_EQ(window_.ComboBox5->currentText().toStdString(), "Geo");
    // Times are in Julian centuries of 36525 days, so this is one hour. FormShow has to run again
    // for the new bar period to change the preselected coordinates.
    series_.TimeSet.BarPeriod = 1.0 / 36525.0 / 24.0; // hourly
    window_.FormShow();
    EXPECT_EQ(window_.ComboBox5->currentText().toStdString(), "In Mundo");
    // The position in the list is not the coordinate kind: item 3 stands for kind 5, while item 4
    // stands for kind 4.
    EXPECT_EQ(TWWQV_Annual::CoordinateKindOf(3), 5);
    EXPECT_EQ(TWWQV_Annual::CoordinateKindOf(4), 4);
}

} // namespace
