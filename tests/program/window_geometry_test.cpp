// Every window the command map opens, and every dialog those commands show, opens inside the
// available area of a 1366 x 768 screen, on the program put together, with a history loaded.
#include "app/ui/mainwindow/commands/command_map.hpp"
#include "platform/ui/dialogs.hpp"
#include "support/program_folders.hpp"
#include "support/program_session.hpp"
#include "support/source_dir.hpp"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QSet>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr const char* SessionVariable = "QUORVANE_GEOMETRY_SESSION";

// Commands that end or pause the program, or wait on the outside world.
const std::set<std::string> kNotOpened = {
    "Close1Click",       "Pause1Click",       "SynchronizeClock1Click", "RebuildFastEphemeris1Click",
    "SpeedButton5Click", "SpeedButton6Click",
};

std::string Describe(const QWidget& w)
{
    const QRect g = w.geometry();
    return "\"" + w.windowTitle().toStdString() + "\" (" + w.objectName().toStdString() + ") at " +
           std::to_string(g.x()) + "," + std::to_string(g.y()) + " " + std::to_string(g.width()) + "x" +
           std::to_string(g.height());
}

// The window with its frame lies inside the area.
bool Inside(const QWidget& w, const QRect& area)
{
    return area.contains(w.frameGeometry());
}

// The window system's and the windows' own pending work done, as when a person looks.
void Settle()
{
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

void OpenEveryWindow(qv::TForm1& Form)
{
    testsupport::OpenPriceHistory(Form, std::string(QUORVANE_SOURCE_DIR) + "/tests/app/fixtures",
                                  "daily_2023.txt", 40);
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    ASSERT_EQ(area.size(), QSize(1366, 768));
    std::vector<std::string> outside;
    int checked = 0;
    std::string command;
    platform::DialogScript script;
    script.AnswerEveryOther([&](platform::DialogKind kind, QWidget* modal) -> int {
        if (modal) {
            Settle();
            ++checked;
            if (!Inside(*modal, area)) outside.push_back(command + ": " + Describe(*modal));
        }
        return kind == platform::DialogKind::Message ? platform::mrNo : platform::mrCancel;
    });
    std::set<std::string> done;
    for (const qv::MainCommandRow& row : qv::MainCommandMap()) {
        command = row.Handler;
        if (command.empty() || kNotOpened.count(command) || !done.insert(command).second) continue;
        QSet<QWidget*> before;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible()) before.insert(w);
        if (!Form.RunCommand(command)) continue;
        Settle();
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (!w->isVisible() || before.contains(w) || !w->isWindow() || w->windowType() == Qt::Popup ||
                w->windowType() == Qt::ToolTip)
                continue;
            ++checked;
            if (!Inside(*w, area)) outside.push_back(command + ": " + Describe(*w));
            w->close();
            if (w->isVisible()) w->hide();
        }
        QApplication::processEvents();
    }
    EXPECT_GT(checked, 50) << "the commands opened their windows";
    std::string list;
    for (const std::string& o : outside)
        list += "\n  " + o;
    EXPECT_TRUE(outside.empty()) << "windows outside the screen:" << list;
}

TEST(WindowGeometrySession, DISABLED_Run)
{
    if (qgetenv(SessionVariable) == "1") testsupport::RunProgramWith(OpenEveryWindow);
}

TEST(WindowGeometry, EveryWindowOpensInsideA1366x768Screen)
{
    const fs::path home = testsupport::FreshFolder("geometry_home");
    const fs::path config = home.parent_path() / "screen_1366x768.json";
    std::ofstream(config) << R"({"screens": [{"name": "small", "x": 0, "y": 0, "width": 1366,)"
                          << R"( "height": 768, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})";
    EXPECT_TRUE(testsupport::RunSessionProcess(SessionVariable, "1", "WindowGeometrySession.DISABLED_Run*",
                                               home, "offscreen:configfile=" + config.string()));
}

} // namespace
