// The viewer's pictures, checked at chosen pixels.
#include "models/neural/btresults/bt_painters.hpp"
#include "support/application.hpp"

#include <QImage>
#include <gtest/gtest.h>

using namespace qv;

namespace {

// True if a pixel in R has the given colour, ignoring alpha. Right and Bottom are exclusive, as
// the loops show, so an empty rectangle gives false. R must lie inside the image.
bool AnyPixel(const QImage& Image, const TRect& R, QRgb Colour)
{
    for (int y = R.Top; y < R.Bottom; ++y)
        for (int x = R.Left; x < R.Right; ++x)
            if ((Image.pixel(x, y) & 0xFFFFFF) == (Colour & 0xFFFFFF)) return true;
    return false;
}

// Makes a result whose values fall by 10 from 75, already in descending order. Three items give
// 75, 65 and 55, inside the range 30 to 80 and above 50.
TBTVarianceResult Table(int Items)
{
    TBTVarianceResult r;
    r.Min = 30;
    r.Max = 80;
    for (int i = 0; i < Items; ++i) {
        const double p = 75.0 - 10.0 * i;
        r.Table.emplace_back(p, "NN: x");
        r.Lines.push_back(std::to_string(p) + "%  NN: x");
    }
    return r;
}

} // namespace

TEST(BTPainters, DistributionShowsBestAndWorstLinesFromThreeItems)
{
    testsupport::Application();
    // Two and three items lie on either side of the limit at which the best and worst lines
    // appear.
    for (int items : {2, 3}) {
        QImage image(400, 300, QImage::Format_RGB32);
        {
            platform::Canvas canvas(&image);
            PaintDistribution(canvas, 400, 300, Table(items));
        }
        const TRect top{10, 1, 390, 24};
        EXPECT_EQ(AnyPixel(image, top, qRgb(255, 0, 0)), items >= 3) << items;
        EXPECT_EQ(AnyPixel(image, top, qRgb(0, 0, 255)), items >= 3) << items;
        // An item above 50 is a red line in the lower half of the area.
        const int x = 12 + (388 - 12) * (75 - 30) / 50;
        // For the first item, 75, x is 12 + 376 * 45 / 50 = 350. Columns 349 to 351 are searched,
        // which allows one pixel of rounding on either side.
        EXPECT_TRUE(AnyPixel(image, {x - 1, 180, x + 2, 200}, qRgb(255, 0, 0))) << items;
    }
}

TEST(BTPainters, StripFillsTheSelectedStepsYellow)
{
    testsupport::Application();
    QImage image(200, 50, QImage::Format_RGB32);
    TBTStepRange range{true, 2, 12, 1.0, 2.0};
    TRect area;
    {
        platform::Canvas canvas(&image);
        area = PaintIntervalStrip(canvas, 200, 50, range, 7, 12, {});
    }
    EXPECT_EQ(area.Left, 6);
    EXPECT_EQ(area.Right, 194);
    // Steps 7 to 12 are the upper half of 2 to 12, so in an area from 6 to 194 they begin near x =
    // 100. Column 150 is well inside the selection and column 50 well outside.
    EXPECT_EQ(image.pixel(150, 25) & 0xFFFFFF, qRgb(255, 255, 0) & 0xFFFFFF);
    EXPECT_EQ(image.pixel(50, 25) & 0xFFFFFF, 0xFFFFFFu);
}

TEST(BTPainters, HourProfileIsRedAboveAndBlueBelowZero)
{
    testsupport::Application();
    std::array<double, 25> bins{};
    bins.fill(2.0);
    // Bins 0 to 12 stay at 2 and bins 13 to 24 become -3, so the sign changes once, near the
    // middle.
    for (int h = 13; h < 25; ++h)
        bins[static_cast<std::size_t>(h)] = -3.0;
    QImage image(500, 300, QImage::Format_RGB32);
    {
        platform::Canvas canvas(&image);
        PaintHourProfile(canvas, 500, 300, bins);
    }
    // Red is searched for on the left and blue on the right. The columns from 200 to 299 are
    // skipped because the sign changes there.
    EXPECT_TRUE(AnyPixel(image, {20, 5, 200, 215}, qRgb(255, 0, 0)));
    EXPECT_TRUE(AnyPixel(image, {300, 5, 480, 215}, qRgb(0, 0, 255)));
    EXPECT_TRUE(AnyPixel(image, {20, 5, 480, 215}, qRgb(0, 0, 0))); // the zero line
}
