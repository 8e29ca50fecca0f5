// The item painters of owner-drawn combo boxes.
#include "core/ui/forms/combo_marks.hpp"
#include "support/window_test_support.hpp"

#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <gtest/gtest.h>
#include <memory>

namespace {

using platform::TColor;

constexpr TColor kLightBlue = platform::RGBColor(40, 161, 255);

// A white image with a canvas painting on it. The image is declared first, so it is created before
// the canvas that points to it and destroyed after it.
struct Item
{
    QImage image;
    std::unique_ptr<platform::Canvas> canvas;
    explicit Item(int width = 200, int height = 17) : image(width, height, QImage::Format_RGB32)
    {
        image.fill(Qt::white);
        canvas = std::make_unique<platform::Canvas>(&image);
    }
    // Ends painting by destroying the canvas before any pixel is read. Repeated calls are
    // harmless, but the canvas is null afterwards, so an item cannot be painted again once it has
    // been examined.
    const QImage& Done()
    {
        canvas.reset();
        return image;
    }
    TColor At(int x, int y) { return platform::FromQColor(Done().pixelColor(x, y)); }
    // Scans every row and returns the largest x whose colour differs from the background, or -1
    // when the image is entirely background.
    int RightmostInk(TColor background)
    {
        Done();
        int right = -1;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (platform::FromQColor(image.pixelColor(x, y)) != background) right = std::max(right, x);
        return right;
    }
};

class ComboMarksTest : public ::testing::Test
{
protected:
    // These texts give the indexes 0 to 2; the points range test also paints index 3, which has no
    // item here.
    ComboMarksTest() { combo.addItems({"Neutral", "Rising", "Third"}); }
    QComboBox combo;
    const qv::TRect rect{0, 0, 200, 17};
};

TEST_F(ComboMarksTest, PaintersActOnlyOnComboBoxes)
{
    QLabel label;
    for (qv::ComboItemPainter painter :
         {qv::DrawComboItemArrowMark, qv::DrawComboItemGradientMark, qv::DrawPointsRangeComboItem}) {
        Item item;
        // A selected combo box item gets a light blue background, so even a painter that only
        // filled the rectangle would leave ink here.
        painter(&label, *item.canvas, 0, rect, qv::odSelected);
        EXPECT_EQ(item.RightmostInk(platform::clWhite), -1);
    }
}

TEST_F(ComboMarksTest, ArrowMarks)
{
    Item neutral;
    neutral.canvas->brush.Color = platform::clWhite;
    qv::DrawComboItemArrowMark(&combo, *neutral.canvas, 0, rect, 0);
    EXPECT_EQ(neutral.At(7, 8), platform::clYellow);
    EXPECT_EQ(neutral.At(7, 15), platform::clBlack) << "the base line at Bottom - 2";
    EXPECT_GT(neutral.RightmostInk(platform::clWhite), 17) << "the item's text";

    Item arrow;
    arrow.canvas->brush.Color = platform::clWhite;
    qv::DrawComboItemArrowMark(&combo, *arrow.canvas, 1, rect, qv::odSelected);
    EXPECT_EQ(arrow.At(10, 5), platform::clRed) << "the vertical line at Left + 10";
    // With Bottom at 17, Bottom - 9 is row 8.
    EXPECT_EQ(arrow.At(3, 8), platform::clRed) << "the arrow's shaft at Bottom - 9";
    EXPECT_EQ(arrow.At(190, 2), kLightBlue) << "a selected item on light blue";
}

TEST_F(ComboMarksTest, GradientMarks)
{
    Item neutral;
    neutral.canvas->brush.Color = platform::clWhite;
    qv::DrawComboItemGradientMark(&combo, *neutral.canvas, 0, rect, 0);
    EXPECT_EQ(neutral.At(7, 8), platform::clYellow);

    Item gradient;
    gradient.canvas->brush.Color = platform::clWhite;
    qv::DrawComboItemGradientMark(&combo, *gradient.canvas, 2, rect, 0);
    EXPECT_EQ(gradient.At(0, 2), platform::clBlue) << "the ramp begins blue";
    // The end of the ramp is checked with limits instead of an exact colour, since column 14 need
    // not hold pure red.
    EXPECT_EQ(platform::BlueOf(gradient.At(14, 2)) < 40 && platform::RedOf(gradient.At(14, 2)) > 200, true)
        << "and ends near red";
    EXPECT_EQ(gradient.At(8, 8), platform::clWhite) << "the white arrow";
}

TEST_F(ComboMarksTest, PointsRangeItems)
{
    Item third;
    third.canvas->brush.Color = platform::clWhite;
    qv::DrawPointsRangeComboItem(&combo, *third.canvas, 3, rect, 0);
    // Item text starts at about x = 17, so no ink beyond column 16 means that no text was written.
    EXPECT_LE(third.RightmostInk(platform::clWhite), 16) << "index 3: the icon alone";
    EXPECT_EQ(third.At(2, 12), platform::clBlack);
    EXPECT_NE(third.At(8, 5), platform::clWhite);

    Item bars;
    bars.canvas->brush.Color = platform::clWhite;
    qv::DrawPointsRangeComboItem(&combo, *bars.canvas, 2, rect, 0);
    EXPECT_EQ(bars.At(4, 6), platform::clYellow);
    EXPECT_EQ(bars.At(10, 6), platform::clRed);

    // A narrow list shows the short text for index 1.
    Item probe;
    // The measured widths are only useful if this font matches the one the painter writes with.
    probe.canvas->font.Name = "Arial";
    probe.canvas->font.Bold = true;
    probe.canvas->font.SetSize(8);
    const int shortWidth = probe.canvas->TextWidth("Last Cycles");
    const int longWidth = probe.canvas->TextWidth("Last Cycles (Multi Frame)");
    // This is the widest rectangle that still gets the short text; one pixel more switches to the
    // long one. If the long text measured 130 pixels, a width of 149 would show the short text and
    // 150 the long one.
    const int width = longWidth + 19;
    // The image is 40 pixels wider than the rectangle, leaving room for text that runs over the
    // edge to be noticed.
    Item narrow(width + 40);
    narrow.canvas->brush.Color = platform::clWhite;
    qv::DrawPointsRangeComboItem(&combo, *narrow.canvas, 1, qv::TRect{0, 0, width, 17}, 0);
    // The text starts at 17 and may end up to 2 pixels away from its measured width.
    EXPECT_LT(narrow.RightmostInk(platform::clWhite), 17 + shortWidth + 2);
    Item wide(width + 40);
    wide.canvas->brush.Color = platform::clWhite;
    qv::DrawPointsRangeComboItem(&combo, *wide.canvas, 1, qv::TRect{0, 0, width + 1, 17}, 0);
    EXPECT_GT(wide.RightmostInk(platform::clWhite), 17 + shortWidth + 2);
}

} // namespace
