#include "graphs/times_of_minima.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "app/error_screen.h"
#include "app/field.h"
#include "app/folder_lock.h"
#include "app/frame.h"
#include "app/list_choice.h"
#include "app/star_file_prompt.h"
#include "graphs/ea_minimum.h"
#include "graphs/o_minus_c_diagram.h"
#include "graphs/timed_nights.h"
#include "platform/run_time_error.h"
#include "starfile/header_line_replace.h"
#include "starfile/star_file.h"

namespace kq {
namespace {

constexpr int TITLE_ROW_OF_LIST = 1;
constexpr int FIRST_NIGHT_ROW = 3;
constexpr int NIGHTS_PER_PAGE = 15;
constexpr int NUMBER_WIDTH = 4;  // the night's number, right-aligned in columns 1 to 4
constexpr int NIGHT_TEXT_COLUMN = 6;
constexpr int NOTE_ROW = 23;

constexpr Field O_MINUS_C_KEYS =
    key_question(30, "[U] write these elements into the header, [M] back", "UM");
constexpr Field O_MINUS_C_BACK = key_question(30, "[M] back", "M");

// A star file's nights as listed, and what the list's keys need of its header.
struct MinimaList {
    std::string file_name;
    MinimumHeader header;
    std::vector<TimedNight> nights;
};

MinimaList read_minima(Session& session, const std::string& file_name) {
    FieldReader reader(session.files.open_reader(file_name));
    MinimaList list{file_name, read_minimum_header(reader), {}};
    list.nights = time_nights(reader, list.header.designation, list.header.ephemeris);
    return list;
}

std::string base_name(const std::string& file_name) {
    return file_name.substr(0, file_name.size() - std::string_view(STAR_FILE_EXTENSION).size());
}

int page_count(const MinimaList& list) {
    return std::max(1,
                    (static_cast<int>(list.nights.size()) + NIGHTS_PER_PAGE - 1) / NIGHTS_PER_PAGE);
}

// A page of the list, drawn without the frame as Show Observations draws its pages.
void draw_page(Console& console, const MinimaList& list, int page) {
    console.clear_screen();
    console.set_color(COLOUR_GREEN);
    console.print_at(TITLE_ROW_OF_LIST, 1, "TIMES OF MINIMA: " + list.file_name);
    console.set_color(COLOUR_CYAN);
    if (list.nights.empty()) {
        console.print_at(FIRST_NIGHT_ROW, NIGHT_TEXT_COLUMN, "No night of 9 estimates or more");
        return;
    }
    const std::size_t first = static_cast<std::size_t>(page) * NIGHTS_PER_PAGE;
    for (std::size_t i = first; i < std::min(list.nights.size(), first + NIGHTS_PER_PAGE); ++i) {
        const int row = FIRST_NIGHT_ROW + static_cast<int>(i - first);
        console.print_at(row, 1, right_aligned(std::to_string(i + 1), NUMBER_WIDTH));
        console.print_at(row, NIGHT_TEXT_COLUMN, timed_night_text(list.nights[i]));
    }
}

// The night of the list, read again from the file, drawn as the EA minimum draws the
// last night.
void show_night(Session& session, const MinimaList& list, const TimedNight& timed) {
    FieldReader reader(session.files.open_reader(list.file_name));
    MinimumHeader header = read_minimum_header(reader);
    std::size_t index = 0;
    LastNight night;
    read_nights(reader, [&](const NightFields& fields) {
        if (index++ == timed.night_index) {
            night = night_of_fields(fields);
        }
    });
    session.console.clear_screen();
    draw_night_minimum(session, header, night);
    wait_for_m(session.console);
}

bool same_nights(const std::vector<TimedNight>& a, const std::vector<TimedNight>& b) {
    return std::ranges::equal(a, b, [](const TimedNight& x, const TimedNight& y) {
        return x.night_index == y.night_index && x.date == y.date && x.estimates == y.estimates &&
               x.minimum.has_value() == y.minimum.has_value() &&
               (!x.minimum || (x.minimum->minimum.jd == y.minimum->minimum.jd &&
                               x.minimum->minimum.error_days == y.minimum->minimum.error_days));
    });
}

// "U": the new elements into the header's epoch and period lines in one copy of the
// file, under the folder's lock, once the file is seen to be the one listed.
void write_elements(Session& session, const MinimaList& list, const Ephemeris& elements) {
    FolderLock lock(session);
    if (!same_nights(read_minima(session, list.file_name).nights, list.nights)) {
        throw RunTimeError("File changed since it was listed");
    }
    const auto epoch_line = find_header_line(session.files, list.file_name, EPOCH_LABEL);
    const auto period_line = find_header_line(session.files, list.file_name, PERIOD_LABEL);
    if (!epoch_line || !period_line) {
        throw RunTimeError("No epoch or period line in the header");
    }
    const std::string epoch = std::string(EPOCH_LABEL) + epoch_text(elements.epoch_jd);
    const std::string period = std::string(PERIOD_LABEL) + period_text_of(elements.period_days);
    const std::array<HeaderLineText, 2> lines = {HeaderLineText{*epoch_line, epoch},
                                                 HeaderLineText{*period_line, period}};
    replace_header_lines(session.files, list.file_name, lines);
}

// "G": the O-C diagram until "M"; true when new elements went into the header.
bool show_o_minus_c(Session& session, const MinimaList& list) {
    if (!list.header.ephemeris) {
        throw RunTimeError("No epoch or period in the header");
    }
    std::vector<TimedMinimum> minima;
    bool heliocentric = false;
    for (const TimedNight& night : list.nights) {
        if (night.minimum && night.minimum->cycle) {
            minima.push_back({*night.minimum->cycle, night.minimum->minimum.error_days});
            heliocentric = heliocentric || night.minimum->heliocentric;
        }
    }
    const std::optional<NewElements> elements = fit_new_elements(minima, *list.header.ephemeris);
    Console& console = session.console;
    console.clear_screen();
    GraphHeader graph = list.header.graph;
    draw_o_minus_c_diagram(console, graph, session.profile.observer_name, minima, elements,
                           heliocentric);
    if (!elements) {
        ask(console, O_MINUS_C_BACK);
        return false;
    }
    if (ask(console, O_MINUS_C_KEYS).key != 'U') {
        return false;
    }
    erase_field(console, O_MINUS_C_KEYS);
    const std::string question = "Replace epoch and period in " + list.file_name + " ? [Y/N]";
    if (!ask_yes_no(console, key_question(30, question, "YN"))) {
        return false;
    }
    write_elements(session, list, elements->ephemeris);
    return true;
}

// "W": NAME.min under the folder's lock, replaced as an output (never through a link).
std::string write_minima(Session& session, const MinimaList& list) {
    const std::string name = base_name(list.file_name) + MINIMA_FILE_EXTENSION;
    FolderLock lock(session);
    session.files.replace_output_file(
        name, [&](FileWriter& out) { write_minima_file(out, list.nights); });
    return name;
}

// The list's pages until "M". A run-time error of a key's work (the file gone or changed
// since it was listed) is shown under the page drawn again.
void show_list(Session& session, MinimaList list) {
    Console& console = session.console;
    const std::string question = "Number, [G]raph O-C, [W]rite " + base_name(list.file_name) +
                                 MINIMA_FILE_EXTENSION + ", [N]ext or [P]revious page, [M]enu";
    const Field choice_field{.row = 25,
                             .label_column = 1,
                             .column = 1,
                             .question = question,
                             .colour = COLOUR_RED,
                             .answer_colour = COLOUR_CYAN};
    int page = 0;
    std::optional<RunTimeError> refusal;
    std::string note;
    for (;;) {
        draw_page(console, list, page);
        if (refusal) {
            show_refusal(console, *refusal);
            refusal.reset();
        } else if (!note.empty()) {
            console.set_color(COLOUR_CYAN);
            console.show_until_next_answer(NOTE_ROW, 1, note);
            note.clear();
        }
        std::optional<ListChoice> choice;
        ask_until(console, choice_field, [&](const Answer& answer) {
            choice = list_choice_of(answer.text, "GWNPM", list.nights.size());
            return choice.has_value();
        });
        try {
            switch (choice->letter) {
                case 'M':
                    return;
                case 'N':
                    page = std::min(page + 1, page_count(list) - 1);
                    break;
                case 'P':
                    page = std::max(page - 1, 0);
                    break;
                case 'G':
                    if (show_o_minus_c(session, list)) {
                        list = read_minima(session, list.file_name);
                        note = "New elements written to " + list.file_name;
                    }
                    break;
                case 'W':
                    note = "Times written to " + write_minima(session, list);
                    break;
                default:
                    show_night(session, list, list.nights[choice->number - 1]);
                    break;
            }
        } catch (const RunTimeError& error) {
            refusal = error;
        }
    }
}

}  // namespace

void times_of_minima(Session& session) {
    Console& console = session.console;
    draw_title(console, "TIMES OF MINIMA");
    MinimaList list =
        retry_until_done(console, [&] { return read_minima(session, ask_star_file(console)); });
    show_list(session, std::move(list));
}

}  // namespace kq
