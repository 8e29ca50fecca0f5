/*
 * Drives the mirror window through its widgets and checks which picture of the shared MirrorList
 * it shows. Each test adds its items after the window is built and before show(), then looks at
 * the drop-down, the size of the paint box and its grabbed pixels. The list outlives any one
 * window, so the fixture empties it before and after each test.
 */
#include "models/similarity/ui/mirror/mirror_window.hpp"
#include "support/window_test_support.hpp"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <gtest/gtest.h>

namespace {

using namespace qv;

void Add(const std::string& Name, int Width, int Height, QColor Colour)
{
    auto item = std::make_unique<TMirrorItem>();
    item->Name = Name;
    item->Picture = QImage(Width, Height, QImage::Format_RGB32);
    item->Picture.fill(Colour);
    // The list takes ownership of the item, so clearing the list also frees its picture.
    MirrorList().push_back(std::move(item));
}

class MirrorWindow : public ::testing::Test
{
protected:
    // Members are built before this body runs, so the window already exists when the list is
    // emptied.
    MirrorWindow() { MirrorList().clear(); }
    ~MirrorWindow() override
    {
        MirrorList().clear();
        // Members are destroyed after this body, so events still waiting are handled while the
        // window exists.
        QApplication::processEvents();
    }
    QImage Shown() { return window.PaintBox1->grab().toImage(); }
    TSS_Mirror window;
};

TEST_F(MirrorWindow, EmptyListHidesTheDropDownAndDrawsNothing)
{
    window.show();
    QApplication::processEvents();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Mirror List"));
    EXPECT_FALSE(window.ComboBox1->isVisible());
    EXPECT_EQ(window.ShownItem(), nullptr);
    // Both buttons must accept an empty list and leave it as it is.
    window.ButtonDel->click();
    window.ButtonClear->click();
    EXPECT_TRUE(MirrorList().empty());
    EXPECT_FALSE(window.ComboBox1->isVisible());
}

TEST_F(MirrorWindow, LastItemShownAndDelShowsTheLastRemaining)
{
    Add("red", 50, 40, Qt::red);
    Add("green", 60, 30, Qt::green);
    Add("blue", 70, 20, Qt::blue);
    window.show();
    QApplication::processEvents();
    ASSERT_TRUE(window.ComboBox1->isVisible());
    EXPECT_EQ(window.ComboBox1->count(), 3);
    EXPECT_EQ(window.ComboBox1->currentText(), QStringLiteral("blue"));
    EXPECT_EQ(window.PaintBox1->size(), QSize(70, 20));
    EXPECT_EQ(Shown().pixel(5, 5), qRgb(0, 0, 255));
    window.ComboBox1->setCurrentIndex(0);
    // Qt does not emit activated when the index is set from code, so the item is shown by a direct
    // call.
    window.ShowItem(0);
    EXPECT_EQ(window.PaintBox1->size(), QSize(50, 40));
    window.ButtonDel->click(); // "red" goes; the last remaining, "blue", is shown
    ASSERT_EQ(MirrorList().size(), 2u);
    EXPECT_EQ(MirrorList()[0]->Name, "green");
    EXPECT_EQ(window.ComboBox1->currentText(), QStringLiteral("blue"));
    EXPECT_EQ(window.PaintBox1->size(), QSize(70, 20));
}

TEST_F(MirrorWindow, ClearKeepsTheBoxSizeAndDrawsNothing)
{
    Add("one", 80, 60, Qt::red);
    window.show();
    QApplication::processEvents();
    window.ButtonClear->click();
    EXPECT_TRUE(MirrorList().empty());
    EXPECT_FALSE(window.ComboBox1->isVisible());
    // The box keeps the size of the deleted picture although no item is shown.
    EXPECT_EQ(window.PaintBox1->size(), QSize(80, 60));
    EXPECT_EQ(window.ShownItem(), nullptr);
    EXPECT_NE(Shown().pixel(5, 5), qRgb(255, 0, 0));
}

TEST_F(MirrorWindow, LargePictureIsShownWholeAndScrolls)
{
    Add("large", 2000, 1500, Qt::darkCyan);
    // Smaller than the picture in both directions, so both scroll bars need a range.
    window.resize(400, 300);
    window.show();
    QApplication::processEvents();
    EXPECT_EQ(window.PaintBox1->size(), QSize(2000, 1500));
    EXPECT_GT(window.ScrollBox1->horizontalScrollBar()->maximum(), 0);
    EXPECT_GT(window.ScrollBox1->verticalScrollBar()->maximum(), 0);
}

} // namespace
