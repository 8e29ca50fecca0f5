/*
 * Checks how the head and description of an outlook script are read, how bar positions are drawn
 * at random, and how a report is built for a list of moments. The reading tests write small
 * scripts to a folder of their own and compare what is parsed from them. The drawing tests go
 * through DrawnPositions, which runs the shared random generator over fixed seeds and then puts
 * the old seed back. The report tests run against FakeHost, whose log of calls shows the order of
 * the steps, and read the finished file back.
 */
#include "app/outlook/outlook_report.hpp"
#include "app/outlook/outlook_scripts.hpp"
#include "app/portfolio/portfolio_report.hpp"
#include "app/style/analysis_style.hpp"
#include "core/random/random.hpp"
#include "support/program_folders.hpp"

#include <gtest/gtest.h>
#include <set>

namespace qv {
namespace {

namespace fs = std::filesystem;

// Lines are counted from 1, so an At of 0 replaces none of them. Each line, the last included,
// ends in a carriage return and a line feed.
std::string NumberedLines(int Count, int At, const std::string& Line)
{
    std::string text;
    for (int n = 1; n <= Count; ++n)
        text += (n == At ? Line : "RunMacro@X" + std::to_string(n)) + "\r\n";
    return text;
}

TEST(OutlookScriptHeader, MenuAndVaryTargetOnlyInTheFirstTenLines)
{
    struct Case
    {
        std::string Text;
        // A single space stands for a script without a menu line. An empty string is something
        // else: the last case has a second menu line with no words, which replaces the A of the
        // first.
        std::string Menu;
        bool VaryTarget;
    };
    const std::vector<Case> cases = {
        {NumberedLines(12, 0, ""), " ", false},
        {NumberedLines(12, 3, "variant_menu:A@B@C"), "A@B@C", false},
        {NumberedLines(12, 10, "VARIANT_MENU:Up@Down"), "Up@Down", false},
        {NumberedLines(12, 11, "VARIANT_MENU:Up@Down"), " ", false},
        {NumberedLines(12, 10, "RunMacro@vary_target"), " ", true},
        {NumberedLines(12, 11, "VARY_TARGET"), " ", false},
        {"VARIANT_MENU:A\r\nVARIANT_MENU:\r\n", "", false},
    };
    testsupport::ScratchFolder folder;
    for (const Case& c : cases) {
        testsupport::WriteBytes(folder / "s.qv", c.Text);
        const OutlookScriptHeader header = ReadOutlookScriptHeader((folder / "s.qv").string());
        EXPECT_EQ(header.Menu, c.Menu) << c.Text;
        EXPECT_EQ(header.VaryTarget, c.VaryTarget) << c.Text;
    }
}

// Empty words between two @ signs are dropped, so A@@B@C gives three items. The panel depends on
// there being an @: AB is a single word and stays hidden.
TEST(OutlookVariants, BlankMenuGivesOneHiddenItemAndAMenuItsWords)
{
    EXPECT_EQ(OutlookVariants(" "), std::vector<std::string>{" "});
    EXPECT_FALSE(OutlookVariantPanelVisible(" "));
    EXPECT_EQ(OutlookVariants("A@@B@C"), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_TRUE(OutlookVariantPanelVisible("A@B"));
    EXPECT_FALSE(OutlookVariantPanelVisible("AB"));
}

TEST(OutlookScriptInfo, DescriptionLineFileOrTitlePage)
{
    testsupport::OwnProgramFolder home;
    // The folder object has to exist before this path is built, since ReadOutlookScriptInfo gets a
    // bare file name and looks it up in the program's Solutions folder.
    const fs::path solutions = home.Folder() / "Solutions";
    testsupport::WriteBytes(solutions / "mail.qv",
                            "VARIANT_MULTISELECTION\r\nHTML_Info@<b>mail: a EMAIL_ADD_REPLACEMENT b</b>\r\n"
                            "VARIANT_MULTISELECTION\r\n");
    testsupport::WriteBytes(solutions / "late.qv", "HTML_INFO@x\r\nVARIANT_MULTISELECTION\r\n");
    testsupport::WriteBytes(solutions / "doc.qv", "VARIANT_MULTISELECTION\r\nHTML_Info@x\r\n");
    testsupport::WriteBytes(solutions / "Doc" / "doc.htm", "<p>described</p>");
    testsupport::WriteBytes(solutions / "a<b.qv", "RunMacro@X\r\n");

    OutlookScriptInfo info = ReadOutlookScriptInfo("mail.qv");
    // The placeholder word turns into an @ sign in the page text.
    EXPECT_EQ(info.PageText, "<b>mail: a @ b</b>");
    EXPECT_TRUE(info.DescriptionFile.empty());
    EXPECT_TRUE(info.MultiSelection);

    // The multiselection line counts only when it stands before the description line; here it
    // comes after.
    EXPECT_FALSE(ReadOutlookScriptInfo("late.qv").MultiSelection);

    // A page in Doc with the script's name goes before the description line in the script. The
    // multiselection line is then without effect, although it comes first in doc.qv.
    info = ReadOutlookScriptInfo("doc.qv");
    EXPECT_EQ(fs::path(info.DescriptionFile), solutions / "Doc" / "doc.htm");
    EXPECT_FALSE(info.MultiSelection);

    // With neither a page nor a description line, a title is made from the file name, whose < has
    // to be escaped to show as text.
    EXPECT_EQ(ReadOutlookScriptInfo("a<b.qv").PageText,
              "<br><br><h3><center>Quorvane: <font color=red>a&lt;b.qv</color>");
}

// Eight positions need 8 * 5 = 40 bars and nine need 45. Even with no position asked for, five
// bars are the minimum.
TEST(OutlookShift, FiveBarsForEveryPosition)
{
    EXPECT_TRUE(OutlookShiftAllowed(40, 8));
    EXPECT_FALSE(OutlookShiftAllowed(40, 9));
    EXPECT_TRUE(OutlookShiftAllowed(5, 0));
    EXPECT_FALSE(OutlookShiftAllowed(4, 0));
}

// The positions drawn with every seed 1..Seeds.
std::vector<std::vector<int>> DrawnPositions(int Last, int Bars, int Shift, std::uint32_t Seeds = 200)
{
    // The generator is shared by the whole program, so its seed is kept here and put back after
    // the draws. Fixed seeds make each run draw the same positions.
    const std::uint32_t kept = RandSeed();
    std::vector<std::vector<int>> all;
    for (std::uint32_t seed = 1; seed <= Seeds; ++seed) {
        SetRandSeed(seed);
        all.push_back(OutlookLbcPositions(Last, Bars, Shift));
    }
    SetRandSeed(kept);
    return all;
}

TEST(OutlookLbcPositions, BarsFiveApartAreNearSixApartDistinct)
{
    // Bars 5..10 are all within 5 of each other: one position at most.
    for (const auto& bars : DrawnPositions(0, 35, 10))
        EXPECT_EQ(bars.size(), 1u);
    // Bars 5..11: only 5 and 11 are 6 apart.
    std::size_t most = 0;
    // The upper end is bars - 25, so 36 bars reach to 11 where 35 reached to 10.
    for (const auto& bars : DrawnPositions(0, 36, 10)) {
        most = std::max(most, bars.size());
        if (bars.size() == 2) {
            EXPECT_EQ(std::set<int>(bars.begin(), bars.end()), (std::set<int>{5, 11}));
        }
    }
    // Without this check the test would also pass if no seed ever gave two positions, because the
    // comparison inside the loop would not run.
    EXPECT_EQ(most, 2u);
}

TEST(OutlookLbcPositions, WithinTheStretchAndTheHistoryAtMostShift)
{
    struct Case
    {
        int Last, Bars, Shift, Low, High;
    };
    // In the third case 110 - 25 = 85 lies below 100, so the ends change places. With 20 bars the
    // upper end would be -5, and the range is cut to 1..5. A High below Low in the last case makes
    // any position fail.
    const std::vector<Case> cases = {
        {100, 1000, 10, 100, 975}, // lo = L, hi = bars - 25
        {2, 500, 10, 5, 475},      // lo = 5
        {100, 110, 10, 85, 100},   // hi below lo: between hi and lo
        {5, 20, 10, 1, 5},         // only bars of the history
        {0, 0, 10, 0, -1},         // no history: nothing
    };
    for (const Case& c : cases) {
        for (const auto& bars : DrawnPositions(c.Last, c.Bars, c.Shift, 50)) {
            EXPECT_LE(bars.size(), static_cast<std::size_t>(c.Shift));
            for (std::size_t i = 0; i < bars.size(); ++i) {
                EXPECT_GE(bars[i], c.Low);
                EXPECT_LE(bars[i], c.High);
                for (std::size_t j = 0; j < i; ++j)
                    EXPECT_GT(std::abs(bars[i] - bars[j]), 5);
            }
        }
    }
    // The limits above would hold for empty lists too, so at least one draw has to reach the full
    // ten positions.
    bool full = false;
    for (const auto& bars : DrawnPositions(100, 1000, 10, 50))
        full = full || bars.size() == 10;
    EXPECT_TRUE(full);
}

// A picture takes the name up to its first dot, the report drops just the last extension:
// My.Report.HTML keeps its inner dot. The file name goes to lower case while the folder keeps its
// letters.
TEST(OutlookReportNames, PicturesAndReportFile)
{
    EXPECT_EQ(PortfolioPictureName("/r/Reports/Outlook.Final.htm", 1), "outlook1.jpg");
    EXPECT_EQ(PortfolioPictureName("Outlook.Final.htm", 12), "outlook12.jpg");
    EXPECT_EQ(OutlookReportFile("/r/Reports/My.Report.HTML"), "/r/Reports/my.report.htm");
    EXPECT_EQ(OutlookReportFile("Plan"), "plan.htm");
}

// Stands in for the program during a report. Most calls add a line to Steps, so a test can compare
// the whole sequence, and the public fields let it set failures and an early stop.
class FakeHost : public OutlookReportHost
{
public:
    // Has a fraction on purpose: the log shows whole numbers, so the return to this moment reads
    // "lbc 7", while the field itself must be 7.5 again.
    double Moment = 7.5;
    std::vector<std::string> Steps;
    std::set<std::string> FailingPictures;
    int StopAfterRuns = 0;
    int Runs = 0;
    std::string Opened;

    double Lbc() const override { return Moment; }
    void SetLbc(double M) override
    {
        Moment = M;
        Steps.push_back("lbc " + std::to_string(static_cast<int>(M)));
    }
    std::string MomentText(double M) const override
    {
        // The angle brackets let the report test see that this text is escaped before it enters
        // the page.
        return "<" + std::to_string(static_cast<int>(M)) + ">";
    }
    void RunScript(const std::string&, const TByteSet&, int Variant) override
    {
        ++Runs;
        // Changes the shared style as a real script may, so that the test can tell whether the
        // report puts it back.
        CurrentAnalysisStyle.Name = "changed by the script";
        Steps.push_back("run " + std::to_string(Variant));
    }
    void PrepareChart(int Before, int After) override
    {
        Steps.push_back("view " + std::to_string(Before) + " " + std::to_string(After));
    }
    bool SaveChartPicture(const std::string& File, int Width, int Height) override
    {
        Steps.push_back("picture " + fs::path(File).filename().string() + " " + std::to_string(Width) + "x" +
                        std::to_string(Height));
        // The attempt is already logged at this point, so a failing picture still appears in
        // Steps, but no file is written.
        if (FailingPictures.count(fs::path(File).filename().string())) return false;
        testsupport::WriteBytes(File, "jpeg");
        return true;
    }
    void CloseModels() override { Steps.push_back("close"); }
    bool ScriptStopped() const override { return StopAfterRuns > 0 && Runs >= StopAfterRuns; }
    void ShowError(const std::string& Text) override { Steps.push_back("error " + Text); }
    void OpenReport(const std::string& File) override { Opened = File; }
};

std::vector<std::string> ReportLines(const fs::path& File)
{
    // Text after the last line end is not returned, so the line counts in the tests also require
    // that the footer is ended properly.
    std::vector<std::string> lines;
    std::string text = testsupport::ReadBytes(File);
    for (std::size_t at = 0, end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2)
        lines.push_back(text.substr(at, end - at));
    return lines;
}

TEST(OutlookReport, LinesForEveryPositionThenTheFooter)
{
    testsupport::OwnProgramFolder home;
    const std::string keptName = CurrentAnalysisStyle.Name;
    FakeHost host;
    host.FailingPictures = {"outlook2.jpg"};
    OutlookReportRequest request;
    request.ReportFile = (home.Folder() / "Reports" / "outlook.final.htm").string();
    request.ScriptFile = (home.Folder() / "Solutions" / "A&B.qv").string();
    request.Moments = {10, 20};
    request.Variant = 2;

    ASSERT_TRUE(RunOutlookReport(request, host));
    const std::vector<std::string> lines = ReportLines(request.ReportFile);
    // Two heading lines, three lines for each of the two moments and one footer make 9. A failed
    // picture keeps its place as a message, so the count does not change.
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(
        lines[0],
        R"(<html><body><p align="center"><b><font color="#FF0000" size="4">Quorvane Report</font></b></p>)");
    EXPECT_EQ(lines[1],
              R"(<p align="center"><b><font color="#FF0000" size="3">Solution: A&amp;B.qv</font></b></p>)");
    EXPECT_EQ(lines[2], R"(<p>&nbsp;</p><p align="center"><b>LBC: &lt;10&gt;</b><br>)");
    EXPECT_EQ(lines[3], R"(<br><img border="0" src="outlook1.jpg"><br>)");
    EXPECT_EQ(lines[4], "<hr>");
    EXPECT_EQ(lines[6], R"(<p align="center">The chart picture outlook2.jpg could not be saved</p>)");
    EXPECT_EQ(lines[7], "<hr>");
    EXPECT_NE(lines[8].find("Report created"), std::string::npos);
    EXPECT_TRUE(fs::exists(home.Folder() / "Reports" / "outlook1.jpg"));

    const std::vector<std::string> steps = {
        "lbc 10", "run 2", "view 50 100", "picture outlook1.jpg 450x250", "close",
        "lbc 20", "run 2", "view 50 100", "picture outlook2.jpg 450x250", "close",
        "lbc 7"};
    // The models are closed before the next moment is set, also after a failed picture, and the
    // starting moment is set again at the very end.
    EXPECT_EQ(host.Steps, steps);
    EXPECT_EQ(host.Moment, 7.5);
    EXPECT_EQ(CurrentAnalysisStyle.Name, keptName);
    EXPECT_EQ(host.Opened, request.ReportFile);
}

TEST(OutlookReport, UserStopKeepsThePositionsPictureAndEndsWithTheFooter)
{
    testsupport::OwnProgramFolder home;
    FakeHost host;
    host.StopAfterRuns = 1;
    OutlookReportRequest request;
    request.ReportFile = (home.Folder() / "Reports" / "o.htm").string();
    request.ScriptFile = "s.qv";
    request.Moments = {10, 20, 30};

    ASSERT_TRUE(RunOutlookReport(request, host));
    const std::vector<std::string> lines = ReportLines(request.ReportFile);
    // Two heading lines, the moment, its picture and the footer: the position under way is
    // finished, but no separating line follows it.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[3], R"(<br><img border="0" src="o1.jpg"><br>)");
    EXPECT_NE(lines[4].find("Report created"), std::string::npos);
    EXPECT_EQ(host.Runs, 1);
    EXPECT_EQ(host.Moment, 7.5);
    EXPECT_EQ(host.Opened, request.ReportFile);
}

TEST(OutlookReport, UnwritableReportIsShownAndNotOpened)
{
    testsupport::OwnProgramFolder home;
    // A plain file occupies the name of the report folder, so the folder cannot be made and the
    // report cannot be written.
    testsupport::WriteBytes(home.Folder() / "Reports", "a file in the folder's place");
    FakeHost host;
    OutlookReportRequest request;
    request.ReportFile = (home.Folder() / "Reports" / "o.htm").string();
    request.ScriptFile = "s.qv";
    EXPECT_FALSE(RunOutlookReport(request, host));
    ASSERT_FALSE(host.Steps.empty());
    // The error has to be the first step, before a moment is set or a script is run.
    EXPECT_EQ(host.Steps.front().rfind("error ", 0), 0u);
    EXPECT_TRUE(host.Opened.empty());
    EXPECT_EQ(host.Moment, 7.5);
}

} // namespace
} // namespace qv
