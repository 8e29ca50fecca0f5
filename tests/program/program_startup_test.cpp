// The standing windows in the start-up table's order and the program block's whole life: start on an
// empty program folder, close with Yes, every file written.
#include "app/session/analysis_session.hpp"
#include "app/startup/main_window_files.hpp"
#include "app/startup/planetary_picture_file.hpp"
#include "app/startup/startup_fixture.hpp"
#include "app/startup/startup_sequence.hpp"
#include "app/startup/startup_windows.hpp"
#include "app/startup/work_areas.hpp"
#include "app/ui/mainwindow/main_window.hpp"
#include "app/ui/startup/program_startup.hpp"
#include "core/chart/chart_records.hpp"
#include "core/positionformulas/position_formulas.hpp"
#include "core/settings/trader_settings.hpp"
#include "eventsui/zodur/zodur_info_window.hpp"
#include "platform/local_clock.hpp"
#include "platform/ui/form_classes.hpp"
#include "support/window_test_support.hpp"

#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// A window of a later layer that registers itself.
class TSS_IntervalN : public platform::Form
{
public:
    // The title matters: the order test compares it with the caption in the table row of this
    // class, if that row has one.
    TSS_IntervalN() { setWindowTitle("Time Frame"); }
};

// Gives each test a fixed clock and the registered window classes, and undoes the process-wide
// state afterwards so that the next test in the same process starts afresh.
class ProgramStartupTest : public startuptest::StartupTestBase
{
protected:
    ProgramStartupTest()
    {
        testsupport::Application();
        // The year 2024 set here is what the whole-run test later expects in the first chart
        // record.
        platform::SetLocalClock([] { return platform::LocalClockTime{2024, 3, 1, 15, 30, 20, 0}; });
        qv::RegisterShellWindows();
        qv::RegisterZodurInfoWindow();
    }
    ~ProgramStartupTest() override
    {
        // A destructor's body runs before the members are destroyed, so the windows go while
        // Session, which the main window refers to, still exists.
        platform::DestroyApplicationForms();
        platform::SetLocalClock({});
        platform::UnregisterFormClass("TSS_IntervalN");
        // This Qt setting belongs to the whole application, so it is put back to Qt's default of
        // true.
        QApplication::setQuitOnLastWindowClosed(true);
    }

    // The analysis the main window shows; it outlives the windows.
    qv::TAnalysisSession Session;
};

TEST_F(ProgramStartupTest, StandingWindowsAreMadeInTableOrderHiddenAndTheOthersListed)
{
    // Registered before the windows are made, so that this class counts as created and not as
    // skipped.
    platform::RegisterFormClass("TSS_IntervalN", [] { return new TSS_IntervalN; });
    qv::StartupOptionsAndCharts(platform::LocalTimeNow());
    const qv::StartupWindowsResult result = qv::CreateStartupWindows(Session);

    ASSERT_FALSE(result.Created.empty());
    EXPECT_EQ(result.Created.front(), qv::Form1);
    // The main window shows the session it was handed, which it does not own.
    EXPECT_EQ(&qv::Form1->Session, &Session);
    EXPECT_EQ(result.Created.size() + result.Skipped.size(), std::size_t(qv::StartupWindowCount));
    std::size_t created = 0, skipped = 0;
    // Two cursors split the table: a registered row takes the next entry of Created, any other the
    // next of Skipped. Rows registered, unregistered, registered must match Created[0],
    // Skipped[0], Created[1]. As the sizes add up to the row count, no entry is left over.
    for (const qv::StartupWindow& w : qv::StartupWindows) {
        SCOPED_TRACE(w.ClassName);
        if (platform::FormClassRegistered(w.ClassName)) {
            ASSERT_LT(created, result.Created.size());
            platform::Form* form = result.Created[created++];
            EXPECT_EQ(platform::FormClassName(*form), w.ClassName);
            if (*w.Caption) {
                EXPECT_EQ(form->windowTitle().toStdString(), w.Caption);
            }
            EXPECT_FALSE(form->isVisible());
        } else {
            ASSERT_LT(skipped, result.Skipped.size());
            EXPECT_EQ(result.Skipped[skipped++], w.ClassName);
        }
    }
    // The loop above accepts an unregistered class as skipped, so a lost registration of these
    // would pass unnoticed without this check.
    for (const char* name :
         {"TForm1", "TWMTExpertTools", "TTT_Progr", "TSS_S2", "TSS_IntervalN", "TUUQV_UseObj", "TNEU_INFOW"})
        EXPECT_TRUE(platform::FormClassRegistered(name)) << name;
    // The application's windows are in the same order.
    std::vector<platform::Form*> forms;
    // Other forms are filtered out with their order kept, so the comparison below is about the
    // order of the created windows alone.
    for (platform::Form* f : platform::ApplicationForms())
        if (std::find(result.Created.begin(), result.Created.end(), f) != result.Created.end())
            forms.push_back(f);
    EXPECT_EQ(forms, result.Created);
}

TEST_F(ProgramStartupTest, AWholeRunStartsOnAnEmptyFolderAndWritesEverythingAtExit)
{
    std::string name0, caption;
    int year = 0;
    bool hiddenStayHidden = false;
    platform::DialogScript script;
    // Queued beforehand, because ProgramStartup returns only after the run has ended.
    script.AnswerYesNo(true, qv::ExitQuestion);
    // Once the message loop runs: the main window is shown and every standing window made.
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        // A timer can also fire while start-up processes events outside a loop; the loop level is
        // then 0 and the tick is passed over.
        if (!qv::Form1 || !qv::Form1->isVisible() || !platform::FindFormOfClass("TUUQV_UseObj") ||
            QThread::currentThread()->loopLevel() == 0)
            return;
        // Stopped before the close, so that no later tick repeats the readings or closes again.
        poll.stop();
        // Copied out during the run, since the main window is gone once ProgramStartup returns.
        name0 = qv::ChartRecords[0].ChartName;
        year = qv::ChartRecords[0].Year;
        ASSERT_NE(qv::Form1, nullptr);
        caption = qv::Form1->windowTitle().toStdString();
        hiddenStayHidden = !platform::FindFormOfClass("TWMTExpertTools")->isVisible() &&
                           !platform::FindFormOfClass("TSS_S2")->isVisible();
        qv::Form1->close();
    });
    poll.start();
    EXPECT_EQ(qv::ProgramStartup(testsupport::Application(), Session), 0);
    EXPECT_EQ(name0, "No Name 1");
    EXPECT_EQ(year, 2024);
    // A match at position 0 means the caption starts with this text; what follows "Max=" is left
    // open.
    EXPECT_EQ(caption.rfind("Quorvane Pattern Recognition (Max=", 0), 0u);
    EXPECT_TRUE(hiddenStayHidden);
    // Nothing remaining shows that the exit question was really asked.
    EXPECT_EQ(script.Remaining(), 0u);
    EXPECT_EQ(qv::Form1, nullptr);
    EXPECT_EQ(qv::WorkAreas(), nullptr);
    for (const char* file : {"TraderOptions2_V10_39AV5.ini", "Orvundel9_V10_39AV5.ini", "WIN_MAC.ini",
                             "Planetary_Picture.ini", "QV_View1.ini", "TraderCoord_v0.ini", "Ini/QV.ini"})
        EXPECT_TRUE(fs::exists(Home() / file)) << file;
    EXPECT_TRUE(fs::exists(ConfigFolder() / "Orvu_System1_39V5.ini"));
    // The length 7 is given because the first byte is zero: without it the string would end there
    // and be empty.
    EXPECT_EQ(testsupport::ReadBytes(Home() / "Planetary_Picture.ini"),
              std::string("\x00\xFA\x01\xFB\x02\r\n", 7));
}

} // namespace
