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
// sums taken again (on the outer trial with the least sum when the vertex lies beyond
// the trials, where the parabola is only extrapolated). Nothing when fewer than three
// pairs fit or the parabola does not open upward.
std::optional<KweeVanWoerdenMinimum> kwee_van_woerden_minimum(std::span<const double> jds,
                                                              std::span<const double> magnitudes);

}  // namespace kq
