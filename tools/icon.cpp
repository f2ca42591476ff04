// Draws KQ's 64 x 64 icon with KQ's own console (its font, palette and drawing) and
// writes it as an indexed PNG: a green frame, the letters KQ and the light curve of a
// Cepheid in plotted points, as the graphs show one.
//
//   kq_icon data/kq.png
#include <cstdio>
#include <iostream>

#include "platform/console.h"
#include "platform/png_writer.h"
#include "platform/run_time_error.h"

namespace {

constexpr int ICON_PX = 64;

void draw_icon(kq::Console& console) {
    console.set_color(2);
    console.draw_line(0, 0, ICON_PX - 1, 0);
    console.draw_line(ICON_PX - 1, 0, ICON_PX - 1, ICON_PX - 1);
    console.draw_line(ICON_PX - 1, ICON_PX - 1, 0, ICON_PX - 1);
    console.draw_line(0, ICON_PX - 1, 0, 0);
    console.set_color(14);
    console.print_at(2, 3, "KQ");
    // A quick rise and a slow decline, twice: brighter is higher.
    constexpr int POINTS[][2] = {{6, 56},  {11, 40}, {16, 36}, {21, 40}, {26, 45}, {31, 50},
                                 {36, 55}, {40, 46}, {44, 37}, {49, 39}, {54, 44}, {58, 49}};
    for (const auto& point : POINTS) {
        console.set_pixel(point[0], point[1], 11);
        console.draw_circle(point[0], point[1], 1, 11);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: kq_icon FILE.png\n";
        return 2;
    }
    kq::ScriptKeySource no_keys("");
    kq::Console console(no_keys);
    draw_icon(console);
    try {
        kq::write_png(argv[1], console.framebuffer(), ICON_PX, ICON_PX);
    } catch (const kq::RunTimeError& error) {
        std::cerr << "kq_icon: " << argv[1] << ": " << error.what() << "\n";
        return 1;
    }
    return 0;
}
