// The measuring figures: the counters' texts, the caption and its message, the angle texts by the
// critical cycle, the two-dimensional distances, the radii of the cycles, the cycles around one
// anchor, the handles and the text's side.
#include "../../../astro/planetarytime/metrics_fixture.hpp"
#include "astro/planetarytime/planetary_time.hpp"
#include "chart/figures/families/painting_fixture.hpp"
#include "core/notify/form_messages.hpp"

#include <cmath>

using namespace figuretest;

namespace {

const qv::TMetricsGrid& kGrid = qv::DefaultMetricsGrid;
constexpr double U0 = 1000;
double Sky(double Day) // two grid steps a day: the crafted Sun moves a degree a day
{
    return metricstest::MomentAt(kGrid, U0 + 2 * Day);
}

// 30 daily bars (bar b on day b - 1): bars 1..3 rise, bar 4 falls, bar 5 is level; volumes 1000 b.
class Measuring : public FigurePainting
{
protected:
    std::unique_ptr<qv::TTime_Set> bars_ = Series(Day);
    const double t0_ = At(2022, 1, 3);
    testsupport::SettingGuard<std::int32_t> critical_{qv::QV_Critical_X_Cycles_For_Angle_Presentation};
    int messages_ = 0;

    Measuring()
    {
        for (int b = 1; b <= 30; ++b) {
            const double open = 100, close = b <= 3 ? 101 : b == 4 ? 99 : 100;
            AddBar(*bars_, T(b), open, 102, 98, close, 1000.0 * b);
        }
        bars_->Loaded = 1;
        bars_->CalcRanges();
        bars_->BuildBarTimes(T(40));
        qv::SetFormMessageSender([this](int M, std::int32_t, std::intptr_t) {
            if (M == qv::FiguresRemovedMessage) ++messages_;
        });
    }
    ~Measuring() override { qv::SetFormMessageSender({}); }
    double T(int Bar) const { return t0_ + (Bar - 1) * Day; }
    std::unique_ptr<TPrimitive> Counter(int Sub, double T1, double P1, double T2, double P2)
    {
        auto f = TPrimitive::Create(23, 0, *bars_, Sub);
        f->Trend_Line = {static_cast<std::int32_t>(Red), 0xFFFFFF, 0, 1};
        Place(*f, {{T1, P1}, {T2, P2}});
        return f;
    }
    std::string Text(const TPrimitive& F, qv::TPlanetary_T* Time = nullptr) const
    {
        return qv::MeasureText(F, Time, 0, 0, 30, 40);
    }
    void DrawView(TPrimitive& F, painttest::Picture& P, bool Edit = false)
    {
        F.Draw(P.c(), rect_, {}, 0, 200, T(1), T(31), 0, Edit, 1, 0);
    }
};

} // namespace

TEST_F(Measuring, CountersOfBarsDaysAndVolume)
{
    struct Case
    {
        int sub;
        int from, to;
        const char* text;
    };
    for (const Case& c :
         {Case{0, 1, 13, "12.0"}, Case{1, 2, 5, "4"}, Case{2, 1, 3, "10.0%"}, Case{3, 1, 5, "75.00% up"},
          Case{4, 1, 3, "6.000K"}, Case{10, 1, 2, "50"}, Case{11, 1, 5, ""}, Case{5, 1, 5, ""}}) {
        auto f = Counter(c.sub, T(c.from), 100, T(c.to), 100);
        EXPECT_EQ(Text(*f), c.text) << c.sub;
    }
    auto days = Counter(14, T(1), 100, T(1) + 1.5 * Day, 100);
    EXPECT_EQ(Text(*days), "1.5d");
    days->Counter_Kind = 15;
    EXPECT_EQ(Text(*days), "36.0h");
    // Volumes of 1,234,000 in the stretch; none at all shows nothing.
    bars_->Bar(7)->Values[4] = 1234000 - 7000 + 7000;
    auto volume = Counter(4, T(7), 100, T(7), 100);
    EXPECT_EQ(Text(*volume), "1.234M");
    for (int b = 1; b <= 30; ++b)
        bars_->Bar(b)->Values[4] = 0;
    EXPECT_EQ(Text(*volume), "");
    // An empty point 2 gives no text.
    auto half = Counter(0, T(1), 100, T(3), 100);
    half->t_max = qv::EmptyValue;
    EXPECT_EQ(Text(*half), "");
}

TEST_F(Measuring, TheCaptionFollowsTheValueAndIsAnnouncedOnce)
{
    auto f = Counter(0, T(1), 100, T(13), 120);
    painttest::Picture p(200, 100);
    DrawView(*f, p);
    EXPECT_EQ(f->GetKindName(), "Bars' Counter (12.0)");
    EXPECT_EQ(messages_, 1);
    DrawView(*f, p);
    EXPECT_EQ(messages_, 1) << "unchanged: no message";
    f->t_max = T(14);
    DrawView(*f, p);
    EXPECT_EQ(messages_, 2);
    EXPECT_EQ(f->GetKindName(), "Bars' Counter (13.0)");
}

TEST_F(Measuring, TwoDimensionalDistances)
{
    // Three bars and 40 in price at scale 10: hypot(3, 4) = 5.
    auto f = Counter(19, T(2), 140, T(5), 100);
    EXPECT_EQ(Text(*f), "5.0 b");
    f->Counter_Distance_Price = 1;
    EXPECT_EQ(Text(*f), "$50.00");
    f->Counter_Distance_Price = 0;
    f->Counter_Kind = 18;
    EXPECT_EQ(Text(*f), "5.0 d");
    f->Counter_Scale = 0;
    EXPECT_EQ(Text(*f), "") << "scale 0: no two-dimensional value";
    // Earth degrees: about 360.0077 a day.
    EXPECT_NEAR(qv::EarthDegrees(T(2)) - qv::EarthDegrees(T(1)), 360.0077, 0.01);
}

TEST_F(Measuring, AngleTextsByTheCriticalCycle)
{
    testsupport::ScratchFolder folder;
    metricstest::WriteMetrics(folder.path() / "Metrics_qv_v7.dat",
                              {metricstest::CraftedMetric(0, 0, 0, [](double u) { return 0.5 * u; })});
    qv::TPlanetary_T time(folder.path());
    const auto angle = [](double X) { return qv::CycleAngleText(qv::AngleTextStyle(X), X); };
    qv::QV_Critical_X_Cycles_For_Angle_Presentation = 5;
    EXPECT_EQ(angle(720), "2 cyc");
    EXPECT_EQ(angle(1900), "5.28 cyc");
    qv::QV_Critical_X_Cycles_For_Angle_Presentation = 0;
    EXPECT_EQ(angle(720), "2C");
    EXPECT_EQ(angle(1900), "5C " + angle(100));
    // The planetary angle separation over 1900 days of the crafted Sun.
    auto f = Counter(17, Sky(0), 100, Sky(1900), 100);
    qv::QV_Critical_X_Cycles_For_Angle_Presentation = 5;
    EXPECT_EQ(Text(*f, &time), "5.28 cyc");
    qv::QV_Critical_X_Cycles_For_Angle_Presentation = 0;
    EXPECT_EQ(Text(*f, &time).substr(0, 3), "5C ");
    // Without the planetary-time object nothing.
    EXPECT_EQ(Text(*f, nullptr), "");
}

TEST_F(Measuring, CycleRadiiAndTheCyclesAroundOneAnchor)
{
    auto f = Counter(9, T(1), 100, T(2), 100);
    f->Counter_Vew_Harmonics = "50%,1;abc";
    const std::vector<double> radii = qv::MeasureRadii(*f, 8);
    ASSERT_EQ(radii.size(), 2u);
    EXPECT_EQ(radii[0], 4);
    EXPECT_EQ(radii[1], 1);
    // Sub-kind 21 around its one anchor, the crafted Sun a degree a day, a row a degree at scale 2.
    testsupport::ScratchFolder folder;
    metricstest::WriteMetrics(folder.path() / "Metrics_qv_v7.dat",
                              {metricstest::CraftedMetric(0, 0, 0, [](double u) { return 0.5 * u; })});
    qv::TPlanetary_T time(folder.path());
    auto c = TPrimitive::Create(23, 0, *bars_, 21);
    EXPECT_EQ(c->ClickCount, 1);
    EXPECT_EQ(c->Counter_Vew_Harmonics, "30 60 90 120");
    c->Counter_Scale = 2;
    c->Trend_Line = {static_cast<std::int32_t>(Red), 0xFFFFFF, 0, 1};
    Place(*c, {{Sky(100), 50}});
    qv::TFigurePaint v = Paint();
    painttest::Picture p(200, 100);
    v.Canvas = &p.c();
    v.TimeFrom = Sky(0);
    v.TimeTo = Sky(200);
    qv::DrawMeasuringFigure(*c, v, &time);
    p.Finish();
    EXPECT_EQ(c->t_max, c->t_min) << "one anchor";
    EXPECT_EQ(c->Counter_Caption, " ()");
    // Each radius r degrees reaches r columns either side of column 100 on row 50.
    for (int r : {30, 60, 90}) {
        EXPECT_GT(p.Ink({100 + r - 2, 40, 100 + r + 3, 61}), 0) << r;
        EXPECT_GT(p.Ink({100 - r - 2, 40, 100 - r + 3, 61}), 0) << r;
    }
    EXPECT_EQ(p.Ink({100 + 40, 45, 100 + 50, 56}), 0) << "between two cycles";
    // Moved, the cycles follow.
    c->t_max = Sky(60);
    painttest::Picture q(200, 100);
    v.Canvas = &q.c();
    qv::DrawMeasuringFigure(*c, v, &time);
    q.Finish();
    EXPECT_GT(q.Ink({60 + 30 - 2, 40, 60 + 30 + 3, 61}), 0);
    EXPECT_EQ(q.Ink({130 - 2, 45, 130 + 3, 56}), 0);
    // Scale 0: no cycles.
    c->Counter_Scale = 0;
    painttest::Picture none(200, 100);
    v.Canvas = &none.c();
    qv::DrawMeasuringFigure(*c, v, &time);
    none.Finish();
    EXPECT_EQ(none.Ink({0, 0, 200, 100}), 0);
}

TEST_F(Measuring, HandlesTextSideAndAnEmptySecondPoint)
{
    auto f = Counter(0, T(4), 100, T(16), 160);
    painttest::Picture p(200, 100);
    DrawView(*f, p, true);
    p.Finish();
    // Handles of half size 3: the box around point 1 (column 20, row 50) spans 7 pixels.
    const qv::TRect box = p.InkBox({10, 45, 19, 56});
    EXPECT_EQ(box.Left, 17);
    // The line rises to the right: alignment 0 writes below the middle, right of it.
    EXPECT_GT(p.Ink({60, 36, 100, 50}), 5);
    EXPECT_EQ(p.Ink({20, 10, 58, 34}), 0);
    f->Counter_Allign = 1;
    painttest::Picture q(200, 100);
    DrawView(*f, q);
    q.Finish();
    EXPECT_GT(q.Ink({20, 10, 58, 34}), 5) << "alignment 1: ending at the middle, above it";
    // An empty second point: only point 1 and its mark.
    f->price_max = qv::EmptyValue;
    painttest::Picture r(200, 100);
    DrawView(*f, r, true);
    r.Finish();
    EXPECT_GT(r.Ink({15, 45, 26, 56}), 0);
    EXPECT_EQ(r.Ink({30, 0, 200, 100}), 0);
}
