#pragma once

#include <cstdint>
#include <optional>

namespace kq {

// The periods searched, in days.
struct PeriodRange {
    double shortest_days = 0;
    double longest_days = 0;
};

// The range from the observer's answers, an empty answer taking its default: 0.2 days for
// the shortest period, half the span of the observations (at least twice the shortest)
// for the longest. Refuses a shortest period not above 0 or not below the longest, and
// answers that are not finite, with "Bad period range".
PeriodRange resolve_period_range(std::optional<double> shortest_days,
                                 std::optional<double> longest_days, double span_days);

// The frequencies searched: from 1 / longest to 1 / shortest in steps of 1 / (5 x span), a
// fifth of the width of a peak, so that no peak falls between two frequencies.
struct FrequencyGrid {
    double first_per_day = 0;
    double step_per_day = 0;
    std::int64_t count = 0;

    double frequency(std::int64_t index) const {
        return first_per_day + static_cast<double>(index) * step_per_day;
    }
    double last_per_day() const { return frequency(count - 1); }
};

// Refuses, with "Bad period range", a grid of more than 2^24 frequencies: too long to
// search in a few seconds.
FrequencyGrid make_frequency_grid(const PeriodRange& range, double span_days);

// The pixel column, of `columns` from left to right, that shows the grid's frequency
// `index`: every column shows an equal share of the grid, the lowest frequencies at the
// left. With fewer frequencies than columns, a frequency is shown from its column up to the
// next frequency's.
int column_of_frequency(std::int64_t index, std::int64_t count, int columns);

}  // namespace kq
