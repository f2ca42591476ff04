#pragma once

#include <string>

namespace kq {

// A number written into one digit field of a template ("##.#" has 2 integer and 1
// decimal position): rounded half up from its 16-digit form to the decimals, right
// aligned, a 0 before the point of a value below 1 when there is room, and "%" before
// the whole number when the integer positions are too few.
std::string format_digit_field(double value, int integer_positions, int decimal_positions);

}  // namespace kq
