#include "text/significant_number.h"

#include <cmath>

#include "platform/run_time_error.h"
#include "text/decimal_digits.h"

namespace kq {

std::string format_significant(double value, int significant_digits) {
    if (!std::isfinite(value)) {
        throw RunTimeError("Overflow");
    }
    const DecimalDigits number = round_to_significant_digits(decimal16(value), significant_digits);
    if (number.is_zero()) {
        return "0";
    }
    const std::string& digits = number.digits;
    const auto length = static_cast<int>(digits.size());
    std::string text = number.negative ? "-" : "";
    if (number.point <= 0) {
        text += "0." + std::string(static_cast<std::size_t>(-number.point), '0') + digits;
    } else if (number.point >= length) {
        text += digits + std::string(static_cast<std::size_t>(number.point - length), '0');
    } else {
        const auto point = static_cast<std::size_t>(number.point);
        text += digits.substr(0, point) + "." + digits.substr(point);
    }
    return text;
}

}  // namespace kq
