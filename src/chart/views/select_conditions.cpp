/*
 * Turns one slot's values into marked bars: a single pass compares neighbouring bars, or three in
 * a row for turning points, and sets bytes in the caller's mask. Earlier marks stay, so several
 * passes add up. Conditions from 7 up can read a smoothed copy, which SmoothSelectValues prepares,
 * and ReadSmoothWindow parses a typed window. SelectInformationText words the result from counts
 * the caller supplies.
 */
#include "chart/views/select_conditions.hpp"

#include "astro/darray/d_array.hpp"
#include "core/base/empty_value.hpp"
#include "core/text/short_text.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace qv {

const char* const SelectConditionNames[SelectConditionCount] = {"Increases  on ",
                                                                "Decreases on",
                                                                "Changes on",
                                                                "Derive changes from Minus to Plus",
                                                                "Derive changes from Plus to Minus",
                                                                "Derive changes",
                                                                "=0",
                                                                "Trend changes from Minus to Plus",
                                                                "Trend changes from Plus to Minus",
                                                                "Trend changes"};

void MarkSelectCondition(const std::vector<double>& Values, const std::vector<double>* Smoothed,
                         int Condition, double Percent, int Window, std::vector<std::uint8_t>& Mask,
                         const std::function<void(int)>& Progress)
{
    // Without a smoothed copy, conditions from 7 up fall back to the raw values.
    const std::vector<double>& v = Condition >= 7 && Smoothed ? *Smoothed : Values;
    const int n = static_cast<int>(v.size()) - 1;
    if (n < 1 || Condition < 0 || Condition >= SelectConditionCount) return;
    if (static_cast<int>(Mask.size()) < n + 1) Mask.resize(static_cast<std::size_t>(n) + 1, 0);
    const auto at = [&](int k) { return v[static_cast<std::size_t>(k)]; };
    const auto markRange = [&](int k) {
        // A window of 3 at bar 5 marks 3..7, and at bar 2 it is cut to 1..4. A window of 0 gives
        // from > to and marks nothing.
        const int from = std::max(1, k - Window + 1), to = std::min(n, k + Window - 1);
        if (from <= to) std::fill(Mask.begin() + from, Mask.begin() + to + 1, std::uint8_t{1});
    };
    const bool pairs = Condition <= 2 || Condition == 6;
    // Turning points start at 2 because they read bar k - 1 and entry 0 holds no bar; the end is n
    // - 1 because bar k + 1 is read.
    for (int k = pairs ? 1 : 2; k <= n - 1; ++k) {
        if (Progress && k % 5 == 0) Progress(static_cast<int>(static_cast<long long>(k) * 100 / n));
        const double a = at(k), b = at(k + 1);
        if (IsEmptyValue(a) || IsEmptyValue(b)) continue;
        if (Condition <= 2) {
            // From 100 to 102 at 1 per cent the threshold is 1.01, so the rise counts. The
            // absolute value keeps it usable for negative values.
            const double d = std::fabs((a + b) / 2 * Percent / 100);
            const bool meets = Condition == 0   ? b - a >= d
                               : Condition == 1 ? a - b >= d
                                                : std::fabs(b - a) >= d;
            if (meets) Mask[static_cast<std::size_t>(k)] = Mask[static_cast<std::size_t>(k) + 1] = 1;
            continue;
        }
        if (Condition == 6) {
            if (a * b <= 0) markRange(k);
            continue;
        }
        const double p = at(k - 1);
        // The product must be strictly negative, so a flat step hides a turn: 5, 3, 3, 4 gives
        // none.
        if (IsEmptyValue(p) || !((a - p) * (b - a) < 0)) continue;
        const int kind = (Condition - 3) % 3; // 0 trough, 1 peak, 2 either
        if ((kind == 0 && b > a) || (kind == 1 && b < a) || kind == 2) markRange(k);
    }
}

std::vector<double> SmoothSelectValues(const std::vector<double>& Values, int Window)
{
    const int n = static_cast<int>(Values.size()) - 1;
    if (n < 1) return Values;
    TDArray a(1, n);
    for (int k = 1; k <= n; ++k)
        a.SetValue(k, Values[static_cast<std::size_t>(k)]);
    a.Smooth(Window, 2);
    std::vector<double> out(Values.size(), EmptyValue);
    for (int k = 1; k <= n; ++k)
        out[static_cast<std::size_t>(k)] = a.GetValue(k);
    return out;
}

bool ReadSmoothWindow(const std::string& Answer, int& Window)
{
    const std::string t = TrimShort(Answer.substr(0, std::min<std::size_t>(Answer.size(), 20)));
    if (t.empty()) return false;
    char* end = nullptr;
    const long v = std::strtol(t.c_str(), &end, 10);
    // Text left after the number, as in "12a", is refused, and Window then keeps its old value.
    // The upper limit makes the cast to int fit.
    if (*end != '\0' || v < 0 || v > 100000000) return false;
    Window = static_cast<int>(v);
    return true;
}

std::string SelectInformationText(int Intervals, int Occupied, int N)
{
    if (Intervals <= 0 || N <= 0) return {};
    // 1 bar of 8 is 12.5 and shows as 13%.
    const long long q = std::llround(Occupied * 100.0 / N);
    return std::to_string(Intervals) + " intervals  occupied " + std::to_string(q) + "%";
}

} // namespace qv
