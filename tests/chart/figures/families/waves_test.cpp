// Waves and regular lines: the window of the prolongations, overtones, equidistant and intermediate
// lines, the wings waves' periods, the labels and the sub-kinds that draw only handles.
#include "chart/figures/families/painting_fixture.hpp"
#include "core/text/number_text.hpp"

using namespace figuretest;

namespace {

// The columns of the steps.
std::pair<int, int> Span(const std::vector<qv::TCycleStep>& Steps)
{
    // An empty list gives {0, -1}, a last column before the first, so it can't be mistaken for the
    // span of one step, which has both ends equal.
    if (Steps.empty()) return {0, -1};
    return {Steps.front().X, Steps.back().X};
}

} // namespace

TEST_F(FigurePainting, HarmonicWaveWindowAndOvertones)
{
    // Points are given as time and price. The chart is 200 by 100 with one unit to a pixel and
    // rows counted downwards, so price 20 is row 80 and price 80 is row 20.
    auto f = Make(11, 0);
    ASSERT_EQ(f->Cycle_Kind, 0);
    Place(*f, {{50, 20}, {70, 80}}); // rows 80 (trough) and 20 (crest), 20 columns apart
    f->Cycle_Prolong_Back = f->Cycle_Prolong_Ahead = 0;
    const qv::TFigurePaint paint = Paint(0);
    std::vector<qv::TCycleStep> steps = qv::CycleSteps(*f, paint, 80, 20, 1);
    // The phase is 0 at P1 and 180 at P2, so with 20 columns between them each column is 9
    // degrees. Columns 50 and 70 lie exactly on the limits and are left out.
    EXPECT_EQ(Span(steps), std::make_pair(51, 69)) << "half a period between the anchors, ends excluded";
    EXPECT_EQ(steps.front().Y, qv::CycleRow(false, 9, 80, 20));
    // A step runs from its own column's row to the row of the next column, so the step at 69 still
    // reaches P2's row although column 70 has no step.
    EXPECT_EQ(steps.back().NextY, 20) << "up to the crest at P2";
    // Each unit of prolongation adds half a period: two ahead move the end from 180 to 540
    // degrees, which is column 50 + 60 = 110, again excluded.
    f->Cycle_Prolong_Ahead = 2;
    steps = qv::CycleSteps(*f, paint, 80, 20, 1);
    EXPECT_EQ(Span(steps).second, 109) << "on through the next trough (90) to the next crest (110)";
    // The index is the column less the first column, 51. This works only because no column in
    // between is dropped for a row off the chart.
    EXPECT_EQ(steps[90 - 51].Y, 80);
    // Overtones: double and triple frequency, a trough at P1 too.
    const std::vector<qv::TCycleStep> second = qv::CycleSteps(*f, paint, 80, 20, 2);
    // Column 60 is at 90 degrees, which the second harmonic doubles to 180, a crest.
    EXPECT_EQ(second[60 - 51].Y, 20) << "the second harmonic's crest a quarter period on";
    EXPECT_EQ(second[70 - 51].Y, 80) << "and its next trough at P2";
    EXPECT_EQ(qv::CycleSteps(*f, paint, 80, 20, 3)[0].Y, qv::CycleRow(false, 27, 80, 20));
    f->Cycle_Overtones = qv::TByteSet{}.set(2).set(3);
    f->Cycle_Line_Style = {static_cast<std::int32_t>(Red), 0xFFFFFF, 0, 1};
    f->Parallel_Line_Line = {static_cast<std::int32_t>(platform::clBlue), 0xFFFFFF, 0, 1};
    painttest::Picture p(200, 100);
    // Pass 3 is drawn here without a pass 0 before it, so it has to work out the curves itself and
    // show both the wave and its overtones.
    Draw(*f, p, 3);
    p.Finish();
    EXPECT_GT(p.CountColor({50, 0, 110, 100}, platform::clBlue), 60) << "the overtones in their own style";
    EXPECT_GT(p.CountColor({50, 0, 110, 100}, Red), 30);
    EXPECT_EQ(p.Ink({0, 0, 50, 100}), 0) << "nothing before P1 without a back prolongation";
    painttest::Picture fg(200, 100);
    Draw(*f, fg, 1);
    fg.Finish();
    EXPECT_EQ(fg.CountColor({0, 0, 200, 100}, Red), 0) << "the foreground pass has the labels only";
    EXPECT_GT(fg.Ink({70, 0, 200, 20}), 0) << "the span above the crest (P2 above P1)";
    // Regular lines: labels and no lines; sub-kinds 5 and 6 only handles.
    f->Cycle_Kind = 4;
    painttest::Picture reg(200, 100);
    Draw(*f, reg, 0);
    reg.Finish();
    EXPECT_EQ(reg.Ink({0, 0, 200, 100}), 0);
    // The two boxes surround the anchors at (50, 80) and (70, 20). When the ink of the whole chart
    // equals the ink inside them, nothing was drawn anywhere else.
    for (const int kind : {5, 6}) {
        f->Cycle_Kind = static_cast<std::uint8_t>(kind);
        painttest::Picture h(200, 100);
        Draw(*f, h, 1, true);
        Draw(*f, h, 0, true);
        h.Finish();
        EXPECT_EQ(h.Ink({0, 0, 200, 100}), h.Ink({46, 76, 55, 85}) + h.Ink({66, 16, 75, 25})) << kind;
    }
}

TEST_F(FigurePainting, EquidistantLines)
{
    auto f = Make(11, 7);
    ASSERT_EQ(f->Cycle_Kind, 7);
    Place(*f, {{45, 50}, {55, 50}}); // 10 apart
    qv::TFigurePaint paint = Paint(0);
    // The window is made far wider than the lines reach, so the count shows the limit on the lines
    // and not the edge of the chart: 50 lines either side of P1 and P1 itself make 101.
    paint.TimeFrom = -1000;
    paint.TimeTo = 1000;
    std::vector<double> times = qv::EquidistantTimes(*f, paint);
    ASSERT_EQ(times.size(), 101u) << "500 before P1 to 500 after it";
    EXPECT_EQ(times.front(), 45 - 500);
    paint = Paint(0);
    times = qv::EquidistantTimes(*f, paint);
    EXPECT_EQ(times.size(), 20u) << "only the visible ones: 5, 15, .. 195";
    f->Cycle_SubHarm = "50%";
    // The last two arguments are the anchors' columns. Here they are 10 apart; the next placement,
    // exactly 20 apart, is already enough.
    EXPECT_TRUE(qv::IntermediateTimes(*f, paint, 45, 55).empty()) << "anchors under 20 pixels apart";
    Place(*f, {{40, 50}, {60, 50}});
    std::vector<double> mid = qv::IntermediateTimes(*f, paint, 40, 60);
    // The lines stand at 0, 20, .. 200, so the middles are 10, 30, .. 190.
    ASSERT_EQ(mid.size(), 10u);
    EXPECT_EQ(mid[0], 10) << "midway in every gap";
    f->Cycle_SubHarm = "50";
    EXPECT_EQ(qv::IntermediateTimes(*f, paint, 40, 60), mid);
    f->Cycle_SubHarm = "25 x";
    // 25 percent of 20 gives 5, 25, .. 185, ten times. The word x gives the lines' own places 0,
    // 20, .. 200, eleven times because both chart edges count.
    EXPECT_EQ(qv::IntermediateTimes(*f, paint, 40, 60).size(), 10u + 11u) << "an unreadable word counts as 0";
    // Drawn on a flat price axis as well.
    f->Cycle_Line_Style = {static_cast<std::int32_t>(Red), 0xFFFFFF, 0, 1};
    painttest::Picture p(200, 100);
    // The lowest and highest price are both 50, so a price can't be scaled to a row. The lines
    // depend on time alone and must still appear, at 40 and seven spacings on at 180.
    f->Draw(p.c(), rect_, {}, 50, 50, 0, 200, 0, false, 0, 0);
    p.Finish();
    EXPECT_EQ(p.At(40, 30), Red);
    EXPECT_EQ(p.At(180, 30), Red);
}

TEST_F(FigurePainting, WingsWaves)
{
    auto f = Make(11, 2);
    Place(*f, {{40, 20}, {50, 60}, {60, 30}});
    f->Cycle_Prolong_Back = 1;
    f->Cycle_Prolong_Ahead = 2;
    std::vector<qv::TSegmentD> s = qv::WingSegments(*f, Paint(0));
    // The period is the time from the first point to the last, 20 here. One wave back, the placed
    // one and two ahead make four, with two segments each, from 40 - 20 = 20 to 60 + 40 = 100.
    ASSERT_EQ(s.size(), 8u) << "four waves";
    EXPECT_EQ(s[0].X1, 20);
    EXPECT_EQ(s[1].X2, 40) << "the first ending at P1";
    // The repeated wave closes on P1's row, 80, and not on P3's row, 70.
    EXPECT_EQ(s[1].Y2, 80);
    EXPECT_EQ(s[7].X2, 100);
    f->Cycle_Prolong_Back = f->Cycle_Prolong_Ahead = 0;
    EXPECT_EQ(qv::WingSegments(*f, Paint(0)).size(), 2u);
    // The count of periods has to be cut to the chart before the segments are built, or this would
    // ask for two billion waves. About ten periods of 20 fit into the 200 columns.
    f->Cycle_Prolong_Back = f->Cycle_Prolong_Ahead = 1000000000;
    EXPECT_LE(qv::WingSegments(*f, Paint(0)).size(), 2u * 16) << "only the periods near the chart";

    // 4 wings: the labels alternate below and above P2..P5.
    auto g = Make(11, 3);
    Place(*g, {{40, 20}, {50, 60}, {60, 30}, {70, 70}, {80, 25}});
    const std::array<int, 5> X{40, 50, 60, 70, 80}, Y{80, 40, 70, 30, 75};
    const std::vector<qv::TCycleLabel> labels = qv::CycleLabels(*g, Paint(1), X, Y);
    ASSERT_EQ(labels.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        // Anchor counts from zero, so 1 to 4 stand for P2 to P5. P1 gets no label.
        EXPECT_EQ(labels[static_cast<std::size_t>(i)].Anchor, i + 1);
        EXPECT_EQ(labels[static_cast<std::size_t>(i)].Below, i % 2 == 0);
    }
    qv::TFigurePaint wide = Paint(0);
    wide.TimeFrom = -10000;
    wide.TimeTo = 10000;
    // The prolongations are those the figure was constructed with. A period is 40, so the waves
    // reach from -760 to 880, well inside the widened window, and none of the 41 is cut; each has
    // four segments.
    EXPECT_EQ(qv::WingSegments(*g, wide).size(), 4u * 41) << "20 periods back and 20 ahead";
}

TEST_F(FigurePainting, CycleLabelTexts)
{
    auto f = Make(11, 0);
    const double t1 = At(2020, 1, 2), t2 = At(2020, 1, 4);
    f->t_min = t1;
    f->price_min = 1100;
    f->t_max = t2;
    f->price_max = 1300;
    qv::TFigurePaint paint = Paint(1);
    // Both anchors must lie inside the window and the price range, since an anchor off the chart
    // gets no label.
    paint.TimeFrom = t1 - 10 * Day;
    paint.TimeTo = t1 + 10 * Day;
    paint.PriceLow = 1000;
    paint.PriceHigh = 1400;
    // The arrays have room for five points; this figure uses the first two and the rest stay zero.
    const std::array<int, 5> X{paint.px(t1), paint.px(t2)}, Y{paint.py(1100), paint.py(1300)};
    f->Cycle_Digits = 4;
    std::vector<qv::TCycleLabel> labels = qv::CycleLabels(*f, paint, X, Y);
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels[0].Text,
              qv::FloatToShortText(1100) + "  " + series_->DateTimeText(0, false, t1, true, false, 0));
    EXPECT_FALSE(labels[0].Below);
    // The same anchors now give one label with the length of the period, two days, in place of a
    // price and date for each point.
    f->Cycle_Digits = 1;
    labels = qv::CycleLabels(*f, paint, X, Y);
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0].Text, qv::PeriodLabel(*f, t2 - t1));
    // A label only for an anchor on the chart.
    const std::array<int, 5> outside{paint.px(t1), 500};
    EXPECT_TRUE(qv::CycleLabels(*f, paint, outside, Y).empty());
}

TEST_F(FigurePainting, CycleStepsPlottedAsTheCanvasDrawsThem)
{
    auto f = Make(11, 0);
    // A hundred half periods either way fill the chart even for the shortest wave, whose half
    // period of 3 columns reaches 300 columns to each side.
    f->Cycle_Prolong_Back = f->Cycle_Prolong_Ahead = 100;
    for (const int pen : {0, 1, 2, 3, 4, 6}) {
        const qv::TLineStyle solid{static_cast<std::int32_t>(platform::clBlue), 0xFFFFFF, pen, 1};
        // Steep and flat steps, up and down, some leaving the image.
        for (const auto& [t1, p1, t2, p2] :
             {std::array<double, 4>{20, 10, 30, 90}, std::array<double, 4>{20, 95, 90, 5},
              std::array<double, 4>{0, -40, 3, 140}}) {
            // In the last case the anchors' rows are 140 and -40, so the curve crosses both the
            // upper and the lower edge of the image.
            Place(*f, {{t1, p1}, {t2, p2}});
            const qv::TFigurePaint paint = Paint(0);
            const std::vector<qv::TCycleStep> steps =
                qv::CycleSteps(*f, paint, paint.py(p1), paint.py(p2), 1);
            painttest::Picture direct(200, 100), lines(200, 100);
            ASSERT_TRUE(qv::PlotCycleSteps(direct.c(), solid, steps));
            qv::ApplyLineStyle(lines.c(), solid);
            // The reference picture starts every step with its own MoveTo. Columns without a step
            // therefore stay gaps and are not bridged by a line.
            for (const qv::TCycleStep& s : steps) {
                lines.c().MoveTo(s.X, s.Y);
                lines.c().LineTo(s.X + 1, s.NextY);
            }
            direct.Finish();
            lines.Finish();
            EXPECT_TRUE(painttest::SameRegion(direct.image, lines.image, {0, 0, 200, 100}))
                << t2 << " pen " << pen;
            // Two blank images would also be equal, so the ink shows that something was plotted at
            // all.
            EXPECT_GT(direct.Ink({0, 0, 200, 100}), 100) << t2;
        }
    }
    painttest::Picture other(200, 100);
    EXPECT_FALSE(qv::PlotCycleSteps(other.c(), {0, 0, 0, 2}, {})) << "a wide pen takes the painter";
}

// Every step's rows are those of the column's own phase and CycleRow, however the rows are worked
// out: long waves and short ones, high overtones, far prolongations, saws, wide and narrow charts.
TEST_F(FigurePainting, CycleStepsHaveTheRowsOfEachColumnsPhase)
{
    struct Case
    {
        // Back and Ahead count half periods, Harmonic multiplies the phase, and Kind 1 is the saw.
        // From and To are the times at the chart's edges.
        double T1, P1, T2, P2;
        int Back, Ahead, Harmonic, Kind;
        double From, To;
        int Width, Height;
    };
    // In the fourth case a half period is 2 columns, or 90 degrees a column. The 50th harmonic
    // makes that 4500 degrees, 12.5 turns from one column to the next, so a row can't be derived
    // from its neighbour's by assuming a small change.
    const Case cases[] = {
        {50, 20, 70, 80, 0, 2, 1, 0, 0, 200, 200, 100},             // the fixture's half period
        {50, 20, 70, 81, 0, 2, 2, 0, 0, 200, 200, 100},             // rows at halves on the zeros
        {10, 100, 50, 500, 1000, 1000, 3, 0, 0, 1920, 1920, 1080},  // the benchmark's waves
        {10, 100, 12, 900, 1000, 1000, 50, 0, 0, 1920, 1920, 1080}, // a period under the columns
        {3, -4000, 3000, 9000, 20, 20, 7, 0, 0, 1920, 1920, 1080},  // rows far off the chart
        {1e6, 10, 1e6 + 0.37, 90, 2000000, 2000000, 41, 0, 1e6 - 800, 1e6 + 800, 1600, 1000},
        {-5, 30, 95, 60, 100, 100, 1, 0, -1e5, 1e5, 1920, 1080}, // a period of about a column
        {20, 10, 90, 95, 100, 100, 2, 1, 0, 200, 200, 100},      // a saw
    };
    for (const Case& k : cases) {
        auto f = Make(11, 0);
        Place(*f, {{k.T1, k.P1}, {k.T2, k.P2}});
        f->Cycle_Kind = static_cast<std::uint8_t>(k.Kind);
        f->Cycle_Prolong_Back = k.Back;
        f->Cycle_Prolong_Ahead = k.Ahead;
        qv::TFigurePaint p = Paint(0);
        p.ChartRect = {0, 0, k.Width, k.Height};
        p.TimeFrom = k.From;
        p.TimeTo = k.To;
        // The rows depend on the chart's height, so they are worked out only after ChartRect has
        // been replaced.
        const int y1 = p.py(k.P1), y2 = p.py(k.P2);
        std::vector<qv::TCycleStep> expected;
        // With none back and two ahead the limits are 0 and 540 degrees.
        const double low = -180.0 * k.Back, high = 180.0 * (k.Ahead + 1.0);
        for (int x = 0; x < k.Width; ++x) {
            const double u = qv::CyclePhase(*f, p, x);
            // Both limits are excluded. Written as a negation, the test also skips a phase that is
            // not a number.
            if (!(u > low && u < high)) continue;
            const int y = qv::CycleRow(k.Kind == 1, k.Harmonic * u, y1, y2);
            // A step is dropped by its starting row alone, and a row equal to the height is still
            // kept. NextY may lie off the chart.
            if (y < 0 || y > k.Height) continue;
            expected.push_back(
                {x, y, qv::CycleRow(k.Kind == 1, k.Harmonic * qv::CyclePhase(*f, p, x + 1), y1, y2)});
        }
        const std::vector<qv::TCycleStep> steps = qv::CycleSteps(*f, p, y1, y2, k.Harmonic);
        // The sizes must agree before the loop below may index both lists.
        ASSERT_EQ(steps.size(), expected.size()) << k.T2 << " harmonic " << k.Harmonic;
        EXPECT_GT(steps.size(), 10u);
        for (std::size_t i = 0; i < steps.size(); ++i) {
            ASSERT_EQ(steps[i].X, expected[i].X) << k.T2 << " harmonic " << k.Harmonic;
            ASSERT_EQ(steps[i].Y, expected[i].Y) << k.T2 << " column " << steps[i].X;
            ASSERT_EQ(steps[i].NextY, expected[i].NextY) << k.T2 << " column " << steps[i].X;
        }
    }
}

// The second background pass draws the curves the first one worked out only while the figure and
// the chart are the same: a figure changed in between is drawn as it now is.
TEST_F(FigurePainting, SecondBackgroundPassDrawsTheFigureAsItIs)
{
    // Every call gives a new figure that differs only in T2, so nothing worked out for one object
    // can reach another.
    const auto make = [&](double T2) {
        auto f = Make(11, 0);
        Place(*f, {{40, 20}, {T2, 80}});
        f->Cycle_Overtones = qv::TByteSet{}.set(2);
        f->Cycle_Prolong_Back = f->Cycle_Prolong_Ahead = 10;
        return f;
    };
    auto f = make(60);
    painttest::Picture both(200, 100), fresh(200, 100), changed(200, 100), expected(200, 100);
    Draw(*f, both, 0);
    Draw(*f, both, 3);
    Draw(*f, both, 1);
    auto g = make(60);
    // This figure never had a pass 0, so its pass 3 can't use earlier curves. The pictures match
    // only if pass 0 leaves nothing in the first one that pass 3 and pass 1 don't also produce.
    Draw(*g, fresh, 3);
    Draw(*g, fresh, 1);
    EXPECT_TRUE(both.Finish() == fresh.Finish()) << "the same curves as worked out afresh";
    Draw(*f, changed, 0);
    // The field is written directly, with no call that tells the figure about it. Pass 3 has to
    // notice the change by itself, or it would repeat the curves for 60.
    f->t_max = 75;
    Draw(*f, changed, 3);
    auto before = make(60), after = make(75);
    // The reference is put together from two separate figures, each drawn once: pass 0 with the
    // old point and pass 3 with the new one.
    Draw(*before, expected, 0);
    Draw(*after, expected, 3);
    EXPECT_TRUE(changed.Finish() == expected.Finish());
    EXPECT_GT(expected.Ink({0, 0, 200, 100}), 200);
}
