/*
 * Runs scenario scripts over a list of securities and gathers the results in one HTML report held
 * in a string stream. The report goes to disk twice, first with only its head and explanation,
 * then whole with the footer. For each security the host loads the history, calculates and runs
 * the script, whose output file is then copied in behind the security's own lines. A history that
 * cannot be loaded leaves one line and the loop goes on; a cancelled calculation or a stopped
 * script ends the loop, but the report is still finished.
 */
#include "app/portfolio/portfolio_run.hpp"

#include "core/htmlreport/html_report.hpp"
#include "core/programpaths/program_paths.hpp"
#include "platform/atomic_save.hpp"
#include "platform/file_error.hpp"
#include "platform/pending_events.hpp"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace qv {

namespace {

bool FileExists(const std::string& Name)
{
    std::error_code error;
    return std::filesystem::is_regular_file(ProgramPath(Name), error);
}

void WriteLines(std::ostream& Report, const std::vector<std::string>& Lines)
{
    for (const std::string& line : Lines)
        Report << line << "\r\n";
}

// The folder part of a file name, with its final separator.
std::string FolderOf(const std::string& FileName)
{
    // Either separator counts and the last one wins; a bare file name gives an empty folder, so
    // pictures are then named without one.
    const std::size_t k = FileName.find_last_of("\\/");
    return k == std::string::npos ? std::string() : FileName.substr(0, k + 1);
}

} // namespace

void PortfolioRunHost::ProcessMessages()
{
    platform::ProcessPendingEvents();
}

TPortfolioRunResult RunPortfolio(const TPortfolioDefinitions& Items, const TPortfolioOutputStruct& Options,
                                 const TPortfolioRunPlaces& Places, PortfolioRunHost& Host)
{
    TPortfolioRunResult result;
    // A copy, so both saves and the picture names agree even if Options changes while messages are
    // processed.
    const std::string reportFile = Options.ReportFile;
    const std::string pictureFolder = FolderOf(reportFile);
    std::ostringstream report;
    WriteLines(report, PortfolioReportHead(Places.NowText));
    Host.ProcessMessages();
    AppendFileToReport(Places.ExplanationFile, report);
    Host.ProcessMessages();
    try {
        // Comes before KeepStyle, so the early return owes the host neither RestoreStyle nor
        // Finish.
        platform::SaveFileAtomically(ProgramPath(reportFile), report.str());
    } catch (const platform::FileError& e) {
        result.Error = e.what();
        return result;
    }

    Host.KeepStyle();
    int pictures = 0;
    for (const TPortfolioOneSecurity& item : Items) {
        Host.WriteTarget(item.Target);
        if (!Host.LoadSecurity(item.Security, Options.BarsAhead)) {
            report << PortfolioSkippedLine(item.Name, item.Security) << "\r\n";
            continue;
        }
        const std::string script = Places.SolutionsFolder + item.Script;
        const std::string style = Places.SolutionsFolder + item.Style;
        // An item without a style is run; a missing script or a named but missing style skips the
        // item without a report line.
        if (!FileExists(script) || (!item.Style.empty() && !FileExists(style))) continue;
        if (!item.Style.empty()) Host.LoadStyle(style);
        Host.SetLbcAtLastBar();
        // A quarter more bars than the horizon, rounded down: 100 gives 125, 5 gives 6.
        const int viewed = static_cast<int>(static_cast<double>(Options.BarsAhead) * 1.25);
        Host.ViewLastBars(viewed);
        if (!Host.Calculate()) {
            result.Stopped = true;
            break;
        }
        const TScriptHeader header = ReadScriptHeader(script);
        // Must follow SetLbcAtLastBar, whose placement it replaces.
        if (header.Verify) Host.PlaceLbcForVerifying(Options.ForecastMode);
        // The scenario's output starts empty for every security.
        std::ofstream(ProgramPath(Places.OutputFile), std::ios::binary | std::ios::trunc).close();
        for (int i = 0; i < 3; ++i)
            Host.ProcessMessages();
        const bool stopped = Host.RunScript(script, Places.OutputFile, Options.ForecastMode);
        for (int i = 0; i < 2; ++i)
            Host.ProcessMessages();
        if (stopped) {
            result.Stopped = true;
            break;
        }
        // Counted only past the skips and stops, so picture numbers have no gaps: when the second
        // of three items is skipped, the third gets number 2.
        ++pictures;
        TPortfolioSecurityReport lines;
        lines.PictureName = PortfolioPictureName(reportFile, pictures);
        Host.ReleaseNeuralNetDrawButtons();
        Host.ViewLastBars(viewed);
        for (int i = 0; i < 2; ++i)
            Host.ProcessMessages();
        lines.PictureSaved = Host.SavePicture(Options.PictureWidth, Options.PictureHeight,
                                              Options.JpegQuality & 0xFF, pictureFolder + lines.PictureName);
        lines.Name = item.Name;
        lines.Comment = item.Header;
        // These texts describe the security now loaded, so they are fetched before the next
        // LoadSecurity.
        lines.LbcText = Host.LbcText();
        lines.EndText = Host.HorizonEndText();
        lines.Header = header.Header;
        lines.BestModel = Host.BestModelText();
        WriteLines(report, PortfolioSecurityLines(lines));
        Host.ProcessMessages();
        AppendFileToReport(Places.OutputFile, report);
        Host.ProcessMessages();
        ++result.Completed;
    }
    report << HtmlReportFooter() << "\r\n";
    try {
        // Replaces the short first version. A failure here sets Error while Completed keeps its
        // count.
        platform::SaveFileAtomically(ProgramPath(reportFile), report.str());
    } catch (const platform::FileError& e) {
        result.Error = e.what();
    }
    Host.Finish();
    Host.RestoreStyle();
    return result;
}

} // namespace qv
