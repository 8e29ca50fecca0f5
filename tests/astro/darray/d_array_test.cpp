/*
 * Checks an array of numbers with freely chosen index bounds, in which a reserved empty value
 * marks a gap. Most tests build an array from a list, run one operation on it and compare the
 * elements, which come back rounded to the six-byte storage format. How gaps are treated is the
 * common thread: range searches skip them, smoothing restarts or fills across them, and drawing
 * breaks or bridges the line. Drawing is checked through a canvas that records pen steps, so no
 * screen is needed.
 */
#include "astro/darray/d_array.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace {

using qv::EmptyValue;
using qv::TDArray;

// Records the pen's moves and lines.
struct RecordingCanvas
{
    struct Step
    {
        bool line;
        int x, y;
    };
    std::vector<Step> steps;
    void MoveTo(int x, int y) { steps.push_back({false, x, y}); }
    void LineTo(int x, int y) { steps.push_back({true, x, y}); }
};

// The first value lands on index lo and Hi is inclusive, so three values from 10 occupy 10 to 12.
TDArray Make(int lo, const std::vector<double>& values)
{
    TDArray a(lo, lo + static_cast<int>(values.size()) - 1);
    for (std::size_t k = 0; k < values.size(); ++k)
        a.SetValue(lo + static_cast<int>(k), values[k]);
    return a;
}

std::vector<double> Values(const TDArray& a)
{
    std::vector<double> v;
    for (int i = a.Lo; i <= a.Hi; ++i)
        v.push_back(a.GetValue(i));
    return v;
}

TEST(TDArrayStorage, CreateFillsZeroAndKeepsTheRange)
{
    TDArray a(-100, 100);
    EXPECT_EQ(a.Count(), 201);
    EXPECT_EQ(a.Min, 0);
    EXPECT_EQ(a.Max, 1);
    for (int i = -100; i <= 100; ++i)
        ASSERT_EQ(a.GetValue(i), 0.0);
    EXPECT_FALSE(a.HasData(-100, 100));
    a.SetValue(50, EmptyValue);
    EXPECT_FALSE(a.HasData(-100, 100)); // empty and 0 are no data
    a.SetValue(-7, 2.5);
    EXPECT_TRUE(a.HasData(-1000, 1000)); // clipped to Lo..Hi
    // The range -6 to 100 just misses the 2.5 at -7 and holds only zeros and the empty value set
    // at 50.
    EXPECT_FALSE(a.HasData(-6, 100));
    EXPECT_FALSE(a.HasData(200, 300)); // nothing left after clipping
}

TEST(TDArrayStorage, ValuesAreSixByteReals)
{
    TDArray a(0, 3);
    a.SetValue(0, EmptyValue);
    EXPECT_EQ(a.GetValue(0), EmptyValue); // exactly
    a.SetValue(1, 0.1);
    EXPECT_NE(a.GetValue(1), 0.1);
    EXPECT_NEAR(a.GetValue(1), 0.1, 0.1 * 1e-12);
    a.SetValue(2, -123456.789);
    EXPECT_NEAR(a.GetValue(2), -123456.789, 123456.789 * 1e-11);
    a.Fill(7.0);
    EXPECT_EQ(Values(a), (std::vector<double>{7, 7, 7, 7}));
    // A fill stores what SetValue stores: the rounded value, the empty value for what cannot be held.
    for (const double v : {0.1, -123456.789, 0.0, 1e39, std::nan("")}) {
        TDArray one(0, 0);
        one.SetValue(0, v);
        a.Fill(v);
        EXPECT_EQ(Values(a), std::vector<double>(4, one.GetValue(0))) << v;
    }
}

TEST(TDArrayStorage, UnstorableValuesBecomeEmptyAndOutsideIndicesAreIgnored)
{
    TDArray a(0, 2);
    a.SetValue(0, 1e39); // beyond the format
    a.SetValue(1, std::nan(""));
    EXPECT_EQ(a.GetValue(0), EmptyValue);
    EXPECT_EQ(a.GetValue(1), EmptyValue);
    a.SetValue(5, 3.0); // outside Lo..Hi: not stored, nothing overwritten
    EXPECT_EQ(a.GetValue(5), EmptyValue);
    EXPECT_EQ(a.GetValue(2), 0.0);
}

TEST(TDArrayRange, MinMaxSkipEmptyValues)
{
    TDArray a = Make(10, {3, EmptyValue, -2, 8, 8});
    a.UpdateMinMax();
    EXPECT_EQ(a.Min, -2);
    EXPECT_EQ(a.Max, 8);
    a.UpdateMinMaxInRange(10, 11);
    EXPECT_EQ(a.Min, 3);
    EXPECT_EQ(a.Max, 3);
    TDArray e = Make(0, {EmptyValue, EmptyValue});
    e.UpdateMinMax();
    // With no value to look at, the search keeps its starting bounds, so Min ends up above Max.
    // Callers can recognise an array without data by that.
    EXPECT_EQ(e.Min, 1e38);
    EXPECT_EQ(e.Max, -1e38);
}

TEST(TDArraySmooth, Methods)
{
    const double E = EmptyValue;
    struct Case
    {
        int n, method;
        std::vector<double> in, out;
    };
    // Worked by hand: the exponential row moves 2 / (N + 1) of the way to each new value, so 10
    // and 16 give 10 + 6 * 2/3 = 14. In the centred row the first element is (0 + 3/2) / 1.5 = 1,
    // and the gap at the end takes the value of its only neighbour, 6.
    const std::vector<Case> cases = {
        {0, 0, {1, 2, 3}, {1, 2, 3}},                          // N = 0: unchanged
        {2, 0, {1, 3, 5, E, 9}, {E, 2, 4, E, E}},              // trailing mean; a gap empties the window
        {2, 1, {2, 4, E, 10, 16}, {2, 10.0 / 3.0, E, 10, 14}}, // exponential restarts after a gap
        {1, 2, {0, 3, 6, E}, {1, 3, 5, 6}},                    // centred, weights 1 and 1/2
        {1, 3, {0, 0, 9, 0, 0}, {0, 3, 3, 3, 0}},              // one three-point pass, ends kept
        {2, 3, {0, 0, 9, 0, 0}, {0, 2, 3, 2, 0}},              // two passes
        {1, 3, {E, E, E}, {E, E, E}},
        {1, 7, {1, 2}, {1, 2}}, // unknown method: unchanged
    };
    for (const Case& c : cases) {
        TDArray a = Make(-1, c.in);
        a.Smooth(c.n, c.method);
        const std::vector<double> got = Values(a);
        ASSERT_EQ(got.size(), c.out.size());
        for (std::size_t k = 0; k < got.size(); ++k)
            EXPECT_NEAR(got[k], c.out[k], 1e-9) << "N " << c.n << " method " << c.method << " element " << k;
    }
}

TEST(TDArrayAngles, UnwrapMakesAnglesContinuous)
{
    // Each angle is shifted by whole turns until it lies within half a turn of the one before: 10
    // after 350 becomes 370. In the second array 20 follows -170 and becomes -340, a step of -170
    // and not +190.
    TDArray a = Make(0, {350, 10, 30});
    a.UnwrapAngles();
    EXPECT_EQ(Values(a), (std::vector<double>{350, 370, 390}));

    TDArray b = Make(0, {10, 350, 330, 190, 20});
    b.UnwrapAngles();
    EXPECT_EQ(Values(b), (std::vector<double>{10, -10, -30, -170, -340}));

    TDArray c = Make(0, {350, EmptyValue, 20}); // a gap: continue from the last angle
    c.UnwrapAngles();
    EXPECT_EQ(Values(c), (std::vector<double>{350, EmptyValue, 380}));
}

TEST(TDArrayRange, TrimmedRange)
{
    // 11 elements, Hi - Lo = 10: keeping 80 % excludes round(2) = 2, one pass.
    TDArray a = Make(0, {5, 1, 9, 100, 3, -50, 7, 2, 8, 4, 6});
    double high = 0, low = 0;
    // Each pass drops one value from both ends. The first drops 100 and -50, leaving 9 and 1;
    // three passes also drop 9, 8, 1 and 2, leaving 7 and 3. The second argument caps how many
    // values may be excluded.
    a.TrimmedRange(80, 100, high, low);
    EXPECT_EQ(high, 9);
    EXPECT_EQ(low, 1);
    a.TrimmedRange(40, 100, high, low); // excludes 6: three passes
    EXPECT_EQ(high, 7);
    EXPECT_EQ(low, 3);
    a.TrimmedRange(40, 2, high, low); // at most two excluded
    EXPECT_EQ(high, 9);
    EXPECT_EQ(low, 1);
    TDArray e = Make(0, {EmptyValue, EmptyValue});
    e.TrimmedRange(50, 10, high, low);
    EXPECT_EQ(high, -1e300);
    EXPECT_EQ(low, 1e300);
}

TEST(TDArrayDraw, SegmentsSkipGapsAndPolylineBridgesThem)
{
    // Five elements over a width of 40 lie 10 apart. The vertical axis points down, so the value
    // 10 of 40 is drawn at 100 - 25 = 75.
    const qv::TRect r{0, 0, 40, 100};
    TDArray a = Make(0, {0, 10, EmptyValue, 30, 40});
    RecordingCanvas seg;
    a.DrawInRange(seg, r, 0, 40);
    ASSERT_EQ(seg.steps.size(), 4u); // segments 0-1 and 3-4
    EXPECT_FALSE(seg.steps[0].line);
    EXPECT_EQ(seg.steps[0].x, 0);
    EXPECT_EQ(seg.steps[0].y, 100);
    EXPECT_EQ(seg.steps[1].x, 10);
    EXPECT_EQ(seg.steps[1].y, 75);
    EXPECT_FALSE(seg.steps[2].line);
    EXPECT_EQ(seg.steps[3].x, 40);
    EXPECT_EQ(seg.steps[3].y, 0);

    RecordingCanvas poly;
    a.DrawPolyline(poly, r, 0, 4, 0, 40);
    ASSERT_EQ(poly.steps.size(), 3u); // one move, then lines only
    EXPECT_FALSE(poly.steps[0].line);
    EXPECT_TRUE(poly.steps[1].line);
    EXPECT_TRUE(poly.steps[2].line);
    EXPECT_EQ(poly.steps[2].x, 40);

    RecordingCanvas none;
    a.DrawInRange(none, r, 5, 5); // high not above low
    a.DrawSegments(none, r, 0, 4, 10, 0);
    EXPECT_TRUE(none.steps.empty());

    RecordingCanvas offset;
    // The offset is added to the value before scaling: 0 + 10 in the range 0 to 50 is a fifth of
    // the height, which gives y = 80.
    a.DrawOffsetInRange(offset, r, 10, 0, 50);
    ASSERT_FALSE(offset.steps.empty());
    EXPECT_EQ(offset.steps[0].y, 80);

    TDArray flat = Make(0, {3, 3, 3});
    RecordingCanvas autoRange;
    flat.DrawAutoRange(autoRange, r, 0);
    EXPECT_TRUE(autoRange.steps.empty()); // Max not above Min
}

} // namespace
