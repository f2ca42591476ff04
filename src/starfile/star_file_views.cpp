#include "starfile/star_file_views.h"

#include "platform/run_time_error.h"
#include "starfile/star_file.h"
#include "text/fixed_width_number.h"

namespace kq {
namespace {

constexpr std::size_t REMARKS_READ_LENGTH = 30;

std::string_view last_characters(std::string_view text, std::size_t count) {
    return text.size() > count ? text.substr(text.size() - count) : text;
}

// "##.#" without its point: the two characters before it and the one after.
std::string digits_without_point(std::string_view field, Column column) {
    std::string digits(characters(field, column.first, 2));
    digits += characters(field, column.first + 3, 1);
    return digits;
}

}  // namespace

HeaderView HeaderView::read(FieldReader& reader) {
    HeaderView header;
    for (std::string& line : header.lines_) {
        line = reader.next_line();
    }
    return header;
}

std::optional<HeaderView> HeaderView::read_if_whole(FieldReader& reader) {
    HeaderView header;
    for (std::string& line : header.lines_) {
        if (reader.at_end()) {
            return std::nullopt;
        }
        line = reader.next_line();
    }
    return header;
}

std::string_view HeaderView::line(HeaderLine line) const {
    return lines_[static_cast<std::size_t>(line) - 1];
}

std::string_view HeaderView::variable_caption() const {
    return header_column::VARIABLE_CAPTION.of(variable_line());
}
std::string_view HeaderView::designation() const {
    return header_column::DESIGNATION.of(variable_line());
}
std::string_view HeaderView::star_code() const {
    return header_column::STAR_CODE.of(variable_line());
}
std::string_view HeaderView::whole_designation() const {
    return characters(variable_line(), header_column::DESIGNATION.first,
                      header_column::STAR_NAME.first - header_column::DESIGNATION.first);
}
std::string_view HeaderView::star_name() const {
    return header_column::STAR_NAME.of(variable_line());
}
std::string_view HeaderView::whole_star_code() const {
    return characters(variable_line(), header_column::STAR_CODE.first, std::string_view::npos);
}
std::string_view HeaderView::epoch_text() const {
    return header_column::EPOCH.of(line(HeaderLine::Epoch));
}
std::string_view HeaderView::period_text() const {
    return header_column::PERIOD.of(line(HeaderLine::Period));
}
std::string_view HeaderView::magnitude_max_text() const {
    return last_characters(line(HeaderLine::MagnitudeMax),
                           header_column::MAGNITUDE_LAST_CHARACTERS);
}
std::string_view HeaderView::magnitude_min_text() const {
    return last_characters(line(HeaderLine::MagnitudeMin),
                           header_column::MAGNITUDE_LAST_CHARACTERS);
}
std::string_view HeaderView::chart() const {
    return header_column::CHART.of(line(HeaderLine::Chart));
}
std::string_view HeaderView::whole_chart() const {
    return characters(line(HeaderLine::Chart), header_column::CHART.first, std::string_view::npos);
}

std::string_view ObservationView::julian_date_text() const {
    constexpr Column WITH_BLANK_AFTER{observation_column::JULIAN_DATE.first,
                                      observation_column::JULIAN_DATE.length + 1};
    return WITH_BLANK_AFTER.of(field_);
}

double ObservationView::julian_date() const {
    return read_column_number(julian_date_text());
}

std::string_view ObservationView::comparison_brighter_text() const {
    return observation_column::COMPARISON_BRIGHTER.of(field_);
}
std::string_view ObservationView::comparison_fainter_text() const {
    return observation_column::COMPARISON_FAINTER.of(field_);
}
std::string ObservationView::comparison_brighter_digits() const {
    return digits_without_point(field_, observation_column::COMPARISON_BRIGHTER);
}
std::string ObservationView::comparison_fainter_digits() const {
    return digits_without_point(field_, observation_column::COMPARISON_FAINTER);
}

float ObservationView::magnitude() const {
    return read_column_single(magnitude_text());
}

std::string_view ObservationView::marked_magnitude_text() const {
    constexpr Column MARK_AND_MAGNITUDE{
        observation_column::FAINTER_THAN.first,
        observation_column::FAINTER_THAN.length + observation_column::MAGNITUDE.length};
    return MARK_AND_MAGNITUDE.of(field_);
}

std::string_view ObservationView::remarks_code_text() const {
    return observation_column::REMARKS_CODE.of(field_);
}

std::string_view ObservationView::remarks_text() const {
    return characters(field_, observation_column::REMARKS.first, REMARKS_READ_LENGTH);
}

void refuse_unless_star_header(const HeaderView& header) {
    if (!is_header_rule(header.line(HeaderLine::RuleAbove)) ||
        !is_header_rule(header.line(HeaderLine::RuleBelow))) {
        throw RunTimeError("No header in the star file");
    }
}

}  // namespace kq
