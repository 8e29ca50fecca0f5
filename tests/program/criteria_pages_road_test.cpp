// The position pages and the key chart of 'Choices of Criteria' on the road of a user, offscreen, in
// a program run of its own: the daily fixture and "Calculate"; from the hypothesis test the
// "Coordinates" page with "Presence" keeps only the slices Mars reaches over the series' bars, the
// "Position" page adds its signs, and "Test !" tests them all in parts; then the main window's
// key-chart command turns one key chart into the events model with its CHART formula.
#include "app/ui/mainwindow/main_window.hpp"
#include "app/ui/registry/main_commands.hpp"
#include "core/settings/event_options.hpp"
#include "core/ui/controls/check_list_box.hpp"
#include "eventcalc/iterator/iterator_state.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "events/hypotheses/hypothesis_list.hpp"
#include "events/lists/events_list.hpp"
#include "events/models/ev_list.hpp"
#include "eventsui/hypotheses/hypothesis_test_window.hpp"
#include "eventsui/iterator/criteria_iterator_window.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/form_classes.hpp"
#include "road_steps.hpp"
#include "support/program_folders.hpp"
#include "support/program_session.hpp"
#include "support/window_test_support.hpp"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
using namespace qv;

constexpr const char* RoadVariable = "QUORVANE_CRITERIA_PAGES_ROAD";
constexpr int Sun = 0, Mars = 4, Jupiter = 5;

void Road(TForm1& Form)
{
    std::ofstream seen(fs::path(testsupport::TestHome()) / "criteria_pages_road.txt");
    ASSERT_NO_FATAL_FAILURE(roadsteps::CalculateDailyFixture(Form));

    auto* find = dynamic_cast<TDD_Find*>(platform::FindFormOfClass("TDD_Find"));
    ASSERT_NE(find, nullptr);
    find->show();
    const int before = find->List()->Count();
    IteratorSets().Coord_Button = MakeByteSet({Mars});
    IteratorSets().Pos_BitBtn3 = MakeByteSet({Sun});
    IteratorSets().Pos_BitBtn4 = MakeByteSet({1, 2, 3});
    int slices = 0;
    {
        platform::DialogScript script;
        script.AnswerModal([&](QWidget& w) {
            auto& iterator = dynamic_cast<TWWEv_Iter&>(w);
            iterator.PageControl1->setCurrentIndex(4); // "Coordinates"
            EXPECT_TRUE(iterator.Coord_Presence->isEnabled());
            iterator.Coord_Presence->setChecked(true);
            iterator.Coord_ComboBox_Step->setCurrentIndex(7); // "10 deg"
            iterator.AddButton->click();
            slices = iterator.ResultList->Count();
            iterator.PageControl1->setCurrentIndex(2); // "Position"
            iterator.AddButton->click();
            iterator.OkButton->click();
            return iterator.ModalResult();
        });
        find->BitBtn14->click(); // the criteria iterator
        EXPECT_EQ(script.Remaining(), 0u);
    }
    // Mars does not go round the zodiac within the loaded year: some of the 36 slices are left out.
    EXPECT_GE(slices, 2);
    EXPECT_LT(slices, 36);
    ASSERT_EQ(find->List()->Count(), before + slices + 3);
    ASSERT_NO_FATAL_FAILURE(roadsteps::TestHypotheses(*find));
    int total = 0;
    for (int k = before; k < find->List()->Count(); ++k)
        total += find->List()->Item(k).Total;
    EXPECT_GT(total, 0);
    find->close();
    seen << "done 1\n";

    // The key-chart command: one chart of three angle bodies, "Angle" only.
    IteratorSets().BitBtn34 = MakeByteSet({Sun, Mars, Jupiter});
    const std::uint8_t figure = OrbFigureKind;
    {
        platform::DialogScript script;
        script.AnswerModal([&](QWidget& w) {
            auto& iterator = dynamic_cast<TWWEv_Iter&>(w);
            EXPECT_FALSE(iterator.AddButton->isEnabled());
            for (int i = 0; i < iterator.Key_Dignities->Count(); ++i)
                iterator.Key_Dignities->SetChecked(i, false);
            iterator.CheckBox32->setChecked(true);
            iterator.Key_DatesMenu->actions().at(0)->trigger(); // "October 28, 1929"
            iterator.Key_AddButton->click();
            iterator.OkButton->click();
            return iterator.ModalResult();
        });
        EXPECT_TRUE(RunMainCommand("KeyChart1Click"));
        EXPECT_EQ(script.Remaining(), 0u);
    }
    ASSERT_EQ(Form.Session.EventsList->Count(), 3);
    EXPECT_EQ(Form.EditorFormula(), "CHART1=+L1+L2+L3;    FILTER(CHART1,1,1000)");
    EXPECT_EQ(OrbFigureKind, figure);
    seen << "done 2\n";
}

TEST(CriteriaPagesRoadSession, DISABLED_Run)
{
    if (qgetenv(RoadVariable) == "1") testsupport::RunProgramWith(Road);
}

TEST(CriteriaPagesRoad, CoordinatesPositionsAndAKeyChart)
{
    const fs::path home = testsupport::FreshFolder("criteria_pages_road_home");
    ASSERT_TRUE(
        testsupport::RunSessionProcess(RoadVariable, "1", "CriteriaPagesRoadSession.DISABLED_Run*", home));
    EXPECT_EQ(testsupport::ReadBytes(home / "criteria_pages_road.txt"), "done 1\ndone 2\n");
}

} // namespace
