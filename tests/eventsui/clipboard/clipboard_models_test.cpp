#include "core/base/empty_value.hpp"
#include "eventsui/clipboard/clipboard_models.hpp"
#include "eventsui/clipboard/hand_over_probe.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace qv;

void Fill(TEvList& list, const std::vector<std::int32_t>& marks)
{
    for (std::size_t i = 0; i < marks.size(); ++i)
        list.AddEvent(handover::StateEvent(static_cast<int>(i), marks[i]), "", 1, 1e10, 1e10, 2.7);
}

TEST(AllEventsFormula, SignsByGroupMark)
{
    struct Case
    {
        std::vector<std::int32_t> marks;
        int count;
        const char* formula;
    };
    const Case cases[] = {
        {{1, 2, 0, 1}, 4, "L1-L2+L4"},
        {{0, 3, 0}, 3, "L1"},    // no term: the first event alone
        {{2, 1}, 2, "-L1+L2"},   // a first minus term keeps its sign
        {{0, 1, 1}, 3, "L2+L3"}, // the first term written has no "+"
        {{1, 1, 2}, 2, "L1+L2"}, // items beyond the count are not named
        {{}, 0, "L1"},
    };
    for (const Case& c : cases) {
        TEvList list;
        Fill(list, c.marks);
        EXPECT_EQ(AllEventsFormula(list, c.count), c.formula);
    }
    // The text stops at 255 characters.
    TEvList many;
    Fill(many, std::vector<std::int32_t>(100, 1));
    EXPECT_EQ(AllEventsFormula(many, 100).size(), 255u);
}

TEST(ClipboardTexts, WeightPrefixAndPercent)
{
    EXPECT_EQ(WeightPrefixText(EmptyValue).substr(0, 11), "10000000000");
    EXPECT_EQ(WeightPrefixText(2.5), "2.5  ");
    EXPECT_EQ(WeightPrefixText(9.9e15).empty(), false);
    EXPECT_EQ(WeightPrefixText(1e16), "");
    EXPECT_EQ(WeightPrefixText(-1e17), "");

    const std::pair<double, const char*> percents[] = {
        {66.666, "66.7"}, {-33.333, "-33.3"}, {10.0, "10.00"}, {5.556, "5.56"},
        {1.0, "1.000"},   {0.1234, "0.123"},  {0.0, "0.000"},  {-0.5, "-0.500"},
    };
    for (auto [v, text] : percents)
        EXPECT_EQ(WeightPercentText(v), text) << v;
}

// Clipboard items of these weights; numeric marks the plain numeric series.
void FillWeights(TEvList& list, const std::vector<double>& weights, int numericAt = -1)
{
    for (std::size_t i = 0; i < weights.size(); ++i) {
        TEventDef d = handover::StateEvent(static_cast<int>(i));
        if (static_cast<int>(i) == numericAt) {
            d._T = EventKind::NumericSeries;
            d.NumericSeries.NEV1 = 0;
        }
        list.AddEvent(d, "", weights[i], 1e10, 1e10, 2.7);
    }
}

TEST(BuildSimpleModel, WeightedFormulaOfTheCountedItems)
{
    TEvList clipboard;
    FillWeights(clipboard, {2, -1, 1});
    SimpleModel m = BuildSimpleModel(clipboard, {true, true, true});
    EXPECT_EQ(m.P, 3);
    EXPECT_EQ(m.Q, 1);
    EXPECT_EQ(m.M, 3);
    EXPECT_EQ(m.Formula, "+66.7*L1-33.3*L2+33.3*L3");
    EXPECT_EQ(m.Items, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(clipboard.Item(0).Event._C, SimpleModelPlusColor);
    EXPECT_EQ(clipboard.Item(1).Event._C, SimpleModelMinusColor);

    // Unselected items, items without a weight and the plain numeric series do not count; the terms
    // are numbered in the model's order.
    TEvList mixed;
    FillWeights(mixed, {4, EmptyValue, -2, 5, 1}, 3);
    m = BuildSimpleModel(mixed, {true, true, true, true, false});
    EXPECT_EQ(m.Items, (std::vector<int>{0, 2}));
    EXPECT_EQ(m.Formula, "+100.0*L1-50.0*L2");
    EXPECT_EQ(mixed.Item(4).Event._C, 0x008000u); // not counted: colour kept

    // Every counted weight 0: each term 0, no division; a zero weight is coloured as a minus.
    TEvList zeros;
    FillWeights(zeros, {0, 0});
    m = BuildSimpleModel(zeros, {true, true});
    EXPECT_EQ(m.M, 0);
    EXPECT_EQ(m.Formula, "+0.000*L1+0.000*L2");
    EXPECT_EQ(zeros.Item(0).Event._C, SimpleModelMinusColor);

    // Nothing selected: no model.
    m = BuildSimpleModel(clipboard, {});
    EXPECT_TRUE(m.Items.empty());
    EXPECT_EQ(m.Formula, "");
}

TEST(BuildSimpleModel, TakesTheFirst299CountedItems)
{
    TEvList clipboard;
    std::vector<double> weights(305, 1.0);
    weights[0] = EmptyValue; // passed over, so the 300th counted item is item 300
    FillWeights(clipboard, weights);
    const SimpleModel m = BuildSimpleModel(clipboard, std::vector<bool>(305, true));
    ASSERT_EQ(m.Items.size(), 299u);
    EXPECT_EQ(m.Items.front(), 1);
    EXPECT_EQ(m.Items.back(), 299);
    EXPECT_EQ(m.P, 299);
    EXPECT_NE(m.Formula.find("*L299"), std::string::npos);
    EXPECT_EQ(m.Formula.find("*L300"), std::string::npos);
    EXPECT_EQ(clipboard.Item(300).Event._C, 0x008000u);
}

} // namespace
