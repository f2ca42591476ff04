#pragma once

#include <cstddef>
#include <string_view>

namespace kq {

// How far a number was read from the start of a text.
struct NumberScan {
    double value = 0;
    std::size_t end = 0;    // index of the first character that cannot continue it
    bool overflow = false;  // the value does not fit (reading a typed field refuses it)
    bool any_digit = false;
};

// Reads a number from the start of a text: optional sign, digits with at most one
// point, an optional exponent (E or D); blanks, tabs, CR and LF inside are ignored;
// reading stops at the first character that cannot continue the number.
NumberScan scan_number(std::string_view text);

// The value of scan_number: a text with no digits reads as 0. A number beyond the double
// range fails with the run-time error "Overflow" rather than giving a value no field
// could hold.
double parse_number(std::string_view text);

}  // namespace kq
