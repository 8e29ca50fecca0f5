// The Composite Box's engine: the sum and its smoothing, mirror and order, the term lines, the
// correlation and the buy/sell points, the ".cmss" files and the parallel recomputation.
#include "box_fixture.hpp"
#include "core/glyphs/angle_texts.hpp"
#include "core/random/random.hpp"
#include "core/settings/settings_file.hpp"
#include "prices/descriptor/descriptor_settings.hpp"
#include "support/program_folders.hpp"

#include <filesystem>

namespace {

using namespace boxtest;

using BoxSum = BoxTest;

// Bar 1 adds up to 2 * 0.5 - 1 * 0.3 + 0.25 = 0.95. At bar 2 the second term is empty and is left
// out, giving 1.25. Bar 3 has no value from a ticked term, so it stays empty and the offset alone
// does not fill it.
TEST_F(BoxSum, TickedTermsAddUpWithTheirWeightsAndTheOffset)
{
    box.Terms.push_back(FixedTerm({0.5, 0.5, EmptyValue}, 2));
    box.Terms.push_back(FixedTerm({0.3, EmptyValue, EmptyValue}, -1));
    box.Terms.push_back(FixedTerm({0.9, 0.9, 0.4}, 0));
    box.Terms[2]->Selected = false;
    box.CompositeOffset = 0.25;
    box.RecalculateSum();
    EXPECT_NEAR(box.CompositeCurve.GetValue(1), 2 * 0.5 - 0.3 + 0.25, 1e-9);
    EXPECT_NEAR(box.CompositeCurve.GetValue(2), 1.0 + 0.25, 1e-9);
    EXPECT_TRUE(IsEmptyValue(box.CompositeCurve.GetValue(3))) << "the unticked term adds nothing";
    // A term of weight 0 still makes a bar non-empty.
    box.Terms[2]->Selected = true;
    box.RecalculateSum();
    EXPECT_NEAR(box.CompositeCurve.GetValue(3), 0.25, 1e-9);
}

TEST_F(BoxSum, TheTermsValuesReadOnceGiveTheSameSum)
{
    // Gaps in the terms, an unticked one, weights, the offset and smoothing: the sum from values read
    // once equals the one from the curves bit for bit, in one part and in three. A shorter term is
    // read before the sum fits it to the bars (its values no longer those of its curve).
    for (int k = 0; k < 5; ++k) {
        std::vector<double> v;
        // The gaps fall at other bars in each term (every 7th bar in the first, every 8th in the
        // second), so bars with different sets of contributing terms occur.
        for (int i = 1; i <= N; ++i)
            v.push_back((i + k) % (7 + k) == 0 ? EmptyValue : std::sin(i * 0.05 * (k + 1)) * (k + 0.7));
        box.Terms.push_back(FixedTerm(v, 0.3 + 0.41 * k));
    }
    box.Terms.push_back(std::make_unique<TCompTerm>(N / 2));
    box.Terms.back()->Curve.Fill(1.25);
    box.Terms[3]->Selected = false;
    box.CompositeOffset = 0.125;
    box.SmoothPasses = 2;
    // The values have to be read before the first SumTerms call, which stretches the half-length
    // term to all bars.
    const std::vector<std::vector<double>> values = box.TermValues(2);
    for (int parts : {1, 3}) {
        box.SumTerms(parts);
        // A copy, because the next call writes its sum into the same curve.
        const TDArray plain = box.CompositeCurve;
        box.SumTerms(parts, &values);
        for (int i = 0; i <= N; ++i)
            ASSERT_EQ(box.CompositeCurve.GetValue(i), plain.GetValue(i)) << parts << " parts, bar " << i;
        // The values of another term list are not taken.
        const std::vector<std::vector<double>> other(values.begin(), values.end() - 1);
        box.SumTerms(parts, &other);
        for (int i = 0; i <= N; ++i)
            ASSERT_EQ(box.CompositeCurve.GetValue(i), plain.GetValue(i)) << parts << " parts, bar " << i;
    }
}

TEST_F(BoxSum, SmoothingKeepsTheEndsAndSkipsEmptyValues)
{
    box.Terms.push_back(FixedTerm({0, 3, 6, EmptyValue, 9}));
    // The curve ends at bar 5 here: the rest of the bars are empty.
    box.SmoothPasses = 1;
    box.RecalculateSum();
    // A bar becomes the mean of itself and its two neighbours, without the empty ones: (0 + 3 + 6)
    // / 3 = 3, then (3 + 6) / 2 = 4.5, then (6 + 9) / 2 = 7.5 for the gap. The last uses the
    // original 6, not the smoothed 4.5, so a pass must not read its own results.
    const std::vector<double> expected{0, 3, 4.5, 7.5, 9};
    for (int i = 1; i <= 5; ++i)
        EXPECT_NEAR(box.CompositeCurve.GetValue(i), expected[static_cast<std::size_t>(i - 1)], 1e-9) << i;
}

TEST_F(BoxSum, InverseMirrorsTheLineButNotTheCorrelationOrTheTrading)
{
    box.Terms.push_back(AstroTerm(4, 6, 0));
    // The target has to be in place before the sum is recalculated, since that step also works out
    // the correlation and the trades.
    box.RefreshAnalyzedIndex();
    box.BuySellPoints = true;
    box.TradeFirstBar = 1;
    box.TradeLastBar = 300;
    box.IntervalKind = 0;
    box.RecalculateSum();
    const double value = box.CompositeCurve.GetValue(50);
    // Both texts are copied before the mirror is switched on, because the next recalculation
    // writes them again.
    const std::string correlation = box.CorrelationCaption, trades = box.TradeSummary;
    box.Inverse = true;
    box.RecalculateSum();
    EXPECT_DOUBLE_EQ(box.CompositeCurve.GetValue(50), -value);
    EXPECT_EQ(box.CorrelationCaption, correlation);
    EXPECT_EQ(box.TradeSummary, trades);
    // Without this the comparison above could pass on two equal "not enough information" texts.
    EXPECT_NE(correlation.find("Correlation="), std::string::npos);
}

TEST_F(BoxSum, SortingByWeightKeepsEqualMagnitudesInOrder)
{
    // The sort goes by magnitude, largest first. -3 and 3 tie and keep their order, so the result
    // is -3, 3, 2.
    for (double w : {-3.0, 2.0, 3.0})
        box.Terms.push_back(FixedTerm({1}, w));
    box.SortByWeight();
    EXPECT_EQ(box.Terms[0]->W, -3);
    EXPECT_EQ(box.Terms[1]->W, 3);
    EXPECT_EQ(box.Terms[2]->W, 2);
}

TEST_F(BoxSum, TermLines)
{
    auto t = FixedTerm({1}, 2.5);
    t->Header = "Mars - Sun";
    t->SmoothingOrb = 10;
    // Mode 0 smooths over everything and prints ALL, whatever the number field holds. Mode 1
    // prints that number with one decimal, so 12 reads 12.0.
    t->VComboBox11ItemIndex = 0;
    EXPECT_EQ(qv::composite::TermLine(*t), "Mars - Sun W:2.5 ORB:" + AngleToText(1, 10) + " SM:ALL");
    t->VComboBox11ItemIndex = 1;
    t->VNumInp8Value = 12;
    EXPECT_EQ(qv::composite::TermLine(*t), "Mars - Sun W:2.5 ORB:" + AngleToText(1, 10) + " SM:12.0");
}

TEST_F(BoxSum, RandomWeightsLieWithinTheTargetsRangeOverOneHundredTimesTheCount)
{
    for (int k = 0; k < 4; ++k)
        box.Terms.push_back(FixedTerm({1}));
    // The limits come from the target's range, so it is refreshed before the weights are drawn.
    box.RefreshAnalyzedIndex();
    box.CompositeOffset = 3;
    box.RandomWeights();
    EXPECT_EQ(box.CompositeOffset, 0);
    for (const auto& t : box.Terms) {
        // Dividing by the count keeps the sum of the weights within a hundredth of the target's
        // range: with four terms and a maximum of 200, no weight exceeds 200 * 0.01 / 4 = 0.5. The
        // tiny margin allows for rounding.
        EXPECT_GE(t->W, box.TargetMin * 0.01 / 4 - 1e-12);
        EXPECT_LE(t->W, box.TargetMax * 0.01 / 4 + 1e-12);
    }
}

TEST_F(BoxSum, ANewHistoryWithAnotherBarCountRebuildsTheArrays)
{
    box.Terms.push_back(FixedTerm({1, 2}));
    box.RecalculateSum();
    ASSERT_EQ(box.CompositeCurve.Hi, N);
    // The grid is refilled with 250 bars without telling the box. RecalculateSum has to notice the
    // new count itself and fit both its own curves and those of the terms.
    comptest::SetPositions(grid, 250, [](int i, evaltest::BarBuilder& b) { b.Body(0, i, 0, 1); });
    box.RecalculateSum();
    EXPECT_EQ(box.CompositeCurve.Hi, 250);
    EXPECT_EQ(box.Terms[0]->Curve.Hi, 250);
}

// ---- the correlation and the buy/sell points ----

using BoxStatistics = BoxTest;

TEST_F(BoxStatistics, SixteenCompletePairsShowTheCorrelationFifteenDoNot)
{
    // The curves are filled by hand here, so they need their full length first.
    box.EnsureSizes();
    for (int pairs : {15, 16}) {
        box.CompositeCurve.Fill(EmptyValue);
        box.TargetCurve.Fill(EmptyValue);
        for (int i = 1; i <= pairs; ++i) {
            // Both sides have to vary: a constant series has no spread, and its correlation would
            // be undefined.
            box.CompositeCurve.SetValue(i, i % 3);
            box.TargetCurve.SetValue(i, i);
        }
        // Bars where only one side has a value are not counted.
        box.CompositeCurve.SetValue(40, 1);
        box.TargetCurve.SetValue(41, 1);
        // The limit lies between 15 and 16 pairs. Bars 40 and 41 each have a value on one side
        // only; counting them would turn 15 into 17 and show a number.
        box.CalcIntervalCorrelation(0);
        EXPECT_EQ(box.CorrelationPairs, pairs);
        if (pairs == 15)
            EXPECT_EQ(box.CorrelationCaption, "not enough information");
        else
            EXPECT_EQ(box.CorrelationCaption.rfind("Correlation=", 0), 0u);
    }
}

TEST_F(BoxStatistics, ABuyAtOneHundredAndASellAtOneHundredTenReadAsProfit)
{
    box.EnsureSizes();
    auto& ps = grid->TimeSet;
    // The price is 100 up to bar 19 and 110 from bar 20, so a buy in the trough and a sale after
    // the top earn 10 / 100 = 10%, even if a turn is acted on a bar late.
    for (int j = 1; j <= ps.Count(); ++j)
        ps.Bar(j)->Values.fill(100);
    for (int j = 20; j <= ps.Count(); ++j)
        ps.Bar(j)->Values.fill(110);
    box.CompositeCurve.Fill(EmptyValue);
    // The first value goes to bar 10, which puts the low of 0 at bar 15 and the high of 1.0 at bar
    // 20. The shallow dip to 0.5 at bar 22 must not add a trade: two actions are expected in all.
    const std::vector<double> curve{0.5, 0.4, 0.3, 0.2, 0.1, 0, 0.2, 0.4, 0.6, 0.8, 1.0, 0.6, 0.5, 0.55, 0.6};
    for (std::size_t k = 0; k < curve.size(); ++k)
        box.CompositeCurve.SetValue(10 + static_cast<int>(k), curve[k]);
    box.TradeFirstBar = 10;
    box.TradeLastBar = 24;
    box.BuySellPoints = true;
    box.RunTradingSimulation();
    const std::string s = box.TradeSummary;
    ASSERT_FALSE(s.empty());
    // The summary holds control bytes, one of them a zero. The zero is added as a one-character
    // string because a literal would end there, and \x02 stands in its own literal because the
    // digits after it would be read as part of the escape.
    EXPECT_EQ(s.rfind(std::string("Profit=\x02") + "10.00" + std::string(1, '\0') + "% (B/H=", 0), 0u) << s;
    EXPECT_NE(s.find("2act"), std::string::npos) << s;
    EXPECT_NE(s.find(std::string("\x02") + "1(100.0%) gains \x01" + "0 losses"), std::string::npos) << s;
    // Unticked: the line is empty.
    box.BuySellPoints = false;
    // The same box still holds the summary of the run before, so this also shows that an old text
    // is cleared.
    box.RunTradingSimulation();
    EXPECT_TRUE(box.TradeSummary.empty());
}

// ---- the Box files ----

class BoxFiles : public BoxTest
{
protected:
    std::filesystem::path folder = testsupport::FreshFolder("BoxFiles");
    std::string File(const char* Name) const { return (folder / Name).string(); }
};

TEST_F(BoxFiles, TwoTermsWriteTheirSectionsInOrder)
{
    box.Terms.push_back(AstroTerm(4, 6, 0));
    box.Terms.push_back(AstroTerm(0, 0, 0, 0));
    std::string error;
    ASSERT_TRUE(box.SaveToFile(File("two.cmss"), "", error)) << error;
    const TSpecIniFile ini{std::filesystem::path(File("two.cmss"))};
    // Sections come in the order they were first written. The shared "Section" appears once, after
    // the first term, because the second term writes into the one already there.
    EXPECT_EQ(ini.ReadSections(), (std::vector<std::string>{"Options", "Term0_CONTEXT", "Term0", "Section",
                                                            "Term1_CONTEXT", "Term1", "Opt_AnalyzedIndex"}));
    EXPECT_EQ(ini.ReadString("Options", "Count", ""), "2");
}

TEST_F(BoxFiles, ARoundTripGivesTheSameTermsAndCurves)
{
    box.Terms.push_back(AstroTerm(4, 6, 0));
    box.Terms.push_back(AstroTerm(0, 0, 0, 0, 1, 0));
    // A weight other than 1 makes the sum depend on the stored weights, not only on the terms'
    // curves.
    box.Terms[1]->W = -0.5;
    box.AnalyzedIndex = comptest::CloseIndicator();
    box.RecalculateSum();
    std::string error;
    ASSERT_TRUE(box.SaveToFile(File("trip.cmss"), "", error)) << error;
    TCompositeBox other;
    // Loading recomputes the terms, so the second box needs the grid and the profile first. It
    // gets plain pointers to them; the fixture stays their owner.
    other.FindDynamic = &*grid;
    other.Profile = profile.get();
    ASSERT_TRUE(other.LoadFromFile(File("trip.cmss"), "", error)) << error;
    ASSERT_EQ(other.Terms.size(), 2u);
    EXPECT_EQ(other.AnalyzedIndex.Kind, 0);
    EXPECT_EQ(other.AnalyzedIndex.ValueKind, 3);
    // The curves are compared exactly, so a setting that lost digits in the file would show up
    // here.
    for (int i = 1; i <= N; ++i)
        ASSERT_EQ(other.CompositeCurve.GetValue(i), box.CompositeCurve.GetValue(i)) << i;
}

TEST_F(BoxFiles, CountZeroEmptiesTheBoxAndStillReadsTheTarget)
{
    const std::string file = File("empty.cmss");
    {
        TSpecIniFile ini{std::filesystem::path(file)};
        // A count of 0 is a valid empty box, unlike a file with no count at all, which is refused.
        ini.WriteInteger("Options", "Count", 0);
        WriteIndicatorDescriptor(ini, "Opt_AnalyzedIndex", comptest::CloseIndicator());
        // The file has to be on disk before the box opens it by name; the block also closes this
        // object first.
        ini.UpdateFile();
    }
    box.Terms.push_back(FixedTerm({1}));
    std::string error;
    ASSERT_TRUE(box.LoadFromFile(file, "", error)) << error;
    EXPECT_TRUE(box.Terms.empty());
    EXPECT_EQ(box.AnalyzedIndex.Kind, 0);
    EXPECT_EQ(box.AnalyzedIndex.ValueKind, 3);
}

TEST_F(BoxFiles, AShorterListLeavesTheSurplusSectionsAndReadsCountTerms)
{
    const std::string file = File("short.cmss");
    std::string error;
    for (int k = 0; k < 3; ++k)
        box.Terms.push_back(AstroTerm(4, 6, 0));
    ASSERT_TRUE(box.SaveToFile(file, "", error));
    box.Terms.pop_back();
    ASSERT_TRUE(box.SaveToFile(file, "", error));
    const TSpecIniFile ini{std::filesystem::path(file)};
    // Saving over an existing file updates its keys and leaves the third term's section behind.
    // The count alone decides how many terms are read, so the leftover does no harm.
    EXPECT_EQ(ini.ReadString("Term2", "Obj1", ""), "4");
    ASSERT_TRUE(box.LoadFromFile(file, "", error));
    EXPECT_EQ(box.Terms.size(), 2u);
}

TEST_F(BoxFiles, FilesThatCannotBeReadOrWrittenAreNamedAndChangeNothing)
{
    box.Terms.push_back(FixedTerm({1}));
    std::string error;
    const std::string missing = File("missing.cmss");
    EXPECT_FALSE(box.LoadFromFile(missing, "", error));
    EXPECT_NE(error.find(missing), std::string::npos);
    EXPECT_EQ(box.Terms.size(), 1u);
    // A folder in the way of the file.
    std::filesystem::create_directories(folder / "dir.cmss");
    const std::string blocked = File("dir.cmss");
    EXPECT_FALSE(box.SaveToFile(blocked, "", error));
    EXPECT_NE(error.find(blocked), std::string::npos);
    EXPECT_FALSE(box.LoadFromFile(blocked, "", error));
    EXPECT_EQ(box.Terms.size(), 1u);
    // A file that is no Box file (no count of terms) is refused.
    const std::string foreign = File("foreign.cmss");
    testsupport::WriteBytes(foreign, "[Other]\r\nKey=1\r\n");
    EXPECT_FALSE(box.LoadFromFile(foreign, "", error));
    EXPECT_NE(error.find(foreign), std::string::npos);
    EXPECT_EQ(box.Terms.size(), 1u);
    // A file that exists is replaced whole or not at all.
    const std::string kept = File("kept.cmss");
    ASSERT_TRUE(box.SaveToFile(kept, "", error));
    const std::string before = testsupport::ReadBytes(kept);
    // Without write permission on the folder, no new file can be created in it or renamed over the
    // old one. The file itself keeps its permissions.
    std::filesystem::permissions(folder,
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    // A second term makes the new contents differ from the old, so a partial write would be seen.
    box.Terms.push_back(FixedTerm({2}));
    const bool saved = box.SaveToFile(kept, "", error);
    // The permissions come back before any check, so that the folder can be cleaned up whatever
    // the outcome.
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
    // The save may still succeed, for example for a user whom folder permissions do not bind. Only
    // a failed save has to leave the old bytes untouched.
    if (!saved) {
        EXPECT_NE(error.find(kept), std::string::npos);
        EXPECT_EQ(testsupport::ReadBytes(kept), before);
    }
}

// ---- parallel recomputation ----

TEST_F(BoxTest, OneTwoAndSevenPartsRecomputeIdenticalCurves)
{
    std::vector<std::vector<double>> results;
    for (int parts : {1, 2, 7}) {
        // The terms are built anew for each number of parts, so no round starts from curves left
        // by the one before.
        box.Terms.clear();
        box.Terms.push_back(AstroTerm(4, 6, 0));
        box.Terms.push_back(AstroTerm(0, 0, 0, 0, 1, 0));
        box.Terms.push_back(AstroTerm(5, 30, 2, 1, 1, 3)); // random values, in list order
        box.Terms.push_back(AstroTerm(2, 7, 0, 1, 2));
        auto cycle = std::make_unique<TCompTerm>(N);
        // Computed before it joins the list, because moving the pointer leaves cycle empty.
        cycle->CalcCycleTerm(&*grid, box.Environment(), 0, 5, 40, 1);
        box.Terms.push_back(std::move(cycle));
        // The seed is set after the terms are built, since making the random term draws numbers
        // too. Each round then starts from the same sequence, and the results can agree only if
        // the draws do not depend on how the work is split.
        SetRandSeed(11);
        box.RecomputeTerms(parts);
        std::vector<double> values;
        for (const auto& t : box.Terms)
            for (int i = 1; i <= N; ++i)
                values.push_back(t->Curve.GetValue(i));
        // The sum is compared as well: RecomputeTerms has to bring it up to date without a
        // separate RecalculateSum.
        for (int i = 1; i <= N; ++i)
            values.push_back(box.CompositeCurve.GetValue(i));
        results.push_back(std::move(values));
    }
    EXPECT_EQ(results[0], results[1]);
    EXPECT_EQ(results[0], results[2]);
}

} // namespace
