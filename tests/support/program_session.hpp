#pragma once
// Whole program runs for the end-to-end tests: the program block the way main() runs it, with a
// session run inside its message loop once the main window stands, and the steps most sessions
// begin with. The binary links quorvane_program, quorvane_app_ui_mainwindow and
// quorvane_pricefiles_ui_open.
#include "app/ui/mainwindow/main_window.hpp"
#include "platform/program_folder.hpp"
#include "platform/ui/dialogs.hpp"
#include "pricefiles/ui/open/open_file_window.hpp"
#include "program/program_services.hpp"
#include "support/application.hpp"
#include "support/metrics_file.hpp"
#include "support/own_process.hpp"

#include <QCheckBox>
#include <QSpinBox>
#include <QThread>
#include <QTimer>
#include <exception>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace testsupport {

// Runs the program with Session; whatever the session did, the program then ends (the exit question
// answered Yes) with the exit code ExitCode. The program folder has its metrics file
// (GiveSessionMetricsFile) beforehand, and the planetary-time object starts in it as in a new process
// (an earlier case of the binary may have used another folder or found a file missing).
inline void RunProgramWith(const std::function<void(qv::TForm1&)>& Session, int ExitCode = 0)
{
    if (!InOwnProcess()) {
        ADD_FAILURE() << "a whole-program run needs a process of its own: begin the case with "
                         "\"if (testsupport::RunInOwnProcess()) return;\"";
        return;
    }
    Application();
    GiveSessionMetricsFile(platform::ProgramFolder());
    qv::GlobalPlanetaryTime().SetFolder(platform::ProgramFolder());
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (!qv::Form1 || QThread::currentThread()->loopLevel() < 1) return;
        poll.stop();
        // A session that fails still ends the program, so the run never waits for a person.
        try {
            Session(*qv::Form1);
        } catch (const std::exception& e) {
            ADD_FAILURE() << "the session failed: " << e.what();
        } catch (...) {
            ADD_FAILURE() << "the session failed";
        }
        if (qv::Form1 && !qv::Form1->ClosingFlag) {
            platform::DialogScript script;
            script.AnswerMessage(platform::mrYes, qv::ExitQuestion);
            qv::Form1->close();
        }
    });
    poll.start();
    EXPECT_EQ(qv::RunProgram(*qobject_cast<QApplication*>(QCoreApplication::instance())), ExitCode);
}

// Closes the main window, answering its exit question Yes.
inline void CloseWithYes(qv::TForm1& Form)
{
    platform::DialogScript script;
    script.AnswerMessage(platform::mrYes, qv::ExitQuestion);
    Form.close();
    EXPECT_EQ(script.Remaining(), 0u);
}

// "Open Price History File" with File of Folder and a forecast horizon of BarsAfter bars (-1: the
// window's own), without the exchange location window.
inline void OpenPriceHistory(qv::TForm1& Form, const std::string& Folder, const std::string& File,
                             int BarsAfter = -1)
{
    platform::DialogScript script;
    script.AnswerModal([&](QWidget& window) {
        auto& w = dynamic_cast<qv::TFF_Open&>(window);
        w.SetFolder(Folder);
        EXPECT_TRUE(w.SelectFile(File));
        w.FileListBox1Click();
        if (BarsAfter >= 0) w.SpinEdit1Bars->setValue(BarsAfter);
        w.CheckBox5->setChecked(true); // no exchange location window
        w.BitBtn1Click();
        EXPECT_TRUE(w.Loaded);
        w.BitBtn2Click();
        return w.ModalResult();
    });
    Form.RunCommand("OpenProject1Click");
    EXPECT_EQ(script.Remaining(), 0u);
}

// This test binary run again as a process of its own on the program folder Home, with the
// environment variable Variable set to Value, running the disabled session tests the pattern Filter
// names (a pattern, so that the test main keeps Home as the program folder), on the window platform
// Platform ("offscreen", with its options); the session's output when it fails or hangs.
inline testing::AssertionResult RunSessionProcess(const char* Variable, const std::string& Value,
                                                  const std::string& Filter,
                                                  const std::filesystem::path& Home,
                                                  const std::string& Platform = "offscreen")
{
    const ChildRun run =
        RunThisBinary({"--gtest_filter=" + Filter, "--gtest_also_run_disabled_tests"},
                      {{"QUORVANE_HOME", Home.string()}, {"QT_QPA_PLATFORM", Platform}, {Variable, Value}});
    if (!run.Finished) return testing::AssertionFailure() << "session " << Value << " hangs";
    if (run.Passed) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "session " << Value << ":\n" << run.Output;
}

} // namespace testsupport
