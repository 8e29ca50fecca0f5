// The planetary and calendar bars: their boundaries (time steps, months and Mondays by the zone in
// force) and the large bars they paint over the price bars.
#include "chart/figures/families/painting_fixture.hpp"
#include "core/time/time_zone.hpp"

#include <cmath>

using namespace figuretest;

namespace {

class PlanetaryBars : public FigurePainting
{
protected:
    qv::TFigurePaint Bars(painttest::Picture& Pic, int Pass, double From, double To) const
    {
        qv::TFigurePaint p = Paint(Pass);
        p.Canvas = &Pic.c();
        p.TimeFrom = From;
        p.TimeTo = To;
        return p;
    }
};

} // namespace

TEST_F(PlanetaryBars, TimeIntervalBoundaries)
{
    painttest::Picture pic(200, 100);
    auto f = Make(13, 101);
    Place(*f, {{10, 50}, {30, 60}});
    qv::TPlanetaryBoundaries b = qv::PlanetaryBarBoundaries(*f, Bars(pic, 0, 0, 200), nullptr);
    ASSERT_EQ(b.Moments.size(), 601u) << "k = -300..300";
    EXPECT_EQ(b.Step, 20);
    EXPECT_EQ(b.Moments.front().first, 10 - 300 * 20);
    EXPECT_EQ(b.Moments[300].first, 10);
    EXPECT_EQ(b.Moments[300].second, 0);
    EXPECT_EQ(b.Moments[301].second, 1);
    // Coinciding anchors: all boundaries at one moment.
    Place(*f, {{10, 50}, {10, 60}});
    b = qv::PlanetaryBarBoundaries(*f, Bars(pic, 0, 0, 200), nullptr);
    EXPECT_EQ(b.Step, 0);
    for (const auto& [t, k] : b.Moments)
        EXPECT_EQ(t, 10);
    // Without point 1's price nothing is drawn.
    f->price_min = qv::EmptyValue;
    painttest::Picture none(200, 100);
    qv::DrawPlanetaryBars(*f, Bars(none, 0, 0, 200), nullptr);
    EXPECT_EQ(none.Finish().pixel(0, 0), qRgb(255, 255, 255));
}

TEST_F(PlanetaryBars, MonthlyAndWeeklyBoundariesAtLocalMidnight)
{
    auto f = Make(13, 102);
    // New York: standard time, summer time from 12 March 2023 2:00.
    series_->OwnTimeZone.Periods = {qv::MakeZonePeriod(-5, 2022, 11, 6, 2),
                                    qv::MakeZonePeriod(-4, 2023, 3, 12, 2)};
    const double half = qv::OneDayJC / 172800;
    const auto months = qv::MonthlyBoundaries(*f, At(2023, 3, 10), At(2023, 4, 10));
    ASSERT_EQ(months.size(), 36u) << "2022..2024";
    EXPECT_NEAR(months[12 + 2].first, At(2023, 3, 1, 5) + half, 1e-12);
    EXPECT_NEAR(months[12 + 3].first, At(2023, 4, 1, 4) + half, 1e-12);
    EXPECT_EQ(months[0].second, 1);

    // 2023-03-08 is a Wednesday; the Mondays from 27 Feb to the first at or after 20 March 12:00.
    const auto weeks = qv::WeeklyBoundaries(*f, At(2023, 3, 8, 15), At(2023, 3, 20, 12));
    ASSERT_EQ(weeks.size(), 5u);
    EXPECT_NEAR(weeks[0].first, At(2023, 2, 27, 5) + half, 1e-12);
    EXPECT_NEAR(weeks[1].first, At(2023, 3, 6, 5) + half, 1e-12);
    EXPECT_NEAR(weeks[2].first, At(2023, 3, 13, 4) + half, 1e-12) << "the offset of its own date";
    EXPECT_NEAR(weeks[4].first, At(2023, 3, 27, 4) + half, 1e-12);
    EXPECT_TRUE(qv::WeeklyBoundaries(*f, At(2023, 3, 8), At(2023, 2, 1)).empty());
}

TEST_F(PlanetaryBars, BarsFilledInTheBackgroundAndOutlinedInTheForeground)
{
    // The chart shows the moments 0..2 (a hundredth a column). Bars at 0.2..1.8: a rise over 0..1,
    // an interval whose first open equals its last close over 1..2.
    auto s = Series(Day);
    AddBar(*s, 0.2, 30, 60, 20, 50);
    AddBar(*s, 0.8, 50, 70, 30, 60);
    AddBar(*s, 1.2, 40, 80, 10, 45);
    AddBar(*s, 1.8, 45, 50, 30, 40);
    s->CalcTimeBounds();
    s->CalcRanges();
    auto f = TPrimitive::Create(13, 0, *s, 101);
    f->Cycle_Line_Style = {static_cast<std::int32_t>(platform::clBlack), 0xFFFFFF, 0, 1};
    f->Pl_Time_Lines_MaxLines1 = 2;
    Place(*f, {{0, 50}, {1, 60}});

    painttest::Picture back(201, 101);
    qv::DrawPlanetaryBars(*f, Bars(back, 0, 0, 2), nullptr);
    ASSERT_EQ(f->Line_Times.size(), 5u);
    const std::vector<qv::TIntervalBar> bars = qv::PlanetaryIntervalBars(*f, Bars(back, 0, 0, 2));
    ASSERT_EQ(bars.size(), 2u) << "the intervals without bars are skipped";
    EXPECT_TRUE(bars[0].Rising);
    EXPECT_FALSE(bars[1].Rising) << "an open equal to the close counts as a fall";
    EXPECT_EQ(bars[0].YHigh, 30);
    EXPECT_EQ(bars[0].YLow, 80);
    EXPECT_EQ(back.At(50, 50), static_cast<platform::TColor>(f->Bar_Color_Plus));
    EXPECT_EQ(back.At(150, 50), static_cast<platform::TColor>(f->Bar_Color_Minus));
    EXPECT_TRUE(back.IsWhite(50, 25)) << "above the highest high";

    painttest::Picture fore(201, 101);
    qv::DrawPlanetaryBars(*f, Bars(fore, 1, 0, 2), nullptr);
    EXPECT_EQ(f->Line_Times.size(), 5u) << "the foreground reuses the boundaries";
    EXPECT_TRUE(fore.IsWhite(50, 50)) << "no fill in the foreground";
    EXPECT_FALSE(fore.IsWhite(50, 30)) << "the outline's top";
    EXPECT_FALSE(fore.IsWhite(10, bars[0].YOpen)) << "the open tick";
    EXPECT_FALSE(fore.IsWhite(90, bars[0].YClose)) << "the close tick";

    // Fills can be switched off.
    f->Bar_FillOut = false;
    painttest::Picture plain(201, 101);
    qv::DrawPlanetaryBars(*f, Bars(plain, 0, 0, 2), nullptr);
    EXPECT_TRUE(plain.IsWhite(50, 50));

    // The foreground takes the bars its background found only for the same view and history.
    const auto foreground = [&](double To) {
        painttest::Picture p(201, 101);
        qv::DrawPlanetaryBars(*f, Bars(p, 1, 0, To), nullptr);
        return p.Finish().copy();
    };
    foreground(2);                      // takes what the last background found
    const QImage alone = foreground(4); // nothing found before it
    painttest::Picture other(201, 101);
    qv::DrawPlanetaryBars(*f, Bars(other, 0, 0, 2), nullptr);
    EXPECT_EQ(foreground(4), alone) << "a background of another view";
    qv::DrawPlanetaryBars(*f, Bars(other, 0, 0, 2), nullptr);
    AddBar(*s, 1.9, 45, 95, 30, 40);
    s->CalcTimeBounds();
    const QImage afterNewBar = foreground(2);
    EXPECT_EQ(afterNewBar, foreground(2)) << "a bar added after the background";
    EXPECT_FALSE(afterNewBar == fore.Finish()) << "the new bar's high shows";
}
