#include <cstdlib>

#include "text/decimal_digits.h"
#include "text/number_format.h"

namespace kq {

namespace {

// How a number without a template is written, by precision.
struct PlainKind {
    int significant_digits;  // also the limit of the fixed form
    char exponent_letter;
};
constexpr PlainKind SINGLE_PRECISION{7, 'E'};
constexpr PlainKind DOUBLE_PRECISION{16, 'D'};

// "1.234568E+07", "1E+07", "1.5E-07", "1D+20".
std::string exponent_form(const std::string& digits, int exponent, char exponent_letter) {
    std::string text = digits.substr(0, 1);
    if (digits.size() > 1) {
        text += "." + digits.substr(1);
    }
    std::string exponent_digits = std::to_string(std::abs(exponent));
    if (exponent_digits.size() < 2) {
        exponent_digits.insert(0, 1, '0');
    }
    text += exponent_letter;
    text += exponent < 0 ? '-' : '+';
    return text + exponent_digits;
}

// "12", "100", "3.5", ".5", ".0000001".
std::string fixed_form(const std::string& digits, int point) {
    const int length = static_cast<int>(digits.size());
    if (point >= length) {
        return digits + std::string(static_cast<std::size_t>(point - length), '0');
    }
    if (point > 0) {
        return digits.substr(0, static_cast<std::size_t>(point)) + "." +
               digits.substr(static_cast<std::size_t>(point));
    }
    return "." + std::string(static_cast<std::size_t>(-point), '0') + digits;
}

std::string format_plain(double value, const PlainKind& kind) {
    const DecimalDigits number =
        round_to_significant_digits(decimal16(value), kind.significant_digits);
    const std::string sign = number.negative ? "-" : " ";
    if (number.is_zero()) {
        return " 0 ";
    }
    // The value is digits x 10^last_exponent, last_exponent being the exponent of the
    // last kept digit.
    const int length = static_cast<int>(number.digits.size());
    const int last_exponent = number.point - length;
    const int limit = kind.significant_digits;
    const bool exponent_needed =
        last_exponent > limit || last_exponent < -limit || length + last_exponent > limit;
    const std::string body =
        exponent_needed ? exponent_form(number.digits, number.point - 1, kind.exponent_letter)
                        : fixed_form(number.digits, number.point);
    return sign + body + " ";
}

}  // namespace

std::string format_plain_number(float value) {
    return format_plain(static_cast<double>(value), SINGLE_PRECISION);
}

std::string format_plain_number(double value) {
    return format_plain(value, DOUBLE_PRECISION);
}

}  // namespace kq
