#pragma once
// The one application object of a test binary: the program's own (platform::Application, made on the
// first call, offscreen unless the environment says otherwise) with "." as decimal point, shared by
// the painting tests and the window tests of the same binary.
#include "platform/ui/application.hpp"

#include <QApplication>
#include <clocale>

namespace testsupport {

inline QApplication& Application()
{
    static int argc = 1;
    static char name[] = "quorvane_tests";
    static char* argv[] = {name, nullptr};
    if (QCoreApplication::instance() == nullptr) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        new platform::Application(argc, argv);
        std::setlocale(LC_NUMERIC, "C");
    }
    return *static_cast<QApplication*>(QCoreApplication::instance());
}

} // namespace testsupport
