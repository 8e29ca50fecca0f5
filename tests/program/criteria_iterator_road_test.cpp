// 'Choices of Criteria' on the road of a user, offscreen, in a program run of its own: the daily
// fixture and "Calculate"; the hypothesis test's criteria button opens the iterator, whose FAM page
// makes twelve Sun/Moon angles of 30 degrees; OK hands them to the hypothesis list, and "Test !" tests
// them in parts with figures for every one.
#include "app/ui/mainwindow/main_window.hpp"
#include "eventcalc/iterator/iterator_state.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "events/hypotheses/hypothesis_list.hpp"
#include "eventsui/hypotheses/hypothesis_test_window.hpp"
#include "eventsui/iterator/criteria_iterator_window.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/form_classes.hpp"
#include "road_steps.hpp"
#include "support/program_folders.hpp"
#include "support/program_session.hpp"
#include "support/window_test_support.hpp"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
using namespace qv;

constexpr const char* RoadVariable = "QUORVANE_CRITERIA_ROAD";

void Road(TForm1& Form)
{
    std::ofstream seen(fs::path(testsupport::TestHome()) / "criteria_road.txt");
    ASSERT_NO_FATAL_FAILURE(roadsteps::CalculateDailyFixture(Form));

    auto* find = dynamic_cast<TDD_Find*>(platform::FindFormOfClass("TDD_Find"));
    ASSERT_NE(find, nullptr);
    find->show();
    const int before = find->List()->Count();
    IteratorSets().Angl_Planet1_BitBtn = MakeByteSet({0});
    IteratorSets().Angl_Planet2_BitBtn = MakeByteSet({1});
    {
        platform::DialogScript script;
        script.AnswerModal([&](QWidget& w) {
            auto& iterator = dynamic_cast<TWWEv_Iter&>(w);
            EXPECT_FALSE(iterator.OkButton->isEnabled());
            iterator.PageControl1->setCurrentIndex(6); // "Angle Between (FAM)"
            iterator.Angl_ComboBox_Rasw1->setCurrentIndex(0);
            iterator.Angl_ComboBox_Step->setCurrentIndex(12); // "30 deg"
            iterator.AddButton->click();
            EXPECT_EQ(iterator.CountPanel->text(), "N=12");
            iterator.OkButton->click();
            return iterator.ModalResult();
        });
        find->BitBtn14->click(); // the criteria iterator
        EXPECT_EQ(script.Remaining(), 0u);
    }
    ASSERT_EQ(find->List()->Count(), before + 12);
    EXPECT_DOUBLE_EQ(find->List()->Item(before + 3).Event.Angle.AN5, 90.0);
    EXPECT_TRUE(fs::exists(fs::path(testsupport::TestHome()) / "IterOrbStep0.ini"));

    ASSERT_NO_FATAL_FAILURE(roadsteps::TestHypotheses(*find));
    int total = 0;
    for (int k = before; k < find->List()->Count(); ++k)
        total += find->List()->Item(k).Total;
    EXPECT_GT(total, 0);
    find->close();
    seen << "done 1\n";
}

TEST(CriteriaIteratorRoadSession, DISABLED_Run)
{
    if (qgetenv(RoadVariable) == "1") testsupport::RunProgramWith(Road);
}

TEST(CriteriaIteratorRoad, FamAnglesIntoTheHypothesisTest)
{
    const fs::path home = testsupport::FreshFolder("criteria_road_home");
    ASSERT_TRUE(
        testsupport::RunSessionProcess(RoadVariable, "1", "CriteriaIteratorRoadSession.DISABLED_Run*", home));
    EXPECT_EQ(testsupport::ReadBytes(home / "criteria_road.txt"), "done 1\n");
}

} // namespace
