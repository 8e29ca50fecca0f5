/*
 * Checks a series' bounds, in which coordinates of 1e10 count as empty, and the direction of its
 * drawn line, read back from the image's pixels.
 */
#include "core/listdrawing/data_series.hpp"

#include <QImage>
#include <gtest/gtest.h>

namespace {

TEST(DataSeries, BoundsSkipEmptyPoints)
{
    qv::TDataSeries series;
    double x0, y0, x1, y1;
    // With no points the bounds stay inverted, the minimum 1e200 above the maximum -1e200.
    series.GetBounds(x0, y0, x1, y1);
    EXPECT_EQ(x0, 1e200);
    EXPECT_EQ(x1, -1e200);
    series.AddXY(1e10, 1e10);
    series.AddXY(3, 1e10);
    series.GetBounds(x0, y0, x1, y1);
    EXPECT_EQ(y0, 1e200);
    EXPECT_EQ(y1, -1e200);
    series.AddXY(2, -5);
    series.AddXY(7, 4);
    series.GetBounds(x0, y0, x1, y1);
    EXPECT_EQ(x0, 2);
    EXPECT_EQ(x1, 7);
    EXPECT_EQ(y0, -5);
    EXPECT_EQ(y1, 4);
    // Removing the empty first point moves the one with X 3 to index 0.
    series.Delete(0);
    EXPECT_EQ(series.Count(), 3);
    EXPECT_EQ(series.Point(0).X, 3);
    series.Clear();
    EXPECT_EQ(series.Count(), 0);
}

TEST(DataSeries, DrawsLargerYHigher)
{
    qv::TDataSeries series;
    series.AddXY(0, 0);
    series.AddXY(10, 10);
    QImage image(20, 20, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        platform::Canvas canvas(&image);
        series.Draw(canvas, {0, 0, 10, 10}, 0, 0, 10, 10);
        series.Draw(canvas, {0, 0, 10, 10}, 0, 0, 0, 10); // a zero-width range draws nothing
    }
    // Point (0, 0) maps to pixel (0, 10) and (10, 10) to (10, 0), so the line follows x + y = 10.
    EXPECT_LT(qGray(image.pixel(5, 5)), 64);
    EXPECT_LT(qGray(image.pixel(1, 9)), 64) << "the low end at the bottom left";
    EXPECT_EQ(qGray(image.pixel(1, 1)), 255);
}

} // namespace
