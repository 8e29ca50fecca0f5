/*
 * Turns a list of moments into one HTML page with a chart picture for each. The position picker
 * chooses bars that keep their distance from each other, and the run takes finished moments, so
 * the two meet only in the caller. The run drives the main window through the host in a fixed
 * order: move the LBC, run the script, prepare the chart, save its picture, close the models. The
 * page grows in memory and reaches the disk in one write after the loop. The LBC and the global
 * analysis style are borrowed for the run and put back before the report is opened.
 */
#include "app/outlook/outlook_report.hpp"

#include "app/portfolio/portfolio_report.hpp"
#include "app/style/analysis_style.hpp"
#include "core/htmlreport/html_report.hpp"
#include "core/programpaths/program_paths.hpp"
#include "core/random/random.hpp"
#include "core/tables/html_table.hpp"
#include "core/text/file_names.hpp"
#include "platform/atomic_save.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

namespace qv {

namespace {

// The cast to unsigned char matters: tolower is undefined for negative values, which a plain char
// above 127 can have.
std::string Lower(std::string Text)
{
    for (char& c : Text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return Text;
}

// The folder part of a name with its final separator ("" for a bare name).
std::string FolderOf(const std::string& Name)
{
    const std::size_t at = Name.find_last_of("\\/");
    return at == std::string::npos ? std::string() : Name.substr(0, at + 1);
}

} // namespace

std::vector<int> OutlookLbcPositions(int LastBarBeforeLbc, int BarCount, int Shift)
{
    std::vector<int> taken;
    // The floor of 5 holds even when the LBC stands near the start. With 100 bars and
    // LastBarBeforeLbc 80, lo is 80 and hi is 75, so the swap makes the range 75 to 80.
    int lo = std::max(5, LastBarBeforeLbc);
    int hi = BarCount - 25;
    if (hi < lo) std::swap(lo, hi);
    // Distance 5 is still refused and 6 is accepted: with bar 100 taken, 95 to 105 are closed. The
    // range check is needed because a short history can make an end of the range zero or negative.
    const auto takeable = [&](int Bar) {
        if (Bar < 1 || Bar > BarCount) return false;
        return std::none_of(taken.begin(), taken.end(), [Bar](int T) { return std::abs(T - Bar) <= 5; });
    };
    // Rounds to the nearest bar, so hi itself can come out. With lo 100, hi 175 and Random() at
    // 0.5, the offset 37.5 becomes 38 and the bar is 138.
    const auto draw = [&] { return lo + static_cast<int>(std::nearbyint(Random() * (hi - lo))); };
    // Shift counts attempts, not results, so the loop ends even when the range is full; callers
    // must accept fewer bars than asked for, or none.
    for (int n = 0; n < Shift; ++n) {
        int bar = draw();
        if (!takeable(bar)) bar = draw();
        if (takeable(bar)) taken.push_back(bar);
    }
    return taken;
}

std::string OutlookReportFile(const std::string& ChosenName)
{
    // Only the file part is lowered; the folder keeps its spelling, so "C:\Rep\Final.TXT" gives
    // "C:\Rep\final.htm".
    return FolderOf(ChosenName) + Lower(ChangeFileExt(ExtractFileName(ChosenName), ".htm"));
}

std::string OutlookTitleLine()
{
    return R"(<html><body><p align="center"><b><font color="#FF0000" size="4">Quorvane Report</font></b></p>)";
}

std::string OutlookSolutionLine(const std::string& ScriptName)
{
    return R"(<p align="center"><b><font color="#FF0000" size="3">Solution: )" +
           HtmlEscape(ExtractFileName(ScriptName)) + "</font></b></p>";
}

std::string OutlookPositionLine(const std::string& MomentText)
{
    return R"(<p>&nbsp;</p><p align="center"><b>LBC: )" + HtmlEscape(MomentText) + "</b><br>";
}

std::string OutlookPictureLine(const std::string& PictureName)
{
    return R"(<br><img border="0" src=")" + HtmlEscape(PictureName) + R"("><br>)";
}

std::string OutlookPictureFailedLine(const std::string& PictureName)
{
    // The same line as the portfolio report's.
    return PortfolioPictureFailedLine(PictureName);
}

bool RunOutlookReport(const OutlookReportRequest& Request, OutlookReportHost& Host)
{
    // Copied before the first script run, since the style is program-wide and a script may replace
    // it.
    const T_QV_All_Options keptStyle = CurrentAnalysisStyle;
    const double keptLbc = Host.Lbc();
    std::string report = OutlookTitleLine() + "\r\n" + OutlookSolutionLine(Request.ScriptFile) + "\r\n";
    const auto add = [&report](const std::string& Line) { report += Line + "\r\n"; };
    const std::string folder = FolderOf(Request.ReportFile);

    int n = 0;
    for (double moment : Request.Moments) {
        add(OutlookPositionLine(Host.MomentText(moment)));
        Host.SetLbc(moment);
        Host.ProcessMessages();
        Host.RunScript(Request.ScriptFile, Request.VariantSet, Request.Variant);
        Host.PrepareChart(Request.ViewBefore, Request.ViewAfter);
        // The number rises before use and also for a picture that fails, so it matches the
        // position's place in Moments, starting at 1.
        const std::string picture = PortfolioPictureName(Request.ReportFile, ++n);
        // The file is saved beside the report, but the page names it without a folder, so page and
        // pictures can be moved together.
        if (Host.SaveChartPicture(folder + picture, Request.Width, Request.Height))
            add(OutlookPictureLine(picture));
        else
            add(OutlookPictureFailedLine(picture));
        Host.ProcessMessages();
        Host.CloseModels();
        // Tested only after CloseModels, so a stopped run leaves no models open and its picture
        // line stays in the page; just the separator is left out.
        if (Host.ScriptStopped()) break;
        Host.ProcessMessages();
        add(OutlookSeparatorLine);
    }
    add(HtmlReportFooter());

    bool written = true;
    try {
        platform::SaveFileAtomically(ProgramPath(Request.ReportFile), report);
    } catch (const std::exception& error) {
        // The error is shown and the function goes on, because the LBC and the style must be
        // restored after a failed save too.
        written = false;
        Host.ShowError(error.what());
    }
    Host.SetLbc(keptLbc);
    CurrentAnalysisStyle = keptStyle;
    if (written) Host.OpenReport(Request.ReportFile);
    return written;
}

} // namespace qv
