/*
 * Checks TPeriodLookup against a plain linear search over the same list of beginnings. Each list
 * reaches the lookup in two ways, whole through the constructor and value by value through Append,
 * and both must return the index that Walk returns at every probe, for either choice. Fixed cases
 * and random lists share that comparison, and clearing is tested apart.
 */
#include "core/time/period_lookup.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <vector>

namespace {

using qv::PeriodChoice;
using qv::TPeriodLookup;

constexpr double Inf = std::numeric_limits<double>::infinity();
const double NaN = std::nan("");

// The rule read literally: period i < n - 1 holds B[i] <= X < B[i+1], the last every X from B[n-1]
// on; of those that hold X the latest or the earliest in list order.
int Walk(const std::vector<double>& B, PeriodChoice choice, double X)
{
    // Stays -1 when no period holds X: an empty list, a NaN, or an X before all beginnings.
    int found = -1;
    for (std::size_t i = 0; i < B.size(); ++i) {
        // Spans of an unsorted list may overlap or be empty. For {3, 10, 1} and X = 5, period 0
        // holds 3 to 10, period 1 holds nothing since it would end at 1, and period 2 is
        // open-ended: Latest gives 2, Earliest 0. A NaN beginning fails both comparisons, so
        // neither its own period nor the one before holds anything.
        const bool holds = B[i] <= X && (i + 1 == B.size() || X < B[i + 1]);
        if (!holds) continue;
        found = static_cast<int>(i);
        if (choice == PeriodChoice::Earliest) break;
    }
    return found;
}

// Every beginning, a little before and after each, far outside, the infinities and NaN.
std::vector<double> Probes(const std::vector<double>& B)
{
    std::vector<double> xs = {-1e300, 1e300, -Inf, Inf, NaN};
    // The adjacent doubles show on which side of a beginning the period changes; an error of one
    // step would be caught.
    for (double b : B)
        xs.insert(xs.end(), {b, std::nextafter(b, -Inf), std::nextafter(b, Inf), b - 0.5, b + 0.5});
    return xs;
}

void ExpectAsWalked(const std::vector<double>& B, const char* what)
{
    for (const PeriodChoice choice : {PeriodChoice::Latest, PeriodChoice::Earliest}) {
        const TPeriodLookup built(B, choice);
        TPeriodLookup appended(choice);
        for (double b : B)
            appended.Append(b);
        EXPECT_EQ(appended.Size(), B.size());
        for (double x : Probes(B)) {
            const int expected = Walk(B, choice, x);
            const char* rule = choice == PeriodChoice::Latest ? "latest" : "earliest";
            EXPECT_EQ(built.At(x), expected) << what << ", " << rule << ", at " << x;
            EXPECT_EQ(appended.At(x), expected) << what << ", " << rule << " appended, at " << x;
        }
    }
}

TEST(PeriodLookup, FindsThePeriodTheWalkFinds)
{
    struct Case
    {
        const char* what;
        std::vector<double> begins;
        // Equal neighbours still count as ascending, -0.0 beside 0.0 included; a NaN does not,
        // even alone.
        bool ascending;
    };
    const Case cases[] = {
        {"none", {}, true},
        {"one", {5}, true},
        {"ascending", {1, 2, 4, 8}, true},
        {"equal beginnings", {1, 1, 3, 3, 3, 7}, true},
        {"equal at the end", {1, 4, 4}, true},
        {"descending", {8, 4, 2, 1}, false},
        {"unsorted, overlapping spans", {3, 10, 1, 6, 2, 9, 0}, false},
        {"a late period that goes back", {1, 5, 9, 3, 4}, false},
        {"back in time, then forward again", {5, 1, 2, 3, 8, 6, 7}, false},
        {"repeated values out of order", {2, 2, 1, 2, 1, 3, 1}, false},
        {"NaN in the middle", {1, NaN, 3, 4}, false},
        {"NaN last", {1, 2, NaN}, false},
        {"NaN only", {NaN}, false},
        {"infinite ends", {-Inf, 0, Inf}, true},
        {"negative zero beside zero", {-0.0, 0.0, 1}, true},
    };
    for (const Case& c : cases) {
        ExpectAsWalked(c.begins, c.what);
        EXPECT_EQ(TPeriodLookup(c.begins, PeriodChoice::Latest).Ascending(), c.ascending) << c.what;
    }
}

TEST(PeriodLookup, RandomListsMatchTheWalk)
{
    // Few distinct values make many overlaps and ties; an appended list goes in and out of order.
    std::mt19937 generator(20261229);
    // With seven possible values, a list of eight or more must repeat one.
    std::uniform_int_distribution<int> length(1, 12), value(0, 6);
    for (int round = 0; round < 300; ++round) {
        std::vector<double> B(static_cast<std::size_t>(length(generator)));
        for (double& b : B)
            b = value(generator);
        ExpectAsWalked(B, "random");
    }
}

TEST(PeriodLookup, ClearStartsAfresh)
{
    TPeriodLookup lookup({5, 1, 3}, PeriodChoice::Latest);
    EXPECT_FALSE(lookup.Ascending());
    lookup.Clear();
    EXPECT_TRUE(lookup.Ascending());
    EXPECT_EQ(lookup.At(4), -1);
    lookup.Append(2);
    // Index 0 shows that counting restarts; the old beginning 1 would have held the next probe.
    EXPECT_EQ(lookup.At(4), 0);
    EXPECT_EQ(lookup.At(1), -1);
}

} // namespace
