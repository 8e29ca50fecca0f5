// A bar read through its value kinds, on small series whose derived fields are set by hand.
#include "core/binary/real48.hpp"
#include "core/settings/bar_count.hpp"
#include "core/settings/price_settings.hpp"
#include "core/settings/settings_records.hpp"
#include "core/time/julian_time.hpp"
#include "core/time/ts_data.hpp"
#include "prices/series/single_time_set.hpp"
#include "prices/series/time_set.hpp"
#include "support/setting_guard.hpp"

#include <array>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <random>
#include <vector>

namespace {

using qv::EmptyValue;
using qv::TSingle_Time_Set;
using qv::TTime_Set;

constexpr double Day = qv::OneDayJC;
constexpr double E = EmptyValue;

struct Ohlc
{
    double o, h, l, c;
};

// A daily series of the bars (volume, open interest and slot 6 empty unless set).
std::unique_ptr<TTime_Set> Series(const std::vector<Ohlc>& bars)
{
    testsupport::SettingGuard<std::int32_t> capacity(qv::BarCapacity);
    auto s = std::make_unique<TTime_Set>(qv::MaxBarCapacity, Day);
    double t = 1.0;
    for (const auto& b : bars) {
        TSingle_Time_Set* bar = s->NewBar();
        bar->Values.fill(E);
        bar->Time = t;
        bar->Values[0] = b.o;
        bar->Values[1] = b.h;
        bar->Values[2] = b.l;
        bar->Values[3] = b.c;
        t += Day;
    }
    return s;
}

void ExpectValue(double expected, double actual, int kind)
{
    if (expected == E)
        EXPECT_EQ(actual, E) << "kind " << kind;
    else
        EXPECT_NEAR(actual, expected, 1e-9 * std::max(1.0, std::fabs(expected))) << "kind " << kind;
}

TEST(BarValues, EveryKindOnAThreeBarFixture)
{
    testsupport::SettingGuard<std::uint8_t> hurst(qv::HurstMethod);
    qv::HurstMethod = 1;
    auto s = Series({{100, 110, 95, 105}, {106, 112, 104, 107}, {107, 115, 103, 104}});
    TSingle_Time_Set& b = *s->Bar(3);
    b.Values[4] = 1200;
    b.Values[5] = 530;
    b.Values[6] = 45;
    b.TrVolatility = 1.5f;
    b.VolumeRatio = 0.25f;
    b.Adx = 22.5f;
    b.StochD = {40, 41, 42, 43};
    b.StochSlowD = {30, 31, 32, 33};
    b.RelVolume = 1.25f;
    b.RelOpenInt = 0.75f;
    b.PayoffIndex = -0.5f;
    b.PlusDI = {20, 21, 22, 23};
    b.MinusDI = {10, 12, 14, 16};
    b.CloseEma = {103, 103.5f, 104.5f, 105,   105.5f,
                  106, 106.5f, 107,    107.5f}; // N 3, 5, 7, 9, 14, 20, 30, 40, 50
    b.MacdHistPct = 0.125f;
    b.Volatility = 2.25f;

    const double O = 107, H = 115, L = 103, C = 104;     // this bar
    const double pO = 106, pH = 112, pL = 104, pC = 107; // the previous one
    const double C1 = 105;                               // two bars back
    const double pct = 100.0 / C;
    const double mid = (H + L) / 2; // 109, above E3 (103) and above pC
    std::vector<std::pair<int, double>> cases = {
        {0, O},
        {1, H},
        {2, L},
        {3, C},
        {4, 1200},
        {5, 530},
        {6, 45},
        {7, (H - L) * pct},
        {8, (C - O) * pct},
        {9, (O - L) * pct},
        {10, O},
        {11, C},
        {12, (H + L + C) / 3},
        {13, mid},
        {14, 1.5},
        {15, (O - pL) / C},
        {16, (O - pH) * pct},
        {17, (O - pC) * pct},
        {18, (O - pO) * pct},
        {19, (C - pL) * pct},
        {20, (C - pH) * pct},
        {21, (C - pC) * pct},
        {22, (C - pO) * pct},
        {23, (H - pC) * pct},
        {24, (H - pH) * pct},
        {25, (L - pL) * pct},
        {26, (L - pC) * pct},
        {27, 0.25},
        {28, 22.5},
        {61, (C - C1) * 100 / C1}, // ROC over 2 bars; the longer ones reach past the first bar
        {62, E},
        {66, E},
        {67, 1.25},
        {68, 0.75},
        {69, -0.5},
        {70, (C - O) * 1.25 / (H - L)},
        {71, 0.125},
        {81, E}, // three bars are far too few for the Hurst exponent
        {82, std::log(C / pC)},
        {83, -1},
        {84, 1},  // (H + L) 218 against 216
        {85, 1},  // 218 against 2 pC = 214
        {86, 1},  // H 115 against 112
        {87, -1}, // L 103 against 104
        {88, (218.0 - 216.0) * 0.5 / C},
        {89, (218.0 - 214.0) * 0.5 / C},
        {90, 2.25},
        {91, (H - 104.5) * 100 / 104.5}, // mid above E3: High against E7
        {92, (H - 103) * 100 / 103},     // mid above pC: High against E3, E7, E14, E50
        {93, (H - 104.5) * 100 / 104.5},
        {94, (H - 105.5) * 100 / 105.5},
        {95, (H - 107.5) * 100 / 107.5},
        {111, E},
        {-1, E},
    };
    // The stochastics need at least N div 2 bars; the %D tables are the bar's own.
    for (int k = 29; k <= 32; ++k)
        cases.push_back({k, E});
    for (int i = 0; i < 4; ++i) {
        cases.push_back({33 + i, 40.0 + i});
        cases.push_back({37 + i, E});
        cases.push_back({41 + i, 30.0 + i});
        cases.push_back({45 + i, 10});
        cases.push_back({49 + i, 20.0 + i});
        cases.push_back({53 + i, 10.0 + 2 * i});
        cases.push_back({57 + i, 10.0 - i});
    }
    const float ema[9] = {103, 103.5f, 104.5f, 105, 105.5f, 106, 106.5f, 107, 107.5f};
    for (int i = 0; i < 9; ++i)
        cases.push_back({72 + i, (C - ema[i]) * 100 / ema[i]});
    // Directions against 1..5 bars back of High, Low and Close; 0 past the first bar.
    const double dirs[3][5] = {{1, 1, 0, 0, 0}, {-1, 1, 0, 0, 0}, {-1, -1, 0, 0, 0}};
    for (int g = 0; g < 3; ++g)
        for (int lag = 0; lag < 5; ++lag)
            cases.push_back({96 + 5 * g + lag, dirs[g][lag]});

    std::vector<bool> seen(111, false);
    for (const auto& [kind, expected] : cases) {
        ExpectValue(expected, b.GetValue(kind), kind);
        if (kind >= 0 && kind <= 110) seen[static_cast<std::size_t>(kind)] = true;
    }
    for (int k = 0; k <= 110; ++k)
        if (k < 62 || k > 66) {
            EXPECT_TRUE(seen[static_cast<std::size_t>(k)]) << "kind " << k << " untested";
        }
}

TEST(BarValues, FirstBarHasNoPreviousBar)
{
    auto s = Series({{100, 110, 95, 105}, {106, 112, 104, 107}});
    const TSingle_Time_Set& first = *s->Bar(1);
    for (int k = 15; k <= 26; ++k)
        EXPECT_EQ(first.GetValue(k), E) << k;
    for (int k = 82; k <= 89; ++k)
        EXPECT_EQ(first.GetValue(k), E) << k;
    for (int k = 96; k <= 110; ++k)
        EXPECT_EQ(first.GetValue(k), 0) << k;
    // The true range of the first bar is its High - Low only.
    EXPECT_EQ(first.TrueRange(false, false), 15);
    EXPECT_EQ(first.TrueRange(true, true), 15 * 100.0 / 105); // Close above Open: rising
    // With a previous bar the distance from its Close counts; a falling bar is signed negative.
    auto gap = Series({{100, 110, 95, 105}, {90, 92, 88, 89}});
    EXPECT_EQ(gap.get()->Bar(2)->TrueRange(false, false), 105 - 88);
    EXPECT_EQ(gap.get()->Bar(2)->TrueRange(true, false), -(105 - 88));
}

TEST(BarValues, FlatAndUnchangedBars)
{
    testsupport::SettingGuard<std::uint8_t> mode(qv::BodyToRangeMode);
    auto s = Series({{99, 101, 98, 100}, {101, 102, 102, 102}, {101, 103, 100, 102}});
    TSingle_Time_Set& flat = *s->Bar(2); // High = Low
    flat.RelVolume = 1.5f;
    EXPECT_DOUBLE_EQ(flat.GetValue(8), (102.0 - 100) * 100 / 102); // from the previous Close
    EXPECT_EQ(flat.GetValue(70), E);
    EXPECT_EQ(flat.OpenInRange(), E);
    qv::BodyToRangeMode = 0;
    EXPECT_EQ(flat.BodyToRange(), E);
    qv::BodyToRangeMode = 1;
    EXPECT_DOUBLE_EQ(flat.BodyToRange(), (102.0 - 101) / 102);
    qv::BodyToRangeMode = 2;
    EXPECT_EQ(s->Bar(3)->BodyToRange(), E);

    const TSingle_Time_Set& unchanged = *s->Bar(3); // Close as the bar before
    EXPECT_EQ(unchanged.GetValue(82), E);
    EXPECT_EQ(unchanged.GetValue(83), 0);
    EXPECT_DOUBLE_EQ(unchanged.OpenInRange(), (101.0 - 100) / 3);
}

TEST(BarValues, BalancedOscillatorsTakeLowWhenTheMidIsNotAbove)
{
    auto s = Series({{100, 110, 95, 120}, {106, 112, 104, 107}});
    TSingle_Time_Set& b = *s->Bar(2); // mid 108: below the previous Close 120 and below E3
    b.CloseEma = {109, 0, 110, 0, 111, 0, 0, 0, 112};
    EXPECT_DOUBLE_EQ(b.GetValue(91), (104.0 - 110) * 100 / 110);
    EXPECT_DOUBLE_EQ(b.GetValue(92), (104.0 - 109) * 100 / 109);
    EXPECT_DOUBLE_EQ(b.GetValue(95), (104.0 - 112) * 100 / 112);
    EXPECT_EQ(b.GetValue(73), E); // an average of 0 divides nothing
}

TEST(BarValues, StochasticNeedsHalfItsWindow)
{
    std::vector<Ohlc> bars;
    for (int i = 0; i < 10; ++i)
        bars.push_back({100.0 + i, 101.0 + i, 99.0 + i, 100.5 + i});
    auto s = Series(bars);
    // Bar 4 has seen four bars: enough for N = 9 (at least 4), too few for N = 14 (7).
    const TSingle_Time_Set& b4 = *s->Bar(4);
    EXPECT_DOUBLE_EQ(b4.GetValue(29), (103.5 - 99) * 100 / (104 - 99));
    EXPECT_EQ(b4.GetValue(30), E);
    double low = 0, high = 0;
    s->Bar(10)->HighLowRange(9, 4, low, high);
    EXPECT_EQ(low, 100);
    EXPECT_EQ(high, 110);
    EXPECT_DOUBLE_EQ(s->Bar(10)->Stochastic(9), (109.5 - 100) * 100 / 10);
    s->Bar(10)->StochD[0] = 50;
    EXPECT_DOUBLE_EQ(s->Bar(10)->GetValue(37), 95 - 50);
}

TEST(BarValues, FirstBreakoutWalksAtMost10000Bars)
{
    std::vector<Ohlc> flat(10005, {100, 100, 100, 100});
    auto s = Series(flat);
    int steps = 7;
    EXPECT_EQ(s->Bar(1)->FirstBreakout(1.0, steps), 0);
    EXPECT_EQ(steps, -1);

    auto up =
        Series({{100, 100, 100, 100}, {100, 100, 100, 100.5}, {100, 100, 100, 99.5}, {100, 100, 100, 101.5}});
    EXPECT_EQ(up->Bar(1)->FirstBreakout(1.0, steps), 1);
    EXPECT_EQ(steps, 3);
    up->Bar(4)->Values[3] = 98;
    EXPECT_EQ(up->Bar(1)->FirstBreakout(1.0, steps), -1);
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(up->Bar(1)->FirstBreakout(5.0, steps), 0); // the series ends inside the band
    EXPECT_EQ(steps, -1);
}

TEST(BarValues, HurstExponentNeedsFortyEightPointsAndStaysInZeroToOne)
{
    testsupport::SettingGuard<std::uint8_t> hurst(qv::HurstMethod);
    qv::HurstMethod = 1;
    std::mt19937 rng(7);
    std::normal_distribution<double> step(0, 1);
    std::vector<Ohlc> walk;
    double c = 100;
    for (int i = 0; i < 60; ++i) {
        c += step(rng);
        walk.push_back({c, c, c, c});
    }
    auto s = Series(walk);
    EXPECT_EQ(s->Bar(48)->GetValue(81), E); // 47 points
    const double h49 = s->Bar(49)->GetValue(81);
    ASSERT_NE(h49, E); // 48 points
    for (int i = 49; i <= 60; ++i) {
        const double h = s->Bar(i)->GetValue(81);
        ASSERT_NE(h, E) << i;
        EXPECT_GE(h, 0) << i;
        EXPECT_LE(h, 1) << i;
    }
    // Moves that grow by half every bar: the fitted slope is far above 1 and is limited to it.
    std::vector<Ohlc> burst;
    double move = 1;
    c = 0;
    for (int i = 0; i < 55; ++i, move *= 1.5) {
        c += move;
        burst.push_back({c, c, c, c});
    }
    EXPECT_EQ(Series(burst)->Bar(55)->HurstExponent(50), 1.0);
    // An unknown method computes nothing.
    qv::HurstMethod = 2;
    EXPECT_EQ(s->Bar(60)->GetValue(81), E);
}

TEST(BarValues, DirectionalMoveAndPercentChange)
{
    auto s = Series({{100, 110, 95, 105}, {106, 112, 90, 107}, {106, 120, 91, 107}});
    // Bar 2: the fall of the Low (5) beats the rise of the High (2).
    EXPECT_EQ(s->Bar(2)->DirectionalMove(), 90 - 95);
    EXPECT_EQ(s->Bar(3)->DirectionalMove(), 120 - 112);
    EXPECT_EQ(s->Bar(1)->DirectionalMove(), E);
    s->Bar(2)->Values[1] = E; // without the ranges: the change of Close
    EXPECT_EQ(s->Bar(2)->DirectionalMove(), 107 - 105);
    EXPECT_DOUBLE_EQ(s->Bar(3)->PercentChange(2, 3), (107.0 - 105) * 100 / 105);
    s->Bar(1)->Values[3] = 0;
    EXPECT_EQ(s->Bar(3)->PercentChange(2, 3), E);
    EXPECT_EQ(s->Bar(3)->BarAt(-2), s->Bar(1));
    EXPECT_EQ(s->Bar(1)->BarAt(2), s->Bar(3));
    EXPECT_EQ(s->Bar(1)->BarAt(3), nullptr);
}

TEST(BarLife, CreateClearAndAssign)
{
    TSingle_Time_Set b;
    EXPECT_EQ(b.Time, 0);
    EXPECT_EQ(b.MacdHistPct, qv::EmptySingle);
    EXPECT_EQ(b.TrVolatility, 0);
    EXPECT_EQ(b.VolumeRatio, 0);
    EXPECT_EQ(b.Adx, 0);
    EXPECT_EQ(b.CloseEma[8], qv::EmptySingle);
    EXPECT_EQ(b.Volatility, qv::EmptySingle);
    EXPECT_EQ(b.Spare[2], qv::EmptySingle);
    EXPECT_EQ(b.Values[15], 0);
    EXPECT_EQ(b.SegmentNo, -1);

    b.Time = 3;
    b.Volatility = 1;
    b.SegmentNo = 4;
    b.Values[3] = 10;
    b.Adx = 5;
    b.Clear();
    EXPECT_EQ(b.Values[3], E);
    EXPECT_EQ(b.Adx, qv::EmptySingle);
    EXPECT_EQ(b.Time, 3);
    EXPECT_EQ(b.Volatility, 1);
    EXPECT_EQ(b.SegmentNo, 4);

    TSingle_Time_Set prev, next, source;
    source.Prev = &prev;
    source.Next = &next;
    source.Values[2] = 7;
    source.SegmentNo = 9;
    TSingle_Time_Set copy;
    copy.SegmentNo = 2;
    copy.Assign(source);
    EXPECT_EQ(copy.Prev, &prev);
    EXPECT_EQ(copy.Next, nullptr);
    EXPECT_EQ(copy.Values[2], 7);
    EXPECT_EQ(copy.SegmentNo, 2);
}

TEST(BarLoading, PriceRecordTakesItsPricesAndTheZoneOffset)
{
    qv::T_TZ zone; // -5 before 2007-03-11 3:00 summer time, -4 from then on
    zone.Periods = {qv::MakeZonePeriod(-5, 1970, 1, 1, 0), qv::MakeZonePeriod(-4, 2007, 3, 11, 3)};
    qv::TSData r;
    r.Year = 2007;
    r.Month = 3;
    r.Day = 12;
    r.Open = qv::DoubleToReal48(10.5);
    r.Close = qv::DoubleToReal48(11.25);
    r.Volume = qv::DoubleToReal48(1e6);
    TSingle_Time_Set b;
    EXPECT_TRUE(b.LoadFromDataRecord(r, zone, 9.5)); // no time: 9:30
    EXPECT_NEAR(b.Time, qv::JulianCenturies1900(2007, 3, 12, 13.5), 1e-12);
    EXPECT_EQ(b.Open(), 10.5);
    EXPECT_EQ(b.Close(), 11.25);
    EXPECT_EQ(b.Values[4], 1e6);
    EXPECT_EQ(b.High(), 0);
    EXPECT_EQ(b.Values[6], E);
    r.Time = 16;
    r.Day = 9;
    b.LoadFromDataRecord(r, qv::T_TZ(), 9.5); // no zone: the default exchange offset, -5
    EXPECT_NEAR(b.Time, qv::JulianCenturies1900(2007, 3, 9, 21), 1e-12);
}

TEST(BarLoading, QuoteLineByColumns)
{
    testsupport::SettingGuard<std::uint8_t> comma(qv::TextOptions().DecimalComma);
    testsupport::SettingGuard<std::uint8_t> zoneMode(qv::TimeZoneMode);
    auto s = Series({});
    s->OwnTimeZone.Periods = {qv::MakeZonePeriod(-5, 1970, 1, 1, 0), qv::MakeZonePeriod(-4, 2007, 3, 11, 3)};
    const qv::TQuoteLineLayout dateOnly{5, 0, 0, false}; // M/D/Y, no time
    const qv::TQuoteLineLayout withTime{5, 1, 0, false}; // M/D/Y 21:45[:15]
    TSingle_Time_Set b;

    // Only the Open column: four equal prices, and the series shows the Close alone.
    s->ShownSlots = qv::MakeByteSet({0, 1, 6});
    ASSERT_TRUE(b.LoadFromQuoteLine(*s, "1/2/2005 1234.5", {1, 0, 0, 0, 0, 0, 0}, dateOnly, 9.5, 0));
    for (int k = 0; k <= 3; ++k)
        EXPECT_EQ(b.Values[static_cast<std::size_t>(k)], 1234.5) << k;
    EXPECT_EQ(b.Values[4], E);
    EXPECT_EQ(s->ShownSlots, qv::MakeByteSet({3}));
    EXPECT_NEAR(b.Time, qv::JulianCenturies1900(2005, 1, 2, 14.5), 1e-12);

    // Columns in any order; quotes are blanks; summer time through the zone, or the fixed offset.
    s->ShownSlots = qv::MakeByteSet({0});
    ASSERT_TRUE(b.LoadFromQuoteLine(*s, "\"7/1/2010\" 10:30, 1, 4, 0.5, 3, 77", {1, 2, 3, 4, 0, 0, 5},
                                    withTime, 9.5, 0));
    EXPECT_EQ(b.Open(), 1);
    EXPECT_EQ(b.High(), 4);
    EXPECT_EQ(b.Low(), 0.5);
    EXPECT_EQ(b.Close(), 3);
    EXPECT_EQ(b.Values[6], 77);
    EXPECT_EQ(s->ShownSlots, qv::MakeByteSet({0}));
    EXPECT_NEAR(b.Time, qv::JulianCenturies1900(2010, 7, 1, 14.5), 1e-12);
    qv::TimeZoneMode = 1;
    ASSERT_TRUE(b.LoadFromQuoteLine(*s, "7/1/2010 10:30 1 4 0.5 3", {1, 2, 3, 4, 0, 0, 0}, withTime, 9.5, 0));
    EXPECT_NEAR(b.Time, qv::JulianCenturies1900(2010, 7, 1, 15.5), 1e-12);
    qv::TimeZoneMode = 0;

    // An evening session: hours below the day-begin hour belong to the next day.
    ASSERT_TRUE(b.LoadFromQuoteLine(*s, "7/1/2010 10:30 1", {1, 0, 0, 0, 0, 0, 0}, withTime, 9.5, 18));
    EXPECT_NEAR(b.Time, qv::JulianCenturies1900(2010, 7, 2, 14.5), 1e-12);
    ASSERT_TRUE(b.LoadFromQuoteLine(*s, "7/1/2010 1", {1, 0, 0, 0, 0, 0, 0}, dateOnly, 9.5, 18));
    EXPECT_NEAR(b.Time, qv::JulianCenturies1900(2010, 7, 1, 13.5), 1e-12); // a daily line has no hour

    // Decimal commas: "," ends no word and is the decimal point.
    qv::TextOptions().DecimalComma = 1;
    ASSERT_TRUE(b.LoadFromQuoteLine(*s, "1/2/2020 1,5;2,25 0,75", {1, 2, 3, 0, 0, 0, 0}, dateOnly, 9.5, 0));
    EXPECT_EQ(b.Open(), 1.5);
    EXPECT_EQ(b.High(), 2.25);
    EXPECT_EQ(b.Low(), 0.75);
    EXPECT_EQ(b.Close(), 1.5);
    qv::TextOptions().DecimalComma = 0;

    // A word that is not a number, or a date that does not read, fails the line.
    EXPECT_FALSE(b.LoadFromQuoteLine(*s, "1/2/2020 1.5 abc", {1, 2, 0, 0, 0, 0, 0}, dateOnly, 9.5, 0));
    EXPECT_FALSE(b.LoadFromQuoteLine(*s, "13/2/2020 1.5", {1, 0, 0, 0, 0, 0, 0}, dateOnly, 9.5, 0));
    // A missing column leaves its slot empty; a long line is read as its first 255 characters.
    ASSERT_TRUE(b.LoadFromQuoteLine(*s, "1/2/2020 1.5 2", {1, 2, 9, 0, 0, 0, 0}, dateOnly, 9.5, 0));
    EXPECT_EQ(b.Low(), 1.5); // missing: takes the Open
    EXPECT_TRUE(b.LoadFromQuoteLine(*s, "1/2/2020 1.5 " + std::string(100000, '7'), {1, 0, 0, 0, 0, 0, 0},
                                    dateOnly, 9.5, 0));
    // Two slots may share a column; a column past the words, or numbered past any line, finds none.
    ASSERT_TRUE(b.LoadFromQuoteLine(*s, "1/2/2020 1.5 2.5;3", {1, 2, 3, 3, 4, 255, 1}, dateOnly, 9.5, 0));
    EXPECT_EQ((std::array{b.Open(), b.High(), b.Low(), b.Close(), b.Values[4], b.Values[5], b.Values[6]}),
              (std::array{1.5, 2.5, 3.0, 3.0, E, E, 1.5}));
}

} // namespace
