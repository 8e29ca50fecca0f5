// The interval selection's conditions, the smoothing window's answer and the information text; the
// view rules: the panel choice, the "?" statistics, the magnifier's bands, picture and drag.
#include "chart/views/select_conditions.hpp"
#include "chart/views/view_rules.hpp"
#include "core/base/empty_value.hpp"
#include "prices/series/series_fixture.hpp"

#include <gtest/gtest.h>

using namespace qv;

namespace {

std::vector<double> Values(std::initializer_list<double> V)
{
    std::vector<double> out{EmptyValue};
    out.insert(out.end(), V);
    return out;
}

std::vector<int> Marked(const std::vector<std::uint8_t>& Mask)
{
    std::vector<int> bars;
    for (std::size_t k = 1; k < Mask.size(); ++k)
        if (Mask[k]) bars.push_back(static_cast<int>(k));
    return bars;
}

} // namespace

TEST(SelectConditions, RisesFallsAndZeroCrossings)
{
    std::vector<std::uint8_t> mask(4, 0);
    // 100 to 101.5 with p = 1: 1.5 >= 1.0075, both bars marked.
    MarkSelectCondition(Values({100, 101.5, 101.6}), nullptr, 0, 1, 1, mask);
    EXPECT_EQ(Marked(mask), (std::vector<int>{1, 2}));
    std::vector<std::uint8_t> falls(4, 0);
    MarkSelectCondition(Values({100, 101.5, 99}), nullptr, 1, 1, 1, falls);
    EXPECT_EQ(Marked(falls), (std::vector<int>{2, 3}));
    // "=0" with w 1: only the bar where the value reaches or crosses zero.
    std::vector<std::uint8_t> zero(6, 0);
    MarkSelectCondition(Values({3, 2, -1, -2, -3}), nullptr, 6, 1, 1, zero);
    EXPECT_EQ(Marked(zero), (std::vector<int>{2}));
    // Empty values never take part.
    std::vector<std::uint8_t> empty(4, 0);
    MarkSelectCondition(Values({100, EmptyValue, 200}), nullptr, 2, 1, 1, empty);
    EXPECT_TRUE(Marked(empty).empty());
}

TEST(SelectConditions, TurningPointsAndTheirWindow)
{
    // Troughs at bars 5 and 12; w 3 marks five bars centred on each.
    std::vector<double> v{EmptyValue};
    for (int k = 1; k <= 16; ++k)
        v.push_back(k <= 5 ? 10.0 - k : k <= 8 ? k : k <= 12 ? 16.0 - k : k);
    std::vector<std::uint8_t> mask(v.size(), 0);
    MarkSelectCondition(v, nullptr, 3, 1, 3, mask);
    EXPECT_EQ(Marked(mask), (std::vector<int>{3, 4, 5, 6, 7, 10, 11, 12, 13, 14}));
    // Peaks only: bar 8.
    std::vector<std::uint8_t> peaks(v.size(), 0);
    MarkSelectCondition(v, nullptr, 4, 1, 1, peaks);
    EXPECT_EQ(Marked(peaks), (std::vector<int>{8}));
    // The mask only gains bars: a second pass adds to the first (the union).
    MarkSelectCondition(v, nullptr, 4, 1, 1, mask);
    EXPECT_EQ(Marked(mask).size(), 11u);
    // Trend changes on the smoothed values: a noisy ramp has none once smoothed enough.
    std::vector<double> noisy{EmptyValue};
    for (int k = 1; k <= 60; ++k)
        noisy.push_back(k + (k % 2 == 0 ? 0.6 : -0.6));
    std::vector<std::uint8_t> raw(noisy.size(), 0), smooth(noisy.size(), 0);
    MarkSelectCondition(noisy, nullptr, 5, 1, 1, raw);
    EXPECT_GT(Marked(raw).size(), 40u);
    const std::vector<double> s = SmoothSelectValues(noisy, 3);
    MarkSelectCondition(noisy, &s, 9, 1, 1, smooth);
    EXPECT_LT(Marked(smooth).size(), Marked(raw).size());
}

TEST(SelectConditions, TheSmoothingAnswerAndTheInformation)
{
    int w = -1;
    EXPECT_TRUE(ReadSmoothWindow("0", w));
    EXPECT_EQ(w, 0);
    EXPECT_TRUE(ReadSmoothWindow(" 12 ", w));
    EXPECT_EQ(w, 12);
    for (const char* bad : {"", "-1", "2.5", "abc", "3x"})
        EXPECT_FALSE(ReadSmoothWindow(bad, w)) << bad;
    EXPECT_EQ(SelectInformationText(3, 12, 100), "3 intervals  occupied 12%");
    EXPECT_EQ(SelectInformationText(0, 0, 100), "");
    EXPECT_STREQ(SelectConditionNames[0], "Increases  on ");
    EXPECT_STREQ(SelectConditionNames[9], "Trend changes");
}

TEST(ViewRules, PanelChoiceAndTheDirectionStatistics)
{
    EXPECT_EQ(ChoosePanel(5, 1), 2) << "indicators in panels 0 and 1: panel 5 stores 2";
    EXPECT_EQ(ChoosePanel(0, 3), 0);
    EXPECT_EQ(ChoosePanel(3, 4), 3);
    auto s = seriestest::Series(seriestest::Day);
    const double closes[] = {10, 11, 12, 11, 11, 12};
    const double slot[] = {1, 2, 1, 0, 5, 6};
    for (int i = 0; i < 6; ++i) {
        auto* b = seriestest::AddClose(*s, (i + 1) * seriestest::Day, closes[i]);
        b->Values[7] = slot[i];
    }
    const TDirectionStats d = SlotDirectionStats(*s, 7);
    EXPECT_EQ(d.Same, 3);     // pairs 1-2, 3-4, 5-6
    EXPECT_EQ(d.Opposite, 1); // pair 2-3; 4-5 has an unchanged close
    EXPECT_EQ(DirectionStatsText(d), "In 3 (75.0%) points the same next bar direction,\n1 (25.0%) opposite");
    EXPECT_EQ(DirectionStatsText({}), "");
}

TEST(ViewRules, TheMagnifiersBandsPictureAndDrag)
{
    const TMagnifySplit small = MagnifySplit(440);
    EXPECT_EQ(small.Price, 50);
    EXPECT_EQ(small.Indicators, 25);
    const TMagnifySplit tall = MagnifySplit(1000);
    EXPECT_NEAR(tall.Indicators * 1000 / 100, 110, 1e-9) << "the indicator band is 110 pixels";
    EXPECT_NEAR(tall.Price, 2 * tall.Volume, 1e-9);
    EXPECT_EQ(MagnifyPictureSize(375, 1, 100).Width, 375) << "a square";
    EXPECT_EQ(MagnifyPictureSize(375, 10, 100).Width, 3750);
    EXPECT_EQ(MagnifyPictureSize(375, 1, 200).Height, 750);
    int a = 0, b = 0, c = 0, d = 0;
    DragBarRange(10, 90, 0, 100, 101, a, b);
    DragBarRange(90, 10, 0, 100, 101, c, d);
    EXPECT_EQ(a, 11);
    EXPECT_EQ(b, 91);
    EXPECT_EQ(c, a) << "right to left selects the same bars";
    EXPECT_EQ(d, b);
}
