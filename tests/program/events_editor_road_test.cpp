// The Events Model Editor on the road of a user, offscreen, in a program run of its own: "Open Price
// History File" with the daily fixture (a forecast horizon of 40 bars) and "Calculate"; the main
// window's "Edit" opens the editor; on the "Aspects" page (whose defaults are the Sun-Moon
// conjunction) the orb becomes 12 degrees; "Add Event" and "Calculate": the main chart's events curve
// stands at the new moons.
#include "app/ui/mainwindow/main_window.hpp"
#include "astro/chart/chart_options.hpp"
#include "core/settings/event_options.hpp"
#include "core/time/julian_time.hpp"
#include "core/ui/controls/sexagesimal_edit.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "events/definition/event_text.hpp"
#include "events/editor/asteroid_check.hpp"
#include "events/lists/events_list.hpp"
#include "eventsui/editor/events_model_editor.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/form_classes.hpp"
#include "prices/series/time_set.hpp"
#include "support/program_folders.hpp"
#include "support/program_session.hpp"
#include "support/source_dir.hpp"
#include "support/window_test_support.hpp"

#include <QCoreApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
using namespace qv;

constexpr const char* RoadVariable = "QUORVANE_EDITOR_ROAD";

// Whether the events curve is on within one grid index of the moment.
bool CurveOnNear(const TFindDynamic& F, int Y, int M, int D, double Hour)
{
    const auto& values = F.Curves[FormulaResultCurve].Values;
    const int i = F.IndexOfTClamped(JulianCenturies1900(Y, M, D, Hour));
    for (int k = std::max(1, i - 1); k <= std::min(F.BarCount(), i + 1); ++k)
        if (k < static_cast<int>(values.size()) && values[static_cast<std::size_t>(k)] != 0) return true;
    return false;
}

void Road(TForm1& Form)
{
    std::ofstream seen(fs::path(testsupport::TestHome()) / "editor_road.txt");
    testsupport::OpenPriceHistory(Form, std::string(QUORVANE_SOURCE_DIR) + "/tests/app/fixtures",
                                  "daily_2023.txt", 40);
    ASSERT_EQ(Form.Session.FindDynamic->TimeSet.Count(), 249);
    Form.BitBtn1->click(); // "Calculate"
    ASSERT_TRUE(Form.Session.FindDynamic->TableComputed);

    // The main window's "Edit": the standing editor, bound to the main window's model.
    Form.Timer1Timer();
    ASSERT_TRUE(Form.BitBtn6->isEnabled());
    Form.BitBtn6->click();
    auto* editor = dynamic_cast<TWW_EdEv*>(platform::FindFormOfClass(EventsModelEditorClass));
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->EventsList, Form.Session.EventsList.get());
    // The standing editor, made once the options are read, switched the asteroid aspects on when the
    // library gives the asteroids.
    EXPECT_EQ(AsteroidsAvailable, AsteroidEphemeridesUsable(SwissSettingsOf(ChartOptions)));
    // The program knows the signed value kinds: a price event on "%Close-Prev Close" reads POSITIVE.
    TEventDef move{};
    move._T = EventKind::PriceMove;
    move.PriceMove.PRICE5 = 21;
    move.PriceMove.PRICE3 = TChangeCondition{2, 0, 2, 3};
    EXPECT_NE(EventText(move).find(" POSITIVE"), std::string::npos) << EventText(move);
    // The pages take the widest column of the window, wider than the kind list and the model's list.
    QCoreApplication::processEvents();
    EXPECT_GE(editor->PageControl_1A->width(), 400) << editor->width();
    EXPECT_GT(editor->PageControl_1A->width(), editor->Panel11->width());
    EXPECT_GT(editor->PageControl_1A->width(), editor->Panel2->width());
    // The kind list's "Aspects" row.
    QListWidget* kinds = editor->ComboBox2;
    for (int r = 0; r < kinds->count(); ++r)
        if (kinds->item(r)->text() == QStringLiteral("Aspects")) kinds->setCurrentRow(r);
    editor->ComboBox2Click();
    ASSERT_EQ(editor->GetActivePage(), 2);
    editor->Control<THEditMask>("Asp_HEditMask1")->SetValue(12);
    editor->BitBtn1->click(); // "Add Event"
    ASSERT_EQ(Form.Session.EventsList->Count(), 1);
    const TEventDef& added = Form.Session.EventsList->Event(0);
    EXPECT_EQ(added._T, 2);
    EXPECT_EQ(added.Aspect.A6, 12);
    editor->BitBtn26->click(); // "Calculate"
    EXPECT_EQ(Form.Session.EventsCalculated, 1);

    const TFindDynamic& f = *Form.Session.FindDynamic;
    // New moons (universal time) of 2023-11-13 09:27, 2023-12-12 23:32 and 2024-02-09 22:59; full moons
    // of 2023-11-27 and 2023-12-27.
    EXPECT_TRUE(CurveOnNear(f, 2023, 11, 13, 9.45));
    EXPECT_TRUE(CurveOnNear(f, 2023, 12, 12, 23.53));
    EXPECT_TRUE(CurveOnNear(f, 2024, 2, 9, 22.98));
    EXPECT_FALSE(CurveOnNear(f, 2023, 11, 27, 9.27));
    EXPECT_FALSE(CurveOnNear(f, 2023, 12, 27, 0.55));
    seen << "done 1\n";
}

TEST(EventsEditorRoadSession, DISABLED_Run)
{
    if (qgetenv(RoadVariable) == "1") testsupport::RunProgramWith(Road);
}

TEST(EventsEditorRoad, AspectsPageAddEventAndCalculateDrawTheNewMoons)
{
    const fs::path home = testsupport::FreshFolder("editor_road_home");
    ASSERT_TRUE(
        testsupport::RunSessionProcess(RoadVariable, "1", "EventsEditorRoadSession.DISABLED_Run*", home));
    EXPECT_EQ(testsupport::ReadBytes(home / "editor_road.txt"), "done 1\n");
}

} // namespace
