#include "text/significant_number.h"

#include <gtest/gtest.h>

#include <limits>

#include "platform/run_time_error.h"

namespace kq {
namespace {

TEST(FormatSignificant, RoundsHalfUpAndWritesFixedForm) {
    const struct {
        double value;
        int digits;
        const char* text;
    } cases[] = {
        {5.366341, 6, "5.36634"},
        {5.3663450, 6, "5.36635"},
        {287.4, 6, "287.4"},
        {0.2, 6, "0.2"},
        {0.000400123, 4, "0.0004001"},
        {999999.7, 6, "1000000"},
        {12000, 6, "12000"},
        {0.99999995, 6, "1"},
        {-2.5, 6, "-2.5"},
        {0, 6, "0"},
        {1.0 / 3, 6, "0.333333"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(format_significant(c.value, c.digits), c.text) << c.value;
    }
    EXPECT_THROW(format_significant(std::numeric_limits<double>::infinity(), 6), RunTimeError);
}

}  // namespace
}  // namespace kq
