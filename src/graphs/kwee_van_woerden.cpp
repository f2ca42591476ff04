#include "graphs/kwee_van_woerden.h"

#include <algorithm>
#include <array>
#include <bit>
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
constexpr double SETTLED_STEPS = 0.5;  // the vertex this close to the middle is the time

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

// The moves that the trials make by their reach, a step at a time, before they stride:
// farther than the minimum of a visual night lies from its middle, so that such a night
// is searched step by step.
constexpr int WALKING_MOVES = 16;

// How far the trials move when the least sum lies at an outer trial, where the parabola
// is only extrapolated. They walk by their reach; a walk that goes on the same way
// becomes strides, each twice the one before, so that the trials cross a long night in a
// few moves. Once they turn back, or the vertex comes within their reach, the minimum
// lies within the last stride, and the strides halve back to the reach.
class Strides {
  public:
    // `direction` is -1 (earlier) or 1 (later). No stride but the reach goes beyond
    // `limit_steps`: the room left for three pairs, or the vertex of an upward parabola.
    double next(int direction, double limit_steps) {
        if (closing_in_ || (direction_ != 0 && direction != direction_)) {
            closing_in_ = true;
            steps_ = std::max(TRIAL_REACH_STEPS, steps_ / 2);
        } else if (++walked_ > WALKING_MOVES) {
            steps_ *= 2;
        }
        direction_ = direction;
        while (steps_ > TRIAL_REACH_STEPS && steps_ > limit_steps) {
            steps_ /= 2;
        }
        return steps_;
    }

    // The vertex lies within the reach of the trials: the minimum is near.
    void close_in() {
        closing_in_ = true;
        steps_ = TRIAL_REACH_STEPS;
    }

    // From here on each move depends on the middle it starts from alone.
    bool at_reach() const { return closing_in_ && steps_ == TRIAL_REACH_STEPS; }

  private:
    double steps_ = TRIAL_REACH_STEPS;
    int direction_ = 0;  // of the last move
    int walked_ = 0;     // moves the same way
    bool closing_in_ = false;
};

// Once each move depends on its middle alone, a middle met again means that the moves go
// round for ever (as on a night that only fades, between two middles a step apart whose
// pairs differ by one).
bool met_before(const std::vector<double>& middles, double middle) {
    constexpr double SAME_STEPS = 1e-9;
    return std::ranges::any_of(
        middles, [middle](double earlier) { return std::abs(earlier - middle) < SAME_STEPS; });
}

// After its walk a search crosses the night in at most as many doubling strides as the
// count of observations has binary digits, and closes in with as many halving ones;
// these are the centres left for the vertex to settle. A search that needs more never
// settles.
constexpr int SETTLING_CENTRES = 16;

int most_centres(long count) {
    return WALKING_MOVES + 2 * std::bit_width(static_cast<unsigned long>(count)) + SETTLING_CENTRES;
}

}  // namespace

KweeVanWoerdenSearch kwee_van_woerden_search(std::span<const double> jds,
                                             std::span<const double> magnitudes) {
    if (jds.size() != magnitudes.size()) {
        throw std::logic_error("kwee_van_woerden_minimum: as many magnitudes as dates");
    }
    KweeVanWoerdenSearch search;
    if (jds.size() < 2) {
        return search;
    }
    const double first_jd = *std::ranges::min_element(jds);
    const std::vector<Point> series = sorted_series(jds, magnitudes, first_jd);
    const long count = static_cast<long>(series.size());
    const double step_days = series.back().days / static_cast<double>(count - 1);
    if (!(step_days > 0)) {
        return search;
    }
    const std::vector<double> steps = equal_steps(series, step_days);

    // Middles in steps from the first point, and the farthest ones with three pairs.
    const double last = static_cast<double>(count - 1);
    const double earliest_middle = KWEE_VAN_WOERDEN_MIN_PAIRS + TRIAL_REACH_STEPS;
    const double latest_middle = last - earliest_middle;
    double middle = last / 2;
    Strides strides;
    std::vector<double> middles_at_reach;
    const int centres = most_centres(count);
    for (int centre = 0; centre < centres; ++centre) {
        if (strides.at_reach()) {
            if (met_before(middles_at_reach, middle)) {
                return search;
            }
            middles_at_reach.push_back(middle);
        }
        const TrialSums trials = trial_sums(steps, middle);
        if (trials.pairs < KWEE_VAN_WOERDEN_MIN_PAIRS) {
            return search;
        }
        search.trials += TRIALS;
        const Parabola parabola = least_squares_parabola(TRIAL_OFFSETS, trials.sums);
        const bool upward = opens_upward(parabola, trials);
        const double vertex_offset = upward ? -parabola.b / (2 * parabola.a) : 0;  // in steps
        if (upward && std::abs(vertex_offset) < SETTLED_STEPS) {
            search.minimum = {first_jd + (middle + vertex_offset) * step_days,
                              timing_error(trials, parabola, step_days)};
            return search;
        }
        if (upward && std::abs(vertex_offset) <= TRIAL_REACH_STEPS) {
            middle += vertex_offset;
            strides.close_in();
            continue;
        }
        // Beyond the outer trials the parabola is extrapolated, and the sums there grow
        // more slowly than it does, or bend the other way: the trials move toward the
        // least sum when it lies at an outer trial.
        const auto least = std::ranges::min_element(trials.sums) - trials.sums.begin();
        const double vertex_steps = upward ? std::abs(vertex_offset) : last;
        if (least == 0) {
            middle -= strides.next(-1, std::min(middle - earliest_middle, vertex_steps));
        } else if (least == TRIALS - 1) {
            middle += strides.next(1, std::min(latest_middle - middle, vertex_steps));
        } else {
            return search;
        }
    }
    return search;
}

std::optional<KweeVanWoerdenMinimum> kwee_van_woerden_minimum(std::span<const double> jds,
                                                              std::span<const double> magnitudes) {
    return kwee_van_woerden_search(jds, magnitudes).minimum;
}

}  // namespace kq
