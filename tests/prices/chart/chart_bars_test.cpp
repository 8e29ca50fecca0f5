// The bar painters drawn into images: shapes and colours at chosen pixels, the thinning of long
// histories, the last price and the running bar's countdown under a fixed clock.
#include "core/geometry/pixel_mapping.hpp"
#include "core/settings/settings_records.hpp"
#include "core/time/utc_clock.hpp"
#include "prices/chart/chart_bars.hpp"
#include "prices/series/series_fixture.hpp"
#include "support/paint_test_support.hpp"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace seriestest;
using platform::TColor;

constexpr double NoLimit = 10000.0;
const qv::TRect NoBox{};

// The fixed present moment of a test (universal time); the system clock again at the end.
class FixedClock
{
public:
    explicit FixedClock(double T)
    {
        qv::SetUtcClock([T] { return T; });
    }
    ~FixedClock() { qv::SetUtcClock(nullptr); }
};

class ChartBars : public SeriesPasses
{
protected:
    qv::TChartLook look;
    testsupport::SettingGuard<std::uint8_t> ampm_{qv::TextOptions().AmPmDisplay};

    void SetUp() override
    {
        qv::TextOptions().AmPmDisplay = 0;
        look.Prolong_Last_Price_Bar = false;
        look.Display_Count_Down = 0;
    }

    // A series whose price scale runs from Lo to Hi.
    static std::unique_ptr<qv::TTime_Set> Prices(double Period, double Lo, double Hi, int Style)
    {
        auto s = Series(Period);
        s->Loaded = 1;
        s->BarStyle = static_cast<std::uint8_t>(Style);
        s->VisibleMin[3] = s->SlotMin[3] = Lo;
        s->VisibleMax[3] = s->SlotMax[3] = Hi;
        return s;
    }
};

int X(double t, double T1, double T2, int left, int right)
{
    return qv::ValueToPixel(left, right, T1, T2, t);
}

int Y(double v, double lo, double hi, int top, int bottom)
{
    return qv::ValueToPixel(bottom, top, lo, hi, v);
}

TEST_F(ChartBars, ADojiCandleDrawsABlueLeftAndARedRightHalfTick)
{
    auto s = Prices(Day, 90, 110, 2);
    const double t0 = At(2004, 3, 1);
    AddBar(*s, t0 + Day, 95, 106, 94, 105);
    AddBar(*s, t0 + 2 * Day, 100, 105, 95, 100); // the doji
    AddBar(*s, t0 + 3 * Day, 104, 108, 93, 96);
    painttest::Picture p(400, 200);
    const double T1 = t0, T2 = t0 + 4 * Day;
    qv::PaintBars(*s, p.c(), {0, 0, 400, 200}, NoBox, 0, 0, T1, T2, 0, NoLimit, look);
    p.Finish();
    const int x = X(t0 + 2 * Day, T1, T2, 0, 400), y = Y(100, 90, 110, 0, 200);
    // W = min(50, 400 x 1.25 days / 4 days): half ticks 25 pixels long.
    EXPECT_EQ(p.At(x - 25, y), platform::clBlue);
    EXPECT_EQ(p.At(x - 1, y), platform::clBlue);
    EXPECT_TRUE(p.IsWhite(x - 26, y));
    EXPECT_EQ(p.At(x + 1, y), platform::clRed);
    EXPECT_EQ(p.At(x + 24, y), platform::clRed);
    EXPECT_TRUE(p.IsWhite(x + 25, y));
    EXPECT_EQ(p.At(x, Y(97, 90, 110, 0, 200)), platform::clBlack) << "the wick";
    EXPECT_TRUE(p.IsWhite(x - 5, y + 3)) << "no body";
    // The rising first candle has a green body with a teal frame (W >= 7), the falling last a red one.
    const int x1 = X(t0 + Day, T1, T2, 0, 400), x3 = X(t0 + 3 * Day, T1, T2, 0, 400);
    EXPECT_EQ(p.At(x1 + 5, Y(100, 90, 110, 0, 200)), platform::clLime);
    EXPECT_EQ(p.At(x1 - 50 / 3, Y(100, 90, 110, 0, 200)), platform::clTeal);
    EXPECT_EQ(p.At(x3 + 5, Y(100, 90, 110, 0, 200)), platform::clRed);
}

TEST_F(ChartBars, WidthFollowsTheDensityOfTheBarSpacing)
{
    // Evenly spaced daily bars, 100 periods in 1000 pixels, density 125: W = 12, half ticks of 6.
    auto s = Prices(Day, 0, 200, 1);
    const double t0 = At(2004, 1, 1);
    for (int i = 0; i < 100; ++i)
        AddBar(*s, t0 + i * Day, 100, 150, 50, 120);
    painttest::Picture p(1000, 200);
    qv::PaintBars(*s, p.c(), {0, 0, 1000, 200}, NoBox, 0, 0, t0, t0 + 100 * Day, 0, NoLimit, look);
    p.Finish();
    const int x = X(t0 + 50 * Day, t0, t0 + 100 * Day, 0, 1000);
    const int yo = Y(100, 0, 200, 0, 200), yc = Y(120, 0, 200, 0, 200);
    EXPECT_EQ(p.At(x - 6, yo), platform::clBlue);
    EXPECT_TRUE(p.IsWhite(x - 7, yo));
    EXPECT_EQ(p.At(x + 5, yc), platform::clRed);
    EXPECT_TRUE(p.IsWhite(x + 6, yc));
    EXPECT_EQ(p.At(x, Y(60, 0, 200, 0, 200)), platform::clBlack);
}

TEST_F(ChartBars, ANarrowFlatBarIsOnePixelInTheStockColourInEveryStyle)
{
    look.StockColor = platform::clPurple;
    for (int style : {1, 2, 3}) {
        auto s = Prices(Day, 0, 200, style);
        const double t0 = At(2004, 1, 1);
        AddBar(*s, t0, 100, 100, 100, 100); // flat
        AddBar(*s, t0 + 300 * Day, 90, 110, 80, 105);
        AddBar(*s, t0 + 600 * Day, 90, 110, 80, 85);
        painttest::Picture p(400, 200);
        // 1500 days on 400 pixels: W = 0.
        const double T1 = t0 - 500 * Day, T2 = t0 + 1000 * Day;
        qv::PaintBars(*s, p.c(), {0, 0, 400, 200}, NoBox, 0, 0, T1, T2, 0, NoLimit, look);
        p.Finish();
        const int x = X(t0, T1, T2, 0, 400), y = Y(100, 0, 200, 0, 200);
        EXPECT_EQ(p.Ink({x - 10, 0, x + 10, 200}), 1) << "style " << style;
        EXPECT_EQ(p.At(x, y), platform::clPurple) << "style " << style;
        // The narrow line of a rising bar: the bar colour in styles 1 and 2, the rising colour in 3.
        const int x2 = X(t0 + 300 * Day, T1, T2, 0, 400);
        EXPECT_EQ(p.At(x2, Y(95, 0, 200, 0, 200)), style == 3 ? platform::clLime : platform::clPurple);
    }
}

TEST_F(ChartBars, AboveFiftyThousandBarsInViewABarOnAUsedColumnIsLeftOut)
{
    // Bars alternate between a low band (rows 80..90) and a high band (rows 10..20) and share the
    // pixel columns: without thinning every column shows both bands, with it only its first bar.
    for (int inView : {49998, 50000}) {
        auto s = Prices(Day / 1440, 0, 100, 1);
        const double t0 = At(2004, 1, 1);
        for (int i = 0; i < inView; ++i) {
            const bool high = i % 2 == 1;
            AddBar(*s, t0 + i * Minute, high ? 85 : 15, high ? 90 : 20, high ? 80 : 10, high ? 85 : 15);
        }
        painttest::Picture p(100, 100);
        qv::PaintBars(*s, p.c(), {0, 0, 100, 100}, NoBox, 0, 0, t0, t0 + (inView - 1) * Minute, 0, NoLimit,
                      look);
        p.Finish();
        int both = 0;
        for (int x = 0; x < 95; ++x)
            both += !p.IsWhite(x, 15) && !p.IsWhite(x, 85);
        if (inView == 49998)
            EXPECT_EQ(both, 95) << "N = 49,999: every bar drawn";
        else
            EXPECT_EQ(both, 0) << "N = 50,001: one bar a column";
    }
}

TEST_F(ChartBars, ThinningKeepsTheFirstCompleteBarOfEachColumnHoweverTheBarsCrowd)
{
    // About 90,000 bars over 200 columns, from none to 900 a column, with the first bar of every
    // third column incomplete: each column with a complete bar shows the first of them (high band)
    // and none of the others (low band).
    auto s = Prices(Minute, 0, 100, 1);
    const double t0 = At(2004, 1, 1), T1 = t0, T2 = t0 + 200 * 1000 * Minute;
    std::vector<bool> expected(200, false);
    int column = INT_MIN;
    bool firstInColumn = false, completeSeen = false;
    for (int b = 0; b < 200; ++b) {
        const int n = b * 137 % 900;
        for (int k = 0; k < n; ++k) {
            const double t = t0 + (b * 1000 + k * 1000.0 / n) * Minute;
            const int x = X(t, T1, T2, 0, 200);
            firstInColumn = x != column;
            if (firstInColumn) completeSeen = false;
            column = x;
            const bool incomplete = firstInColumn && x % 3 == 0;
            const bool high = !incomplete && !completeSeen;
            completeSeen = completeSeen || !incomplete;
            if (high) expected[static_cast<std::size_t>(x)] = true;
            AddBar(*s, t, incomplete ? E : high ? 85 : 15, high ? 90 : 20, high ? 80 : 10, high ? 85 : 15);
        }
    }
    ASSERT_GT(s->Count(), 50000);
    painttest::Picture p(200, 100);
    qv::PaintBars(*s, p.c(), {0, 0, 200, 100}, NoBox, 0, 0, T1, T2, 0, NoLimit, look);
    p.Finish();
    for (int x = 0; x < 200; ++x) {
        EXPECT_EQ(!p.IsWhite(x, 15), expected[static_cast<std::size_t>(x)]) << "column " << x;
        EXPECT_TRUE(p.IsWhite(x, 85)) << "column " << x;
    }
}

// The thinned pass paints what painting bar by bar the first complete bar of each column gives: the
// same picture as the series of those bars alone (with the first three bars, which set the width,
// and the last one, which has the last price). Random gaps leave columns empty or crowded, every
// tenth bar is incomplete; narrow and wide bars in the three styles, the whole history and a part
// of it in view, with and without a time limit, and within a clip rectangle.
TEST_F(ChartBars, ThinnedBarsPaintAsTheFirstCompleteBarOfEachColumnBarByBar)
{
    std::uint64_t state = 11;
    const auto next = [&] {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<double>(state >> 11) / 9007199254740992.0;
    };
    struct Bar
    {
        double t, o, h, l, c;
    };
    std::vector<Bar> bars;
    const double t0 = At(2004, 1, 1);
    double t = t0, price = 50;
    const double spread = 300 * Minute;
    for (int i = 0; i < 3; ++i, t += spread) // spread out: they set the bar width
        bars.push_back({t, 40, 60, 30, 55});
    for (int i = 0; i < 90000; ++i) {
        const double r = next();
        t += r < 0.001 ? 400 * Minute * next() : Minute * (0.2 + 1.6 * next());
        const double o = price;
        price = std::clamp(price + 4 * (next() - 0.5), 5.0, 95.0);
        const double hi = std::max(o, price) + 3 * next(), lo = std::min(o, price) - 3 * next();
        bars.push_back({t, i % 10 == 7 ? E : o, hi, lo, next() < 0.05 ? o : price});
    }
    t += spread;
    bars.push_back({t, 50, 70, 20, 30}); // the last bar, alone in its column
    const double first = bars.front().t, end = bars.back().t;

    struct Case
    {
        int style;
        bool wide;
        double from, to, limit; // fractions of the history
    };
    const Case cases[] = {
        {1, false, 0, 1, 2},    {2, false, 0, 1, 2},       {3, false, 0, 1, 2},         {2, true, 0, 1, 2},
        {1, true, 0.2, 0.8, 2}, {3, true, 0.1, 0.95, 0.6}, {2, false, 0.15, 0.85, 0.5},
    };
    for (const Case& k : cases) {
        const double T1 = first + k.from * (end - first), T2 = first + k.to * (end - first);
        const double limit = k.limit > 1 ? NoLimit : first + k.limit * (end - first);
        const double period = k.wide ? (T2 - T1) / 40 : Minute;
        auto all = Prices(period, 0, 100, k.style);
        for (const Bar& b : bars)
            AddBar(*all, b.t, b.o, b.h, b.l, b.c);
        ASSERT_GT(all->FirstIndexAfter(T2) - all->FirstIndexAtOrAfter(T1), 50000);

        // Bar by bar: the first complete bar of each column, up to the first complete bar past the
        // time limit.
        std::vector<std::size_t> kept = {0, 1, 2};
        int lastX = INT_MIN;
        for (std::size_t i = 0; i < bars.size(); ++i) {
            const Bar& b = bars[i];
            if (b.t < T1 || b.t > T2) continue;
            const bool complete = b.o != E;
            if (b.t > limit) {
                if (complete) break;
                continue;
            }
            const int x = X(b.t, T1, T2, 0, 400);
            if (x == lastX || !complete) continue;
            lastX = x;
            if (i > 2) kept.push_back(i);
        }
        kept.push_back(bars.size() - 1);
        auto few = Prices(period, 0, 100, k.style);
        for (std::size_t i : kept)
            if (few->Count() == 0 || bars[i].t > few->Bar(few->Count())->Time)
                AddBar(*few, bars[i].t, bars[i].o, bars[i].h, bars[i].l, bars[i].c);
        ASSERT_LT(few->Count(), 50000);

        painttest::Picture thinned(440, 100), plain(440, 100);
        qv::PaintBars(*all, thinned.c(), {0, 0, 400, 100}, NoBox, 0, 0, T1, T2, 0, limit, look);
        qv::PaintBars(*few, plain.c(), {0, 0, 400, 100}, NoBox, 0, 0, T1, T2, 0, limit, look);
        EXPECT_TRUE(thinned.Finish() == plain.Finish())
            << "style " << k.style << (k.wide ? " wide" : " narrow") << " from " << k.from;
        EXPECT_GT(plain.Ink({0, 0, 400, 100}), 400) << "style " << k.style;

        // Within a clip rectangle that cuts columns and rows off.
        painttest::Picture thinnedClipped(440, 100), plainClipped(440, 100);
        thinnedClipped.c().SetClipRect({37, 13, 301, 77});
        plainClipped.c().SetClipRect({37, 13, 301, 77});
        qv::PaintBars(*all, thinnedClipped.c(), {0, 0, 400, 100}, NoBox, 0, 0, T1, T2, 0, limit, look);
        qv::PaintBars(*few, plainClipped.c(), {0, 0, 400, 100}, NoBox, 0, 0, T1, T2, 0, limit, look);
        EXPECT_TRUE(thinnedClipped.Finish() == plainClipped.Finish())
            << "clipped, style " << k.style << (k.wide ? " wide" : " narrow") << " from " << k.from;
    }
}

TEST_F(ChartBars, TheHighlightedBarIsAtLeastFifteenPixelsWideWithATwoPixelWick)
{
    auto s = Prices(Day, 0, 200, 2);
    const double t0 = At(2004, 1, 1);
    AddBar(*s, t0, 100, 110, 90, 104);
    AddBar(*s, t0 + 300 * Day, 100, 150, 50, 140);
    AddBar(*s, t0 + 600 * Day, 100, 110, 90, 104);
    look.HighlightedBar = 2;
    painttest::Picture p(400, 200);
    const double T1 = t0 - 500 * Day, T2 = t0 + 1000 * Day; // W = 0
    qv::PaintBars(*s, p.c(), {0, 0, 400, 200}, NoBox, 0, 0, T1, T2, 0, NoLimit, look);
    p.Finish();
    const int x = X(t0 + 300 * Day, T1, T2, 0, 400);
    const int yBody = Y(120, 0, 200, 0, 200), yWick = Y(145, 0, 200, 0, 200);
    // Body columns x - 15 div 3 .. x + 15 div 3, framed in teal (w >= 7).
    EXPECT_EQ(p.At(x - 5, yBody), platform::clTeal);
    EXPECT_EQ(p.At(x + 5, yBody), platform::clTeal);
    EXPECT_EQ(p.At(x + 2, yBody), platform::clLime);
    EXPECT_TRUE(p.IsWhite(x - 6, yBody));
    int wick = 0;
    for (int c = x - 3; c <= x + 3; ++c)
        wick += p.At(c, yWick) == platform::clBlack;
    EXPECT_EQ(wick, 2);
    // The other bars stay narrow: one line each.
    EXPECT_EQ(p.Ink({X(t0, T1, T2, 0, 400) - 4, 0, X(t0, T1, T2, 0, 400) + 4, 200}),
              Y(90, 0, 200, 0, 200) - Y(110, 0, 200, 0, 200));
}

TEST_F(ChartBars, TheLastPriceStandsBelowAFallingCloseAndAboveARisingOne)
{
    for (bool falling : {true, false}) {
        auto s = Prices(Day, 0, 200, 1);
        const double t0 = At(2004, 1, 1);
        AddBar(*s, t0, 100, 110, 90, 104);
        AddBar(*s, t0 + Day, 100, 130, 70, falling ? 95 : 120);
        painttest::Picture p(400, 200);
        const double T1 = t0 - 30 * Day, T2 = t0 + 30 * Day; // W = 8: a close tick of 4 pixels
        qv::PaintBars(*s, p.c(), {0, 0, 400, 200}, NoBox, 0, 0, T1, T2, 0, NoLimit, look);
        p.Finish();
        const int x = X(t0 + Day, T1, T2, 0, 400), yc = Y(falling ? 95 : 120, 0, 200, 0, 200);
        const qv::TRect text = p.InkBox({x + 5, 0, x + 60, 200}); // beyond the close tick
        ASSERT_LT(text.Top, text.Bottom);
        if (falling)
            EXPECT_GE(text.Top, yc) << "below the close";
        else
            EXPECT_LE(text.Bottom, yc + 1) << "above the close";
    }
}

class Countdown : public ChartBars
{
protected:
    // Five-minute bars of New York (zone -5, no history) from 9:30 to 10:00 local on Monday
    // 1 March 2004, trading 9:30 to 16:00; the last bar opens at 10:00 local, 15:00 UT.
    std::unique_ptr<qv::TTime_Set> Intraday(double lastLocalHour = 10)
    {
        auto s = Prices(5 * Minute, 90, 110, 1);
        s->DefaultOffset = -5;
        s->TradeTime.Kind = 1;
        const double first = At(2004, 3, 1, 14.5);
        for (int i = 0; i < 6; ++i)
            AddBar(*s, first + i * 5 * Minute, 100, 105, 95, 101);
        AddBar(*s, At(2004, 3, 1, lastLocalHour + 5), 100, 105, 95, 102);
        return s;
    }
    const qv::TRect box{0, 0, 400, 200};
};

TEST_F(Countdown, TheTextsOfTheModes)
{
    auto s = Intraday();
    {
        FixedClock clock(At(2004, 3, 1, 15 + (140.5 / 60) / 60)); // 2:20.5 into the bar
        const qv::TCountdown one = qv::RunningBarCountdown(*s, 1);
        EXPECT_TRUE(one.Running);
        EXPECT_FALSE(one.NonTrading);
        EXPECT_EQ(one.Text, "next 10:05");
        EXPECT_EQ(qv::RunningBarCountdown(*s, 2).Text, "02:39");
        EXPECT_EQ(qv::RunningBarCountdown(*s, 3).Text, "");
    }
    {
        FixedClock clock(At(2004, 3, 1, 15 + 6.0 / 60)); // after the bar
        EXPECT_FALSE(qv::RunningBarCountdown(*s, 1).Running);
        EXPECT_EQ(qv::RunningBarCountdown(*s, 1).Text, "next 10:05");
        EXPECT_EQ(qv::RunningBarCountdown(*s, 2).Text, "") << "mode 2 only inside the running bar";
    }
    auto late = Intraday(18); // closes at 18:05 local, outside trading
    FixedClock clock(At(2004, 3, 1, 23 + 1.0 / 60));
    EXPECT_TRUE(qv::RunningBarCountdown(*late, 1).NonTrading);
    EXPECT_EQ(qv::RunningBarCountdown(*late, 1).Text, "last");
    EXPECT_EQ(qv::RunningBarCountdown(*late, 2).Text, "");
}

TEST_F(Countdown, TheCloseTimeBoxHasARedAndBlueStripInTheRunningBar)
{
    auto s = Intraday();
    FixedClock clock(At(2004, 3, 1, 15 + 2.5 / 60));
    look.Display_Count_Down = 1;
    painttest::Picture p(400, 200);
    qv::PaintCountdown(*s, p.c(), box, 0, look);
    p.Finish();
    // The box ends 30 pixels before the right edge and reaches the bottom; the strip is its lowest
    // 4 rows, red over the elapsed half.
    const qv::TRect ink = p.InkBox({0, 0, 400, 200});
    EXPECT_EQ(ink.Right, 370);
    EXPECT_EQ(ink.Bottom, 200);
    const int mid = (ink.Left + ink.Right) / 2;
    EXPECT_EQ(p.At(ink.Left + 2, 198), platform::clRed);
    EXPECT_EQ(p.At(ink.Right - 2, 198), platform::clBlue);
    EXPECT_NEAR(p.CountColor({ink.Left, 196, ink.Right, 200}, platform::clRed) / 4, mid - ink.Left, 1);
    EXPECT_EQ(p.At(ink.Right - 2, 194), TColor{0xD1FFFF}) << "pale yellow above the strip";
}

TEST_F(Countdown, OutsideTheRunningBarTheBoxHasNoStripAndSaysLastOutsideTrading)
{
    auto late = Intraday(18);
    FixedClock clock(At(2004, 3, 1, 23 + 1.0 / 60));
    look.Display_Count_Down = 1;
    painttest::Picture p(400, 200);
    qv::PaintCountdown(*late, p.c(), box, 0, look);
    p.Finish();
    const qv::TRect ink = p.InkBox({0, 0, 400, 200});
    EXPECT_EQ(ink.Bottom, 196) << "4 pixels above the bottom";
    EXPECT_EQ(p.CountColor(ink, platform::clRed), 0);
    EXPECT_EQ(p.CountColor(ink, platform::clBlue), 0);
}

TEST_F(Countdown, TheCountdownBarIsBlueWithTheElapsedShareRed)
{
    auto s = Intraday();
    FixedClock clock(At(2004, 3, 1, 15 + 1.0 / 60)); // a fifth of the bar elapsed
    look.Display_Count_Down = 2;
    painttest::Picture p(400, 200);
    qv::PaintCountdown(*s, p.c(), box, 0, look);
    p.Finish();
    const qv::TRect ink = p.InkBox({0, 0, 400, 200});
    EXPECT_EQ(ink.Right, 370);
    EXPECT_EQ(ink.Bottom, 200);
    EXPECT_EQ(p.At(ink.Left, 199), platform::clRed);
    EXPECT_EQ(p.At(ink.Right - 1, 199), platform::clBlue);
    const int red = p.CountColor({ink.Left, 199, ink.Right, 200}, platform::clRed);
    EXPECT_NEAR(red, (ink.Right - ink.Left) / 5.0, 1);
}

TEST_F(Countdown, TheLastBarsExtrasFollowItAndStopAtTheTimeLimit)
{
    auto s = Intraday();
    FixedClock clock(At(2004, 3, 1, 15 + 2.5 / 60));
    look.Display_Count_Down = 1;
    look.Prolong_Last_Price_Bar = true;
    look.Screen_Proportions_TextColor = platform::clGreen;
    const double T1 = At(2004, 3, 1, 14.4), T2 = At(2004, 3, 1, 15.2);
    const double lastBar = s->Bar(s->Count())->Time;
    for (double limit : {NoLimit, lastBar - Minute}) {
        painttest::Picture p(400, 200);
        qv::PaintBars(*s, p.c(), {0, 0, 400, 200}, box, 0, 0, T1, T2, 0, limit, look);
        p.Finish();
        const int x = X(lastBar, T1, T2, 0, 400), yc = Y(102, 90, 110, 0, 200);
        const bool drawn = limit == NoLimit;
        EXPECT_EQ(!p.IsWhite(x, Y(97, 90, 110, 0, 200)), drawn) << "the last bar";
        EXPECT_EQ(p.At(x + 40, yc) == platform::clGreen, drawn) << "the prolong line";
        EXPECT_EQ(p.CountColor({300, 180, 400, 200}, TColor{0xD1FFFF}) > 0, drawn) << "the countdown box";
        EXPECT_EQ(p.Ink({x + 26, 0, x + 45, yc - 1}) > 0, drawn) << "the last price, above the rising close";
    }
}

TEST_F(Countdown, ADailySeriesHasNoCountdown)
{
    auto s = Prices(Day, 90, 110, 1);
    const double t0 = At(2004, 3, 1);
    AddBar(*s, t0, 100, 105, 95, 101);
    AddBar(*s, t0 + Day, 100, 105, 95, 102);
    FixedClock clock(t0 + Day + Day / 2);
    look.Display_Count_Down = 2;
    painttest::Picture p(400, 200);
    qv::PaintBars(*s, p.c(), {0, 0, 400, 200}, box, 0, 0, t0 - Day, t0 + 2 * Day, 0, NoLimit, look);
    p.Finish();
    EXPECT_EQ(p.CountColor({300, 160, 400, 200}, platform::clBlue), 0);
    EXPECT_EQ(p.CountColor({300, 160, 400, 200}, platform::clRed), 0);
}

TEST_F(Countdown, TheRunningBarIsFoundWhateverTheComputersZone)
{
    // The system clock, and a computer zone three hours off the exchange's (UTC-2 against New York's
    // UTC-5): the bar that began a minute ago is running.
    const char* old = std::getenv("TZ");
    const std::optional<std::string> saved = old ? std::optional<std::string>(old) : std::nullopt;
    setenv("TZ", "XYZ2", 1);
    tzset();
    auto s = Prices(5 * Minute, 90, 110, 1);
    s->DefaultOffset = -5;
    s->TradeTime.Kind = 0;
    s->TradeTime.NoWeekends = 0; // every day trades
    const double now = qv::UtcNow();
    AddBar(*s, now - 6 * Minute, 100, 105, 95, 101);
    AddBar(*s, now - Minute, 100, 105, 95, 101);
    const qv::TCountdown c = qv::RunningBarCountdown(*s, 2);
    if (saved)
        setenv("TZ", saved->c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
    EXPECT_TRUE(c.Running);
    EXPECT_FALSE(c.Text.empty());
    EXPECT_NEAR(c.Now - c.TLast, Minute, Minute / 10);
}

TEST_F(ChartBars, StylesOutsideTheBarsAndShortSeriesDrawNothing)
{
    const double t0 = At(2004, 1, 1);
    struct Case
    {
        int style;
        int bars;
        double lo, hi;
        bool ink;
    };
    for (const Case& c : {Case{4, 3, 0, 200, false}, Case{1, 1, 0, 200, false}, Case{2, 3, 100, 100, false},
                          Case{0, 3, 0, 200, true}, Case{3, 3, 0, 200, true}}) {
        auto s = Prices(Day, c.lo, c.hi, c.style);
        for (int i = 0; i < c.bars; ++i)
            AddBar(*s, t0 + i * Day, 100, 110, 90, 105);
        painttest::Picture p(400, 200);
        qv::PaintBars(*s, p.c(), {0, 0, 400, 200}, NoBox, platform::clRed, 0, t0 - Day, t0 + 3 * Day, 0,
                      NoLimit, look);
        EXPECT_EQ(p.c().pen.Width, 1) << "style " << c.style;
        p.Finish();
        EXPECT_EQ(p.Ink({0, 0, 400, 200}) > 0, c.ink) << "style " << c.style;
    }
}

TEST_F(ChartBars, TheFullScalePainterUsesTheWholeHistoryRangeAndDrawsStyleThreeAsStyleOne)
{
    auto s = Prices(Day, 0, 200, 3);
    s->VisibleMin[3] = 95; // not used by the full-scale painter
    s->VisibleMax[3] = 96;
    const double t0 = At(2004, 1, 1);
    AddBar(*s, t0, 100, 110, 90, 104);
    AddBar(*s, t0 + Day, 100, 110, 90, 104);
    painttest::Picture p(400, 200);
    qv::PaintBarsFullScale(*s, p.c(), {0, 0, 400, 200}, 0, 0, t0 - Day, t0 + 2 * Day, 0, look);
    p.Finish();
    const int x = X(t0, t0 - Day, t0 + 2 * Day, 0, 400);
    EXPECT_EQ(p.At(x - 3, Y(100, 0, 200, 0, 200)), platform::clBlue);
    EXPECT_EQ(p.At(x + 3, Y(104, 0, 200, 0, 200)), platform::clRed);
    EXPECT_EQ(p.At(x, Y(95, 0, 200, 0, 200)), platform::clBlack);
}

} // namespace
