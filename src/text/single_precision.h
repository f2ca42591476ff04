#pragma once

#include <string_view>

namespace kq {

// Whether a value rounds to a finite single-precision value: its magnitude lies below
// the midpoint between the largest float (2^128 - 2^104) and 2^128, which itself rounds
// to even, the infinite side. The one rule for typed numbers and for stored ones.
bool fits_single(double value);

// Stores a double-precision result into a single-precision value, as the program's
// single variables take it: a value beyond the single range is the run-time error
// "Overflow" rather than a silent infinity.
float to_single(double value);

// parse_number of a text, stored as a single-precision value.
float parse_single(std::string_view text);

}  // namespace kq
