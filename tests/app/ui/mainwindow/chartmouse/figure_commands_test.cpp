/*
 * Runs the chart figure commands against a fake figures' layer and looks at what each one leaves
 * on the mouse tool. The fixture puts its own factory and dialog answer into the shared
 * ChartFigureServices and puts the former services back at the end. A test finds a command by its
 * control name, passes it to RunFigureCommand with a button state, and reads the outcome from the
 * figure being drawn and from the counters of figures made, dialogs asked and buttons raised.
 * Availability is tested by emptying the services one at a time.
 */
#include "app/ui/mainwindow/chartmouse/chart_mouse.hpp"
#include "app/ui/mainwindow/chartmouse/fake_figure.hpp"
#include "app/ui/mainwindow/chartmouse/figure_commands.hpp"
#include "astro/planetarytime/planetary_time.hpp"
#include "platform/ui/dialogs.hpp"
#include "prices/series/time_set.hpp"

#include <filesystem>
#include <gtest/gtest.h>
#include <set>
#include <tuple>

namespace {

using namespace qv;
using chartmousetest::FakeFigure;

struct CountingHost : TChartMouseHost
{
    void RaiseFigureButtons() override { ++Raised; }
    int Raised = 0;
};

// The figures' layer of the tests: a factory of fake figures, and a planetary-time dialog that
// answers as told.
class FigureCommandsTest : public ::testing::Test
{
protected:
    FigureCommandsTest() : saved_(ChartFigureServices())
    {
        // Emptied first, so that only the two services set below exist during a test, whatever was
        // installed before.
        ChartFigureServices() = {};
        // The address check proves that a command hands on the caller's own history and not a copy
        // of it.
        ChartFigureServices().Create = [this](int Kind, int SubKind, TTime_Set& History, int Axis) {
            EXPECT_EQ(&History, &history_);
            ++made_;
            return std::make_unique<FakeFigure>(Kind, SubKind, Axis);
        };
        // The answer is read at the time of the call, so a test can change planetaryOk_ between
        // two commands.
        ChartFigureServices().EditPlanetaryTime = [this](TPrimitiveAbstract&) {
            ++planetaryDialogs_;
            return planetaryOk_;
        };
    }
    // Both lambdas hold this fixture's address, so they must not stay in the shared services once
    // it is gone.
    ~FigureCommandsTest() override { ChartFigureServices() = saved_; }
    // The cast holds because the factory above makes nothing but FakeFigure; the result is null
    // when no figure is being drawn.
    FakeFigure* Drawn() const { return static_cast<FakeFigure*>(mouse_.DrawnFigure.get()); }

    TChartFigureServices saved_;
    TTime_Set history_{1000, 1.0 / 36525};
    // Declared before mouse_, which is built on it and reports to it.
    CountingHost host_;
    TChartMouse mouse_{host_};
    TPlanetary_T planetary_{std::filesystem::temp_directory_path() / "quorvane_no_metrics"};
    int made_ = 0, planetaryDialogs_ = 0;
    bool planetaryOk_ = true;
};

TEST_F(FigureCommandsTest, TheTableHoldsEveryMemberOnce)
{
    const auto commands = FigureCommands();
    ASSERT_EQ(commands.size(), 50u);
    std::set<std::string> controls;
    std::set<std::tuple<int, int, bool>> kinds;
    int fast = 0, planetary = 0;
    for (const TFigureCommand& c : commands) {
        EXPECT_TRUE(controls.insert(c.Control).second) << c.Control;
        // FastCharting belongs to the key: the same kind and sub-kind may stand in the table
        // twice, once as a fast command and once as an ordinary one.
        kinds.insert({c.FigureKind, c.SubKind, c.FastCharting});
        fast += c.FastCharting;
        planetary += c.Kind == FigureCommandKind::Planetary;
        // Holds in both directions: a toggle has no menu, and every other kind of command names
        // one.
        EXPECT_EQ(c.Kind == FigureCommandKind::Toggle, c.Menu == nullptr) << c.Control;
    }
    EXPECT_EQ(kinds.size(), commands.size()); // no two members make the same figure the same way
    EXPECT_EQ(fast, 11);
    EXPECT_EQ(planetary, 5);
    EXPECT_EQ(FindFigureCommand("SpeedButtonChannel")->FigureKind, 6);
    EXPECT_EQ(FigureCommandHandler(*FindFigureCommand("GannSquare1")), "GannSquare1Click");
    EXPECT_EQ(FindFigureCommand("Nothing"), nullptr);
}

TEST_F(FigureCommandsTest, EveryCommandMakesItsKindAndSubKindOnTheChartsAxis)
{
    for (const TFigureCommand& c : FigureCommands()) {
        // A message command makes no figure, so the null check below would stop the test on it.
        if (c.Kind == FigureCommandKind::Message) continue;
        // Starts each command from nothing, so the figure examined is its own and not one left by
        // the row before.
        mouse_.CancelFigureDrawing();
        RunFigureCommand(c, true, mouse_, history_, &planetary_);
        ASSERT_NE(Drawn(), nullptr) << c.Control;
        EXPECT_EQ(Drawn()->Kind, c.FigureKind) << c.Control;
        EXPECT_EQ(Drawn()->SubKind, c.SubKind) << c.Control;
        EXPECT_EQ(Drawn()->Axis, 0) << c.Control;
        EXPECT_EQ(Drawn()->Edit_On_Complete, !c.FastCharting) << c.Control;
    }
    // One dialog for each of the five planetary rows counted in the table test.
    EXPECT_EQ(planetaryDialogs_, 5);
}

TEST_F(FigureCommandsTest, TheARStringOnlyAnswersThatItIsUnderConstruction)
{
    const TFigureCommand& ar = *FindFigureCommand("ARMESAString1");
    EXPECT_EQ(ar.Kind, FigureCommandKind::Message);
    platform::DialogScript script;
    script.AnswerMessage(platform::mrOk, "Under construction!");
    RunFigureCommand(ar, false, mouse_, history_, &planetary_);
    EXPECT_EQ(Drawn(), nullptr);
    EXPECT_EQ(made_, 0);
    // Nothing remaining means the scripted message was really shown and answered.
    EXPECT_EQ(script.Remaining(), 0u);
    EXPECT_EQ(FindFigureCommand("FourierString1")->SubKind, 0);
    EXPECT_EQ(FindFigureCommand("HarmonicString1")->SubKind, 2);
    EXPECT_EQ(FindFigureCommand("PriceChartSlice1")->FigureKind, 20);
}

TEST_F(FigureCommandsTest, ToggleItemAndPlanetaryCommandsTreatTheFigureBeingDrawn)
{
    const TFigureCommand& pitchfork = *FindFigureCommand("SpeedButtonPitchfork");
    const TFigureCommand& channel = *FindFigureCommand("SpeedButtonChannel");
    RunFigureCommand(pitchfork, true, mouse_, history_, &planetary_);
    // Run while the pitchfork is still being drawn: the channel, kind 6, takes its place.
    RunFigureCommand(channel, true, mouse_, history_, &planetary_);
    ASSERT_NE(Drawn(), nullptr);
    EXPECT_EQ(Drawn()->Kind, 6);
    // Raising the button cancels.
    RunFigureCommand(channel, false, mouse_, history_, &planetary_);
    EXPECT_EQ(Drawn(), nullptr);
    EXPECT_EQ(host_.Raised, 0);
    // A pop-up item raises the figure buttons first.
    RunFigureCommand(*FindFigureCommand("Wedge1"), false, mouse_, history_, &planetary_);
    EXPECT_EQ(host_.Raised, 1);
    EXPECT_EQ(Drawn()->SubKind, 4);
    // A cancelled planetary-time dialog leaves nothing.
    planetaryOk_ = false;
    RunFigureCommand(*FindFigureCommand("PlanetarySteps1"), false, mouse_, history_, &planetary_);
    EXPECT_EQ(Drawn(), nullptr);
    // The count was 1 after the wedge, so the cancelled command raised the buttons twice; the
    // wedge is gone as well.
    EXPECT_EQ(host_.Raised, 3);
    // Without the planetary-time object a planetary item does nothing at all.
    made_ = 0;
    // The null is noticed before the buttons are raised or a figure made, hence the unchanged 3.
    RunFigureCommand(*FindFigureCommand("PlanetarySteps1"), false, mouse_, history_, nullptr);
    EXPECT_EQ(made_, 0);
    EXPECT_EQ(host_.Raised, 3);
}

TEST_F(FigureCommandsTest, CommandsWaitForTheFiguresLayer)
{
    const TFigureCommand& counter = *FindFigureCommand("SpeedButtonCounter");
    const TFigureCommand& line = *FindFigureCommand("SpeedButtonTrendLine");
    EXPECT_TRUE(FigureCommandAvailable(line));
    EXPECT_TRUE(FigureCommandAvailable(counter));
    // Only the planetary commands depend on this dialog, and availability is worked out anew at
    // each call.
    ChartFigureServices().EditPlanetaryTime = nullptr;
    EXPECT_TRUE(FigureCommandAvailable(line));
    EXPECT_FALSE(FigureCommandAvailable(counter));
    EXPECT_FALSE(FigureCommandAvailable(*FindFigureCommand("AllPlanetaryReturns1")));
    ChartFigureServices().Create = nullptr;
    EXPECT_FALSE(FigureCommandAvailable(line));
    // Running an unavailable command must be harmless: it leaves no figure and does not call the
    // empty factory.
    RunFigureCommand(line, true, mouse_, history_, &planetary_);
    EXPECT_EQ(Drawn(), nullptr);
}

} // namespace
