// Events-weight curves drawn into images: placement of plain bars, the choice of the style, the zero
// line, signal arrows, stacked occurrence labels and the value scale (pixel probes); the merged
// drawing of crowded columns against the bar by bar drawing.
#include "core/base/delphi_math.hpp"
#include "core/base/empty_value.hpp"
#include "core/drawing/gradient_bar_painter.hpp"
#include "core/geometry/pixel_mapping.hpp"
#include "core/listdrawing/column_polyline.hpp"
#include "core/settings/bar_count.hpp"
#include "core/settings/trader_settings.hpp"
#include "core/settings/view_settings.hpp"
#include "eventcalc/curvedrawing/weight_curve_drawing.hpp"
#include "eventcalc/support/grid_fixture.hpp"
#include "support/paint_test_support.hpp"
#include "support/setting_guard.hpp"

#include <QPainter>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace {

using painttest::Picture;
using platform::TColor;
using qv::TRect;
using testsupport::SettingGuard;

constexpr TColor Curve = 0x00AA00;
constexpr TColor Mark = 0x550055;
constexpr TColor Red = 0x0000FF, Blue = 0xFF0000, Teal = 0x808000;

// The program's bar count and the look settings, put back after each test.
class WeightCurveTest : public ::testing::Test
{
protected:
    SettingGuard<std::int32_t> n_{qv::GlobalBarCount};
    SettingGuard<std::uint8_t> style_{qv::DiagramStyle};
    SettingGuard<std::int32_t> zur_{qv::ZurLineWidth};
    SettingGuard<std::int32_t> position_{qv::Screen_Proportions_Digits_Position};

    // A lasting event (_CM 0) of kind 0 (no graded value) over these bar values (bars 1..N).
    qv::TEventsWeightArray Make(const std::vector<float>& v, std::uint8_t Cm = 0)
    {
        qv::GlobalBarCount = static_cast<int>(v.size());
        qv::TEventsWeightArray c;
        c.SetSize(qv::GlobalBarCount);
        for (std::size_t i = 0; i < v.size(); ++i)
            c.Values[i + 1] = v[i];
        c.Definition._CM = Cm;
        c.UpdateRange();
        return c;
    }
    void Draw(qv::TEventsWeightArray& c, Picture& p, const TRect& r, bool Keep = false,
              const TRect* Scale = nullptr)
    {
        qv::DrawWeightCurve(c, true, p.c(), r, Scale, Curve, Mark, 0xFFFFFF, 0, false, Keep);
        p.Finish();
    }
};

TEST_F(WeightCurveTest, PlainBarsRunFromHalfwayToHalfway)
{
    qv::DiagramStyle = 0;
    auto c = Make({0, 1, 1, 0});
    Picture p(320, 100);
    Draw(c, p, {0, 0, 300, 100});
    // x(1.5) = 50, x(3.5) = 250; the band is rows 2..99 (H = 98).
    const TRect box = p.InkBox({0, 0, 320, 100});
    EXPECT_EQ((std::vector<int>{box.Left, box.Top, box.Right, box.Bottom}),
              (std::vector<int>{50, 2, 250, 100}));
    EXPECT_EQ(p.At(50, 50), Curve);
    EXPECT_EQ(p.At(249, 2), Curve);
}

TEST_F(WeightCurveTest, GradientStepsFallAsTheRangeGrows)
{
    const std::vector<std::pair<int, int>> cases = {{699, 50}, {700, 27}, {1699, 27}, {1700, 9},
                                                    {4999, 9}, {5000, 5}, {14999, 5}, {15000, 3}};
    for (const auto& [count, steps] : cases)
        EXPECT_EQ(qv::WeightCurveGradientSteps(count), steps) << count;
}

TEST_F(WeightCurveTest, OnOffEventInStyle3IsBarsUnlessTheDiagramIsKept)
{
    qv::DiagramStyle = 3;
    for (bool keep : {false, true}) {
        auto c = Make({0, 0, 1, 1, 1, 1, 1, 0, 0});
        Picture p(200, 100);
        Draw(c, p, {0, 0, 200, 100}, keep);
        // Mid-height in the middle of the run: filled by bars, white under a line at the top.
        EXPECT_EQ(p.IsWhite(100, 60), keep) << keep;
        if (keep) {
            EXPECT_EQ(p.At(100, 2), Curve); // the line at y(1) = B - H
        }
    }
}

TEST_F(WeightCurveTest, DiagramOfASignedCurveHasATealZeroLine)
{
    qv::DiagramStyle = 2;
    std::vector<float> v(20, 1.0f);
    v[0] = -2;
    v[19] = 3;
    auto c = Make(v);
    c.Definition._T = 2; // a graded value
    Picture p(200, 100);
    Draw(c, p, {0, 0, 200, 100});
    // 2/5 of H = 39.2 above B = 100: row 61.
    EXPECT_GT(p.CountColor({0, 61, 200, 62}, Teal), 20);
    EXPECT_EQ(p.CountColor({0, 0, 200, 61}, Teal), 0);
    EXPECT_EQ(p.CountColor({0, 62, 200, 100}, Teal), 0);
}

TEST_F(WeightCurveTest, SignalArrowRunsFromItsStartBarToItsEndBar)
{
    std::vector<float> v(20, 0.0f);
    v[9] = 1; // bar 10
    auto c = Make(v, 1);
    c.Definition.VVal2 = 100;
    c.Definition.VVal3 = 1;
    c.Definition.VVal4 = 0;
    c.Definition.VVal5 = 2;
    Picture p(200, 100);
    Draw(c, p, {0, 0, 190, 100});
    const int x10 = qv::ValueToPixel(0, 190, 1, 20, 10), x12 = qv::ValueToPixel(0, 190, 1, 20, 12);
    const TRect box = p.InkBox({0, 0, 200, 100});
    EXPECT_EQ(p.At(x10, 98), Red); // from the bottom at bar 10
    EXPECT_EQ(box.Left, x10);
    EXPECT_GE(box.Right, x12);
    EXPECT_LE(box.Top, 1); // up to the top
    EXPECT_EQ(p.CountColor(box, Blue), 0);
    EXPECT_EQ(p.CountColor(box, Mark), 0); // no per-bar mark
}

// An instantaneous event marks each bar that is on with a line over the band and each occurrence in
// the moments' frame with one, bar by bar and occurrence by occurrence, whether the marks are sparse
// or crowded, next to empty values, at the range's ends and past the curve's end.
TEST_F(WeightCurveTest, PerBarMarksAreWhatBarByBarMarks)
{
    std::mt19937 rng(17);
    std::uniform_int_distribution<int> pick(0, 99);
    for (int bars : {3000, 100000}) {
        std::vector<float> v(static_cast<std::size_t>(bars), 0.0f);
        for (std::size_t i = 0; i < v.size(); ++i) {
            const int d = pick(rng);
            v[i] = d < 3 ? 1.0f : d < 5 ? static_cast<float>(qv::EmptyValue) : 0.0f;
        }
        v.front() = v.back() = 1.0f;
        auto c = Make(v, 1);
        const int n = qv::GlobalBarCount;
        std::uniform_real_distribution<double> moment(-0.1, 1.1);
        for (int k = 0; k < bars / 10; ++k)
            c.Items.Add("", 0, moment(rng), 0, 0, 0);
        struct Case
        {
            int First, Last;
        };
        for (const Case& range : {Case{1, n}, Case{2, n / 3}, Case{n / 2, n + 40}}) {
            SCOPED_TRACE(testing::Message() << bars << " bars, " << range.First << ".." << range.Last);
            const TRect r{5, 5, 605, 205};
            Picture fast(620, 220), plain(620, 220);
            qv::DrawWeightCurveRange(c, false, fast.c(), r, nullptr, Curve, Mark, 0xFFFFFF, 0, range.First,
                                     range.Last, 0, 1, false, false);
            fast.Finish();
            platform::Canvas& k = plain.c();
            k.pen.Color = Mark;
            const int H = static_cast<int>(qv::Round(0.98 * (r.Bottom - r.Top)));
            for (int i = range.First; i <= std::min(range.Last, n); ++i) {
                if (c.Values[i] == 0 || c.Values[i] == qv::EmptyValue) continue;
                const int x = qv::ValueToPixel(r.Left, r.Right, range.First, range.Last, i);
                k.MoveTo(x, r.Bottom - H);
                k.LineTo(x, r.Bottom);
            }
            for (int e = 0; e < c.Items.Count(); ++e) {
                const int x = qv::ValueToPixel(r.Left, r.Right, 0, 1, c.Items.GetItem(e).Value);
                if (x < r.Left || x > r.Right) continue;
                k.MoveTo(x, r.Bottom - H);
                k.LineTo(x, r.Bottom);
            }
            plain.Finish();
            EXPECT_GT(fast.Ink(r), 0);
            EXPECT_TRUE(fast.image == plain.image);
        }
    }
}

TEST_F(WeightCurveTest, CrowdedOccurrenceLabelsStack)
{
    auto c = Make(std::vector<float>(10, 0.0f), 1);
    c.Values[5] = 1; // the value range is not flat
    const double t0 = 0, t1 = 300;
    c.Items.Add("A", 0, 100, 0, 0, 0);
    c.Items.Add("BBBBBBBBBBBB", 0, 102, 0, 0, 0);
    c.Items.Add("C", 0, 104, 0, 0, 0);
    c.Values[5] = 0; // no per-bar mark in the way...
    c.Values[1] = 1; // ...but one at the left edge
    Picture p(300, 300);
    qv::DrawWeightCurveRange(c, true, p.c(), {0, 0, 300, 300}, nullptr, Curve, Mark, 0xFFFFFF, 0, 1, 10, t0,
                             t1, false, false);
    platform::Font f;
    int l2 = 0;
    {
        Picture m(10, 10);
        m.c().font.Name = "OrvuFont";
        m.c().font.SetSize(qv::MarkEventsSize);
        l2 = m.c().TextWidth("BBBBBBBBBBBB");
    }
    p.Finish();
    const int B = 300;
    // Left of the lines at 100 and 104: "A" from the bottom, "C" above B - l2 (lifted by the second).
    EXPECT_GT(p.Ink({80, B - l2 - 30, 100, B - l2 - 2}), 0);
    EXPECT_EQ(p.Ink({80, B - l2 + 2, 100, B - 30}), 0);
    EXPECT_GT(p.Ink({80, B - 20, 100, B}), 0);
    // Right of the line at 102: the long label from the bottom, nothing above it.
    EXPECT_GT(p.Ink({106, B - l2 + 5, 125, B}), 0);
    EXPECT_EQ(p.Ink({106, 0, 125, B - l2 - 2}), 0);
}

// Crowded labels stack up far beyond the image; those wholly outside it are only measured. The same
// drawing moved down into a taller image, where the labels above the first image's top are written,
// shows the same pixels below the move.
TEST_F(WeightCurveTest, LabelsStackedOutsideTheImageAreOnlyMeasured)
{
    auto c = Make(std::vector<float>(2000, 0.0f), 1);
    c.Values[7] = 1; // per-bar marks too
    c.Values[1500] = 1;
    const char* texts[] = {"Mo", "Sun 15", "Venus conj", "X"};
    for (int k = 0; k < 600; ++k) // runs of 150 half a pixel apart, a gap after each
        c.Items.Add(texts[k % 4], 0, 5 + k * 0.5 + (k / 150) * 60, 0, 0, 0);
    c.Items.Add("Edge", 0, 599, 0, 0, 0);   // at the right edge: the second label right of its line,
    c.Items.Add("Edge", 0, 599.5, 0, 0, 0); // partly beyond the image
    constexpr int W = 600, H = 200, Shift = 4000;
    Picture small(W, H), tall(W, H + Shift);
    qv::DrawWeightCurveRange(c, true, small.c(), {0, 0, W, H}, nullptr, Curve, Mark, 0xFFFFFF, 0, 1, 2000, 0,
                             600, false, false);
    qv::DrawWeightCurveRange(c, true, tall.c(), {0, Shift, W, Shift + H}, nullptr, Curve, Mark, 0xFFFFFF, 0,
                             1, 2000, 0, 600, false, false);
    small.Finish();
    tall.Finish();
    EXPECT_GT(tall.Ink({0, 0, W, Shift - 50}), 0); // labels well above the small image's top
    EXPECT_TRUE(tall.image.copy(0, Shift, W, H) == small.image);
}

TEST_F(WeightCurveTest, ValueScaleOnlyForPositions0And1)
{
    qv::DiagramStyle = 0;
    for (int position : {0, 1, 2}) {
        qv::Screen_Proportions_Digits_Position = position;
        auto c = Make({0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
        Picture p(300, 200);
        const TRect scale{200, 0, 300, 200};
        Draw(c, p, {0, 0, 200, 200}, false, &scale);
        EXPECT_EQ(p.Ink(scale) > 0, position != 2) << position;
    }
}

// Bar by bar as the styles are defined, for the comparison with the merged drawing: positions
// First..Last (Last 0: the program's bar count) evenly across r, the bars among them that the curve
// holds drawn, the gradient steps chosen by Count bars (0: the program's bar count).
// Place, when given, puts the plain bars' positions instead.
void ReferenceBars(const qv::TEventsWeightArray& c, platform::Canvas& k, const TRect& r, int Style,
                   int First = 1, int Last = 0, int Count = 0, const std::function<int(double)>& Place = {})
{
    const int to = Last > 0 ? Last : qv::GlobalBarCount, first = First;
    const int n = std::min(to, static_cast<int>(c.Values.size()) - 1);
    const int steps = qv::WeightCurveGradientSteps(Count > 0 ? Count : qv::GlobalBarCount);
    const int H = static_cast<int>(qv::Round(0.98 * (r.Bottom - r.Top))), B = r.Bottom;
    auto x = [&](double i) { return Place ? Place(i) : qv::ValueToPixel(r.Left, r.Right, first, to, i); };
    auto on = [](double v) { return v != 0 && v != qv::EmptyValue; };
    k.pen.Color = Curve;
    k.brush.Color = Curve;
    if (Style == 0) {
        for (int i = first; i < n; ++i) {
            const double v = c.Values[i], w = c.Values[i + 1];
            int a = 0, b = 0;
            if (on(v) && on(w))
                a = x(i), b = x(i + 1);
            else if (v != 0 && w == 0)
                a = x(i), b = x(i + 0.5);
            else if (v == 0 && w != 0)
                a = x(i + 0.5), b = x(i + 1);
            else
                continue;
            if (a == b) {
                k.MoveTo(a, B - H);
                k.LineTo(a, B);
            } else {
                k.Rectangle(a, B - H, b, B);
            }
        }
    } else {
        double lo = 1e18, hi = -1e18;
        for (int i = first; i <= n; ++i)
            if (c.Values[i] != qv::EmptyValue)
                lo = std::min<double>(lo, c.Values[i]), hi = std::max<double>(hi, c.Values[i]);
        qv::TGradientBarPainter g;
        g.Init(first, to, lo, hi, 0, {r.Left, B - H, r.Right, B}, &k, Curve, 0xC0C0C0, Curve, 0xC0C0C0,
               steps);
        k.Painter().setClipRect(QRect(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top));
        for (int i = first; i < n; ++i) {
            const double v = c.Values[i], w = c.Values[i + 1];
            if (on(v) && on(w))
                g.DrawBar(i, 0, v, 100);
            else if (v != 0 && w == 0)
                g.DrawBarDirected(i, 1, v);
            else if (v == 0 && w != 0)
                g.DrawBarDirected(i, -1, v);
        }
        g.DrawBar(n, 0, c.Values[n], 100);
    }
}

// The diagram bar by bar, for the comparison with the merged drawing: the teal zero line from Left to
// Right first, as the drawing does, then a line through every pair of neighbouring positions First..Last
// whose values are not empty and not both zero.
template <class X, class Y>
void ReferenceDiagram(const qv::TEventsWeightArray& c, platform::Canvas& k, int Left, int Right, int First,
                      int Last, X x, Y y)
{
    k.pen.Color = Teal;
    k.pen.Style = platform::PenStyle::DashDotDot;
    k.MoveTo(Left, y(0));
    k.LineTo(Right, y(0));
    k.pen.Style = platform::PenStyle::Solid;
    k.pen.Color = Curve;
    qv::listdrawing_detail::ColumnPolyline line(k);
    bool atI = false;
    for (int i = First; i < Last; ++i) {
        const float a = c.Values[i], b = c.Values[i + 1];
        if (a != qv::EmptyValue && b != qv::EmptyValue && (a != 0 || b != 0)) {
            if (!atI) line.Point(x(i), y(a));
            line.Point(x(i + 1), y(b));
            atI = true;
        } else if (atI) {
            line.Break();
            atI = false;
        }
    }
}

TEST_F(WeightCurveTest, CrowdedColumnsPaintWhatBarByBarPaints)
{
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> value(-1, 1);
    // Runs of on and off with graded values, some runs one bar long; then values of one sign with
    // empty values among them (a run ending in an empty value, no falling side); then bars a little
    // more than a pixel apart (pixel columns without a bar of their own).
    std::vector<float> signedRuns(200000), emptyRuns(150000), sparse(520);
    for (std::size_t i = 0; i < signedRuns.size(); ++i) {
        const bool off = (i / 37) % 3 == 0 || i % 101 == 0;
        signedRuns[i] = off ? 0.0f : value(rng);
    }
    for (std::size_t i = 0; i < emptyRuns.size(); ++i) {
        const bool off = (i / 23) % 4 == 0;
        emptyRuns[i] = off ? 0.0f : i % 53 == 0 ? static_cast<float>(qv::EmptyValue) : std::abs(value(rng));
    }
    for (std::size_t i = 0; i < sparse.size(); ++i)
        sparse[i] = i % 7 == 0 ? 0.0f : value(rng);
    // Long curves are worked out in parts: the seams between parts must not show.
    SettingGuard<int> parts{qv::CurveDrawingParts};
    for (const std::vector<float>* v : {&signedRuns, &emptyRuns, &sparse})
        for (int style : {0, 1})
            for (int n : {1, 2, 7}) {
                SCOPED_TRACE(testing::Message() << v->size() << " bars, style " << style << ", parts " << n);
                qv::CurveDrawingParts = n;
                qv::DiagramStyle = static_cast<std::uint8_t>(style);
                auto c = Make(*v);
                const TRect r{5, 5, 605, 205};
                Picture merged(620, 220), plain(620, 220);
                Draw(c, merged, r);
                ReferenceBars(c, plain.c(), r, style);
                plain.Finish();
                EXPECT_TRUE(merged.image == plain.image);
            }
}

// A part of the grid in view (the range variant, as the events page and the main chart draw a view
// that is not the whole grid): bars First..Last across the rectangle, bar by bar, in any number of
// parts; a view reaching past the curve's end draws the bars the curve holds at their places.
TEST_F(WeightCurveTest, CrowdedRangePaintsWhatBarByBarPaints)
{
    std::mt19937 rng(13);
    std::uniform_real_distribution<float> value(-1, 1);
    std::vector<float> v(120000);
    for (std::size_t i = 0; i < v.size(); ++i)
        v[i] = (i / 29) % 3 == 0 || i % 89 == 0 ? 0.0f
               : i % 61 == 0                    ? static_cast<float>(qv::EmptyValue)
                             : 0.8f * static_cast<float>(std::sin(i / 900.0)) + 0.2f * value(rng);
    auto c = Make(v);
    const int n = qv::GlobalBarCount;
    SettingGuard<int> parts{qv::CurveDrawingParts};
    struct Case
    {
        int First, Last;
    };
    for (const Case& range : {Case{1, n}, Case{20001, 80000}, Case{3, 1400}, Case{n - 5000, n + 3000}})
        for (int style : {0, 1})
            for (int k : {1, 2, 7}) {
                SCOPED_TRACE(testing::Message() << "bars " << range.First << ".." << range.Last << ", style "
                                                << style << ", parts " << k);
                qv::CurveDrawingParts = k;
                qv::DiagramStyle = static_cast<std::uint8_t>(style);
                const TRect r{5, 5, 605, 205};
                Picture merged(620, 220), plain(620, 220);
                qv::DrawWeightCurveRange(c, true, merged.c(), r, nullptr, Curve, Mark, 0xFFFFFF, 0,
                                         range.First, range.Last, 0, 1, false, false);
                merged.Finish();
                ReferenceBars(c, plain.c(), r, style, range.First, range.Last, range.Last - range.First);
                plain.Finish();
                EXPECT_GT(merged.Ink(r), 0);
                EXPECT_TRUE(merged.image == plain.image);
            }
}

// The diagram gathers each column's points by value: the same pixels as handing the merging line
// every point, with ties on the extreme rows, empty values and zero runs breaking the line.
TEST_F(WeightCurveTest, CrowdedDiagramGathersColumnsExactly)
{
    qv::DiagramStyle = 2;
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> value(-2.0f, 3.0f);
    std::uniform_int_distribution<int> step(0, 6);
    std::vector<float> graded(120000), stepped(90000);
    for (std::size_t i = 0; i < graded.size(); ++i)
        graded[i] = (i / 300) % 5 == 4 ? 0.0f
                    : i % 997 == 0     ? static_cast<float>(qv::EmptyValue)
                                       : value(rng);
    for (std::size_t i = 0; i < stepped.size(); ++i) // a few levels: many points share a row
        stepped[i] = (i / 211) % 6 == 5 ? 0.0f
                     : i % 13 == 12     ? static_cast<float>(qv::EmptyValue)
                                        : 0.5f * static_cast<float>(step(rng)) - 1.0f;
    std::vector<float> shortRuns(4000); // about one run per column, ending in a gap
    for (std::size_t i = 0; i < shortRuns.size(); ++i)
        shortRuns[i] = i % 10 >= 6 ? static_cast<float>(qv::EmptyValue)
                                   : 1.5f * static_cast<float>(step(rng) % 3) - 1.0f;
    std::vector<float> smooth(3000); // a few points a column: the joins between columns show
    for (std::size_t i = 0; i < smooth.size(); ++i)
        smooth[i] = 0.5f + 2.0f * static_cast<float>(std::sin(static_cast<double>(i) / 40));
    SettingGuard<int> parts{qv::CurveDrawingParts};
    for (const std::vector<float>* v : {&graded, &stepped, &shortRuns, &smooth})
        for (int n : {1, 2, 7}) {
            SCOPED_TRACE(testing::Message() << v->size() << " bars, parts " << n);
            qv::CurveDrawingParts = n; // the seams between parts must not show
            auto c = Make(*v);
            c.Definition._T = 2;
            const TRect r{0, 0, 400, 200};
            Picture merged(400, 200), plain(400, 200);
            Draw(c, merged, r);
            {
                const int n = qv::GlobalBarCount, H = 196;
                ReferenceDiagram(
                    c, plain.c(), 0, 400, 1, n, [&](int j) { return qv::ValueToPixel(0, 400, 1, n, j); },
                    [&](float u) { return qv::ValueToPixel(200, 200 - H, c.Minimum, c.Maximum, u); });
            }
            plain.Finish();
            EXPECT_TRUE(merged.image == plain.image);
        }
}

TEST_F(WeightCurveTest, CrowdedDiagramCoversEveryPixelOfTheLine)
{
    qv::DiagramStyle = 2;
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> value(0.5f, 3.0f);
    std::vector<float> v(100000);
    for (std::size_t i = 0; i < v.size(); ++i)
        v[i] = (i / 500) % 4 == 3 ? 0.0f : value(rng);
    auto c = Make(v);
    c.Definition._T = 2;
    const TRect r{0, 0, 400, 200};
    Picture merged(400, 200), plain(400, 200);
    Draw(c, merged, r);
    {
        platform::Canvas& k = plain.c();
        k.pen.Color = Curve;
        const int n = qv::GlobalBarCount, H = 196;
        for (int i = 1; i < n; ++i) {
            const float a = c.Values[i], b = c.Values[i + 1];
            if (a == 0 && b == 0) continue;
            k.MoveTo(qv::ValueToPixel(0, 400, 1, n, i),
                     qv::ValueToPixel(200, 200 - H, c.Minimum, c.Maximum, a));
            k.LineTo(qv::ValueToPixel(0, 400, 1, n, i + 1),
                     qv::ValueToPixel(200, 200 - H, c.Minimum, c.Maximum, b));
        }
    }
    plain.Finish();
    int extra = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 400; ++x) {
            if (!plain.IsWhite(x, y)) {
                EXPECT_EQ(merged.At(x, y), Curve) << x << "," << y;
            }
            if (plain.IsWhite(x, y) && !merged.IsWhite(x, y)) ++extra;
        }
    EXPECT_LE(extra, 400); // at most a column's end pixel each
}

} // namespace

namespace {

// Daily price bars on the given days after T0 (Close 1, the other values empty) under the grid, the
// history loaded and its bar-time list built.
void LoadPriceDays(gridtest::Grid& g, const std::vector<int>& days)
{
    auto& s = g->TimeSet;
    s.BarPeriod = gridtest::Day;
    for (int day : days) {
        auto* b = s.NewBar();
        b->Time = gridtest::T0 + day * gridtest::Day;
        b->Values.fill(gridtest::E);
        b->Values[3] = 1;
    }
    s.Loaded = 1;
    s.CalcTimeBounds();
    s.BuildTimeList(s.LastTime);
}

// The window variant places grid bars at the price-bar positions of their moments: across a
// weekend-like gap of the history the grid bars crowd into one price-bar step.
TEST_F(WeightCurveTest, WindowVariantPlacesBarsByPriceBarPosition)
{
    qv::DiagramStyle = 0;
    gridtest::Grid g(7);
    LoadPriceDays(g, {0, 1, 2, 5, 6});
    g->TMin = gridtest::T0;
    g->TMax = gridtest::T0 + 6 * gridtest::Day;
    auto c = Make({0, 0, 0, 0, 1, 1, 1}); // grid bars 5..7: days 4..6
    Picture p(420, 100);
    qv::DrawWeightCurveWindow(c, false, *g, p.c(), {0, 0, 400, 100}, Curve, Mark, 0xFFFFFF, 0, 1, 5, false,
                              false);
    p.Finish();
    // Day 3.5 lies half-way between price bars 3 (day 2) and 4 (day 5): position 3.5, x 250; day 6
    // is price bar 5, x 400.
    const TRect box = p.InkBox({0, 0, 420, 100});
    EXPECT_EQ(box.Left, 250);
    EXPECT_EQ(box.Right, 400);
}

// Grid bars crowd at the price-bar positions of their moments, two days without price bars each week:
// the bars and the diagram paint what they paint bar by bar, over the whole history and a window of it.
TEST_F(WeightCurveTest, CrowdedWindowPaintsWhatBarByBarPaints)
{
    constexpr int Days = 30000;
    gridtest::Grid g(Days);
    std::vector<int> weekdays;
    for (int day = 0; day < Days; ++day)
        if (day % 7 < 5) weekdays.push_back(day);
    LoadPriceDays(g, weekdays);
    auto& s = g->TimeSet;
    g->TMin = gridtest::T0;
    g->TMax = gridtest::T0 + (Days - 1) * gridtest::Day;
    std::mt19937 rng(23);
    std::uniform_real_distribution<float> value(-1, 1);
    std::vector<float> v(Days);
    for (std::size_t i = 0; i < v.size(); ++i)
        v[i] = (i / 31) % 3 == 0 || i % 83 == 0 ? 0.0f
               : i % 59 == 0                    ? static_cast<float>(qv::EmptyValue)
                             : 0.7f * static_cast<float>(std::sin(i / 500.0)) + 0.3f * value(rng);
    auto c = Make(v);
    c.Definition._T = 2; // a graded value: the diagram is drawn
    const int entries = static_cast<int>(s.BarTimes.Items().size()) - 1;
    const TRect r{0, 0, 400, 200};
    const int H = static_cast<int>(qv::Round(0.98 * (r.Bottom - r.Top)));
    for (const auto& [wFirst, wLast] : {std::pair{1, entries}, std::pair{2000, 9000}})
        for (int style : {0, 2}) {
            SCOPED_TRACE(testing::Message() << "window " << wFirst << ".." << wLast << ", style " << style);
            qv::DiagramStyle = static_cast<std::uint8_t>(style);
            Picture fast(400, 200), plain(400, 200);
            qv::DrawWeightCurveWindow(c, false, *g, fast.c(), r, Curve, Mark, 0xFFFFFF, 0, wFirst, wLast,
                                      false, true);
            fast.Finish();
            const auto& times = s.BarTimes.Items();
            const int first =
                std::clamp(g->IndexOfTClamped(times[static_cast<std::size_t>(wFirst)]), 1, Days);
            const int last = std::clamp(g->IndexOfTClamped(times[static_cast<std::size_t>(wLast)]), 1, Days);
            const auto x = [&](double i) {
                const double t = g->TMin + (g->TMax - g->TMin) * (i - 1) / (Days - 1);
                return qv::ValueToPixel(r.Left, r.Right, wFirst, wLast, s.TimeToPosition(t));
            };
            platform::Canvas& k = plain.c();
            if (style == 0) {
                ReferenceBars(c, k, r, 0, first, last, 0, x);
            } else {
                ReferenceDiagram(c, k, r.Left, r.Right, first, last, x, [&](float u) {
                    return qv::ValueToPixel(r.Bottom, r.Bottom - H, c.Minimum, c.Maximum, u);
                });
            }
            plain.Finish();
            EXPECT_GT(fast.Ink(r), 0);
            EXPECT_TRUE(fast.image == plain.image);
        }
}

// The panel of the analysis windows: the bands by the volume slot and the time axis, each layer in
// its band (curve silver and price green above the black bottom line, volume blue and the axis below).
TEST_F(WeightCurveTest, PanelPutsEachLayerInItsBand)
{
    SettingGuard<bool> bars{qv::PriceBarsShown};
    qv::PriceBarsShown = true;
    qv::DiagramStyle = 0;
    constexpr TColor Green = 0x00C000, VolumeBlue = 0xC00000, Silver = 0xC0C0C0;
    struct Case
    {
        bool Volume, Axis;
        int LineY;
    };
    for (const Case k :
         {Case{false, false, 200}, Case{false, true, 150}, Case{true, false, 150}, Case{true, true, 100}}) {
        SCOPED_TRACE(testing::Message() << "volume " << k.Volume << " axis " << k.Axis);
        gridtest::Grid g;
        g.DailyHistory({1, 3, 2, 5, 4, 6, 3, 7, 5, 8}, 10);
        auto& s = g->TimeSet;
        s.Loaded = 1;
        for (int b = 1; b <= s.Count(); ++b)
            s.Bar(b)->Values[4] = 100.0 * b;
        s.CalcRanges();
        s.BarStyle = 0; // the price as a Close line in slot 3's colour
        s.SlotColor[3] = static_cast<std::int32_t>(Green);
        s.SlotColor[4] = static_cast<std::int32_t>(VolumeBlue);
        s.ShownSlots.reset();
        if (k.Volume) s.ShownSlots.set(4);
        auto& curve = g->Curves[qv::FormulaResultCurve];
        curve.SetSize(10);
        for (int b = 1; b <= 10; ++b)
            curve.Values[static_cast<std::size_t>(b)] = b % 3 == 0 ? 1.0f : 0.0f;
        curve.UpdateRange();

        Picture p(200, 201);
        qv::PaintWeightCurvePanel(*g, p.c(), {0, 0, 200, 200}, true, true, k.Axis, 0xFFFFFF);
        p.Finish();
        EXPECT_EQ(p.At(100, k.LineY), 0u); // the bottom line of the curve band
        const TRect above{0, 0, 200, k.LineY}, below{0, k.LineY + 1, 200, 201};
        EXPECT_GT(p.CountColor(above, Silver), 0);
        EXPECT_GT(p.CountColor(above, Green), 0);
        EXPECT_EQ(p.CountColor(below, Silver) + p.CountColor(below, Green), 0);
        EXPECT_EQ(p.CountColor(above, VolumeBlue), 0);
        EXPECT_EQ(p.CountColor(below, VolumeBlue) > 0, k.Volume);
        if (k.LineY <= 150) { // the lowest quarter is the volume band or the time axis
            const TRect time{0, 151, 200, 201};
            EXPECT_EQ(p.Ink(time) > p.CountColor(time, VolumeBlue), k.Axis);
        }
    }
}

} // namespace
