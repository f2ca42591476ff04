#pragma once

#include <optional>
#include <span>

namespace kq {

// The time of minimum of an eclipse by the method of Kwee and van Woerden (1956), with
// the error estimated from the noise of the magnitude pairs as Deeg (2021, Galaxies 9,
// 1) revised it. Pure arithmetic on the Julian Dates and magnitudes of one series.
struct KweeVanWoerdenMinimum {
    double jd = 0;
    double error_days = 0;
};

// The fewest mirrored pairs the sums may have.
inline constexpr int KWEE_VAN_WOERDEN_MIN_PAIRS = 3;

// The series (in any order; it is sorted by Julian Date) is interpolated linearly to N
// equal steps from its first to its last date. Five trial times half a step apart
// around the middle each give the sum of the squared differences of the magnitudes
// mirrored about them (1, 2, ... steps to either side, read off the straight lines
// between the steps), every trial with the same number of pairs; the vertex of the
// least-squares parabola through the five sums is the time of minimum. While the vertex
// lies half a step or more from the middle trial, the trials are centred on it and the
// sums taken again. Where the vertex lies beyond the trials, and the parabola is only
// extrapolated, the trials move toward the outer trial with the least sum: a step at a
// time, then, on a long way, in strides that double while they go on and halve once they
// turn back. Nothing when fewer than three pairs fit, the parabola does not open upward,
// or the trials never settle (they come back to a middle they left, or take more than a
// few times log2 N middles).
std::optional<KweeVanWoerdenMinimum> kwee_van_woerden_minimum(std::span<const double> jds,
                                                              std::span<const double> magnitudes);

// The same search, with the work it took: each trial sums up to N / 2 mirrored pairs.
struct KweeVanWoerdenSearch {
    std::optional<KweeVanWoerdenMinimum> minimum;
    long trials = 0;  // sums of mirrored pairs taken
};
KweeVanWoerdenSearch kwee_van_woerden_search(std::span<const double> jds,
                                             std::span<const double> magnitudes);

}  // namespace kq
