#include "events/statistics/chi_square.hpp"

#include "core/base/empty_value.hpp"
#include "core/geometry/interpolation.hpp"

#include <array>
#include <cmath>

namespace qv {

namespace {

struct TablePoint
{
    double x, p;
};

// The upper-tail probability of chi-square with one degree of freedom.
constexpr std::array<TablePoint, 47> ChiSquareTable = {{
    {0.0, 1.0},       {0.1, 0.7518},    {0.2, 0.654},     {0.3, 0.583},     {0.4, 0.527},
    {0.5, 0.4795},    {0.7, 0.402},     {0.85, 0.356},    {1.0, 0.317},     {1.2, 0.273},
    {1.4, 0.236},     {1.6, 0.206},     {1.8, 0.18},      {2.0, 0.157},     {2.2, 0.138},
    {2.4, 0.121},     {2.6, 0.107},     {2.8, 0.094},     {3.0, 0.083},     {3.5, 0.061},
    {4.0, 0.045},     {4.5, 0.0339},    {5.0, 0.025},     {5.5, 0.019},     {6.0, 0.014},
    {6.5, 0.01},      {7.0, 0.0081},    {7.5, 0.0062},    {8.0, 0.0047},    {8.5, 0.00355},
    {9.0, 0.0027},    {9.5, 0.002055},  {10.0, 0.00156},  {11.0, 0.0009},   {12.0, 0.000532},
    {13.0, 0.00031},  {14.0, 0.000183}, {15.0, 0.000108}, {16.0, 0.000063}, {17.0, 0.000037},
    {18.0, 0.000022}, {19.0, 0.000013}, {20.0, 0.000008}, {21.0, 0.000005}, {22.0, 0.000003},
    {23.0, 0.000002}, {25.0, 0.000001},
}};

// One-sided critical t values of one degree of freedom and their confidence in per cent.
constexpr std::array<TablePoint, 5> TTable = {{
    {3.078, 90},
    {6.314, 95},
    {12.706, 97.5},
    {31.821, 99},
    {63.657, 99.5},
}};

double Line(const TablePoint& A, const TablePoint& B, double X)
{
    return static_cast<double>(LinearInterp(A.p, B.p, A.x, B.x, X));
}

} // namespace

double ChiSquarePValue(double X)
{
    // Every interval that holds X answers; at an inner table point the two that share it both give
    // that point's p.
    double result = 0;
    for (std::size_t i = 0; i + 1 < ChiSquareTable.size(); ++i) {
        const TablePoint& a = ChiSquareTable[i];
        const TablePoint& b = ChiSquareTable[i + 1];
        if ((a.x - X) * (b.x - X) <= 0) result = Line(a, b, X);
    }
    return result;
}

double ChiSquareTerm(double Observed, double Expected)
{
    if (Expected == 0) return 0;
    const double d = Observed - Expected;
    const double term = d * d / Expected;
    return std::isfinite(term) ? term : 0;
}

double CorrelationTValue(int Count, double R)
{
    const double below = 1 - R * R;
    if (Count < 1 || !(below > 0)) return EmptyValue;
    const double t = std::sqrt(static_cast<double>(Count) - 1) * R / std::sqrt(below);
    return std::isfinite(t) ? t : EmptyValue;
}

double TValueConfidence(double T)
{
    if (!(T >= 2.0)) return EmptyValue;
    if (T >= TTable.back().x) return 100;
    for (std::size_t i = 0; i + 1 < TTable.size(); ++i)
        if (T < TTable[i + 1].x) return Line(TTable[i], TTable[i + 1], T);
    return 100;
}

} // namespace qv
