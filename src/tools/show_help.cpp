#include "tools/show_help.h"

#include <string>

#include "app/error_screen.h"
#include "app/frame.h"
#include "text/file_field.h"

namespace kq {
namespace {

// An item is written at row HELP_ROW_BEFORE_PAGE + its number on the page.
constexpr int HELP_ROW_BEFORE_PAGE = 5;
constexpr int HELP_COLUMN = 5;
constexpr int PROMPT_ROW = 21;
constexpr int PAGE_AREA_WIDTH = 73;

enum class PageEnd { PageBreak, EndOfFile };

// Writes the items up to the next page break or the end of the file. Items that would
// stand below the last row are read but not shown: a long page loses its tail, it does
// not stop the help.
PageEnd show_page(Console& console, FieldReader& help) {
    for (int page_line = 1;; ++page_line) {
        if (help.at_end()) {
            return PageEnd::EndOfFile;
        }
        const std::string item = help.read_field();
        if (item == HELP_PAGE_BREAK) {
            return PageEnd::PageBreak;
        }
        const int row = HELP_ROW_BEFORE_PAGE + page_line;
        if (row > TEXT_ROWS) {
            continue;
        }
        console.set_color(COLOUR_CYAN);
        console.set_cursor(row, HELP_COLUMN);
        console.print_line(item);
    }
}

// Rows 5 to 21 from column 5, the prompt row included; rows below keep what a long
// page wrote there.
void clear_page_area(Console& console) {
    const std::string blanks(PAGE_AREA_WIDTH, ' ');
    for (int row = HELP_ROW_BEFORE_PAGE; row <= PROMPT_ROW; ++row) {
        console.print_at(row, HELP_COLUMN, blanks);
    }
}

enum class AtPageBreak { Continue, Menu };

AtPageBreak ask_at_page_break(Console& console) {
    console.set_color(COLOUR_RED);
    console.print_at(PROMPT_ROW, HELP_COLUMN, "[C] to continue, [M] to return to menu");
    console.set_color(COLOUR_CYAN);
    return wait_for_letter(console, "CM") == 'C' ? AtPageBreak::Continue : AtPageBreak::Menu;
}

void wait_at_end(Console& console) {
    console.set_color(COLOUR_RED);
    // The trailing blanks cover the rest of a page-break prompt standing there.
    console.print_at(PROMPT_ROW, HELP_COLUMN, "[M] to return to menu                 ");
    console.set_color(COLOUR_CYAN);
    wait_for_m(console);
}

}  // namespace

void show_help(Session& session) {
    Console& console = session.console;
    draw_frame(console);
    FieldReader help(session.files.open_reader(HELP_FILE_NAME));
    while (show_page(console, help) == PageEnd::PageBreak) {
        if (ask_at_page_break(console) == AtPageBreak::Menu) {
            return;
        }
        clear_page_area(console);
    }
    wait_at_end(console);
}

}  // namespace kq
