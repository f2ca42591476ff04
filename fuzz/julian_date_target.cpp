// The Julian Date: any year, month, day and time either gives a value or the run-time
// error "Overflow", and a Gregorian calendar date gives the day count of the civil
// calendar, computed here independently from whole days.
#include <cmath>
#include <cstdint>
#include <string>

#include "fuzz_input.h"
#include "platform/run_time_error.h"
#include "starfile/julian_date.h"
#include "targets.h"

namespace kq::fuzz {
namespace {

// Days from 1970-01-01 of a proleptic Gregorian date (H. Hinnant's civil algorithm).
std::int64_t days_from_civil(std::int64_t year, unsigned month, unsigned day) {
    year -= month <= 2;
    const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    const auto year_of_era = static_cast<unsigned>(year - era * 400);
    const unsigned day_of_year = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const unsigned day_of_era =
        year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
    return era * 146097 + static_cast<std::int64_t>(day_of_era) - 719468;
}

// The Julian Date at 0h U.T. of 1970-01-01.
constexpr double UNIX_EPOCH_JD = 2440587.5;

void check_any_values(float year, float month, float day, float ut) {
    try {
        const float base = month_base_jd(year, month);
        check(std::isfinite(base), "a month base is not finite");
        if (std::fabs(base) < 4194304.0f) {
            check(base - std::floor(base) == 0.5f, "a month base is not a whole number and a half");
        }
        observation_jd(year, month, day, ut);
    } catch (const RunTimeError& error) {
        check(std::string(error.what()) == "Overflow",
              std::string("a Julian Date failed with ") + error.what());
    }
}

void check_calendar_date(FuzzInput& input) {
    // Years whose Julian Dates a single-precision month base holds to the half day.
    const int year = 1583 + input.bits<std::uint16_t>() % 5000;
    const unsigned month = 1 + input.byte() % 12;
    const unsigned day = 1 + input.byte() % 28;
    const int hour = input.byte() % 24;
    const int minute = input.byte() % 60;
    const double expected_midnight =
        UNIX_EPOCH_JD + static_cast<double>(days_from_civil(year, month, day));
    const auto f = [](double v) { return static_cast<float>(v); };
    const double midnight = month_base_jd(f(year), f(month)) + day;
    check(midnight == expected_midnight, "the Julian Date of " + std::to_string(year) + "-" +
                                             std::to_string(month) + "-" + std::to_string(day) +
                                             " is not the civil day count");
    const double jd = observation_jd(f(year), f(month), f(day), f(hour * 100 + minute));
    check(std::fabs(jd - (expected_midnight + (hour + minute / 60.0) / 24)) < 1e-9,
          "the time of day is not added as hours and minutes");
}

// Any finite single: typed answers and numbers read from files are never infinite or
// undefined (they fail with "Overflow" first).
float finite_single(FuzzInput& input) {
    const float value = input.bits<float>();
    return std::isfinite(value) ? value : 0;
}

}  // namespace

void fuzz_julian_date(std::string_view data) {
    FuzzInput input(data);
    const float year = finite_single(input);
    const float month = finite_single(input);
    const float day = finite_single(input);
    const float ut = finite_single(input);
    check_any_values(year, month, day, ut);
    check_calendar_date(input);
}

}  // namespace kq::fuzz
