// The first version's term diagram painted from an engine state made without any window: the title and
// its cycles, the aspect and phase markers at their pixels, the phase bands, the split curves, the
// level-mark arrow and the bands, and the title-less form that other windows paint.
#include "../composite_fixture.hpp"
#include "core/bodies/body_cycles.hpp"
#include "core/geometry/angles.hpp"
#include "core/geometry/pixel_mapping.hpp"
#include "core/glyphs/glyph_tables.hpp"
#include "eventcalc/levelmark/level_mark.hpp"
#include "models/composite/version1/painting/composite_diagram1.hpp"
#include "models/composite/version1/painting/term_diagram.hpp"
#include "models/composite/version1/term_calculation.hpp"
#include "support/paint_test_support.hpp"

#include <cmath>
#include <gtest/gtest.h>

namespace {

using platform::RGBColor;
using platform::TColor;
namespace c1 = qv::composite1;

constexpr int W = 700, H = 500, N = 800;
constexpr int Sun = 0, Mercury = 2, Venus = 3, Mars = 4;
constexpr int Geo = 0, Phase = 5;

// The Sun a degree a day, Mars half a degree, a price following the Sun; Mars (B) - Sun (A) computed.
class TermDiagramVersion1 : public ::testing::Test
{
protected:
    // The order matters: the history and its time list come first, then the positions, then the
    // settings, because CalcTerm is handed both the grid and s. The pointers in state are set once
    // here, so a test can change s, calc or the grid and paint again without touching state.
    void SetUp() override
    {
        painttest::EnsureGuiApp();
        std::vector<double> closes;
        // The close swings between 90 and 110 once in 360 bars: bar 90 closes at 110 and bar 270
        // at 90.
        for (int i = 1; i <= N; ++i)
            closes.push_back(100 + 10 * std::sin(i * M_PI / 180));
        grid.DailyHistory(closes, N);
        grid->TimeSet.BuildTimeList(grid->TMax);
        // For i = 100 the Sun stands at 99 and Mars at 50, so Mars - Sun is -49, which is 311 on
        // the circle; for i = 101 it is 310.5.
        comptest::SetPositions(grid, N, [](int i, evaltest::BarBuilder& b) {
            b.Longitude(Sun, qv::AngleMod(360, i - 1.0)).Longitude(Mars, qv::AngleMod(360, 0.5 * i));
            // Mercury keeps 11 degrees ahead of the Sun and Venus 21, whatever the bar.
            b.Longitude(Mercury, qv::AngleMod(360, i + 10.0)).Longitude(Venus, qv::AngleMod(360, i + 20.0));
        });
        s.Index = comptest::CloseIndicator();
        s.Algorithm = 2;
        s.BodyA = Sun;
        s.BodyB = Mars;
        s.LBCIndex = 600;
        s.LBC = grid->TOfIndex(600);
        s.TestBorderIndex = 700;
        calc.Resize(N);
        // The term is computed while s.LBC still belongs to bar 600. The end of SetUp then moves
        // s.LBC alone, which changes the cycle count in the title but neither LBCIndex nor the
        // values already held in calc.
        calc.CalcTerm(&*grid, s);
        ASSERT_TRUE(calc.TermValid);
        state.Calc = &calc;
        state.Settings = &s;
        state.Series = &*grid;
        state.ViewSummary = false; // a black line on white: markers and curves stand out
        state.IndicatorCaption = "Close";
        // 2.5 cycles of Mars - Sun before the LBC.
        s.LBC = grid->TOfIndex(calc.FirstBar) + 2.5 * qv::SynodicPeriod(Mars, Sun, 0);
    }
    // B lets the active band appear and C asks for the form without a title. The picture is
    // finished before the layout is returned, so callers can read pixels at once.
    c1::TermDiagramLayout Paint(painttest::Picture& p, bool A = true, bool B = true, bool C = false)
    {
        const c1::TermDiagramLayout l = c1::PaintTermDiagram(state, p.c(), qv::TRect{0, 0, W, H}, A, B, C);
        p.Finish();
        return l;
    }
    // Maps degrees over the plot's width with the painter's own pixel function, so expected
    // positions carry the same rounding as the painted ones. It fits only a diagram whose axis
    // runs from 0 to 360.
    static int X360(const c1::TermDiagramLayout& l, double Deg)
    {
        return qv::ValueToPixel(l.PlotRect.Left, l.PlotRect.Right, 0, 360, Deg);
    }
    // Y2 itself is not counted, and a pixel counts only when its colour matches exactly.
    static int CountInColumn(const painttest::Picture& p, int X, int Y1, int Y2, TColor C)
    {
        int n = 0;
        for (int y = Y1; y < Y2; ++y)
            n += p.At(X, y) == C;
        return n;
    }
    gridtest::Grid grid;
    c1::TermSettings s;
    c1::TermCalculation calc;
    c1::TermDiagramState state;
};

TEST_F(TermDiagramVersion1, APairsDifferenceHasItsTitleCyclesAndSevenAspectMarkers)
{
    painttest::Picture p(W, H);
    const c1::TermDiagramLayout l = Paint(p);
    ASSERT_TRUE(l.Drawn);
    EXPECT_EQ(l.Title, "Mars - Sun angle Geo  ( 2.50 cycles)");
    EXPECT_FALSE(l.FewCycles);
    EXPECT_EQ(p.At(3, 2), RGBColor(255, 255, 0)); // the yellow title line
    std::vector<int> expected;
    // The comparison with MarkerX depends on order: the opposition first, then each aspect
    // followed by its mirror, such as 60 and 300.
    for (double deg : {180, 60, 300, 90, 270, 120, 240})
        expected.push_back(X360(l, deg));
    EXPECT_EQ(l.MarkerX, expected);
    // Each marker is a dash-dot line in its row's colour: present, with gaps.
    const std::pair<double, int> rows[] = {{180, 4}, {60, 1}, {90, 2}, {120, 3}};
    // Only the lower half of the plot is counted, so the upper limit for a line with gaps is y2 -
    // y1 and not the full plot height.
    const int y1 = (l.PlotRect.Top + l.PlotRect.Bottom) / 2, y2 = l.PlotRect.Bottom - 1;
    for (const auto& [deg, entry] : rows) {
        const int n = CountInColumn(p, X360(l, deg), y1, y2,
                                    qv::AspectGlyphRecords[static_cast<std::size_t>(entry)].Color);
        EXPECT_GT(n, 10) << deg;
        EXPECT_LT(n, y2 - y1) << deg;
    }

    // The settings change but calc is not run again: the title and the choice of markers come from
    // s at painting time.
    s.TrainingMode = 1;
    s.HarmonicItem = 1; // "2H": the harmonic before the cycles, no markers
    painttest::Picture two(W, H);
    const c1::TermDiagramLayout l2 = Paint(two);
    // rfind with position 0 tests how the title starts, which leaves the number after "last" open.
    EXPECT_EQ(l2.Title.rfind("Mars - Sun angle Geo  2.00H  (last ", 0), 0u) << l2.Title;
    EXPECT_TRUE(l2.MarkerX.empty());

    // The harmonic goes back to its first item, so the missing markers can only be due to the pair
    // Mercury - Sun.
    s.HarmonicItem = 0;
    s.BodyB = Mercury; // a bounded elongation
    painttest::Picture bounded(W, H);
    EXPECT_TRUE(Paint(bounded).MarkerX.empty());
}

TEST_F(TermDiagramVersion1, FewCyclesGreyTheTitleAndTheRandomTestIsNamed)
{
    // With 1.5 cycles the title says "only" and turns grey, while the 2.5 cycles from SetUp do
    // not, so the limit lies between the two.
    s.LBC = grid->TOfIndex(calc.FirstBar) + 1.5 * qv::SynodicPeriod(Mars, Sun, 0);
    s.RandomTest = true;
    painttest::Picture p(W, H);
    const c1::TermDiagramLayout l = Paint(p);
    EXPECT_TRUE(l.FewCycles);
    EXPECT_EQ(l.Title, "Mars - Sun angle Geo  (only  1.50 cycles)  Random Test !!!");
    EXPECT_EQ(p.At(3, 2), RGBColor(215, 212, 212));
    // Without positions there is no title, and flag A clears the rectangle.
    grid->TableComputed = false;
    painttest::Picture blank(W, H);
    // The red fill is a sentinel: the white pixel checked below can only come from the painter
    // clearing its rectangle.
    blank.image.fill(Qt::red);
    const c1::TermDiagramLayout b = Paint(blank);
    EXPECT_EQ(b.Title.rfind("  (only ", 0), 0u) << b.Title;
    EXPECT_EQ(blank.At(W - 2, H / 2), platform::clWhite);
}

// Giving the same body as A and B with the Phase coordinate selects the phase of one body. The
// loop repaints without a new calculation, so only the markers and bands are judged here, not the
// curve.
TEST_F(TermDiagramVersion1, OneBodyInPhaseHasOctantMarkersAndMercuryAndVenusBands)
{
    struct Case
    {
        int Body;
        double Limit;
        bool Hatched;
    };
    for (const Case& c : {Case{Mercury, 55, true}, Case{Venus, 42, false}}) {
        s.BodyA = s.BodyB = c.Body;
        s.CoordinateItem = Phase;
        painttest::Picture p(W, H);
        const c1::TermDiagramLayout l = Paint(p);
        std::vector<int> octants;
        // k runs from 2 to 8, which gives 45, 90 and so on to 315: seven markers, and none at 0 or
        // 360.
        for (int k = 2; k <= 8; ++k)
            octants.push_back(X360(l, (k - 1) * 45.0));
        EXPECT_EQ(l.MarkerX, octants) << c.Body;
        // The band's row: silver over 0..limit and (360 - limit)..360, hatched for Mercury.
        const int y = l.AxisRect.Bottom - 5;
        // A strip one pixel high, so the count of silver pixels can be compared directly with its
        // width. For Mercury it covers 0 to 55 degrees, for Venus 0 to 42.
        const qv::TRect left{l.AxisRect.Left, y, X360(l, c.Limit), y + 1};
        const int silver = p.CountColor(left, RGBColor(192, 192, 192));
        const int width = left.Right - left.Left;
        // A solid band fills the whole strip. A hatched one leaves gaps, so its share is only held
        // between an eighth and three quarters of the width.
        if (c.Hatched) {
            EXPECT_GT(silver, width / 8) << c.Body;
            EXPECT_LT(silver, width * 3 / 4) << c.Body;
        } else {
            EXPECT_EQ(silver, width) << c.Body;
        }
        EXPECT_GT(p.CountColor(qv::TRect{X360(l, 360 - c.Limit), y, l.AxisRect.Right, y + 1},
                               RGBColor(192, 192, 192)),
                  0);
        // The strip starts two pixels past the limit to keep clear of the band's edge, and shows
        // that no silver reaches towards 180.
        EXPECT_EQ(
            p.CountColor(qv::TRect{X360(l, c.Limit) + 2, y, X360(l, 180), y + 1}, RGBColor(192, 192, 192)),
            0);
    }
}

TEST_F(TermDiagramVersion1, SplitCurvesAndTheLevelMarkArrow)
{
    // Three split intervals with curves apart from each other.
    calc.SplitCount = 3;
    for (int i = 0; i < 3; ++i) {
        qv::TDistribution& d = calc.SplitDistributions[static_cast<std::size_t>(i)];
        // A new distribution drops whatever CalcTerm left in this slot.
        d = qv::TDistribution();
        d.SetRange(0, 360);
        // One value per degree, at 0.5 to 359.5, on sines shifted by 120 degrees: at x = 0 the
        // three curves are at 0, 0.87 and -0.87. Rebin comes after the last value has been added.
        for (int x = 0; x < 360; ++x)
            d.AddValue(x + 0.5, std::sin((x + 120.0 * i) * M_PI / 180));
        d.Rebin(true, 1);
    }
    painttest::Picture p(W, H);
    qv::TLevelMark mark;
    mark.Index = 100;
    // The state keeps a pointer to this local mark, so changing mark.Index below takes effect at
    // the next paint. The fixture object is made anew for each test, so the pointer is not used
    // after this one.
    state.Mark = &mark;
    const c1::TermDiagramLayout l = Paint(p);
    EXPECT_EQ(l.SplitColors, (std::vector<TColor>{platform::clRed, platform::clBlue, platform::clBlack}));
    // The third curve is not counted, because its black is also the colour of the arrow.
    EXPECT_GT(p.CountColor(l.PlotRect, platform::clRed), 20);
    EXPECT_GT(p.CountColor(l.PlotRect, platform::clBlue), 20);
    // Mars - Sun falls by half a degree a day: the arrow points left from the value's pixel.
    EXPECT_EQ(l.ArrowDirection, -24);
    EXPECT_EQ(l.LevelMarkX,
              qv::ValueToPixel(l.PlotRect.Left, l.PlotRect.Right, calc.MainDistribution.RangeLow(),
                               calc.MainDistribution.RangeHigh(), calc.TermValues.GetValue(100)));
    // The arrow's sign is confirmed in the pixels: ten to the left of the mark are black, ten to
    // the right are not.
    EXPECT_EQ(p.At(l.LevelMarkX - 10, l.PlotRect.Top + 5), platform::clBlack);
    EXPECT_NE(p.At(l.LevelMarkX + 10, l.PlotRect.Top + 5), platform::clBlack);
    // The Sun alone moves forward; the last bar or no mark gives no arrow.
    s.BodyB = Sun;
    // The term must be computed again here, because the arrow's direction comes from the term's
    // values and those still describe Mars - Sun.
    calc.CalcTerm(&*grid, s);
    painttest::Picture sun(W, H);
    EXPECT_EQ(Paint(sun).ArrowDirection, 24);
    // The direction needs the value of a following bar, and bar N has none, so the position stays
    // at -1.
    mark.Index = N;
    painttest::Picture last(W, H);
    EXPECT_EQ(Paint(last).LevelMarkX, -1);
}

TEST_F(TermDiagramVersion1, BandsFollowTheZoneKindTheBandFlagAndTheSplitCheck)
{
    // One row of inputs and the layout they must give. In these rows the active band needs both a
    // nonzero ZoneKind and the band flag, while the predictable band follows Calculate alone. The
    // distribution keeps 55 percent of the height beside both bands, 60 beside the active one, 96
    // beside the predictable one and 100 without either.
    struct Case
    {
        int ZoneKind;
        bool BandFlag, Calculate;
        int Percent;
        bool Active, Predictable;
    };
    const Case cases[] = {
        {1, true, true, 55, true, true},     {2, true, false, 60, true, false},
        {1, false, true, 96, false, true},   {0, true, true, 96, false, true},
        {0, true, false, 100, false, false},
    };
    for (const Case& c : cases) {
        s.ZoneKind = c.ZoneKind;
        s.Calculate = c.Calculate;
        painttest::Picture p(W, H);
        const c1::TermDiagramLayout l = Paint(p, true, c.BandFlag);
        EXPECT_EQ(l.DistributionPercent, c.Percent) << c.ZoneKind << c.BandFlag << c.Calculate;
        // A band that is not shown has a rectangle without height, so Bottom > Top serves as the
        // test for its presence.
        EXPECT_EQ(l.ActiveBand.Bottom > l.ActiveBand.Top, c.Active) << c.Percent;
        EXPECT_EQ(l.PredictableBand.Bottom > l.PredictableBand.Top, c.Predictable) << c.Percent;
        if (c.Active) {
            EXPECT_EQ(p.At(l.ActiveBand.Right - 3, l.ActiveBand.Top + 2), RGBColor(255, 255, 229))
                << c.Percent;
        }
    }
}

TEST_F(TermDiagramVersion1, WithoutATitleOtherWindowsGetTheWindowsPixelsBelowItsTitleLine)
{
    s.ZoneKind = 1;
    painttest::Picture window(W, H);
    const c1::TermDiagramLayout l = Paint(window, true, true, false);
    ASSERT_GT(l.TitleHeight, 0);
    painttest::Picture other(W, H);
    // The rectangle starts where the window's title line ends, so both diagrams should cover the
    // same pixels of their pictures and can be compared without any offset.
    const c1::TermDiagramLayout o =
        c1::PaintTermDiagram(state, other.c(), qv::TRect{0, l.TitleHeight, W, H}, true, true, true);
    other.Finish();
    EXPECT_EQ(o.TitleHeight, 0);
    EXPECT_EQ(o.PlotRect.Top, l.PlotRect.Top);
    int differing = 0;
    for (int y = l.TitleHeight; y < H; ++y)
        for (int x = 0; x < W; ++x)
            differing += window.At(x, y) != other.At(x, y);
    EXPECT_EQ(differing, 0);
    // While the term is not valid nothing is drawn, not even the background.
    calc.TermValid = false;
    painttest::Picture none(W, H);
    // Red cannot be mistaken for the painter's white background, so all W * H pixels staying red
    // proves that nothing was touched.
    none.image.fill(Qt::red);
    EXPECT_FALSE(Paint(none).Drawn);
    EXPECT_EQ(none.CountColor(qv::TRect{0, 0, W, H}, platform::clRed), W * H);
}

TEST_F(TermDiagramVersion1, BuySellArrowsTurnBoldWhenEachSignalHasMoreThanTwentyPixels)
{
    c1::CompositeDiagramState st;
    st.Calc = &calc;
    st.Series = &*grid;
    st.ViewFirstBar = 1;
    st.ViewLastBar = N;
    st.SignalFirst = 1;
    st.SignalLast = N;
    st.DrawTarget = false;
    struct Case
    {
        int Every;
        bool Bold;
    };
    // Every 200 bars gives signals at 200, 400 and 600, over 260 pixels each on a picture 800
    // wide. Every 10 bars gives 79 signals, about 10 pixels each, which is below the limit of
    // twenty.
    for (const Case& c : {Case{200, true}, Case{10, false}}) {
        calc.TradeSignals = qv::TDArray(1, N);
        calc.TradeSignals.Fill(0);
        int expected = 0;
        for (int i = c.Every; i < N; i += c.Every) {
            // Odd multiples get -1 and even ones 1, so both colours occur in both cases.
            calc.TradeSignals.SetValue(i, (i / c.Every) % 2 ? -1 : 1);
            expected += !qv::IsEmptyValue(calc.TermCurve.GetValue(i)); // no point, no arrow
        }
        painttest::Picture p(800, 300);
        const c1::CompositeDiagramLayout1 l =
            c1::PaintCompositeDiagram1(st, p.c(), qv::TRect{0, 0, 800, 300});
        p.Finish();
        EXPECT_EQ(l.Signals, expected) << c.Every;
        EXPECT_EQ(l.Bold, c.Bold) << c.Every;
        EXPECT_GT(p.CountColor(l.MainArea, platform::clBlue), 0);
        EXPECT_GT(p.CountColor(l.MainArea, platform::clRed), 0);
    }
}

// Thousands of marks over a few columns, near the picture's edges too: leaving out the marks that
// later ones draw over gives the picture of drawing them all, bold or thin.
TEST(CompositeDiagram1Marks, HiddenMarksLeftOutGiveTheSamePicture)
{
    // A fixed seed makes each run draw the same marks. The unsigned multiplication wraps around by
    // definition, and the shift drops the low bits, which vary least in such a generator.
    std::uint32_t state = 12345;
    const auto next = [&](int Range) {
        state = state * 1664525u + 1013904223u;
        return static_cast<int>((state >> 8) % static_cast<std::uint32_t>(Range));
    };
    for (const bool bold : {false, true}) {
        std::vector<c1::ArrowMark> marks;
        // X runs from -5 to 172 in steps of 3 and Y from -10 to 159 on a picture of 180 by 150, so
        // some marks are cut by an edge. About 83 marks fall in each of the 60 columns, enough for
        // many to be hidden.
        for (int k = 0; k < 5000; ++k)
            marks.push_back({next(60) * 3 - 5, next(170) - 10, next(2) == 0});
        painttest::Picture all(180, 150), culled(180, 150);
        c1::DrawArrowMarks(all.c(), marks, 30, bold, false);
        c1::DrawArrowMarks(culled.c(), marks, 30, bold, true);
        EXPECT_TRUE(all.Finish() == culled.Finish()) << bold;
        // Two empty pictures would be equal as well, so this makes sure that marks were drawn at
        // all.
        EXPECT_GT(all.CountColor(qv::TRect{0, 0, 180, 150}, platform::clYellow), 0);
    }
}

} // namespace
