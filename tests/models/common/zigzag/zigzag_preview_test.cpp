/*
 * Runs the zigzag preview on synthetic daily series and checks its line, its turning points and
 * what is derived from them. A triangle wave with known peaks goes through CalcPreview, and a
 * separate neighbour test on the output finds the turning points that the result's fields are
 * compared with. The other modes are checked against the turning points of the plain line, so that
 * line is always computed first. Further cases cover the change slider's scale, the magnifier's
 * intervals and the TSJ records written from an output line.
 */
#include "astro/chart/chart_options.hpp"
#include "astro/chartbase/tsj_record.hpp"
#include "core/base/empty_value.hpp"
#include "core/settings/view_settings.hpp"
#include "core/time/date_texts.hpp"
#include "core/time/julian_time.hpp"
#include "models/common/zigzag/zigzag_preview.hpp"
#include "prices/series/series_fixture.hpp"

#include <gtest/gtest.h>
#include <map>
#include <vector>

using namespace qv;

namespace {

constexpr double E = EmptyValue;
constexpr double T0 = 70.0;

// Daily bars whose four prices follow a triangle wave of Period bars between 100 and 100 + 2 Half.
std::unique_ptr<TTime_Set> Waves(int Bars, int Half = 10)
{
    // With Half = 10 the price is 100 at bars 1, 21, 41, 61 and 120 at bars 11, 31, 51, 71. Bar 75
    // has phase 14 and price 112, so Waves(75) ends four bars after a peak.
    auto s = seriestest::Series(OneDayJC);
    for (int i = 1; i <= Bars; ++i) {
        const int phase = (i - 1) % (2 * Half);
        seriestest::AddClose(*s, T0 + i * OneDayJC, 100 + 2.0 * (phase < Half ? phase : 2 * Half - phase));
    }
    return s;
}

// The 5 percent threshold lies well below the wave's swings (100 to 120 and back), so each
// completed swing counts. In the tests Mode 0 gives the line itself, 1 the detrended line, 2 the
// trend zones and 4 the phase within a swing.
ZigzagPreviewSettings Settings(int Mode = 0)
{
    ZigzagPreviewSettings z;
    z.HighLow = true;
    z.PriceField = 3;
    z.CriticalChange = 5;
    z.Mode = Mode;
    z.Curvature = 1;
    z.LastWavePercent = 100;
    z.Interpolation = 0;
    return z;
}

// Finds turning points independently of the preview: a bar counts when it lies above both the
// previous value and the next different one, or below both, which makes the product positive. A
// bar whose neighbour on either side is empty is left out, so the two ends of the line never
// count.
std::vector<int> Turns(const TTempArray& v)
{
    std::vector<int> t;
    for (int i = 2; i <= v.Count() - 1; ++i) {
        const double n = v.NextChangedValue(i);
        if (v[i] != E && v[i - 1] != E && n != E && (v[i] - n) * (v[i] - v[i - 1]) > 0) t.push_back(i);
    }
    return t;
}

} // namespace

TEST(ZigzagScale, RangesThumbsAndValues)
{
    struct Case
    {
        double Change;
        int Range;
        int Thumb;
    };
    // Thumbs run from 0 to 400 over full scales of 25, 10, 2 and 0.5 percent for ranges 0 to 3: 6
    // in range 0 gives 6 / 25 * 400 = 96. A change at half a scale still takes that finer range,
    // as 0.25 does, while 0.2501 moves on to range 2.
    const Case cases[] = {{0.25, 3, 200}, {0.2501, 2, 50}, {5, 1, 200},
                          {6, 0, 96},     {1, 2, 200},     {0.01, 3, 8}};
    for (const Case& c : cases) {
        EXPECT_EQ(ZigzagRangeOf(c.Change), c.Range) << c.Change;
        EXPECT_EQ(ZigzagThumbOf(c.Range, c.Change), c.Thumb) << c.Change;
    }
    EXPECT_STREQ(ZigzagRangeNames[3], "0%- 0.5%");
    EXPECT_STREQ(ZigzagRangeNames[2], "0% - 2% ");
    // At the end of the bar ranges 1 to 3 read 12.5, 2.5 and 0.625, a quarter above the scales
    // used for placing the thumb. Only range 0 converts back to the same change.
    EXPECT_DOUBLE_EQ(ZigzagChangeAt(3, 400), 0.625);
    EXPECT_DOUBLE_EQ(ZigzagChangeAt(0, 400), 25);
    EXPECT_DOUBLE_EQ(ZigzagChangeAt(1, 400), 12.5);
    EXPECT_DOUBLE_EQ(ZigzagChangeAt(2, 400), 2.5);
    // Unclamped, 100 / 25 * 400 would put the thumb at 1600.
    EXPECT_EQ(ZigzagThumbOf(0, 100), 400) << "the thumb stays on the bar";
}

TEST(ZigzagPreview, LineTurningPointsAndReadOuts)
{
    testsupport::SettingGuard<std::uint8_t> mode{ZigzagInterpolationMode};
    ZigzagInterpolationMode = 0;
    auto s = Waves(75);
    ZigzagPreviewResult r;
    CalcPreview(*s, Settings(), r);
    const std::vector<int> turns = Turns(r.Output);
    ASSERT_GE(turns.size(), 4u);
    EXPECT_EQ(turns.front(), 21) << "the first pivot has no line before it";
    EXPECT_EQ(r.LastTPTime, s->Bar(turns.back())->Time);
    EXPECT_EQ(r.LastTPValue, r.Output[turns.back()]);
    EXPECT_EQ(r.LastTPKind, r.Output[turns.back()] == 120 ? 1 : -1);
    // The swings shown start at the fourth turning point from the end, which is why at least four
    // are asserted first. They end at the last bar, not at the last turning point.
    EXPECT_EQ(r.SwingsStart, s->Bar(turns[turns.size() - 4])->Time);
    EXPECT_EQ(r.SwingsEnd, s->Bar(75)->Time);
    EXPECT_EQ(r.Turnings, static_cast<int>(turns.size()));
    EXPECT_EQ(r.TurningsText, std::to_string(turns.size()) + " turnings");
    ASSERT_GT(r.Proportions.DurationCount, 0);
    // 1.2 is 120 / 100, the wave's high price over its low. Ratios of swing lengths would all be 1
    // here.
    EXPECT_EQ(r.Proportions.Ratios.GetItem(0), 1.2);
    // Every swing of the wave lasts ten days.
    EXPECT_NEAR(r.Proportions.DurationSum / r.Proportions.DurationCount / OneDayJC, 10, 1e-6);
    EXPECT_EQ(r.TransactionLength.substr(0, 2), "10");

    // Without High/Low the line has no swing statistics.
    ZigzagPreviewSettings close = Settings();
    close.HighLow = false;
    // The same result object is used again, so the empty statistics below also show that a new
    // calculation drops the old ones.
    CalcPreview(*s, close, r);
    EXPECT_EQ(r.Proportions.Ratios.Count(), 0);
    EXPECT_TRUE(r.TransactionLength.empty());
    EXPECT_GE(r.Turnings, 3);
}

TEST(ZigzagPreview, FewTurningPointsShowTheWholeHistory)
{
    // Bar 35 comes soon after the peak at bar 31, too early for four turning points, so the swings
    // fall back to the first bar.
    auto s = Waves(35);
    ZigzagPreviewResult r;
    CalcPreview(*s, Settings(), r);
    EXPECT_LT(Turns(r.Output).size(), 4u);
    EXPECT_EQ(r.SwingsStart, s->Bar(1)->Time);
    EXPECT_EQ(r.SwingsEnd, s->Bar(35)->Time);

    // Equal prices never reach the critical change. No pivot arises, and the last turning point
    // must read as empty with kind 0.
    auto flat = seriestest::Series(OneDayJC);
    for (int i = 1; i <= 20; ++i)
        seriestest::AddClose(*flat, T0 + i * OneDayJC, 100);
    CalcPreview(*flat, Settings(), r);
    EXPECT_EQ(r.LastTPTime, E);
    EXPECT_EQ(r.LastTPKind, 0);
    EXPECT_EQ(r.TurningsText, "0 turnings");
}

TEST(ZigzagPreview, ModeSeriesBetweenTurningPoints)
{
    auto s = Waves(75);
    ZigzagPreviewResult line;
    CalcPreview(*s, Settings(), line);
    const std::vector<int> turns = Turns(line.Output);
    ASSERT_GE(turns.size(), 4u);

    ZigzagPreviewResult phase;
    CalcPreview(*s, Settings(4), phase);
    // The phase starts again at 0 on each turning point. Only the last one, with no swing after
    // it, keeps the 1 that closes the swing before it.
    for (std::size_t k = 0; k < turns.size(); ++k)
        EXPECT_EQ(phase.Output[turns[k]], k + 1 == turns.size() ? 1.0 : 0.0) << turns[k];
    for (int i = 1; i < turns.front(); ++i)
        EXPECT_EQ(phase.Output[i], E);
    for (int i = turns.back() + 1; i <= 75; ++i)
        EXPECT_EQ(phase.Output[i], E) << "nothing after the last turning point";
    // A swing lasts ten bars, so five bars in the phase is 5 / 10.
    EXPECT_NEAR(phase.Output[turns[0] + 5], 0.5, 1e-12);

    ZigzagPreviewResult zones;
    CalcPreview(*s, Settings(2), zones);
    // Tops and bottoms alternate, so if the first turning point is not at 120 the second one is.
    // Here bar 21 is a bottom and bar 31 the top, which makes bar 34 falling and bar 28 rising.
    const int top = line.Output[turns[0]] == 120 ? turns[0] : turns[1];
    EXPECT_EQ(zones.Output[top + 3], -1.0) << "falling after a top";
    EXPECT_EQ(zones.Output[top - 3], top - 3 >= turns[0] ? 1.0 : E);

    ZigzagPreviewResult detrended;
    CalcPreview(*s, Settings(1), detrended);
    // The detrended line runs evenly between -1 at a bottom and 1 at a top. Five of ten bars in it
    // is 0, and two bars after a bottom it is -1 + 2 * 0.2 = -0.6.
    EXPECT_NEAR(detrended.Output[turns[0] + 5], 0.0, 1e-12);
    EXPECT_NEAR(detrended.Output[turns[0] + 2], line.Output[turns[0]] == 120 ? 0.6 : -0.6, 1e-12);
}

TEST(ZigzagPreview, LastSwingsFollowTheLastKind)
{
    // The series stops exactly on a peak: bar 71 has phase 10 and price 120. The reported kind
    // must belong to a turning point that still has a line value after it.
    auto s = Waves(71);
    ZigzagPreviewResult r;
    CalcPreview(*s, Settings(), r);
    ASSERT_NE(r.LastTPKind, 0);
    const std::vector<int> turns = Turns(r.Output);
    EXPECT_EQ(r.LastTPKind, r.Output[turns.back()] > r.Output[turns.back() + 1] ? 1 : -1);
}

TEST(ZigzagMagnifier, BandsZoomsAndSessions)
{
    const double first = 0, last = 100, bar = 1;
    EXPECT_FALSE(ZigzagBand(10, 10.5, first, last, bar).has_value()) << "narrower than one bar";
    // The two ends may come in either order, as when a band is drawn from right to left.
    const auto band = ZigzagBand(40, 20, first, last, bar);
    ASSERT_TRUE(band.has_value());
    EXPECT_EQ(band->Start, 20);
    EXPECT_EQ(band->End, 40);
    EXPECT_EQ(ZigzagBand(-5, 120, first, last, 3)->Start, 0);
    EXPECT_FALSE(ZigzagBand(10, 12, first, last, 3 * bar).has_value()) << "the magnifier asks for three bars";

    const ZigzagInterval whole{first, last};
    const ZigzagInterval out = ZigzagZoomed(ZigzagZoom::Out, whole, first, last, bar);
    EXPECT_EQ(out.Start, 0);
    EXPECT_EQ(out.End, 100);
    // A shift moves by 6 percent of the width, here 0.06 * 50 = 3. The end is held at the last
    // time, so the interval shrinks instead of leaving the history.
    const ZigzagInterval right = ZigzagZoomed(ZigzagZoom::Right, {50, 100}, first, last, bar);
    EXPECT_DOUBLE_EQ(right.Start, 53);
    EXPECT_EQ(right.End, 100) << "shifting past the end shortens";
    const ZigzagInterval left = ZigzagZoomed(ZigzagZoom::Left, {0, 50}, first, last, bar);
    EXPECT_EQ(left.Start, 0);
    EXPECT_DOUBLE_EQ(left.End, 47);
    const ZigzagInterval in = ZigzagZoomed(ZigzagZoom::In, {10, 20}, first, last, bar);
    EXPECT_DOUBLE_EQ(in.Start, 10.6);
    // Moving the start alone by 0.18 would leave 2.82 bars, under the minimum of three, so the
    // interval stays as it is.
    EXPECT_EQ(ZigzagZoomed(ZigzagZoom::In, {10, 13}, first, last, bar).Start, 10) << "kept below three bars";
    EXPECT_EQ(ZigzagZoomed(ZigzagZoom::Whole, {10, 13}, first, last, bar).End, 100);

    // Sessions of 4 and 6 bars.
    auto s = seriestest::Series(OneDayJC / 24);
    // Bars count from 1, so ten bars need eleven entries and entry 0 is unused.
    s->SegmentNos.assign(11, 0);
    for (int i = 1; i <= 10; ++i) {
        seriestest::AddClose(*s, T0 + i * OneDayJC / 24, 100);
        s->SegmentNos[static_cast<std::size_t>(i)] = i <= 4 ? 1 : 2;
    }
    // Bar 2 lies in the session of four bars, which is too short to give a run. Bar 7 lies in the
    // one of six.
    EXPECT_FALSE(ZigzagSessionRun(*s, 2).has_value());
    const auto run = ZigzagSessionRun(*s, 7);
    ASSERT_TRUE(run.has_value());
    EXPECT_EQ(run->Start, s->Bar(5)->Time);
    EXPECT_EQ(run->End, s->Bar(10)->Time);
}

TEST(ZigzagTsj, RecordsOfTheTurningPoints)
{
    auto s = Waves(75);
    s->Latitude = 40.4251;
    s->Longitude = -74.0023;
    ZigzagPreviewResult r;
    CalcPreview(*s, Settings(), r);
    // The line changes at every bar, so the neighbour test finds the preview's turning points.
    const std::vector<int> turns = Turns(r.Output);
    const ChartComputeOptions options;
    // The third argument selects the points: 0 writes all of them, 1 the tops and 2 the bottoms,
    // and the record name changes with it.
    const std::string both = TurningPointsTsj(r.Output, *s, 0, 75, options);
    ASSERT_EQ(both.size(), TsjRecordSize * turns.size());
    const std::string high = TurningPointsTsj(r.Output, *s, 1, 75, options);
    const std::string bottom = TurningPointsTsj(r.Output, *s, 2, 75, options);
    EXPECT_EQ(high.size() + bottom.size(), both.size());
    // Keyed by date and time, so two records of the same moment would merge. The size check on the
    // full set therefore also proves that the moments differ.
    auto decode = [](const std::string& Data) {
        std::map<std::tuple<int, int, int, double>, std::string> m;
        for (std::size_t o = 0; o < Data.size(); o += TsjRecordSize) {
            const TChartBaseRecord c =
                TsjToChartRecord(reinterpret_cast<const std::uint8_t*>(Data.data() + o));
            m[{c.Year, c.Month, c.Day, c.Time}] = c.Name;
        }
        return m;
    };
    const auto all = decode(both), tops = decode(high), bottoms = decode(bottom);
    EXPECT_EQ(all.size(), turns.size());
    for (const auto& [key, name] : all) {
        EXPECT_EQ(name, "Turning Point");
        const bool isTop = tops.count(key) == 1, isBottom = bottoms.count(key) == 1;
        // Each point must be in exactly one of the two partial exports; being in both or in
        // neither fails.
        EXPECT_NE(isTop, isBottom);
    }
    for (const auto& [key, name] : tops)
        EXPECT_EQ(name, "High");
    for (const auto& [key, name] : bottoms)
        EXPECT_EQ(name, "Bottom");
    const TChartBaseRecord first = TsjToChartRecord(reinterpret_cast<const std::uint8_t*>(both.data()));
    const double t = s->Bar(turns[0])->Time;
    int y, m, d;
    double h, clock;
    CalendarFromJulian(y, m, d, t, h, clock);
    EXPECT_EQ(first.Year, y);
    EXPECT_EQ(first.Month, m);
    EXPECT_EQ(first.Day, d);

    // The trend zones are flat between turning points: nothing to write.
    CalcPreview(*s, Settings(2), r);
    EXPECT_TRUE(TurningPointsTsj(r.Output, *s, 0, 75, options).empty());
    CalcPreview(*s, Settings(3), r);
    EXPECT_TRUE(TurningPointsTsj(r.Output, *s, 0, 75, options).empty());

    // An existing extension is replaced, and a name without one gets it appended.
    EXPECT_EQ(TsjFileName("/a/b/points.txt"), std::filesystem::path("/a/b/points.TSJ"));
    EXPECT_EQ(TsjFileName("/a/b/points"), std::filesystem::path("/a/b/points.TSJ"));
}
