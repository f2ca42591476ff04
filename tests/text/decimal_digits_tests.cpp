#include "text/decimal_digits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/run_time_error.h"

namespace kq {
namespace {

struct Decimal16Case {
    double value;
    const char* digits;
    int point;
    bool negative;
};

TEST(Decimal16, GivesTheExactValueRoundedHalfUpAtTheSixteenthDigit) {
    const std::vector<Decimal16Case> cases = {
        // 2.35f is stored as 2.349999904632568359375: the 17th digit is a 3.
        {static_cast<double>(2.35f), "2349999904632568", 1, false},
        // 2.25f is stored exactly.
        {static_cast<double>(2.25f), "2250000000000000", 1, false},
        // The double 99.96 is 99.95999999999999|374...: rounded down at the 16th digit.
        {99.96, "9995999999999999", 2, false},
        // The double 12.35 is 12.34999999999999|964...: the carry runs to the 5.
        {12.35, "1235000000000000", 2, false},
        {2452226.378472222, "2452226378472222", 7, false},
        {-3.5, "3500000000000000", 1, true},
        {0.05, "5000000000000000", -1, false},
        {1e300, "1000000000000000", 301, false},
        // Exact ties: 17 significant digits ending in 5, the 16th even. Half up raises
        // it where rounding half to even would keep it.
        {0.0010013580322265625, "1001358032226563", -2, false},
        {1.1920928955078125e-07, "1192092895507813", -6, false},
        // The smallest subnormal has the longest exact expansion of all.
        {std::numeric_limits<double>::denorm_min(), "4940656458412465", -323, false},
        {std::numeric_limits<double>::max(), "1797693134862316", 309, false},
    };
    for (const Decimal16Case& c : cases) {
        const DecimalDigits number = decimal16(c.value);
        EXPECT_EQ(number.digits, c.digits) << "value " << c.value;
        EXPECT_EQ(number.point, c.point) << "value " << c.value;
        EXPECT_EQ(number.negative, c.negative) << "value " << c.value;
    }
}

TEST(Decimal16, ZeroHasNoDigitsAndNegativeZeroNoSign) {
    for (const double zero : {0.0, -0.0}) {
        const DecimalDigits number = decimal16(zero);
        EXPECT_TRUE(number.is_zero());
        EXPECT_FALSE(number.negative) << "value " << zero;
    }
}

TEST(Decimal16, RefusesValuesThatAreNotNumbers) {
    for (const double value :
         {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
          std::numeric_limits<double>::quiet_NaN()}) {
        try {
            decimal16(value);
            ADD_FAILURE() << "no error for " << value;
        } catch (const RunTimeError& error) {
            EXPECT_STREQ(error.what(), "Overflow");
        }
    }
}

struct RoundCase {
    const char* digits;
    int point;
    int kept_length;
    const char* rounded_digits;
    int rounded_point;
};

TEST(RoundHalfUp, RaisesOnFiveAndCarriesLeft) {
    const std::vector<RoundCase> cases = {
        {"996", 1, 2, "10", 2},   // 9.96 -> 10
        {"995", 1, 2, "10", 2},   // the half goes up
        {"994", 1, 2, "99", 1},   // 9.94 -> 9.9
        {"125", 2, 5, "125", 2},  // nothing to drop
        {"5", 0, 0, "1", 1},      // 0.5 kept to no digit -> 1
        {"4", 0, 0, "", 0},       // 0.4 -> 0
        {"9", -1, -1, "", 0},     // 0.09 two places left of its digits -> 0
        {"999", 3, 0, "1", 4},    // 999 rounded at the thousands -> 1000
        {"1999", 1, 1, "2", 1},   // 1.999 -> 2
    };
    for (const RoundCase& c : cases) {
        const DecimalDigits rounded =
            round_half_up(DecimalDigits{false, c.digits, c.point}, c.kept_length);
        EXPECT_EQ(rounded.digits, c.rounded_digits)
            << c.digits << " point " << c.point << " kept " << c.kept_length;
        EXPECT_EQ(rounded.point, c.rounded_point)
            << c.digits << " point " << c.point << " kept " << c.kept_length;
    }
}

TEST(RoundHalfUp, KeepsTheSignOfAValueRoundedToZero) {
    const DecimalDigits rounded = round_to_decimals(DecimalDigits{true, "4", -1}, 1);
    EXPECT_TRUE(rounded.is_zero());
    EXPECT_TRUE(rounded.negative);
}

TEST(RoundToSignificantDigits, DropsTrailingZeros) {
    const DecimalDigits rounded = round_to_significant_digits(decimal16(2451234.5), 7);
    EXPECT_EQ(rounded.digits, "2451235");
    EXPECT_EQ(round_to_significant_digits(decimal16(100.0), 7).digits, "1");
    EXPECT_EQ(round_to_significant_digits(decimal16(7999999.5), 7).digits, "8");
}

}  // namespace
}  // namespace kq
