/*
 * Works out the members of a committee, each with a number of cycles, a colour and a width, and
 * passes them one after another to a callback. Separate helpers decide whether the price history
 * holds enough cycles and scale a finished curve for the strategy.
 */
#include "models/composite/committee.hpp"

#include "core/base/empty_value.hpp"
#include "core/geometry/pixel_mapping.hpp"

#include <algorithm>
#include <cmath>

namespace qv {

double CommitteeCycles(int K, int N, double Last)
{
    if (N <= 1) return 1.1;
    // Equal steps in the logarithm: with N = 3 and Last = 20 the middle member gets sqrt(1.1 x
    // 20), about 4.69.
    return std::exp(std::log(1.1) + (std::log(Last) - std::log(1.1)) * K / (N - 1));
}

std::uint32_t CommitteeMemberColor(int K, int N)
{
    // The upper bound is at least 1, so a single member does not give an empty colour range.
    return InterpolateColor(0x0000FF, 0xFF0000, 0, std::max(N - 1, 1), K);
}

int CommitteeMemberWidth(int K, int N)
{
    return K == 0 || K == N - 1 ? 2 : 1;
}

bool CommitteeAvailableCycles(const std::vector<double>& Times, double LBC, double PeriodDays, double& Cycles)
{
    Cycles = 0;
    if (Times.size() < 2 || IsEmptyValue(PeriodDays) || !(PeriodDays > 0)) return false;
    const double p = PeriodDays / 36525.0;
    const double t0 = LBC - 1.1 * p;
    bool found = false;
    // The product is zero or negative when t0 lies between two neighbouring moments or on one of
    // them.
    for (std::size_t j = 0; j + 1 < Times.size(); ++j)
        if ((Times[j] - t0) * (Times[j + 1] - t0) <= 0) {
            found = true;
            break;
        }
    if (!found) return false;
    Cycles = (LBC - Times[0]) / p;
    // The limit is 1.9 x 1.1 = 2.09 cycles; Cycles is already set when this test fails.
    return Cycles / 1.1 >= 1.9;
}

void RunCommittee(int N, double Last, const std::function<void(int, const CommitteeMember&)>& Member)
{
    for (int k = 0; k < N; ++k) {
        CommitteeMember m;
        m.Cycles = CommitteeCycles(k, N, Last);
        m.Color = CommitteeMemberColor(k, N);
        m.Width = CommitteeMemberWidth(k, N);
        Member(k, m);
    }
}

std::vector<float> StrategyCurveValues(const TDArray& Curve, int N)
{
    std::vector<float> out(static_cast<std::size_t>(std::max(N, 0)), static_cast<float>(EmptyValue));
    // Bars outside the curve read as empty, so N may exceed its length.
    const auto value = [&](int i) { return i >= Curve.Lo && i <= Curve.Hi ? Curve.GetValue(i) : EmptyValue; };
    double lo = 1e19, hi = -1e19;
    for (int i = 1; i <= N; ++i) {
        const double v = value(i);
        if (IsEmptyValue(v)) continue;
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    for (int i = 1; i <= N; ++i) {
        const double v = value(i);
        if (IsEmptyValue(v)) continue;
        // A flat curve gives 0 and avoids a division by zero.
        out[static_cast<std::size_t>(i - 1)] = hi == lo ? 0.0F : static_cast<float>((v - lo) / (hi - lo));
    }
    return out;
}

} // namespace qv
