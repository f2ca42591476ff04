#pragma once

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

}  // namespace kq
