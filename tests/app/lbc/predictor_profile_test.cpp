// The LBC profile: the test border, placing and moving the LBC, the bar searches against plain
// scans, the sample intervals on the grid and the interval strip.
#include "app/lbc/predictor_profile.hpp"
#include "core/settings/bar_count.hpp"
#include "core/settings/trader_settings.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "support/paint_test_support.hpp"
#include "support/setting_guard.hpp"

#include <gtest/gtest.h>
#include <memory>
#include <random>
#include <vector>

namespace {

constexpr double E = qv::EmptyValue;

// A history whose bars lie at the given moments (bar period Period), the bar-time list of those
// moments followed by Future forecast entries, and a grid of N points from the first moment to the
// last entry.
class History
{
public:
    History(const std::vector<double>& Moments, double Period, int Future, int N)
        : bars_(qv::GlobalBarCount), percent_(qv::VerifyingPercent)
    {
        qv::VerifyingPercent = 50;
        object = std::make_unique<qv::TFindDynamic>();
        auto& s = object->TimeSet;
        s.BarPeriod = Period;
        s.BarTimes.Clear();
        s.BarTimes.Add(E);
        for (double t : Moments) {
            auto* b = s.NewBar();
            b->Time = t;
            s.BarTimes.Add(t);
        }
        for (int k = 1; k <= Future; ++k)
            s.BarTimes.Add(Moments.back() + k * Period);
        object->TMin = Moments.front();
        object->TMax = s.BarTimes.GetItem(s.BarTimes.Count() - 1);
        object->Allocate(N, 0);
        profile = std::make_unique<qv::TPredictorProfile>(object.get());
    }
    // Bars at 0, 1, ..., Last.
    static std::vector<double> Steps(int Last)
    {
        std::vector<double> v;
        for (int i = 0; i <= Last; ++i)
            v.push_back(i);
        return v;
    }

    std::unique_ptr<qv::TFindDynamic> object;
    std::unique_ptr<qv::TPredictorProfile> profile;

private:
    testsupport::SettingGuard<std::int32_t> bars_;
    testsupport::SettingGuard<std::int32_t> percent_;
};

TEST(PredictorProfileTest, TestBorderFollowsTheLbc)
{
    History h(History::Steps(100), 1, 0, 101);
    auto& p = *h.profile;
    EXPECT_EQ(p.GetLBC(), E); // created empty
    struct Case
    {
        double Lbc;
        double Border;
    };
    for (const Case c : {Case{60, 80}, Case{100, 100}, Case{0, 50}, Case{120, 110}}) {
        p.SetLBC(c.Lbc);
        EXPECT_DOUBLE_EQ(p.TestBorder, c.Border) << c.Lbc;
    }
    // An empty LBC: no border, grid index 1, no bar before it.
    p.SetLBC(E);
    EXPECT_EQ(p.TestBorder, E);
    EXPECT_EQ(p.CalcLBCIndex(), 1);
    EXPECT_EQ(p.FindLastBarBeforeLBC(), -1);
    EXPECT_EQ(p.LBCPercent(), 0);

    // At the last bar: the verifying interval is empty and testing runs from the LBC to N.
    p.SetLBCAtLastBar();
    EXPECT_EQ(p.GetLBC(), 100);
    EXPECT_EQ(p.TestBorder, 100);
    int first = 0, last = 0;
    p.GetIntervalBars(3, 0, 0, 0, 0, first, last, -1);
    EXPECT_EQ(first, 101);
    EXPECT_EQ(last, 101);

    p.SetLBCAtPercent(85);
    EXPECT_DOUBLE_EQ(p.GetLBC(), 85);
    EXPECT_EQ(p.GetTMin(), 0);
    EXPECT_DOUBLE_EQ(p.LBCPercent(), 85);
    EXPECT_EQ(p.CalcLBCIndex(), 86);
    EXPECT_EQ(p.CalcTMaxIndex(), 101);
}

TEST(PredictorProfileTest, BarsBeforeEndNeedsABarAboveTheFirst)
{
    History h(History::Steps(100), 1, 0, 101); // 101 bars
    auto& p = *h.profile;
    p.SetLBC(30);
    for (int k : {99, 100, 500}) {
        p.SetLBCBarsBeforeEnd(k); // K >= Count - 2
        EXPECT_EQ(p.GetLBC(), 30) << k;
    }
    p.SetLBCBarsBeforeEnd(10); // bar 90, moment 89
    EXPECT_EQ(p.GetLBC(), 89);
    EXPECT_EQ(p.TestBorder, 89);
    EXPECT_EQ(p.GetLBCIndex(), 90);
}

TEST(PredictorProfileTest, MovingByBars)
{
    // Bars at 0, 2, 4, ... 20 (period 1), so moments between bars exist.
    std::vector<double> moments;
    for (int i = 0; i <= 10; ++i)
        moments.push_back(2.0 * i);
    History h(moments, 1, 0, 21);
    auto& p = *h.profile;
    struct Case
    {
        double From;
        int D;
        double To;
    };
    for (const Case c : {Case{20, 1, 20},  // on the last bar: stays
                         Case{19, 1, 20},  // one period before the last moment, between bars
                         Case{9, 1, 10},   // from bar at 8 to the next
                         Case{8, -2, 4},   // backwards
                         Case{18, 5, 20},  // beyond the last bar: limited to the last moment
                         Case{2, -3, 2},   // before bar 1: unchanged
                         Case{-5, 1, -5}}) // every bar after the LBC: unchanged
    {
        p.SetLBC(c.From);
        EXPECT_TRUE(p.MoveLBCByBars(c.D));
        EXPECT_EQ(p.GetLBC(), c.To) << c.From << " by " << c.D;
    }
    p.SetLBC(E);
    p.MoveLBCByBars(1);
    EXPECT_EQ(p.GetLBC(), E);
}

// The searches bisect; they must give what the plain scans from the top give, duplicates included.
TEST(PredictorProfileTest, SearchesAgreeWithScans)
{
    std::vector<double> moments{0, 1, 1, 1, 3, 4, 4, 7, 9, 9, 10};
    History h(moments, 1, 5, 16);
    auto& p = *h.profile;
    const auto& s = h.object->TimeSet;
    for (double lbc = -2; lbc <= 17; lbc += 0.5) {
        p.SetLBC(lbc);
        int scanIndex = s.BarTimes.Count() - 1;
        for (int i = s.BarTimes.Count() - 1; i >= 1; --i)
            if (s.BarTimes.GetItem(i) <= lbc) {
                scanIndex = i;
                break;
            }
        EXPECT_EQ(p.GetLBCIndex(), scanIndex) << lbc;
        int scanBar = -1;
        for (int i = s.Count(); i >= 1; --i)
            if (s.Bar(i)->Time <= lbc) {
                scanBar = i;
                break;
            }
        EXPECT_EQ(p.FindLastBarBeforeLBC(), scanBar) << lbc;
        const double ta = h.object->TOfIndex(p.CalcLBCIndex()),
                     tb = h.object->TOfIndex(p.CalcTestBorderIndex());
        int scanCount = 0;
        for (int i = 1; i <= s.Count(); ++i)
            if (s.Bar(i)->Time >= ta && s.Bar(i)->Time <= tb) ++scanCount;
        EXPECT_EQ(p.CountBarsInInterval(1, 0, 0, 0, 0), scanCount) << lbc;
    }
    // Before the first bar: the last entry of the list.
    p.SetLBC(-1);
    EXPECT_EQ(p.GetLBCIndex(), 16);
}

TEST(PredictorProfileTest, SampleIntervals)
{
    History h(History::Steps(100), 1, 0, 101);
    auto& p = *h.profile;
    struct Case
    {
        double Lbc;
        int Mode, Count, First, Last;
    };
    for (const Case c :
         {Case{14, 0, 20, 1, 15}, Case{39, 0, 20, 20, 40}, Case{39, 0, -1, 1, 40}, Case{60, 1, -1, 61, 81},
          Case{60, 2, -1, 1, 81}, Case{60, 3, -1, 81, 101}, Case{60, 4, -1, 61, 101}, Case{E, 0, -1, 1, 1}}) {
        p.SetLBC(c.Lbc);
        int first = -7, last = -7;
        p.GetIntervalBars(c.Mode, 0, 0, 0, 0, first, last, c.Count);
        EXPECT_EQ(first, c.First) << c.Lbc << " mode " << c.Mode;
        EXPECT_EQ(last, c.Last) << c.Lbc << " mode " << c.Mode;
    }
    int first = -7, last = -7;
    p.GetIntervalBars(5, 3, 4, 5, 6, first, last, -1);
    EXPECT_EQ(first, 3);
    EXPECT_EQ(last, 4);
    p.GetIntervalBars(6, 3, 4, 5, 6, first, last, -1);
    EXPECT_EQ(first, 5);
    EXPECT_EQ(last, 6);
    first = last = -7;
    p.GetIntervalBars(9, 3, 4, 5, 6, first, last, -1);
    EXPECT_EQ(first, -7);
    EXPECT_EQ(last, -7);
    p.SetLBC(60);
    EXPECT_EQ(p.CountBarsInInterval(1, 0, 0, 0, 0), 21); // moments 60..80
}

TEST(PredictorProfileTest, PlacingForVerifying)
{
    History h(History::Steps(100), 1, 0, 101);
    auto& p = *h.profile;
    struct Case
    {
        int MinBars, Kind;
        double Lbc;
        int Percent;
    };
    // Kind 1: the border at the end, 90 % holds 11 bars; Kind 0: border halfway, 80 % holds 11.
    for (const Case c : {Case{5, 1, 90, 100}, Case{11, 1, 90, 100}, Case{12, 1, 89, 100}, Case{5, 0, 80, 50},
                         Case{12, 0, 78, 50}, Case{1000, 1, 50, 100}, Case{1000, 0, 50, 50}}) {
        p.PlaceLBCForVerifying(c.MinBars, c.Kind, 10);
        EXPECT_DOUBLE_EQ(p.GetLBC(), c.Lbc) << c.MinBars << " kind " << c.Kind;
        EXPECT_EQ(qv::VerifyingPercent, c.Percent);
    }
    p.SetLBC(33);
    qv::VerifyingPercent = 40;
    p.PlaceLBCForVerifying(5, 2, 10);
    EXPECT_EQ(p.GetLBC(), 33);
    EXPECT_EQ(qv::VerifyingPercent, 40);
}

TEST(PredictorProfileTest, IntervalStripColoursAndLabels)
{
    History h(History::Steps(100), 1, 0, 101);
    auto& p = *h.profile;
    p.SetLBC(40); // border 70
    painttest::Picture pic(300, 20);
    p.DrawIntervalStrip(pic.c(), qv::TRect{0, 0, 300, 20});
    pic.Finish();
    auto colour = [&](int x, int y) { return pic.At(x, y); };
    // Text pixels (smoothed at their edges): far darker than any of the pale fills.
    auto dark = [](platform::TColor c) {
        return platform::RedOf(c) + platform::GreenOf(c) + platform::BlueOf(c) < 300;
    };
    EXPECT_EQ(colour(2, 1), 16777207u);                           // training
    EXPECT_EQ(colour(125, 1), platform::RGBColor(253, 247, 255)); // verifying
    EXPECT_EQ(colour(297, 1), 16774143u);                         // testing
    auto darkIn = [&](int from, int to) {
        for (int x = from; x < to; ++x)
            for (int y = 0; y < 20; ++y)
                if (dark(colour(x, y))) return true;
        return false;
    };
    EXPECT_TRUE(darkIn(0, 120));
    EXPECT_TRUE(darkIn(120, 210));
    EXPECT_TRUE(darkIn(210, 300));

    // A verifying zone two pixels wide: narrower than "Tr", no label.
    p.SetLBC(98.5); // border 99.25: x 295.5 .. 297.75
    painttest::Picture narrow(300, 20);
    p.DrawIntervalStrip(narrow.c(), qv::TRect{0, 0, 300, 20});
    narrow.Finish();
    for (int x = 294; x < 300; ++x)
        for (int y = 0; y < 20; ++y)
            EXPECT_FALSE(dark(narrow.At(x, y))) << x << "," << y;
}

} // namespace
