#pragma once
// The steps the program's road tests share: the daily fixture calculated, the hypotheses tested, the
// events model editor opened on its "Aspects" page, a mouse press or release as the user gives it. Failing
// steps stop the test: call them through ASSERT_NO_FATAL_FAILURE.
#include "app/ui/mainwindow/main_window.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "eventsui/editor/events_model_editor.hpp"
#include "eventsui/hypotheses/hypothesis_test_window.hpp"
#include "platform/ui/form_classes.hpp"
#include "support/program_session.hpp"
#include "support/source_dir.hpp"
#include "support/window_test_support.hpp"

#include <QCoreApplication>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace qv::roadsteps {

// The daily fixture with a 40-day forecast horizon, and the main window's "Calculate".
inline void CalculateDailyFixture(TForm1& Form)
{
    testsupport::OpenPriceHistory(Form, std::string(QUORVANE_SOURCE_DIR) + "/tests/app/fixtures",
                                  "daily_2023.txt", 40);
    Form.BitBtn1->click(); // "Calculate"
    ASSERT_TRUE(Form.Session.FindDynamic->TableComputed);
}

// "Test !" of the hypothesis test window, on the list as it stands: the window's command states are
// brought up to date first (its timer does so every 300 ms: a tick while the list was still empty
// leaves the button disabled), and the test runs to its end before the click returns.
inline void TestHypotheses(TDD_Find& Find)
{
    Find.Timer1Timer();
    ASSERT_TRUE(Find.BitBtn7->isEnabled());
    Find.BitBtn7->click();
    ASSERT_TRUE(Find.Done());
}

// The events page's "Edit": the events model editor, on its "Aspects" page.
inline void OpenEditorOnAspects(TForm1& Form, TWW_EdEv*& Editor)
{
    Form.Timer1Timer();
    Form.BitBtn6->click();
    Editor = dynamic_cast<TWW_EdEv*>(platform::FindFormOfClass(EventsModelEditorClass));
    ASSERT_NE(Editor, nullptr);
    QListWidget* kinds = Editor->ComboBox2;
    for (int r = 0; r < kinds->count(); ++r)
        if (kinds->item(r)->text() == QStringLiteral("Aspects")) kinds->setCurrentRow(r);
    Editor->ComboBox2Click();
}

// The open windows of class W.
template <class W> std::vector<W*> Open()
{
    std::vector<W*> windows;
    for (platform::Form* f : platform::AllForms())
        if (auto* w = dynamic_cast<W*>(f)) windows.push_back(w);
    return windows;
}

// A left-button press or release on Target at P, as the user's mouse gives it.
inline void Mouse(QWidget* Target, QEvent::Type Type, QPoint P)
{
    const QPointF local(P);
    QMouseEvent e(Type, local, Target->mapToGlobal(local), Qt::LeftButton,
                  Type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(Target, &e);
}

} // namespace qv::roadsteps
