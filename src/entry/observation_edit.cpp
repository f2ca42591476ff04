#include "entry/observation_edit.h"

#include "app/field.h"
#include "app/frame.h"
#include "entry/entry_screen.h"
#include "entry/remarks_codes.h"
#include "starfile/entry_checks.h"
#include "starfile/observation_checks.h"
#include "starfile/star_file_views.h"
#include "text/characters.h"
#include "text/single_precision.h"
#include "text/typed_field.h"

namespace kq {
namespace {

using namespace entry_field;

constexpr int CHOSEN_LINE_ROW = 19;
constexpr int CHOSEN_LINE_COLUMN = 5;

// The values of a line as the entry holds them, read as the other readers of the file
// read them; the remarks code and the remarks without their trailing blanks.
UpdateFileState entry_of_line(const std::string& file_name, const ObservationView& line) {
    UpdateFileState entry;
    entry.file_name = file_name;
    entry.year = parse_single(line.year_text());
    entry.month = parse_single(line.month_text());
    entry.day = parse_single(line.day_text());
    entry.ut = parse_single(line.hour_text()) * 100 + parse_single(line.minute_text());
    entry.magnitude_text =
        (line.fainter_than() ? "<" : "") + std::string(without_outer_blanks(line.magnitude_text()));
    entry.comparison_brighter = parse_single(line.comparison_brighter_text());
    entry.comparison_fainter = parse_single(line.comparison_fainter_text());
    entry.remarks_code = std::string(without_outer_blanks(line.remarks_code_text()));
    entry.remarks = std::string(without_outer_blanks(line.remarks_text()));
    return entry;
}

class ObservationEditor {
  public:
    ObservationEditor(Session& session, const std::string& file_name, std::string_view line)
        : session_(session),
          console_(session.console),
          line_(line),
          entry_(entry_of_line(file_name, ObservationView(observation_field(line, joined_)))),
          header_range_(read_header_range(session.files, file_name)) {}

    std::string run() {
        draw_screen(entry_.remarks_code);
        ask_date();
        entry_.ut = ask_number(UT, entry_.ut, [](float ut) { return check_ut(ut); });
        draw_echo(console_, UT, {.number = entry_.ut});
        entry_.magnitude_text = ask_magnitude();
        draw_echo(console_, MAGNITUDE, {.text = entry_.magnitude_text});
        const auto comparison = [](float value) { return check_comparison(value); };
        entry_.comparison_brighter = ask_number(BRIGHTER, entry_.comparison_brighter, comparison);
        draw_echo(console_, BRIGHTER, {.number = entry_.comparison_brighter});
        entry_.comparison_fainter = ask_number(FAINTER, entry_.comparison_fainter, comparison);
        draw_echo(console_, FAINTER, {.number = entry_.comparison_fainter});
        const std::string code = ask_remarks_code();
        const std::string remarks = ask_text(REMARKS, entry_.remarks);
        draw_echo(console_, REMARKS, {.text = remarks});
        if (remarks.size() > REMARKS_WIDTH) {
            show_note(console_, REMARKS_CUT);
        }
        prepare_estimate(entry_, code, remarks);
        return format_observation_line(observation_of_entry(entry_));
    }

  private:
    // The entry screen with the line's values at their places, the line itself under
    // them.
    void draw_screen(const std::string& remarks_code) {
        redraw_entry_screen(console_, entry_, remarks_code);
        draw_label(console_, REMARKS);
        draw_echo(console_, REMARKS, {.text = entry_.remarks});
        const std::size_t room = LAST_INNER_COLUMN - CHOSEN_LINE_COLUMN + 1;
        console_.print_at(CHOSEN_LINE_ROW, CHOSEN_LINE_COLUMN, line_.substr(0, room));
    }

    void ask_date() {
        draw_label(console_, YEAR);
        entry_.year = ask_number(YEAR, entry_.year, [](float year) { return check_year(year); });
        entry_.month =
            ask_number(MONTH, entry_.month, [](float month) { return check_month(month); });
        entry_.day = ask_number(DAY, entry_.day, [&](float day) {
            const std::string_view refusal = check_day(entry_.year, entry_.month, day);
            return refusal.empty() ? check_not_in_future(entry_.year, entry_.month, day,
                                                         today_days_since_epoch(session_))
                                   : refusal;
        });
        draw_date_echo(console_, entry_);
    }

    // A number: Enter keeps the old value, and either is held to the check.
    template <class Check>
    float ask_number(const Field& field, float old, Check&& check) {
        float value = old;
        ask_until(console_, typed_line(field), [&](const Answer& answer) {
            if (!answer.text.empty()) {
                const TypedNumber typed = parse_typed_number(answer.text);
                if (!typed.accepted) {
                    return Verdict::refused(typed.overflow ? "Overflow" : "Redo from start");
                }
                value = typed.value;
            } else {
                value = old;
            }
            return Verdict::of_check(check(value));
        });
        if (field.echo == nullptr && value == old) {
            show_as_typed(field, value);
        }
        return value;
    }

    // A part of the date has no echo: one that Enter kept stands after its "? " as if it
    // had been typed, so that the row reads as the date it holds.
    void show_as_typed(const Field& field, float value) {
        console_.print_at(field.row, field.column + 2,
                          std::to_string(static_cast<long long>(value)));
    }

    // The magnitude: a new one far outside the header's range is kept only when the
    // observer says so; the old one was kept once already.
    std::string ask_magnitude() {
        for (;;) {
            std::string text;
            ask_until(console_, typed_line(MAGNITUDE), [&](const Answer& answer) {
                text = answer.text.empty() ? entry_.magnitude_text : answer.text;
                return Verdict::of_check(check_magnitude_text(text));
            });
            if (text == entry_.magnitude_text || text.front() == '<' ||
                !outside_header_range(parse_single(text), header_range_.max, header_range_.min) ||
                keep_outside_header_range(console_)) {
                return text;
            }
        }
    }

    // "\\" shows the table of codes and asks there, as Update File does.
    std::string ask_remarks_code() {
        draw_label(console_, CODE_HINT);
        std::string code = ask_text(REMARKS_CODE, entry_.remarks_code);
        if (code == "\\") {
            code = remarks_code_screen(console_, entry_);
            draw_screen(code);
        }
        if (code.empty()) {
            code = " ";
        }
        draw_echo(console_, REMARKS_CODE, {.text = code});
        erase_field(console_, REMARKS);
        erase_field(console_, CODE_HINT);
        return code;
    }

    // A text of the file: Enter keeps the old one; neither may hold a comma or a quote.
    std::string ask_text(const Field& field, const std::string& old) {
        std::string text;
        ask_until(console_, typed_line(field), [&](const Answer& answer) {
            text = answer.text.empty() ? old : answer.text;
            return Verdict::of_check(check_file_text(text));
        });
        return text;
    }

    // The field read as a typed line, the echo drawn by the editor from the value taken.
    static Field typed_line(const Field& field) {
        return field.with(&Field::reading, Reading::Line).with(&Field::echo, Echo{});
    }

    Session& session_;
    Console& console_;
    std::string_view line_;
    std::string joined_;
    UpdateFileState entry_;
    HeaderRange header_range_;
};

}  // namespace

std::string edit_observation(Session& session, const std::string& file_name,
                             std::string_view line) {
    return ObservationEditor(session, file_name, line).run();
}

bool can_edit_observation(std::string_view line) {
    std::string joined;
    return ObservationView(observation_field(line, joined)).reaches_magnitude();
}

}  // namespace kq
