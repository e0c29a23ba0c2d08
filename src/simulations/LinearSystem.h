#pragma once
// Linear equation solver: A x = b for at most 20 unknowns by Gaussian elimination with partial pivoting and
// back substitution. The caller fills the unit variables and passes them; A and b are taken by value, so
// only x and SingularSystem change.
#include <array>

constexpr int MaxEquations = 20;

// Indexed from 1 as the equations are numbered: element [i][j] is the coefficient of unknown j in
// equation i; index 0 is not used.
using TLgsVector = std::array<double, MaxEquations + 1>;
using TLgsMatrix = std::array<TLgsVector, MaxEquations + 1>;

extern int EquationCount;
extern TLgsMatrix CoefficientMatrix;
extern TLgsVector RightHandSide;
extern TLgsVector SolutionVector;
// Set by every call: false when x holds the solution, true when the system is singular (a pivot below
// 1e-10 times the largest absolute row sum), too large (n above 20: x is not written) or the computation
// met a value that is not finite. x is then no solution.
extern bool SingularSystem;

// Only the first n rows, columns and elements take part. n <= 0: nothing is computed, x is left as it is.
void SolveLinearSystem(int n, TLgsMatrix A, TLgsVector b, TLgsVector& x);
