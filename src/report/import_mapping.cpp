#include "report/import_mapping.h"

#include <algorithm>
#include <cmath>

#include "report/date_from_julian_date.h"
#include "text/characters.h"
#include "text/fixed_width_digit_field.h"
#include "text/number_format.h"
#include "text/number_reading.h"
#include "text/single_precision.h"

namespace kq {
namespace {

constexpr std::size_t LONGEST_COMPARISON_LABEL = 3;
constexpr double TENTHS_PER_MAGNITUDE = 10;

char upper(char ch) {
    return (ch >= 'a' && ch <= 'z') ? static_cast<char>(ch - 'a' + 'A') : ch;
}

bool is_digit(char ch) {
    return ch >= '0' && ch <= '9';
}

// A text without blanks, in upper case: how star names are compared.
std::string name_key(std::string_view text) {
    std::string key;
    for (const char ch : text) {
        if (ch != ' ' && ch != '\t') {
            key += upper(ch);
        }
    }
    return key;
}

// True when a text, its blanks passed over and its case ignored, is the key.
bool names_key(std::string_view text, std::string_view key) {
    std::size_t at = 0;
    for (const char ch : text) {
        if (ch == ' ' || ch == '\t') {
            continue;
        }
        if (at == key.size() || upper(ch) != key[at]) {
            return false;
        }
        ++at;
    }
    return at == key.size();
}

bool equal_ignoring_case(std::string_view text, std::string_view upper_text) {
    return text.size() == upper_text.size() &&
           std::equal(text.begin(), text.end(), upper_text.begin(),
                      [](char a, char b) { return upper(a) == b; });
}

// A decimal number and nothing else: a sign, digits with at most one point, at least one
// digit ("9.", ".5", "-1.2"; not "1e3", "1 2" or "9.5a").
bool is_decimal_number(std::string_view text) {
    std::size_t at = 0;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        ++at;
    }
    std::size_t digits = 0;
    for (; at < text.size() && is_digit(text[at]); ++at) {
        ++digits;
    }
    if (at < text.size() && text[at] == '.') {
        ++at;
        for (; at < text.size() && is_digit(text[at]); ++at) {
            ++digits;
        }
    }
    return digits > 0 && at == text.size();
}

bool read_decimal(std::string_view text, double& value) {
    if (!is_decimal_number(text)) {
        return false;
    }
    value = parse_number(text);
    return true;
}

bool is_discrepant(std::string_view validation_flag) {
    return equal_ignoring_case(validation_flag, "T") || equal_ignoring_case(validation_flag, "D");
}

bool is_visual(const AavsoDataLine& line) {
    return line.format == AavsoFileFormat::VisualFileFormat ||
           equal_ignoring_case(line.band, "VIS.");
}

bool is_the_star(std::string_view star_name, const ImportSelection& selection) {
    return std::ranges::any_of(selection.star_keys, [star_name](const std::string& key) {
        return names_key(star_name, key);
    });
}

// "<" before the magnitude, ":" after it, blanks around either.
bool read_magnitude(std::string_view text, TakenEstimate& estimate) {
    text = without_outer_blanks(text);
    if (text.starts_with('<')) {
        estimate.fainter_than = true;
        text = without_outer_blanks(text.substr(1));
    }
    if (text.ends_with(':')) {
        estimate.uncertain = true;
        text = without_outer_blanks(text.substr(0, text.size() - 1));
    }
    double value = 0;
    // The same range as a typed estimate's.
    if (!read_decimal(text, value) || value < BRIGHTEST_MAGNITUDE || value > FAINTEST_MAGNITUDE) {
        return false;
    }
    estimate.magnitude = to_single(value);
    return true;
}

bool read_julian_date(std::string_view text, TakenEstimate& estimate) {
    return read_decimal(text, estimate.jd) && estimate.jd >= EARLIEST_IMPORT_JD &&
           estimate.jd <= LATEST_IMPORT_JD;
}

// A text for a star file's field: no comma or double quote (the field rule would split
// the line there), no tab or line end.
char star_file_character(char ch) {
    switch (ch) {
        case ',':
            return ';';
        case '"':
            return '\'';
        case '\t':
        case '\r':
        case '\n':
            return ' ';
        default:
            return ch;
    }
}

}  // namespace

ImportSelection import_selection(const HeaderView& header, std::string_view aavso_code) {
    ImportSelection selection;
    for (const std::string_view name :
         {header.whole_star_code(), header.star_name(), header.whole_designation()}) {
        if (std::string key = name_key(name); !key.empty()) {
            selection.star_keys.push_back(std::move(key));
        }
    }
    for (const char ch : without_outer_blanks(aavso_code)) {
        selection.observer_key += upper(ch);
    }
    return selection;
}

LineSelection select_estimate(const AavsoDataLine& line, const ImportSelection& selection) {
    if (!line.complete) {
        return LeftOutReason::Bad;
    }
    if (!is_the_star(line.star_name, selection)) {
        return LeftOutReason::OtherStar;
    }
    if (!is_visual(line)) {
        return LeftOutReason::NotVisual;
    }
    if (is_discrepant(line.validation_flag)) {
        return LeftOutReason::Discrepant;
    }
    TakenEstimate estimate;
    if (!read_magnitude(line.magnitude, estimate) ||
        !read_julian_date(line.julian_date, estimate)) {
        return LeftOutReason::Bad;
    }
    estimate.yours =
        !selection.observer_key.empty() &&
        equal_ignoring_case(without_outer_blanks(line.observer_code), selection.observer_key);
    estimate.comment_codes = line.comment_codes;
    estimate.first_comparison = line.first_comparison;
    estimate.second_comparison = line.second_comparison;
    estimate.comments = line.comments;
    return estimate;
}

float comparison_of_label(std::string_view label) {
    label = without_outer_blanks(label);
    if (label.empty() || label.size() > LONGEST_COMPARISON_LABEL ||
        !std::ranges::all_of(label, is_digit)) {
        return 0;
    }
    // One to three digits: a whole number that a double holds exactly, as the number
    // reading would give it.
    int tenths = 0;
    for (const char ch : label) {
        tenths = tenths * 10 + (ch - '0');
    }
    return to_single(tenths / TENTHS_PER_MAGNITUDE);
}

std::string remarks_code_of(std::string_view comment_codes, bool uncertain) {
    std::string code;
    for (const char ch : comment_codes) {
        if (const char kept = star_file_character(ch); kept != ' ') {
            code += kept;
        }
    }
    if (uncertain && code.find(UNCERTAIN_CODE) == std::string::npos) {
        code += UNCERTAIN_CODE;
    }
    return code.substr(0, REMARKS_CODE_WIDTH);
}

std::string remarks_of_comments(std::string_view comments) {
    std::string remarks;
    for (const char ch : without_outer_blanks(comments)) {
        remarks += star_file_character(ch);
    }
    return std::string(without_outer_blanks(remarks.substr(0, REMARKS_WIDTH)));
}

Observation observation_of(const TakenEstimate& estimate) {
    const CivilMinute civil = civil_minute_of_jd(estimate.jd);
    Observation observation;
    observation.day = static_cast<float>(civil.day);
    observation.month = static_cast<float>(civil.month);
    observation.year = static_cast<float>(civil.year);
    observation.hour = static_cast<float>(civil.hour);
    observation.minute = static_cast<float>(civil.minute);
    observation.jd = estimate.jd;
    observation.comparison_brighter = comparison_of_label(estimate.first_comparison);
    observation.comparison_fainter = comparison_of_label(estimate.second_comparison);
    observation.magnitude = estimate.magnitude;
    observation.fainter_than = estimate.fainter_than;
    observation.remarks_code = remarks_code_of(estimate.comment_codes, estimate.uncertain);
    observation.remarks = remarks_of_comments(estimate.comments);
    return observation;
}

int shown_magnitude_tenths(float magnitude) {
    // The field's writer rounds as the template does; the template stays for what does
    // not fit the field.
    constexpr std::uint64_t FITTING_TENTHS_END = 1000;
    if (const auto tenths = rounded_field_units(std::fabs(static_cast<double>(magnitude)), 1);
        tenths && *tenths < FITTING_TENTHS_END) {
        const auto shown = static_cast<int>(*tenths);
        return magnitude < 0 ? -shown : shown;
    }
    static const Template MAGNITUDE_FORM("##.#");
    const std::string shown = MAGNITUDE_FORM.format({static_cast<double>(magnitude)});
    return static_cast<int>(std::lround(parse_number(shown) * TENTHS_PER_MAGNITUDE));
}

}  // namespace kq
