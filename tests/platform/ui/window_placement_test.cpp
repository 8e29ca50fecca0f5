// Where windows and dialogs stand: dialogs above the window they come from and with the keyboard,
// every window inside the screen's available area, other windows below the kept-clear area.
#include "platform/ui/dialogs.hpp"
#include "platform/ui/form.hpp"
#include "platform/ui/window_placement.hpp"
#include "support/window_test_support.hpp"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QVBoxLayout>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

// A framed window's outer rectangle as the placement counts it while no frame is known.
QRect Outer(const QWidget& w)
{
    if (w.frameGeometry() != w.geometry()) return w.frameGeometry();
    return QRect(w.pos(), w.size()).adjusted(0, 0, 8, 34);
}

class WindowPlacementTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        testsupport::Application();
        platform::InstallWindowPlacement();
    }
    void TearDown() override { platform::SetKeptClearArea({}, nullptr); }

    // A main window across the top of the screen whose bars, `barsHeight` high, are kept clear.
    static QRect ShowMainWithBars(platform::Form& main, int barsHeight)
    {
        const QRect area = platform::AvailableArea();
        main.resize(area.width() - 20, 300);
        main.move(area.topLeft());
        main.show();
        const QRect bars(area.left(), area.top(), area.width() - 20, barsHeight);
        platform::SetKeptClearArea([bars] { return bars; }, &main);
        return bars;
    }
};

TEST_F(WindowPlacementTest, AModalFromAStayOnTopWindowStandsAboveItWithTheKeyboard)
{
    platform::Form tool;
    tool.setWindowFlag(Qt::WindowStaysOnTopHint);
    tool.resize(300, 200);
    tool.show();
    tool.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&tool));

    platform::Form dialog;
    auto* edit = new QLineEdit(&dialog);
    new QVBoxLayout(&dialog);
    dialog.layout()->addWidget(edit);
    platform::DialogScript script;
    bool answered = false;
    script.AnswerModal([&](QWidget& w) {
        answered = true;
        EXPECT_TRUE(w.windowFlags() & Qt::WindowStaysOnTopHint) << "no stay-on-top window covers it";
        EXPECT_EQ(w.windowHandle()->transientParent(), tool.windowHandle()) << "it belongs to its owner";
        // The window system shows it first: wait for that, as a person would.
        for (int i = 0; i < 100 && QApplication::activeWindow() != &w; ++i)
            QTest::qWait(20);
        EXPECT_EQ(QApplication::activeWindow(), &w);
        EXPECT_EQ(QApplication::focusWidget(), edit) << "the keyboard is in the dialog";
        return int(platform::mrOk);
    });
    EXPECT_EQ(platform::RunModal(dialog), platform::mrOk);
    EXPECT_TRUE(answered);
    EXPECT_FALSE(dialog.windowFlags() & Qt::WindowStaysOnTopHint) << "the dialog's own flags come back";
}

TEST_F(WindowPlacementTest, MessageBoxesBelongToTheActiveWindowAndStayOnTopOnlyWhenOneDoes)
{
    platform::Form plain;
    plain.resize(300, 200);
    plain.show();
    plain.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&plain));
    {
        QMessageBox box(platform::DialogOwner());
        EXPECT_EQ(box.parentWidget(), &plain);
        platform::PrepareDialog(box);
        EXPECT_FALSE(box.windowFlags() & Qt::WindowStaysOnTopHint);
    }
    platform::Form tool;
    tool.setWindowFlag(Qt::WindowStaysOnTopHint);
    tool.show();
    QMessageBox box(platform::DialogOwner());
    platform::PrepareDialog(box);
    EXPECT_TRUE(box.windowFlags() & Qt::WindowStaysOnTopHint)
        << "a stay-on-top window elsewhere would cover it otherwise";
}

// A small window opened from a stay-on-top window (or while one shows) opens above it and can be
// raised among such windows: it stays on top too. Without one it stays a plain window, and the main
// window never changes.
TEST_F(WindowPlacementTest, AWindowOpenedWhileOneStaysOnTopOpensAboveIt)
{
    platform::Form main;
    platform::SetKeptClearArea([] { return QRect(); }, &main);
    main.show();
    platform::Form before;
    before.show();
    EXPECT_FALSE(before.windowFlags() & Qt::WindowStaysOnTopHint) << "no window stays on top yet";

    platform::Form tool;
    tool.setWindowFlag(Qt::WindowStaysOnTopHint);
    tool.show();
    platform::Form opened;
    opened.resize(300, 60);
    opened.show();
    QApplication::processEvents();
    EXPECT_TRUE(opened.isVisible());
    EXPECT_TRUE(opened.windowFlags() & Qt::WindowStaysOnTopHint);
    ASSERT_NE(opened.windowHandle(), nullptr);
    EXPECT_TRUE(opened.windowHandle()->flags() & Qt::WindowStaysOnTopHint) << "the window system is told";
    main.hide();
    main.show();
    EXPECT_FALSE(main.windowFlags() & Qt::WindowStaysOnTopHint) << "the main window stays below";
}

TEST_F(WindowPlacementTest, AWindowTallerThanTheScreenFitsAndItsPageScrollsToTheButtons)
{
    const QRect area = platform::AvailableArea();
    platform::Form w;
    auto* top = new QVBoxLayout(&w);
    auto* tall = new QWidget(&w);
    tall->setMinimumSize(200, area.height() + 400);
    top->addWidget(tall);
    auto* ok = new QPushButton(QStringLiteral("OK"), &w);
    top->addWidget(ok);
    w.show();
    QApplication::processEvents();
    EXPECT_TRUE(area.contains(Outer(w))) << "inside the screen";
    auto* scroll = w.findChild<QScrollArea*>(QStringLiteral("PageScrollBox"));
    ASSERT_NE(scroll, nullptr);
    EXPECT_TRUE(scroll->widget()->isAncestorOf(ok));
    EXPECT_TRUE(ok->isVisibleTo(&w));
    scroll->ensureWidgetVisible(ok);
    QApplication::processEvents();
    const QRect okInWindow(ok->mapTo(&w, QPoint(0, 0)), ok->size());
    EXPECT_TRUE(w.rect().contains(okInWindow)) << "the page scrolls to its buttons";
}

TEST_F(WindowPlacementTest, ControlsPlacedByCoordinatesScrollToo)
{
    const QRect area = platform::AvailableArea();
    platform::Form w;
    w.resize(400, area.height() + 300);
    auto* ok = new QPushButton(QStringLiteral("OK"), &w);
    ok->setGeometry(10, area.height() + 250, 80, 25);
    w.show();
    QApplication::processEvents();
    EXPECT_TRUE(area.contains(Outer(w)));
    auto* scroll = w.findChild<QScrollArea*>(QStringLiteral("PageScrollBox"));
    ASSERT_NE(scroll, nullptr);
    EXPECT_TRUE(scroll->widget()->isAncestorOf(ok));
    EXPECT_EQ(ok->pos(), QPoint(10, area.height() + 250)) << "placed where it was, on the page";
    EXPECT_TRUE(ok->isVisibleTo(&w));
}

TEST_F(WindowPlacementTest, WindowsPlacedOffTheScreenComeInside)
{
    const QRect area = platform::AvailableArea();
    const QPoint places[] = {
        {area.right() + 500, area.bottom() + 500}, {-900, -900}, {area.right() - 50, 40}};
    for (const QPoint& at : places) {
        platform::Form w;
        w.resize(300, 200);
        w.move(at);
        w.show();
        QApplication::processEvents();
        EXPECT_TRUE(area.contains(Outer(w))) << at.x() << "," << at.y();
    }
    // A window that fits where it was put stays there.
    platform::Form w;
    w.resize(300, 200);
    w.move(area.topLeft() + QPoint(50, 60));
    w.show();
    EXPECT_EQ(w.pos(), area.topLeft() + QPoint(50, 60));
}

TEST_F(WindowPlacementTest, AWindowThatGrowsAfterItShowsStaysInside)
{
    // A window near the foot of the screen grows: by a panel it shows, by the program's own resize, by
    // fitting itself to its content, by a control that needs more room, by a resize the window system
    // reports (as a layout's growth comes back from a real window system).
    const QRect area = platform::AvailableArea();
    enum class Growth { PanelShown, Resized, AdjustedToContent, ControlGrown, ResizedByTheWindowSystem };
    for (const Growth growth : {Growth::PanelShown, Growth::Resized, Growth::AdjustedToContent,
                                Growth::ControlGrown, Growth::ResizedByTheWindowSystem}) {
        platform::Form w;
        auto* top = new QVBoxLayout(&w);
        auto* first = new QWidget(&w);
        first->setMinimumSize(200, 200);
        top->addWidget(first);
        auto* panel = new QWidget(&w);
        panel->setMinimumSize(200, 300);
        panel->hide();
        top->addWidget(panel);
        w.move(area.left() + 100, area.bottom() - 320);
        w.show();
        QApplication::processEvents();
        const int heightBefore = w.height();
        switch (growth) {
        case Growth::PanelShown:
            panel->show();
            break;
        case Growth::Resized:
            w.resize(w.width(), heightBefore + 300);
            break;
        case Growth::AdjustedToContent:
            panel->show();
            w.adjustSize();
            break;
        case Growth::ControlGrown:
            first->setMinimumHeight(500);
            break;
        case Growth::ResizedByTheWindowSystem:
            w.windowHandle()->resize(w.width(), heightBefore + 300);
            break;
        }
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
        const int how = static_cast<int>(growth);
        EXPECT_GT(w.height(), heightBefore + 250) << how << ": it grew";
        EXPECT_TRUE(area.contains(Outer(w))) << how << ": its foot comes up into the screen";
        EXPECT_EQ(w.x(), area.left() + 100) << how << ": only moved up";
    }
}

TEST_F(WindowPlacementTest, OtherWindowsOpenBelowTheKeptClearArea)
{
    const QRect area = platform::AvailableArea();
    platform::Form main;
    const QRect bars = ShowMainWithBars(main, 90);
    EXPECT_EQ(main.pos(), area.topLeft()) << "the main window itself stays";

    platform::Form tool;
    tool.setWindowFlag(Qt::WindowStaysOnTopHint);
    tool.resize(250, 150);
    tool.move(area.topLeft() + QPoint(100, 10));
    tool.show();
    EXPECT_GT(tool.frameGeometry().top(), bars.bottom()) << "it covers no menu";
    EXPECT_EQ(tool.geometry().x(), area.left() + 100) << "only moved down";

    platform::Form unplaced;
    unplaced.setWindowFlag(Qt::WindowStaysOnTopHint);
    unplaced.resize(250, 150);
    unplaced.show();
    EXPECT_GT(unplaced.frameGeometry().top(), bars.bottom());
    EXPECT_TRUE(area.contains(Outer(unplaced)));

    // A window opened while none stays on top is a plain one, which the user can put behind the main
    // window: it stays where it was put. (Opened while one stays on top it would stay on top too, and
    // keep below the bars.)
    tool.hide();
    unplaced.hide();
    platform::Form plain;
    plain.resize(250, 150);
    plain.move(area.topLeft() + QPoint(100, 10));
    plain.show();
    EXPECT_EQ(plain.pos(), area.topLeft() + QPoint(100, 10));
}

// A window staying on top whose content fits the screen but not the room below the bars opens whole
// over them, its page not scrolling; one that fits below them still opens there.
TEST_F(WindowPlacementTest, AStayOnTopWindowTooTallForTheRoomBelowTheBarsOpensWholeOverThem)
{
    const QRect area = platform::AvailableArea();
    platform::Form main;
    const QRect bars = ShowMainWithBars(main, area.height() / 4);
    const int roomBelow = area.bottom() - bars.bottom();

    struct Case
    {
        const char* name;
        int contentHeight;
        bool belowTheBars;
    };
    for (const Case& c :
         {Case{"taller than the room below", roomBelow, false}, Case{"fits below", roomBelow - 100, true}}) {
        platform::Form tool;
        tool.setWindowFlag(Qt::WindowStaysOnTopHint);
        auto* layout = new QVBoxLayout(&tool);
        auto* content = new QWidget(&tool);
        content->setMinimumSize(200, c.contentHeight);
        layout->addWidget(content);
        auto* ok = new QPushButton(QStringLiteral("OK"), &tool);
        layout->addWidget(ok);
        tool.show();
        QApplication::processEvents();
        EXPECT_TRUE(area.contains(Outer(tool))) << c.name;
        EXPECT_EQ(tool.findChild<QScrollArea*>(QStringLiteral("PageScrollBox")), nullptr)
            << c.name << ": its page shows whole";
        EXPECT_GE(tool.height(), tool.minimumSizeHint().height()) << c.name;
        EXPECT_EQ(tool.frameGeometry().top() > bars.bottom(), c.belowTheBars) << c.name;
    }
}

} // namespace
