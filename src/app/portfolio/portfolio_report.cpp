/*
 * Supplies the pieces of the portfolio report: default options, the flags and header of a script,
 * picture names, and the HTML for each security. The line builders only return text and leave
 * writing to the caller, while AppendFileToReport copies a file straight into the caller's stream.
 * Script reading and file copying share one line reader and therefore its length limit. Texts put
 * into the HTML are escaped here, so callers pass them raw.
 */
#include "app/portfolio/portfolio_report.hpp"

#include "app/portfolio/portfolio_definitions.hpp"
#include "core/programpaths/program_paths.hpp"
#include "core/tables/html_table.hpp"
#include "platform/ansi_case.hpp"
#include "platform/pending_events.hpp"

#include <fstream>

namespace qv {

namespace {

constexpr std::size_t LineCapacity = 255;

// Reads one line as the report's readers do: up to the line end (CR LF, LF or CR), cut to 255.
bool ReadShortLine(std::istream& In, std::string& Line)
{
    Line.clear();
    // Peeking tells an empty last line from the end of the file: a blank line returns true with
    // empty text, and a last line without a line end is still delivered.
    if (In.peek() == std::char_traits<char>::eof()) return false;
    for (int c = In.get(); c != std::char_traits<char>::eof(); c = In.get()) {
        if (c == '\n') break;
        if (c == '\r') {
            // Takes the LF of a CR LF pair too; otherwise each such line would be followed by an
            // empty one.
            if (In.peek() == '\n') In.get();
            break;
        }
        // Characters past the limit are read and dropped, so the rest of a long line does not come
        // back as the next line.
        if (Line.size() < LineCapacity) Line.push_back(static_cast<char>(c));
    }
    return true;
}

// Whatever stands before the first "@" counts as word one, even when it is empty, and a run of "@"
// is one separator. "HTML_HEADER@@Daily view@x" gives "Daily view"; a line without "@" gives an
// empty text.
std::string SecondWord(const std::string& Line)
{
    std::size_t a = Line.find('@');
    if (a == std::string::npos) return {};
    a = Line.find_first_not_of('@', a);
    if (a == std::string::npos) return {};
    const std::size_t b = Line.find('@', a);
    return Line.substr(a, b == std::string::npos ? std::string::npos : b - a);
}

} // namespace

std::string DefaultPortfolioReportFile()
{
    // The name is appended directly, which relies on ProgramFolder returning the folder with its
    // final separator.
    return ProgramFolder("Portfolio_Reports") + "qv_portfolio_report.htm";
}

TPortfolioOutputStruct DefaultPortfolioRunOptions()
{
    TPortfolioOutputStruct options;
    options.ReportFile = DefaultPortfolioReportFile();
    return options;
}

void InitPortfolioRunOptions()
{
    // Replaces the whole program-wide structure, so options set earlier are lost.
    PortfolioRunOptions = DefaultPortfolioRunOptions();
}

TScriptHeader ReadScriptHeader(const std::string& ScriptFile)
{
    TScriptHeader result;
    std::ifstream in(ProgramPath(ScriptFile), std::ios::binary);
    std::string line;
    // Unlike the preview's header reader, this one goes through the whole script. A file that
    // cannot be opened skips the loop and leaves the defaults.
    while (in && ReadShortLine(in, line)) {
        const std::string upper = platform::UpperCaseAnsi(line);
        if (upper.find("USE_VERIFY") != std::string::npos) result.Verify = true;
        // The search uses the upper-case copy, the text comes from the line as written. The last
        // matching line wins, and one without "@" empties a header found before.
        if (upper.find("HTML_HEADER") != std::string::npos) result.Header = SecondWord(line);
    }
    for (int i = 0; i < 4; ++i)
        platform::ProcessPendingEvents();
    return result;
}

std::string PortfolioReportBaseName(const std::string& ReportFile)
{
    const std::string name = PortfolioFileNamePart(ReportFile);
    // Cuts at the first dot, not the last: "Eur.Usd.htm" gives "Eur". A name without a dot is kept
    // whole.
    return name.substr(0, name.find('.'));
}

std::string PortfolioPictureName(const std::string& ReportFile, int Number)
{
    // Returns a bare name without folder, which the caller must add for saving:
    // "C:\Rep\Eur.Usd.htm" with 3 gives "eur3.jpg".
    return platform::LowerCaseAnsi(PortfolioReportBaseName(ReportFile) + std::to_string(Number) + ".jpg");
}

std::vector<std::string> PortfolioReportHead(std::string_view NowText)
{
    // The html and body tags stay open here; the caller has to close them after the last security.
    return {"<html><body>",
            "<p align=\"center\"><b><span style=\"background-color: #FFFF00\"><font color=\"#FF0000\" "
            "size=\"4\">Update: " +
                HtmlEscape(NowText) + "</font></span></b></p>"};
}

std::vector<std::string> PortfolioSecurityLines(const TPortfolioSecurityReport& S)
{
    std::string instrument = HtmlEscape(S.Name);
    // Name and comment are escaped separately, so the line breaks between them remain real tags.
    if (!S.Comment.empty()) instrument += "<br>" + HtmlEscape(S.Comment) + "<br>";
    std::vector<std::string> lines;
    lines.push_back("<p align=\"center\"></b>Instrument: <b>" + instrument + "<br></b>Forecast: <b>" +
                    HtmlEscape(S.LbcText) + " - " + HtmlEscape(S.EndText));
    // Header and best model get a line only when given, so the number of lines returned varies and
    // callers must not index into them.
    if (!S.Header.empty()) lines.push_back("<br>" + HtmlEscape(S.Header));
    if (!S.BestModel.empty()) lines.push_back("<br></b>The Best Model: <b>" + HtmlEscape(S.BestModel));
    lines.push_back("</p>");
    // A picture that was not saved is replaced by a message, so the page does not point to a
    // missing file.
    lines.push_back(S.PictureSaved ? "<p align=\"center\"><img border=\"0\" src=\"" +
                                         HtmlEscape(S.PictureName) + "\"></p>"
                                   : PortfolioPictureFailedLine(S.PictureName));
    lines.push_back("<br><br>");
    return lines;
}

std::string PortfolioSkippedLine(std::string_view Name, std::string_view Security)
{
    return "<p align=\"center\">Instrument: <b>" + HtmlEscape(Name) +
           "</b><br>Skipped: the price history could not be loaded (" +
           HtmlEscape(PortfolioEntryFile(Security)) + ")</p><br><br>";
}

std::string PortfolioPictureFailedLine(std::string_view PictureName)
{
    return "<p align=\"center\">The chart picture " + HtmlEscape(PictureName) + " could not be saved</p>";
}

// Copies the text unescaped, so markup in the file takes effect in the report. Lines are cut to
// 255 characters and any line end becomes CR LF; a file that cannot be opened adds nothing.
void AppendFileToReport(const std::string& FileName, std::ostream& Report)
{
    platform::ProcessPendingEvents();
    std::ifstream in(ProgramPath(FileName), std::ios::binary);
    std::string line;
    while (in && ReadShortLine(in, line))
        Report << line << "\r\n";
    platform::ProcessPendingEvents();
}

} // namespace qv
