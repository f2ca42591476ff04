#pragma once

#include <string_view>

#include "platform/console.h"

namespace kq {

// The vertical scale of the frame, in single precision as the frame's pixels depend on it.
inline constexpr float FRAME_Y_SCALE = 1.25f;

// The last text column inside the frame (the frame's right edge runs through column 79).
inline constexpr int LAST_INNER_COLUMN = 78;

inline constexpr int COLOUR_BLACK = 0;
inline constexpr int COLOUR_GREEN = 2;        // frame and titles
inline constexpr int COLOUR_CYAN = 3;         // text and answers
inline constexpr int COLOUR_RED = 4;          // questions, hints and key menus
inline constexpr int COLOUR_LIGHT_CYAN = 11;  // hot letters and plotted points

// Clears the screen, draws the double green frame and the banner; leaves colour 2.
void draw_frame(Console& console);
// The two banner lines alone, in colour 2.
void draw_banner(Console& console);

// Where a screen's title stands under the banner.
inline constexpr int TITLE_ROW = 6;
inline constexpr int TITLE_COLUMN = 5;

// A screen's start: the frame, then its title in colour 2; leaves colour 2.
void draw_title(Console& console, std::string_view title);
// The title alone, in the colour of the moment (a screen that writes it again).
void print_title(Console& console, std::string_view title);

}  // namespace kq
