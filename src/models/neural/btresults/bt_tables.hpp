#pragma once
// The tables of the back-testing results viewer as cell texts: the step-by-step table of one output,
// criterion and model kind (one column per model definition, five summary rows, one row per LBC
// step), the forecast table, the table of models against outputs; the colour rules of their cells,
// their text exports and the viewer's read-out lines.
//
// Cell texts carry two markers: the character of code 1 in front of a wrong answer, code 2 in front
// of a right one (TextOutWithCodes paints what follows blue or red).
#include "core/tables/table_text.hpp"
#include "platform/canvas/canvas.hpp"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

class TBack_Testing_Info;

inline constexpr char BTWrongMarker = '\x01';
inline constexpr char BTRightMarker = '\x02';

// The top selectors: output, criterion and model kind (0 "Neural Net", 1 "Linear Model").
struct TBTSelection
{
    int Output = 0;
    int Criterion = 0;
    int Part = 0;
};

inline constexpr const char* BTPartNames[2] = {"Neural Net", "Linear Model"};

// A table as cells [column][row].
struct TBTTable
{
    int ColCount = 0;
    int RowCount = 0;
    TArray2String Cells;

    void Resize(int Cols, int Rows);
    const std::string& Cell(int Col, int Row) const { return CellText(Cells, Col, Row); }
    void Set(int Col, int Row, std::string Text);
};

// The detailed table's first step row and its number of fixed rows.
inline constexpr int BTDetailedFixedRows = 5;

// One step cell: its text with the marker and the answer it counts (1 right, -1 wrong, 0 neither).
struct TBTStepCell
{
    std::string Text;
    int Verdict = 0;
};
TBTStepCell StepCellText(std::int32_t Kind, double V, double D);
// The answer alone.
int StepVerdict(std::int32_t Kind, double V);

// Row 3: "+R/-W", from 5 counted steps with the percentage, from 9000 with " ChSq=".
std::string PlusMinusText(int Right, int Wrong);

// Row 4 from the step records of one column (empty values 1e10; D = 0 counts as none). Kinds 1, 3, 5
// average the sign of the answer, kinds 2, 4, 7, 8 the percentages; kinds 0, 6, 9 the values as
// they are (of magnitude at most 1 but for kind 9).
std::string AverageCellText(std::int32_t Kind, const std::vector<double>& Values,
                            const std::vector<double>& Deviations);

// The tables (empty grids without a scenario that has a model, an output, a criterion and S > 0).
bool HasResultsToShow(const TBack_Testing_Info& Info);
// Without StepTexts the step rows are left empty (the summary rows are the same).
TBTTable DetailedTable(const TBack_Testing_Info& Info, const TBTSelection& Selection, bool StepTexts = true);
TBTTable ForecastTable(const TBack_Testing_Info& Info, const TBTSelection& Selection);
// False (and Grid unchanged) without statistics records.
bool ModelOutputsTable(const TBack_Testing_Info& Info, const TBTSelection& Selection, bool PointStat,
                       bool PointCorrelation, TBTTable& Grid);

// Colours of a percentage at the sensitivity Position (25..100): thresholds 50 + (t - 50) x p / 100,
// halves to even.
int PercentThreshold(int Threshold, int Position);
platform::TColor PercentColor(double P, int Position);
bool IsPercentBold(double P, int Position);
// The second word of a cell with the delimiters "%", "(" and ")" as a number (a decimal comma too).
bool CellPercent(std::string_view Text, double& P);

// How one cell is painted.
struct TBTCellLook
{
    platform::TColor Background = platform::clWhite;
    platform::TColor FontColor = platform::clBlack;
    bool Bold = false;
    bool Underline = false;
};
TBTCellLook DetailedCellLook(std::string_view Text, int Col, int Row, int Position);
TBTCellLook ModelOutputsCellLook(std::string_view Text, int Col, int Row, int Position,
                                 platform::TColor GridBackground);
// The cell text's two lines: before the first "<br>", and after it trimmed with one leading "(" and
// one trailing ")" removed.
void SplitCellText(std::string_view Text, std::string& First, std::string& Second);

// The text exports: detailed rows from the first step row (r= and dev= dropped, words separated by
// tabs), forecast rows after the header (cells followed by tabs).
std::vector<std::string> DetailedExportLines(const TBTTable& Grid);
std::vector<std::string> ForecastExportLines(const TBTTable& Grid);

// "LR=... Momentum=... NN Variance=..." of the run's options.
std::string RunOptionsText(const TBack_Testing_Info& Info);
// The report name reduced to a base name without blanks and punctuation ("report" when nothing
// is left).
std::string ReportBaseName(std::string_view ReportName);

} // namespace qv
