#pragma once
// Dense linear systems of up to 400 unknowns, solved by Gauss elimination. The matrix is a block of
// 400 x 400 doubles in rows of 400; only its top-left N x N part is used, and rows and columns are
// counted from 1. The solver works in place: the matrix ends in upper triangular form, while the
// right-hand side is copied first and left unchanged.
#include <array>
#include <cstdint>

namespace qv {

inline constexpr int LinearSystemMaxSize = 400;
inline constexpr double LinearSystemPivotLimit = 1e-12;

// Error codes of the solver.
inline constexpr std::uint8_t LinearSystemOk = 0;
inline constexpr std::uint8_t LinearSystemBadSize = 1;  // N below 1 (or above 400)
inline constexpr std::uint8_t LinearSystemSingular = 2; // a pivot smaller than 1e-12 in absolute value

// The 400 x 400 matrix block (1.28 MB: allocate it on the heap, e.g. with std::make_unique).
struct LinearSystemMatrix
{
    std::array<double, LinearSystemMaxSize * LinearSystemMaxSize> Cells{};

    // Row r, column k, both from 1.
    double& operator()(int r, int k) { return Cells[(r - 1) * LinearSystemMaxSize + (k - 1)]; }
    double operator()(int r, int k) const { return Cells[(r - 1) * LinearSystemMaxSize + (k - 1)]; }
};

// A right-hand side or a vector of unknowns: 400 doubles of which the first N are used.
struct LinearSystemVector
{
    std::array<double, LinearSystemMaxSize> Cells{};

    // Element i, from 1.
    double& operator()(int i) { return Cells[i - 1]; }
    double operator()(int i) const { return Cells[i - 1]; }
};

// Solves A X = B for the first N unknowns. On an error X is left as it was.
void SolveLinearSystem(int N, LinearSystemMatrix& A, const LinearSystemVector& B, std::uint8_t& Error,
                       LinearSystemVector& X);

// The 2 x 2 system [A11 A12; A21 A22] [X1; X2] = [B1; B2] by Cramer's rule; false, with X1 and X2
// unchanged, when the determinant is 0.
bool Solve2x2(double A11, double A12, double A21, double A22, double B1, double B2, double& X1, double& X2);

// The steps of the solver, each usable alone. B is the solver's working copy of the right-hand side.
// Rows and sizes outside the 400 x 400 block are never addressed.

// N < 1 gives Error 1; N = 1 is solved directly (Error 2 when |A[1][1]| < 1e-12). Larger N are left
// to the elimination.
void SolveTrivialSystem(int N, const LinearSystemMatrix& A, const LinearSystemVector& B, std::uint8_t& Error,
                        LinearSystemVector& X);

// Brings A to upper triangular form, applying the same row operations to B.
void EliminateForward(int N, LinearSystemMatrix& A, LinearSystemVector& B, std::uint8_t& Error);

// Replaces a vanishing pivot in column Row by the first later row whose entry there exceeds 1e-12 in
// absolute value (not the largest one); Error 2 when there is none.
void FindPivotRow(int N, int Row, LinearSystemMatrix& A, std::uint8_t& Error, LinearSystemVector& B);

// Swaps two whole 400-element rows of the matrix.
void SwapMatrixRows(LinearSystemMatrix& A, int Row1, int Row2);

// Row Target gains Factor times row Source over the first N columns.
void AddScaledRow(LinearSystemMatrix& A, int N, int Source, int Target, double Factor);

// Solves the upper triangular system for X.
void BackSubstitute(int N, const LinearSystemMatrix& A, const LinearSystemVector& B, LinearSystemVector& X);

} // namespace qv
