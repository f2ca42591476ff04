#include "text/decimal_digits.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

#include "platform/run_time_error.h"

namespace kq {

namespace {

// A double's exact decimal expansion has at most 767 significant digits (the smallest
// subnormals); asking for more digits than that makes the conversion exact, so no
// rounding of the library's takes part.
constexpr int EXACT_DIGITS_AFTER_FIRST = 770;

// The exact digits of a finite, positive value: {"24522263784722...", point}.
DecimalDigits exact_digits(double magnitude) {
    std::array<char, EXACT_DIGITS_AFTER_FIRST + 16> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude,
                                      std::chars_format::scientific, EXACT_DIGITS_AFTER_FIRST);
    if (result.ec != std::errc()) {
        throw std::logic_error("exact decimal conversion needs a larger buffer");
    }
    // The text reads "d.ddd...e+XX".
    const std::string_view text(buffer.data(),
                                static_cast<std::size_t>(result.ptr - buffer.data()));
    const std::size_t exponent_mark = text.find('e');
    DecimalDigits number;
    number.digits.reserve(exponent_mark);
    number.digits.push_back(text[0]);
    number.digits.append(text.substr(2, exponent_mark - 2));
    number.point = std::atoi(std::string(text.substr(exponent_mark + 1)).c_str()) + 1;
    return number;
}

}  // namespace

DecimalDigits decimal16(double value) {
    if (!std::isfinite(value)) {
        // Only an arithmetic overflow (or an undefined result) gets here; writing it would
        // put text into a file that no reader could take back.
        throw RunTimeError("Overflow");
    }
    if (value == 0) {
        return DecimalDigits{};  // negative zero included
    }
    DecimalDigits number = exact_digits(std::fabs(value));
    number.negative = value < 0;
    return round_half_up(std::move(number), STORED_SIGNIFICANT_DIGITS);
}

DecimalDigits round_half_up(DecimalDigits number, int kept_length) {
    if (kept_length >= static_cast<int>(number.digits.size())) {
        return number;
    }
    const bool round_up = kept_length >= 0 && number.digits[kept_length] >= '5';
    number.digits.resize(static_cast<std::size_t>(std::max(kept_length, 0)));
    if (!round_up) {
        if (number.digits.empty()) {
            number.point = 0;
        }
        return number;
    }
    // Add one in the last kept position; 9s turn into 0s while the carry runs left.
    auto digit = number.digits.rbegin();
    while (digit != number.digits.rend() && *digit == '9') {
        *digit = '0';
        ++digit;
    }
    if (digit != number.digits.rend()) {
        ++*digit;
        return number;
    }
    // Every kept digit was 9 (or none was kept): the number becomes 1000... with the point
    // one place further right, and keeps its length.
    const std::size_t length = std::max<std::size_t>(number.digits.size(), 1);
    number.digits = "1" + std::string(length - 1, '0');
    ++number.point;
    return number;
}

DecimalDigits round_to_significant_digits(const DecimalDigits& number, int significant_digits) {
    DecimalDigits rounded = round_half_up(number, significant_digits);
    const std::size_t last_non_zero = rounded.digits.find_last_not_of('0');
    rounded.digits.resize(last_non_zero == std::string::npos ? 0 : last_non_zero + 1);
    return rounded;
}

DecimalDigits round_to_decimals(const DecimalDigits& number, int decimals) {
    if (number.is_zero()) {
        return number;
    }
    return round_half_up(number, number.point + decimals);
}

}  // namespace kq
