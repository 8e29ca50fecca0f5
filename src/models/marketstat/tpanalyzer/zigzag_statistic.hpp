#pragma once
// The "Zigzag Statistic" of the analyzer's turning points: the sample of swing lengths or sizes with
// its average against the swing height, the swings sorted by length, the distances between turning
// points as a table whose cells are made when asked for (N turning points cost no (N - 1)^2 texts up
// front), and the counts of turning points by weekday and hour with their dated list.
#include "core/lists/double_list.hpp"

#include <string>
#include <vector>

namespace qv {

class TTime_Set;
class TTurnPoint_Info_List;

// "Distance between two turning point", ..., "Price difference Bottom-Top".
extern const std::vector<std::string> ZigzagStatisticQuantities;

struct TZigzagStatisticChoice
{
    int Quantity = 0;    // ComboBox1
    bool Bars = true;    // ComboBox2 "Bar" (else "Time")
    int Direction = 0;   // ComboBox4: 0 both, 1 bottom->top, 2 top->bottom
    int TopsBottoms = 0; // ComboBox3: 0 both, 1 tops only, 2 bottoms only
};

class TZigzagStatistic
{
public:
    const TTurnPoint_Info_List* TPList = nullptr;
    const TTime_Set* History = nullptr;
    double SwingHeight = 5;
    int FilterPercent = 85;

    std::string Caption;
    TOrvuDoubleList Sample;
    std::string AverageText;
    double Lo = 0, Hi = 0;
    std::vector<std::string> DistanceLines;
    std::vector<std::string> DatesLines;
    TZigzagStatisticChoice Choice;

    // Everything from the inputs and the choice.
    void CalcStatistic(const TZigzagStatisticChoice& Choice);

    // The distance table: one heading row and column; N - 1 rows and columns (at least one each).
    int TableRows() const;
    int TableColumns() const;
    // The text of cell (Column, Row), "***" where no distance stands.
    std::string Cell(int Column, int Row) const;
    // The unit of the histogram's scale ("m", "h", "d" or "%") and the scale's ends in it.
    std::string ScaleUnit(double& Lo, double& Hi) const;

private:
    int Count() const;
    double High(int K) const;
    double Low(int K) const;
};

} // namespace qv
