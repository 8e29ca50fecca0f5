/*
 * Turns the stored outcomes of a back test into grids of cell texts, decides how those cells are
 * painted and flattens grids into export lines. A table builder checks the selection, sizes its
 * grid, then walks models and steps, and the detailed one also collects verdicts for its summary
 * rows. The marker in front of a text links the halves: the look functions find it again to choose
 * a background, and the exports strip it. Percentages travel the same way, parsed back out of the
 * finished text, so a change of text format also reaches the colours and the exports.
 */
#include "models/neural/btresults/bt_tables.hpp"

#include "core/base/empty_value.hpp"
#include "core/geometry/pixel_mapping.hpp"
#include "core/text/char_set.hpp"
#include "core/text/file_names.hpp"
#include "core/text/number_text.hpp"
#include "core/text/short_text.hpp"
#include "core/text/words.hpp"
#include "events/statistics/chi_square.hpp"
#include "models/neural/backtest/backtest_info.hpp"

#include <cmath>

namespace qv {

namespace {

std::string F(const char* Format, double Value)
{
    return FormatFloatText(Format, Value);
}

std::string Marked(int Verdict, std::string Text)
{
    if (Verdict > 0) return BTRightMarker + Text;
    if (Verdict < 0) return BTWrongMarker + Text;
    return Text;
}

// Characters of codes 0..Last removed.
std::string WithoutCodes(std::string_view Text, int Last)
{
    std::string out;
    // The cast matters where char is signed: bytes above 127 would compare as negative and
    // accented letters would be dropped with the control codes.
    for (char c : Text)
        if (static_cast<unsigned char>(c) > Last) out += c;
    return out;
}

bool Empty(double V)
{
    // The comparison is exact, so only the sentinel itself counts as empty. A result of 0.0 is a
    // real value that the callers judge by kind.
    return V == EmptyValue;
}

} // namespace

void TBTTable::Resize(int Cols, int Rows)
{
    ColCount = std::max(Cols, 0);
    RowCount = std::max(Rows, 0);
    // Assigning drops every old text, so a resized table starts blank even when its size stays the
    // same. Negative sizes have become 0 by now and cannot turn into huge unsigned counts.
    Cells.assign(static_cast<std::size_t>(ColCount),
                 std::vector<std::string>(static_cast<std::size_t>(RowCount)));
}

void TBTTable::Set(int Col, int Row, std::string Text)
{
    // A position outside the grid is ignored without a sign, so a builder that sizes its grid too
    // small loses texts instead of failing.
    if (Col < 0 || Row < 0 || Col >= ColCount || Row >= RowCount) return;
    Cells[static_cast<std::size_t>(Col)][static_cast<std::size_t>(Row)] = std::move(Text);
}

// ---------------------------------------------------------------------------------------------------
// Cell texts.

TBTStepCell StepCellText(std::int32_t Kind, double V, double D)
{
    TBTStepCell cell;
    // An empty step yields a blank cell with verdict 0, so it counts neither as right nor as wrong
    // in the summary row.
    if (Empty(V)) return cell;
    switch (Kind) {
    case btCorrelation:
    case btVariance: {
        cell.Verdict = V > 0 ? 1 : (V < 0 ? -1 : 0);
        std::string text = (Kind == btCorrelation ? "r=" : "") + F("%4.3f", V);
        // The deviation joins the text only for correlations and only when there is one: V = 0.512
        // and D = 0.031 give "r=0.512 dev=0.031", while D = 0 gives "r=0.512" alone.
        if (Kind == btCorrelation && D != 0.0 && !Empty(D)) text += " dev=" + F("%4.3f", D);
        cell.Text = Marked(cell.Verdict, text);
        break;
    }
    case btNextTradeTarget:
    case btNextTradeClose:
    case btNextTradeReconstruction:
        if (V == 0.0) {
            // The text carries the wrong marker for its colour, yet the verdict stays 0 and the
            // step is not counted. The std::string is needed: a char added to a literal would move
            // the pointer instead of joining texts.
            cell.Text = BTWrongMarker + std::string("No Change");
            break;
        }
        cell.Verdict = V > 0 ? 1 : -1;
        // The sign tells right from wrong and the magnitude 100 picks the wording: 100 reads
        // "Yes(up/up)", any other positive value "Yes(down/down)", -100 "No(down/up)" and any
        // other negative value "No(up/down)".
        if (V > 0)
            cell.Text = Marked(1, V == 100.0 ? "Yes(up/up)" : "Yes(down/down)");
        else
            cell.Text = Marked(-1, V == -100.0 ? "No(down/up)" : "No(up/down)");
        break;
    case btCoincidenceTarget:
    case btCoincidenceClose:
    case btTradeSignals:
    case btTwoSignals:
        // These kinds hold percentages, so the neutral point is 50 and not 0: 62.5 is right, 37.5
        // is wrong, exactly 50 is neither.
        cell.Verdict = V > 50 ? 1 : (V < 50 ? -1 : 0);
        cell.Text = Marked(cell.Verdict, F("%3.1f", V) + "%");
        break;
    case btDirection:
        if (V == 1.0) {
            cell.Verdict = 1;
            cell.Text = Marked(1, "positive");
        } else if (V == -1.0) {
            cell.Verdict = -1;
            cell.Text = Marked(-1, "negative");
        } else {
            cell.Text = BTWrongMarker + std::string("No Change");
        }
        break;
    default:
        break;
    }
    return cell;
}

int StepVerdict(std::int32_t Kind, double V)
{
    // The case split must give the same verdicts as StepCellText. DetailedTable uses one or the
    // other depending on whether step texts are wanted, and its summary rows have to come out
    // equal both ways.
    if (Empty(V)) return 0;
    switch (Kind) {
    case btCorrelation:
    case btVariance:
    case btNextTradeTarget:
    case btNextTradeClose:
    case btNextTradeReconstruction:
        return V > 0 ? 1 : (V < 0 ? -1 : 0);
    case btCoincidenceTarget:
    case btCoincidenceClose:
    case btTradeSignals:
    case btTwoSignals:
        return V > 50 ? 1 : (V < 50 ? -1 : 0);
    case btDirection:
        return V == 1.0 ? 1 : (V == -1.0 ? -1 : 0);
    default:
        return 0;
    }
}

std::string PlusMinusText(int Right, int Wrong)
{
    const int n = Right + Wrong;
    std::string text = "+" + std::to_string(Right) + "/" + "-" + std::to_string(Wrong);
    // Below 5 counted steps no percentage is written. This also guards the division, since n = 0
    // leaves here with "+0/-0".
    if (n < 5) return text;
    // Seven right and three wrong give "+7/-3 (70.0%)". CellPercent later reads the number between
    // the brackets, so this layout must stay in step with its delimiters.
    text += " (" + TrimShort(F("%4.1f", 100.0 * Right / n)) + "%)";
    if (n >= 9000) text += " ChSq=" + F("%3.1f", ChiSquareTerm(Right, n / 2.0));
    return text;
}

std::string AverageCellText(std::int32_t Kind, const std::vector<double>& Values,
                            const std::vector<double>& Deviations)
{
    double sumA = 0.0, sumB = 0.0;
    int countA = 0, countB = 0;
    const bool percent = Kind == btCoincidenceTarget || Kind == btCoincidenceClose ||
                         Kind == btTradeSignals || Kind == btTwoSignals;
    const bool sign =
        Kind == btNextTradeTarget || Kind == btNextTradeClose || Kind == btNextTradeReconstruction;
    for (double v : Values) {
        if (Empty(v)) continue;
        if (sign) {
            // A step without change is left out of the count as well as the sum: values 100, -100,
            // 0 and 100 give 1 / 3, shown as "r=0.333".
            if (v == 0.0) continue;
            sumA += v > 0 ? 1.0 : -1.0;
        } else if (percent || Kind == btVariance || std::fabs(v) <= 1.0) {
            sumA += v;
        } else {
            // A magnitude above 1 is skipped for the remaining kinds, so it adds to neither sum
            // nor count. Variance takes the branch above and has no such limit.
            continue;
        }
        ++countA;
    }
    for (double d : Deviations)
        if (!Empty(d) && d != 0.0) {
            // Deviations have their own count, because a step may have a value but no deviation.
            // Dividing by countA would then pull the average down.
            sumB += d;
            ++countB;
        }
    // With nothing averaged the cell stays empty, which also keeps the division below from running
    // on zero.
    if (countA == 0) return {};
    const double a = sumA / countA;
    if (percent) return Marked(a > 50 ? 1 : -1, F("%5.3f", a) + "% win ");
    std::string text = Marked(a > 0 ? 1 : -1, "r=" + F("%5.3f", a));
    // Deviations of opposite sign can cancel, so the average is tested again although each zero
    // was skipped above.
    if (Kind == btCorrelation && countB > 0 && sumB / countB != 0.0)
        text += " dev=" + F("%5.4f", sumB / countB);
    return text;
}

// ---------------------------------------------------------------------------------------------------
// Tables.

bool HasResultsToShow(const TBack_Testing_Info& Info)
{
    return Info.ModelCount() > 0 && Info.OutputCount() > 0 && Info.CriteriaCount() > 0 &&
           Info.IncrementLBCTimes != 0 && Info.Values.Allocated();
}

namespace {

bool SelectionValid(const TBack_Testing_Info& Info, const TBTSelection& S)
{
    // The table builders index models, outputs and criteria without further checks, so this test
    // has to come before any such access.
    return HasResultsToShow(Info) && S.Output >= 0 && S.Output < Info.OutputCount() && S.Criterion >= 0 &&
           S.Criterion < Info.CriteriaCount() && (S.Part == 0 || S.Part == 1);
}

std::string StepText(const TBack_Testing_Info& Info, int Step)
{
    // A negative step becomes a very large unsigned number here, so the single size test below
    // catches both ends.
    const std::size_t s = static_cast<std::size_t>(Step);
    return s < Info.StepTexts.size() ? Info.StepTexts[s] : std::string{};
}

// Rows 0..2 of model column i.
void ModelHeadRows(const TBack_Testing_Info& Info, int Model, int Part, TBTTable& Grid)
{
    const TBT_Model_Info& m = Info.Models[static_cast<std::size_t>(Model)];
    Grid.Set(Model + 1, 0, BackTestModelText(m, 1001));
    Grid.Set(Model + 1, 1, Part == 1 ? std::string{} : BackTestModelText(m, 101));
    Grid.Set(Model + 1, 2, BackTestModelText(m, 102));
}

} // namespace

TBTTable DetailedTable(const TBack_Testing_Info& Info, const TBTSelection& Sel, bool StepTexts)
{
    TBTTable grid;
    if (!SelectionValid(Info, Sel)) return grid;
    const int m = Info.ModelCount(), s = Info.IncrementLBCTimes;
    const std::int32_t kind = Info.Criteria[static_cast<std::size_t>(Sel.Criterion)].Kind;
    // The run has s + 1 steps, 0 to s, below five fixed rows: s = 20 gives 26 rows, with step 0 in
    // row 5 and step 20 in row 25.
    grid.Resize(m + 1, s + 6);
    grid.Set(0, 0, "Model");
    grid.Set(0, 1, Sel.Part == 1 ? std::string{} : std::string("NN Topology"));
    grid.Set(0, 2, "Training Mode");
    grid.Set(0, 3, "+/- Statistics");
    grid.Set(0, 4, kind == btCorrelation || kind == btVariance ? "Average (r,dev)" : "Average");
    for (int l = 0; l <= s; ++l) {
        const std::string text = StepText(Info, l);
        grid.Set(0, l + BTDetailedFixedRows, text.empty() ? std::string{} : "LBC: " + text);
    }
    std::vector<double> values, deviations;
    for (int i = 0; i < m; ++i) {
        ModelHeadRows(Info, i, Sel.Part, grid);
        int right = 0, wrong = 0;
        // The two lists are shared by the model columns for their storage, so they are emptied for
        // each model. Otherwise its average would include the columns before it.
        values.clear();
        deviations.clear();
        for (int l = 0; l <= s; ++l) {
            const TBTOutcome& cell = Info.Values(i, Sel.Output, Sel.Part, l, Sel.Criterion);
            int verdict = 0;
            if (StepTexts) {
                TBTStepCell text = StepCellText(kind, cell.first, cell.second);
                verdict = text.Verdict;
                grid.Set(i + 1, l + BTDetailedFixedRows, std::move(text.Text));
            } else {
                verdict = StepVerdict(kind, cell.first);
            }
            if (verdict > 0) ++right;
            if (verdict < 0) ++wrong;
            // Empty values are passed on as they are, since AverageCellText does its own skipping.
            // The verdict counts and the average may therefore rest on different numbers of steps.
            values.push_back(cell.first);
            deviations.push_back(cell.second);
        }
        grid.Set(i + 1, 3, PlusMinusText(right, wrong));
        grid.Set(i + 1, 4, AverageCellText(kind, values, deviations));
    }
    return grid;
}

TBTTable ForecastTable(const TBack_Testing_Info& Info, const TBTSelection& Sel)
{
    TBTTable grid;
    if (!SelectionValid(Info, Sel) || !Info.SpareValues.Allocated()) return grid;
    const int m = Info.ModelCount(), s = Info.IncrementLBCTimes;
    // One column for the step names, one for each model and a last one for the close; one header
    // row above the s + 1 steps.
    grid.Resize(m + 2, s + 2);
    for (int i = 0; i < m; ++i)
        grid.Set(i + 1, 0, BackTestModelText(Info.Models[static_cast<std::size_t>(i)], 1001));
    grid.Set(m + 1, 0, "Close");
    for (int l = 0; l <= s; ++l) {
        grid.Set(0, l + 1, StepText(Info, l));
        for (int i = 0; i < m; ++i) {
            const double v = Info.SpareValues(i, Sel.Output, Sel.Part, l, Sel.Criterion).first;
            grid.Set(i + 1, l + 1, Empty(v) ? std::string("***") : F("%f", v));
        }
        const std::size_t at = static_cast<std::size_t>(l);
        // The list of closes may be shorter than the run. A step beyond its end is treated as
        // empty and shows "***".
        const double close = at < Info.StepCloses.size() ? Info.StepCloses[at] : EmptyValue;
        grid.Set(m + 1, l + 1, Empty(close) ? std::string("***") : FloatToShortText(close));
    }
    return grid;
}

bool ModelOutputsTable(const TBack_Testing_Info& Info, const TBTSelection& Sel, bool PointStat,
                       bool PointCorrelation, TBTTable& Grid)
{
    if (!Info.Scores.Allocated() || !HasResultsToShow(Info)) return false;
    if (Sel.Criterion < 0 || Sel.Criterion >= Info.CriteriaCount() || (Sel.Part != 0 && Sel.Part != 1))
        return false;
    const int m = Info.ModelCount(), o = Info.OutputCount();
    // The grid is built aside and moved into the caller's table at the end, so the early returns
    // leave that table as it was. Sel.Output plays no part, because every output has its own row.
    TBTTable grid;
    grid.Resize(m + 3, o + 3);
    for (int j = 0; j < o; ++j)
        grid.Set(0, j + 3, Info.Outputs[static_cast<std::size_t>(j)]->FullName);
    for (int i = 0; i < m; ++i) {
        ModelHeadRows(Info, i, Sel.Part, grid);
        for (int j = 0; j < o; ++j)
            grid.Set(
                i + 1, j + 3,
                ScoreText(Info.Scores(i, j, Sel.Part, Sel.Criterion), PointStat ? 1 : 0, PointCorrelation));
    }
    Grid = std::move(grid);
    return true;
}

// ---------------------------------------------------------------------------------------------------
// Colours.

int PercentThreshold(int Threshold, int Position)
{
    // Position scales the distance from 50: at 100 the threshold 70 stays 70, at 50 it becomes 60,
    // so a lower position colours weaker percentages.
    return ValueToPixel(50, Threshold, 0, 100, Position);
}

platform::TColor PercentColor(double P, int Position)
{
    // Tests run from the highest threshold down and the first match wins. TColor keeps red in the
    // low byte, so 0x0000FF is red and 0xFF0000 is blue.
    if (P >= PercentThreshold(75, Position)) return 0x0000FF;
    if (P >= PercentThreshold(70, Position)) return 0x800080;
    if (P >= PercentThreshold(60, Position)) return 0xFF0000;
    if (P >= PercentThreshold(55, Position)) return 0x808080;
    return platform::clBlack;
}

bool IsPercentBold(double P, int Position)
{
    return P >= PercentThreshold(65, Position);
}

bool CellPercent(std::string_view Text, double& P)
{
    static const CharSet delimiters = MakeCharSet("%()");
    // "+7/-3 (70.0%)" splits into "+7/-3 " and "70.0", and the second word is the percentage.
    // "+2/-1" has no second word, so the cell keeps its plain look.
    const std::string word = TrimShort(ExtractWord(2, Text, delimiters));
    if (word.empty()) return false;
    return TextToFloatOk(word, P);
}

namespace {

bool Contains(std::string_view Text, char C)
{
    return Text.find(C) != std::string_view::npos;
}

void ApplyPercent(std::string_view Text, int Position, TBTCellLook& Look)
{
    double p = 0.0;
    if (!CellPercent(Text, p)) return;
    Look.FontColor = PercentColor(p, Position);
    Look.Bold = Look.Bold || IsPercentBold(p, Position);
    // The highlight compares the percentage itself with 70 and 75, so unlike the font colour it
    // does not move with Position.
    if (p >= 70) {
        Look.Background = p < 75 ? 0x72FFFF : 0x00F7FF;
        Look.Bold = true;
        Look.Underline = true;
    }
}

} // namespace

TBTCellLook DetailedCellLook(std::string_view Text, int Col, int Row, int Position)
{
    TBTCellLook look;
    if (Row <= 2)
        look.Background = 0xC7E1C5;
    else if (Row <= 4)
        look.Background = 0x9CFFFF;
    else if (Col > 0)
        look.Background = platform::clWhite;
    else
        look.Background = 0xC0C0C0;
    // The later tests override the earlier ones: a marker replaces the row's colour, and an empty
    // text replaces everything before it, in heading rows too.
    if (Contains(Text, BTWrongMarker)) look.Background = 0xFFE0E0;
    if (Contains(Text, BTRightMarker)) look.Background = 0xE0E0FF;
    if (Text.empty()) look.Background = 0xBBE3E3;
    look.Bold = true;
    // This comes last because a percentage of 70 or more must replace the background chosen above.
    if (Row == 3 && Col >= 1) ApplyPercent(Text, Position, look);
    return look;
}

TBTCellLook ModelOutputsCellLook(std::string_view Text, int Col, int Row, int Position,
                                 platform::TColor GridBackground)
{
    TBTCellLook look;
    look.Background = GridBackground;
    if (Row <= 2)
        look.Background = 0xC7E1C5;
    else if (Contains(Text, BTWrongMarker))
        look.Background = 0xFFE0E0;
    if (Contains(Text, BTRightMarker)) look.Background = 0xE0E0FF;
    if (Text.empty()) look.Background = 0xBBE3E3;
    if (Col >= 1 && Row >= 3) ApplyPercent(Text, Position, look);
    return look;
}

void SplitCellText(std::string_view Text, std::string& First, std::string& Second)
{
    const std::string text = ReplaceFirstAnsi("<br>", "^", Text);
    const std::size_t cut = text.find('^');
    // Without a break, cut is npos and substr takes the whole text, leaving Second empty.
    // "+7/-3<br>(70%)" gives "+7/-3" and "70%".
    First = text.substr(0, cut);
    Second.clear();
    if (cut == std::string::npos) return;
    std::string rest = TrimShort(text.substr(cut + 1));
    if (!rest.empty() && rest.front() == '(') rest.erase(0, 1);
    if (!rest.empty() && rest.back() == ')') rest.pop_back();
    Second = rest;
}

// ---------------------------------------------------------------------------------------------------
// Exports and read-outs.

std::vector<std::string> DetailedExportLines(const TBTTable& Grid)
{
    std::vector<std::string> lines;
    for (int r = BTDetailedFixedRows; r < Grid.RowCount; ++r) {
        std::string line;
        for (int c = 0; c < Grid.ColCount; ++c)
            line += WithoutCodes(Grid.Cell(c, r), 30) + " ";
        // The labels become blanks and blanks become tabs, so "r=0.512 dev=0.031" turns into a
        // tab, 0.512, two tabs, 0.031 and a closing tab. The empty fields are part of the column
        // layout.
        line = ReplaceAllAnsi("r=", " ", line);
        line = ReplaceAllAnsi("dev=", " ", line);
        line = ReplaceAllAnsi(" ", "|", line);
        line = ReplaceAllAnsi("|", "\t", line);
        lines.push_back(RemoveCharAnsi(line, ' '));
    }
    return lines;
}

std::vector<std::string> ForecastExportLines(const TBTTable& Grid)
{
    std::vector<std::string> lines;
    for (int r = 1; r < Grid.RowCount; ++r) {
        std::string line;
        for (int c = 0; c < Grid.ColCount; ++c)
            line += WithoutCodes(Grid.Cell(c, r), 30) + "\t";
        lines.push_back(line);
    }
    return lines;
}

std::string RunOptionsText(const TBack_Testing_Info& Info)
{
    const TTrainingSettingsSnapshot& o = Info.GeneralOptions;
    return "LR=" + TrimShort(F("%7.6f", o.NNLearningRate)) + "  Momentum=" + F("%f", o.NNMomentum) +
           "   NN Variance=" + TrimShort(F("%7.6f", o.NNWeightVariance));
}

std::string ReportBaseName(std::string_view ReportName)
{
    // Forward slashes are turned round first so that both path styles are cut at the last
    // separator: "runs/My Test-1" ends as "MyTest1".
    std::string name = ExtractFileName(ReplaceAllAnsi("/", "\\", ReportName));
    static const CharSet removed = MakeCharSet(" !\"#%&()*+,-.:;@^");
    name = RemoveChars(name, removed);
    return name.empty() ? std::string("report") : name;
}

} // namespace qv
