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

// Adds values x weight to the stencil's grid points, on a grid that interleaves `Width`
// complex values at each point (value k of point p at index Width p + k) and holds the
// padding of POINTS points on both sides.
template <int Width>
inline void spread(kiss_fft_cpx* padded_grid, const LagrangeStencil& stencil,
                   const std::array<kiss_fft_cpx, Width>& values) {
    kiss_fft_cpx* point = padded_grid + Width * stencil.first;
    for (int m = 0; m < LagrangeStencil::POINTS; ++m) {
        const float weight = stencil.weight[m];
        for (int k = 0; k < Width; ++k) {
            point[Width * m + k].r += weight * values[k].r;
            point[Width * m + k].i += weight * values[k].i;
        }
    }
}

// Adds each padding point into the grid point it stands for on a periodic grid of `size`
// points of `width` interleaved values, and clears the padding.
void wrap_padding(std::vector<kiss_fft_cpx>& padded_grid, int size, int width);

}  // namespace kq
