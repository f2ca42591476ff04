#include "app/main_menu.h"

#include <array>

#include "app/error_screen.h"
#include "app/frame.h"

namespace kq {
namespace {

// One caption of the menu: the cyan pieces as they are printed, and the hot letter
// printed over the free cell in light cyan.
struct MenuCaption {
    int row;
    char key;  // upper case; both cases are accepted
    char hot_letter;
    int hot_column;
    std::array<const char*, 2> pieces;
    std::array<int, 2> piece_columns;
};

constexpr std::array<MenuCaption, 14> CAPTIONS = {{
    {7, 'H', 'H', 25, {"elp", nullptr}, {26, 0}},
    {8, 'M', 'M', 25, {"ake New File", nullptr}, {26, 0}},
    {9, 'U', 'U', 25, {"pdate File", nullptr}, {26, 0}},
    {10, 'L', 'L', 25, {"ist Files", nullptr}, {26, 0}},
    {11, 'S', 'S', 25, {"how Observations", nullptr}, {26, 0}},
    {12, 'G', 'G', 25, {"raphic J.D./Mag", nullptr}, {26, 0}},
    {13, 'P', 'P', 25, {"hase Graphic", nullptr}, {26, 0}},
    {14, 'V', 'V', 25, {"ariable EA (minimum)", nullptr}, {26, 0}},
    {15, 'R', 'r', 26, {"P", "int File"}, {25, 27}},
    {16, 'A', 'A', 25, {"AVSO monthly report", nullptr}, {26, 0}},
    {17, 'O', 'O', 25, {"utput Data Analisys", nullptr}, {26, 0}},
    {18, 'D', 'd', 29, {"Reor", "er File"}, {25, 30}},
    {19, 'E', 'e', 26, {"R", "write Observer.dat File"}, {25, 27}},
    {20, 'X', 'x', 26, {"E", "it"}, {25, 27}},
}};

void print_captions(Console& console) {
    console.set_color(COLOUR_CYAN);
    for (const auto& caption : CAPTIONS) {
        for (std::size_t i = 0; i < caption.pieces.size(); ++i) {
            if (caption.pieces[i] != nullptr) {
                console.set_cursor(caption.row, caption.piece_columns[i]);
                console.print_line(caption.pieces[i]);
            }
        }
    }
    console.set_color(COLOUR_LIGHT_CYAN);
    for (const auto& caption : CAPTIONS) {
        console.set_cursor(caption.row, caption.hot_column);
        console.print_line(std::string(1, caption.hot_letter));
    }
}

}  // namespace

char show_main_menu(Session& session, const MenuFunctions& functions) {
    Console& console = session.console;
    console.select_graphics_mode();
    draw_frame(console);
    print_captions(console);
    for (;;) {
        const Key key = console.poll_key();
        for (const auto& caption : CAPTIONS) {
            const bool available = caption.key == 'X' || functions.count(caption.key) != 0;
            if (available && key.is_letter(caption.key)) {
                return caption.key;
            }
        }
    }
}

bool confirm_exit(Console& console) {
    console.set_color(COLOUR_RED);
    console.print_at(22, 16, "Do you really want to exit from KQ ? [Y/N]");
    // Escape is no way out of the question that ends the program.
    return wait_for_letter(console, "YN", EscapeKey::Ignored) == 'Y';
}

}  // namespace kq
