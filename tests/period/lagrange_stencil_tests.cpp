#include "period/lagrange_stencil.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kq {
namespace {

constexpr int POINTS = LagrangeStencil::POINTS;

TEST(LagrangeStencil, ReproducesPolynomialsBelowItsOrderAroundTheCoordinate) {
    for (const double u : {0.0, 0.25, 3.5, 7.999, 100.0, 1234.75}) {
        const LagrangeStencil stencil = lagrange_stencil(u);
        const int first = stencil.first - POINTS;  // the first node on the grid
        // The coordinate lies between the two middle nodes.
        EXPECT_LE(first + POINTS / 2 - 1, u) << "u " << u;
        EXPECT_GT(first + POINTS / 2, u) << "u " << u;
        for (int degree = 0; degree < POINTS; ++degree) {
            // Powers of (node - u) keep the sums small whatever u is.
            double sum = 0;
            for (int m = 0; m < POINTS; ++m) {
                sum += stencil.weight[m] * std::pow(first + m - u, degree);
            }
            EXPECT_NEAR(sum, degree == 0 ? 1 : 0, 2e-4 * std::pow(POINTS, degree))
                << "u " << u << " degree " << degree;
        }
    }
}

TEST(LagrangeStencil, SpreadsOntoThePeriodicGridThroughThePadding) {
    // On a grid of 32, a value at 0.5 reaches back to -3 (29 on the periodic grid); one at
    // 31.5 reaches on to 35 (3).
    const int size = 32;
    std::vector<kiss_fft_cpx> grid(size + 2 * POINTS, kiss_fft_cpx{0, 0});
    const LagrangeStencil low = lagrange_stencil(0.5);
    const LagrangeStencil high = lagrange_stencil(31.5);
    spread<1>(grid.data(), low, {{{1, 0}}});
    spread<1>(grid.data(), high, {{{0, 2}}});
    wrap_padding(grid, size, 1);
    for (int p = 0; p < POINTS; ++p) {
        EXPECT_EQ(grid[p].r, 0);
        EXPECT_EQ(grid[p + size + POINTS].i, 0);
    }
    const auto at = [&](int j) { return grid[POINTS + ((j % size) + size) % size]; };
    for (int m = 0; m < POINTS; ++m) {
        EXPECT_FLOAT_EQ(at(-3 + m).r, low.weight[m]) << "node " << -3 + m;
        EXPECT_FLOAT_EQ(at(28 + m).i, 2 * high.weight[m]) << "node " << 28 + m;
    }
}

}  // namespace
}  // namespace kq
