// The spectrum committee: normalised members, colours by place, the ranges, the zoom buttons, the
// mouse's magnify and marked intervals, and the painter.
#include "models/spectrum/committee/committee.hpp"
#include "support/paint_test_support.hpp"

#include <cmath>
#include <gtest/gtest.h>

namespace {

using namespace qv;
using painttest::Picture;

TOrvuDoubleAndDoubleList Pairs(std::initializer_list<std::pair<double, double>> Items)
{
    TOrvuDoubleAndDoubleList l;
    for (const auto& [x, y] : Items)
        l.Add(x, y, 0);
    return l;
}

TEST(SpectrumCommittee, MembersAreNormalisedAndColouredByTheirPlace)
{
    TSpectrumCommittee c;
    c.AddMember(Pairs({{10, 1}, {20, 2}, {30, 3}}), "one");
    ASSERT_EQ(c.Members.size(), 1u);
    EXPECT_DOUBLE_EQ(c.Members[0].GetItem(0).Y, 0.5);
    EXPECT_DOUBLE_EQ(c.Members[0].GetItem(1).Y, 1);
    EXPECT_DOUBLE_EQ(c.Members[0].GetItem(2).Y, 1.5);
    // A member summing to 0 stays as it is.
    c.AddMember(Pairs({{5, 1}, {40, -1}}), "zero");
    EXPECT_EQ(c.Members[1].GetItem(0).Y, 1);
    EXPECT_EQ(c.Members[1].GetItem(1).Y, -1);
    EXPECT_EQ(c.FullMin, 5);
    EXPECT_EQ(c.FullMax, 40);
    EXPECT_EQ(c.ViewMin, 5);
    EXPECT_EQ(c.ViewMax, 40);
    c.AddMember(Pairs({{8, 2}, {16, 2}}), "three");
    EXPECT_EQ(TSpectrumCommittee::MemberColour(2), platform::clLime);
    EXPECT_EQ(TSpectrumCommittee::MemberColour(9), platform::clBlue);
    // Deleting a member gives the next ones the colours of their new places.
    c.DeleteMember(0);
    ASSERT_EQ(c.Names.size(), 2u);
    EXPECT_EQ(c.Names[1], "three");
    EXPECT_EQ(c.FullMax, 40);
    c.DeleteMember(0);
    EXPECT_EQ(c.FullMin, 8);
    EXPECT_EQ(c.FullMax, 16);
}

TEST(SpectrumCommittee, ZoomButtonsAndTheMouse)
{
    TSpectrumCommittee c;
    EXPECT_FALSE(c.Zoom(CommitteeZoom::In)); // no valid range: nothing
    c.AddMember(Pairs({{10, 1}, {100, 2}, {1000, 3}}), "m");
    ASSERT_TRUE(c.Zoom(CommitteeZoom::In));
    EXPECT_NEAR(c.ViewMin, 10 + 0.05 * 990, 1e-9);
    EXPECT_NEAR(c.ViewMax, 1000 - 0.05 * 990, 1e-9);
    c.ShowAll();
    EXPECT_TRUE(c.Zoom(CommitteeZoom::Out)); // clamped to the full range
    EXPECT_EQ(c.ViewMin, 10);
    EXPECT_EQ(c.ViewMax, 1000);
    EXPECT_TRUE(c.Zoom(CommitteeZoom::Right));
    EXPECT_NEAR(c.ViewMin, 10 + 0.07 * 990, 1e-9);
    EXPECT_EQ(c.ViewMax, 1000);
    // A narrow range zoomed in keeps b >= a.
    c.ViewMin = 100;
    c.ViewMax = 100.000001;
    for (int k = 0; k < 50; ++k)
        c.Zoom(CommitteeZoom::In);
    EXPECT_GE(c.ViewMax, c.ViewMin);

    // The mouse: the logarithmic axis of the remembered rectangle.
    c.ShowAll();
    c.CurveRect = {0, 0, 200, 100};
    EXPECT_DOUBLE_EQ(c.PeriodAtX(0), 10);
    EXPECT_NEAR(c.PeriodAtX(100), 100, 1e-9);
    EXPECT_EQ(c.XOfPeriod(c.CurveRect, 100), 100);
    // A release at the press x changes nothing.
    CommitteeIntervals().Clear();
    EXPECT_FALSE(c.Release(50, 50, true));
    EXPECT_EQ(c.ViewMin, 10);
    // Without magnify the interval is marked; with it the view follows.
    EXPECT_TRUE(c.Release(150, 100, false));
    ASSERT_EQ(CommitteeIntervals().Count(), 1);
    EXPECT_NEAR(CommitteeIntervals().GetItem(0).X, 100, 1e-9);
    EXPECT_NEAR(CommitteeIntervals().GetItem(0).Y, std::pow(10, 2.5), 1e-9);
    EXPECT_TRUE(c.Release(100, 150, true));
    EXPECT_NEAR(c.ViewMin, 100, 1e-9);
    // "Clear" keeps the marked intervals; the LBC step marks go.
    c.LbcStepMarks.Add(30);
    c.Clear();
    EXPECT_TRUE(c.Members.empty());
    EXPECT_EQ(c.LbcStepMarks.Count(), 0);
    EXPECT_FALSE(c.FullRangeValid());
    EXPECT_EQ(CommitteeIntervals().Count(), 1);
    CommitteeIntervals().Clear();
}

TEST(SpectrumCommittee, ThePainterDrawsTheTickedMembersOverTheMarkedIntervals)
{
    TSpectrumCommittee c;
    TOrvuDoubleAndDoubleList wave;
    for (int i = 0; i < 200; ++i) {
        const double P = 10 * std::pow(100.0, i / 199.0);
        wave.Add(P, 1 + std::exp(-std::pow(std::log(P / 60), 2) * 20), 0);
    }
    c.AddMember(wave, "a");
    CommitteeIntervals().Clear();
    CommitteeIntervals().AddInterval(20, 30);
    Picture p(400, 300);
    DrawCommittee(p.c(), {0, 0, 400, 300}, true, c);
    p.Finish();
    EXPECT_GT(c.CurveRect.Right, c.CurveRect.Left); // remembered
    const int xBar = c.XOfPeriod(c.CurveRect, 25);
    EXPECT_EQ(p.At(xBar, c.CurveRect.Bottom - 2), platform::clYellow);
    EXPECT_GT(p.CountColor({0, 0, 400, 300}, platform::clRed), 50); // member 0 in red
    // An unticked member is not drawn; without a range only white.
    c.Checked[0] = false;
    Picture q(400, 300);
    DrawCommittee(q.c(), {0, 0, 400, 300}, true, c);
    q.Finish();
    EXPECT_EQ(q.CountColor({0, 0, 400, 300}, platform::clRed), 0);
    c.Clear();
    Picture e(100, 100);
    DrawCommittee(e.c(), {0, 0, 100, 100}, true, c);
    e.Finish();
    EXPECT_EQ(e.CountColor({0, 0, 100, 100}, platform::clWhite), 100 * 100);
    CommitteeIntervals().Clear();
}

} // namespace
