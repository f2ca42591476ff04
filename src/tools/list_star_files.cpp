#include "tools/list_star_files.h"

#include "app/error_screen.h"
#include "app/frame.h"
#include "platform/file_listing.h"

namespace kq {

void list_star_files(Session& session) {
    Console& console = session.console;
    console.clear_screen();
    draw_banner(console);
    console.set_color(COLOUR_GREEN);
    print_title(console, "LIST FILES:");
    console.end_line();
    console.end_line();
    console.set_color(COLOUR_CYAN);
    list_files(console, session.files, "*.var");
    console.set_color(COLOUR_RED);
    console.print_at(6, 40, "[M] to return to menu");
    console.set_color(COLOUR_CYAN);
    wait_for_m(console);
}

}  // namespace kq
