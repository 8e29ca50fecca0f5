// Every window the command map opens, from each of its entries (menu item, tool-bar or side-panel
// button, pop-up item), and every dialog those commands show, opens inside the available area of a
// 1366 x 768 screen with all of its content on view, on the program put together, with a history
// loaded.
#include "app/ui/mainwindow/commands/command_map.hpp"
#include "platform/ui/dialogs.hpp"
#include "support/program_folders.hpp"
#include "support/program_session.hpp"
#include "support/source_dir.hpp"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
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

// A window manager's frame as the window placement allows for it where none is known: a title bar
// and borders. The offscreen screen frames windows with two pixels only, so a window that fits there
// could still run below a real screen's edge.
constexpr int kTitleBar = 30;
constexpr int kBorder = 6;

// The window with its frame lies inside the area.
bool Inside(const QWidget& w, const QRect& area)
{
    return area.contains(w.frameGeometry());
}

// The least size the window's content takes, as the window placement measures it: its layout's least
// size, or where its placed controls reach; for a window whose page the placement made scroll, the
// page's.
QSize ContentLeast(const QWidget& w)
{
    const QWidget* page = &w;
    if (const auto* scroll = w.findChild<const QScrollArea*>(QStringLiteral("PageScrollBox"));
        scroll && scroll->widget())
        page = scroll->widget();
    if (page->layout()) return page->minimumSize().expandedTo(page->minimumSizeHint());
    return page->minimumSize().expandedTo(
        QSize(page->childrenRect().right() + 1, page->childrenRect().bottom() + 1));
}

// The content fits the area beside a window manager's title bar and borders, so no page scrolls.
bool ContentFits(const QWidget& w, const QRect& area)
{
    const QSize least = ContentLeast(w);
    return least.width() + 2 * kBorder <= area.width() &&
           least.height() + kTitleBar + kBorder <= area.height();
}

// Whether the control lies in a page that scrolls (inside a scroll area's viewport), where it may
// stand outside the view until it is scrolled to.
bool Scrolls(const QWidget& control, const QWidget& window)
{
    for (const QWidget* p = control.parentWidget(); p && p != &window; p = p->parentWidget())
        if (const auto* area = qobject_cast<const QAbstractScrollArea*>(p->parentWidget());
            area && area->viewport() == p)
            return true;
    return false;
}

// The shown controls of the window that stand (in part) outside what the window shows of itself:
// its own rectangle within the screen's area.
std::vector<std::string> ControlsCut(const QWidget& window, const QRect& area)
{
    const QRect seen = QRect(window.mapToGlobal(QPoint(0, 0)), window.size()).intersected(area);
    std::vector<std::string> cut;
    for (const QWidget* c : window.findChildren<QWidget*>()) {
        if (!c->isVisible() || c->window() != &window || c->width() <= 0 || c->height() <= 0) continue;
        if (Scrolls(*c, window)) continue;
        const QRect r(c->mapToGlobal(QPoint(0, 0)), c->size());
        if (seen.contains(r)) continue;
        const QRect inWindow(c->mapTo(&window, QPoint(0, 0)), c->size());
        cut.push_back(std::string(c->metaObject()->className()) + " " + c->objectName().toStdString() +
                      " \"" +
                      (qobject_cast<const QAbstractButton*>(c)
                           ? static_cast<const QAbstractButton*>(c)->text().toStdString()
                           : std::string()) +
                      "\" at " + std::to_string(inWindow.x()) + "," + std::to_string(inWindow.y()) + " " +
                      std::to_string(inWindow.width()) + "x" + std::to_string(inWindow.height()));
    }
    return cut;
}

void Check(const std::string& Command, const QWidget& w, const QRect& area, std::vector<std::string>& outside)
{
    if (!ContentFits(w, area))
        outside.push_back(Command + ": " + Describe(w) + ": its content needs " +
                          std::to_string(ContentLeast(w).width()) + "x" +
                          std::to_string(ContentLeast(w).height()));
    if (!Inside(w, area)) outside.push_back(Command + ": " + Describe(w));
    for (const std::string& c : ControlsCut(w, area))
        outside.push_back(Command + ": " + Describe(w) + ": " + c);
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
    const QList<QByteArray> size = qgetenv(SessionVariable).split('x');
    ASSERT_EQ(size.size(), 2);
    ASSERT_EQ(area.size(), QSize(size[0].toInt(), size[1].toInt()));
    std::vector<std::string> outside;
    int checked = 0;
    std::string command;
    platform::DialogScript script;
    script.AnswerEveryOther([&](platform::DialogKind kind, QWidget* modal) -> int {
        if (modal) {
            Settle();
            ++checked;
            Check(command, *modal, area, outside);
        }
        return kind == platform::DialogKind::Message ? platform::mrNo : platform::mrCancel;
    });
    // Every entry, also a second one of the same command: a window opened again stands where its
    // first opening left it.
    for (const qv::MainCommandRow& row : qv::MainCommandMap()) {
        if (row.IsSeparator()) continue;
        command = row.Handler;
        if (command.empty() || kNotOpened.count(command)) continue;
        command += std::string(" (") + row.Control + ")";
        QSet<QWidget*> before;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible()) before.insert(w);
        if (!Form.RunCommand(row.Handler)) continue;
        Settle();
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (!w->isVisible() || before.contains(w) || !w->isWindow() || w->windowType() == Qt::Popup ||
                w->windowType() == Qt::ToolTip)
                continue;
            ++checked;
            Check(command, *w, area, outside);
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
    if (!qgetenv(SessionVariable).isEmpty()) testsupport::RunProgramWith(OpenEveryWindow);
}

// The whole run in a program of its own on an offscreen screen of Width x Height.
bool RunOnAScreenOf(int Width, int Height)
{
    const std::string size = std::to_string(Width) + "x" + std::to_string(Height);
    const fs::path home = testsupport::FreshFolder("geometry_home_" + size);
    const fs::path config = home.parent_path() / ("screen_" + size + ".json");
    std::ofstream(config) << R"({"screens": [{"name": "screen", "x": 0, "y": 0, "width": )" << Width
                          << R"(, "height": )" << Height
                          << R"(, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})";
    return testsupport::RunSessionProcess(SessionVariable, size, "WindowGeometrySession.DISABLED_Run*", home,
                                          "offscreen:configfile=" + config.string());
}

TEST(WindowGeometry, EveryWindowOpensInsideA1366x768Screen)
{
    EXPECT_TRUE(RunOnAScreenOf(1366, 768));
}

TEST(WindowGeometry, EveryWindowOpensInsideA1920x1080Screen)
{
    EXPECT_TRUE(RunOnAScreenOf(1920, 1080));
}

} // namespace
