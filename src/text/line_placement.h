#pragma once

#include "platform/line_output.h"

namespace kq {

inline constexpr int PRINT_ZONE_WIDTH = 14;

// Writes 14 - (c mod 14) blanks, c being the characters on the line, so the next item
// starts at column 15, 29, 43, ...
void move_to_next_zone(LineOutput& out);

// Writes blanks up to column n (1-based) of the current line; when the line is already
// past it, ends the line first and writes n - 1 blanks on the new one.
void move_to_column(LineOutput& out, int column);

}  // namespace kq
