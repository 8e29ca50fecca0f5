#include "events/statistics/chi_square.hpp"

#include <array>
#include <cmath>

namespace qv {

namespace {

struct ChiPoint
{
    double X, P;
};

constexpr std::array<ChiPoint, 47> kChiTable{{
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

} // namespace

double ChiSquarePValue(double X)
{
    double result = 0;
    // Every interval that holds X answers, so an inner table point gives its own p from both sides.
    for (std::size_t i = 0; i + 1 < kChiTable.size(); ++i) {
        const ChiPoint a = kChiTable[i];
        const ChiPoint b = kChiTable[i + 1];
        if ((a.X - X) * (b.X - X) <= 0) result = a.P + (b.P - a.P) * (X - a.X) / (b.X - a.X);
    }
    return result;
}

double ChiSquareTerm(double Observed, double Expected)
{
    if (Expected == 0) return 0;
    const double d = Observed - Expected;
    const double r = d * d / Expected;
    return std::isfinite(r) ? r : 0;
}

} // namespace qv
