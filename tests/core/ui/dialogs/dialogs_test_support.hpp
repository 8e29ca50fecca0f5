#pragma once
// The application object and the dialogs script of the window tests.
#include "platform/ui/dialogs.hpp"

#include <QApplication>
#include <QByteArray>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace qvtest {

inline QApplication& App()
{
    static int argc = 1;
    static char name[] = "test_core_dialogs";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        // The window tests run without a display, also when started outside CTest's environment.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        auto* a = new QApplication(argc, argv);
        platform::DialogScript::SetFailureHandler([](const std::string& m) { ADD_FAILURE() << m; });
        return a;
    }();
    return *app;
}

inline std::filesystem::path ScratchDir(const std::string& name)
{
    const auto dir = std::filesystem::temp_directory_path() / ("qv_dialogs_" + name);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

inline std::string ReadAll(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace qvtest
