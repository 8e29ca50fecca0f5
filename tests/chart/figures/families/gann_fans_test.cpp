// The Gann fan: the ray words, the rays and their mirrors, colours and the label.
#include "chart/figures/families/painting_fixture.hpp"

#include <cmath>

using namespace figuretest;

// The separator decides how a ratio is read. With x or X the quotient is the slope itself, so 1x2
// gives 0.5, while / and : take that share of 45 degrees, so 1/2 gives the tangent of 22.5. A star
// marks plain degrees, and a comma works as the decimal point.
TEST_F(FigurePainting, GannRatioWords)
{
    const double deg = 3.14159265358979323846 / 180;
    struct Case
    {
        const char* word;
        // Empty when the word must be rejected, for example for a zero divisor or a missing
        // number.
        std::optional<double> s;
    };
    for (const Case& c : {Case{"1x2", 0.5},
                          {"3X4", 0.75},
                          {"1/2", std::tan(22.5 * deg)},
                          {"1:1", std::tan(45 * deg)},
                          {"50%", 0.5},
                          {"30*", std::tan(30 * deg)},
                          {"0,25", 0.25},
                          {"1x0", std::nullopt},
                          {"x2", std::nullopt},
                          {"abc", std::nullopt},
                          {"1/0", std::nullopt},
                          {"%", std::nullopt}}) {
        const std::optional<double> s = qv::GannRatio(c.word);
        // ASSERT ends the test on a mismatch, so the comparison below cannot dereference an empty
        // expectation.
        ASSERT_EQ(s.has_value(), c.s.has_value()) << c.word;
        if (s) {
            EXPECT_NEAR(*s, *c.s, 1e-12) << c.word;
        }
    }
    // Twice 45 degrees is 90, whose tangent in doubles is huge but finite, so callers get a value
    // here and not an empty result.
    EXPECT_GT(*qv::GannRatio("2:1"), 1e15) << "a ray straight up, far beyond the chart";
}

TEST_F(FigurePainting, GannRays)
{
    auto f = Make(8);
    f->Gan_Fan_Lines1 = "1x2;;1x0;x2;abc;50% Teal;50% Crimson";
    f->Gan_Fan_Mirrored = false;
    // Point 1 at (20, 80), point 2 at (120, 40).
    std::vector<qv::TGannRay> rays = qv::GannRays(*f, 20, 80, 120, 40);
    ASSERT_EQ(rays.size(), 3u) << "the unreadable items and the doubled separator are skipped";
    EXPECT_EQ(rays[0].EX, 120);
    // Half of the 40 rows between the points: 80 - 0.5 * 40 = 60, at point 2's column.
    EXPECT_EQ(rays[0].EY, 60);
    EXPECT_EQ(rays[1].Color, static_cast<std::int32_t>(platform::clTeal));
    EXPECT_EQ(rays[2].Color, f->Trend_Line.Color) << "an unknown colour word keeps the line's colour";
    f->Trend_Line.Color = static_cast<std::int32_t>(platform::clNavy);
    // The list text is unchanged, so the fallback colour has to be looked up on each call.
    EXPECT_EQ(qv::GannRays(*f, 20, 80, 120, 40)[2].Color, f->Trend_Line.Color) << "the line's colour now";
    f->Gan_Fan_Lines1 = "1x4";
    f->Gan_Fan_Mirrored = true;
    f->Gan_Fan_Price_Mirror = true;
    // A quarter of the 40 rows gives the price ray, a quarter of the 100 columns the time ray.
    // Their reflections follow in the same order.
    rays = qv::GannRays(*f, 20, 80, 120, 40);
    ASSERT_EQ(rays.size(), 4u);
    EXPECT_EQ(rays[0].EY, 70) << "the price ray";
    EXPECT_EQ(rays[1].EX, 45) << "the time ray";
    EXPECT_EQ(rays[1].EY, 40);
    EXPECT_EQ(rays[2].EY, 90) << "mirrored about point 1's height";
    EXPECT_EQ(rays[3].EX, 45);
    EXPECT_EQ(rays[3].EY, 120);
}

TEST_F(FigurePainting, GannFanDrawing)
{
    auto f = Make(8);
    Place(*f, {{20, 20}, {120, 60}});
    f->Gan_Fan_Lines1 = "2:1;1x2 Blue";
    f->Gan_Fan_Mirrored = false;
    f->Gan_Fan_Price_Mirror = true;
    f->Fib_Base_Line.Color = static_cast<std::int32_t>(Red);
    painttest::Picture p(200, 100);
    Draw(*f, p);
    p.Finish();
    EXPECT_EQ(p.At(70, 60), Red) << "the base line";
    // The ray climbs 0.5 * 40 rows per 100 columns, so after 150 columns it is at 80 - 30 = 50.
    EXPECT_EQ(p.At(170, 50), platform::clBlue) << "the 1x2 ray goes on past point 2's time";
    EXPECT_EQ(p.At(20, 5), Red) << "the steep ray stays inside the chart";
    EXPECT_EQ(p.CountColor({22, 81, 200, 100}, Red) > 0, true) << "the price mirror below point 1";
    painttest::Picture q(200, 100);
    Draw(*f, q, 0);
    q.Finish();
    EXPECT_EQ(q.Ink({0, 0, 200, 100}), 0) << "pass 0 draws nothing";

    // The label: below point 1 when point 2 is above it, above it otherwise.
    f->Gan_Fan_Lines1.clear();
    f->Gan_Fan_Price_Mirror = false;
    f->Gan_Fan_Point_Angle = true;
    // White on white hides the base line. With no rays and no mirror left, red ink can only be the
    // label.
    f->Fib_Base_Line.Color = static_cast<std::int32_t>(platform::clWhite);
    f->t_min = 20 * qv::OneDayJC;
    f->t_max = 30 * qv::OneDayJC;
    painttest::Picture r(200, 100);
    f->Draw(r.c(), rect_, {}, 0, 100, 0, 200 * qv::OneDayJC, 0, false, 1, 0);
    r.Finish();
    EXPECT_GT(r.CountColor({20, 81, 200, 100}, Red), 0);
    EXPECT_EQ(r.CountColor({0, 0, 200, 79}, Red), 0);
    // The rate comes from the figure's own values, 40 in price over 10 days.
    EXPECT_EQ(qv::GannLabelText(*f, 20, 80, 30, 40), "4.0000 $/day");
    f->Gan_Fan_Point_Actual_Angle = true;
    // The pixels now share a column and fall, yet the rate stays 4.0000. Only the angle follows
    // the pixels, and 15 characters reach just to its minus sign.
    EXPECT_EQ(qv::GannLabelText(*f, 20, 80, 20, 100).substr(0, 15), "4.0000 $/day  -")
        << "a falling base line";
}
