// The Events Model Editor on the road of a user, offscreen, in a program run of its own: "Open Price
// History File" with the daily fixture (a forecast horizon of 40 bars) and "Calculate"; the main
// window's "Edit" opens the editor; on the "Aspects" page (whose defaults are the Sun-Moon
// conjunction) the orb becomes 12 degrees; "Add Event" and "Calculate": the main chart's events curve
// stands at the new moons.
#include "app/ui/mainwindow/main_window.hpp"
#include "core/time/julian_time.hpp"
#include "core/ui/controls/sexagesimal_edit.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "events/lists/events_list.hpp"
#include "eventsui/editor/events_model_editor.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/form_classes.hpp"
#include "pricefiles/ui/open/open_file_window.hpp"
#include "prices/series/time_set.hpp"
#include "program/program_services.hpp"
#include "support/program_folders.hpp"
#include "support/window_test_support.hpp"

#include <QCheckBox>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QThread>
#include <QTimer>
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
    {
        platform::DialogScript script;
        script.AnswerModal([](QWidget& window) {
            auto& w = dynamic_cast<TFF_Open&>(window);
            w.SetFolder(std::string(QUORVANE_SOURCE_DIR) + "/tests/app/fixtures");
            EXPECT_TRUE(w.SelectFile("daily_2023.txt"));
            w.FileListBox1Click();
            w.SpinEdit1Bars->setValue(40);
            w.CheckBox5->setChecked(true);
            w.BitBtn1Click();
            w.BitBtn2Click();
            return w.ModalResult();
        });
        Form.RunCommand("OpenProject1Click");
        EXPECT_EQ(script.Remaining(), 0u);
    }
    ASSERT_EQ(Form.FindDynamic->TimeSet.Count(), 249);
    Form.BitBtn1->click(); // "Calculate"
    ASSERT_TRUE(Form.FindDynamic->TableComputed);

    // The main window's "Edit": the standing editor, bound to the main window's model.
    Form.Timer1Timer();
    ASSERT_TRUE(Form.BitBtn6->isEnabled());
    Form.BitBtn6->click();
    auto* editor = dynamic_cast<TWW_EdEv*>(platform::FindFormOfClass(EventsModelEditorClass));
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->EventsList, Form.EventsList.get());
    // The kind list's "Aspects" row.
    QListWidget* kinds = editor->ComboBox2;
    for (int r = 0; r < kinds->count(); ++r)
        if (kinds->item(r)->text() == QStringLiteral("Aspects")) kinds->setCurrentRow(r);
    editor->ComboBox2Click();
    ASSERT_EQ(editor->GetActivePage(), 2);
    editor->Control<THEditMask>("Asp_HEditMask1")->SetValue(12);
    editor->BitBtn1->click(); // "Add Event"
    ASSERT_EQ(Form.EventsList->Count(), 1);
    const TEventDef& added = Form.EventsList->Event(0);
    EXPECT_EQ(added._T, 2);
    EXPECT_EQ(added.Aspect.A6, 12);
    editor->BitBtn26->click(); // "Calculate"
    EXPECT_EQ(Form.EventsCalculated, 1);

    const TFindDynamic& f = *Form.FindDynamic;
    // New moons (universal time) of 2023-11-13 09:27, 2023-12-12 23:32 and 2024-02-09 22:59; full moons
    // of 2023-11-27 and 2023-12-27.
    EXPECT_TRUE(CurveOnNear(f, 2023, 11, 13, 9.45));
    EXPECT_TRUE(CurveOnNear(f, 2023, 12, 12, 23.53));
    EXPECT_TRUE(CurveOnNear(f, 2024, 2, 9, 22.98));
    EXPECT_FALSE(CurveOnNear(f, 2023, 11, 27, 9.27));
    EXPECT_FALSE(CurveOnNear(f, 2023, 12, 27, 0.55));
    seen << "done 1\n";
}

void RunProgramWith(const std::function<void(TForm1&)>& Session)
{
    testsupport::Application();
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (!Form1 || QThread::currentThread()->loopLevel() < 1) return;
        poll.stop();
        Session(*Form1);
        if (Form1 && !Form1->ClosingFlag) {
            platform::DialogScript script;
            script.AnswerMessage(platform::mrYes, ExitQuestion);
            Form1->close();
        }
    });
    poll.start();
    EXPECT_EQ(qv::RunProgram(*qobject_cast<QApplication*>(QCoreApplication::instance())), 0);
}

TEST(EventsEditorRoadSession, DISABLED_Run)
{
    if (qgetenv(RoadVariable) == "1") RunProgramWith(Road);
}

TEST(EventsEditorRoad, AspectsPageAddEventAndCalculateDrawTheNewMoons)
{
    const fs::path home = testsupport::FreshFolder("editor_road_home");
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QUORVANE_HOME"), QString::fromStdString(home.string()));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QString::fromLatin1(RoadVariable), QStringLiteral("1"));
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QString::fromStdString(fs::read_symlink("/proc/self/exe").string()),
                  {QStringLiteral("--gtest_filter=EventsEditorRoadSession.DISABLED_Run*"),
                   QStringLiteral("--gtest_also_run_disabled_tests")});
    ASSERT_TRUE(process.waitForFinished(600000)) << "the session hangs";
    const std::string output = process.readAll().toStdString();
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0) << output;
    EXPECT_EQ(testsupport::ReadBytes(home / "editor_road.txt"), "done 1\n") << output;
}

} // namespace
