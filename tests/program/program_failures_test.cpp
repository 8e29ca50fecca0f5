// Failures in a running program: an exception out of a handler is reported and the program goes on;
// one outside every handler (the write-back at exit) ends the run, and the windows and the session
// are put away all the same.
#include "app/session/analysis_session.hpp"
#include "app/startup/startup_services.hpp"
#include "app/ui/mainwindow/main_window.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/form.hpp"
#include "support/program_session.hpp"
#include "support/window_test_support.hpp"

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>

namespace {

// A control of the main window whose handler of the user event fails.
class FailingControl : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::User) throw std::runtime_error("the chart has no bars");
        return QWidget::event(e);
    }
};

TEST(ProgramFailures, AFailingHandlerIsReportedAndTheProgramGoesOn)
{
    if (testsupport::RunInOwnProcess()) return;
    bool wentOn = false;
    testsupport::RunProgramWith([&](qv::TForm1& Form) {
        auto* control = new FailingControl(&Form);
        const std::string caption = Form.windowTitle().toStdString();
        {
            platform::DialogScript script;
            script.AnswerMessage(platform::mrOk,
                                 "An action of \"" + caption + "\" failed: the chart has no bars");
            QApplication::postEvent(control, new QEvent(QEvent::User));
            QApplication::processEvents();
            EXPECT_EQ(script.Remaining(), 0u);
        }
        delete control;
        wentOn = Form.isVisible();
    });
    // The session went on after the failure, and the program ended as usual (exit code 0).
    EXPECT_TRUE(wentOn);
    EXPECT_EQ(qv::Form1, nullptr);
    EXPECT_EQ(qv::ProgramSession(), nullptr);
}

TEST(ProgramFailures, AFailureAfterTheLoopEndsTheRunWithTheWindowsAndTheSessionPutAway)
{
    if (testsupport::RunInOwnProcess()) return;
    qv::StartupServices& services = qv::ProgramStartupServices();
    const std::function<void(const std::string&)> saveOrbs = services.SaveOrbsFile;
    platform::DialogScript script;
    script.AnswerMessage(platform::mrOk, "An action failed: the orbs file is locked");
    testsupport::RunProgramWith(
        [&](qv::TForm1&) {
            services.SaveOrbsFile = [](const std::string&) {
                throw std::runtime_error("the orbs file is locked");
            };
        },
        1);
    services.SaveOrbsFile = saveOrbs;
    EXPECT_EQ(script.Remaining(), 0u);
    EXPECT_EQ(qv::Form1, nullptr);
    EXPECT_EQ(qv::ProgramSession(), nullptr);
    EXPECT_TRUE(platform::ApplicationForms().empty());
}

} // namespace
