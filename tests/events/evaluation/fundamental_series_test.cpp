// Fundamental series: the two file forms, the look-ups of one series and the program-wide list.
#include "core/base/empty_value.hpp"
#include "core/time/julian_time.hpp"
#include "events/evaluation/fundamental_series.hpp"
#include "support/fundamental_files.hpp"
#include "support/program_folders.hpp"

#include <array>
#include <cmath>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace qv;
namespace fs = std::filesystem;
constexpr double E = EmptyValue;

using testsupport::FndBytes;

std::vector<std::pair<double, double>> Points(const TOrvuDoubleAndDoubleList& series)
{
    std::vector<std::pair<double, double>> points;
    for (int i = 0; i < series.Count(); ++i)
        points.emplace_back(series.GetItem(i).X, series.GetItem(i).Y);
    return points;
}

class FundamentalSeriesTest : public ::testing::Test
{
protected:
    void SetUp() override { FreeFundamentals(); }
    void TearDown() override { FreeFundamentals(); }

    fs::path Folder() const { return home_.Folder() / "Fundamentals"; }
    void Write(const std::string& name, std::string_view bytes) const
    {
        testsupport::WriteBytes(Folder() / name, bytes);
    }
    std::string Name(const std::string& file) const { return (Folder() / file).string(); }

    testsupport::OwnProgramFolder home_;
};

TEST_F(FundamentalSeriesTest, DiscreteLinesGiveTheirMomentsAndValues)
{
    Write("ev.fnd_d", "/ a comment line 01/01/2000 9\r\n"
                      "03/15/2010 2.5\r\n"
                      "03.15.2010 09:30 4,75%\r\n"
                      "03/16/2010 3\r\n" // the running time of the line before
                      "03/17/2010\r\n"   // a bare date
                      "\r\n"             // skipped, as are the two typos
                      "03/1x/2010 5\r\n"
                      "13/01/2010 5\r\n"
                      "col=3\r\n" // upper-cased first
                      "03/18/2010 7 8 9\r\n"
                      "03/18/2010 10:15 7 8 9\r\n" // words are counted over the whole line
                      "COL=x\r\n"                  // the default word again
                      "TIME=15.5\r\n"
                      "03/19/2010 6\r\n"
                      "TIME=late\r\n"
                      "03/20/2010 abc\r\n"
                      "03/21/2010 xx:yy 2\r\n"
                      "3/22/2010 1,5");
    const TOneFundamentalDisckret series(Name("ev.fnd_d"));
    EXPECT_EQ(series.Name, "ev");
    const std::vector<std::pair<double, double>> expected = {
        {JulianCenturies1900(2010, 3, 15, 12), 2.5}, {JulianCenturies1900(2010, 3, 15, 9.5), 4.75},
        {JulianCenturies1900(2010, 3, 16, 9.5), 3},  {JulianCenturies1900(2010, 3, 17, 9.5), 1},
        {JulianCenturies1900(2010, 3, 18, 9.5), 8},  {JulianCenturies1900(2010, 3, 18, 10.25), 7},
        {JulianCenturies1900(2010, 3, 19, 15.5), 6}, {JulianCenturies1900(2010, 3, 20, 12), 1},
        {JulianCenturies1900(2010, 3, 21, 12), 2},   {JulianCenturies1900(2010, 3, 22, 12), 1.5},
    };
    EXPECT_EQ(Points(series), expected);
}

TEST_F(FundamentalSeriesTest, ContinuousFilesAreReadWhileWholeRecordsRemain)
{
    Write("gdp.fnd", FndBytes({{1, 10}, {2, 14}, {4, 10}}, 9));
    const TOneFundamentalContinue series(Name("gdp.fnd"));
    EXPECT_EQ(series.Name, "gdp");
    EXPECT_EQ(Points(series), (std::vector<std::pair<double, double>>{{1, 10}, {2, 14}, {4, 10}}));
    struct Case
    {
        double t, value, change;
    };
    const Case cases[] = {
        {1, 10, 4},  {1.5, 12, 4}, {2, 14, 4}, // at a point the first segment holding it decides
        {3, 12, -4}, {4, 10, -4},  {0.5, E, E}, {4.5, E, E},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(series.ValueAt(c.t), c.value) << c.t;
        EXPECT_EQ(series.ChangeAt(c.t), c.change) << c.t;
    }
    // A file longer than the reader's buffer and a missing file.
    std::vector<std::pair<double, double>> many;
    for (int i = 0; i < 10000; ++i)
        many.emplace_back(i, i * 0.5);
    Write("long.fnd", FndBytes(many));
    EXPECT_EQ(Points(TOneFundamentalContinue(Name("long.fnd"))), many);
    EXPECT_EQ(TOneFundamentalContinue(Name("none.fnd")).Count(), 0);
}

TEST_F(FundamentalSeriesTest, SpansAreHalfOpenAndChangesSkipTheFirstPoint)
{
    TOneFundamentalDisckret series;
    for (auto [x, y] : std::vector<std::pair<double, double>>{{10, 5}, {20, 7}, {30, 4}, {30, 9}})
        series.Add(x, y, 0);
    double found = -1;
    EXPECT_EQ(series.ValueInSpan(10, 5, found), 5); // a point at T matches
    EXPECT_EQ(found, 10);
    found = -1;
    EXPECT_EQ(series.ValueInSpan(5, 5, found), E); // a point at T + W does not
    EXPECT_EQ(found, -1);
    EXPECT_EQ(series.ValueInSpan(25, 10, found), 4); // the first of two at one moment
    EXPECT_EQ(found, 30);

    // The first point lies in the span but has nothing before it.
    EXPECT_EQ(series.ChangeInSpan(1, 10, 1, found), E);
    EXPECT_EQ(found, E);
    EXPECT_EQ(series.ChangeInSpan(1, 15, 10, found), 2);
    EXPECT_EQ(found, 20);
    EXPECT_EQ(series.ChangeInSpan(2, 15, 10, found), E); // a rise is no fall
    EXPECT_EQ(found, E);
    EXPECT_EQ(series.ChangeInSpan(2, 25, 10, found), 3);
    EXPECT_EQ(found, 30);
    EXPECT_EQ(series.ChangeInSpan(3, 15, 10, found), E);
}

TEST_F(FundamentalSeriesTest, BisectionFindsWhatTheWalkFinds)
{
    // Sorted points with runs of equal moments, searched once walking and once bisecting.
    std::mt19937 random(7);
    TOneFundamentalDisckret walked, bisected;
    TOneFundamentalContinue walkedC, bisectedC;
    double x = 0;
    for (int i = 0; i < 3000; ++i) {
        if (random() % 3 != 0) x += (random() % 4) * 0.5;
        const double y = static_cast<double>(random() % 11);
        walked.Add(x, y, 0);
        bisected.Add(x, y, 0);
        walkedC.Add(x, y, 0);
        bisectedC.Add(x, y, 0);
    }
    bisected.CheckXOrder();
    bisectedC.CheckXOrder();
    for (double t = -1; t < x + 2; t += 0.25) {
        for (double w : {0.25, 0.5, 1.0, 3.0}) {
            double f1 = -7, f2 = -7;
            ASSERT_EQ(walked.ValueInSpan(t, w, f1), bisected.ValueInSpan(t, w, f2)) << t << " " << w;
            ASSERT_EQ(f1, f2);
            for (int mode : {1, 2}) {
                ASSERT_EQ(walked.ChangeInSpan(mode, t, w, f1), bisected.ChangeInSpan(mode, t, w, f2));
                ASSERT_EQ(f1, f2);
            }
        }
        ASSERT_EQ(walkedC.ValueAt(t), bisectedC.ValueAt(t)) << t;
        ASSERT_EQ(walkedC.ChangeAt(t), bisectedC.ChangeAt(t)) << t;
    }
    // A file out of order is walked: the first point in file order wins.
    Write("late.fnd_d", "03/20/2010 1\n03/10/2010 2\n03/20/2010 3\n");
    const TOneFundamentalDisckret late(Name("late.fnd_d"));
    double found = 0;
    EXPECT_EQ(late.ValueInSpan(JulianCenturies1900(2010, 3, 1, 0), 1, found), 1);
}

TEST_F(FundamentalSeriesTest, TheListAnswersByNameWhatEachSeriesAnswers)
{
    Write("cpi.fnd", FndBytes({{1, 100}, {3, 104}}));
    Write("CPI.2.fnd", FndBytes({{1, 7}, {3, 7}})); // the same name, first in name order
    Write("rates.fnd_d", "03/15/2010 2.5\n");
    Write("notes.txt", "not a series");
    ASSERT_EQ(FundamentalSeries(), nullptr);
    EXPECT_EQ(FundamentalValue("CPI", 2), E); // nothing loaded yet
    LoadFundamentalSeries();
    const TFundamentalSeries* list = FundamentalSeries();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->ContinuousCount(), 2);
    EXPECT_EQ(list->Continuous(0).Name, "CPI");
    EXPECT_EQ(list->DiscreteCount(), 1);

    EXPECT_EQ(FundamentalValueAt("cpi", 2), 7);
    EXPECT_EQ(FundamentalRateAt("Cpi", 2), 0);
    const double t = JulianCenturies1900(2010, 3, 15, 12);
    double found = 0;
    EXPECT_EQ(DiscreteFundamentalValue("RATES", t - 0.001, 0.002, found), 2.5);
    EXPECT_EQ(found, t);
    // A continuous look-up by a discrete name, and the other way round.
    EXPECT_EQ(FundamentalValue("rates", t), E);
    EXPECT_EQ(FundamentalChange("rates", t), E);
    found = 0;
    EXPECT_EQ(DiscreteFundamentalValue("cpi", 1, 1, found), E);
    EXPECT_EQ(found, 0);
    EXPECT_EQ(DiscreteFundamentalChange("cpi", 1, 1, 1, found), E);
    EXPECT_EQ(found, E);

    // Loaded once: a file added during the run is seen after the next load only.
    Write("gdp.fnd", FndBytes({{0, 1}, {2, 3}}));
    LoadFundamentals();
    EXPECT_EQ(FundamentalSeries(), list);
    EXPECT_EQ(FundamentalValue("GDP", 1), E);
    FreeFundamentals();
    LoadFundamentals();
    EXPECT_EQ(FundamentalValue("GDP", 1), 2);
}

TEST_F(FundamentalSeriesTest, AMissingFolderLeavesEveryLookUpEmpty)
{
    LoadFundamentals();
    ASSERT_NE(FundamentalSeries(), nullptr);
    EXPECT_EQ(FundamentalSeries()->ContinuousCount() + FundamentalSeries()->DiscreteCount(), 0);
    double found = 3;
    EXPECT_EQ(FundamentalValue("CPI", 1), E);
    EXPECT_EQ(FundamentalChange("CPI", 1), E);
    EXPECT_EQ(DiscreteFundamentalValue("CPI", 1, 1, found), E);
    EXPECT_EQ(found, 3);
    EXPECT_EQ(DiscreteFundamentalChange("CPI", 1, 1, 1, found), E);
}

TEST_F(FundamentalSeriesTest, AnUnreadableFileGivesAnEmptySeriesAndTheOthersStillLoad)
{
    Write("a.fnd", FndBytes({{0, 1}, {2, 3}}));
    fs::create_directories(Folder() / "b.fnd"); // a folder named like a series is passed over
    Write("c.fnd", FndBytes({{0, 5}, {2, 5}}));
    Write("d.fnd", FndBytes({{0, 6}, {2, 6}}));
    fs::permissions(Folder() / "c.fnd", fs::perms::none, fs::perm_options::replace);
    LoadFundamentals();
    fs::permissions(Folder() / "c.fnd", fs::perms::owner_all, fs::perm_options::replace);
    EXPECT_EQ(FundamentalValue("a", 1), 2);
    EXPECT_EQ(FundamentalValue("d", 1), 6);
    const TOneFundamentalContinue* c = FundamentalSeries()->FindContinuous("C");
    ASSERT_NE(c, nullptr);
    // Root reads every file whatever its permissions.
    if (c->Count() != 0) GTEST_SKIP() << "the file stayed readable";
    EXPECT_EQ(FundamentalValue("c", 1), E);
}

} // namespace
