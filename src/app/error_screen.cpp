#include "app/error_screen.h"

#include "app/frame.h"

namespace kq {

void show_error_and_wait(Console& console, const RunTimeError& error) {
    // The two rows are cleared first, so that no earlier prompt shows through; the
    // last two columns hold the frame's right edge.
    console.clear_span(21, 5, LAST_INNER_COLUMN);
    console.clear_span(22, 5, LAST_INNER_COLUMN);
    console.set_color(COLOUR_RED);
    console.print_at(21, 5, error.what());
    console.print_at(22, 5, "[M] to return to menu");
    console.set_color(COLOUR_CYAN);
    wait_for_m(console);
}

char wait_for_letter(Console& console, std::string_view upper_letters, EscapeKey escape) {
    for (;;) {
        const Key key = console.read_choice_key(escape);
        for (const char letter : upper_letters) {
            if (key.is_letter(letter)) {
                return letter;
            }
        }
    }
}

}  // namespace kq
