#include "starfile/single_precision.h"

#include <cmath>
#include <limits>

#include "platform/run_time_error.h"

namespace kq {

float to_single(double value) {
    if (std::isfinite(value) && std::fabs(value) > std::numeric_limits<float>::max()) {
        throw RunTimeError("Overflow");
    }
    return static_cast<float>(value);
}

}  // namespace kq
