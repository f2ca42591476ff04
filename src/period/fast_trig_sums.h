#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include <kiss_fft.h>

#include "period/frequency_grid.h"
#include "period/lagrange_stencil.h"
#include "period/lomb_scargle.h"

namespace kq {

// The periodogram's sums at every frequency of a grid, block after block, in
// O(N + L log L) per block of frequencies instead of O(N) per frequency (Press & Rybicki
// 1989). Each observation is spread ("extirpolated") onto a regular time grid of L points
// with Lagrange weights, so that one FFT of that grid gives the sums at L frequencies
// around a block's centre; the block keeps the middle L / 4 of them, where interpolating
// e^(i w t) from 8 grid points per cycle or more is accurate. Only one block of sums is
// held at a time: the memory is that of the observations plus one block.
class FastTrigSums {
  public:
    FastTrigSums(const CentredSeries& series, const FrequencyGrid& grid);
    ~FastTrigSums();
    FastTrigSums(const FastTrigSums&) = delete;
    FastTrigSums& operator=(const FastTrigSums&) = delete;

    // The grid's frequencies in one block (fewer in the last one).
    std::int64_t block_size() const { return block_size_; }

    // The sums at the grid's next block of frequencies, in grid order; empty once the
    // grid is done. The span is valid until the next call.
    std::span<const TrigSums> next_block();

  private:
    struct FftDeleter {
        void operator()(kiss_fft_state* state) const;
    };
    void spread_block();
    void transform_block();

    const CentredSeries& series_;
    FrequencyGrid grid_;
    int fft_size_ = 0;
    std::int64_t block_size_ = 0;
    std::int64_t next_index_ = 0;
    // Where each observation falls on the time grid of the frequencies' spacing, and of
    // twice that spacing.
    std::vector<LagrangeStencil> single_stencils_;
    std::vector<LagrangeStencil> double_stencils_;
    std::vector<double> phase_re_, phase_im_;  // e^(2 pi i f t) at the block's centre f
    std::vector<double> step_re_, step_im_;    // from one block's centre to the next
    // The time grids, with room on both sides for stencils that wrap around: the signal's
    // and the window's interleaved (they share their stencils), the double angle's.
    std::vector<kiss_fft_cpx> single_grid_, double_grid_;
    std::vector<kiss_fft_cpx> signal_out_, window_out_, double_out_;
    std::vector<TrigSums> sums_;
    std::unique_ptr<kiss_fft_state, FftDeleter> fft_;
};

}  // namespace kq
