// The working value arrays: smoothing, lags and turns, loading from a series and writing back.
#include "prices/series/temp_array.hpp"
#include "series_fixture.hpp"

#include <cmath>
#include <random>
#include <vector>

namespace {

using qv::TTempArray;
using namespace seriestest;

TTempArray Array(std::initializer_list<double> values)
{
    TTempArray a(static_cast<int>(values.size()));
    // Entries count from 1, which is why filling starts there and why the other helpers shift by
    // one against a std::vector.
    int i = 1;
    for (const double v : values)
        a[i++] = v;
    return a;
}

// Entry 0 is skipped and the copy ends at Count(), so whatever the buffer holds outside the
// entries does not enter a comparison.
std::vector<double> Entries(const TTempArray& a)
{
    return std::vector<double>(a.Values.begin() + 1, a.Values.begin() + 1 + a.Count());
}

void ExpectEntries(const TTempArray& a, const std::vector<double>& expected, const char* what)
{
    // Stopping here on a wrong count keeps the loop from reading past the end of the expected
    // values. ASSERT leaves this helper, not the calling test.
    ASSERT_EQ(a.Count(), static_cast<int>(expected.size())) << what;
    for (int i = 1; i <= a.Count(); ++i)
        EXPECT_NEAR(a[i], expected[static_cast<std::size_t>(i - 1)], 1e-12) << what << " entry " << i;
}

TEST(TempArray, SmoothingMethods)
{
    // What n means depends on the method: the window length for 0 and 1, the reach to either side
    // for 2, and the number of passes for 3.
    struct Case
    {
        const char* what;
        std::vector<double> in;
        int n, method;
        std::vector<double> out;
    };
    // With n = 3 the exponential factor is 2 / (3 + 1) = 0.5, so 10, 20 gives 15, and after the
    // gap 40 starts afresh. Centred weights over 1, 2, 4 give (1 / 2 + 2 + 4 / 2) / 2 = 4.5 / 2 in
    // the middle. A three-point pass averages the non-empty neighbours as they were before the
    // pass: 0, 0, 9, 0, 0 becomes 0, 3, 3, 3, 0 and then 0, 2, 3, 2, 0.
    const std::vector<Case> cases = {
        {"simple mean of 3", {1, 2, 3, 4, 5}, 3, 0, {E, E, 2, 3, 4}},
        {"simple mean across a gap", {1, 2, E, 4, 5, 6}, 2, 0, {E, 1.5, E, E, 4.5, 5.5}},
        {"exponential begins again after a gap", {10, 20, E, 40, 50}, 3, 1, {10, 15, E, 40, 45}},
        {"exponential keeps an empty first entry", {E, 20, 30}, 1, 1, {E, 20, 30}},
        {"centred weights, N 0 copies", {1, E, 3}, 0, 2, {1, E, 3}},
        {"centred weights 1 / (|i - j| + 1)", {1, 2, 4}, 1, 2, {2 / 1.5, 4.5 / 2, 5 / 1.5}},
        {"centred weights skip empty entries", {E, E, 6}, 1, 2, {E, 6, 6}},
        {"three-point passes keep both ends", {1, E, 3, E}, 1, 3, {1, 2, 3, E}},
        {"two three-point passes", {0, 0, 9, 0, 0}, 2, 3, {0, 2, 3, 2, 0}},
    };
    for (const auto& c : cases) {
        TTempArray a(static_cast<int>(c.in.size()));
        for (std::size_t i = 0; i < c.in.size(); ++i)
            a[static_cast<int>(i) + 1] = c.in[i];
        TTempArray work(1); // grows as needed
        a.Smooth(c.n, c.method, work);
        ExpectEntries(a, c.out, c.what);
    }
}

TEST(TempArray, SmoothingWithoutAWindowLeavesTheArray)
{
    // Methods 4 and -1 do not exist. They are included so that a window of 0 or less and an
    // unknown method are also tried together.
    for (const int method : {0, 1, 2, 3, 4, -1})
        for (const int n : {0, -1, -5}) {
            TTempArray a = Array({1, E, 3, 4});
            TTempArray work(4);
            a.Smooth(n, method, work);
            EXPECT_EQ(Entries(a), (std::vector<double>{1, E, 3, 4})) << method << " " << n;
        }
    TTempArray a = Array({1, 2});
    TTempArray work(2);
    a.Smooth(3, 4, work); // no such method
    EXPECT_EQ(Entries(a), (std::vector<double>{1, 2}));
}

// The running mean equals the mean of each window, also where the magnitudes vary widely.
TEST(TempArray, SimpleMeanEqualsTheWindowMeans)
{
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> u(0, 1);
    const int n = 20000;
    TTempArray a(n);
    for (int i = 1; i <= n; ++i) {
        const double r = u(rng);
        // About one entry in a hundred is empty and four in a hundred reach up to 1e9, the rest
        // lie within 0.5 of zero. A running sum that has added and subtracted 1e9 can keep a
        // rounding error far larger than the small values that follow.
        a[i] = r < 0.01 ? E : (r < 0.05 ? 1e9 * u(rng) : u(rng) - 0.5);
    }
    for (const int window : {1, 7, 250}) {
        // The smoothing overwrites its array, so it works on a copy and a remains the reference
        // for the windows summed below.
        TTempArray s = a, work(n);
        s.Smooth(window, 0, work);
        for (int i = 1; i <= n; ++i) {
            double sum = 0, magnitude = 0;
            // A window that would begin before entry 1 is incomplete and must give E, just like
            // one containing an empty entry.
            bool empty = i - window + 1 < 1;
            for (int j = std::max(1, i - window + 1); j <= i && !empty; ++j) {
                if (a[j] == E) empty = true;
                sum += a[j];
                // The tolerance grows with the sizes inside this window alone. An error left over
                // from a large value that has already dropped out is therefore not excused.
                magnitude += std::fabs(a[j]);
            }
            if (empty) {
                ASSERT_EQ(s[i], E) << window << " " << i;
            } else {
                // Both sums round by about the last digit of the window's magnitude.
                ASSERT_NEAR(s[i], sum / window, 1e-14 * magnitude + 1e-15) << window << " " << i;
            }
        }
    }
}

TEST(TempArray, LagsAndChangedValues)
{
    const TTempArray a = Array({4, 5, 6});
    // A lag of L reads entry I - L, so a negative lag looks ahead: (1, -2) reads entry 3. Entry 0
    // and entry 4 lie outside and give E.
    EXPECT_EQ(a.GetLagged(1, 1), E);
    EXPECT_EQ(a.GetLagged(3, 0), 6);
    EXPECT_EQ(a.GetLagged(3, 2), 4);
    EXPECT_EQ(a.GetLagged(1, -2), 6);
    EXPECT_EQ(a.GetLagged(2, -2), E);

    const TTempArray b = Array({1, 1, E, 1, 2, E});
    // From entry 1 the search passes over the equal 1 in entry 2, the gap in entry 3 and the equal
    // 1 in entry 4, and answers with the 2 in entry 5.
    EXPECT_EQ(b.NextChangedValue(1), 2);
    EXPECT_EQ(b.NextChangedValue(3), E); // an empty entry
    EXPECT_EQ(b.NextChangedValue(5), E); // nothing follows
    EXPECT_EQ(b.NextChangedValue(6), E); // I >= Count
}

TEST(TempArray, TurnsBridgePlateaus)
{
    struct Case
    {
        std::vector<double> v;
        int turns;
    };
    // In 1, 2, 2, 1 the first 2 counts, because it rose from 1 and the next different value is 1
    // again. The second 2 does not, as its predecessor is equal, so a plateau is one turn.
    for (const auto& c : std::vector<Case>{{{1, 2, 2, 1}, 1},
                                           {{1, 2, 3}, 0},
                                           {{1, 3, 2, 3}, 2},
                                           {{1, 2, E, 2, 1}, 1}, // a gap inside the plateau is bridged too
                                           {{5, 5, 5, 5}, 0}}) {
        TTempArray a(static_cast<int>(c.v.size()));
        for (std::size_t i = 0; i < c.v.size(); ++i)
            a[static_cast<int>(i) + 1] = c.v[i];
        EXPECT_EQ(a.CountTurns(), c.turns) << c.v.size();
    }
}

// The one-pass count equals the count by NextChangedValue at every index, on curves full of
// plateaus and gaps.
TEST(TempArray, TurnsInOnePassEqualTheDefinition)
{
    std::mt19937 rng(3);
    std::uniform_int_distribution<int> level(0, 3), kind(0, 9);
    for (int round = 0; round < 50; ++round) {
        const int n = 300;
        TTempArray a(n);
        double v = 0;
        for (int i = 1; i <= n; ++i) {
            const int k = kind(rng);
            if (k < 5) v = level(rng); // else the plateau goes on
            // A gap leaves v alone, so the same level can continue behind it. That produces the
            // plateaus with gaps inside that are hardest for a single pass.
            a[i] = k == 9 ? E : v;
        }
        int expected = 0;
        for (int i = 2; i <= n - 1; ++i) {
            const double next = a.NextChangedValue(i);
            // Both differences have the same sign at a peak or a trough, so their product is
            // positive. An equal predecessor makes it 0, which counts a plateau at its first
            // entry. Empty values are ruled out first because E would otherwise take part as a
            // number.
            if (a[i - 1] != E && a[i] != E && next != E && (a[i] - next) * (a[i] - a[i - 1]) > 0) ++expected;
        }
        ASSERT_EQ(a.CountTurns(), expected) << round;
    }
}

TEST(TempArray, DifferencesAndBlends)
{
    TTempArray m(0);
    // Entry 4 is 10 - 4 = 6. Entry 3 is empty itself and entry 5 would need the empty entry 3, so
    // both give E. The target starts with no entries and takes on the size of the source.
    m.Momentum(Array({1, 4, E, 10, 20}), 2);
    EXPECT_EQ(Entries(m), (std::vector<double>{E, E, E, 6, E}));
    TTempArray self = Array({1, 2, 4});
    // Source and target are the same array here. If entry 2 were overwritten with 1 before entry 3
    // was worked out, the result would be 4 - 1 = 3 and not 2.
    self.Momentum(self, 1);
    EXPECT_EQ(Entries(self), (std::vector<double>{E, 1, 2}));

    TTempArray a = Array({1, 2, E, 4});
    // The array's own weight is 2 and the partner's 0.5: 1 * 2 + 10 * 0.5 = 7. An empty entry on
    // either side empties the result.
    a.Blend(Array({10, E, 30}), 2, 0.5);
    EXPECT_EQ(Entries(a), (std::vector<double>{7, E, E, E})); // the fourth entry has no partner

    TTempArray b(0);
    b.Assign(Array({3, 4}));
    EXPECT_EQ(Entries(b), (std::vector<double>{3, 4}));
    b.Fill(E);
    EXPECT_EQ(Entries(b), (std::vector<double>{E, E}));
}

class TempArraySeries : public SeriesPasses
{
};

TEST_F(TempArraySeries, LoadersFromTheBars)
{
    qv::TTime_Set s(10, Day);
    AddBar(s, 1 * Day, 10, 12, 9, 11, 500);
    AddBar(s, 2 * Day, 11, E, 10, 11); // no High
    AddBar(s, 3 * Day, 12, 13, 11, 12.5);
    TTempArray a(1); // loaders grow a short array
    // 107 is the middle of High and Low, (12 + 9) / 2 = 10.5 for bar 1. Bar 2 has no High and so
    // no middle.
    a.LoadField(s, 107);
    EXPECT_EQ(Entries(a), (std::vector<double>{10.5, E, 12}));
    a.LoadField(s, 106);
    // 106 averages High, Low and Close: (12 + 9 + 11) / 3.
    EXPECT_NEAR(a[1], 32.0 / 3, 1e-12);
    EXPECT_EQ(a[2], E);
    a.LoadField(s, 104);
    EXPECT_EQ(Entries(a), (std::vector<double>{500, E, E}));
    a.LoadField(s, 3);
    EXPECT_EQ(Entries(a), (std::vector<double>{11, 11, 12.5}));
    a.LoadField(s, 21); // a value kind: the Close against the previous Close in per cent
    EXPECT_EQ(a[1], E);
    // The rise from 11 to 12.5 is divided by the bar's own Close, 1.5 * 100 / 12.5 = 12, and not
    // by the previous one.
    EXPECT_NEAR(a[3], 1.5 * 100 / 12.5, 1e-12);
    a.LoadField(s, 200); // no such field: the entries stay
    EXPECT_NEAR(a[3], 12, 1e-12);
    a.LoadValueKind(s, 13);
    EXPECT_EQ(Entries(a), (std::vector<double>{10.5, E, 12}));
    a.LoadBarTimes(s);
    EXPECT_EQ(Entries(a), (std::vector<double>{Day, 2 * Day, 3 * Day}));

    a.LoadBarMove(s, 0); // bar 1 Close - Open; bar 2 a doji: the next Close - this Close; the last empty
    EXPECT_EQ(Entries(a), (std::vector<double>{1, 1.5, E}));
    a.LoadBarMove(s, 1);
    // Mode 1 gives the moves of mode 0 in per cent of the bar's own Close: 1 * 100 / 11 here and
    // 1.5 * 100 / 11 for bar 2.
    EXPECT_NEAR(a[1], 100.0 / 11, 1e-12);
    EXPECT_NEAR(a[2], 150.0 / 11, 1e-12);
    a.LoadBarMove(s, 2);
    EXPECT_EQ(Entries(a), (std::vector<double>{E, E, E}));

    a.LoadTrueRange(s, false);
    // Bar 1 has no previous Close, so its range is its own High - Low, 12 - 9.
    EXPECT_EQ(a[1], 3);
    EXPECT_EQ(a[2], 1); // from Low 10 to the previous Close 11
    EXPECT_EQ(a[3], E);

    TTempArray out = Array({1, 2});
    out.StoreToSlot(s, 9); // the first two bars only
    EXPECT_EQ(s.Bar(1)->Values[9], 1);
    EXPECT_EQ(s.Bar(2)->Values[9], 2);
    EXPECT_EQ(s.Bar(3)->Values[9], E);
}

TEST_F(TempArraySeries, DerivedSlot)
{
    qv::TTime_Set s(10, Day);
    for (const double c : {1.0, 3.0, 6.0, 10.0})
        AddClose(s, c * Day, c);
    s.SlotNames[7] = "Close copy";
    s.SlotStyle[7] = 1;
    for (int i = 1; i <= 4; ++i)
        s.Bar(i)->Values[7] = s.Bar(i)->Close();
    // The gap empties two results, its own and the next one, whose predecessor it is. With entry 1
    // lacking a predecessor, 10 - 6 = 4 is the one difference left.
    s.Bar(2)->Values[7] = E;
    s.DeriveSlot(7, 1);
    EXPECT_EQ(s.SlotNames[7], "Derive(Close copy,1)");
    EXPECT_EQ(s.SlotStyle[7], 0);
    const std::vector<double> expected{E, E, E, 4};
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(s.Bar(i)->Values[7], expected[static_cast<std::size_t>(i - 1)]) << i;
    s.SlotNames[7] = std::string(48, 'x');
    s.DeriveSlot(7, 2);
    // "Derive(" and ",2)" add 10 characters to the 48, and the resulting 58 are cut to 50.
    EXPECT_EQ(s.SlotNames[7].size(), 50u);
}

} // namespace
