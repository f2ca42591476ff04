#include "entry/entry_screen.h"

#include <chrono>

#include <optional>

#include "app/frame.h"
#include "starfile/julian_date.h"
#include "starfile/star_file_views.h"
#include "text/file_field.h"
#include "text/number_format.h"
#include "text/number_reading.h"
#include "text/single_precision.h"

namespace kq {

using namespace entry_field;

std::string ut_echo(const Answer& answer) {
    return format_template(" ####  ", {static_cast<double>(answer.number)});
}

std::string magnitude_echo(const Answer& answer) {
    return format_template("##.#    ", {parse_number(answer.text)});
}

std::string comparison_echo(const Answer& answer) {
    return format_template("##.#  ", {static_cast<double>(answer.number)});
}

std::string remarks_code_echo(const Answer& answer) {
    return answer.text + "   ";
}

std::string remarks_echo(const Answer& answer) {
    return answer.text + "    ";
}

std::int64_t today_days_since_epoch(const Session& session) {
    return std::chrono::floor<std::chrono::days>(session.clock()).time_since_epoch().count();
}

HeaderRange read_header_range(FileSystem& files, const std::string& file_name) {
    FieldReader reader(files.open_reader(file_name));
    const std::optional<HeaderView> header = HeaderView::read_if_whole(reader);
    if (!header) {
        return {};
    }
    return {std::string(header->magnitude_max_text()), std::string(header->magnitude_min_text())};
}

bool keep_outside_header_range(Console& console) {
    const bool keep = ask_yes_no(console, OUTSIDE_HEADER_RANGE);
    erase_field(console, OUTSIDE_HEADER_RANGE);
    return keep;
}

void prepare_estimate(UpdateFileState& entry, const std::string& code, const std::string& remarks) {
    entry.remarks_code = fit_text(code, REMARKS_CODE_WIDTH);
    entry.remarks = fit_text(remarks, REMARKS_WIDTH);
    const std::string& text = entry.magnitude_text;
    entry.fainter_than = !text.empty() && text.front() == '<';
    const std::string_view value_text =
        entry.fainter_than ? std::string_view(text).substr(1) : std::string_view(text);
    entry.magnitude = parse_single(value_text);
}

Observation observation_of_entry(const UpdateFileState& entry) {
    const UtSplit time = split_ut(entry.ut);
    Observation observation;
    observation.day = entry.day;
    observation.month = entry.month;
    observation.year = entry.year;
    observation.hour = time.hour;
    observation.minute = time.minute;
    observation.jd = observation_jd(entry.year, entry.month, entry.day, entry.ut);
    observation.comparison_brighter = entry.comparison_brighter;
    observation.comparison_fainter = entry.comparison_fainter;
    observation.magnitude = entry.magnitude;
    observation.fainter_than = entry.fainter_than;
    observation.remarks_code = entry.remarks_code;
    observation.remarks = entry.remarks;
    return observation;
}

void draw_update_file_title(Console& console) {
    draw_title(console, "UPDATE FILE:");
}

void draw_date_echo(Console& console, const UpdateFileState& entry) {
    // Each number brings its sign blank and its trailing blank: 2024, 5, 3 shows
    // " 2024 / 5 / 3 " after the nine blanks, the year from column 35.
    console.print_at(DATE_ECHO.row, DATE_ECHO.column,
                     std::string(9, ' ') + format_plain_number(entry.year) + "/" +
                         format_plain_number(entry.month) + "/" + format_plain_number(entry.day) +
                         std::string(11, ' '));
}

void redraw_entry_screen(Console& console, const UpdateFileState& entry,
                         const std::string& remarks_code) {
    draw_update_file_title(console);
    console.set_color(COLOUR_CYAN);
    console.print_at(FILE_NAME.row, FILE_NAME.column, "File Name  " + entry.file_name);
    draw_label(console, YEAR);
    draw_date_echo(console, entry);
    const auto redraw = [&](const Field& field, const Answer& answer) {
        draw_label(console, field);
        draw_echo(console, field, answer);
    };
    redraw(UT, {.number = entry.ut});
    redraw(MAGNITUDE, {.text = entry.magnitude_text});
    redraw(BRIGHTER, {.number = entry.comparison_brighter});
    redraw(FAINTER, {.number = entry.comparison_fainter});
    draw_label(console, REMARKS_CODE);
    console.print_at(REMARKS_CODE.row, REMARKS_CODE.column, remarks_code);
}

}  // namespace kq
