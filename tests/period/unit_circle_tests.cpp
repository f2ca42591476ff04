#include "period/unit_circle.h"

#include <gtest/gtest.h>

#include <numbers>

namespace kq {
namespace {

TEST(UnitCircle, AgreesWithTheLibraryAllRoundTheCircleAndFarOut) {
    // Whole, half and quarter turns exactly; then fractions of every size, small and far
    // from zero (a frequency of 5 per day times a span of 50,000 days is 250,000 cycles).
    struct Case {
        double cycles;
        double cos;
        double sin;
    };
    const Case exact[] = {{0, 1, 0},    {1, 1, 0},      {-3, 1, 0},        {0.5, -1, 0},
                          {0.25, 0, 1}, {-0.25, 0, -1}, {250000.75, 0, -1}};
    for (const auto& c : exact) {
        const CosSin turn = cos_sin_of_cycles(c.cycles);
        EXPECT_NEAR(turn.cos, c.cos, 3e-16) << c.cycles;
        EXPECT_NEAR(turn.sin, c.sin, 3e-16) << c.cycles;
    }
    for (int i = -20000; i <= 20000; ++i) {
        for (const double offset : {0.0, 250000.0, -1234567.0}) {
            const double cycles = offset + i * 0.0000731;
            const double fraction = cycles - std::nearbyint(cycles);
            const double angle = 2 * std::numbers::pi * fraction;
            const CosSin turn = cos_sin_of_cycles(cycles);
            ASSERT_NEAR(turn.cos, std::cos(angle), 1e-15) << cycles;
            ASSERT_NEAR(turn.sin, std::sin(angle), 1e-15) << cycles;
        }
    }
}

}  // namespace
}  // namespace kq
