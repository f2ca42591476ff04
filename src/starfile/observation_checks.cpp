#include "starfile/observation_checks.h"

#include <cmath>
#include <optional>

#include "platform/run_time_error.h"
#include "starfile/julian_date.h"
#include "text/characters.h"
#include "text/single_precision.h"

namespace kq {
namespace {

// A field of the date or the time as the entry writes it (blanks, then up to four
// digits) is its whole number at once; anything else is read by the number rule.
float date_or_time_value(std::string_view text) {
    std::size_t i = text.find_first_not_of(' ');
    if (i == std::string_view::npos || text.size() - i > 4) {
        return parse_single(text);
    }
    int value = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return parse_single(text);
        }
        value = value * 10 + (text[i] - '0');
    }
    return static_cast<float>(value);
}

// The check with the line's Julian Date already read.
bool julian_date_disagrees_with(const ObservationView& line, double julian_date) {
    try {
        const double difference = julian_date - julian_date_of_date_and_time(line);
        // A NaN (no value on either side) disagrees too.
        return !(std::fabs(difference) <= JULIAN_DATE_TOLERANCE_DAYS);
    } catch (const RunTimeError&) {
        return true;  // "Overflow": a date beyond any real one
    }
}

}  // namespace

double julian_date_of_date_and_time(const ObservationView& line) {
    constexpr float MINUTES_PER_HOUR_IN_UT = 100;  // U.T. typed as hhmm
    const float ut = date_or_time_value(line.hour_text()) * MINUTES_PER_HOUR_IN_UT +
                     date_or_time_value(line.minute_text());
    return observation_jd(date_or_time_value(line.year_text()),
                          date_or_time_value(line.month_text()),
                          date_or_time_value(line.day_text()), ut);
}

bool julian_date_disagrees(const ObservationView& line) {
    if (!line.reaches_magnitude()) {
        return false;
    }
    try {
        return julian_date_disagrees_with(line, line.julian_date());
    } catch (const RunTimeError&) {
        return true;  // "Overflow": a Julian Date beyond any real one
    }
}

std::optional<EstimateKey> estimate_key(const ObservationView& line) {
    if (!line.reaches_magnitude()) {
        return std::nullopt;
    }
    try {
        return EstimateKey{line.julian_date(), line.magnitude(), line.fainter_than()};
    } catch (const RunTimeError&) {
        return std::nullopt;  // "Overflow": no value to compare
    }
}

bool repeats_line_before(const ObservationView& line, const ObservationView& before) {
    const auto key = estimate_key(line);
    return key && key == estimate_key(before);
}

ObservationMark observation_mark(const ObservationView& line, const std::optional<EstimateKey>& key,
                                 const std::optional<EstimateKey>& before) {
    if (key ? julian_date_disagrees_with(line, key->julian_date) : julian_date_disagrees(line)) {
        return ObservationMark::DateDisagrees;
    }
    if (key && key == before) {
        return ObservationMark::Repeated;
    }
    return ObservationMark::None;
}

ObservationMark observation_mark(const ObservationView& line, const ObservationView* before) {
    return observation_mark(line, estimate_key(line),
                            before != nullptr ? estimate_key(*before) : std::nullopt);
}

char observation_mark_character(ObservationMark mark) {
    switch (mark) {
        case ObservationMark::DateDisagrees:
            return '!';
        case ObservationMark::Repeated:
            return '=';
        case ObservationMark::None:
            break;
    }
    return ' ';
}

std::string_view observation_field(std::string_view line, std::string& joined) {
    std::size_t comma = line.find(',');
    if (comma == std::string_view::npos) {
        return without_outer_blanks(line);
    }
    joined.assign(without_outer_blanks(line.substr(0, comma)));
    while (comma != std::string_view::npos) {
        line.remove_prefix(comma + 1);
        comma = line.find(',');
        joined += ',';
        joined.append(without_outer_blanks(line.substr(0, comma)));
    }
    return joined;
}

}  // namespace kq
