/*
 * Builds the HTML of the back-testing reports from the scores and tables of a TBack_Testing_Info.
 * RankingLines produces the ranking as separate lines, which RankingPage wraps into a page of
 * their own and FullReportText takes as its Ranking argument, placing them before the brief and
 * detailed tables. Names and cell texts are escaped on the way, while the "<br>" breaks inside
 * cells are kept as markup. Nothing is stored between calls, so the caller passes the ranking
 * lines on itself.
 */
#include "models/neural/btresults/bt_reports.hpp"

#include "core/base/empty_value.hpp"
#include "core/base/short_string.hpp"
#include "core/htmlreport/html_report.hpp"
#include "core/lists/integer_list.hpp"
#include "core/tables/html_table.hpp"
#include "core/text/file_names.hpp"
#include "core/text/short_text.hpp"
#include "models/neural/backtest/backtest_info.hpp"

#include <algorithm>
#include <sstream>

namespace qv {

namespace {

// Indexed by the statistic number of RankingLines, so the order of the headings has to follow that
// numbering.
const char* const kHeadings[3] = {
    "<p align=\"center\"><font size=\"4\" color=\"#800080\"><b>Models ranked by Chi Sq "
    "Criterion</b></font><br><br>",
    "<br><br><p align=\"center\"><font size=\"4\" color=\"#800080\"><b>Models ranked by Av. Correlation "
    "Criterion</b></font><br><br>",
    "<br><br><p align=\"center\"><font size=\"4\" color=\"#800080\"><b>Models ranked by Norm. Deviation "
    "Criterion</b></font><br><br>",
};

const char* const kTableHead =
    "<table border=\"1\" width=\"100%\"><tr><td width=\"33%\" bgcolor=\"#CCFFCC\">Model</td><td "
    "width=\"33%\" "
    "bgcolor=\"#CCFFCC\">The Best Parameters</td><td width=\"34%\" bgcolor=\"#CCFFCC\">The Best "
    "Second</td></tr>";

// One row of a ranking table. Score decides the row's place, while BestValue, the displayed value
// of its best cell, decides which row is highlighted.
struct RankRow
{
    double Score = 0.0;
    std::string Text; // mode 1001
    TBTBestTwo Best;
    double BestValue = EmptyValue;
};

// The text after the last backslash or colon.
std::string FilePart(const std::string& Text)
{
    const std::size_t at = Text.find_last_of("\\:");
    return at == std::string::npos ? Text : Text.substr(at + 1);
}

// Cell has to name an existing result, as its fields index the scores directly; RankingLines
// checks for a negative Model before calling. The text carries the display value for the mode, not
// the raw score.
std::string CellSetText(const TBack_Testing_Info& Info, std::uint8_t Mode, const TBTCellIndex& Cell)
{
    const double value =
        ScoreDisplayValue(Info.Scores(Cell.Model, Cell.Output, Cell.Part, Cell.Criterion), Mode);
    return EscapeKeepingBreaks(
        Info.ResultCellText(Mode, Cell.Model, value, Cell.Criterion, Cell.Part, Cell.Output));
}

} // namespace

// Splits the text at each "<br>" and escapes only the pieces between: "a<b<br>c" becomes
// "a&lt;b<br>c". The match is exact, so a break written in another way is escaped like other text.
std::string EscapeKeepingBreaks(std::string_view Text)
{
    std::string out;
    std::size_t from = 0;
    while (true) {
        const std::size_t at = Text.find("<br>", from);
        out +=
            HtmlEscape(Text.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
        if (at == std::string_view::npos) break;
        out += "<br>";
        // Skips the four characters of "<br>". When the text ends with one, the next round adds an
        // empty piece and leaves the loop.
        from = at + 4;
    }
    return out;
}

std::vector<std::string> RankingLines(const TBack_Testing_Info& Info)
{
    std::vector<std::string> lines;
    // Without allocated scores there is nothing to index, and the result is empty, without
    // headings.
    if (!Info.Scores.Allocated()) return lines;
    for (std::uint8_t statistic = 0; statistic < 3; ++statistic) {
        // Statistic 2 ranks the smallest score first, the other two the largest.
        const bool ascending = statistic == 2;
        std::vector<RankRow> rows;
        for (const TBT_Model_Info& model : Info.Models) {
            const std::string text = BackTestModelText(model, 1001);
            // Models with the same text share one row. The text is also the key for the lookups in
            // Info, so a second row would only repeat the first.
            if (std::any_of(rows.begin(), rows.end(), [&](const RankRow& r) { return r.Text == text; }))
                continue;
            rows.push_back({Info.BestValueOfModel(text, statistic), text, {}, EmptyValue});
        }
        // An exchange of strictly misordered neighbours: a stable order.
        std::stable_sort(rows.begin(), rows.end(), [&](const RankRow& a, const RankRow& b) {
            return ascending ? a.Score < b.Score : a.Score > b.Score;
        });
        int highlighted = -1;
        // The bound starts at the far end of the scale, so the first row with a value inside it
        // takes the highlight.
        double bound = ascending ? 1e10 : -1e10;
        for (std::size_t r = 0; r < rows.size(); ++r) {
            RankRow& row = rows[r];
            row.Best = Info.BestTwoOfModel(statistic, row.Text);
            // A negative Model means that no best cell was found; the row stays in the table but
            // cannot be highlighted, and the scores are not indexed with it.
            if (row.Best.First.Model < 0) continue;
            const TBTCellIndex& c = row.Best.First;
            row.BestValue = ScoreDisplayValue(Info.Scores(c.Model, c.Output, c.Part, c.Criterion), statistic);
            // The comparison runs over display values, not the sorting score, so the highlighted
            // row need not be the first. It is strict, so on a tie the higher row keeps the
            // highlight: 0.4, 0.6, 0.6 marks the second when larger is better.
            if (ascending ? row.BestValue < bound : row.BestValue > bound) {
                bound = row.BestValue;
                highlighted = static_cast<int>(r);
            }
        }
        lines.push_back(kHeadings[statistic]);
        lines.push_back(kTableHead);
        for (std::size_t r = 0; r < rows.size(); ++r) {
            const RankRow& row = rows[r];
            lines.push_back("<tr>");
            lines.push_back("<td width=\"33%\" bgcolor=\"#CCFFCC\">" +
                            EscapeKeepingBreaks(FilePart(row.Text)) + "</td>");
            if (row.Best.First.Model >= 0) {
                std::string text = CellSetText(Info, statistic, row.Best.First);
                // When no row had a value, highlighted is still -1 and matches none.
                if (static_cast<int>(r) == highlighted)
                    text = CutToCapacity("<font color=\"#FF0000\"><b>" + text + "</b></font>");
                lines.push_back("<td width=\"33%\">" + text + "</td>");
            }
            if (row.Best.Second.Model >= 0)
                lines.push_back("<td width=\"33%\">" + CellSetText(Info, statistic, row.Best.Second) +
                                "</td>");
            lines.push_back("</tr>");
        }
        lines.push_back("</table>");
    }
    return lines;
}

std::string RankingPage(const std::vector<std::string>& Lines)
{
    std::string page = HtmlReportHeader(BTReportTitle) + "\r\n";
    for (const std::string& line : Lines)
        page += line + "\r\n";
    page += "<br><br>" + HtmlReportFooter() + "\r\n";
    page += "</body></html>\r\n";
    return page;
}

// Rows limits how many grid rows are written: a negative number writes them all, and a number
// above the grid's row count is cut down to it.
std::string GridHtmlTable(const TBTTable& Grid, int Rows)
{
    HtmlGridSource source;
    source.fontName = "Arial";
    source.cells = Grid.Cells;
    source.colCount = Grid.ColCount;
    source.rowCount = Grid.RowCount;
    // One width is added for each column, to match colCount.
    for (int c = 0; c < Grid.ColCount; ++c)
        source.colWidths.Add(155);
    std::ostringstream out;
    WriteGridAsHtmlShaded(source, out, 1, 3, " bgcolor=\"#CCFFCC\"", -1,
                          Rows < 0 ? -1 : std::min(Rows, Grid.RowCount));
    // The cells' own line breaks stay breaks (one pass: the tables are long).
    const std::string text = out.str();
    // The writer escapes the cells, so a break inside a cell arrives in this form and is turned
    // back below.
    static constexpr std::string_view escaped = "&lt;br&gt;";
    std::string page;
    // Each replacement shortens the text from ten characters to four, so the page fits into this
    // reservation.
    page.reserve(text.size());
    std::size_t from = 0;
    for (std::size_t at = text.find(escaped); at != std::string::npos; at = text.find(escaped, from)) {
        page.append(text, from, at - from);
        page += "<br>";
        from = at + escaped.size();
    }
    // Adds what follows the last break, or the whole text when there was none.
    page.append(text, from, std::string::npos);
    return page;
}

std::string OutputItemText(const TBack_Testing_Info& Info, int Output)
{
    // An index out of range, a negative one included after the cast, throws std::out_of_range.
    return Info.Outputs.at(static_cast<std::size_t>(Output))->FullName;
}

std::string CriterionItemText(const TBack_Testing_Info& Info, int Criterion)
{
    return BackTestCriterionText(Info.Criteria.at(static_cast<std::size_t>(Criterion)), 1);
}

std::string FullReportText(const TBack_Testing_Info& Info, const std::string& PriceFileName,
                           const std::vector<std::string>& Ranking,
                           const std::function<void(const TBTSelection&)>& ForEach)
{
    std::string page;
    auto line = [&page](const std::string& Text) { page += Text + "\r\n"; };
    line(HtmlReportHeader(BTReportTitle));
    const std::string price = HtmlEscape(ExtractFileName(PriceFileName));
    if (Info.FileName.empty())
        line(CutToCapacity("<center><font size=\"3\"><b>Price Data: " + price + "<br></b></font><br><br>"));
    else
        line(CutToCapacity(
            "<center><font size=\"3\"><b>Scenario: " + HtmlEscape(ExtractFileName(Info.FileName)) +
            "<br>Price Data: " + price + "<br></b></font><br><br>"));
    line("<br><center><font size=\"5\" color=\"#FF0000\"><b>Back Testing Results<br></b></font><br>");
    for (const std::string& text : Ranking)
        line(text);
    line("<br><br><center><font size=\"5\" color=\"#FF0000\"><b>Brief Report<br></b></font>");
    // Without results both reports keep their titles but have no tables.
    const bool any = HasResultsToShow(Info);
    // Walks outputs, then criteria, then the two parts, building each table just before it is
    // written. With 2 outputs and 3 criteria that makes 12 tables for one pass.
    auto forEach = [&](bool Steps, const std::function<void(const TBTSelection&, const TBTTable&)>& Write) {
        if (!any) return;
        for (int o = 0; o < Info.OutputCount(); ++o)
            for (int c = 0; c < Info.CriteriaCount(); ++c)
                for (int k = 0; k < 2; ++k) {
                    const TBTSelection sel{o, c, k};
                    // The callback runs before its table is built, in both passes, so with the
                    // detailed report on it sees each selection twice: 24 calls for the 12 tables
                    // above.
                    if (ForEach) ForEach(sel);
                    Write(sel, DetailedTable(Info, sel, Steps));
                }
    };
    // The brief report asks for the tables without steps and writes at most BTDetailedFixedRows
    // rows of each.
    forEach(false, [&](const TBTSelection& s, const TBTTable& grid) {
        line("<br><br><br><center><b>" + std::string(BTPartNames[s.Part]) + "; " +
             HtmlEscape(OutputItemText(Info, s.Output)) + "; " +
             HtmlEscape(CriterionItemText(Info, s.Criterion)));
        page += GridHtmlTable(grid, BTDetailedFixedRows);
    });
    // The second pass builds the tables again, now with the steps, and writes every row.
    if (Info.CreateDetailed != 0) {
        line("<br><br><center><font size=\"5\" color=\"#FF0000\"><b>Detailed Report<br></b></font><br>");
        forEach(true, [&](const TBTSelection& s, const TBTTable& grid) {
            line("<br><br><br><center><b>Mode: " + std::string(BTPartNames[s.Part]) +
                 "<br>Price Events: " + HtmlEscape(OutputItemText(Info, s.Output)) +
                 "<br>Criterion: " + HtmlEscape(CriterionItemText(Info, s.Criterion)));
            page += GridHtmlTable(grid, -1);
        });
    }
    line("<br><br>" + HtmlReportFooter());
    return page;
}

} // namespace qv
