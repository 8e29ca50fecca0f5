// Support for window tests: the application object, dialog failures as test failures, and pictures
// of windows rendered offscreen. The program-folder fixtures are in program_folders.hpp.
#pragma once

#include "platform/ui/dialogs.hpp"
#include "platform/ui/form.hpp"
#include "support/application.hpp"
#include "support/program_folders.hpp"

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

// The application object is testsupport::Application() (support/application.hpp); dialogs that nobody
// scripted fail the test instead of waiting for a person.
// Every test binary that includes this header makes the application before its first test and
// closes the program's windows after the last.
class QtEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        Application();
        platform::DialogScript::SetFailureHandler(
            [](const std::string& message) { ADD_FAILURE() << message; });
    }
    void TearDown() override { platform::DestroyApplicationForms(); }
};

inline const bool kQtEnvironmentRegistered = (::testing::AddGlobalTestEnvironment(new QtEnvironment), true);

// The picture of a window as the screen would show it, also written as "<name>.png" into the test's
// program folder (TestHome(), the case's own under CTest) for a person who wants to look at it.
inline QImage RenderWindow(QWidget& window, const std::string& name)
{
    window.show();
    QApplication::processEvents();
    const QImage image = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The picture is checked as it was written to its file.
    const QString file = QString::fromStdString((TestHome() / (name + ".png")).string());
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
