#pragma once
// The reconstruction of one output: a straight line fitted between past model outputs (X) and the
// actual values of the output (Y, possibly empty) over the reconstruction interval, then stretched
// onto the output's value range Low..High.
#include "core/lists/pair_lists.hpp"

namespace qv {

class TStockEventStruct;

class TRPO_Reconstr : public TOrvuDoubleAndDoubleList
{
public:
    double Low = 0;
    double High = 1;
    double Slope = 1;
    double Intercept = 0;
    const TStockEventStruct* Output = nullptr; // not owned

    // The least-squares line over the pairs with a value, from 2 pairs on; a line the pairs do not
    // determine (no values, all X equal) keeps the previous one.
    void Fit();
    // Empty for an empty x, else Low + (High - Low) x (Slope x + Intercept).
    double Denormalize(double x) const;
};

} // namespace qv
