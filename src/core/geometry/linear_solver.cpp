/*
 * Solves dense linear systems by a closed formula for two unknowns and by Gauss elimination for
 * the general case. SolveLinearSystem chains the steps: size check and the case of one unknown,
 * forward elimination, then back substitution, all sharing one error code and a working copy of
 * the right-hand side. Back substitution divides by the diagonal without testing it, so it runs
 * only after elimination has reported no error.
 */
#include "core/geometry/linear_solver.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace qv {

namespace {

bool ValidRow(int r)
{
    return r >= 1 && r <= LinearSystemMaxSize;
}

} // namespace

bool Solve2x2(double A11, double A12, double A21, double A22, double B1, double B2, double& X1, double& X2)
{
    // For 2x + y = 5 and x + 3y = 10 the determinant is 5, X1 = (15 - 10) / 5 = 1 and X2 = (20 -
    // 5) / 5 = 3.
    const double d = A11 * A22 - A12 * A21;
    if (d == 0) return false;
    X1 = (B1 * A22 - A12 * B2) / d;
    X2 = (A11 * B2 - B1 * A21) / d;
    return true;
}

void SolveLinearSystem(int N, LinearSystemMatrix& A, const LinearSystemVector& B, std::uint8_t& Error,
                       LinearSystemVector& X)
{
    // Because the steps read this copy, B and X may be the same vector.
    LinearSystemVector work = B;
    Error = LinearSystemOk;
    SolveTrivialSystem(N, A, work, Error, X);
    if (Error != LinearSystemOk || N <= 1) return;
    EliminateForward(N, A, work, Error);
    if (Error == LinearSystemOk) BackSubstitute(N, A, work, X);
}

void SolveTrivialSystem(int N, const LinearSystemMatrix& A, const LinearSystemVector& B, std::uint8_t& Error,
                        LinearSystemVector& X)
{
    // A size beyond the matrix block would address memory outside it: refused like a size below 1.
    if (N < 1 || N > LinearSystemMaxSize) {
        Error = LinearSystemBadSize;
        return;
    }
    if (N == 1) {
        if (std::fabs(A(1, 1)) >= LinearSystemPivotLimit)
            X(1) = B(1) / A(1, 1);
        else
            Error = LinearSystemSingular;
    }
}

void EliminateForward(int N, LinearSystemMatrix& A, LinearSystemVector& B, std::uint8_t& Error)
{
    if (N < 1 || N > LinearSystemMaxSize) {
        Error = LinearSystemBadSize;
        return;
    }
    // The loop also tests the incoming Error, so a caller must set it to LinearSystemOk first or
    // no column is eliminated.
    for (int Row = 1; Row <= N - 1 && Error == LinearSystemOk; ++Row) {
        // Rows are exchanged only when the pivot is too small to divide by; a pivot of 1e-6 stays
        // even if larger entries lie below it.
        if (std::fabs(A(Row, Row)) < LinearSystemPivotLimit) {
            FindPivotRow(N, Row, A, Error, B);
            if (Error != LinearSystemOk) break;
        }
        for (int i = Row + 1; i <= N; ++i) {
            const double f = A(i, Row);
            if (std::fabs(f) > LinearSystemPivotLimit) {
                // With pivot 2 and entry 6 the factor is -3, and 6 - 3 * 2 clears the entry.
                const double factor = -f / A(Row, Row);
                AddScaledRow(A, N, Row, i, factor);
                B(i) += factor * B(Row);
            }
        }
    }
    // The loop ends at row N - 1, so the last pivot, a divisor in BackSubstitute, is tested here.
    if (std::fabs(A(N, N)) < LinearSystemPivotLimit) Error = LinearSystemSingular;
}

void FindPivotRow(int N, int Row, LinearSystemMatrix& A, std::uint8_t& Error, LinearSystemVector& B)
{
    Error = LinearSystemSingular;
    if (!ValidRow(Row)) return;
    N = std::min(N, LinearSystemMaxSize);
    for (int r = Row + 1; r <= N; ++r) {
        if (std::fabs(A(r, Row)) > LinearSystemPivotLimit) {
            SwapMatrixRows(A, Row, r);
            // The right-hand side must move with its row, or the equations would change.
            std::swap(B(Row), B(r));
            Error = LinearSystemOk;
            return;
        }
    }
}

void SwapMatrixRows(LinearSystemMatrix& A, int Row1, int Row2)
{
    if (!ValidRow(Row1) || !ValidRow(Row2)) return;
    for (int k = 1; k <= LinearSystemMaxSize; ++k)
        std::swap(A(Row1, k), A(Row2, k));
}

void AddScaledRow(LinearSystemMatrix& A, int N, int Source, int Target, double Factor)
{
    if (!ValidRow(Source) || !ValidRow(Target)) return;
    N = std::min(N, LinearSystemMaxSize);
    for (int k = 1; k <= N; ++k)
        A(Target, k) += Factor * A(Source, k);
}

void BackSubstitute(int N, const LinearSystemMatrix& A, const LinearSystemVector& B, LinearSystemVector& X)
{
    N = std::min(N, LinearSystemMaxSize);
    // Runs upwards because row i needs the unknowns after it: rows (2 1 | 5) and (0 3 | 9) give X2
    // = 3, then X1 = (5 - 3) / 2 = 1.
    for (int i = N; i >= 1; --i) {
        double sum = B(i);
        for (int j = i + 1; j <= N; ++j)
            sum -= A(i, j) * X(j);
        X(i) = sum / A(i, i);
    }
}

} // namespace qv
