#include "period/peaks.h"

#include <gtest/gtest.h>

namespace kq {
namespace {

std::vector<GridPeak> collect(const std::vector<double>& powers, std::size_t kept) {
    PeakCollector collector(kept);
    for (const double power : powers) {
        collector.add(power);
    }
    return collector.strongest();
}

std::vector<std::int64_t> indexes(const std::vector<GridPeak>& peaks) {
    std::vector<std::int64_t> result;
    for (const GridPeak& peak : peaks) {
        result.push_back(peak.index);
    }
    return result;
}

TEST(PeakCollector, KeepsTheStrongestInteriorLocalMaxima) {
    struct Case {
        const char* name;
        std::vector<double> powers;
        std::size_t kept;
        std::vector<std::int64_t> expected;  // strongest first
    };
    const Case cases[] = {
        {"three maxima", {0.1, 0.5, 0.2, 0.3, 0.1, 0.9, 0.4}, 10, {5, 1, 3}},
        {"only the two strongest kept", {0.1, 0.5, 0.2, 0.3, 0.1, 0.9, 0.4}, 2, {5, 1}},
        {"the ends are no peaks", {0.9, 0.5, 0.6, 0.2, 0.8}, 10, {2}},
        {"a plateau counts once, at its start", {0.1, 0.4, 0.4, 0.4, 0.1}, 10, {1}},
        {"a rising shelf is no peak", {0.1, 0.4, 0.4, 0.6, 0.1}, 10, {3}},
        {"equal maxima, lower frequency first", {0.1, 0.7, 0.2, 0.7, 0.1}, 10, {1, 3}},
        {"flat", {0.3, 0.3, 0.3, 0.3}, 10, {}},
        {"too short for a peak", {0.1, 0.9}, 10, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(indexes(collect(c.powers, c.kept)), c.expected) << c.name;
    }
}

TEST(SeparatedPeaks, ChoosesGreedilyMoreThanTheGivenStepsApart) {
    const std::vector<GridPeak> strongest_first = {{100, 0.9}, {105, 0.8}, {106, 0.7}, {94, 0.6},
                                                   {95, 0.5},  {200, 0.4}, {300, 0.3}};
    EXPECT_EQ(indexes(separated_peaks(strongest_first, 5, 5)),
              (std::vector<std::int64_t>{100, 106, 94, 200, 300}));
    EXPECT_EQ(indexes(separated_peaks(strongest_first, 5, 2)),
              (std::vector<std::int64_t>{100, 106}));
    // 106 is too near 100 when seven steps are asked for; 94 is too.
    EXPECT_EQ(indexes(separated_peaks(strongest_first, 7, 5)),
              (std::vector<std::int64_t>{100, 200, 300}));
}

TEST(SeparatedPeaks, TheKeptMaximaSufficeForTheChoice) {
    // Every other grid point a maximum, falling away from 1000, then a weak distant one:
    // the greedy choice from the few kept equals the choice from all.
    PeakCollector all(100000);
    PeakCollector few(peaks_to_keep(5, 5));
    for (std::int64_t j = 0; j < 4000; ++j) {
        const double distance = static_cast<double>(std::abs(j - 1000));
        const double power = (j % 2 == 0 ? 0.9 : 0.1) / (1 + distance) + (j == 3001 ? 0.05 : 0);
        all.add(power);
        few.add(power);
    }
    EXPECT_EQ(indexes(separated_peaks(few.strongest(), 5, 5)),
              indexes(separated_peaks(all.strongest(), 5, 5)));
}

}  // namespace
}  // namespace kq
