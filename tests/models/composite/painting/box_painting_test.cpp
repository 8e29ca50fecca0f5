// The Composite Box's sum chart painted into images from a fixed Box: the LBC tints, the three curves,
// the '$' strip and the buy/sell marks at their pixels; and the zoom and scroll steps of its shown bars.
#include "../composite_fixture.hpp"
#include "app/lbc/predictor_profile.hpp"
#include "core/geometry/pixel_mapping.hpp"
#include "core/glyphs/angle_texts.hpp"
#include "core/settings/trader_settings.hpp"
#include "models/composite/box/composite_box.hpp"
#include "models/composite/painting/box_painting.hpp"
#include "models/composite/painting/box_report.hpp"
#include "models/composite/term/comp_term.hpp"
#include "prices/valuekinds/value_kind_names.hpp"
#include "support/paint_test_support.hpp"
#include "support/program_folders.hpp"
#include "support/setting_guard.hpp"

#include <QImage>
#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

using namespace qv;
using namespace qv::composite;
using platform::RGBColor;

// With 1000 bars on 700 pixels a bar takes about 0.7 pixel, so neighbouring bars can share a
// column; checks beside a border keep a pixel or more away from it.
constexpr int W = 700, H = 500, N = 1000;

// Fixture for the sum chart: SetUp builds a grid and a box with known curves, a test then changes
// the box or the view, and Paint turns their state into a fresh picture. The box holds a pointer
// to the grid, which is declared before it and so outlives it.
class SumChartTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Qt needs a GUI application object before text can be drawn, even when the target is an
        // image.
        painttest::EnsureGuiApp();
        grid.DailyHistory(std::vector<double>(N, 100.0), N);
        grid->TableComputed = true;
        box.FindDynamic = &*grid;
        box.EnsureSizes();
        for (int i = 1; i <= N; ++i) {
            // The sine peaks at bar 157 (1.57) and has its low at bar 471 (4.71), so the full
            // range -1..1 is reached inside the 1000 bars. The cosine falls once from 1 to about
            // -0.99.
            box.CompositeCurve.SetValue(i, std::sin(i * 0.01));
            box.TargetCurve.SetValue(i, std::cos(i * 0.003));
        }
        ShowWholeRange(box);
        // Tests probe this interval from both sides: bars 400, 450 and 500 lie in it, bar 250 lies
        // before it.
        box.TradeFirstBar = 300;
        box.TradeLastBar = 600;
        VerifyingPercent = 0; // no verifying zone over the tints
    }
    // The new picture replaces the one held by the fixture, so a reference from an earlier call
    // dangles after the next call. Read what is needed from the old picture first.
    painttest::Picture& Paint(bool WithSelection = true)
    {
        picture = std::make_unique<painttest::Picture>(W, H);
        PaintSumChart(box, view, picture->c(), TRect{0, 0, W, H}, WithSelection);
        picture->Finish();
        return *picture;
    }
    // Uses the bars shown at the moment of the call: over 1..1000 bar 157 lands near pixel 109,
    // but the same bar moves once a test changes ViewFirstBar or ViewLastBar.
    int X(int Bar) const { return ValueToPixel(0, W, box.ViewFirstBar, box.ViewLastBar, Bar); }
    // A rectangle from X to X + 1 is a single column, as the right edge is not counted.
    static int CountInColumn(const painttest::Picture& p, int X, int Y1, int Y2, platform::TColor C)
    {
        return p.CountColor(TRect{X, Y1, X + 1, Y2}, C);
    }
    // Constructed with the fixture, so it takes the setting before SetUp writes zero and the
    // change does not reach other tests.
    testsupport::SettingGuard<std::int32_t> verifying{VerifyingPercent};
    gridtest::Grid grid;
    TCompositeBox box;
    SumChartView view;
    std::unique_ptr<painttest::Picture> picture;
};

TEST_F(SumChartTest, TheLBCSplitsTheTintsAtItsPixel)
{
    // The expected tints keep two bytes of the setting and force the third to 255: a setting of
    // 0x204060 would give 0xFF4060 for training and 0x2040FF for the forecast.
    const platform::TColor training = (QV_LearningColor & 0x00FFFF) | 0xFF0000;
    const platform::TColor forecast = (QV_TestingColor & 0xFFFF00) | 0x0000FF;
    TPredictorProfile profile(&*grid);
    box.Profile = &profile;
    profile.SetLBC(grid->TOfIndex(700));
    // The border is placed by time, not by bar number, so the expected pixel comes from ViewFirstT
    // and ViewLastT. The checks two pixels to either side leave room for rounding.
    const int x = ValueToPixel(0, W, box.ViewFirstT, box.ViewLastT, profile.GetLBC());
    painttest::Picture& p = Paint();
    EXPECT_EQ(p.At(x - 2, 2), training);
    EXPECT_EQ(p.At(x + 2, 2), forecast);
    EXPECT_EQ(p.At(x - 2, H - 2), training);
    box.ViewFirstBar = 750; // wholly after the LBC
    // Needed after each change of the shown bars: the tints go by the moments, which would
    // otherwise still describe the old range.
    UpdateViewMoments(box);
    EXPECT_EQ(Paint().At(2, 2), forecast);
    box.ViewFirstBar = 1, box.ViewLastBar = 650; // wholly before it
    UpdateViewMoments(box);
    EXPECT_EQ(Paint().At(W - 2, 2), training);
    // Without a profile there is no LBC and the background stays white. Clearing the pointer also
    // matters because the profile is a local and the box outlives it.
    box.Profile = nullptr;
    EXPECT_TRUE(Paint().IsWhite(2, 2));
}

TEST_F(SumChartTest, TheIndexIsRedTheCompositeBlackTwoPixelsThickAndTheStripOnlyWithSelection)
{
    const TRect curve = SumChartCurveArea(TRect{0, 0, W, H});
    const TRect scale = SumChartScaleArea(TRect{0, 0, W, H});
    painttest::Picture& p = Paint();
    // An unbroken curve gives at least one pixel in each of the 700 columns; asking for half
    // leaves room for red pixels covered by other drawing.
    EXPECT_GT(p.CountColor(curve, platform::clRed), W / 2);
    // At the composite's top (bar 157) the line runs flat: its thickness is the pen's.
    const int peak = CountInColumn(p, X(157), curve.Top - 3, curve.Top + 20, platform::clBlack);
    // Two pixels come from the pen, and a third is allowed where rounding puts a step into the
    // column. The count starts three rows above the area because a thick line on the top edge can
    // spill over it.
    EXPECT_GE(peak, 2);
    EXPECT_LE(peak, 3);
    EXPECT_EQ(p.At(X(157), curve.Top), platform::clBlack); // the maximum at the top edge
    // The '$' strip: 9 pixels from the scale area's top between the interval's pixels (the time
    // scale's top line drawn over its first row).
    EXPECT_EQ(p.At(X(450), scale.Top + 1), RGBColor(0, 255, 0));
    EXPECT_EQ(p.At(X(450), scale.Top + 8), RGBColor(0, 255, 0));
    EXPECT_NE(p.At(X(450), scale.Top + 9), RGBColor(0, 255, 0));
    // Row 4 is well inside the strip's height, so this pixel differs only because bar 250 lies
    // before the interval that starts at 300.
    EXPECT_NE(p.At(X(250), scale.Top + 4), RGBColor(0, 255, 0));
    // No blue line without a term.
    EXPECT_EQ(p.CountColor(curve, platform::clBlue), 0);
    // The count covers the whole picture, so no green may turn up anywhere without the selection.
    // This call replaces the picture behind p, which must not be read afterwards.
    EXPECT_EQ(Paint(false).CountColor(TRect{0, 0, W, H}, RGBColor(0, 255, 0)), 0);
}

TEST_F(SumChartTest, MarksAndTheTermLineOnlyWhenTheirBoxesAreTicked)
{
    const TRect curve = SumChartCurveArea(TRect{0, 0, W, H});
    box.TradeSignals = TDArray(1, N);
    // Zero means no mark, -1 a green mark above the curve and 1 a red one below it. Both marked
    // bars lie inside the interval 300..600.
    box.TradeSignals.Fill(0);
    box.TradeSignals.SetValue(400, -1);
    box.TradeSignals.SetValue(500, 1);
    box.HasTradeSignals = true;
    // The bottom edge is passed first, so -1 maps to the lowest row and 1 to the top. Bar 400 has
    // sin(4) = -0.76 and lies about 12 percent of the height above the bottom.
    const auto y = [&](int Bar) {
        return ValueToPixel(curve.Bottom, curve.Top, -1.0, 1.0, std::sin(Bar * 0.01));
    };
    // The composite's range over bars 1..1000 is sin's over 0.01..10: exactly -1..1 to the pixel.
    painttest::Picture& none = Paint();
    // The signals are already in the box here; the mark is missing just because BuySell is not
    // set, which is what the next painting changes.
    EXPECT_NE(none.At(X(400), y(400) - 6), RGBColor(0, 255, 0));
    view.BuySell = true;
    painttest::Picture& p = Paint();
    EXPECT_EQ(p.At(X(400), y(400) - 6), RGBColor(0, 255, 0));
    EXPECT_EQ(p.At(X(500), y(500) + 5), RGBColor(255, 45, 47));

    TCompTerm term(N);
    // A sawtooth 0..199 that starts again at each multiple of 200, so the blue line crosses the
    // full width in steep ramps.
    for (int i = 1; i <= N; ++i)
        term.Curve.SetValue(i, i % 200);
    view.Term = &term;
    EXPECT_GT(Paint().CountColor(curve, platform::clBlue), W / 2);
}

// --- the shown bars --------------------------------------------------------------------------------

TEST(BoxViewSteps, ZoomAndScrollFollowTheirTable)
{
    struct Case
    {
        ViewStep Step;
        int First, Last, N, WantFirst, WantLast;
    };
    // Narrowing and scrolling move by 6 percent of last - first, widening by 6.5 percent, rounded
    // to whole bars. Back from 1..100 gives 99 x 0.06 = 5.94, so 6: the last bar goes to 94 while
    // the first is held at 1.
    const Case cases[] = {
        {ViewStep::Narrow, 101, 1100, 2000, 161, 1040},  // [999 x 0.06] = 60
        {ViewStep::Widen, 161, 1040, 2000, 104, 1097},   // [879 x 0.065] = 57
        {ViewStep::Forward, 990, 1000, 1000, 991, 1000}, // only the last bar is limited
        {ViewStep::Back, 1, 100, 1000, 1, 94},
        {ViewStep::Forward, 996, 1000, 1000, 996, 1000}, // 997..1000 keeps fewer than 5: ignored
        {ViewStep::Widen, 1, 4, 4, 1, 4},                // the Box widens only to 5 bars or more
    };
    for (const Case& c : cases) {
        // The step changes both numbers in place, so it works on copies and the table row stays
        // available for the failure message.
        int first = c.First, last = c.Last;
        StepViewWindow(c.Step, first, last, c.N, 5);
        EXPECT_EQ(first, c.WantFirst) << c.First << ".." << c.Last;
        EXPECT_EQ(last, c.WantLast) << c.First << ".." << c.Last;
    }
}

TEST_F(SumChartTest, AStepMovesTheMomentsAndTheWholeRangeSkipsTheTest)
{
    box.ViewFirstBar = 990;
    box.ViewLastBar = 1000;
    // The checks below describe the moved window, so the test stops here if the step is refused.
    ASSERT_TRUE(StepBoxView(box, ViewStep::Forward));
    EXPECT_EQ(box.ViewFirstBar, 991);
    EXPECT_DOUBLE_EQ(box.ViewFirstT, grid->TOfIndex(991));
    EXPECT_DOUBLE_EQ(box.ViewLastT, grid->TOfIndex(1000));
    // Leaves 998..1000, three bars, which cannot be narrowed further. ShowWholeRange then sets its
    // window whatever size the old one had.
    box.ViewFirstBar = 998;
    EXPECT_FALSE(StepBoxView(box, ViewStep::Narrow));
    ShowWholeRange(box);
    EXPECT_EQ(box.ViewFirstBar, 1);
    EXPECT_EQ(box.ViewLastBar, N);
    EXPECT_DOUBLE_EQ(box.ViewFirstT, grid->TMin);
    EXPECT_DOUBLE_EQ(box.ViewLastT, grid->TMax);
}

} // namespace

// --- the term diagrams ------------------------------------------------------------------------------

namespace {

constexpr int Sun = 0, Mercury = 2, Mars = 4;

// A term with a known distribution: one value per degree, placed in the middle of its degree,
// following a sine. Equal bodies give a position, different ones an angle, and Kind 1 a cycle.
TCompTerm DiagramTerm(int Obj1, int Obj2, int Zod, int Kind = 0)
{
    TCompTerm t(10);
    t.Obj1 = Obj1;
    t.Obj2 = Obj2;
    t.Zod = static_cast<std::uint8_t>(Zod);
    t.Kind = Kind;
    t.SmoothingOrb = 5;
    // The empty value keeps the cycle count out of the title; a test that wants the count sets a
    // number.
    t.CyclesInTraining = EmptyValue;
    t.Distribution.SetRange(0, 360);
    for (int x = 0; x < 360; ++x)
        t.Distribution.AddValue(x + 0.5, std::sin(x * M_PI / 180));
    t.Distribution.Rebin(true, 1);
    return t;
}

// Returns just the layout, for tests that check titles and marks instead of pixels. These tests
// have no fixture, so the GUI application is ensured here.
TermDiagramLayout PaintOf(const TCompTerm& Term, TermDiagramStyle Style = TermDiagramStyle::Diagram)
{
    painttest::EnsureGuiApp();
    painttest::Picture p(W, H);
    const TermDiagramLayout l = PaintTermDistribution(Term, p.c(), TRect{0, 0, W, H}, Style);
    p.Finish();
    return l;
}

// Keeps the order of the given degrees, because the result is compared with MarkX element by
// element.
std::vector<int> Pixels(const TermDiagramLayout& l, std::initializer_list<double> Degrees)
{
    std::vector<int> x;
    for (double d : Degrees)
        x.push_back(ValueToPixel(l.PlotRect.Left, l.PlotRect.Right, 0, 360, d));
    return x;
}

} // namespace

TEST(TermDiagram, ZodiacScaleAspectAndPhaseMarksByTheTermsBodiesAndCoordinate)
{
    const TermDiagramLayout single = PaintOf(DiagramTerm(Sun, Sun, 0));
    EXPECT_TRUE(single.Zodiac);
    EXPECT_TRUE(single.MarkX.empty());
    EXPECT_EQ(single.Title, "Composite Sun position Geo (Orb=" + AngleToText(1, 5) + ", sm=All)");

    const TermDiagramLayout pair = PaintOf(DiagramTerm(Sun, Mars, 0));
    EXPECT_FALSE(pair.Zodiac);
    // The opposition comes first, then the other aspects in pairs mirrored at 360: 60 and 300, 90
    // and 270, 120 and 240. The conjunction at 0 has no mark.
    EXPECT_EQ(pair.MarkX, Pixels(pair, {180, 60, 300, 90, 270, 120, 240}));
    // Searching backwards from position 0 can match at the start only, so this tests the beginning
    // of the title.
    EXPECT_EQ(pair.Title.rfind("Composite Mars - Sun angle Geo", 0), 0u) << pair.Title;
    // Seen from the Earth, Mercury stays within about 28 degrees of the Sun, so the aspects from
    // 60 degrees up cannot occur.
    EXPECT_TRUE(PaintOf(DiagramTerm(Sun, Mercury, 0)).MarkX.empty()); // bounded elongation

    TCompTerm mid = DiagramTerm(Sun, Mars, 0);
    mid.VSpeedButton16Down = true;
    const TermDiagramLayout midpoint = PaintOf(mid);
    EXPECT_TRUE(midpoint.Zodiac);
    EXPECT_TRUE(midpoint.MarkX.empty());
    EXPECT_EQ(midpoint.Title.rfind("Composite Mars / Sun position Geo", 0), 0u) << midpoint.Title;
    // The picture's rule draws a mid-point's marks, and its title keeps the difference's words.
    const TermDiagramLayout midPicture = PaintOf(mid, TermDiagramStyle::Picture);
    EXPECT_EQ(midPicture.MarkX.size(), 7u);
    EXPECT_EQ(midPicture.Title.rfind("Mars - Sun angle Geo", 0), 0u) << midPicture.Title;

    const TermDiagramLayout phase = PaintOf(DiagramTerm(Mars, Mars, 7));
    // Mark k stands at (k - 1) x 45 degrees: 2 at 45, 8 at 315. The start at 0 gets no mark for 1.
    EXPECT_EQ(phase.MarkX, Pixels(phase, {45, 90, 135, 180, 225, 270, 315}));
    EXPECT_EQ(phase.MarkText, (std::vector<std::string>{"2", "3", "4", "5", "6", "7", "8"}));
    EXPECT_TRUE(phase.Zodiac);
    EXPECT_FALSE(PaintOf(DiagramTerm(Mars, Mars, 7), TermDiagramStyle::Picture).Zodiac);
}

TEST(TermDiagram, CycleTitlesAndTheCycleCount)
{
    TCompTerm cycle = DiagramTerm(Sun, Sun, 0, 1);
    cycle.Period = 20;
    EXPECT_EQ(PaintOf(cycle).Title, "Cycle 20 d");
    EXPECT_EQ(PaintOf(cycle).MarkX.size(), 7u);
    EXPECT_EQ(PaintOf(cycle, TermDiagramStyle::Picture).Title, "Cycle 20");
    // Shown with two decimals and padded to five characters, hence the blank before 3.46.
    cycle.CyclesInTraining = 3.456;
    EXPECT_EQ(PaintOf(cycle).Title, "Cycle 20 d  Cycles= 3.46");
    EXPECT_EQ(PaintOf(cycle, TermDiagramStyle::Picture).Title, "Cycle 20  ( 3.46 cycles) ( 3.46 cyc)");

    TCompTerm decl = DiagramTerm(Sun, Sun, 5);
    decl.VComboBox11ItemIndex = 1;
    // The number replaces the word All in the title's sm part and is written with one decimal.
    decl.VNumInp8Value = 7;
    EXPECT_EQ(PaintOf(decl).Title,
              "Composite Sun position  Declination (Orb=" + AngleToText(1, 5) + ", sm=7.0)");
    EXPECT_EQ(PaintOf(decl, TermDiagramStyle::Picture).Title,
              "Sun position  Decl (Orb=" + AngleToText(1, 5) + ", sm=7.0)");
    decl.VComboBox8ItemIndex = 1;
    // The searched text is 23 characters long, so this position means that it ends the
    // description. A text not found gives npos and fails too.
    EXPECT_EQ(TermDescription(decl).find("  Algorithm:Auto Adjust"), TermDescription(decl).size() - 23);
    EXPECT_EQ(TermDescription(decl).rfind("Index: ", 0), 0u);
}

TEST(TermPicture, TheDistributionLeftAndTheActivityRight)
{
    painttest::EnsureGuiApp();
    gridtest::Grid grid;
    grid.DailyHistory(std::vector<double>(400, 100.0), 400);
    TCompTerm term = DiagramTerm(Sun, Mars, 0);
    term.FindDynamic = &*grid;
    // Replaces the ten-value curve from DiagramTerm by one that covers the 400 bars painted below.
    term.Curve = TDArray(1, 400);
    for (int i = 1; i <= 400; ++i)
        term.Curve.SetValue(i, std::sin(i * 0.05));
    painttest::Picture p(W, H);
    PaintTermPicture(term, p.c(), TRect{0, 0, W, H}, 1, 400);
    p.Finish();
    EXPECT_EQ(p.At(W / 4, 1), RGBColor(255, 255, 0));     // the distribution's title strip
    EXPECT_EQ(p.At(W * 3 / 4, 1), RGBColor(0, 255, 255)); // "Composite Activity"
    // The teal curve may appear in the right half alone. Four pixels on either side of the middle
    // are left out of both counts.
    EXPECT_GT(p.CountColor(TRect{W / 2 + 4, 0, W, H}, RGBColor(0, 128, 128)), W / 3);
    EXPECT_EQ(p.CountColor(TRect{0, 0, W / 2 - 4, H}, RGBColor(0, 128, 128)), 0);
}

// --- the report -------------------------------------------------------------------------------------

class BoxReportTest : public SumChartTest
{
protected:
    void SetUp() override
    {
        // The base SetUp must run first: it fills the grid and the box that the terms and the
        // profile refer to.
        SumChartTest::SetUp();
        for (int k = 0; k < 2; ++k) {
            auto t = std::make_unique<TCompTerm>(DiagramTerm(Sun, Mars, 0));
            t->FindDynamic = &*grid;
            t->Curve = TDArray(1, N);
            t->Selected = k == 0; // every term gets a picture, ticked or not
            box.Terms.push_back(std::move(t));
        }
        profile = std::make_unique<TPredictorProfile>(&*grid);
        // The fixture owns the profile and the box just borrows it, so a test can move the LBC
        // through its own pointer.
        box.Profile = profile.get();
    }
    std::string Page(const BoxReport& r) const
    {
        std::string s;
        for (const auto& l : r.Lines)
            s += l + "\n";
        return s;
    }
    std::unique_ptr<TPredictorProfile> profile;
};

TEST_F(BoxReportTest, ThePageNamesItsPicturesAndTheIntervalsByTheLBC)
{
    profile->SetLBC(grid->TOfIndex(700));
    // The picture names come from the file name alone: the folder is dropped, letters become lower
    // case, and the blank and the dot vanish, so "Box 1.htm" gives "box1htm". The sum chart comes
    // first, then the terms by index.
    const BoxReport r = BuildBoxReport(box, view, "/some/where/Box 1.htm", 300, 200);
    ASSERT_EQ(r.Pictures.size(), 3u);
    EXPECT_EQ(r.Pictures[0].first, "box1htm_sum.jpg");
    EXPECT_EQ(r.Pictures[1].first, "box1htm_0.jpg");
    EXPECT_EQ(r.Pictures[2].first, "box1htm_1.jpg");
    EXPECT_EQ(r.Pictures[0].second.size(), QSize(300, 200));
    const std::string page = Page(r);
    EXPECT_NE(page.find("src=\"box1htm_sum.jpg\""), std::string::npos);
    EXPECT_NE(page.find("src=\"box1htm_1.jpg\""), std::string::npos);
    // Guards the access to the third line below, which would be out of range in a shorter report.
    ASSERT_GE(r.Lines.size(), 3u);
    EXPECT_EQ(
        r.Lines[2].rfind("<br><p><i><center><font color=\"#0000FF\" size=\"4\">To calculate these composits "
                         "we used the price points from ",
                         0),
        0u);
    EXPECT_NE(page.find("Displayed time interval: "), std::string::npos);
    EXPECT_NE(page.find(" (red region)<br>"), std::string::npos);
    // Both terms are counted, although just the first one is selected.
    EXPECT_NE(page.find("Summary Influence of 2 Composits"), std::string::npos);
    EXPECT_NE(page.find("black line - composite"), std::string::npos);
    EXPECT_EQ(r.Lines.back(), "</html></body>");

    // With the LBC at bar 5 and the view starting at bar 10, all shown bars are forecast, so the
    // page has one interval and no text about the coloured regions.
    profile->SetLBC(grid->TOfIndex(5)); // before the shown bars
    box.ViewFirstBar = 10;
    UpdateViewMoments(box);
    const std::string before = Page(BuildBoxReport(box, view, "Box 1.htm", 300, 200));
    EXPECT_NE(before.find("Forecast interval: "), std::string::npos);
    EXPECT_EQ(before.find("Displayed time interval: "), std::string::npos);
    EXPECT_EQ(before.find("(red region)"), std::string::npos);
    EXPECT_EQ(before.find("black line - composite"), std::string::npos);
}

TEST_F(BoxReportTest, TheIndexCaptionIsEscaped)
{
    // Must exist before the next line overwrites the shared name table, so that other tests see
    // the old names.
    const testsupport::SettingGuard<TValueKindNameTable> names(ValueKindNames);
    ValueKindNames[3] = "<b>Close & co";
    box.AnalyzedIndex.Kind = 0;
    box.AnalyzedIndex.ValueKind = 3;
    const std::string page = Page(BuildBoxReport(box, view, "r.htm", 50, 50));
    // The ampersand must be escaped before the angle brackets; in the other order "&lt;" would
    // turn into "&amp;lt;".
    EXPECT_NE(page.find("red line-&lt;b&gt;Close &amp; co , black line"), std::string::npos) << page;
    EXPECT_EQ(page.find("<b>Close"), std::string::npos);
}

TEST_F(BoxReportTest, TheFilesAreWrittenBesideThePageAndAFailureNamesTheFile)
{
    testsupport::ScratchFolder dir;
    const std::string html = (dir / "Box 1.htm").string();
    std::string error;
    ASSERT_TRUE(WriteBoxReport(BuildBoxReport(box, view, html, 120, 80), html, 90, error)) << error;
    for (const char* f : {"Box 1.htm", "box1htm_sum.jpg", "box1htm_0.jpg", "box1htm_1.jpg"})
        EXPECT_TRUE(std::filesystem::exists(dir / f)) << f;
    // Loading the file back proves that it is a readable image; a file that Qt cannot decode gives
    // an empty image of size 0 x 0.
    EXPECT_EQ(QImage(QString::fromStdString((dir / "box1htm_0.jpg").string())).size(), QSize(120, 80));

    // A picture that cannot be written: reported by name, and no page refers to it.
    const std::string other = (dir / "X.htm").string();
    // A folder cannot be opened as a file for writing, which makes the first picture fail on any
    // platform.
    std::filesystem::create_directory(dir / "xhtm_sum.jpg"); // a folder in the picture's place
    EXPECT_FALSE(WriteBoxReport(BuildBoxReport(box, view, other, 40, 40), other, 90, error));
    EXPECT_NE(error.find("xhtm_sum.jpg"), std::string::npos) << error;
    EXPECT_FALSE(std::filesystem::exists(dir / "X.htm"));
}
