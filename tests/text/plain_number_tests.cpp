#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "platform/run_time_error.h"
#include "text/number_format.h"

namespace kq {
namespace {

struct SingleCase {
    float value;
    const char* expected;
};

struct DoubleCase {
    double value;
    const char* expected;
};

TEST(PlainNumber, WritesSinglePrecisionWithSevenDigits) {
    const std::vector<SingleCase> cases = {
        {12.0f, " 12 "},
        {-3.5f, "-3.5 "},
        {0.5f, " .5 "},
        {0.0f, " 0 "},
        {-0.0f, " 0 "},
        {100.0f, " 100 "},
        {2001.0f, " 2001 "},
        {2451234.5f, " 2451235 "},  // the eighth digit is a 5: half up
        {6999998.5f, " 6999999 "},  // half up, where half to even would keep the 8
        {7999999.5f, " 8000000 "},  // the carry runs through all seven digits
        {9999999.0f, " 9999999 "},
        {0.1f, " .1 "},   // stored as 0.100000001490116...
        {1.1f, " 1.1 "},  // stored as 1.10000002384185...
        {0.99999994f, " .9999999 "},
        {0.0000001f, " .0000001 "},
        // Exponent form: eight or more integer digits, or too far below 1.
        {12345678.0f, " 1.234568E+07 "},
        {10000000.0f, " 1E+07 "},
        {16777215.0f, " 1.677722E+07 "},
        {0.00000015f, " 1.5E-07 "},
        {0.0001234567f, " 1.234567E-04 "},
        {-0.0001234567f, "-1.234567E-04 "},
        {1e-30f, " 1E-30 "},
        {3e38f, " 3E+38 "},
    };
    for (const SingleCase& c : cases) {
        EXPECT_EQ(format_plain_number(c.value), c.expected) << "single " << c.value;
    }
}

TEST(PlainNumber, WritesDoublePrecisionWithSixteenDigits) {
    const std::vector<DoubleCase> cases = {
        {2451234.5, " 2451234.5 "},
        {-2452226.378472222, "-2452226.378472222 "},
        {0.1, " .1 "},
        {0.3, " .3 "},  // 0.29999999999999998889... is 0.3 in 16 digits
        {0.0, " 0 "},
        {1e15, " 1000000000000000 "},
        {1e-16, " .0000000000000001 "},
        {1e16, " 1D+16 "},
        {1.5e-16, " 1.5D-16 "},
        {1e-17, " 1D-17 "},
        {1e300, " 1D+300 "},
        {12.0, " 12 "},
    };
    for (const DoubleCase& c : cases) {
        EXPECT_EQ(format_plain_number(c.value), c.expected) << "double " << c.value;
    }
}

TEST(PlainNumber, RefusesInfinityWithOverflow) {
    EXPECT_THROW(format_plain_number(std::numeric_limits<float>::infinity()), RunTimeError);
    EXPECT_THROW(format_plain_number(std::numeric_limits<double>::quiet_NaN()), RunTimeError);
}

}  // namespace
}  // namespace kq
