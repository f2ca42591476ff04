#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "period/frequency_grid.h"
#include "period/peaks.h"

namespace kq {

// What a period search is given: the observations (fainter-than estimates already left
// out), the observer's answers (empty for the defaults) and the width of the drawing.
struct PeriodSearchRequest {
    std::span<const double> jd;
    std::span<const double> magnitude;
    std::optional<double> shortest_days;
    std::optional<double> longest_days;
    int columns = 1;  // pixel columns of the periodogram, 1 to 32767
    // Called now and then with the fraction of the work done, 0 to 1, last with 1. It may
    // throw to abandon the search: the exception passes through `search_periods`.
    std::function<void(double fraction_done)> progress;
};

// What a screen needs of a periodogram: the grid searched, the highest power that each
// pixel column shows, and the strongest peaks with their exact powers.
struct Periodogram {
    PeriodRange range;
    FrequencyGrid grid;
    std::vector<double> column_power;  // one per column, lowest frequencies first
    std::vector<Peak> peaks;           // up to 5, more than 1 / span apart, strongest first
};

// The floating-mean generalized Lomb-Scargle periodogram of the observations over the
// grid of the range, computed block after block of frequencies by the fast sums (its
// powers within 1e-3 of the exact ones, about 1e-4 in practice), and the five strongest
// peaks found there, each refined to its top with the exact sums. Refuses "Not enough
// observations" (fewer than 10 usable ones) and "Bad period range".
Periodogram search_periods(const PeriodSearchRequest& request);

}  // namespace kq
