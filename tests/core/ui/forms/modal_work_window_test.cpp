/*
 * Runs small jobs through the modal work runner and checks the windows and messages around them. A
 * job is a callback that receives a WorkMonitor, reports through it and returns whether it
 * succeeded. What holds only during the work is checked inside the callback, because the work
 * window is gone once the runner returns.
 */
#include "core/ui/forms/modal_work_window.hpp"
#include "core/ui/forms/progress_window.hpp"
#include "platform/file_error.hpp"
#include "support/window_test_support.hpp"

#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

using namespace qv;

// Returns the first visible top-level window of type W, or null. A hidden window counts as absent,
// so the tests can use null to mean closed.
template <class W> W* Shown()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* t = dynamic_cast<W*>(w); t && t->isVisible()) return t;
    return nullptr;
}

ModalWorkWindow TableTexts()
{
    return ModalWorkWindow{"Tables", {"Computing the tables", "Only once"}, true, "The tables are ready."};
}

TEST(ModalWorkWindows, TheWindowsAreDisabledWhileTheWorkRunsAndBreakStopsIt)
{
    testsupport::Application();
    QWidget main;
    main.show();
    platform::DialogScript script; // no closing message after a break
    bool sawDisabled = false, sawBreak = false;
    const bool ok = RunModalWorkInWindows(TableTexts(), [&](const WorkMonitor& m) {
        sawDisabled = !main.isEnabled();
        TModalWorkWindow* w = Shown<TModalWorkWindow>();
        EXPECT_NE(w, nullptr);
        if (!w) return false;
        EXPECT_EQ(w->windowTitle(), "Tables");
        EXPECT_EQ(w->Lines.at(1)->text(), "Only once");
        m.Text("12%  done (7000 charts)");
        EXPECT_EQ(w->Panel1->text(), "12%  done (7000 charts)");
        EXPECT_FALSE(m.BreakRequested());
        // click() runs the button's handlers before it returns, so the break can be read on the
        // next line without an event loop.
        w->BitBtn1->click();
        sawBreak = m.BreakRequested();
        return !sawBreak;
    });
    EXPECT_FALSE(ok);
    EXPECT_TRUE(sawDisabled);
    EXPECT_TRUE(sawBreak);
    EXPECT_TRUE(main.isEnabled());
    EXPECT_EQ(Shown<TModalWorkWindow>(), nullptr);
}

TEST(ModalWorkWindows, SuccessShowsTheClosingMessageAndAFailureItsError)
{
    testsupport::Application();
    QWidget main;
    main.show();
    {
        platform::DialogScript script;
        script.AnswerMessage(platform::mrOk, "The tables are ready.");
        EXPECT_TRUE(RunModalWorkInWindows(TableTexts(), [](const WorkMonitor&) { return true; }));
        EXPECT_EQ(script.Remaining(), 0u);
    }
    {
        platform::DialogScript script;
        script.AnswerMessage(platform::mrOk, "disk full");
        // The return type is spelled out because a body that only throws would be deduced as void.
        // The exception must not leave the runner: it becomes a message and a false result.
        EXPECT_FALSE(RunModalWorkInWindows(TableTexts(), [](const WorkMonitor&) -> bool {
            throw platform::FileError("Cannot save \"tables.dat\": disk full");
        }));
        EXPECT_EQ(script.Remaining(), 0u);
    }
    EXPECT_TRUE(main.isEnabled());
}

TEST(ModalWorkWindows, WithoutACaptionTheProgressPictureShowsTheShareDone)
{
    testsupport::Application();
    InstallModalWorkWindows();
    // Stays -1 if no picture is found, which makes the check for 50 fail.
    int percent = -1;
    const bool ok = RunModalWork(ModalWorkWindow{}, [&](const WorkMonitor& m) {
        EXPECT_EQ(Shown<TModalWorkWindow>(), nullptr);
        m.Progress(0.5);
        TProgressPicture* p = Shown<TProgressPicture>();
        if (p) percent = p->Gauge1->Progress();
        return true;
    });
    // Removes the installed runner again so that it does not carry over into later tests.
    SetModalWorkRunner(nullptr);
    EXPECT_TRUE(ok);
    EXPECT_EQ(percent, 50);
    EXPECT_EQ(Shown<TProgressPicture>(), nullptr);
}

} // namespace
