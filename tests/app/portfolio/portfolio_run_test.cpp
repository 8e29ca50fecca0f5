// The portfolio run's order of steps over a scripted main window: the report's lines, picture names,
// skipped items, the view, the style kept, the script header, and the report's pieces.
#include "app/portfolio/portfolio_run.hpp"
#include "core/htmlreport/html_report.hpp"
#include "support/program_folders.hpp"

#include <gtest/gtest.h>
#include <set>

namespace {

namespace fs = std::filesystem;

// The main window as the run sees it; every step is recorded.
class ScriptedHost : public qv::PortfolioRunHost
{
public:
    // Target, load, LBC, verify, script and finish calls land here in the order they come. Views,
    // pictures and style changes go to their own fields, so their place among these steps can't be
    // read from this list.
    std::vector<std::string> Steps;
    std::set<std::string> Unloadable; // securities whose history cannot be loaded
    std::string Style = "start";      // the analysis style
    bool CancelCalculation = false;
    // With 0 no script is ever stopped, because the counter is already 1 when the first run is
    // compared.
    int StopScriptAt = 0; // the script run that the user stops (1 = first)
    bool PictureFails = false;
    std::string ScriptOutput; // what each script writes
    std::vector<int> Viewed;
    std::vector<std::string> Pictures;
    // The characters & and < are there to show that the report escapes this text.
    std::string Best = "Spectrum & <NN>";
    int scripts = 0;

    void ProcessMessages() override {}
    void WriteTarget(const qv::TIndicatorDescriptor& Target) override
    {
        Steps.push_back("target " + std::to_string(Target.RpoWin2));
    }
    bool LoadSecurity(const std::string& Security, int BarsAhead) override
    {
        Steps.push_back("load " + Security + " " + std::to_string(BarsAhead));
        // The step is recorded before the answer is given, so a failed load still appears in
        // Steps.
        return Unloadable.count(Security) == 0;
    }
    // There is one slot for the kept style: a second KeepStyle overwrites the first, and a
    // RestoreStyle without a KeepStyle would leave the style empty.
    void KeepStyle() override { kept_ = Style; }
    void RestoreStyle() override { Style = kept_; }
    // Only the file's name becomes the style; the file isn't opened.
    void LoadStyle(const std::string& File) override { Style = fs::path(File).filename().string(); }
    void SetLbcAtLastBar() override { Steps.push_back("lbc at last bar"); }
    void ViewLastBars(int Bars) override { Viewed.push_back(Bars); }
    bool Calculate() override { return !CancelCalculation; }
    void PlaceLbcForVerifying(bool ForecastMode) override
    {
        Steps.push_back(std::string("verify ") + (ForecastMode ? "1" : "0"));
    }
    bool RunScript(const std::string& Script, const std::string& Output, bool) override
    {
        Steps.push_back("script " + fs::path(Script).filename().string());
        // The output is written even when this run is then reported as stopped, so a test can tell
        // whether the run leaves a stopped item's output out of the report.
        testsupport::WriteBytes(Output, ScriptOutput);
        // True means that the user stopped the script.
        return ++scripts == StopScriptAt;
    }
    bool SavePicture(int W, int H, int Quality, const std::string& File) override
    {
        Pictures.push_back(File + " " + std::to_string(W) + "x" + std::to_string(H) + " q" +
                           std::to_string(Quality));
        // The picture is recorded even when saving fails, so Pictures counts attempts.
        return !PictureFails;
    }
    std::string LbcText() override { return "LBC<1>"; }
    std::string HorizonEndText() override { return "END"; }
    std::string BestModelText() override { return Best; }
    void Finish() override { Steps.push_back("finish"); }

private:
    std::string kept_;
};

// Gives each test its own program folder with scripts, a style file, a report path and a new host.
// Tests change options_, places_ or host_ before they call RunPortfolio and then read the report
// back from disk.
class PortfolioRunTest : public ::testing::Test
{
protected:
    PortfolioRunTest()
    {
        solutions_ = home_.Folder() / "Solutions";
        fs::create_directories(solutions_);
        testsupport::WriteBytes(solutions_ / "plain.qvs", "; a script of keywords only\r\n");
        // Two header lines in different case: the later one counts. The doubled @ gives no empty
        // word, and the "x" after the title is ignored, so the header is "Title & more".
        testsupport::WriteBytes(solutions_ / "titled.qvs",
                                "html_header@First@\r\nUSE_VERIFY\r\nHTML_HEADER@@Title & more@@x\r\n");
        testsupport::WriteBytes(solutions_ / "one.qvo", "Style one\x02...\r\n");
        // The name has two dots on purpose for the picture names, which take the part before the
        // first dot in lower case: "my1.jpg".
        options_.ReportFile = (home_.Folder() / "Portfolio_Reports" / "My.Report.htm").string();
        fs::create_directories(home_.Folder() / "Portfolio_Reports");
        places_.SolutionsFolder = solutions_.string() + "/";
        // Only the path is set here. The file exists just in the test that writes it, so the other
        // reports have no explanation lines.
        places_.ExplanationFile = (home_.Folder() / "expl.htm").string();
        places_.OutputFile = (home_.Folder() / "output.tmp").string();
        places_.NowText = "01.03.2024 15:30:20";
    }
    // Takes the script before the style, unlike the constructor it calls, because nearly all items
    // here need a script and few need a style.
    static qv::TPortfolioOneSecurity Item(const std::string& Security, const std::string& Script,
                                          const std::string& Style = "", const std::string& Comment = "")
    {
        return qv::TPortfolioOneSecurity(Security, "Name of " + Security, Comment, qv::DefaultRpoDescriptor,
                                         Style, Script);
    }
    std::vector<std::string> Report() const { return testsupport::ReadLines((options_.ReportFile)); }

    testsupport::OwnProgramFolder home_;
    fs::path solutions_;
    qv::TPortfolioOutputStruct options_;
    qv::TPortfolioRunPlaces places_;
    ScriptedHost host_;
};

TEST_F(PortfolioRunTest, TwoSecuritiesGiveTheirLinesAndNumberedPictures)
{
    // The second line is longer than the 255 characters that a copied output line may have.
    host_.ScriptOutput = "<p>forecast</p>\r\n" + std::string(300, 'x') + "\r\n";
    const qv::TPortfolioDefinitions items{Item("a.txt*/d*0", "plain.qvs", "", "first <b>"),
                                          Item("b.txt*/d*0", "plain.qvs", "one.qvo")};
    const qv::TPortfolioRunResult result = qv::RunPortfolio(items, options_, places_, host_);
    EXPECT_TRUE(result.Error.empty());
    EXPECT_EQ(result.Completed, 2);

    const std::vector<std::string> report = Report();
    const std::string folder = (home_.Folder() / "Portfolio_Reports").string() + "/";
    // Two head lines, then for each item five lines of its own and two of script output, then the
    // footer: 2 + 2 x 7 + 1 = 17. The first item starts at index 2 and the second at index 9.
    ASSERT_EQ(report.size(), 2u + 2 * (5 + 2) + 1);
    EXPECT_EQ(report[0], "<html><body>");
    EXPECT_EQ(report[1], "<p align=\"center\"><b><span style=\"background-color: #FFFF00\"><font "
                         "color=\"#FF0000\" size=\"4\">Update: 01.03.2024 15:30:20</font></span></b></p>");
    // Line 4 only with a script header; the best model's text escaped.
    EXPECT_EQ(report[2], "<p align=\"center\"></b>Instrument: <b>Name of a.txt*/d*0<br>first &lt;b&gt;<br>"
                         "<br></b>Forecast: <b>LBC&lt;1&gt; - END");
    EXPECT_EQ(report[3], "<br></b>The Best Model: <b>Spectrum &amp; &lt;NN&gt;");
    EXPECT_EQ(report[4], "</p>");
    EXPECT_EQ(report[5], "<p align=\"center\"><img border=\"0\" src=\"my1.jpg\"></p>");
    EXPECT_EQ(report[6], "<br><br>");
    EXPECT_EQ(report[7], "<p>forecast</p>");
    EXPECT_EQ(report[8], std::string(255, 'x'));
    // This item has no comment, so the name is followed by a single break and no empty comment
    // line.
    EXPECT_EQ(report[9], "<p align=\"center\"></b>Instrument: <b>Name of b.txt*/d*0<br></b>Forecast: <b>"
                         "LBC&lt;1&gt; - END");
    EXPECT_EQ(report[12], "<p align=\"center\"><img border=\"0\" src=\"my2.jpg\"></p>");
    EXPECT_EQ(report.back().substr(0, 20), qv::HtmlReportFooter().substr(0, 20));
    EXPECT_EQ(host_.Pictures,
              (std::vector<std::string>{folder + "my1.jpg 600x350 q100", folder + "my2.jpg 600x350 q100"}));
    // 100 bars ahead: the last 125 grid bars in view, before the calculation and before the picture.
    EXPECT_EQ(host_.Viewed, (std::vector<int>{125, 125, 125, 125}));
    // The target is written before the load, and the LBC is set only once the history is there.
    // Finish comes once, after the last item, not after each.
    EXPECT_EQ(host_.Steps, (std::vector<std::string>{"target 50", "load a.txt*/d*0 100", "lbc at last bar",
                                                     "script plain.qvs", "target 50", "load b.txt*/d*0 100",
                                                     "lbc at last bar", "script plain.qvs", "finish"}));
    EXPECT_EQ(host_.Style, "start"); // the second item's style did not outlive the run
}

TEST_F(PortfolioRunTest, SkippedItemsUseNoPictureNumber)
{
    host_.Unloadable = {"gone.txt*/d*0"};
    // 0x1234 has the low byte 0x34, which is 52, and so the picture is asked for with q52.
    options_.JpegQuality = 0x1234; // its low byte
    options_.BarsAhead = 7;
    // The first item's history can't be loaded, the second's script and the third's style file
    // don't exist, and only the fourth can run.
    const qv::TPortfolioDefinitions items{Item("gone.txt*/d*0", "plain.qvs"), Item("a*/d*0", "missing.qvs"),
                                          Item("b*/d*0", "plain.qvs", "missing.qvo"),
                                          Item("c*/d*0", "plain.qvs")};
    const qv::TPortfolioRunResult result = qv::RunPortfolio(items, options_, places_, host_);
    EXPECT_EQ(result.Completed, 1);
    const std::vector<std::string> report = Report();
    // Two head lines, one line for the failed load, five for the completed item and the footer
    // make 9. The items with a missing script or style file leave no line at all.
    ASSERT_EQ(report.size(), 2u + 1 + 5 + 1);
    EXPECT_EQ(report[2], "<p align=\"center\">Instrument: <b>Name of gone.txt*/d*0</b><br>Skipped: the price "
                         "history could not be loaded (gone.txt)</p><br><br>");
    // The completed item is fourth in the list but gets number 1, since numbers go to items that
    // reach their picture. Its lines start at index 3, and the picture is the fourth of them.
    EXPECT_EQ(report[6], "<p align=\"center\"><img border=\"0\" src=\"my1.jpg\"></p>");
    ASSERT_EQ(host_.Pictures.size(), 1u);
    EXPECT_NE(host_.Pictures[0].find("my1.jpg 600x350 q52"), std::string::npos);
    EXPECT_EQ(host_.Viewed.front(), 8); // trunc(7 x 1.25)
}

TEST_F(PortfolioRunTest, NoValidItemGivesTheHeadTheExplanationAndTheFooter)
{
    // The explanation file is copied line by line between the head and the footer, with the same
    // cut at 255 characters.
    testsupport::WriteBytes(places_.ExplanationFile, "<p>How to read</p>\n" + std::string(256, 'e'));
    qv::RunPortfolio({}, options_, places_, host_);
    const std::vector<std::string> report = Report();
    ASSERT_EQ(report.size(), 5u);
    EXPECT_EQ(report[2], "<p>How to read</p>");
    EXPECT_EQ(report[3], std::string(255, 'e'));
    EXPECT_EQ(report[4].substr(0, 20), qv::HtmlReportFooter().substr(0, 20));
    // Finish is called even when there was no item to run.
    EXPECT_EQ(host_.Steps, (std::vector<std::string>{"finish"}));
}

TEST_F(PortfolioRunTest, TheLastHeaderLineCountsAndVerifyPlacesTheLbc)
{
    const qv::TPortfolioDefinitions items{Item("a*/d*0", "titled.qvs")};
    qv::RunPortfolio(items, options_, places_, host_);
    const std::vector<std::string> report = Report();
    ASSERT_GE(report.size(), 4u);
    // The script header goes in right after the instrument line and pushes the best model's line
    // down by one.
    EXPECT_EQ(report[3], "<br>Title &amp; more");
    // The LBC is placed for verifying after the target, the load and the first setting of the LBC,
    // but before the script, which would otherwise work from the last bar.
    EXPECT_EQ(host_.Steps[3], "verify 1");
    EXPECT_EQ(host_.Steps[4], "script titled.qvs");
}

TEST_F(PortfolioRunTest, CancelOrStopEndsTheRunWithTheFooterAndTheStyleBack)
{
    const qv::TPortfolioDefinitions items{Item("a*/d*0", "plain.qvs", "one.qvo"),
                                          Item("b*/d*0", "plain.qvs")};
    host_.CancelCalculation = true;
    qv::TPortfolioRunResult result = qv::RunPortfolio(items, options_, places_, host_);
    EXPECT_TRUE(result.Stopped);
    // A cancelled calculation leaves only the two head lines and the footer; the second item isn't
    // started.
    EXPECT_EQ(Report().size(), 3u);
    EXPECT_EQ(host_.Style, "start");

    // A new host is needed, because host_ would still cancel and has its own count of scripts.
    ScriptedHost stopping;
    stopping.StopScriptAt = 2;
    result = qv::RunPortfolio(items, options_, places_, stopping);
    EXPECT_TRUE(result.Stopped);
    // The first item is complete before the second script is stopped, so it keeps its five lines
    // and its picture.
    EXPECT_EQ(result.Completed, 1);
    EXPECT_EQ(Report().size(), 2u + 5 + 1); // the stopped item gets no lines
    EXPECT_EQ(stopping.Pictures.size(), 1u);
}

// A failed picture doesn't end the item: a message takes the picture's place at index 5, and the
// lines before it stand as usual.
TEST_F(PortfolioRunTest, APictureThatCannotBeSavedIsReportedInItsPlace)
{
    host_.PictureFails = true;
    qv::RunPortfolio({Item("a*/d*0", "plain.qvs")}, options_, places_, host_);
    const std::vector<std::string> report = Report();
    ASSERT_GE(report.size(), 6u);
    EXPECT_EQ(report[5], "<p align=\"center\">The chart picture my1.jpg could not be saved</p>");
}

TEST_F(PortfolioRunTest, AReportThatCannotBeWrittenRunsNothing)
{
    options_.ReportFile = (home_.Folder() / "no" / "such" / "folder" / "r.htm").string();
    fs::create_directories(home_.Folder() / "no");
    // A plain file stands where the path needs a folder, so neither the folder nor the report can
    // be created.
    testsupport::WriteBytes(home_.Folder() / "no" / "such", "a file where the folder should be");
    const qv::TPortfolioRunResult result =
        qv::RunPortfolio({Item("a*/d*0", "plain.qvs")}, options_, places_, host_);
    EXPECT_FALSE(result.Error.empty());
    // The report is opened before any item is touched: not even Finish is called when that fails.
    EXPECT_TRUE(host_.Steps.empty());
}

TEST(PortfolioReportPieces, PictureNamesAndScriptHeaders)
{
    EXPECT_EQ(qv::PortfolioPictureName("/r/My.Report.htm", 12), "my12.jpg");
    // The folder is cut at backslashes too, and the underscores stay.
    EXPECT_EQ(qv::PortfolioPictureName("C:\\r\\QV_Portfolio_Report.htm", 1), "qv_portfolio_report1.jpg");
    testsupport::ScratchFolder folder;
    // The keyword is found inside a line and in any case, repeated @ signs count as one, and the
    // first word after them is the header: "x Html_Header@@@A b@c" gives "A b". A bare carriage
    // return at the end of the file isn't taken into the text.
    const struct
    {
        const char* text;
        bool verify;
        const char* header;
    } cases[] = {
        {"", false, ""},
        {"use_verify\r\n", true, ""},
        {"x Html_Header@@@A b@c\n", false, "A b"},
        {"HTML_HEADER\r\nHTML_HEADER@T@\r", false, "T"},
        {"HTML_HEADER@T@\nhtml_header\n", false, ""}, // a later line without a word empties it
    };
    for (const auto& c : cases) {
        testsupport::WriteBytes(folder / "s.qv", c.text);
        const qv::TScriptHeader h = qv::ReadScriptHeader((folder / "s.qv").string());
        EXPECT_EQ(h.Verify, c.verify) << c.text;
        EXPECT_EQ(h.Header, c.header) << c.text;
    }
    // A missing script file reads as one without keywords instead of failing.
    EXPECT_FALSE(qv::ReadScriptHeader((folder / "none.qv").string()).Verify);
}

} // namespace
