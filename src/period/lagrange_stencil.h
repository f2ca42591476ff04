#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include <kiss_fft.h>

namespace kq {

// The grid points and weights that spread ("extirpolate", Press & Rybicki 1989) a value
// at a fractional grid coordinate onto the grid around it: the weights of Lagrange
// interpolation from those points, so that summing a smooth function over the grid,
// times the spread values, gives the function at the coordinate times the value, to the
// interpolation's accuracy.
struct LagrangeStencil {
    static constexpr int POINTS = 8;

    std::int32_t first = 0;  // the first grid point, counted from a padding of POINTS
    std::array<float, POINTS> weight{};
};

// The stencil at grid coordinate u (0 <= u < 2^31 - 2 POINTS).
LagrangeStencil lagrange_stencil(double u);

// Adds value x weight to the stencil's grid points. The grid holds the padding of POINTS
// points on both sides.
inline void spread(kiss_fft_cpx* padded_grid, const LagrangeStencil& stencil, float re, float im) {
    kiss_fft_cpx* point = padded_grid + stencil.first;
    for (int m = 0; m < LagrangeStencil::POINTS; ++m) {
        point[m].r += stencil.weight[m] * re;
        point[m].i += stencil.weight[m] * im;
    }
}

// Adds each padding point into the grid point it stands for on a periodic grid of `size`
// points, and clears the padding.
void wrap_padding(std::vector<kiss_fft_cpx>& padded_grid, int size);

}  // namespace kq
