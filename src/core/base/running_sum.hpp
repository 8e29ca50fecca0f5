#pragma once
// A running sum that keeps the low-order bits a plain sum loses (Neumaier's compensation), so that
// adding and removing values over a long series does not drift from the sum of the values in a
// window.
#include <cmath>

namespace qv {

class RunningSum
{
public:
    void Add(double x)
    {
        const double t = sum_ + x;
        if (std::fabs(sum_) >= std::fabs(x))
            carry_ += (sum_ - t) + x;
        else
            carry_ += (x - t) + sum_;
        sum_ = t;
    }
    double Value() const { return sum_ + carry_; }
    void Reset() { sum_ = carry_ = 0; }

private:
    double sum_ = 0;
    double carry_ = 0;
};

} // namespace qv
