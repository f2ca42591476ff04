#pragma once

#include <complex>
#include <span>
#include <vector>

namespace kq {

// A light curve made ready for the periodogram: the usable observations (finite Julian
// Date and magnitude) with times counted from the first of them and magnitudes less their
// mean, so that sums over many observations keep their precision. Every observation weighs
// the same.
struct CentredSeries {
    std::vector<double> time_days;  // Julian Date less the earliest one
    std::vector<double> magnitude;  // magnitude less the mean magnitude
    double span_days = 0;           // latest less earliest Julian Date
    double variance = 0;            // mean square of the centred magnitudes
};

// The magnitudes pair with the Julian Dates of the same index. Refuses fewer than 10 usable
// observations, or observations that all fall on one instant, with "Not enough
// observations".
CentredSeries centre_series(std::span<const double> jd, std::span<const double> magnitude);

// The means over the observations that the floating-mean generalized Lomb-Scargle power
// needs at one frequency f (w = 2 pi f, y the centred magnitude).
struct TrigSums {
    std::complex<double> signal;         // mean of y e^(i w t)
    std::complex<double> window;         // mean of e^(i w t)
    std::complex<double> window_double;  // mean of e^(2 i w t)
};

// The power, from 0 (the best sinusoid plus constant explains nothing of the variance) to
// 1 (it explains all of it), of the generalized Lomb-Scargle periodogram with a floating
// mean (Zechmeister & Kuerster 2009, their equations 4 to 5, without the time shift tau:
// the cross term CS takes its place). Degenerate sampling, where a sinusoid cannot be told
// from the constant, and a series without variance give 0.
double power_from_sums(const TrigSums& sums, double variance);

// The sums at one frequency, summed directly over every observation.
TrigSums exact_sums(const CentredSeries& series, double frequency_per_day);

inline double exact_power(const CentredSeries& series, double frequency_per_day) {
    return power_from_sums(exact_sums(series, frequency_per_day), series.variance);
}

}  // namespace kq
