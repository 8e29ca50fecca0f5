// The panel's buy/sell signals: which outputs get lists, which lists each bit rebuilds, the line
// report and the selector's rule.
#include "panel_fixture.hpp"

using namespace paneltest;

namespace {

class PanelSignals : public PanelResults
{
protected:
    PanelSignals()
    {
        TTime_Set& s = series_.TimeSet;
        const int axis = panel_.TimeAxis.Count();
        for (int k = 0; k < 2; ++k) {
            // A copy, taken before the assignment below destroys the output that holds the
            // original.
            TOutputDefinition d = panel_.Outputs[static_cast<std::size_t>(k)]->Definition();
            d.Indicator.Kind = k == 0 ? 0 : 4; // the close; kind 4 never gets signals
            d.Indicator.ValueKind = 3;
            d.OutBSS.MinWing = 5;
            panel_.Outputs[static_cast<std::size_t>(k)] = std::make_unique<TStockEventStruct>(s, d, axis);
        }
        for (int k = 0; k < 2; ++k) {
            for (TOrvuDoubleList* l :
                 {&panel_.NNLine[k], &panel_.LinLine[k], &panel_.RangeNNLine[k], &panel_.RangeLinLine[k]}) {
                // The lists are emptied first so that the values added start at index 0 and match
                // the axis.
                l->Clear();
                // Waves between 0.2 and 0.8, about 31 bars long for the net's lines and 44 for the
                // linear ones, so every line turns several times over the axis.
                for (int i = 0; i < axis; ++i)
                    l->Add(0.5 + 0.3 * std::sin(i / (l == &panel_.LinLine[k] || l == &panel_.RangeLinLine[k]
                                                         ? 7.0
                                                         : 5.0)));
            }
            // 7 is neither a signal (1 or -1) nor the 0 of an entry without one, so a list still
            // full of it was not rebuilt.
            panel_.NNSignals[k].assign(static_cast<std::size_t>(axis), 7);
            panel_.RangeNNSignals[k].assign(static_cast<std::size_t>(axis), 7);
            panel_.LinSignals[k].assign(static_cast<std::size_t>(axis), 7);
            panel_.RangeLinSignals[k].assign(static_cast<std::size_t>(axis), 7);
        }
        panel_.RangeFirst = 100;
        panel_.RangeLast = 180;
    }
    // Counts both directions; 0 and the filler 7 are left out, so an untouched list gives 0.
    static int Marks(const std::vector<std::int32_t>& Signals)
    {
        return static_cast<int>(
            std::count_if(Signals.begin(), Signals.end(), [](int v) { return v == 1 || v == -1; }));
    }
    static bool Untouched(const std::vector<std::int32_t>& Signals)
    {
        return std::all_of(Signals.begin(), Signals.end(), [](int v) { return v == 7; });
    }
};

} // namespace

TEST_F(PanelSignals, OnlyOutputsWhoseTargetAllowsSignalsGetNewLists)
{
    EXPECT_TRUE(panel_.OutputAllowsSignals(0));
    EXPECT_FALSE(panel_.OutputAllowsSignals(1));
    panel_.CalcBuySellSignals(TNNPanelModel::SignalsDisplayed | TNNPanelModel::SignalsWholeAxis);
    EXPECT_GT(Marks(panel_.RangeNNSignals[0]), 0);
    // The whole axis holds more waves than the displayed bars 100 to 180, hence more signals.
    EXPECT_GT(Marks(panel_.NNSignals[0]), Marks(panel_.RangeNNSignals[0]));
    EXPECT_GT(Marks(panel_.LinSignals[0]), 0);
    // The displayed list is rebuilt at full axis length, with 0 before the range, so both kinds of
    // list share the same indices.
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(panel_.RangeNNSignals[0][static_cast<std::size_t>(i)], 0);
    EXPECT_TRUE(Untouched(panel_.NNSignals[1]));
    EXPECT_TRUE(Untouched(panel_.RangeLinSignals[1]));
}

TEST_F(PanelSignals, BitZeroRebuildsOnlyTheDisplayedRangeAndReportsTheSelectedLine)
{
    TReportPane report;
    panel_.CalcBuySellSignals(TNNPanelModel::SignalsDisplayed, 1, 0, &report);
    EXPECT_GT(Marks(panel_.RangeNNSignals[0]), 0);
    EXPECT_GT(Marks(panel_.RangeLinSignals[0]), 0);
    EXPECT_TRUE(Untouched(panel_.NNSignals[0]));
    EXPECT_TRUE(Untouched(panel_.LinSignals[0]));
    ASSERT_FALSE(report.empty());
    // The selection 1, 0 stands for the linear line of output 0, so the report must match one made
    // directly from that line with that output's signal settings.
    const TReportPane direct =
        panel_.LineSignalsReport(panel_.RangeLinLine[0], panel_.Outputs[0]->Definition().OutBSS, 0);
    ASSERT_EQ(report.size(), direct.size());
    EXPECT_EQ(report.front().Text, direct.front().Text);
    // A selected line of an output without signals leaves the report empty.
    panel_.CalcBuySellSignals(TNNPanelModel::SignalsDisplayed, 2, 1, &report);
    // The report still held the lines of the first call, so this also shows that they are cleared.
    EXPECT_TRUE(report.empty());
}

TEST(PanelSignalSelector, TwoItemsFollowTheShownLine)
{
    // With two items, the choice moves to the only line shown: 0 for the first flag, 1 for the
    // second. With both shown, or with four items, the current choice stays.
    EXPECT_EQ(BSSComboChoice(2, 0, false, true), 1);
    EXPECT_EQ(BSSComboChoice(2, 1, true, false), 0);
    EXPECT_EQ(BSSComboChoice(2, 0, true, true), 0);
    EXPECT_EQ(BSSComboChoice(2, 1, false, true), 1);
    EXPECT_EQ(BSSComboChoice(4, 0, false, true), 0);
}
