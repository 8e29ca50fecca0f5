/*
 * Builds lines from planetary angles and checks their values, their drawing and their text forms.
 * A TPlLine takes a history, a natal time and a definition, asks the installed planetary time
 * source for the angles and keeps one value per entry of BarTimes; Draw then repeats that curve up
 * and down the price range. The source is global, so the fixture installs a fake one through
 * SourceGuard before lines are built and puts the old one back at the end. Most drawings are
 * checked pixel by pixel, against computed rows, a second drawing or stored hashes.
 */
#include "core/base/empty_value.hpp"
#include "core/geometry/pixel_mapping.hpp"
#include "core/listdrawing/column_polyline.hpp"
#include "core/settings/settings_file.hpp"
#include "core/time/julian_time.hpp"
#include "events/evaluation/planetary_time_hook.hpp"
#include "models/similarity/planetlines/pl_lines.hpp"
#include "prices/series/time_set.hpp"
#include "support/paint_test_support.hpp"

#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <iomanip>
#include <memory>
#include <vector>

namespace {

using qv::TPlLine;
using qv::TPlLineDef;

// The common zero of the tests: histories count their days from it, the steady angles have their
// start values here, and most lines use it as natal time.
const double T0 = qv::JulianCenturies1900(2001, 1, 1, 16);

// Angles that grow steadily: body b starts at 10 b degrees and moves b + 1 degrees a day (the Moon
// 13); no Moon in the heliocentric frame. Counts its queries.
class SteadyAngles : public qv::PlanetaryTimeSource
{
public:
    static double Rate(int Body) { return Body == 1 ? 13.0 : Body + 1.0; }
    static double At(int Body, double T) { return 10.0 * Body + Rate(Body) * (T - T0) / qv::OneDayJC; }
    // Answers only when both bodies are the same, so a line of two bodies must put its difference
    // or midpoint together from two single angles. The angles are not reduced to 360, which lets
    // the tests compare them without wrapping.
    double PairAngle(int Body1, int Body2, double, double, double T, int Kind) const override
    {
        if (Body1 != Body2 || (Kind == 1 && Body1 == 1) || qv::IsEmptyValue(T)) return qv::EmptyValue;
        return At(Body1, T);
    }
};

class SourceGuard
{
public:
    // The old source is read into saved_ before the body replaces it, so guards can be nested and
    // undo themselves in reverse order. The guard does not own the new source, which must live
    // longer than the guard.
    explicit SourceGuard(const qv::PlanetaryTimeSource* Source) : saved_(qv::LoadedPlanetaryTime())
    {
        qv::SetPlanetaryTimeSource(Source);
    }
    ~SourceGuard() { qv::SetPlanetaryTimeSource(saved_); }

private:
    const qv::PlanetaryTimeSource* saved_;
};

// Bars at the given day offsets from T0, StepDays apart nominally; no forecast slots.
std::unique_ptr<qv::TTime_Set> History(const std::vector<double>& Days, double StepDays = 1)
{
    auto h = std::make_unique<qv::TTime_Set>(100000, StepDays * qv::OneDayJC);
    h->OwnTimeZone.Periods.clear();
    for (double d : Days) {
        auto* b = h->NewBar();
        b->Time = T0 + d * qv::OneDayJC;
        // Empties every value first, then sets the first four to 100; the planet lines do not
        // follow these prices.
        b->Values.fill(qv::EmptyValue);
        for (int s = 0; s < 4; ++s)
            b->Values[static_cast<std::size_t>(s)] = 100;
    }
    // The bars must be in place by now: the time list is built up to the last bar's time and so
    // ends there. Its entries count from 1 like the bars, and entry 0 belongs to no bar.
    h->Loaded = 1;
    h->CalcTimeBounds();
    h->BuildTimeList(h->Bar(h->Count())->Time);
    return h;
}

std::vector<double> Days(int Count, double From = 0, double Step = 1)
{
    std::vector<double> d;
    for (int i = 0; i < Count; ++i)
        d.push_back(From + i * Step);
    return d;
}

// Equal bodies of equal kind make a line of one body. Kind 1 moves with the bars (transit), kind 0
// stays at the natal time.
TPlLineDef Single(int Body, int Kind = 1)
{
    TPlLineDef d;
    d.Body1 = d.Body2 = Body;
    d.Body1Kind = d.Body2Kind = Kind;
    return d;
}

TPlLineDef Pair(int Body1, int Kind1, int Body2, int Kind2, bool Midpoint)
{
    TPlLineDef d;
    d.Body1 = Body1;
    d.Body1Kind = Kind1;
    d.Body2 = Body2;
    d.Body2Kind = Kind2;
    d.Midpoint = Midpoint;
    return d;
}

class PlLineTest : public testing::Test
{
protected:
    // Members are built in this order and destroyed in reverse, so the guard takes angles_ out of
    // use before angles_ itself goes.
    SteadyAngles angles_;
    SourceGuard guard_{&angles_};
    std::unique_ptr<qv::TTime_Set> daily_ = History(Days(60));
    double BarT(const qv::TTime_Set& H, int i) const { return H.BarTimes.GetItem(i); }
};

TEST(PlLineScaleText, CaptionsFollowTheHarmonicAndMultiplier)
{
    struct Case
    {
        int Index, Multiply, Harmonic;
        const char* Text;
    };
    // Index 6 is 1 $ a degree. Harmonic 4 divides the circle into 360 / 4 = 90 degrees; 360 / 7 is
    // not whole, so harmonic 7 takes another form; multiplier 2 gives 720. The strings are split
    // after \xF7 because a hex escape takes in every hex digit that follows, and the 9 of 90 would
    // become part of it.
    for (const Case& c : {Case{4, 1, 1,
                               " 1\xB0\xF7"
                               "0.01 $"},
                          Case{6, 1, 4,
                               " 360\xB0\xF7"
                               "90 X 1 $"},
                          Case{6, 1, 7,
                               " 7\xB0\xF7"
                               "1 $"},
                          Case{6, 2, 1,
                               " 360\xB0\xF7"
                               "720 X 1 $"},
                          Case{11, 1, 1, ""}})
        EXPECT_EQ(qv::PlLineScaleText(c.Index, c.Multiply, c.Harmonic), c.Text) << c.Index << c.Harmonic;
    // The factor is 10 to the power index - 6, for indices 0 to 10; the index -1 outside the table
    // gives 1.
    EXPECT_DOUBLE_EQ(qv::PlLineScaleFactor(0), 0.000001);
    EXPECT_DOUBLE_EQ(qv::PlLineScaleFactor(10), 10000);
    EXPECT_DOUBLE_EQ(qv::PlLineScaleFactor(-1), 1);
}

TEST(PlLineScaleText, CopyLabelsTakeTheRemainderWithTheSignOfTheCopy)
{
    // The label is the size of n % 4 plus 1. In C++ the remainder keeps the sign of n: -5 % 4 is
    // -1, which gives 2, where a remainder that is never negative would give 4.
    EXPECT_EQ(qv::PlCopyLabel(-1, 4), "2");
    EXPECT_EQ(qv::PlCopyLabel(3, 4), "4");
    EXPECT_EQ(qv::PlCopyLabel(4, 4), "1");
    EXPECT_EQ(qv::PlCopyLabel(-5, 4), "2");
}

TEST_F(PlLineTest, ASunLineIsTheSunsAngleAtEveryBar)
{
    TPlLine line(daily_.get(), T0, Single(0));
    ASSERT_EQ(line.Values.Count(), daily_->BarTimes.Count());
    EXPECT_TRUE(qv::IsEmptyValue(line.Values.GetItem(0)));
    for (int i = 1; i < line.Values.Count(); ++i)
        EXPECT_DOUBLE_EQ(line.Values.GetItem(i), SteadyAngles::At(0, BarT(*daily_, i))) << i;
    // Scale 10 a degree, sign -1, multiplier 2, shift 5.
    TPlLineDef d = Single(0);
    d.ScaleIndex = 7;
    d.Sign = -1;
    d.Multiply = 2;
    d.Shift = 5;
    TPlLine scaled(daily_.get(), T0, d);
    // A cycle is 360 degrees x 10 = 3600; the multiplier 2 does not widen it. The values do
    // contain it: sign -1 x scale 10 x multiplier 2 = -20 a degree, and the shift of 5 is added
    // after that.
    EXPECT_DOUBLE_EQ(scaled.CycleHeight, 3600);
    EXPECT_DOUBLE_EQ(scaled.Values.GetItem(7), 5 - 20 * SteadyAngles::At(0, BarT(*daily_, 7)));
}

TEST_F(PlLineTest, MidpointsAndHousePointsAreContinuous)
{
    // No step of half a circle or more from bar to bar.
    for (const TPlLineDef& d : {Pair(0, 1, 1, 1, true), Single(qv::PlAscendant), Single(qv::PlFortune)}) {
        TPlLine line(daily_.get(), T0, d);
        ASSERT_EQ(line.Values.Count(), daily_->BarTimes.Count()) << d.Body1;
        // Starts at 2 because entry 0 is empty. Half of an angle that wraps by 360 jumps by 180,
        // so a midpoint taken from wrapped angles would break this bound.
        for (int i = 2; i < line.Values.Count(); ++i)
            EXPECT_LT(std::abs(line.Values.GetItem(i) - line.Values.GetItem(i - 1)), 180)
                << d.Body1 << " " << i;
    }
}

TEST_F(PlLineTest, KindsDecideBetweenConstantSingleAndPairLines)
{
    const double natal = T0 - 100 * qv::OneDayJC;
    // Natal only: one value on every bar.
    TPlLine nat(daily_.get(), natal, Pair(0, 0, 4, 0, false));
    // 100 days before T0 body 0 is at -100 degrees and body 4 at 40 - 500 = -460, so the level is
    // 360 and is not folded back to 0.
    for (int i = 1; i < nat.Values.Count(); ++i)
        EXPECT_DOUBLE_EQ(nat.Values.GetItem(i), SteadyAngles::At(0, natal) - SteadyAngles::At(4, natal));
    // Equal bodies of equal kind: the single body; of different kinds: transit minus natal.
    TPlLine same(daily_.get(), natal, Pair(3, 1, 3, 1, false));
    // Body 3 moves 4 degrees a day: on bar 5 it is at 30 + 16 = 46, at the natal time at -370, so
    // the expected difference is 416.
    TPlLine both(daily_.get(), natal, Pair(3, 1, 3, 0, false));
    EXPECT_DOUBLE_EQ(same.Values.GetItem(5), SteadyAngles::At(3, BarT(*daily_, 5)));
    EXPECT_DOUBLE_EQ(both.Values.GetItem(5),
                     SteadyAngles::At(3, BarT(*daily_, 5)) - SteadyAngles::At(3, natal));
}

TEST_F(PlLineTest, LinesWithoutAnAngleHaveNoValues)
{
    TPlLineDef moon = Single(1), asc = Single(qv::PlAscendant), frame2 = Single(0);
    moon.Frame = asc.Frame = 1;
    frame2.Frame = 2;
    TPlLineDef helioSun = Single(0);
    helioSun.Frame = 1;
    // SteadyAngles itself has no Moon in frame 1. For body 0 it would answer in frame 2 as well,
    // so the empty line there must come from TPlLine refusing the frame.
    for (const TPlLineDef& d : {moon, asc, frame2}) {
        TPlLine line(daily_.get(), T0, d);
        EXPECT_EQ(line.Values.Count(), 0) << d.Body1 << " " << d.Frame;
        painttest::Picture pic(50, 50);
        std::string status;
        line.Draw(pic.c(), {0, 0, 50, 50}, 0, 100, BarT(*daily_, 1), BarT(*daily_, 60), 1, 60, true, false,
                  false, status);
        EXPECT_EQ(status, "Invalid interval");
    }
    EXPECT_GT(TPlLine(daily_.get(), T0, helioSun).Values.Count(), 0);
    // Without the program's planetary-time object.
    SourceGuard none(nullptr);
    EXPECT_EQ(TPlLine(daily_.get(), T0, Single(0)).Values.Count(), 0);
}

TEST_F(PlLineTest, ATimeOffsetOfMinusTwoBarsMovesTheLineTwoBarsRight)
{
    TPlLineDef d = Single(0);
    d.TimeOffset = -2;
    // The offset is in days, which are bars here: bar i is sampled two days earlier and shows what
    // the plain line has on bar i - 2. The loop starts at 3 so that i - 2 is a real bar.
    TPlLine shifted(daily_.get(), T0, d), plain(daily_.get(), T0, Single(0));
    for (int i = 3; i < plain.Values.Count(); ++i)
        EXPECT_NEAR(shifted.Values.GetItem(i), plain.Values.GetItem(i - 2), 1e-6) << i;
}

// --- drawing ---

class PlLineDrawing : public PlLineTest
{
protected:
    static constexpr int W = 200, H = 200;
    // A natal Mercury line: the horizontal level 0 (shift -20 takes Mercury's 20 degrees away).
    TPlLineDef Level(int Harmonic = 1)
    {
        // Only correct for a line built with natal time T0, where body 2 stands at exactly 20
        // degrees; another natal time would move the level away from 0.
        TPlLineDef d = Single(2, 0);
        d.Shift = -20;
        d.Harmonic = Harmonic;
        return d;
    }
    // Row 0 is the top of the picture, so the low price maps to H - 1 and the high price to 0.
    static int Row(double Price, double Lo, double Hi) { return qv::ValueToPixel(H - 1, 0, Lo, Hi, Price); }
    std::string Draw(painttest::Picture& Pic, const TPlLine& Line, double Lo, double Hi, bool Labels = false,
                     bool Emphasis = false, int First = 1, int Last = 60)
    {
        std::string status;
        // The two zeros are the time limits, which do not matter here because the view goes by bar
        // numbers. Finish has to follow before a test reads pixels.
        Line.Draw(Pic.c(), {0, 0, W - 1, H - 1}, Lo, Hi, 0, 0, First, Last, true, Labels, Emphasis, status);
        Pic.Finish();
        return status;
    }
    static int RedRowsAt(painttest::Picture& Pic, int X)
    {
        int n = 0;
        for (int y = 0; y < H; ++y)
            if (Pic.At(X, y) == platform::clRed) ++n;
        return n;
    }
};

TEST_F(PlLineDrawing, AFamilyOfOneCopyACycleHasCopies360ScaleApartAllEmphasised)
{
    TPlLine line(daily_.get(), T0, Level());
    painttest::Picture pic(W, H);
    EXPECT_EQ(Draw(pic, line, -500, 500, true, false), "OK");
    for (double level : {-360.0, 0.0, 360.0})
        EXPECT_EQ(pic.At(100, Row(level, -500, 500)), platform::clRed) << level;
    // Between -500 and 500 there is room for -360, 0 and 360; the next copies at -720 and 720 lie
    // outside.
    EXPECT_EQ(RedRowsAt(pic, 100), 3);
    // H = 1 has no labels.
    EXPECT_EQ(pic.CountColor({0, 0, W, H}, platform::clBlack), 0);
    painttest::Picture thick(W, H);
    Draw(thick, line, -500, 500, false, true);
    // An emphasised copy is two rows thick, so three of them give six.
    EXPECT_EQ(RedRowsAt(thick, 100), 6);
}

TEST_F(PlLineDrawing, HarmonicCopiesAreLabelledAndOnlyWholeCyclesEmphasised)
{
    TPlLine line(daily_.get(), T0, Level(4));
    painttest::Picture labelled(W, H), plain(W, H), thick(W, H);
    Draw(labelled, line, -100, 100, true);
    Draw(plain, line, -100, 100, false);
    Draw(thick, line, -100, 100, false, true);
    // Copies every 90: -90, 0, 90; labels above each near the left edge.
    EXPECT_EQ(RedRowsAt(plain, 100), 3);
    EXPECT_EQ(plain.CountColor({0, 0, W, H}, platform::clBlack), 0);
    // Looks for the black label text in the 20 rows above level 0 and the first 20 columns; the
    // line after it checks that no text reaches column 40.
    EXPECT_GT(labelled.CountColor({0, Row(0, -100, 100) - 20, 20, Row(0, -100, 100)}, platform::clBlack), 0);
    EXPECT_EQ(labelled.CountColor({40, 0, W, H}, platform::clBlack), 0);
    // Copy 0 takes two rows and the copies at -90 and 90 one each, 2 + 1 + 1 = 4.
    EXPECT_EQ(RedRowsAt(thick, 100), 4); // only copy 0 is a whole cycle
}

TEST_F(PlLineDrawing, RefusedViewsDrawNothing)
{
    TPlLineDef tiny = Level();
    tiny.ScaleIndex = 0; // 0.00036 a cycle: far more than 101 copies in view
    // The view from -1 to 1 would hold 2 / 0.00036, about 5556 copies. The refusal has to come
    // before the first stroke, as the picture must stay blank.
    TPlLine many(daily_.get(), T0, tiny), line(daily_.get(), T0, Level());
    painttest::Picture a(W, H), b(W, H);
    EXPECT_EQ(Draw(a, many, -1, 1), "Too many lines");
    EXPECT_EQ(Draw(b, line, 10, -10), "Price is out of range");
    EXPECT_EQ(a.Ink({0, 0, W, H}), 0);
    EXPECT_EQ(b.Ink({0, 0, W, H}), 0);
}

TEST_F(PlLineDrawing, ViewsPastTheLastBarStillDrawTheFamily)
{
    TPlLine line(daily_.get(), T0, Level());
    painttest::Picture pic(W, H);
    // Bars 0..200 in view, the series ends at 60: only the first samples have values.
    EXPECT_EQ(Draw(pic, line, -500, 500, false, false, 0, 200), "OK");
    // 200 columns for 200 bars put about one bar on each column, so column 10 lies well inside the
    // 60 bars that have values.
    EXPECT_EQ(pic.At(10, Row(0, -500, 500)), platform::clRed);
    painttest::Picture past(W, H);
    EXPECT_EQ(Draw(past, line, -500, 500, false, false, 100, 200), "Invalid interval");
}

TEST_F(PlLineDrawing, TheMirrorFamilyReflectsAboutTheShift)
{
    TPlLineDef d = Single(2, 0);
    d.Shift = 30; // P = 50, mirror 10
    TPlLine plain(daily_.get(), T0, d);
    d.Mirror = true;
    TPlLine mirrored(daily_.get(), T0, d);
    painttest::Picture a(W, H), b(W, H);
    Draw(a, plain, 0, 100);
    Draw(b, mirrored, 0, 100);
    EXPECT_EQ(a.At(100, Row(50, 0, 100)), platform::clRed);
    EXPECT_TRUE(a.IsWhite(100, Row(10, 0, 100)));
    EXPECT_EQ(b.At(100, Row(10, 0, 100)), platform::clRed);
    // The mirror adds to the family and does not replace it: 2 x 30 - 50 = 10 is drawn as well as
    // 50.
    EXPECT_EQ(b.At(100, Row(50, 0, 100)), platform::clRed);
}

TEST_F(PlLineDrawing, ADailySeriesBridgesAGroupChangeWhereAnIntradayOneStartsANewStroke)
{
    // Twenty bars, a pause, twenty more: a new group after the pause.
    std::vector<double> dailyDays = Days(20), hourDays = Days(8, 0, 1.0 / 24);
    for (double d : Days(20, 40))
        dailyDays.push_back(d);
    for (double d : Days(8, 2, 1.0 / 24))
        hourDays.push_back(d);
    auto gapDaily = History(dailyDays);
    auto gapHourly = History(hourDays, 1.0 / 24);
    ASSERT_TRUE(gapHourly->IsIntraday());
    ASSERT_NE(gapDaily->TimeSegments.GetItem(20), gapDaily->TimeSegments.GetItem(21));
    ASSERT_NE(gapHourly->TimeSegments.GetItem(8), gapHourly->TimeSegments.GetItem(9));
    // A rising Sun line over the time axis: the pause spans many columns.
    const auto gapColumnInk = [&](const qv::TTime_Set& S) {
        TPlLine line(&S, T0, Single(0));
        painttest::Picture pic(W, H);
        std::string status;
        const double t1 = S.BarTimes.GetItem(1), t2 = S.BarTimes.GetItem(S.BarTimes.Count() - 1);
        // The price range runs from the first value to the last with 1 to spare on both sides, so
        // the rising line fills the picture and no copy boundary is needed to see it.
        line.Draw(pic.c(), {0, 0, W - 1, H - 1}, line.Values.GetItem(1) - 1,
                  line.Values.GetItem(line.Values.Count() - 1) + 1, t1, t2, 1, S.BarTimes.Count() - 1, false,
                  false, false, status);
        EXPECT_EQ(status, "OK");
        pic.Finish();
        // The count includes entry 0: 41 / 2 = 20 and 17 / 2 = 8 are the last bars before the
        // pause, and half + 1 is the first one after it.
        const int half = S.BarTimes.Count() / 2;
        const int x1 = qv::ValueToPixel(0, W - 1, t1, t2, S.BarTimes.GetItem(half));
        const int x2 = qv::ValueToPixel(0, W - 1, t1, t2, S.BarTimes.GetItem(half + 1));
        // Two columns are left out on each side so that the strokes ending at the pause do not
        // count as ink inside it.
        return pic.Ink({x1 + 2, 0, x2 - 2, H});
    };
    EXPECT_GT(gapColumnInk(*gapDaily), 0);
    EXPECT_EQ(gapColumnInk(*gapHourly), 0);
}

TEST_F(PlLineDrawing, ALongViewDrawsTheBarByBarPixels)
{
    // 3000 bars over 200 columns go through the column runs; the same family drawn point by point
    // sets the same pixels. The Sun climbs a few rows a column; body 9 two rows a bar, so the last
    // point of a column is alone on its highest row and the next column starts higher still. Over a
    // pause the first bar of the new group (passed over) is the first of its column.
    const qv::TRect r{0, 0, W - 1, H - 1};
    const auto xOf = [&](int b) { return qv::ValueToPixel(r.Left, r.Right, 1, 3000, b); };
    // 3000 bars on 200 columns put about 15 on each. The pause moves on until its bar is the first
    // of a new column, which is the case where skipping that bar changes what the column shows.
    int pause = 1500;
    while (xOf(pause) == xOf(pause - 1))
        ++pause;
    std::vector<double> pausedDays = Days(pause - 1);
    for (double d : Days(3000 - (pause - 1), pause - 1 + 20))
        pausedDays.push_back(d);
    auto steady = History(Days(3000)), paused = History(pausedDays);
    ASSERT_NE(paused->TimeSegments.GetItem(pause - 1), paused->TimeSegments.GetItem(pause));
    struct Case
    {
        const char* Name;
        const qv::TTime_Set* Series;
        int Body;
    };
    const Case cases[] = {
        {"the Sun", steady.get(), 0},
        {"body 9", steady.get(), 9},
        {"the Sun over a pause", paused.get(), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TPlLine line(c.Series, T0, Single(c.Body));
        painttest::Picture pic(W, H), reference(W, H);
        std::string status;
        line.Draw(pic.c(), r, 0, 1000, 0, 0, 1, 3000, true, false, false, status);
        pic.Finish();
        ASSERT_EQ(status, "OK");
        reference.c().pen.Color = platform::clRed;
        reference.c().SetClipRect({r.Left, r.Top, r.Right, r.Bottom});
        // The copies must reach far enough down: body 9 climbs to about 30000 degrees in 3000
        // days, some 83 cycles of 360, so copy -83 is needed to bring its end back into view. 200
        // either way leaves room.
        for (int n = -200; n <= 200; ++n) {
            qv::listdrawing_detail::ColumnPolyline points(reference.c());
            bool started = false;
            int group = 0;
            for (int b = 1; b < line.Values.Count(); ++b) {
                const int y =
                    qv::ValueToPixel(r.Bottom, r.Top, 0, 1000, line.Values.GetItem(b) + n * line.CycleHeight);
                // A point outside the rectangle is skipped before its group is noted, so a group
                // change counts from the next point that is in view.
                if (y < r.Top || y > r.Bottom) continue;
                const int g = c.Series->TimeSegments.GetItem(b);
                // The first visible bar of a new group sets no point, but the stroke is not ended:
                // the next bar is joined to the last one before the pause. On the first visible
                // point there is nothing to compare with.
                const bool passed = started && g != group;
                group = g;
                if (passed) continue;
                points.Point(xOf(b), y);
                started = true;
            }
        }
        reference.Finish();
        EXPECT_TRUE(pic.image == reference.image);
    }
}

// Levels on half rows and a hair either side of them, over a long view (the column rows): each on
// the row the canvas mapping gives (half rows to the even one).
TEST_F(PlLineDrawing, LevelsOnHalfRowsTakeTheCanvasRows)
{
    auto longHistory = History(Days(3000));
    // With one row per price unit, 100.5 falls on 199 - 100.5 = 98.5 and 101.5 on 97.5, and both
    // round to the even row 98. Around 37.5, which falls on 161.5 and goes to 162, the extra 1e-9
    // tips it to 161.
    for (const double level : {100.5, 101.5, 37.5, 37.5 + 1e-9, 37.5 - 1e-9, 150.49999999999997}) {
        SCOPED_TRACE(testing::Message() << std::setprecision(17) << level);
        TPlLineDef d = Level();
        // Added to the -20 already there, which keeps cancelling the 20 degrees of body 2, so the
        // line lies at the wanted level.
        d.Shift += level;
        TPlLine line(longHistory.get(), T0, d);
        painttest::Picture pic(W, H);
        std::string status;
        line.Draw(pic.c(), {0, 0, W - 1, H - 1}, 0, H - 1, 0, 0, 1, 3000, true, false, false, status);
        pic.Finish();
        ASSERT_EQ(status, "OK");
        EXPECT_EQ(pic.At(100, Row(level, 0, H - 1)), platform::clRed);
        EXPECT_EQ(RedRowsAt(pic, 100), 1);
    }
}

// A body swinging about its place in two triangle waves (as near its stations), for families whose
// copies wander across the rectangle's edges; plain arithmetic, the same on every machine.
class SwingingAngles : public qv::PlanetaryTimeSource
{
public:
    // A triangle wave of period 1 between -1 and 1: X = 0 gives 1, 0.25 gives 0 and 0.5 gives -1.
    static double Wave(double X) { return 4 * std::fabs(X - std::floor(X) - 0.5) - 1; }
    double PairAngle(int Body1, int, double, double, double T, int) const override
    {
        const double d = (T - T0) / qv::OneDayJC;
        // A slow swing of 40 degrees over 203 days with a quick one of 9 on top, so the angle
        // stays within 49 degrees of 0.
        return 40 * Wave(d / 203) + 9 * Wave(d * 0.123 + Body1 * 0.1);
    }
};

// Takes the bytes row by row through constScanLine, four to a pixel, so padding at the end of a
// row does not enter. The unsigned product wraps at 2^64 by definition, and because each step
// builds on the last, moved pixels change the result too.
std::uint64_t PixelHash(const QImage& Image)
{
    std::uint64_t h = 1469598103934665603ULL;
    for (int y = 0; y < Image.height(); ++y) {
        const uchar* row = Image.constScanLine(y);
        for (int i = 0; i < Image.width() * 4; ++i)
            h = (h ^ row[i]) * 1099511628211ULL;
    }
    return h;
}

// Families over long and short views, by bar and by time, daily across a pause and intraday in
// sessions, with copies across both edges, the mirror and the emphasis: the pixels of the families
// drawn bar by bar, kept as the images' hashes.
TEST_F(PlLineDrawing, FamiliesKeepTheirPixels)
{
    // Declared before the guard so that it outlives it; the guard then hands back to the fixture's
    // steady angles.
    SwingingAngles swing;
    SourceGuard guard(&swing);
    std::vector<double> dailyDays = Days(12000), hourDays;
    for (double d : Days(8000, 12100))
        dailyDays.push_back(d);
    // Gives 750 x 8 = 6000 hourly bars with 17 hours between the last bar of one session and the
    // first of the next.
    for (int session = 0; session < 750; ++session)
        for (int k = 0; k < 8; ++k)
            hourDays.push_back(session + k / 24.0);
    auto daily = History(dailyDays), hourly = History(hourDays, 1.0 / 24);
    struct Case
    {
        const char* Name;
        const qv::TTime_Set* Series;
        int Harmonic;
        bool Mirror, ByBar, Emphasis;
        int First, Last;
        double Lo, Hi;
        std::uint64_t Hash;
    };
    const Case cases[] = {
        {"daily by bar with the mirror", daily.get(), 1, true, true, false, 1, 20000, -1790, 1820,
         8795395706740780803ULL},
        {"daily by time over the pause", daily.get(), 1, false, false, true, 1, 20000, -1790, 1820,
         14358427215700956611ULL},
        {"part of the daily bars by bar", daily.get(), 3, false, true, false, 3001, 9000, -1190, 1215,
         16126833913446712529ULL},
        {"hourly by time, H 3", hourly.get(), 3, true, false, true, 1, 6000, -1190, 1215,
         15109772767678587973ULL},
        {"a short view bar by bar", daily.get(), 1, true, true, false, 5000, 5500, -1790, 1820,
         7082731530126361243ULL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The copies lie 360 / H apart and swing by up to 49. With H = 1 copies 5 and -5 centre on
        // 1800 and -1800 and cross the edges 1820 and -1790; with H = 3 those at 1200 and -1200
        // cross 1215 and -1190. A wanted change in drawing needs new hashes, since one pixel is
        // enough to fail.
        TPlLineDef d = Single(2);
        d.Harmonic = c.Harmonic;
        d.Mirror = c.Mirror;
        TPlLine line(c.Series, T0, d);
        painttest::Picture pic(400, 300);
        std::string status;
        line.Draw(pic.c(), {0, 0, 399, 299}, c.Lo, c.Hi, c.Series->BarTimes.GetItem(c.First),
                  c.Series->BarTimes.GetItem(c.Last), c.First, c.Last, c.ByBar, false, c.Emphasis, status);
        ASSERT_EQ(status, "OK");
        EXPECT_EQ(PixelHash(pic.Finish()), c.Hash) << pic.Ink({0, 0, 400, 300});
    }
}

// --- text forms ---

TEST(PlLineText, TheTextFormRoundTripsAndReadsMissingFieldsAsDefaults)
{
    TPlLineDef d;
    d.Sign = -1;
    d.Body1 = 3;
    d.Body1Kind = 0;
    d.Body2 = 11;
    d.Body2Kind = 1;
    d.Frame = 0;
    d.AnchorBar = 17;
    d.AnchorPrice = 3;
    d.Harmonic = 12;
    d.ScaleIndex = 8;
    d.Color = 0x00A300;
    d.Mirror = true;
    d.Width = 3;
    d.Midpoint = true;
    d.Multiply = 5;
    d.Shift = 12.5;
    d.TimeOffset = -2.25;
    const std::string text = qv::PlLineToText(d);
    // The order of the fields is the file format. 41728 is 0x00A300 in decimal, and the sixteenth
    // field, after the multiplier 5, is a 1 that corresponds to nothing set above. The strings are
    // split after \x01 so that the digit behind it does not become part of the escape.
    EXPECT_EQ(text, "-1\x01"
                    "3\x01"
                    "0\x01"
                    "11\x01"
                    "1\x01"
                    "0\x01"
                    "17\x01"
                    "3\x01"
                    "12\x01"
                    "8\x01"
                    "41728\x01"
                    "1\x01"
                    "3\x01"
                    "1\x01"
                    "5\x01"
                    "1\x01"
                    "12.5\x01"
                    "-2.25");
    EXPECT_EQ(qv::TextToPlLine(text), d);
    // Runs of separators count as one; "," is a decimal point; bad numbers read as the defaults.
    const TPlLineDef r = qv::TextToPlLine("\x01\x01-1\x01\x01x\x01"
                                          "0\x01"
                                          "4\x01"
                                          "1\x01"
                                          "1\x01"
                                          "0\x01"
                                          "0\x01"
                                          "3\x01"
                                          "6\x01"
                                          "255\x01"
                                          "0\x01"
                                          "2\x01"
                                          "0\x01"
                                          "1\x01"
                                          "1\x01"
                                          "2,5\x01"
                                          "abc");
    // The leading separators make no empty first field, or the sign would not be -1. The x in the
    // place of Body1 reads as 1, and abc in the last place as 0.
    EXPECT_EQ(r.Sign, -1);
    EXPECT_EQ(r.Body1, 1);
    EXPECT_EQ(r.Body2, 4);
    EXPECT_DOUBLE_EQ(r.Shift, 2.5);
    EXPECT_DOUBLE_EQ(r.TimeOffset, 0);
    // Fewer fields: the missing integers 1, the missing doubles 0.
    const TPlLineDef s = qv::TextToPlLine("1\x01"
                                          "5\x01"
                                          "0");
    EXPECT_EQ(s.Body1, 5);
    EXPECT_EQ(s.Body1Kind, 0);
    EXPECT_EQ(s.Body2, 1);
    EXPECT_EQ(s.Harmonic, 1);
    // An absent field does not leave the member as a new definition has it: the scale index reads
    // as 1, while a new definition has 6, as the descriptions below show.
    EXPECT_EQ(s.ScaleIndex, 1);
    EXPECT_EQ(s.Color, 1u);
    EXPECT_EQ(s.Multiply, 1);
    EXPECT_DOUBLE_EQ(s.Shift, 0);
    EXPECT_DOUBLE_EQ(s.TimeOffset, 0);
}

TEST(PlLineText, DescriptionsNameKindsBodiesFrameHarmonicAndShift)
{
    TPlLineDef d = Pair(0, 0, 1, 1, true);
    d.Sign = -1;
    d.Frame = 1;
    d.Harmonic = 4;
    d.Shift = 2.5;
    // The sign is a minus or a blank. NAT stands before a natal body, a slash joins a midpoint and
    // a hyphen a difference.
    EXPECT_EQ(qv::PlLineDescription(d), "-NAT " + qv::PlBodyGlyph(0) + "/" + qv::PlBodyGlyph(1) +
                                            " HELIO H4 " + qv::PlLineScaleText(6, 1, 4) + " SHIFT:2.5");
    // Parts at their plain value leave no word: harmonic 1, shift 0 and the default frame do not
    // appear.
    EXPECT_EQ(qv::PlLineDescription(Single(2)),
              " " + qv::PlBodyGlyph(2) + " " + qv::PlLineScaleText(6, 1, 1));
    EXPECT_EQ(qv::PlLineDescription(Pair(2, 1, 3, 0, false)),
              " " + qv::PlBodyGlyph(2) + "-NAT" + qv::PlBodyGlyph(3) + " " + qv::PlLineScaleText(6, 1, 1));
}

TEST_F(PlLineTest, ASavedBoxReadsBackInOrderAndSeparatorsAloneGiveNoLine)
{
    qv::TPlLineList box;
    box.push_back(std::make_unique<TPlLine>(daily_.get(), T0, Single(4)));
    TPlLineDef second = Pair(0, 1, 1, 1, true);
    second.Color = 0x123456;
    second.Width = 4;
    box.push_back(std::make_unique<TPlLine>(daily_.get(), T0, second));
    qv::TSpecIniFile ini(platform::IniFile::InMemory{}, "");
    qv::SavePlLines(box, ini, "PL_LINES", "LINES");
    qv::TPlLineList back;
    back.push_back(std::make_unique<TPlLine>(daily_.get(), T0, Single(9)));
    qv::LoadPlLines(back, ini, daily_.get(), T0, "PL_LINES", "LINES");
    ASSERT_EQ(back.size(), 3u); // appended after what the list held
    EXPECT_EQ(back[1]->Def, box[0]->Def);
    EXPECT_EQ(back[2]->Def, box[1]->Def);
    // Only the definitions go through the text; the values are worked out again from the history
    // and natal time given to LoadPlLines.
    EXPECT_EQ(back[2]->Values.Count(), daily_->BarTimes.Count());
    // \x02 separates the lines as \x01 separates the fields of one. Three of them with nothing
    // between must not become lines made of defaults.
    qv::TSpecIniFile empty(platform::IniFile::InMemory{}, "[PL_LINES]\nLINES=\x02\x02\x02\n");
    qv::TPlLineList none;
    qv::LoadPlLines(none, empty, daily_.get(), T0, "PL_LINES", "LINES");
    EXPECT_TRUE(none.empty());
}

} // namespace
