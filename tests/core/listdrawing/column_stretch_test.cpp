// The column stretches of a long list, worked out in parts, end where those of one pass from the
// back end: also stretches that run across the parts' borders, and a whole list in one column.
#include "core/listdrawing/column_stretch.hpp"

#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace {

using qv::listdrawing_detail::StretchEnds;

TEST(ColumnStretch, EndsInPartsAreTheEndsOfOnePass)
{
    std::mt19937 random(4);
    for (const int stretch : {1, 40, 3000, 20000, 200000}) {
        SCOPED_TRACE(stretch);
        std::uniform_int_distribution<int> next(0, stretch), unjoined(0, 500);
        const int n = 100000;
        std::vector<int> x(n);
        std::vector<char> joined(n);
        int column = 0;
        for (int i = 0; i < n; ++i) {
            column += next(random) == 0;
            x[static_cast<std::size_t>(i)] = column;
            joined[static_cast<std::size_t>(i)] = unjoined(random) != 0;
        }
        const std::vector<int> ends =
            StretchEnds(x, [&](int i) { return joined[static_cast<std::size_t>(i)] != 0; });
        std::vector<int> want(n);
        for (int i = n - 1; i >= 0; --i) {
            const auto k = static_cast<std::size_t>(i);
            want[k] = i + 1 < n && x[k + 1] == x[k] && joined[k] ? want[k + 1] : i;
        }
        ASSERT_EQ(ends, want);
    }
    EXPECT_TRUE(StretchEnds(std::vector<int>{}, [](int) { return true; }).empty());
}

} // namespace
