#include "text/single_precision.h"

#include <cmath>
#include <limits>

#include "platform/run_time_error.h"
#include "text/number_reading.h"

namespace kq {

float to_single(double value) {
    if (std::isfinite(value) && std::fabs(value) > std::numeric_limits<float>::max()) {
        throw RunTimeError("Overflow");
    }
    return static_cast<float>(value);
}

float parse_single(std::string_view text) {
    return to_single(parse_number(text));
}

}  // namespace kq
