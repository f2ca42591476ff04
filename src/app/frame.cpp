#include "app/frame.h"

#include <cmath>

namespace kq {
namespace {

constexpr int FRAME_RIGHT_PX = 630;
constexpr int FRAME_BOTTOM_ROW = 300;  // before the vertical scale

// A frame coordinate: computed in single precision, then rounded by the console.
float scaled_y(int y) {
    return static_cast<float>(y) * FRAME_Y_SCALE;
}

}  // namespace

void draw_frame(Console& console) {
    console.clear_screen();
    console.set_color(COLOUR_GREEN);
    // The outer rectangle, then the inner one three pixels in: top edge left to right,
    // right edge downward, bottom edge right to left, left edge upward.
    for (int inset = 0; inset <= 3; inset += 3) {
        const float left = static_cast<float>(inset);
        const float right = static_cast<float>(FRAME_RIGHT_PX - inset);
        const float top = scaled_y(inset);
        const float bottom = scaled_y(FRAME_BOTTOM_ROW - inset);
        console.draw_line(left, top, right, top);
        console.draw_line(right, top, right, bottom);
        console.draw_line(right, bottom, left, bottom);
        console.draw_line(left, bottom, left, top);
    }
    draw_banner(console);
}

void draw_title(Console& console, std::string_view title) {
    draw_frame(console);
    console.set_color(COLOUR_GREEN);
    print_title(console, title);
}

void print_title(Console& console, std::string_view title) {
    console.print_at(TITLE_ROW, TITLE_COLUMN, title);
}

void draw_banner(Console& console) {
    console.set_color(COLOUR_GREEN);
    console.print_at(2, 35, "* KQ v.1.1 *");
    console.print_at(3, 22, "Visual Observations of Variable Stars");
}

}  // namespace kq
