#pragma once
// Whole program runs for the end-to-end tests: the program block the way main() runs it, with a
// session run inside its message loop once the main window stands, and the steps most sessions
// begin with. The binary links quorvane_program, quorvane_app_ui_mainwindow and
// quorvane_pricefiles_ui_open.
#include "app/ui/mainwindow/main_window.hpp"
#include "platform/ui/dialogs.hpp"
#include "pricefiles/ui/open/open_file_window.hpp"
#include "program/program_services.hpp"
#include "support/application.hpp"

#include <QThread>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace testsupport {

// Runs the program with Session; whatever the session did, the program then ends (the exit question
// answered Yes).
inline void RunProgramWith(const std::function<void(qv::TForm1&)>& Session)
{
    Application();
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (!qv::Form1 || QThread::currentThread()->loopLevel() < 1) return;
        poll.stop();
        Session(*qv::Form1);
        if (qv::Form1 && !qv::Form1->ClosingFlag) {
            platform::DialogScript script;
            script.AnswerMessage(platform::mrYes, qv::ExitQuestion);
            qv::Form1->close();
        }
    });
    poll.start();
    EXPECT_EQ(qv::RunProgram(*qobject_cast<QApplication*>(QCoreApplication::instance())), 0);
}

// "Open Price History File" with File of Folder and a forecast horizon of BarsAfter bars, without
// the exchange location window.
inline void OpenPriceHistory(qv::TForm1& Form, const std::string& Folder, const std::string& File,
                             int BarsAfter)
{
    platform::DialogScript script;
    script.AnswerModal([&](QWidget& window) {
        auto& w = dynamic_cast<qv::TFF_Open&>(window);
        w.SetFolder(Folder);
        EXPECT_TRUE(w.SelectFile(File));
        w.FileListBox1Click();
        w.SpinEdit1Bars->setValue(BarsAfter);
        w.CheckBox5->setChecked(true); // no exchange location window
        w.BitBtn1Click();
        EXPECT_TRUE(w.Loaded);
        w.BitBtn2Click();
        return w.ModalResult();
    });
    Form.RunCommand("OpenProject1Click");
    EXPECT_EQ(script.Remaining(), 0u);
}

} // namespace testsupport
