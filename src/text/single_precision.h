#pragma once

#include <string_view>

namespace kq {

// Stores a double-precision result into a single-precision value, as the program's
// single variables take it: a value beyond the single range is the run-time error
// "Overflow" rather than a silent infinity.
float to_single(double value);

// parse_number of a text, stored as a single-precision value.
float parse_single(std::string_view text);

}  // namespace kq
