/*
 * Stores, smooths, unwraps and measures a series of numbers kept as 6-byte reals. Access goes
 * through GetValue and SetValue, which turn an index into a byte offset; Fill alone writes the
 * bytes directly. Missing elements hold the empty value, and the calculations skip them or pass
 * them on as gaps. Min and Max change only when one of the UpdateMinMax methods runs, so they can
 * be out of date after a change to the elements.
 */
#include "astro/darray/d_array.hpp"

#include "core/base/delphi_math.hpp"
#include "core/binary/real48.hpp"
#include "core/geometry/angles.hpp"
#include "core/statistics/trimmed_range.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

namespace qv {

TDArray::TDArray(std::int32_t Lo_, std::int32_t Hi_) : Lo(Lo_), Hi(Hi_)
{
    if (Hi >= Lo) {
        // Counted in 64 bits, because Hi - Lo + 1 can exceed the 32-bit range. With Hi < Lo the
        // data stays empty, Count is 0 and InRange refuses all indices.
        const std::int64_t n = static_cast<std::int64_t>(Hi) - Lo + 1;
        Data_.assign(static_cast<std::size_t>(n) * 6, 0); // all bytes 0: the 6-byte real 0
    }
}

void TDArray::SetValue(std::int32_t i, double V)
{
    if (!InRange(i)) return;
    // With Lo = -5, element -3 starts at byte (-3 + 5) * 6 = 12.
    std::uint8_t* at = &Data_[static_cast<std::size_t>(static_cast<std::int64_t>(i) - Lo) * 6];
    try {
        EncodeReal48(V, at);
    } catch (const std::overflow_error&) {
        EncodeReal48(EmptyValue, at);
    }
}

void TDArray::Fill(double V)
{
    if (Count() <= 0) return;
    // Every element gets the bytes SetValue gives V.
    std::uint8_t bytes[6];
    // Encoded once and copied, which spares a conversion per element.
    try {
        EncodeReal48(V, bytes);
    } catch (const std::overflow_error&) {
        EncodeReal48(EmptyValue, bytes);
    }
    for (std::size_t at = 0; at + 6 <= Data_.size(); at += 6)
        std::memcpy(&Data_[at], bytes, 6);
}

bool TDArray::HasData(std::int32_t a, std::int32_t b) const
{
    ClipRange(a, b);
    // The 64-bit counter lets the loop end even when b is the largest 32-bit index. A range that
    // is empty after clipping skips the loop and gives false.
    for (std::int64_t i = a; i <= b; ++i) {
        const double v = GetValue(static_cast<std::int32_t>(i));
        if (!IsEmptyValue(v) && v != 0) return true;
    }
    return false;
}

void TDArray::UpdateMinMax()
{
    UpdateMinMaxInRange(Lo, Hi);
}

void TDArray::UpdateMinMaxInRange(std::int32_t a, std::int32_t b)
{
    // Starting values beyond ordinary data, so the first element replaces both. If nothing is
    // found, Max stays below Min and DrawAutoRange draws nothing.
    Min = 1e38;
    Max = -1e38;
    ClipRange(a, b);
    for (std::int64_t i = a; i <= b; ++i) {
        const double v = GetValue(static_cast<std::int32_t>(i));
        if (IsEmptyValue(v)) continue;
        if (v >= Max) Max = v;
        if (v < Min) Min = v;
    }
}

void TDArray::Smooth(int N, int Method)
{
    if (N <= 0 || Count() == 0) return;
    const std::int64_t n = Count();
    // A copy of the input, since set overwrites the array while later elements still need the
    // unsmoothed neighbours. Method 3 makes its own copy per pass instead.
    std::vector<double> copy(static_cast<std::size_t>(n));
    for (std::int64_t k = 0; k < n; ++k)
        copy[k] = GetValue(static_cast<std::int32_t>(Lo + k));
    auto set = [&](std::int64_t k, double v) { SetValue(static_cast<std::int32_t>(Lo + k), v); };
    auto get = [&](std::int64_t k) { return GetValue(static_cast<std::int32_t>(Lo + k)); };

    switch (Method) {
    case 0: // trailing mean of the last N unsmoothed values
        for (std::int64_t k = 0; k < n; ++k) {
            // The first N - 1 elements have no full window and become empty; with N = 3 the first
            // mean stands at k = 2.
            if (k - N + 1 < 0) {
                set(k, EmptyValue);
                continue;
            }
            double sum = 0;
            bool empty = false;
            for (std::int64_t j = k - N + 1; j <= k; ++j) {
                // One gap empties all the windows that contain it: with N = 3, a gap at 4 leaves
                // 4, 5 and 6 empty.
                if (IsEmptyValue(copy[j])) {
                    empty = true;
                    break;
                }
                sum += copy[j];
            }
            set(k, empty ? EmptyValue : sum / N);
        }
        break;
    case 1: { // exponential; a value after a gap starts afresh
        // N = 3 gives alpha 0.5, so 10 followed by 20 becomes 10, 15. Element 0 keeps its value.
        const double alpha = 2.0 / (N + 1.0);
        for (std::int64_t k = 1; k < n; ++k) {
            if (IsEmptyValue(copy[k])) continue;
            if (!IsEmptyValue(copy[k - 1])) {
                // Reads the smoothed neighbour from the array, whereas the gap tests look at the
                // copy.
                const double prev = get(k - 1);
                set(k, prev + alpha * (copy[k] - prev));
            } else {
                set(k, copy[k]);
            }
        }
        break;
    }
    case 2: { // centred mean, weights 1 / (distance + 1), the weights worked out once
        // With N = 1 the weights are 1 and 0.5, so 10, 20, 30 give (5 + 20 + 15) / 2 = 20 in the
        // middle.
        std::vector<double> weightOf(static_cast<std::size_t>(N) + 1);
        for (int d = 0; d <= N; ++d)
            weightOf[static_cast<std::size_t>(d)] = 1.0 / (static_cast<double>(d) + 1.0);
        for (std::int64_t k = 0; k < n; ++k) {
            double sum = 0, weights = 0;
            // At the ends the window is cut short, and dividing by the weights actually used keeps
            // the mean in scale. A gap is filled if its window holds a value.
            const std::int64_t from = std::max<std::int64_t>(0, k - N);
            const std::int64_t to = std::min<std::int64_t>(n - 1, k + N);
            for (std::int64_t j = from; j <= to; ++j) {
                if (IsEmptyValue(copy[j])) continue;
                const double w = weightOf[static_cast<std::size_t>(std::llabs(k - j))];
                sum += w * copy[j];
                weights += w;
            }
            set(k, weights > 0 ? sum / weights : EmptyValue);
        }
        break;
    }
    case 3: // N passes of the three-point mean over the inner elements
        for (int pass = 0; pass < N; ++pass) {
            // Taken anew for each pass, so element k doesn't mix in the already changed k - 1.
            std::vector<double> last(static_cast<std::size_t>(n));
            for (std::int64_t k = 0; k < n; ++k)
                last[k] = get(k);
            for (std::int64_t k = 1; k + 1 < n; ++k) {
                double sum = 0;
                int count = 0;
                for (std::int64_t j = k - 1; j <= k + 1; ++j)
                    if (!IsEmptyValue(last[j])) {
                        sum += last[j];
                        ++count;
                    }
                set(k, count > 0 ? sum / count : EmptyValue);
            }
        }
        break;
    default:
        break;
    }
}

void TDArray::UnwrapAngles()
{
    const std::int64_t n = Count();
    if (n == 0) return;
    bool havePrev = false;
    double prev = 0;
    for (std::int64_t k = 0; k < n; ++k) {
        const double v = GetValue(static_cast<std::int32_t>(Lo + k));
        if (IsEmptyValue(v)) continue;
        if (havePrev) {
            // 350 followed by 10 has a difference of +20 and becomes 370.
            const double u = prev + SignedAngleDifference(prev, v);
            SetValue(static_cast<std::int32_t>(Lo + k), u);
            // Read back rather than set to u, so the next step continues from the value as rounded
            // by the 6-byte format.
            prev = GetValue(static_cast<std::int32_t>(Lo + k));
        } else {
            prev = v;
            havePrev = true;
        }
    }
}

void TDArray::TrimmedRange(double KeepPercent, int MaxExcluded, double& High, double& Low) const
{
    std::vector<double> sample;
    sample.reserve(static_cast<std::size_t>(Count()));
    for (std::int64_t k = 0; k < Count(); ++k) {
        const double v = GetValue(static_cast<std::int32_t>(Lo + k));
        if (!IsEmptyValue(v)) sample.push_back(v);
    }
    const std::int64_t span = Count() > 0 ? static_cast<std::int64_t>(Hi) - Lo : 0;
    // The target rests on the index span, not on the number of non-empty values: Lo 0, Hi 100 and
    // KeepPercent 90 give 10, even if the series has gaps.
    const std::int64_t target = static_cast<std::int64_t>(Round((100.0 - KeepPercent) * span / 100.0));
    // 2 (Hi - Lo) passes drop at most 4 (Hi - Lo) elements.
    const std::int64_t maxRemoved = std::min<std::int64_t>(MaxExcluded, 4 * span);
    double mn, mx;
    TrimmedExtremes(sample, target, maxRemoved, mn, mx);
    High = mx;
    Low = mn;
}

} // namespace qv
