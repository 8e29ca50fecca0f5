// The main window's tests: the start-up's settings and charts at a fixed moment, a main window made
// and shown on demand, and everything it and its services leave behind cleared afterwards.
#pragma once

#include "app/startup/startup_fixture.hpp"
#include "app/startup/startup_sequence.hpp"
#include "app/ui/mainwindow/main_window.hpp"
#include "app/ui/registry/window_hooks.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "support/main_window_session.hpp"
#include "support/window_test_support.hpp"

#include <QApplication>

namespace mainwindowtest {

inline const platform::LocalClockTime Now{2024, 3, 1, 15, 30, 20, 0};

// Daily bars from the grid's first moment with Close 100 + day, and the bar-time list to the grid's
// end.
inline void AddDailyBars(qv::TForm1& Form, int Days)
{
    constexpr double Day = 1.0 / 36525.0;
    qv::TTime_Set& s = Form.Session.FindDynamic->TimeSet;
    s.BarPeriod = Day;
    for (int k = 0; k < Days; ++k) {
        auto* b = s.NewBar();
        b->Time = Form.Session.FindDynamic->TMin + k * Day;
        b->Values.fill(qv::EmptyValue);
        for (int slot = 0; slot < 4; ++slot)
            b->Values[static_cast<std::size_t>(slot)] = 100.0 + k;
    }
    s.CalcTimeBounds();
    s.BuildTimeList(Form.Session.FindDynamic->TMax);
}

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
        qv::ClearMainWindowHooks();
        platform::DestroyApplicationForms();
    }

    // A main window (TForm1 or a test's window derived from it), shown.
    template <class Form = qv::TForm1> Form& Shown()
    {
        auto* form = testsupport::NewMainWindow<Form>();
        form_ = form;
        form->show();
        QApplication::processEvents();
        return *form;
    }

    qv::TForm1* form_ = nullptr;
};

} // namespace mainwindowtest
