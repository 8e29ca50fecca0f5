/*
 * These tests drive the phenomena window through its own controls and read back what it computed,
 * listed, drew or stored. Each test starts from a shown window that points to the fixture's grid
 * and view, picks a mode and a body set, and runs the calculation by the button's handler. Results
 * land in the window's Result, per body or in Main depending on the mode, and the list, calendar
 * and drawing functions read from there. Dialogs and the external calendar program are replaced by
 * scripts and hooks, which have to be in place before the click that needs them.
 */
#include "app/view/viewed_interval.hpp"
#include "core/chart/object_set_selector.hpp"
#include "core/glyphs/angle_texts.hpp"
#include "core/multifile/multi_file.hpp"
#include "core/time/julian_time.hpp"
#include "eventcalc/support/grid_fixture.hpp"
#include "models/astromodels/ui/phenomena/phenomena_window.hpp"
#include "platform/code_page.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/window_messages.hpp"
#include "support/program_folders.hpp"
#include "support/window_test_support.hpp"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QInputDialog>
#include <QPointer>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

using namespace qv;
using gridtest::Day;

// A window over 60 daily bars from 2001-01-01, its view the whole range on the time axis.
class PhenomenaWindow : public ::testing::Test
{
protected:
    PhenomenaWindow()
    {
        grid.DailyHistory(std::vector<double>(60, 100.0));
        view.ViewTMin = grid->TMin;
        view.ViewTMax = grid->TMax;
        // The window is held by a QPointer because it can delete itself; the pointer then turns
        // null and the destructor can tell.
        w = new TMM_Phenomen1;
        w->Series = &*grid;
        w->View = &view;
        w->show();
    }
    ~PhenomenaWindow() override
    {
        if (w) w->close();
        // Events left by the close run here, while the grid and the view that the window points to
        // still exist; members are destroyed after this body.
        QApplication::processEvents();
    }
    void Calculate(int Mode, std::initializer_list<int> Bodies)
    {
        w->ComboBox1->setCurrentIndex(Mode);
        // The set is assigned after the mode, so it is the set in force when the click calculates.
        // The Moon position mode is run with an empty set and fills Result.Main instead of the
        // body lists.
        w->Chosen = MakeByteSet(Bodies);
        w->BitBtn1Click();
    }
    // Declared first, so the program folder is set up before the other members and outlives them.
    testsupport::OwnProgramFolder home;
    gridtest::Grid grid;
    TViewedInterval view;
    QPointer<TMM_Phenomen1> w;
};

TEST_F(PhenomenaWindow, ControlsFollowThePhenomenon)
{
    EXPECT_EQ(platform::FromUnicode(w->ComboBox2->itemText(DivisionParts)), AngleToText(1, 5) + " intervals");
    w->SpinEdit1->setValue(7);
    // The spin box holds the number of parts, and the entry's text is rewritten with the angle of
    // one part: 360 / 7 is about 51.43 degrees.
    EXPECT_EQ(platform::FromUnicode(w->ComboBox2->itemText(DivisionParts)),
              AngleToText(2, 360.0 / 7) + " intervals");
    // Rewriting the text of one entry must not move the selection.
    EXPECT_EQ(w->ComboBox2->currentIndex(), DivisionFaces);
    w->ComboBox1->setCurrentIndex(PhenomenaDivisions);
    EXPECT_TRUE(w->ComboBox2->isVisible());
    EXPECT_FALSE(w->SpinEdit1->isVisible());
    w->ComboBox2->setCurrentIndex(DivisionParts);
    EXPECT_TRUE(w->SpinEdit1->isVisible());
    // In mundo and the planetary hours need intraday data.
    for (int m : {PhenomenaInMundo, PhenomenaPlanetaryHours}) {
        w->ComboBox1->setCurrentIndex(m);
        EXPECT_FALSE(w->BitBtn1->isEnabled()) << m;
    }
    // The loop ended on this mode, so the selection does not change here; the line states the mode
    // the next checks depend on.
    w->ComboBox1->setCurrentIndex(PhenomenaPlanetaryHours);
    EXPECT_TRUE(w->CheckBox3->isVisible());
    EXPECT_FALSE(w->SpinEdit2->isVisible());
    w->CheckBox3->setChecked(true);
    EXPECT_TRUE(w->SpinEdit2->isVisible());
    w->ComboBox1->setCurrentIndex(PhenomenaPositions);
    EXPECT_TRUE(w->BitBtn1->isEnabled());
    EXPECT_TRUE(w->ComboBox4->isVisible());
    // isHidden reads the widget's own flag, while isVisible also depends on its parents being
    // shown.
    EXPECT_FALSE(w->BitBtn2->isHidden());
}

TEST_F(PhenomenaWindow, TheBandsOfOneBodyFillThePanel)
{
    Calculate(PhenomenaPositions, {SlotMoon});
    EXPECT_EQ(w->windowTitle().toStdString(), "Planetary Positions");
    const TOrvuDoubleAndStringList& moon = w->Result.Bodies[SlotMoon];
    // The loop below compares pixels state by state, so a nearly empty list would let it pass
    // without testing anything.
    ASSERT_GE(moon.Count(), 20);
    EXPECT_EQ(w->GetSeparatePanelPercent(), 100);
    QImage image(600, 80, QImage::Format_RGB32);
    image.fill(Qt::black);
    {
        // The inner block ends the canvas before the image's pixels are read.
        platform::Canvas canvas(&image);
        w->DrawOnChart(canvas, TRect{100, 0, 600, 80}, TRect{}, true, false, 1);
    }
    // Each state's colour from its x to the next state's, over the whole height.
    const auto xOf = [&](double T) { return 100 + (T - grid->TMin) / (grid->TMax - grid->TMin) * 500; };
    // State 0 is the opening state and the last one has no follower to end its band, so both are
    // left out.
    for (int k = 1; k + 1 < moon.Count(); ++k) {
        // Sampling the middle of a band keeps rounding at its edges from picking up the
        // neighbour's colour.
        const int x = static_cast<int>((xOf(moon.GetItem(k).Value) + xOf(moon.GetItem(k + 1).Value)) / 2);
        const platform::TColor c = static_cast<platform::TColor>(moon.GetItem(k).Colour);
        for (int y : {3, 77}) {
            const QRgb p = image.pixel(x, y);
            EXPECT_EQ(platform::RGBColor(qRed(p), qGreen(p), qBlue(p)), c) << k << " " << y;
        }
    }
    // Modes 0 and 5 take a quarter of the height.
    Calculate(PhenomenaMoonPosition, {});
    EXPECT_EQ(w->GetSeparatePanelPercent(), 25);
    w->TrackBar1->setValue(10);
    // This fits a slider read in percent: 25 * 10 / 100 is 2.5, which comes out as 3.
    EXPECT_EQ(w->GetSeparatePanelPercent(), 3);
}

TEST_F(PhenomenaWindow, TheListsLeaveOutTheOpeningStatesAndKeepTheMoonBeforeTheRange)
{
    Calculate(PhenomenaPositions, {SlotSun, SlotMoon});
    const int states = w->Result.Bodies[SlotSun].Count() + w->Result.Bodies[SlotMoon].Count();
    // The opening state of a body tells where it stood at the start and is no event, so two bodies
    // give two lines fewer than states.
    EXPECT_EQ(static_cast<int>(w->DatedLines().size()), states - 2);
    EXPECT_EQ(static_cast<int>(w->CalendarLines().size()), states - 2);

    Calculate(PhenomenaMoonPosition, {});
    ASSERT_GT(w->Result.Main.Count(), 0);
    // Whether the first entry lies before the range depends on the sky, so the test takes it from
    // the result and expects the line to agree.
    const bool before = w->Result.Main.GetItem(0).Value < grid->TMin;
    EXPECT_EQ(static_cast<int>(w->DatedLines().size()), w->Result.Main.Count());
    const std::vector<std::string> lines = w->CalendarLines();
    ASSERT_EQ(static_cast<int>(lines.size()), w->Result.Main.Count());
    // The moment in 18 characters, code 1, then the two glyphs split by code 247.
    EXPECT_EQ(lines[0].substr(18, 1), "\x01");
    EXPECT_EQ(std::stod(lines[0].substr(0, 18)) < grid->TMin, before);
    // Strictly rising moments also rule out an entry listed twice.
    for (std::size_t k = 1; k < lines.size(); ++k)
        EXPECT_LT(std::stod(lines[k - 1].substr(0, 18)), std::stod(lines[k].substr(0, 18)));
}

TEST_F(PhenomenaWindow, TheCalendarGoesToTheProgramWithBlanksWrittenAsPercent20)
{
    Calculate(PhenomenaPositions, {SlotSun});
    std::string argument;
    // The hook takes the place of starting the calendar program and keeps the argument. It refers
    // to a local variable, so it has to be reset before the test ends.
    PhenomenaCalendarStarter = [&argument](const std::string& A, std::string& Message) {
        argument = A;
        Message.clear();
        return true;
    };
    // The blank in the name is what the test is about.
    const std::string file = (home.Folder() / "my phenomena.txt").string();
    platform::DialogScript script;
    // Both answers are queued before the click, because the click does not return until its
    // dialogs are closed.
    script.AnswerFile(platform::DialogKind::SaveFile, file);
    script.AnswerModal([](QWidget& W) {
        auto& input = dynamic_cast<QInputDialog&>(W);
        EXPECT_EQ(input.windowTitle().toStdString(), "Input Header for your Calendar");
        input.setTextValue("Sun 2001");
        return platform::mrOk;
    });
    w->SpeedButton5->click();
    PhenomenaCalendarStarter = nullptr;
    // The chosen .txt ending is replaced by .qv_ics. The file on disk keeps its blank; %20 appears
    // in the argument alone.
    const std::string written = (home.Folder() / "my phenomena.qv_ics").string();
    EXPECT_EQ(argument, CalendarProgramArgument(written));
    EXPECT_NE(argument.find("my%20phenomena.qv_ics"), std::string::npos);
    const TMultiFile calendar(written);
    ASSERT_NE(calendar.RecordLines("CALENDAR:DATES"), nullptr);
    EXPECT_EQ(calendar.RecordLines("CALENDAR:DATES")->size(), w->CalendarLines().size());
}

TEST_F(PhenomenaWindow, ChangesEmptyTheListsAndANewHistoryClosesTheWindow)
{
    Calculate(PhenomenaPositions, {SlotSun});
    ASSERT_GT(w->Result.Bodies[SlotSun].Count(), 0);
    w->ComboBox5->setCurrentIndex(1);
    EXPECT_EQ(w->Result.Bodies[SlotSun].Count(), 0);
    // Calculated again so that the next change has something to empty.
    w->BitBtn1Click();
    ASSERT_GT(w->Result.Bodies[SlotSun].Count(), 0);
    w->ComboBox1->setCurrentIndex(PhenomenaPhases);
    EXPECT_EQ(w->Result.Bodies[SlotSun].Count(), 0);
    // A new body set from the objects dialog: the Moon .. Pluto only for the phases.
    w->Chosen = MakeByteSet({SlotMoon});
    w->BitBtn1Click();
    ASSERT_GT(w->Result.Bodies[SlotMoon].Count(), 0);
    TByteSet offered;
    // The hook plays the user: it notes which bodies are offered and answers with the Sun, which
    // is not among them, and Mars.
    SelectObjectSetHook() = [&offered](TByteSet& Set, const TByteSet& Reference, std::string_view, int, int) {
        offered = Reference;
        Set = MakeByteSet({SlotSun, SlotMars});
        return true;
    };
    w->BitBtn2Click();
    SelectObjectSetHook() = nullptr;
    EXPECT_FALSE(offered.test(SlotSun));
    EXPECT_TRUE(offered.test(SlotPluto));
    // The answer is cut down to the offered bodies, so {Sun, Mars} becomes {Mars}.
    EXPECT_EQ(w->Chosen, MakeByteSet({SlotMars}));
    EXPECT_EQ(w->BitBtn2->text(), QString(QChar(0x2642))) << "Mars's glyph, not \"g\"";
    for (const auto& l : w->Result.Bodies)
        EXPECT_EQ(l.Count(), 0);

    w->Perform(platform::WM_DATA_RELEASED, 0, 0);
    QApplication::processEvents();
    // processEvents leaves deferred deletions pending when no event loop is running, so they are
    // sent explicitly; otherwise the pointer would not be null yet.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
}

TEST_F(PhenomenaWindow, SettingsGoToTheFileAndBack)
{
    w->ComboBox1->setCurrentIndex(PhenomenaDivisions);
    w->ComboBox2->setCurrentIndex(DivisionDegrees);
    w->ComboBox3->setCurrentIndex(CoordinateHelio);
    w->TrackBar1->setValue(150);
    w->Chosen = MakeByteSet({SlotMars, SlotJupiter});
    const std::string file = (home.Folder() / "p.ini").string();
    w->SaveSettings(file);
    // This window lives on the stack and is not shown or closed, so nothing but the end of the
    // test destroys it.
    TMM_Phenomen1 other;
    other.MadeFromFile = true;
    other.LoadSettings(file);
    EXPECT_EQ(other.ComboBox1->currentIndex(), PhenomenaDivisions);
    EXPECT_EQ(other.ComboBox2->currentIndex(), DivisionDegrees);
    EXPECT_EQ(other.ComboBox3->currentIndex(), CoordinateHelio);
    EXPECT_EQ(other.TrackBar1->value(), 150);
    EXPECT_EQ(other.Chosen, MakeByteSet({SlotMars, SlotJupiter}));
    EXPECT_EQ(other.Settings().Division, DivisionDegrees);
    // The caption is built from the loaded settings, joining the division and the coordinate
    // system.
    EXPECT_EQ(PhenomenaCaption(other.Settings()), "Degrees Helio");
}

} // namespace
