// The main window's tests: the start-up's settings and charts at a fixed moment, a main window made
// and shown on demand, and everything it and its services leave behind cleared afterwards.
#pragma once

#include "app/startup/startup_fixture.hpp"
#include "app/startup/startup_sequence.hpp"
#include "app/ui/mainwindow/main_window.hpp"
#include "support/window_test_support.hpp"

#include <QApplication>

namespace mainwindowtest {

inline const platform::LocalClockTime Now{2024, 3, 1, 15, 30, 20, 0};

class MainWindowFixture : public startuptest::StartupTestBase
{
protected:
    MainWindowFixture()
    {
        testsupport::Application();
        qv::StartupOptionsAndCharts(Now);
    }
    ~MainWindowFixture() override
    {
        delete form_;
        qv::ProgramMainWindowServices() = {};
        platform::DestroyApplicationForms();
    }

    qv::TForm1& Shown()
    {
        form_ = new qv::TForm1;
        form_->show();
        QApplication::processEvents();
        return *form_;
    }

    qv::TForm1* form_ = nullptr;
};

} // namespace mainwindowtest
