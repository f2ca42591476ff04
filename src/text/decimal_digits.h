#pragma once

#include <string>

namespace kq {

// A decimal number as significant digits and the position of the point:
// value = 0.d1d2d3... x 10^point, so 12.5 is {"125", 2} and 0.05 is {"5", -1}.
// Zero has no digits. The sign is kept apart, so a value rounded to zero keeps it.
struct DecimalDigits {
    bool negative = false;
    std::string digits;
    int point = 0;

    bool is_zero() const { return digits.empty(); }
};

// The number of significant digits every written number starts from.
inline constexpr int STORED_SIGNIFICANT_DIGITS = 16;

// The exact value of a finite double, rounded half up to 16 significant digits (trailing
// zeros kept, so a non-zero value has exactly 16 digits). A single-precision value is
// passed widened to double, which is exact. Negative zero gives plain zero.
DecimalDigits decimal16(double value);

// Keeps the first kept_length digits, rounding half up on the first dropped one, with the
// carry running left (999 kept to 2 digits gives 100 with the point one further right).
// kept_length may be zero or negative: the digits then round to 1 in the first position
// left of them, or to zero.
DecimalDigits round_half_up(DecimalDigits number, int kept_length);

// Rounded half up to a number of significant digits, trailing zeros dropped.
DecimalDigits round_to_significant_digits(const DecimalDigits& number, int significant_digits);

// Rounded half up to a number of digits after the point (trailing zeros kept).
DecimalDigits round_to_decimals(const DecimalDigits& number, int decimals);

}  // namespace kq
