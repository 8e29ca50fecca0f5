// The planetary chart slice: the returns before point 1, the latest first; their colours, rows and
// dates; point 2 left of point 1; a bar figure, the Ascendant and no planetary object; the ranges
// kept.
#include "../../../astro/planetarytime/metrics_fixture.hpp"
#include "astro/planetarytime/planetary_time.hpp"
#include "chart/figures/families/painting_fixture.hpp"

#include <cmath>

using namespace figuretest;

namespace {

const qv::TMetricsGrid& kGrid = qv::DefaultMetricsGrid;
constexpr double U0 = 1000;
constexpr platform::TColor Blue = 0xFF0000;
double Sky(double Day) // the crafted Sun moves a degree a day
{
    return metricstest::MomentAt(kGrid, U0 + 2 * Day);
}

// Daily bars on days 0..1500 of the crafted sky; the chart shows days 1300..1500; point 1 on day
// 1400 (the Sun's returns before it on days 1040, 680 and 320), point 2 fifty days later.
class PlanetarySlice : public FigurePainting
{
protected:
    testsupport::ScratchFolder folder_;
    std::unique_ptr<qv::TPlanetary_T> time_;
    std::unique_ptr<qv::TTime_Set> bars_ = Series(Day);

    PlanetarySlice()
    {
        metricstest::WriteMetrics(folder_.path() / "Metrics_qv_v7.dat",
                                  {metricstest::CraftedMetric(0, 0, 0, [](double u) { return 0.5 * u; })});
        time_ = std::make_unique<qv::TPlanetary_T>(folder_.path());
        for (int d = 0; d <= 1500; ++d)
            AddClose(*bars_, Sky(d), 100 + 30 * std::sin(d / 7.0));
        bars_->Loaded = 1;
        bars_->CalcRanges();
        bars_->BuildBarTimes(Sky(1600));
    }
    std::unique_ptr<TPrimitive> Slice(double Day2 = 1450)
    {
        auto f = TPrimitive::Create(21, 0, *bars_, 0);
        f->Pl_Time_Lines_Obj1 = f->Pl_Time_Lines_Obj2 = 0;
        Place(*f, {{Sky(1400), 100}, {Sky(Day2), 120}});
        return f;
    }
    void DrawView(TPrimitive& F, painttest::Picture& P, qv::TPlanetary_T* Time)
    {
        qv::TFigurePaint v = Paint();
        v.Canvas = &P.c();
        v.PriceLow = 0;
        v.PriceHigh = 200;
        v.TimeFrom = Sky(1300);
        v.TimeTo = Sky(1500);
        qv::DrawPlanetarySliceFigure(F, v, Time);
    }
};

} // namespace

TEST_F(PlanetarySlice, TheReturnsBeforePointOneLatestFirst)
{
    EXPECT_EQ(qv::TPrimitive::Create(21, 0, *bars_, 0)->ClickCount, 2);
    auto f = Slice();
    f->Pl_Adjusted_Chart_Amount = 10;
    const qv::TPlanetarySlices s = qv::PlanetarySlices(*f, time_.get());
    EXPECT_NEAR(s.A, 0.5 * (U0 + 2800), 1e-6);
    ASSERT_EQ(s.Moments.size(), 3u) << "more asked than there are: all of them";
    EXPECT_NEAR(s.Moments[0], Sky(1040), 1e-9);
    EXPECT_NEAR(s.Moments[2], Sky(320), 1e-9);
    // The returns within the series: the three before point 1 and point 1's own, not sliced.
    EXPECT_EQ(f->Line_Times.size(), 4u);
    EXPECT_EQ(qv::PlanetarySliceColor(0, 3), Blue);
    EXPECT_EQ(qv::PlanetarySliceColor(2, 3), Red);
    EXPECT_EQ(qv::PlanetarySliceColor(0, 1), Red);
    f->Pl_Adjusted_Chart_Amount = 2;
    EXPECT_EQ(qv::PlanetarySlices(*f, time_.get()).Moments.size(), 2u);
    // The Ascendant has no whole-turn search; without the planetary object nothing either.
    f->Pl_Time_Lines_Obj2 = 10;
    EXPECT_TRUE(qv::IsEmptyValue(qv::PlanetarySlices(*f, time_.get()).A));
    f->Pl_Time_Lines_Obj2 = 0;
    EXPECT_TRUE(qv::IsEmptyValue(qv::PlanetarySlices(*f, nullptr).A));
}

TEST_F(PlanetarySlice, RowsColoursAndDatesInTheBand)
{
    // Layout 1: three rows in the band (columns 100..150), the latest blue at the top.
    auto f = Slice();
    f->Pl_Adjusted_Chart_Location = 1;
    bars_->CalcRangesInPeriod(false, Sky(1300), Sky(1500), 10000.0);
    const double lo = bars_->VisibleMin[3], hi = bars_->VisibleMax[3];
    painttest::Picture p(200, 100);
    DrawView(*f, p, time_.get());
    p.Finish();
    EXPECT_GT(p.CountColor({101, 0, 151, 34}, Blue), 20);
    EXPECT_EQ(p.CountColor({101, 34, 151, 100}, Blue), 0);
    EXPECT_GT(p.CountColor({101, 67, 151, 100}, Red), 20);
    EXPECT_EQ(p.Ink({152, 0, 200, 100}), 0);
    EXPECT_EQ(p.Ink({0, 0, 90, 100}), 0) << "no dates with layout 1";
    EXPECT_EQ(bars_->VisibleMin[3], lo) << "the ranges as they were";
    EXPECT_EQ(bars_->VisibleMax[3], hi);
    // Layout 2 writes each slice's date left of its row.
    f->Pl_Adjusted_Chart_Location = 2;
    painttest::Picture q(200, 100);
    DrawView(*f, q, time_.get());
    q.Finish();
    EXPECT_GT(q.Ink({0, 0, 99, 12}), 5);
    EXPECT_GT(q.Ink({0, 67, 99, 80}), 5);
    // One slice: red over the whole band.
    f->Pl_Adjusted_Chart_Amount = 1;
    f->Pl_Adjusted_Chart_Location = 1;
    painttest::Picture one(200, 100);
    DrawView(*f, one, time_.get());
    one.Finish();
    EXPECT_EQ(one.CountColor({101, 0, 151, 100}, Blue), 0);
    EXPECT_GT(one.CountColor({101, 0, 151, 100}, Red), 40);
}

TEST_F(PlanetarySlice, PointTwoLeftABarFigureAndNoPlanets)
{
    auto f = Slice(1350);
    f->Pl_Adjusted_Chart_Location = 0;
    painttest::Picture p(200, 100);
    DrawView(*f, p, time_.get());
    p.Finish();
    EXPECT_GT(p.CountColor({50, 0, 99, 100}, Blue), 20) << "the band left of point 1";
    EXPECT_EQ(p.CountColor({102, 0, 200, 100}, Blue), 0);
    // Without the planetary object: handles only (the figure is complete: none at all).
    painttest::Picture none(200, 100);
    DrawView(*f, none, nullptr);
    none.Finish();
    EXPECT_EQ(none.Ink({0, 0, 200, 100}), 0);
    // A bar figure never draws.
    auto b = TPrimitive::Create(21, 1, *bars_, 0);
    b->Pl_Time_Lines_Obj1 = b->Pl_Time_Lines_Obj2 = 0;
    Place(*b, {{1400, 100}, {1450, 120}});
    painttest::Picture bars(200, 100);
    qv::TFigurePaint v = Paint();
    v.Canvas = &bars.c();
    v.TimeFrom = 1300;
    v.TimeTo = 1500;
    v.TimeUnit = 1;
    qv::DrawPlanetarySliceFigure(*b, v, time_.get());
    bars.Finish();
    EXPECT_EQ(bars.Ink({0, 0, 200, 100}), 0);
}
