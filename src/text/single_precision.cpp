#include "text/single_precision.h"

#include <cmath>

#include "platform/run_time_error.h"
#include "text/number_reading.h"

namespace kq {

namespace {

const double SINGLE_OVERFLOW_THRESHOLD = std::ldexp(1.0, 128) - std::ldexp(1.0, 103);

}  // namespace

bool fits_single(double value) {
    return std::fabs(value) < SINGLE_OVERFLOW_THRESHOLD;
}

float to_single(double value) {
    if (std::isfinite(value) && !fits_single(value)) {
        throw RunTimeError("Overflow");
    }
    return static_cast<float>(value);
}

float parse_single(std::string_view text) {
    return to_single(parse_number(text));
}

}  // namespace kq
