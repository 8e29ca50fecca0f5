// The turbo-cycle engine: its period grid, clean peaks, the cycle lines, the overtone fit and the
// projection past the learning border.
#include "core/base/empty_value.hpp"
#include "core/stockindex/indicator_descriptor.hpp"
#include "core/text/number_text.hpp"
#include "core/time/julian_time.hpp"
#include "models/spectrum/turbo/turbo_spectrum.hpp"
#include "prices/indicators/indicator_calc.hpp"
#include "prices/series/temp_array.hpp"
#include "prices/series/time_set.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr double Day = qv::OneDayJC;
constexpr double T0 = 36525.0 * Day; // any moment

// Bars are numbered from 1 but the vector from 0: bar j has its time at index j - 1, and bar 1
// falls on T0.
std::vector<double> DailyTimes(int Bars)
{
    std::vector<double> t;
    for (int j = 1; j <= Bars; ++j)
        t.push_back(T0 + (j - 1) * Day);
    return t;
}

// Bar count and time list have the same length here, so bars past the end have no listed time. The
// day-cycle test builds its engines directly to vary the two separately.
qv::TTurboSpectrum Engine(int Bars)
{
    return qv::TTurboSpectrum(DailyTimes(Bars), Bars, Day, qv::TurboSettings{});
}

// Bars 1 .. Bars of F(j).
template <class F> qv::TTempArray Series(int Bars, F&& f)
{
    // The array is indexed from 1, as the bars are, unlike the zero-based result lists that are
    // read with GetItem(j - 1).
    qv::TTempArray s(Bars);
    for (int j = 1; j <= Bars; ++j)
        s[j] = f(j);
    return s;
}

double Sine40(int j)
{
    return std::sin(2 * std::numbers::pi * j / 40);
}

TEST(TurboSpectrum, GridRunsGeometricallyAndIsLimitedByTheHistory)
{
    const auto s = Series(3000, [](int j) { return Sine40(j); });
    auto e = Engine(3000);
    // 500 steps give 501 points from 12 to 750 bars. The longest period may be at most a third of
    // the bars, and 3000 / 3 = 1000 does not cut 750.
    e.CalcSpectrum(3000, s, 500, 750, 12, 0, 6);
    ASSERT_EQ(e.Spectrum.Count(), 501);
    EXPECT_DOUBLE_EQ(e.Spectrum.GetItem(0).X, 12);
    EXPECT_NEAR(e.Spectrum.GetItem(500).X, 750, 1e-9);
    // The ratio is the 500th root of 62.5, about 1.0083, so each period is some 0.83 percent
    // longer than the one before.
    const double step = std::pow(750.0 / 12, 1.0 / 500);
    for (int i : {1, 250, 499})
        EXPECT_NEAR(e.Spectrum.GetItem(i).X / e.Spectrum.GetItem(i - 1).X, step, 1e-12) << i;
    EXPECT_NEAR(e.MaxPeriod, 750, 1e-12);

    // With 600 bars the limit is 600 / 3 = 200, and the grid still has its 501 points, only closer
    // together.
    e.CalcSpectrum(600, s, 500, 750, 12, 0, 6);
    EXPECT_NEAR(e.Spectrum.GetItem(500).X, 200, 1e-9);
    EXPECT_NEAR(e.MaxPeriod, 200, 1e-12);
    // A window in bars limits the grid too.
    e.CalcSpectrum(3000, s, 500, 750, 12, 0, -300);
    EXPECT_NEAR(e.MaxPeriod, 100, 1e-12);
}

TEST(TurboSpectrum, TheStrongestPeakOfASineIsItsPeriodAndItsFitDrawsTheSinePastL)
{
    const auto s = Series(1000, [](int j) { return Sine40(j); });
    auto e = Engine(1000);
    e.CalcSpectrum(1000, s, 500, 750, 12, 0, 6);
    ASSERT_GT(e.Peaks.Count(), 0);
    // Uses the engine's own MaxPeriod, since 1000 bars cut the requested 750 to about 333. A step
    // is then about 0.67 percent, so the peak must lie within roughly 0.27 bars of 40.
    const double step = std::pow(e.MaxPeriod / 12, 1.0 / 500);
    const auto& best = e.Peaks.GetItem(0);
    EXPECT_LT(std::fabs(std::log(best.Y / 40)), std::log(step) * 1.0001) << best.Y;
    EXPECT_GT(best.X, 0.9999);
    // A peak holds its strength in X, its period in Y and its grid index in Tag; the grid point it
    // refers to is marked with Tag 1. The peaks run from strongest to weakest.
    EXPECT_EQ(e.Spectrum.GetItem(best.Tag).Tag, 1);
    for (int i = 1; i < e.Peaks.Count(); ++i)
        EXPECT_GE(e.Peaks.GetItem(i - 1).X, e.Peaks.GetItem(i).X);

    qv::TOrvuDoubleList line, slope;
    e.FitCycles(1000, {"1\t40"}, false, 1100, &slope, &line, s, 0, 1, 6);
    ASSERT_EQ(line.Count(), 1100);
    ASSERT_EQ(slope.Count(), 1100);
    for (int j = 1001; j <= 1100; ++j) {
        // The line is not scaled back to the series: a unit sine returns with amplitude 120, which
        // is also the sum of its squares over 240 bars, six cycles of 40.
        EXPECT_NEAR(line.GetItem(j - 1), 120 * Sine40(j), 1e-9) << j;
        // The slope in degrees of the cycle: 360 / 40 degrees a bar.
        EXPECT_NEAR(slope.GetItem(j - 1), 9 * 120 * std::cos(2 * std::numbers::pi * j / 40), 1e-8) << j;
    }
    // Prepended, the same values one place later.
    qv::TOrvuDoubleList shifted;
    // No series is passed, so this draws from the sums the preceding FitCycles left in the engine
    // and must come after it. The prepended place holds EmptyValue.
    e.ForecastLine({"1\t40"}, 1, true, 1100, 1, nullptr, &shifted);
    ASSERT_EQ(shifted.Count(), 1101);
    EXPECT_EQ(shifted.GetItem(0), qv::EmptyValue);
    EXPECT_EQ(shifted.GetItem(1050), line.GetItem(1049));
}

TEST(TurboSpectrum, StrongCycleLines)
{
    const auto s =
        Series(1000, [](int j) { return Sine40(j) + 0.5 * std::sin(2 * std::numbers::pi * j / 90); });
    auto e = Engine(1000);
    e.CalcSpectrum(1000, s, 500, 750, 12, 0, 6);
    ASSERT_GE(e.Peaks.Count(), 2);
    std::vector<std::string> lines;
    // Asks for one chosen cycle: the strongest line starts with 1, the others with 0 and stay
    // listed. The last column is the strength in percent.
    e.ListStrongCycles(1, lines, false, 0);
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(e.Peaks.Count()));
    EXPECT_EQ(lines[0].substr(0, 2), "1\t");
    for (std::size_t i = 1; i < lines.size(); ++i)
        EXPECT_EQ(lines[i].substr(0, 2), "0\t") << lines[i];
    EXPECT_EQ(lines[0].substr(lines[0].rfind('\t') + 1),
              qv::FormatFloatText("%5.2f", 100 * e.Peaks.GetItem(0).X));

    // A threshold no peak reaches: nothing, or exactly the best peak with at-least-one.
    e.ListStrongCycles(3, lines, false, 101);
    EXPECT_TRUE(lines.empty());
    e.ListStrongCycles(3, lines, true, 101);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].substr(0, 2), "1\t");
    const auto chosen = qv::TTurboSpectrum::ChosenPeriods(lines);
    ASSERT_EQ(chosen.size(), 1u);
    // Periods in bars come back negative, hence the sign change. The tolerance allows for the
    // rounding of the period in the text.
    EXPECT_NEAR(-chosen[0], e.Peaks.GetItem(0).Y, 1e-4);
}

TEST(TurboSpectrum, APlateauGivesNoPeak)
{
    auto e = Engine(1000);
    // A constant zero series gives equal amplitudes across the grid, and a point no higher than
    // its neighbours is not a peak.
    e.CalcSpectrum(1000, Series(1000, [](int) { return 0.0; }), 500, 750, 12, 0, 6);
    EXPECT_EQ(e.Spectrum.Count(), 501);
    EXPECT_EQ(e.Peaks.Count(), 0);
    // Empty values are skipped: a series without values has zero amplitudes and no peak.
    e.CalcSpectrum(1000, Series(1000, [](int) { return qv::EmptyValue; }), 500, 750, 12, 3, 6);
    EXPECT_EQ(e.Peaks.Count(), 0);
    EXPECT_EQ(e.Spectrum.GetItem(100).Y, 0);
}

TEST(TurboSpectrum, ChosenPeriodsReadDaysBarsAndSkipUnchosenLines)
{
    // A positive period is in days, marked D or d, and a negative one is in bars. A decimal comma
    // is accepted, while a line that is unchosen, empty, without a period or not numeric adds
    // nothing.
    const struct
    {
        std::string Line;
        std::vector<double> Periods;
    } cases[] = {
        {"1\t30D\t55.00", {30}},     {"1\t30", {-30}}, {"1\t30d", {30}},     {"0\t30D\t55.00", {}},
        {"1\t12,5\t40.00", {-12.5}}, {"", {}},         {"1\tabc\t1.00", {}}, {"1", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(qv::TTurboSpectrum::ChosenPeriods({c.Line}), c.Periods) << c.Line;
}

TEST(TurboSpectrum, OvertonesAreCappedAndShortOnesStayZero)
{
    // Two waves and a trend, none of them matched to the cycles fitted below, leave something for
    // the overtones to pick up, so a zero sum means the overtone was skipped.
    const auto s = Series(1000, [](int j) { return std::sin(j * 0.37) + std::cos(j * 1.1) + 0.01 * j; });
    auto e = Engine(1000);
    qv::TOrvuDoubleList line18, line25;
    e.FitCycles(1000, {"1\t40"}, false, 1200, nullptr, &line18, s, 2, 18, 6);
    // 40 / 5 = 8 bars is used, 40 / 6 = 6.7 bars is shorter than 7 and left out.
    EXPECT_NE(e.SinSum(0, 5), 0);
    for (int h = 6; h <= qv::TurboMaxOvertones; ++h) {
        EXPECT_EQ(e.SinSum(0, h), 0) << h;
        EXPECT_EQ(e.CosSum(0, h), 0) << h;
    }
    // The 200-bar cycle is long enough that the 7-bar limit plays no part: even 200 / 25 is 8
    // bars. Only the cap of 18 can then make the request for 25 equal the one for 18.
    e.FitCycles(1000, {"1\t200"}, false, 1200, nullptr, &line25, s, 2, 25, 6);
    const double s18 = e.SinSum(0, 18);
    EXPECT_NE(s18, 0);
    qv::TOrvuDoubleList again;
    e.FitCycles(1000, {"1\t200"}, false, 1200, nullptr, &again, s, 2, 18, 6);
    EXPECT_EQ(e.SinSum(0, 18), s18);
    EXPECT_EQ(again.Items(), line25.Items());
}

TEST(TurboSpectrum, DayCyclesPastTheBarsGoOnWithTheBarPeriod)
{
    const auto s = Series(300, [](int j) { return std::sin(2 * std::numbers::pi * j / 10.0); });
    // The same history with its bar times listed only up to bar 300, and listed up to bar 400.
    qv::TTurboSpectrum shortList(DailyTimes(300), 300, Day, qv::TurboSettings{});
    // Both engines learn from the same 300 bars. This one knows the real times of bars 301 to 400,
    // and the other has to extend its list by one Day per bar; as the bars are daily, the results
    // must agree.
    qv::TTurboSpectrum longList(DailyTimes(400), 300, Day, qv::TurboSettings{});
    qv::TOrvuDoubleList a, b, sa, sb;
    shortList.FitCycles(300, {"1\t10D"}, false, 400, &sa, &a, s, 0, 1, 6);
    longList.FitCycles(300, {"1\t10D"}, false, 400, &sb, &b, s, 0, 1, 6);
    ASSERT_EQ(a.Count(), 400);
    for (int j = 301; j <= 400; ++j) {
        EXPECT_NEAR(a.GetItem(j - 1), b.GetItem(j - 1), 1e-6) << j;
        EXPECT_NEAR(sa.GetItem(j - 1), sb.GetItem(j - 1), 1e-3 * std::fabs(sb.GetItem(j - 1)) + 1e-6) << j;
    }
    // Two flat lines would pass the comparison above as well, so the forecast is also required to
    // move.
    double swing = 0;
    for (int j = 301; j <= 400; ++j)
        swing = std::max(swing, std::fabs(a.GetItem(j - 1)));
    EXPECT_GT(swing, 10); // not a flat line
}

TEST(TurboSpectrum, TheSlopeIsTheLinesDerivativeWithItsOvertones)
{
    const auto s = Series(1000, [](int j) {
        const double x = 2 * std::numbers::pi * j / 100;
        return std::sin(x) + 0.7 * std::cos(2 * x + 0.3) + 0.4 * std::sin(3 * x + 1);
    });
    auto e = Engine(1000);
    qv::TOrvuDoubleList line, slope;
    e.FitCycles(1000, {"1\t100"}, false, 1100, &slope, &line, s, 0, 3, 4);
    // Starts and ends inside the forecast, so that both neighbours of bar j exist in the list and
    // lie past the learning border.
    for (int j = 1002; j <= 1098; j += 7) {
        // Index j is bar j + 1 and index j - 2 is bar j - 1, hence the division by 2. The slope is
        // in degrees, so it is multiplied by pi / 180 before comparing; the tolerance of 0.4
        // covers the error of the difference itself.
        const double central = (line.GetItem(j) - line.GetItem(j - 2)) / 2;
        EXPECT_NEAR(slope.GetItem(j - 1) * std::numbers::pi / 180, central, 2e-3 * 200) << j;
    }
}

TEST(TurboSpectrum, PartsGiveTheSameSpectrum)
{
    const auto s =
        Series(3000, [](int j) { return Sine40(j) + std::sin(j * 0.011) + 0.3 * std::cos(j * 0.5); });
    auto one = Engine(3000), many = Engine(3000);
    // The last argument is the number of parts, 1 against 8. The results are compared exactly, so
    // splitting the work must not change even the rounding of an amplitude.
    one.CalcSpectrum(3000, s, 500, 750, 12, 2, 6, 1);
    many.CalcSpectrum(3000, s, 500, 750, 12, 2, 6, 8);
    ASSERT_EQ(one.Spectrum.Count(), many.Spectrum.Count());
    for (int i = 0; i < one.Spectrum.Count(); ++i) {
        EXPECT_EQ(one.Spectrum.GetItem(i).Y, many.Spectrum.GetItem(i).Y) << i;
        EXPECT_EQ(one.Spectrum.GetItem(i).Tag, many.Spectrum.GetItem(i).Tag) << i;
    }
    ASSERT_EQ(one.Peaks.Count(), many.Peaks.Count());
    for (int i = 0; i < one.Peaks.Count(); ++i)
        EXPECT_EQ(one.Peaks.GetItem(i).X, many.Peaks.GetItem(i).X);
}

} // namespace

namespace {

TEST(TurboSpectrum, EachCycleOnItsOwnOscillator)
{
    qv::TTime_Set history(2000, Day);
    for (int k = 0; k < 800; ++k) {
        auto* b = history.NewBar();
        b->Time = T0 + k * Day;
        // Clears every slot first, so only the four set below carry a price and the rest count as
        // having no value.
        b->Values.fill(qv::EmptyValue);
        const double close = 100 + 5 * std::sin(2 * std::numbers::pi * k / 40) + 0.02 * k;
        for (int slot = 0; slot < 4; ++slot)
            b->Values[static_cast<std::size_t>(slot)] = close;
    }
    // Called once the bars have their times and before an engine is built on the history.
    history.CalcTimeBounds();
    qv::TTurboSpectrum e(history, qv::TurboSettings{});
    qv::TTempArray oscillator;
    qv::TOrvuDoubleList line;
    // A 40-bar cycle with ratio 2: the relative oscillator of 20 bars.
    e.FitCyclesOnOscillator(history, 800, false, 850, nullptr, &line, 2, oscillator, 0, 2, 4, {"1\t40"});
    ASSERT_EQ(oscillator.Count(), 800);

    // Builds the expected result by hand: the oscillator with windows 1 and 40 / 2 = 20, then an
    // ordinary fit on it. A second engine keeps its sums apart from those of the first.
    qv::TIndicatorDescriptor d = qv::DefaultRpoDescriptor;
    d.Kind = 3;
    d.RpoWin1 = 1;
    d.RpoWin2 = d.RpoWin3 = 20;
    d.RpoMethod = 1;
    d.RpoField = 3;
    qv::TTempArray expected;
    qv::CalcIndicator(history, d, &expected);
    qv::TTurboSpectrum plain(history, qv::TurboSettings{});
    qv::TOrvuDoubleList reference;
    plain.FitCycles(800, {"1\t40"}, false, 850, nullptr, &reference, expected, 0, 2, 4);
    ASSERT_EQ(line.Count(), 850);
    EXPECT_EQ(line.Items(), reference.Items());
    // Equal lines could both be zero, so the fit must also have found something.
    EXPECT_NE(e.SinSum(0, 1), 0);
}

} // namespace

namespace {

TEST(TurboSpectrum, AGridWithoutAUsablePeriodIsFlat)
{
    const auto s = Series(500, [](int j) { return Sine40(j); });
    auto e = Engine(500);
    // A shortest period of 0 allows no geometric grid, as 100 / 0 has no usable ratio. The 51
    // points are still created, with zero amplitudes and no peak, so callers can read the list as
    // usual.
    e.CalcSpectrum(500, s, 50, 100, 0, 0, 6);
    ASSERT_EQ(e.Spectrum.Count(), 51);
    for (int i = 0; i < 51; ++i)
        EXPECT_EQ(e.Spectrum.GetItem(i).Y, 0) << i;
    EXPECT_EQ(e.Peaks.Count(), 0);
}

} // namespace
