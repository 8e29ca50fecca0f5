// The derived values of every bar against independent textbook computations, the history check's
// warnings, large Close jumps and the guesses of a history's trade time.
#include "core/settings/settings_records.hpp"
#include "prices/series/trade_time_guess.hpp"
#include "prices/valuekinds/value_kind_names.hpp"
#include "series_fixture.hpp"

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace {

using namespace seriestest;
using qv::TTime_Set;

// Each test builds a history in memory, lets CheckPriceHistory (or a direct query) work on it and
// compares the stored results with figures the test computes itself in double precision. Bars are
// numbered from 1 while the vectors of expected values often start at 0, hence the i - 1 in many
// lookups. The four guards cover the tables whose entry 14 the volatility test reads.
class DerivedValues : public SeriesPasses
{
protected:
    testsupport::SettingGuard<qv::TValueKindNameTable> names_{qv::ValueKindNames};
    testsupport::SettingGuard<qv::TValueKindNameTable> shortNames_{qv::ValueKindShortNames};
    testsupport::SettingGuard<qv::TValueKindNameTable> fullNames_{qv::ValueKindFullNames};
    testsupport::SettingGuard<qv::TValueKindNameTable> eventNames_{qv::ValueKindEventNames};

    // A random daily history with Volume and Open Interest.
    static std::unique_ptr<TTime_Set> RandomHistory(int n, unsigned seed)
    {
        // The generator is seeded per call, so each test works on its own sequence and does not
        // depend on which tests ran before it.
        std::mt19937 rng(seed);
        std::normal_distribution<double> move(0, 1);
        std::uniform_real_distribution<double> u(0, 1);
        auto s = Series(Day);
        double c = 100, oi = 5000;
        for (int i = 1; i <= n; ++i) {
            // c still holds the previous bar's Close here, so the Open starts near it; the next
            // line then moves c on to this bar's Close. Swapping the two would tie the Open to its
            // own bar instead.
            const double o = c + move(rng) * 0.5;
            c = std::max(1.0, c + move(rng));
            // The floors, 100 here and 1 for the Close, keep both numbers positive, because the
            // expected values later divide by the Close and by the smaller Open Interest.
            oi = std::max(100.0, oi + 100 * move(rng));
            AddBar(*s, At(2020, 1, 1) + i * Day, o, std::max(o, c) + u(rng), std::min(o, c) - u(rng), c,
                   std::round(1000 + 500 * u(rng)), std::round(oi));
        }
        return s;
    }
    // A textbook exponential average of a sequence: seeded with the first value, factor 2 / (N + 1).
    static std::vector<double> Ema(const std::vector<double>& x, int N)
    {
        // With N = 3 the factor is 0.5, so the sequence 10, 20 gives 10 and then 0.5 * 20 + 0.5 *
        // 10 = 15.
        const double a = 2.0 / (N + 1);
        std::vector<double> e(x.size());
        for (std::size_t i = 0; i < x.size(); ++i)
            e[i] = i == 0 ? x[0] : a * x[i] + (1 - a) * e[i - 1];
        return e;
    }
    static void ExpectSingle(float actual, double expected, const char* what, int bar)
    {
        // The bars store single precision, so the tolerance is relative above 1 and absolute below
        // it: an expected 250 may be off by 0.0005, an expected 0.1 by 0.000002.
        EXPECT_NEAR(actual, expected, 2e-6 * std::max(1.0, std::fabs(expected))) << what << " bar " << bar;
    }
};

TEST_F(DerivedValues, ExponentialAveragesOfTheClose)
{
    auto s = RandomHistory(300, 1);
    s->CheckPriceHistory();
    std::vector<double> close;
    for (int i = 1; i <= s->Count(); ++i)
        close.push_back(s->Bar(i)->Close());
    // The position in this list is the index into CloseEma, so the order must match the order in
    // which the bars store their averages.
    const int periods[9] = {3, 5, 7, 9, 14, 20, 30, 40, 50};
    for (std::size_t p = 0; p < 9; ++p) {
        const auto ema = Ema(close, periods[p]);
        // The first average is the first Close itself with no arithmetic on it, so it is compared
        // exactly after rounding to single precision.
        EXPECT_EQ(s->Bar(1)->CloseEma[p], static_cast<float>(close[0]));
        for (int i = 1; i <= s->Count(); ++i)
            ExpectSingle(s->Bar(i)->CloseEma[p], ema[static_cast<std::size_t>(i - 1)], "CloseEma", i);
    }
}

TEST_F(DerivedValues, MacdHistogramInPerCentOfTheClose)
{
    auto s = RandomHistory(300, 2);
    s->CheckPriceHistory();
    std::vector<double> close;
    for (int i = 1; i <= s->Count(); ++i)
        close.push_back(s->Bar(i)->Close());
    // Both averages start at the first Close, so their difference, and with it the signal line and
    // the histogram, is 0 at bar 1.
    const auto fast = Ema(close, 12), slow = Ema(close, 26);
    std::vector<double> macd(close.size());
    for (std::size_t i = 0; i < close.size(); ++i)
        macd[i] = fast[i] - slow[i];
    const auto signal = Ema(macd, 9);
    for (int i = 1; i <= s->Count(); ++i) {
        const auto k = static_cast<std::size_t>(i - 1);
        // A difference of 1.5 against a signal of 1.0 at a Close of 200 gives 0.5 * 100 / 200 =
        // 0.25 per cent.
        ExpectSingle(s->Bar(i)->MacdHistPct, (macd[k] - signal[k]) * 100 / close[k], "MacdHistPct", i);
    }
}

TEST_F(DerivedValues, VolumeOpenInterestAndPayoffAgainstTheirAverages)
{
    auto s = RandomHistory(200, 3);
    s->Bar(50)->Values[4] = E; // a gap in the Volume: the averages begin again after it
    s->CheckPriceHistory();
    const int n = s->Count();
    // Indexed by bar number, with element 0 unused. Bar 1 has no predecessor and bar 50 no Volume,
    // so both stay empty and restart the average in the check below.
    std::vector<double> raw(static_cast<std::size_t>(n) + 1, E);
    for (int i = 2; i <= n; ++i) {
        const auto *b = s->Bar(i), *p = s->Bar(i - 1);
        const double mid = (b->High() + b->Low()) / 2, pmid = (p->High() + p->Low()) / 2;
        const double v = b->Values[4], oi = b->Values[5], poi = p->Values[5];
        // Bar 51 is still computed, since it takes the mid price and Open Interest of bar 50 but
        // not its Volume.
        if (v == E) continue;
        // Equal mid prices fall under -1, which has no effect because the factor mid - pmid is
        // then 0.
        const double sign = mid > pmid ? 1 : -1;
        // With the mid price going from 100 to 101, a Volume of 1000 and Open Interest going from
        // 5000 to 5100, this is 1 * 0.01 * 1000 * (100 * 2 / 5000 + 1) = 10.4. The same move
        // downwards gives -10 * (1 - 0.04) = -9.6.
        raw[static_cast<std::size_t>(i)] =
            (mid - pmid) * 0.01 * v * (sign * std::fabs(oi - poi) * 2 / std::min(oi, poi) + 1);
    }
    // Averages of |x| with 2 / 51, beginning again at the first value after an empty one.
    auto check = [&](auto value, auto field, const char* what) {
        const double a = 2.0 / 51;
        // An empty avg means that no average is running, both at the start and after a gap.
        double avg = E;
        for (int i = 1; i <= n; ++i) {
            const double x = value(i);
            if (x == E) {
                avg = E;
                EXPECT_EQ(field(*s->Bar(i)), qv::EmptySingle) << what << " " << i;
                continue;
            }
            // The average takes in the current value before the division. After 1000, a value of
            // 1510 moves it to 1000 + 510 * 2 / 51 = 1020, and the expected ratio is 1510 / 1020,
            // about 1.48. The first value after a gap is divided by its own size, giving 1 or -1.
            avg = avg == E ? std::fabs(x) : avg + (std::fabs(x) - avg) * a;
            ExpectSingle(field(*s->Bar(i)), x / avg, what, i);
        }
    };
    check([&](int i) { return s->Bar(i)->Values[4]; },
          [](const qv::TSingle_Time_Set& b) { return b.RelVolume; }, "RelVolume");
    // The gap is in the Volume alone, so this average must run through bar 50 without starting
    // again.
    check([&](int i) { return s->Bar(i)->Values[5]; },
          [](const qv::TSingle_Time_Set& b) { return b.RelOpenInt; }, "RelOpenInt");
    // The values carry a sign but their average is taken over sizes, so the result keeps the
    // direction of the price move.
    check([&](int i) { return raw[static_cast<std::size_t>(i)]; },
          [](const qv::TSingle_Time_Set& b) { return b.PayoffIndex; }, "PayoffIndex");

    // VolumeRatio against the 26-bar average of the Volume itself.
    const double a = 2.0 / 27;
    // Bar 1 only seeds the average, and the loop ends before the gap at bar 50, so no restart is
    // needed here.
    double avg = s->Bar(1)->Values[4];
    for (int i = 2; i < 50; ++i) {
        avg += (s->Bar(i)->Values[4] - avg) * a;
        // The average already contains this bar's Volume: from 1000, a Volume of 1270 lifts it to
        // 1020, and the ratio is 250 / 1020, about 0.245.
        ExpectSingle(s->Bar(i)->VolumeRatio, (s->Bar(i)->Values[4] - avg) / avg, "VolumeRatio", i);
    }
    EXPECT_EQ(s->Bar(50)->VolumeRatio, qv::EmptySingle);
}

TEST_F(DerivedValues, TrueRangeVolatilityAndStochastics)
{
    auto s = RandomHistory(120, 4);
    s->CheckPriceHistory();
    const int n = s->Count();
    // TrVolatility: the 12-bar mean of |x - mean12(x)|, x the true range in per cent of Close.
    std::vector<double> x(static_cast<std::size_t>(n) + 1), dev(static_cast<std::size_t>(n) + 1, E);
    for (int i = 1; i <= n; ++i)
        x[static_cast<std::size_t>(i)] = s->Bar(i)->TrueRange(false, true);
    auto mean12 = [](const std::vector<double>& v, int i) {
        double sum = 0;
        for (int j = i - 11; j <= i; ++j) {
            // A window that reaches before bar 1 or meets an empty value has no mean at all; it is
            // not averaged over fewer bars.
            if (j < 1 || v[static_cast<std::size_t>(j)] == E) return E;
            sum += v[static_cast<std::size_t>(j)];
        }
        return sum / 12;
    };
    for (int i = 1; i <= n; ++i) {
        const double m = mean12(x, i);
        // Each bar is measured against the mean of the window ending at that same bar, so the
        // first deviation exists at bar 12.
        if (m != E) dev[static_cast<std::size_t>(i)] = std::fabs(x[static_cast<std::size_t>(i)] - m);
    }
    for (int i = 1; i <= n; ++i) {
        const double expected = mean12(dev, i);
        if (expected == E)
            EXPECT_EQ(s->Bar(i)->TrVolatility, qv::EmptySingle) << i;
        else
            ExpectSingle(s->Bar(i)->TrVolatility, expected, "TrVolatility", i);
    }
    // The second mean needs twelve deviations, bars 12 to 23, so bar 23 is the first with a value.
    // These two lines pin that border independently of the loop above.
    EXPECT_EQ(s->Bar(22)->TrVolatility, qv::EmptySingle);
    EXPECT_NE(s->Bar(23)->TrVolatility, qv::EmptySingle);

    // %D: the mean of the last three %K (value kinds 29..32); slow %D the mean of three %D.
    for (int i = 40; i <= n; ++i)
        for (std::size_t p = 0; p < 4; ++p) {
            double d = 0;
            for (int j = i - 2; j <= i; ++j)
                d += s->Bar(j)->GetValue(29 + static_cast<int>(p)) / 3;
            ExpectSingle(s->Bar(i)->StochD[p], d, "StochD", i);
            // This starts from the stored StochD values, not from d, so it tests the second
            // smoothing step separately from the first.
            const double slow =
                (s->Bar(i)->StochD[p] + s->Bar(i - 1)->StochD[p] + s->Bar(i - 2)->StochD[p]) / 3.0;
            ExpectSingle(s->Bar(i)->StochSlowD[p], slow, "StochSlowD", i);
        }
}

TEST_F(DerivedValues, DirectionalIndicatorsOfASteadyRise)
{
    auto s = Series(Day);
    for (int i = 1; i <= 30; ++i)
        AddBar(*s, i * Day, 100 + i, 101 + i, 99 + i, 100 + i);
    s->CheckPriceHistory();
    for (std::size_t p = 0; p < 4; ++p) {
        // Directional movement compares a bar with the one before it, which bar 1 lacks.
        EXPECT_EQ(s->Bar(1)->PlusDI[p], qv::EmptySingle);
        for (int i = 2; i <= 30; ++i) {
            EXPECT_GT(s->Bar(i)->PlusDI[p], 0) << i;
            // High and Low both rise by 1 per bar, so there is no downward movement and the value
            // is exactly 0, with no tolerance.
            EXPECT_EQ(s->Bar(i)->MinusDI[p], 0) << i;
        }
    }
    for (int i = 1; i <= 14; ++i)
        EXPECT_EQ(s->Bar(i)->Adx, qv::EmptySingle) << i;
    // With the minus side at 0, the difference of the two indicators equals their sum, which is
    // 100 per cent on each bar. Bar 15 is the fourteenth bar that has a predecessor.
    for (int i = 15; i <= 30; ++i)
        EXPECT_NEAR(s->Bar(i)->Adx, 100, 1e-4) << i;
}

TEST_F(DerivedValues, VolatilityGradesTheReturnsInFiveBins)
{
    auto s = RandomHistory(500, 5);
    s->Bar(100)->Values[3] = s->Bar(99)->Close(); // an unchanged Close
    s->CheckPriceHistory();
    // Each return needs a previous Close, so 500 bars give 499 returns and bar 1 gets no grade.
    EXPECT_EQ(s->VolatilityList.Count(), 499);
    EXPECT_EQ(s->Bar(1)->Volatility, qv::EmptySingle);
    EXPECT_EQ(s->Bar(100)->Volatility, 0);
    // The grade rises with the return and spans -5..5.
    std::vector<std::pair<double, float>> graded;
    // The return is taken relative to the newer Close: from 100 to 125 it is 1 - 100 / 125 = 0.2.
    // Pairing it with the grade lets the sort order the grades by return.
    for (int i = 2; i <= s->Count(); ++i)
        graded.emplace_back(1 - s->Bar(i - 1)->Close() / s->Bar(i)->Close(), s->Bar(i)->Volatility);
    std::sort(graded.begin(), graded.end());
    for (std::size_t k = 1; k < graded.size(); ++k)
        ASSERT_LE(graded[k - 1].second, graded[k].second + 1e-6) << k;
    EXPECT_NEAR(graded.front().second, -5, 1e-6);
    EXPECT_NEAR(graded.back().second, 5, 1e-6);
    // Of 499 sorted returns the middle one has index 249, so these two positions check that the
    // sign changes somewhere around the middle.
    EXPECT_LT(graded[200].second, 0);
    EXPECT_GT(graded[300].second, 0);

    s->ComputeDerivedValues(false); // without the volatility step the values stay
    EXPECT_EQ(s->Bar(100)->Volatility, 0);

    EXPECT_EQ(qv::ValueKindNames[14], "Volatility(0.1500)");
    EXPECT_EQ(qv::ValueKindFullNames[14], "Volatility(0.1500)");
    EXPECT_EQ(qv::ValueKindShortNames[14], "VX(0.1500)");
    EXPECT_EQ(qv::ValueKindEventNames[14], "VOLATILITY(0.1500)");
}

TEST_F(DerivedValues, HistoryCheckListsCloseJumps)
{
    // The expected messages contain dates as day.month.year, so the order is set before the check
    // writes them.
    qv::TextOptions().DateOrder = 0;
    auto s = Series(Day);
    // The Close falls from 100 to 5 between day 5 and day 6. The list shows three bars up to the
    // jump, then "While", then three bars from it on.
    for (int d = 1; d <= 10; ++d)
        AddClose(*s, At(2024, 3, d, 12), d <= 5 ? 100 : 5);
    s->CheckPriceHistory();
    EXPECT_EQ(s->Messages,
              (std::vector<std::string>{"The downloaded price history is possible corruped!",
                                        "03.03.2024  Close=100.00", "04.03.2024  Close=100.00",
                                        "05.03.2024  Close=100.00", "While", "06.03.2024  Close=5.0000",
                                        "07.03.2024  Close=5.0000", "08.03.2024  Close=5.0000"}));

    // At the first and at the newest pair only the bars that exist; a zero Close is no divisor.
    auto t = Series(Day);
    // The rise from 100 to 1001 is the jump, with just one bar after it. The step from 0 to 100
    // must not be reported as a jump of its own.
    for (const double c : {0.0, 100.0, 100.0, 1001.0})
        AddClose(*t, At(2024, 3, 1 + t->Count(), 12), c);
    t->CheckPriceHistory();
    EXPECT_EQ(t->Messages,
              (std::vector<std::string>{"The downloaded price history is possible corruped!",
                                        "01.03.2024  Close=0.00000", "02.03.2024  Close=100.00",
                                        "03.03.2024  Close=100.00", "While", "04.03.2024  Close=1001.00"}));

    // Steady histories and a single bar list nothing; each check starts a new list.
    auto u = Series(Day);
    AddClose(*u, Day, 100);
    // A leftover message is planted to show that the check clears the list even when it has
    // nothing to report.
    u->Messages = {"old"};
    u->CheckPriceHistory();
    EXPECT_TRUE(u->Messages.empty());
    AddClose(*u, 2 * Day, 150);
    u->CheckPriceHistory();
    EXPECT_TRUE(u->Messages.empty());
    TTime_Set empty(10, Day);
    empty.CheckPriceHistory();
    EXPECT_TRUE(empty.Messages.empty());
}

TEST_F(DerivedValues, HistoryCheckWarnsOfAHighBelowTheLow)
{
    qv::TextOptions().DateOrder = 0;
    // An index file's columns read as Open, High, Low, Close: a High below the Low on some days.
    auto s = Series(Day);
    AddBar(*s, At(2024, 3, 1, 12), 10, 11, 9, 10);
    AddBar(*s, At(2024, 3, 2, 12), 10, 9, 11, 10);
    AddBar(*s, At(2024, 3, 3, 12), 10, 10, 10, 10); // equal is no fault
    s->CheckPriceHistory();
    EXPECT_EQ(s->Messages,
              (std::vector<std::string>{qv::HighBelowLowWarning, "02.03.2024  High=9.0000  Low=11.00"}));

    // Many such bars: the first three and their number.
    for (int d = 4; d <= 8; ++d)
        AddBar(*s, At(2024, 3, d, 12), 10, 9, 11, 10);
    // The bad days are 2 and 4 to 8, six in all. The list holds the warning, days 2, 4 and 5, and
    // the total, which makes five entries; day 3 with its equal prices is passed over.
    s->CheckPriceHistory();
    ASSERT_EQ(s->Messages.size(), 5u);
    EXPECT_EQ(s->Messages[0], qv::HighBelowLowWarning);
    EXPECT_EQ(s->Messages[3].substr(0, 10), "05.03.2024");
    EXPECT_EQ(s->Messages[4], "6 bars in all");
}

TEST_F(DerivedValues, LargeCloseJumps)
{
    auto s = Series(Day);
    for (const double c : {100.0, 110.0, 0.0, 50.0})
        AddClose(*s, s->Count() * Day, c);
    // The 9.52 matches 10 / 105, the change over the mean of the two Closes; over the older Close
    // it would be 10, over the newer one 9.09.
    EXPECT_TRUE(s->HasLargeCloseJumps(9));   // 100 -> 110 is 9.52 %
    EXPECT_FALSE(s->HasLargeCloseJumps(10)); // the pairs with a zero Close count as no change
    EXPECT_TRUE(s->HasLargeCloseJumps(0));
    // A series without bars has no pair to compare, so even a limit of 0 finds nothing.
    EXPECT_FALSE(Series(Day)->HasLargeCloseJumps(0));
}

TEST_F(DerivedValues, TradeTimeGuesses)
{
    auto nine = Series(Day);
    for (int d = 1; d <= 9; ++d)
        AddClose(*nine, d * Day, 1);
    // Nine bars are too few for a guess: the kind is -1 and GuessTradeTime returns false. The
    // tenth bar added below is enough for both to succeed.
    EXPECT_EQ(qv::GuessTradeTimeKind(*nine, Day), -1);
    qv::TTradeTime guess;
    EXPECT_FALSE(qv::GuessTradeTime(*nine, guess, Day));
    AddClose(*nine, 10 * Day, 1);
    EXPECT_EQ(qv::GuessTradeTimeKind(*nine, Day), 0);
    EXPECT_TRUE(qv::GuessTradeTime(*nine, guess, Day));
    EXPECT_EQ(guess.Kind, 0);

    // Half-hour bars 09:30..16:00 New York time (five hours behind universal time) over five days.
    auto intraday = Series(30 * Minute);
    intraday->OwnTimeZone.Periods = {qv::MakeZonePeriod(-5, 1970, 1, 1, 0)};
    intraday->TradeTime.NoWeekends = 1;
    // 2 to 5 January 2024 are Tuesday to Friday and the 8th is a Monday. The first bar of a day is
    // at 14.5 universal time and the last at 14.5 + 13 * 0.5 = 21, which are 9.5 and 16 in the
    // series' zone.
    for (const int d : {2, 3, 4, 5, 8})
        for (int k = 0; k <= 13; ++k)
            AddClose(*intraday, At(2024, 1, d, 9.5 + 5 + k * 0.5), 1);
    EXPECT_EQ(qv::GuessTradeTimeKind(*intraday, 30 * Minute), 1);
    ASSERT_TRUE(qv::GuessTradeTime(*intraday, guess, 30 * Minute));
    EXPECT_EQ(guess.Kind, 1);
    // The guessed hours are in the series' own time zone, not the universal time in which the bars
    // are stored.
    EXPECT_EQ(guess.OpenHour, 9.5);
    EXPECT_EQ(guess.CloseHour, 16);
    EXPECT_EQ(guess.Open2Hour, 0);
    EXPECT_EQ(guess.NoWeekends, 1); // the rest is the series' record

    // Four-hour bars on Mondays, Wednesdays and Fridays: the days are at least a day apart.
    auto weekly = Series(4 * 60 * Minute);
    // Six days with two bars each give twelve bars, above the nine that proved too few.
    for (const int d : {1, 3, 5, 8, 10, 12})
        for (const double h : {8.0, 12.0})
            AddClose(*weekly, At(2024, 1, d, h), 1);
    EXPECT_EQ(qv::GuessTradeTimeKind(*weekly, 4 * 60 * Minute), 2);
    ASSERT_TRUE(qv::GuessTradeTime(*weekly, guess, 4 * 60 * Minute));
    EXPECT_EQ(guess.WeekOpenHour, 8);
    EXPECT_EQ(guess.WeekCloseHour, 12);
}

} // namespace
