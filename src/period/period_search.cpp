#include "period/period_search.h"

#include <algorithm>

#include "period/fast_trig_sums.h"
#include "period/lomb_scargle.h"

namespace kq {
namespace {

constexpr std::size_t PEAKS_SHOWN = 5;
// Peaks closer than the width of a peak, 1 / span, are one peak and its shoulders.
constexpr std::int64_t STEPS_BETWEEN_PEAKS = 5;
// The share of the progress given to scanning the grid; refining the peaks has the rest.
constexpr double SCAN_SHARE = 0.9;
constexpr int MOST_COLUMNS = 32767;

// The highest power per pixel column, filled in frequency after frequency.
class ColumnMaxima {
  public:
    ColumnMaxima(std::int64_t count, int columns) : count_(count), power_(columns, -1) {}

    void add(std::int64_t index, double power) {
        double& column = power_[column_of_frequency(index, count_, columns())];
        column = std::max(column, power);
    }

    // With fewer frequencies than columns, a column between two frequencies shows the one
    // to its left.
    std::vector<double> finish() && {
        for (std::size_t c = 1; c < power_.size(); ++c) {
            if (power_[c] < 0) {
                power_[c] = power_[c - 1];
            }
        }
        return std::move(power_);
    }

  private:
    int columns() const { return static_cast<int>(power_.size()); }

    std::int64_t count_;
    std::vector<double> power_;
};

void report(const PeriodSearchRequest& request, double fraction) {
    if (request.progress) {
        request.progress(fraction);
    }
}

}  // namespace

Periodogram search_periods(const PeriodSearchRequest& request) {
    const CentredSeries series = centre_series(request.jd, request.magnitude);
    Periodogram result;
    result.range =
        resolve_period_range(request.shortest_days, request.longest_days, series.span_days);
    result.grid = make_frequency_grid(result.range, series.span_days);

    FastTrigSums sums(series, result.grid);
    ColumnMaxima columns(result.grid.count, std::clamp(request.columns, 1, MOST_COLUMNS));
    PeakCollector collector(peaks_to_keep(STEPS_BETWEEN_PEAKS, PEAKS_SHOWN));
    std::int64_t index = 0;
    for (auto block = sums.next_block(); !block.empty(); block = sums.next_block()) {
        for (const TrigSums& at : block) {
            const double power = power_from_sums(at, series.variance);
            columns.add(index++, power);
            collector.add(power);
        }
        report(request,
               SCAN_SHARE * static_cast<double>(index) / static_cast<double>(result.grid.count));
    }
    result.column_power = std::move(columns).finish();

    const std::vector<GridPeak> chosen =
        separated_peaks(collector.strongest(), STEPS_BETWEEN_PEAKS, PEAKS_SHOWN);
    for (const GridPeak& peak : chosen) {
        result.peaks.push_back(refine_peak(series, result.grid, peak.index));
        report(request, SCAN_SHARE + (1 - SCAN_SHARE) * static_cast<double>(result.peaks.size()) /
                                         static_cast<double>(chosen.size()));
    }
    std::stable_sort(result.peaks.begin(), result.peaks.end(),
                     [](const Peak& a, const Peak& b) { return a.power > b.power; });
    report(request, 1);
    return result;
}

}  // namespace kq
