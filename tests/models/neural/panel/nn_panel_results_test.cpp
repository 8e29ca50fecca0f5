// The panel's projection lines: the full lines over the axis are those of one sequential pass for any
// number of parts, the linear line is filled even with the linear part off, the displayed range maps
// onto axis indices, the correlations table's texts and widths, and the predictable zones.
#include "app/lbc/predictor_profile.hpp"
#include "core/random/random.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "models/neural/outputs/output_definition.hpp"
#include "models/neural/panel/nn_panel_model.hpp"
#include "panel_fixture.hpp"
#include "prices/series/series_fixture.hpp"
#include "support/setting_guard.hpp"

#include <cmath>
#include <gtest/gtest.h>

using namespace qv;
using namespace seriestest;
using paneltest::PanelResults;
using testsupport::SettingGuard;

TEST_F(PanelResults, TheFullLinesAreThoseOfOneSequentialPassForAnyNumberOfParts)
{
    SetRandSeed(12345);
    TNNPanelSettings one;
    one.Parts = 1;
    ASSERT_TRUE(panel_.CalculateResult(one));
    const auto nn1 = panel_.NNLine[1].Items(), lin1 = panel_.LinLine[0].Items();
    const std::uint32_t after1 = RandSeed();

    // The per-bar step by hand: the net's pass and the linear pass at each bar, LBC as anchor.
    SetRandSeed(12345);
    const int L = panel_.LBCIndex();
    std::vector<double> scales(6, 1.0), buffer(8);
    for (int i = 0; i < panel_.TimeAxis.Count(); ++i) {
        panel_.Net->Forward(i, L, false, scales, buffer);
        ASSERT_EQ(nn1[static_cast<std::size_t>(i)], buffer[1]) << i;
        panel_.Net->LinearForward(i, L, scales, buffer);
        ASSERT_EQ(lin1[static_cast<std::size_t>(i)], buffer[0]) << i;
    }
    EXPECT_EQ(RandSeed(), after1);

    SetRandSeed(12345);
    TNNPanelSettings many;
    many.Parts = 7;
    ASSERT_TRUE(panel_.CalculateResult(many));
    EXPECT_TRUE(panel_.NNLine[1].Items() == nn1);
    EXPECT_TRUE(panel_.LinLine[0].Items() == lin1);
    EXPECT_EQ(RandSeed(), after1);
    EXPECT_EQ(panel_.NNLine[2].Count(), 0) << "slots without an output stay empty";
}

TEST_F(PanelResults, TheLinearLineIsFilledWithTheLinearPartOff)
{
    panel_.Net->Description.TrainLinearModel = false;
    TNNPanelSettings s;
    panel_.CalculateResult(s);
    EXPECT_EQ(panel_.LinLine[0].Count(), panel_.TimeAxis.Count());
    for (double v : panel_.LinLine[0].Items())
        ASSERT_NE(v, 1e10);
    // The range and index passes run only the enabled parts.
    TNNPanelModel::Lines nn, lin;
    panel_.CalculateResultInto(10, 20, nn, lin, s);
    EXPECT_NE(nn[0].GetItem(15), 1e10);
    EXPECT_EQ(lin[0].GetItem(15), 1e10);
    EXPECT_EQ(nn[0].GetItem(21), 1e10) << "only the bars visited";
}

TEST_F(PanelResults, TheDisplayedRangeMapsOntoAxisIndices)
{
    TNNPanelSettings s;
    TNNPanelModel::Lines nn, lin;
    int first = -1, last = -1;
    ASSERT_TRUE(panel_.CalculateRangeResult(101, 131, first, last, nn, lin, s));
    EXPECT_EQ(first, 100) << "the last matching segment";
    EXPECT_EQ(last, 131);
    EXPECT_EQ(nn[0].GetItem(99), 1e10);
    EXPECT_NE(nn[0].GetItem(100), 1e10);
    ASSERT_EQ(panel_.CorrelationTable.Rows.size(), 4u);
    EXPECT_EQ(panel_.CorrelationTable.Rows[0].first, "NN close0");
    EXPECT_EQ(panel_.CorrelationTable.Rows[3].first, "LIN close1");
    EXPECT_EQ(panel_.Fits.size(), 4u);
    EXPECT_EQ(panel_.PointCounts[0], 32);
    EXPECT_EQ(panel_.CorrelationTable.Caption, "Correlation (31 points)");
    EXPECT_EQ(panel_.CorrelationTable.GroupWidth, 238);
    EXPECT_EQ(panel_.CorrelationTable.ColumnWidth, 80);
    // A range wider than the axis gives the whole axis.
    ASSERT_TRUE(panel_.CalculateRangeResult(-50, 5000, first, last, nn, lin, s));
    EXPECT_EQ(first, 0);
    EXPECT_EQ(last, panel_.TimeAxis.Count() - 1);
}

TEST_F(PanelResults, TheCorrelationsTableTextsAndWidths)
{
    TNNPanelSettings s;
    s.CoeffOfDetermination = true;
    s.NormalizedDeviation = true;
    TNNPanelModel::Lines nn, lin;
    int first = 0, last = 0;
    panel_.CalculateRangeResult(101, 131, first, last, nn, lin, s,
                                [](int Row) { return Row == 1 ? std::string(" hist") : std::string(); });
    const std::string& text = panel_.CorrelationTable.Rows[1].second; // LIN close0
    EXPECT_EQ(text.substr(0, 2), "r=");
    EXPECT_NE(text.find("  R\xB2="), std::string::npos) << text;
    EXPECT_NE(text.find(" N. Dev="), std::string::npos) << text;
    EXPECT_EQ(text.substr(text.size() - 5), " hist");
    EXPECT_EQ(panel_.CorrelationTable.GroupWidth, 465);
    EXPECT_EQ(panel_.CorrelationTable.ColumnWidth, 310);

    // An output whose target is undefined on the whole range: "No points" and "***".
    TOutputDefinition undefined;
    undefined.OutKind = 2; // "Price Indices" of no indicator
    undefined.FullName = "none";
    panel_.Outputs[1] =
        std::make_unique<TStockEventStruct>(series_.TimeSet, undefined, panel_.TimeAxis.Count());
    panel_.Outputs[1]->FullName = "none";
    panel_.CalculateRangeResult(101, 131, first, last, nn, lin, TNNPanelSettings{});
    EXPECT_EQ(panel_.CorrelationTable.Caption, "No points");
    EXPECT_EQ(panel_.CorrelationTable.Rows[2].second, "***");
    EXPECT_EQ(panel_.CorrelationTable.Rows[3].second, "***");
    EXPECT_NE(panel_.CorrelationTable.Rows[0].second, "***");
}

TEST_F(PanelResults, PredictableZonesLieBetweenTheLBCAndTheLastBar)
{
    TNNPanelSettings s;
    s.PredictableZones = true;
    s.PZWindow = 20;
    s.PZResolution = 3;
    s.PZFilter = 0;
    panel_.CalculateResult(s);
    const TOrvuDoubleList& pz = panel_.PZLine[0];
    ASSERT_EQ(pz.Count(), panel_.TimeAxis.Count());
    for (int i = 0; i < 150; ++i)
        ASSERT_EQ(pz.GetItem(i), 1e10) << i;
    for (int i = 200; i < pz.Count(); ++i)
        ASSERT_EQ(pz.GetItem(i), 1e10) << i;
    int defined = 0;
    for (int i = 150; i < 200; ++i)
        if (pz.GetItem(i) != 1e10) ++defined;
    EXPECT_GT(defined, 0);
}
