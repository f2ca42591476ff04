#pragma once

#include <string>

namespace kq {

// A positive or negative number to a number of significant digits, rounded half up,
// trailing zeros dropped, always in fixed form ("5.36634", "0.000400", "12000"): the
// periods and frequencies of Find Period, which are read back from a header as fixed
// numbers. An infinite or undefined value fails with "Overflow".
std::string format_significant(double value, int significant_digits);

}  // namespace kq
