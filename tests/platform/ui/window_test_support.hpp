// Support for window tests: the application object, dialog failures as test failures, and pictures
// of windows rendered offscreen.
#pragma once

#include "platform/ui/dialogs.hpp"
#include "platform/ui/form.hpp"

#include <QApplication>
#include <QImage>
#include <QString>
#include <QWidget>
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace testsupport {

class QtEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        static int argc = 1;
        static char name[] = "quorvane_tests";
        static char* argv[] = {name, nullptr};
        // Window tests run offscreen, also when started without the test runner's environment.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        if (!QCoreApplication::instance()) {
            new QApplication(argc, argv);
            std::setlocale(LC_NUMERIC, "C");
        }
        // A dialog nobody scripted fails the test instead of waiting for a person.
        platform::DialogScript::SetFailureHandler(
            [](const std::string& message) { ADD_FAILURE() << message; });
    }
    void TearDown() override { platform::DestroyApplicationForms(); }
};

inline const bool kQtEnvironmentRegistered = (::testing::AddGlobalTestEnvironment(new QtEnvironment), true);

// While it lives, the program folder is a folder of the running test's own (inside the test
// binary's folder), so test cases that CTest runs side by side never share settings files.
class OwnProgramFolder
{
public:
    OwnProgramFolder()
    {
        const char* home = std::getenv("QUORVANE_HOME");
        previous_ = home ? home : "";
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        const std::filesystem::path base =
            previous_.empty() ? std::filesystem::temp_directory_path() : std::filesystem::path(previous_);
        folder_ = base / (std::string(info->test_suite_name()) + "." + info->name());
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        setenv("QUORVANE_HOME", folder_.c_str(), 1);
    }
    ~OwnProgramFolder()
    {
        if (previous_.empty())
            unsetenv("QUORVANE_HOME");
        else
            setenv("QUORVANE_HOME", previous_.c_str(), 1);
    }
    const std::filesystem::path& Folder() const { return folder_; }

private:
    std::string previous_;
    std::filesystem::path folder_;
};

// The picture of a window as the screen would show it, also written as "<name>.png" into the test's
// working folder (the build folder) for a person who wants to look at it.
inline QImage RenderWindow(QWidget& window, const std::string& name)
{
    window.show();
    QApplication::processEvents();
    const QImage image = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The picture is checked as it was written to its file.
    const QString file = QString::fromStdString((std::filesystem::current_path() / (name + ".png")).string());
    EXPECT_TRUE(image.save(file, "PNG")) << file.toStdString();
    QImage written(file, "PNG");
    EXPECT_EQ(written.size(), image.size()) << file.toStdString();
    return written.isNull() ? image : written.convertToFormat(QImage::Format_RGB32);
}

// The number of pixels in the rectangle whose colour differs from `background` by more than `tolerance`
// in some channel.
inline int PixelsUnlike(const QImage& image, const QRect& rect, QRgb background, int tolerance = 40)
{
    int count = 0;
    const QRect r = rect.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (std::abs(qRed(p) - qRed(background)) > tolerance ||
                std::abs(qGreen(p) - qGreen(background)) > tolerance ||
                std::abs(qBlue(p) - qBlue(background)) > tolerance)
                ++count;
        }
    return count;
}

} // namespace testsupport
