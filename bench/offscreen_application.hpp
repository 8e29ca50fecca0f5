#pragma once
// The application object a painting benchmark needs, made once, on the offscreen platform unless
// another is asked for (QT_QPA_PLATFORM). App is QGuiApplication, or QApplication for widgets.
#include <QCoreApplication>
#include <QtGlobal>

namespace bench {

template <class App> void EnsureOffscreenApplication(const char* Name)
{
    static int argc = 1;
    static char* argv[] = {const_cast<char*>(Name), nullptr};
    if (QCoreApplication::instance() == nullptr) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        new App(argc, argv);
    }
}

} // namespace bench
