#include "text/digit_field.h"

#include <algorithm>
#include <cstdlib>

#include "text/decimal_digits.h"

namespace kq {

namespace {

// A field too narrow by this many positions or more writes its number in exponent form.
constexpr int EXPONENT_FORM_SHORTFALL = 5;

// The digits of a rounded number on either side of the point.
struct FieldDigits {
    std::string integer;   // empty when the value is below 1
    std::string decimals;  // exactly the field's decimal positions
};

FieldDigits split_at_point(const DecimalDigits& number, int decimal_positions) {
    // Places count from the point: -1 is the units digit, 0 the first decimal. Places
    // beyond the digits hold zeros.
    auto digit_at = [&](int place) {
        const int index = place + number.point;
        if (index < 0 || index >= static_cast<int>(number.digits.size())) {
            return '0';
        }
        return number.digits[static_cast<std::size_t>(index)];
    };
    FieldDigits split;
    for (int place = -std::max(number.point, 0); place < 0; ++place) {
        split.integer.push_back(digit_at(place));
    }
    for (int place = 0; place < decimal_positions; ++place) {
        split.decimals.push_back(digit_at(place));
    }
    return split;
}

std::string point_and_decimals(const FieldDigits& split, int decimal_positions) {
    return decimal_positions > 0 ? "." + split.decimals : std::string();
}

// "%d.dddE+XX": the number rounded to as many significant digits as the field has
// positions; no value of the program is that far too large for its field.
std::string exponent_form(const DecimalDigits& number, int integer_positions,
                          int decimal_positions) {
    const DecimalDigits rounded =
        round_half_up(number, std::max(integer_positions + decimal_positions, 1));
    const int exponent = rounded.point - 1;
    std::string exponent_digits = std::to_string(std::abs(exponent));
    if (exponent_digits.size() < 2) {
        exponent_digits.insert(0, 1, '0');
    }
    std::string text = "%";
    if (rounded.negative) {
        text += '-';
    }
    text += rounded.digits.substr(0, 1);
    if (rounded.digits.size() > 1) {
        text += "." + rounded.digits.substr(1);
    }
    text += exponent < 0 ? "E-" : "E+";
    return text + exponent_digits;
}

}  // namespace

std::string format_digit_field(double value, int integer_positions, int decimal_positions) {
    const DecimalDigits rounded = round_to_decimals(decimal16(value), decimal_positions);
    const FieldDigits split = split_at_point(rounded, decimal_positions);
    const std::string sign = rounded.negative ? "-" : "";
    const int needed = static_cast<int>(split.integer.size() + sign.size());
    const int spare = integer_positions - needed;

    if (spare >= 0) {
        if (split.integer.empty() && spare >= 1) {
            // "  -0.5": a 0 takes the place of the missing integer digits.
            return std::string(static_cast<std::size_t>(spare - 1), ' ') + sign + "0" +
                   point_and_decimals(split, decimal_positions);
        }
        // "  -12.3", or "-.5" when not even the 0 fits.
        return std::string(static_cast<std::size_t>(spare), ' ') + sign + split.integer +
               point_and_decimals(split, decimal_positions);
    }
    if (-spare < EXPONENT_FORM_SHORTFALL) {
        // "%-123.4": the whole number, no blanks.
        return "%" + sign + split.integer + point_and_decimals(split, decimal_positions);
    }
    // "%1.234E+08".
    return exponent_form(decimal16(value), integer_positions, decimal_positions);
}

}  // namespace kq
