#pragma once
// The statistics of a sample of bar values: the two panel texts (sample, mean, standard deviation
// and the positive/negative counts; skewness, kurtosis, excess and the shape), the bell curve over a
// range, the correlation matrix of chosen series and the interval a drag over the time strip marks.
#include <string>
#include <vector>

namespace qv {

class TOrvuDoubleDistributedListCentral;

inline constexpr int NormalCurvePoints = 300;

struct SampleTexts
{
    std::string Panel3; // "Sample=11  Mean=6.00  Std. dev=3.16" (and "    5positive/6negative")
    std::string Panel2; // "  Skewness=0.00  Kurtosis=1.96  Excess=-1.04 flat shape (platykurtic)"
    double Mean = 1e10;
    double StdDev = 0;
};

// Both panels stay empty for 10 values or fewer; the positive/negative part is written when both
// counts are above 0.
SampleTexts DescribeSample(const std::vector<double>& Sample);

// 300 points exp(-((x - Mean) / StdDev)^2 / 2) for x from Low to High: the normal curve its hint
// names. A point without a value (StdDev 0, an empty mean) is 0.
std::vector<double> NormalCurve(double Mean, double StdDev, double Low, double High);

struct CorrelationMatrix
{
    // Cells[row][column], (n + 1) x (n + 1): row 0 and column 0 the names, "***" where no value is shown.
    std::vector<std::vector<std::string>> Cells;
    std::vector<std::string> Highest; // "A - B = 0.987" for |r| at or above the critical value
};
// What "Calculate" reads once: the bars of the interval (their date and time texts and values of the
// chosen kind, 1e10 empty), "Max Fuzzy Grade" and "Covers".
struct StatisticsSettings
{
    std::vector<std::string> BarTexts;
    std::vector<double> BarValues;
    int MaxFuzzyGrade = 1;
    int Covers = 97;
};

struct StatisticsResult
{
    std::vector<std::string> DataLines; // "Data": date, two blanks and "%15.7f", or "  *********"
    std::vector<double> SampleValues;   // the values that are not empty, in bar order
    SampleTexts Texts;
    double RangeLow = 0, RangeHigh = 0;
    std::vector<double> NormalCurve;
    bool DistributionWasEmpty = false;
};

// The sample, its texts and ranges over the kind's distribution D: an empty D holds the interval's
// values for the calculation and is emptied again (the range then comes from the sample); with a
// grade other than 1 D's row of that grade is rebuilt and stays. D's range leaves out at least the
// single smallest and largest value, also for 100 percent. The bell curve takes D's range.
StatisticsResult CalculateStatistics(const StatisticsSettings& Settings,
                                     TOrvuDoubleDistributedListCentral& D);

// Series of equal length (1e10 empty values); r below the diagonal only.
CorrelationMatrix BuildCorrelationMatrix(const std::vector<std::vector<double>>& Series,
                                         const std::vector<std::string>& Names, double Critical);

// The interval of a drag from X1 to X2 over a box from Left to Right that spans First .. Last: each
// end mapped and clamped, the two in order.
void IntervalOfDrag(int X1, int X2, int Left, int Right, double First, double Last, double& From, double& To);

} // namespace qv
