// The price chart slice: drawn step by step, the copy and the actual prices in the upper half, the
// band of point 4, an empty source period, the shift, the shifted date scale, the ranges kept and
// nothing in the background pass.
#include "chart/figures/families/painting_fixture.hpp"

#include <cmath>

using namespace figuretest;

namespace {

constexpr platform::TColor Blue = 0xFF0000, Silver = 0xC0C0C0;

// 60 daily bars; the chart shows bars 1..61 over 200 columns and prices 0..200 over 90 rows, the
// date band below them.
class PriceSlice : public FigurePainting
{
protected:
    std::unique_ptr<qv::TTime_Set> bars_ = Series(Day);
    const double t0_ = At(2022, 1, 3);
    const qv::TRect chart_{0, 0, 200, 90};
    const qv::TRect band_{0, 90, 200, 100};

    PriceSlice()
    {
        for (int b = 1; b <= 60; ++b)
            AddClose(*bars_, T(b), 100 + 40 * std::sin(b / 3.0));
        bars_->Loaded = 1;
        bars_->CalcRanges();
        bars_->BuildBarTimes(T(70));
    }
    double T(int Bar) const { return t0_ + (Bar - 1) * Day; }
    int X(int Bar) const { return qv::ValueToPixel(0, 200, T(1), T(61), T(Bar)); }
    std::unique_ptr<TPrimitive> Slice()
    {
        auto f = TPrimitive::Create(20, 0, *bars_, 0);
        f->Pitchfork_Angle_Style = {static_cast<std::int32_t>(Blue), 0xFFFFFF, 0, 1};
        return f;
    }
    void Points(TPrimitive& F, std::initializer_list<std::pair<int, double>> Points)
    {
        int n = 1;
        for (const auto& [bar, price] : Points) {
            *F.PointTime(n) = T(bar);
            *F.PointPrice(n) = price;
            ++n;
        }
        F.ClickProceessed = n - 1;
    }
    void DrawView(TPrimitive& F, painttest::Picture& P, int Pass = 1)
    {
        F.Draw(P.c(), chart_, band_, 0, 200, T(1), T(61), 0, false, Pass, 0);
    }
};

} // namespace

TEST_F(PriceSlice, DrawnStepByStep)
{
    EXPECT_EQ(Slice()->ClickCount, 4);
    auto f = Slice();
    Points(*f, {{10, 100}});
    painttest::Picture one(200, 100);
    DrawView(*f, one);
    one.Finish();
    EXPECT_GT(one.Ink({X(10) - 5, 40, X(10) + 6, 51}), 0) << "the handle";
    EXPECT_EQ(one.Ink({X(10) + 8, 0, 200, 100}), 0);
    // Three points: the closes of bars 10..20 copied to end at bar 50, in the upper half, beside the
    // actual prices of bars 40..50 in silver.
    Points(*f, {{10, 100}, {20, 100}, {50, 120}});
    painttest::Picture three(200, 100);
    DrawView(*f, three);
    three.Finish();
    const qv::TRect target{X(40), 0, X(50) + 1, 46};
    EXPECT_GT(three.CountColor(target, Blue), 10);
    EXPECT_GT(three.CountColor(target, Silver), 10);
    EXPECT_EQ(three.CountColor({0, 0, X(39), 80}, Blue), 0);
    EXPECT_EQ(three.CountColor({0, 47, 200, 80}, Blue), 0) << "the lower half stays empty";
    // Four points: the slice between the prices of points 3 and 4, no silver.
    Points(*f, {{10, 100}, {20, 100}, {50, 120}, {45, 40}});
    painttest::Picture four(200, 100);
    DrawView(*f, four);
    four.Finish();
    const int y3 = qv::ValueToPixel(90, 0, 0, 200, 120), y4 = qv::ValueToPixel(90, 0, 0, 200, 40);
    EXPECT_GT(four.CountColor({X(40), y3, X(50) + 1, y4 + 1}, Blue), 10);
    EXPECT_EQ(four.CountColor({X(40), 0, X(50) + 1, y3 - 1}, Blue), 0);
    EXPECT_EQ(four.CountColor({0, 0, 200, 90}, Silver), 0);
}

TEST_F(PriceSlice, EmptySourceShiftScaleAndPasses)
{
    // Points 1 and 2 at one moment: nothing but handles.
    auto f = Slice();
    f->Chart_View_Scale = false;
    Points(*f, {{10, 100}, {10, 100}, {50, 120}});
    painttest::Picture p(200, 100);
    DrawView(*f, p);
    p.Finish();
    EXPECT_EQ(p.CountColor({0, 0, 200, 100}, Blue), 0);
    // Point 2 before point 1 copies the same period; point 3 before the source: a positive shift.
    Points(*f, {{20, 100}, {10, 100}, {5, 120}});
    const qv::TPriceSliceLayout l = qv::PriceSliceLayout(*f, Paint());
    EXPECT_NEAR(l.Shift, 15 * Day, 1e-12);
    Points(*f, {{10, 100}, {20, 100}, {50, 120}});
    EXPECT_NEAR(qv::PriceSliceLayout(*f, Paint()).Shift, -30 * Day, 1e-12);
    // The shifted date scale just above the date band, with its rule; none when switched off.
    f->Chart_View_Scale = true;
    bars_->CalcRangesInPeriod(false, T(1), T(61), 10000.0);
    const double lo = bars_->VisibleMin[3], hi = bars_->VisibleMax[3];
    painttest::Picture with(200, 100);
    DrawView(*f, with);
    with.Finish();
    const int top = 90 - 8;
    EXPECT_GT(with.CountColor({0, top, 200, top + 1}, Blue), 150) << "the rule";
    EXPECT_GT(with.Ink({0, top + 1, 200, 90}), 3) << "the dates";
    f->Chart_View_Scale = false;
    painttest::Picture without(200, 100);
    DrawView(*f, without);
    without.Finish();
    EXPECT_EQ(without.CountColor({0, top, 200, top + 1}, Blue), 0);
    // The series' ranges are as they were.
    EXPECT_EQ(bars_->VisibleMin[3], lo);
    EXPECT_EQ(bars_->VisibleMax[3], hi);
    // Nothing in the background pass.
    painttest::Picture back(200, 100);
    DrawView(*f, back, 0);
    back.Finish();
    EXPECT_EQ(back.Ink({0, 0, 200, 100}), 0);
}
