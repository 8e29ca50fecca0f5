// The distribution curve: bins, spreading, re-binning, the scale, the shape statistic and the diagrams.
#include "core/drawing/price_scale.hpp"
#include "core/lists/double_list.hpp"
#include "prices/distribution/distribution.hpp"
#include "support/paint_test_support.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

using painttest::Picture;
using qv::TDistribution;

namespace {

// Marks a bin without data, which is not the same as a bin whose sum is 0. The same value stands
// for "no limit" in SetScaleLimits and for a hidden bin in a mask.
constexpr double E = qv::EmptyValue;

// Counts the bins that were touched; a bin whose values add up to 0 still counts.
int NonEmptySums(const TDistribution& d)
{
    int n = 0;
    for (double v : d.Sum)
        if (v != E) ++n;
    return n;
}

} // namespace

TEST(Distribution, CreationDefaults)
{
    TDistribution d;
    EXPECT_EQ(d.Color1, 4805714u);
    EXPECT_EQ(d.Color3, 4805714u);
    EXPECT_EQ(d.Color2, 255u);
    EXPECT_EQ(d.Color4, 16711680u);
    EXPECT_EQ(d.GradientSteps, 24);
    EXPECT_TRUE(d.ClearBackground);
    // -1 keeps the colour as it was, so only the second and fourth change.
    d.SetColors(-1, 7, -1, 9);
    EXPECT_EQ(d.Color1, 4805714u);
    EXPECT_EQ(d.Color2, 7u);
    EXPECT_EQ(d.Color4, 9u);
    // The caption keeps the first five characters.
    d.SetLabel("Degrees");
    EXPECT_EQ(d.Caption, "Degre");
}

TEST(Distribution, AddValueTakesTheNearestBinInsideTheRange)
{
    TDistribution d;
    // The range is 1500 steps wide, so a bin is 360 / 1500 = 0.24 wide, and both ends have a bin
    // of their own: Low is bin 0 and High bin 1500.
    d.SetRange(0, 360);
    EXPECT_TRUE(d.AddValue(360, 2.0));
    EXPECT_EQ(d.Sum[1500], 2.0);
    EXPECT_EQ(d.Weight[1500], 1.0);
    // Each value adds itself to the sum and 1 to the weight, which later gives means.
    EXPECT_TRUE(d.AddValue(360, 1.0));
    EXPECT_EQ(d.Sum[1500], 3.0);
    EXPECT_EQ(d.Weight[1500], 2.0);
    // One bin width (0.24) above High lands in bin 1501: refused, nothing changed.
    EXPECT_FALSE(d.AddValue(360 + 0.24, 5.0));
    // The same below Low: this is bin -1.
    EXPECT_FALSE(d.AddValue(-0.24, 5.0));
    EXPECT_EQ(NonEmptySums(d), 1);
    // Half a bin rounds to the even neighbour: 0.12 is bin 0.5 -> 0, 0.36 is 1.5 -> 2.
    EXPECT_TRUE(d.AddValue(0.12, 1.0));
    EXPECT_TRUE(d.AddValue(0.36, 1.0));
    EXPECT_EQ(d.Sum[0], 1.0);
    EXPECT_EQ(d.Sum[2], 1.0);
    // NaN belongs to no bin and is refused like a value outside the range.
    EXPECT_FALSE(d.AddValue(std::nan(""), 1.0));

    d.SetRange(5, 5); // no width: everything goes to bin 0
    // Setting a range also empties the bins; the sums gathered over the old range would mean
    // nothing in the new one.
    EXPECT_EQ(NonEmptySums(d), 0);
    EXPECT_TRUE(d.AddValue(123, 4.0));
    EXPECT_EQ(d.Sum[0], 4.0);
}

TEST(Distribution, AddSmoothedSpreadsAGaussianAndWrapsAtTheEnds)
{
    TDistribution d;
    // Spreading counts bins differently from AddValue: it divides the range into 1501 parts and
    // truncates, so here 700.5 lies in bin 700, whereas AddValue rounds to the nearest of 1500
    // steps.
    d.SetRange(0, 1501); // one unit a bin
    d.AddSmoothed(false, 700.5, 10, 2.0);
    // Bins 690..710 around bin 700, weight 1 at the centre and exp(-7.29) at the edges.
    EXPECT_DOUBLE_EQ(d.Weight[700], 1.0);
    // The sum takes weight times value, 1 * 2.0 at the centre.
    EXPECT_DOUBLE_EQ(d.Sum[700], 2.0);
    EXPECT_NEAR(d.Weight[710], std::exp(-7.29), 1e-15);
    EXPECT_NEAR(d.Weight[690], std::exp(-7.29), 1e-15);
    EXPECT_EQ(d.Sum[689], E);
    EXPECT_EQ(d.Sum[711], E);

    // Near High: without Wrap the bins beyond 1500 are dropped, with it they reach the lowest bins.
    TDistribution plain, wrapped;
    plain.SetRange(0, 1501);
    wrapped.SetRange(0, 1501);
    plain.AddSmoothed(false, 1498, 6, 1.0);
    wrapped.AddSmoothed(true, 1498, 6, 1.0);
    EXPECT_EQ(plain.Sum[0], E);
    // The kernel covers 1492 to 1504: nine bins up to 1500, and four more that go to bins 0 to 3
    // when wrapped, 13 in all.
    EXPECT_EQ(NonEmptySums(plain), 9); // 1492..1500
    EXPECT_EQ(NonEmptySums(wrapped), 13);
    // Unwrapped bin 1502 (4 from the centre of 6) lands in bin 1.
    const double t = 4 * 2.7 / 6;
    EXPECT_DOUBLE_EQ(wrapped.Weight[1], std::exp(-t * t));
    EXPECT_EQ(wrapped.Sum[5], E);

    // An orb narrower than one bin, a negative orb: nothing changes, not even an empty sum.
    TDistribution narrow;
    narrow.SetRange(0, 1501);
    // 700.3, 700.5 and 700.7 all fall in bin 700, so there is no width to scale the kernel by.
    narrow.AddSmoothed(true, 700.5, 0.2, 5.0);
    narrow.AddSmoothed(true, 700.5, -3, 5.0);
    EXPECT_EQ(NonEmptySums(narrow), 0);
}

// The kernel fill one exp per bin, as the weights were first computed: the table must give the same
// bits.
void AddSmoothedOneExpPerBin(TDistribution& D, bool Wrap, double X, double Orb, double Value)
{
    // The bin of a position, not yet limited to the stored bins, so that the spread can run past
    // both ends. A range without width gives 0, and a result that isn't finite also gives 0,
    // because converting it to an integer would be undefined.
    const auto bin = [&](double x) {
        if (D.High == D.Low) return 0.0;
        const double q = std::trunc(TDistribution::BinCount * (x - D.Low) / (D.High - D.Low));
        return std::isfinite(q) ? q : 0.0;
    };
    const double a = bin(X - Orb), b = bin(X + Orb), c = bin(X);
    // b == c would divide by zero below, and b < a means a negative orb.
    if (b < a || b == c) return;
    // Bounds the loop for a huge orb: at most 100 turns beyond each end when wrapping, and no step
    // outside the stored bins otherwise.
    const double reach = Wrap ? 100.0 * TDistribution::BinCount : 0;
    const double from = std::max(a, -reach), to = std::min(b, TDistribution::LastBin + reach);
    for (auto k = static_cast<std::int64_t>(from); k <= static_cast<std::int64_t>(to); ++k) {
        // Runs from 0 at the centre to 2.7 at the upper edge, where the weight has fallen to
        // exp(-7.29), about 0.0007.
        const double t = (static_cast<double>(k) - c) * 2.7 / (b - c);
        const double w = std::exp(-t * t);
        // Brought back into 0..1500 by whole turns of 1501, so 1502 becomes 1 and -1 becomes 1500.
        // The turns are limited, and an index still outside after them is skipped.
        std::int64_t i = k;
        for (int turn = 0; turn < 100 && (i > TDistribution::LastBin || i < 0); ++turn)
            i += i > TDistribution::LastBin ? -TDistribution::BinCount : TDistribution::BinCount;
        if (i < 0 || i > TDistribution::LastBin) continue;
        const auto u = static_cast<std::size_t>(i);
        // The empty marker must become 0 before the first addition, or it would be added in as a
        // number.
        if (D.Sum[u] == E) D.Sum[u] = 0;
        D.Sum[u] += w * Value;
        D.Weight[u] += w;
    }
}

TEST(Distribution, TheKernelTableGivesTheBitsOfOneExpPerBin)
{
    struct Case
    {
        bool Wrap;
        double Lo, Hi, Orb;
    };
    // The orbs run from less than one bin (0.37 of 720 is about 0.77 bins, so some values add
    // nothing) to several turns round the range (900 of 360).
    for (const Case& c : {Case{true, 0, 360, 10}, Case{true, 0, 120, 20}, Case{false, -21, 21, 6},
                          Case{true, 0, 720, 0.37}, Case{true, 0, 360, 900}, Case{false, 0, 1, 0.3}}) {
        TDistribution table, plain;
        table.SetRange(c.Lo, c.Hi);
        plain.SetRange(c.Lo, c.Hi);
        // Several half-widths in turn (the orb varies a little), values all over the range.
        for (int k = 0; k < 400; ++k) {
            // The fractional parts scatter the values over the whole range without repeating, and
            // the run is the same each time.
            const double x = c.Lo + (c.Hi - c.Lo) * std::fmod(k * 0.618033988749895, 1.0);
            // The half-width takes three sizes in turn, so a table computed for one call must not
            // be reused for the next with another size.
            const double orb = c.Orb * (1 + 0.01 * (k % 3));
            const double v = std::sin(k * 0.37) * 10;
            table.AddSmoothed(c.Wrap, x, orb, v);
            AddSmoothedOneExpPerBin(plain, c.Wrap, x, orb, v);
        }
        for (std::size_t i = 0; i < table.Sum.size(); ++i) {
            // Compares the doubles exactly. Floating-point sums depend on the order of the
            // additions, so both sides take the values in the same order. ASSERT stops at the
            // first difference instead of reporting up to 1501 of them.
            ASSERT_EQ(table.Sum[i], plain.Sum[i]) << i << " orb " << c.Orb;
            ASSERT_EQ(table.Weight[i], plain.Weight[i]) << i << " orb " << c.Orb;
        }
    }
}

TEST(Distribution, ManyPointsSplitByBinsGiveTheSumsOfOneByOne)
{
    struct Case
    {
        bool Wrap;
        double Lo, Hi, Orb;
    };
    for (const Case& c : {Case{true, 0, 360, 60}, Case{false, -21, 21, 6}, Case{true, 0, 360, 900},
                          Case{true, 0, 720, 0.2}, Case{false, 0, 100, 400}}) {
        std::vector<TDistribution::SmoothedPoint> points;
        // Every seventh point is moved 1000 up, past the end of each range used here, and every
        // fifth counts three times.
        for (int k = 0; k < 300; ++k)
            points.push_back(
                {c.Lo + (c.Hi - c.Lo) * std::fmod(k * 0.618033988749895, 1.0) + (k % 7 == 0 ? 1e3 : 0),
                 std::sin(k * 0.37) * 10, k % 5 == 0 ? 3 : 1});
        TDistribution one;
        one.SetRange(c.Lo, c.Hi);
        // The reference adds a repeated point once per repetition; multiplying by 3 could round
        // differently and break the exact match.
        for (const auto& p : points)
            for (int r = 0; r < p.Times; ++r)
                one.AddSmoothed(c.Wrap, p.X, c.Orb, p.Value);
        // 1501 bins divide evenly by neither 4 nor 7, so the parts differ in size and a bin lost
        // or added twice at a border would show.
        for (int parts : {1, 4, 7}) {
            TDistribution many;
            many.SetRange(c.Lo, c.Hi);
            many.AddSmoothedPoints(c.Wrap, c.Orb, points, parts);
            for (std::size_t i = 0; i < many.Sum.size(); ++i) {
                // The number of parts must not change a single bit, so within each bin the points
                // have to be added in their given order.
                ASSERT_EQ(many.Sum[i], one.Sum[i]) << i << " orb " << c.Orb << " parts " << parts;
                ASSERT_EQ(many.Weight[i], one.Weight[i]) << i << " orb " << c.Orb << " parts " << parts;
            }
        }
    }
}

TEST(Distribution, RebinMakesSumsOrWeightedMeansAtTheAccuracy)
{
    TDistribution d;
    // One unit a bin, so that the value k lands in bin k.
    d.SetRange(0, 1500);
    for (int k = 0; k <= 1500; ++k)
        d.AddValue(k, 1.0);
    d.AddValue(3, 9.0); // bin 3 now holds 10 with weight 2

    struct Case
    {
        double accuracy;
        int resultCount;
        double firstSum;
        double firstMean;
    };
    // The accuracy times 10 is s, the number of bins joined into one result. At 1.0 the first
    // result joins bins 0 to 9: nine ones and the 10 give 19, with weight 9 + 2 = 11. At 2.5 it
    // joins 25 bins: 24 + 10 = 34, with weight 26.
    for (const Case c : {Case{1.0, 150, 19.0, 19.0 / 11}, Case{2.5, 60, 34.0, 34.0 / 26},
                         Case{0.1, 1500, 1, 1}, Case{0.01, 1500, 1, 1} /* s = 0 is taken as 1 */}) {
        // false gives plain sums, true divides each sum by its weight.
        d.Rebin(false, c.accuracy);
        EXPECT_EQ(d.ResultCount, c.resultCount) << c.accuracy;
        EXPECT_DOUBLE_EQ(d.Result[0], c.firstSum) << c.accuracy;
        d.Rebin(true, c.accuracy);
        EXPECT_DOUBLE_EQ(d.Result[0], c.firstMean) << c.accuracy;
    }
    d.Rebin(false, 1.0);
    // ResultCount is therefore the index of the last result, not the number of results: 0 to 150
    // are in use.
    EXPECT_EQ(d.Result[150], 1.0) << "the last result bin holds bin 1500 alone";
    EXPECT_EQ(d.Result[151], E);
}

TEST(Distribution, ScaleOfTheResultBins)
{
    TDistribution d;
    d.SetRange(0, 10);
    // With nothing added, the limits stay at the start values of the search, the minimum above the
    // maximum; a painter must expect such a scale.
    d.Rebin(false, 1);
    EXPECT_EQ(d.ScaleMin, 1e20);
    EXPECT_EQ(d.ScaleMax, -1e20);

    d.AddValue(5, 5.0);
    d.Rebin(false, 1);
    EXPECT_EQ(d.ScaleMin, 0) << "a flat positive curve is scaled from 0";
    EXPECT_EQ(d.ScaleMax, 5);

    d.AddValue(1, -2.0);
    d.Rebin(false, 1);
    EXPECT_EQ(d.ScaleMin, -2);
    EXPECT_EQ(d.ScaleMax, 5);
    // An empty limit keeps the side it stands for, so only the maximum is replaced.
    d.SetScaleLimits(E, 8);
    EXPECT_EQ(d.ScaleMin, -2);
    EXPECT_EQ(d.ScaleMax, 8);
    // This looks at the curve and not at its scale: the maximum is now 8, yet 5.5 isn't reached.
    EXPECT_TRUE(d.AnyAbsAtLeast(5));
    EXPECT_FALSE(d.AnyAbsAtLeast(5.5));
}

TEST(Distribution, EqualizeEndsClosesACyclicCurve)
{
    TDistribution d;
    d.SetRange(0, 1500);
    d.AddValue(0, 2.0);
    d.AddValue(700, 1.0);
    d.AddValue(1500, 4.0);
    d.Rebin(false, 1);
    // Each result i gets last + (first - last) * i / ResultCount added to it. With 2 at the start
    // and 4 at the end, the first becomes 2 + 4 and the last 4 + 4 - 2, so both ends meet at 6.
    // The scale is taken anew afterwards.
    d.EqualizeEnds();
    EXPECT_DOUBLE_EQ(d.Result[0], 6.0);
    EXPECT_DOUBLE_EQ(d.Result[150], 6.0);
    EXPECT_DOUBLE_EQ(d.Result[70], 1.0 + 4.0 + (2.0 - 4.0) * 70 / 150);
    EXPECT_EQ(d.Result[1], E) << "empty bins stay empty";
    EXPECT_DOUBLE_EQ(d.ScaleMax, 6.0);

    // s is 2000, more than all the bins, so ResultCount is 0 and must not be used as a divisor.
    // The one result, 2 + 1 + 4 = 7, is both first and last and becomes 14.
    d.Rebin(false, 200); // one result bin: no ramp
    d.EqualizeEnds();
    EXPECT_EQ(d.ResultCount, 0);
    EXPECT_DOUBLE_EQ(d.Result[0], 14.0);
}

TEST(Distribution, ValueAtClampsAndFollowsTheMask)
{
    TDistribution d;
    d.SetRange(0, 151);
    for (int k = 0; k <= 1500; ++k)
        d.AddValue(k * 151.0 / 1500, k);
    d.Rebin(false, 1); // 151 result bins of one unit
    // A position is truncated to its result bin, with no interpolation: 10.7 reads bin 10.
    // Positions outside the range read the first or last bin.
    EXPECT_DOUBLE_EQ(d.ValueAt(nullptr, 0.5), d.Result[0]);
    EXPECT_DOUBLE_EQ(d.ValueAt(nullptr, 10.7), d.Result[10]);
    EXPECT_DOUBLE_EQ(d.ValueAt(nullptr, -50), d.Result[0]);
    EXPECT_DOUBLE_EQ(d.ValueAt(nullptr, 1e6), d.Result[150]);
    qv::TOrvuDoubleList mask;
    // The mask has one entry for each result bin; an empty entry hides that bin, and 1.0 leaves
    // its value as it is.
    for (int r = 0; r <= 150; ++r)
        mask.Add(r == 10 ? E : 1.0);
    EXPECT_EQ(d.ValueAt(&mask, 10.7), E);
    EXPECT_DOUBLE_EQ(d.ValueAt(&mask, 11.2), d.Result[11]);
}

TEST(Distribution, BinStatisticMeasuresTheShape)
{
    TDistribution peak;
    peak.SetRange(0, 1500);
    // Steps of 10 put one value in each result bin, so no bin is left empty. The peak holds the
    // entire share, and 1 * ln 1 is 0.
    for (int k = 0; k <= 1500; k += 10)
        peak.AddValue(k, k == 700 ? 9.0 : 1.0);
    peak.Rebin(false, 1);
    EXPECT_DOUBLE_EQ(peak.BinStatistic(), 0.0) << "a single peak above a flat floor";

    TDistribution flat;
    flat.SetRange(0, 1500);
    flat.AddValue(0, 3.0);
    flat.AddValue(1500, 3.0);
    flat.Rebin(false, 1);
    // Equal values have no shape to measure, so the answer is empty and not 0, which would mean a
    // single peak.
    EXPECT_EQ(flat.BinStatistic(), E);

    // Two peaks of a signed curve (absolute values): the entropy of two equal shares, ln(1/2).
    TDistribution two;
    two.SetRange(0, 1500);
    two.AddValue(0, -4.0);
    // A bin filled with 0, not an empty one. The outer two have shares of one half each, and 2 *
    // 0.5 * ln 0.5 is about -0.693.
    two.AddValue(700, 0.0);
    two.AddValue(1500, 4.0);
    two.Rebin(false, 1);
    EXPECT_NEAR(two.BinStatistic(), std::log(0.5), 1e-12);
}

TEST(Distribution, LayoutOfTheDiagram)
{
    // The margins are shares of the rectangle: 12% on the left, 3% on the right and at the top,
    // 20% at the bottom.
    const qv::TRect r{0, 0, 200, 100};
    const qv::TRect plot = qv::PlotArea(r);
    EXPECT_EQ(plot.Left, 24);
    EXPECT_EQ(plot.Right, 194);
    EXPECT_EQ(plot.Top, 3);
    EXPECT_EQ(plot.Bottom, 80);
    const qv::TRect band = qv::BottomBand(r);
    EXPECT_EQ(band.Top, 80);
    EXPECT_EQ(band.Bottom, 100);
    // The last two numbers are percentages of the plot's height, so this is its upper half, drawn
    // in the left margin.
    const qv::TRect left = qv::LeftBand(r, 0, 50);
    EXPECT_EQ(left.Left, 0);
    EXPECT_EQ(left.Right, 24);
    EXPECT_EQ(left.Top, 3);
    EXPECT_EQ(left.Bottom, 42); // 3 + 77 / 2 rounded to even
    // The lower part starts on the very line where the upper half ends, so two diagrams stacked
    // this way leave no gap.
    EXPECT_EQ(qv::PlotAreaBelow(r, 50).Top, 42);
}

TEST(Distribution, PaintDrawsGradientBarsFromTheBaseLevel)
{
    // Five result bins over a 400 x 200 picture: the plot is x 48..388, y 6..160, each bin 68 wide.
    TDistribution d;
    d.SetRange(0, 4);
    d.AddValue(0.1, 2.0);
    d.AddValue(2.1, 4.0);
    // 375 bins a result give 1500 / 375 = 4 as the last index. 0.1 falls in bin 38 and so in
    // result 0; 2.1 falls in bin 788 and so in result 2.
    d.Rebin(false, 37.5); // s = 375: bins 0..4
    ASSERT_EQ(d.ResultCount, 4);
    Picture picture(400, 200);
    d.Paint(picture.c(), qv::TRect{0, 0, 400, 200}, false, true, 0, 100, 0, 0);
    picture.Finish();
    // Painting also stores the plot area it used, which can be read afterwards.
    EXPECT_EQ(d.PlotRect.Left, 48);
    EXPECT_EQ(d.PlotRect.Bottom, 160);
    // Scale 2..4, base 2: bin 0 (value 2) has no height, bin 2 fills the plot to its top edge.
    const int left2 = qv::PlotArea(qv::TRect{0, 0, 400, 200}).Left + 2 * 340 / 5;
    // Result 2 starts at 48 + 2 * 68 = 184, so this looks at x 194, just above the base.
    EXPECT_EQ(picture.At(left2 + 10, 158), d.Color1) << "the first ramp colour at the base";
    EXPECT_EQ(picture.At(left2 + 10, 8), d.Color2) << "the last ramp colour at the top";
    // x 164 lies in the column of result 1, which is empty.
    EXPECT_TRUE(picture.IsWhite(left2 - 20, 100)) << "between the bars";
    EXPECT_TRUE(picture.IsWhite(60, 100)) << "the bin at the base level draws nothing";
    EXPECT_EQ(picture.At(200, 160), platform::clBlack) << "the top edge of the position band";
}

TEST(Distribution, TheValueAxisLabelsReadAcrossBesideTheTurnedPositionLabels)
{
    // The position labels are written turned upright; the value axis in the left band must not
    // inherit that turn (turned, "-80" .. "40" ran into one another down the band).
    const qv::TRect r{0, 0, 500, 300};
    const qv::TRect left = qv::LeftBand(r, 0, 100);
    for (const bool signedLine : {false, true}) {
        SCOPED_TRACE(signedLine);
        TDistribution d;
        d.SetRange(0, 360);
        // The axes need only the scale, so it is set directly and no values are added.
        d.ScaleMin = -85;
        d.ScaleMax = 55;
        Picture diagram(500, 300);
        if (signedLine)
            d.PaintSignedLine(diagram.c(), r, false, true, 0, 100, 0, 0);
        else
            d.PaintAxes(diagram.c(), r, false, true, 0, 100, 0);
        diagram.Finish();
        // The reference holds the scale alone, on a fresh canvas whose text was never turned. Font
        // and brush must match those of the diagram, or the pixels would differ for another
        // reason.
        Picture scale(500, 300);
        scale.c().font.Name = "Arial";
        scale.c().brush.Style = platform::BrushStyle::Clear;
        qv::DrawPriceScale(scale.c(), left, 1, -85, 55, "");
        scale.Finish();
        // The last two columns of the band are left out, so only the scale itself is compared.
        EXPECT_TRUE(
            painttest::SameRegion(diagram.image, scale.image, {0, left.Top, left.Right - 2, left.Bottom}));
        // Two blank bands would also be equal, so some ink is required.
        EXPECT_GT(diagram.Ink({0, left.Top, left.Right - 2, left.Bottom}), 50);
    }
}

TEST(Distribution, PaintSignedLineColoursTheSignOfEachBin)
{
    TDistribution d;
    d.SetRange(0, 4);
    d.AddValue(0.1, 3.0);
    d.AddValue(1.1, 3.0);
    d.AddValue(2.1, -3.0);
    d.AddValue(3.1, -3.0);
    d.Rebin(false, 37.5);
    // Limits of equal size on both sides put the base in the middle of the plot. +3 is 7/8 of the
    // way up: 160 - 154 * 7 / 8 is about 25.
    d.SetScaleLimits(-4, 4);
    Picture picture(400, 200);
    d.PaintSignedLine(picture.c(), qv::TRect{0, 0, 400, 200}, false, true, 0, 100, 0, 0);
    picture.Finish();
    // Scale -4..4 over y 160..6: base 0 at y 83, +3 at y 25, -3 at y 141.
    EXPECT_EQ(picture.At(80, 25), platform::clRed) << "bin 0 runs flat at +3 in red";
    EXPECT_EQ(picture.At(220, 141), platform::clBlue) << "bin 2 runs flat at -3 in blue";
    // Taken in the column of result 3, where the curve runs at y 141 and can't cover the base
    // line.
    EXPECT_EQ(picture.At(300, 83), platform::clBlack) << "the base line";
    // Between the curve and the base nothing is filled in, unlike the bars of Paint.
    EXPECT_TRUE(picture.IsWhite(80, 50));

    TDistribution flat; // a flat scale paints nothing but stores the plot area
    // Equal limits leave no height to divide by, so drawing stops early, but only after the plot
    // area is stored: its right edge is 100 - 3.
    flat.ScaleMin = flat.ScaleMax = 1;
    Picture empty(100, 100);
    flat.PaintSignedLine(empty.c(), qv::TRect{0, 0, 100, 100}, true, true, 0, 100, 0, 0);
    empty.Finish();
    EXPECT_EQ(empty.Ink(qv::TRect{0, 0, 100, 100}), 0);
    EXPECT_EQ(flat.PlotRect.Right, 97);
}

TEST(Distribution, GlyphBarsScaleTheirValues)
{
    std::vector<double> values = {1, E, 3, 2};
    std::vector<std::string> labels = {"a", "b", "c", "d"};
    Picture picture(200, 100);
    qv::PaintGlyphBars(picture.c(), qv::TRect{0, 0, 200, 100}, values, labels, 3, true);
    picture.Finish();
    // Four columns of 50; the empty entry has neither bar nor label, the largest reaches the top.
    EXPECT_EQ(picture.Ink(qv::TRect{52, 0, 98, 100}), 0);
    EXPECT_EQ(picture.InkBox(qv::TRect{100, 0, 150, 60}).Top, 0);
    // A value of 1 against the largest of 3 must stay well below the top.
    EXPECT_GT(picture.InkBox(qv::TRect{0, 0, 50, 60}).Top, 20);
    EXPECT_EQ(picture.At(110, 2), platform::clYellow) << "the top of the tallest bar";
}

namespace {

// Curves at the finest accuracy (1,501 result bins), each its own wave.
std::vector<std::unique_ptr<TDistribution>> WaveCurves(int Count)
{
    std::vector<std::unique_ptr<TDistribution>> curves;
    for (int k = 0; k < Count; ++k) {
        auto d = std::make_unique<TDistribution>();
        d->SetRange(0, 360);
        // Samples 0.1 apart over bins 0.24 wide put two or three in each. Out of every seven
        // stretches of 20 units one is skipped, at a place that moves with k, so the curves have
        // gaps at different positions.
        for (int x = 0; x < 3600; ++x)
            if ((x / 200 + k) % 7 != 0)
                d->AddValue(x * 0.1 + 0.05, std::sin(x * 0.002 * (1 + k % 5)) + 0.1 * k);
        // Means, with s = 1, so each bin keeps its own result.
        d->Rebin(true, 0.1);
        curves.push_back(std::move(d));
    }
    return curves;
}

} // namespace

TEST(Distribution, ManyCurvesDrawThePixelsOfTheirLinesInOrder)
{
    const qv::TRect rect{0, 0, 700, 500};
    for (int count : {3, 40}) {
        auto curves = WaveCurves(count);
        std::vector<TDistribution*> list;
        std::vector<platform::TColor> colors;
        for (int k = 0; k < count; ++k) {
            // The list only borrows the curves; the vector of unique_ptr owns them and must
            // outlive it.
            list.push_back(curves[static_cast<std::size_t>(k)].get());
            // Stays within a byte for the largest k: 255 - 6 * 39 = 21.
            colors.push_back(platform::RGBColor(255 - 6 * k, 0, 6 * k));
        }
        // Once over the full height of the plot and once in its upper 55% only.
        for (auto [top, bottom] : {std::pair{0.0, 100.0}, {0.0, 55.0}}) {
            Picture one(700, 500), many(700, 500);
            for (int k = 0; k < count; ++k) {
                // PaintLine takes the colour from the pen, so it has to be set before each curve.
                one.c().pen.Color = colors[static_cast<std::size_t>(k)];
                list[static_cast<std::size_t>(k)]->PaintLine(one.c(), rect, top, bottom);
            }
            qv::PaintCurves(many.c(), rect, top, bottom, list, colors);
            // Drawing them together must leave the pen as the last single line would, for whatever
            // is drawn next.
            EXPECT_EQ(many.c().pen.Color, colors.back());
            // Where curves cross, the later one covers the earlier, so equal pixels also prove
            // that the order was kept.
            EXPECT_TRUE(one.Finish() == many.Finish()) << count << " curves, band to " << bottom;
            // In the band only: nothing below it.
            const qv::TRect below{0, qv::PlotBand(rect, top, bottom).Bottom + 1, 700,
                                  qv::PlotArea(rect).Bottom};
            // At 100 the band reaches the bottom of the plot, and no strip is left below it to
            // check.
            if (bottom < 100) EXPECT_EQ(many.Ink(below), 0);
        }
    }
}
