// The indicator engine: slots, the kinds against their definitions, and the settings no value comes
// from.
#include "core/random/random.hpp"
#include "core/settings/trader_settings.hpp"
#include "prices/indicators/indicator_calc.hpp"
#include "prices/indicators/keyword_indicator.hpp"
#include "prices/series/series_fixture.hpp"
#include "prices/series/temp_array.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

using namespace seriestest;
using qv::TIndicatorDescriptor;
using qv::TTempArray;

namespace {

// Daily bars from the given Closes (Open = previous Close, High and Low around both).
std::unique_ptr<qv::TTime_Set> FromCloses(const std::vector<double>& closes)
{
    // A bar opens at the last Close that was present. The first bar has none before it, so it
    // opens at its own Close and shows no move.
    auto s = Series(Day);
    double previous = closes.empty() ? 0 : closes.front();
    for (std::size_t i = 0; i < closes.size(); ++i) {
        const double c = closes[i];
        // A missing Close (E) must not enter the extremes, so such a bar spans 0.5 either side of
        // its Open. With a previous Close of 10 and a Close of 12 the bar runs from 9.5 to 12.5.
        const double hi = std::max(previous, c == E ? previous : c) + 0.5;
        const double lo = std::min(previous, c == E ? previous : c) - 0.5;
        AddBar(*s, At(2020, 1, 1) + static_cast<double>(i) * Day, previous, hi, lo, c);
        // A gap leaves previous alone: after 10, E, 12 the third bar opens at 10, not at E.
        if (c != E) previous = c;
    }
    s->CheckPriceHistory();
    return s;
}

// A random walk of n Closes from 100 (the program's generator, seeded).
std::vector<double> Walk(int n, std::uint32_t seed)
{
    // Seeding on entry makes a walk depend on n and seed alone, not on which tests drew numbers
    // earlier.
    qv::SetRandSeed(seed);
    std::vector<double> c;
    double v = 100;
    for (int i = 0; i < n; ++i) {
        // A draw of 0.5 leaves the Close where it is, and one of 0.75 raises it by 1%. The steps
        // multiply, so they scale with the price.
        v *= 1 + (qv::Random() - 0.5) * 0.04;
        c.push_back(v);
    }
    return c;
}

// The other settings keep the descriptor's defaults; a test sets just those it depends on.
TIndicatorDescriptor Kind(int k)
{
    TIndicatorDescriptor d;
    d.Kind = k;
    return d;
}

TIndicatorDescriptor Rsi(int n)
{
    TIndicatorDescriptor d = Kind(8);
    d.RsiPeriod = n;
    return d;
}

// Runs the indicator into a temporary array instead of a slot of the series, which is why the
// expected return is 1 and not a slot number. The copy keeps element 0, so v[i] belongs to Bar(i)
// and the vector is one longer than the series. The checks are EXPECT because ASSERT cannot be
// used in a function that returns a value.
std::vector<double> Computed(qv::TTime_Set& s, const TIndicatorDescriptor& d)
{
    TTempArray t;
    EXPECT_EQ(qv::CalcIndicator(s, d, &t), 1);
    EXPECT_EQ(t.Count(), s.Count());
    return std::vector<double>(t.Values.begin(), t.Values.begin() + t.Count() + 1);
}

// The literal RSI: for every bar the n differences up to it, summed afresh.
std::vector<double> LiteralRsi(const std::vector<double>& c, int n)
{
    // The result counts from 1 like the bars while c counts from 0, so bar i has its Close in c[i
    // - 1].
    std::vector<double> out(c.size() + 1, E);
    for (int i = 1; i <= static_cast<int>(c.size()); ++i) {
        if (c[i - 1] == E) continue;
        double U = 0, D = 0;
        int count = 0;
        for (int k = 0; k < n; ++k) {
            const int j = i - k;
            // A difference needs two present Closes. A skipped one is not replaced by an older
            // one: the window stays n bars wide, and a single gap costs it two differences, the
            // one into the gap and the one out of it.
            if (j < 2 || c[j - 1] == E || c[j - 2] == E) continue;
            ++count;
            const double d = c[j - 1] - c[j - 2];
            if (d > 0) U += d;
            if (d < 0) D -= d;
        }
        // More than half of the window must be present, by integer division: 2 differences for n =
        // 3, 8 for n = 14, 1 for n = 1. A window without a fall has D = 0 and gets no value, which
        // also keeps the division defined.
        if (count > n / 2 && D != 0) out[i] = 100 - 100 / (U / D + 1);
    }
    return out;
}

} // namespace

class IndicatorCalc : public SeriesPasses
{
protected:
    // Tests below assign DETRENDED_ZIGZAG_BASIS directly and do not put it back themselves. The
    // guards are fixture members, and GoogleTest builds a new fixture for each test, so they live
    // exactly as long as one test.
    testsupport::SettingGuard<std::uint8_t> basis_{qv::DETRENDED_ZIGZAG_BASIS};
    testsupport::SettingGuard<bool> editing_{qv::IndicatorEditingEnabled};
};

// The expected numbers depend on the order of the calls, because each new descriptor takes the
// next free slot: RSI(5) gets 7, the copied value 8, and the loop the rest. Inserting a call in
// the middle shifts everything after it.
TEST_F(IndicatorCalc, SlotsAreTakenOnceAndReadDirectlyBelowEight)
{
    auto s = FromCloses(Walk(50, 1));
    TIndicatorDescriptor close;
    close.Kind = 0;
    close.ValueKind = 3;
    // A copy, not a reference, so that a name written by the next call would show up in the
    // comparison.
    const auto before = s->SlotNames;
    EXPECT_EQ(qv::CalcIndicator(*s, close), 3);
    EXPECT_EQ(s->SlotNames, before) << "a value slot is read, nothing is written";
    EXPECT_EQ(qv::CalcIndicator(*s, Kind(-1)), -1);

    const TIndicatorDescriptor rsi5 = Rsi(5);
    EXPECT_EQ(qv::CalcIndicator(*s, rsi5), 7);
    EXPECT_EQ(qv::CalcIndicator(*s, rsi5), 7) << "the same descriptor gives the same slot";
    EXPECT_EQ(qv::CalcIndicator(*s, Rsi(14)), 6) << "slot 6 holds RSI(14) from the start";
    EXPECT_EQ(s->SlotNames[7], "(RSI) Relative Strength Ind.");
    EXPECT_EQ(s->SlotStyle[7], 100);
    EXPECT_TRUE(s->ShownSlots.test(7));

    // Value 19 lies beyond the slots that can be read directly, so unlike value 3 above it is
    // copied into a slot of its own. The copy must equal what GetValue(19) computes for the same
    // bar.
    TIndicatorDescriptor ratio;
    ratio.Kind = 0;
    ratio.ValueKind = 19;
    EXPECT_EQ(qv::CalcIndicator(*s, ratio), 8);
    EXPECT_EQ(qv::CalcIndicator(*s, ratio), 8);
    EXPECT_EQ(s->Bar(10)->Values[8], s->Bar(10)->GetValue(19));

    // Seven new periods fill slots 9 to 15: period 6 gives 9 and period 12 gives 15. Period 14 is
    // not among them, since it would be answered with slot 6 and break the count.
    for (int n = 6; n <= 12; ++n)
        EXPECT_EQ(qv::CalcIndicator(*s, Rsi(n)), n + 3);
    EXPECT_EQ(qv::CalcIndicator(*s, Rsi(20)), -1) << "no free slot";
}

TEST_F(IndicatorCalc, NamesScalesAndWidthsOfTheSlots)
{
    struct Case
    {
        TIndicatorDescriptor d;
        const char* name;
        int style;
    };
    // The field number chooses the scale as well as the name: an average of the Close (3) expects
    // style 1, the same average of the Volume (4) style 0.
    TIndicatorDescriptor ma = Kind(1);
    ma.MaPeriod = 5;
    ma.MaField = 3;
    TIndicatorDescriptor maVolume = ma;
    maVolume.MaField = 4;
    TIndicatorDescriptor rpo = Kind(3);
    rpo.RpoWin1 = 1, rpo.RpoWin2 = 10, rpo.RpoWin3 = 20, rpo.RpoMethod = 1, rpo.RpoField = 3;
    TIndicatorDescriptor rpoTypical = rpo;
    rpoTypical.RpoField = 6;
    TIndicatorDescriptor vx = Kind(7);
    vx.VxAlpha = 0.2, vx.VxMethod = 1;
    TIndicatorDescriptor big = Kind(9);
    big.BigThreshold = 1.5, big.BigUnit = 1;
    TIndicatorDescriptor adx = Kind(10);
    adx.AdxPeriod = 14;
    TIndicatorDescriptor zz = Kind(5);
    zz.ZzPercent = 3, zz.ZzField = 3;
    const Case cases[] = {
        {ma, "Moving Average(W=5,Close)", 1},
        {maVolume, "Moving Average(W=5,Volume)", 0},
        {rpo, "Relative Price Oscillator(1,10,20,Close,Exp)", 0},
        {rpoTypical, "Relative Price Oscillator(1,10,20,(H+L+C)/3,E", 0}, // suffix cut to 20
        {Kind(4), "MACD Histogram (12,26,9)", 0},
        {vx, "(VX) Volatility(True Range,a=0.20)", 0},
        {big, "Big Changes(1.50%)", 0},
        {adx, "(ADX) Av. Directional Mov.ADX (14)", 100},
        {zz, "Filtered Wave (Zigzag)", 1},
    };
    // Every case gets a fresh series, so slot 7 is free each time. With one shared series the
    // second descriptor would land in slot 8.
    for (const Case& c : cases) {
        auto s = FromCloses(Walk(80, 2));
        const int slot = qv::CalcIndicator(*s, c.d);
        ASSERT_EQ(slot, 7) << c.name;
        EXPECT_EQ(s->SlotNames[7], c.name);
        EXPECT_EQ(s->SlotStyle[7], c.style) << c.name;
    }
    auto s = FromCloses(Walk(80, 2));
    // The width is set to 3 beforehand, so the 1 expected below must have been written by the
    // calculation and cannot be a default.
    s->SlotWidth[7] = 3;
    qv::CalcIndicator(*s, rpo);
    EXPECT_EQ(s->SlotWidth[7], 1) << "the oscillator is drawn one pixel wide";
}

// The same descriptor is asked for in both ways. Without a target array the answer is -1 and no
// slot is used up; with one the call still reports 1, and the array has full length with E at each
// bar. A caller therefore cannot tell from the 1 that there are values.
TEST_F(IndicatorCalc, SettingsThatGiveNoValueTakeNoSlot)
{
    auto s = FromCloses(Walk(40, 3));
    TIndicatorDescriptor vx = Kind(7);
    // The window follows from 2 / alpha - 1, which has no value for alpha 0.
    vx.VxAlpha = 0;
    TIndicatorDescriptor wide = Kind(7);
    wide.VxAlpha = 1.5; // 2 / 1.5 - 1 rounds to 0
    TIndicatorDescriptor unknownValue;
    unknownValue.Kind = 0;
    unknownValue.ValueKind = 200;
    TIndicatorDescriptor detrended = Kind(5);
    detrended.ZzMode = 1;
    // The basis has to be set before the loop, as it is a global read during the calculation and
    // not part of the descriptor. With basis 2 the detrended zigzag gives no value, whereas 0 and
    // 1 are used with success further down.
    qv::DETRENDED_ZIGZAG_BASIS = 2;
    for (const TIndicatorDescriptor& d : {vx, wide, Kind(13), Kind(100), unknownValue, detrended}) {
        EXPECT_EQ(qv::CalcIndicator(*s, d), -1) << d.Kind;
        TTempArray t;
        EXPECT_EQ(qv::CalcIndicator(*s, d, &t), 1) << d.Kind;
        ASSERT_EQ(t.Count(), 40);
        for (int i = 1; i <= 40; ++i)
            EXPECT_EQ(t[i], E);
    }
    // Slot 7 is the first one a new indicator would take, so an empty name there shows that none
    // of the six descriptors left a trace.
    EXPECT_TRUE(s->SlotNames[7].empty());
}

// MaPeriod is left at its default for the first half, which therefore also pins that default: each
// value must equal the Close exactly, without any rounding from an average. With period 3 the
// first value can appear at bar 3, and bar 10 averages bars 8 to 10.
TEST_F(IndicatorCalc, MovingAverageOfWindowZeroIsTheField)
{
    auto s = FromCloses(Walk(30, 4));
    TIndicatorDescriptor ma = Kind(1);
    ma.MaField = 3;
    const auto v = Computed(*s, ma);
    for (int i = 1; i <= 30; ++i)
        EXPECT_EQ(v[i], s->Bar(i)->Close());
    ma.MaPeriod = 3;
    const auto m = Computed(*s, ma);
    EXPECT_EQ(m[2], E);
    EXPECT_DOUBLE_EQ(m[10], (s->Bar(8)->Close() + s->Bar(9)->Close() + s->Bar(10)->Close()) / 3);
}

TEST_F(IndicatorCalc, RsiByHandAndAgainstTheLiteralSums)
{
    // Closes 10, 11, 10.5, 12, 11, 11.5 over 3 bars (more than one difference must count).
    auto s = FromCloses({10, 11, 10.5, 12, 11, 11.5});
    // The differences are +1, -0.5, +1.5, -1 and +0.5. Bar 4 sums the first three, U = 2.5 and D =
    // 0.5, giving 83.33. Bar 5 drops the +1 and takes in the -1, so U = D = 1.5 and the value is
    // 50. Bar 6 has U = 2 and D = 1, giving 66.67.
    const auto v = Computed(*s, Rsi(3));
    EXPECT_EQ(v[1], E);
    EXPECT_EQ(v[2], E) << "one difference is not more than 3 div 2";
    EXPECT_NEAR(v[3], 100 - 100 / (1 / 0.5 + 1), 1e-12);
    EXPECT_NEAR(v[4], 100 - 100 / (2.5 / 0.5 + 1), 1e-12);
    EXPECT_NEAR(v[5], 50, 1e-12);
    EXPECT_NEAR(v[6], 100 - 100 / (2.0 / 1.0 + 1), 1e-12);

    auto rising = FromCloses({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    for (double x : Computed(*rising, Rsi(3)))
        EXPECT_EQ(x, E) << "no fall: D is 0";

    // Long random series with gaps and flat stretches: the running sums agree with the literal loop.
    std::vector<double> c = Walk(20000, 5);
    // Every 97th Close is missing, starting with the very first, so the series also begins with a
    // gap.
    for (std::size_t i = 0; i < c.size(); i += 97)
        c[i] = E;
    // This overwrites the gaps between 5000 and 5299 as well, leaving 300 equal Closes in a row.
    // For n = 1, 2 and 14 the window lies wholly inside the stretch for a while and D must be 0;
    // the window of 1000 is wider than the stretch.
    for (std::size_t i = 5000; i < 5300; ++i)
        c[i] = 120; // no move at all
    auto s2 = FromCloses(c);
    for (int n : {1, 2, 14, 1000}) {
        const auto fast = Computed(*s2, Rsi(n));
        const auto literal = LiteralRsi(c, n);
        // Counts the bars with a value, because two series consisting of E alone would agree too.
        int present = 0;
        for (std::size_t i = 1; i < fast.size(); ++i) {
            // Presence is compared exactly, before the values. In the flat stretch a running sum
            // of falls that kept a rounding remainder such as 1e-15 instead of 0 would pass the D
            // != 0 test and produce a value where the literal loop has none.
            ASSERT_EQ(fast[i] == E, literal[i] == E) << "n " << n << " bar " << i;
            if (fast[i] == E) continue;
            ++present;
            ASSERT_NEAR(fast[i], literal[i], 1e-9) << "n " << n << " bar " << i;
        }
        EXPECT_GT(present, 5000) << n;
    }
}

TEST_F(IndicatorCalc, MacdIsTheTextbookHistogram)
{
    const std::vector<double> c = Walk(300, 6);
    auto s = FromCloses(c);
    // Exponential averages with alpha 2 / (n + 1), seeded with the first value.
    auto ema = [](const std::vector<double>& x, int n) {
        std::vector<double> e(x.size());
        const double a = 2.0 / (n + 1);
        // Seeding with the first value makes the start exact: at bar 1 both averages equal the
        // Close, so the line, its signal and the histogram are 0. A start from 0 would disturb the
        // early bars, which are compared here too.
        e[0] = x[0];
        for (std::size_t i = 1; i < x.size(); ++i)
            e[i] = a * x[i] + (1 - a) * e[i - 1];
        return e;
    };
    const auto e12 = ema(c, 12), e26 = ema(c, 26);
    std::vector<double> line(c.size());
    for (std::size_t i = 0; i < c.size(); ++i)
        line[i] = e12[i] - e26[i];
    // The signal averages the difference of the two averages, not the Closes, with alpha 2 / 10 =
    // 0.2.
    const auto signal = ema(line, 9);
    const auto v = Computed(*s, Kind(4));
    // Vectors built here count from 0 and the computed one from 1, hence the shift by one bar.
    for (std::size_t i = 0; i < c.size(); ++i)
        ASSERT_NEAR(v[i + 1], line[i] - signal[i], 1e-10) << i;
}

TEST_F(IndicatorCalc, AdxFollowsItsDefinition)
{
    auto s = FromCloses(Walk(200, 7));
    const int n = 10;
    const double a = 2.0 / (n + 1);
    // The definition, step by step: smoothed range A, plus and minus movement P and M, DX, and DX
    // averaged exponentially from its first value.
    std::vector<double> dx(201, E);
    // Unlike the MACD averages these three start from 0, so the early values are small. The ratio
    // in DX cancels much of that, as P and M share the same start.
    double A = 0, P = 0, M = 0;
    for (int i = 1; i <= 200; ++i) {
        const qv::TSingle_Time_Set& b = *s->Bar(i);
        const double d = b.DirectionalMove(), r = b.TrueRange(false, false);
        // A bar without a move or a range leaves A, P and M untouched rather than counting as 0.
        // The r != 0 test also keeps A from being 0 when it divides below.
        if (d != E && r != E && r != 0) {
            // A must take in the current range before it divides. With a = 2/11, a first range of
            // 2 and a move of 1, A becomes 4/11 and P becomes 2/11 * 100 / (4/11) = 50; dividing
            // by the old A would be a division by 0.
            A = a * r + (1 - a) * A;
            // One side takes in the move while the other decays by 1 - a. A move of exactly 0
            // changes neither, although A has already been updated.
            if (d > 0) {
                P = a * std::fabs(100 * d / A) + (1 - a) * P;
                M = (1 - a) * M;
            } else if (d < 0) {
                M = a * std::fabs(100 * d / A) + (1 - a) * M;
                P = (1 - a) * P;
            }
        }
        // The sums run from bar 1, but DX is first read at bar n + 1 = 11, after ten bars of
        // settling.
        if (i > n && P + M != 0) dx[i] = std::fabs(P - M) * 100 / (P + M);
    }
    std::vector<double> adx(201, E);
    // The average is seeded with the first DX instead of 0, and from there moves by a times the
    // distance to each new DX. The loop assumes that every later bar has a DX, which holds once P
    // + M has left 0.
    adx[n + 1] = dx[n + 1];
    for (int i = n + 2; i <= 200; ++i)
        adx[i] = adx[i - 1] + (dx[i] - adx[i - 1]) * a;
    TIndicatorDescriptor d = Kind(10);
    d.AdxPeriod = n;
    const auto v = Computed(*s, d);
    for (int i = 1; i <= n; ++i)
        EXPECT_EQ(v[i], E);
    for (int i = n + 1; i <= 200; ++i)
        ASSERT_NEAR(v[i], adx[i], 1e-9) << i;
}

TEST_F(IndicatorCalc, RelativePriceOscillatorInPointsOrPercent)
{
    auto s = FromCloses(Walk(40, 8));
    TIndicatorDescriptor rpo = Kind(3);
    // A first window of 1 is the Close itself, so the value is the Close less its 3-bar average.
    // RpoWin3 = 0 switches the normalising off and leaves the result in price points.
    rpo.RpoWin1 = 1, rpo.RpoWin2 = 3, rpo.RpoWin3 = 0, rpo.RpoMethod = 0, rpo.RpoField = 3;
    // Needs i >= n, as the sum would otherwise reach below bar 1; it is called for bar 20 alone.
    auto sma = [&](int i, int n) {
        double sum = 0;
        for (int j = i - n + 1; j <= i; ++j)
            sum += s->Bar(j)->Close();
        return sum / n;
    };
    const auto points = Computed(*s, rpo);
    EXPECT_EQ(points[2], E);
    EXPECT_NEAR(points[20], s->Bar(20)->Close() - sma(20, 3), 1e-12);
    // A third window turns the same difference into a percentage of the 4-bar average. The longest
    // window now decides the first value: bar 3 has the 3-bar average but not the 4-bar one.
    rpo.RpoWin3 = 4;
    const auto percent = Computed(*s, rpo);
    EXPECT_EQ(percent[3], E) << "the normalising average is not there yet";
    EXPECT_NEAR(percent[20], (s->Bar(20)->Close() - sma(20, 3)) * 100 / sma(20, 4), 1e-12);
}

TEST_F(IndicatorCalc, ZigzagCurvesBetweenTurningPoints)
{
    qv::DETRENDED_ZIGZAG_BASIS = 0; // by bar number
    // A dip at bar 2, a rise to bar 12, a fall to bar 22 and one bar up. The zigzag line runs from the
    // dip (no turning point: nothing before it) over the peak (confirmed by the trough at 22) to the
    // open end at bar 22.
    auto rise = [](std::vector<double>& v, int From, int Steps, int Step) {
        for (int k = 1; k <= Steps; ++k)
            v.push_back(From + k * Step);
    };
    std::vector<double> hill = {105, 100};
    rise(hill, 100, 10, 2);  // bars 3..12 up to 120
    rise(hill, 120, 10, -2); // bars 13..22 down to 100
    // The copy is taken before the closing 101 is added, so both series share bars 1 to 22 and
    // then part.
    std::vector<double> waves = hill;
    hill.push_back(101);
    auto s = FromCloses(hill);
    TIndicatorDescriptor zz = Kind(5);
    zz.ZzField = 3;
    zz.ZzPercent = 3;
    zz.ZzMode = 1;
    zz.ZzCurvature = 1;
    // A curve needs two turning points to run between. This series has one, the peak at bar 12, so
    // that bar alone has a value.
    const auto one = Computed(*s, zz);
    for (int i = 1; i <= 23; ++i)
        EXPECT_EQ(one[i], i == 12 ? 1.0 : E) << i;

    // Turning points at bars 12 (peak), 22 (trough) and 32 (peak); the fall to 42 is the open end.
    rise(waves, 100, 10, 2);
    rise(waves, 120, 10, -2);
    rise(waves, 100, 5, 2);
    auto w = FromCloses(waves);
    ASSERT_EQ(w->Count(), 47);
    zz.ZzMode = 4; // the trend phase: 0 at a turning point, growing towards 1 at the next
    const auto phase = Computed(*w, zz);
    for (int i = 1; i < 12; ++i)
        EXPECT_EQ(phase[i], E) << "before the first turning point";
    // The remainder makes bar 22 expect 0, not 1: a turning point in the middle belongs to the
    // segment it starts. Bar 17 is half way and gives 0.5.
    for (int i = 12; i < 32; ++i)
        EXPECT_NEAR(phase[i], ((i - 12) % 10) / 10.0, 1e-12) << i;
    // Bar 32 is the exception to that, keeping the 1 of the segment it ends. The tail then counts
    // from it to bar 47, so bar 41 is at (41 - 32) / (47 - 32) = 0.6.
    EXPECT_DOUBLE_EQ(phase[32], 1.0) << "the last turning point ends its segment";
    EXPECT_NEAR(phase[41], 9 / 15.0, 1e-12) << "the tail runs to the last bar";

    // Bar 15 lies in the fall from 12 to 22 and bar 25 in the rise from 22 to 32. Mode 2 gives the
    // direction alone, whatever the distance to the turning points.
    zz.ZzMode = 2; // up/down zones: -1 on the way to a trough, +1 to a peak
    const auto zones = Computed(*w, zz);
    EXPECT_EQ(zones[15], -1.0);
    EXPECT_EQ(zones[25], 1.0);
    EXPECT_EQ(zones[40], -1.0) << "the tail after a peak falls towards 0";

    zz.ZzMode = 1; // curvature 1: straight from +1 at a peak to -1 at a trough
    const auto straight = Computed(*w, zz);
    // On the fall from bar 12 to 22 the line is 1 - 2 * (i - 12) / 10: 0.8 at bar 13, 0 at bar 17
    // and -0.2 at bar 18.
    EXPECT_NEAR(straight[13], 0.8, 1e-12);
    EXPECT_NEAR(straight[17], -0.0, 1e-12);
    EXPECT_NEAR(straight[18], -0.2, 1e-12);
    zz.ZzCurvature = 2;
    const auto curved = Computed(*w, zz);
    // The curvature is a power applied to the size while the sign is kept: 0.8 becomes 0.64, and
    // -0.2 becomes -0.04 rather than +0.04, which a plain square would give.
    EXPECT_NEAR(curved[13], 0.64, 1e-12);
    EXPECT_NEAR(curved[18], -0.04, 1e-12);

    qv::DETRENDED_ZIGZAG_BASIS = 1; // daily bars one day apart: the same curve by moment
    const auto byTime = Computed(*w, zz);
    // The tolerance is wider than by bar number, since positions now come from differences of
    // moments, which carry rounding.
    EXPECT_NEAR(byTime[13], 0.64, 1e-9);
}

TEST_F(IndicatorCalc, ZigzagModeValueOfOneSwing)
{
    // Bars 1..11 one day apart; the swing from a bottom at bar 1 (marker -1) to a top at bar 11 (1).
    auto s = FromCloses(std::vector<double>(11, 100.0));
    struct Case
    {
        int Mode;
        double Curvature;
        int J;
        double Value;
    };
    // With p = (J - 1) / 10, mode 1 gives 2p - 1 raised to the curvature with its sign kept: J = 8
    // has p = 0.7, so 0.4 squared is 0.16, and J = 3 gives -0.36. Mode 3 takes the sign of the
    // nearer end, so it changes between J = 5 and J = 7. Modes 0 and 5 do not give a curve, and
    // bar 12 lies outside the swing.
    const Case cases[] = {{1, 1, 1, -1},  {1, 1, 6, 0},  {1, 1, 11, 1}, {1, 2, 8, 0.16}, {1, 2, 3, -0.36},
                          {2, 1, 4, 1},   {3, 1, 5, -1}, {3, 1, 7, 1},  {4, 1, 1, 0},    {4, 1, 11, 1},
                          {4, 1, 6, 0.5}, {0, 1, 5, E},  {5, 1, 5, E},  {1, 1, 12, E}};
    // The bars are evenly spaced, so counting by bar and by moment must agree and one table serves
    // both.
    for (int basis = 0; basis <= 1; ++basis)
        for (const Case& c : cases) {
            const double v = qv::ZigzagModeValue(*s, 1, 11, c.Mode, c.Curvature, c.J, 1, -1, basis);
            if (c.Value == E)
                EXPECT_EQ(v, E) << c.Mode << " " << c.J;
            else
                EXPECT_NEAR(v, c.Value, 1e-9) << c.Mode << " " << c.J << " basis " << basis;
        }
    // Both the bar numbers and the markers change places here compared with the calls above.
    EXPECT_EQ(qv::ZigzagModeValue(*s, 11, 1, 2, 1, 5, -1, 1, 0), -1.0) << "a falling swing";
    EXPECT_EQ(qv::ZigzagModeValue(*s, -1, 11, 1, 1, 5, 1, -1, 0), E) << "no start";
    // Bar 6 is the exact middle of the swing, where the base is 0, so a power of -1 has no finite
    // result.
    EXPECT_EQ(qv::ZigzagModeValue(*s, 1, 11, 1, -1, 6, 1, -1, 0), E) << "0 to a negative power";
}

TEST_F(IndicatorCalc, IntradayChangeStartsEachSessionAtZero)
{
    auto s = Series(5 * Minute);
    const double day1 = At(2021, 3, 1, 14), day2 = At(2021, 3, 2, 14), day3 = At(2021, 3, 3, 14);
    // The loop adds bars of the three days in turn, so they arrive out of order. Sorting has to
    // come before the indicator, which follows the sequence of the bars; afterwards the sessions
    // occupy bars 1 to 4, 5 to 8 and 9 to 12.
    for (int k = 0; k < 4; ++k) {
        AddClose(*s, day1 + k * 5 * Minute, 10 + k);
        AddClose(*s, day2 + k * 5 * Minute, 20 + 2 * k);
        AddClose(*s, day3 + k * 5 * Minute, 30 - k);
    }
    s->SortByTime();
    s->CheckPriceHistory();
    const auto v = Computed(*s, Kind(6));
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(v[i], E) << "the first session is numbered 0: no number";
    EXPECT_EQ(v[5], 0);
    // Each value is the Close less the first Close of its session: 26 - 20 = 6 at bar 8 and 27 -
    // 30 = -3 at bar 12.
    EXPECT_EQ(v[8], 6);
    EXPECT_EQ(v[9], 0);
    EXPECT_EQ(v[12], -3);
}

TEST_F(IndicatorCalc, KeywordIndicators)
{
    auto s = FromCloses(Walk(120, 9));
    std::vector<const qv::TSingle_Time_Set*> bars;
    for (int i = 1; i <= s->Count(); ++i)
        bars.push_back(s->Bar(i));
    qv::TOrvuDoubleList values;
    // The keyword is accepted in lower case, and a period that is no number falls back to 14
    // instead of failing.
    ASSERT_TRUE(qv::CalcKeywordIndicator(bars, "rsi:x", values));
    const auto rsi14 = Computed(*s, Rsi(14));
    ASSERT_EQ(values.Count(), 120);
    // The list counts from 0 and the indicator array from 1, so item i - 1 stands for bar i.
    for (int i = 1; i <= 120; ++i)
        EXPECT_EQ(values.GetItem(i - 1), rsi14[i]) << i;

    ASSERT_TRUE(qv::CalcKeywordIndicator(bars, "KFAST:3", values));
    const qv::TSingle_Time_Set& b = *bars[49];
    double lo = 1e300, hi = -1e300;
    // Item 49 is bar 50, and its window of three covers items 47 to 49, the current bar included.
    // The extremes come from Low and High while the numerator uses the Close.
    for (int k = 47; k <= 49; ++k)
        lo = std::min(lo, bars[k]->Low()), hi = std::max(hi, bars[k]->High());
    EXPECT_NEAR(values.GetItem(49), (b.Close() - lo) * 100 / (hi - lo), 1e-12);
    qv::TOrvuDoubleList k3, d3;
    qv::CalcKeywordIndicator(bars, "kfast:3", k3);
    qv::CalcKeywordIndicator(bars, "DFAST:3:2", d3);
    // The second number of DFAST averages that many KFAST values, here the current one and the one
    // before.
    EXPECT_NEAR(d3.GetItem(49), (k3.GetItem(48) + k3.GetItem(49)) / 2, 1e-12);
    EXPECT_EQ(d3.GetItem(0), E);

    // The list still holds the KFAST values from above. A refused keyword must overwrite them with
    // E and keep the length at one item per bar, so that a caller who ignores the result does not
    // read old numbers.
    EXPECT_FALSE(qv::CalcKeywordIndicator(bars, "MACD:12", values));
    ASSERT_EQ(values.Count(), 120);
    for (int i = 0; i < 120; ++i)
        EXPECT_EQ(values.GetItem(i), E);
}

TEST_F(IndicatorCalc, BigChangesVolatilityAndSmoothMomentumByHand)
{
    // Open = previous Close, so each bar's move is its Close less the one before it.
    auto s = FromCloses({10, 10, 12, 11.5, 15, 15.2});
    TIndicatorDescriptor big = Kind(9);
    big.BigUnit = 0;
    big.BigThreshold = 1;
    const auto b = Computed(*s, big);
    // Bar 1's move (no Open change) is the next Close less its own: 0; the last bar has none.
    EXPECT_EQ(b[1], 0);
    // The value is a mark, not the size of the move: the move is 2, the threshold 1 and the result
    // 1.
    EXPECT_EQ(b[2], 1) << "the move 10 -> 12 of bar 3 seen from bar 2's Open and Close";
    EXPECT_EQ(b[6], E);

    TIndicatorDescriptor sm = Kind(12);
    sm.SmField = 3;
    sm.SmLag = 2;
    const auto m = Computed(*s, sm);
    EXPECT_EQ(m[2], E);
    // The lag reaches from bar 5 back to bar 3, and the change is taken as a percentage of the
    // newer Close: 3 * 100 / 15 = 20, where dividing by the older one would give 25. Bar 2 has no
    // bar two before it.
    EXPECT_NEAR(m[5], (15 - 12) * 100 / 15.0, 1e-12);

    TIndicatorDescriptor vx = Kind(7);
    vx.VxSource = 1;
    // By 2 / alpha - 1 an alpha of 1 gives 2 - 1 = 1 bar.
    vx.VxAlpha = 1; // a window of one bar: every deviation from itself is 0
    vx.VxFloor = 0.5;
    const auto v = Computed(*s, vx);
    EXPECT_EQ(v[3], 0);
    EXPECT_EQ(v[6], E);
}
