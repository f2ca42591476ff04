#include "graphs/kwee_van_woerden.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace kq {
namespace {

struct Point {
    double days = 0;  // after the first observation
    double magnitude = 0;
};

std::vector<Point> sorted_series(std::span<const double> jds, std::span<const double> magnitudes,
                                 double first_jd) {
    std::vector<Point> series;
    series.reserve(jds.size());
    for (std::size_t i = 0; i < jds.size(); ++i) {
        series.push_back({jds[i] - first_jd, magnitudes[i]});
    }
    std::ranges::stable_sort(series, {}, &Point::days);
    return series;
}

// The magnitudes at `count` equal steps from the first point to the last, by straight
// lines between neighbouring points (of points at the same time, the later one counts).
std::vector<double> equal_steps(const std::vector<Point>& series, double step_days) {
    const std::size_t count = series.size();
    std::vector<double> magnitudes(count);
    std::size_t segment = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const double days = static_cast<double>(i) * step_days;
        while (segment + 2 < count && series[segment + 1].days <= days) {
            ++segment;
        }
        if (i + 1 == count) {
            magnitudes[i] = series.back().magnitude;
            continue;
        }
        const Point& left = series[segment];
        const Point& right = series[segment + 1];
        const double span_days = right.days - left.days;
        const double fraction =
            span_days > 0 ? std::clamp((days - left.days) / span_days, 0.0, 1.0) : 1.0;
        magnitudes[i] = left.magnitude + fraction * (right.magnitude - left.magnitude);
    }
    return magnitudes;
}

// The magnitude at a time counted in steps from the first point (0 to count - 1), by a
// straight line between the two points around it.
double magnitude_at(const std::vector<double>& steps, double position) {
    const double last = static_cast<double>(steps.size() - 1);
    const double clamped = std::clamp(position, 0.0, last);
    const auto below = static_cast<std::size_t>(std::min(std::floor(clamped), last - 1));
    const double fraction = clamped - static_cast<double>(below);
    return steps[below] + fraction * (steps[below + 1] - steps[below]);
}

// The sum of the squared differences of the magnitudes mirrored about a trial time, at
// 1, 2, ... `pairs` steps to either side. Every trial pairs magnitudes the same distance
// apart, so that a steady rise or fall gives every trial the same sum.
double mirrored_sum(const std::vector<double>& steps, double trial, long pairs) {
    double sum = 0;
    for (long j = 1; j <= pairs; ++j) {
        const double distance = static_cast<double>(j);
        const double difference =
            magnitude_at(steps, trial - distance) - magnitude_at(steps, trial + distance);
        sum += difference * difference;
    }
    return sum;
}

struct Parabola {
    double a = 0;  // S = a u^2 + b u + c
    double b = 0;
    double c = 0;
};

// The least-squares parabola through the points (u, s), by the normal equations.
template <std::size_t N>
Parabola least_squares_parabola(const std::array<double, N>& u, const std::array<double, N>& s) {
    double s0 = static_cast<double>(N), s1 = 0, s2 = 0, s3 = 0, s4 = 0;
    double t0 = 0, t1 = 0, t2 = 0;
    for (std::size_t k = 0; k < N; ++k) {
        const double u2 = u[k] * u[k];
        s1 += u[k];
        s2 += u2;
        s3 += u2 * u[k];
        s4 += u2 * u2;
        t0 += s[k];
        t1 += s[k] * u[k];
        t2 += s[k] * u2;
    }
    // | s4 s3 s2 | |a|   |t2|
    // | s3 s2 s1 | |b| = |t1|
    // | s2 s1 s0 | |c|   |t0|
    const auto determinant = [](double m00, double m01, double m02, double m10, double m11,
                                double m12, double m20, double m21, double m22) {
        return m00 * (m11 * m22 - m12 * m21) - m01 * (m10 * m22 - m12 * m20) +
               m02 * (m10 * m21 - m11 * m20);
    };
    const double d = determinant(s4, s3, s2, s3, s2, s1, s2, s1, s0);
    return {determinant(t2, s3, s2, t1, s2, s1, t0, s1, s0) / d,
            determinant(s4, t2, s2, s3, t1, s1, s2, t0, s0) / d,
            determinant(s4, s3, t2, s3, s2, t1, s2, s1, t0) / d};
}

constexpr int TRIALS = 5;
constexpr std::array<double, TRIALS> TRIAL_OFFSETS = {-1, -0.5, 0, 0.5, 1};  // in steps
constexpr double TRIAL_REACH_STEPS = 1;

struct TrialSums {
    std::array<double, TRIALS> sums{};
    long pairs = 0;
};

// The sums of the five trials around a middle time (in steps), all with as many pairs as
// the outer trials have room for.
TrialSums trial_sums(const std::vector<double>& steps, double middle) {
    const double last = static_cast<double>(steps.size() - 1);
    const double room =
        std::min(middle + TRIAL_OFFSETS.front(), last - (middle + TRIAL_OFFSETS.back()));
    TrialSums trials;
    // A whole number of steps that the rounding of the middle must not lose.
    trials.pairs = room < 0 ? 0 : static_cast<long>(std::floor(room + 1e-9));
    if (trials.pairs >= KWEE_VAN_WOERDEN_MIN_PAIRS) {
        for (int k = 0; k < TRIALS; ++k) {
            trials.sums[k] = mirrored_sum(steps, middle + TRIAL_OFFSETS[k], trials.pairs);
        }
    }
    return trials;
}

// A curvature lost in the rounding of the sums (equal sums, as a straight line gives)
// is none.
bool opens_upward(const Parabola& parabola, const TrialSums& trials) {
    constexpr double RELATIVE_PRECISION = 1e-9;
    return parabola.a > RELATIVE_PRECISION * *std::ranges::max_element(trials.sums);
}

// The best pairing's sum is taken as the noise of the pairs alone: each difference has
// twice a magnitude's variance, rms^2 = S_least / (2 (pairs - 1)). The error of the time
// is then sqrt(2 rms^2 / A), A the curvature of the sums per day squared.
double timing_error(const TrialSums& trials, const Parabola& parabola, double step_days) {
    const double least_sum = *std::ranges::min_element(trials.sums);
    const double curvature_per_day2 = parabola.a / (step_days * step_days);
    return std::sqrt(least_sum / (static_cast<double>(trials.pairs - 1) * curvature_per_day2));
}

}  // namespace

std::optional<KweeVanWoerdenMinimum> kwee_van_woerden_minimum(std::span<const double> jds,
                                                              std::span<const double> magnitudes) {
    if (jds.size() != magnitudes.size()) {
        throw std::logic_error("kwee_van_woerden_minimum: as many magnitudes as dates");
    }
    if (jds.size() < 2) {
        return std::nullopt;
    }
    const double first_jd = *std::ranges::min_element(jds);
    const std::vector<Point> series = sorted_series(jds, magnitudes, first_jd);
    const long count = static_cast<long>(series.size());
    const double step_days = series.back().days / static_cast<double>(count - 1);
    if (!(step_days > 0)) {
        return std::nullopt;
    }
    const std::vector<double> steps = equal_steps(series, step_days);

    double middle = static_cast<double>(count - 1) / 2;  // in steps from the first point
    // Each move is half a step or more; a series that never settles ends the search.
    for (long moves = 0; moves <= 4 * count; ++moves) {
        const TrialSums trials = trial_sums(steps, middle);
        if (trials.pairs < KWEE_VAN_WOERDEN_MIN_PAIRS) {
            return std::nullopt;
        }
        const Parabola parabola = least_squares_parabola(TRIAL_OFFSETS, trials.sums);
        const bool upward = opens_upward(parabola, trials);
        const double vertex_offset = upward ? -parabola.b / (2 * parabola.a) : 0;  // in steps
        if (upward && std::abs(vertex_offset) < 0.5) {
            return KweeVanWoerdenMinimum{first_jd + (middle + vertex_offset) * step_days,
                                         timing_error(trials, parabola, step_days)};
        }
        if (upward && std::abs(vertex_offset) <= TRIAL_REACH_STEPS) {
            middle += vertex_offset;
            continue;
        }
        // Beyond the outer trials the parabola is extrapolated, and the sums there grow
        // more slowly than it does, or bend the other way: the trials move toward the
        // least sum by their reach when it lies at an outer trial.
        const auto least = std::ranges::min_element(trials.sums) - trials.sums.begin();
        if (least == 0) {
            middle -= TRIAL_REACH_STEPS;
        } else if (least == TRIALS - 1) {
            middle += TRIAL_REACH_STEPS;
        } else {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

}  // namespace kq
