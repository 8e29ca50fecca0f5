// The ranking of the model definitions, the full report and the models-against-outputs table.
#include "bt_results_fixture.hpp"
#include "models/neural/btresults/bt_reports.hpp"

#include <gtest/gtest.h>

using namespace qv;

namespace {

// Each search resumes one character after the last hit, so overlapping matches would count too.
int Count(const std::string& Text, const std::string& Part)
{
    int n = 0;
    for (std::size_t at = Text.find(Part); at != std::string::npos; at = Text.find(Part, at + 1))
        ++n;
    return n;
}

// Overwrites one score in place, with both middle indexes fixed at 0. The tests call it after
// Score(), since a later Score() would compute the statistics anew. Leaving out the averages
// stores 1e10 in both.
void SetScore(TBack_Testing_Info& Info, int Model, int Criterion, int Right, int Wrong, double ChiSq,
              double Average = 1e10, double Average2 = 1e10)
{
    TBT_Score& s = Info.Scores(Model, 0, 0, Criterion);
    s.Right = Right;
    s.Wrong = Wrong;
    s.ChiSq = ChiSq;
    s.Average = Average;
    s.Average2 = Average2;
}

// The model texts of the rows of ranking table n (0..2), in order.
std::vector<std::string> RowModels(const std::vector<std::string>& Lines, int Table)
{
    std::vector<std::string> models;
    // Starts before the first table; each title line moves it on, so the first title makes it 0.
    int table = -1;
    for (std::size_t i = 0; i < Lines.size(); ++i) {
        if (Lines[i].find("Models ranked by") != std::string::npos) ++table;
        // Only a line that is exactly the row tag starts a model row. The head row shares its line
        // with the table tag and is therefore skipped. The model's cell must be the very next
        // line.
        if (table == Table && Lines[i] == "<tr>") {
            const std::string& cell = Lines[i + 1];
            // Takes the text between the end of the opening tag and the last closing cell tag,
            // still escaped as it stands in the page.
            const std::size_t a = cell.find('>') + 1;
            models.push_back(cell.substr(a, cell.rfind("</td>") - a));
        }
    }
    return models;
}

} // namespace

TEST(BTRanking, SharedTextsMakeOneRowAndEqualScoresKeepScenarioOrder)
{
    // Models 0 and 2 share a text; model 1 has no statistic at all; model 3 ties with 0/2.
    btrtest::Scenario s({"a.nn3", "empty.nn3", "A.NN3", "d.nn3"}, {"Close"}, {btCorrelation, btCorrelation},
                        3);
    s.Score(); // every statistic empty
    // The texts of models 0 and 2 differ only in case, so their scores are pooled: 9.0 from model
    // 2 is the row's best and 4.0 from model 0 its second. Model 3 also has 9.0, and the shared
    // row stays ahead because model 0 comes first in the scenario.
    SetScore(s.Info, 0, 0, 10, 2, 4.0, 0.2, 0.5);
    SetScore(s.Info, 2, 1, 12, 1, 9.0, 0.3, 0.4);
    SetScore(s.Info, 3, 0, 12, 1, 9.0, 0.3, 0.1);
    const std::vector<std::string> lines = RankingLines(s.Info);
    // The shared row shows the spelling of its first model, and the model without statistics goes
    // last, here as well as in the ascending table below.
    EXPECT_EQ(RowModels(lines, 0), (std::vector<std::string>{"a.nn3", "d.nn3", "empty.nn3"}));
    // Deviation ranks ascending: d (0.1) before a (0.4 is its best).
    EXPECT_EQ(RowModels(lines, 2), (std::vector<std::string>{"d.nn3", "a.nn3", "empty.nn3"}));

    // The shared row has both sets, the empty one none; the tie's first row is highlighted.
    const std::string page = RankingPage(lines);
    int table = -1, highlighted = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].find("Models ranked by") != std::string::npos) ++table;
        // The row ends straight after the model's cell: no parameter cells are written for a model
        // without statistics.
        if (table == 0 && lines[i].find("empty.nn3") != std::string::npos) EXPECT_EQ(lines[i + 1], "</tr>");
        // The line after the model's cell holds the best parameters and the one after that the
        // second best, so a change in how rows are split into lines breaks these offsets.
        if (table == 0 && lines[i].find("a.nn3") != std::string::npos) {
            EXPECT_NE(lines[i + 1].find("FF0000"), std::string::npos);
            EXPECT_NE(lines[i + 1].find("Chi Sq=  9.0"), std::string::npos);
            EXPECT_NE(lines[i + 2].find("Chi Sq=  4.0"), std::string::npos);
        }
        // Here 0.1 beats 0.4 outright, so exactly one row may be highlighted, and the line before
        // the highlighted cell must name its model.
        if (table == 2 && lines[i].find("FF0000") != std::string::npos) {
            ++highlighted;
            EXPECT_NE(lines[i - 1].find("d.nn3"), std::string::npos);
        }
    }
    EXPECT_EQ(highlighted, 1);
    EXPECT_NE(page.find("<title>Quorvane Back Testing Report</title>"), std::string::npos);
    EXPECT_EQ(lines[0], "<p align=\"center\"><font size=\"4\" color=\"#800080\"><b>Models ranked by Chi Sq "
                        "Criterion</b></font><br><br>");
    EXPECT_EQ(lines[1],
              "<table border=\"1\" width=\"100%\"><tr><td width=\"33%\" bgcolor=\"#CCFFCC\">Model</td>"
              "<td width=\"33%\" bgcolor=\"#CCFFCC\">The Best Parameters</td><td width=\"34%\" "
              "bgcolor=\"#CCFFCC\">The Best Second</td></tr>");
    EXPECT_EQ(Count(page, "</table>"), 3);
    // The two closing tags take 14 characters and the line end 2, hence 16.
    EXPECT_EQ(page.substr(page.size() - 16), "</body></html>\r\n");
}

TEST(BTRanking, NamesFromFilesAreEscaped)
{
    btrtest::Scenario s({"a<b>"}, {"x&y"}, {btCorrelation}, 2);
    s.Score();
    SetScore(s.Info, 0, 0, 3, 1, 1.0);
    const std::string page = RankingPage(RankingLines(s.Info));
    EXPECT_NE(page.find("a&lt;b&gt;"), std::string::npos);
    EXPECT_EQ(page.find("a<b>"), std::string::npos);
    // Only the file name of the price path is shown, without its folder, and it is escaped like
    // the model and output names.
    const std::string report = FullReportText(s.Info, "/data/p<1>.txt", RankingLines(s.Info));
    EXPECT_NE(report.find("x&amp;y"), std::string::npos);
    EXPECT_NE(report.find("Price Data: p&lt;1&gt;.txt"), std::string::npos);
    EXPECT_EQ(report.find("<b>a<b>"), std::string::npos);
}

TEST(BTFullReport, BriefPartHasFiveRowsAndTheDetailedPartFollowsTheFlag)
{
    btrtest::Scenario s({"a.nn3", "b.nn3"}, {"One", "Two"}, {btCorrelation, btDirection}, 3);
    s.Set(0, 1, 1, 2, 1, 1);
    s.Score();
    std::vector<TBTSelection> order;
    s.Info.CreateDetailed = 0;
    const std::string brief = FullReportText(s.Info, "p.txt", RankingLines(s.Info),
                                             [&](const TBTSelection& sel) { order.push_back(sel); });
    // Two outputs, two criteria and two parts make 8 tables; both models share each table. Part
    // changes fastest, then criterion, then output, so a table's index is 4 x output + 2 x
    // criterion + part.
    ASSERT_EQ(order.size(), 8u);
    EXPECT_EQ(order[1].Part, 1);
    EXPECT_EQ(order[2].Criterion, 1);
    EXPECT_EQ(order[4].Output, 1);
    EXPECT_EQ(Count(brief, "Brief Report"), 1);
    EXPECT_EQ(Count(brief, "Detailed Report"), 0);
    EXPECT_EQ(Count(brief, "<tr>"), 8 * 5 + 3 * 3); // five rows a table, the ranking's heads and rows
    EXPECT_NE(brief.find("<br><br><br><center><b>Linear Model; Two; " + CriterionItemText(s.Info, 1)),
              std::string::npos);
    EXPECT_NE(brief.find("<font color=red>r=1.000"), std::string::npos);
    EXPECT_EQ(brief.find("positive"), std::string::npos);

    s.Info.CreateDetailed = 1;
    // The callback appends, so without clearing the list the 8 brief selections would be counted
    // again.
    order.clear();
    const std::string full = FullReportText(s.Info, "p.txt", RankingLines(s.Info),
                                            [&](const TBTSelection& sel) { order.push_back(sel); });
    EXPECT_EQ(order.size(), 16u);
    EXPECT_EQ(Count(full, "<br><br><br><center><b>Mode: "), 8);
    // The 8 brief tables stay and 8 detailed ones of nine rows join them: 40 + 72 + 9 = 121, where
    // the 9 is three ranking tables of one head and two model rows.
    EXPECT_EQ(Count(full, "<tr>"), 8 * 5 + 8 * 9 + 3 * 3);
    EXPECT_NE(full.find("<font color=red>positive"), std::string::npos);
    EXPECT_NE(full.find("Mode: Neural Net<br>Price Events: One<br>Criterion: Correlation"),
              std::string::npos);
    // The cells' own line breaks stay breaks.
    EXPECT_NE(full.find(" 300 before LBC<br> train 100 steps)"), std::string::npos);
}

TEST(BTModelOutputs, StatisticsPerOutputByTheTwoOptions)
{
    btrtest::Scenario s({"a.nn3"}, {"One", "Two"}, {btCoincidenceTarget}, 5);
    // Four values of 70 and one of 20 average (280 + 20) / 5 = 60, and four right out of five is
    // 80%; both figures appear in the cell checked below.
    for (int l = 0; l < 5; ++l)
        s.Set(0, 0, 0, l, 0, l < 4 ? 70.0 : 20.0);
    s.Score();
    TBTTable g;
    ASSERT_TRUE(ModelOutputsTable(s.Info, {0, 0, 0}, true, true, g));
    EXPECT_EQ(g.ColCount, 4);
    EXPECT_EQ(g.RowCount, 5);
    // Cell takes the column first, then the row. Outputs start at row 3, and the second one, which
    // was given no values, shows asterisks.
    EXPECT_EQ(g.Cell(0, 3), "One");
    EXPECT_EQ(g.Cell(1, 3), "+4/-1(80.0%)  r=60.000");
    EXPECT_EQ(g.Cell(1, 4), "***");
    // Switching the first option off drops the right and wrong counts and leaves the bare average.
    ASSERT_TRUE(ModelOutputsTable(s.Info, {0, 0, 0}, false, true, g));
    EXPECT_EQ(g.Cell(1, 3), "60.000");

    btrtest::Scenario bare({"a.nn3"}, {"One"}, {btCorrelation}, 2);
    bare.Info.Scores = {};
    // A filled table goes in, to show that a refused call returns false and leaves the caller's
    // table as it was.
    TBTTable kept = g;
    EXPECT_FALSE(ModelOutputsTable(bare.Info, {0, 0, 0}, true, true, kept));
    EXPECT_EQ(kept.Cell(1, 3), "60.000");
}
