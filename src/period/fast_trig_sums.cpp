#include "period/fast_trig_sums.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "period/unit_circle.h"
#include "platform/run_time_error.h"

namespace kq {
namespace {

// Lagrange interpolation over 8 grid points of e^(i w t) sampled 8 times per cycle or
// more (a block keeps the middle quarter of its FFT's frequencies) errs by about 1e-4 of
// the power or less.
constexpr int FFT_POINTS_PER_FREQUENCY = 4;
constexpr int STENCIL_POINTS = LagrangeStencil::POINTS;
// FFT sizes: large enough that the work per observation, repeated in every block, stays
// below the FFT's own; small enough to stay in the cache and to report progress often.
constexpr int SMALLEST_FFT = 4 * STENCIL_POINTS;
constexpr std::int64_t SMALLEST_BLOCKED_FFT = std::int64_t{1} << 12;
constexpr std::int64_t LARGEST_FFT = std::int64_t{1} << 18;

int fft_size_for(std::size_t observations, std::int64_t frequencies) {
    const std::int64_t whole_grid = std::max<std::int64_t>(
        SMALLEST_FFT,
        std::bit_ceil(static_cast<std::uint64_t>(frequencies) * FFT_POINTS_PER_FREQUENCY));
    const std::int64_t blocked =
        std::clamp<std::int64_t>(std::bit_ceil(observations), SMALLEST_BLOCKED_FFT, LARGEST_FFT);
    return static_cast<int>(std::min(whole_grid, blocked));
}

}  // namespace

void FastTrigSums::FftDeleter::operator()(kiss_fft_state* state) const {
    kiss_fft_free(state);
}

FastTrigSums::FastTrigSums(const CentredSeries& series, const FrequencyGrid& grid)
    : series_(series),
      grid_(grid),
      fft_size_(fft_size_for(series.time_days.size(), grid.count)),
      block_size_(fft_size_ / FFT_POINTS_PER_FREQUENCY),
      fft_(kiss_fft_alloc(fft_size_, 1, nullptr, nullptr)) {
    if (!fft_) {
        throw RunTimeError("Out of memory");
    }
    const std::size_t count = series.time_days.size();
    const double first_centre = grid.frequency(block_size_ / 2);
    const double block_width = static_cast<double>(block_size_) * grid.step_per_day;
    single_stencils_.reserve(count);
    double_stencils_.reserve(count);
    phase_re_.resize(count);
    phase_im_.resize(count);
    step_re_.resize(count);
    step_im_.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        const double t = series.time_days[i];
        // t * step * fft_size is at most a fifth (the double spacing: two fifths) of the grid.
        const double u = std::fmod(t * grid.step_per_day * fft_size_, fft_size_);
        const double v = std::fmod(2 * t * grid.step_per_day * fft_size_, fft_size_);
        single_stencils_.push_back(lagrange_stencil(u));
        double_stencils_.push_back(lagrange_stencil(v));
        const CosSin phase = cos_sin_of_cycles(first_centre * t);
        const CosSin step = cos_sin_of_cycles(block_width * t);
        phase_re_[i] = phase.cos;
        phase_im_[i] = phase.sin;
        step_re_[i] = step.cos;
        step_im_[i] = step.sin;
    }
    const std::size_t padded = static_cast<std::size_t>(fft_size_) + 2 * STENCIL_POINTS;
    single_grid_.assign(2 * padded, kiss_fft_cpx{0, 0});
    double_grid_.assign(padded, kiss_fft_cpx{0, 0});
    for (auto* buffer : {&signal_out_, &window_out_, &double_out_}) {
        buffer->assign(fft_size_, kiss_fft_cpx{0, 0});
    }
    sums_.resize(block_size_);
}

FastTrigSums::~FastTrigSums() = default;

std::span<const TrigSums> FastTrigSums::next_block() {
    if (next_index_ >= grid_.count) {
        return {};
    }
    spread_block();
    transform_block();
    const std::int64_t count = std::min(block_size_, grid_.count - next_index_);
    const double scale = 1 / static_cast<double>(series_.time_days.size());
    for (std::int64_t j = 0; j < count; ++j) {
        // Frequency offsets from the block's centre, -block/2 .. block/2 - 1; the negative
        // ones are at the top of the FFT's output.
        const std::int64_t offset = j - block_size_ / 2;
        const std::size_t at = static_cast<std::size_t>((offset + fft_size_) % fft_size_);
        sums_[j] = TrigSums{{signal_out_[at].r * scale, signal_out_[at].i * scale},
                            {window_out_[at].r * scale, window_out_[at].i * scale},
                            {double_out_[at].r * scale, double_out_[at].i * scale}};
    }
    next_index_ += block_size_;
    return std::span<const TrigSums>(sums_.data(), static_cast<std::size_t>(count));
}

void FastTrigSums::spread_block() {
    const std::size_t count = series_.time_days.size();
    for (std::size_t i = 0; i < count; ++i) {
        const double re = phase_re_[i];
        const double im = phase_im_[i];
        const double y = series_.magnitude[i];
        spread<2>(single_grid_.data(), single_stencils_[i],
                  {{{static_cast<float>(y * re), static_cast<float>(y * im)},
                    {static_cast<float>(re), static_cast<float>(im)}}});
        spread<1>(double_grid_.data(), double_stencils_[i],
                  {{{static_cast<float>(re * re - im * im), static_cast<float>(2 * re * im)}}});
        phase_re_[i] = re * step_re_[i] - im * step_im_[i];
        phase_im_[i] = re * step_im_[i] + im * step_re_[i];
    }
}

void FastTrigSums::transform_block() {
    wrap_padding(single_grid_, fft_size_, 2);
    const kiss_fft_cpx* single = single_grid_.data() + 2 * STENCIL_POINTS;
    kiss_fft_stride(fft_.get(), single, signal_out_.data(), 2);
    kiss_fft_stride(fft_.get(), single + 1, window_out_.data(), 2);
    std::fill(single_grid_.begin(), single_grid_.end(), kiss_fft_cpx{0, 0});
    wrap_padding(double_grid_, fft_size_, 1);
    kiss_fft(fft_.get(), double_grid_.data() + STENCIL_POINTS, double_out_.data());
    std::fill(double_grid_.begin(), double_grid_.end(), kiss_fft_cpx{0, 0});
}

}  // namespace kq
