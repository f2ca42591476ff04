#pragma once

namespace kq {

// Stores a double-precision result into a single-precision value, as the program's
// single variables take it: a value beyond the single range is the run-time error
// "Overflow" rather than a silent infinity.
float to_single(double value);

}  // namespace kq
