/*
 * Exercises the linear equation solver as a whole and through its separate steps: pivot search,
 * row addition and back substitution. The tests fix its error results, the threshold below which
 * an entry counts as zero, and what happens to the caller's data: the matrix is overwritten, the
 * right-hand side is kept, and the unknowns are written only on success. Larger systems are built
 * from known unknowns and solved back, and a separate two-by-two solver is checked at the end.
 */
#include "core/geometry/linear_solver.hpp"

#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <memory>
#include <random>
#include <vector>

namespace {

using qv::LinearSystemMatrix;
using qv::LinearSystemVector;

// One system ready to solve. It owns its matrix through a unique_ptr and so cannot be copied; a
// test that needs the original values again has to save them first, because solving changes the
// matrix.
struct System
{
    std::unique_ptr<LinearSystemMatrix> A = std::make_unique<LinearSystemMatrix>();
    LinearSystemVector B;
    LinearSystemVector X;

    System(const std::vector<std::vector<double>>& rows, const std::vector<double>& rhs)
    {
        // The nested lists count from 0, the matrix and vectors from 1.
        for (std::size_t r = 0; r < rows.size(); ++r)
            for (std::size_t k = 0; k < rows[r].size(); ++k)
                (*A)(int(r) + 1, int(k) + 1) = rows[r][k];
        for (std::size_t i = 0; i < rhs.size(); ++i)
            B(int(i) + 1) = rhs[i];
        X.Cells.fill(-777.0); // marks unknowns the solver did not write
    }
};

TEST(LinearSolver, SizeOutsideTheBlockIsErrorOneAndLeavesXAlone)
{
    // 401 is the first size too large, and 400, solved further down, is the largest accepted.
    for (int n : {0, -1, -400, 401, 100000}) {
        System s({{2.0}}, {4.0});
        std::uint8_t error = 99;
        qv::SolveLinearSystem(n, *s.A, s.B, error, s.X);
        EXPECT_EQ(error, qv::LinearSystemBadSize) << "N = " << n;
        EXPECT_EQ(s.X(1), -777.0) << "N = " << n;
    }
}

struct SmallCase
{
    const char* name;
    std::vector<std::vector<double>> rows;
    std::vector<double> rhs;
    std::uint8_t error;
    std::vector<double> x; // expected unknowns when error is 0
};

TEST(LinearSolver, SmallSystemsAndTheirErrorResults)
{
    // Error 2 means that some column offers no pivot. Two equal rows give it even when the
    // equations agree, as x + 2y = 3 written twice does: elimination turns the second row into
    // zeros.
    const std::vector<SmallCase> cases = {
        {"one unknown", {{2.0}}, {6.0}, 0, {3.0}},
        {"one unknown, vanishing coefficient", {{1e-13}}, {1.0}, 2, {}},
        {"one unknown, zero", {{0.0}}, {1.0}, 2, {}},
        {"zero first pivot: rows 1 and 2 swap", {{0.0, 1.0}, {1.0, 0.0}}, {2.0, 3.0}, 0, {3.0, 2.0}},
        {"two equal rows", {{1.0, 2.0}, {1.0, 2.0}}, {3.0, 3.0}, 2, {}},
        {"three unknowns, two equal rows",
         {{2.0, 1.0, 1.0}, {1.0, 3.0, 2.0}, {1.0, 3.0, 2.0}},
         {1.0, 2.0, 2.0},
         2,
         {}},
        {"zero column", {{0.0, 1.0}, {0.0, 2.0}}, {1.0, 2.0}, 2, {}},
        {"three unknowns",
         {{2.0, 1.0, -1.0}, {-3.0, -1.0, 2.0}, {-2.0, 1.0, 2.0}},
         {8.0, -11.0, -3.0},
         0,
         {2.0, 3.0, -1.0}},
    };
    for (const SmallCase& c : cases) {
        System s(c.rows, c.rhs);
        const LinearSystemVector bBefore = s.B;
        std::uint8_t error = 99;
        qv::SolveLinearSystem(int(c.rows.size()), *s.A, s.B, error, s.X);
        EXPECT_EQ(error, c.error) << c.name;
        // Row swaps must not show in the caller's B, although FindPivotRow used alone does swap
        // it.
        EXPECT_EQ(s.B.Cells, bBefore.Cells) << c.name << ": the right-hand side is left unchanged";
        if (c.error == 0) {
            for (std::size_t i = 0; i < c.x.size(); ++i)
                EXPECT_NEAR(s.X(int(i) + 1), c.x[i], 1e-14) << c.name;
        } else {
            // A failed solve must leave the markers in place, so no partly computed unknowns reach
            // the caller.
            for (std::size_t i = 0; i < c.rows.size(); ++i)
                EXPECT_EQ(s.X(int(i) + 1), -777.0) << c.name;
        }
    }
}

TEST(LinearSolver, PivotIsTheFirstUsableRowNotTheLargest)
{
    // Column 1 holds 0, 1 and 5. Row 2 is taken as the first usable one, so the pivot is 1;
    // choosing the largest entry would put 5 at the top. Subtracting 5 times that row from row 3
    // and then adding 5 times the new row 2 leaves 6 * x3 = 6.
    System s({{0.0, 1.0, 1.0}, {1.0, 1.0, 0.0}, {5.0, 0.0, 1.0}}, {2.0, 2.0, 6.0});
    std::uint8_t error = 99;
    qv::SolveLinearSystem(3, *s.A, s.B, error, s.X);
    ASSERT_EQ(error, 0);
    // Row 2 moved to the top; the matrix is left in upper triangular form.
    EXPECT_EQ((*s.A)(1, 1), 1.0);
    EXPECT_EQ((*s.A)(1, 2), 1.0);
    EXPECT_EQ((*s.A)(2, 1), 0.0);
    EXPECT_EQ((*s.A)(3, 1), 0.0);
    EXPECT_NEAR((*s.A)(3, 2), 0.0, 1e-15);
    EXPECT_NEAR(s.X(1), 1.0, 1e-14);
    EXPECT_NEAR(s.X(2), 1.0, 1e-14);
    EXPECT_NEAR(s.X(3), 1.0, 1e-14);
}

TEST(LinearSolver, EntryOf1e13CountsAsZeroForPivotingAndElimination)
{
    // The true solution is x1 = 1 / (1 - 1e-13), x2 = 1 - 1e-13 x1; the solver treats 1e-13 as zero,
    // swaps the rows and does not eliminate the small entry, so it returns exactly (1, 1).
    System s({{1e-13, 1.0}, {1.0, 1.0}}, {1.0, 2.0});
    std::uint8_t error = 99;
    qv::SolveLinearSystem(2, *s.A, s.B, error, s.X);
    ASSERT_EQ(error, 0);
    EXPECT_EQ((*s.A)(1, 1), 1.0);
    EXPECT_EQ((*s.A)(2, 1), 1e-13); // left as it was by the elimination
    EXPECT_EQ(s.X(1), 1.0);
    EXPECT_EQ(s.X(2), 1.0);

    // The same threshold in a lower row: the entry is not eliminated.
    System t({{1.0, 1.0}, {1e-13, 1.0}}, {2.0, 1.0});
    qv::SolveLinearSystem(2, *t.A, t.B, error, t.X);
    ASSERT_EQ(error, 0);
    EXPECT_EQ((*t.A)(2, 1), 1e-13);
    // Row 2 is used as it stands, giving 1 / 1. Eliminating the small entry would give about 1 -
    // 1e-13, which the exact comparison would reject.
    EXPECT_EQ(t.X(2), 1.0);
}

TEST(LinearSolver, WellConditionedSystemsSolveTo1e12)
{
    // The fixed seed repeats the same engine output, but the standard leaves the distribution's
    // algorithm open, so the matrices can differ between standard libraries.
    std::mt19937_64 rng(20261221);
    std::uniform_real_distribution<double> uniform(-1.0, 1.0);
    for (int n : {2, 7, 60, 400}) {
        auto A = std::make_unique<LinearSystemMatrix>();
        LinearSystemVector truth, B, X;
        for (int r = 1; r <= n; ++r) {
            for (int k = 1; k <= n; ++k)
                (*A)(r, k) = uniform(rng);
            (*A)(r, r) += n; // diagonally dominant: condition number close to 1
            truth(r) = uniform(rng) * 10.0;
        }
        for (int r = 1; r <= n; ++r) {
            // Summing in long double, where it is wider than double, keeps rounding in B from
            // using up the tolerance of 1e-12. B has to be formed before the solve, which
            // overwrites A.
            long double sum = 0;
            for (int k = 1; k <= n; ++k)
                sum += (long double)(*A)(r, k) * truth(k);
            B(r) = double(sum);
        }
        std::uint8_t error = 99;
        qv::SolveLinearSystem(n, *A, B, error, X);
        ASSERT_EQ(error, 0) << "N = " << n;
        for (int i = 1; i <= n; ++i)
            ASSERT_NEAR(X(i), truth(i), 1e-12) << "N = " << n << ", unknown " << i;
    }
}

TEST(LinearSolver, StepsWorkAlone)
{
    System s({{0.0, 2.0}, {3.0, 1.0}}, {4.0, 5.0});
    std::uint8_t error = 0;
    qv::FindPivotRow(2, 1, *s.A, error, s.B);
    EXPECT_EQ(error, 0);
    EXPECT_EQ((*s.A)(1, 1), 3.0);
    // The right-hand side moves with its row; otherwise the equations would be mixed up.
    EXPECT_EQ(s.B(1), 5.0);
    EXPECT_EQ(s.B(2), 4.0);

    // Adds 2 times row 1 to row 2, which the swap left as 0 and 2: 0 + 2 * 3 = 6 and 2 + 2 * 1 =
    // 4.
    qv::AddScaledRow(*s.A, 2, 1, 2, 2.0);
    EXPECT_EQ((*s.A)(2, 1), 6.0);
    EXPECT_EQ((*s.A)(2, 2), 4.0);

    System none({{0.0, 1.0}, {1e-13, 1.0}}, {1.0, 1.0});
    qv::FindPivotRow(2, 1, *none.A, error, none.B);
    EXPECT_EQ(error, 2);
    EXPECT_EQ((*none.A)(2, 1), 1e-13); // no swap

    System upper({{2.0, 1.0}, {0.0, 4.0}}, {5.0, 8.0});
    // Works from the last unknown upwards: 8 / 4 = 2, then (5 - 1 * 2) / 2 = 1.5. These values are
    // exact in binary, so equality can be required.
    qv::BackSubstitute(2, *upper.A, upper.B, upper.X);
    EXPECT_EQ(upper.X(2), 2.0);
    EXPECT_EQ(upper.X(1), 1.5);
}

} // namespace

TEST(Solve2x2, CramersRuleAndASingularSystem)
{
    double x = 7, y = 8;
    // The four coefficients come first, row by row, then both right-hand sides: 2x + y = 5 and x +
    // 3y = 10. The determinant is 5, so x = (5 * 3 - 1 * 10) / 5 = 1 and y = (2 * 10 - 1 * 5) / 5
    // = 3.
    ASSERT_TRUE(qv::Solve2x2(2, 1, 1, 3, 5, 10, x, y));
    EXPECT_DOUBLE_EQ(x, 1);
    EXPECT_DOUBLE_EQ(y, 3);
    x = 7;
    y = 8;
    // The determinant 1 * 4 - 2 * 2 is 0, and the equations contradict each other.
    EXPECT_FALSE(qv::Solve2x2(1, 2, 2, 4, 1, 1, x, y));
    EXPECT_EQ(x, 7) << "left as it was";
    EXPECT_EQ(y, 8);
}
