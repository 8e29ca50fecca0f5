#pragma once
// A main window for a test, over an analysis session of its own with its messenger. In a run the
// program makes the session and hands it to the main window; here each window gets a fresh one,
// deleted once the window is gone, whoever deletes the window.
#include "app/session/analysis_session.hpp"
#include "app/ui/mainwindow/main_window.hpp"
#include "app/ui/sessionbus/session_messenger.hpp"

#include <QObject>

namespace testsupport {

// Form: TForm1 or a test's window derived from it with TForm1's constructor.
template <class Form = qv::TForm1> Form* NewMainWindow()
{
    auto* session = new qv::TAnalysisSession;
    auto* messenger = new qv::TSessionMessenger(*session);
    auto* form = new Form(*session);
    QObject::connect(form, &QObject::destroyed, [session, messenger] {
        delete messenger;
        delete session;
    });
    return form;
}

} // namespace testsupport
