// The first version's Composite Box engine: the sum, its correlation readout, the band trading
// evaluation, the list lines and order, the weights, the terms files and the export angles.
#include "../box_fixture.hpp"
#include "core/random/random.hpp"
#include "core/settings/settings_file.hpp"
#include "models/composite/painting/box_painting.hpp"
#include "models/composite/ui/version1/sum_chart1.hpp"
#include "models/composite/version1/composite_box1.hpp"
#include "support/application.hpp"
#include "support/program_folders.hpp"

#include <QImage>
#include <filesystem>
#include <fstream>

namespace {

using namespace boxtest;
using comptest::E;
using qv::composite1::TCompositeBox1;

// Each test gets a box linked to the base fixture's grid and profile, with the close as its index
// and a fresh selection. The base SetUp runs before those pointers are taken.
class Box1Test : public BoxTest
{
protected:
    void SetUp() override
    {
        BoxTest::SetUp();
        b1.Box.FindDynamic = &*grid;
        b1.Box.Profile = profile.get();
        b1.Box.AnalyzedIndex = comptest::CloseIndicator();
        // The call has no arguments and works from what the box already holds, so it must follow
        // the three assignments.
        b1.Box.RefreshAnalyzedIndex();
        b1.ResetSelection();
    }
    // Declared in the derived fixture, so it is destroyed before the base members it points to.
    TCompositeBox1 b1;
};

TEST_F(Box1Test, SumInListOrderSmoothingAndTheCorrelationReadout)
{
    b1.RecalcSum();
    // E marks an empty bar and is not the same as 0. A box without terms has an empty sum.
    EXPECT_EQ(b1.Box.CompositeCurve.GetValue(10), E);
    b1.CorrelationReadout(0);
    EXPECT_EQ(b1.CorrelationText, "not enough information");
    // A weight-0 term still makes the sum non-empty where its curve is.
    b1.AddTerm(FixedTerm({1, 2, 3}, 0));
    // The term covers bars 1 to 3 only: bar 2 gives 2 * 0 = 0, while bar 4 has no curve under it
    // and stays empty.
    EXPECT_EQ(b1.Box.CompositeCurve.GetValue(2), 0);
    EXPECT_EQ(b1.Box.CompositeCurve.GetValue(4), E);
    EXPECT_EQ(b1.Box.Terms[0]->Rules, qv::composite::TermRules::Version1);
    // "Smooth" 1 on 0, 3, 6, empty, 9: the three-point means of the non-empty neighbours.
    b1.Box.Terms.clear();
    b1.AddTerm(FixedTerm({0, 3, 6, E, 9}));
    b1.Box.SmoothPasses = 1;
    // AddTerm has already refreshed the sum, and smoothing is a plain setting of the box, so the
    // sum is recalculated after it changes.
    b1.RecalcSum();
    // Bar 2 is (0 + 3 + 6) / 3 = 3, bar 3 skips the empty neighbour and is (3 + 6) / 2 = 4.5, and
    // the empty bar 4 is filled with (6 + 9) / 2 = 7.5. Bar 1 keeps its 0 instead of becoming the
    // mean 1.5.
    const double expected[] = {0, 3, 4.5, 7.5, 9};
    for (int i = 1; i <= 5; ++i)
        EXPECT_DOUBLE_EQ(b1.Box.CompositeCurve.GetValue(i), expected[i - 1]) << i;
    // The correlation needs more than 15 pairs: 16 bars of a rising sum against the index.
    std::vector<double> v;
    // Twice the index is an exact multiple of it, so the correlation must be 1 whatever the prices
    // are.
    for (int i = 1; i <= 16; ++i)
        v.push_back(b1.Box.TargetCurve.GetValue(i) * 2);
    b1.Box.Terms.clear();
    // Smoothing goes back to 0; otherwise the sum would no longer be a multiple of the index.
    b1.Box.SmoothPasses = 0;
    b1.AddTerm(FixedTerm(v));
    b1.CorrelationReadout(0);
    EXPECT_EQ(b1.CorrelationPairs, 16);
    EXPECT_EQ(b1.CorrelationText, "Correlation= 1.0000");
    EXPECT_TRUE(b1.CorrelationPositive);
    // One value less leaves 15 pairs, which is not more than 15, so the readout falls back to the
    // text for missing data.
    v.pop_back();
    b1.Box.Terms.clear();
    b1.AddTerm(FixedTerm(v));
    b1.CorrelationReadout(0);
    EXPECT_EQ(b1.CorrelationText, "not enough information");
    // "$": the selected interval.
    b1.SelFirst = 1;
    b1.SelLast = 15;
    b1.CorrelationReadout(5);
    // Both ends of the selection count: bars 1 to 15 are 15 pairs. The pair count is filled in
    // even when there are too few for a correlation.
    EXPECT_EQ(b1.CorrelationPairs, 15);
}

// The three curves are built so that first no signal, then a lone signal that is cleaned away,
// then a buy and sell pair results. Signals holds one value per bar: -1 is a buy, 1 a sell, 0
// nothing.
TEST_F(Box1Test, BandTradingMarksAndCleansItsSignals)
{
    b1.BuySellPoints = true;
    b1.MinSpread = 0;
    b1.SelFirst = 1;
    b1.SelLast = 300;
    // Flat: never leaves m +- 0.2 d.
    b1.AddTerm(FixedTerm(std::vector<double>(300, 1.0)));
    // ASSERT stops at the first wrong bar instead of reporting up to 300 of them.
    for (int i = 1; i <= 300; ++i)
        ASSERT_EQ(b1.Signals.GetValue(i), 0) << i;
    EXPECT_TRUE(b1.StatusText.empty());
    // One fall below and one rise above: a buy at the trough, removed as the last signal.
    std::vector<double> one(300, 0.0);
    // The vector counts from 0 and the bars from 1, so the trough of -2 at index 70 is bar 71.
    for (int i = 50; i < 100; ++i)
        one[static_cast<std::size_t>(i)] = -1 - (i == 70 ? 1 : 0);
    for (int i = 150; i < 300; ++i)
        one[static_cast<std::size_t>(i)] = 1;
    b1.Box.Terms.clear();
    // AddTerm recalculates the sum and its signals. The list was cleared before it, so the old
    // curve does not add to the new one.
    b1.AddTerm(FixedTerm(one));
    for (int i = 1; i <= 300; ++i)
        ASSERT_EQ(b1.Signals.GetValue(i), 0) << i;
    // A later fall keeps the buy and adds the sell at the highest point between.
    for (int i = 250; i < 300; ++i)
        one[static_cast<std::size_t>(i)] = -1;
    // The peak of 3 at index 200 becomes bar 201, the highest point before the second fall; the
    // sell is expected there, and not at the bar where the sum falls.
    one[200] = 3;
    b1.Box.Terms.clear();
    b1.AddTerm(FixedTerm(one));
    EXPECT_EQ(b1.Signals.GetValue(71), -1);
    EXPECT_EQ(b1.Signals.GetValue(201), 1);
    ASSERT_FALSE(b1.StatusText.empty());
    // Searching backwards from position 0 can only match at the very start, so this is a prefix
    // test.
    EXPECT_EQ(b1.StatusText.rfind("Profit=", 0), 0u);
    EXPECT_NE(b1.StatusText.find(" act"), std::string::npos);
    EXPECT_NE(b1.StatusText.find('\x02'), std::string::npos);
    // The status line holds control bytes, one of them a zero. It has to be searched for as a
    // one-character std::string: the literal "\0" would be taken as an empty string and would be
    // found in any text.
    EXPECT_NE(b1.StatusText.find(std::string(1, '\0')), std::string::npos);
    // Off: the status clears.
    b1.BuySellPoints = false;
    // Changing the switch does nothing by itself; the evaluation has to run again to clear the
    // text.
    b1.EvaluateSignals();
    EXPECT_TRUE(b1.StatusText.empty());
}

TEST_F(Box1Test, ListLinesOrderAndWeights)
{
    auto a = FixedTerm({1, 2}, 0.5);
    a->Header = "Mars - Sun angle";
    a->SmoothingOrb = 12.5;
    // An orb of 12.5 is shown as 12 degrees 30 minutes. The literal is split after \xB0 because a
    // hex escape takes in all the hex digits that follow it, here the 3 and the 0.
    EXPECT_EQ(qv::composite1::TermLine1(*a), "Mars - Sun angle  W    0.50000  ORB 12\xB0"
                                             "30'");
    // The terms go straight into the list, since sorting needs no sum. By absolute weight 1, -3,
    // 3, 2 becomes -3, 3, 2, 1, and -3 stays ahead of 3 because it came first.
    for (double w : {1.0, -3.0, 3.0, 2.0}) {
        auto t = FixedTerm({1}, w);
        t->Header = std::to_string(static_cast<int>(w));
        b1.Box.Terms.push_back(std::move(t));
    }
    b1.Box.SortByWeight();
    std::string order;
    for (const auto& t : b1.Box.Terms)
        order += t->Header + ",";
    EXPECT_EQ(order, "-3,3,2,1,"); // equal absolute weights keep their order
    b1.KeepFirst(2);
    EXPECT_EQ(b1.Box.Terms.size(), 2u);
    // The seed is global to the program. It is saved here and put back below, so that other tests
    // do not depend on this one.
    const std::uint32_t keep = qv::RandSeed();
    qv::SetRandSeed(5);
    b1.RandomizeWeights();
    const double w0 = b1.Box.Terms[0]->W;
    // The same seed again must give the same weights, although they have been overwritten in
    // between.
    qv::SetRandSeed(5);
    b1.RandomizeWeights();
    EXPECT_EQ(b1.Box.Terms[0]->W, w0);
    qv::SetRandSeed(keep);
    EXPECT_GE(w0, 0.1);
    EXPECT_LT(w0, 1.1);
    EXPECT_DOUBLE_EQ(std::fmod(std::round((w0 - 0.1) * 10000), 1), 0);
    // Weights from the covariance with the index over 1 .. LBC.
    b1.Box.Terms.clear();
    // This curve is the index itself, so its covariance with the index is the variance of the
    // index and therefore positive. The second term has no bars at all and must get 0 instead of
    // an undefined value.
    std::vector<double> curve;
    for (int i = 1; i <= 300; ++i)
        curve.push_back(b1.Box.TargetCurve.GetValue(i));
    b1.Box.Terms.push_back(FixedTerm(curve));
    b1.Box.Terms.push_back(FixedTerm({E, E}));
    b1.WeightsFromCovariance();
    EXPECT_GT(b1.Box.Terms[0]->W, 0);
    EXPECT_EQ(b1.Box.Terms[1]->W, 0);
}

// One box writes the file and a second one reads it, so nothing can be found there that did not
// pass through the file.
TEST_F(Box1Test, TermsFilesWithPrefixReplaceAndAppend)
{
    const auto folder = testsupport::FreshFolder("version1_cmss");
    const std::string file = (folder / "two.cmss").string();
    for (int k = 0; k < 2; ++k) {
        auto t = AstroTerm(4, 0, 0);
        ASSERT_TRUE(computed);
        t->Header = "T" + std::to_string(k);
        // The two terms carry 0 and 1, so the file shows which term a stored value came from.
        t->VComboBox11ItemIndex = k;
        b1.AddTerm(std::move(t));
    }
    std::string error;
    ASSERT_TRUE(b1.SaveToFile(file, "P", error)) << error;
    const qv::TSpecIniFile ini{std::filesystem::path(file)};
    // The prefix "P" is put in front of the section names, which lets several lists share one
    // file.
    EXPECT_EQ(ini.ReadInteger("POptions", "Count", 0), 2);
    EXPECT_EQ(ini.ReadString("PTerm1", "Header", ""), "T1");
    // This section has neither the prefix nor a term number, so both terms write the same key and
    // the last one stays: "1" from the term with k = 1.
    EXPECT_EQ(ini.ReadString("Section", "VComboBox11ItemIndex", ""), "1");
    // Getting the default back shows that the key is not written.
    EXPECT_EQ(ini.ReadString("PTerm0", "ForceOrb", "none"), "none");
    std::vector<int> progress;
    TCompositeBox1 other;
    // The reading box needs the same grid and profile before it loads its terms.
    other.Box.FindDynamic = &*grid;
    other.Box.Profile = profile.get();
    ASSERT_TRUE(other.LoadFromFile(file, "P", false, error, [&](int p) { progress.push_back(p); })) << error;
    // The percentage counts the terms already done: 0 of 2 is 0 and 1 of 2 is 50. No closing 100
    // is reported.
    EXPECT_EQ(progress, (std::vector<int>{0, 50}));
    ASSERT_EQ(other.Box.Terms.size(), 2u);
    EXPECT_EQ(other.Box.Terms[1]->Header, "T1");
    // The third argument chooses between appending, 2 + 2 = 4 terms, and replacing, which brings
    // the list back to 2.
    ASSERT_TRUE(other.LoadFromFile(file, "P", true, error));
    EXPECT_EQ(other.Box.Terms.size(), 4u);
    ASSERT_TRUE(other.LoadFromFile(file, "P", false, error));
    EXPECT_EQ(other.Box.Terms.size(), 2u);
    // Without "Count": an empty list.
    ASSERT_TRUE(other.LoadFromFile(file, "", false, error));
    EXPECT_TRUE(other.Box.Terms.empty());
    // A file that cannot be written is named and the old one stays.
    std::ofstream(folder / "plain") << "a file, not a folder";
    // A path that uses a plain file as its folder cannot be created, so the save must fail.
    const std::string blocked = (folder / "plain" / "x.cmss").string();
    EXPECT_FALSE(b1.SaveToFile(blocked, "", error));
    EXPECT_NE(error.find(blocked), std::string::npos);
    EXPECT_FALSE(other.LoadFromFile(blocked, "", false, error));
}

TEST_F(Box1Test, OptimisationMenuAndSearches)
{
    // LBC 300, test border N (no verifying percentage): B has no bars, A and A+B do.
    b1.SelFirst = 1;
    b1.SelLast = 10;
    auto m = b1.OptimizeMenu();
    EXPECT_TRUE(m.A);
    EXPECT_TRUE(m.Weights);
    EXPECT_FALSE(m.S); // 10 index values
    EXPECT_TRUE(m.Randomize);
    // The menu state is worked out anew at each call: 10 selected bars are too few for S and 16
    // are enough, the same limit of more than 15 as in the correlation readout.
    b1.SelLast = 16;
    EXPECT_TRUE(b1.OptimizeMenu().S);
    // One term: the search switches it off (an empty correlation keeps the switch) and back.
    std::vector<double> index;
    for (int i = 1; i <= 300; ++i)
        index.push_back(b1.Box.TargetCurve.GetValue(i));
    b1.AddTerm(FixedTerm(index));
    std::vector<int> progress;
    const std::uint32_t keep = qv::RandSeed();
    qv::SetRandSeed(11);
    ASSERT_TRUE(b1.OptimizeCorrelation(0, [&](int p) {
        progress.push_back(p);
        return true;
    }));
    // One term gets three trials, and the callback hears the rounded percentages of 1, 2 and 3
    // thirds.
    EXPECT_EQ(progress, (std::vector<int>{33, 67, 100}));
    EXPECT_FALSE(b1.Box.Terms[0]->Selected); // three switches: off, on, off
    // Cancel stops after the current trial.
    b1.Box.Terms[0]->Selected = true;
    progress.clear();
    // A callback that returns false ends the search after the trial it was called for, hence one
    // entry. The search still returns true when it is stopped this way.
    ASSERT_TRUE(b1.OptimizeCorrelation(0, [&](int p) {
        progress.push_back(p);
        return false;
    }));
    EXPECT_EQ(progress.size(), 1u);
    // A term that lowers the correlation is switched back off; the good one stays on.
    b1.Box.Terms.clear();
    b1.Box.Terms.push_back(FixedTerm(index));
    std::vector<double> noise;
    // A sine wave has little to do with the index, so adding it to a term that equals the index
    // can only lower the correlation.
    for (int i = 1; i <= 300; ++i)
        noise.push_back(50 * std::sin(i * 1.7));
    auto bad = FixedTerm(noise);
    bad->Selected = false;
    b1.Box.Terms.push_back(std::move(bad));
    // The search draws random numbers. Three seeds, each from the same starting switches, show
    // that the result does not hang on one lucky sequence.
    for (int seed : {1, 2, 3}) {
        qv::SetRandSeed(static_cast<std::uint32_t>(seed));
        b1.Box.Terms[0]->Selected = true;
        b1.Box.Terms[1]->Selected = false;
        ASSERT_TRUE(b1.OptimizeCorrelation(0));
        EXPECT_FALSE(b1.Box.Terms[1]->Selected) << seed;
    }
    // The same choices for 1 and 7 parts.
    std::vector<bool> one, seven;
    for (int parts : {1, 7}) {
        // Seed and switches are reset for each pass, so the number of parts is the only difference
        // between the two results.
        qv::SetRandSeed(9);
        b1.Box.Terms[0]->Selected = true;
        b1.Box.Terms[1]->Selected = true;
        b1.OptimizeCorrelation(0, {}, parts);
        (parts == 1 ? one : seven) = {b1.Box.Terms[0]->Selected, b1.Box.Terms[1]->Selected};
    }
    EXPECT_EQ(one, seven);
    qv::SetRandSeed(keep);
    // The time series holds the non-empty sum bars.
    b1.Box.Terms[0]->Selected = true;
    // The switch was set directly on the term, so the sum must be recalculated before it is read.
    b1.RecalcSum();
    EXPECT_EQ(b1.SumSeries().size(), 300u);
    EXPECT_EQ(b1.SumSeries().front().first, grid->TOfIndex(1));
}

TEST(Box1Exports, AnglesByOrbAndHarmonicAndTheReportWord)
{
    qv::composite::TCompTerm t(1);
    t.VHarmonic = 1;
    // The lambda refers to t itself, so the harmonic changed further down takes effect in the
    // later calls.
    const auto angles = [&](double Orb) {
        t.SmoothingOrb = Orb;
        return qv::composite1::ExportAngles(t);
    };
    const auto one = angles(1);
    ASSERT_EQ(one.size(), 360u);
    EXPECT_EQ(one.back(), 359);
    const auto seven = angles(7);
    // Steps of 7 from 0 stay below 360 up to 51 * 7 = 357, which makes 52 angles with the 0.
    ASSERT_EQ(seven.size(), 52u);
    EXPECT_EQ(seven[1], 7);
    EXPECT_EQ(seven.back(), 357);
    // A step of 400 leaves the circle at once, so only 0 remains. An orb of 0 gives the same
    // single angle instead of a step that never advances.
    EXPECT_EQ(angles(400), std::vector<double>{0});
    EXPECT_EQ(angles(0), std::vector<double>{0});
    t.VHarmonic = 2;
    // A harmonic other than 1 exports nothing, whatever the orb.
    EXPECT_TRUE(angles(7).empty());
    using qv::composite1::ReportButtonVisible;
    // The word counts in the first two places, in upper or lower case. In third place it is
    // ignored, and an empty list gives false.
    EXPECT_TRUE(ReportButtonVisible({"qoplax_wed"}));
    EXPECT_TRUE(ReportButtonVisible({"x", "Qoplax_Wed"}));
    EXPECT_FALSE(ReportButtonVisible({"x", "y", "QOPLAX_WED"}));
    EXPECT_FALSE(ReportButtonVisible({}));
}

} // namespace

namespace {

using namespace boxtest;

// The empty subclass takes over BoxTest's set-up and gives the chart test a suite name of its own.
class Box1Chart : public BoxTest
{
};

TEST_F(Box1Chart, BuyAndSellMarksOnTheSumChart)
{
    // Qt needs its application object before text can be painted, even into an image.
    testsupport::Application();
    TCompositeBox1 b1;
    b1.Box.FindDynamic = &*grid;
    b1.Box.Profile = profile.get();
    b1.Box.AnalyzedIndex = comptest::CloseIndicator();
    b1.Box.RefreshAnalyzedIndex();
    b1.BuySellPoints = true;
    b1.MinSpread = 0;
    b1.SelFirst = 1;
    b1.SelLast = 300;
    std::vector<double> v(300, 0.0);
    for (int i = 50; i < 100; ++i)
        v[static_cast<std::size_t>(i)] = -1;
    // The curve falls, rises and falls again, because a buy stays only when a later fall closes it
    // with a sell. The lowest value, -2, lies at bar 71 and the highest, 3, at bar 201.
    for (int i = 150; i < 250; ++i)
        v[static_cast<std::size_t>(i)] = 1;
    for (int i = 250; i < 300; ++i)
        v[static_cast<std::size_t>(i)] = -1;
    v[70] = -2;
    v[200] = 3;
    b1.AddTerm(FixedTerm(v));
    // The signals are checked before the pixels, so a failure below points to the drawing.
    ASSERT_EQ(b1.Signals.GetValue(71), -1);
    ASSERT_EQ(b1.Signals.GetValue(201), 1);
    b1.Box.ViewFirstBar = 1;
    b1.Box.ViewLastBar = 300;
    // The view limits were just written directly; the moments that belong to them must be updated
    // before drawing.
    qv::composite::UpdateViewMoments(b1.Box);
    QImage image(600, 400, QImage::Format_RGB32);
    platform::Canvas canvas(&image);
    const TRect r{0, 0, 600, 400};
    qv::composite1::DrawSumChart(b1, true, nullptr, canvas, r, true);
    const TRect curve = qv::composite::SumChartCurveArea(r);
    // 300 bars have 299 steps between them, so bar 1 falls on the left edge and bar 300 on the
    // right. Multiplying before dividing keeps the integer result from collapsing to 0.
    const auto px = [&](int Bar) { return curve.Left + (curve.Right - curve.Left) * (Bar - 1) / 299; };
    // The buy at the lowest point (the bottom of the curve area): a lime triangle above it; the sell
    // at the highest (the top): a red one below it.
    const auto buy = QColor(image.pixel(px(71), curve.Bottom - 2));
    EXPECT_EQ(buy, QColor(0, 255, 0)) << buy.name().toStdString();
    const auto sell = QColor(image.pixel(px(201), curve.Top + 4));
    EXPECT_EQ(sell, QColor(255, 45, 47)) << sell.name().toStdString();
    // Without "Buy/Sell Points" no marks.
    qv::composite1::DrawSumChart(b1, false, nullptr, canvas, r, true);
    // The same image is used again, so this also shows that drawing paints over the earlier marks.
    EXPECT_NE(QColor(image.pixel(px(201), curve.Top + 4)), QColor(255, 45, 47));
}

} // namespace

namespace {

using namespace boxtest;

class Box1Report : public BoxTest
{
};

TEST_F(Box1Report, TwoTermsSavedAsBox1)
{
    testsupport::Application();
    TCompositeBox1 b1;
    b1.Box.FindDynamic = &*grid;
    b1.Box.Profile = profile.get();
    b1.Box.AnalyzedIndex = comptest::CloseIndicator();
    b1.Box.RefreshAnalyzedIndex();
    b1.ResetSelection();
    for (int k = 0; k < 2; ++k) {
        auto t = AstroTerm(4 + k, 0, 0);
        ASSERT_TRUE(computed);
        b1.AddTerm(std::move(t));
    }
    const auto folder = testsupport::FreshFolder("version1_report");
    const std::string file = (folder / "Box 1.htm").string();
    // The whole range shown: the LBC lies inside it, so no legend.
    qv::composite::ShowWholeRange(b1.Box);
    qv::composite::UpdateViewMoments(b1.Box);
    // The page lines and pictures are built in memory only; nothing reaches the disk until
    // WriteBoxReport. The sizes are those of the sum picture, 500 by 300, and of each term
    // picture, 320 by 200.
    const auto report = qv::composite1::BuildBoxReport1(b1, true, file, 500, 300, 320, 200);
    // The fixed indexes below need this minimum length.
    ASSERT_GE(report.Lines.size(), 10u);
    EXPECT_EQ(report.Lines[0], "<html><body>");
    EXPECT_NE(report.Lines[1].find("<b>Ombrix Software composite report</b>"), std::string::npos);
    EXPECT_NE(report.Lines[2].find("To calculate these composits we used the price points from "),
              std::string::npos);
    EXPECT_EQ(report.Lines[3].rfind("Displayed time interval: ", 0), 0u);
    EXPECT_EQ(report.Lines[4].rfind("Forecast interval: ", 0), 0u);
    EXPECT_EQ(report.Lines[6].find("red line-"), std::string::npos);
    EXPECT_NE(report.Lines[6].find("Summary Influence of 2 Composits"), std::string::npos);
    EXPECT_EQ(report.Lines.back(), "</html></body>");
    ASSERT_EQ(report.Pictures.size(), 3u);
    // The page name loses its space and dot and becomes lower case, so "Box 1.htm" gives
    // "box1htm". The sum picture comes first, then one picture per term, numbered from 0.
    EXPECT_EQ(report.Pictures[0].first, "box1htm_sum.jpg");
    EXPECT_EQ(report.Pictures[1].first, "box1htm_0.jpg");
    EXPECT_EQ(report.Pictures[2].first, "box1htm_1.jpg");
    EXPECT_EQ(report.Pictures[0].second.size(), QSize(500, 300));
    EXPECT_EQ(report.Pictures[1].second.size(), QSize(320, 200));
    std::string error;
    ASSERT_TRUE(qv::composite::WriteBoxReport(report, file, 90, error)) << error;
    for (const char* name : {"Box 1.htm", "box1htm_sum.jpg", "box1htm_0.jpg", "box1htm_1.jpg"})
        EXPECT_TRUE(std::filesystem::exists(folder / name)) << name;
    // A box without terms: the sum picture and an empty section.
    b1.Box.Terms.clear();
    // Clearing the list directly leaves the old sum standing until it is recalculated.
    b1.RecalcSum();
    const auto empty = qv::composite1::BuildBoxReport1(b1, false, file, 500, 300, 320, 200);
    EXPECT_EQ(empty.Pictures.size(), 1u);
    // The heading is the next to last line, directly before the closing tags, so the section has
    // nothing in it.
    EXPECT_NE(empty.Lines[empty.Lines.size() - 2].find("Separate Influence for Each Composite"),
              std::string::npos);
}

} // namespace

namespace {

TEST(Box1Pictures, TermTitles)
{
    qv::composite::TCompTerm t(1);
    t.Obj1 = 0; // Sun
    t.Obj2 = 4; // Mars
    t.Zod = 0;
    t.SmoothingOrb = 12.5;
    // An empty cycle count drops the "Cycles=" part altogether; with 3.5 it is printed with two
    // decimals.
    t.CyclesInTraining = qv::EmptyValue;
    using qv::composite1::TermTitle1;
    EXPECT_EQ(TermTitle1(t, false), "Composite Mars - Sun angle Geo  Orb=12\xB0"
                                    "30'");
    t.CyclesInTraining = 3.5;
    EXPECT_EQ(TermTitle1(t, false), "Composite Mars - Sun angle Geo  Orb=12\xB0"
                                    "30'  Cycles= 3.50");
    // This switch turns the title from "Mars - Sun angle" into "Mars / Sun position".
    t.VSpeedButton16Down = true;
    EXPECT_EQ(TermTitle1(t, false).rfind("Composite Mars / Sun position Geo", 0), 0u);
    // The short form drops the leading "Composite" and keeps the "angle" wording even while the
    // switch is down.
    EXPECT_EQ(TermTitle1(t, true).rfind("Mars - Sun angle Geo", 0), 0u);
    // For kind 1 the bodies and the orb no longer appear: only the period is shown, and the short
    // form also leaves out the " d".
    t.Kind = 1;
    t.Period = 20;
    EXPECT_EQ(TermTitle1(t, false), "Cycle 20 d");
    EXPECT_EQ(TermTitle1(t, true), "Cycle 20");
}

} // namespace
