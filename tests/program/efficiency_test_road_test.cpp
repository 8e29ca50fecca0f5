// The 'Efficiency Test' on the road of a user, offscreen, in a program run of its own: the daily
// fixture with a forecast horizon and "Calculate"; the Sun-Moon conjunction added in the Events Model
// Editor, whose own "Efficiency Test" opens a test; the events page's "Efficiency Test" opens the test window
// listing the conjunctions; an event without an instantaneous form gets the message; message 1376 with WParam
// 1 reopens the test with the bounds of the one it releases; "EffTest.ini" keeps N; a drag on the main
// diagram lists the trades of the range with their verdict, a click the one-bar moves of one offset;
// 'Best Strategy' lists the long pairs and selects the best.
#include "app/ui/mainwindow/main_window.hpp"
#include "core/programpaths/program_paths.hpp"
#include "core/time/julian_time.hpp"
#include "core/ui/controls/sexagesimal_edit.hpp"
#include "core/ui/forms/flicker_free_paint_box.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "events/lists/events_list.hpp"
#include "eventsui/editor/events_model_editor.hpp"
#include "eventsui/efficiency/efficiency_test_window.hpp"
#include "platform/ini_file.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/form_classes.hpp"
#include "platform/ui/window_messages.hpp"
#include "road_steps.hpp"
#include "support/program_folders.hpp"
#include "support/program_session.hpp"
#include "support/window_test_support.hpp"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
using namespace qv;

constexpr const char* RoadVariable = "QUORVANE_EFFICIENCY_ROAD";

void Road(TForm1& Form)
{
    std::ofstream seen(fs::path(testsupport::TestHome()) / "efficiency_road.txt");
    const fs::path settings = ProgramPath(ProgramFolder() + "EffTest.ini");
    {
        std::ofstream ini(settings);
        ini << "[OPTIONS]\nEffTest=50\n";
    }
    ASSERT_NO_FATAL_FAILURE(roadsteps::CalculateDailyFixture(Form));

    // The Sun-Moon conjunction of the editor's "Aspects" page into the model.
    TWW_EdEv* editor = nullptr;
    ASSERT_NO_FATAL_FAILURE(roadsteps::OpenEditorOnAspects(Form, editor));
    editor->Control<THEditMask>("Asp_HEditMask1")->SetValue(12);
    editor->BitBtn1->click(); // "Add Event"
    ASSERT_EQ(Form.Session.EventsList->Count(), 1);
    editor->BitBtn26->click(); // "Calculate"
    // The editor's own "Efficiency Test" on its current definition.
    editor->Timer1Timer();
    ASSERT_TRUE(editor->BitBtn12->isEnabled());
    editor->BitBtn12->click();
    ASSERT_EQ(roadsteps::Open<TSS_S8_QV>().size(), 1u);
    EXPECT_GE(roadsteps::Open<TSS_S8_QV>()[0]->ComboBox2->count(), 13);
    delete roadsteps::Open<TSS_S8_QV>()[0];
    editor->close();

    // The events page's "Efficiency Test" on the chosen event.
    Form.Timer1Timer();
    ASSERT_NE(Form.SpeedButton29, nullptr);
    ASSERT_EQ(Form.ComboBox2->count(), 1);
    Form.ComboBox2->setCurrentIndex(0);
    EXPECT_TRUE(Form.SpeedButton29->isEnabled());
    Form.SpeedButton29->click();
    std::vector<TSS_S8_QV*> tests = roadsteps::Open<TSS_S8_QV>();
    ASSERT_EQ(tests.size(), 1u);
    TSS_S8_QV* test = tests[0];
    EXPECT_TRUE(test->isVisible());
    EXPECT_EQ(test->windowTitle(), QStringLiteral("Efficiency Test"));
    EXPECT_EQ(test->SpinEdit1->value(), 30); // 50 stored, read within the design range
    EXPECT_EQ(test->SpinEdit1->maximum(), 370);
    // The conjunctions over the grid (249 trading days and 40 bars ahead), a lunar month apart, then
    // "#Before/After".
    const int items = test->ComboBox2->count();
    EXPECT_GE(items, 13);
    EXPECT_LE(items, 16);
    for (std::size_t i = 1; i + 1 < test->OccurrenceMoments.size(); ++i) {
        const double days = (test->OccurrenceMoments[i] - test->OccurrenceMoments[i - 1]) / OneDayJC;
        EXPECT_NEAR(days, 29.5, 1.0) << i;
    }
    EXPECT_EQ(test->ComboBox2->itemText(items - 1), QStringLiteral("#Before/After"));
    EXPECT_EQ(test->ComboBox2->currentIndex(), items - 1);
    EXPECT_EQ(test->OccurrenceMoments.back(), EmptyValue);
    EXPECT_EQ(test->Table.N, 30);
    EXPECT_TRUE(test->Table.Complete);
    EXPECT_GT(test->Table.UsedCount, 0);
    // The main diagram paints the curve, the strip the whole history.
    const QImage diagram = test->PaintBox1->RenderPicture();
    EXPECT_TRUE(test->PaintedCurve);
    EXPECT_GT(testsupport::PixelsUnlike(diagram, diagram.rect(), qRgb(255, 255, 255)), 200);
    EXPECT_EQ(test->Testing.FromBar, 1);

    // 'ReCalculate' with N = 5 in 'Price Bars' mode.
    test->SpinEdit1->setValue(5);
    test->ComboBox1->setCurrentIndex(1);
    test->BitBtn1->click();
    EXPECT_EQ(test->Table.N, 5);
    EXPECT_TRUE(test->Table.Complete);
    // 'All' and a drag on the strip past its right edge.
    test->BitBtn3->click();
    EXPECT_EQ(test->Testing.To, Form.Session.FindDynamic->TMax);

    // A drag on the main diagram from 3 bars after the conjunction back to 1 before it: one trade
    // per conjunction, counted up and down, with the verdict; a 'Details' line picks its conjunction.
    test->PaintBox1->RenderPicture();
    ASSERT_EQ(test->PointPixels.size(), 11u);
    const auto point = [&](int j) { return test->PointPixels[static_cast<std::size_t>(j + 5)]; };
    roadsteps::Mouse(test->PaintBox1, QEvent::MouseButtonPress, point(3));
    roadsteps::Mouse(test->PaintBox1, QEvent::MouseButtonRelease, point(-1));
    EXPECT_EQ(test->FromOffset, -1);
    EXPECT_EQ(test->ToOffset, 3);
    const int trades = test->ListBox1->count();
    EXPECT_GE(trades, 10);
    EXPECT_EQ(static_cast<std::size_t>(trades), test->Trades.size());
    EXPECT_LE(test->ChiSquare.UpCount + test->ChiSquare.DownCount, trades);
    EXPECT_GT(test->ChiSquare.UpCount + test->ChiSquare.DownCount, 0);
    // The chance shares of the moves, each rounded.
    EXPECT_NEAR(test->ChiSquare.UpExpected + test->ChiSquare.DownExpected,
                test->ChiSquare.UpCount + test->ChiSquare.DownCount, 1);
    EXPECT_EQ(test->Panel2->text(), QStringLiteral("...")); // fewer than 30 falls expected
    test->ListBox1->setCurrentRow(1);
    EXPECT_EQ(test->SelectedMoment, test->Trades[1].EventMoment);
    EXPECT_EQ(test->SelectedBar, Form.Session.FindDynamic->IndexOfT(test->Trades[1].EventMoment));
    // A click on the conjunction itself: its one-bar moves, no range.
    roadsteps::Mouse(test->PaintBox1, QEvent::MouseButtonPress, point(0));
    roadsteps::Mouse(test->PaintBox1, QEvent::MouseButtonRelease, point(0));
    EXPECT_EQ(test->FromOffset, NoOffset);
    EXPECT_GE(test->ListBox1->count(), 10);
    // A release off every point clears it.
    roadsteps::Mouse(test->PaintBox1, QEvent::MouseButtonPress, point(0));
    ASSERT_GT(point(1).x() - point(0).x(), 12);
    roadsteps::Mouse(test->PaintBox1, QEvent::MouseButtonRelease,
                     QPoint((point(0).x() + point(1).x()) / 2, point(0).y()));
    EXPECT_EQ(test->ListBox1->count(), 0);
    // 'Best Strategy': every long pair of -5..5 in 'Simple Strategy', the best one selected.
    test->Timer1Timer();
    ASSERT_TRUE(test->BitBtn2->isEnabled());
    test->BitBtn2->click();
    EXPECT_EQ(test->ListBox2->count(), 55);
    EXPECT_NE(test->FromOffset, NoOffset);
    ASSERT_GE(test->ListBox2->currentRow(), 0);
    EXPECT_EQ(test->Strategies[static_cast<std::size_t>(test->ListBox2->currentRow())]->BuyOffset,
              test->FromOffset);
    EXPECT_GT(test->ListBox1->count(), 0);

    // 1376 with WParam 1: the test released and opened again with its bounds.
    test->setGeometry(40, 150, 500, 400); // below the main window's menu and tool bars, inside the screen
    const QRect bounds = test->geometry();
    const QPointer<TSS_S8_QV> released(test);
    Form.Perform(platform::WM_EVENT_TEST_REFRESH, 1, 0);
    EXPECT_TRUE(released.isNull());
    tests = roadsteps::Open<TSS_S8_QV>();
    ASSERT_EQ(tests.size(), 1u);
    EXPECT_EQ(tests[0]->geometry(), bounds);
    EXPECT_TRUE(tests[0]->isVisible());

    // Closing writes N; 1352 closes every test.
    tests[0]->SpinEdit1->setValue(12);
    tests[0]->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(platform::IniFile(settings).ReadInteger("OPTIONS", "EffTest", 0), 12);
    Form.SpeedButton29->click();
    Form.SpeedButton29->click();
    EXPECT_EQ(roadsteps::Open<TSS_S8_QV>().size(), 2u);
    platform::BroadcastToForms(platform::WM_DATA_RELEASED, 0, 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(roadsteps::Open<TSS_S8_QV>().size(), 0u);

    // A void-of-course event has no instantaneous form.
    TEventDef voc{};
    voc._T = EventKind::VoidOfCourse;
    Form.Session.EventsList->Clear();
    Form.Session.EventsList->AddEventCopy(voc);
    Form.RefillEventsBoxes();
    Form.ComboBox2->setCurrentIndex(0);
    {
        platform::DialogScript script;
        script.AnswerMessage(platform::mrOk, "efficiency test for instantanious events ONLY");
        Form.SpeedButton29->click();
        EXPECT_EQ(script.Remaining(), 0u);
    }
    EXPECT_EQ(roadsteps::Open<TSS_S8_QV>().size(), 0u);
    seen << "done 1\n";
}

TEST(EfficiencyTestRoadSession, DISABLED_Run)
{
    if (qgetenv(RoadVariable) == "1") testsupport::RunProgramWith(Road);
}

TEST(EfficiencyTestRoad, EventsPageEfficiencyTestOnTheConjunction)
{
    const fs::path home = testsupport::FreshFolder("efficiency_road_home");
    ASSERT_TRUE(
        testsupport::RunSessionProcess(RoadVariable, "1", "EfficiencyTestRoadSession.DISABLED_Run*", home));
    EXPECT_EQ(testsupport::ReadBytes(home / "efficiency_road.txt"), "done 1\n");
}

} // namespace
