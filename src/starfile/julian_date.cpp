#include "starfile/julian_date.h"

#include <cmath>

#include "text/single_precision.h"

namespace kq {
namespace {

// 365.25 x 4716: the days from the start of the count to the year 0 of the shifted calendar.
constexpr double YEAR_OFFSET_DAYS = 1722519.0;
constexpr double DAYS_PER_YEAR = 365.25;
// The month length constant in single precision (30.600000381469727), which keeps the
// truncated month terms on 153, 306, 459 for the shifted months 4, 9 and 14.
constexpr double DAYS_PER_MONTH = static_cast<double>(30.6f);
constexpr double DAY_ZERO_OFFSET = -1524.5;

}  // namespace

MonthBaseTerms month_base_terms(float year, float month) {
    MonthBaseTerms terms;
    if (month > 2) {
        terms.shifted_year = year;
        terms.shifted_month = month;
    } else {
        terms.shifted_year = to_single(static_cast<double>(year) - 1);
        terms.shifted_month = to_single(static_cast<double>(month) + 12);
    }
    const double shifted_year = terms.shifted_year;
    terms.century = to_single(std::trunc(shifted_year / 100));
    const double century = terms.century;
    terms.correction = to_single((2 - century) + std::trunc(century / 4));
    terms.year_days = std::trunc(DAYS_PER_YEAR * shifted_year + YEAR_OFFSET_DAYS);
    terms.month_days =
        std::trunc(DAYS_PER_MONTH * static_cast<double>(terms.shifted_month) + DAYS_PER_MONTH);
    terms.month_base_jd = to_single(terms.year_days + terms.month_days +
                                    (static_cast<double>(terms.correction) + DAY_ZERO_OFFSET));
    return terms;
}

float month_base_jd(float year, float month) {
    return month_base_terms(year, month).month_base_jd;
}

UtSplit split_ut(float ut) {
    UtSplit split;
    split.hour = to_single(std::trunc(static_cast<double>(ut) / 100));
    split.minute =
        to_single(std::trunc(static_cast<double>(ut) - 100 * static_cast<double>(split.hour)));
    return split;
}

double observation_jd(float year, float month, float day, float ut) {
    const double base = month_base_jd(year, month);
    const UtSplit time = split_ut(ut);
    return (base + static_cast<double>(day)) +
           (static_cast<double>(time.minute) / 60 + static_cast<double>(time.hour)) / 24;
}

}  // namespace kq
