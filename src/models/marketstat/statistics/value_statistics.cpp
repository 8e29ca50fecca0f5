/*
 * Describes a sample in numbers and text, lays a normal curve over its range and tabulates
 * correlations between series. In CalculateStatistics the caller's distribution supplies a range,
 * DescribeSample the mean and deviation, and NormalCurve uses both. That distribution is filled
 * and cleared here only if it held no value below 1e10 on entry. Such large values count as
 * missing there and in BuildCorrelationMatrix, while DescribeSample takes its sample as already
 * filtered.
 */
#include "models/marketstat/statistics/value_statistics.hpp"

#include "core/lists/byte_set.hpp"
#include "core/lists/distributed_list.hpp"
#include "core/lists/double_list.hpp"
#include "core/lists/pair_lists.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace qv {

namespace {

std::string Fixed(double V, const char* Format = "%.2f")
{
    char text[64];
    // The output is cut at 63 characters, which matters because a very large double can need some
    // 300 digits in this format.
    std::snprintf(text, sizeof text, Format, V);
    return text;
}

} // namespace

SampleTexts DescribeSample(const std::vector<double>& Sample)
{
    SampleTexts t;
    TOrvuDoubleList list;
    for (double v : Sample)
        list.Add(v);
    if (!Sample.empty()) {
        t.Mean = list.Mean();
        t.StdDev = list.StdDev(0);
    }
    // The summary needs at least 11 values; a smaller sample still gets its mean and deviation
    // and, where both signs occur, the counts below.
    if (Sample.size() > 10) {
        long double skew = 0, excess = 0;
        list.SkewnessKurtosis(skew, excess, 0);
        const double e = static_cast<double>(excess);
        t.Panel3 = "Sample=" + std::to_string(Sample.size()) + "  Mean=" + Fixed(t.Mean) +
                   "  Std. dev=" + Fixed(t.StdDev);
        t.Panel2 = "  Skewness=" + Fixed(static_cast<double>(skew)) + "  Kurtosis=" + Fixed(e + 3) +
                   "  Excess=" + Fixed(e) +
                   (e > 0 ? " high peak (leptokurtic)" : " flat shape (platykurtic)");
    }
    // Zeros belong to neither count, so the two can add up to less than the sample size.
    long long pos = 0, neg = 0;
    for (double v : Sample) {
        pos += v > 0;
        neg += v < 0;
    }
    // Both counts above 0, without a product that could wrap.
    if (pos > 0 && neg > 0)
        t.Panel3 += "    " + std::to_string(pos) + "positive/" + std::to_string(neg) + "negative";
    return t;
}

std::vector<double> NormalCurve(double Mean, double StdDev, double Low, double High)
{
    std::vector<double> curve;
    curve.reserve(NormalCurvePoints);
    for (int i = 1; i <= NormalCurvePoints; ++i) {
        const double x = Low + (High - Low) * (i - 1) / (NormalCurvePoints - 1);
        double y = 0;
        // A zero deviation can't be divided by, and 1e10 is the mean CalculateStatistics passes
        // for an empty sample; both give a curve of zeros.
        if (StdDev != 0 && Mean < 1e10) {
            const double z = (Mean - x) / StdDev;
            // The curve peaks at 1 on the mean and isn't scaled to unit area; one deviation away
            // it is about 0.61.
            y = std::exp(-z * z / 2);
            if (!std::isfinite(y)) y = 0;
        }
        curve.push_back(y);
    }
    return curve;
}

StatisticsResult CalculateStatistics(const StatisticsSettings& Settings, TOrvuDoubleDistributedListCentral& D)
{
    StatisticsResult r;
    bool holds = false;
    for (int i = 0; i < D.Count() && !holds; ++i)
        holds = D.GetItem(i) < 1e10;
    // Fixed before anything is added, since the loop below fills D and the later steps still need
    // to know how it arrived.
    r.DistributionWasEmpty = !holds;
    const std::size_t n = std::min(Settings.BarTexts.size(), Settings.BarValues.size());
    for (std::size_t i = 0; i < n; ++i) {
        const double v = Settings.BarValues[i];
        if (r.DistributionWasEmpty) D.Add(v);
        if (v >= 1e10) {
            r.DataLines.push_back(Settings.BarTexts[i] + "  *********");
            continue;
        }
        r.DataLines.push_back(Settings.BarTexts[i] + "  " + Fixed(v, "%15.7f"));
        r.SampleValues.push_back(v);
    }
    const int grade = Settings.MaxFuzzyGrade;
    // A grade of 1 or one outside the permitted levels leaves the distribution as it stands.
    if (grade != 1 && grade >= TOrvuDoubleDistributedListCentral::MinLevel &&
        grade <= TOrvuDoubleDistributedListCentral::MaxLevel)
        D.Build(MakeByteSet({grade}));
    // Limited before narrowing: 300 would wrap to 44 in eight bits, but becomes 100 here.
    const auto covers = static_cast<std::uint8_t>(std::clamp(Settings.Covers, 0, 100));
    D.TrimmedRange(covers, 1000, r.RangeLow, r.RangeHigh);
    // The range must be read before this, as clearing removes the values it is taken from.
    if (r.DistributionWasEmpty) D.Clear();
    r.Texts = DescribeSample(r.SampleValues);
    r.NormalCurve =
        NormalCurve(r.SampleValues.empty() ? 1e10 : r.Texts.Mean, r.Texts.StdDev, r.RangeLow, r.RangeHigh);
    // For a distribution filled here, the reported range is taken afresh from the sample.
    // NormalCurve has already used the range from D, so moving this block up would change the
    // curve.
    if (r.DistributionWasEmpty) {
        TOrvuDoubleList sample;
        for (double v : r.SampleValues)
            sample.Add(v);
        sample.MinMaxTrimmed(covers, 1000, r.RangeLow, r.RangeHigh);
    }
    return r;
}

CorrelationMatrix BuildCorrelationMatrix(const std::vector<std::vector<double>>& Series,
                                         const std::vector<std::string>& Names, double Critical)
{
    CorrelationMatrix m;
    const std::size_t n = Series.size();
    // The extra row and column hold the names; series a is column a + 1 and series b is row b + 1.
    m.Cells.assign(n + 1, std::vector<std::string>(n + 1));
    for (std::size_t a = 0; a < n; ++a) {
        m.Cells[0][a + 1] = a < Names.size() ? Names[a] : std::string();
        for (std::size_t b = 0; b < n; ++b) {
            m.Cells[b + 1][0] = b < Names.size() ? Names[b] : std::string();
            std::string cell = "***";
            // Each pair is computed once, below the diagonal, and the other cells keep the
            // asterisks: three series give three correlations.
            if (b > a) {
                TOrvuDoubleAndDoubleList pairs;
                const std::size_t len = std::min(Series[a].size(), Series[b].size());
                for (std::size_t j = 0; j < len; ++j)
                    if (Series[a][j] < 1e10 && Series[b][j] < 1e10) pairs.Add(Series[a][j], Series[b][j], 0);
                const double r = pairs.Count() > 0 ? pairs.Correlation(0) : 1e10;
                // Strength counts regardless of sign: with Critical 0.5, -0.7 is shown and listed,
                // while 0.3 stays as asterisks. The 1e10 for a pair without common values fails
                // the first test.
                if (r < 1e10 && std::fabs(r) >= Critical) {
                    cell = Fixed(r, "%4.3f");
                    m.Highest.push_back(m.Cells[0][a + 1] + " - " + m.Cells[b + 1][0] + " = " + cell);
                }
            }
            m.Cells[b + 1][a + 1] = cell;
        }
    }
    return m;
}

void IntervalOfDrag(int X1, int X2, int Left, int Right, double First, double Last, double& From, double& To)
{
    // With Left 0, Right 200, First 10 and Last 20, pixel 50 gives 12.5 and pixel 250 is held at
    // 20. A zero-width area gives First.
    const auto at = [&](int X) {
        const double t = Right == Left ? First : First + (Last - First) * (X - Left) / (Right - Left);
        return std::clamp(t, std::min(First, Last), std::max(First, Last));
    };
    From = at(X1);
    To = at(X2);
    // A drag from right to left therefore yields the same interval as one from left to right.
    if (From > To) std::swap(From, To);
}

} // namespace qv
