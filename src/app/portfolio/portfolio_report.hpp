#pragma once
// The run options of portfolio runs and the pieces of their HTML report: the script header, the
// report's lines, the picture names and the copying of other files into the report.
//
// Every text the program puts into a line (instrument, comment, script header, best model, moments)
// is HTML-escaped; the explanation block and the scenario output are HTML of their own and are
// copied as they stand.
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

struct TPortfolioOutputStruct
{
    std::string ReportFile;          // the HTML report of a run
    std::int32_t BarsAhead = 100;    // forecast horizon given to each security (5..100000)
    bool ForecastMode = true;        // the scenario runner's final-forecast mode, the LBC placement's kind
    bool SecondFlag = false;         // not used
    std::int32_t PictureWidth = 600; // pixels, plus one
    std::int32_t PictureHeight = 350;
    std::int32_t JpegQuality = 100; // its low byte is the pictures' JPEG quality
};

inline constexpr int PortfolioBarsAheadMin = 5, PortfolioBarsAheadMax = 100000;
// The least number of bars in the verifying interval when a script asks for verification
// ("USE_VERIFY"); the same 15 as the program's least number of points for a correlation.
inline int MinimumTestBars = 15;

// "qv_portfolio_report.htm" in the program's folder "Portfolio_Reports".
std::string DefaultPortfolioReportFile();
// The options with the default report file.
TPortfolioOutputStruct DefaultPortfolioRunOptions();
// The program's run options: the defaults at program start (InitPortfolioRunOptions), never stored.
inline TPortfolioOutputStruct PortfolioRunOptions;
void InitPortfolioRunOptions();

// The scenario script's keywords that a portfolio run reads before running it: a line holding
// "USE_VERIFY" sets Verify; a line holding "HTML_HEADER" (either in any letter case) sets the header
// to its second "@"-separated word (runs of "@" count as one), a later such line replacing an earlier
// one. Lines are read up to 255 characters. A missing file gives false and an empty header.
struct TScriptHeader
{
    bool Verify = false;
    std::string Header;
};
TScriptHeader ReadScriptHeader(const std::string& ScriptFile);

// The report's base name (the file name up to its first ".") and a picture's name: the base name,
// the picture's number and ".jpg", in lower case ("my.report.htm", 2: "my2.jpg").
std::string PortfolioReportBaseName(const std::string& ReportFile);
std::string PortfolioPictureName(const std::string& ReportFile, int Number);

// Lines 1 and 2 of a report ("Update: " and the moment's text).
std::vector<std::string> PortfolioReportHead(std::string_view NowText);

// What the report says about one completed security.
struct TPortfolioSecurityReport
{
    std::string Name;
    std::string Comment;
    std::string LbcText; // the LBC moment's full text
    std::string EndText; // the last moment of the forecast horizon
    std::string Header;  // the script's header
    std::string BestModel;
    std::string PictureName;
    bool PictureSaved = true;
};
// Lines 3 to 8 (4 and 5 only when their texts are not empty). A picture that could not be saved gets
// PortfolioPictureFailedLine in place of line 7.
std::vector<std::string> PortfolioSecurityLines(const TPortfolioSecurityReport& Security);
// The line of a security whose price history could not be loaded.
std::string PortfolioSkippedLine(std::string_view Name, std::string_view Security);
std::string PortfolioPictureFailedLine(std::string_view PictureName);

// Copies the lines of the file, when it exists, into the report, each cut to its first 255
// characters and ended by a line end; pending window messages are processed before and after.
void AppendFileToReport(const std::string& FileName, std::ostream& Report);

} // namespace qv
