#include "entry/entry_screen.h"

#include "app/frame.h"
#include "text/number_format.h"
#include "text/number_reading.h"

namespace kq {

void draw_update_file_title(Console& console) {
    draw_title(console, "UPDATE FILE:");
}

void draw_date_echo(Console& console, const UpdateFileState& entry) {
    // Each number brings its sign blank and its trailing blank: 2024, 5, 3 shows
    // " 2024 / 5 / 3 " after the nine blanks, the year from column 35.
    console.clear_span(DATE_ROW, DATE_ECHO_COLUMN, DATE_ECHO_COLUMN + 8);
    console.print_text(format_plain_number(entry.year));
    console.print_text("/");
    console.print_text(format_plain_number(entry.month));
    console.print_text("/");
    console.print_text(format_plain_number(entry.day));
    console.print_text(std::string(11, ' '));
}

void draw_ut_echo(Console& console, float ut) {
    console.print_at(UT_ROW, UT_COLUMN, format_template(" ####  ", {static_cast<double>(ut)}));
}

void draw_magnitude_echo(Console& console, const std::string& magnitude_text) {
    console.print_at(MAGNITUDE_ROW, ENTRY_ANSWER_COLUMN,
                     format_template("##.#    ", {parse_number(magnitude_text)}));
}

void draw_comparison_echo(Console& console, int row, float magnitude) {
    console.print_at(row, ENTRY_ANSWER_COLUMN,
                     format_template("##.#  ", {static_cast<double>(magnitude)}));
}

void redraw_entry_screen(Console& console, const UpdateFileState& entry,
                         const std::string& remarks_code) {
    draw_update_file_title(console);
    console.set_color(COLOUR_CYAN);
    console.print_at(FILE_NAME_ROW, ENTRY_LABEL_COLUMN, "File Name  ");
    console.print_text(entry.file_name);
    console.print_at(DATE_ROW, ENTRY_LABEL_COLUMN, DATE_LABEL);
    draw_date_echo(console, entry);
    console.print_at(UT_ROW, ENTRY_LABEL_COLUMN, UT_LABEL);
    draw_ut_echo(console, entry.ut);
    console.print_at(MAGNITUDE_ROW, ENTRY_LABEL_COLUMN, MAGNITUDE_LABEL);
    draw_magnitude_echo(console, entry.magnitude_text);
    console.print_at(BRIGHTER_ROW, ENTRY_LABEL_COLUMN, BRIGHTER_LABEL);
    draw_comparison_echo(console, BRIGHTER_ROW, entry.comparison_brighter);
    console.print_at(FAINTER_ROW, ENTRY_LABEL_COLUMN, FAINTER_LABEL);
    draw_comparison_echo(console, FAINTER_ROW, entry.comparison_fainter);
    console.print_at(REMARKS_CODE_ROW, ENTRY_LABEL_COLUMN, REMARKS_CODE_LABEL);
    console.print_at(REMARKS_CODE_ROW, ENTRY_ANSWER_COLUMN, remarks_code);
}

}  // namespace kq
