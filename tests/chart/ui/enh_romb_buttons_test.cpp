// The rhomb buttons: the square size and the gap's clamp, the gaps along the diagonals, one event per
// press and arrow key, and the arrows drawn only when asked for.
#include "chart/ui/tool/enh_romb_buttons.hpp"
#include "support/window_test_support.hpp"

#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <gtest/gtest.h>

using namespace qv;

namespace {

// Counts the click events of the four buttons and checks them against mouse and key events sent
// straight to the widget. Connect ties the widget's callbacks to one Counts, Click and Key deliver
// the input synchronously, and the pixel helpers render the widget into an image to find its
// arrows by colour.
struct Counts
{
    int Up = 0, Left = 0, Down = 0, Right = 0;
    int Total() const { return Up + Left + Down + Right; }
};

// The callbacks keep a reference to C, so it must still exist whenever B fires an event.
void Connect(TEnhRombButtons& B, Counts& C)
{
    B.OnUpClick = [&C](TEnhRombButtons*) { ++C.Up; };
    B.OnLeftClick = [&C](TEnhRombButtons*) { ++C.Left; };
    B.OnDownClick = [&C](TEnhRombButtons*) { ++C.Down; };
    B.OnRightClick = [&C](TEnhRombButtons*) { ++C.Right; };
}

void Click(TEnhRombButtons& B, int X, int Y)
{
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(X, Y), B.mapToGlobal(QPointF(X, Y)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&B, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(X, Y), B.mapToGlobal(QPointF(X, Y)),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    // Without the release the button would stay down and the next click would start from a pressed
    // state.
    QCoreApplication::sendEvent(&B, &release);
}

// Repeat marks the event as auto-repeat, as sent while a key is held.
void Key(TEnhRombButtons& B, QEvent::Type Type, int K, bool Repeat = false)
{
    QKeyEvent e(Type, K, Qt::NoModifier, QString(), Repeat);
    QCoreApplication::sendEvent(&B, &e);
}

int RedPixels(TEnhRombButtons& B)
{
    QImage image(B.size(), QImage::Format_RGB32);
    B.render(&image);
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == qRgb(255, 0, 0)) ++n;
    return n;
}

// Searches a square of 2R + 1 pixels a side, 13 by 13 for R = 6, which must lie inside the widget.
// Pure red has a qGray of 87, so the limit of 60 leaves a red arrow out.
int DarkPixelsAround(TEnhRombButtons& B, QPoint C, int R)
{
    QImage image(B.size(), QImage::Format_RGB32);
    B.render(&image);
    int n = 0;
    for (int y = C.y() - R; y <= C.y() + R; ++y)
        for (int x = C.x() - R; x <= C.x() + R; ++x)
            if (qGray(image.pixel(x, y)) < 60) ++n;
    return n;
}

} // namespace

TEST(RhombButtons, StaysSquareAndClampsTheGap)
{
    testsupport::Application();
    TEnhRombButtons b;
    EXPECT_EQ(b.size(), QSize(99, 99));
    EXPECT_EQ(b.ButtonSpace(), 2);
    EXPECT_EQ(b.focusPolicy(), Qt::StrongFocus);
    // Qt holds back the resize event of a hidden widget until it is shown, so the widget is
    // visible before the resize.
    b.show();
    b.resize(120, 80);
    EXPECT_EQ(b.size(), QSize(120, 120));
    b.SetButtonSpace(30);
    // At a side of 120 the gap stops at 20; the lower limit of 2 is also the starting value.
    EXPECT_EQ(b.ButtonSpace(), 20);
    b.SetButtonSpace(1);
    EXPECT_EQ(b.ButtonSpace(), 2);
}

TEST(RhombButtons, ClicksPressTheButtonUnderThemAndNothingInTheGaps)
{
    testsupport::Application();
    TEnhRombButtons b;
    Counts c;
    Connect(b, c);
    // The centres of the four rhombs.
    Click(b, 49, 20);
    Click(b, 20, 49);
    Click(b, 49, 78);
    Click(b, 78, 49);
    EXPECT_EQ(c.Up, 1);
    EXPECT_EQ(c.Left, 1);
    EXPECT_EQ(c.Down, 1);
    EXPECT_EQ(c.Right, 1);
    EXPECT_EQ(b.ButtonDown(), erbNone) << "released";
    // On the falling diagonal, beside it (within 2s), and on the rising one.
    for (QPoint p :
         {QPoint(30, 30), QPoint(33, 30), QPoint(30, 27), QPoint(70, 28), QPoint(28, 70), QPoint(49, 49)})
        Click(b, p.x(), p.y());
    // The total is still the four clicks on the rhombs. With a side of 99 the rising diagonal is x
    // + y = 98, which holds for (70, 28) and (28, 70); (33, 30) is 3 off the falling one, within
    // twice the gap of 2.
    EXPECT_EQ(c.Total(), 4);
}

TEST(RhombButtons, AnArrowKeyFiresOnceWhileHeld)
{
    testsupport::Application();
    TEnhRombButtons b;
    Counts c;
    Connect(b, c);
    Key(b, QEvent::KeyPress, Qt::Key_Up);
    Key(b, QEvent::KeyPress, Qt::Key_Up, true);
    // Another arrow pressed while Up is held neither fires nor takes over the pressed state.
    Key(b, QEvent::KeyPress, Qt::Key_Left);
    EXPECT_EQ(c.Up, 1);
    EXPECT_EQ(c.Total(), 1);
    EXPECT_EQ(b.ButtonDown(), erbUp);
    Key(b, QEvent::KeyRelease, Qt::Key_Up);
    EXPECT_EQ(b.ButtonDown(), erbNone);
    Key(b, QEvent::KeyPress, Qt::Key_A);
    EXPECT_EQ(b.ButtonDown(), erbNone);
    EXPECT_EQ(c.Total(), 1);
    // Works again because the release of Up cleared the pressed state.
    Key(b, QEvent::KeyPress, Qt::Key_Right);
    EXPECT_EQ(c.Right, 1);
}

TEST(RhombButtons, ArrowsOnlyWhenAskedFor)
{
    testsupport::Application();
    TEnhRombButtons b;
    b.SetButtonDown(erbUp);
    EXPECT_GT(RedPixels(b), 0) << "the pressed button's arrow is red";
    const QPoint leftCentre(22, 49);
    EXPECT_GT(DarkPixelsAround(b, leftCentre, 6), 0) << "a released button's arrow is black";
    // Up stays pressed, so the arrows are the only change between the two renderings; zero dark
    // pixels also shows that the earlier ones belonged to the arrow and not to an outline.
    b.SetWithArrows(false);
    EXPECT_EQ(RedPixels(b), 0);
    EXPECT_EQ(DarkPixelsAround(b, leftCentre, 6), 0);
}
