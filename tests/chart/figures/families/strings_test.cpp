// The strings: the Fourier coefficients, the shortest-period rule, empty values, the recurrence's
// projection, the kept fit, the harmonic periods and fit, the AR forecast on dates and bars, and what
// is drawn for short windows, one bar, the scales and kind 17.
#include "chart/figures/families/painting_fixture.hpp"
#include "core/time/julian_time.hpp"

#include <cmath>

using namespace figuretest;

namespace {

constexpr double TwoPi = 6.283185307179586;

// Daily bars 1..N whose closes are given by a function of the bar's moment; the chart shows the
// bars over 200 columns (bar b near column 2 b) and prices 0..200.
class Strings : public FigurePainting
{
protected:
    std::unique_ptr<qv::TTime_Set> bars_ = Series(Day);
    const double t0_ = At(2022, 1, 3);
    int n_ = 0;
    double spacing_ = Day;

    template <class V> void Fill(int N, V Value)
    {
        n_ = N;
        for (int b = 1; b <= N; ++b) {
            const double t = t0_ + (b - 1) * spacing_;
            AddClose(*bars_, t, Value(b, t));
        }
        bars_->CalcRanges();
        bars_->BuildBarTimes(t0_ + (N + 20) * spacing_);
    }
    double T(int Bar) const { return t0_ + (Bar - 1) * spacing_; }
    std::unique_ptr<TPrimitive> String(int SubKind, int From, int To, int Kind = 3)
    {
        auto f = TPrimitive::Create(16, 0, *bars_, SubKind);
        f->Primitive1617_Val4 = Kind;
        Place(*f, {{T(From), 50}, {T(To), 150}});
        return f;
    }
    qv::TFigurePaint View() const
    {
        qv::TFigurePaint p = Paint();
        p.PriceLow = 0;
        p.PriceHigh = 200;
        p.TimeFrom = T(1);
        p.TimeTo = T(101);
        return p;
    }
    void DrawView(TPrimitive& F, painttest::Picture& P, bool Edit = false, double Low = 0, double High = 200)
    {
        const qv::TFigurePaint v = View();
        F.Draw(P.c(), rect_, {}, Low, High, v.TimeFrom, v.TimeTo, 0, Edit, 1, 0);
    }
};

} // namespace

TEST_F(Strings, FourierCoefficientsAreMeansOverTheWindow)
{
    // A mean of 100 and a sine of amplitude 20 that fits 3 whole periods into the 100-day window.
    const double span = 99 * Day;
    Fill(100, [&](int, double t) { return 100 + 20 * std::sin(TwoPi * 3 * t / span); });
    auto f = String(0, 1, 100);
    f->Primitive1617_Val1 = 12;
    const qv::TStringWindow w = qv::StringWindow(*f, View());
    EXPECT_EQ(w.I1, 1);
    EXPECT_EQ(w.I2, 100);
    EXPECT_NEAR(w.Span, span, 1e-15);
    const qv::TStringFit fit = qv::FitFourierString(*f, w);
    ASSERT_EQ(fit.A.size(), 13u);
    double mean = 0;
    for (int b = 1; b <= 100; ++b)
        mean += bars_->Bar(b)->Close() / 100;
    EXPECT_NEAR(fit.B[0], mean, 1e-9);
    EXPECT_NEAR(fit.A[3], 10, 1) << "about half the amplitude";
    EXPECT_EQ(fit.Used, 100);
    // The shortest period is 10 days: harmonics 10 and up (period 9.9 days) stay 0.
    for (int k = 10; k <= 12; ++k) {
        EXPECT_EQ(fit.A[static_cast<std::size_t>(k)], 0) << k;
        EXPECT_EQ(fit.B[static_cast<std::size_t>(k)], 0) << k;
    }
    EXPECT_NE(fit.A[9], 0);
    // The recurrence over the harmonics gives the directly computed sums.
    for (int k : {1, 5, 9}) {
        double a = 0;
        for (int b = 1; b <= 100; ++b)
            a += std::sin(TwoPi * k * bars_->Bar(b)->Time / span) * bars_->Bar(b)->Close() / 100;
        EXPECT_NEAR(fit.A[static_cast<std::size_t>(k)], a, 1e-9) << k;
    }
    const std::vector<double> s = qv::FourierProjection(*f, w, fit, 40, 40);
    double direct = 0;
    for (int k = 0; k <= 12; ++k)
        direct += fit.A[static_cast<std::size_t>(k)] * std::sin(TwoPi * k * T(40) / span) +
                  fit.B[static_cast<std::size_t>(k)] * std::cos(TwoPi * k * T(40) / span);
    EXPECT_NEAR(s.at(0), direct, 1e-9);
    // An H above 500 is read as 500.
    f->Primitive1617_Val1 = 100000;
    EXPECT_EQ(qv::FitFourierString(*f, w).A.size(), 501u);
}

TEST_F(Strings, EmptyValuesAreLeftOutOfTheSums)
{
    // RPO(1,50,50) is empty over the first 20 bars (no average yet).
    Fill(100, [](int b, double) { return 100.0 + b; });
    for (int b = 21; b <= 100; ++b)
        bars_->Bar(b)->CloseEma[8] = 100.0f;
    auto f = String(0, 1, 100, 80);
    const qv::TStringWindow w = qv::StringWindow(*f, View());
    const qv::TStringFit fit = qv::FitFourierString(*f, w);
    EXPECT_EQ(fit.Used, 80);
    double mean = 0;
    for (int b = 21; b <= 100; ++b)
        mean += bars_->Bar(b)->GetValue(80) / 80;
    EXPECT_NEAR(fit.B[0], mean, 1e-9);
    f->Primitive1617_Kind = 2;
    EXPECT_EQ(qv::FitHarmonicString(*f, w).Used, 80);
}

TEST_F(Strings, TheFitIsKeptUntilWhatItCameFromChanges)
{
    Fill(100, [](int b, double) { return 100 + 10 * std::sin(b / 5.0); });
    auto f = String(0, 1, 100);
    const qv::TStringWindow w = qv::StringWindow(*f, View());
    const std::uint64_t first = qv::StringFit(*f, w).Generation;
    EXPECT_EQ(qv::StringFit(*f, w).Generation, first) << "a repaint reuses the fit";
    f->Primitive1617_Val1 = 7;
    const std::uint64_t second = qv::StringFit(*f, w).Generation;
    EXPECT_NE(second, first);
    bars_->Bar(50)->Values[3] = 500;
    const std::uint64_t third = qv::StringFit(*f, w).Generation;
    EXPECT_NE(third, second) << "a changed bar";
    f->t_min = T(2);
    EXPECT_NE(qv::StringFit(*f, qv::StringWindow(*f, View())).Generation, third) << "an anchor moved";
}

TEST_F(Strings, HarmonicPeriodsAndTheirFit)
{
    Fill(100, [&](int, double t) {
        return 5 * std::sin(TwoPi * t / (30 * Day)) + 3 * std::cos(TwoPi * t / (55 * Day));
    });
    auto f = String(2, 1, 100);
    EXPECT_EQ(f->Advanced_Lines, "30@55");
    const std::vector<double> periods = qv::HarmonicPeriods(*f, 6);
    const std::vector<double> want{30, 15, 55, 27.5, 55.0 / 3, 13.75, 11};
    ASSERT_EQ(periods.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i)
        EXPECT_NEAR(periods[i], want[i], 1e-12) << i;
    f->Advanced_Lines = "1Y 12h Close";
    const std::vector<double> two = qv::HarmonicPeriods(*f, 1);
    ASSERT_EQ(two.size(), 2u);
    EXPECT_NEAR(two[0], 365.24219879, 1e-12);
    EXPECT_NEAR(two[1], 0.5, 1e-12);
    // The typed waves come back from the least-squares fit.
    f->Advanced_Lines = "30 55";
    f->Primitive1617_Val1 = 1;
    const qv::TStringFit fit = qv::FitHarmonicString(*f, qv::StringWindow(*f, View()));
    ASSERT_EQ(fit.A.size(), 2u);
    EXPECT_NEAR(fit.A[0], 5, 0.3);
    EXPECT_NEAR(fit.B[1], 3, 0.3);
    // An empty text: only the handles.
    f->Advanced_Lines = "";
    painttest::Picture p(200, 100);
    DrawView(*f, p, true);
    p.Finish();
    const qv::TRect box = p.InkBox({10, 0, 190, 100});
    EXPECT_EQ(p.Ink({10, 0, 190, 100}), 0)
        << box.Left << " " << box.Top << " " << box.Right << " " << box.Bottom;
    EXPECT_GT(p.Ink({0, 70, 10, 80}), 0) << "the handle of point 1";
}

TEST_F(Strings, TheARForecastContinuesTheSeries)
{
    std::vector<double> x{10, 12};
    for (int i = 2; i < 60; ++i)
        x.push_back(1.8 * x[static_cast<std::size_t>(i - 1)] - 0.9 * x[static_cast<std::size_t>(i - 2)]);
    Fill(60, [&](int b, double) { return x[static_cast<std::size_t>(b - 1)]; });
    auto f = String(1, 1, 50);
    f->Primitive1617_Val1 = 2;
    const qv::TStringWindow w = qv::StringWindow(*f, View());
    const qv::TStringFit fit = qv::FitARString(*f, w);
    ASSERT_TRUE(fit.Fitted);
    EXPECT_NEAR(fit.A[0], -0.9, 1e-6);
    EXPECT_NEAR(fit.A[1], 1.8, 1e-6);
    const std::vector<double> forecasts = qv::ARForecasts(*f, w, fit.A);
    ASSERT_EQ(forecasts.size(), 50u);
    for (int s = 0; s < 10; ++s)
        EXPECT_NEAR(forecasts[static_cast<std::size_t>(s)], x[static_cast<std::size_t>(50 + s)], 1e-6) << s;
    // The order read is at most 400; a window too short fails, and only the handles are drawn.
    f->Primitive1617_Val1 = 1000;
    EXPECT_FALSE(qv::FitARString(*f, w).Fitted);
    painttest::Picture p(200, 100);
    DrawView(*f, p, true);
    p.Finish();
    EXPECT_EQ(p.Ink({10, 0, 90, 100}), 0);
    EXPECT_EQ(p.Ink({106, 0, 200, 100}), 0);
    EXPECT_GT(p.Ink({90, 20, 106, 30}), 0) << "the handle of point 2";
    // A fitted AR string draws its forecast right of point 2.
    f->Primitive1617_Val1 = 2;
    painttest::Picture q(200, 100);
    DrawView(*f, q);
    q.Finish();
    EXPECT_GT(q.Ink({100, 0, 200, 100}), 20);
    EXPECT_EQ(q.Ink({0, 0, 98, 100}), 0);
    // The same string as a bar figure on the bar axis draws the same forecast at the bar positions.
    auto bar = TPrimitive::Create(16, 1, *bars_, 1);
    bar->Primitive1617_Val1 = 2;
    bar->Primitive1617_Val4 = 3;
    Place(*bar, {{1, 50}, {50, 150}});
    painttest::Picture b(200, 100);
    bar->Draw(b.c(), rect_, {}, 0, 200, 1, 101, 1, false, 1, 0);
    b.Finish();
    EXPECT_GT(b.Ink({100, 0, 200, 100}), 20);
    EXPECT_EQ(b.Ink({0, 0, 98, 100}), 0);
    // Over the bars of the series (up to bar 60) the bar positions are the moments' places.
    EXPECT_TRUE(painttest::SameRegion(b.image, q.image, {98, 0, 118, 100}));
}

TEST_F(Strings, WhatIsDrawnForShortWindowsOneBarAndTheScales)
{
    // Bars two days apart: a window of 8 bars spans 14 days and keeps its first harmonic.
    spacing_ = 2 * Day;
    Fill(100, [](int b, double) { return 100 + 30 * std::sin(b / 4.0); });
    // A window of 8 bars: no string, but the harmonics panel (the bottom 30 %).
    auto f = String(0, 10, 17);
    f->Fib_Base_Line.Color = static_cast<std::int32_t>(Red);
    f->Retr_Line = {0xFF0000, 0xFFFFFF, 0, 1};
    painttest::Picture p(200, 100);
    DrawView(*f, p);
    p.Finish();
    EXPECT_EQ(p.CountColor({0, 0, 200, 100}, Red), 0);
    EXPECT_GT(p.Ink({0, 70, 200, 100}), 100) << "the panel";
    EXPECT_EQ(p.Ink({0, 0, 200, 69}), 0);
    // One bar: only the handles.
    auto one = String(0, 10, 10);
    painttest::Picture q(200, 100);
    DrawView(*one, q, true);
    q.Finish();
    EXPECT_EQ(q.Ink({0, 0, 200, 100}) > 0, true);
    EXPECT_EQ(q.Ink({30, 0, 200, 100}), 0);
    // A long window on "Autoscale": in the wave's colour on the price scale, silver once it leaves it.
    auto s = String(0, 1, 100);
    s->Primitive1617_Val2 = 0;
    s->Primitive1617_Val3 = 0;
    s->Fib_Base_Line = {static_cast<std::int32_t>(Red), 0xFFFFFF, 0, 1};
    s->Pitchfork_Angle_Style.Color = 0xFF0000; // the base line in blue
    painttest::Picture in(200, 100);
    DrawView(*s, in);
    in.Finish();
    EXPECT_GT(in.CountColor({0, 0, 200, 100}, Red), 100);
    painttest::Picture out(200, 100);
    DrawView(*s, out, false, 95, 105);
    out.Finish();
    EXPECT_EQ(out.CountColor({0, 0, 200, 100}, Red), 0);
    EXPECT_GT(out.CountColor({0, 0, 200, 100}, 0xC0C0C0), 100);
    // Kind 17 draws nothing, not even handles.
    auto parabolic = TPrimitive::Create(17, 0, *bars_, 0);
    Place(*parabolic, {{T(10), 50}, {T(40), 150}, {T(60), 100}});
    painttest::Picture none(200, 100);
    DrawView(*parabolic, none, true);
    none.Finish();
    EXPECT_EQ(none.Ink({0, 0, 200, 100}), 0);
}
