// The reconstruction of the close: the exponential average, the rebuilt closes and their shift, the
// oscillator test, the fit over the training bars and the window's lines.
#include "core/stockindex/indicator_descriptor.hpp"
#include "panel_fixture.hpp"

using namespace paneltest;

TEST(CloseReconstruction, AverageRebuiltClosesAndShift)
{
    auto s = Series(Day);
    AddClose(*s, At(2023, 1, 1), 10);
    AddClose(*s, At(2023, 1, 2), 12);
    AddClose(*s, At(2023, 1, 3), 13);
    TRPO_Reconstr identity; // Low 0, High 1, slope 1: r = x
    // N 3, the first pair at bar 2: E = 0.5 x 10 + 0.5 x 12 = 11; r = 10 gives 12.1, shifted to 12.
    std::vector<TReconstructionPair> one{{12, 10, 1}};
    ReconstructCloses(*s, 3, one, identity);
    EXPECT_DOUBLE_EQ(one[0].Value, 12);
    // r = 0 gives E; the next close moves on from it; an empty value stays empty.
    std::vector<TReconstructionPair> pairs{{12, 0, 1}, {1e10, 10, 2}, {1e10, 1e10, 3}};
    ReconstructCloses(*s, 3, pairs, identity);
    EXPECT_DOUBLE_EQ(pairs[0].Value, 12);       // 11 shifted by 12 - 11
    EXPECT_DOUBLE_EQ(pairs[1].Value, 12.1 + 1); // (10 + 100) x 11 / 100, shifted
    EXPECT_EQ(pairs[2].Value, 1e10);
}

TEST(CloseReconstruction, OnlyTheCloseOscillatorWithEqualWindowsQualifies)
{
    TIndicatorDescriptor d = MakeDefaultRpoDescriptor();
    EXPECT_EQ(ReconstructionOscillatorPeriod(d), 50);
    d.RpoWin3 = 40;
    EXPECT_EQ(ReconstructionOscillatorPeriod(d), 0);
    d = MakeDefaultRpoDescriptor();
    d.RpoField = 2;
    EXPECT_EQ(ReconstructionOscillatorPeriod(d), 0);
    d.Kind = 0;
    EXPECT_EQ(ReconstructionOscillatorPeriod(MakeDefaultRpoDescriptor()), 50);
    EXPECT_EQ(ReconstructionOscillatorPeriod(d), 0);
}

TEST_F(PanelResults, ReconstructionFitsOverTheTrainingBarsAndListsTheForecast)
{
    const TNNPanelSettings settings;
    // More bars than before the LBC: the collection starts at entry 0.
    panel_.CollectReconstructionPairs(1000, settings);
    EXPECT_EQ(panel_.NNReconstr[0].Count(), 151);
    EXPECT_EQ(panel_.LinReconstr[1].Count(), 151);
    EXPECT_EQ(panel_.NNReconstr[0].Output, panel_.Outputs[0].get());
    panel_.CollectReconstructionPairs(20, settings);
    EXPECT_EQ(panel_.NNReconstr[0].Count(), 21);

    // A target other than the oscillator keeps the network's values in the second column; forecast
    // entries past the last bar have no real close.
    const TReconstructionTable t = panel_.ReconstructionCloseTable(100, 0, settings);
    ASSERT_GT(t.Lines.size(), 60u);
    EXPECT_EQ(t.Lines[0], "DATA  RECONSTRUCTED-CLOSE  REAL-CLOSE");
    TNNPanelModel::Lines nn, lin;
    panel_.CalculateResultInto(150, 219, nn, lin, settings);
    EXPECT_DOUBLE_EQ(t.Reconstructed.front(), nn[0].GetItem(150));
    EXPECT_EQ(t.Real.back(), 1e10);
    EXPECT_NE(t.Real.front(), 1e10);
    auto fields = [](const std::string& Line) {
        int n = 1;
        for (std::size_t at = Line.find("   "); at != std::string::npos; at = Line.find("   ", at + 3))
            ++n;
        return n;
    };
    EXPECT_EQ(fields(t.Lines.back()), 2);
    EXPECT_EQ(fields(t.Lines[1]), 3);
    EXPECT_EQ(t.SaveLines.size(), t.Lines.size() - 1);
}
