#include "simulations/LinearSystem.h"

#include <algorithm>
#include <cmath>
#include <utility>

int EquationCount = 0;
TLgsMatrix CoefficientMatrix{};
TLgsVector RightHandSide{};
TLgsVector SolutionVector{};
bool SingularSystem = false;

namespace {

// A pivot smaller than this fraction of the largest absolute row sum counts as zero.
constexpr double PivotTolerance = 1e-10;

} // namespace

void SolveLinearSystem(int n, TLgsMatrix A, TLgsVector b, TLgsVector& x) {
    SingularSystem = false;
    if (n <= 0) return;
    if (n > MaxEquations) {
        SingularSystem = true;
        return;
    }

    // Floating-point faults raise nothing here: any value that is not finite makes the system singular.
    bool finite = true;
    double largestRowSum = 0;
    for (int i = 1; i <= n; ++i) {
        x[i] = b[i];
        double rowSum = 0;
        for (int j = 1; j <= n; ++j)
            rowSum += std::abs(A[i][j]);
        finite = finite && std::isfinite(rowSum) && std::isfinite(b[i]);
        largestRowSum = std::max(largestRowSum, rowSum);
    }
    if (!finite) {
        SingularSystem = true;
        return;
    }
    const double tolerance = PivotTolerance * largestRowSum;

    for (int k = 1; k <= n; ++k) {
        int p = k;
        for (int i = k + 1; i <= n; ++i)
            if (std::abs(A[i][k]) > std::abs(A[p][k])) p = i;
        const double pivot = A[p][k];
        if (std::abs(pivot) < tolerance || pivot == 0) {
            SingularSystem = true;
            return;
        }
        if (p != k) {
            std::swap(x[p], x[k]);
            for (int j = 1; j <= n; ++j)
                std::swap(A[p][j], A[k][j]);
        }
        for (int i = k + 1; i <= n; ++i) {
            const double f = A[i][k] / pivot;
            A[i][k] = f;
            x[i] -= f * x[k];
            finite = finite && std::isfinite(x[i]);
            for (int j = k + 1; j <= n; ++j) {
                A[i][j] -= f * A[k][j];
                finite = finite && std::isfinite(A[i][j]);
            }
        }
        if (!finite) {
            SingularSystem = true;
            return;
        }
    }

    for (int k = n; k >= 1; --k) {
        double sum = x[k];
        for (int j = k + 1; j <= n; ++j)
            sum -= A[k][j] * x[j];
        x[k] = sum / A[k][k];
        if (!std::isfinite(x[k])) {
            SingularSystem = true;
            return;
        }
    }
}
