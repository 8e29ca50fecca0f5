#include "app/ui/startup/program_startup.hpp"

#include "app/startup/startup_sequence.hpp"
#include "app/startup/startup_windows.hpp"
#include "app/ui/mainwindow/main_window.hpp"
#include "app/ui/startup/standing_windows.hpp"
#include "app/ui/useobjects/use_objects_window.hpp"
#include "core/ui/dialogs/info_windows.hpp"
#include "core/ui/forms/progress_window.hpp"
#include "platform/local_clock.hpp"
#include "platform/ui/form_classes.hpp"

#include <QApplication>
#include <iostream>
#include <string_view>

namespace qv {

void RegisterShellWindows()
{
    // A main window made by its class shows the program's session; none while there is no session.
    platform::RegisterFormClass("TForm1", []() -> platform::Form* {
        TAnalysisSession* session = ProgramSession();
        return session ? new TForm1(*session) : nullptr;
    });
    platform::RegisterFormClass("TWMTExpertTools", [] { return new TWMTExpertTools; });
    platform::RegisterFormClass("TTT_Progr", [] { return &TT_Progr(); });
    platform::RegisterFormClass("TProgressPicture", [] { return new TProgressPicture; });
    platform::RegisterFormClass("TSS_S2", [] { return new TSS_S2; });
    platform::RegisterFormClass("TSS_StpInfo", [] { return new TSS_StpInfo; });
    platform::RegisterFormClass("TUUQV_UseObj", [] { return new TUUQV_UseObj; });
}

StartupWindowsResult CreateStartupWindows(TAnalysisSession& Session)
{
    StartupWindowsResult result;
    for (const StartupWindow& w : StartupWindows) {
        const bool mainWindow = std::string_view(w.ClassName) == "TForm1";
        platform::Form* form = !platform::FormClassRegistered(w.ClassName) ? nullptr
                               : mainWindow                                ? new TForm1(Session)
                                            : platform::CreateFormOfClass(w.ClassName);
        if (form)
            result.Created.push_back(form);
        else
            result.Skipped.emplace_back(w.ClassName);
    }
    return result;
}

int ProgramStartup(QApplication& Application, TAnalysisSession& Session)
{
    StartupOptionsAndCharts(platform::LocalTimeNow());
    QCoreApplication::setApplicationName(QString::fromLatin1(ApplicationTitle));
    // The loop ends when the main window has closed, not when the last window goes.
    Application.setQuitOnLastWindowClosed(false);
    CreateStartupWindows(Session);
    int code = 1;
    if (Form1) {
        Form1->show();
        // A close already done while the first showing let the window system run needs no loop.
        code = Form1->ClosingFlag ? 0 : Application.exec();
    } else {
        std::cerr << "quorvane: the main window is missing from this build\n";
    }
    ShutdownWriteBack();
    platform::DestroyApplicationForms();
    return code;
}

} // namespace qv
