#include "period/lomb_scargle.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "period/unit_circle.h"
#include "platform/run_time_error.h"

namespace kq {
namespace {

constexpr std::size_t FEWEST_OBSERVATIONS = 10;

}  // namespace

CentredSeries centre_series(std::span<const double> jd, std::span<const double> magnitude) {
    assert(jd.size() == magnitude.size() && "one magnitude for each Julian Date");
    CentredSeries series;
    const std::size_t count = jd.size();
    double first_jd = INFINITY;
    double last_jd = -INFINITY;
    double magnitude_sum = 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (!std::isfinite(jd[i]) || !std::isfinite(magnitude[i])) {
            continue;
        }
        series.time_days.push_back(jd[i]);
        series.magnitude.push_back(magnitude[i]);
        first_jd = std::min(first_jd, jd[i]);
        last_jd = std::max(last_jd, jd[i]);
        magnitude_sum += magnitude[i];
    }
    const std::size_t usable = series.time_days.size();
    if (usable < FEWEST_OBSERVATIONS || !(last_jd > first_jd)) {
        throw RunTimeError("Not enough observations");
    }
    const double mean = magnitude_sum / static_cast<double>(usable);
    double square_sum = 0;
    for (std::size_t i = 0; i < usable; ++i) {
        series.time_days[i] -= first_jd;
        series.magnitude[i] -= mean;
        square_sum += series.magnitude[i] * series.magnitude[i];
    }
    series.span_days = last_jd - first_jd;
    series.variance = square_sum / static_cast<double>(usable);
    return series;
}

double power_from_sums(const TrigSums& sums, double variance) {
    const double c = sums.window.real();
    const double s = sums.window.imag();
    const double yc = sums.signal.real();
    const double ys = sums.signal.imag();
    // cos^2 = (1 + cos 2x) / 2, sin^2 = (1 - cos 2x) / 2, sin cos = sin 2x / 2.
    const double cc = (1 + sums.window_double.real()) / 2 - c * c;
    const double ss = (1 - sums.window_double.real()) / 2 - s * s;
    const double cs = sums.window_double.imag() / 2 - c * s;
    const double determinant = cc * ss - cs * cs;
    if (!(determinant > 0) || !(variance > 0)) {
        return 0;
    }
    const double explained = ss * yc * yc + cc * ys * ys - 2 * cs * yc * ys;
    return std::clamp(explained / (variance * determinant), 0.0, 1.0);
}

TrigSums exact_sums(const CentredSeries& series, double frequency_per_day) {
    double signal_cos = 0, signal_sin = 0, window_cos = 0, window_sin = 0;
    double double_cos = 0, double_sin = 0;
    for (std::size_t i = 0; i < series.time_days.size(); ++i) {
        const auto [cos, sin] = cos_sin_of_cycles(frequency_per_day * series.time_days[i]);
        signal_cos += series.magnitude[i] * cos;
        signal_sin += series.magnitude[i] * sin;
        window_cos += cos;
        window_sin += sin;
        double_cos += cos * cos - sin * sin;
        double_sin += 2 * cos * sin;
    }
    const double count = static_cast<double>(series.time_days.size());
    return TrigSums{{signal_cos / count, signal_sin / count},
                    {window_cos / count, window_sin / count},
                    {double_cos / count, double_sin / count}};
}

}  // namespace kq
