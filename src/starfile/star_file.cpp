#include "starfile/star_file.h"

#include <algorithm>

#include "platform/files.h"
#include "platform/line_output.h"
#include "text/file_field.h"
#include "text/fixed_width_digit_field.h"
#include "text/line_placement.h"
#include "text/number_format.h"

namespace kq {
namespace {

const std::string HEADER_RULE(62, '-');

// Half the association's length, rounded to the nearest whole number with ties to
// even: 16 gives 8, 7 gives 4, 5 gives 2, 1 gives 0.
int centring_column(std::size_t length) {
    const std::size_t half = length / 2;
    const bool tie_rounds_up = length % 2 == 1 && half % 2 == 1;
    return static_cast<int>(tie_rounds_up ? half + 1 : half);
}

// "0#" zero-pads a day or month below 10 (9.5 included, so that exactly one form is
// chosen for any value); "##" serves the rest.
std::string_view day_or_month_field(float value) {
    return value < 10 ? "0#" : "##";
}

// The digit fields of the observation line's other numbers, each as wide as its column.
constexpr std::string_view YEAR_FIELD = "####";
constexpr std::string_view TIME_FIELD = "##";  // the hour and the minute
constexpr std::string_view JULIAN_DATE_FIELD = "#######.####";
constexpr std::string_view MAGNITUDE_FIELD = "##.#";  // the magnitudes and the comparison stars

// Builds a template column by column: blanks up to each column, then the form of its
// value. A digit form is as wide as its column; a whole-text form "&" takes a text cut
// or padded to its column's width.
class TemplateBuilder {
  public:
    TemplateBuilder& at(Column column, std::string_view form) {
        text_.append(column.first - reached_, ' ');
        text_ += form;
        reached_ = column.end();
        return *this;
    }
    // A text of its own width from the column's first character (a title, which may be
    // wider than the values under it).
    TemplateBuilder& text_at(Column column, std::string_view text) {
        text_.append(column.first - reached_, ' ');
        text_ += text;
        reached_ = column.first + text.size();
        return *this;
    }
    std::string take() { return std::move(text_); }

  private:
    std::string text_;
    std::size_t reached_ = 1;
};

// The header's column titles, each over the first column of its values: "Date        U.T.
// J.D. ...".
std::string column_titles() {
    namespace column = observation_column;
    return TemplateBuilder()
        .text_at(column::DAY, "Date")
        .text_at(column::HOUR, "U.T.")
        .text_at(column::JULIAN_DATE, "J.D.")
        .text_at(column::COMPARISON_BRIGHTER, "Comp. Stars")
        .text_at(column::MAGNITUDE, "Mag.")
        .text_at(column::REMARKS_CODE, "Remarks")
        .take();
}

// The form of the observation lines, shown to the reader as literal text under the
// titles, with the blanks up to the remarks: "dd/mm/yyyy  hh:mm  #######.####  ...".
std::string column_forms() {
    namespace column = observation_column;
    return TemplateBuilder()
        .at(column::DAY, "dd")
        .at(column::DAY_SEPARATOR, "/")
        .at(column::MONTH, "mm")
        .at(column::MONTH_SEPARATOR, "/")
        .at(column::YEAR, "yyyy")
        .at(column::HOUR, "hh")
        .at(column::TIME_SEPARATOR, ":")
        .at(column::MINUTE, "mm")
        .at(column::JULIAN_DATE, "#######.####")
        .at(column::COMPARISON_BRIGHTER, "##.#")
        .at(column::COMPARISON_FAINTER, "##.#")
        .at(column::MAGNITUDE, "##.#")
        .at(column::REMARKS_CODE, "")
        .take();
}

// Writes an observation line's values at their columns of a line of blanks, each
// number as its template field writes it; false when one would not fill its column
// exactly.
class ObservationLineLayout {
  public:
    explicit ObservationLineLayout(char* line) : line_(line) {}

    // A value through a digit field of "#" positions with at most one point, as wide as
    // its column; a leading "0" is a literal zero before the field.
    ObservationLineLayout& number(Column column, double value, std::string_view field) {
        char* out = at(column);
        if (field.starts_with('0')) {
            *out++ = '0';
            field.remove_prefix(1);
        }
        const std::size_t point = std::min(field.find('.'), field.size());
        const int decimals = static_cast<int>(field.size() - std::min(point + 1, field.size()));
        fits_ = fits_ && write_fitting_digit_field(value, static_cast<int>(point), decimals, out);
        return *this;
    }
    ObservationLineLayout& character(Column column, char ch) {
        *at(column) = ch;
        return *this;
    }
    // A text cut to its column; the blanks of the line pad it.
    ObservationLineLayout& text(Column column, std::string_view text) {
        text.substr(0, column.length).copy(at(column), column.length);
        return *this;
    }
    bool fits() const { return fits_; }

  private:
    char* at(Column column) const { return line_ + (column.first - 1); }

    char* line_;
    bool fits_ = true;
};

bool lay_out_observation_line(const Observation& observation, char* line) {
    namespace column = observation_column;
    return ObservationLineLayout(line)
        .number(column::DAY, observation.day, day_or_month_field(observation.day))
        .character(column::DAY_SEPARATOR, '/')
        .number(column::MONTH, observation.month, day_or_month_field(observation.month))
        .character(column::MONTH_SEPARATOR, '/')
        .number(column::YEAR, observation.year, YEAR_FIELD)
        .number(column::HOUR, observation.hour, TIME_FIELD)
        .character(column::TIME_SEPARATOR, ':')
        .number(column::MINUTE, observation.minute, TIME_FIELD)
        .number(column::JULIAN_DATE, observation.jd, JULIAN_DATE_FIELD)
        .number(column::COMPARISON_BRIGHTER, observation.comparison_brighter, MAGNITUDE_FIELD)
        .number(column::COMPARISON_FAINTER, observation.comparison_fainter, MAGNITUDE_FIELD)
        .character(column::FAINTER_THAN, observation.fainter_than ? '<' : ' ')
        .number(column::MAGNITUDE, observation.magnitude, MAGNITUDE_FIELD)
        .text(column::REMARKS_CODE, observation.remarks_code)
        .text(column::REMARKS, observation.remarks)
        .fits();
}

}  // namespace

std::string observation_template(const Observation& observation) {
    namespace column = observation_column;
    return TemplateBuilder()
        .at(column::DAY, day_or_month_field(observation.day))
        .at(column::DAY_SEPARATOR, "/")
        .at(column::MONTH, day_or_month_field(observation.month))
        .at(column::MONTH_SEPARATOR, "/")
        .at(column::YEAR, YEAR_FIELD)
        .at(column::HOUR, TIME_FIELD)
        .at(column::TIME_SEPARATOR, ":")
        .at(column::MINUTE, TIME_FIELD)
        .at(column::JULIAN_DATE, JULIAN_DATE_FIELD)
        .at(column::COMPARISON_BRIGHTER, MAGNITUDE_FIELD)
        .at(column::COMPARISON_FAINTER, MAGNITUDE_FIELD)
        .at(column::FAINTER_THAN, observation.fainter_than ? "<" : " ")
        .at(column::MAGNITUDE, MAGNITUDE_FIELD)
        .at(column::REMARKS_CODE, "&")
        .at(column::REMARKS, "&")
        .take();
}

std::vector<std::string> star_header_lines(const StarHeader& header) {
    LineCollector out;
    move_to_column(out, centring_column(header.association.size()));
    out.write_line(header.association);
    out.write_line(" ");
    out.put("Variable: ");
    move_to_column(out, static_cast<int>(header_column::DESIGNATION.first));
    out.put(header.designation);
    move_to_column(out, static_cast<int>(header_column::STAR_NAME.first));
    out.put(header.star_name);
    move_to_column(out, static_cast<int>(header_column::STAR_CODE.first));
    out.write_line(header.star_code);
    out.write_line("Type    : " + header.star_type);
    out.write_line("Epoch   : " + header.epoch);
    out.write_line("Period  : " + header.period);
    out.write_line("Mag.Max.: " + header.magnitude_max);
    out.write_line("Mag.Min.: " + header.magnitude_min);
    out.write_line("Chart   : " + header.chart);
    out.write_line("Observer: " + header.observer_name);
    out.write_line(" ");
    out.write_line(HEADER_RULE);
    out.write_line(column_titles());
    out.write_line(column_forms());
    out.write_line(HEADER_RULE);
    return out.take_lines();
}

std::string star_header_text(const StarHeader& header) {
    std::string text;
    for (const auto& line : star_header_lines(header)) {
        text += line;
        text += "\r\n";
    }
    return text;
}

std::string format_observation_line(const Observation& observation) {
    std::string line;
    format_observation_line_into(observation, line);
    return line;
}

void format_observation_line_into(const Observation& observation, std::string& line) {
    line.assign(OBSERVATION_LINE_LENGTH, ' ');
    if (!lay_out_observation_line(observation, line.data())) {
        // A number too wide for its column (which shifts the rest of the line) or one
        // that cannot be written at all: the template says what becomes of it.
        line = format_observation_line_by_template(observation);
    }
}

std::string format_observation_line_by_template(const Observation& observation) {
    return format_template(
        observation_template(observation),
        {static_cast<double>(observation.day), static_cast<double>(observation.month),
         static_cast<double>(observation.year), static_cast<double>(observation.hour),
         static_cast<double>(observation.minute), observation.jd,
         static_cast<double>(observation.comparison_brighter),
         static_cast<double>(observation.comparison_fainter),
         static_cast<double>(observation.magnitude),
         fit_text(observation.remarks_code, REMARKS_CODE_WIDTH),
         fit_text(observation.remarks, REMARKS_WIDTH)});
}

std::string fit_text(std::string_view text, std::size_t width) {
    std::string fitted(text.substr(0, width));
    fitted.resize(width, ' ');
    return fitted;
}

std::string beside_star_file(const std::string& star_file_name, std::string_view extension) {
    const std::string_view star_extension = STAR_FILE_EXTENSION;
    if (star_file_name.size() > star_extension.size() &&
        matches_pattern(star_file_name.substr(star_file_name.size() - star_extension.size()),
                        star_extension)) {
        return star_file_name.substr(0, star_file_name.size() - star_extension.size()) +
               std::string(extension);
    }
    return star_file_name + std::string(extension);
}

bool is_header_rule(std::string_view field) {
    return field.starts_with("---");
}

void skip_star_header(FieldReader& reader) {
    for (int line = 1; line <= STAR_HEADER_LINES; ++line) {
        reader.next_line();
    }
}

}  // namespace kq
