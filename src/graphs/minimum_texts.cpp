#include "graphs/minimum_texts.h"

#include <cmath>
#include <cstdio>

#include "graphs/heliocentric_time.h"
#include "text/number_format.h"

namespace kq {
namespace {

std::string without_leading_blanks(std::string text) {
    return text.substr(std::min(text.find_first_not_of(' '), text.size()));
}

// A whole number's digits, however large ("inf" and "nan" as they are).
std::string format_whole_digits(double whole) {
    char digits[400];
    std::snprintf(digits, sizeof digits, "%.0f", whole);
    return digits;
}

}  // namespace

PublishedMinimum publish_minimum(const KweeVanWoerdenMinimum& minimum, std::string_view designation,
                                 const std::optional<Ephemeris>& ephemeris) {
    PublishedMinimum published;
    published.minimum = minimum;
    if (const auto hjd = heliocentric_julian_date(minimum.jd, designation)) {
        published.minimum.jd = *hjd;
        published.heliocentric = true;
    }
    if (ephemeris) {
        published.cycle = minimum_cycle(published.minimum.jd, *ephemeris);
    }
    return published;
}

std::string cycle_text(double cycle) {
    const double whole = std::trunc(cycle);
    // A cycle beyond a long long (a period tiny beside the time from the epoch) keeps
    // the double's digits as they stand.
    constexpr double LONG_LONG_END = 0x1p63;
    std::string text = std::fabs(whole) < LONG_LONG_END
                           ? std::to_string(static_cast<long long>(whole))
                           : format_whole_digits(whole);
    if (cycle != whole) {
        text = (cycle < 0 && whole == 0 ? "-" : "") + text + ".5";
    }
    return text;
}

std::string o_minus_c_text(double days) {
    const std::string digits =
        without_leading_blanks(format_template("#####.####", {std::abs(days)}));
    const bool negative = days < 0 && digits.find_first_not_of("0.") != std::string::npos;
    return (negative ? "-" : "+") + digits;
}

std::string time_text(double jd) {
    return without_leading_blanks(format_template("#######.#####", {jd}));
}

std::string error_text(double days) {
    return without_leading_blanks(format_template("###.#####", {days}));
}

std::string published_minimum_line(const PublishedMinimum& published) {
    std::string line = published.heliocentric ? "HJD " + time_text(published.minimum.jd)
                                              : "HJD: no position in the designation";
    if (published.cycle) {
        line += "  E " + cycle_text(published.cycle->cycle) + "  O-C " +
                o_minus_c_text(published.cycle->o_minus_c_days) + " d";
        if (!published.heliocentric) {
            line += " (JD)";
        }
    }
    return line;
}

}  // namespace kq
