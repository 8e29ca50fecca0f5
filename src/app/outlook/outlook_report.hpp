#pragma once
// The outlook report: the LBC is moved to bars drawn at random after it, the scenario script runs at
// each, and one HTML page gathers a picture of the main chart after every run.
#include "core/lists/byte_set.hpp"

#include <string>
#include <vector>

namespace qv {

// Up to Shift bars drawn with the program-wide generator between lo = max(5, LastBarBeforeLbc) and
// hi = BarCount - 25 (between hi and lo when hi is below lo). A bar within 5 bars of one taken, or
// outside the history (bars 1..BarCount), is drawn once more, and then that draw adds nothing. Bars in
// the order taken.
std::vector<int> OutlookLbcPositions(int LastBarBeforeLbc, int BarCount, int Shift);

// Pictures are named as those of portfolio reports (PortfolioPictureName: "Outlook.Final.htm", 1
// gives "outlook1.jpg").
// The report's file: the chosen name with its file part in lower case and the extension ".htm".
std::string OutlookReportFile(const std::string& ChosenName);

// The report's lines (each without its line end); inserted texts are HTML-escaped.
std::string OutlookTitleLine();
std::string OutlookSolutionLine(const std::string& ScriptName);
std::string OutlookPositionLine(const std::string& MomentText);
std::string OutlookPictureLine(const std::string& PictureName);
std::string OutlookPictureFailedLine(const std::string& PictureName);
inline constexpr const char* OutlookSeparatorLine = "<hr>";

// What the report run needs of the main window.
class OutlookReportHost
{
public:
    virtual ~OutlookReportHost() = default;
    virtual double Lbc() const = 0;
    virtual void SetLbc(double Moment) = 0;
    virtual void ProcessMessages() {}
    // The moment's full text.
    virtual std::string MomentText(double Moment) const = 0;
    virtual void RunScript(const std::string& ScriptFile, const TByteSet& VariantSet, int Variant) = 0;
    // Buy/sell signals of the neural-net windows off, their draw buttons up, the bars around the LBC
    // in view.
    virtual void PrepareChart(int ViewBefore, int ViewAfter) = 0;
    // Saves the main chart's picture; false when it could not be saved.
    virtual bool SaveChartPicture(const std::string& FileName, int Width, int Height) = 0;
    // Message 1352 to every window, then the model windows and strategies closed.
    virtual void CloseModels() = 0;
    // The scenario run was stopped by the user.
    virtual bool ScriptStopped() const = 0;
    virtual void ShowError(const std::string& Text) = 0;
    virtual void OpenReport(const std::string& FileName) = 0;
};

struct OutlookReportRequest
{
    std::string ReportFile; // as OutlookReportFile gives it
    std::string ScriptFile; // full name in "Solutions"
    std::vector<double> Moments;
    TByteSet VariantSet;
    int Variant = -1;
    int ViewBefore = 50;
    int ViewAfter = 100;
    int Width = 450;
    int Height = 250;
};

// Writes the report (lines 1-2, then lines 3-5 for each moment, the footer), running the script at
// every moment; a user stop ends the loop after the position's picture line. Afterwards the LBC and
// the program-wide analysis style are as before, and the report is opened. False when the report
// could not be written (the error is shown).
bool RunOutlookReport(const OutlookReportRequest& Request, OutlookReportHost& Host);

} // namespace qv
