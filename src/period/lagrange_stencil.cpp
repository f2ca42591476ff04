#include "period/lagrange_stencil.h"

#include <cmath>

namespace kq {
namespace {

constexpr int POINTS = LagrangeStencil::POINTS;

// The denominators of the Lagrange weights over the nodes 0 .. POINTS - 1:
// the product over l != m of (m - l).
constexpr std::array<double, POINTS> lagrange_denominators() {
    std::array<double, POINTS> denominators{};
    for (int m = 0; m < POINTS; ++m) {
        double product = 1;
        for (int l = 0; l < POINTS; ++l) {
            if (l != m) {
                product *= m - l;
            }
        }
        denominators[m] = product;
    }
    return denominators;
}
constexpr std::array<double, POINTS> LAGRANGE_DENOMINATORS = lagrange_denominators();

}  // namespace

LagrangeStencil lagrange_stencil(double u) {
    // The coordinate lies between the two middle nodes, where the interpolation is best.
    const int first = static_cast<int>(std::floor(u)) - (POINTS / 2 - 1);
    const double x = u - first;
    // The numerator of node m's weight is the product over l != m of (x - l): the
    // products of the factors left of m times those right of m.
    std::array<double, POINTS> left{};
    std::array<double, POINTS> right{};
    left[0] = 1;
    for (int m = 1; m < POINTS; ++m) {
        left[m] = left[m - 1] * (x - (m - 1));
    }
    right[POINTS - 1] = 1;
    for (int m = POINTS - 2; m >= 0; --m) {
        right[m] = right[m + 1] * (x - (m + 1));
    }
    LagrangeStencil stencil;
    stencil.first = first + POINTS;
    for (int m = 0; m < POINTS; ++m) {
        stencil.weight[m] = static_cast<float>(left[m] * right[m] / LAGRANGE_DENOMINATORS[m]);
    }
    return stencil;
}

void wrap_padding(std::vector<kiss_fft_cpx>& padded_grid, int size, int width) {
    for (int p = 0; p < POINTS * width; ++p) {
        kiss_fft_cpx& below = padded_grid[p];
        kiss_fft_cpx& above = padded_grid[p + (size + POINTS) * width];
        padded_grid[p + size * width].r += below.r;
        padded_grid[p + size * width].i += below.i;
        padded_grid[p + POINTS * width].r += above.r;
        padded_grid[p + POINTS * width].i += above.i;
        below = above = kiss_fft_cpx{0, 0};
    }
}

}  // namespace kq
