#include "period/peaks.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace kq {
namespace {

bool weaker(const GridPeak& a, const GridPeak& b) {
    return a.power > b.power;  // std::push_heap keeps the "largest" at the front: the weakest
}

bool stronger(const GridPeak& a, const GridPeak& b) {
    return a.power > b.power || (a.power == b.power && a.index < b.index);
}

// Brent's search has found the top when it is this close, relative to the frequency: the
// period's sixth significant digit is then certain.
constexpr double RELATIVE_TOLERANCE = 1e-8;
constexpr int LONGEST_CLIMB = 2;
constexpr int MOST_EVALUATIONS = 60;

// The maximum of `power` between low and high, starting from a point between them that is
// at least as high as both ends (Brent 1973, "localmin", on minus the power).
template <class Power>
Peak brent_maximum(Power&& power, double low, double high, double start, double start_power) {
    const double golden = (3 - std::sqrt(5.0)) / 2;
    double x = start, w = start, v = start;
    double fx = -start_power, fw = fx, fv = fx;
    double d = 0, e = 0;
    for (int evaluation = 0; evaluation < MOST_EVALUATIONS; ++evaluation) {
        const double middle = (low + high) / 2;
        const double tolerance = RELATIVE_TOLERANCE * std::abs(x) + 1e-300;
        const double tolerance2 = 2 * tolerance;
        if (std::abs(x - middle) <= tolerance2 - (high - low) / 2) {
            break;
        }
        double p = 0, q = 0, r = 0;
        if (std::abs(e) > tolerance) {
            r = (x - w) * (fx - fv);
            q = (x - v) * (fx - fw);
            p = (x - v) * q - (x - w) * r;
            q = 2 * (q - r);
            if (q > 0) {
                p = -p;
            } else {
                q = -q;
            }
            r = e;
            e = d;
        }
        if (std::abs(p) < std::abs(q * r / 2) && p > q * (low - x) && p < q * (high - x)) {
            // A parabola through the three best points.
            d = p / q;
            const double u = x + d;
            if (u - low < tolerance2 || high - u < tolerance2) {
                d = x < middle ? tolerance : -tolerance;
            }
        } else {
            // A golden section of the larger part.
            e = x < middle ? high - x : low - x;
            d = golden * e;
        }
        const double u = x + (std::abs(d) >= tolerance ? d : (d > 0 ? tolerance : -tolerance));
        const double fu = -power(u);
        if (fu <= fx) {
            (u < x ? high : low) = x;
            v = w, fv = fw, w = x, fw = fx, x = u, fx = fu;
        } else {
            (u < x ? low : high) = u;
            if (fu <= fw || w == x) {
                v = w, fv = fw, w = u, fw = fu;
            } else if (fu <= fv || v == x || v == w) {
                v = u, fv = fu;
            }
        }
    }
    return Peak{x, 1 / x, -fx};
}

}  // namespace

void PeakCollector::add(double power) {
    const std::int64_t index = next_index_++;
    if (index > 0 && power > last_) {
        risen_to_ = index;
    } else if (index > 0 && power < last_ && risen_to_ >= 0) {
        keep(GridPeak{risen_to_, last_});
        risen_to_ = -1;
    }
    last_ = power;
}

void PeakCollector::keep(GridPeak peak) {
    if (heap_.size() < kept_) {
        heap_.push_back(peak);
        std::push_heap(heap_.begin(), heap_.end(), weaker);
    } else if (kept_ > 0 && peak.power > heap_.front().power) {
        std::pop_heap(heap_.begin(), heap_.end(), weaker);
        heap_.back() = peak;
        std::push_heap(heap_.begin(), heap_.end(), weaker);
    }
}

std::vector<GridPeak> PeakCollector::strongest() const {
    std::vector<GridPeak> peaks = heap_;
    std::sort(peaks.begin(), peaks.end(), stronger);
    return peaks;
}

std::vector<GridPeak> separated_peaks(const std::vector<GridPeak>& strongest_first,
                                      std::int64_t min_steps, std::size_t count) {
    std::vector<GridPeak> chosen;
    for (const GridPeak& candidate : strongest_first) {
        if (chosen.size() == count) {
            break;
        }
        const bool apart = std::all_of(chosen.begin(), chosen.end(), [&](const GridPeak& peak) {
            return std::abs(peak.index - candidate.index) > min_steps;
        });
        if (apart) {
            chosen.push_back(candidate);
        }
    }
    return chosen;
}

std::size_t peaks_to_keep(std::int64_t min_steps, std::size_t count) {
    return count * static_cast<std::size_t>(1 + 2 * (min_steps / 2));
}

Peak refine_peak(const CentredSeries& series, const FrequencyGrid& grid, std::int64_t index) {
    const auto power = [&](double frequency) { return exact_power(series, frequency); };
    const auto power_at = [&](std::int64_t j) { return power(grid.frequency(j)); };
    const std::int64_t last = grid.count - 1;
    std::int64_t top = index;
    double top_power = power_at(top);
    double below = top > 0 ? power_at(top - 1) : -1;
    double above = top < last ? power_at(top + 1) : -1;
    for (int climb = 0; climb < LONGEST_CLIMB; ++climb) {
        if (above > top_power && above >= below) {
            ++top;
            below = top_power;
            top_power = above;
            above = top < last ? power_at(top + 1) : -1;
        } else if (below > top_power) {
            --top;
            above = top_power;
            top_power = below;
            below = top > 0 ? power_at(top - 1) : -1;
        } else {
            break;
        }
    }
    const double low = grid.frequency(std::max<std::int64_t>(top - 1, 0));
    const double high = grid.frequency(std::min(top + 1, last));
    return brent_maximum(power, low, high, grid.frequency(top), top_power);
}

}  // namespace kq
