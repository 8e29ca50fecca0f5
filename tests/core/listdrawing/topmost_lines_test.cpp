// The held one-pixel lines: written each pixel once, they leave the picture of the lines drawn one
// over the other, also with other drawings among them that are written after what they may cover.
#include "core/listdrawing/topmost_lines.hpp"
#include "support/paint_test_support.hpp"

#include <gtest/gtest.h>
#include <random>
#include <thread>
#include <utility>

namespace {

using Fill = platform::Canvas::ColourFill;
using qv::listdrawing_detail::TopmostLinePixels;
using qv::listdrawing_detail::TopmostLines;

// Random column runs, pixels and row runs over a 40 x 30 picture, in four colours.
std::vector<Fill> RandomLines(std::mt19937& random, int Count)
{
    std::uniform_int_distribution<int> x(0, 39), y(0, 29), kind(0, 5), colour(0, 3);
    const platform::TColor colours[] = {platform::clRed, platform::clBlue, platform::clGreen,
                                        platform::clBlack};
    std::vector<Fill> lines;
    for (int i = 0; i < Count; ++i) {
        const int a = x(random), t = y(random), b = y(random), k = kind(random);
        const platform::TColor c = colours[colour(random)];
        if (k == 0)
            lines.push_back({a, t, a + 1, t + 1, c}); // a pixel
        else if (k == 1)
            lines.push_back({std::min(a, b), t, std::max(a, b) + 1, t + 1, c}); // a row
        else
            lines.push_back({a, std::min(t, b), a + 1, std::max(t, b) + 1, c});
    }
    return lines;
}

TEST(TopmostLines, EachPixelOnceInTheColourOfTheLastLineThatSetsIt)
{
    std::mt19937 random(11);
    for (int round = 0; round < 20; ++round) {
        const std::vector<Fill> lines = RandomLines(random, 60);
        painttest::Picture forward(40, 30), once(40, 30);
        for (const Fill& l : lines)
            forward.c().LinePixels({l});
        const std::vector<Fill> top = TopmostLinePixels(lines);
        once.c().LinePixels(top);
        ASSERT_EQ(forward.Finish(), once.Finish()) << "round " << round;
        // Disjoint one-column fills: as many pixels as the picture has inked.
        long pixels = 0;
        for (const Fill& f : top) {
            ASSERT_EQ(f.Right - f.Left, 1);
            pixels += f.Bottom - f.Top;
        }
        long inked = 0;
        for (int yy = 0; yy < 30; ++yy)
            for (int xx = 0; xx < 40; ++xx)
                inked += forward.image.pixel(xx, yy) != qRgb(255, 255, 255);
        EXPECT_EQ(pixels, inked);
    }
    EXPECT_TRUE(TopmostLinePixels({}).empty());
}

TEST(TopmostLines, DrawingsAmongTheLinesSeeThoseBeforeThemWhereTheyDraw)
{
    std::mt19937 random(5);
    // Filled boxes drawn between groups of lines, their rectangles told (FlushInside) or not (Flush).
    const qv::TRect boxes[] = {{10, 5, 25, 18}, {0, 12, 40, 14}, {18, 0, 22, 30}};
    const platform::TColor colours[] = {platform::clYellow, platform::clFuchsia, platform::clAqua};
    const auto box = [&](platform::Canvas& c, int k) {
        c.brush.Style = platform::BrushStyle::Solid;
        c.brush.Color = colours[k];
        c.FillRect(boxes[k].Left, boxes[k].Top, boxes[k].Right, boxes[k].Bottom);
    };
    for (int round = 0; round < 10; ++round) {
        std::vector<std::vector<Fill>> groups;
        for (int g = 0; g < 4; ++g)
            groups.push_back(RandomLines(random, 25));
        // Now and then a group again after others (one held line with the very fills of another).
        if (round % 2 == 1) groups[2] = groups[0];
        if (round % 3 == 2) groups[3] = groups[1];
        painttest::Picture forward(40, 30);
        for (int g = 0; g < 4; ++g) {
            for (const Fill& l : groups[static_cast<std::size_t>(g)])
                forward.c().LinePixels({l});
            if (g < 3) box(forward.c(), g);
        }
        // Told by rectangle or not, and each line's fills given as they are or made ready first
        // (on another thread, as the drawing may make them ready in parts).
        for (const auto& [inside, prepared] : {std::pair{true, false}, std::pair{false, false},
                                               std::pair{true, true}, std::pair{false, true}}) {
            painttest::Picture held(40, 30);
            {
                TopmostLines lines(held.c());
                for (int g = 0; g < 4; ++g) {
                    std::vector<Fill> group = groups[static_cast<std::size_t>(g)];
                    if (prepared) {
                        std::thread([&] { qv::listdrawing_detail::HeldLineCells::Prepare(group); }).join();
                        lines.AddPrepared(std::move(group));
                    } else {
                        lines.Add(std::move(group));
                    }
                    if (g == 3) break;
                    if (inside)
                        lines.FlushInside(boxes[g]);
                    else
                        lines.Flush();
                    box(held.c(), g);
                }
            }
            ASSERT_EQ(forward.image, held.Finish())
                << "round " << round << " inside " << inside << " prepared " << prepared;
        }
    }
}

} // namespace
